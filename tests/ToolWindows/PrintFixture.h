// The window table with printing started (the print context in the state), the page set-up,
// print and save dialogs answered by script lines, and the program's requesters watched: the
// text of every requester shown is kept and the requester answered with its first button.
#pragma once

#include "MacSrc/STUBS_PRINTING.h"
#include "ToolWindowTable.h"
#include "Toolbox/Dialogs.h"
#include "WindowSystem/PRINTX.h"

#include <string>
#include <vector>

inline std::vector<std::string> gRequesters;

// A requester is the three-item message box; the printing dialogs have more items.  The box
// answered is remembered only while it stays in front, so that a later box made at the same
// address (in this test or the next) is answered too.
inline bool watch_requesters(EventRecord* event)
{
    static DialogPtr answered = nullptr;
    DialogPtr box = GetDialogFromWindow(FrontWindow());
    const bool requester = box && CountDITL(box) == 3;
    if (!requester)
        answered = nullptr;
    else if (box != answered) {
        answered = box;
        gRequesters.push_back(item_text(box, 2));
        click(box, 1);
    }
    return gPreviousFilter ? gPreviousFilter(event) : false;
}

// The page set-up (when it is to come), the print dialog and the save dialog, each answered with
// Return.
inline void accept_print_dialogs(bool page_setup)
{
    std::string message;
    ASSERT_TRUE(ToolboxFeedScript(
        std::string(page_setup ? "wait 2\nkey return\n" : "") + "wait 2\nkey return\nwait 4\nkey return", &message))
        << message;
}

class PrintingWindows : public ToolWindowTable {
protected:
    void SetUp() override
    {
        ToolWindowTable::SetUp();
        SetEventFilter(gPreviousFilter);
        gPreviousFilter = SetEventFilter(watch_requesters);
        gRequesters.clear();
        ASSERT_EQ(Initialize_Printing(), 1);
    }
    void TearDown() override
    {
        printer_controlX(State, 2, 0);
        printer_controlX(State, 6, 0);
        Close_Printing();
        ToolWindowTable::TearDown();
    }
    static void accept_dialogs(bool page_setup) { accept_print_dialogs(page_setup); }
};
