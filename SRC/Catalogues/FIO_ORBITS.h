// Orbit element files: the record Orbit_str of every solar-system body, the planets' element
// polynomials Oet, the orbit trace buffer, and the loaders of plt_orbs.dat, orbeltab.dat, comet
// and asteroid element files, spacecraft element and trace files and planet trace files.
// Owns Oet.  The engine computes the result fields of Orbit_str; the drawing reads its screen
// fields.
#pragma once

#include "Catalogues/LISTS.h"

#include <cstdint>

struct State_str;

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

// An element as a cubic in Julian centuries from 1900.
struct Orb_el_tab_str {
    double c0, c1, c2, c3;
};

constexpr int kOetPlanets = 8;  // Mercury (101) to Neptune (108)
constexpr int kOetElements = 6;
extern Orb_el_tab_str* Oet[kOetPlanets][kOetElements];

// Precomputed points of one orbit (heliocentric, 20-mile units): planet and comet traces use
// the first 100 points, spacecraft traces up to 200.
constexpr int kTracePoints = 100;
constexpr int kMaxTracePoints = 200;
struct Orbit_trace_str {
    int16_t colour;
    int16_t shown;
    int16_t kind;  // 0 open path, 1 ellipse, 2 parabola, 3 hyperbola
    int16_t count;
    int32_t x[kMaxTracePoints];
    int32_t y[kMaxTracePoints];
    int32_t z[kMaxTracePoints];
};

long build_orb_el_list(dNode* head, const char* path);
long build_orb_el_tab(Orb_el_tab_str* (*oet)[kOetElements], const char* path);
long load_gen_orb_data(Orbit_str* object, const char* folder, const char* file);
Orbit_str* load_isat_data(dNode* list, const char* file);
long load_isat_orbital_trace(dNode* list, const char* file, const char* name);
long load_orbital_trace(dNode* node, int folder_index, const char* file);
// Loads the orbit file folder + file (file alone when folder is null) by the type of its
// header: a spacecraft element file becomes a craft of slot 28 with its trace in slot 29, and
// the craft is computed for the date.  Returns the craft's header record, or null when the file
// is of another kind or cannot be loaded.
Orbit_str* load_new_ss_object(State_str* state, const char* folder, const char* file);
