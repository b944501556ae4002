// The splash screen.  No globals.
#include "ToolWindows/SplashScreen.h"

#include "Catalogues/STATE.h"
#include "Catalogues/STPREFS.h"
#include "PlanetRendering/PLTRNDR1.h"
#include "Toolbox/Desktop.h"
#include "Toolbox/Events.h"
#include "WindowSystem/COLORX.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/GUIMISCX_SURFACES.h"
#include "WindowSystem/IMAGEX.h"
#include "WindowSystem/SOUNDX.h"

#include <cstdio>
#include <initializer_list>

namespace {

// Fills the screen with a black window and a picture, then holds the start-up until the picture is
// marked as drawn, input arrives or the time runs out. The window record's skip_init joins the
// parts: the init and build handlers set it after drawing, build does nothing once it is set, and
// the waiting loop in splash_screen ends on it. The screen is covered before a picture is tried,
// so a failed load leaves plain black.
constexpr long kSplashMusic = 6;
constexpr long kFirstPaletteEntry = 74;
constexpr long kLastPaletteEntry = 245;
constexpr long kSplashPalette = 4;
constexpr long kStretched = 2;
constexpr long kWideScreen = 800;
constexpr long kWideRedraw = 900;
constexpr UInt32 kWaitTicks = 120;  // the longest wait for the picture
constexpr UInt32 kWaitStep = 5;

windows_str* splash_record()
{
    return window_record(win::splash);
}

// Shows the first of the pictures (in the misc folder) that loads, over the whole screen.
bool show_first_picture(State_str* state, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        char path[300];
        std::snprintf(path, sizeof path, "%s%s", Dirs[kDirMisc], name);
        // A Rect is top, left, bottom, right, so the height comes before the width.
        Rect screen{0, 0, state->display.screen_height, state->display.screen_width};
        if (load_and_show_image_rectX(win::splash, path, &screen, kStretched))
            return true;
    }
    return false;
}

void cover_the_screen(State_str* state)
{
    static const RGBColor kBlack{0, 0, 0};
    set_window_specsX(win::splash, 0, 0, state->display.screen_width, state->display.screen_height, "");
    restore_windowX(win::splash);
    clear_windowX(win::splash, &kBlack, &kBlack);
    load_ref_paletteX(win::splash, kFirstPaletteEntry, kLastPaletteEntry, kSplashPalette, Dirs[kDirPalettes]);
    load_vell_palette_if_needed(-1);  // the planets' palette was overwritten: load it again when next drawn
}

// A key or a click ends the wait for the picture.
bool input_waiting()
{
    EventRecord event;
    // EventAvail looks at the queue without taking the event out, so the key or click that ends
    // the wait is still there for the next reader. Button() also catches a mouse button that is
    // held down.
    return EventAvail(mDownMask | keyDownMask, &event) || Button();
}

}  // namespace

void splash_screen(State_str* state, long on)
{
    if (!(Startup_prefs & kPrefSplash))
        return;
    if (on != 1) {
        close_windowX(state, win::splash, 0);
        return;
    }
    if (Startup_prefs & kPrefSplashMusic)
        play_sound_idX(kSplashMusic);
    open_windowX(state, win::splash, win::sky, 0, nullptr);
    DesktopNoteChange();
    const UInt32 until = TickCount() + kWaitTicks;
    // The record is looked up again on each pass, and a null one ends the wait before skip_init is
    // read. With steps of 5 ticks in 120, the loop sleeps about 24 times at most.
    while (splash_record() && !splash_record()->skip_init && TickCount() < until && !input_waiting()) {
        UInt32 ticks;
        Delay(kWaitStep, &ticks);
    }
}

void init_splash_window(State_str* state, long)
{
    cover_the_screen(state);
    if (state->display.screen_width >= kWideScreen)
        show_first_picture(state, {"splash2.jpg", "splash.jpg", "SPLSHQTR.jpg"});
    else
        show_first_picture(state, {"splash.jpg", "SPLSHQTR.jpg"});
    // The mark is set whether or not a picture loaded, so missing picture files do not make
    // splash_screen wait out its full time.
    if (windows_str* record = splash_record())
        record->skip_init = 1;
}

void build_splash_window(State_str* state, long)
{
    windows_str* record = splash_record();
    if (!record || record->skip_init)
        return;
    cover_the_screen(state);
    // One name is tried here, with no second choice: above 900 wide splash2.jpg, otherwise
    // splash.jpg.
    show_first_picture(state, {state->display.screen_width > kWideRedraw ? "splash2.jpg" : "splash.jpg"});
    record->skip_init = 1;
}
