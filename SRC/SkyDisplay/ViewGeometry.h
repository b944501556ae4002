// View geometry of the sky window: the one way to set a new centre and field (set_lookangle),
// the re-aiming of a locked view, and the steps every full redraw runs to turn centre and field
// into what the layers use: the five extent vectors, the altitude, azimuth, right-ascension and
// declination limits and the box of candidate stars in star-sphere units.  Owns Extents and
// F_Sef (Initextents, Sef, Ie2_Y, Wsf, Hsf belong to the projection).  Called by the redraw,
// the navigation by mouse and keys, the searches and the tool windows.
#pragma once

#include <cstdint>

#include "Astronomy/Projection.h"

struct State_str;

// The extents turned to sky coordinates, rows as in Initextents.
extern std::int32_t Extents[Extent_values];
// The vertical offset of the view on the sphere as a double (the narrow-field projection).
extern double F_Sef;

// Switched on, the landscape brings a view centre more than 20 degrees from the horizon
// towards it.
inline constexpr double Landscape_alt_limit = 0.3490658504176445;

// Sets a new centre ra, dec and field (radians): the centre asked for, whatever the landscape;
// 1, or 0 when the user declines to leave hover mode, the fly-by or the lock (the field is then
// stored already if the lock was declined), or when ra or dec is not a finite number (nothing
// changes).  The redraw is the caller's.
long set_lookangle(State_str* state, double ra, double dec, double field);
// Moves the direction ra, dec (radians) of a view on the Earth that lies more than 20 degrees
// above or below the horizon towards the horizon, as far as 20 degrees but no farther than
// keeps the direction itself inside the field at the same azimuth; others stay.
void lower_centre_toward_horizon(State_str* state, double* ra, double* dec);
// Points the view at the locked object (lock_index 0 a listed body, 1 the Sun, 2 the Moon).
void set_lock_direction(State_str* state);
// The five extent vectors of the field in view coordinates, the scales and projection constants.
void init_extents(State_str* state);
// The centre's rotation into turbo and the extents turned to sky coordinates.
void rotate_extents(State_str* state);
// The ra, dec, altitude and azimuth spans of the view; ends with get_ranges.
void set_limits(State_str* state);
// The box of candidate stars: the extents' span widened by a margin that grows with the field.
void get_ranges(State_str* state);
// A step of the tracking loop that has nothing to do.
void enforce_limits(State_str* state);
// The field of view in degrees to a millionth, so that a field set in whole degrees compares as
// that number whichever value of pi turned it into radians.
double field_of_view_degrees(const State_str* state);
