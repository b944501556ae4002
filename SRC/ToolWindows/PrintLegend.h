// The legend band below a printed sky chart: at its left the information block (when, where and
// how the chart was drawn), in its middle a scale of star magnitudes in the printer's star
// glyphs, at its right the deep-sky symbols and a planet with their short names.  Places are
// page units from fixed coordinates; on a page narrower than the band the symbols and the
// scale move left, so that the band stays on the paper.  No globals.  Called by the
// sky-chart print.
#pragma once

struct State_str;

// Height of the band below the chart, in page units: the information block's five lines and
// the program's title fit in it.
inline constexpr long Legend_band_height = 90;

// Draws the band on `surface` (the printer page) below the chart of height y0.
void draw_legend(State_str* state, long surface, long y0);
// Draws the information block with its first line at (x, y); parts: 1 the time lines, 2 the
// view lines; the program's title closes it.  Nothing unless the surface is open.
void print_infoX(State_str* state, long surface, long x, long y, long colour, long text_mode, long parts, long font);
