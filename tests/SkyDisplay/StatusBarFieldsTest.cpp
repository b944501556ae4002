// The status bar's texts for a fixed date, place and view: the local sidereal time that ERFA
// gives, the centre's coordinates, the horizon coordinates (their field cleared in the
// equatorial frame on the Earth), the field of view of a 600 x 400 window, the off-Earth
// viewpoint with a southern latitude shown as south, the distance only where it fits, the font
// by the screen's width; and the texts written as lines on a window.
#include "SkyFixture.h"

#include "Astronomy/DateFixture.h"
#include "Astronomy/ErfaReference.h"
#include "Catalogues/INIT_MESSAGES.h"
#include "SkyDisplay/StatusBarFields.h"

#include <cstdlib>
#include <cstring>

namespace {

class StatusBarTexts : public SkyWindow {
protected:
    void SetUp() override
    {
        SkyWindow::SetUp();
        // 2021 March 20, 21:30 UT, at 51.5 degrees north and 0.1 degree west.
        state_.time_format = 24;
        observe_from(51.5, -0.1, make_date(2021, 3, 20, 21, 30));
        state_.center_ra = deg(90);
        state_.center_dec = deg(-20.5);
        for (int line : {10, 11, 12, 13, 20, 177, 4, 5, 7, 8}) {
            saved_[line] = Mess[line];
            Mess[line] = labels_[line];
            std::snprintf(labels_[line], sizeof labels_[line], "L%d", line);
        }
    }

    void TearDown() override
    {
        for (int line : {10, 11, 12, 13, 20, 177, 4, 5, 7, 8})
            Mess[line] = saved_[line];
        SkyWindow::TearDown();
    }

    // The text of the field, or "" when there is none.
    std::string text_of(long flags, Status_field field, long extra_width = 300) const
    {
        Status_texts t;
        status_texts(&state_, flags, extra_width, &t);
        for (int i = 0; i < t.count; ++i)
            if (t.texts[i].field == field)
                return t.texts[i].text;
        return "";
    }
    // Whether the texts write the field at all (with an empty text they clear it).
    bool writes(long flags, Status_field field) const
    {
        Status_texts t;
        status_texts(&state_, flags, 300, &t);
        for (int i = 0; i < t.count; ++i)
            if (t.texts[i].field == field)
                return true;
        return false;
    }

    char* saved_[Mess_count] = {};
    char labels_[Mess_count][8] = {};
};

TEST_F(StatusBarTexts, TheSiderealTimeIsErfasAtTheObserversLongitude)
{
    const std::string lst = text_of(1, Status_field::sidereal_time);
    ASSERT_EQ(lst.rfind("L177 : ", 0), 0u) << lst;
    int hours = -1, minutes = -1;
    ASSERT_EQ(std::sscanf(lst.c_str() + 7, "%d:%d", &hours, &minutes), 2) << lst;
    const double jd = erfa_ref::Day_number_jd + state_.gmt_date.day_number;
    const double local = eraAnp(eraGst94(jd, 0) - deg(0.1)) * 12 / M_PI;
    const double shown = hours + minutes / 60.0;
    EXPECT_NEAR(std::remainder(shown - local, 24), 0, 1.5 / 60) << lst;
    const std::string date = text_of(1, Status_field::date_time);
    EXPECT_NE(date.find("20, 2021"), std::string::npos) << date;
    EXPECT_NE(date.find("21:30:00"), std::string::npos) << date;
}

TEST_F(StatusBarTexts, ThePositionAndTheFieldOfA600By400View)
{
    EXPECT_EQ(text_of(2, Status_field::centre), "L10    : 6h 00m, L11  : -20\xA1"
                                                "30'   ");
    EXPECT_EQ(text_of(2, Status_field::field_of_view), "L20 : 60.00\xA1 x 40.00\xA1");
    EXPECT_TRUE(writes(2, Status_field::extra) && text_of(2, Status_field::extra).empty())
        << "the equatorial frame on the Earth clears what the field showed off the Earth or in the horizon frame";
    EXPECT_EQ(text_of(1, Status_field::centre), "") << "only the date and the time";
    state_.frame_mode = sky_frame::horizon;
    state_.center_alt = deg(30.25);
    state_.center_az = deg(-90);
    EXPECT_EQ(text_of(2, Status_field::extra), "L12 : 30\xA1"
                                               "15', L13 : 270\xA1"
                                               "00'");
}

TEST_F(StatusBarTexts, OffTheEarthASouthernViewpointIsShownSouthAndItsDistanceWhereItFits)
{
    state_.view_mode = viewing::off_earth;
    state_.vp_b = Two_pi - deg(17.5);
    state_.vp_l = deg(200);
    state_.vp_r = 5.2;
    EXPECT_EQ(text_of(2, Status_field::extra, 151), "L5 : -17\xA1"
                                                    "30', L4 : 200\xA1"
                                                    "00', L7 : 5.20 L8");
    EXPECT_EQ(text_of(2, Status_field::extra, 150), "L5 : -17\xA1"
                                                    "30', L4 : 200\xA1"
                                                    "00'");
    EXPECT_EQ(text_of(2, Status_field::centre), "L10 : 6h 00m, L11  : -20\xA1"
                                                "30'   ");
}

TEST_F(StatusBarTexts, TheFontFollowsTheScreensWidth)
{
    for (const auto& [width, font] : {std::pair{640, 6L}, {641, 16L}, {832, 16L}, {833, 13L}}) {
        state_.display.screen_width = std::int16_t(width);
        Status_texts t;
        status_texts(&state_, 3, 300, &t);
        EXPECT_EQ(t.font, font) << width;
    }
}

TEST_F(StatusBarTexts, AsLinesTheTextsGoDownTheWindowAndNowhereWhenItIsClosed)
{
    state_.display.screen_width = 1280;
    const auto lit_in_line = [](long line) {
        for (long y = 10 + 12 * line; y < 22 + 12 * line; ++y)
            for (long x = 20; x < 100; ++x)
                if (read_pixelX(1, x, y) != 0)
                    return true;
        return false;
    };
    for (bool open : {true, false}) {
        RGBColor black{0, 0, 0};
        clear_windowX(1, &black, nullptr);
        records_[1].open = open ? 1 : 0;
        show_infoX(&state_, 1, 20, 20, 0, 1, 3 | 4, 0);
        records_[1].open = 1;
        for (long line = 0; line < 4; ++line)
            EXPECT_EQ(lit_in_line(line), open) << line;
        EXPECT_FALSE(lit_in_line(5));
    }
}

}  // namespace
