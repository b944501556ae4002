// Satellite theories of the moons of Mars, Jupiter, Saturn, Uranus, Neptune and Pluto in the
// double-precision J2000 library: osculating-style elements, or planet-centred positions for the
// Galilean moons. No globals, no state. Called by the planet renderer when it places the moons.
#include "Astronomy/J2000/SatelliteTheories.h"

#include "Astronomy/J2000/Frames.h"

#include <cmath>
#include <complex>
#include <span>

namespace {

// Evaluates, for a Julian date, the published-style series of each moon's orbit. For the moons
// with elements, a helper returns an Elements value in radians and Deliver copies it to the
// caller's six pointers; moons with the same form of theory share one helper driven by a constant
// table. The Galilean moons instead go from GalileanArgumentsAt through three small corrections S,
// R and Z to GalileanPosition, which writes x, y, z. Each theory has its own epoch, time unit and
// reference frame, so constants cannot be moved from one to another, and results still need the
// matching matrix of Frames.h.
constexpr double kHalfTurn = 3.141592654;

struct Elements {
    // Filled by position in the braces below, so the order is part of the contract. Angles are
    // radians. This holds the semi-major axis, while OrbitToXYZ takes the pericentre distance q =
    // a (1 - e): for Nereid 0.036868 x (1 - 0.74515) = 0.009396.
    double a, e, i, w, node, M;
};

// Writes through all six pointers without testing them, unlike the rotation models, so a caller
// must supply every output even when it needs only one.
void Deliver(const Elements& el, double* a, double* e, double* i, double* w, double* node, double* M)
{
    *a = el.a;
    *e = el.e;
    *i = el.i;
    *w = el.w;
    *node = el.node;
    *M = el.M;
}

double Rad(double degrees)
{
    return degrees * kRadPerDeg;
}

// Degrees reduced to one turn (the sign follows the argument).
double Mod360(double degrees)
{
    // Dropping whole turns, or a negative result before the epoch, changes nothing as long as the
    // reduced angle is later used with whole-number factors, as it is below. A factor such as 0.5
    // would make the result jump at each turn.
    return std::fmod(degrees, 360.0);
}

// Degrees to radians reduced to 0..2 pi.
double TurnRad(double degrees)
{
    return Mod2Pi(Rad(degrees));
}

double SinDeg(double degrees)
{
    return std::sin(Rad(degrees));
}

double CosDeg(double degrees)
{
    return std::cos(Rad(degrees));
}

// ---- Mars: epoch JD 2441266.5; N is the node of the moon's frame (its z rotation) ----

struct MarsMoonAngles {
    // All four are unreduced degrees; MarsMoonElements reduces them after taking the differences.
    double node_deg, frame_node_deg, pericentre_deg, mean_lon_deg;
};

Elements MarsMoonElements(double a, double e, double i_deg, const MarsMoonAngles& angles)
{
    // The pericentre is measured from the frame's node, and that node cancels out of M, which is
    // mean longitude minus pericentre. Phobos at its epoch: w = 278.96 - 47.39 = 231.57, M =
    // 232.41 - 231.57 - 47.39 = -46.55, which reduces to 313.45 degrees.
    const double w_deg = angles.pericentre_deg - angles.frame_node_deg;
    return {a,
            e,
            Rad(i_deg),
            TurnRad(w_deg),
            TurnRad(angles.node_deg),
            TurnRad(angles.mean_lon_deg - w_deg - angles.frame_node_deg)};
}

// ---- Saturn ----

// The four inner moons share their days, years and libration angle from JD 2411093.0.
struct InnerSaturnMoon {
    double a, e, i_deg;
    // L_rate is degrees per day, but N_rate and P_rate are degrees per year of 365.25 days. The
    // two sine coefficients are degrees and multiply the sines of m and 3 m.
    double L0, L_rate, L_sin_m, L_sin_3m;
    double N0, N_rate, P0, P_rate;
};

// The 43.415 degree sine term swings Mimas far ahead of and behind its uniform motion, so it
// cannot be dropped as a small correction.
constexpr InnerSaturnMoon kMimas{0.00124171, 0.01986, 1.57,     128.839, 381.994516, -43.415,
                                 -0.714,     49.4,    -365.025, 107.0,   365.56};
constexpr InnerSaturnMoon kEnceladus{0.00158935, 0.00532, 0.036,  200.155, 262.7319052, 0.0,
                                     0.0,        145.0,   -152.7, 312.7,   123.42};
constexpr InnerSaturnMoon kTethys{0.00197069, 0.000212, 1.1121,    284.9982, 190.697920278, 2.0751,
                                  0.0,        111.41,   -72.24754, 107.0,    72.29};
constexpr InnerSaturnMoon kDione{0.00252413, 0.001715, 0.0289,   255.1183, 131.534920026, 0.0,
                                 0.0,        228.0,    -30.6197, 173.6,    30.8381};

Elements InnerSaturnElements(const InnerSaturnMoon& moon, double jd)
{
    const double d = jd - 2411093.0;
    const double y = d / 365.25;
    // This angle, in degrees, has a zero point of its own: at JD 2433282.423 it is 84 x 5.0616 =
    // 425.1744. It goes round in 360 / 5.0616 = 71.1 years and matters only to moons with non-zero
    // sine coefficients, Mimas and Tethys.
    const double m = ((jd - 2433282.423) / 365.25 + 84.0) * 5.0616;
    const double L = Mod360(moon.L0 + moon.L_rate * d + moon.L_sin_m * SinDeg(m) + moon.L_sin_3m * SinDeg(3 * m));
    const double N = Mod360(moon.N0 + moon.N_rate * y);
    const double P = Mod360(moon.P0 + moon.P_rate * y);
    // Moves the origin of longitudes by -127.3 degrees. Node and pericentre must both get it,
    // while M is a difference and must not. Mimas at the epoch: 107 - 127.3 = -20.3, so w is 339.7
    // degrees.
    constexpr double kToSaturnEquatorNode = -168.83 + 41.53;
    return {
        moon.a,        moon.e, Rad(moon.i_deg), TurnRad(P + kToSaturnEquatorNode), TurnRad(N + kToSaturnEquatorNode),
        TurnRad(L - P)};
}

Elements RheaElements(double jd)
{
    const double d = jd - 2411093.0;
    const double y = d / 365.25;
    const double A = Mod360(305.0 + 10.2077 * y);
    const double B = Mod360(276.49 + 0.5219 * (jd - 2411368.0) / 365.25);
    const double Q = Mod360(356.87 - 10.2077 * y);
    const double L = Mod360(359.4727 + 79.69004007 * d);
    // h and k are e sin w and e cos w, each the sum of a free and a forced part. Adding them as
    // vectors and taking length and direction afterwards yields e and w together; e stays between
    // 0.001 - 0.00021 = 0.00079 and 0.00121.
    const double h = 0.00021 * SinDeg(A) + 0.001 * SinDeg(B);
    const double k = 0.00021 * CosDeg(A) + 0.001 * CosDeg(B);
    const double w = std::atan2(h, k);
    // The sine of 0.3305 degrees taken as an angle in radians: the tilt of the orbit.
    const double s = SinDeg(0.3305);
    // The tilt s turns with Q about a mean plane. Its sideways part is divided by the sine of the
    // inclination to become a shift of the node, and the mean longitude takes the tangent of half
    // that inclination, 14.03 being half of 28.06. w is left in -pi..pi; only M is reduced.
    return {0.003524,
            std::hypot(h, k),
            Rad(28.0145) + s * CosDeg(Q),
            w,
            Rad(168.8222) + s * SinDeg(Q) / SinDeg(28.06),
            Mod2Pi(Rad(L) + s * SinDeg(Q) * std::tan(Rad(14.03)) - w)};
}

Elements TitanElements(double jd)
{
    // T is in Julian centuries here, while y below is in years from a different epoch.
    const double T = (jd - 2415020.0) / 36525.0;
    const double d = jd - 2411368.0;
    const double y = d / 365.25;
    const double J = TurnRad(2.4891 + 0.002435 * T);
    const double K = TurnRad(113.35 - 0.2597 * T);
    const double L0 = TurnRad(175.4762 + 1221.5515 * T);
    const double l = TurnRad(267.2635 + 1222.1136 * T);
    // W and P turn at equal and opposite rates, so their sum stays at 317.117 degrees apart from
    // whole turns; a change to one rate needs the same change in the other.
    const double W = TurnRad(41.28 - 0.5219 * y);
    const double P = TurnRad(275.837 + 0.5219 * y);
    const double s = SinDeg(0.299);
    const double i1 = Rad(27.4396) + s * std::cos(W);
    const double N1 = s * std::sin(W) / SinDeg(28.06) + Rad(168.6882);
    // psi and phi solve the spherical triangle formed by two planes tilted by J and i1 whose nodes
    // are N1 - K apart. Both arguments of each atan2 carry the same factor, the sine of the angle
    // between the planes, which cancels and leaves the right quadrant.
    const double psi = std::atan2(std::sin(J) * std::sin(N1 - K),
                                  std::cos(J) * std::sin(i1) - std::sin(J) * std::cos(i1) * std::cos(N1 - K));
    const double phi = std::atan2(std::sin(i1) * std::sin(N1 - K),
                                  std::cos(J) * std::sin(i1) * std::cos(N1 - K) - std::sin(J) * std::cos(i1));
    const double g = P - N1 - psi;
    const double l1 = l - (K + phi);
    // Built before w because M is the difference of the two: a term added to w alone also changes
    // M and leaves the mean longitude untouched.
    const double L = Mod2Pi(Rad(261.3121 + 22.57697385 * d) + s * std::tan(Rad(14.03)) * std::sin(W) -
                            0.000176 * std::sin(L0) - 0.000215 * std::sin(2 * l1) + 0.000057 * std::sin(psi + 2 * l1));
    const double w = P + 0.0063 * std::sin(2 * g) + 0.0025 * std::sin(2 * (l1 - g));
    return {0.00816765,
            0.028815 - 0.000184 * std::cos(2 * g) + 0.000073 * std::cos(2 * (l1 - g)),
            i1 + 0.000232 * std::cos(psi + 2 * l1),
            w,
            N1 + 0.000503 * std::sin(psi + 2 * l1),
            Mod2Pi(L - w)};
}

Elements HyperionElements(double jd)
{
    // T is in years of 365.2422 days and equals 50 at JD 2433282.42345905, so the rates multiplied
    // by T are per year; those multiplied by D are per day.
    const double T = (jd - 2433282.42345905) / 365.2422 + 50.0;
    const double D = jd - 2415020.0;
    const double eta = Mod360(93.13 + 0.562039 * D);
    const double zeta = Mod360(148.72 - 19.184 * T);
    const double theta = Mod360(105.31 - 2.392 * T);
    const double theta1 = Mod360(38.73 - 0.5353 * T);
    const double A = Mod360(13.0 + 24.44 * T);
    const double B = Mod360(31.9 + 61.7524 * T);
    const double H = Mod360(8.0 + 24.44 * T);
    const double E = Mod360(176.0 + 12.22 * T);
    const double w_deg = 69.993 - 18.6702 * T - 13.36 * SinDeg(zeta) + 2.16 * SinDeg(2 * zeta) - 0.47 * SinDeg(eta) +
                         0.1507 * SinDeg(theta) + 0.07 * SinDeg(B);
    const double L_deg = 176.7481 + 16.9199514 * D + 9.089 * SinDeg(eta) + 0.211 * SinDeg(eta + zeta) +
                         0.192 * SinDeg(zeta - eta) + 0.1507 * SinDeg(theta) - 0.091 * SinDeg(zeta) +
                         0.017 * SinDeg(H) - 0.014 * SinDeg(3 * eta) - 0.013 * SinDeg(E) + 0.007 * SinDeg(2 * eta);
    // The bracketed sums in the inclination and node are degrees and must stay inside Rad. The
    // node's sum is divided by the sine of the inclination, so a small tilt of the plane moves the
    // node by about twice as much.
    return {0.009904 - 0.00003422 * CosDeg(eta),
            0.10441 + 0.02321 * CosDeg(zeta) - 0.00401 * CosDeg(eta) - 0.0011 * CosDeg(2 * zeta) + 0.00013 * CosDeg(B) +
                0.00009 * CosDeg(zeta - eta),
            Rad(28.06 + (-0.747 + 0.62 * CosDeg(theta) + 0.315 * CosDeg(theta1) - 0.018 * CosDeg(A))),
            TurnRad(w_deg),
            Rad(168.83 + (-0.061 + 0.62 * SinDeg(theta) + 0.315 * SinDeg(theta1) - 0.018 * SinDeg(A)) / SinDeg(27.313)),
            Mod2Pi(Rad(Mod360(L_deg)) - TurnRad(w_deg))};
}

Elements IapetusElements(double jd)
{
    // Four time scales are in play: d and T start at this theory's epoch, Tp counts centuries from
    // JD 2415020.0 and dp counts days from JD 2411368.0. Each rate fits only its own variable.
    const double d = jd - 2409786.0;
    const double T = d / 36525.0;
    const double Tp = (jd - 2415020.0) / 36525.0;
    const double dp = jd - 2411368.0;
    const double e0 = 0.0288184 + 0.000575 * T;
    const double i0 = 18.45959 - 0.9555 * T - 0.072 * T * T + 0.0054 * T * T * T;
    const double N0 = Mod360(143.1294 - 3.797 * T + 0.116 * T * T + 0.008 * T * T * T);
    const double P0 = Mod360(352.905 + 11.65 * T);
    const double L0 = Mod360(76.19854 + 4.53795711 * d);
    const double theta = Mod360(4.367 - 0.195 * Tp);
    // A difference of two reduced angles can fall anywhere between -360 and 360. It is not reduced
    // again because it enters only sines and cosines with whole-number factors.
    const double phi = Mod360(267.263 + 1222.114 * Tp) - Mod360(91.796 + 0.562 * Tp);
    const double PT = Mod360(261.319 + 22.576974 * dp) - Mod360(277.102 + 0.001389 * dp);
    const double psi = Mod360(60.47 + 1.521 * Tp);
    const double G = Mod360(91.796 + 0.562 * Tp) - Mod360(146.819 - 3.918 * Tp);
    const double G2 = Mod360(277.102 + 0.001389 * dp) - Mod360(205.055 - 2.091 * Tp);
    const double w1 = L0 - P0;
    const double g = P0 - N0 - theta;
    const double g1 = P0 - N0 - psi;
    const double A1 = g1 - G2;
    const double A2 = PT + G2 - g1;
    const double A3 = 2 * (phi + G - g);
    const double A4 = g1 + 2 * w1 - PT - G2;
    const double A6 = w1 + 2 * (g1 - phi - G);
    const double A7 = 3 * phi + 2 * G - g;
    const double B1 = theta + 2 * (phi + G);
    const double B2 = w1 + g1 - PT - G2;
    const double B3 = 2 * (w1 + g - phi - G);
    const double B4 = g - phi - G;
    // The sum is the pericentre's shift multiplied by the eccentricity, so dividing by e0 turns it
    // back into degrees: the first term reaches 0.08077 / 0.0288184 = 2.80 degrees at T = 0. The
    // division relies on e0 staying well away from zero.
    const double w =
        TurnRad(P0 + (0.08077 * SinDeg(A1) + 0.03547 * SinDeg(A2) + 0.02139 * SinDeg(A3) + 0.01632 * SinDeg(A4) +
                      0.0138 * SinDeg(w1) - 0.00676 * SinDeg(A6) + 0.00028 * SinDeg(A7)) /
                         e0);
    // Likewise the sum is the node's shift multiplied by the sine of the inclination: the first
    // term reaches 0.04204 / sin 18.45959 = 0.133 degrees at T = 0.
    const double node = TurnRad(N0 + (0.04204 * SinDeg(B1) - 0.0142 * SinDeg(phi) + 0.00358 * SinDeg(psi + B2) +
                                      0.0028 * SinDeg(3 * phi + 2 * G) - 0.0012 * SinDeg(phi + 2 * G) -
                                      0.0006 * SinDeg(2 * phi) + 0.0003 * SinDeg(4 * phi + 2 * G)) /
                                         SinDeg(i0));
    // Stays in degrees, unlike w and node, which are already radians; Rad must be applied before w
    // is subtracted.
    const double mean_lon = L0 - 0.06312 * SinDeg(phi) - 0.04299 * SinDeg(B2) - 0.02231 * SinDeg(2 * (phi + G)) -
                            0.00789 * SinDeg(B3) + 0.0065 * SinDeg(B1);
    return {0.02380984 * (1 + 0.0009879 * CosDeg(B2) + 0.0000787 * CosDeg(B3)),
            e0 - 0.0014097 * CosDeg(A1) + 0.000619 * CosDeg(A2) + 0.0003733 * CosDeg(A3) + 0.0002849 * CosDeg(A4) +
                0.0002408 * CosDeg(w1) + 0.000118 * CosDeg(w1 + 2 * B4),
            Rad(i0 + 0.04204 * CosDeg(B1) + 0.0036 * CosDeg(psi + B2) + 0.00235 * CosDeg(psi + G2 + PT + w1 + g1) +
                0.0058 * CosDeg(3 * phi + 2 * G) - 0.0024 * CosDeg(phi + 2 * G)),
            w,
            node,
            Mod2Pi(Rad(mean_lon) - w)};
}

// Phoebe's elements measure its longitudes against its retrograde motion: the mean longitude
// L = node - (argument of pericentre + M) falls by 0.654 degrees a day (a 550-day period) and
// the longitude of pericentre is node - argument of pericentre. Turned into this library's
// convention (w = node + argument, M increasing), Phoebe moves retrograde as it does.
Elements PhoebeElements(double jd)
{
    const double t = (jd - 2433282.5) / 365.25;
    const double days = jd - 2433282.5;
    const double node = TurnRad(245.998 - 0.41353 * t);
    const double pericentre_retro = TurnRad(280.165 - 0.19586 * t);
    const double mean_lon_retro = TurnRad(277.872 - 0.6541068 * days);
    // At the epoch w = 2 x 245.998 - 280.165 = 211.831 degrees and M = 280.165 - 277.872 = 2.293
    // degrees. M grows because the falling mean longitude is subtracted; the retrograde sense is
    // carried by the inclination above 90 degrees.
    return {0.0865752,
            0.16326,
            Rad(173.949 - 0.02 * t),
            Mod2Pi(2 * node - pericentre_retro),
            node,
            Mod2Pi(pericentre_retro - mean_lon_retro)};
}

// ---- Uranus: epoch JD 2444239.5, every angle in radians ----

struct Argument {
    // Phase at the epoch and rate per day; Angle evaluates f0 + f1 d.
    double f0, f1;
};

struct Term {
    // One rotating vector of length c and direction f. A moon's z terms add up to eccentricity and
    // pericentre, its s terms to half-inclination and node.
    double c;
    Argument f;
};

// Arguments shared by several moons. A change here moves each moon whose lists name it: kZ3, for
// example, enters Umbriel, Titania and Oberon.
constexpr Argument kZ1{2.41, 4.727824e-5}, kZ2{2.07, 2.179316e-5}, kZ3{0.74, 1.580524e-5}, kZ4{0.43, 2.9363068e-6},
    kZ5{1.82, -0.0069008};
constexpr Argument kS1{0.40, -4.782474e-5}, kS2{0.59, -2.156628e-5}, kS3{1.75, -1.401373e-5}, kS4{4.21, -1.9713918e-6};

struct UranianMoon {
    double a;
    double L0, L_rate;
    // One coefficient for each argument of kA in UranianElements; the two arrays and the loop
    // there must keep the same length.
    double L_sin_A[3];
    // These only view the arrays below, which must therefore have static storage and be defined
    // before the moons that name them.
    std::span<const Term> z_terms, s_terms;
};

constexpr Term kMirandaZ[] = {
    {0.00131238, {0.61, 0.00015273}}, {-0.00012331, {0.15, 0.08606}}, {-0.0001941, {6.04, 0.709}}};
constexpr Term kMirandaS[] = {{0.03787171, {5.70, -0.000154449}}};
constexpr Term kArielZ[] = {{0.00118763, kZ1}, {0.00086159, kZ2}};
constexpr Term kArielS[] = {{0.00035825, kS1}, {0.00029008, kS2}};
constexpr Term kUmbrielZ[] = {
    {-0.00022795, kZ1}, {0.00390469, kZ2}, {0.00030917, kZ3}, {0.00022192, kZ4}, {0.00054923, {5.71, -0.01157}}};
constexpr Term kUmbrielS[] = {{0.0011136, kS2}, {0.00035014, kS3}};
constexpr Term kTitaniaZ[] = {{0.00093281, kZ3}, {0.00112089, kZ4}, {0.00079343, kZ5}};
constexpr Term kTitaniaS[] = {{0.00068572, kS3}, {0.00037832, kS4}};
constexpr Term kOberonZ[] = {{-0.00075868, kZ3}, {0.00139734, kZ4}, {-0.00098726, kZ5}};
constexpr Term kOberonS[] = {{-0.00059633, kS3}, {0.00045196, kS4}};

constexpr UranianMoon kMiranda{0.00086492, -0.23805158, 4.44519055, {0.02547217, -0.00308831, -0.0003181},
                               kMirandaZ,  kMirandaS};
constexpr UranianMoon kAriel{0.00127689, 3.09804641, 2.49295252, {-0.0018605, 0.00021999, 0.0}, kArielZ, kArielS};
constexpr UranianMoon kUmbriel{0.00170811, 2.28540169, 1.51614811, {0.00066057, 0.0, 0.0}, kUmbrielZ, kUmbrielS};
constexpr UranianMoon kTitania{0.00291388, 0.85635879, 0.72171851, {0.0, 0.0, 0.0}, kTitaniaZ, kTitaniaS};
constexpr UranianMoon kOberon{0.00390059, -0.9155918, 0.46669212, {0.0, 0.0, 0.0}, kOberonZ, kOberonS};

double Angle(const Argument& f, double d)
{
    return Mod2Pi(f.f0 + f.f1 * d);
}

// The terms are added as complex numbers, not as separate amplitudes and angles, so terms partly
// cancel or reinforce according to their phases. An empty list gives 0.
std::complex<double> SumTerms(std::span<const Term> terms, double d)
{
    std::complex<double> sum = 0.0;
    for (const Term& term : terms)
        sum += std::polar(term.c, Angle(term.f, d));
    return sum;
}

Elements UranianElements(const UranianMoon& moon, double jd)
{
    const double d = jd - 2444239.5;
    const Argument kA[3] = {{1.32, -0.000218167}, {2.64, -0.000436336}, {3.97, -0.000654502}};
    // L is not reduced while it grows with d; Mod2Pi in the return statement does that once for M.
    double L = moon.L0 + moon.L_rate * d;
    for (int k = 0; k < 3; ++k)
        L += moon.L_sin_A[k] * std::sin(Angle(kA[k], d));
    const std::complex<double> z = SumTerms(moon.z_terms, d);
    const std::complex<double> s = SumTerms(moon.s_terms, d);
    const double w = std::arg(z);
    // The length of z is e and its direction w; the length of s is the sine of half the
    // inclination and its direction the node. Miranda's single s term gives a constant 2 asin
    // 0.03787171 = 0.07576 rad, about 4.34 degrees. w and node lie in -pi..pi, and only M is
    // reduced to 0..2 pi.
    return {moon.a, std::abs(z), 2 * std::asin(std::abs(s)), w, std::arg(s), Mod2Pi(L - w + kHalfTurn)};
}

// ---- Jupiter: positions from d = JD - 2443000.5, angles in degrees ----

struct GalileanArguments {
    // All in degrees. The numbered fields belong to the moon of that number, yet each moon's
    // series also uses its neighbours' values, so the whole set is computed for every call.
    double l1, l2, l3, l4, P3, P4, O1, O2, O3, O4, Psi, G, G_prime;
};

GalileanArguments GalileanArgumentsAt(double jd)
{
    const double d = jd - 2443000.5;
    // The first three longitudes are locked by the Laplace resonance, l1 - 3 l2 + 2 l3 = 180
    // degrees apart from whole turns: 106.07859 - 527.201361 + 241.122771 = -180, and the rates
    // cancel in the same way. Changing one of these constants alone breaks the lock, and the moons
    // slowly drift out of their true arrangement.
    return {Mod360(106.07859 + 203.4889553630643 * d),
            Mod360(175.733787 + 101.3747245566245 * d),
            Mod360(120.5613855 + 50.31760915340462 * d),
            Mod360(84.455823 + 21.57107087517961 * d),
            Mod360(187.550171 + 0.00712408 * d),
            Mod360(335.309254 + 0.00183939 * d),
            Mod360(308.365749 - 0.1328061 * d),
            Mod360(100.438938 - 0.03261535 * d),
            Mod360(118.908928 - 0.00717678 * d),
            Mod360(322.746564 - 0.00176018 * d),
            Mod360(316.500101 - 2.48e-6 * d),
            Mod360(184.415351 + 0.17356902 * d),
            Mod360(30.2380210168 + 0.08309256178969453 * d)};
}

// S (radians) corrects the longitude l (degrees) measured from Psi, R the radius, Z the height.
void GalileanPosition(double a, double l_deg, double Psi_deg, double S, double R, double Z, double* x, double* y,
                      double* z)
{
    // S is already in radians, so only the longitude difference is converted.
    const double L = S + Rad(l_deg - Psi_deg);
    // The height is scaled by a and not by this corrected radius. Io's R stays within 0.0041279,
    // so its r runs from 0.0028077 to 0.0028310.
    const double r = a * (1 + R);
    *x = r * std::cos(L);
    *y = r * std::sin(L);
    *z = a * Z;
}

// Sine of S (radians) plus an angle in degrees.
double SinShifted(double S, double degrees)
{
    // Lets the height series use the corrected longitude; the mean one would put the moon slightly
    // off its tilted orbit.
    return std::sin(S + Rad(degrees));
}

}  // namespace

void PhobosOrbit(double jd, double* a, double* e, double* i, double* w, double* node, double* M)
{
    const double d = jd - 2441266.5;
    const double y = d / 365.25;
    // The square term speeds the mean longitude up with the years and counts in y, not d. At
    // 1128.844556 degrees a day Phobos goes round in 7.65 hours, so a small error in the date
    // shows quickly.
    const MarsMoonAngles angles{327.9 - 0.43533 * d, 47.39 - 0.0014 * y, 278.96 + 0.43526 * d,
                                232.41 + 1128.844556 * d + 0.00124 * y * y};
    Deliver(MarsMoonElements(6.26974e-5, 0.015, 1.1, angles), a, e, i, w, node, M);
}

void DeimosOrbit(double jd, double* a, double* e, double* i, double* w, double* node, double* M)
{
    const double d = jd - 2441266.5;
    const double y = d / 365.25;
    // The sine argument runs at the node's rate, -0.01801 degrees a day. At the epoch the term is
    // -0.27 x sin 196.55 = 0.077, so the mean longitude starts at 29.037 degrees.
    const MarsMoonAngles angles{240.38 - 0.01801 * d, 46.37 - 0.0014 * y, 111.7 + 0.01798 * d,
                                28.96 + 285.161888 * d - 0.27 * SinDeg(196.55 - 0.01801 * d)};
    Deliver(MarsMoonElements(0.000156828, 0.0004, 1.79, angles), a, e, i, w, node, M);
}

void IoXYZ(double jd, double* x, double* y, double* z)
{
    const GalileanArguments g = GalileanArgumentsAt(jd);
    // The sines take degrees but the coefficients are radians. S must be known before Z, which
    // uses the longitude corrected by it.
    const double S = 0.0082363 * SinDeg(2 * (g.l1 - g.l2)) - 0.0005596 * SinDeg(g.P3 - g.P4);
    const double R = -0.0041279 * CosDeg(2 * (g.l1 - g.l2));
    const double Z = 0.0007038 * SinShifted(S, g.l1 - g.O1);
    GalileanPosition(0.002819347, g.l1, g.Psi, S, R, Z, x, y, z);
}

void EuropaXYZ(double jd, double* x, double* y, double* z)
{
    const GalileanArguments g = GalileanArgumentsAt(jd);
    // The leading coefficient, 0.018564 rad, shifts Europa by up to 1.06 degrees along its orbit.
    const double S = -0.018564 * SinDeg(g.l1 - g.l2) + 0.0007571 * SinDeg(g.P3 + g.l1 - 2 * g.l2) +
                     0.0006394 * SinDeg(g.l2 - g.P3) + 0.0004159 * SinDeg(g.P4 + g.l1 - 2 * g.l2) +
                     0.0003451 * SinDeg(g.l2 - g.P4) + 0.0003172 * SinDeg(g.G);
    const double R = 0.0093748 * CosDeg(g.l1 - g.l2) - 0.0003187 * CosDeg(g.l2 - g.P3);
    const double Z = 0.0081575 * SinShifted(S, g.l2 - g.O2) + 0.0004512 * SinShifted(S, g.l2 - g.O3) -
                     0.0003286 * SinShifted(S, g.l2 - g.Psi);
    GalileanPosition(0.004485872, g.l2, g.Psi, S, R, Z, x, y, z);
}

void GanymedeXYZ(double jd, double* x, double* y, double* z)
{
    const GalileanArguments g = GalileanArgumentsAt(jd);
    const double S = 0.0029387 * SinDeg(g.l3 - g.P3) + 0.00158 * SinDeg(g.l3 - g.P4) - 0.0012038 * SinDeg(g.l2 - g.l3) +
                     0.0006558 * SinDeg(g.P3 - g.P4) + 0.0003218 * SinDeg(2 * (g.l3 - g.l4));
    const double R = -0.0014691 * CosDeg(g.l3 - g.P3) + 0.0006333 * CosDeg(g.l2 - g.l3);
    const double Z = 0.0032387 * SinShifted(S, g.l3 - g.O3) - 0.0016876 * SinShifted(S, g.l3 - g.Psi) +
                     0.0006871 * SinShifted(S, g.l3 - g.O4);
    GalileanPosition(0.007155352, g.l3, g.Psi, S, R, Z, x, y, z);
}

void CallistoXYZ(double jd, double* x, double* y, double* z)
{
    const GalileanArguments g = GalileanArgumentsAt(jd);
    // The Psi term is almost constant, as Psi moves by only 2.48e-6 degrees a day.
    const double S = 0.0145573 * SinDeg(g.l4 - g.P4) - 0.0006112 * SinDeg(g.P3 - g.P4) - 0.0005605 * SinDeg(g.G_prime) -
                     0.000484 * SinDeg(2 * (g.Psi - 13.470395)) - 0.0003318 * SinDeg(g.l4 - g.P3);
    const double R = -0.0073328 * CosDeg(g.l4 - g.P4);
    const double Z = -0.0076439 * SinShifted(S, g.l4 - g.Psi) + 0.00443 * SinShifted(S, g.l4 - g.O4) -
                     0.0005075 * SinShifted(S, g.l4 - g.O3);
    GalileanPosition(0.012585436, g.l4, g.Psi, S, R, Z, x, y, z);
}

void MimasOrbit(double jd, double* a, double* e, double* i, double* w, double* node, double* M)
{
    Deliver(InnerSaturnElements(kMimas, jd), a, e, i, w, node, M);
}

void EnceladusOrbit(double jd, double* a, double* e, double* i, double* w, double* node, double* M)
{
    Deliver(InnerSaturnElements(kEnceladus, jd), a, e, i, w, node, M);
}

void TethysOrbit(double jd, double* a, double* e, double* i, double* w, double* node, double* M)
{
    Deliver(InnerSaturnElements(kTethys, jd), a, e, i, w, node, M);
}

void DioneOrbit(double jd, double* a, double* e, double* i, double* w, double* node, double* M)
{
    Deliver(InnerSaturnElements(kDione, jd), a, e, i, w, node, M);
}

void RheaOrbit(double jd, double* a, double* e, double* i, double* w, double* node, double* M)
{
    Deliver(RheaElements(jd), a, e, i, w, node, M);
}

void TitanOrbit(double jd, double* a, double* e, double* i, double* w, double* node, double* M)
{
    Deliver(TitanElements(jd), a, e, i, w, node, M);
}

void HyperionOrbit(double jd, double* a, double* e, double* i, double* w, double* node, double* M)
{
    Deliver(HyperionElements(jd), a, e, i, w, node, M);
}

void IapetusOrbit(double jd, double* a, double* e, double* i, double* w, double* node, double* M)
{
    Deliver(IapetusElements(jd), a, e, i, w, node, M);
}

void PhoebeOrbit(double jd, double* a, double* e, double* i, double* w, double* node, double* M)
{
    Deliver(PhoebeElements(jd), a, e, i, w, node, M);
}

void MirandaOrbit(double jd, double* a, double* e, double* i, double* w, double* node, double* M)
{
    Deliver(UranianElements(kMiranda, jd), a, e, i, w, node, M);
}

void ArielOrbit(double jd, double* a, double* e, double* i, double* w, double* node, double* M)
{
    Deliver(UranianElements(kAriel, jd), a, e, i, w, node, M);
}

void UmbrielOrbit(double jd, double* a, double* e, double* i, double* w, double* node, double* M)
{
    Deliver(UranianElements(kUmbriel, jd), a, e, i, w, node, M);
}

void TitaniaOrbit(double jd, double* a, double* e, double* i, double* w, double* node, double* M)
{
    Deliver(UranianElements(kTitania, jd), a, e, i, w, node, M);
}

void OberonOrbit(double jd, double* a, double* e, double* i, double* w, double* node, double* M)
{
    Deliver(UranianElements(kOberon, jd), a, e, i, w, node, M);
}

void TritonOrbit(double jd, double* a, double* e, double* i, double* w, double* node, double* M)
{
    const double days = jd - 2433282.5;
    // The orbit is a circle and has no pericentre, so w is set equal to the node: the argument of
    // pericentre is then 0 and M counts from the node. The node's rate is per year, M's is per
    // day.
    const double node_rad = TurnRad(151.401 + 0.57806 * days / 365.25);
    Deliver({0.002368266, 0.0, Rad(158.996), node_rad, node_rad, TurnRad(200.913 + 61.2588532 * days)}, a, e, i, w,
            node, M);
}

void NereidOrbit(double jd, double* a, double* e, double* i, double* w, double* node, double* M)
{
    const double days = jd - 2433680.5;
    const double T = days / 36525.0;
    // A slowly turning angle in degrees, not the pericentre distance that q means in Kepler.h.
    const double q = Mod360(289.2 + 2.68 * T);
    // The sines of 2 q and 4 q make pericentre and node swing about their steady drift. At the
    // epoch q = 289.2 gives w = 298.0 and node = 313.9 degrees. M advances 0.999552 degrees a day,
    // one orbit in about 360.2 days.
    Deliver({0.036868, 0.74515, Rad(10.041), TurnRad(q - (19.25 * SinDeg(2 * q) + 3.23 * SinDeg(4 * q))),
             TurnRad(329.3 - 2.4 * T + 19.7 * SinDeg(2 * q) - 3.3 * SinDeg(4 * q)), TurnRad(358.91 + 0.999552 * days)},
            a, e, i, w, node, M);
}

void CharonOrbit(double jd, double* a, double* e, double* i, double* w, double* node, double* M)
{
    // A circle as for Triton, with w equal to the node, but the node is fixed and already within
    // one turn, so it needs no reduction. M completes a turn in 360 / 56.3625 = 6.387 days.
    const double node_rad = Rad(223.7);
    Deliver({0.00012788, 0.0, Rad(94.3), node_rad, node_rad, TurnRad(78.6 + 56.3625 * (jd - 2445000.5))}, a, e, i, w,
            node, M);
}
