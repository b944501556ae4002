// The polygon scan converter of the textured globes and rings: fills one convex texture
// polygon into an 8-bit pixel buffer in 20.12 fixed point, each texel darkened by the shade
// and spread over its ramp's neighbouring levels by a 4 x 4 ordered dither; and the shade of a
// globe vertex.  Owns its edge and span tables, sized from the target.
#pragma once

#include "Toolbox/QDOffscreen.h"

#include <cstdint>

struct VELL_POLYGON;

struct Double_point_str {
    double x, y, z;
};

// One vertex on the way through the converter (shade, u and v in 20.12).
struct IPOINT {
    std::int32_t x, y;
    double z;
    std::int32_t shade, u, v;
};

// One edge: its top point (smaller y) and its bottom point.
struct PAIRS {
    IPOINT top, bottom;
};

inline constexpr int Min_inten = 0;
inline constexpr int Max_inten = 15;
extern const std::uint8_t ord_tab[4][4];

// Makes the tables when missing or too small for a target of width x height, and sets the
// target, space and clip sizes.
void init_fast_texture(long width, long height);
void free_bufs();
// Fills the polygon into `target` (rows DIB_RowBytes apart) with the polygon's texture.
void DoPoly(VELL_POLYGON* polygon, unsigned char* target);
// The rows [top, bottom) and columns [left, right) of the targets that spans were written to
// since the extent was last forgotten; empty (top >= bottom) when none was.
struct Written_extent {
    long top = 0, left = 0, bottom = 0, right = 0;
};
Written_extent fast_texture_written();
void forget_fast_texture_written();
// 256 times the cosine of the angle between the normal and the direction from the centre to
// the light, truncated; with `soft` the cosine's signed square root.
long shade_vec(const Double_point_str* centre, const Double_point_str* normal, const Double_point_str* light,
               long soft);
