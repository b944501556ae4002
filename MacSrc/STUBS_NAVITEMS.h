// The host handlers of the windows that steer the viewpoint and the view, as they come: the
// planet-centre window (82), the navigator (80), the nearby-star map (84), the fly-by window
// (86), the hover window (66) and the aim panel (18).  Each content handler passes the event
// through the key filter and hands the item hit to the window's item handler, which sets its
// radio buttons itself and calls the window's own actions (the map items get the event's
// modifiers for their drags).  No globals.  Bound into the dialog routing table.
#pragma once

#include "Toolbox/Dialogs.h"

void DoCenterPlanetContent(EventRecord* event, DialogPtr dialog);
void DoCenterPlanetItem(EventRecord* event, short item);
void DoNavigatorContent(EventRecord* event, DialogPtr dialog);
void DoNavigatorItem(EventRecord* event, short item);
void DoNearbyStarsContent(EventRecord* event, DialogPtr dialog);
void DoNearbyStarsItem(EventRecord* event, short item);
void DoFlybyContent(EventRecord* event, DialogPtr dialog);
void DoFlybyItem(EventRecord* event, short item);
void DoHoverContent(EventRecord* event, DialogPtr dialog);
void DoHoverItem(EventRecord* event, short item);

// The aim panel: the spin arrows (18 to 25) step their fields while held; a press in the sky
// rectangle (26) aims there and drags while the button stays down.
void DoAimContent(EventRecord* event, DialogPtr dialog);
void DoAimItem(EventRecord* event, short item);
