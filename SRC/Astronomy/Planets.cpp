// Planet elements and geocentric positions (see Planets.h).  Keeps, function-locally, Pluto's
// elements as loaded.  Reads the element polynomials Oet, the planet list (slot 5) and the Sun's
// place in sun_aux.  Called by the solar-system update and the windows that place a
// single body.
#include "Astronomy/Planets.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Astronomy/Angles.h"
#include "Astronomy/COMPLIBX_TRIG.h"
#include "Astronomy/Dates.h"
#include "Astronomy/Frames.h"
#include "Astronomy/J2000/Frames.h"
#include "Astronomy/OffEarthGeometry.h"
#include "Astronomy/Orbits.h"
#include "Astronomy/SunMoon.h"
#include "Catalogues/FIO_ORBITS.h"
#include "Catalogues/STATE.h"

namespace {

constexpr int Planets_with_elements[] = {101, 102, 104, 105, 106, 107, 108};
constexpr int First_planet_id = 101;
constexpr int Pluto_id = 109;
constexpr double Light_days_per_au = 0.0057755183;
constexpr double Aberration_rad = 20.49552 / 206264.806;
constexpr double Day_number_0_jd = 2444238.5;  // 1980 January 0.0, the epoch of Pluto's elements
constexpr std::int16_t Low_precision = 0x0008;

enum Element_column {
    Mean_longitude,
    Semi_major_axis,
    Eccentricity,
    Inclination,
    Argument_of_perihelion,
    Ascending_node,
};

double cubic(const Orb_el_tab_str* c, double t)
{
    return c->c0 + t * (c->c1 + t * (c->c2 + t * c->c3));
}

double reduced(double radians)
{
    adjust_angle_rads(&radians);
    return radians;
}

bool table_loaded(Orb_el_tab_str* const row[kOetElements])
{
    return std::all_of(row, row + kOetElements, [](const Orb_el_tab_str* c) { return c != nullptr; });
}

void set_slow_elements(Orbit_str* p, Orb_el_tab_str* const row[kOetElements], double t)
{
    p->axis = row[Semi_major_axis]->c0;
    p->ecc = cubic(row[Eccentricity], t);
    p->incl = cubic(row[Inclination], t) * Deg_to_rad;
    p->sin_incl = std::sin(p->incl);
    p->arg_peri = cubic(row[Argument_of_perihelion], t) * Deg_to_rad;
    p->node = reduced(cubic(row[Ascending_node], t) * Deg_to_rad);
    p->peri_long = p->arg_peri + p->node;
    p->mean_anom_epoch = p->epoch_long - p->peri_long;
    set_equation_of_centre(p);
}

void set_mean_anomaly(Orbit_str* p, Orb_el_tab_str* const row[kOetElements], double t)
{
    p->mean_long = reduced(cubic(row[Mean_longitude], t) * Deg_to_rad);
    p->mean_anom = reduced(p->mean_long - p->arg_peri - p->node);
}

// The Earth's orbit of date from the solar theory, the Sun's mean orbit turned by half a turn:
// its eccentricity, perihelion and mean anomaly (the element file keeps the perihelion of 1980).
void set_earth_of_date(Orbit_str* earth, double t)
{
    double sun_mean_long = 0, sun_mean_anom = 0;
    sun_mean_elements(t, &sun_mean_long, &sun_mean_anom);
    earth->ecc = earth_eccentricity(t);
    set_equation_of_centre(earth);
    earth->peri_long = reduced((sun_mean_long - sun_mean_anom) * Deg_to_rad + Pi);
    earth->mean_anom = sun_mean_anom * Deg_to_rad;
}

// The orientation of an orbit: inclination, node and longitude of perihelion (radians).
struct Orbit_plane {
    double incl, node, peri_long;
    bool operator==(const Orbit_plane&) const = default;
};

// The rotation from the ecliptic and equinox of jd0 to those of jd1.
void ecliptic_precession(double jd0, double jd1, double m[3][3])
{
    double precession[3][3], to_ecliptic[3][3];
    SetEclipticMatrix(m, Obliquity(jd0), 0);
    SetPrecessionMatrix(precession, jd0, jd1, 0);
    SetEclipticMatrix(to_ecliptic, Obliquity(jd1), 1);
    OVRotateMatrix(precession, m);
    OVRotateMatrix(to_ecliptic, m);
}

// The orbit's pole and perihelion direction turned by m, read back as elements.
Orbit_plane turned(const Orbit_plane& p, const double m[3][3])
{
    const double w = p.peri_long - p.node;
    const double si = std::sin(p.incl), ci = std::cos(p.incl), sn = std::sin(p.node), cn = std::cos(p.node);
    double pole[3] = {si * sn, -si * cn, ci};
    double peri[3] = {cn * std::cos(w) - sn * std::sin(w) * ci, sn * std::cos(w) + cn * std::sin(w) * ci,
                      std::sin(w) * si};
    RotateVector(pole, m);
    RotateVector(peri, m);
    Orbit_plane out{};
    out.incl = std::acos(std::clamp(pole[2], -1.0, 1.0));
    out.node = reduced(std::atan2(pole[0], -pole[1]));
    const double node_dir[3] = {std::cos(out.node), std::sin(out.node), 0};
    const double ahead[3] = {-pole[2] * node_dir[1], pole[2] * node_dir[0],
                             pole[0] * node_dir[1] - pole[1] * node_dir[0]};
    out.peri_long = reduced(out.node + std::atan2(DotProduct(peri, ahead), DotProduct(peri, node_dir)));
    return out;
}

// Pluto's elements are referred to the ecliptic and equinox of its file's epoch, 1980 January
// 0.0: they are turned to those of the date, each time from the elements as loaded (taken anew
// when the record no longer holds what was last written, as after loading the list again).
void set_pluto_of_date(const Date_str* date)
{
    static const Orbit_str* seen = nullptr;
    static Orbit_plane as_loaded{}, written{};
    Orbit_str* pluto = find_planet(Pluto_id);
    if (pluto == nullptr)
        return;
    const Orbit_plane now{pluto->incl, pluto->node, pluto->peri_long};
    if (pluto != seen || !(now == written)) {
        seen = pluto;
        as_loaded = now;
    }
    double m[3][3];
    ecliptic_precession(Day_number_0_jd, Day_number_0_jd + dynamical_day_number(date), m);
    written = turned(as_loaded, m);
    pluto->incl = written.incl;
    pluto->sin_incl = std::sin(written.incl);
    pluto->node = written.node;
    pluto->peri_long = written.peri_long;
}

struct Geocentric {
    double lambda, beta, delta;  // radians, AU
};

// The geocentric ecliptic place of a heliocentric l, b, r from the Sun's geometric longitude and
// distance.
Geocentric geocentric(double l, double b, double r, double sun_lon, double sun_r)
{
    double sin_dl = 0, cos_dl = 0, sin_b = 0, cos_b = 0;
    sin_cosX(&sin_dl, &cos_dl, l - sun_lon);
    sin_cosX(&sin_b, &cos_b, b);
    double x = r * cos_b * cos_dl + sun_r;
    if (x == 0)
        x += 0.01;
    const double y = r * cos_b * sin_dl;
    const double z = r * sin_b;
    Geocentric g{};
    g.lambda = adjust_quadrant_rads(std::atan(y / x), x, y) + sun_lon;
    adjust_angle_rads(&g.lambda);
    g.delta = std::sqrt(x * x + y * y + z * z);
    g.beta = std::asin(std::clamp(z / g.delta, -1.0, 1.0));
    return g;
}

struct Heliocentric {
    double l, b, r;
};

// The planet's heliocentric place `days` earlier, moved back along its ellipse at the rates of
// Kepler's second law.
Heliocentric light_time_retarded(const Orbit_str* o, double days)
{
    const double e = o->ecc, a = o->axis, r = o->helio_r;
    const double root = std::sqrt(1 - e * e);
    const double n = Mean_motion_per_year_rad / o->period;  // radians a day
    const double anomaly_rate = n * a * a * root / (r * r);
    const double u = o->helio_l - o->node;
    Heliocentric h{};
    h.l = o->helio_l - anomaly_rate * days;
    h.b = o->helio_b - std::sin(o->incl) * std::cos(u) / std::cos(o->helio_b) * anomaly_rate * days;
    h.r = r - n * a * e * std::sin(o->true_anom) / root * days;
    return h;
}

// The annual aberration of an ecliptic place, for the Sun at geometric longitude sun_lon.
void add_annual_aberration(double sun_lon, Geocentric* g)
{
    const double d = sun_lon - g->lambda;
    g->lambda -= Aberration_rad * std::cos(d) / std::cos(g->beta);
    g->beta -= Aberration_rad * std::sin(g->beta) * std::sin(d);
}

}  // namespace

void calc_orb_elements(Date_str* date)
{
    const double t = centuries_since_1900(date);
    for (int id : Planets_with_elements) {
        Orbit_str* p = find_planet(id);
        Orb_el_tab_str* const* row = Oet[id - First_planet_id];
        if (p == nullptr || !table_loaded(row))
            continue;
        set_slow_elements(p, row, t);
        set_mean_anomaly(p, row, t);
    }
    if (Orbit_str* earth = find_planet(Earth_id))
        set_earth_of_date(earth, t);
    set_pluto_of_date(date);
}

void calc_object_ceq_pds(State_str* state, Orbit_str* o, std::int32_t mode)
{
    if (mode == viewing::off_earth) {
        get_oev_lookangle(state, o->helio_l, o->helio_b, o->helio_r, &o->ra, &o->dec);
        return;
    }
    const Orbit_str* earth = find_planet(Earth_id);
    const double earth_l = earth != nullptr ? earth->helio_l : 0;
    const double earth_r = earth != nullptr ? earth->helio_r : 0;
    const double l = o->helio_l;
    const double r_ecliptic = o->helio_r * std::cos(o->helio_b);
    double lambda = 0;
    if (r_ecliptic <= earth_r) {
        const double a = earth_l - l;
        lambda = Pi + earth_l + std::atan(r_ecliptic * std::sin(a) / (earth_r - r_ecliptic * std::cos(a)));
    } else {
        const double a = l - earth_l;
        lambda = l + std::atan(earth_r * std::sin(a) / (r_ecliptic - earth_r * std::cos(a)));
    }
    adjust_angle_rads(&lambda);
    // The latitude over the geocentric distance in the ecliptic plane: defined at conjunction
    // and opposition too, where the ratio of sines of the triangle formula is 0 / 0.
    const double x = r_ecliptic * std::cos(l) - earth_r * std::cos(earth_l);
    const double y = r_ecliptic * std::sin(l) - earth_r * std::sin(earth_l);
    const double beta = std::atan2(o->helio_r * std::sin(o->helio_b), std::hypot(x, y));
    ecliptic_of_date_to_equ(centuries_since_1900(&state->gmt_date), lambda, beta, &o->ra, &o->dec);
}

void calc_object_ceq_jm(State_str* state, Orbit_str* o, std::int32_t mode)
{
    if (mode == viewing::off_earth) {
        get_oev_lookangle(state, o->helio_l, o->helio_b, o->helio_r, &o->ra, &o->dec);
        return;
    }
    const double sun_lon = geometric_sun_longitude(state);
    const double sun_r = state->sun_aux[1];
    const double r = o->helio_r;
    const Geocentric seen = geocentric(o->helio_l, o->helio_b, r, sun_lon, sun_r);
    // The planet as it was when the light now arriving left it, then the annual aberration.
    const Heliocentric retarded = light_time_retarded(o, seen.delta * Light_days_per_au);
    Geocentric place = geocentric(retarded.l, retarded.b, retarded.r, sun_lon, sun_r);
    add_annual_aberration(sun_lon, &place);
    const double delta = seen.delta;
    o->distance = delta;
    ecliptic_of_date_to_equ(centuries_since_1900(&state->gmt_date), place.lambda, place.beta, &o->ra, &o->dec);
    if ((state->math_flags & Low_precision) != 0)
        return;
    o->light_time = delta * Light_hours_per_au;
    o->phase = ((r + delta) * (r + delta) - 1) / (4 * r * delta);
    o->diameter = o->size_1au / delta;
}
