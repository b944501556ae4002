// The host handlers of the almanac windows: what's up (24) with its constellation rise and set
// (26), and (below, as they come) the ephemeris, the charts, the calendar, the day window, the event alert and the planning guide.
// Each content handler passes the event through the key filter and hands the item hit to the
// window's item handler, which tracks the arrows and calls the window's own actions.  No
// globals.  Bound into the dialog routing table.
#pragma once

#include "Toolbox/Dialogs.h"

void DoWhatsUpContent(EventRecord* event, DialogPtr dialog);
void DoWhatsUpItem(EventRecord* event, short item);
void DoConstRiseSetContent(EventRecord* event, DialogPtr dialog);
void DoConstRiseSetItem(EventRecord* event, short item);
void DoEphemContent(EventRecord* event, DialogPtr dialog);
void DoEphemItem(EventRecord* event, short item);
void DoLunarPhasesContent(EventRecord* event, DialogPtr dialog);
void DoLunarPhasesItem(EventRecord* event, short item);
void DoPlanetRiseSetContent(EventRecord* event, DialogPtr dialog);
void DoPlanetRiseSetMenuItemText(EventRecord* event, short item);
void DoPlanetGuideContent(EventRecord* event, DialogPtr dialog);
void DoPlanetGuideItem(EventRecord* event, short item);
// A press in the calendar's grid selects the day under it; the option key steps by years.
void DoMonthCalendarContent(EventRecord* event, DialogPtr dialog);
void DoMonthCalendarItem(EventRecord* event, short item);
// A press on one of the day window's event lines acts on that event.
void DoDayContent(EventRecord* event, DialogPtr dialog);
void DoDayItem(EventRecord* event, short item);
void DoEventAlertContent(EventRecord* event, DialogPtr dialog);
void DoEventAlertItem(EventRecord* event, short item);
void DoPlanningContent(EventRecord* event, DialogPtr dialog);
void DoPlanningItem(EventRecord* event, short item);
