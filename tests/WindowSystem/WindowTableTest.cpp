// The window table's binding and dispatchers: which windows a refresh builds, the flash-card
// quiz's handling of the toolbox, and the windows' owned texts.
#include "Support/WindowTable.h"
#include "Support/ScopedGlobal.h"

#include "Catalogues/INIT.h"
#include "WindowSystem/GUICOREX.h"

#include <cstring>
#include <set>

namespace {

// Numbers of the windows whose callback ran. As a set it shows which ones ran, not how often or in
// what order.
std::set<long> gBuilt;
void note_build(State_str*, long n)
{
    gBuilt.insert(n);
}

class Table : public WindowTable {
protected:
    void SetUp() override
    {
        WindowTable::SetUp();
        gBuilt.clear();
    }
};

}  // namespace

TEST_F(Table, RefreshingAllWindowsBuildsOnlyOpenToolWindows)
{
    // All seven get a build callback and the open mark, so what is missing from the result was
    // left out by the refresh: 60 because it is closed again below, and 0, 1 and 2 although they
    // are marked open.
    for (long n : {0L, 1L, 2L, 3L, 45L, 60L, 99L}) {
        records_[n].build = note_build;
        records_[n].open = 1;
    }
    records_[2].port = GetWindowPort(make_sky_window());
    records_[60].open = 0;
    refresh_all_windows(State);
    EXPECT_EQ(gBuilt, (std::set<long>{3, 45, 99}));
    gBuilt.clear();
    refresh_window(State, 60);
    // The port belongs to the sky window and was only lent to this record.
    records_[2].port = nullptr;
    EXPECT_TRUE(gBuilt.empty()) << "a closed window is not built";
}

TEST_F(Table, BindingKeepsTheChartWithoutMakeAndNamesTheDialogs)
{
    // A callback is planted first, so the null found afterwards proves that binding clears it.
    records_[win::chart].make = note_build;
    bind_window_procs();
    EXPECT_EQ(records_[win::chart].make, nullptr);
    EXPECT_STREQ(window_dialog_name(win::chart), "CHART");
    EXPECT_STREQ(window_dialog_name(win::list), "LV_NOSORT");
    EXPECT_EQ(window_dialog_name(win::help), nullptr);
    EXPECT_EQ(window_dialog_name(5), nullptr);
}

TEST_F(Table, TheFlashcardQuizPutsAShownToolboxBackWithItsTitle)
{
    add_dialog(win::toolbox);
    char title[] = "Toolbox";
    // Mess[190] points into the local array, which is declared first and so outlives this object.
    const Scoped_global<char*> title_line(Mess[190], title);
    // Opened without a title, so the one read at the end must come from the reopening.
    ASSERT_EQ(open_windowX(State, win::toolbox, 1, 2, nullptr), 1);
    // The recorder now stands in for the close callback, so an entry in gBuilt means the toolbox
    // was closed.
    records_[win::toolbox].close = note_build;
    set_flag(State->flags, flag::toolbox);
    process_flashcard(State);
    ASSERT_EQ(win_open(win::toolbox), 1);
    EXPECT_EQ(gBuilt, std::set<long>{win::toolbox}) << "closed during the quiz, then opened again";
    Str255 shown;
    GetWTitle(Windows[win::toolbox]->window, shown);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(shown + 1), shown[0]), "Toolbox");

    close_windowX(State, win::toolbox, 0);
    // Window and flag are both put in the hidden state before the second quiz.
    clear_flag(State->flags, flag::toolbox);
    process_flashcard(State);
    EXPECT_EQ(win_open(win::toolbox), 0) << "a hidden toolbox stays hidden";
}

TEST_F(Table, WindowStringsAreOwnedCopies)
{
    EXPECT_EQ(get_window_string(15), nullptr);
    char text[] = "first";
    set_window_string(15, text);
    // Overwriting the caller's array shows that the table holds its own copy, not the pointer.
    std::strcpy(text, "other");
    EXPECT_STREQ(get_window_string(15), "first");
    set_window_string(15, "second, longer");
    EXPECT_STREQ(get_window_string(15), "second, longer");
    set_window_string(15, nullptr);
    EXPECT_EQ(get_window_string(15), nullptr);
    // Nothing is read back for this number; the call only has to return.
    set_window_string(120, "ignored");
}
