// Host handlers of the information windows and the show-object windows.  No globals.
#include "MacSrc/STUBS_PIITEMS.h"

#include "Catalogues/STATE.h"
#include "MacSrc/STUBS_DIALOGS.h"
#include "MacSrc/STUBS_WINDOWS.h"
#include "ToolWindows/PI_DSO.h"
#include "ToolWindows/PI_PLANET.h"
#include "ToolWindows/PI_PMOON.h"
#include "ToolWindows/PI_STAR.h"
#include "ToolWindows/PI_SUNMOON.h"
#include "ToolWindows/ShowObjectWindows.h"
#include "WindowSystem/GUICOREX.h"

// Connects the information, show-object and picture windows to the program's own item functions.
// Each content handler except the last sends its event through the modeless filter with the item
// handler of the same window, and that handler adds State and forwards the item. The picture
// windows have no items to forward, so their handler deals with the press directly.
void DoStarPidatContent(EventRecord* event, DialogPtr dialog)
{
    pass_filtered_item(event, dialog, DoStarPidatItem);
}

// The event is not used by this or the other item handlers here, so they can also be called
// without one. They do not check that the window is open either.
void DoStarPidatItem(EventRecord*, short item)
{
    star_pidat_item(State, item, true);
}

void DoDSOPidatContent(EventRecord* event, DialogPtr dialog)
{
    pass_filtered_item(event, dialog, DoDSOPidatItem);
}

void DoDSOPidatItem(EventRecord*, short item)
{
    dso_pidat_item(State, item, true);
}

void DoPlanetDataContent(EventRecord* event, DialogPtr dialog)
{
    pass_filtered_item(event, dialog, DoPlanetDataItem);
}

void DoPlanetDataItem(EventRecord*, short item)
{
    planet_data_item(State, item);
}

void DoSunMoonDataContent(EventRecord* event, DialogPtr dialog)
{
    pass_filtered_item(event, dialog, DoSunMoonDataItem);
}

void DoSunMoonDataItem(EventRecord*, short item)
{
    sun_moon_data_item(State, item);
}

void DoPlanetMoonContent(EventRecord* event, DialogPtr dialog)
{
    pass_filtered_item(event, dialog, DoPlanetMoonItem);
}

void DoPlanetMoonItem(EventRecord*, short item)
{
    planet_moon_item(State, item);
}

void DoShowOtherContent(EventRecord* event, DialogPtr dialog)
{
    pass_filtered_item(event, dialog, DoShowOtherItem);
}

void DoShowOtherItem(EventRecord*, short item)
{
    show_other_item(State, item);
}

void DoShowPlanetContent(EventRecord* event, DialogPtr dialog)
{
    pass_filtered_item(event, dialog, DoShowPlanetItem);
}

void DoShowPlanetItem(EventRecord*, short item)
{
    show_planet_item(State, item);
}

void DoFSIContent(EventRecord* event, DialogPtr dialog)
{
    // All four conditions must hold, and the null tests must come before the event is read.
    // `dialog` is only tested: which window moves is decided by gFSIFull, added to the first
    // picture window's number.
    if (event && dialog && event->what == mouseDown && (event->modifiers & optionKey))
        DoDrag(window_host(win::image + gFSIFull));
}
