// Fonts and text of the portable layer: fonts named by their entry in the font table ('FnSp'
// 128: 68-byte entries of face, size in pixels and font name), strings drawn from a baseline
// point in a palette colour and mode, their measures, and labels placed through the label grid
// so that they do not overlap.  Owns the loaded font table and the missing-font warning flag.
// Called by every layer that writes text.
#pragma once

// Makes entry n the current port's font; without the table, the system font at 12 points.
void LoadIndexedFont(long n);
// Selects the surface and loads entry n; a negative n changes nothing.
void set_fontX(long surface, long n);
long get_text_widthX(long surface, const char* text);
// Average character width (the width of "XXXXX" / 5) and line height (ascent + descent +
// leading) of the current font; either pointer may be null.
void get_text_extentsX(long surface, const char* spare, long* average_width, long* line_height);
// Draws the text from the baseline point (x, y): mode and font (negative keeps) first, then the
// colours (a negative fore keeps them; otherwise the background is restored afterwards).
void put_textX(long surface, const char* text, long x, long y, long fore, long back, long font, long mode);
// Black text through put_textX; the colour arguments are not used.
void put_beveled_textX(long surface, const char* text, long x, long y, long spare1, long spare2, long spare3, long font,
                       long mode);
// A label placed in the first free cell near its point, with a leader line when it moved.
void put_moveable_textX(long surface, const char* text, long x, long y, long fore, long back, long font, long mode);
// Takes the label grid's cells that a text at (x, y) in `font` covers, so that the labels
// placed after it keep clear of it; with `only_where_free` it takes them, and answers true,
// only when they are all free.  True for a text outside the grid.
bool reserve_label_cells(long surface, const char* text, long x, long y, long font, bool only_where_free);
