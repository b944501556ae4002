// Orbit element files: the planets' element polynomials Oet, the orbit trace buffer, and the
// loaders of plt_orbs.dat, orbeltab.dat, comet and asteroid element files, spacecraft element
// and trace files and planet trace files into Orbit_str records (OrbitRecord.h).  Owns Oet.
#pragma once

#include "Catalogues/LISTS.h"
#include "Catalogues/OrbitRecord.h"

#include <cstdint>

struct State_str;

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
// A comet or asteroid of the element file folder + file (file alone when folder is null) in slot
// 19 with its trace in slot 20, offered in the list views of the bodies (2), of the viewpoint's
// bodies (3) and of the loaded objects (8); the object, or null when it cannot be loaded or one
// of its name is loaded already.
Orbit_str* load_gen_object(State_str* state, const char* folder, const char* file);
// Loads the orbit file folder + file by the type of its header: a comet or asteroid element file
// (type 12) becomes a general object (load_gen_object), a spacecraft element file (type 18) a
// craft of slot 28 with its trace in slot 29; the body is computed and placed for the date and
// counted in gen_object_count.  Returns the object or the craft's header record, or null when the
// file is of another kind or cannot be loaded.
Orbit_str* load_new_ss_object(State_str* state, const char* folder, const char* file);
// The comet or asteroid loaded from `file` already, else the file loaded now
// (load_new_ss_object): what the orbit lists load when the user chooses an entry.
Orbit_str* load_or_find_ss_object(State_str* state, const char* folder, const char* file);
