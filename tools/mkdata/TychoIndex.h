// The stars of a Tycho-2 astrometric index file (FITS): the star kd-tree's data array of 32-bit
// integer coordinates with its range (the bounding box and scale that turn them back into unit
// vectors of the J2000 equator, in the byte order its ENDIAN card names), and the stars' VT
// magnitudes (column MAG_VT, big-endian as FITS stores numbers), row for row.  Used by the
// guide-star builder.
#pragma once

#include "Sky.h"

#include <istream>
#include <string>
#include <vector>

struct IndexStar {
    Vec3 j2000;     // unit vector, mean equator and equinox of J2000, epoch J2000
    double vt = 0;  // Tycho VT magnitude
};

// The stars of an index file of `size` bytes; false with what is wrong in *error.
bool decode_tycho_index(std::istream& in, long long size, std::vector<IndexStar>* stars, std::string* error);
bool read_tycho_index(const std::string& path, std::vector<IndexStar>* stars, std::string* error);
