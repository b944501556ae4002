// Host handlers of the navigation windows.  No globals.
#include "MacSrc/STUBS_NAVITEMS.h"

#include "Catalogues/STATE.h"
#include "MacSrc/STUBS_DIALOGS.h"
#include "SkyDisplay/NAV.h"
#include "SkyDisplay/PlanetCentreWindow.h"
#include "SkyDisplay/STARS_3D.h"
#include "WindowSystem/GUICOREX.h"

void DoCenterPlanetItem(EventRecord*, short item)
{
    if (window_dialog(win::planet_center))
        planet_center_item_action(State, item);
}

void DoCenterPlanetContent(EventRecord* event, DialogPtr dialog)
{
    pass_filtered_item(event, dialog, DoCenterPlanetItem);
}

void DoNavigatorItem(EventRecord* event, short item)
{
    if (window_dialog(win::navigator))
        nav_item_action(State, item, event ? event->modifiers : 0);
}

void DoNavigatorContent(EventRecord* event, DialogPtr dialog)
{
    pass_filtered_item(event, dialog, DoNavigatorItem);
}

void DoNearbyStarsItem(EventRecord* event, short item)
{
    if (window_dialog(win::stars_3d))
        stars_3d_item_action(State, item, event ? event->modifiers : 0);
}

void DoNearbyStarsContent(EventRecord* event, DialogPtr dialog)
{
    pass_filtered_item(event, dialog, DoNearbyStarsItem);
}
