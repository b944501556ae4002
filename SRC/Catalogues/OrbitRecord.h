// The record of every solar-system body, Orbit_str: a list node with the body's elements,
// filled by the orbit-file loaders (FIO_ORBITS), and the results the astronomy engine computes
// from them, read by the drawing.  No globals.
#pragma once

#include "Catalogues/LISTS.h"

#include <cstdint>

// One body: a list node (kind is the orbit type: 1 planet, 2 comet, 3 asteroid, 4 spacecraft
// segment) followed by its elements (radians, AU, days) and the results of the last
// computation.
struct Orbit_str : dNode {
    int16_t enabled;
    double period;  // years
    double unused_element;
    double epoch_long;
    double peri_long;
    double ecc;
    double axis;
    double incl;
    double node;
    double arg_peri;
    double true_anom;
    double peri_dist;
    double daily_motion;  // radians per day
    double epoch_year;
    int32_t peri_time;  // Julian date x 100
    double seg_epoch_year;
    double size_1au;
    double el_extra;
    double mean_long;
    double mean_anom;
    double phase;
    double distance;
    double light_time;  // hours
    double diameter;
    double helio_l;
    double helio_b;
    double helio_r;
    // Drawing state: screen positions are -1000 when not on screen.
    int16_t screen_x, screen_y;
    int16_t prev_x, prev_y;
    int16_t tail_x1, tail_y1, tail_x2, tail_y2;
    int16_t visible;
    int16_t oev_id;  // body identifier of the off-Earth view
    uint8_t glyph;
    int16_t trace_colour;
    double dec;
    double ra;
    double eoc1, eoc2, eoc3;
    double sin_incl;
    double mean_anom_epoch;
    double rise;
    double set;
    int32_t first_jd;  // -1 marks a spacecraft's header record
    int32_t last_jd;
    int16_t list_slot;
    char* label;
    int16_t full_id;
    double mean_anom0;
};
