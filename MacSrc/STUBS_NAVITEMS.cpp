// Host handlers of the navigation windows.  No globals.
#include "MacSrc/STUBS_NAVITEMS.h"

#include "Catalogues/STATE.h"
#include "MacSrc/STUBS_CONTROLS.h"
#include "MacSrc/STUBS_DIALOGS.h"
#include "MacSrc/STUBS_PICTBUTTONS.h"
#include "SkyDisplay/AimPanel.h"
#include "SkyDisplay/FlybyMode.h"
#include "SkyDisplay/HoverMode.h"
#include "SkyDisplay/NAV.h"
#include "SkyDisplay/PlanetCentreWindow.h"
#include "SkyDisplay/STARS_3D.h"
#include "SkyDisplay/STARWIN.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/MAKEWINX.h"

#include <cstdint>

// Each content handler gives its event to the key filter together with the matching item handler,
// so the item hit reaches the function that knows the window. The item handlers look their window
// up by number and do nothing when it has no dialog; otherwise they pass the item to the window's
// own action along with State. The fly-by and hover handlers also work pop-ups here, and fly-by a
// check box, because those controls take the address of a value that has to be put to use
// afterwards.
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
    // The arrows' item order must match the order of spin functions 1 to 8, since the function
    // number is worked out from the item: item 18 runs function 1 (field 13 up) and item 25 runs
    // function 8 (field 16 up).
    if (item >= kAimFirstArrow && item <= kAimLastArrow)
        TrackUserSpecialWithFunction(dialog, item, 0, short(item - kAimFirstArrow + 1));
    else
        aim_item_action(State, item);
}

void DoAimContent(EventRecord* event, DialogPtr dialog)
{
    pass_filtered_item(event, dialog, DoAimItem);
}

void DoFlybyItem(EventRecord*, short item)
{
    DialogPtr dialog = window_dialog(win::flyby);
    if (!dialog)
        return;
    switch (item) {
    case kFlybyClose:
        exit_flyby(State);
        // The redraw follows the exit so that the sky is drawn from the state the exit leaves
        // behind.
        refresh_display(State);
        break;
    case kFlybyShow:
        // Zero stands for no fly-by picked, which is what the first pop-up line gives, so nothing
        // is started then.
        if (State->flyby_number > 0)
            process_show_flyby(State, win::flyby, State->flyby_number);
        break;
    case kFlybyRide: {
        // The check box works on a short through its address, so the flag is copied out as 0 or 1
        // and set_flyby_ride gets whatever value the short then holds.
        short ride = flag_on(State->flags, flag::flyby) ? 1 : 0;
        DoCheckbox(dialog, item, &ride);
        set_flyby_ride(State, ride != 0);
        break;
    }
    case kFlybyChoice: {
        const short before = gFlybyMenuChoice;
        DoPopup(dialog, item, kFlybyMenu, &gFlybyMenuChoice, gFlybyMenu);
        if (gFlybyMenuChoice != before)
            DrawFlybyPopup(dialog, item);
        State->flyby_number = std::int16_t(gFlybyMenuChoice - 1);
        break;
    }
    default: break;
    }
}

void DoFlybyContent(EventRecord* event, DialogPtr dialog)
{
    pass_filtered_item(event, dialog, DoFlybyItem);
}

void DoHoverItem(EventRecord*, short item)
{
    struct Hover_popup {
        short item, menu;
        short* choice;
        MenuHandle* handle;
        void (*draw)(DialogPtr, short);
    };
    // The rows hold addresses of the choice and of the menu handle, not their values, so this
    // static table stays right when a menu is made or a choice changes after the first call.
    static const Hover_popup kPopups[] = {
        {kHoverBody, kHoverObjectMenu, &gHoverObjectMenuChoice, &gHoverObjectMenu, DrawHoverObjectPopup},
        {kHoverDistance, kHoverDistanceMenu, &gHoverDistanceMenuChoice, &gHoverDistanceMenu, DrawHoverDistancePopup},
        {kHoverShape, kHoverShapeMenu, &gHoverShapeMenuChoice, &gHoverShapeMenu, DrawHoverShapePopup},
        {kHoverUpdate, kHoverUpdateMenu, &gHoverUpdateMenuChoice, &gHoverUpdateMenu, DrawHoverUpdatePopup},
        {kHoverStep, kHoverIncrementsMenu, &gHoverIncrementsMenuChoice, &gHoverIncrementsMenu,
         DrawHoverIncrementsPopup},
    };
    DialogPtr dialog = window_dialog(win::hover);
    if (!dialog)
        return;
    switch (item) {
    case kHoverGo:
    case kHoverApply: hover_go(State, item == kHoverGo, true); return;
    case kHoverClose: close_windowX(State, win::hover, 0); return;
    case kHoverMoreLabels:
    case kHoverFollow:
    case kHoverLabels: hover_check_box(State, item, -1); return;
    default: break;
    }
    for (const Hover_popup& popup : kPopups)
        if (popup.item == item) {
            // DoPopup writes the new choice through the pointer, so the old one has to be kept
            // beforehand to tell whether a redraw is needed.
            const short before = *popup.choice;
            DoPopup(dialog, item, popup.menu, popup.choice, *popup.handle);
            if (*popup.choice != before)
                popup.draw(dialog, item);
        }
}

void DoHoverContent(EventRecord* event, DialogPtr dialog)
{
    pass_filtered_item(event, dialog, DoHoverItem);
}

void DoNavigatorItem(EventRecord* event, short item)
{
    // A null event is allowed and counts as no modifier keys held.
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
