// Dialog event routing and the movable modal loop.  Owns gInMovableModal, sFiltered,
// gCurDialog and gFSIFull.
#include "MacSrc/STUBS_DIALOGS.h"
#include "MacSrc/STUBS_STARTUPITEMS.h"

#include "Catalogues/STATE.h"
#include "Help/HELP_EDIT.h"
#include "Help/HELP_LINKS.h"
#include "Help/HELP_WINDOWS.h"
#include "Help/HelpButtons.h"
#include "MacSrc/SOUNDLIB.h"
#include "MacSrc/STUBS_ALMANAC.h"
#include "MacSrc/STUBS_EVENTS.h"
#include "MacSrc/STUBS_LISTITEMS.h"
#include "MacSrc/STUBS_MENUS.h"
#include "MacSrc/STUBS_MOVIES.h"
#include "MacSrc/STUBS_NAVITEMS.h"
#include "MacSrc/STUBS_PIITEMS.h"
#include "MacSrc/STUBS_SKYWINDOW.h"
#include "MacSrc/STUBS_STATUSBAR.h"
#include "MacSrc/STUBS_TOOLITEMS.h"
#include "MacSrc/STUBS_WINCALLS.h"
#include "MacSrc/VTGAME.h"
#include "ToolWindows/ExploreWindow.h"
#include "Toolbox/EventInput.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/NEWMENUS_STATE.h"

// Passes dialog events to the handlers of the window they concern and runs the movable modal loop.
// Presses in a window's content and item hits end in MouseInContent and DoModelessItem, which look
// up the window's number in kRoutes and call the handler bound there. doDlgEvt serves the ordinary
// dispatch; for a modal box, MovableDialog repeats DoModalEvent until sFiltered is set, and
// ModalItemOf sorts out which dialog the item was for. Both paths use StandardFilter for keys.
// sFiltered and gCurDialog describe only the last turn, so read them before another turn runs.
Boolean gInMovableModal = 0;
Boolean sFiltered = 0;
DialogPtr gCurDialog = nullptr;
short gFSIFull = 0;

namespace {

// The host handlers of one window.
struct Dialog_route {
    long n;
    // When this is set, MouseInContent calls it and does not look at content, so a row needs at
    // most one of the two.
    Window_content_handler window_content = nullptr;  // the handlers that take the window
    Dialog_content_handler content = nullptr;
    Item_handler item = nullptr;
    // 0 means that Escape presses nothing in this window.
    short cancel = 0;  // the window's Cancel button, which Escape presses
};

// Every window with host handlers.  A window's module binds its pair by naming it in the row
// and including its header above, for example
//     {.n = win::clock_control, .content = DoClockContent, .item = DoClockItem},
// the sky window, the start-up sky and the status bar with .window_content.  A window whose
// handlers are not bound is only brought to the front when clicked.  A window with a Cancel
// button names it in .cancel.
constexpr Dialog_route kRoutes[] = {
    {.n = win::sky, .window_content = DoFrontContent},
    {.n = win::set_viewpoint, .content = DoSetViewpointContent, .item = DoSetViewpointItem, .cancel = 2},
    {.n = win::viewpoint_prefs, .content = DoVPPrefsContent, .item = DoVPPrefsItem},
    {.n = win::about, .content = DoAboutContent, .item = DoAboutItem},
    {.n = win::about_who, .content = DoAboutWhoContent, .item = DoAboutWhoItem},
    {.n = win::when_where, .content = DoWhenWhereContent, .item = DoWhenWhereItem, .cancel = 2},
    {.n = win::help, .content = DoHelpContent, .item = DoHelpItem},
    {.n = win::help_popup, .content = DoHelpPopupContent, .item = DoHelpPopupItem},
    {.n = win::text_viewer, .content = DoTextContent, .item = DoTextItem},
    {.n = win::dso_legend, .content = DoDSOLegendContent, .item = DoDSOLegendItem},
    {.n = win::aim_panel, .content = DoAimContent, .item = DoAimItem},
    {.n = win::list, .content = DoListContent, .item = DoListItem, .cancel = 2},
    {.n = win::dso_data, .content = DoDSOPidatContent, .item = DoDSOPidatItem},
    {.n = win::enter, .content = DoEnterContent, .item = DoEnterItem, .cancel = 2},
    {.n = win::show_mag, .content = DoShowMagContent, .item = DoShowMagItem},
    {.n = win::whats_up, .content = DoWhatsUpContent, .item = DoWhatsUpItem},
    {.n = win::constellation_rise_set, .content = DoConstRiseSetContent, .item = DoConstRiseSetItem},
    {.n = win::show_other, .content = DoShowOtherContent, .item = DoShowOtherItem},
    {.n = win::edit_help, .content = DoEditHelpContent, .item = DoEditHelpItem},
    {.n = win::center_other, .content = DoCenterOtherContent, .item = DoCenterOtherItem, .cancel = 2},
    {.n = win::new_orbit, .content = DoNewOrbitContent, .item = DoNewOrbitItem},
    {.n = win::lock_view, .content = DoLockContent, .item = DoLockItem, .cancel = 2},
    {.n = win::vp_other, .content = DoVPOtherContent, .item = DoVPOtherItem, .cancel = 2},
    {.n = win::movie, .content = DoAnimContent, .item = DoAnimItem},
    {.n = win::show_planets, .content = DoShowPlanetContent, .item = DoShowPlanetItem},
    {.n = win::ephemeris, .content = DoEphemContent, .item = DoEphemItem},
    {.n = win::chart, .content = DoChartContent, .item = DoChartItem},
    {.n = win::image, .content = DoFSIContent},
    {.n = win::image_full, .content = DoFSIContent},
    {.n = win::clock_control, .content = DoClockContent, .item = DoClockItem},
    {.n = win::planet_data, .content = DoPlanetDataContent, .item = DoPlanetDataItem},
    {.n = win::sun_moon_data, .content = DoSunMoonDataContent, .item = DoSunMoonDataItem},
    {.n = win::toolbox, .content = DoToolboxContent, .item = DoToolboxItem},
    {.n = win::planet_guide, .content = DoPlanetGuideContent, .item = DoPlanetGuideItem},
    {.n = win::lunar_phases, .content = DoLunarPhasesContent, .item = DoLunarPhasesItem},
    {.n = win::planet_rise_set, .content = DoPlanetRiseSetContent, .item = DoPlanetRiseSetMenuItemText},
    {.n = win::star_search, .content = DoStarCenterContent, .item = DoStarCenterItem, .cancel = 2},
    {.n = win::planning, .content = DoPlanningContent, .item = DoPlanningItem},
    {.n = win::add_object, .content = DoAddContent, .item = DoAddItem, .cancel = 2},
    {.n = win::star_data, .content = DoStarPidatContent, .item = DoStarPidatItem},
    {.n = win::page_title, .content = DoPageTitleContent, .item = DoPageTitleItem, .cancel = 2},
    {.n = win::hover, .content = DoHoverContent, .item = DoHoverItem},
    {.n = win::location, .content = DoLocationContent, .item = DoLocationItem, .cancel = 2},
    {.n = win::event_alert, .content = DoEventAlertContent, .item = DoEventAlertItem},
    {.n = win::seti, .content = DoSETIContent, .item = DoSETIItem},
    {.n = win::startup_controls, .content = DoStartupControlsContent, .item = DoStartupControlsItem},
    {.n = win::startup_sky, .window_content = DoStartupSkyContent, .item = DoStartupSkyItem},
    {.n = win::month_calendar, .content = DoMonthCalendarContent, .item = DoMonthCalendarItem},
    {.n = win::day, .content = DoDayContent, .item = DoDayItem},
    {.n = win::explore, .content = DoExploreContent, .item = DoExploreItem},
    {.n = win::navigator, .content = DoNavigatorContent, .item = DoNavigatorItem},
    {.n = win::planet_center, .content = DoCenterPlanetContent, .item = DoCenterPlanetItem},
    {.n = win::movie_test, .content = DoAnimTestContent, .item = DoAnimTestItem},
    {.n = win::stars_3d, .content = DoNearbyStarsContent, .item = DoNearbyStarsItem},
    {.n = win::planet_moon_data, .content = DoPlanetMoonContent, .item = DoPlanetMoonItem},
    {.n = win::flyby, .content = DoFlybyContent, .item = DoFlybyItem},
    {.n = win::startup_prefs, .content = DoStartupPrefsContent, .item = DoStartupPrefsItem},
    {.n = win::save_event, .content = DoSaveEventContent, .item = DoSaveEventItem, .cancel = 2},
    {.n = win::install_event, .content = DoInstallEventContent, .item = DoInstallEventItem, .cancel = 2},
    {.n = win::load_spacecraft, .content = DoLoadSpacecraftContent, .item = DoLoadSpacecraftItem, .cancel = 2},
    {.n = win::status_bar, .window_content = DoStatusBarContent},
    {.n = win::bridge, .window_content = DoGameContent},
};

// Compared with an item's type after itemDisable is masked off, so it matches a push button in
// either state.
constexpr UInt8 kPushButtonKind = ctrlItem + btnCtrl;
// A tick is a sixtieth of a second, so the button stays dark for about 0.13 s, and the program
// waits that long in Delay.
constexpr UInt32 kFlashTicks = 8;

// Gives null for a number that has no row in kRoutes; callers test for that before they read a
// handler.
const Dialog_route* route_of(long n)
{
    for (const Dialog_route& route : kRoutes)
        if (route.n == n)
            return &route;
    return nullptr;
}

// The status bar and the game window are recognised by their pointers before FindWindowID is
// asked. The null tests matter while either global is still null: without them a null window would
// pass for the status bar or the bridge.
long number_of_window(WindowPtr window)
{
    if (window && window == SBwptr)
        return win::status_bar;
    if (window && window == gGameWindow)
        return win::bridge;
    return FindWindowID(window);
}

// The picture window's number moves with gFSIFull, so the dialog is looked up on each call: 39 + 0
// when framed, 39 + 2 = 41 at full size. The null test keeps a null dialog from matching a window
// that has none.
bool takes_its_content_itself(DialogPtr dialog)
{
    return dialog && (dialog == window_dialog(win::image + gFSIFull) || dialog == window_dialog(win::toolbox));
}

// A window whose own drawings answer a press beside its items: the day window's event lines,
// each a hot spot.
bool hears_presses_beside_its_items(DialogPtr dialog, const EventRecord& event)
{
    return dialog && event.what == mouseDown && dialog == window_dialog(win::day);
}

char character_of(const EventRecord* event)
{
    return char(event->message & charCodeMask);
}

// The range test refuses item 0 and numbers past the end of the item list. In a dialog with one
// item, command-period asks for item 2 and gets false, so nothing is reported.
bool item_enabled(DialogPtr dialog, short item)
{
    short type = 0;
    GetDialogItem(dialog, item, &type, nullptr, nullptr);
    return item > 0 && item <= CountDITL(dialog) && !(type & itemDisable);
}

void flash_button(DialogPtr dialog, short item)
{
    short type = 0;
    Handle handle = nullptr;
    GetDialogItem(dialog, item, &type, &handle, nullptr);
    // The handle is a control only for control items, so the type is checked before the cast. Any
    // other kind of item is still reported by the caller, just without the flash.
    if ((type & ~itemDisable) != kPushButtonKind)
        return;
    ControlHandle button = reinterpret_cast<ControlHandle>(handle);
    HiliteControl(button, kControlButtonPart);
    Delay(kFlashTicks, nullptr);
    HiliteControl(button, 0);
}

// Return, Enter and command-period: items 1 and 2, flashed, unless disabled.
Boolean default_or_cancel(DialogPtr dialog, short hit, short* item)
{
    // On a refusal *item is left as it was, so callers may read it only after a true result.
    if (!item_enabled(dialog, hit))
        return false;
    flash_button(dialog, hit);
    *item = hit;
    return true;
}

// Command-x, -c and -v on the focused text; the item reported is the focus after a cut or a
// paste, none after a copy.
Boolean edit_focus(DialogPtr dialog, EventRecord* event, char key, short* item)
{
    // The focus is read before the edit, and hit stays 0 for a copy: a copy changes no text, so
    // there is nothing to tell the item handler.
    short focus = GetDialogKeyboardFocusItem(dialog);
    short hit = 0;
    if (key == 'x') {
        DialogCut(dialog);
        hit = focus;
    } else if (key == 'v') {
        DialogPaste(dialog);
        hit = focus;
    } else {
        DialogCopy(dialog);
    }
    if (hit > 0 && item_enabled(dialog, hit)) {
        *item = hit;
        return true;
    }
    // The key has been used up. Callers pass the same event on to DialogSelect after a false
    // result, and blanking it keeps the letter from being typed into the field as well.
    event->what = nullEvent;
    return false;
}

// Ctrl with these cuts, copies and pastes in the focused text item when no menu item has them.
bool is_edit_key(char key)
{
    return key == 'x' || key == 'c' || key == 'v';
}

Boolean filter_key(DialogPtr dialog, EventRecord* event, short* item)
{
    // This comes before the key is even read, so during the animation Return and Escape press no
    // button here; they only raise gEscPressed.
    if (State && flag_on(State->flags, flag::animating)) {
        gEscPressed = 1;
        return false;
    }
    char key = character_of(event);
    // Modifiers are not looked at yet, so command-Return counts as Return too.
    if (key == kReturnCharCode || key == kEnterCharCode)
        return default_or_cancel(dialog, 1, item);
    if (key == kEscapeCharCode && !(event->modifiers & cmdKey)) {
        // Escape needs a route with a cancel item, unlike command-period, which tries item 2 in
        // any dialog. In a window whose row has no .cancel, the result is false and the key goes
        // on to the caller.
        const Dialog_route* route = route_of(FindWindowID(GetDialogWindow(dialog)));
        return route && route->cancel && default_or_cancel(dialog, route->cancel, item);
    }
    if (!(event->modifiers & cmdKey))
        return false;
    if (key == '.')
        return default_or_cancel(dialog, 2, item);
    if (is_edit_key(key))
        return edit_focus(dialog, event, key, item);
    return false;
}

// A key typed into the front dialog's focused edit text is the field's: it does not also step
// the sky.  Command keys and Escape, which the field does not take, keep their actions.
bool a_field_takes(const EventRecord* event)
{
    DialogPtr front = GetDialogFromWindow(FrontWindow());
    return front && GetDialogTextEditHandle(front) && !(event->modifiers & cmdKey) &&
           character_of(event) != kEscapeCharCode;
}

void key_map_unless_typed(EventRecord* event)
{
    if (!a_field_takes(event))
        do_key_map(event);
}

// The quit request waits, or the headless script is exhausted: a modal loop ends as cancelled.
bool input_ended()
{
    return NoInputCanArrive() || QuitRequestPending();
}

// The result is always above 0, so a caller that loops until it gets an item is sure to end. A
// dialog with cancel item 2 and default item 1 gives 2; one with neither gives 1, as does a null
// dialog.
short headless_end_item(DialogPtr dialog)
{
    if (!dialog)
        return 1;
    if (short cancel = GetDialogCancelItem(dialog); cancel > 0)
        return cancel;
    short default_item = GetDialogDefaultItem(dialog);
    return default_item > 0 ? default_item : 1;
}

// Only update and activate events carry a window in their message. For a key the same field holds
// the character, so reading a window from it would give a meaningless pointer; those events belong
// to the front window.
WindowPtr window_of_event(const EventRecord& event, WindowPtr front)
{
    bool names_its_window = event.what == updateEvt || event.what == activateEvt;
    return names_its_window ? GetWindowFromEventMessage(event.message) : front;
}

}  // namespace

// Works in stages: windows that handle their own content come first, then the menu keys and the
// key filter, and what is left goes to DialogSelect. A menu choice and a repaint give 0, since no
// item or content handler was called.
long doDlgEvt(EventRecord* event, DialogPtr dialog, short)
{
    switch (event->what) {
    case nullEvent:
    case mouseDown:
    case mouseUp:
        // These windows get the event whole, before DialogSelect can turn the press into an item
        // hit.
        if (takes_its_content_itself(dialog)) {
            MouseInContent(event, GetDialogWindow(dialog));
            return 1;
        }
        break;
    case keyDown: {
        const char key = character_of(event);
        // Menus have first claim on command keys. Only x, c and v without a menu choice go on to
        // the filter, which edits the focused text; any other command key ends here, even with a
        // choice of 0. Command-period is kept out so that it can reach the filter as Cancel.
        if ((event->modifiers & cmdKey) && key != '.') {
            const long choice = menu_key_choice_now(key);
            if (choice || !is_edit_key(key)) {
                DoMenu(choice);
                return 0;
            }
        } else {
            key_map_unless_typed(event);
        }
        // Looked up afresh instead of using the dialog parameter, as the key map may just have run
        // and the filter is meant for whatever dialog is in front now.
        DialogPtr front = GetDialogFromWindow(FrontWindow());
        short hit = 0;
        if (front && StandardFilter(front, event, &hit)) {
            SetPort(GetDialogPort(front));
            DoModelessItem(event, front, hit);
            return 1;
        }
        break;
    }
    case autoKey: key_map_unless_typed(event); break;
    // DoUpdate does the whole repaint between BeginUpdate and EndUpdate, so the event does not go
    // on to DialogSelect.
    case updateEvt: DoUpdate(GetWindowFromEventMessage(event->message)); return 0;
    case activateEvt: consistify_menusX(State); break;
    default: break;
    }
    DialogPtr selected = nullptr;
    short hit = 0;
    if (DialogSelect(event, &selected, &hit)) {
        // Item handlers may draw, so the port is set to their dialog first.
        SetPort(GetDialogPort(selected));
        DoModelessItem(event, selected, hit);
        return 1;
    }
    // Reached when DialogSelect reports no item. selected may still be null here, and both tests
    // refuse null.
    if (takes_its_content_itself(selected) || hears_presses_beside_its_items(selected, *event)) {
        MouseInContent(event, GetDialogWindow(selected));
        return 1;
    }
    return 0;
}

// The order of the tests decides who gets the hit: Option in the start-up sky, then the help
// button, then the item handler. Windows that have only a content handler, such as the picture
// windows, fall through to SelectWindow.
void DoModelessItem(EventRecord* event, DialogPtr dialog, short item)
{
    if (item <= 0)
        return;
    long n = FindWindowID(GetDialogWindow(dialog));
    const Dialog_route* route = route_of(n);
    // With Option held, a hit on an item of the start-up sky is treated as a press in its content,
    // so neither the help button nor DoStartupSkyItem sees it.
    if (n == win::startup_sky && (event->modifiers & optionKey) && route && route->window_content) {
        route->window_content(event, GetDialogWindow(dialog));
        return;
    }
    if (show_window_help(State, n, item))
        return;
    if (route && route->item) {
        route->item(event, item);
        return;
    }
    if (dialog)
        SelectWindow(GetDialogWindow(dialog));
}

// Uses number_of_window and not FindWindowID alone, so that the status bar and the bridge find
// their rows. The two handler kinds differ in their argument: window_content gets the window,
// content gets its dialog.
void MouseInContent(EventRecord* event, WindowPtr window)
{
    const Dialog_route* route = route_of(number_of_window(window));
    if (route && route->window_content) {
        route->window_content(event, window);
        return;
    }
    if (route && route->content) {
        route->content(event, GetDialogFromWindow(window));
        return;
    }
    windows_str* sky = window_record(win::sky);
    if (window && !(sky && window == sky->window))  // the sky window stays behind the tool windows
        SelectWindow(window);
}

void DoContent(EventRecord* event, WindowPtr window)
{
    windows_str* sky = window_record(win::sky);
    // The bridge window stays where it is as well, so a press in it does not cover the tool
    // windows.
    bool stays_behind = (sky && window == sky->window) || (window && window == gGameWindow);
    if (window != FrontWindow() && !stays_behind)
        SelectWindow(window);
    // GlobalToLocal works in the current port, so the port must be set first. For a window whose
    // content starts at (100, 50), a press at (130, 70) becomes (30, 20), which is what
    // FindControl expects. Only the copy is converted; the handlers still get event->where in
    // global coordinates.
    SetPort(GetWindowPort(window));
    Point where = event->where;
    GlobalToLocal(&where);
    ControlHandle control = nullptr;
    if (FindControl(where, window, &control) != kControlNoPart)
        return;
    MouseInContent(event, window);
}

// False means that the event still has to be handled: DoModalEvent and doDlgEvt then give it to
// DialogSelect. That holds for updates too, although they have been painted by then.
Boolean StandardFilter(DialogPtr dialog, EventRecord* event, short* item)
{
    CheckSoundsDone();
    if (!dialog)
        return false;
    switch (event->what) {
    case keyDown:
    case autoKey: return filter_key(dialog, event, item);
    // A modal box passes the updates of the windows behind it here too: each window is repainted
    // with its own build procedure, which the box's loop cannot do.
    case updateEvt: DoUpdate(GetWindowFromEventMessage(event->message)); return false;
    default: return false;
    }
}

Boolean FilterModeless(DialogPtr dialog, EventRecord* event, short* item)
{
    CheckSoundsDone();
    if (!dialog)
        return false;
    // Both tests run before StandardFilter and only for the first press. Return therefore needs no
    // enabled button and works during the animation, while Enter still goes through the checks.
    // Command-period gives -1 here and not item 2; a repeated key (autoKey) skips this block.
    if (event->what == keyDown) {
        if (character_of(event) == kReturnCharCode) {
            *item = 1;
            return true;
        }
        if (event->modifiers & cmdKey) {
            *item = -1;
            return true;
        }
    }
    return StandardFilter(dialog, event, item);
}

// The handler can receive -1, because FilterModeless reports command keys that way, so item
// handlers used here must accept it.
void pass_filtered_item(EventRecord* event, DialogPtr dialog, Item_handler handler)
{
    short item = 0;
    if (FilterModeless(dialog, event, &item))
        handler(event, item);
}

// The loop ends on sFiltered and not on the item number, so a filter may end it with an item of 0
// or less. Without a front window it returns at once with item 0. The flag drops again before the
// caller handles the item, so menus are blocked only while the loop waits.
void MovableDialog(ModalFilterUPP filter, short* item)
{
    gInMovableModal = 1;
    *item = 0;
    if (WindowPtr front = FrontWindow()) {
        SetPort(GetWindowPort(front));
        do {
            // Checked before each turn, so the loop does not wait for input that cannot come.
            // gCurDialog is set here because DoModalEvent, which otherwise sets it, is skipped.
            if (input_ended()) {
                gCurDialog = GetDialogFromWindow(FrontWindow());
                *item = headless_end_item(gCurDialog);
                break;
            }
            *item = DoModalEvent(filter);
        } while (!sFiltered);
    }
    gInMovableModal = 0;
}

// An item of `dialog` itself is returned even if a quit request has come in meanwhile. The
// input_ended test stands before the hand-over, so that at the end of input no other dialog's
// handler runs on an item nobody hit.
short ModalItemOf(DialogPtr dialog)
{
    short item = 0;
    MovableDialog(nullptr, &item);
    if (item > 0 && gCurDialog == dialog)
        return item;
    if (input_ended())
        return headless_end_item(dialog);
    // curEvent still holds the event that ended the loop, so the other dialog's handler sees the
    // modifiers and position of the real hit.
    if (item > 0 && gCurDialog)
        DoModelessItem(&curEvent, gCurDialog, item);
    return 0;
}

short DoModalEvent(ModalFilterUPP filter)
{
    CheckSoundsDone();
    GrafPtr saved = nullptr;
    GetPort(&saved);
    // Cleared on each turn; otherwise the result of an earlier item would end the loop at once.
    sFiltered = 0;
    short item = 0;
    WindowPtr front = FrontWindow();
    // A turn without an event leaves sFiltered at 0, so MovableDialog simply goes round again.
    if (!GetEvent(2) || curEvent.what == nullEvent) {
        SetPort(saved);
        return 0;
    }
    // Must come before the tests below: DoApp4Event rewrites curEvent as a null event or as an
    // activate event for the front window, and the rewritten event is the one to route.
    if (curEvent.what == osEvt)
        DoApp4Event(&curEvent);
    if (curEvent.what == wheelEvt) {
        DoWheel(&curEvent);  // wherever the pointer is, as outside the dialog
    } else if (IsDialogEvent(&curEvent)) {
        WindowPtr window = window_of_event(curEvent, front);
        DialogPtr dialog = GetDialogFromWindow(window);
        SetPort(GetWindowPort(window));
        // The filter has first say, and its item belongs to the dialog the event concerned.
        // Otherwise DialogSelect names the dialog, which can be another one or null; that is why
        // ModalItemOf compares gCurDialog before it trusts the item.
        sFiltered = (filter ? filter : StandardFilter)(dialog, &curEvent, &item);
        if (sFiltered) {
            gCurDialog = dialog;
        } else {
            DialogPtr selected = nullptr;
            sFiltered = DialogSelect(&curEvent, &selected, &item);
            gCurDialog = selected;
        }
    } else if (curEvent.what == updateEvt) {
        DoUpdate(GetWindowFromEventMessage(curEvent.message));
    } else if (curEvent.what == activateEvt) {
        consistify_menusX(State);
    } else if (curEvent.what == mouseDown) {
        // Presses that the Dialog Manager does not claim, such as a drag by the title bar.
        // DoMouseDown ignores the menu bar while gInMovableModal is 1. A key that is no dialog
        // event has no branch here and is dropped.
        DoMouseDown(&curEvent);
    }
    SetPort(saved);
    return item;
}
