// The program a fuzz harness runs its file readers in, one per harness process: a program
// folder, a user folder and a preferences folder of its own under /tmp (removed at the end), the
// headless desktop with the program's resource file (messages, string lists, dialogs, colours),
// the window table with the sky window and its back buffer as the interface start-up makes
// them, the message table, a State record at its defaults, and the planets with their orbit
// traces and the deep-sky lists loaded from the small data files of fuzz/data.  No input can
// come, so a message box or a question ends at once as cancelled.  A run that ends the program
// is a fault: its shut-down has taken everything down.
#pragma once

#include "ScratchFolder.h"

#include "Astronomy/Dates.h"
#include "Catalogues/FIO_SKY.h"
#include "Catalogues/INIT.h"
#include "Catalogues/INIT_MESSAGES.h"
#include "Catalogues/LISTS.h"
#include "Catalogues/STATE.h"
#include "SkyDisplay/ViewGeometry.h"
#include "Toolbox/Files.h"
#include "Toolbox/Processes.h"
#include "Toolbox/Resources.h"
#include "Toolbox/Toolbox.h"
#include "WindowSystem/COLORX.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_GUI.h"
#include "WindowSystem/GUICOREX_MAIN.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"

#include <bitset>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz_program {

inline std::filesystem::path gRoot;
inline std::bitset<kWindowCount> gOpenAtStart;

inline std::filesystem::path user(std::string_view relative)
{
    return gRoot / "user" / relative;
}

inline std::filesystem::path preferences(std::string_view relative)
{
    return gRoot / "config" / "vantrel" / relative;
}

// Writes `bytes` as the file at `path`, making its folders.
inline void put(const std::filesystem::path& path, std::string_view bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
}

// A program path (":data2:misc:st_prefs.txt", folders of Dirs among them) below a folder.
inline std::filesystem::path below(const std::filesystem::path& folder, std::string_view colon_path)
{
    std::string relative(colon_path.substr(colon_path.starts_with(':') ? 1 : 0));
    for (char& c : relative)
        if (c == ':')
            c = '/';
    return folder / relative;
}

// The user's copy of a program path: what the program writes, and reads first.
inline std::filesystem::path users_copy(std::string_view colon_path)
{
    return below(gRoot / "user", colon_path);
}

// The installed file of a program path, as the data builder puts it in the program folder; the
// user's copy of the same path is removed.
inline void install(std::string_view colon_path, std::string_view bytes)
{
    std::filesystem::remove(users_copy(colon_path));
    put(below(gRoot / "program", colon_path), bytes);
}

inline std::string_view text_of(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

// The input cut into `count` parts at its first count - 1 zero bytes; parts past the last zero
// byte are empty.  Text files hold no zero byte, so a seed of several files reads as they are.
inline std::vector<std::string_view> parts(const std::uint8_t* data, std::size_t size, std::size_t count)
{
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> cut;
    while (cut.size() + 1 < count) {
        const std::size_t zero = rest.find('\0');
        cut.push_back(rest.substr(0, zero));
        rest = zero == std::string_view::npos ? std::string_view() : rest.substr(zero + 1);
    }
    cut.push_back(rest);
    return cut;
}

// Closes every window an input opened, leaving those of the start (the sky window, the status
// bar, the toolbox) as they are.
inline void close_windows_opened()
{
    for (long n = 0; n < kWindowCount; ++n)
        if (!gOpenAtStart[size_t(n)] && win_open(n))
            close_windowX(State, n, 0);
}

// The program's own shut-down frees what it holds, so that whatever a harness's inputs left
// behind shows as a leak.
inline void stop()
{
    close_guiX();
    CloseAllResFiles();
    std::string message;
    ToolboxStop(&message);
    std::filesystem::remove_all(gRoot);
}

// Starts the program once, as its entry and start-up sequence start
// it, with a fixed date and without the catalogues the readers do not need.
inline void start()
{
    gRoot = make_scratch_folder();
    std::filesystem::create_directories(gRoot / "user");
    std::filesystem::copy(VANTREL_FUZZ_DATA, gRoot / "program", std::filesystem::copy_options::recursive);
    setenv("XDG_CONFIG_HOME", (gRoot / "config").c_str(), 1);
    ToolboxStartHeadless(1024, 768);
    SetDefaultFolder(gRoot / "program");
    OpenProgramResFile(VANTREL_BINARY_DIR);
    myResourceFile = CurResFile();
    State = static_cast<State_str*>(mallocX(long(sizeof(State_str)), "State", 0));
    Prefs = static_cast<std::int16_t*>(mallocX(2, "Prefs", 0));
    init_sysX();
    set_user_folderX((gRoot / "user").c_str());
    init_dirsX(nullptr);
    SetExitToShellHandler([] {
        std::fputs("the program ended\n", stderr);
        std::abort();
    });
    init_messages();
    set_date(State, 2024, 3, 20, 21, 0);
    init_color_arrayX();
    init_guiX(State);
    load_trig_table();
    for (dNode*& slot : Vt_lists)
        slot = nullptr;
    init_state_str(State);
    set_all_colorsX(State, State->color_map, State->star_style);
    init_extents(State);
    init_orbit_el_lists();
    init_orbit_trace_lists();
    init_dso_lists();
    init_buffer_lists();
    State->state_ready = 1;
    for (long n = 0; n < kWindowCount; ++n)
        gOpenAtStart[size_t(n)] = win_open(n) != 0;
    std::atexit(stop);
}

}  // namespace fuzz_program

// libFuzzer's set-up: the program's start, once per process.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz_program::start();
    return 0;
}
