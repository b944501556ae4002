// The constellation quiz: its random places are spread evenly over the sphere, and leaving it
// brings back every display switch it found, whatever was asked meanwhile.
#include "PlannedClicks.h"

#include "Catalogues/STATE.h"
#include "MacSrc/STUBS_MODALS.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"

#include <cmath>
#include <cstring>

namespace {

TEST(Flashcard, RandomPlacesAreSpreadEvenlyOverTheSphere)
{
    std::mt19937 generator(2718);
    constexpr int kDraws = 40000;
    int polar = 0, north = 0;
    for (int i = 0; i < kDraws; ++i) {
        double ra = -1, dec = 9;
        random_sky_centre(generator, &ra, &dec);
        ASSERT_GE(ra, 0);
        ASSERT_LT(ra, 2 * M_PI);
        ASSERT_LE(std::fabs(dec), M_PI / 2);
        polar += std::fabs(dec) > M_PI / 3;
        north += dec > 0;
    }
    // Beyond 60 degrees from the equator lies 1 - sin 60 = 13.4 % of the sphere (a third of the
    // declinations).
    EXPECT_NEAR(double(polar) / kDraws, 1 - std::sqrt(3.0) / 2, 0.01);
    EXPECT_NEAR(double(north) / kDraws, 0.5, 0.01);
}

using FlashcardQuiz = PlannedClicksTable;

TEST_F(FlashcardQuiz, DoneBringsBackTheSwitchesItFound)
{
    for (Flag_bit bit : {flag::const_names, flag::const_lines, flag::status_bar, flag::labels, flag::const_borders})
        set_flag(state_.flags, bit);
    state_.trail_count = 7;
    state_.center_ra = state_.center_dec = 0;
    const Switch_block before = switch_block_of(state_);
    gPlan.again = true;
    plan({1, 4, 3, 2});
    FlashcardDialogBox();
    EXPECT_EQ(gPlan.items.size(), 0u) << "every planned click was taken";
    EXPECT_FALSE(state_.center_ra == 0 && state_.center_dec == 0) << "a new place was drawn";
    const Switch_block after = switch_block_of(state_);
    EXPECT_EQ(std::memcmp(&after.flags, &before.flags, sizeof before.flags), 0);
    EXPECT_EQ(after.trail_count, 7);
    EXPECT_EQ(win_open(win::flashcard), 0);
}

}  // namespace
