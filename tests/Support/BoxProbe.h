// A look at the program's modal boxes from a test: installed as the event filter
// (SetEventFilter(probe_boxes), chaining to gPreviousFilter), it reads every box that comes to
// the front and, when asked, clicks an item of the first one through the event script.
#pragma once

#include "Toolbox/Dialogs.h"
#include "Toolbox/ResourceLayouts.h"
#include "Toolbox/Toolbox.h"

#include <cstdio>
#include <string>
#include <vector>

// Looks at every box that comes to the front (told apart by their item counts: the message
// box and the question have 3 items, the quit box 4) and, when asked, clicks an item of it.
struct Box_probe {
    short click_item = 0;  // in the first box shown; 0: none
    int boxes = 0;
    std::string text;                   // the message (item 2) or question (item 3) of the first box
    std::vector<std::string> messages;  // item 2 of every box, in order ("" for a tool window)
    bool second_button_hidden = false;
    DialogPtr current = nullptr;
    short current_items = 0;
};

inline Box_probe gProbe;
inline EventFilterProc gPreviousFilter = nullptr;

inline std::string item_text(DialogPtr box, short item)
{
    short type = 0;
    Handle handle = nullptr;
    Rect bounds;
    GetDialogItem(box, item, &type, &handle, &bounds);
    if ((type & 0x7F) != statText && (type & 0x7F) != editText)
        return "";  // a tool window in front, whose item there is a control
    Str255 text;
    GetDialogItemText(handle, text);
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

inline void click(DialogPtr box, short item)
{
    Rect content, bounds;
    GetWindowBounds(GetDialogWindow(box), kWindowContentRgn, &content);
    short type = 0;
    Handle handle = nullptr;
    GetDialogItem(box, item, &type, &handle, &bounds);
    std::string message;
    ToolboxFeedScript("click " + std::to_string(content.left + (bounds.left + bounds.right) / 2) + " " +
                          std::to_string(content.top + (bounds.top + bounds.bottom) / 2) + "\n",
                      &message);
}

inline void first_sight(DialogPtr box)
{
    short items = CountDITL(box);
    if (items == 4) {
        std::fprintf(stderr, "quit box: %s line %s\n", item_text(box, 3).c_str(), item_text(box, 4).c_str());
        return;
    }
    gProbe.messages.push_back(item_text(box, 2));
    if (++gProbe.boxes > 1)
        return;
    bool question = GetDialogDefaultItem(box) == 1 && GetDialogCancelItem(box) == 2;
    gProbe.text = item_text(box, question ? 3 : 2);
    gProbe.second_button_hidden = !question && items > 2 && box->items[2].hidden;
    if (gProbe.click_item)
        click(box, gProbe.click_item);
}

inline bool probe_boxes(EventRecord* event)
{
    DialogPtr box = GetDialogFromWindow(FrontWindow());
    if (box && (box != gProbe.current || CountDITL(box) != gProbe.current_items)) {
        gProbe.current = box;
        gProbe.current_items = CountDITL(box);
        first_sight(box);
    }
    return gPreviousFilter ? gPreviousFilter(event) : false;
}
