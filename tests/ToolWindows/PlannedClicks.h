// Clicks planned for the dialogs a test's code brings to the front, modal ones included: the
// event filter clicks the next planned item each time another dialog is in front, notes the
// text of every message box and question shown, and keeps input arriving meanwhile.
#pragma once

#include "Support/BoxProbe.h"
#include "ToolWindowTable.h"

#include <deque>
#include <string>
#include <utility>
#include <vector>

// Clicks planned for the dialogs that come to the front, in order: one click each time another
// dialog (or the same one again, after a box over it closed) is in front.
struct Planned_clicks {
    std::deque<short> items;
    DialogPtr front = nullptr;
    std::vector<std::string> shown;  // the texts of the message boxes and questions shown
    bool again = false;              // each click taken makes way for the next on the same dialog
};
inline Planned_clicks gPlan;

inline bool click_planned(EventRecord* event)
{
    DialogPtr box = GetDialogFromWindow(FrontWindow());
    if (gPlan.again && event && event->what == mouseDown)
        gPlan.front = nullptr;
    if (box && box != gPlan.front) {
        gPlan.front = box;
        if (CountDITL(box) == 3) {
            const bool question = GetDialogDefaultItem(box) == 1 && GetDialogCancelItem(box) == 2;
            gPlan.shown.push_back(item_text(box, question ? 3 : 2));
        }
        if (!gPlan.items.empty()) {
            click(box, gPlan.items.front());
            gPlan.items.pop_front();
            std::string message;
            ToolboxFeedScript("wait 3\nwait 3\nwait 3\n", &message);
        }
    }
    return gPreviousFilter ? gPreviousFilter(event) : false;
}

// Clicks for the dialogs to come, with time passing meanwhile so that input keeps arriving.
inline void plan(std::deque<short> clicks)
{
    std::string waits;
    for (size_t i = 0; i < 3 * clicks.size(); ++i)
        waits += "wait 2\n";
    std::string message;
    ToolboxFeedScript(waits, &message);
    gPlan.items = std::move(clicks);
    gPlan.front = nullptr;
}

// The tool windows' table with the planned clicks in place of the box probe.
class PlannedClicksTable : public ToolWindowTable {
protected:
    void SetUp() override
    {
        ToolWindowTable::SetUp();
        gPlan = Planned_clicks{};
        SetEventFilter(click_planned);
    }
    void TearDown() override
    {
        SetEventFilter(probe_boxes);
        ToolWindowTable::TearDown();
    }
};
