// The ray tracer's data files of one body: its surface, cloud and relief maps (512 x 256 byte
// planes) and its ring profile, turned into a cumulative opacity table.  What is loaded stays
// in the body's handles.  Owns the text of the last file error.  Called by the body renderer.
#pragma once

#include "PlanetRendering/SW_DEFS.h"

inline constexpr int Map_columns = 512;
inline constexpr int Map_rows = 256;
inline constexpr long Map_bytes = Map_columns * Map_rows;
// Entry i of the ring table stands for the radius extent x i / Ring_edge_entry.
inline constexpr int Ring_edge_entry = 3999;
inline constexpr int Ring_entries = 4001;

// Loads the maps the body names and the options allow, and hands their locked planes (null
// when not in use; sRed, cRed and bump must be null on entry).  Planes a pass already holds
// are reused.  0 on success; 1 with status 4 and the message set, the failing group released.
long LoadImages(PlanetType* planet, Options* opt, unsigned char** sRed, unsigned char** sGreen, unsigned char** sBlue,
                unsigned char** cRed, unsigned char** cGreen, unsigned char** cBlue, unsigned char** bump);

// The locked ring table of a body with rings, read once and kept in ring_profile; a body
// without rings leaves `table` alone.  0 on success; 1 with status 4 and the message set.
long LoadRing(PlanetType* planet, Options* opt, float** table);
