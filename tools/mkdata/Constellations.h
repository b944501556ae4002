// The constellation files: figures (outlines.bin), borders (cborders.dat, simplified to the
// loader's 690-vertex and 750-pair room) and names with their label places (cnames.dat), all
// at the catalogue equinox.  Called by the build; the tests drive the parts.
#pragma once

#include "Output.h"
#include "Sky.h"

#include <string>
#include <vector>

// One border vertex: right ascension in whole minutes of time (0..1439) and declination.
struct BorderVertex {
    int ra_minutes = 0;
    double dec_deg = 0;
};
struct Borders {
    std::vector<BorderVertex> vertices;
    std::vector<std::pair<int, int>> pairs;  // vertex indexes
    int removed = 0;                         // vertices removed to fit
    double largest_offset_deg = 0;           // the farthest of them from its neighbours' line
};

// The most the border loader keeps; one vertex less than its table so that the line that ends
// the vertices is always read as part of them.
constexpr size_t kMaxBorderVertices = 689;
constexpr size_t kMaxBorderPairs = 750;

// Border lines (J2000 degrees, [ra, dec] points) to the vertex and pair tables: vertices at the
// catalogue equinox, right ascension rounded to the minute, shared vertices merged.  When there
// are more than the limits allow, the vertex whose removal moves the border least (its distance
// from the great circle through its two neighbours) is removed, one at a time, until both fit;
// ends of lines and crossings are never removed.
Borders make_borders(const std::vector<std::vector<std::pair<double, double>>>& lines, size_t max_vertices,
                     size_t max_pairs);
std::string borders_file(const Borders& borders);

// One figure: a name and star-sphere points (at most 127).
struct Figure {
    std::string name;
    std::vector<SphereVector> points;
};
std::string outlines_file(const std::vector<Figure>& figures);

void build_constellations(DataTree& tree, Report& report);
