// Drawing primitives of the portable layer: every call names a surface by window number and a
// colour by palette index, selects the surface, sets the pen and mode, draws, and restores the
// background colour it found.  Coordinates are window-local pixels (x right, y down), cut to 16
// bits for QuickDraw.  Owns the current-surface flag gGWorldIsNull, the star-glyph colour
// switches gUseOrigColor, gUseObjColor, gObjColor and gNameColor, and the two special maps.
// Called by every drawing layer of the core.
//
// Surfaces: 1..99 the windows of the window table; 2 the sky window's back buffer; 48 the
// printer page; 100 the status bar; 1000 the bridge game's port; -2 the nearby-star map and -3
// the navigator's map; -1 keeps the current surface.  A call naming a surface that does not
// exist draws nothing.
// Modes: 2, 7 and 10 draw in exclusive-or (drawing twice restores the picture), 0, 1, 3-6, 8,
// 9 and 11-16 copy, other codes keep the mode.  Colour -1 keeps the current colour.
#pragma once

#include "Toolbox/QDLines.h"
#include "Toolbox/QDOffscreen.h"
#include "Toolbox/Windows.h"

struct State_str;

// 1 while the current port is an offscreen world without a device, 0 for a window's port.
extern Boolean gGWorldIsNull;
// The colour sources of draw_color_starX (and its labels): the star's own palette index, or
// the one colour gObjColor, else the user's star colours of the preferences.
extern short gUseOrigColor;
extern short gUseObjColor;
extern RGBColor gObjColor;
extern RGBColor gNameColor;
// The offscreen maps of the nearby-star map (surface -2) and the navigator (-3), made by those
// windows; null while they do not exist.
extern GWorldPtr stars_3d_bmap;
extern GWorldPtr where_bmap;

struct Beveled_box_attrs_str {
    long frame;
    long fill;
    long top_left;
    long bottom_right;
    long depth;  // pixels; negative grows the bevel outward; 0 one line
    long flags;  // 1 sunken (edge colours swap), 2 draw the frame
};

// Note the order: edges, fill, frame, then depth and flags.
void init_bbox_attrs(Beveled_box_attrs_str* attrs, long top_left, long bottom_right, long fill, long frame, long depth,
                     long flags);

// Surfaces and colours.
// The port of a surface, or null when it does not exist (nothing for -1 and numbers below 1
// other than the two maps).
CGrafPtr port_of_surfaceX(long surface);
void set_dsurfX(long surface);
// The host window of a surface (numbers above 99 mean window 1; 2 gives the back buffer's
// port), or null.
CGrafPtr get_drawsurfX(long surface);
// The window number 0..99 whose record holds the window; -1 when none.
long FindWindowID(WindowPtr window);
// 1 when drawing may reach the surface: a window whose record is open (2: its world exists),
// the status bar or a special map that exists.
long surface_is_openX(long surface);
void set_drmdX(long surface, long mode);
void set_pensX(long surface, long fore, long back);
void set_rgbX(long surface, const RGBColor* fore, const RGBColor* back);
// Pens of width 2 (code 1), 4 (code 2), the stock pen (0) or width 1 are asked of the host,
// whose pens do nothing here: lines stay one pixel wide.
void set_pen_widthX(long surface, long code);
void set_penmdX(long surface, long mode);
void set_patX(long surface, long pattern);
void set_brushX(long surface, long colour);

// Points and lines.
// A point is the two pixels (x, y) and (x, y + 1); the colour sets foreground and background.
void draw_pointX(long surface, long x, long y, long colour, long mode);
void move_toX(long surface, long x, long y);
void line_toX(long surface, long x, long y, long colour, long mode);
void draw_lineX(long surface, long x1, long y1, long x2, long y2, long colour, long mode);
// The lines in turn, each in its own colour, in the surface's mode (DrawColouredLines).
void draw_coloured_linesX(long surface, const Coloured_line* lines, int count);
void draw_diamond(long surface, long x, long y, long half_size, long colour, long mode);
// The line in colour1 and a copy in colour2 one pixel below (horizontal) or right (vertical).
void draw_beveled_line(long surface, long x1, long y1, long x2, long y2, long colour1, long colour2);

// Boxes.
// Frames (x, y) to (x + w, y + h), a negative size moving the origin; only on an open surface.
void draw_boxX(long surface, long x, long y, long w, long h, long colour, long mode);
// Paints (x, y) to (x + w, y + h); the foreground is black afterwards.
void draw_rectX(long surface, long x, long y, long w, long h, long colour);
// Null attrs: frame 64, fill 22, edges 19 and 15, depth 3, no frame.
void draw_beveled_box(long surface, long x, long y, long w, long h, const Beveled_box_attrs_str* attrs);

// Circles, ovals, symbols.
// flags 4: size is the radius; 8: the diameter (one of them is needed).  Painted when flag 1
// is set or the mode is 0, unless flag 2 (outline only).
void draw_circleX(long surface, long x, long y, long size, long colour, long mode, long flags, long width);
void draw_ovalX(long surface, long x, long y, long w, long h, long colour, long mode, long flags);
// The deep-sky symbol of an object type, in copy mode.
void draw_symbolX(long surface, long type, long x, long y, long colour);
// Attention animations in exclusive-or, each frame shown for a delay unit (2 ticks): the
// surface ends as it began.
void draw_shrinking_diamond(long surface, long x, long y, long start_size, long end_size, long colour);
void draw_shrinking_circle(State_str* state, long surface, long x, long y, long start_radius, long repeats, long spare);

// Copies and pixels.
// Copies w x h from src at (src_x, src_y) to dst at (dst_x, dst_y); a non-null image copies
// nothing on this host.
void copy_rectX(long src, long dst_x, long dst_y, long dst, long src_x, long src_y, long w, long h, void* image);
// The same, keeping the destination's context between calls and the destination selected.
void copy_rect_fastX(long src, long dst_x, long dst_y, long dst, long src_x, long src_y, long w, long h, void* image);
// -1 when the surface is not open; else the nearest palette index, black reported as 0 (a
// point outside the surface reads as white).
long read_pixelX(long surface, long x, long y);
void set_window_cliprectX(long surface, long x, long y, long w, long h);
void unset_window_cliprectX(long surface);
void force_window_repaintX(long window);
// Puts what was drawn on the screen at the display's pace: at once, or at the next refresh
// when the last frame went up less than a refresh ago (QDFlushPortBuffer), so that an animation
// flushing each frame draws no frame the display cannot show.
void flush_windowX(long window);
