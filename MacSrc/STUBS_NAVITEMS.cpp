// Host handlers of the navigation windows.  No globals.
#include "MacSrc/STUBS_NAVITEMS.h"

#include "Catalogues/STATE.h"
#include "MacSrc/STUBS_DIALOGS.h"
#include "MacSrc/STUBS_PICTBUTTONS.h"
#include "SkyDisplay/AimPanel.h"
#include "SkyDisplay/PlanetCentreWindow.h"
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

void DoAimItem(EventRecord*, short item)
{
    DialogPtr dialog = window_dialog(win::aim_panel);
    if (!dialog)
        return;
    if (item >= kAimFirstArrow && item <= kAimLastArrow)
        TrackUserSpecialWithFunction(dialog, item, 0, short(item - kAimFirstArrow + 1));
    else
        aim_item_action(State, item);
}

void DoAimContent(EventRecord* event, DialogPtr dialog)
{
    pass_filtered_item(event, dialog, DoAimItem);
}
