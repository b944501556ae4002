// Lines drawn with the pen, each in a colour of its own, as a run: the star glyphs of a sky,
// thousands of lines of a pixel or two, each of which would otherwise cost a whole drawing call.
#pragma once

#include "QuickDraw.h"

struct Coloured_line {
    Point from, to;
    RGBColor colour;
};

// Draws the lines in turn as RGBForeColor(&colour), MoveTo(from) and LineTo(to) would, and
// leaves the port as those calls leave it: the same pixels, the last line's colour, the pen at
// its end.
void DrawColouredLines(const Coloured_line* lines, int count);
