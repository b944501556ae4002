// Handlers of the Stars submenu of the menu-command dispatcher: the guide stars (command
// 0xe402).  No globals.  Called by the dispatcher.
#pragma once

#include <cstdint>

struct State_str;

// Toggles the guide stars.  Above a 5-degree field they are refused with message 226; shown,
// they take every magnitude (mag_limit and mag_limit_max 63); hidden, the star colours go back
// to style 3.  The sky is redrawn under the busy pointer and Stars item 2 marked as they are.
void process_show_gsc_stars(State_str* state, std::uint16_t code);
