// Satellite theories of the J2000 library against published configurations and periods. The
// planets' places come from ERFA (eraPlan94, eraEpv00), the B1950-to-J2000 precession from
// ERFA's IAU 1976 model, and the sky-plane axes from the IAU poles of Jupiter and Saturn.
#include "Astronomy/J2000/Frames.h"
#include "Astronomy/J2000/Kepler.h"
#include "Astronomy/J2000/SatelliteTheories.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

constexpr double kB1950Jd = 2433282.42345905;
constexpr double kAuKm = 149597870.7;
constexpr double kLightAuPerDay = 173.1446326846693;

using ElementTheory = void (*)(double, double*, double*, double*, double*, double*, double*);
using PositionTheory = void (*)(double, double*, double*, double*);

// Planet-centred position (AU) of a moon from its elements, in the frame of its theory, the way
// the planet renderer turns them into a position: q = a (1 - e), argument = w - node.
void PositionFromElements(ElementTheory theory, double jd, double v[3])
{
    double a, e, i, w, node, M;
    theory(jd, &a, &e, &i, &w, &node, &M);
    OrbitToXYZ(a * (1 - e), e, i, w - node, node, M, &v[0], &v[1], &v[2]);
}

void B1950EquatorialToJ2000(const double b1950[3], double j2000[3])
{
    double precession[3][3];
    eraPmat76(kB1950Jd, 0.0, precession);
    double in[3] = {b1950[0], b1950[1], b1950[2]};
    eraTrxp(precession, in, j2000);
}

void B1950EclipticToJ2000(const double ecliptic[3], double j2000[3])
{
    double to_equator[3][3];
    eraIr(to_equator), eraRx(-eraObl80(kB1950Jd, 0.0), to_equator);
    double in[3] = {ecliptic[0], ecliptic[1], ecliptic[2]}, equatorial[3];
    eraRxp(to_equator, in, equatorial);
    B1950EquatorialToJ2000(equatorial, j2000);
}

struct Planet {
    int erfa_number;
    double pole_ra_deg, pole_dec_deg;  // IAU pole, J2000
    double radius_km;                  // equatorial
};

constexpr Planet kJupiter{5, 268.057, 64.496, 71492.0};
constexpr Planet kSaturn{6, 40.589, 83.537, 60268.0};

// The planet as seen from the Earth at jd (TT): geocentric J2000 vector and light time.
struct View {
    double geocentric[3];
    double light_days;
};

View ViewPlanet(const Planet& planet, double jd)
{
    double earth_h[2][3], earth_b[2][3];
    eraEpv00(jd, 0.0, earth_h, earth_b);
    View view{{0, 0, 0}, 0.0};
    for (int pass = 0; pass < 3; ++pass) {
        double pv[2][3];
        eraPlan94(jd - view.light_days, 0.0, planet.erfa_number, pv);
        eraPmp(pv[0], earth_h[0], view.geocentric);
        view.light_days = eraPm(view.geocentric) / kLightAuPerDay;
    }
    return view;
}

// Apparent offset of a moon from its planet in planet radii: X along the planet's equator,
// positive to the west, Y toward its north pole.
struct Offset {
    double X, Y;
};

Offset SkyPlaneOffset(const Planet& planet, const View& view, const double moon_j2000_au[3])
{
    double to_planet[3], length;
    double geocentric[3] = {view.geocentric[0], view.geocentric[1], view.geocentric[2]};
    eraPn(geocentric, &length, to_planet);
    double pole[3], along_sight[3], north[3], west[3];
    eraS2c(planet.pole_ra_deg * kRadPerDeg, planet.pole_dec_deg * kRadPerDeg, pole);
    eraSxp(eraPdp(pole, to_planet), to_planet, along_sight);
    eraPmp(pole, along_sight, north);
    eraPn(north, &length, north);
    eraPxp(to_planet, north, west);
    double moon[3] = {moon_j2000_au[0], moon_j2000_au[1], moon_j2000_au[2]};
    const double radius_au = planet.radius_km / kAuKm;
    return {eraPdp(moon, west) / radius_au, eraPdp(moon, north) / radius_au};
}

struct Configuration {
    std::string moon;
    std::function<void(double jd, double j2000[3])> position;
    Offset published;
    double tolerance_radii;
};

void ExpectConfiguration(const Planet& planet, double jde, const Configuration& moon)
{
    const View view = ViewPlanet(planet, jde);
    double j2000[3];
    moon.position(jde - view.light_days, j2000);
    const Offset offset = SkyPlaneOffset(planet, view, j2000);
    EXPECT_NEAR(offset.X, moon.published.X, moon.tolerance_radii) << moon.moon;
    EXPECT_NEAR(offset.Y, moon.published.Y, moon.tolerance_radii) << moon.moon;
}

std::function<void(double, double[3])> Galilean(PositionTheory theory)
{
    return [theory](double jd, double j2000[3]) {
        double v[3], frame[3][3];
        theory(jd, &v[0], &v[1], &v[2]);
        SetJupiterMoonMatrix(frame);
        RotateVector(v, frame);
        B1950EquatorialToJ2000(v, j2000);
    };
}

std::function<void(double, double[3])> InnerSaturnian(ElementTheory theory)
{
    return [theory](double jd, double j2000[3]) {
        double v[3], frame[3][3];
        PositionFromElements(theory, jd, v);
        SetSaturnMoonMatrix(frame);
        RotateVector(v, frame);
        B1950EquatorialToJ2000(v, j2000);
    };
}

std::function<void(double, double[3])> OuterSaturnian(ElementTheory theory)
{
    return [theory](double jd, double j2000[3]) {
        double v[3];
        PositionFromElements(theory, jd, v);
        B1950EclipticToJ2000(v, j2000);
    };
}

// Meeus, Astronomical Algorithms (2nd ed., 1998), example 44.b: the Galilean moons on
// 1992 December 16 at 0h UT (JDE 2448972.50068), from the full theory of that chapter.
// The theory here keeps its main terms; it reaches 0.02 Jupiter radii (0.03 for Callisto).
TEST(J2000SatelliteTheories, GalileanMoonsMatchAPublishedConfiguration)
{
    const Configuration moons[] = {
        {"Io", Galilean(IoXYZ), {-3.4502, 0.2137}, 0.02},
        {"Europa", Galilean(EuropaXYZ), {7.4418, 0.2752}, 0.02},
        {"Ganymede", Galilean(GanymedeXYZ), {1.2011, 0.5900}, 0.02},
        {"Callisto", Galilean(CallistoXYZ), {7.0720, 1.0291}, 0.03},
    };
    for (const Configuration& moon : moons)
        ExpectConfiguration(kJupiter, 2448972.50068, moon);
}

// Meeus, Astronomical Algorithms (2nd ed., 1998), example 46.a: Saturn's moons at
// JDE 2451439.50074 (1999 September 18), as reproduced by an independent implementation of that
// chapter's theory. Its radius unit is about 0.3 % larger than the 60,268 km used here, which
// with the shorter theory sets the tolerances: Titan 0.06 radii (0.3 % of its distance).
TEST(J2000SatelliteTheories, SaturnMoonsAndTitanMatchAPublishedConfiguration)
{
    const Configuration moons[] = {
        {"Mimas", InnerSaturnian(MimasOrbit), {3.102, -0.204}, 0.08},
        {"Enceladus", InnerSaturnian(EnceladusOrbit), {3.823, 0.318}, 0.02},
        {"Tethys", InnerSaturnian(TethysOrbit), {4.027, -1.061}, 0.03},
        {"Dione", InnerSaturnian(DioneOrbit), {-5.365, -1.148}, 0.02},
        {"Rhea", OuterSaturnian(RheaOrbit), {-0.972, -3.136}, 0.02},
        {"Titan", OuterSaturnian(TitanOrbit), {14.568, 4.738}, 0.06},
        {"Hyperion", OuterSaturnian(HyperionOrbit), {-18.001, -5.328}, 0.12},
        {"Iapetus", OuterSaturnian(IapetusOrbit), {-48.760, 4.137}, 0.3},
    };
    for (const Configuration& moon : moons)
        ExpectConfiguration(kSaturn, 2451439.50074, moon);
}

// The theories' own epoch of Charon: mean anomaly 78.6 degrees, circular orbit.
TEST(J2000SatelliteTheories, CharonAtItsEpoch)
{
    double a, e, i, w, node, M;
    CharonOrbit(2445000.5, &a, &e, &i, &w, &node, &M);
    EXPECT_NEAR(M, 78.6 * kRadPerDeg, 1e-12);
    EXPECT_EQ(e, 0.0);
    EXPECT_EQ(w, node);
}

// Mean longitude at jd, radians, counted in the reference plane in the sense of the motion:
// node + argument of pericentre + M, or node - argument - M on a retrograde orbit.
double MeanLongitude(ElementTheory theory, double jd)
{
    double a, e, i, w, node, M;
    theory(jd, &a, &e, &i, &w, &node, &M);
    return std::cos(i) >= 0 ? w + M : 2 * node - w - M;
}

// Sidereal period in days from the mean longitude's average rate over ten years, followed in
// steps short enough to count every turn.
double SiderealPeriodDays(ElementTheory theory)
{
    const double start = 2451545.0, step_days = 0.1;
    const int steps = 36525;
    double turned = 0.0, before = MeanLongitude(theory, start);
    for (int k = 1; k <= steps; ++k) {
        const double now = MeanLongitude(theory, start + k * step_days);
        turned += eraAnpm(now - before);
        before = now;
    }
    return kTwoPi / std::fabs(turned / (steps * step_days));
}

// Published sidereal periods (mean orbital elements of the planetary satellites). The theories
// reach 4e-5, Rhea, Hyperion (its averaged libration) and Phoebe 1.6e-4.
TEST(J2000SatelliteTheories, MeanMotionsGiveThePublishedSiderealPeriods)
{
    const struct {
        const char* moon;
        ElementTheory theory;
        double period_days;
    } moons[] = {
        {"Phobos", PhobosOrbit, 0.31891023},    {"Deimos", DeimosOrbit, 1.2624407},
        {"Mimas", MimasOrbit, 0.9424218},       {"Enceladus", EnceladusOrbit, 1.3702180},
        {"Tethys", TethysOrbit, 1.8878020},     {"Dione", DioneOrbit, 2.7369150},
        {"Rhea", RheaOrbit, 4.5182120},         {"Titan", TitanOrbit, 15.945421},
        {"Hyperion", HyperionOrbit, 21.276609}, {"Iapetus", IapetusOrbit, 79.330183},
        {"Phoebe", PhoebeOrbit, 550.31},        {"Miranda", MirandaOrbit, 1.4134790},
        {"Ariel", ArielOrbit, 2.5203790},       {"Umbriel", UmbrielOrbit, 4.1441770},
        {"Titania", TitaniaOrbit, 8.7058720},   {"Oberon", OberonOrbit, 13.463239},
        {"Triton", TritonOrbit, 5.8768540},     {"Nereid", NereidOrbit, 360.13619},
        {"Charon", CharonOrbit, 6.3872300},
    };
    for (const auto& moon : moons)
        EXPECT_NEAR(SiderealPeriodDays(moon.theory) / moon.period_days, 1.0, 3e-4) << moon.moon;
}

// Phoebe circles Saturn retrograde: its Saturn-centred ecliptic longitude falls by a turn in
// its 550-day period and stays within the equation of centre (2e, 19 degrees) of the mean
// longitude its elements give, 277.872 - 0.6541068 degrees a day from JD 2433282.5.
TEST(J2000SatelliteTheories, PhoebeMovesRetrogradeAroundSaturn)
{
    double before[3];
    PositionFromElements(PhoebeOrbit, 2451545.0, before);
    double turned = 0.0;
    for (double days = 5.0; days <= 550.0; days += 5.0) {
        const double jd = 2451545.0 + days;
        double now[3];
        PositionFromElements(PhoebeOrbit, jd, now);
        const double step = eraAnpm(std::atan2(now[1], now[0]) - std::atan2(before[1], before[0]));
        EXPECT_LT(step, 0.0) << days;
        turned += step;
        const double mean_lon = (277.872 - 0.6541068 * (jd - 2433282.5)) * kRadPerDeg;
        EXPECT_LT(std::fabs(eraAnpm(std::atan2(now[1], now[0]) - mean_lon)), 20.0 * kRadPerDeg) << days;
        std::copy(now, now + 3, before);
    }
    EXPECT_NEAR(turned, -kTwoPi, 0.05);
}

// The frames of the satellite theories put their z axes on the planets' poles (IAU, J2000). For
// Uranus that is the rotation pole, opposite to the IAU north pole, within the 0.11 degree by
// which the frame's turn of 166.72 degrees exceeds the pole's right ascension plus 90 degrees.
// The Mars moons' frames are their Laplace planes, within a degree or so of Mars's equator.
TEST(J2000SatelliteTheories, MoonFramesStandOnThePlanetsPoles)
{
    const struct {
        const char* frame;
        std::function<void(double[3][3])> set;
        double pole_ra_deg, pole_dec_deg, tolerance_deg;
    } frames[] = {
        {"Jupiter", SetJupiterMoonMatrix, 268.057, 64.496, 0.1},
        {"Saturn", SetSaturnMoonMatrix, 40.589, 83.537, 0.1},
        {"Uranus", SetUranusMoonMatrix, 77.311, 15.175, 0.2},
        {"Phobos", [](double m[3][3]) { SetPhobosMatrix(m, 2451545.0); }, 317.681, 52.887, 1.0},
        {"Deimos", [](double m[3][3]) { SetDeimosMatrix(m, 2451545.0); }, 317.681, 52.887, 1.5},
    };
    for (const auto& frame : frames) {
        double m[3][3];
        frame.set(m);
        double z[3] = {0.0, 0.0, 1.0}, pole[3], expected[3];
        RotateVector(z, m);
        B1950EquatorialToJ2000(z, pole);
        eraS2c(frame.pole_ra_deg * kRadPerDeg, frame.pole_dec_deg * kRadPerDeg, expected);
        EXPECT_LT(eraSepp(pole, expected), frame.tolerance_deg * kRadPerDeg) << frame.frame;
    }
}

}  // namespace
