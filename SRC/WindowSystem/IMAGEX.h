// Images of the portable layer: pictures loaded by name into an Image_str and drawn into a
// rectangle of a surface, at their own size, stretched, centred or framed, with the Windows-
// style bitmap calls kept as names over the host's pictures.  No globals.  Called by the help
// pages, the picture and information windows, the Moon map and the start-up windows.
//
// A picture file is a 512-byte header that is skipped, then a picture (Toolbox/Pictures.h).
#pragma once

#include "MacSrc/GRAPHICS.h"
#include "Toolbox/Pictures.h"

// A loaded picture (tag "image struct"); the record owns the picture.
struct Image_str {
    PicHandle picture;
    long word_04;
    char byte_08;
    long last_left;  // where the help pages last drew the picture
    long last_top;
    long words_14[2];
    short x_margin;  // added to the picture's size by the picture window
    short pad_x;
    short y_margin;
    short pad_y;
    short width;  // of the picture's frame
    short height;
    short words_2c[2];
    short pasted;  // 1 for a picture pasted from the clipboard: the picture windows keep it
                   // and draw it themselves instead of reloading it by name
    double x_scale;
    double y_scale;
    long word_40;
};

// The picture of that name, or null; with `fallback` set a missing file gives picture
// resource 197 instead (null when that is missing too).
Image_str* load_imageX(const char* name, long fallback);
void free_imageX(Image_str* image);
// Loads the picture and draws it in rect of the surface.  Flags: 4 frame the rectangle first,
// 16 centre the picture (rect is updated), 2 stretch it to the rectangle, 1 draw it at its own
// size, 8 the palette-making variants.  1, or 0 when the picture cannot be loaded.
long load_and_show_image_rectX(long surface, const char* name, Rect* rect, long flags);

// The picture drawn scaled into (x, y) to (x + w, y + h) of the current port; the source offset
// is not used.  1.
long dib_NoPalBlt(HDC dc, long x, long y, long w, long h, PicHandle picture, long sx, long sy);
long dib_NoPalStretchBlt(HDC dc, long x, long y, long w, long h, PicHandle picture, long sx, long sy);
long StretchDibBlt(HDC dc, long x, long y, long w, long h, PicHandle picture, long sx, long sy);
long DibBltOV(long surface, long x, long y, long w, long h, PicHandle picture, long sx, long sy, long stretch,
              long flags);
// A palette from the bitmap header at the start of the handle (the host's palettes are 0).
HPALETTE dib_CreatePalette(Handle bitmap);
// A palette from a 40-byte bitmap information header and its colour table (little-endian, as
// bitmaps store them), read within `size` bytes; 0 for any other header.
HPALETTE MakePalette(const UInt8* header, long size);
