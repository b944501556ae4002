// The off-Earth perspective projection: a point of heliocentric space (20-mile units, ecliptic
// frame, y toward decreasing longitude) seen from the viewpoint vp_l, vp_b, vp_r (radians, AU)
// looking toward center_ra, center_dec (equatorial, radians), onto the sky window.  Everything
// that depends only on the viewer is kept between calls and recomputed on a pass's first point.
#pragma once

#include <cstdint>

struct Long_point_str;
struct State_str;

// Flags of off_earth_screen_coords.
inline constexpr std::int32_t Oe_first_point = 1;      // check the viewer, recompute on a change
inline constexpr std::int32_t Oe_clip_test = 1 << 30;  // test the point against the window

// Screen position (pixels) of a heliocentric point (20-mile units); (-1000, -1000) and 0 when
// it lies more than 1000 units behind the viewer.  out, when given, receives the point in the
// viewer's frame (depth, horizontal, vertical; 20-mile units).  Returns 1 only for a point inside
// the window under Oe_clip_test.
std::int32_t off_earth_screen_coords(State_str* state, std::int32_t window, Long_point_str* point, Long_point_str* out,
                                     std::int32_t* sx, std::int32_t* sy, std::int32_t flags);

// The screen positions of the points (x[k step], y[k step], z[k step]) for k below count, as
// off_earth_screen_coords gives them without a clip test, the first under Oe_first_point; a null
// z puts them in the ecliptic.  Taken together, one projection need not wait for the last.
void off_earth_trace_screen_coords(State_str* state, const std::int32_t* x, const std::int32_t* y,
                                   const std::int32_t* z, int step, int count, std::int32_t* sx, std::int32_t* sy);
