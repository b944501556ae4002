// Entry, main loop and shut-down.  Owns Prefs, myResourceFile, iAppStatus, gLoopStarted,
// gPaletteChanged, orbitStartTick, orbitTickCount, Quit and the loop's seconds clock.
#include "WindowSystem/GUICOREX_MAIN.h"

#include "Astronomy/Dates.h"
#include "Catalogues/STATE.h"
#include "Catalogues/STPREFS.h"
#include "Help/HELP_LINKS.h"
#include "MacSrc/APPUTILS.h"
#include "MacSrc/SOUNDLIB.h"
#include "MacSrc/STUBS_EVENTS.h"
#include "MacSrc/STUBS_MOVIES.h"
#include "MacSrc/STUBS_PRINTING.h"
#include "MacSrc/STUBS_WINCALLS.h"
#include "SkyDisplay/HoverMode.h"
#include "SkyDisplay/SKY2NITE.h"
#include "SkyDisplay/SKY2NITE_EGGS.h"
#include "SkyDisplay/STARWIN_DATE.h"
#include "SkyDisplay/STARWIN_WINDOW.h"
#include "SkyDisplay/SkyMarks.h"
#include "SkyDisplay/StatusBarFields.h"
#include "ToolWindows/MonthCalendar.h"
#include "ToolWindows/MovieControlWindow.h"
#include "ToolWindows/PI_STAR.h"
#include "Toolbox/Desktop.h"
#include "Toolbox/Dialogs.h"
#include "Toolbox/Events.h"
#include "Toolbox/Menus.h"
#include "Toolbox/Processes.h"
#include "Toolbox/Resources.h"
#include "Toolbox/Toolbox.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_GUI.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/INIT_STARTUP.h"
#include "WindowSystem/MISC_UTL.h"

#include <cstdio>

std::int16_t* Prefs = nullptr;
short myResourceFile = -1;
unsigned char iAppStatus = 0;
unsigned char gLoopStarted = 0;
unsigned char gPaletteChanged = 0;
UInt32 orbitStartTick = 0;
UInt32 orbitTickCount = 0;
std::int32_t Quit = 0;

namespace {

Seconds_clock gSecondsClock = toolbox_seconds;

// Readings of the loop's clock in whole seconds.  `reference` is the reading of the last
// clock step; `elapsed` the seconds since then.
struct Loop_clock {
    long current;
    long previous;
    long reference;
    long elapsed;
};

constexpr long kStepSeconds = 10;
constexpr long kRecomputeSecondsHorizon = 120;
constexpr long kRecomputeSeconds = 600;

// Clock mode 1 steps the date by the chosen amount; mode 4 runs it in real time and only
// recomputes what follows from it now and then.  True when either happened.  While a movie is
// recorded the clock steps at every pass, a frame following each step, so that a recording
// runs as fast as the sky can be drawn and its frames stored.
bool step_or_recompute(State_str* state, const Loop_clock& clock)
{
    if (state->clock_mode == 1) {
        if (!flag_on(state->flags, flag::animating) && clock.elapsed <= kStepSeconds)
            return false;
        add_to_time(&state->gmt_date, state->clock_step_amount, state->clock_step_unit);
        return true;
    }
    if (state->clock_mode == 4) {
        bool horizon_on_earth = state->view_mode == viewing::on_earth && state->frame_mode == sky_frame::horizon;
        long threshold = horizon_on_earth ? kRecomputeSecondsHorizon : kRecomputeSeconds;
        if (clock.elapsed <= threshold)
            return false;
        complete_date_info(state, &state->gmt_date);
        return true;
    }
    return false;
}

// Real time: the date moves on by every whole second that passed, in the real-time clock
// mode and, in every mode, while the status line shows the time.
void keep_real_time(State_str* state, const Loop_clock& clock)
{
    const bool real_time = state->clock_mode == 4 || flag_on(state->flags, flag::status_bar);
    if (clock.current == clock.previous || !real_time || flag_on(state->flags, flag::clock_stopped))
        return;
    add_secs(&state->gmt_date, std::int32_t(clock.current - clock.previous));
    gmt_to_loc_date(&state->gmt_date, &state->local_date, state->time_zone);
    show_infoX(state, win::sky, 20, 20, -1, 0, 1, 6);
}

void advance_clock(State_str* state, Loop_clock& clock)
{
    if (flag_on(state->flags, flag::clock_stopped))
        return;
    if (step_or_recompute(state, clock)) {
        clock.reference = clock.current;
        update_display_to_new_date(state);
        if (flag_on(state->flags, flag::animating))
            DoAnimItem(&curEvent, kAnimAddFrame);
    }
    keep_real_time(state, clock);
    if (win_open(win::startup_sky))
        CheckMeteor(win::startup_sky);
}

// The mode caption of the sky window blinks once a second while its timer runs.
void flash_caption(State_str* state)
{
    static UInt32 next_tick_count = 0;
    if (gTimerOn[kCaptionTimer] && TickCount() > next_tick_count && window_host(win::sky)) {
        handle_flashy_status_stuff(state, win::sky);
        next_tick_count = TickCount() + 60;
    }
}

// The star information window's blink timer blinks the identification marker every 600 ms;
// the host has no window timers, so the loop sends the window its timer messages.
void blink_star_marker(State_str* state)
{
    static UInt32 next_tick_count = 0;
    if (gTimerOn[kStarBlinkTimer] && TickCount() > next_tick_count && win_open(win::star_data)) {
        fake_message(state, win::star_data, message_kind::timer, 0);
        next_tick_count = TickCount() + 36;
    }
}

// One step of the automatic hover orbit each time its interval has passed.
void step_hover_orbit(State_str* state)
{
    if (!flag_on(state->flags, flag::hover_orbit) || !gTimerOn[kOrbitTimer] ||
        TickCount() - orbitStartTick <= orbitTickCount)
        return;
    orbit(state, 2);
    orbitStartTick = TickCount();
}

void read_clock(Loop_clock& clock)
{
    clock.previous = clock.current;
    clock.current = gSecondsClock();
    clock.elapsed = clock.current - clock.reference;
}

// The program's resource file, opened as the platform opens it when the program starts.
bool open_program_resources()
{
    const std::filesystem::path& folder = ToolboxProgramFolder();
    SetDefaultFolder(folder);
    if (OpenProgramResFile(folder) != -1)
        return true;
    std::fprintf(stderr, "vantrel: cannot open the program's resources (vantrel.rsrc in %s)\n", folder.c_str());
    return false;
}

}  // namespace

void repaint_after_palette_change()
{
    if (!gPaletteChanged)
        return;
    DrawMenuBar();
    for (long n = win::first_after_sky; n < kWindowCount; ++n) {
        if (n == win::startup_controls || n == win::startup_sky || n == win::splash)
            continue;
        const windows_str* record = window_record(n);
        if (record && record->window && record->dialog)
            DrawDialog(record->dialog);
    }
    DesktopNoteChange();
    if (WindowPtr sky = window_host(win::sky)) {
        Str255 title;
        GetWTitle(sky, title);
        SetWTitle(sky, title);
    }
    gPaletteChanged = 0;
}

long toolbox_seconds()
{
    UInt32 seconds = 0;
    GetDateTime(&seconds);
    return long(seconds);
}

Seconds_clock set_loop_seconds_clock(Seconds_clock clock)
{
    Seconds_clock previous = gSecondsClock;
    gSecondsClock = clock ? clock : toolbox_seconds;
    return previous;
}

int vantrel::main()
{
    if (!open_program_resources())
        return 2;
    myResourceFile = CurResFile();
    State = static_cast<State_str*>(mallocX(long(sizeof(State_str)), "State", 0));
    Prefs = static_cast<std::int16_t*>(mallocX(2, "Prefs", 0));
    if (!State || !Prefs)
        return 2;
    init_sysX();
    init_stuff(State);
    main_loop();
    zz(1);
    cleanup();
    return 0;
}

void main_loop()
{
    iAppStatus = 2;
    Loop_clock clock{};
    clock.current = clock.previous = clock.reference = gSecondsClock();
    if (Startup_prefs & kPrefSkyTonight)
        sky_tonightX(State);
    else
        show_companion_windows();
    for (;;) {
        EventRecord event;
        if (PeekMessage(&event, nullptr, 0, 0, 1))
            TempProcessEvent(&event);
        gLoopStarted = 1;
        repaint_after_palette_change();
        flash_caption(State);
        step_hover_orbit(State);
        blink_star_marker(State);
        set_help_link_cursor();
        if (flag_on(State->flags, flag::twinkle))
            twinkle_stars(State);
        if (win_open(win::month_calendar))
            highlight_current_day(State, win::month_calendar, Currently_selected_month, &Month_data);
        if (Quit) {
            if (CheckSoundsDone())
                StopAllNoise();
            cleanup();
            return;
        }
        advance_clock(State, clock);
        read_clock(clock);
    }
}

void init_sysX()
{
    InitToolBox(nullptr);
}

void cleanup()
{
    static bool incleanup = false;
    if (incleanup)
        return;
    incleanup = true;
    StopAllNoise();
    Close_Printing();
    close_guiX();
    ExitToShell();
}

void getout(const char* file, long line)
{
    static bool leaving = false;
    if (leaving)
        return;
    leaving = true;
    PostQuitMessage(file, int(line));
    char text[400];
    std::snprintf(text, sizeof text,
                  "Vantrel X has met a problem it cannot get past and will close now (%.250s, line %ld).",
                  file ? file : "", line);
    end_for_failure(text);
}

void end_for_failure(const char* message)
{
    std::fprintf(stderr, "vantrel: %s\n", message);
    SetExitStatus(1);
    ToolboxDropScreenshot();
    cleanup();
}
