// Rotation models of the J2000 library against the IAU working group's rotation elements
// (Report of the IAU Working Group on Cartographic Coordinates and Rotational Elements: 2009,
// Archinal et al. 2011; Jupiter's systems I and II and Saturn's system I from its earlier
// reports). The models keep older constants; the tolerances are what they reach over 1950-2050.
#include "Astronomy/J2000/Frames.h"
#include "Astronomy/J2000/RotationModels.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

struct Orientation {
    double ra_deg, dec_deg, w_deg;
};

using Model = std::function<void(double jd, double* ra, double* dec, double* w)>;

// A pole moving linearly in centuries T and a meridian turning uniformly in days d from J2000.
std::function<Orientation(double)> Linear(double ra0, double ra_rate, double dec0, double dec_rate, double w0,
                                          double w_rate)
{
    return [=](double jd) {
        const double d = jd - 2451545.0, T = d / 36525;
        return Orientation{ra0 + ra_rate * T, dec0 + dec_rate * T, w0 + w_rate * d};
    };
}

// Jupiter's and Saturn's poles with the meridian of one rotation system (Jupiter's periodic
// pole terms, below 0.003 degree, left out).
std::function<Orientation(double)> IauJupiter(double w0, double w_rate)
{
    return Linear(268.056595, -0.006499, 64.495303, 0.002413, w0, w_rate);
}

std::function<Orientation(double)> IauSaturn(double w0, double w_rate)
{
    return Linear(40.589, -0.036, 83.537, -0.004, w0, w_rate);
}

Orientation IauNeptune(double jd)
{
    const double T = (jd - 2451545.0) / 36525;
    const double N = (357.85 + 52.316 * T) * kRadPerDeg;
    return {299.36 + 0.70 * std::sin(N), 43.46 - 0.51 * std::cos(N), 0.0};
}

Orientation IauMoon(double jd)
{
    const double d = jd - 2451545.0, T = d / 36525;
    const double E[14] = {0,
                          125.045 - 0.0529921 * d,
                          250.089 - 0.1059842 * d,
                          260.008 + 13.0120009 * d,
                          176.625 + 13.3407154 * d,
                          357.529 + 0.9856003 * d,
                          311.589 + 26.4057084 * d,
                          134.963 + 13.0649930 * d,
                          276.617 + 0.3287146 * d,
                          34.226 + 1.7484877 * d,
                          15.134 - 0.1589763 * d,
                          119.743 + 0.0036096 * d,
                          239.961 + 0.1643573 * d,
                          25.053 + 12.9590088 * d};
    const auto s = [&](int k) { return std::sin(E[k] * kRadPerDeg); };
    const auto c = [&](int k) { return std::cos(E[k] * kRadPerDeg); };
    return {269.9949 + 0.0031 * T - 3.8787 * s(1) - 0.1204 * s(2) + 0.0700 * s(3) - 0.0172 * s(4) + 0.0072 * s(6) -
                0.0052 * s(10) + 0.0043 * s(13),
            66.5392 + 0.0130 * T + 1.5419 * c(1) + 0.0239 * c(2) - 0.0278 * c(3) + 0.0068 * c(4) - 0.0029 * c(6) +
                0.0009 * c(7) + 0.0008 * c(10) - 0.0009 * c(13),
            38.3213 + 13.17635815 * d - 1.4e-12 * d * d + 3.5610 * s(1) + 0.1208 * s(2) - 0.0642 * s(3) +
                0.0158 * s(4) + 0.0252 * s(5) - 0.0066 * s(6) - 0.0047 * s(7) - 0.0046 * s(8) + 0.0028 * s(9) +
                0.0052 * s(10) + 0.0040 * s(11) + 0.0019 * s(12) - 0.0044 * s(13)};
}

Model WithSystem(void (*rotation)(double, double*, double*, double*, long), long system)
{
    return [=](double jd, double* ra, double* dec, double* w) { rotation(jd, ra, dec, w, system); };
}

constexpr double kNoMeridian = std::numeric_limits<double>::quiet_NaN();

TEST(J2000RotationModels, PolesAndMeridiansMatchTheIauElements)
{
    const struct {
        const char* body;
        Model model;
        bool negated;
        std::function<Orientation(double)> iau;
        double pole_tolerance_deg, w_tolerance_deg;
    } bodies[] = {
        {"Sun", SunRotation, true, Linear(286.13, 0, 63.87, 0, 84.176, 14.1844), 1e-9, 0.08},
        {"Mercury", MercuryRotation, false, Linear(281.0097, -0.0328, 61.4143, -0.0049, 329.5469, 6.1385025), 0.04,
         0.18},
        {"Venus", VenusRotation, true, Linear(272.76, 0, 67.16, 0, 160.20, -1.4813688), 0.06, 1.3},
        {"Earth", EarthRotation, true, Linear(0.0, -0.641, 90.0, -0.557, 190.147, 360.9856235), 1e-9, 0.3},
        {"Mars", MarsRotation, false, Linear(317.68143, -0.1061, 52.88650, -0.0609, 176.630, 350.89198226), 0.01, 0.26},
        {"Jupiter I", WithSystem(JupiterRotation, 1), false, IauJupiter(67.1, 877.9), 0.01, 0.002},
        {"Jupiter II", WithSystem(JupiterRotation, 2), false, IauJupiter(43.3, 870.27), 0.01, 0.002},
        {"Jupiter III", WithSystem(JupiterRotation, 3), false, IauJupiter(284.95, 870.536), 0.01, 0.002},
        {"Saturn I", WithSystem(SaturnRotation, 1), false, IauSaturn(227.2037, 844.3), 0.02, 0.002},
        {"Saturn III", WithSystem(SaturnRotation, 3), false, IauSaturn(38.90, 810.7939024), 0.02, 0.002},
        // The model's pole and period predate the Voyager encounter: only the pole compares.
        {"Neptune", NeptuneRotation, false, IauNeptune, 5.0, kNoMeridian},
        // The IAU now names the pole on the other side (132.993, -6.163) and turns W the other way.
        {"Pluto", PlutoRotation, true, Linear(132.993 - 180.0, 0, 6.163, 0, 0, 0), 2.5, kNoMeridian},
        // Five of the thirteen lunar arguments, two of them in an older form.
        {"Moon", MoonRotation, true, IauMoon, 0.07, 0.17},
    };
    for (const auto& body : bodies) {
        for (double jd = 2433282.5; jd <= 2469807.5; jd += 97.3) {
            double ra, dec, w;
            body.model(jd, &ra, &dec, &w);
            const Orientation iau = body.iau(jd);
            EXPECT_LT(eraSeps(ra, dec, iau.ra_deg * kRadPerDeg, iau.dec_deg * kRadPerDeg),
                      body.pole_tolerance_deg * kRadPerDeg)
                << body.body << " at " << jd;
            EXPECT_GE(body.negated ? -w : w, 0.0) << body.body;
            EXPECT_LE(body.negated ? -w : w, kTwoPi) << body.body;
            if (std::isnan(body.w_tolerance_deg))
                continue;
            const double meridian = body.negated ? -w : w;
            EXPECT_LT(std::fabs(eraAnpm(meridian - iau.w_deg * kRadPerDeg)), body.w_tolerance_deg * kRadPerDeg)
                << body.body << " at " << jd;
        }
    }
}

TEST(J2000RotationModels, OutputsAreWrittenOnlyWhereAsked)
{
    double w = 0;
    SunRotation(2451545.0, nullptr, nullptr, &w);
    EXPECT_NEAR(w, -84.1 * kRadPerDeg, 1e-12);
    MercuryRotation(2451545.0, nullptr, nullptr, &w);
    EXPECT_NEAR(w, 329.71 * kRadPerDeg, 1e-12);

    for (const Model& model : {Model(SunRotation), Model(MercuryRotation), Model(VenusRotation), Model(EarthRotation),
                               Model(MarsRotation), WithSystem(JupiterRotation, 3), WithSystem(SaturnRotation, 1),
                               Model(NeptuneRotation), Model(PlutoRotation), Model(MoonRotation)})
        model(2451545.0, nullptr, nullptr, nullptr);

    double ra = -1, dec = -1;
    w = -1;
    SaturnRotation(2451545.0, &ra, &dec, &w, 2);
    EXPECT_NEAR(ra, 40.66 * kRadPerDeg, 1e-12);
    EXPECT_NEAR(dec, 83.52 * kRadPerDeg, 1e-12);
    EXPECT_EQ(w, -1);
    JupiterRotation(2451545.0, &ra, &dec, &w, 4);
    EXPECT_NEAR(ra, 268.05 * kRadPerDeg, 1e-12);
    EXPECT_EQ(w, -1);
}

}  // namespace
