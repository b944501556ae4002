// The Stars submenu: the guide stars refused above a 5-degree field, shown with every
// magnitude, hidden with the star style set back to 3.
#include "WindowSystem/NEWMENUS_STARS.h"

#include "Catalogues/INIT_MESSAGES.h"
#include "Catalogues/STATE.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

TEST(StarsMenu, GuideStarsAreRefusedAbove5DegreesShownWithEveryMagnitudeAndHiddenInStyle3)
{
    State_str state{};
    State = &state;
    char refusal[] = "guide stars need a narrow field";
    char* kept = Mess[226];
    Mess[226] = refusal;
    state.star_style = 1;
    state.mag_limit = 44;
    state.mag_limit_max = 50;
    struct Step {
        double field_deg;
        bool shown, told;
        std::int16_t mag_limit, mag_limit_max, star_style;
    } steps[] = {
        {5.1, false, true, 44, 50, 1},   // refused: nothing else changes
        {5.0, true, false, 63, 63, 1},   // shown
        {5.0, false, false, 63, 63, 3},  // hidden again
    };
    for (const Step& s : steps) {
        state.field_of_view = s.field_deg * M_PI / 180;
        testing::internal::CaptureStderr();
        process_show_gsc_stars(&state, 0xe402);
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_EQ(flag_on(state.flags, flag::guide_stars), s.shown) << s.field_deg;
        EXPECT_EQ(told.find(refusal) != std::string::npos, s.told) << told;
        EXPECT_EQ(state.mag_limit, s.mag_limit);
        EXPECT_EQ(state.mag_limit_max, s.mag_limit_max);
        EXPECT_EQ(state.star_style, s.star_style);
    }
    Mess[226] = kept;
    State = nullptr;
}
