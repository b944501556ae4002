// The host handlers of the windows that steer the viewpoint and the view, as they come: the
// planet-centre window (82) and the aim panel (18).  Each content handler passes the event through the key filter and
// hands the item hit to the window's item handler, which sets its radio buttons itself and
// calls the window's own actions.  No globals.  Bound into the dialog routing table.
#pragma once

#include "Toolbox/Dialogs.h"

void DoCenterPlanetContent(EventRecord* event, DialogPtr dialog);
void DoCenterPlanetItem(EventRecord* event, short item);

// The aim panel: the spin arrows (18 to 25) step their fields while held; a press in the sky
// rectangle (26) aims there and drags while the button stays down.
void DoAimContent(EventRecord* event, DialogPtr dialog);
void DoAimItem(EventRecord* event, short item);
