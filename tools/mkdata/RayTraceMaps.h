// The data of the ray tracer in data3/textmaps: the 512 x 256 byte planes of the surface maps
// (".r", ".g", ".b") from the public planet pictures, the cloud maps of Venus and the Earth, the
// relief maps (".w") of the Earth, the Moon and Mars, the ring profiles (".dat") of Saturn,
// Uranus and Neptune typed in from published ring structure, and the lens-flare kernel.  Called
// by the build; the tests drive the parts.
#pragma once

#include "Output.h"

#include "Toolbox/ImageDecoding.h"

#include <string>
#include <vector>

inline constexpr int kPlaneWidth = 512;
inline constexpr int kPlaneHeight = 256;

// The red, green and blue planes of a map (180 degrees west at its left edge) averaged to
// 512 x 256: row 0 the north, east to the right, the prime meridian at the last column.
std::vector<std::string> colour_planes(const DecodedImage& image);
// One plane of a single colour.
std::string uniform_plane(unsigned char value);
// The brightness (0.30 R + 0.59 G + 0.11 B) of a picture at 512 x 256, `invert`ed if asked.
std::string brightness_plane(const DecodedImage& image, bool invert);
// The clouds of a cloudy picture over the same ground without clouds: how much of the way
// from the ground's brightness to white each pixel has gone, 0..255.
std::string cloud_plane(const DecodedImage& cloudy, const DecodedImage& ground);

// A ring profile: extent (the outer radius the ring's table ends at), divisor 1, then radius,
// opacity 1 - exp(-optical depth) and scatter per record.
struct Ring_record {
    double radius_km, optical_depth, scatter;
};
std::string ring_profile_text(double extent_km, const std::vector<Ring_record>& records);
// The published profiles.
const std::vector<Ring_record>& saturn_rings();
const std::vector<Ring_record>& uranus_rings();
const std::vector<Ring_record>& neptune_rings();

// The flare kernel: the count, then dx dy weight per sample, strongest first.
std::string flare_text();

void build_ray_trace_maps(DataTree& tree, Report& report);
