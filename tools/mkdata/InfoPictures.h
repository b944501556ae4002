// The small pictures of the explore window's pages, data3/info/pages/STEMk.SPI beside each
// page's text: the body of the packet drawn as a globe from its surface map (Saturn with its
// rings), turned a third of a turn further on each page, the second page lit from the side; a
// surface feature's page shows its globe turned to the feature, marked at the centre.  Each
// fits inside the frame the window draws round it.  Called by the build; the tests drive
// the parts.
#pragma once

#include "Output.h"

#include "Toolbox/ImageDecoding.h"

#include <vector>

// The picture's width and height: one pixel inside the 140-pixel box the window frames.
inline constexpr int kInfoPictureSize = 138;

// How one page shows its body.
struct Globe_view {
    double tilt_deg;               // the latitude at the disc's centre
    double central_longitude_deg;  // east positive
    double phase_deg;              // the Sun's angle from the viewer, towards the right
    bool shines;                   // the Sun: no phase, darker towards the limb
};

// Saturn's rings across, from the inner edge (left) out, and their opacity (0 clear to 255).
struct Ring_profile {
    DecodedImage colours;
    std::vector<UInt8> opacity;
};

// The globe drawn from `map` (equirectangular, 180 degrees west at its left edge) on black,
// filling the picture, or small enough to leave room for the rings when `rings` is given.
DecodedImage globe_picture(const DecodedImage& map, const Globe_view& view, const Ring_profile* rings);

void build_info_pictures(DataTree& tree, Report& report);
