// Glyphs and metrics of the text styles, for the text drawing module.
#pragma once

#include "Fonts.h"

#include <string>
#include <vector>

struct GlyphStyle {
    short font;
    Style face;
    short size;  // pixels, never 0
};

struct Glyph {
    short advance;  // pixels, with condense and extend applied
    short left;     // bitmap offset from the pen
    short top;      // rows of the bitmap above the baseline
    short width;
    short rows;
    std::vector<UInt8> bits;  // rows of (width + 7) / 8 bytes, bit 7 leftmost, 1 = ink
};

// The style glyphs are made in: a size of 0 or less is the default size, 12 pixels, and one
// above the largest is the largest.
GlyphStyle GlyphStyleOf(short font, Style face, short size);
// The current port's text settings.
GlyphStyle CurrentTextStyle();

// The glyph of a Mac Roman character; a glyph with nothing to draw when no font loads.
const Glyph& GlyphFor(const GlyphStyle& style, UInt8 c);
// The advance of a character, as its glyph has it, without making the glyph's bitmap.
short AdvanceFor(const GlyphStyle& style, UInt8 c);
FontInfo MetricsFor(const GlyphStyle& style);
// Counts the times the glyphs were let go (FontsShutdown): what was made of them is stale when
// it changes.
UInt32 GlyphsGeneration();
// The font file a style's glyphs come from.
std::string FontFilePath(const GlyphStyle& style);
