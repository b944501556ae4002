// Text of the stand-in: fonts by number and name, styles, sizes in pixels, drawing and
// measuring Mac Roman strings in the current port.  Glyphs are rendered monochrome (no
// anti-aliasing), so exclusive-or text is exactly self-inverse.
//
// Font numbers and the names GetFNum knows (any case):
//   0 "System", 1 "Application", 3 "Geneva", 21 "DejaVu Sans" ("Sans", "Helvetica",
//   "Arial", "Lucida Grande", "Chicago", "Charcoal")  -> DejaVu Sans
//   2 "New York", 20 "DejaVu Serif" ("Serif", "Times", "Times New Roman", "Palatino")
//                                                      -> DejaVu Serif
//   4 "Monaco", 22 "DejaVu Sans Mono" ("Mono", "Monospace", "Courier", "Courier New")
//                                                      -> DejaVu Sans Mono
// Any other number draws in DejaVu Sans.  Bold and italic use the bold and oblique faces,
// underline draws a line one pixel below the baseline, condense and extend narrow and widen
// each character by a pixel; outline and shadow draw plain text.
#pragma once

#include "Types.h"

struct FontInfo {
    short ascent;
    short descent;
    short widMax;
    short leading;
};

enum : short {
    systemFont = 0,
    applFont = 1,
};

enum : Style {
    normal = 0,
    bold = 1,
    italic = 2,
    underline = 4,
    outline = 8,
    shadow = 16,
    condense = 32,
    extend = 64,
};

void TextFont(short font);
void TextFace(short face);
// The largest text made, in pixels: taller than any screen.  A larger size (a damaged style
// scrap's, say) is drawn and measured at this size, never as glyphs of gigabytes.
inline constexpr short kLargestTextSize = 1024;

void TextSize(short size);  // pixels; 0 is the default size, 12
void TextMode(short mode);  // srcOr (the default), srcCopy, srcXor, srcBic and their not- forms

// Text draws from the pen location on the baseline; the pen moves on by the text's width.
void DrawChar(short ch);
void DrawString(ConstStr255Param s);
void DrawText(const void* textBuf, short firstByte, short byteCount);

short CharWidth(short ch);
short StringWidth(ConstStr255Param s);
short TextWidth(const void* textBuf, short firstByte, short byteCount);
void GetFontInfo(FontInfo* info);

// 0 when no font of that name exists.
void GetFNum(ConstStr255Param name, short* familyID);
void GetFontName(short familyID, Str255 name);

// Releases the font renderer and its caches (at toolbox stop).
void FontsShutdown();
