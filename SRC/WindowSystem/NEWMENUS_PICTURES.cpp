// The picture commands of the menus (see NEWMENUS_PICTURES.h).  Owns View_dir.
#include "WindowSystem/NEWMENUS_PICTURES.h"

#include "MacSrc/MYUTILS.h"
#include "MacSrc/STUBS_DIALOGS.h"
#include "ToolWindows/FSI.h"
#include "ToolWindows/PI_DSO.h"
#include "Toolbox/Resources.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/ERRORX.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/GUIMISCX_FILES.h"

#include <cstdio>

// Shows a picture file in the picture window, either one chosen in a file dialog or the fixed Moon
// map. Both ways end in show_or_report, which closes the window and reports the path when the
// picture cannot be shown. The browser fills View_dir and View_image before it tries to show the
// file.
char View_dir[kViewDirSize] = "";

namespace {

constexpr short kMenuPrompts = 308;
constexpr short kPicturePrompt = 4;
constexpr int kVolumePrefix = 8;
constexpr long kPictureFlags = 2;
constexpr int kPathSize = 256;
constexpr const char* kMoonMapPath = ":data3:info:moon:moon_map.pict";

void show_or_report(State_str* state, const char* path, const char* title)
{
    if (show_picture_file(state, path, title, kPictureFlags))
        return;
    close_windowX(state, win::image + gFSIFull, 0);
    unable_to_open(path);
}

}  // namespace

void process_image_browser(State_str* state)
{
    // Kept between calls and built once from the volume prefix and the information folder. While
    // Devs or Dirs is null it stays empty, and the next call tries again.
    static char folder[kPathSize] = "";
    if (!folder[0] && Devs && Dirs)
        std::snprintf(folder, sizeof folder, "%s%s", Devs[kVolumePrefix], Dirs[kDirInfo]);
    Str255 prompt{};
    GetIndString(prompt, kMenuPrompts, kPicturePrompt);
    char path[kPathSize] = "";
    Str255 chosen_folder{};
    const char* name = get_file_nameX(win::sky, prompt, folder, path, chosen_folder, "*.pict", "(image) *.pict", 0);
    if (!name)
        return;
    Copy2Cstr(chosen_folder, View_dir);
    std::snprintf(View_image, sizeof View_image, "%s", name);
    show_or_report(state, path, name);
}

void show_moon_map(State_str* state, std::uint16_t)
{
    show_or_report(state, kMoonMapPath, kMoonMapPath);
}
