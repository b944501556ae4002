// The start-up sequence (see INIT_STARTUP.h).  Owns Ready_to_draw.
#include "WindowSystem/INIT_STARTUP.h"

#include "Astronomy/CatalogPrecession.h"
#include "Astronomy/Dates.h"
#include "Astronomy/SolarSystem.h"
#include "Catalogues/FIO_SKY.h"
#include "Catalogues/INIT.h"
#include "Catalogues/LISTS.h"
#include "Catalogues/STATE.h"
#include "Catalogues/STPREFS.h"
#include "MacSrc/APPUTILS.h"
#include "MacSrc/MYUTILS.h"
#include "MacSrc/SOUNDLIB.h"
#include "MacSrc/STUBS_PRINTING.h"
#include "PlanetRendering/PLTRNDR1.h"
#include "SkyDisplay/STARWIN.h"
#include "SkyDisplay/STARWIN_WINDOW.h"
#include "SkyDisplay/ViewGeometry.h"
#include "ToolWindows/LocationWindow.h"
#include "ToolWindows/SplashScreen.h"
#include "Toolbox/Events.h"
#include "WindowSystem/COLORX.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/COMPLIBX_FONTS.h"
#include "WindowSystem/FIO_STATE_WINDOWS.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_GUI.h"
#include "WindowSystem/GUICOREX_MAIN.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUICOREX_STATUS.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/GUIMISCX_SURFACES.h"
#include "WindowSystem/MISC_UTL.h"
#include "WindowSystem/NEWMENUS_STATE.h"
#include "WindowSystem/SOUNDX.h"

#include <string>

std::int16_t Ready_to_draw = 0;

namespace {

constexpr int kStartingUpLine = 172;
// The preferences word as the star search of identification reads it: that colour index
// counts as empty sky.
constexpr std::int16_t kPrefsAtStart = 18;

// The host's application folder, a length-prefixed string, made a zero-terminated one.
void build_folder_tables()
{
    char folder[256];
    Copy2Cstr(gAPPaths, folder);
    init_dirsX(folder);
}

void clear_list_heads()
{
    for (dNode*& slot : Vt_lists)
        slot = nullptr;
}

// With the splash shown, start-up waits for its sound; a mouse press or a key cuts it short.
void wait_for_splash_sound()
{
    while (CheckSoundsDone() > 0) {
        EventRecord press;
        if (EventAvail(mDownMask | keyDownMask, &press) || Button()) {
            StopAllNoise();
            FlushEvents(everyEvent, 0);
            return;
        }
        UInt32 ticks;
        Delay(1, &ticks);
    }
}

// The sky the user saved, else the default one, at the current date and time.
bool restore_saved_sky(State_str* state)
{
    for (const char* file : {"startup.sta", "default.sta"}) {
        const std::string path = std::string(Dirs[kDirEvents]) + file;
        if (load_state(state, path.c_str(), kLoadKeepTime | kLoadStartup)) {
            load_loc(kLocationFile, state);  // the place on disk wins over the saved one
            state->state_ready = 0;
            return true;
        }
    }
    return false;
}

void end_splash()
{
    wait_for_splash_sound();
    fade_screen(2, 2.0, 10, 245);
    const RGBColor black{0, 0, 0};
    clear_windowX(win::splash, &black, &black);
    fade_screen(1, 2.0, 10, 245);
}

}  // namespace

void init_stuff(State_str* State)
{
    build_folder_tables();
    init_messages();
    fade_screen(2, 2.0, 10, 245);
    load_loc(kLocationFile, State);
    get_system_date(State);
    init_color_arrayX();
    Epochs.fill(Catalogue_equinox_jd100);
    load_startup_prefs(&Startup_prefs);
    HideVTMenuBar();
    init_guiX(State);
    load_trig_table();
    init_sound_list();
    clear_list_heads();
    init_state_str(State);
    Initialize_Printing();
    set_all_colorsX(State, State->color_map, State->star_style);
    splash_screen(State, 1);
    fade_screen(1, 2.0, 10, 245);
    init_extents(State);
    init_lists(State);
    *Prefs = kPrefsAtStart;
    // Without a saved sky the default switches hold, and they show the bar and the toolbox.
    if (!restore_saved_sky(State)) {
        update_ss_objects(State, State->view_mode);
        set_toolboxX(flag_on(State->flags, flag::toolbox));
    }
    set_statusbarX(flag_on(State->flags, flag::status_bar));
    State->refresh_count = 0;
    State->state_ready = 1;
    if (Startup_prefs & kPrefSplash)
        end_splash();
    load_ref_paletteX(win::sky, 10, 245, 0, Dirs[kDirPalettes]);
    load_vell_palette_if_needed(-1);
    set_dsurfX(win::sky);
    put_textX(win::splash, message_line(kStartingUpLine), 100, 80, 68, 67, 12, 1);
    put_textX(win::splash, Title, 100, 100, 68, 67, 12, 1);
    open_star_window(State);
    start_timerX(win::sky, kCaptionTimer, 1000);
    Ready_to_draw = 1;
    refresh_display(State);
    ShowVTMenuBar();
    // A first run leaves the splash to the date and place window when that window opens.
    if (!check_if_first_time(State) || !win_open(win::when_where))
        splash_screen(State, 0);
    consistify_menusX(State);
}
