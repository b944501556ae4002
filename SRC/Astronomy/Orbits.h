// Orbits and Kepler's equation: the heliocentric ecliptic longitude, latitude and distance of
// every body held in an Orbit_str (planets by their equation of centre, comets and asteroids on
// ellipses, parabolas and hyperbolas, spacecraft element segments), the choice of a craft's
// valid segment and a body's distance from the observer.  No globals of its own.  Used by the
// Sun and Moon theories, the planets, the solar-system update and rise and set.
#pragma once

#include <cstdint>

#include "Catalogues/LISTS.h"

struct Date_str;
struct Orbit_str;
struct State_str;

// Heliocentric positions are 32-bit integers in 20-mile units, this many to the AU.
inline constexpr double Units_per_au = 4647781.5;
// Light time, hours per AU.
inline constexpr double Light_hours_per_au = 0.1386;
// Mean anomaly, radians per day, of an orbit whose period is one tropical year (365.2422 days).
inline constexpr double Mean_motion_per_year_rad = 0.017202791;
// The Sun's gravity constant k^2, AU^3 / day^2.
inline constexpr double Sun_gm = 0.00029591220828559115;

// Orbit types (the node's kind).
inline constexpr std::uint8_t Planet_orbit = 1;
inline constexpr std::uint8_t Comet_orbit = 2;
inline constexpr std::uint8_t Asteroid_orbit = 3;
inline constexpr std::uint8_t Spacecraft_segment = 4;
inline constexpr int Earth_id = 103;

// Writes true_anom (radians), helio_l, helio_b (radians, 0..2pi and -pi/2..pi/2) and helio_r (AU)
// of the body at the universal-time date.  A mean_anom of 0 on an ellipse is derived for the
// date and cleared again; a spacecraft segment stores the mean anomaly it used.
void calc_hcoords(Date_str* date, Orbit_str* orbit, std::int32_t unused);
// Adds a planet's periodic perturbations (by the other planets and, for the Earth, the Moon) at
// the date to the helio_l, helio_b and helio_r that calc_hcoords gave it: calc_hcoords places
// planets on the ellipse of their elements, which is also the orbit drawn as their trace.  Other
// bodies are left as they are.
void add_perturbations(Date_str* date, Orbit_str* orbit);
// Eccentric anomaly (radians, 0..2pi) of the mean anomaly M (radians) for 0 <= e < 1.
double kepler(double mean_anomaly_rad, double ecc);
// The parabolic parameter s = tan(v/2) of Barker's equation at jd100 for the orbit's perihelion
// time peri_time (jd100) and distance peri_dist (AU).
double calc_s(std::int32_t jd100, Orbit_str* orbit);
// The Orbit_str to compute for a node of list `list` on the whole Julian day `day`: for a list
// head its first element; for list 28 (spacecraft) the node's segment valid that day, or null.
// `out` receives the element, or for list 28 the first segment after the header.
Orbit_str* get_orbit(dNode* node, std::int32_t list, std::int32_t day, Orbit_str** out);
// Writes distance (AU) and light_time (hours) of the body from the Earth (view_mode 0) or from
// the off-Earth viewpoint, measured between the integer positions.
void get_object_distance(State_str* state, Orbit_str* orbit);
// The planet's equation-of-centre coefficients eoc1..eoc3 (of sin M, sin 2M, sin 3M) for its ecc.
void set_equation_of_centre(Orbit_str* planet);
// Planet `id` (101..109) of list 5, or null when the list does not hold it.
Orbit_str* find_planet(int id);

// Calls visit(body) for the Orbit_str of every node of list `list` (taken with get_orbit from the
// head's first node) that has one on the whole Julian day `day`.
template <typename Visit>
void for_each_orbit(std::int32_t list, std::int32_t day, Visit visit)
{
    dNode* head = Vt_lists[list];
    if (head == nullptr)
        return;
    for (dNode* node = head->next; node != nullptr; node = node->next) {
        Orbit_str* first = nullptr;
        if (Orbit_str* body = get_orbit(node, list, day, &first))
            visit(body);
    }
}
