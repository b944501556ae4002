// Angle reduction, quadrant repair, the table sine and the view trigonometry cache.
#include "Astronomy/Angles.h"

#include <gtest/gtest.h>

#include <erfa.h>

#include <cmath>
#include <vector>

#include "Catalogues/STATE.h"
#include "Support/ScopedGlobal.h"

namespace {

// The sine table as the loader holds it: sin(k x 0.1 degree), 1805 entries.
class TableTrig : public ::testing::Test {
protected:
    void SetUp() override
    {
        // One step is M_PI / 1800 radians, a tenth of a degree, so entry 900 is the sine of 90
        // degrees. The elements are written in place because the global already points at this
        // storage.
        for (int k = 0; k < Trig_table_size; ++k)
            table_[k] = std::sin(k * M_PI / 1800);
    }

    std::vector<double> table_ = std::vector<double>(Trig_table_size);
    // Declared after the vector because it takes the vector's data pointer, and members are
    // initialised in declaration order.
    const Scoped_global<double*> global_table_{Trig_table, table_.data()};
};

}  // namespace

TEST_F(TableTrig, IndexCases)
{
    struct Case {
        double angle;
        int sine_index, sine_sign, cosine_index, cosine_sign;
    };
    // The cosine is the sine 900 entries further on, and the second half turn reuses the first
    // with the sign reversed. For example, 3.5 radians is 200.5 degrees, entry 2005: less 1800
    // that is 205 negated, and the cosine's 2905 becomes 1105 negated.
    const Case cases[] = {
        {0.1755, 100, 1, 1000, 1},
        {3.5, 205, -1, 1105, -1},
        {-0.1755, 1700, -1, 800, 1},
        {0.174532925, 99, 1, 999, 1},  // 10 degrees truncates to 9.9
    };
    for (const Case& c : cases) {
        double cosine = 0;
        const double sine = fastsincos(&cosine, c.angle);
        // Exact equality holds because the result is a table entry with a sign, not an
        // interpolated value.
        EXPECT_EQ(sine, c.sine_sign * table_[c.sine_index]) << c.angle;
        EXPECT_EQ(cosine, c.cosine_sign * table_[c.cosine_index]) << c.angle;
    }
}

// Truncation to the tenth of a degree moves the angle by less than 0.1 degree, so neither value
// is off by more than 0.1 degree in radians.
TEST_F(TableTrig, TruncationErrorBoundAndWrapping)
{
    const double bound = M_PI / 1800 + 1e-9;
    // The step is about 0.04 degree, so every tenth of a degree in the range is sampled.
    for (double a = -20.0; a <= 20.0; a += 0.000731) {
        double cosine = 0;
        const double sine = fastsincos(&cosine, a);
        ASSERT_LT(std::fabs(sine - std::sin(a)), bound) << a;
        ASSERT_LT(std::fabs(cosine - std::cos(a)), bound) << a;
    }
    // Far beyond a 16-bit index the angle still wraps by whole turns.
    for (double a : {100.0, -5000.0, 1e5}) {
        double cosine = 0;
        const double sine = fastsincos(&cosine, a);
        EXPECT_LT(std::fabs(sine - std::sin(a)), 2 * bound) << a;
        EXPECT_LT(std::fabs(cosine - std::cos(a)), 2 * bound) << a;
    }
    double cosine = 1;
    // NaN gives the values of angle zero: entry 0 for the sine, entry 900 for the cosine.
    EXPECT_EQ(fastsincos(&cosine, NAN), 0.0);
    EXPECT_EQ(cosine, table_[900]);
}

TEST(Angles, NormalisationTables)
{
    const struct {
        // A negative whole turn comes back as 360, while 360 itself becomes 0, so both ends of the
        // range can occur.
        double in, out;
    } degrees[] = {{-360, 360}, {725, 5}, {-30, 330}, {0, 0}, {360, 0}, {-725, 355}};
    for (auto c : degrees) {
        double v = c.in;
        adjust_angle(&v);
        EXPECT_NEAR(v, c.out, 1e-12) << c.in;
    }
    double r = -Two_pi;
    adjust_angle_rads(&r);
    EXPECT_DOUBLE_EQ(r, Two_pi);
    r = 7.0;
    adjust_angle_rads(&r);
    EXPECT_DOUBLE_EQ(r, 7.0 - Two_pi);

    // Folds into -90 to 90 degrees with the sine unchanged: 2.0 becomes Pi - 2.0, about 1.14.
    const struct {
        double in, out;
    } to_latitude[] = {{1.0, 1.0}, {2.0, Pi - 2.0}, {Three_half_pi, Pi - Three_half_pi}, {5.0, 5.0 - Two_pi}};
    for (auto c : to_latitude) {
        double v = c.in;
        EXPECT_DOUBLE_EQ(adjust_angle_rads_90(&v), c.out);
        EXPECT_DOUBLE_EQ(v, c.out);
    }

    EXPECT_DOUBLE_EQ(my_fmod(-7.5, 2), -1.5);
    EXPECT_DOUBLE_EQ(my_fmod(1e12 + 0.5, 1), 0.5);  // beyond a 32-bit quotient
    // Rounds to the nearest multiple of the step. An exact half goes towards zero, the sign of the
    // step is ignored, and a zero step leaves the value alone.
    EXPECT_DOUBLE_EQ(fround(7.5, 5), 5);
    EXPECT_DOUBLE_EQ(fround(-7.6, 5), -10);
    EXPECT_DOUBLE_EQ(fround(-7.5, 5), -5);
    EXPECT_DOUBLE_EQ(fround(7.6, -5), 10);
    EXPECT_DOUBLE_EQ(fround(3, 0), 3);
    // A span whose start exceeds its end runs through midnight, and equal ends mean the whole
    // circle.
    EXPECT_EQ(is_point_in_span(23, 22, 2), 1);
    EXPECT_EQ(is_point_in_span(1, 22, 2), 1);
    EXPECT_EQ(is_point_in_span(12, 22, 2), 0);
    EXPECT_EQ(is_point_in_span(5, 3, 3), 1);
    EXPECT_EQ(is_point_in_span(5, 3, 4), 0);

    EXPECT_EQ(trunc_to_i32(-2.9), -2);
    // Values out of range saturate, since a plain conversion of them would be undefined.
    EXPECT_EQ(trunc_to_i32(1e30), INT32_MAX);
    EXPECT_EQ(trunc_to_i32(-1e30), INT32_MIN);
    EXPECT_EQ(trunc_to_i32(NAN), 0);
}

TEST(Angles, QuadrantRepair)
{
    // The signs of x and y pick the half turn that an arctangent loses: 45 with both negative
    // becomes -135.
    const struct {
        double angle, x, y, out;
    } degrees[] = {
        {45, -1, -1, -135}, {-45, 1, -1, 315}, {-45, -1, 1, 135}, {30, 1, 1, 30},
        {-90, 1, 1, 270},   {120, 1, -1, -60}, {-180, 1, 1, 180},
    };
    for (auto c : degrees)
        EXPECT_DOUBLE_EQ(adjust_quadrant(c.angle, c.x, c.y), c.out) << c.angle << " " << c.x << " " << c.y;

    // Every inverse tangent comes back in the quadrant of its signs.
    for (double a = 0.05; a < 6.28; a += 0.1) {
        const double x = std::cos(a), y = std::sin(a);
        double r = adjust_quadrant_rads(std::atan(y / x), x, y);
        // The repaired angle may be negative, so it is reduced to one turn before the comparison.
        adjust_angle_rads(&r);
        EXPECT_NEAR(r, a, 1e-9) << a;
    }
    EXPECT_DOUBLE_EQ(adjust_quadrant_rads(Pi, -1, -1), Pi - Pi);

    // Zero counts as positive, except that x = 0 with negative y falls in sector 2.
    const struct {
        int x, y, sector;
    } sectors[] = {{0, 0, 0}, {-1, 0, 1}, {-1, -1, 2}, {0, -1, 2}, {1, -1, 3}};
    for (auto c : sectors)
        EXPECT_EQ(check_sector(c.x, c.y), c.sector);

    // Screen vectors with y pointing down: up is a quarter turn.
    EXPECT_NEAR(angle2(10, 0, 0, 0), 0, 1e-12);
    EXPECT_NEAR(angle2(0, -10, 0, 0), M_PI / 2, 1e-9);
    EXPECT_NEAR(angle2(-10, 0, 0, 0), Pi, 1e-9);
    EXPECT_NEAR(angle2(0, 10, 0, 0), Pi + M_PI / 2, 1e-9);
    EXPECT_NEAR(angle2(10, 10, 0, 0), Two_pi - M_PI / 4, 1e-9);
}

TEST(Angles, TurboVarsFromThePlaceAndTheView)
{
    State_str state;
    state.center_ra = 1.2;
    state.center_dec = -0.4;
    state.tilt_factor = 0.3;
    state.latitude = 0.0;
    EXPECT_EQ(set_turbo_vars(&state, &state.turbo), 1);
    const Turbo_vars_str& t = state.turbo;
    // At the equator a tiny value stands in for the zero sine and tangent.
    EXPECT_EQ(t.sin_lat, 0.000001);
    EXPECT_EQ(t.tan_lat, 0.000001);
    EXPECT_EQ(t.cos_lat, 1.0);
    // The centre's right ascension and declination enter negated. The integer copies are truncated
    // fixed point, scaled by 256, or 8192 for the tilt: cos(1.2) * 256 = 92.76 is kept as 92.
    EXPECT_DOUBLE_EQ(t.sin_ra, std::sin(-1.2));
    EXPECT_EQ(t.icos_ra, std::int16_t(std::cos(1.2) * 256));
    EXPECT_EQ(t.isin_dec, std::int16_t(std::sin(0.4) * 256));
    EXPECT_EQ(t.icos_tilt, std::int16_t(std::cos(0.3) * 8192));
    EXPECT_EQ(Icos_tilt, t.icos_tilt);
    EXPECT_EQ(Isin_tilt, t.isin_tilt);

    // Parallax factors: the geocentric position of the observer on the reference ellipsoid.
    state.latitude = 0.7;
    state.longitude = 0;
    state.height = 1500;
    set_turbo_vars(&state, &state.turbo);
    const double a = 6378140.0, f = 1 - 0.99664719;
    double xyz[3];
    ASSERT_EQ(eraGd2gce(a, f, 0.0, 0.7, 1500, xyz), 0);
    // Dividing by the equatorial radius turns metres into the factors' unit; the hypotenuse is the
    // distance from the Earth's axis.
    EXPECT_NEAR(state.turbo.rho_cos_phi, std::hypot(xyz[0], xyz[1]) / a, 1e-12);
    EXPECT_NEAR(state.turbo.rho_sin_phi, xyz[2] / a, 1e-12);
}
