// The direction from a viewpoint in space to a heliocentric point, against ERFA.
#include "Astronomy/OffEarthGeometry.h"

#include <gtest/gtest.h>

#include <erfa.h>
#include <erfam.h>

#include "Catalogues/STATE.h"

namespace {

double deg(double d)
{
    return d * ERFA_DD2R;
}

}  // namespace

// The direction from a viewpoint to a point, both given in heliocentric ecliptic longitude,
// latitude and distance, against ERFA's vectors turned by the mean obliquity of 1980, the
// ecliptic of the program's elements.  The integer directions of the star sphere are good to
// about 10".
TEST(OffEarthLookAngle, TheDirectionFromTheViewpointFollowsErfa)
{
    const double epsilon = eraObl06(2444238.5, 0);
    const struct {
        double vp_l, vp_b, vp_r, l, b, r;
    } cases[] = {
        {0, 90, 10, 0, 0, 0},         // from above the pole, the Sun
        {45, 1, 1.52, 200, -1, 5.2},  // Jupiter from Mars
        {300, 20, 40, 0, 0, 0},       // the Sun from far out
        {0, 0, 0, 100, 0.5, 1.0},     // the Earth from the Sun's centre
        {123, -4, 0.7, 123.5, -4, 0.71},
    };
    State_str state{};
    for (const auto& c : cases) {
        state.vp_l = deg(c.vp_l);
        state.vp_b = deg(c.vp_b);
        state.vp_r = c.vp_r;
        double ra = 0, dec = 0;
        get_oev_lookangle(&state, deg(c.l), deg(c.b), c.r, &ra, &dec);

        double viewer[3], target[3], d[3], rot[3][3], equatorial[3];
        eraS2p(deg(c.vp_l), deg(c.vp_b), c.vp_r, viewer);
        eraS2p(deg(c.l), deg(c.b), c.r, target);
        eraPmp(target, viewer, d);
        eraIr(rot);
        eraRx(-epsilon, rot);
        eraRxp(rot, d, equatorial);
        double ra_ref = 0, dec_ref = 0;
        eraC2s(equatorial, &ra_ref, &dec_ref);
        const double off = eraSeps(ra, dec, eraAnp(ra_ref), dec_ref);
        EXPECT_LT(off, 12 * ERFA_DAS2R) << c.l << " from " << c.vp_l << ": " << off / ERFA_DAS2R << "\"";
        EXPECT_GE(ra, 0);
        EXPECT_LE(ra, 6.2831853072);
    }

    // A point at the viewpoint itself: the zero vector, unscaled.
    state.vp_l = deg(10);
    state.vp_b = 0;
    state.vp_r = 1;
    double ra = 0, dec = 1;
    get_oev_lookangle(&state, deg(10), 0, 1, &ra, &dec);
    EXPECT_NEAR(ra, 6.283185307, 1e-9);
    EXPECT_EQ(dec, 0);
}
