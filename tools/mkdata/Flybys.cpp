// The fly-by file (see Flybys.h).
#include "Flybys.h"

#include "Format.h"
#include "Sources.h"
#include "Spacecraft.h"

#include "Astronomy/J2000/Kepler.h"

#include <array>
#include <cmath>
#include <cstring>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180;
constexpr double kKmPerAu = 149597870.7;
constexpr double kGauss = 0.01720209895;

using Vec = std::array<double, 3>;

// Published closest approaches (NASA/JPL Voyager mission pages and the NSSDCA mission
// summaries; times are the craft's, UTC).
const std::vector<Flyby_fact> kFacts = {
    {"Voyager 1", "Jupiter", 1979, 3, 5, 12, 5, 348890},  {"Voyager 1", "Saturn", 1980, 11, 12, 23, 46, 184300},
    {"Voyager 2", "Jupiter", 1979, 7, 9, 22, 29, 721670}, {"Voyager 2", "Saturn", 1981, 8, 26, 3, 24, 161000},
    {"Voyager 2", "Uranus", 1986, 1, 24, 17, 59, 107000}, {"Voyager 2", "Neptune", 1989, 8, 25, 3, 56, 29240},
};

// The planets' masses in solar masses, with their moons (IAU 2015 nominal values of the
// reciprocal masses).
double solar_masses(int planet_id)
{
    switch (planet_id) {
    case 105: return 1 / 1047.348644;
    case 106: return 1 / 3497.9018;
    case 107: return 1 / 22902.98;
    case 108: return 1 / 19412.26;
    default: return 0;
    }
}

Vec cross(const Vec& a, const Vec& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double dot(const Vec& a, const Vec& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
Vec unit(const Vec& v)
{
    const double n = std::sqrt(dot(v, v));
    return {v[0] / n, v[1] / n, v[2] / n};
}

struct Hyperbola {
    double q, e, i, node, peri;  // AU, degrees
};

// The hyperbola of pericentre q about a body of gravity constant gm whose incoming asymptote
// runs along v_in, turned in the plane of v_in and v_out.
Hyperbola hyperbola_of(const Vec& v_in, const Vec& v_out, double q, double gm)
{
    const double v2 = dot(v_in, v_in);
    Hyperbola h{q, 1 + q * v2 / gm, 0, 0, 0};
    const Vec pole = unit(cross(v_in, v_out));
    const Vec u = unit(v_in);
    // The pericentre lies the angle acos(1/e) back from the incoming direction.
    const double c = 1 / h.e, s = std::sqrt(1 - c * c);
    const Vec pole_x_u = cross(pole, u);
    const Vec peri{c * u[0] - s * pole_x_u[0], c * u[1] - s * pole_x_u[1], c * u[2] - s * pole_x_u[2]};
    h.i = std::acos(pole[2]) / kDeg;
    const Vec node{-pole[1], pole[0], 0};
    const Vec n_hat = unit(node);
    h.node = std::fmod(std::atan2(n_hat[1], n_hat[0]) / kDeg + 360, 360);
    h.peri = std::fmod(std::atan2(dot(peri, cross(pole, n_hat)), dot(peri, n_hat)) / kDeg + 360, 360);
    return h;
}

const CraftEncounter* encounter_of(const std::vector<CraftEncounter>& all, const Flyby_fact& fact)
{
    for (const CraftEncounter& e : all)
        if (e.craft == fact.craft && e.planet == fact.planet)
            return &e;
    return nullptr;
}

// The name field: 16 characters, the name ended by ";".
std::string name_field(const char* craft)
{
    std::string field = std::string(craft) + ";";
    field.resize(16, ' ');
    return field;
}

}  // namespace

const std::vector<Flyby_fact>& flyby_facts()
{
    return kFacts;
}

std::string flybys_text(Report& report)
{
    const std::vector<CraftEncounter> encounters = craft_encounters(report);
    std::string text = "31 1\n";
    for (const Flyby_fact& fact : kFacts) {
        const CraftEncounter* e = encounter_of(encounters, fact);
        if (!e) {
            report.fail(strf("flybys.dat: no cruise arcs of %s at %s", fact.craft, fact.planet));
            continue;
        }
        const double mass = solar_masses(e->planet_id);
        const double q = fact.distance_km / kKmPerAu;
        const Hyperbola h = hyperbola_of(e->v_in, e->v_out, q, mass * kGauss * kGauss);
        const double day = fact.day + (fact.hour + fact.minute / 60.0) / 24;
        const double v_inf_km_s = std::sqrt(dot(e->v_in, e->v_in)) * kKmPerAu / 86400;
        // a is written as -q: the reader takes a negative a as the pericentre distance.  The four
        // fields after the date are kept by the reader and not used: the distance in km, the
        // speed far from the planet (km/s), the eccentricity and 0.
        text += strf("%.10f %.6f %.4f %.4f %.4f 0 %d/%d/%.6f %.0f %.3f %.6f 0 %.10e %d %s\n", -q, h.e, h.i, h.peri,
                     h.node, fact.year, fact.month, day, fact.distance_km, v_inf_km_s, h.e, mass, e->planet_id,
                     name_field(fact.craft).c_str());
    }
    return text;
}

void build_flybys(DataTree& tree, Report& report)
{
    OutputFile file = text_file("data2/genorbs/flybys.dat", flybys_text(report), 31, 1);
    file.sources = {kPlanetElements, kEncounters};
    file.contents = "six passages of the Voyagers by Jupiter, Saturn, Uranus and Neptune: planet-centred hyperbolas "
                    "through the published closest approaches, their plane and approach direction from the "
                    "cruise arcs of the craft files (approximate: the arcs join the planets' places at 0h of the "
                    "encounter days)";
    add_file(tree, file, report);
}
