// Host handlers of the almanac windows.  No globals.
#include "MacSrc/STUBS_ALMANAC.h"

#include "Catalogues/STATE.h"
#include "MacSrc/STUBS_DIALOGS.h"
#include "MacSrc/STUBS_PICTBUTTONS.h"
#include "ToolWindows/EPHEM.h"
#include "ToolWindows/WUWIN.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"

namespace {

constexpr short kFirstEphemFunction = 15;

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

void DoEphemItem(EventRecord*, short item)
{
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
