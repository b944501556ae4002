// Off-screen surfaces and device contexts of the portable layer, the copy of the back buffer
// to the sky window, filled polygons built point by point (areas) with their arcs, and the
// region calls, which draw nothing on this host.  Owns Poly_buff, Current_point, Open_dc,
// Back_DC and Back_lock.  Called by the interface start-up, the sky redraw, the landscape, the
// 3D views and the planet renderer.
#pragma once

#include "MacSrc/GRAPHICS.h"

#include <cstdint>

struct State_str;

constexpr long kPolyBuffPoints = 800;

// A point handed back by area_arcX.
struct Area_point_str {
    std::int32_t x;
    std::int32_t y;
};

// The points of the polygon being built (room for 800) and their count.
extern POINT* Poly_buff;
extern long Current_point;
// Contexts handed out for windows 0 to 99 and not released yet.
extern short Open_dc;
// The back buffer's context, refreshed by every copy to the front.
extern HDC Back_DC;
// An 8-bit device-independent bitmap of the back buffer (create_off_screen_dibX); never made
// by this host's start-up.
extern Handle Back_lock;

// An offscreen world of the size and depth, compatible with surface n; null when it cannot be
// made.
GWorldPtr create_off_screen_bitmapX(long n, long width, long height, long depth);
// 1 when Back_lock now holds an 8-bit bitmap: a 40-byte header, the 256 colours of
// ColorPalette and width x height pixels; 0 when the block cannot be had.
long create_off_screen_dibX(long n, long width, long height);
// Releases Back_lock when it exists (it is built again with new colours when needed).
void release_back_lockX();

// The context of surface n: 2 the back buffer's pixel map, 48 none, a negative n the screen's,
// a window its port's (null when it does not exist; counted in Open_dc).  Numbers above 99
// mean window 1.
HDC get_dcX(long n);
void release_dcX(long n, HDC dc);
void clear_dcX(long n, HDC dc);  // nothing on this host

// Copies the back buffer onto the sky window (plain copy of its client area).
void copy_backwin_to_frontX(State_str* state);
// Fills the client area of window n with `fore`; null or (1, 1, 1) uses the current pen and
// leaves it, any other colour leaves the pen black.  `back` is not used.
void clear_windowX(long n, const RGBColor* fore, const RGBColor* back);
// The screen depth of the sky window's Display_str, whatever n.
long screen_depthX(long n);

// Areas: allocate Poly_buff (tag "poly buff") when missing, append points, fill and empty.
// The 800th point empties the polygon, so a filled polygon has at most 799 points.
void area_initX();
void rgn_initX(long n);
void area_moveX(long n, double x, double y);
void area_drawX(long n, double x, double y);
void area_endX(long n, long colour);
// Appends the arc of radius r about (cx, cy) from `start` over `sweep` radians (counter-
// clockwise on the screen) in 5-degree steps, the end angle not included; `first` gets the
// first point appended, `last` the last one ((0, 0) when none).  r2 and flags are not used.
void area_arcX(long n, long cx, long cy, double r, double r2, double start, double sweep, long flags,
               Area_point_str* first, Area_point_str* last);
// Frees Poly_buff (shut-down).
void free_poly_buffX();

// Regions are not drawn on this host: points are collected as for areas and discarded.
long rgn_openX();
long rgn_addX(long n);
void rgn_moveX(long n, double x, double y);
void rgn_drawX(long n, double x, double y);
void rgn_endX(long n);
