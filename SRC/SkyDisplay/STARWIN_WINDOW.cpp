// The sky window as a window (see STARWIN_WINDOW.h): its process procedure, opening, resizing,
// title and mode caption.  Owns Win_resized, Menu_down and Flash_string; the title last given
// is a file static.
#include "SkyDisplay/STARWIN_WINDOW.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "Catalogues/INIT_MESSAGES.h"
#include "Catalogues/STATE.h"
#include "Catalogues/STPREFS.h"
#include "MacSrc/MYUTILS_WRAPPERS.h"
#include "MacSrc/PREFS_FILE.h"
#include "MacSrc/STUBS_ITEMS.h"
#include "MacSrc/STUBS_STATUSBAR.h"
#include "MacSrc/STUBS_TEXTEFFECTS.h"
#include "MacSrc/STUBS_WINDOWS.h"
#include "MacSrc/VTGAME.h"
#include "SkyDisplay/HoverMode.h"
#include "SkyDisplay/STARWIN.h"
#include "SkyDisplay/STARWIN_MOUSE.h"
#include "ToolWindows/EventAlert.h"
#include "ToolWindows/MovieControlWindow.h"
#include "ToolWindows/ToolboxWindow.h"
#include "WindowSystem/COLORX.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_GUI.h"
#include "WindowSystem/GUICOREX_MAIN.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUICOREX_STATUS.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/GUIMISCX_SURFACES.h"
#include "WindowSystem/INIT_STARTUP.h"
#include "WindowSystem/MISC_UTL.h"
#include "WindowSystem/NEWMENUS_STATE.h"

// Receives the sky window's messages and passes them to the mouse gestures, the redraws, the menus
// or the mode caption. A button press only arms Mouse_op, and the next movement starts the
// gesture, which runs until the button is released. The flag view_changed is shared by opening,
// resizing, repainting and activating: while it is set, the next of these redraws is skipped and
// the flag cleared. A change of size rebuilds the back buffer before anything is drawn into it.
// The window title carries the coming event and is renewed when the day changes, provided it still
// shows that event.
std::int16_t Win_resized = 0;
// 1 while a menu is being tracked; the mode caption is not drawn meanwhile.
std::int16_t Menu_down = 0;
// The caption's text structure keeps a pointer to this buffer between calls, so it must outlive
// each of them.
char Flash_string[256] = {};

namespace {

// The mode caption's base point in the sky window and its font-table entry.
constexpr long Caption_x = 8;
constexpr long Caption_y = 16;
constexpr long Caption_font = 13;

bool on(const State_str* state, Flag_bit bit)
{
    return flag_on(state->flags, bit);
}

std::string Event_title;  // the title set_front_window_title gave the sky window last

// The sky window still shows the title with the coming event (not a movie's, a print's or the
// help's note in its place).
bool title_shows_event()
{
    WindowPtr window = window_host(win::sky);
    if (!window || Event_title.empty())
        return false;
    Str255 title;
    GetWTitle(window, title);
    // A Pascal string holds its length in the first byte and at most 255 characters after it, so a
    // longer title can only be compared by its first 255.
    return std::string(reinterpret_cast<const char*>(title + 1), title[0]) == Event_title.substr(0, 255);
}

// Works in two stages: a press sets Mouse_op, and a later pointer message starts the pan or the
// zoom box if that operation is still armed. The gesture then polls the button itself and returns
// after the release.
void mouse_message(State_str* state, const Message_str& message)
{
    if (message.sub == kButtonEvent) {
        switch (message.clicks) {
        case kDoubleClick: click_on_sky(state); break;
        case kButtonDown: Mouse_op = Mouse_zoom_box; break;
        case kOtherButtonDown: Mouse_op = Mouse_pan; break;
        case kOtherButtonUp:
            Mouse_op = Mouse_none;
            // A pan that really moved has set Just_dragged_window, and its release must not centre
            // the view as a click would. The mark is cleared on each release, so it holds back one
            // centring only.
            if (!Just_dragged_window)
                point_and_center(state, 0, 0);
            Just_dragged_window = 0;
            break;
        default: break;
        }
    } else if (message.sub == kPointerMoved && Mouse_op == Mouse_pan) {
        pan_from_press(state, false);
    } else if (message.sub == kDragStep && Mouse_op == Mouse_zoom_box) {
        zoom_box_from_press(state, message.mouse_x, message.mouse_y);
    }
}

void window_message(State_str* state, const Message_str& message)
{
    switch (message.sub) {
    case kCloseRequest: getout("SRC/STARWIN", 948); break;
    case kRepaint: {
        static bool painted = false;
        if (on(state, flag::scroll_bars))
            set_scrollbar_valuesX(state);
        // A set view_changed suppresses this one redraw of the front stage; it is cleared below,
        // so the next repaint draws again.
        if (!on(state, flag::view_changed))
            build_front_window(state);
        if (!painted) {
            // Set before the call, so that a repaint arriving during check_if_first_time does not
            // start it a second time.
            painted = true;
            check_if_first_time(state);
        }
        clear_flag(state->flags, flag::view_changed);
        break;
    }
    // Only noted here; star_window_resized hands the mark on.
    case kResized: Win_resized = 1; break;
    case kActivated:
        if (Ready_to_draw == 1 && !is_window_an_icon(win::sky)) {
            restore_colormapX();
            // When get_pal_state returns 0 the sky is not redrawn and view_changed stays set for a
            // later message.
            if (get_pal_state()) {
                if (!on(state, flag::view_changed))
                    refresh_display(state);
                clear_flag(state->flags, flag::view_changed);
            }
        }
        break;
    default: break;
    }
}

}  // namespace

// The coming event of the title is the sky's: when the sky's day changes, a title that shows
// the event is renewed.
void title_follows_date(State_str* state)
{
    static long titled_day = -1;
    const Date_str& d = state->gmt_date;
    // Month and day fill the lowest four digits, so different days give different numbers, and the
    // starting value of -1 lets the first call through.
    const long day = d.year * 10000L + d.month * 100L + d.day;
    if (day == titled_day)
        return;
    // Recorded even when the title shows something else, so the test is made once for each change
    // of day and not at every call.
    titled_day = day;
    if (title_shows_event())
        set_front_window_title(state, win::sky);
}

// Writes the mode line into Flash_string and draws it. The order of the tests decides where
// several modes hold at once: on Earth comes first, then fly-by, hover and the attached viewpoint,
// and last a free viewpoint, described by the sign of its latitude with zero counted as positive.
void handle_flashy_status_stuff(State_str* state, long)
{
    if (Menu_down)
        return;
    char* out = Flash_string;
    const std::size_t room = sizeof Flash_string;
    // A lock name fills its ten bytes without an end mark when it is ten characters long.
    const int lock_length = int(strnlen(state->lock_name, sizeof state->lock_name));
    if (state->view_mode == viewing::on_earth)
        std::snprintf(out, room, "%s : %s", message_line(288), locPnames[2] ? locPnames[2] : Pnames[2]);
    else if (on(state, flag::flyby_active))
        std::snprintf(out, room, "%s : %.*s %s", message_line(290), lock_length, state->lock_name, message_line(291));
    else if (on(state, flag::hover) && state->hover_index == 9 && state->hover_distance > 0.5)
        std::snprintf(out, room, "%s : %s", message_line(289), message_line(323));
    else if (on(state, flag::hover))
        std::snprintf(out, room, "%s : %.*s %s", message_line(289), lock_length, state->lock_name, message_line(291));
    else if (on(state, flag::vp_attached))
        std::snprintf(out, room, "%s : %s", message_line(288), state->vp_name);
    else
        std::snprintf(out, room, "%s : %s %s", message_line(292), message_line(state->vp_b >= 0 ? 293 : 294),
                      message_line(295));
    // Built once; later calls change the caption only by refilling Flash_string, to which it
    // points.
    static FXtext_str mode_text{0, Caption_x, Caption_y, 0, 0, 0, Caption_font, Flash_string, 0, 0};
    gObjColor = gThePreferences.colors[14];
    gNameColor = gThePreferences.colors[15];
    // The colour override is global, so it is raised only around this one drawing call and does
    // not reach other text.
    gUseObjColor = 1;
    toggle_text(win::sky, &mode_text, -1);
    gUseObjColor = 0;
}

// Reads the mark and clears it, so each resize is reported to one caller only.
long star_window_resized()
{
    const long resized = Win_resized;
    Win_resized = 0;
    return resized;
}

long process_star_window(State_str* state, Message_str* message, long)
{
    static bool routine_active = false;
    // Messages that arrive while another is being handled are dropped, not queued. As drags run to
    // their end inside mouse_message, this holds for the whole length of a drag.
    if (!state->state_ready || routine_active || !message)
        return 0;
    routine_active = true;
    switch (message->type) {
    case message_kind::menu:
        Menu_down = 0;
        // The guard is lowered before the command runs, because a command may bring further
        // messages to this window, which would otherwise be dropped until it ended.
        routine_active = false;
        process_main_menus(state, message);
        return 0;
    case message_kind::mouse: mouse_message(state, *message); break;
    case message_kind::window: window_message(state, *message); break;
    case message_kind::item: process_tbox_buttons(state, win::sky, message); break;
    case message_kind::timer:
        if (message->sub == kCaptionTimer)
            handle_flashy_status_stuff(state, win::sky);
        else if (message->sub == kOrbitTimer)
            orbit(state, 2);
        break;
    case message_kind::movie:
        close_movieX();
        restore_colormapX();
        activate_windowX(win::sky);
        refresh_display(state);
        break;
    case message_kind::menu_tracking: Menu_down = message->command != 0 ? 1 : 0; break;
    default: break;
    }
    routine_active = false;
    return 0;
}

void process_window_resizeX(State_str* state)
{
    static std::int16_t old_w = 0, old_h = 0;
    Win_specs specs{};
    get_window_specsX(&specs, win::sky, 2);
    // With the size unchanged the back buffer is still valid, and the front stage alone is
    // redrawn.
    if (specs.width == old_w && specs.height == old_h) {
        build_front_window(state);
        return;
    }
    windows_str* back = window_record(win::back_buffer);
    clear_dcX(win::back_buffer, Back_DC);
    if (back && back->port)
        MyDisposeGWorld(&back->port, __FILE__, __LINE__);
    if (back) {
        back->port = create_off_screen_bitmapX(win::sky, specs.width, specs.height, 16);
        // The back buffer counts as open only when its bitmap could be created.
        back->open = back->port ? 1 : 0;
    }
    if (Back_DC)
        DeleteDC(Back_DC);
    // Cleared after the deletion, so that the next resize does not delete the same handle again.
    Back_DC = nullptr;
    // Has to follow the new bitmap, since the display record is set up from both windows and
    // refresh_display draws by it.
    init_display_strX(&state->display, win::sky, win::back_buffer);
    if (!on(state, flag::view_changed))
        refresh_display(state);
    clear_flag(state->flags, flag::view_changed);
    old_w = specs.width;
    old_h = specs.height;
    const windows_str* sky = window_record(win::sky);
    if (sky && sky->window) {
        gPrefsChanged = 1;
        GetDialogWindowBounds(sky->window, kWindowContentRgn, &gThePreferences.window_rects[1]);
    }
    if (SBwptr && sky && sky->window) {
        long height = 25;
        const long width = specs.width - 16;
        // The height goes in as 25 and may come back changed, so sizing, placing and the item
        // rectangles all use the value after this call.
        SetStatusBarLimits(sbaritems, width, &height);
        Rect content{};
        GetDialogWindowBounds(sky->window, kWindowContentRgn, &content);
        SizeWindow(SBwptr, short(width), short(height), kTrue);
        // Puts the bar along the bottom edge: with the content's top at 100, a height of 600 and a
        // bar of 25, its top lies at 675.
        MoveWindow(SBwptr, content.left, short(content.top + specs.height - height), kFalse);
        _SetStatusBarRects(sbaritems, height);
    }
}

void open_star_window(State_str* state)
{
    static long calls = 0;
    // Raised before the window opens, so that the resize below builds the back buffer without
    // drawing the sky yet.
    if (calls == 0)
        set_flag(state->flags, flag::view_changed);
    // In bridge mode the bridge has made the sky window already.
    if (!gTheGameIsAFoot && (Startup_prefs & kPrefMaximised)) {
        open_windowX(state, win::sky, 0, open_flag::keep_resource_place | 2, nullptr);
        // Called directly so that the back buffer takes the maximised size at once.
        process_window_resizeX(state);
    } else if (!gTheGameIsAFoot) {
        open_windowX(state, win::sky, 0, 2, nullptr);
    }
    // The status bar rides in front of the sky window, so raising it raises the sky window too:
    // it goes first, then the toolbox over both.
    if (!(Startup_prefs & kPrefSkyTonight)) {
        if (SBwptr)
            BringToFront(SBwptr);
        if (TBwptr)
            BringToFront(TBwptr);
    }
    // The splash stays in front of the sky and its bars until start-up takes it away.
    if (win_open(win::splash))
        BringToFront(window_host(win::splash));
    // Preferences are applied on the first call only; opening the window again keeps the menus and
    // units chosen since.
    if (calls == 0) {
        if (Startup_prefs & kPrefNavigator)
            open_windowX(state, win::navigator, win::sky, open_flag::hidden, nullptr);
        if (Startup_prefs & kPrefPlanetSelector)
            open_windowX(state, win::planet_center, win::sky, open_flag::hidden, nullptr);
        // process_window_resizeX may have cleared the flag above, so it is set again for the
        // messages that follow the opening.
        set_flag(state->flags, flag::view_changed);
        if (Startup_prefs & kPrefExpertMenus) {
            set_flag(state->flags, flag::expert_menus);
            set_menuX(win::sky, 5);
        } else {
            clear_flag(state->flags, flag::expert_menus);
            set_menuX(win::sky, 6);
        }
        if (Startup_prefs & kPrefKilometres)
            set_flag(state->flags, flag::units_km);
        else
            clear_flag(state->flags, flag::units_km);
        set_distance_unit_line(Startup_prefs & kPrefKilometres);
        set_front_window_title(state, win::sky);
    }
    ++calls;
}

void set_front_window_title(State_str* state, long)
{
    char title[400];
    std::snprintf(title, sizeof title, "%s (%s)", Title ? Title : "", check_for_upcoming_events(state, -1, 60));
    set_window_titleX(win::sky, title);
    // Kept so that title_shows_event can tell this title from one another part of the program has
    // put in its place. It is the text after cutting to the buffer, the same as the window
    // received.
    Event_title = title;
    gShowingReturnToHelpMessage = 0;
}
