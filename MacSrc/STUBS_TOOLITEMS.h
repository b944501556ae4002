// The host handlers of the tool windows that set time and place and run the view: the date and
// time window (11), the location window (68), and (below, as they come) the clock control, the
// toolbox, the star search and the entry windows.  Each content handler passes the event
// through the key filter and hands the item hit to the window's item handler, which tracks the
// arrows, pop-ups and picture buttons and calls the window's own actions.  No globals.  Bound
// into the dialog routing table.
#pragma once

#include "Toolbox/Dialogs.h"

void DoWhenWhereContent(EventRecord* event, DialogPtr dialog);
void DoWhenWhereItem(EventRecord* event, short item);
void DoLocationContent(EventRecord* event, DialogPtr dialog);
void DoLocationItem(EventRecord* event, short item);
