// The window table with the program's own dialogs bound to their procedures, over a program
// folder and a user folder of the test's own, the month names of the program's string list, the message boxes watched, and
// the event dispatch driven by clicks on items.
#pragma once

#include "Catalogues/FIO_XREF.h"
#include "Catalogues/INIT_MESSAGES.h"
#include "Catalogues/LISTS.h"
#include "MacSrc/STUBS_EVENTS.h"
#include "SkyDisplay/STARWIN.h"
#include "Support/BoxProbe.h"
#include "Support/WindowTable.h"
#include "Toolbox/Files.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/COMPLIBX_TEXT.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"

#include <filesystem>
#include <fstream>
#include <string>

class ToolWindowTable : public WindowTableWithFolders {
protected:
    void SetUp() override
    {
        WindowTableWithFolders::SetUp();
        constexpr long kFirstMonthString = 179;  // the month names of the program's string list
        for (int m = 0; m < Month_count; ++m)
            Months[m].name = QorGetString(kFirstMonthString + m);
        gProbe = Box_probe{};
        gPreviousFilter = SetEventFilter(probe_boxes);
        make_sky_window();
    }
    void TearDown() override
    {
        gShowHover = 0;  // the hover box drawn goes with the sky window the table made
        free_all_xref_lists(Vt_lists[kXrefSlot]);
        Vt_lists[kXrefSlot] = nullptr;
        SetEventFilter(gPreviousFilter);
        for (Month_str& month : Months) {
            free_X(month.name);
            month.name = nullptr;
        }
        WindowTableWithFolders::TearDown();
    }

    // Clicks the item's centre and lets the event dispatch handle the events.
    void click(long n, short item)
    {
        Rect box{}, frame = content(n);
        GetDialogItem(Windows[n]->dialog, item, nullptr, nullptr, &box);
        feed("click " + std::to_string(frame.left + (box.left + box.right) / 2) + " " +
             std::to_string(frame.top + (box.top + box.bottom) / 2) + "\nwait 2");
        dispatch();
    }
    static void dispatch()
    {
        for (int pass = 0; pass < 24; ++pass) {
            EventRecord event;
            if (PeekMessage(&event, nullptr, 0, 0, 1))
                TempProcessEvent(&event);
        }
    }
    static void feed(const std::string& lines)
    {
        std::string message;
        ASSERT_TRUE(ToolboxFeedScript(lines, &message)) << message;
    }
    static void set_text(long n, short item, const std::string& text)
    {
        set_static_text_itemX(n, item, text.c_str(), 0);
    }
    static std::string text_of(long n, short item) { return get_text_item_stringX(n, item); }

    void put_program_file(const std::string& relative, const std::string& bytes) const
    {
        const std::filesystem::path path = root_ / "program" / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::string user_file(const std::string& relative) const
    {
        std::ifstream in(root_ / "user" / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};
