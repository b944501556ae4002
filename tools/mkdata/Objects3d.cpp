// The wire-frame objects and the nearby-star table (see Objects3d.h).
#include "Objects3d.h"

#include "Format.h"
#include "Planets.h"
#include "Sources.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>

namespace {

constexpr double kDeg = M_PI / 180;
constexpr double kLightYearsPerParsec = 3.261563777;
constexpr int kGlobeRadius = 320;       // the navigator puts its markers on this sphere
constexpr int kMapDistance = 700;       // globe and dome in front of the viewer
constexpr int kUnitsPerAu = 100;        // the off-Earth map
constexpr int kUnitsPerLightYear = 20;  // the nearby-star map: the caption's range is a tenth of its range
constexpr double kBrownDwarf = 99;
// Stars fainter than the eye sees are drawn as discs of a colour by their kind (1000 + a
// palette index): red dwarfs red, white dwarfs light grey, brown dwarfs orange; the Sun yellow.
constexpr double kFaintest = 6.5;
constexpr int kRedDwarfColour = 1002, kWhiteDwarfColour = 1001, kBrownDwarfColour = 1008, kSunColour = 1007;

int disc_colour(const Nearby_star& s)
{
    if (s.v_magnitude == kBrownDwarf)
        return kBrownDwarfColour;
    return s.spectrum[0] == 'D' ? kWhiteDwarfColour : kRedDwarfColour;
}

constexpr double hms(double h, double m, double s)
{
    return h + m / 60 + s / 3600;
}

// Signed degrees, minutes, seconds, the sign that of the degrees (no star of the table lies
// between 0 and -1 degree, where the sign would be lost).
constexpr double dms(double d, double m, double s)
{
    return d < 0 ? d - m / 60 - s / 3600 : d + m / 60 + s / 3600;
}

// An object file: its title line, then sections of lines.
struct Object_text {
    std::string text;
    explicit Object_text(const std::string& title) { text = title + "\n"; }
    void section(const char* name) { text += strf("#%s\n", name); }
    void line(const std::string& line) { text += line + "\n"; }
    void value(const char* name, int v)
    {
        section(name);
        line(strf("%d", v));
    }
    void comment(const std::string& words) { line("; " + words); }
};

// Connection lines of at most 16 entries, so that lines stay short.
void connections(Object_text& o, const std::vector<int>& entries)
{
    o.section("conn");
    std::string line;
    int on_line = 0;
    for (int entry : entries) {
        line += (on_line ? " " : "") + std::to_string(entry);
        if (++on_line == 16) {
            o.line(line);
            line.clear();
            on_line = 0;
        }
    }
    if (!line.empty())
        o.line(line);
}

// A closed ring over vertices first .. first + count - 1, begun at the second vertex (vertex 0
// cannot begin a stroke: -0 is 0).
void closed_ring(std::vector<int>& entries, int first, int count)
{
    entries.push_back(-(first + 1));
    for (int k = 2; k < count; ++k)
        entries.push_back(first + k);
    entries.push_back(first);
    entries.push_back(first + 1);
}

void circle_vertices(Object_text& o, int radius, double latitude, int points)
{
    for (int k = 0; k < points; ++k)
        o.line(strf("%d %g %g", radius, 360.0 * k / points, latitude));
}

// The header of a globe or dome of the navigator's sphere, and its circles of latitude over
// vertices 0 on, 24 points each; returns the next vertex.
int sphere_frame(Object_text& o, int colour1, int colour2, std::initializer_list<double> latitudes,
                 std::vector<int>& conn)
{
    o.value("color1", colour1);
    o.value("color2", colour2);
    o.section("centroid");
    o.line(strf("%d 0 0", kMapDistance));
    o.value("sphere", 0);
    o.section("vertex");
    int next = 0;
    for (double lat : latitudes) {
        o.comment(strf("latitude %g", lat));
        circle_vertices(o, kGlobeRadius, lat, 24);
        closed_ring(conn, next, 24);
        next += 24;
    }
    return next;
}

// Twelve arcs every 30 degrees of longitude from vertex `first` on, `points` each from
// `first_lat` in steps of `step` degrees; each arc is a stroke from vertex `from` through its
// points to vertex `to(arc)`.
void arcs(Object_text& o, std::vector<int>& conn, int first, int points, double first_lat, double step, int from,
          const std::function<int(int)>& to)
{
    for (int m = 0; m < 12; ++m)
        for (int k = 0; k < points; ++k)
            o.line(strf("%d %d %g", kGlobeRadius, m * 30, first_lat + step * k));
    for (int m = 0; m < 12; ++m) {
        conn.push_back(-from);
        for (int k = 0; k < points; ++k)
            conn.push_back(first + m * points + k);
        conn.push_back(to(m));
    }
}

}  // namespace

// Vertices 0..23: the equator every hour from 0h (labels at 0, 6, 12 and 18); then the parallels
// of -60, -30, +30 and +60 degrees, twelve meridians every two hours from pole to pole, the poles
// and the axis beyond them.
std::string globe_object_file()
{
    Object_text o("Celestial globe: equator, parallels every 30 degrees, meridians every 2 hours");
    std::vector<int> conn;
    const int meridians = sphere_frame(o, 17, 16, {0.0, -60.0, -30.0, 30.0, 60.0}, conn), per_meridian = 11;
    const int north = meridians + 12 * per_meridian, south = north + 1;
    arcs(o, conn, meridians, per_meridian, -75, 15, south, [north](int) { return north; });
    o.line(strf("%d 0 90", kGlobeRadius));
    o.line(strf("%d 0 -90", kGlobeRadius));
    o.line(strf("%d 0 90", kGlobeRadius + 80));
    o.line(strf("%d 0 -90", kGlobeRadius + 80));
    conn.push_back(-(south + 2));
    conn.push_back(south + 1);
    connections(o, conn);
    return o.text;
}

// Eleven stroke groups: group k is the cone of a field of 10k + 5 degrees (k = 10 for every wider
// field), from the centre (vertex 0) to a circle of twelve points on the globe's sphere, along
// +x.
std::string cone_object_file()
{
    Object_text o("View cone: one stroke group per ten degrees of field");
    o.value("color1", 14);
    o.value("color2", 8);
    o.section("vertex");
    o.line("0 0 0");
    std::vector<int> conn;
    for (int k = 0; k <= 10; ++k) {
        const double half = (10 * k + 5) / 2.0 * kDeg;
        o.comment(strf("fields of %d to %d degrees", 10 * k, 10 * k + 9));
        for (int j = 0; j < 12; ++j) {
            const double a = j * 30 * kDeg;
            o.line(strf("%d %d %d", int(kGlobeRadius * std::cos(half)),
                        int(kGlobeRadius * std::sin(half) * std::cos(a)),
                        int(kGlobeRadius * std::sin(half) * std::sin(a))));
        }
        const int c = 1 + 12 * k;
        conn.push_back(-c);
        for (int j = 1; j < 12; ++j)
            conn.push_back(c + j);
        for (int j : {0, 3, 6, 9}) {
            conn.push_back(c + j);
            conn.push_back(0);
        }
    }
    connections(o, conn);
    return o.text;
}

// Vertices 0..23: the horizon every 15 degrees of azimuth from the north (0), westward as the
// longitude grows (labels at 0 north, 6 west, 12 south, 18 east); altitude circles of 30 and 60
// degrees; twelve arcs from the zenith to the horizon.
std::string dome_object_file()
{
    Object_text o("Horizon dome: horizon, altitude circles every 30 degrees, arcs every 30 degrees of azimuth");
    std::vector<int> conn;
    const int first_arc = sphere_frame(o, 3, 11, {0.0, 30.0, 60.0}, conn), per_arc = 5;
    const int zenith = first_arc + 12 * per_arc;
    arcs(o, conn, first_arc, per_arc, 75, -15, zenith, [](int arc) { return 2 * arc; });
    o.line(strf("%d 0 90", kGlobeRadius));
    connections(o, conn);
    return o.text;
}

// Stroke group i: the orbit of planet 101 + i (Mercury to Pluto), 32 points equally spaced in
// eccentric anomaly, from the mean elements at J2000 (ecliptic and equinox of J2000), 100 units
// to the astronomical unit about the Sun at the origin.
std::string orbits_object_file()
{
    Object_text o("Orbits of the planets, Mercury to Pluto, 100 units to the AU");
    o.value("color1", 20);
    o.value("color2", 21);
    o.section("vertex");
    std::vector<MeanElements> planets(planet_mean_elements().begin(), planet_mean_elements().end());
    planets.push_back(pluto_mean_elements());
    constexpr int kPoints = 32;
    std::vector<int> conn;
    for (std::size_t p = 0; p < planets.size(); ++p) {
        const MeanElements& e = planets[p];
        const double a = e.a[0], ecc = e.e[0], i = e.i[0] * kDeg, node = e.node[0] * kDeg;
        const double w = (e.peri[0] - e.node[0]) * kDeg;
        o.comment(e.name);
        for (int k = 0; k < kPoints; ++k) {
            const double E = 2 * M_PI * k / kPoints;
            const double x = a * (std::cos(E) - ecc), y = a * std::sqrt(1 - ecc * ecc) * std::sin(E);
            const double X = (std::cos(node) * std::cos(w) - std::sin(node) * std::sin(w) * std::cos(i)) * x +
                             (-std::cos(node) * std::sin(w) - std::sin(node) * std::cos(w) * std::cos(i)) * y;
            const double Y = (std::sin(node) * std::cos(w) + std::cos(node) * std::sin(w) * std::cos(i)) * x +
                             (-std::sin(node) * std::sin(w) + std::cos(node) * std::cos(w) * std::cos(i)) * y;
            const double Z = std::sin(w) * std::sin(i) * x + std::cos(w) * std::sin(i) * y;
            o.line(strf("%ld %ld %ld", std::lround(X * kUnitsPerAu), std::lround(Y * kUnitsPerAu),
                        std::lround(Z * kUnitsPerAu)));
        }
        closed_ring(conn, int(p) * kPoints, kPoints);
    }
    connections(o, conn);
    return o.text;
}

// The axes of the ecliptic through the Sun, 5 AU each way, with an arrow towards the vernal
// equinox (+x).
std::string ecliptic_axes_object_file()
{
    Object_text o("Axes of the ecliptic, 5 AU each way, the arrow towards the vernal equinox");
    o.value("color1", 22);
    o.value("color2", 22);
    o.section("vertex");
    for (const char* v : {"500 0 0", "-500 0 0", "0 -500 0", "0 500 0", "470 15 0", "470 -15 0"})
        o.line(v);
    connections(o, {-1, 0, -2, 3, -4, 0, 5});
    return o.text;
}

// Vertex 0 the Sun; label vertices 1..6, 7..12 and 13..18 at 15, 25 and 50 light years (the
// map's small, middle and large ranges): 12h, 0h, 18h, 6h, the south and the north pole; then
// rings in the plane of the equator at 5, 10, 15, 20, 25 and 50 light years, the equator's
// axes from 12h to 0h and 18h to 6h and the polar axis at 25 light years.
std::string rings_object_file()
{
    Object_text o("Range rings of the nearby stars, 20 units to the light year, in the plane of the equator");
    o.value("color1", 20);
    o.value("color2", 21);
    o.value("sphere", 0);
    o.section("vertex");
    o.line("0 0 0");
    for (int radius_ly : {15, 25, 50}) {
        const int r = radius_ly * kUnitsPerLightYear;
        o.comment(strf("labels at %d light years", radius_ly));
        for (const char* place : {"180 0", "0 0", "270 0", "90 0", "0 -90", "0 90"})
            o.line(strf("%d %s", r, place));
    }
    std::vector<int> conn;
    int next = 19;
    for (int radius_ly : {5, 10, 15, 20, 25, 50}) {
        o.comment(strf("ring of %d light years", radius_ly));
        circle_vertices(o, radius_ly * kUnitsPerLightYear, 0, 36);
        closed_ring(conn, next, 36);
        next += 36;
    }
    for (int from : {7, 9, 11}) {
        conn.push_back(-from);
        conn.push_back(from + 1);
    }
    connections(o, conn);
    return o.text;
}

// The stars within about 15 light years: positions of J2000 and parallaxes as published (see
// data/SOURCES), with the Sun at the centre.  A close pair whose parts are not told apart on
// the map is one entry.
const std::vector<Nearby_star>& nearby_stars()
{
    static const std::vector<Nearby_star> kStars = {
        {"GJ 551", "Proxima Centauri", hms(14, 29, 42.95), dms(-62, 40, 46.2), 768.07, 11.13, "M5.5Ve"},
        {"GJ 559 A", "Rigil Kentaurus", hms(14, 39, 36.49), dms(-60, 50, 2.4), 747.1, 0.01, "G2V"},
        {"GJ 559 B", "Toliman", hms(14, 39, 35.06), dms(-60, 50, 15.1), 747.1, 1.33, "K1V"},
        {"GJ 699", "Barnard's Star", hms(17, 57, 48.50), dms(4, 41, 36.2), 546.98, 9.51, "M4V"},
        {"WISE 1049-5319", "Luhman 16", hms(10, 49, 18.9), dms(-53, 19, 10), 501.56, kBrownDwarf, "L7.5+T0.5"},
        {"WISE 0855-0714", "", hms(8, 55, 10.8), dms(-7, 14, 43), 439.0, kBrownDwarf, "Y4"},
        {"GJ 406", "Wolf 359", hms(10, 56, 29.2), dms(7, 0, 53), 415.18, 13.51, "M6V"},
        {"GJ 411", "Lalande 21185", hms(11, 3, 20.2), dms(35, 58, 12), 392.75, 7.52, "M2V"},
        {"GJ 244 A", "Sirius", hms(6, 45, 8.92), dms(-16, 42, 58.0), 379.21, -1.46, "A1V"},
        {"GJ 244 B", "Sirius B", hms(6, 45, 9.2), dms(-16, 43, 5), 379.21, 8.44, "DA2"},
        {"GJ 65 A", "BL Ceti", hms(1, 39, 1.3), dms(-17, 57, 1), 373.7, 12.54, "M5.5Ve"},
        {"GJ 65 B", "UV Ceti", hms(1, 39, 1.5), dms(-17, 57, 3), 373.7, 12.99, "M6Ve"},
        {"GJ 729", "Ross 154", hms(18, 49, 49.4), dms(-23, 50, 10), 336.03, 10.43, "M3.5Ve"},
        {"GJ 905", "Ross 248", hms(23, 41, 55.0), dms(44, 10, 39), 316.48, 12.29, "M5.5Ve"},
        {"GJ 144", "Epsilon Eridani", hms(3, 32, 55.84), dms(-9, 27, 29.7), 310.94, 3.73, "K2V"},
        {"GJ 887", "Lacaille 9352", hms(23, 5, 52.0), dms(-35, 51, 11), 303.64, 7.34, "M0.5V"},
        {"GJ 447", "Ross 128", hms(11, 47, 44.4), dms(0, 48, 16), 296.30, 11.13, "M4V"},
        {"GJ 866 ABC", "EZ Aquarii", hms(22, 38, 33.4), dms(-15, 18, 7), 289.5, 13.03, "M5V"},
        {"GJ 820 A", "61 Cygni A", hms(21, 6, 53.94), dms(38, 44, 57.9), 286.0, 5.21, "K5V"},
        {"GJ 820 B", "61 Cygni B", hms(21, 6, 55.26), dms(38, 44, 31.4), 286.0, 6.03, "K7V"},
        {"GJ 280 A", "Procyon", hms(7, 39, 18.12), dms(5, 13, 30.0), 284.56, 0.34, "F5IV-V"},
        {"GJ 280 B", "Procyon B", hms(7, 39, 18.1), dms(5, 13, 29), 284.56, 10.7, "DQZ"},
        {"GJ 725 A", "Struve 2398 A", hms(18, 42, 46.7), dms(59, 37, 49), 283.84, 8.94, "M3V"},
        {"GJ 725 B", "Struve 2398 B", hms(18, 42, 46.9), dms(59, 37, 37), 283.84, 9.70, "M3.5V"},
        {"GJ 15 A", "Groombridge 34 A", hms(0, 18, 22.9), dms(44, 1, 23), 280.71, 8.08, "M1.5V"},
        {"GJ 15 B", "Groombridge 34 B", hms(0, 18, 25.5), dms(44, 1, 38), 280.71, 11.06, "M3.5V"},
        {"GJ 1111", "DX Cancri", hms(8, 29, 49.3), dms(26, 46, 37), 279.23, 14.78, "M6.5V"},
        {"GJ 845", "Epsilon Indi", hms(22, 3, 21.66), dms(-56, 47, 9.5), 274.84, 4.69, "K5V"},
        {"GJ 845 B", "Epsilon Indi B", hms(22, 4, 10.5), dms(-56, 46, 58), 274.84, kBrownDwarf, "T1+T6"},
        {"GJ 71", "Tau Ceti", hms(1, 44, 4.08), dms(-15, 56, 14.9), 273.96, 3.50, "G8V"},
        {"GJ 1061", "", hms(3, 35, 59.7), dms(-44, 30, 45), 272.16, 13.03, "M5.5V"},
        {"GJ 54.1", "YZ Ceti", hms(1, 12, 30.6), dms(-16, 59, 56), 269.06, 12.07, "M4.5V"},
        {"GJ 273", "Luyten's Star", hms(7, 27, 24.5), dms(5, 13, 33), 262.96, 9.87, "M3.5V"},
        {"SO 0253+1652", "Teegarden's Star", hms(2, 53, 0.9), dms(16, 52, 53), 261.01, 15.13, "M7V"},
        {"GJ 191", "Kapteyn's Star", hms(5, 11, 40.6), dms(-45, 1, 6), 254.20, 8.85, "M1V"},
        {"GJ 825", "Lacaille 8760", hms(21, 17, 15.3), dms(-38, 52, 3), 251.91, 6.67, "M0V"},
        {"SCR 1845-6357", "", hms(18, 45, 5.3), dms(-63, 57, 48), 249.67, 17.40, "M8.5V"},
        {"GJ 860 A", "Kruger 60 A", hms(22, 27, 59.5), dms(57, 41, 45), 249.39, 9.79, "M3V"},
        {"GJ 860 B", "Kruger 60 B", hms(22, 28, 0.0), dms(57, 41, 48), 249.39, 11.41, "M4V"},
        {"DEN 1048-3956", "", hms(10, 48, 14.6), dms(-39, 56, 6), 247.22, 17.39, "M8.5V"},
        {"UGPS 0722-05", "", hms(7, 22, 27.3), dms(-5, 40, 30), 242.8, kBrownDwarf, "T9"},
        {"GJ 234 A", "Ross 614", hms(6, 29, 23.4), dms(-2, 48, 50), 242.97, 11.15, "M4.5V"},
        {"GJ 628", "Wolf 1061", hms(16, 30, 18.1), dms(-12, 39, 45), 232.21, 10.07, "M3V"},
        {"GJ 35", "van Maanen's Star", hms(0, 49, 9.9), dms(5, 23, 19), 231.74, 12.38, "DZ7"},
        {"GJ 1", "", hms(0, 5, 24.4), dms(-37, 21, 27), 230.10, 8.56, "M1.5V"},
        {"GJ 473 A", "Wolf 424", hms(12, 33, 17.2), dms(9, 1, 15), 227.9, 13.18, "M5.5V"},
        {"GJ 83.1", "TZ Arietis", hms(2, 0, 13.0), dms(13, 3, 8), 223.72, 12.27, "M4.5V"},
        {"GJ 687", "", hms(17, 36, 25.9), dms(68, 20, 21), 219.8, 9.17, "M3V"},
        {"GJ 3622", "LHS 292", hms(10, 48, 12.6), dms(-11, 20, 14), 220.3, 15.60, "M6.5V"},
        {"GJ 674", "", hms(17, 28, 39.9), dms(-46, 53, 43), 219.8, 9.38, "M3V"},
        {"GJ 440", "", hms(11, 45, 42.9), dms(-64, 50, 29), 215.7, 11.50, "DQ6"},
        {"GJ 1245 A", "", hms(19, 53, 54.2), dms(44, 24, 55), 214.5, 13.46, "M5.5V"},
        {"GJ 876", "", hms(22, 53, 16.7), dms(-14, 15, 49), 213.87, 10.17, "M4V"},
    };
    return kStars;
}

double light_years_of(const Nearby_star& star)
{
    return 1000 * kLightYearsPerParsec / star.parallax_mas;
}

// One star line a star: distance (light years, scaled to the map's units by the "mag" line),
// right ascension in hours, declination, the magnitude of a star the eye sees or the colour of
// the disc of a fainter one, and the names.
std::string stars_object_file()
{
    Object_text o("The stars within about 15 light years of the Sun");
    o.value("sphere", 1);
    o.section("mag");
    o.line(strf("%d", kUnitsPerLightYear));
    o.section("stars");
    o.line(strf("0 0 0 %d Sun/Sun", kSunColour));
    for (const Nearby_star& s : nearby_stars()) {
        const std::string colour =
            s.v_magnitude <= kFaintest ? strf("%.2f", s.v_magnitude) : std::to_string(disc_colour(s));
        o.line(strf("%.3f %.6f %.5f %s %s/%s", light_years_of(s), s.ra_hours, s.dec_degrees, colour.c_str(),
                    s.designation, s.name));
    }
    return o.text;
}

std::string nearby_star_table_file()
{
    std::string t = "The stars within about 15 light years of the Sun, nearest first\n";
    t += "Positions of J2000; distances from the parallaxes; V magnitudes (brown dwarfs: infrared only)\n";
    t += strf("%-15s %-18s %-9s %-7s %6s %6s  %s\n", "Designation", "Name", "RA", "Dec", "ly", "V", "Type");
    std::vector<Nearby_star> nearest_first = nearby_stars();
    std::stable_sort(nearest_first.begin(), nearest_first.end(),
                     [](const Nearby_star& a, const Nearby_star& b) { return a.parallax_mas > b.parallax_mas; });
    for (const Nearby_star& s : nearest_first) {
        const double ra_min = s.ra_hours * 60;
        const double dec_min = std::fabs(s.dec_degrees) * 60;
        const std::string v = s.v_magnitude == kBrownDwarf ? "-" : strf("%.2f", s.v_magnitude);
        t += strf("%-15s %-18s %02dh %04.1fm %c%02d %02d' %6.2f %6s  %s\n", s.designation, *s.name ? s.name : "-",
                  int(ra_min / 60), std::fmod(ra_min, 60.0), s.dec_degrees < 0 ? '-' : '+', int(dec_min / 60),
                  int(std::fmod(dec_min, 60.0)), light_years_of(s), v.c_str(), s.spectrum);
    }
    return t;
}

void build_objects_3d(DataTree& tree, Report& report)
{
    for (const Nearby_star& s : nearby_stars())
        if (std::string(s.designation).size() + 1 + std::string(s.name).size() > 30)
            report.fail(strf("the names of %s are longer than the star map's 30 characters", s.designation));
    static const struct {
        const char* name;
        std::function<std::string()> text;
        const char* contents;
    } kFiles[] = {
        {"equ_ol.txt", [] { return std::string("globe.obj\ncone.obj\n"); },
         "the navigator's sky map: globe and view cone"},
        {"local_ol.txt", [] { return std::string("dome.obj\ncone.obj\n"); },
         "the navigator's horizon map: dome and view cone"},
        {"oev_ol.txt", [] { return std::string("orbits.obj\noev_axes.obj\noev_axes.obj\n"); },
         "the navigator's solar-system map: orbits and ecliptic axes"},
        {"stars_3d.txt", [] { return std::string("stars.obj\nrings.obj\n"); }, "the nearby-star map: stars and rings"},
        {"globe.obj", globe_object_file, "the celestial globe: our own"},
        {"cone.obj", cone_object_file, "the view cones of eleven fields: our own"},
        {"dome.obj", dome_object_file, "the horizon dome: our own"},
        {"orbits.obj", orbits_object_file, "the orbits of the nine planets at J2000"},
        {"oev_axes.obj", ecliptic_axes_object_file, "the axes of the ecliptic: our own"},
        {"rings.obj", rings_object_file, "the range rings of the nearby-star map: our own"},
        {"stars.obj", stars_object_file, "the stars within about 15 light years"},
    };
    for (const auto& f : kFiles) {
        OutputFile file = text_file(std::string("data2/obj_3d/") + f.name, f.text());
        file.contents = f.contents;
        if (std::string(f.name) == "orbits.obj")
            file.sources = {kPlanetElements};
        if (std::string(f.name) == "stars.obj")
            file.sources = {kNearbyStars};
        add_file(tree, file, report);
    }
    OutputFile table = text_file("data2/tables/nearstar.tbl", nearby_star_table_file());
    table.contents = "the table of the stars within about 15 light years";
    table.sources = {kNearbyStars};
    add_file(tree, table, report);
}
