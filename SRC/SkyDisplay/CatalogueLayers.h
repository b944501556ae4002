// The catalogue layers of the sky view: catalogue and bright stars, deep-sky objects by class,
// constellation lines and borders, text lists on the sky (constellation and star names, user
// objects), the Sun and Moon places and the landscape silhouette, with the portable layer's
// mark that a landscape is available (init_landscapeX).  Owns Misc (screen places of the Sun
// and Moon).  Called by the sky redraw, the menu commands and the tracking loop.
#pragma once

#include <cstdint>

struct Ic_cell_str;
struct State_str;

// Fields of view (radians) up to this one, about 5 degrees, draw the guide stars' own glyphs.
inline constexpr double Guide_star_field = 0.0872;

// Sun x, y, diameter in entries 0-2; Moon x, y, diameter in entries 3-5 (pixels).
extern std::int32_t Misc[6];

// Every catalogue star in the view box and within mag_limit, then the bright stars; returns 1.
long display_ic_stars(State_str* state, Ic_cell_str** cells, long window, long draw);
void display_bright_stars(State_str* state, long window);
// The deep-sky classes of list `slot` (3 NGC, 4 Messier) that their flags switch on.
void display_dso(State_str* state, long window, long second, long slot);
void display_dso_class(State_str* state, long window, long second, long slot, long dso_class, long detail);
// The palette index of a deep-sky symbol type (66-70); other types are returned unchanged.
long get_dso_color(long type);
void display_lines(State_str* state, long window, long slot, long pen);
// Border segments whose vertex indexes lie outside the loaded vertices are not drawn.
void display_cborders(State_str* state, long window, long slot, long colour);
// mode bit 1 the labels, bit 2 the points; returns 1.
long display_skytext(State_str* state, long window, long slot, long colour, long font, long mode);
// The Sun and the Moon, each under its picture flag when it lies within 100 pixels of the
// window; their screen places go into Misc.
void display_images(State_str* state, long window);
void display_landscape(State_str* state, long window);

struct Landscape_screen_point {
    std::int32_t x, y;
};
// Starts the area of a landscape of `n` kept points (n >= 2, in profile order) on the window:
// from the leftmost point through every point once, wrapping, to the one before it, then along
// the window's right edge, its bottom and its left edge back to the start.  The caller sets the
// colour and ends the area.
void outline_landscape_area(long window, const Landscape_screen_point* kept, int n, double width, double height);
// Marks the landscape as available (landscape_loaded); always 1.
long init_landscapeX(State_str* state);
void refresh_fixed_items(State_str* state, long window);
