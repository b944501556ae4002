// The limiting-magnitude window from the program's dialog: what is typed becomes the limit codes
// of the live record, the field shows the limit it opens with (half magnitudes and negative ones
// included), the presets and the arrows, and the guide stars' limit one click behind.
#include "ToolWindowTable.h"

#include "Catalogues/STATE.h"
#include "MacSrc/STUBS_TOOLITEMS.h"
#include "ToolWindows/ShowMagWindow.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"

namespace {

constexpr long kWin = win::show_mag;

// The window is opened through its menu command, and reopen() repeats that because the field takes
// its text from the stored limit at opening.
class ShowMagWindow : public ToolWindowTable {
protected:
    void SetUp() override
    {
        ToolWindowTable::SetUp();
        // Set before the window opens, so the field starts at 6. A limit code is 32 plus twice the
        // magnitude, which makes magnitude 6 the code 44.
        state_.mag_limit = state_.mag_limit_max = 44;
        Stars_mag = 6;
        fake_menu_selection(State, 0xde03);
        ASSERT_TRUE(win_open(kWin));
    }
    void reopen()
    {
        close_windowX(State, kWin, 1);
        fake_menu_selection(State, 0xde03);
        ASSERT_TRUE(win_open(kWin));
    }
};

TEST_F(ShowMagWindow, WhatIsAppliedComesBackInTheFieldWhenTheWindowOpensAgain)
{
    EXPECT_EQ(text_of(kWin, kMagField), "6");
    // Codes run from 28 to 63. The entry 6.5 gives 32 + 13 = 45 and -1.5 gives 32 - 3 = 29; 16
    // would give 64 but is held to 63, which still reads back as 16. Entries outside -2 to 16 come
    // back as the nearer end.
    const struct {
        const char* typed;
        int code;
        const char* shown;
    } cases[] = {{"16", 63, "16"}, {"20", 63, "16"},     {"-5", 28, "-2"},   {"-2", 28, "-2"}, {"-1", 30, "-1"},
                 {"0", 32, "0"},   {"-1.5", 29, "-1.5"}, {"6.5", 45, "6.5"}, {"8", 48, "8"}};
    for (const auto& c : cases) {
        set_text(kWin, kMagField, c.typed);
        click(kWin, kMagOk);
        EXPECT_FALSE(win_open(kWin)) << c.typed;
        EXPECT_EQ(state_.mag_limit, c.code) << c.typed;
        EXPECT_EQ(state_.mag_limit_max, c.code) << c.typed;
        reopen();
        EXPECT_EQ(text_of(kWin, kMagField), c.shown) << c.typed;
    }
}

TEST_F(ShowMagWindow, TheProcessProcedureAppliesOnItsGadgetsAndTheCloseBoxChangesNothing)
{
    // The message goes straight to the window's procedure, without a click. Gadget 18 applies the
    // field and leaves the window open: 9 becomes 32 + 18 = 50.
    Message_str message{};
    message.type = message_kind::item;
    message.gadget = 18;
    set_text(kWin, kMagField, "9");
    process_show_mag_window(State, &message, kWin);
    EXPECT_EQ(state_.mag_limit, 50);
    EXPECT_TRUE(win_open(kWin));
    // Applied, this 3 would give code 38, so a limit still at 50 shows that the typed text was
    // dropped.
    set_text(kWin, kMagField, "3");
    fake_message(State, kWin, message_kind::window, kCloseRequest);
    EXPECT_FALSE(win_open(kWin));
    EXPECT_EQ(state_.mag_limit, 50) << "closing applies nothing";
}

TEST_F(ShowMagWindow, AFieldWithoutANumberAppliesNothing)
{
    // The C library's number parsing accepts "nan" and "inf", so they need refusing apart from
    // plain words. After a refusal the field goes back to the limit in force.
    for (const char* typed : {"", "bright", "nan", "inf"}) {
        set_text(kWin, kMagField, typed);
        click(kWin, kMagApply);
        EXPECT_EQ(state_.mag_limit, 44) << typed;
        EXPECT_EQ(text_of(kWin, kMagField), "6") << typed;
    }
    // Huge but finite, so it counts as a number and is held to the lower end, -2, with code 28.
    set_text(kWin, kMagField, "-1e300");
    click(kWin, kMagApply);
    EXPECT_EQ(state_.mag_limit, 28);
}

TEST_F(ShowMagWindow, PresetsAndApplyLeaveTheWindowOpenAndTheArrowsOnlyStepTheField)
{
    click(kWin, kMagPreset16);
    EXPECT_EQ(state_.mag_limit, 63);
    EXPECT_EQ(text_of(kWin, kMagField), "16");
    click(kWin, kMagUp);
    EXPECT_EQ(text_of(kWin, kMagField), "16") << "the up arrow stops at 16";
    click(kWin, kMagPreset6);
    EXPECT_EQ(state_.mag_limit, 44);
    click(kWin, kMagDown);
    EXPECT_EQ(text_of(kWin, kMagField), "5");
    EXPECT_EQ(state_.mag_limit, 44) << "an arrow changes the field only";
    // Typed but not applied: the limit stays at 44 until Apply below, which then takes the -2 the
    // arrow left standing.
    set_text(kWin, kMagField, "-2");
    click(kWin, kMagDown);
    EXPECT_EQ(text_of(kWin, kMagField), "-2") << "the down arrow stops at -2";
    click(kWin, kMagApply);
    EXPECT_TRUE(win_open(kWin));
    EXPECT_EQ(state_.mag_limit, 28);
}

TEST_F(ShowMagWindow, TheGuideStarLimitFollowsTheMagnitudeOneClickLate)
{
    set_text(kWin, kMagField, "8");
    click(kWin, kMagApply);
    EXPECT_EQ(Stars_gsc_mag, 44) << "taken from magnitude 6, before the click";
    // A click on the field applies nothing itself, yet it brings the guide stars' limit up to 32 +
    // 2 * 8 = 48.
    click(kWin, kMagField);
    EXPECT_EQ(Stars_gsc_mag, 48);
}

}  // namespace
