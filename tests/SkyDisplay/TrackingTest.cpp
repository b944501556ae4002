// Time-lapse tracking on a headless sky window: the pick entries of the tracks (a line never
// split between two buffers, a full buffer followed by a new one, a date's month and day), the
// steps running until a click in the sky window, and the display switches and the magnitude
// limit as they were afterwards while the date stays where the steps took it.
#include "PlanetListSky.h"

#include "Catalogues/LISTS.h"
#include "SkyDisplay/TimeLapseTracking.h"
#include "Toolbox/EventInput.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"

#include <cstring>
#include <string>

namespace {

class Tracking : public PlanetListSky {
protected:
    void SetUp() override
    {
        PlanetListSky::SetUp();
        for (int slot : {int(kLinePickSlot), int(kPointPickSlot), int(kDatePickSlot)}) {
            heads_[size_t(slot - kLinePickSlot)] = init_node("picks", 0, 0);
            dNode* head = heads_[size_t(slot - kLinePickSlot)];
            head->data = head->cursor = alloc_pi_buffer();
            own_slot(slot, head);
        }
        put_jupiter_at(2459044.5);
    }
    void TearDown() override
    {
        for (dNode* head : heads_) {
            free_starbuffs(static_cast<P_I_buff*>(head->data));
            free_X(head);
        }
        PlanetListSky::TearDown();
    }
    static P_I_buff* first(long slot) { return static_cast<P_I_buff*>(Vt_lists[slot]->data); }
    // A click in the sky window's content after `ticks`.
    static void click_later(int ticks)
    {
        std::string message;
        ASSERT_TRUE(ToolboxFeedScript("wait " + std::to_string(ticks) + "\nclick 400 300", &message)) << message;
    }

    std::array<dNode*, 3> heads_{};
};

TEST_F(Tracking, PickEntriesKeepLinesWholeAndChainNewBuffers)
{
    // 24 lines fill 48 of the 50 entries; the 25th fills the buffer, the 26th starts a new one.
    for (int k = 0; k < 26; ++k)
        put_line_into_buffer(kLinePickSlot, k, 2 * k, k + 100, 2 * k + 100, 0);
    P_I_buff* lines = first(kLinePickSlot);
    EXPECT_EQ(lines->stars[0].x, 0);
    EXPECT_EQ(lines->stars[1].x, 100) << "the old end after the new";
    EXPECT_EQ(lines->stars[49].x, 124);
    ASSERT_NE(lines->next, nullptr);
    EXPECT_EQ(lines->next->stars[0].x, 25);
    EXPECT_EQ(lines->next->stars[1].y, 150);
    EXPECT_EQ(lines->next->stars[2].x, -1);

    // 49 dots leave one entry: a line does not fit there, a dot does.
    for (int k = 0; k < 49; ++k)
        put_dot_into_buffer(kPointPickSlot, k, k);
    put_line_into_buffer(kPointPickSlot, 1, 1, 2, 2, 0);
    EXPECT_EQ(first(kPointPickSlot)->stars[49].x, -1);
    EXPECT_EQ(first(kPointPickSlot)->next->stars[0].x, 1);

    put_date_into_buffer(kDatePickSlot, 10, 20, 0, 14, 7, 2020);
    const P_I_star& date = first(kDatePickSlot)->stars[0];
    EXPECT_EQ(date.x, 10);
    EXPECT_EQ(date.code, 7);
    EXPECT_EQ(date.id, 2020u * 100 + 14);
}

TEST_F(Tracking, StepsUntilAClickThenTheSwitchesAndTheLimitComeBack)
{
    // Off the Earth riding on Jupiter: each step redraws the whole view, with the faint stars
    // left out while it runs.
    std::snprintf(state_.vp_name, sizeof state_.vp_name, "Jupiter");
    set_flag(state_.flags, flag::vp_attached);
    set_flag(state_.flags, flag::track_lines);
    set_flag(state_.flags, flag::planets_3d);
    state_.mag_limit = 50;
    state_.mag_limit_max = 63;
    state_.gmt_date.year = 2020;
    state_.gmt_date.month = 7;
    state_.gmt_date.day = 14;
    complete_date_info(&state_, &state_.gmt_date);
    const double start = state_.gmt_date.day_number;
    const Flag_str flags = state_.flags;
    click_later(10);
    advance_track(&state_, 1, 3);
    EXPECT_GE(state_.gmt_date.day_number - start, 1) << "a day a step until the click";
    EXPECT_EQ(std::fmod(state_.gmt_date.day_number - start, 1.0), 0);
    EXPECT_EQ(state_.mag_limit, 50);
    EXPECT_EQ(std::memcmp(&flags, &state_.flags, sizeof flags), 0);
}

TEST_F(Tracking, FromTheEarthThePlanetsLeaveDotsAndLinesThatCanBePicked)
{
    state_.view_mode = viewing::on_earth;
    state_.field_of_view = deg(120);
    observe_from(0, 0, Date_str{2020, 7, 14, 0, 0});
    for (Flag_bit bit : {flag::planets, flag::track_dots, flag::track_lines})
        set_flag(state_.flags, bit);
    ASSERT_EQ(refresh_display(&state_), 1);
    click_later(10);
    advance_track(&state_, 1, 4);
    long dots = 0, lines = 0;
    for (const P_I_star& e : first(kPointPickSlot)->stars)
        dots += e.x != -1;
    for (const P_I_star& e : first(kLinePickSlot)->stars)
        lines += e.x != -1;
    EXPECT_GT(dots, 0);
    EXPECT_GT(lines, 0);
    EXPECT_EQ(lines % 2, 0) << "two entries a line";
    EXPECT_TRUE(flag_on(state_.flags, flag::track_dots)) << "the switches as they were";
}

}  // namespace
