// The constellation quiz: its random places are spread evenly over the sphere, leaving it
// brings back every display switch it found, whatever was asked meanwhile, and the answer's
// place is written on the line under the question until a new sky is drawn.
#include "PlannedClicks.h"

#include "Catalogues/STATE.h"
#include "MacSrc/STUBS_MODALS.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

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

// Dark pixels of the quiz's answer line (item 5), while the quiz is up.
int answer_ink()
{
    DialogPtr dialog = win_open(win::flashcard) ? Windows[win::flashcard]->dialog : nullptr;
    if (!dialog)
        return -1;
    Rect line{};
    GetDialogItem(dialog, 5, nullptr, nullptr, &line);
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPort(GetDialogPort(dialog));
    int ink = 0;
    for (short y = line.top; y < line.bottom; ++y)
        for (short x = line.left; x < line.right; ++x) {
            RGBColor c{};
            GetCPixel(x, y, &c);
            ink += c.red + c.green + c.blue < 3 * 0x8000;
        }
    SetPort(saved);
    return ink;
}

// The answer line's ink each time it changed, as events pass through the quiz.
inline std::vector<int> gAnswerInk;

bool watch_answer_line(EventRecord* event)
{
    const int ink = answer_ink();
    if (ink >= 0 && (gAnswerInk.empty() || gAnswerInk.back() != ink))
        gAnswerInk.push_back(ink);
    return click_planned(event);
}

TEST_F(FlashcardQuiz, TheAnswerIsWrittenUnderTheQuestionUntilANewSky)
{
    gAnswerInk.clear();
    SetEventFilter(watch_answer_line);
    gPlan.again = true;
    plan({4, 1, 2});
    FlashcardDialogBox();
    SetEventFilter(click_planned);
    EXPECT_EQ(gPlan.items.size(), 0u) << "every planned click was taken";
    ASSERT_GE(gAnswerInk.size(), 3u) << "blank, the answer, blank again";
    EXPECT_EQ(gAnswerInk.front(), 0) << "no answer before it is asked for";
    EXPECT_GT(*std::max_element(gAnswerInk.begin(), gAnswerInk.end()), 100) << "the RA and Dec text";
    EXPECT_EQ(gAnswerInk.back(), 0) << "a new sky takes the old answer away";
}

}  // namespace
