// The aim panel from the program's dialog beside the headless sky window: a click aims the view
// in either frame (the horizon centre checked against ERFA's hour angle to azimuth and
// altitude), Aim without editing keeps the view (signs under one degree included), a typed
// altitude is where the view looks with the landscape on, the circle's size follows the field
// and wraps at the 12 h edge, the local frame is refused off the Earth, and a drag ends where
// the button is released with the magnitude limit given back.
#include "WholeSkyWindows.h"

#include "Catalogues/FREE.h"
#include "MacSrc/STUBS_ITEMS.h"
#include "SkyDisplay/AimPanel.h"
#include "SkyDisplay/AllSkyChart.h"
#include "Toolbox/Controls.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"

#include <map>

namespace {

constexpr double kLst = 2.0;  // radians
constexpr double kLatitude = 45;

class AimPanel : public WholeSkyWindows {
protected:
    void SetUp() override
    {
        WholeSkyWindows::SetUp();
        static char labels[4][12] = {"RA", "Dec", "Altitude", "Azimuth"};
        for (int k = 0; k < 4; ++k) {
            saved_[size_t(k)] = Mess[10 + k];
            Mess[10 + k] = labels[k];
        }
        state_.latitude = deg(kLatitude);
        state_.gmt_date.lst = kLst;
        set_turbo_vars(&state_, &state_.turbo);
    }
    void TearDown() override
    {
        for (int k = 0; k < 4; ++k)
            Mess[10 + k] = saved_[size_t(k)];
        Circle_dia = 0;
        WholeSkyWindows::TearDown();
    }
    void open_in_frame(std::int16_t frame)
    {
        state_.frame_mode = frame;
        open(win::aim_panel);
    }
    static Rect content() { return window_content_rect(window_host(win::aim_panel)); }

    std::array<char*, 4> saved_{};
};

}  // namespace

TEST_F(AimPanel, AClickAimsTheViewInEitherFrame)
{
    struct Case {
        std::int16_t frame;
        long x, y;
        double lon, lat;  // degrees: right ascension and declination, or azimuth and altitude
    } const cases[] = {
        {1, 155, 80, 45, 20},
        {1, 290, 150, 270, -50},
        {2, 155, 80, 315, 20},  // mirrored: east is right of north
        {2, 290, 150, 90, -50},
    };
    for (const Case& c : cases) {
        open_in_frame(c.frame);
        aim_at_panel_point(State, win::aim_panel, c.x, c.y);
        if (c.frame == 1) {
            EXPECT_NEAR(state_.center_ra, deg(c.lon), 1e-6) << c.x << ", " << c.y;
            EXPECT_NEAR(state_.center_dec, deg(c.lat), 1e-6) << c.x << ", " << c.y;
        } else {
            double az = 0, alt = 0;
            eraHd2ae(kLst - state_.center_ra, state_.center_dec, deg(kLatitude), &az, &alt);
            EXPECT_NEAR(az * 180 / M_PI, c.lon, 0.05) << c.x << ", " << c.y;
            EXPECT_NEAR(alt * 180 / M_PI, c.lat, 0.05) << c.x << ", " << c.y;
            EXPECT_NEAR(state_.center_az, deg(c.lon), 1e-6);
        }
        close_windowX(State, win::aim_panel, 0);
    }
}

TEST_F(AimPanel, AimWithoutEditingKeepsTheView)
{
    struct Case {
        std::int16_t frame;
        double lon, lat;  // degrees
        const char* degrees_field;
    } const cases[] = {
        {1, 177.5, -20.5, "-20"},  // 11 h 50 min
        {1, 30, -0.5, "-0"},
        {1, 0, 45.25, "45"},
        {2, 200.25, -0.75, "-0"},
    };
    for (const Case& c : cases) {
        if (c.frame == 1) {
            state_.center_ra = deg(c.lon);
            state_.center_dec = deg(c.lat);
        } else {
            state_.center_az = deg(c.lon);
            state_.center_alt = deg(c.lat);
            hor_to_ceq(&state_, state_.latitude, state_.center_alt, state_.center_az, &state_.center_ra,
                       &state_.center_dec);
        }
        open_in_frame(c.frame);
        EXPECT_STREQ(get_text_item_stringX(win::aim_panel, kAimDegrees), c.degrees_field);
        read_center_gads(State, win::aim_panel);
        const double first = c.frame == 1 ? state_.center_ra : state_.center_az;
        const double second = c.frame == 1 ? state_.center_dec : state_.center_alt;
        EXPECT_NEAR(first, deg(c.lon), deg(1.0 / 60)) << c.lon << " " << c.lat;
        EXPECT_NEAR(second, deg(c.lat), deg(1.0 / 60)) << c.lon << " " << c.lat;
        close_windowX(State, win::aim_panel, 0);
    }
}

TEST_F(AimPanel, WithTheLandscapeOnATypedAltitudeIsWhereTheViewLooks)
{
    set_flag(state_.flags, flag::landscape);
    open_in_frame(2);
    for (const char* altitude : {"30", "65", "-40"}) {
        set_int_edit_valueX(win::aim_panel, kAimHours, 200);
        set_int_edit_valueX(win::aim_panel, kAimMinutes, 0);
        set_static_text_itemX(win::aim_panel, kAimDegrees, altitude, 0);
        set_int_edit_valueX(win::aim_panel, kAimArcMinutes, 0);
        read_center_gads(State, win::aim_panel);
        double az = 0, alt = 0;
        eraHd2ae(kLst - state_.center_ra, state_.center_dec, deg(kLatitude), &az, &alt);
        EXPECT_NEAR(alt * 180 / M_PI, std::atof(altitude), 1e-6) << altitude;
        EXPECT_NEAR(az * 180 / M_PI, 200, 1e-6) << altitude;
    }
    close_windowX(State, win::aim_panel, 0);
    clear_flag(state_.flags, flag::landscape);
    KillLandscapeList();  // the redraws made it
}

TEST_F(AimPanel, TheCircleFollowsTheFieldAndWrapsAtTheEdge)
{
    const struct {
        double field;
        long diameter;
    } fields[] = {{10, 30}, {90, 90}, {200, 180}};
    open_in_frame(1);
    for (const auto& f : fields) {
        state_.field_of_view = deg(f.field);
        display_view_circle(State, win::aim_panel, 3);
        EXPECT_EQ(Circle_dia, f.diameter) << f.field;
    }
    close_windowX(State, win::aim_panel, 0);

    // The right edge of the panel with the view at 6 h and at 11 h 50 min (the circle crosses
    // the left edge and comes back at the right one).
    state_.field_of_view = deg(60);
    const Rect right_edge{20, 355, 180, 379};
    state_.center_ra = deg(90);
    open_in_frame(1);
    std::map<std::pair<long, long>, long> before;
    for (long y = right_edge.top; y <= right_edge.bottom; ++y)
        for (long x = right_edge.left; x <= right_edge.right; ++x)
            before[{x, y}] = read_pixelX(win::aim_panel, x, y);
    state_.center_ra = deg(177.5);
    display_view_circle(State, win::aim_panel, 3);
    long changed = 0;
    for (const auto& [at, value] : before)
        changed += read_pixelX(win::aim_panel, at.first, at.second) != value;
    EXPECT_GT(changed, 20);
    EXPECT_EQ(Circle_sx, 22);
}

TEST_F(AimPanel, TheLocalFrameIsRefusedOffTheEarth)
{
    for (std::int16_t view_mode : {viewing::on_earth, viewing::off_earth}) {
        state_.view_mode = view_mode;
        open_in_frame(1);
        ControlHandle local = dialog_item_control(window_dialog(win::aim_panel), kAimLocal);
        EXPECT_EQ(GetControlHilite(local), view_mode == viewing::off_earth ? 255 : 0) << view_mode;
        close_windowX(State, win::aim_panel, 0);
    }
}

TEST_F(AimPanel, ADragEndsWhereTheButtonIsReleasedWithTheLimitGivenBack)
{
    open_in_frame(1);
    const Rect frame = content();
    std::string message;
    const std::string script = "drag " + std::to_string(frame.left + 200) + " " + std::to_string(frame.top + 100) +
                               " " + std::to_string(frame.left + 155) + " " + std::to_string(frame.top + 80) + " 6";
    ASSERT_TRUE(ToolboxFeedScript(script, &message)) << message;
    state_.mag_limit = 50;
    drag_center_window_sky(State, win::aim_panel);
    EXPECT_NEAR(state_.center_ra, deg(45), 1e-6);
    EXPECT_NEAR(state_.center_dec, deg(20), 1e-6);
    EXPECT_EQ(state_.mag_limit, 50);
    EXPECT_EQ(Circle_sx, 155);
    EXPECT_EQ(Circle_sy, 80);
    EXPECT_EQ(get_int_edit_valueX(win::aim_panel, kAimHours), 3) << "the fields follow";
}
