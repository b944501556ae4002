// Palette and colours of the portable layer: the meaning of the palette indexes, the interface
// colours and star ramps written into the drawing colour table (gSysColors), the reference
// palettes copied into the reference table (gOffColors), and the star-colour index of a
// magnitude.  Owns the logical palette ColorPalette, ColorPalette_reinitialized, Pal_state and
// the caches of mag_to_color_indexX and load_ref_paletteX.  Called by the
// start-up, the menu commands, the option windows and every drawing layer.
//
// Palette indexes: 0 black; 10-27 and 64-73 interface colours; 28-63 star colours, one per
// magnitude code (32 + 2 x magnitude: 28 is -2.0, 63 is 15.5); 74-245 reference colours;
// 255 white.
#pragma once

#include "MacSrc/GRAPHICS.h"

struct State_str;

constexpr long kFirstStarColor = 28;
constexpr long kLastStarColor = 63;
constexpr long kGuideStarMap = 10;
// The labels of the legends, light grey on their black boxes.
constexpr long kLegendTextColor = 23;

// The logical palette handed to device-independent bitmaps: 256 entries, all colour bytes 0
// and flags 3 when built.
extern LOGPALETTE* ColorPalette;
// Set to 1 whenever ColorPalette is built; the planet textures clear it after reloading theirs.
extern short ColorPalette_reinitialized;
extern short Pal_state;

// Builds ColorPalette once (tag "pallette"); later calls do nothing.
void init_color_arrayX();
// Shut-down: frees ColorPalette and resets the brush.
void delete_colorsX(State_str* state);

// Interface colours (scheme) and star colours (map) for the back buffer and every open window
// but the printer page; map 10 whatever was asked when guide stars are on and the field is
// below 5 degrees.  Nothing while ColorPalette does not exist.
void set_all_colorsX(State_str* state, long scheme, long map);
// Scheme 0 writes the interface colours; every scheme sets entry 22 to the button face.
void set_if_colorsX(State_str* state, long scheme, long window);
// Star map 1, 2, 3 or 10 into entries 28-63; other maps change nothing.
void set_star_colorsX(State_str* state, long map, long window);
// Grey levels from `start` by (end - start) / (last - first + 1) per entry into entries
// first..last of the drawing colour table (whatever the window); each level is stored as its
// low 16 bits and then held within 0..65535.  Nothing when last < first.
void set_gray_rampX(long window, long start, long end, long first, long last);

// The star-colour index (magnitude code) of a magnitude in tenths: 32 + 2 x the magnitude
// rounded to the nearest half, held within 28..63.
long mag_to_color_indexX(long magnitude_tenths);
// index x 5 - 160: the magnitude, in tenths, of a star-colour index.
long color_index_to_magX(long index);

// Copies entries first..last (held within 1..254) of reference palette `id` ('clut' 130 + id;
// -1: the palette loaded before the current one) into the reference table; 1, or 0 when the
// reference table cannot be had.  `folder` is not used on this host.
long load_ref_paletteX(long window, long first, long last, long id, const char* folder);
// Entries 74-240 of the state's palette.
void consistify_palette(State_str* state);
// The repaint after a palette change, once the main loop runs (mode 2, before a change, does
// nothing); the other arguments are not used.
void fade_screen(long mode, double amount, long first, long last);

long get_pal_state();
long is_system_colorX();             // 1 on a colour screen
long is_window_colorX(long window);  // 1 for every window but the printer page 48
void restore_colormapX();            // nothing on this host
void set_system_colorsX();           // nothing on this host
