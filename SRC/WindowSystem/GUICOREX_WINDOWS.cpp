// Opening, placing, measuring, moving and closing the numbered windows.  Owns gWeHaveWindow.
#include "WindowSystem/GUICOREX_WINDOWS.h"

#include "Catalogues/STATE.h"
#include "MacSrc/APPUTILS.h"
#include "MacSrc/GRAPHICS.h"
#include "MacSrc/MYUTILS.h"
#include "MacSrc/MYUTILS_WRAPPERS.h"
#include "MacSrc/PREFS.h"
#include "MacSrc/PREFS_FILE.h"
#include "MacSrc/STUBS_ITEMS.h"
#include "MacSrc/STUBS_WINCALLS.h"
#include "MacSrc/VTGAME.h"
#include "Toolbox/Dialogs.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_MAIN.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// Takes numbered windows through their life by way of their records in the window table.
// open_windowX creates the dialog hidden if needed, constructs it, marks it open, runs its init
// procedure, then places and shows it; close_windowX runs the close procedure, disposes of the
// window and empties the record so that the next opening starts afresh. Positions are shared
// through the preferences' window rectangles, which placement reads and updates. The remaining
// functions measure, move, show or reorder the host window behind a number.
Boolean gWeHaveWindow = 0;

namespace {

constexpr short kFirstDialog = 128;
constexpr short kSmallScreenWidth = 640;
constexpr short kSmallScreenHeight = 480;
// Where a window whose saved place lies off the screen goes.
constexpr short kRescueLeft = 10;
constexpr short kRescueTop = 40;
// Room kept under the menu bar for a window's title bar.
constexpr short kTitleRoom = 20;
constexpr short kSkyCentredTop = 5;
constexpr short kCentredDrop = 20;

Rect screen_bounds()
{
    return (**GetMainDevice()).gdRect;
}

// The lowest top a window may have: its title bar must stay clear of the menu bar.
short top_floor()
{
    return short(gRealMBarHeight + kTitleRoom);
}

// A top-left of 0, 0 stands for "never saved", so a window stored exactly there is placed by its
// flags again. The range test comes first because saved_window_rect does not check its index.
bool has_saved_place(long n)
{
    if (n < 1 || n >= kWindowCount)
        return false;
    const Rect& saved = saved_window_rect(n);
    return saved.top != 0 || saved.left != 0;
}

void move_rect_to(Rect* rect, short left, short top)
{
    OffsetRect(rect, short(left - rect->left), short(top - rect->top));
}

// The window's current size at its saved top-left, brought back onto the screen and out from
// under the menu bar; a correction is saved and marked for writing.
Rect place_at_saved(WindowPtr window, long n)
{
    // Only the saved top-left is used; the size is the window's present one.
    Rect place = window_content_rect(window);
    move_rect_to(&place, saved_window_rect(n).left, saved_window_rect(n).top);
    Rect screen = screen_bounds(), meet;
    // Only a window wholly off the screen is rescued; one with a strip still showing keeps its
    // place.
    if (!SectRect(&place, &screen, &meet)) {
        move_rect_to(&place, kRescueLeft, kRescueTop);
        saved_window_rect(n) = place;
        gPrefsChanged = 1;
    }
    // Tested after the rescue because the rescue position may itself be too high: with a menu bar
    // of 24 pixels the floor is 44, so a window rescued to 40 is moved down to 44.
    if (place.top < top_floor()) {
        move_rect_to(&place, place.left, top_floor());
        saved_window_rect(n) = place;
        gPrefsChanged = 1;
    }
    MoveWindow(window, place.left, place.top, kFalse);
    return place;
}

// The flags' placement of a window without a saved position.
Rect place_by_flags(WindowPtr window, long n, long flags)
{
    // This flag wins over all the other placement flags.
    if (flags & open_flag::keep_resource_place)
        return window_content_rect(window);
    Rect screen = screen_bounds();
    if ((flags & open_flag::small_screen_full) && screen.right - screen.left <= kSmallScreenWidth) {
        SizeWindow(window, kSmallScreenWidth, kSmallScreenHeight, kFalse);
        MoveWindow(window, screen.left, top_floor(), kFalse);
    }
    if (flags & open_flag::to_top_left)
        MoveWindow(window, screen.left, top_floor(), kFalse);
    // Tested last, so centring overrides the top-left corner when both flags are set. The moves
    // act on the host window, which is why the result is measured afterwards.
    if (flags & open_flag::centre)
        center_windowX(n);
    return window_content_rect(window);
}

void place_window(long n, long flags)
{
    WindowPtr window = window_host(n);
    if (!window)
        return;
    Rect place = has_saved_place(n) ? place_at_saved(window, n) : place_by_flags(window, n, flags);
    // Shown only after it has been placed, so the window does not appear in one spot and jump to
    // another.
    if (!(flags & open_flag::hidden))
        ShowWindow(window);
    // Once a place is stored, later openings go through place_at_saved, so the placement flags
    // matter only until then. gPrefsChanged is not set by this line.
    saved_window_rect(n) = place;
}

void report_failed_dialog(const char* res_name, long parent, long n)
{
    char text[160];
    std::snprintf(text, sizeof text, "status: %d \nres_id: %ld \nparent: %ld", int(iAppStatus), n, parent);
    MessageBox(nullptr, text, "Window", kOneButton);
    if (res_name && std::strcmp(res_name, "NAVIGATOR") == 0) {
        std::snprintf(text, sizeof text, "sys: %ld\n gdi: %ld\n user: %ld", GetFreeSystemResources(0),
                      GetFreeSystemResources(1), GetFreeSystemResources(2));
        MessageBox(nullptr, text, "Window", kOneButton);
    }
}

// Without a list, or with an empty one, nothing counts as listed and for_open_windows_but reaches
// every open window that has a host window.
bool listed(const std::int16_t* keep, long count, long n)
{
    return keep && count > 0 && std::find(keep, keep + count, std::int16_t(n)) != keep + count;
}

template <typename Act>
void for_open_windows_but(const std::int16_t* keep, long count, Act act)
{
    // The back buffer is passed over because it is an off-screen surface. The sky window gets no
    // such exception: a caller that wants it left alone must list it.
    for (long n = 0; n < kWindowCount; ++n)
        if (n != win::back_buffer && win_open(n) && !listed(keep, count, n))
            if (WindowPtr window = window_host(n))
                act(window);
}

}  // namespace

Rect window_content_rect(WindowPtr window)
{
    Rect content{};
    GetWindowBounds(window, kWindowContentRgn, &content);
    return content;
}

Point window_local_point(WindowPtr window, Point global)
{
    // GlobalToLocal works on the current port, so the window's port is made current for the
    // conversion and the caller's is put back.
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPort(GetWindowPort(window));
    GlobalToLocal(&global);
    SetPort(saved);
    return global;
}

// Hands out the preferences entry itself, so assigning to the result changes the preferences in
// memory. The caller must keep n within the table.
Rect& saved_window_rect(long n)
{
    return gThePreferences.window_rects[size_t(n)];
}

long win_open(long n)
{
    // Negative numbers name drawing surfaces outside the table, which have no open mark and count
    // as open.
    if (n < 0)
        return 1;
    windows_str* record = window_record(n);
    if (!record)
        return 0;
    // The back buffer never goes through open_windowX's open mark, so having a port is what makes
    // it open.
    if (n == win::back_buffer)
        return record->port ? 1 : 0;
    return record->open ? 1 : 0;
}

void create_dialogX(const char* res_name, long parent, long n)
{
    windows_str* record = window_record(n);
    if (!record)
        return;
    DialogPtr dialog = MyGetNewDialog(short(kFirstDialog + n), nullptr, kFirstWindowOfClass, 1, __FILE__, __LINE__);
    if (!dialog) {
        report_failed_dialog(res_name, parent, n);
        // The record is left untouched on failure; open_windowX sees its window still null and
        // returns 0.
        return;
    }
    WindowPtr window = GetDialogWindow(dialog);
    // Kept out of sight until open_windowX has initialised and placed it.
    HideWindow(window);
    // The window carries its own number, so the number can be read back from the host window.
    SetWRefCon(window, n);
    record->dialog = dialog;
    record->window = window;
    record->port = GetDialogPort(dialog);
    record->device = GetMainDevice();
}

// Returns 1 for a window opened now, -1 for one that was already open and 0 when it could not be
// created. A caller that only wants to know whether the window is there must test for non-zero,
// not for a positive value.
long open_windowX(State_str* state, long n, long parent, long flags, const char* title)
{
    windows_str* record = window_record(n);
    if (!record)
        return 0;
    if (!record->window)
        create_dialogX(record->res_name, parent, n);
    if (!record->window)
        return 0;
    gWeHaveWindow = 1;
    long result = 1;
    if (record->open) {
        // The sky, navigator and planet_center windows keep their place in the stacking order when
        // asked for again.
        if (n != win::sky && n != win::navigator && n != win::planet_center)
            bring_window_to_topX(n);
        result = -1;
    } else {
        // Construction is tracked apart from the open mark, so it runs once for each dialog
        // created; close_windowX resets the mark along with the pointers.
        if (!record->constructed) {
            construct_window(state, n);
            record->constructed = 1;
        }
        // Marked open before init runs, because set_checkbox_itemX and set_window_titleX ignore a
        // window that is not open. Placement follows init, so a size set there is the one that
        // gets placed.
        record->open = 1;
        if (record->init && !record->skip_init)
            record->init(state, n);
        place_window(n, flags);
    }
    if (title)
        set_window_titleX(n, title);
    return result;
}

void close_windowX(State_str* state, long n, long flags)
{
    windows_str* record = window_record(n);
    if (!record || !win_open(n))
        return;
    if ((flags & kCloseSkipRedraw) && state)
        set_flag(state->flags, flag::view_changed);
    bool sky = n == win::sky;
    // Cleared before the close procedure runs, so a nested close of the same window returns at
    // once. The close procedure therefore finds win_open false and get_checkbox_stateX giving 0.
    record->open = 0;
    record->skip_init = 0;
    if (sky ? !record->window : !record->dialog)
        return;
    // Runs while the window and its record pointers still exist; the disposal has to come after
    // it.
    if (record->close)
        record->close(state, n);
    set_dsurfX(n);
    if (sky)
        MyCloseWindow(record->window, __FILE__, __LINE__);
    else
        MyDisposeDialog(record->dialog, __FILE__, __LINE__);
    // The disposed window's pointers must not stay behind: open_windowX takes a non-null window as
    // one it can reuse.
    record->constructed = 0;
    record->window = nullptr;
    record->port = nullptr;
    record->device = nullptr;
    record->dialog = nullptr;
}

void get_window_specsX(Win_specs* specs, long n, long)
{
    // The bridge has to be handled before the fallback below, since its number, 1000, lies beyond
    // the table and would otherwise be measured as the sky window. Without a game window the
    // caller's specs stay unchanged.
    if (n == win::bridge) {
        Rect client{};
        if (gGameWindow) {
            GetClientRect(gGameWindow, &client);
            *specs = Win_specs{client.bottom, client.right, 0, 0};
        }
        return;
    }
    if (n == win::printer_page) {
        windows_str* page = window_record(n);
        Rect bounds{};
        if (page && page->port)
            GetPortBounds(page->port, &bounds);
        *specs =
            Win_specs{short(bounds.bottom - bounds.top), short(bounds.right - bounds.left), bounds.left, bounds.top};
        return;
    }
    // The back buffer and the other numbers beyond the table answer with the sky window's size.
    if (n == win::back_buffer || n >= kWindowCount)
        n = win::sky;
    Rect client{};
    GetClientRect(window_host(n), &client);
    *specs = Win_specs{client.bottom, client.right, 0, 0};
}

void set_window_specsX(long n, long x, long y, long w, long h, const char* title)
{
    WindowPtr window = window_host(n);
    if (n == win::back_buffer || !window)
        return;
    if (title)
        SetWindowText(window, title);
    Rect content = window_content_rect(window);
    // A negative argument keeps the present value. For content at left 100, top 80, sized 300 by
    // 200, passing w = 400 and -1 for the rest saves left 100, top 80, right 500, bottom 280.
    if (x < 0)
        x = content.left;
    if (y < 0)
        y = content.top;
    if (w < 0)
        w = content.right - content.left;
    if (h < 0)
        h = content.bottom - content.top;
    Rect area{0, 0, short(h), short(w)};
    InvalidateRect(window, &area, 1);
    SetWindowPos(window, nullptr, x, y, w, h, 0);
    saved_window_rect(n) = Rect{short(y), short(x), short(y + h), short(x + w)};
}

void center_windowX(long n)
{
    WindowPtr window = window_host(n);
    if (!window)
        return;
    Rect screen = screen_bounds();
    long screen_width = screen.right - screen.left;
    long screen_height = screen.bottom - screen.top;
    // The state's screen size is preferred, but only when both its measures are set; otherwise the
    // main device's bounds serve.
    if (State && State->display.screen_width > 0 && State->display.screen_height > 0) {
        screen_width = State->display.screen_width;
        screen_height = State->display.screen_height;
    }
    Win_specs specs{};
    get_window_specsX(&specs, n, 2);
    // On a 1024 by 768 screen a 400 by 300 window goes to x = 312 and y = 234 + 20 = 254; the sky
    // window takes the fixed top of 5.
    long x = (screen_width - specs.width) / 2;
    long y = n == win::sky ? kSkyCentredTop : (screen_height - specs.height) / 2 + kCentredDrop;
    MoveWindow(window, short(x), short(y), kFalse);
}

void set_window_titleX(long n, const char* title)
{
    if (title && win_open(n))
        if (WindowPtr window = window_host(n))
            SetWindowText(window, title);
}

void activate_windowX(long n)
{
    if (win_open(n))
        if (WindowPtr window = window_host(n))
            SelectWindow(window);
}

// Also makes a hidden window visible, which activate_windowX and window_to_frontX do not ask for;
// unlike activate_windowX it does not require the open mark.
void bring_window_to_topX(long n)
{
    if (WindowPtr window = window_host(n)) {
        ShowWindow(window);
        SelectWindow(window);
    }
}

void window_to_frontX(long n)
{
    if (WindowPtr window = window_host(n))
        SelectWindow(window);
}

void restore_windowX(long n)
{
    if (WindowPtr window = window_host(n))
        ShowWindow(window);
}

// Only shows the window; its size stays as it is.
void maximize_windowX(long n)
{
    restore_windowX(n);
}

long is_window_an_icon(long)
{
    return 0;
}

void show_companion_windows()
{
    for (long n : {long(win::navigator), long(win::planet_center)})
        if (win_open(n))
            restore_windowX(n);
}

// Hidden windows keep their open mark, which is how restore_open_windows finds them again.
void hide_open_windows(const std::int16_t* keep, long count)
{
    for_open_windows_but(keep, count, HideWindow);
}

// Shows every open window not listed, whether or not hide_open_windows hid it, so one opened with
// the hidden flag appears too.
void restore_open_windows(const std::int16_t* keep, long count)
{
    for_open_windows_but(keep, count, ShowWindow);
}

void message_refresh_windowX(State_str*, long n)
{
    force_window_repaintX(n);
}

// These four have empty bodies, so pairing a disable with an enable changes nothing here.
void disable_window_inputX(long) {}
void enable_window_inputX(long) {}
void constrain_mouseX(long) {}
void unconstrain_mouseX() {}

// Opens nothing and reports 1 whatever it is given, as does close_screenX.
long open_screenX(State_str*, long, long, long)
{
    return 1;
}

long close_screenX(State_str*)
{
    return 1;
}
