// The scrolling text pane of the explore window: the beginning of a file in the pane, the scroll
// range from its lines, a second load back at the top, and files that cannot be shown.
#include "ToolWindowTable.h"

#include "ToolWindows/ExploreWindow.h"
#include "ToolWindows/FIO_SCROLLTEXT.h"
#include "Toolbox/Controls.h"
#include "Toolbox/TextEdit.h"

#include <string>

namespace {

// Each test gets its own explore window, since the pane, its text and its scroll bar are globals
// reached through that window. It is closed before the base fixture is torn down.
class ScrollText : public ToolWindowTable {
protected:
    void SetUp() override
    {
        ToolWindowTable::SetUp();
        ASSERT_EQ(open_windowX(State, win::explore, 1, 2, nullptr), 1);
    }
    void TearDown() override
    {
        close_windowX(State, win::explore, 0);
        ToolWindowTable::TearDown();
    }
    static std::string pane_text()
    {
        // Without a pane the text reads as empty.
        if (!ExploreTEHandle)
            return "";
        Handle text = TEGetText(ExploreTEHandle);
        // TextEdit text has no terminating zero, so the length has to come from the record.
        return std::string(*text, size_t((**ExploreTEHandle).teLength));
    }
};

TEST_F(ScrollText, TheBeginningOfTheFileFillsThePane)
{
    std::string lines;
    // The lines come to 70 + 720 + 900 = 1690 bytes, well past the 1023 that are shown.
    for (int i = 0; i < 200; ++i)
        lines += "line " + std::to_string(i) + "\n";
    put_program_file("data3/info/long.txt", "  \n" + lines);
    ASSERT_EQ(load_scroll_textX(win::explore, kExploreText, ":data3:info:long.txt", 7, 0), 1);
    std::string expected = ("  \n" + lines).substr(0, 1023);
    expected = expected.substr(3, expected.find_last_not_of(" \n") - 2);
    for (char& c : expected)
        if (c == '\n')
            c = '\r';
    EXPECT_EQ(pane_text(), expected) << "the first 1023 bytes, trimmed, line feeds made carriage returns";
    ASSERT_NE(ExploreScrollHandle, nullptr);
    EXPECT_GT(GetControlMaximum(ExploreScrollHandle), 0);
    EXPECT_GT(ExploreLineHeight, 0);
    // Moved off the top so that the 0 after the next load must come from the load.
    SetControlValue(ExploreScrollHandle, 5);

    put_program_file("data3/info/short.txt", "One line.\n");
    ASSERT_EQ(load_scroll_textX(win::explore, kExploreText, ":data3:info:short.txt", 7, 0), 1);
    EXPECT_EQ(pane_text(), "One line.");
    EXPECT_EQ(GetControlValue(ExploreScrollHandle), 0) << "back at the top";
    EXPECT_EQ(GetControlMaximum(ExploreScrollHandle), 0);
    EXPECT_EQ(GetControlReference(ExploreScrollHandle), 0);

    // A file of nothing but blanks still loads with result 1, while a missing one gives 0.
    put_program_file("data3/info/blank.txt", "  \n\t\n \r\n");
    ASSERT_EQ(load_scroll_textX(win::explore, kExploreText, ":data3:info:blank.txt", 7, 0), 1);
    EXPECT_EQ(pane_text(), "");
    EXPECT_EQ(load_scroll_textX(win::explore, kExploreText, ":data3:info:missing.txt", 7, 0), 0);
    EXPECT_EQ(pane_text(), "") << "a file that cannot be read changes nothing";
}

}  // namespace
