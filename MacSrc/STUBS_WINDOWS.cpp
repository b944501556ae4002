// Dragging, growing and closing windows by their frames, and forgetting a window that goes.
// Owns gToolboxAnchored and gShowingReturnToHelpMessage.
#include "MacSrc/STUBS_WINDOWS.h"

#include "Catalogues/STATE.h"
#include "Help/HELP.h"
#include "Help/HELP_WINDOWS.h"
#include "MacSrc/GRAPHICS.h"
#include "MacSrc/PREFS.h"
#include "MacSrc/PREFS_FILE.h"
#include "MacSrc/STUBS_DIALOGS.h"
#include "MacSrc/STUBS_EVENTS.h"
#include "MacSrc/VTGAME.h"
#include "SkyDisplay/FlybyMode.h"
#include "SkyDisplay/STARWIN.h"
#include "SkyDisplay/STARWIN_WINDOW.h"
#include "ToolWindows/ExploreWindow.h"
#include "ToolWindows/LocationWindow.h"
#include "ToolWindows/MonthCalendar.h"
#include "ToolWindows/MovieControlWindow.h"
#include "ToolWindows/PI.h"
#include "ToolWindows/PI_DSO.h"
#include "ToolWindows/PI_STAR.h"
#include "ToolWindows/ShowObjectWindows.h"
#include "ToolWindows/SplashScreen.h"
#include "Toolbox/Debug.h"
#include "Toolbox/Desktop.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_CURSORS.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUICOREX_STATUS.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"

#include <algorithm>
#include <cstdlib>

// Turns mouse actions on window frames into moves, resizes and closings, and keeps dependent state
// in step. A drag is measured as an offset, which is passed on to the sky window's companions, to
// the sky inside the bridge, or to the saved rectangle of the window concerned. Growing by hand
// and a change of desktop size share one routine that sets the size and then has the view laid out
// again. The close box looks up its action by the window number kept in the window's reference
// constant. Before a window is disposed of, the stored pointers to it are cleared, so later code
// tests for null instead of using a dead window.
Boolean gToolboxAnchored = 0;
Boolean gShowingReturnToHelpMessage = 0;

namespace {

constexpr short kMaxGrow = 32767;
constexpr short kGrowBoxSize = 15;

Rect sky_rect()
{
    windows_str* sky = window_record(win::sky);
    return sky ? sky->bounds : Rect{};
}

// Resizes the sky window or the bridge window and lets the core lay itself out again.
void resize_and_adapt(WindowPtr window, short width, short height)
{
    SetPort(GetWindowPort(window));
    // The old grow box is marked while the window still has its old size, since its place is
    // worked out from the present content.
    InvalGrowBox(window);
    Rect port{};
    GetWindowBoundsNormalized(window, kWindowGlobalPortRgn, &port);
    ClipRect(&port);
    EraseRect(&port);
    InvalWindowRect(window, &port);
    SizeWindow(window, width, height, kFalse);
    // The clip above is the old size's: a grown window is drawn into whole.
    GetWindowBoundsNormalized(window, kWindowGlobalPortRgn, &port);
    ClipRect(&port);
    // The bridge is closed and opened anew by this call, so `window` must not be used after it.
    if (window == gGameWindow)
        process_game_window_resize();
    else
        process_window_resizeX(State);
}

}  // namespace

void forget_window(WindowPtr window)
{
    if (!window)
        return;
    for (WindowPtr* stored : {&TBwptr, &SBwptr, &gGameWindow})
        if (*stored == window)
            *stored = nullptr;
    // The window is asked for its port here, so this has to run while the window still exists.
    if (gGamePort == GetWindowPort(window))
        gGamePort = nullptr;
    if (GetDialogWindow(gCurDialog) == window)
        gCurDialog = nullptr;
    // The search goes on after a match, so a window held by two records is cleared from both. The
    // record's bounds are left alone and still tell where the window stood.
    for (long n = 0; n < kWindowCount; ++n)
        if (windows_str* record = window_record(n); record && record->window == window) {
            record->open = 0;
            record->window = nullptr;
            record->port = nullptr;
            record->dialog = nullptr;
            record->device = nullptr;
        }
}

void move_toolbox_to_sky_corner()
{
    if (WindowPtr toolbox = window_host(win::toolbox)) {
        Rect sky = sky_rect();
        MoveWindow(toolbox, sky.left, sky.top, kFalse);
    }
}

namespace {

// The sky window moved: its kept rectangle, a docked toolbox and the status bar follow.
void sky_moved(short dh, short dv)
{
    // The bounds move first: move_toolbox_to_sky_corner and the status bar's new place are both
    // worked out from them.
    windows_str* sky = window_record(win::sky);
    OffsetRect(&sky->bounds, dh, dv);
    if (gToolboxAnchored)
        move_toolbox_to_sky_corner();
    if (SBwptr) {
        Rect bar = window_content_rect(SBwptr);
        // The bar keeps its height and lies along the inside of the bottom edge: with the sky's
        // bottom at 600 and a bar 20 high, its top goes to 580.
        MoveWindow(SBwptr, sky->bounds.left, short(sky->bounds.bottom - (bar.bottom - bar.top)), kFalse);
    }
    saved_window_rect(win::sky) = sky->bounds;
    gPrefsChanged = 1;
}

// The bridge window moved: the sky window in its viewscreen goes with it and stays on top.
void bridge_moved(short dh, short dv)
{
    // Both rectangles are in screen coordinates and shift by the same offset, so the sky stays in
    // its viewscreen without a new layout.
    OffsetRect(&ggamewindowrect, dh, dv);
    OffsetRect(&gstarwindowglobalrect, dh, dv);
    if (windows_str* sky = window_record(win::sky); sky && sky->window) {
        MoveWindow(sky->window, gstarwindowglobalrect.left, gstarwindowglobalrect.top, kFalse);
        sky->bounds = gstarwindowglobalrect;
    }
    bring_window_to_topX(win::sky);
}

// Dropped with its top-left corner within 4 pixels of the sky window's, the toolbox docks;
// dragged while docked, it floats.
void toolbox_moved()
{
    // This returns before the distance test, so a docked toolbox dropped close to the corner
    // floats all the same; the next drag can dock it again.
    if (gToolboxAnchored) {
        gToolboxAnchored = 0;
        return;
    }
    // DoDrag has already added the offset, so this is where the toolbox was dropped, not where the
    // drag began.
    const Rect& saved = saved_window_rect(win::toolbox);
    Rect sky = sky_rect();
    // With the sky's corner at left 100, top 50, a drop at 104, 47 docks (4 and 3 away); a drop at
    // 105, 50 does not.
    if (std::abs(saved.left - sky.left) <= kDockDistance && std::abs(saved.top - sky.top) <= kDockDistance) {
        saved_window_rect(win::toolbox) = Rect{};
        move_toolbox_to_sky_corner();
        gToolboxAnchored = 1;
    }
}

void close(long n, long flags)
{
    close_windowX(State, n, flags);
}

void skip_next_redraw()
{
    set_flag(State->flags, flag::view_changed);
}

void close_movie_window()
{
    anim_item_action(State, kAnimDone);
}

void close_every_tool_window()
{
    // Calls close directly instead of close_box_action, so that function's extra steps, such as
    // cancelling the location entry, are not taken on this path.
    for (long n = 0; n < kWindowCount; ++n)
        if (n != win::sky && n != win::back_buffer && n != win::toolbox)
            close(n, 0);
    cancel_helpX(kMainHelpFile);
}

// What the close box of window n does; false for a window without close-box instructions.
bool close_box_action(long n)
{
    // This window number depends on a variable and cannot be a case label, so it is tested ahead
    // of the switch.
    if (n == win::image + gFSIFull) {
        close(n, 1);
        return true;
    }
    // The plain cases are grouped by the flags they hand to close_windowX, so moving a window to
    // another group changes how it is closed. The cases further down need steps of their own
    // before or after the closing.
    switch (n) {
    case win::about:
    case win::about_who:
    case win::whats_up:
    case win::constellation_rise_set:
    case win::help_history:
    case win::navigator:
    case win::load_spacecraft:
    case win::enter:
    case win::star_search:
    case win::planet_data:
    case win::lunar_phases:
    case win::show_mag:
    case win::viewpoint_prefs:
    case win::lock_view:
    case win::seti:
    case win::page_title:
    case win::event_alert:
    case win::help_picture:
    case win::install_event: close(n, 1); return true;
    case win::day:
    case win::set_viewpoint:
    case win::startup_prefs:
    case win::dso_legend:
    case win::hover:
    case win::chart:
    case win::aim_panel:
    case win::mag_legend:
    case win::gsc_legend:
    case win::clock_control:
    case win::planet_guide:
    case win::planet_rise_set:
    case win::text_viewer:
    case win::movie_test:
    case win::ephemeris:
    case win::planet_moon_data:
    case win::new_orbit:
    case win::save_event:
    case win::help_popup:
    case win::edit_help: close(n, 0); return true;
    case win::when_where:
        // Leaving the first run's date and place window ends the splash under it.
        close(n, 0);
        splash_screen(State, 0);
        return true;
    case win::center_other:
    case win::vp_other:
    case win::list: close(n, kCloseSkipRedraw | 1); return true;
    case win::planet_center: close(n, kCloseSkipRedraw); return true;
    case win::month_calendar:
        // The blink timer is stopped before its window goes, and the day window closes along with
        // the calendar.
        kill_timerX(win::month_calendar, kCalendarBlinkTimer);
        close(win::month_calendar, 0);
        close(win::day, 0);
        return true;
    case win::add_object:
        // The view_changed flag is set first, so that close_windowX already finds it set.
        skip_next_redraw();
        close(n, 1);
        return true;
    case win::star_data:
        // Timer and flasher are stopped before the windows they serve are closed.
        kill_timerX(win::star_data, kStarBlinkTimer);
        turn_off_pi_flasher();
        close_pidat_windows(State, n);
        return true;
    case win::sun_moon_data:
        // An open image list goes first: it is given an empty list, then closed, and the data
        // window follows.
        if (win_open(win::view_list)) {
            show_view_image_list(State, win::view_list, 0, nullptr);
            close(win::view_list, 1);
        }
        close(n, 0);
        return true;
    case win::stars_3d: close(n, 1); return true;
    case win::show_planets: apply_show_planets(State, true); return true;
    case win::show_other: apply_show_other(State); return true;
    case win::movie: close_movie_window(); return true;
    case win::planning:
        close(n, 1);
        build_front_window(State);
        return true;
    case win::location: cancel_location(State); return true;
    case win::explore: close_explore_windows(State); return true;
    case win::help: close_help_windows(); return true;
    case win::flyby:
        // The flyby ends before the refresh, so the display is drawn for the state that follows
        // it.
        exit_flyby(State);
        refresh_display(State);
        return true;
    case win::dso_data: close_pidat_windows(State, n); return true;
    // Makes DoGoAway write its debug text and leave the window open.
    default: return false;
    }
}

}  // namespace

void DoDrag(WindowPtr window)
{
    Rect limit{};
    GetRegionBounds(GetGrayRgn(), &limit);
    SetPort(GetWindowPort(window));
    // DragWindow reports no distance, so the content rectangle is read before and after, and the
    // difference is the true offset.
    Rect before = window_content_rect(window);
    DragWindow(window, curEvent.where, &limit);
    Rect after = window_content_rect(window);
    short dh = short(after.left - before.left);
    short dv = short(after.top - before.top);
    long n = GetWRefCon(window);
    if (n == win::sky) {
        // Dragging can bring a window forward; a null second argument puts the sky behind the
        // others again. This is done even when the window ended where it began.
        SendBehind(window, nullptr);
        if (gShowingReturnToHelpMessage)
            set_front_window_title(State, win::sky);
    }
    // A click on the title bar without movement stops here, so it neither marks the preferences as
    // changed nor undocks the toolbox.
    if (dh == 0 && dv == 0)
        return;
    if (n == win::sky) {
        sky_moved(dh, dv);
        return;
    }
    if (n == win::bridge) {
        bridge_moved(dh, dv);
        return;
    }
    // A window number outside the table has no saved rectangle, and using it as an index would
    // reach beyond the table.
    if (n < 0 || n >= kWindowCount)
        return;
    // The saved place is updated before toolbox_moved, which reads it for the docking test.
    OffsetRect(&saved_window_rect(n), dh, dv);
    if (n == win::toolbox)
        toolbox_moved();
    gPrefsChanged = 1;
}

void DoGrow(WindowPtr window)
{
    // With no bridge open gGameWindow is null, so a null window has to be ruled out before the
    // comparison.
    const bool bridge = window && window == gGameWindow;
    // GrowWindow reads this rectangle as sizes, not as a place: top and left are the smallest
    // height and width, bottom and right the largest.
    const Rect limits{bridge ? kMinBridgeHeight : kMinGrowHeight, bridge ? kMinBridgeWidth : kMinGrowWidth, kMaxGrow,
                      kMaxGrow};
    // The result packs the height in the high word and the width in the low one: 0x02BC0384 is 700
    // high and 900 wide. Zero means that the size did not change.
    long size = GrowWindow(window, curEvent.where, &limits);
    if ((GetWRefCon(window) != win::sky && !bridge) || size == 0)
        return;
    resize_and_adapt(window, short(size & 0xFFFF), short(size >> 16));
}

void DoDesktopResized(short old_width, short old_height)
{
    const windows_str* sky = window_record(win::sky);
    // In bridge mode the sky's size is set by the viewscreen and not by the desktop.
    if (!sky || !sky->window || gTheGameIsAFoot)
        return;
    Rect content = window_content_rect(sky->window);
    // The window gains or loses what the desktop did. For 800 wide on a desktop going from 1024 to
    // 900, the result is 800 + 900 - 1024 = 676.
    const int width = content.right - content.left + DesktopWidth() - old_width;
    const int height = content.bottom - content.top + DesktopHeight() - old_height;
    const int room_width = DesktopWidth() - content.left, room_height = DesktopHeight() - content.top;
    // The minimum gives way where the room is smaller. With the left edge at 100 and a desktop
    // shrunk from 1024 to 700, an 800 wide window would come to 476; the room is 600, below the
    // minimum of 640, so it gets 600.
    const short new_width = short(std::max(width, std::min<int>(kMinGrowWidth, room_width)));
    const short new_height = short(std::max(height, std::min<int>(kMinGrowHeight, room_height)));
    // A window whose corner lies beyond the shrunken desktop can come out at zero or less, and
    // then keeps its old size.
    if (new_width > 0 && new_height > 0)
        resize_and_adapt(sky->window, new_width, new_height);
}

void InvalGrowBox(WindowPtr window)
{
    Rect content = window_content_rect(window);
    // The content rectangle is in screen coordinates; moved to the origin it becomes local, as
    // InvalWindowRect needs. For content of 800 x 600 the box runs from 785, 585 to 800, 600.
    OffsetRect(&content, short(-content.left), short(-content.top));
    Rect box{short(content.bottom - kGrowBoxSize), short(content.right - kGrowBoxSize), content.bottom, content.right};
    InvalWindowRect(window, &box);
}

void DoGoAway(WindowPtr window)
{
    // False when the button was released outside the close box, which calls the closing off.
    if (!TrackGoAway(window, curEvent.where))
        return;
    // Taken before the window's own action, so an option-click on the sky window's close box
    // leaves the sky open and closes the tool windows.
    if (curEvent.modifiers & optionKey) {
        close_every_tool_window();
        return;
    }
    if (!close_box_action(GetWRefCon(window)))
        DebugCStr("Window has no DoGoAway instructions");
}
