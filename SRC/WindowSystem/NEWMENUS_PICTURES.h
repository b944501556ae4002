// The menu handler routines of pictures: the image browser of the Pictures submenu and the
// Moon map of the Moon submenu, both shown in the picture window.  Owns View_dir.  Called by
// the menu-command dispatcher.
#pragma once

#include <cstdint>

struct State_str;

constexpr int kViewDirSize = 256;
// The folder of the picture last chosen in the image browser (a host path ending in '/').
extern char View_dir[kViewDirSize];

// Asks for a picture file, starting in the information folder, and shows the one chosen in the
// picture window (View_dir and View_image then name it); a file that is not a picture is
// reported and the window closed.
void process_image_browser(State_str* state);
// 0xd901: the Moon map in the picture window, titled with its path; reported when missing.
void show_moon_map(State_str* state, std::uint16_t code);
