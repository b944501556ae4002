// The pictures of bridge mode, GAME/*.png beside the program: the consoles, panels, chairs and
// the grill under the viewscreen that the layout 'gDis' 128 of Resources/bridge.r places, drawn
// here in the program's dark metal greys with lit screens and buttons.  What lies outside a
// shape is the key colour magenta, which the bridge leaves transparent.  Called by the build.
#pragma once

#include "Output.h"

#include "Toolbox/Types.h"

#include <string>
#include <vector>

inline constexpr UInt32 kBridgeKeyColour = 0x00FF00FF;

// One picture: its file name in GAME and its pixels (0x00RRGGBB, row by row).
struct Bridge_picture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<UInt32> pixels;
};

// The pictures the layout names, at the sizes its 'gImg' records give.
std::vector<Bridge_picture> bridge_pictures();

void build_bridge(DataTree& tree, Report& report);
