// Planet elements and geocentric positions (see Planets.h).  Keeps the time of the last
// slow-element update (Slow_elements).  Reads the element polynomials Oet, the planet list (slot 5) and
// the Sun's place in sun_aux.  Called by the solar-system update and the windows that place a
// single body.
#include "Astronomy/Planets.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Astronomy/Angles.h"
#include "Astronomy/Dates.h"
#include "Astronomy/Frames.h"
#include "Astronomy/Orbits.h"
#include "Astronomy/SunMoon.h"
#include "Catalogues/FIO_ORBITS.h"
#include "Catalogues/STATE.h"
#include "WindowSystem/COMPLIBX_TRIG.h"

namespace {

constexpr int Planets_with_elements[] = {101, 102, 104, 105, 106, 107, 108};
constexpr int First_planet_id = 101;

// When the slow elements were last set, in Julian centuries from 1900; not at all before the
// first update (a time near 0 is no sentinel).
struct Slow_element_time {
    bool set = false;
    double t = 0;
};
Slow_element_time Slow_elements;
// The slow elements are recomputed when the date has moved by more than a year since they were
// last set: stepping by days then never leaves them more than a year old.
constexpr double Slow_element_centuries = 0.01;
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

}  // namespace

void forget_slow_elements()
{
    Slow_elements = Slow_element_time{};
}

void calc_orb_elements(Date_str* date)
{
    const double t = centuries_since_1900(date);
    const bool due = !Slow_elements.set || std::fabs(t - Slow_elements.t) > Slow_element_centuries;
    bool updated = false;
    for (int id : Planets_with_elements) {
        Orbit_str* p = find_planet(id);
        Orb_el_tab_str* const* row = Oet[id - First_planet_id];
        if (p == nullptr || !table_loaded(row))
            continue;
        if (due) {
            set_slow_elements(p, row, t);
            updated = true;
        }
        set_mean_anomaly(p, row, t);
    }
    if (updated)
        Slow_elements = Slow_element_time{true, t};
    if (Orbit_str* earth = find_planet(Earth_id))
        earth->ecc = earth_eccentricity(t);
}

void calc_object_ceq_pds(State_str*, Orbit_str* o, std::int32_t mode)
{
    // Off the Earth the place comes from the viewpoint's look-angle routine of the overlay.
    if (mode == 1)
        return;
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
    ecl_to_equ(lambda, beta, &o->ra, &o->dec);
}

void calc_object_ceq_jm(State_str* state, Orbit_str* o, std::int32_t mode)
{
    if (mode == 1)
        return;
    const double sun_lon = state->sun_aux[0];
    const double sun_r = state->sun_aux[1];
    const double r = o->helio_r;
    double sin_dl = 0, cos_dl = 0, sin_b = 0, cos_b = 0;
    sin_cosX(&sin_dl, &cos_dl, o->helio_l - sun_lon);
    sin_cosX(&sin_b, &cos_b, o->helio_b);
    double x = r * cos_b * cos_dl + sun_r;
    if (x == 0)
        x += 0.01;
    const double y = r * cos_b * sin_dl;
    const double z = r * sin_b;
    double lambda = adjust_quadrant_rads(std::atan(y / x), x, y) + sun_lon;
    adjust_angle_rads(&lambda);
    const double delta = std::sqrt(x * x + y * y + z * z);
    o->distance = delta;
    const double beta = std::asin(std::clamp(z / delta, -1.0, 1.0));
    ecl_to_equ(lambda, beta, &o->ra, &o->dec);
    if ((state->math_flags & Low_precision) != 0)
        return;
    o->light_time = delta * Light_hours_per_au;
    o->phase = ((r + delta) * (r + delta) - 1) / (4 * r * delta);
    o->diameter = o->size_1au / delta;
}
