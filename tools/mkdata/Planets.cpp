// Planet element tables.  The mean elements are those of J. L. Simon et al. (1994), as
// tabulated by J. Meeus (Astronomical Algorithms, table 31.A, mean equinox of date); Pluto's
// are E. M. Standish's for 1800-2050 (J2000 ecliptic), reduced here to the equinox of 1980.
#include "Planets.h"

#include "Format.h"
#include "Sky.h"
#include "Sources.h"

#include <cmath>

namespace {

// General precession in longitude, degrees per Julian century.
constexpr double kPrecessionPerCentury = 5029.0966 / 3600.0;
// In days; the periods in plt_orbs.dat are expressed in this year.
constexpr double kTropicalYear = 365.24219;

// What the element tables lack: how a body is drawn, and its size and brightness.
struct PlanetFacts {
    int id;
    const char* name;
    int glyph;             // star-glyph code of its symbol (a smaller code draws a bigger glyph)
    double radius_km;      // equatorial radius (IAU WGCCRE 2015)
    double magnitude_1au;  // visual magnitude at 1 AU from the Sun and the Earth
};
// Looked up as id - 101, so the rows must stay in id order without gaps.
const PlanetFacts kFacts[] = {
    {101, "Mercury", 32, 2440.53, -0.42}, {102, "Venus", 28, 6051.8, -4.40},    {103, "Earth", 30, 6378.1366, -3.86},
    {104, "Mars", 32, 3396.19, -1.52},    {105, "Jupiter", 28, 71492.0, -9.40}, {106, "Saturn", 33, 60268.0, -8.88},
    {107, "Uranus", 43, 25559.0, -7.19},  {108, "Neptune", 48, 24764.0, -6.87}, {109, "Pluto", 61, 1188.3, -1.0}};

constexpr double kAuKm = 149597870.7;
constexpr int kTraceColour = 70;

// Pluto, J2000 ecliptic and equinox: value at J2000 and rate per Julian century.
struct PlutoElement {
    double at_j2000, per_century;
};
// Angles are in degrees and the axis in astronomical units. The perihelion is a longitude, so the
// node must be subtracted to get the argument.
const PlutoElement kPlutoA{39.48211675, -0.00031596}, kPlutoE{0.24882730, 0.00005170}, kPlutoI{17.14001206, 0.00004818},
    kPlutoL{238.92903833, 145.20780515}, kPlutoPeri{224.06891629, -0.04062942}, kPlutoNode{110.30393684, -0.01183482};

// fmod keeps the sign of its input, so negative remainders are lifted by a turn: -30 becomes 330,
// and 725 becomes 5.
double wrap360(double degrees)
{
    double w = std::fmod(degrees, 360.0);
    return w < 0 ? w + 360.0 : w;
}

// Twice the angle of the radius seen from 1 AU, in arcseconds: the Earth's 6378.1366 km give about
// 17.59.
double diameter_arcsec_at_1au(double radius_km)
{
    return 2.0 * std::atan(radius_km / kAuKm) / kDegToRad * 3600.0;
}

// Writes a body's two lines: eight fields up to the axis, then five from the inclination on.
// Longitudes and the node may come in unreduced and are wrapped here; the inclination is written
// as given.
std::string body_lines(const PlanetFacts& facts, double period, double epoch_long, double peri_long, double ecc,
                       double axis, double incl, double node)
{
    return strf("%s %d %d %.6f %.6f %.6f %.8f %.8f\n%.6f %.6f %.4f %e %d\n", facts.name, facts.id, facts.glyph, period,
                wrap360(epoch_long), wrap360(peri_long), ecc, axis, incl, wrap360(node),
                diameter_arcsec_at_1au(facts.radius_km), facts.magnitude_1au, kTraceColour);
}

}  // namespace

// These refer to the fixed J2000 ecliptic, unlike planet_mean_elements, whose angles follow the
// equinox of date, so the two sets cannot be compared without precessing one. The square and cubic
// terms are zero.
MeanElements pluto_mean_elements()
{
    const auto cubic = [](const PlutoElement& e) { return Cubic{e.at_j2000, e.per_century, 0, 0}; };
    return {"Pluto",          109, cubic(kPlutoL), cubic(kPlutoA), cubic(kPlutoE), cubic(kPlutoI), cubic(kPlutoNode),
            cubic(kPlutoPeri)};
}

// Each row holds mean longitude, axis, eccentricity, inclination, node and perihelion longitude,
// as cubics in Julian centuries from J2000. The Earth's zero inclination and node follow from
// measuring against its own orbit.
const std::array<MeanElements, 8>& planet_mean_elements()
{
    static const std::array<MeanElements, 8> kElements = {{
        {"Mercury",
         101,
         {252.250906, 149474.0722491, 0.00030350, 0.000000018},
         {0.387098310, 0, 0, 0},
         {0.20563175, 0.000020407, -0.0000000283, -0.00000000018},
         {7.004986, 0.0018215, -0.00001810, 0.000000056},
         {48.330893, 1.1861883, 0.00017542, 0.000000215},
         {77.456119, 1.5564776, 0.00029544, 0.000000009}},
        {"Venus",
         102,
         {181.979801, 58519.2130302, 0.00031014, 0.000000015},
         {0.723329820, 0, 0, 0},
         {0.00677192, -0.000047765, 0.0000000981, 0.00000000046},
         {3.394662, 0.0010037, -0.00000088, -0.000000007},
         {76.679920, 0.9011206, 0.00040618, -0.000000093},
         {131.563703, 1.4022288, -0.00107618, -0.000005678}},
        {"Earth",
         103,
         {100.466457, 36000.7698278, 0.00030322, 0.000000020},
         {1.000001018, 0, 0, 0},
         {0.01670863, -0.000042037, -0.0000001267, 0.00000000014},
         {0, 0, 0, 0},
         {0, 0, 0, 0},
         {102.937348, 1.7195366, 0.00045688, -0.000000018}},
        {"Mars",
         104,
         {355.433000, 19141.6964471, 0.00031052, 0.000000016},
         {1.523679342, 0, 0, 0},
         {0.09340065, 0.000090484, -0.0000000806, -0.00000000025},
         {1.849726, -0.0006011, 0.00001276, -0.000000007},
         {49.558093, 0.7720959, 0.00001557, 0.000002267},
         {336.060234, 1.8410449, 0.00013477, 0.000000536}},
        {"Jupiter",
         105,
         {34.351519, 3036.3027748, 0.00022330, 0.000000037},
         {5.202603209, 0.0000001913, 0, 0},
         {0.04849793, 0.000163225, -0.0000004714, -0.00000000201},
         {1.303267, -0.0054965, 0.00000466, -0.000000002},
         {100.464407, 1.0209774, 0.00040315, 0.000000404},
         {14.331207, 1.6126352, 0.00103042, -0.000004464}},
        {"Saturn",
         106,
         {50.077444, 1223.5110686, 0.00051908, -0.000000030},
         {9.554909192, -0.0000021390, 0.000000004, 0},
         {0.05554814, -0.000346641, -0.0000006436, 0.00000000340},
         {2.488879, -0.0037362, -0.00001519, 0.000000087},
         {113.665503, 0.8770880, -0.00012176, -0.000002249},
         {93.057237, 1.9637613, 0.00083753, 0.000004928}},
        {"Uranus",
         107,
         {314.055005, 429.8640561, 0.00030390, 0.000000026},
         {19.218446062, -0.0000000372, 0.00000000098, 0},
         {0.04638122, -0.000027293, 0.0000000789, 0.00000000024},
         {0.773197, 0.0007744, 0.00003749, -0.000000092},
         {74.005957, 0.5211278, 0.00133947, 0.000018484},
         {173.005291, 1.4863790, 0.00021406, 0.000000434}},
        {"Neptune",
         108,
         {304.348665, 219.8833092, 0.00030882, 0.000000018},
         {30.110386869, -0.0000001663, 0.00000000069, 0},
         {0.00945575, 0.000006033, 0.0, -0.00000000005},
         {1.769953, -0.0093082, -0.00000708, 0.000000027},
         {131.784057, 1.1022039, 0.00025952, -0.000000637},
         {48.120276, 1.4262957, 0.00038434, 0.000000020}},
    }};
    return kElements;
}

// Moves the zero point back one century, from J2000 to 1900 January 0.5, exactly 36525 days
// earlier. At T = 1 the new coefficients add up to c[0], the J2000 value.
Cubic cubic_from_1900(const Cubic& c)
{
    // p(T - 1) expanded in powers of T.
    return Cubic{c[0] - c[1] + c[2] - c[3], c[1] - 2 * c[2] + 3 * c[3], c[2] - 3 * c[3], c[3]};
}

// Horner's scheme; `t` must be counted from the same epoch as the coefficients, in centuries.
double evaluate(const Cubic& c, double t)
{
    return c[0] + t * (c[1] + t * (c[2] + t * c[3]));
}

// Writes eight lines for each planet: a title, six rows of coefficients and an end line.
std::string orbeltab_file()
{
    std::string out;
    for (const MeanElements& p : planet_mean_elements()) {
        // The Earth has no block here, which leaves seven planets.
        if (p.id == 103)
            continue;
        out += strf("%s: mean elements of date, T from 1900 Jan 0.5\n", p.name);
        // The table wants the argument of perihelion, so the node is taken off term by term:
        // Mercury's constant becomes 77.456119 - 48.330893 = 29.125226 before the change of epoch.
        Cubic argument;
        for (int k = 0; k < 4; ++k)
            argument[size_t(k)] = p.peri[size_t(k)] - p.node[size_t(k)];
        // The row order is that of the file and differs from the structure's: the argument comes
        // before the node.
        for (const Cubic* element : std::array<const Cubic*, 6>{&p.L, &p.a, &p.e, &p.i, &argument, &p.node}) {
            Cubic c = cubic_from_1900(*element);
            out += strf("%.10f %.10f %.12g %.12g\n", c[0], c[1], c[2], c[3]);
        }
        out += strf("end of %s\n", p.name);
    }
    return out;
}

// Evaluates the elements at the 1980 epoch and writes all nine planets in id order, two lines
// each.
std::string plt_orbs_file()
{
    // Must agree with the type and version build_planets passes to text_file, or check_tree
    // reports the header.
    std::string out = "7 3\n";
    // Centuries from J2000, negative for 1980: about -0.2.
    double t = (kJdEpoch1980 - kJdJ2000) / 36525.0;
    for (const MeanElements& p : planet_mean_elements()) {
        const PlanetFacts& facts = kFacts[p.id - 101];
        // Sidereal period from the mean motion, in tropical years.
        double motion = p.L[1] - kPrecessionPerCentury;
        // The rate is in degrees a century, so 36000 over it gives Julian years, then turned into
        // tropical ones. The equinox's own motion was taken off first; for the Earth this leaves
        // 1.000039, the sidereal year.
        double period = 36000.0 / motion * 365.25 / kTropicalYear;
        out += body_lines(facts, period, evaluate(p.L, t), evaluate(p.peri, t), evaluate(p.e, t), evaluate(p.a, t),
                          evaluate(p.i, t), evaluate(p.node, t));
        // Pluto has no row in planet_mean_elements, so it is added straight after Neptune to keep
        // the file in id order.
        if (p.id == 108) {
            // Pluto: J2000 elements at the epoch, turned to the ecliptic and equinox of 1980.
            auto at = [t](const PlutoElement& e) { return e.at_j2000 + e.per_century * t; };
            // The precession works on the argument of perihelion, so the longitude is split here
            // and put together again afterwards.
            OrbitAngles j2000{at(kPlutoI), at(kPlutoNode), at(kPlutoPeri) - at(kPlutoNode)};
            OrbitAngles of_date = precess_orbit_angles(j2000, kJdEpoch1980);
            double peri_of_date = of_date.node_deg + of_date.arg_peri_deg;
            // The distance from perihelion does not depend on the equinox, so the J2000 value can
            // be added to the 1980 perihelion to give the longitude at the epoch.
            double mean_anomaly = at(kPlutoL) - at(kPlutoPeri);
            // The program advances Pluto's mean anomaly by 2π a period: the anomalistic period.
            double pluto_period = 36000.0 / (kPlutoL.per_century - kPlutoPeri.per_century) * 365.25 / kTropicalYear;
            // Eccentricity and axis describe the orbit's shape and size, so turning the reference
            // plane leaves them unchanged.
            out += body_lines(kFacts[8], pluto_period, peri_of_date + mean_anomaly, peri_of_date, at(kPlutoE),
                              at(kPlutoA), of_date.incl_deg, of_date.node_deg);
        }
    }
    return out;
}

// kPlanetElements must already be in tree.sources, as add_file reports a source it cannot find.
void build_planets(DataTree& tree, Report& report)
{
    OutputFile orbs = text_file("data2/pltorbel/plt_orbs.dat", plt_orbs_file(), 7, 3);
    orbs.sources = {kPlanetElements};
    orbs.contents = "9 planets, Mercury 101 to Pluto 109, elements at 1980 January 0.0";
    add_file(tree, orbs, report);
    // No header type is given, because this text opens with a planet's title line instead of two
    // numbers.
    OutputFile table = text_file("data2/pltorbel/orbeltab.dat", orbeltab_file());
    table.sources = {kPlanetElements};
    table.contents = "cubic mean elements of Mercury, Venus, Mars, Jupiter, Saturn, Uranus and Neptune";
    add_file(tree, table, report);
}
