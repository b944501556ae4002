// Orbits and Kepler's equation (see Orbits.h).  No globals of its own: reads the planet list
// (slot 5 of Vt_lists) for the Earth and follows the table-trigonometry switch through sin_cosX
// where the engine's integer positions are built.  Called by the solar-system update, the Sun
// and Moon theories, rise and set and the windows that place a single body.
#include "Astronomy/Orbits.h"

#include <algorithm>
#include <cmath>

#include "Astronomy/Angles.h"
#include "Astronomy/COMPLIBX_TRIG.h"
#include "Astronomy/Dates.h"
#include "Astronomy/Frames.h"
#include "Astronomy/J2000/Kepler.h"
#include "Astronomy/PlanetPerturbations.h"
#include "Catalogues/LISTS.h"
#include "Catalogues/OrbitRecord.h"
#include "Catalogues/STATE.h"

namespace {

// Above this eccentricity Kepler's equation is solved in full precision with the library
// solver, which converges for every e < 1; below it Newton's method from E = M always does.
constexpr double Library_solver_eccentricity = 0.2;
constexpr int Kepler_steps = 21;
constexpr double Kepler_tolerance_deg = 0.0001;
constexpr double Smallest_perihelion_au = 0.00001;
constexpr double Barker_per_day = 0.0364911624;  // 3 k / sqrt(2)
constexpr int Barker_steps = 100;
constexpr double Barker_tolerance = 0.000001;
constexpr double Days_per_epoch_year = 365.0;  // the fraction of a decimal epoch year
constexpr double Day_number_0_jd = 2444238.5;  // 1980 January 0.0

double perihelion_distance(const Orbit_str* o)
{
    return o->peri_dist == 0 ? Smallest_perihelion_au : o->peri_dist;
}

double days_since_perihelion(const Date_str* date, const Orbit_str* o)
{
    return (double(date->jd100) - double(o->peri_time)) / 100.0;
}

// Day number (days since 1980 January 0.0) of a decimal year whose fraction counts days of 365.
double decimal_year_day_number(double decimal_year)
{
    const double whole = std::floor(decimal_year);
    Date_str january_0;
    january_0.year = std::int16_t(std::clamp(trunc_to_i32(whole), -32768, 32767));
    january_0.month = 1;
    january_0.day = 0;
    return calc_day_number(&january_0) + (decimal_year - whole) * Days_per_epoch_year;
}

// N of the mean anomaly M = N x 0.017202791: days elapsed (in dynamical time) over the period
// (years).  Comets and asteroids count the days continuously from their epoch, so no year
// boundary makes M jump.
double mean_motion_term(const Date_str* date, const Orbit_str* o)
{
    const double days = dynamical_day_number(date);
    if (o->kind == Planet_orbit)
        return o->id == Earth_id ? days : days / o->period;
    if (o->ecc >= 1)
        return 0;
    return (days - decimal_year_day_number(o->epoch_year)) / o->period;
}

struct Anomaly {
    double nu;    // true anomaly, radians
    double r_au;  // heliocentric distance
};

double ellipse_radius(const Orbit_str* o, double nu)
{
    const double e = o->ecc;
    return o->axis * (1 - e * e) / (1 + e * std::cos(nu));
}

// The equation of centre to e^5: the coefficients of e^3 and below, then the e^4 and e^5 terms
// (Mercury's e^4 terms alone reach 6.6').
Anomaly planet_anomaly(const Orbit_str* o)
{
    const double m = o->mean_anom, e = o->ecc;
    const double e4 = e * e * e * e, e5 = e4 * e;
    const double nu = m + (o->eoc1 + 5 * e5 / 96) * std::sin(m) + (o->eoc2 - 11 * e4 / 24) * std::sin(2 * m) +
                      (o->eoc3 - 43 * e5 / 64) * std::sin(3 * m) + 103 * e4 / 96 * std::sin(4 * m) +
                      1097 * e5 / 960 * std::sin(5 * m);
    return {nu, ellipse_radius(o, nu)};
}

Anomaly ellipse_anomaly(const Orbit_str* o)
{
    const double e = o->ecc;
    const double big_e = kepler(o->mean_anom, e);
    const double nu = 2 * std::atan2(std::sqrt(1 + e) * std::sin(big_e / 2), std::sqrt(1 - e) * std::cos(big_e / 2));
    return {nu, ellipse_radius(o, nu)};
}

Anomaly parabola_anomaly(const Date_str* date, Orbit_str* o)
{
    const double s = calc_s(date->jd100, o);
    return {2 * std::atan(s), perihelion_distance(o) * (1 + s * s)};
}

// A hyperbola is solved as one: M = n (t - T) with the hyperbolic mean motion, e sinh H - H = M.
Anomaly hyperbola_anomaly(const Date_str* date, const Orbit_str* o)
{
    const double q = perihelion_distance(o);
    const double m = MeanMotion(Sun_gm, q, o->ecc) * days_since_perihelion(date, o);
    Anomaly a{};
    SolveKeplersEqn(m, o->ecc, q, &a.nu, &a.r_au);
    return a;
}

Anomaly body_anomaly(Date_str* date, Orbit_str* o)
{
    if (o->kind == Planet_orbit)
        return planet_anomaly(o);
    if (o->ecc < 1)
        return ellipse_anomaly(o);
    if (o->ecc == 1)
        return parabola_anomaly(date, o);
    return hyperbola_anomaly(date, o);
}

void spacecraft_position(const Date_str* date, Orbit_str* o)
{
    const double n = MeanMotion(Sun_gm, o->peri_dist, o->ecc);
    const double m = o->mean_anom0 + n * (date->jd100 / 100.0 - o->peri_time / 100.0);
    o->mean_anom = m;
    OrbitToSpherical(o->peri_dist, o->ecc, o->incl, o->arg_peri, o->node, m, &o->helio_l, &o->helio_b, &o->helio_r);
}

// The spacecraft chain of a list-28 node: the header skipped, the segment valid on the day.
Orbit_str* spacecraft_segment(dNode* node, std::int32_t day, Orbit_str** out)
{
    auto* segment = static_cast<Orbit_str*>(node->data);
    if (segment == nullptr)
        return nullptr;
    if (segment->first_jd == -1) {
        segment = static_cast<Orbit_str*>(segment->next);
        *out = segment;
    }
    if (segment == nullptr || day < segment->first_jd)
        return nullptr;
    for (; segment != nullptr; segment = static_cast<Orbit_str*>(segment->next))
        if (segment->first_jd <= day && day <= segment->last_jd)
            return segment;
    return nullptr;
}

void integer_position(double l, double b, double r_au, std::int32_t* x, std::int32_t* y, std::int32_t* z)
{
    convert_hcoords_to_rect(-l, b, trunc_to_i32(r_au * Units_per_au), x, y, z);
}

}  // namespace

void calc_hcoords(Date_str* date, Orbit_str* o, std::int32_t)
{
    if (o->kind == Spacecraft_segment) {
        spacecraft_position(date, o);
        return;
    }
    const bool derive_mean_anomaly = o->mean_anom == 0 && o->ecc < 1;
    if (derive_mean_anomaly) {
        double advance = mean_motion_term(date, o) * Mean_motion_per_year_rad;
        adjust_angle_rads(&advance);
        double m = o->mean_anom_epoch + advance;
        adjust_angle_rads(&m);
        o->mean_anom = m;
    }
    const Anomaly a = body_anomaly(date, o);
    o->true_anom = a.nu;

    double l = a.nu + o->peri_long;
    adjust_angle_rads(&l);
    const double u = l - o->node;
    const double sin_u = std::sin(u), cos_u = std::cos(u);
    const double y = sin_u * std::cos(o->incl);
    double helio_l = adjust_quadrant_rads(std::atan2(y, cos_u), cos_u, y) + o->node;
    adjust_angle_rads(&helio_l);
    o->helio_l = helio_l;
    o->helio_b = std::asin(std::clamp(sin_u * o->sin_incl, -1.0, 1.0));
    o->helio_r = a.r_au;

    if (derive_mean_anomaly)
        o->mean_anom = 0;
}

double kepler(double m_rad, double e)
{
    if (e > Library_solver_eccentricity)
        return EccentricAnomaly(m_rad, e);
    const double m_deg = m_rad * Deg_per_rad;
    double big_e = m_deg;
    double previous_change = -1;
    for (int step = 0; step < Kepler_steps; ++step) {
        double s = 0, c = 0;
        sin_cosX(&s, &c, big_e / Deg_per_rad);
        const double next = big_e + (m_deg + Deg_per_rad * e * s - big_e) / (1 - e * c);
        const double change = std::fabs(next - big_e);
        if (change == previous_change)
            break;
        big_e = next;
        if (change <= Kepler_tolerance_deg)
            break;
        previous_change = change;
    }
    adjust_angle(&big_e);
    return big_e / Deg_per_rad;
}

double calc_s(std::int32_t jd100, Orbit_str* o)
{
    const double t = (double(jd100) - double(o->peri_time)) / 100.0;
    const double q = perihelion_distance(o);
    const double w = Barker_per_day * t / (q * std::sqrt(q));
    double s = w / 3;
    for (int step = 0; step < Barker_steps; ++step) {
        if (std::fabs(3 * s + s * s * s - w) < Barker_tolerance)
            break;
        s = (w + 2 * s * s * s) / (3 * s * s + 3);
    }
    return s;
}

Orbit_str* get_orbit(dNode* node, std::int32_t list, std::int32_t day, Orbit_str** out)
{
    if (node == nullptr)
        return nullptr;
    if (list == kSpacecraftSlot)
        return spacecraft_segment(node, day, out);
    if (node->prev == nullptr)
        node = node->next;
    *out = static_cast<Orbit_str*>(node);
    return *out;
}

void get_object_distance(State_str* state, Orbit_str* o)
{
    std::int32_t x = 0, y = 0, z = 0;
    integer_position(o->helio_l, o->helio_b, o->helio_r, &x, &y, &z);
    std::int32_t ox = 0, oy = 0, oz = 0;
    if (state->view_mode == viewing::on_earth) {
        if (const Orbit_str* earth = find_planet(Earth_id))
            integer_position(earth->helio_l, earth->helio_b, earth->helio_r, &ox, &oy, &oz);
    } else {
        integer_position(state->vp_l, state->vp_b, state->vp_r, &ox, &oy, &oz);
    }
    const double dx = double(x) - ox, dy = double(y) - oy, dz = double(z) - oz;
    o->distance = std::sqrt(dx * dx + dy * dy + dz * dz) / Units_per_au;
    o->light_time = o->distance * Light_hours_per_au;
}

void add_perturbations(Date_str* date, Orbit_str* o)
{
    if (o->kind != Planet_orbit)
        return;
    add_planet_perturbations(o->id, Day_number_0_jd + dynamical_day_number(date), &o->helio_l, &o->helio_b,
                             &o->helio_r);
    adjust_angle_rads(&o->helio_l);
}

void set_equation_of_centre(Orbit_str* o)
{
    const double e = o->ecc;
    o->eoc1 = 2 * e - e * e * e / 4;
    o->eoc2 = 1.25 * e * e;
    o->eoc3 = 1.083333 * e * e * e;
}

Orbit_str* find_planet(int id)
{
    dNode* head = Vt_lists[kPlanetsSlot];
    return head == nullptr ? nullptr : static_cast<Orbit_str*>(find_node_by_id(head->next, id));
}
