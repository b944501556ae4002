// The page histories of the help and pop-up windows: duplicates moved to the end, the forward
// part dropped by a new page, the limits of 300 and 20 entries, the page steps -2 and -3 and
// file -1, Back and Forward through five pages, and the history dialog's labels.
#include "Help/HELP_HISTORY.h"

#include "HelpFixture.h"

#include <vector>

namespace {

// Plays sequences of page requests and Back and Forward presses against the help and pop-up
// windows, then reads the recorded entries, the current index and the state of the buttons. A
// history is a list with the oldest entry first and an index for the page now shown. Showing a
// page edits the list, while Back and Forward move the index alone. Most of the pages asked for
// are not in the fixture's empty help files, so a request is recorded whether or not its page
// exists.
std::vector<short> history_pages()
{
    std::vector<short> pages;
    for (long i = 0; i < gHelpHistoryCount; ++i)
        pages.push_back(help_history_entry(i).page);
    return pages;
}

// Hilite 0 is an active control. A control that is not found also counts as not enabled.
bool enabled(long window, short item)
{
    ControlHandle control = dialog_item_control(window_dialog(window), item);
    return control && GetControlHilite(control) == 0;
}

class History : public HelpTest {};

TEST_F(History, ShownPagesMoveToTheEndAndTheHistoryNeverBranches)
{
    const struct {
        const char* what;
        std::vector<int> shown;
        int backs;  // Back presses before the last page
        std::vector<short> pages;
        short current;
    } cases[] = {
        {"a page shown again moves to the end", {5, 7, 5}, 0, {7, 5}, 1},
        {"a new page after Back drops the entry ahead", {3, 4, 8}, 1, {3, 8}, 1},
        {"the page Back showed, asked again, stays last", {3, 4, 6, 4}, 1, {3, 4}, 1},
    };
    // Each row shows all its pages but the last, presses Back, then shows the last. For {3, 4, 6,
    // 4} with one Back, the index goes from 6 to 4; asking for 4 again drops 6 and leaves {3, 4}
    // with index 1.
    for (const auto& c : cases) {
        // The rows share one fixture, so entries of the row before would otherwise stay in the
        // list.
        free_help_histories();
        for (size_t k = 0; k + 1 < c.shown.size(); ++k)
            show_helpX(c.shown[k], 1, nullptr, 1);
        for (int b = 0; b < c.backs; ++b)
            DoHelpItem(nullptr, kHelpBack);
        show_helpX(c.shown.back(), 1, nullptr, 1);
        EXPECT_EQ(history_pages(), c.pages) << c.what;
        EXPECT_EQ(gThisHelpHistory, c.current) << c.what;
    }
}

TEST_F(History, BackAndForwardWalkFivePagesAndGreyAtTheEnds)
{
    for (int page : {11, 12, 13, 14, 15})
        show_helpX(page, 1, nullptr, 1);
    EXPECT_TRUE(enabled(win::help, kHelpBack));
    EXPECT_FALSE(enabled(win::help, kHelpForward)) << "at the last entry";
    // Four presses lead from 15 to 11, and the fifth finds the first entry and stays there.
    for (short expected : {14, 13, 12, 11, 11}) {
        DoHelpItem(nullptr, kHelpBack);
        EXPECT_EQ(help_history_entry(gThisHelpHistory).page, expected);
    }
    EXPECT_FALSE(enabled(win::help, kHelpBack)) << "at the first entry";
    EXPECT_TRUE(enabled(win::help, kHelpForward));
    for (short expected : {12, 13, 14, 15, 15}) {
        DoHelpItem(nullptr, kHelpForward);
        EXPECT_EQ(help_history_entry(gThisHelpHistory).page, expected);
    }
    EXPECT_EQ(gHelpHistoryCount, 5) << "walking records nothing";

    close_help_windows();
    // With a last argument of 0 the page is found in the list and not moved to the end: 12 is at
    // index 1 of 11 to 15, so entries remain ahead and Forward stays active.
    show_helpX(12, 1, nullptr, 0);
    EXPECT_EQ(gThisHelpHistory, 1) << "the history outlives the window";
    EXPECT_TRUE(enabled(win::help, kHelpForward));
}

TEST_F(History, TheHistoriesKeepTheirNewestEntries)
{
    // One page more than the limit pushes out page 1, so entry i holds page i + 2, up to entry 299
    // with page 301.
    for (int page = 1; page <= 301; ++page)
        show_helpX(page, 1, nullptr, 1);
    EXPECT_EQ(gHelpHistoryCount, 300);
    EXPECT_EQ(help_history_entry(0).page, 2) << "the oldest went";
    EXPECT_EQ(help_history_entry(299).page, 301);
    EXPECT_EQ(gThisHelpHistory, 299);

    for (int page = 1; page <= 21; ++page)
        show_popX(page, 1, nullptr, 1);
    EXPECT_EQ(gHelpPopupHistoryCount, 20);
    EXPECT_EQ(help_popup_history_entry(0).page, 2);
    EXPECT_EQ(help_popup_history_entry(19).page, 21);
}

TEST_F(History, PageStepsAndTheLastFileResolveFromThePageShownLast)
{
    const struct {
        const char* what;
        int before_page;  // 0: nothing shown before
        short before_file;
        int page;
        short file;
        short shown_page;
        short shown_file;
    } cases[] = {
        {"-2 with nothing shown: page 0 of the file named", 0, 0, -2, 2, 0, 2},
        {"-3 with nothing shown keeps the file named", 0, 0, -3, 2, 0, 2},
        {"-3 after page 12 of file 2: page 13 of file 2", 12, 2, -3, 1, 13, 2},
        {"-2 after page 12 of file 2: page 11", 12, 2, -2, 1, 11, 2},
        {"file -1 is the last file", 7, 3, 4, -1, 4, 3},
        {"file -1 with nothing shown is the main file", 0, 0, 4, -1, 4, 1},
    };
    // A step counts from the page and file shown last, and the file named in the call gives way:
    // -3 after page 12 of file 2 gives page 13 of file 2 although file 1 is named.
    for (const auto& c : cases) {
        free_help_histories();
        if (c.before_page)
            show_helpX(c.before_page, c.before_file, nullptr, 1);
        // The page field holds the number with kPageIdOffset added, while the history keeps the
        // plain one.
        show_helpX(c.page, c.file, nullptr, 1);
        HelpHistoryRec last = help_history_entry(gThisHelpHistory);
        EXPECT_EQ(last.page, c.shown_page) << c.what;
        EXPECT_EQ(last.file, c.shown_file) << c.what;
        EXPECT_EQ(get_int_edit_valueX(win::help, kHelpPageField), c.shown_page + kPageIdOffset) << c.what;
    }
}

TEST_F(History, ThePopUpKeepsItsOwnLastFileAndShowsNoPageZero)
{
    // File 2 in the help window differs from the pop-up's file 3, so the -1 below tells which
    // window's last file is used.
    show_helpX(4, 2, nullptr, 1);
    show_popX(0, 3, nullptr, 1);
    EXPECT_EQ(win_open(win::help_popup), 0) << "page 0 only notes the request";
    EXPECT_EQ(gHelpPopupHistoryCount, 0);
    show_popX(5, -1, nullptr, 1);
    EXPECT_EQ(help_popup_history_entry(0).file, 3) << "the pop-up's own last file";
    EXPECT_EQ(win_open(win::help_popup), 1);
}

TEST_F(History, TheDialogNamesEachPageByItsTitle)
{
    write_help_file("orvel.hlp", {page(3, "The sky window", {{"text"}}), page(8, "", {{"text"}})});
    EXPECT_EQ(help_history_label(1, 3), "The sky window");
    EXPECT_EQ(help_history_label(1, 8), "") << "an unnamed page";
    EXPECT_EQ(help_history_label(1, 9), "File id 1, Page id 9") << "a page the file lacks";
    EXPECT_EQ(help_history_label(2, 14), "File id 2, Page id 14") << "a help file that is not there";

    EXPECT_EQ(HelpHistoryDialogBox(nullptr), -1) << "without a history";
    // The history needs an entry here, or the next -1 could come from an empty history and not
    // from the cancelled dialog.
    show_helpX(3, 1, nullptr, 1);
    short file = 0;
    EXPECT_EQ(HelpHistoryDialogBox(&file), -1) << "a headless dialog ends cancelled";
    EXPECT_EQ(win_open(win::help_history), 0);
}

}  // namespace
