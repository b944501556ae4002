// The host handlers of the tool windows that set time and place and run the view: the date and
// time window (11), the location window (68), and (below, as they come) the clock control, the
// toolbox, the star search and the entry windows.  Each content handler passes the event
// through the key filter and hands the item hit to the window's item handler, which tracks the
// arrows, pop-ups and picture buttons and calls the window's own actions.  Owns gAboutWhoClicks.  Bound
// into the dialog routing table.
#pragma once

#include "Toolbox/Dialogs.h"

void DoWhenWhereContent(EventRecord* event, DialogPtr dialog);
void DoWhenWhereItem(EventRecord* event, short item);
void DoLocationContent(EventRecord* event, DialogPtr dialog);
void DoLocationItem(EventRecord* event, short item);

void DoClockContent(EventRecord* event, DialogPtr dialog);
void DoClockItem(EventRecord* event, short item);
void DoToolboxContent(EventRecord* event, DialogPtr dialog);
void DoToolboxItem(EventRecord* event, short item);
// The viewpoint windows: set the viewpoint (3) and the viewpoint preferences (4), whose check
// boxes and grid step are kept in the handler's own work copy until OK or apply.
void DoSetViewpointContent(EventRecord* event, DialogPtr dialog);
void DoSetViewpointItem(EventRecord* event, short item);
void DoVPPrefsContent(EventRecord* event, DialogPtr dialog);
void DoVPPrefsItem(EventRecord* event, short item);
// The load-spacecraft window (96): its check boxes flip; nothing is loaded before OK.
void DoLoadSpacecraftContent(EventRecord* event, DialogPtr dialog);
void DoLoadSpacecraftItem(EventRecord* event, short item);
void DoStarCenterContent(EventRecord* event, DialogPtr dialog);
void DoStarCenterItem(EventRecord* event, short item);
// The entry windows and the about boxes: item 1 confirms (or closes), item 2 cancels.
void DoEnterContent(EventRecord* event, DialogPtr dialog);
void DoEnterItem(EventRecord* event, short item);
void DoAddContent(EventRecord* event, DialogPtr dialog);
void DoAddItem(EventRecord* event, short item);
void DoPageTitleContent(EventRecord* event, DialogPtr dialog);
void DoPageTitleItem(EventRecord* event, short item);
void DoSaveEventContent(EventRecord* event, DialogPtr dialog);
void DoSaveEventItem(EventRecord* event, short item);
void DoInstallEventContent(EventRecord* event, DialogPtr dialog);
void DoInstallEventItem(EventRecord* event, short item);
void DoAboutContent(EventRecord* event, DialogPtr dialog);
void DoAboutItem(EventRecord* event, short item);
// The second about box (10): OK closes it; from the eleventh click of the run on its text on,
// each click shows one of the about pictures in the picture window.
extern short gAboutWhoClicks;  // clicks on the text so far in this run
void DoAboutWhoContent(EventRecord* event, DialogPtr dialog);
void DoAboutWhoItem(EventRecord* event, short item);
void DoSETIContent(EventRecord* event, DialogPtr dialog);
void DoSETIItem(EventRecord* event, short item);
// The orbit entry window: the pop-ups and arrows are tracked here, the buttons act.
void DoNewOrbitContent(EventRecord* event, DialogPtr dialog);
void DoNewOrbitItem(EventRecord* event, short item);
// The limiting-magnitude window: the arrows are tracked here, the buttons act; every click first
// takes the guide stars' limit from the magnitude applied before it.
void DoShowMagContent(EventRecord* event, DialogPtr dialog);
void DoShowMagItem(EventRecord* event, short item);
