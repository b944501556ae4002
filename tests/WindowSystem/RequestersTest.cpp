// The requesters on a headless desktop with the program's own boxes (vantrel.rsrc): what they
// show, what each answer does, the abort answer that ends the program through the quit box
// and cleanup, and the date and range validators.
#include "Astronomy/Dates.h"
#include "Catalogues/STATE.h"
#include "Support/BoxProbe.h"
#include "Support/ExitGuard.h"
#include "Toolbox/Resources.h"
#include "Toolbox/Toolbox.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/ERRORX.h"

#include <cstdio>
#include <string>

namespace {

// Each test gets a fresh desktop, program resources and state. The probe is installed as the event
// filter, so it answers a box while the requester is still waiting: it records what the box showed
// and clicks the item asked for.
class Requesters : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ToolboxStartHeadless(800, 600));
        // The boxes are read from this file, so it must open after the Toolbox starts and before a
        // test raises a requester.
        resources_ = OpenProgramResFile(VANTREL_BINARY_DIR);
        ASSERT_NE(resources_, -1);
        // The probe is a global. Without this reset, the text and box count of an earlier test
        // would carry over.
        gProbe = Box_probe{};
        gPreviousFilter = SetEventFilter(probe_boxes);
        state_ = State_str{};
        State = &state_;
    }
    void TearDown() override
    {
        // State points into this fixture, which is destroyed after the test, so the global must
        // not keep the address.
        State = nullptr;
        SetEventFilter(gPreviousFilter);
        CloseResFile(resources_);
        std::string message;
        ToolboxStop(&message);
    }

    short resources_ = -1;
    State_str state_;
};

}  // namespace

TEST_F(Requesters, TheMessageBoxShowsItsTextAndOffersTheSecondButtonOnRequest)
{
    EXPECT_EQ(error_requesterX(State, "Only to know.", nullptr, kRequesterOkOnly, 1), 1);
    EXPECT_EQ(gProbe.text, "Only to know.");
    EXPECT_TRUE(gProbe.second_button_hidden);

    // A fresh probe makes sure the flag read below comes from the second box and not from the
    // first.
    gProbe = Box_probe{};
    EXPECT_EQ(error_requesterX(State, "Go on or stop?", nullptr, 0, 1), 1);
    EXPECT_FALSE(gProbe.second_button_hidden);
}

TEST_F(Requesters, ARefusedAllocationNamesItsTag)
{
    // The refusal comes back as a null pointer, and the box must give both the caller's tag and
    // the size in digits.
    EXPECT_EQ(mallocX(2000001, "star tmp buff", 1), nullptr);
    EXPECT_NE(gProbe.text.find("star tmp buff"), std::string::npos) << gProbe.text;
    EXPECT_NE(gProbe.text.find("2000001"), std::string::npos) << gProbe.text;
    EXPECT_TRUE(gProbe.second_button_hidden);
}

TEST_F(Requesters, TheAbortAnswerEndsTheProgramThroughTheQuitBoxWithStatusOne)
{
    // The threadsafe style starts the test program again for the child, so SetUp runs there too
    // and the exit never touches this process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The exit with 3 is reached only if the requester returns. A requester that merely goes on
    // therefore fails on its status, as 1 is expected.
    EXPECT_EXIT(
        {
            SetExitToShellHandler(nullptr);
            gProbe.click_item = 3;
            error_requesterX(State, "Out of memory.", nullptr, 0, 1);
            std::exit(3);
        },
        ::testing::ExitedWithCode(1),
        "quit box: .*ERRORX.cpp line [0-9]+.*vantrel: Vantrel X has met a problem it cannot get past and will "
        "close now \\(.*ERRORX.cpp, line [0-9]+\\)");
}

// A box up when the quit request comes ends as cancelled, at once: the message box goes on
// (its abort answer is never given for it) and the question answers no.
TEST_F(Requesters, TheQuitRequestEndsEveryBoxAsCancelled)
{
    std::string message;
    // The long wait after the quit is the trap: a box that sat through the script would push the
    // tick count far past the limit of 10. One quit has to end both boxes.
    ASSERT_TRUE(ToolboxFeedScript("wait 2\nquit\nwait 100000", &message));
    UInt32 start = TickCount();
    EXPECT_EQ(error_requesterX(State, "Go on or stop?", nullptr, 0, 1), 1);
    EXPECT_EQ(yes_no_requesterX(State, "Delete this entry?", nullptr, 0, 1), 0);
    EXPECT_LT(TickCount(), start + 10);
}

TEST_F(Requesters, TheQuestionAnswersNoUnlessYesIsChosen)
{
    EXPECT_EQ(yes_no_requesterX(State, "Delete this entry?", nullptr, 0, 1), 0);
    EXPECT_EQ(gProbe.text, "Delete this entry?");
    gProbe = Box_probe{};
    gProbe.click_item = 1;
    EXPECT_EQ(yes_no_requesterX(State, "Delete this entry?", nullptr, 0, 1), 1);
}

TEST_F(Requesters, DatesAreCheckedFieldByField)
{
    // The less obvious rows: day 0 and hour 30 are accepted, while minute 60 is not; 29 February
    // passes in 2024 but not in 2023; year -4713 passes and -4714 does not.
    struct {
        int year, month, day, hour, minute;
        long valid;
    } cases[] = {
        {2023, 1, 0, 0, 0, 1},  {2023, 1, 31, 0, 0, 1}, {2023, 1, 32, 0, 0, 0}, {2024, 2, 29, 0, 0, 1},
        {2023, 2, 29, 0, 0, 0}, {2023, 5, 1, 30, 0, 1}, {2023, 5, 1, 0, 60, 0}, {-4713, 1, 1, 0, 0, 1},
        {-4714, 1, 1, 0, 0, 0}, {10000, 1, 1, 0, 0, 0}, {2023, 13, 1, 0, 0, 0}, {2023, 0, 1, 0, 0, 0},
    };
    for (const auto& c : cases) {
        Date_str date;
        date.year = short(c.year), date.month = short(c.month), date.day = short(c.day);
        date.hour = short(c.hour), date.minute = short(c.minute);
        // Reset for each row, so the count below is 0 or 1 for this date alone.
        gProbe = Box_probe{};
        EXPECT_EQ(date_error(&date, "Start date"), c.valid) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(gProbe.boxes, c.valid ? 0 : 1);
        if (!c.valid) {
            // Searching backwards from position 0 can match only at the start, so this tests that
            // the message opens with the caller's label.
            EXPECT_EQ(gProbe.text.rfind("Start date : ", 0), 0u) << gProbe.text;
        }
    }
}

TEST_F(Requesters, RangesIncludeTheirEndsAndWarnOnlyWhenAsked)
{
    EXPECT_EQ(error_check(State, 1.0, 1.0, 2.0, "Field", 1), 1);
    EXPECT_EQ(error_check(State, 2.0, 1.0, 2.0, "Field", 1), 1);
    EXPECT_EQ(error_check(State, 2.5, 1.0, 2.0, "Field", 1), 0);
    EXPECT_EQ(gProbe.boxes, 0);
    // With this flag set, the same refused 2.5 still returns 0 but now raises a box. The flag
    // changes the warning, not the verdict.
    set_flag(state_.flags, Flag_bit{4, 0x0400});
    EXPECT_EQ(error_check(State, 2.5, 1.0, 2.0, "Field", 1), 0);
    EXPECT_EQ(gProbe.boxes, 1);
    EXPECT_NE(gProbe.text.find("Field"), std::string::npos);
}
