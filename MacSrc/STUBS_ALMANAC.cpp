// Host handlers of the almanac windows.  No globals.
#include "MacSrc/STUBS_ALMANAC.h"

#include "Catalogues/STATE.h"
#include "MacSrc/STUBS_DIALOGS.h"
#include "MacSrc/STUBS_PICTBUTTONS.h"
#include "SkyDisplay/STARWIN.h"
#include "ToolWindows/DayWindow.h"
#include "ToolWindows/EPHEM.h"
#include "ToolWindows/EventAlert.h"
#include "ToolWindows/MonthCalendar.h"
#include "ToolWindows/PlanningGuide.h"
#include "ToolWindows/WUWIN.h"
#include "Toolbox/Events.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"

namespace {

// The number passed along with an arrow is this base plus the arrow's distance from the first
// arrow item, so the arrow items must stay consecutive and in the same order as the function
// numbers: the first gives 15, the third 17.
constexpr short kFirstEphemFunction = 15;
// The same scheme for the planning arrows: the second arrow gives 23 + 1 = 24.
constexpr short kFirstPlanningFunction = 23;

// The press point in the dialog's own coordinates.
Point local_point(const EventRecord* event, DialogPtr dialog)
{
    // Without an event the point is (0, 0); without a dialog it stays in the event's own
    // coordinates.
    if (!event)
        return Point{};
    return dialog ? window_local_point(GetDialogWindow(dialog), event->where) : event->where;
}

// The item handler runs only when the filter reports an item hit. Handlers must therefore share
// one signature, even those that ignore the event.
void filtered(EventRecord* event, DialogPtr dialog, void (*handler)(EventRecord*, short))
{
    short item = 0;
    if (FilterModeless(dialog, event, &item))
        handler(event, item);
}

}  // namespace

void DoWhatsUpItem(EventRecord*, short item)
{
    wu_item_action(State, item);
}

void DoWhatsUpContent(EventRecord* event, DialogPtr dialog)
{
    filtered(event, dialog, DoWhatsUpItem);
}

void DoConstRiseSetItem(EventRecord*, short item)
{
    if (item == 1)
        close_windowX(State, win::constellation_rise_set, 1);
}

void DoConstRiseSetContent(EventRecord* event, DialogPtr dialog)
{
    filtered(event, dialog, DoConstRiseSetItem);
}

void DoEphemItem(EventRecord*, short item)
{
    // Arrows are sorted out first and return even when the window is not there, so
    // process_ephem_buttons never receives an arrow item.
    if (item >= kEphemFirstArrow && item <= kEphemLastArrow) {
        if (DialogPtr dialog = window_dialog(win::ephemeris))
            TrackUserSpecialWithFunction(dialog, item, 0, short(kFirstEphemFunction + item - kEphemFirstArrow));
        return;
    }
    process_ephem_buttons(State, item, win::ephemeris);
}

void DoEphemContent(EventRecord* event, DialogPtr dialog)
{
    filtered(event, dialog, DoEphemItem);
}

void DoLunarPhasesItem(EventRecord*, short item)
{
    if (item == 1)
        close_windowX(State, win::lunar_phases, 1);
}

void DoLunarPhasesContent(EventRecord* event, DialogPtr dialog)
{
    filtered(event, dialog, DoLunarPhasesItem);
}

void DoPlanetRiseSetMenuItemText(EventRecord*, short item)
{
    if (item == 1)
        close_windowX(State, win::planet_rise_set, 0);
}

void DoPlanetRiseSetContent(EventRecord* event, DialogPtr dialog)
{
    filtered(event, dialog, DoPlanetRiseSetMenuItemText);
}

void DoPlanetGuideItem(EventRecord*, short item)
{
    if (item == 1)
        close_windowX(State, win::planet_guide, 0);
}

void DoPlanetGuideContent(EventRecord* event, DialogPtr dialog)
{
    filtered(event, dialog, DoPlanetGuideItem);
}

void DoMonthCalendarItem(EventRecord* event, short item)
{
    // The handler gets no dialog, so it looks the window up by number and does nothing when there
    // is none.
    DialogPtr dialog = window_dialog(win::month_calendar);
    if (!dialog)
        return;
    // A null event counts as the option key being up.
    const bool by_year = event && (event->modifiers & optionKey);
    switch (item) {
    // Returns instead of breaking, so that no refresh is asked for a window that was just closed.
    case kCalClose: close_month_windows(State); return;
    case kCalPresent: present_month(); break;
    case kCalPrevious:
    case kCalNext:
        // A result of 0 from the tracking leaves the calendar as it was: neither a step nor a
        // refresh.
        if (!TrackUserSpecial(dialog, item, 0))
            return;
        step_calendar(item == kCalNext ? 1 : -1, by_year);
        break;
    case kCalArea:
    // Both items stand for the grid; the day is found from the press point, not from the item
    // number.
    case kCalAreaToo: {
        const Point at = local_point(event, dialog);
        select_day_at(State, at.h, at.v);
        return;
    }
    default: return;
    }
    // Reached only after kCalPresent or a tracked arrow has changed what is shown; the other cases
    // have returned.
    message_refresh_windowX(State, win::month_calendar);
}

void DoMonthCalendarContent(EventRecord* event, DialogPtr dialog)
{
    filtered(event, dialog, DoMonthCalendarItem);
}

void DoDayItem(EventRecord*, short item)
{
    if (item == kDayClose)
        close_windowX(State, win::day, 0);
    else if (item == kDaySetDate)
        set_date_to_day(State);
}

void DoDayContent(EventRecord* event, DialogPtr dialog)
{
    // Does not go through filtered, because a press for which the filter reports no item still has
    // to be tried against the event lines.
    short item = 0;
    if (FilterModeless(dialog, event, &item)) {
        DoDayItem(event, item);
        return;
    }
    if (event && event->what == mouseDown) {
        const Point at = local_point(event, dialog);
        click_day_hotspot(State, at.h, at.v);
    }
}

void DoEventAlertItem(EventRecord*, short item)
{
    if (item == 1)
        close_windowX(State, win::event_alert, 1);
}

void DoEventAlertContent(EventRecord* event, DialogPtr dialog)
{
    filtered(event, dialog, DoEventAlertItem);
}

void DoPlanningItem(EventRecord*, short item)
{
    DialogPtr dialog = window_dialog(win::planning);
    if (!dialog)
        return;
    if (item >= kPlanFirstArrow && item <= kPlanLastArrow) {
        TrackUserSpecialWithFunction(dialog, item, 0, short(kFirstPlanningFunction + item - kPlanFirstArrow));
        return;
    }
    if (item >= kPlanPlanets && item <= kPlanClusters) {
        // The new state is the opposite of the one the box shows now, and the window is not
        // rebuilt for it.
        set_checkbox_itemX(win::planning, item, get_checkbox_stateX(win::planning, item) ? 0 : 1);
        return;
    }
    if (item == kPlanClose)
        close_windowX(State, win::planning, 1);
    else if (item == kPlanSave)
        save_planning_data(State);
    else if (item == kPlanPrint)
        print_planning_data(State);
    else
        return;
    // Only close, save and print get this far. After a close, the front window is no longer the
    // planning guide.
    build_front_window(State);
}

void DoPlanningContent(EventRecord* event, DialogPtr dialog)
{
    filtered(event, dialog, DoPlanningItem);
}
