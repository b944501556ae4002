// Marks drawn on the sky window after the back buffer is copied: the finder reticle with its
// scale rings, the centre crosshair, the twinkling of stars in the idle loop and the
// proper-motion vector of an identified star; and two services: the clickable hot-spot
// rectangles of a window and the refresh of the open windows that show the date.  Owns the
// reticle's sky place and the last flashed stars.  Called by the sky window's front stage, its
// clicks, the main loop, the star information and the windows that make hot spots.
#pragma once

#include <cstdint>

#include "Toolbox/Types.h"

struct P_I_star;
struct State_str;

// A clickable rectangle of a window; the chain of a window starts with a head record of kind 0
// in its record's `hotspots` field.
struct Hotspot_str {
    std::int16_t kind;  // 2 a hot spot, 0 the head
    std::int16_t id;
    char* label;  // owned, or null
    Rect rect;
    Hotspot_str* next;
};
inline constexpr int Max_hotspots = 101;

// The reticle at its sky place, with four rings scaled to the field and their sizes; flag bit
// 0 first moves it to the sky point under the pointer, where it stays as the view moves.  Until
// a click places it, the reticle stands at the view's centre.
void process_reticle(State_str* state, long window, long flags);
// The reticle back at the view's centre, unplaced (as when it is switched on).
void centre_reticle();
// The crosshair at the window's centre; the colour argument is not used.
void draw_crosshair(long window, long colour);
// One idle step: one star of the pick buffer, chosen at random, flashes.
void twinkle_stars(State_str* state);
// Flashes the star of the pick-buffer entry (r, in 0..1, picks a brighter or fainter step)
// unless the step leaves the magnitude codes or the landscape hides it; the oldest of the last
// three flashed stars is put back.
void flash_star(State_str* state, const P_I_star* entry, double r);
// The proper-motion vector of the star of the pick-buffer entry, 25,000 years each way: its
// place in thousandths of a degree and its motions in 1e-8 degree per year, as the star data
// record holds them.  Nothing for a star that does not move.
void draw_pm_vector(State_str* state, long window, const P_I_star* entry, std::int32_t ra_mdeg, std::int32_t dec_mdeg,
                    std::int32_t pm_ra, std::int32_t pm_dec);
// Adds a hot spot with the identifier and a copy of the label (when given) over the rectangle;
// 1, or 0 when the window already has Max_hotspots.
long create_hotspot(long window, long id, long left, long top, long width, long height, const char* label);
// Frees the window's chain of hot spots.
void free_hotspots(long window);
// After a change of date: the open windows that show it follow.
void update_date_displays(State_str* state);
