// The nine planet orbit traces data2/orbits/mercury.orb ... pluto.orb: 100 heliocentric points
// of each planet over one period from the epoch of its elements, computed by the program's own
// loader and orbit code from the plt_orbs.dat that the build writes.  Called by the build.
#pragma once

#include "Output.h"

#include <string>
#include <vector>

// One trace file: where it goes and its bytes (the 6-byte header 11 1, then 100 x, 100 y and
// 100 z as big-endian 32-bit integers in 20-mile units).
struct TraceFile {
    std::string path;    // "data2/orbits/mars.orb"
    std::string planet;  // "Mars"
    std::string bytes;
};

// The trace file of every planet of the plt_orbs.dat text, Mercury 101 to Pluto 109; a body the
// text lacks or cannot give is reported.
std::vector<TraceFile> planet_trace_files(const std::string& plt_orbs, Report& report);

// Adds the traces of the tree's plt_orbs.dat.
void build_traces(DataTree& tree, Report& report);
