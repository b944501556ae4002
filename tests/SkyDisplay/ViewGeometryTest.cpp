// The view geometry: the new centre and field of set_lookangle (wrapping, clamping, a centre that
// is not a number refused, the centre asked for whatever the landscape, the refused lock), the
// landscape's move towards the horizon, the extents turned to the sky, the limits of a field over
// the pole and the margins of the star box.  Directions are checked against ERFA.
#include "SkyFixture.h"

#include "Catalogues/INIT.h"
#include "SkyDisplay/ViewGeometry.h"
#include "Support/BoxProbe.h"

#include <erfa.h>

#include <cmath>

namespace {

// Each test sets fields of state_, calls the geometry functions and reads the results back from
// state_ and the global Extents. Message boxes go through the probe_boxes event filter, which
// counts them in gProbe and can click an item, so the lock tests run without a user. Tests that
// read Extents, limit_ or range_ fields must call compute_extents() after their last change to the
// view.
class ViewGeometry : public SkyWindow {
protected:
    void SetUp() override
    {
        SkyWindow::SetUp();
        // gProbe is global, so it is reset before the filter goes in; otherwise boxes counted or a
        // click_item set by an earlier test would carry over.
        gProbe = Box_probe{};
        gPreviousFilter = SetEventFilter(probe_boxes);
    }
    void TearDown() override
    {
        // The earlier filter goes back before the base class tears the window down, undoing SetUp
        // in reverse order.
        SetEventFilter(gPreviousFilter);
        SkyWindow::TearDown();
    }

    // The extents of the state's view, as every redraw computes them.
    void compute_extents()
    {
        set_turbo_vars(&state_, &state_.turbo);
        init_extents(&state_);
        rotate_extents(&state_);
        set_limits(&state_);
    }
};

TEST_F(ViewGeometry, TheNewCentreIsWrappedOnceAndItsDeclinationClamped)
{
    // One turn at most is added or removed: -0.1 becomes 6.183185307, but 13.0 becomes
    // 6.716814693, still more than a full turn. The expected values use the ten-digit constants
    // 6.283185307 and 1.570796327, because M_PI would differ by about 2e-10 and miss the 1e-12
    // tolerance.
    struct {
        double ra, dec, want_ra, want_dec;
    } cases[] = {
        {1.0, 0.5, 1.0, 0.5},          {1.0, 1.6, 1.0, 1.570796327},  {1.0, -2.0, 1.0, -1.570796327},
        {-0.1, 0.0, 6.183185307, 0.0}, {13.0, 0.0, 6.716814693, 0.0}, {6.3, 0.0, 6.3 - 6.283185307, 0.0},
    };
    for (const auto& c : cases) {
        // The call overwrites the centre and field, so each case starts again from this view,
        // which is also what saved_ra, saved_dec and saved_fov must hold afterwards.
        state_.center_ra = 2.0;
        state_.center_dec = 0.1;
        state_.field_of_view = deg(60);
        EXPECT_EQ(set_lookangle(&state_, c.ra, c.dec, deg(30)), 1);
        EXPECT_NEAR(state_.center_ra, c.want_ra, 1e-12) << c.ra;
        EXPECT_NEAR(state_.center_dec, c.want_dec, 1e-12) << c.dec;
        EXPECT_DOUBLE_EQ(state_.field_of_view, deg(30));
        EXPECT_DOUBLE_EQ(state_.saved_ra, 2.0);
        EXPECT_DOUBLE_EQ(state_.saved_dec, 0.1);
        EXPECT_DOUBLE_EQ(state_.saved_fov, deg(60));
        EXPECT_TRUE(flag_on(state_.flags, flag::force_clear));
    }
}

TEST_F(ViewGeometry, ACentreThatIsNotAFiniteNumberIsRefusedAndNothingChanges)
{
    // Every ordered comparison with a NaN is false, so clamping and wrapping by comparison alone
    // would let one through into the centre.
    const double nan = std::nan(""), inf = HUGE_VAL;
    const double cases[][2] = {{nan, 0.5}, {1.0, nan}, {inf, 0.5}, {1.0, -inf}};
    for (const auto& c : cases) {
        state_.center_ra = 2.0;
        state_.center_dec = 0.1;
        state_.field_of_view = deg(60);
        EXPECT_EQ(set_lookangle(&state_, c[0], c[1], deg(30)), 0) << c[0] << ", " << c[1];
        EXPECT_DOUBLE_EQ(state_.center_ra, 2.0);
        EXPECT_DOUBLE_EQ(state_.center_dec, 0.1);
        EXPECT_DOUBLE_EQ(state_.field_of_view, deg(60));
    }
}

// The altitude and azimuth of ra, dec for the fixture's observer, by ERFA.
void erfa_horizon(double lst, double latitude, double ra, double dec, double* alt, double* az)
{
    // ERFA wants the hour angle, sidereal time minus right ascension, and writes the azimuth
    // before the altitude, the reverse of this helper's parameters.
    eraHd2ae(lst - ra, dec, latitude, az, alt);
}

TEST_F(ViewGeometry, WithTheLandscapeOnTheCentreAskedForIsTheCentre)
{
    const double latitude = deg(50), lst = 1.0, az = deg(135);
    state_.latitude = latitude;
    state_.gmt_date.lst = lst;
    set_turbo_vars(&state_, &state_.turbo);
    set_flag(state_.flags, flag::landscape);
    // All three altitudes are more than 20 degrees from the horizon, where
    // lower_centre_toward_horizon() could move them, so getting them back shows that
    // set_lookangle() leaves the centre as asked.
    for (double alt : {deg(43), deg(-35), deg(85)}) {
        double ha = 0, dec = 0;
        eraAe2hd(az, alt, latitude, &ha, &dec);

        ASSERT_EQ(set_lookangle(&state_, lst - ha, dec, deg(60)), 1);

        double alt_now = 0, az_now = 0;
        erfa_horizon(lst, latitude, state_.center_ra, state_.center_dec, &alt_now, &az_now);
        EXPECT_NEAR(alt_now, alt, 1e-6);
        EXPECT_NEAR(state_.center_alt, alt, 1e-6);
        EXPECT_NEAR(state_.center_az, az, 1e-6);
    }
}

// Switching the landscape on brings a centre far from the horizon towards it, to 20 degrees at
// most, and never so far that the old centre leaves the field.
TEST_F(ViewGeometry, TheLandscapeBringsTheHorizonCloserWithoutLosingTheCentre)
{
    const double latitude = deg(50), lst = 1.0, az = deg(200);
    state_.latitude = latitude;
    state_.gmt_date.lst = lst;
    set_turbo_vars(&state_, &state_.turbo);
    struct {
        double alt, field;
    } cases[] = {{deg(43), deg(100)}, {deg(43), deg(170)}, {deg(-35), deg(120)}, {deg(60), deg(10)},
                 {deg(15), deg(100)}, {deg(-19.9), deg(60)}};
    const double height_share = double(kHeight) / kWidth;
    for (const auto& c : cases) {
        state_.field_of_view = c.field;
        double ha = 0, ra = 0, dec = 0;
        eraAe2hd(az, c.alt, latitude, &ha, &dec);
        ra = lst - ha;
        // The call below changes ra and dec in place, so the starting direction is kept for the
        // separation check.
        const double asked_ra = ra, asked_dec = dec;

        lower_centre_toward_horizon(&state_, &ra, &dec);

        double alt = 0, az_now = 0;
        erfa_horizon(lst, latitude, ra, dec, &alt, &az_now);
        EXPECT_NEAR(az_now, az, 1e-6) << c.alt;
        // Centres at 15 and -19.9 degrees are already within the 20-degree band and must come back
        // unchanged, whatever the field.
        if (std::fabs(c.alt) <= deg(20)) {
            EXPECT_NEAR(alt, c.alt, 1e-9) << "near the horizon already";
            continue;
        }
        EXPECT_GE(std::fabs(alt), deg(20) - 1e-9) << c.alt;
        EXPECT_LE(std::fabs(alt), std::fabs(c.alt)) << c.alt;
        EXPECT_EQ(std::signbit(alt), std::signbit(c.alt)) << c.alt;
        double asked[3], centre[3];
        eraS2c(asked_ra, asked_dec, asked);
        eraS2c(ra, dec, centre);
        // Half the window's height as an angle, with distances from the centre growing as the
        // sine. A 100-degree field gives asin(0.766 * 400 / 600), about 30.7 degrees, so 43 can
        // drop to 20; a 10-degree field gives only about 3.3, so 60 must stay above 56.
        const double half_height = std::asin(std::sin(c.field / 2) * height_share);
        EXPECT_LT(eraSepp(asked, centre), half_height) << "the old centre stays in the field: " << c.alt;
    }
    // A wide field takes the centre all the way to 20 degrees; off the Earth nothing moves.
    state_.field_of_view = deg(170);
    double ha = 0, ra = 0, dec = 0;
    eraAe2hd(az, deg(43), latitude, &ha, &dec);
    ra = lst - ha;
    lower_centre_toward_horizon(&state_, &ra, &dec);
    double alt = 0, az_now = 0;
    erfa_horizon(lst, latitude, ra, dec, &alt, &az_now);
    // The half height at 170 degrees is about 41.6 degrees, so the 23-degree step from 43 to 20
    // fits with room to spare.
    EXPECT_NEAR(alt, deg(20), 1e-6);
    state_.view_mode = viewing::off_earth;
    // The previous call moved ra and dec, so the direction at 43 degrees is worked out again
    // before the off-Earth check.
    eraAe2hd(az, deg(43), latitude, &ha, &dec);
    ra = lst - ha;
    const double off_earth_dec = dec;
    lower_centre_toward_horizon(&state_, &ra, &dec);
    EXPECT_DOUBLE_EQ(ra, lst - ha);
    EXPECT_DOUBLE_EQ(dec, off_earth_dec);
}

TEST_F(ViewGeometry, DecliningToReleaseTheLockKeepsTheCentreButTakesTheField)
{
    set_flag(state_.flags, flag::locked);
    state_.lock_index = 1;
    std::snprintf(state_.lock_name, sizeof state_.lock_name, "Sun");
    state_.center_ra = 2.0;
    state_.center_dec = 0.3;

    // A return of 0 here does not mean that nothing changed, unlike the refusal of a centre that
    // is not finite: the new field is still taken.
    EXPECT_EQ(set_lookangle(&state_, 1.0, 0.5, deg(10)), 0);

    EXPECT_EQ(gProbe.boxes, 1);
    EXPECT_DOUBLE_EQ(state_.center_ra, 2.0);
    EXPECT_DOUBLE_EQ(state_.center_dec, 0.3);
    EXPECT_DOUBLE_EQ(state_.field_of_view, deg(10));
    EXPECT_TRUE(flag_on(state_.flags, flag::locked));
    EXPECT_EQ(state_.lock_index, 1);
}

TEST_F(ViewGeometry, AcceptingToReleaseTheLockMovesTheCentre)
{
    set_flag(state_.flags, flag::locked);
    state_.lock_index = 2;
    // Clicking item 1 accepts the release; the test before leaves click_item at its default and
    // the lock stays.
    gProbe.click_item = 1;

    EXPECT_EQ(set_lookangle(&state_, 1.0, 0.5, deg(10)), 1);

    EXPECT_DOUBLE_EQ(state_.center_ra, 1.0);
    EXPECT_FALSE(flag_on(state_.flags, flag::locked));
    EXPECT_EQ(state_.lock_index, -1);
    EXPECT_EQ(state_.lock_node, nullptr);
}

TEST_F(ViewGeometry, TheExtentsTurnToTheViewCentreAndItsCorners)
{
    state_.center_ra = 1.0;
    state_.center_dec = 0.5;
    state_.field_of_view = deg(10);
    set_flag(state_.flags, flag::narrow_field);
    compute_extents();

    // Extents is a flat array of five values to a row, with x, y, z first. Row 2, at index 10, is
    // the view centre and the other four rows are the corners, all scaled by Sphere_radius.
    double centre[3], row[3];
    eraS2c(1.0, 0.5, centre);
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(Extents[10 + k], Sphere_radius * centre[k], 3) << k;
    // Each corner lies at the separation its view vector (cos h, +-sin h, +-sin h) has from the
    // centre (1, 0, 0).
    const double h = deg(5);
    // With h = 5 degrees this is about 7.05 degrees, since a corner lies farther out than the
    // middle of an edge.
    const double corner_sep =
        std::acos(std::cos(h) / std::sqrt(std::cos(h) * std::cos(h) + 2 * std::sin(h) * std::sin(h)));
    for (int r : {0, 1, 3, 4}) {
        for (int k = 0; k < 3; ++k)
            row[k] = Extents[r * 5 + k];
        // The row is still scaled by Sphere_radius; eraSepp and eraC2s need only its direction, so
        // it is not normalised.
        EXPECT_NEAR(eraSepp(row, centre), corner_sep, 2e-4) << r;
    }
    // Rows 0 and 3 lie to the east (higher ra), rows 0 and 4 to the north.
    double ra[5], dec[5];
    for (int r : {0, 1, 3, 4}) {
        for (int k = 0; k < 3; ++k)
            row[k] = Extents[r * 5 + k];
        eraC2s(row, &ra[r], &dec[r]);
    }
    EXPECT_GT(ra[0], 1.0);
    EXPECT_GT(ra[3], 1.0);
    EXPECT_GT(dec[0], 0.5);
    EXPECT_GT(dec[4], 0.5);
}

TEST_F(ViewGeometry, AFieldOverThePoleSpansEveryRightAscension)
{
    // 80 degrees plus the half field of 15 passes the pole, so no narrower range of right
    // ascension would cover the view; -80 does the same in the south.
    state_.center_dec = deg(80);
    state_.field_of_view = deg(30);
    compute_extents();
    EXPECT_EQ(state_.limit_min_ra, 0);
    EXPECT_EQ(state_.limit_max_ra, 6.283185307);
    EXPECT_EQ(state_.limit_max_dec, 1.570796327);

    state_.center_dec = deg(-80);
    compute_extents();
    EXPECT_EQ(state_.limit_max_ra, 6.283185307);
    EXPECT_EQ(state_.limit_min_dec, -1.570796327);
}

TEST_F(ViewGeometry, TheStarBoxMarginGrowsWithTheField)
{
    // Each threshold belongs to the smaller margin: a field exactly on it keeps 10 or 5, and 1e-9
    // radians more gives 30 or 10.
    struct {
        double field;
        int margin;
    } cases[] = {
        {1.2217304764617556, 10},
        {1.2217304764617556 + 1e-9, 30},
        {0.5235987756264667, 5},
        {0.5235987756264667 + 1e-9, 10},
        {deg(5), 5},
    };
    for (const auto& c : cases) {
        state_.center_ra = 0.3;
        state_.center_dec = 0.2;
        state_.field_of_view = c.field;
        compute_extents();
        // The box's x range comes from the first column of all five rows, cut to the sphere and
        // then widened by 256 units per margin step, so a margin of 10 adds 2560 on each side.
        std::int32_t low = Extents[0], high = Extents[0];
        for (int r = 1; r < 5; ++r) {
            low = std::min(low, Extents[r * 5]);
            high = std::max(high, Extents[r * 5]);
        }
        EXPECT_EQ(state_.range_xmin, std::max(low, -Sphere_radius) - 256 * c.margin) << c.field;
        EXPECT_EQ(state_.range_xmax, std::min(high, Sphere_radius) + 256 * c.margin) << c.field;
    }
}

TEST_F(ViewGeometry, AFieldWiderThan170DegreesTakesHalfAsMuchAgainScale)
{
    state_.field_of_view = deg(170);
    init_extents(&state_);
    const double at_170 = state_.display.scale_y;
    state_.field_of_view = deg(171);
    init_extents(&state_);
    // The limit is 1.45 rather than 1.5 to leave room for the change of field from 170 to 171
    // degrees itself.
    EXPECT_GT(state_.display.scale_y, 1.45 * at_170);
    EXPECT_DOUBLE_EQ(state_.display.scale_x, state_.display.scale_y);
}

}  // namespace
