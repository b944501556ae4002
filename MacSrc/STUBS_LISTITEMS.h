// The host handlers of the list windows (19, 30, 32, 33), the text viewer (15), the deep-sky
// legend (16), the start-up preferences (90) and the all-sky chart (37): each content handler hands an item the key filter names to its window's
// item handler, which acts on the click.  No globals of its own (the list windows' choice is
// the pop-up's, MAKEWINX.h).  Bound into the dialog routing table.
#pragma once

#include "Toolbox/Dialogs.h"

// The list windows: OK hands the pop-up's chosen entry to the window's action after closing it,
// Cancel closes it, the pop-up (item 3) is tracked and redrawn when the choice changes.
void DoListItem(EventRecord* event, short item);
void DoCenterOtherItem(EventRecord* event, short item);
void DoLockItem(EventRecord* event, short item);
void DoVPOtherItem(EventRecord* event, short item);
void DoListContent(EventRecord* event, DialogPtr dialog);
void DoCenterOtherContent(EventRecord* event, DialogPtr dialog);
void DoLockContent(EventRecord* event, DialogPtr dialog);
void DoVPOtherContent(EventRecord* event, DialogPtr dialog);

// The deep-sky legend: Close (item 1, or Return) closes it.
void DoDSOLegendItem(EventRecord* event, short item);
void DoDSOLegendContent(EventRecord* event, DialogPtr dialog);

// The text viewer: item 1 closes it; a press in item 3 tracks the scroll bar, scrolling the text.
void DoTextItem(EventRecord* event, short item);
void DoTextContent(EventRecord* event, DialogPtr dialog);

// The start-up preferences: item 1 saves and closes; items 4 to 12 flip their check boxes.
void DoStartupPrefsItem(EventRecord* event, short item);
void DoStartupPrefsContent(EventRecord* event, DialogPtr dialog);

// The all-sky chart: item 1 closes it, a press on the chart (3) turns the sky view there, the
// check boxes 4 to 9 switch its layers.
void DoChartItem(EventRecord* event, short item);
void DoChartContent(EventRecord* event, DialogPtr dialog);
