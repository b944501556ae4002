// Host handlers of the information windows (star 63, deep sky 20, planet 45, Sun and Moon 47,
// planet moon 85) and of the show-other (28) and show-planets (35) windows: each content
// handler passes the item the modeless filter finds to the window's item handler.  The picture
// windows (39, 41) have only a content handler: an option-press drags the window.  No globals.
// Routed by the dialog event routing.
#pragma once

#include "Toolbox/Dialogs.h"

void DoStarPidatContent(EventRecord* event, DialogPtr dialog);
void DoStarPidatItem(EventRecord* event, short item);
void DoDSOPidatContent(EventRecord* event, DialogPtr dialog);
void DoDSOPidatItem(EventRecord* event, short item);
void DoPlanetDataContent(EventRecord* event, DialogPtr dialog);
void DoPlanetDataItem(EventRecord* event, short item);
void DoSunMoonDataContent(EventRecord* event, DialogPtr dialog);
void DoSunMoonDataItem(EventRecord* event, short item);
void DoPlanetMoonContent(EventRecord* event, DialogPtr dialog);
void DoPlanetMoonItem(EventRecord* event, short item);
void DoShowOtherContent(EventRecord* event, DialogPtr dialog);
void DoShowOtherItem(EventRecord* event, short item);
void DoShowPlanetContent(EventRecord* event, DialogPtr dialog);
void DoShowPlanetItem(EventRecord* event, short item);
void DoFSIContent(EventRecord* event, DialogPtr dialog);
