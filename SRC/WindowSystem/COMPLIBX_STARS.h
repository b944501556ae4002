// Star glyphs: one shape per star-colour index (28 the brightest, 63 the faintest) in a
// colour form for the screen, a guide-star and legend form, two monochrome forms and two
// printer forms.  No globals of its own (the colour switches are COMPLIBX_DRAW's).  Called by
// the star layers, the legends, the 3D star map and the printed charts.
#pragma once

#include "Toolbox/QDLines.h"

// The screen's glyph, coloured from the source the switches choose (COMPLIBX_DRAW.h).
void draw_color_starX(long surface, long x, long y, long index);
// The lines that glyph is drawn of at (x, y), in the order drawn and in the colours the
// switches choose now (at most Color_star_lines of them): for the star layers, which draw the
// glyphs of many stars in one run.  0 for an index outside 28-63, whose glyph is not made of
// coloured lines.
constexpr int Color_star_lines = 3;
int color_star_linesX(long x, long y, long index, Coloured_line* lines);
// The guide-star and legend glyph, in the preference star colours, copy mode.
void draw_color_star_bX(long surface, long x, long y, long index);
// On the printer page the printer forms; elsewhere style 3 the form b, style 10 the guide-star
// printer form, others the form a.
void draw_mono_starX(long surface, long x, long y, long index, long style);
// Monochrome glyphs in palette colour `index`, copy mode.
void draw_mono_star_aX(long surface, long x, long y, long index);
void draw_mono_star_bX(long surface, long x, long y, long index);
// Printer glyphs in black; 1 when drawn.
long draw_printer_starX(long surface, long x, long y, long index, long style);
long draw_gsc_printer_starX(long surface, long x, long y, long index);
