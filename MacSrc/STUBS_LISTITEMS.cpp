// Item handlers of the list windows, the text viewer, the deep-sky legend, the start-up
// preferences and the all-sky chart.  No globals.
#include "MacSrc/STUBS_LISTITEMS.h"

#include "Catalogues/STATE.h"
#include "MacSrc/STUBS_CONTROLS.h"
#include "MacSrc/STUBS_DIALOGS.h"
#include "SkyDisplay/AllSkyChart.h"
#include "SkyDisplay/HoverMode.h"
#include "WindowSystem/COMPLIBX_MOUSE.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/GUIMISCX_TEXTVIEW.h"
#include "WindowSystem/MAKEWINX.h"
#include "WindowSystem/StartupPrefsWindow.h"

namespace {

constexpr short kOkItem = 1;
constexpr short kCancelItem = 2;
constexpr short kPopupItem = 3;
// The same number as kPopupItem, but for the text viewer: item 3 is the scroll bar there and the
// pop-up in the list windows.
constexpr short kScrollItem = 3;
constexpr long kCloseQuietly = 1;
constexpr long kCloseCancelled = 0x21;

// The four list windows share this body and differ only in the window number n. They also share
// one pop-up menu and one choice, gCenterOtherMenu and gCenterOtherMenuChoice.
void list_item(long n, short item)
{
    DialogPtr dialog = window_dialog(n);
    if (!dialog)
        return;
    switch (item) {
    case kOkItem: {
        static char selection[256];
        Str255 text{};
        if (gCenterOtherMenu)
            GetMenuItemText(gCenterOtherMenu, gCenterOtherMenuChoice, text);
        // The menu text has a length byte and no terminator, hence the explicit precision. Its 255
        // characters at most, plus the zero, fit the buffer exactly.
        std::snprintf(selection, sizeof selection, "%.*s", int(text[0]), reinterpret_cast<const char*>(text + 1));
        // Fetched before the close, so that nothing afterwards depends on the window's entry in
        // the table.
        Action_proc action = Windows[n]->action;
        close_windowX(State, n, kCloseQuietly);
        // For the lock window, hover mode is left after the close and before the action runs.
        if (n == win::lock_view && flag_on(State->flags, flag::hover))
            exit_hover_mode(State);
        if (action)
            action(State, n, selection, 0);
        // The buffer is emptied once the action returns, so an action that needs the text later
        // must copy it.
        selection[0] = 0;
        break;
    }
    // Cancelling closes with its own code and never calls the window's action.
    case kCancelItem: close_windowX(State, n, kCloseCancelled); break;
    case kPopupItem: {
        // DoPopup writes the new choice through the pointer, so the old one is kept to tell
        // whether a redraw is needed.
        short before = gCenterOtherMenuChoice;
        DoPopup(dialog, kPopupItem, kCenterOtherMenu, &gCenterOtherMenuChoice, gCenterOtherMenu);
        if (gCenterOtherMenuChoice != before)
            DrawCenterOtherPopup(dialog, kPopupItem);
        break;
    }
    default: break;
    }
}

}  // namespace

void DoListItem(EventRecord*, short item)
{
    list_item(win::list, item);
}
void DoCenterOtherItem(EventRecord*, short item)
{
    list_item(win::center_other, item);
}
void DoLockItem(EventRecord*, short item)
{
    list_item(win::lock_view, item);
}
void DoVPOtherItem(EventRecord*, short item)
{
    list_item(win::vp_other, item);
}
void DoListContent(EventRecord* event, DialogPtr dialog)
{
    pass_filtered_item(event, dialog, DoListItem);
}
void DoCenterOtherContent(EventRecord* event, DialogPtr dialog)
{
    pass_filtered_item(event, dialog, DoCenterOtherItem);
}
void DoLockContent(EventRecord* event, DialogPtr dialog)
{
    pass_filtered_item(event, dialog, DoLockItem);
}
void DoVPOtherContent(EventRecord* event, DialogPtr dialog)
{
    pass_filtered_item(event, dialog, DoVPOtherItem);
}

void DoTextItem(EventRecord* event, short item)
{
    DialogPtr dialog = window_dialog(win::text_viewer);
    if (!dialog)
        return;
    if (item == kOkItem) {
        close_text_viewerX(State);
        return;
    }
    // Scrolling needs the place of the press, so without an event only item 1 does anything.
    if (item != kScrollItem || !event)
        return;
    Point press = event->where;
    // GlobalToLocal converts for the current port, so the dialog's port must be set first.
    SetPort(GetDialogPort(dialog));
    GlobalToLocal(&press);
    // FindDialogItem counts from 0 and gives -1 for a miss. Adding 1 turns 2 into item 3, and a
    // miss into 0, which matches no item.
    if (FindDialogItem(dialog, press) + 1 != kScrollItem)
        return;
    ControlHandle control = nullptr;
    short part = FindControl(press, GetDialogWindow(dialog), &control);
    // Tracking starts only on the viewer's own scroll bar; another control, or none, under the
    // press is ignored.
    if (control && control == TextScrollHandle)
        TrackScroll(control, part, press, TextScrollAction);
}

void DoTextContent(EventRecord* event, DialogPtr dialog)
{
    pass_filtered_item(event, dialog, DoTextItem);
}

void DoDSOLegendItem(EventRecord*, short item)
{
    if (item == kOkItem)
        close_windowX(State, win::dso_legend, 0);
}

void DoDSOLegendContent(EventRecord* event, DialogPtr dialog)
{
    pass_filtered_item(event, dialog, DoDSOLegendItem);
}

void DoStartupPrefsItem(EventRecord*, short item)
{
    DialogPtr dialog = window_dialog(win::startup_prefs);
    if (!dialog)
        return;
    if (item == kOkItem) {
        // The choices are saved while the window is still open. The check boxes below only change
        // the shorts behind them.
        save_startup_prefs(State, win::startup_prefs);
        close_windowX(State, win::startup_prefs, 0);
    } else if (short* check = startup_prefs_check(item)) {
        DoCheckbox(dialog, item, check);
    }
}

void DoStartupPrefsContent(EventRecord* event, DialogPtr dialog)
{
    pass_filtered_item(event, dialog, DoStartupPrefsItem);
}

void DoChartItem(EventRecord*, short item)
{
    DialogPtr dialog = window_dialog(win::chart);
    if (!dialog)
        return;
    if (item == kChartClose) {
        close_windowX(State, win::chart, 0);
        close_screenX(State);
    } else if (item == kChartArea) {
        long x = 0, y = 0;
        // The position comes from the pointer's location in the chart window, not from the event,
        // which this handler does not use.
        pointer_locationX(win::chart, &x, &y);
        chart_click(State, x, y);
    } else if (chart_layer_switch(item)) {
        // The box's present state is copied to a local, DoCheckbox updates it through the pointer,
        // and the layer is then set from the result.
        std::int16_t on = GetControl(dialog, item);
        DoCheckbox(dialog, item, &on);
        set_chart_layer(State, item, on);
    }
}

void DoChartContent(EventRecord* event, DialogPtr dialog)
{
    pass_filtered_item(event, dialog, DoChartItem);
}
