// The label placement grid: a coarse grid of cells over the sky window, one byte a cell (0
// free, 1 taken), that keeps labels from overlapping: the constellation and star names and the
// user objects' labels take their cells, the star names only where they are free, and the
// deep-sky labels move to free cells.  Owns Place_info, made at the first label of the run and
// made again when the sky window's size changes.  Used by put_moveable_textX; emptied at the
// start of every full sky redraw.
#pragma once

#include "Toolbox/Types.h"

struct Place_info_str {
    short cell_width;   // the width of "NGC0000" in the label font
    short cell_height;  // the label font's line height plus 2
    short columns;      // window width / cell width
    short rows;         // window height / cell height
    UInt8* cells;       // columns x rows, row after row; null when there are none
};

extern Place_info_str* Place_info;

// The deep-sky labels' font, in which a grid made for the other labels measures its cells.
inline constexpr long Label_grid_font = 13;

// Makes the grid for a window of that client size, measuring in `font` on window 1 (tags
// "Place_info" and "x").  Cells are at least one pixel each way, so that a window narrower than
// a cell gives no columns.
void init_moveable_text(long width, long height, long font);
// Marks every cell free; nothing before the grid exists.
void clear_moveable_text();
// Releases the grid, so that the next label makes it again (for a window of another size).
void free_moveable_text();
