// Host handlers of the time, place and tool windows.  No globals.
#include "MacSrc/STUBS_TOOLITEMS.h"

#include "Catalogues/STATE.h"
#include "MacSrc/STUBS_CONTROLS.h"
#include "MacSrc/STUBS_DIALOGS.h"
#include "MacSrc/STUBS_PICTBUTTONS.h"
#include "ToolWindows/DateTimeWindow.h"
#include "ToolWindows/LocationWindow.h"
#include "WindowSystem/GUICOREX.h"

namespace {

// The spin function of each arrow of the date and time window.
struct Arrow {
    short item;
    short function;
};
constexpr Arrow kDateArrows[] = {{kWwMinuteLater, 39}, {kWwMinuteEarlier, 40}, {kWwDayLater, 41},
                                 {kWwDayEarlier, 42},  {kWwYearLater, 43},     {kWwYearEarlier, 44}};
constexpr short kFirstLocationFunction = 31;

void filtered(EventRecord* event, DialogPtr dialog, void (*handler)(EventRecord*, short))
{
    short item = 0;
    if (FilterModeless(dialog, event, &item))
        handler(event, item);
}

}  // namespace

void DoWhenWhereItem(EventRecord*, short item)
{
    DialogPtr dialog = window_dialog(win::when_where);
    if (!dialog)
        return;
    for (const Arrow& arrow : kDateArrows)
        if (arrow.item == item) {
            TrackUserSpecialWithFunction(dialog, item, 0, arrow.function);
            return;
        }
    if (item == kWwMonth) {
        const short before = gWWMenuChoice;
        DoPopup(dialog, kWwMonth, kWWMonthMenu, &gWWMenuChoice, gWWMenuHdl);
        if (gWWMenuChoice != before) {
            DrawWWMonthPopup(dialog, kWwMonth);
            set_days_to_match_month(win::when_where, gWWMenuChoice - 1, kWwDay, kWwYear);
        }
        return;
    }
    ww_item_action(State, item);
}

void DoWhenWhereContent(EventRecord* event, DialogPtr dialog)
{
    filtered(event, dialog, DoWhenWhereItem);
}

void DoLocationItem(EventRecord* event, short item)
{
    DialogPtr dialog = window_dialog(win::location);
    if (!dialog)
        return;
    if (item >= kLocFirstArrow && item <= kLocLastArrow) {
        TrackUserSpecialWithFunction(dialog, item, 0, short(kFirstLocationFunction + item - kLocFirstArrow));
        return;
    }
    Point where{};
    if (event) {
        where = event->where;
        In_dialog_port in_port(dialog);
        GlobalToLocal(&where);
    }
    loc_item_action(State, item, where.h, where.v);
}

void DoLocationContent(EventRecord* event, DialogPtr dialog)
{
    filtered(event, dialog, DoLocationItem);
}
