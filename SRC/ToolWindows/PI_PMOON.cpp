// The planet moon data window.  Owns the filling's re-entry guard.
#include "ToolWindows/PI_PMOON.h"

#include "Catalogues/STATE.h"
#include "Help/HELP.h"
#include "MacSrc/MYUTILS.h"
#include "ToolWindows/PI.h"
#include "ToolWindows/PI_DSO.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/COMPLIBX_TEXT.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/SOUNDX.h"

#include <cstdio>
#include <string>

namespace {

// Reads one moon's description file and splits it into the window title and five items. The build
// procedure redraws the items and passes Pmoon_num to display_planet_moon_data, which loads the
// file into a temporary block, takes the first line as the title and the lines after it as items
// 12 to 16. The item actions and the message procedure only close the window or show help.
constexpr Info_separator kSeparators[] = {{4, false}, {6, false}, {3, true}, {5, true}};
constexpr short kFirstField = 12;
constexpr int kFields = 5;
constexpr short kPortableHelpGadget = 3;  // the portable procedure's stand-in for the help button

// Carriage returns, alone or before a line feed, become line feeds: the description reads
// alike whatever its line ends.
void line_feeds_only(char* text)
{
    // The text is rewritten in place, which works because out never passes in: the six characters
    // A, CR, LF, B, CR, C shrink to five.
    char* out = text;
    for (const char* in = text; *in; ++in) {
        if (*in == '\r') {
            *out++ = '\n';
            if (in[1] == '\n')
                ++in;
        } else {
            *out++ = *in;
        }
    }
    *out = 0;
}

// A close request: the view window and its list file go, the sound effect stops.
void close_planet_moon_window(State_str* state, long window)
{
    if (win_open(win::view_list)) {
        show_view_image_list(state, win::view_list, 0, nullptr);
        close_windowX(state, win::view_list, 0);
    }
    if (flag_on(state->flags, flag::sound_effects))
        stop_soundX();
    close_windowX(state, window, 0);
}

}  // namespace

void display_planet_moon_data(State_str*, long window, long id)
{
    static bool filling = false;
    if (filling)
        return;
    filling = true;
    char path[300];
    std::snprintf(path, sizeof path, "%s%ld.txt", Dirs ? Dirs[kDirPlanetMoons] : "", id);
    FILE* file = fopenX(path, "r");
    auto* text = static_cast<char*>(file ? mallocX(kMoonFileBytes + 1, "ctmp", 1) : nullptr);
    const size_t got = text ? std::fread(text, 1, kMoonFileBytes, file) : 0;
    // A null file implies a null text, so ferror is never called without a file, and it must run
    // before fclose. An empty file is no failure: it gives an empty title and empty fields.
    const bool failed = !text || std::ferror(file);
    if (file)
        std::fclose(file);
    if (failed) {
        free_X(text);
        filling = false;
        return;
    }
    text[got] = 0;
    line_feeds_only(text);
    char* body = StrTrim2(text);
    char* rest = body;
    // The title ends at the first character below 32. The unsigned cast keeps bytes from 128 up,
    // such as accented letters, from counting as negative and ending it early.
    while (static_cast<unsigned char>(*rest) >= 32)
        ++rest;
    // Noted before the terminator overwrites that character, since a text of one line has no rest
    // to step into.
    const bool more = *rest != 0;
    *rest = 0;
    set_window_titleX(window, body);
    if (more) {
        ++rest;
        while (*rest && static_cast<unsigned char>(*rest) < 32)
            ++rest;
    }
    NewlineToCR(rest);
    long at = 0;
    for (int k = 0; k < kFields; ++k)
        at = text_into_item(window, short(kFirstField + k), more ? rest : "", at, '\r');
    free_X(text);
    filling = false;
}

void build_planet_moon_data_window(State_str* state, long window)
{
    if (!redraw_info_window(window, kSeparators))
        return;
    highlight_buttonX(window, 1);
    display_planet_moon_data(state, window, Pmoon_num);
}

void planet_moon_item(State_str* state, short item)
{
    if (item == 1)
        close_windowX(state, win::planet_moon_data, 0);
    else if (item == 2)
        show_helpX(Help_page, 1, nullptr, 1);
}

long process_planet_moon_data_window(State_str* state, Message_str* message, long window)
{
    if (take_window_message(state, message, window, close_planet_moon_window))
        return 1;
    if (message->gadget == kCloseBoxGadget)
        close_windowX(state, window, 0);
    else if (message->gadget == kPortableHelpGadget)
        show_helpX(Help_page, 1, nullptr, 1);
    return 1;
}
