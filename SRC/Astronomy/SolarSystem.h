// The solar-system update and the eclipse test: brings every body of the planet, comet and
// asteroid and spacecraft lists (slots 5, 19 and 28 of Vt_lists), the Sun and the Moon to the
// state's date, and tells from the Sun's and Moon's places whether the view shows a solar
// eclipse.  No globals of its own.  Called whenever the date, the place or the viewpoint changes.
#pragma once

#include <cstdint>

struct Orbit_str;
struct State_str;

// Recomputes the whole solar system for gmt_date; mode is the view mode (1 off the Earth).
void update_ss_objects(State_str* state, std::int32_t mode);
// What every body's place from the Earth reads, for gmt_date: the planets' orbital elements,
// the Earth's heliocentric place with its perturbations and the Sun's place (sun_ra, sun_dec,
// sun_size, sun_aux) seen in the view mode.
void place_earth_and_sun(State_str* state, std::int32_t mode);
// One body for gmt_date: its heliocentric place (a planet's with its perturbations; pass goes to
// calc_hcoords), then its direction and distance from the Earth or, in mode 1, the viewpoint.
// Reads the Earth and the Sun as place_earth_and_sun left them.
void place_body(State_str* state, Orbit_str* body, std::int32_t pass, std::int32_t mode);
// Heliocentric and geocentric positions and distances of the bodies of one list that are
// enabled, or all of them while the viewpoint is attached to a body; pass goes to calc_hcoords.
void calc_all_ss_locations(State_str* state, std::int32_t list, std::int32_t pass, std::int32_t mode);
// Geocentric positions of the same bodies from their current heliocentric ones; for list 5 also
// the Sun and the Moon.
void calc_all_object_ceqs(State_str* state, std::int32_t list, std::int32_t mode);
// The directions and screen places of every body, the Sun and the Moon seen from the viewpoint
// as it is now, their heliocentric places kept: after the viewpoint moved with a body.
void place_ss_objects_from_viewpoint(State_str* state, std::int32_t mode);
// Heliocentric positions of the enabled bodies of one list.
void calc_all_hcoords(State_str* state, std::int32_t list, std::int32_t pass);
// 1 total solar eclipse, -1 partial, 0 none, from sun_ra, sun_dec, moon_ra, moon_dec, moon_phase.
std::int32_t hey_we_got_totality_dude(State_str* state);
