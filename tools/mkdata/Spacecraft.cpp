// Spacecraft element files and traces (see Spacecraft.h).  Places are worked out on the
// ecliptic and equinox of J2000; each segment's elements are given on the equinox of its epoch
// (the planets' frame in the program is the equinox of date), turned by the general precession
// in longitude.
#include "Spacecraft.h"

#include "Format.h"
#include "Planets.h"
#include "SmallBodies.h"
#include "Sources.h"

#include "Astronomy/Frames.h"
#include "Astronomy/J2000/Kepler.h"
#include "Astronomy/Orbits.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180;
constexpr double kJ2000 = 2451545.0;
constexpr double kGm = Sun_gm;                         // AU³ / day²
constexpr double kObliquityJ2000 = 23.4392911 * kDeg;  // of the ecliptic of J2000
constexpr double kPrecessionPerYear = 50.29 / 3600.0;  // general precession in longitude, degrees
constexpr int kTracePointsMax = 199;                   // the reader keeps lines read less one

using Vec = std::array<double, 3>;

Vec operator-(const Vec& a, const Vec& b)
{
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
Vec operator*(double k, const Vec& a)
{
    return {k * a[0], k * a[1], k * a[2]};
}
double dot(const Vec& a, const Vec& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
double norm(const Vec& a)
{
    return std::sqrt(dot(a, a));
}
Vec cross(const Vec& a, const Vec& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// A vector turned about the ecliptic pole by `degrees` of longitude.
Vec turned(const Vec& v, double degrees)
{
    const double c = std::cos(degrees * kDeg), s = std::sin(degrees * kDeg);
    return {c * v[0] - s * v[1], s * v[0] + c * v[1], v[2]};
}

double years_from_j2000(double jd)
{
    return (jd - kJ2000) / 365.25;
}

// The place on an orbit of elements referred to the ecliptic and equinox of J2000 (angles in
// degrees, q in AU, the time of perihelion as a Julian date).
Vec conic_place(double q, double e, double i, double node, double peri, double perihelion_jd, double jd)
{
    const double m = MeanMotion(kGm, q, e) * (jd - perihelion_jd);
    double x = 0, y = 0, z = 0;
    OrbitToXYZ(q, e, i * kDeg, peri * kDeg, node * kDeg, m, &x, &y, &z);
    return {x, y, z};
}

// A planet's place from its mean elements of date, brought to the equinox of J2000.
Vec planet_place(int id, double jd)
{
    for (const MeanElements& p : planet_mean_elements()) {
        if (p.id != id)
            continue;
        const double t = (jd - kJ2000) / 36525;
        const double a = evaluate(p.a, t), e = evaluate(p.e, t);
        const double node = evaluate(p.node, t), peri = evaluate(p.peri, t);
        const double mean_anomaly = std::remainder(evaluate(p.L, t) - peri, 360.0);
        const double q = a * (1 - e);
        const double n = MeanMotion(kGm, q, e);
        const Vec of_date = conic_place(q, e, evaluate(p.i, t), node, peri - node, jd - mean_anomaly * kDeg / n, jd);
        return turned(of_date, -kPrecessionPerYear * years_from_j2000(jd));
    }
    return {};
}

// A small body of the JPL Small-Body Database (as the comet and asteroid sources give it):
// ecliptic elements of J2000, a mean anomaly at an epoch or a time of perihelion.
struct Small_body {
    const char* name;
    double a, e, i, node, peri, mean_anomaly, epoch_jd;
};
// Asteroids: a, e, i, Ω, ω, M at MJD 59800; Halley (a from q / (1 - e)) at perihelion.
constexpr Small_body kHalley{"Halley",
                             0.585978111516909 / (1 - 0.967142908462304),
                             0.967142908462304,
                             162.262690579161,
                             58.42008097656843,
                             111.3324851045177,
                             0,
                             2446467.395317050925};
// Grigg-Skjellerup by its elements of the 1992 return (the comet's orbit changes too much
// between returns for the database's later elements): perihelion 1992 July 24.98.
constexpr Small_body kGriggSkjellerup{"Grigg-Skjellerup", 0.9946 / (1 - 0.6644), 0.6644, 21.10, 212.63, 359.27, 0,
                                      2448828.48};
constexpr Small_body kGaspra{"Gaspra",          2.209467595190084, 0.1734265965197229, 4.105636586546742,
                             253.0083953912441, 129.7638004657113, 53.19576041324409,  2459800.5};
constexpr Small_body kIda{"Ida",
                          2.8619044888575,
                          0.04397066678782387,
                          1.129768727945822,
                          323.6224657717711,
                          113.8412892442983,
                          123.927745640679,
                          2459800.5};
constexpr Small_body kMathilde{"Mathilde",        2.64767330416459,  0.2635645323421504, 6.74181079476411,
                               179.5342853624414, 157.8562254687916, 312.8383849335001,  2459800.5};
constexpr Small_body kEros{"Eros",
                           1.4581505451557,
                           0.2227328427416296,
                           10.82795835269297,
                           304.2910556026917,
                           178.9325148860407,
                           358.8212586092838,
                           2459800.5};

Vec small_body_place(const Small_body& b, double jd)
{
    const double q = b.a * (1 - b.e);
    const double n = MeanMotion(kGm, q, b.e);
    return conic_place(q, b.e, b.i, b.node, b.peri, b.epoch_jd - b.mean_anomaly * kDeg / n, jd);
}

// A published place far out: distance (AU) and direction (right ascension in hours,
// declination in degrees, J2000).
Vec far_place(double r_au, double ra_hours, double dec_deg)
{
    const double ra = ra_hours * 15 * kDeg, dec = dec_deg * kDeg;
    const Vec equatorial{std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)};
    const double c = std::cos(kObliquityJ2000), s = std::sin(kObliquityJ2000);
    const Vec ecliptic{equatorial[0], c * equatorial[1] + s * equatorial[2], -s * equatorial[1] + c * equatorial[2]};
    return r_au * ecliptic;
}

// Stumpff's functions of the universal variable z.
double stumpff_c(double z)
{
    if (z > 1e-8)
        return (1 - std::cos(std::sqrt(z))) / z;
    if (z < -1e-8)
        return (std::cosh(std::sqrt(-z)) - 1) / -z;
    return 0.5 - z / 24;
}
double stumpff_s(double z)
{
    if (z > 1e-8) {
        const double r = std::sqrt(z);
        return (r - std::sin(r)) / (r * r * r);
    }
    if (z < -1e-8) {
        const double r = std::sqrt(-z);
        return (std::sinh(r) - r) / (r * r * r);
    }
    return 1.0 / 6 - z / 120;
}

// The velocities at r1 and at r2 (v2 may be null) of the prograde conic (less than one turn)
// that leads from r1 to r2 in `days`; false when there is none.
bool lambert(const Vec& r1, const Vec& r2, double days, Vec* v1, Vec* v2 = nullptr)
{
    const double n1 = norm(r1), n2 = norm(r2);
    double angle = std::acos(std::clamp(dot(r1, r2) / (n1 * n2), -1.0, 1.0));
    if (cross(r1, r2)[2] < 0)
        angle = 2 * kPi - angle;
    const double big_a = std::sin(angle) * std::sqrt(n1 * n2 / (1 - std::cos(angle)));
    if (!std::isfinite(big_a) || std::fabs(big_a) < 1e-12)
        return false;
    auto y_of = [&](double z) { return n1 + n2 + big_a * (z * stumpff_s(z) - 1) / std::sqrt(stumpff_c(z)); };
    auto time_of = [&](double z) {
        const double y = y_of(z);
        if (y < 0)
            return -1.0;
        const double x = std::sqrt(y / stumpff_c(z));
        return (x * x * x * stumpff_s(z) + big_a * std::sqrt(y)) / std::sqrt(kGm);
    };
    // The flight time grows with z, from 0 where y reaches 0 (time_of says -1 below that) to
    // the first full turn: bisect between a fast hyperbola and that turn.
    double low = -4000, high = 4 * kPi * kPi * 0.999;
    if (time_of(high) < days || time_of(low) > days)
        return false;
    for (int step = 0; step < 200; ++step) {
        const double mid = (low + high) / 2;
        (time_of(mid) < days ? low : high) = mid;
    }
    const double y = y_of(low);
    const double f = 1 - y / n1, g = big_a * std::sqrt(y / kGm), g_dot = 1 - y / n2;
    *v1 = (1 / g) * (r2 - f * r1);
    if (v2)
        *v2 = (1 / g) * (g_dot * r2 - r1);
    return true;
}

// The segment of the conic through place r at velocity v on date jd, its elements turned to
// the equinox of the date.
CraftSegment segment_of(Vec r, Vec v, double jd)
{
    const double shift = kPrecessionPerYear * years_from_j2000(jd);
    r = turned(r, shift);
    v = turned(v, shift);
    const Vec h = cross(r, v);
    const double rn = norm(r), vn2 = dot(v, v);
    const Vec e_vec = (1 / kGm) * ((vn2 - kGm / rn) * r - dot(r, v) * v);
    const Vec node_vec{-h[1], h[0], 0};
    CraftSegment s;
    s.epoch_jd = jd;
    s.e = norm(e_vec);
    s.a = 1 / (2 / rn - vn2 / kGm);
    s.i = std::acos(h[2] / norm(h)) / kDeg;
    s.node = std::atan2(node_vec[1], node_vec[0]) / kDeg;
    const double nn = norm(node_vec);
    double peri = std::acos(std::clamp(dot(node_vec, e_vec) / (nn * s.e), -1.0, 1.0));
    if (e_vec[2] < 0)
        peri = 2 * kPi - peri;
    double nu = std::acos(std::clamp(dot(e_vec, r) / (s.e * rn), -1.0, 1.0));
    if (dot(r, v) < 0)
        nu = 2 * kPi - nu;
    double mean_anomaly = 0;
    if (s.e < 1) {
        const double big_e = 2 * std::atan(std::sqrt((1 - s.e) / (1 + s.e)) * std::tan(nu / 2));
        mean_anomaly = big_e - s.e * std::sin(big_e);
    } else {
        const double big_h = 2 * std::atanh(std::sqrt((s.e - 1) / (s.e + 1)) * std::tan(nu / 2));
        mean_anomaly = s.e * std::sinh(big_h) - big_h;
    }
    s.peri = std::fmod(peri / kDeg + 360, 360);
    s.node = std::fmod(s.node + 360, 360);
    s.mean_anomaly = s.e < 1 ? std::fmod(mean_anomaly / kDeg + 360, 360) : mean_anomaly / kDeg;
    return s;
}

// The orbit of the body whose places `place_at` gives, at jd: its velocity from its places half a
// day either side.
template <typename Place>
CraftSegment riding_along(Place place_at, double jd)
{
    return segment_of(place_at(jd), place_at(jd + 0.5) - place_at(jd - 0.5), jd);
}

long whole_day(double jd)
{
    return long(std::floor(jd));
}

struct Leg {
    CraftEvent from, to;
};

class Mission_builder {
public:
    Mission_builder(const char* stub, const char* name, Report& report) : report_(report)
    {
        mission_.file.stub = stub;
        mission_.file.name = name;
    }
    // A cruise arc from the last event to this one.
    Mission_builder& to(const char* what, double jd, const Vec& place)
    {
        CraftEvent event{what, jd, place};
        if (!mission_.events.empty()) {
            CraftEvent& from = mission_.events.back();
            Vec v{};
            if (!lambert(from.place, place, jd - from.jd, &v, &event.v_in))
                report_.fail(strf("%s: no arc from %s to %s", mission_.file.name.c_str(), from.what.c_str(), what));
            else
                add(segment_of(from.place, v, from.jd), from.jd, jd);
            from.v_out = v;
        }
        mission_.events.push_back(event);
        return *this;
    }
    // A body met on the conic of the last arc, which goes on to there: the next arc starts here.
    Mission_builder& meets(const char* what, double jd, const Vec& place)
    {
        coast_to(jd);
        mission_.events.push_back(CraftEvent{what, jd, place, false});
        return *this;
    }
    // The conic of the last arc goes on unchanged to `jd`.
    Mission_builder& coast_to(double jd)
    {
        if (!mission_.file.segments.empty())
            mission_.file.segments.back().last_day = whole_day(jd);
        return *this;
    }
    // From the last event to `jd` the craft keeps with the body whose places `place_at` gives.
    template <typename Place>
    Mission_builder& stay_with(double jd, Place place_at)
    {
        const double from = mission_.events.back().jd;
        add(riding_along(place_at, from), from, jd);
        return *this;
    }
    Mission_builder& segment(const CraftSegment& s, double from, double until)
    {
        add(s, from, until);
        return *this;
    }
    CraftMission done() { return std::move(mission_); }

private:
    void add(CraftSegment s, double from, double until)
    {
        s.first_day = whole_day(from);
        s.last_day = whole_day(until) - 1;
        if (!mission_.file.segments.empty())
            mission_.file.segments.back().last_day = s.first_day - 1;
        mission_.file.segments.push_back(s);
    }

    CraftMission mission_;
    Report& report_;
};

// Julian date of a calendar day at 0h UT.
double jd_of(int year, int month, int day)
{
    return DateTimeToJD(year, month, day, 0, 0, 0, 0, 1);
}

Vec planet(int id, double jd)
{
    return planet_place(id, jd);
}

constexpr int kVenus = 102, kEarth = 103, kJupiter = 105, kSaturn = 106, kUranus = 107, kNeptune = 108;

// Ulysses after Jupiter: the published orbit (a 3.37 AU, e 0.603, i 79.1 degrees to the
// ecliptic), with the flyby at aphelion and the fast pass through the ecliptic at perihelion,
// northward: the line of nodes is the line of apsides, the ascending node at perihelion.
CraftSegment ulysses_polar_orbit(double flyby_jd)
{
    const Vec jupiter = turned(planet(kJupiter, flyby_jd), kPrecessionPerYear * years_from_j2000(flyby_jd));
    CraftSegment s;
    s.epoch_jd = flyby_jd;
    s.a = 3.37;
    s.e = 0.603;
    s.i = 79.1;
    s.node = std::fmod(std::atan2(jupiter[1], jupiter[0]) / kDeg + 180 + 360, 360);
    s.peri = 0;
    s.mean_anomaly = 180;
    return s;
}

}  // namespace

std::vector<CraftMission> craft_missions(Report& report)
{
    std::vector<CraftMission> missions;
    const auto earth = [](double jd) { return planet(kEarth, jd); };
    const auto jupiter_at = [](double jd) { return planet(kJupiter, jd); };
    const auto eros_at = [](double jd) { return small_body_place(kEros, jd); };
    const auto event = [&](int id, int y, int m, int d) { return planet(id, jd_of(y, m, d)); };

    // Galileo: Venus, Earth twice (the two years between them on one orbit that reaches out to
    // Gaspra), Ida, Jupiter, and the years in orbit about Jupiter.
    {
        Mission_builder b("galileo", "Galileo", report);
        b.to("launch", jd_of(1989, 10, 18), event(kEarth, 1989, 10, 18))
            .to("Venus", jd_of(1990, 2, 10), event(kVenus, 1990, 2, 10))
            .to("Earth", jd_of(1990, 12, 8), event(kEarth, 1990, 12, 8))
            .to("Gaspra", jd_of(1991, 10, 29), small_body_place(kGaspra, jd_of(1991, 10, 29)))
            .to("Earth", jd_of(1992, 12, 8), event(kEarth, 1992, 12, 8))
            .to("Ida", jd_of(1993, 8, 28), small_body_place(kIda, jd_of(1993, 8, 28)))
            .to("Jupiter", jd_of(1995, 12, 7), event(kJupiter, 1995, 12, 7))
            .stay_with(jd_of(2003, 9, 21), jupiter_at);
        missions.push_back(b.done());
    }
    // Voyager 1: Jupiter, Saturn, then out to the heliopause, crossed on 2012 August 25 at
    // 121.6 AU towards RA 17h 13m, Dec +12 degrees.
    {
        Mission_builder b("voyager1", "Voyager 1", report);
        b.to("launch", jd_of(1977, 9, 5), event(kEarth, 1977, 9, 5))
            .to("Jupiter", jd_of(1979, 3, 5), event(kJupiter, 1979, 3, 5))
            .to("Saturn", jd_of(1980, 11, 12), event(kSaturn, 1980, 11, 12))
            .to("heliopause", jd_of(2012, 8, 25), far_place(121.6, 17.22, 12.0))
            .coast_to(jd_of(2030, 1, 1));
        missions.push_back(b.done());
    }
    // Voyager 2: Jupiter, Saturn, Uranus, Neptune, then the heliopause, crossed on 2018 November
    // 5 at 119 AU towards RA 19h 54m, Dec -56 degrees.
    {
        Mission_builder b("voyager2", "Voyager 2", report);
        b.to("launch", jd_of(1977, 8, 20), event(kEarth, 1977, 8, 20))
            .to("Jupiter", jd_of(1979, 7, 9), event(kJupiter, 1979, 7, 9))
            .to("Saturn", jd_of(1981, 8, 26), event(kSaturn, 1981, 8, 26))
            .to("Uranus", jd_of(1986, 1, 24), event(kUranus, 1986, 1, 24))
            .to("Neptune", jd_of(1989, 8, 25), event(kNeptune, 1989, 8, 25))
            .to("heliopause", jd_of(2018, 11, 5), far_place(119.0, 19.9, -56.0))
            .coast_to(jd_of(2030, 1, 1));
        missions.push_back(b.done());
    }
    // Pioneer 10: Jupiter, then out towards Aldebaran; its last signal, on 2003 January 23, came
    // from 80.2 AU towards RA 5h 11m, Dec +25.8 degrees.
    {
        Mission_builder b("pionr10", "Pioneer 10", report);
        b.to("launch", jd_of(1972, 3, 3), event(kEarth, 1972, 3, 3))
            .to("Jupiter", jd_of(1973, 12, 4), event(kJupiter, 1973, 12, 4))
            .to("last signal", jd_of(2003, 1, 23), far_place(80.2, 5.18, 25.8))
            .coast_to(jd_of(2030, 1, 1));
        missions.push_back(b.done());
    }
    // Pioneer 11: Jupiter, Saturn, then out towards Aquila; last contact on 1995 September 30,
    // 44.7 AU towards RA 18h 50m, Dec -8.7 degrees.
    {
        Mission_builder b("pionr11", "Pioneer 11", report);
        b.to("launch", jd_of(1973, 4, 6), event(kEarth, 1973, 4, 6))
            .to("Jupiter", jd_of(1974, 12, 3), event(kJupiter, 1974, 12, 3))
            .to("Saturn", jd_of(1979, 9, 1), event(kSaturn, 1979, 9, 1))
            .to("last contact", jd_of(1995, 9, 30), far_place(44.7, 18.83, -8.7))
            .coast_to(jd_of(2030, 1, 1));
        missions.push_back(b.done());
    }
    // Ulysses: Jupiter, then the orbit over the Sun's poles until the mission ended.
    {
        Mission_builder b("ulysses", "Ulysses", report);
        const double flyby = jd_of(1992, 2, 8);
        b.to("launch", jd_of(1990, 10, 6), event(kEarth, 1990, 10, 6))
            .to("Jupiter", flyby, event(kJupiter, 1992, 2, 8))
            .segment(ulysses_polar_orbit(flyby), flyby, jd_of(2009, 6, 30));
        missions.push_back(b.done());
    }
    // Giotto: Halley's comet, back to the Earth on the same orbit, then Grigg-Skjellerup.
    {
        Mission_builder b("giotto", "Giotto", report);
        b.to("launch", jd_of(1985, 7, 2), event(kEarth, 1985, 7, 2))
            .to("Halley", jd_of(1986, 3, 14), small_body_place(kHalley, jd_of(1986, 3, 14)))
            .meets("Earth", jd_of(1990, 7, 2), earth(jd_of(1990, 7, 2)))
            .to("Grigg-Skjellerup", jd_of(1992, 7, 10), small_body_place(kGriggSkjellerup, jd_of(1992, 7, 10)))
            .coast_to(jd_of(1992, 7, 23));
        missions.push_back(b.done());
    }
    // NEAR Shoemaker: Mathilde on the way round to the Earth, the Earth, the first pass of Eros,
    // a year beside Eros and the year in orbit about it, down to its landing.
    {
        Mission_builder b("near", "NEAR Shoemaker", report);
        b.to("launch", jd_of(1996, 2, 17), event(kEarth, 1996, 2, 17))
            .to("Mathilde", jd_of(1997, 6, 27), small_body_place(kMathilde, jd_of(1997, 6, 27)))
            .to("Earth", jd_of(1998, 1, 23), event(kEarth, 1998, 1, 23))
            .to("Eros", jd_of(1998, 12, 23), small_body_place(kEros, jd_of(1998, 12, 23)))
            .stay_with(jd_of(2001, 2, 12), eros_at);
        missions.push_back(b.done());
    }
    return missions;
}

std::vector<CraftEncounter> craft_encounters(Report& report)
{
    struct Planet_name {
        const char* name;
        int id;
    };
    constexpr Planet_name kPlanets[] = {
        {"Jupiter", kJupiter}, {"Saturn", kSaturn}, {"Uranus", kUranus}, {"Neptune", kNeptune}};
    std::vector<CraftEncounter> found;
    for (const CraftMission& mission : craft_missions(report))
        for (const CraftEvent& e : mission.events)
            for (const Planet_name& p : kPlanets) {
                if (e.what != p.name || norm(e.v_in) == 0 || norm(e.v_out) == 0)
                    continue;
                // The planet's velocity from its places half a day either side.
                const Vec planet_v = planet(p.id, e.jd + 0.5) - planet(p.id, e.jd - 0.5);
                const double shift = kPrecessionPerYear * years_from_j2000(e.jd);
                found.push_back({mission.file.name, p.name, p.id, e.jd, turned(e.v_in - planet_v, shift),
                                 turned(e.v_out - planet_v, shift)});
            }
    return found;
}

std::string craft_orbit_text(const CraftFile& craft)
{
    std::string text = "18 2\n" + craft.name + "\n";
    for (const CraftSegment& s : craft.segments)
        text += strf("%.6f %.5f %ld %ld %.9f %.9f %.6f %.6f %.6f %.6f\n", 2000 + years_from_j2000(s.epoch_jd),
                     s.epoch_jd, s.first_day, s.last_day, s.a, s.e, s.i, s.node, s.peri, s.mean_anomaly);
    return text;
}

std::string craft_trace_text(const CraftFile& craft)
{
    std::string text = "19 1\n";
    if (craft.segments.empty())
        return text;
    // An equal share of the points for every segment, so that the short arcs near the planets
    // are as smooth as the long ones far out.
    const int per_segment = kTracePointsMax / int(craft.segments.size());
    int written = 0;
    for (size_t k = 0; k < craft.segments.size(); ++k) {
        const CraftSegment& s = craft.segments[k];
        const bool last = k + 1 == craft.segments.size();
        const int points = last ? kTracePointsMax - written : per_segment;
        const double from = double(s.first_day), until = double(s.last_day + 1);
        const double q = s.a * (1 - s.e);
        const double n = MeanMotion(kGm, q, s.e);
        for (int p = 0; p < points; ++p) {
            const double jd = from + (until - from) * p / (last ? points - 1 : points);
            const double m = s.mean_anomaly * kDeg + n * (jd - s.epoch_jd);
            double l = 0, b = 0, r = 0;
            OrbitToSpherical(q, s.e, s.i * kDeg, s.peri * kDeg, s.node * kDeg, m, &l, &b, &r);
            std::int32_t x = 0, y = 0, z = 0;
            convert_hcoords_to_rect(-l, b, std::int32_t(r * Units_per_au), &x, &y, &z);
            text += strf("%d %d %d\n", x, y, z);
        }
        written += points;
    }
    // The reader keeps one line less than it reads.
    return text + "0 0 0\n";
}

void build_spacecraft(DataTree& tree, Report& report)
{
    Xref_entries craft_list;
    for (const CraftMission& mission : craft_missions(report)) {
        craft_list.push_back({mission.file.stub, mission.file.name});
        const CraftFile& craft = mission.file;
        std::string events;
        for (const CraftEvent& e : mission.events)
            events += (events.empty() ? "" : ", ") + e.what;
        OutputFile orbit = text_file("data2/genorbs/spccrft/" + craft.stub + ".orb", craft_orbit_text(craft), 18, 2);
        orbit.sources = {kPlanetElements, kComets, kAsteroids};
        orbit.contents = strf("%s: %zu heliocentric conics through %s at their published dates; each cruise arc "
                              "solves Lambert's problem between the places of the bodies met (the planets' mean "
                              "elements, the comets' and asteroids' database elements) or a published distance "
                              "and direction far out",
                              craft.name.c_str(), craft.segments.size(), events.c_str());
        add_file(tree, orbit, report);
        OutputFile trace = text_file("data2/orbits/" + craft.stub + ".trc", craft_trace_text(craft), 19, 1);
        trace.sources = {kPlanetElements};
        trace.contents = craft.name + ": 199 points of the arcs of " + craft.stub + ".orb";
        add_file(tree, trace, report);
    }
    OutputFile list = xref_list_file("data2/genorbs/spccrxr.txt", craft_list);
    list.contents = "the spacecraft of spccrft with their names";
    add_file(tree, list, report);
}
