// One sky vector put on a window through the sky projection: a catalogue star, a point, a
// label; and the keyboard's step panning of the view and of the off-Earth viewpoint.  No
// globals of its own.  Called by the star and text layers, the all-sky chart and the host's
// keyboard handlers.
#pragma once

#include <cstdint>

struct Ic_star_str;
struct State_str;

// Label flags of write_text_rect.
inline constexpr long Label_setup_only = 0x01;
inline constexpr long Label_shadow = 0x10;
// The label takes its cells of the label grid (Label_holds_place), or is drawn only where they
// are free (Label_where_free).
inline constexpr long Label_holds_place = 0x20;
inline constexpr long Label_where_free = 0x40;

// Projects one catalogue star and, when `draw` is 1, draws its glyph (colour 1: the colour
// glyph, 0: the monochrome glyph of the printer page).  A star more than 30 units behind the
// view plane is left alone.
void draw_ic_star_to_sky(State_str* state, long window, const Ic_star_str* star, long colour, long draw);
// The same for each of `count` stars in turn, projected a batch at a time.
void draw_ic_stars_to_sky(State_str* state, long window, const Ic_star_str* const* stars, int count, long colour,
                          long draw);
// Puts the saved state back over `state`, keeping the hover place that a step or a drag
// reached.
void restore_keeping_hover(State_str* state, const State_str* saved);
// With hover mode active: marks a drag, lightens the view for the step and returns a copy of
// the state from before, which the caller puts back with restore_keeping_hover and frees (null
// when no memory).  Without it: changes nothing and returns null.
State_str* lighten_hover_for_step(State_str* state);
// Rotates the sky vector (x, y, z) into the view and projects it to (sx, sy); false, with
// nothing projected, when it lies 30 units or more behind the view plane.
bool project_sky_vector(State_str* state, std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t* sx,
                        std::int32_t* sy);
// Plots a point at the projected vector in `colour` (negative keeps the pen); 1, or 0 behind
// the viewer.
long draw_rect_point_to_sky(State_str* state, long window, long x, long y, long z, long colour);
// Writes `text` at the projected vector moved by dx, dy in `font`, in gNameColor, with a
// gObjColor shadow under Label_shadow.  Label_setup_only takes the window's label bounds (the
// client area widened by 30 pixels) and returns 0; otherwise 1 when the vector lies in front.
long write_text_rect(State_str* state, long window, long x, long y, long z, const char* text, long dx, long dy,
                     long font, long flags);

// Radians per pixel of the sky window's client width.
double sky_pixel_step(const State_str* state);
// True when the view is not locked or the user agrees to release the lock (the pointer shows
// the arrow while asked, then the drag hand); false when the user keeps it.
bool lock_released(State_str* state);
// Steps the view by dx, dy pixels of window 1 (dx > 0 right, dy > 0 up).
void fly_sky(State_str* state, long window, long unused, long dx, long dy);
void fly_sky_local(State_str* state, long window, long unused, long dx, long dy);
void fly_sky_hover(State_str* state, long window, long unused, long dx, long dy);
// Moves the off-Earth viewpoint by dr hundredths of an AU, db degrees of latitude and dl
// degrees of longitude.
void fly_forward(State_str* state, long window, long dr, long db, long dl);
