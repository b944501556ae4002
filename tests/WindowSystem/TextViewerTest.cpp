// The text viewer: files cut at 4095 characters, any line ends shown as carriage returns, the
// scroll bar's range and steps, reopening with a second text, and a file that cannot be read.
#include "WindowSystem/GUIMISCX_TEXTVIEW.h"

#include "MacSrc/APPUTILS.h"
#include "MacSrc/STUBS_EVENTS.h"
#include "Support/WindowTable.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr long kViewer = win::text_viewer;

// Each test has its own window table and a temporary folder for the files it shows. The viewer's
// text and scroll bar are globals that exist only while it is open.
class TextViewer : public WindowTable {
protected:
    void SetUp() override
    {
        WindowTable::SetUp();
        bind_window_procs();
        InitModelessDialogs();  // as the host's start-up does: the scroll bars' tracking action
        // mkdtemp writes the final name over the X's, so the pattern has to be a writable array
        // and not a literal.
        char pattern[] = "/tmp/vantrel-text-XXXXXX";
        folder_ = mkdtemp(pattern);
    }
    void TearDown() override
    {
        // Closing comes before the window table is torn down. It also runs after tests that have
        // closed the viewer themselves, so a second close must do no harm.
        close_text_viewerX(State);
        EXPECT_EQ(TextTEHandle, nullptr);
        std::filesystem::remove_all(folder_);
        WindowTable::TearDown();
    }

    std::string file(const std::string& name, const std::string& bytes)
    {
        std::filesystem::path path = folder_ / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    // The text has no closing zero, so its length comes from the record. The viewer must be open,
    // as the handle is null otherwise.
    static std::string shown()
    {
        const TERec& te = **TextTEHandle;
        return std::string(*te.hText, size_t(te.teLength));
    }

    std::filesystem::path folder_;
};

TEST_F(TextViewer, ALongFileIsCutAt4095Characters)
{
    std::string text;
    // Each line is 49 equal letters and a line feed, 50 characters in all, so the first line end
    // falls at index 49. The cut at 4095 comes in the middle of a line.
    while (text.size() < 5000)
        text += std::string(49, char('a' + text.size() / 50 % 26)) + "\n";
    ASSERT_EQ(
        display_scroll_textX(State, 1, 100, 100, file("long.txt", text.substr(0, 5000)).c_str(), nullptr, "Meteors", 7),
        1);
    ASSERT_NE(TextTEHandle, nullptr);
    ASSERT_NE(TextScrollHandle, nullptr);
    EXPECT_EQ((**TextTEHandle).teLength, 4095);
    EXPECT_EQ(shown().find('\n'), std::string::npos) << "line feeds become carriage returns";
    EXPECT_EQ(shown()[49], '\r');
    Str255 title;
    GetWTitle(Windows[kViewer]->window, title);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(title + 1), title[0]), "Meteors");

    ASSERT_GT(TextLineHeight, 0);
    short maximum = GetControlMaximum(TextScrollHandle);
    long lines = (**TextTEHandle).nLines;
    EXPECT_GT(maximum, 0);
    EXPECT_LT(maximum, lines);
    // The scroll bar's reference value holds the page step, one less than the visible lines. With
    // 90 lines and 20 visible it would be 19 and the maximum 70, and 19 + 1 + 70 is 90 again.
    long page = GetControlReference(TextScrollHandle);
    EXPECT_EQ(page + 1 + maximum, lines) << "visible lines less one per page";
    short top = (**TextTEHandle).destRect.top;
    // The text moves by the difference of the two values: from 0 to 3 it goes up three lines, and
    // from 3 to 3 it stays.
    TextScrollAction(0, 3);
    EXPECT_EQ((**TextTEHandle).destRect.top, top - 3 * TextLineHeight);
    TextScrollAction(3, 3);
    EXPECT_EQ((**TextTEHandle).destRect.top, top - 3 * TextLineHeight);
    build_text_windowX(State, kViewer);
}

TEST_F(TextViewer, AnEmptyFileShowsAnEmptyViewerThatDoesNotScroll)
{
    // The file holds a blank and a line end, yet no characters are shown and the range and page
    // step are both 0.
    ASSERT_EQ(display_scroll_textX(State, 1, 0, 0, file("empty.txt", " \r\n").c_str(), nullptr, nullptr, 0), 1);
    EXPECT_EQ(win_open(kViewer), 1);
    EXPECT_EQ((**TextTEHandle).teLength, 0);
    EXPECT_EQ(GetControlMaximum(TextScrollHandle), 0);
    EXPECT_EQ(GetControlReference(TextScrollHandle), 0);
}

TEST_F(TextViewer, ASecondTextReopensTheViewerWhereItWas)
{
    // The pair of return and line feed becomes one carriage return, not two, and a lone return
    // stays.
    ASSERT_EQ(display_scroll_textX(State, 1, 0, 0, file("one.txt", "one\r\ntwo\rthree").c_str(), nullptr, "One", 0), 1);
    EXPECT_EQ(shown(), "one\rtwo\rthree") << "any line ends";
    // Kept to compare with the reopened window, which must have the same place and size.
    Rect first = content(kViewer);
    ASSERT_EQ(display_scroll_textX(State, 1, 0, 0, file("two.txt", "second").c_str(), nullptr, "Two", 0), 1);
    EXPECT_EQ(shown(), "second");
    EXPECT_TRUE(same_rect(content(kViewer), first)) << rect_text(content(kViewer));

    // The viewer is still open with the second text here, so this shows that a failed read takes
    // the old text away too.
    EXPECT_EQ(display_scroll_textX(State, 1, 0, 0, (folder_ / "missing.txt").c_str(), nullptr, "Gone", 0), 0);
    EXPECT_EQ(win_open(kViewer), 0) << "a file that cannot be read closes the viewer";
    EXPECT_EQ(TextTEHandle, nullptr);
}

TEST_F(TextViewer, ClicksOnTheScrollBarScrollAndCloseCloses)
{
    std::string text;
    // Sixty lines are more than the window shows, so there is something to scroll.
    for (int line = 0; line < 60; ++line)
        text += "line " + std::to_string(line) + "\n";
    ASSERT_EQ(display_scroll_textX(State, 1, 0, 0, file("lines.txt", text).c_str(), nullptr, "Lines", 0), 1);
    short top = (**TextTEHandle).destRect.top;
    Rect bar{}, frame = content(kViewer);
    GetControlBounds(TextScrollHandle, &bar);
    // Takes a place inside the window and adds the content's corner, read once above; that holds
    // because the window doesn't move during the test.
    auto click = [&](short h, short v) {
        std::string message;
        ASSERT_TRUE(ToolboxFeedScript(
            "click " + std::to_string(frame.left + h) + " " + std::to_string(frame.top + v) + "\nwait 2", &message));
        for (int pass = 0; pass < 6; ++pass) {
            EventRecord event;
            if (PeekMessage(&event, nullptr, 0, 0, 1))
                TempProcessEvent(&event);
        }
    };
    // Four pixels above the bottom of the bar is inside the arrow. One click must move the value
    // by 1 and the text by one line height.
    click(short((bar.left + bar.right) / 2), short(bar.bottom - 4));  // the down arrow
    EXPECT_EQ(GetControlValue(TextScrollHandle), 1);
    EXPECT_EQ((**TextTEHandle).destRect.top, top - TextLineHeight);

    Rect close{};
    // Item 1 of this dialog closes the viewer, which must also release the text and leave its
    // handle null.
    GetDialogItem(Windows[kViewer]->dialog, 1, nullptr, nullptr, &close);
    click(short((close.left + close.right) / 2), short((close.top + close.bottom) / 2));
    EXPECT_EQ(win_open(kViewer), 0);
    EXPECT_EQ(TextTEHandle, nullptr);
}

}  // namespace
