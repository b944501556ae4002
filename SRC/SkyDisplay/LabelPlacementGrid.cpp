// The label placement grid.  Owns Place_info.
#include "SkyDisplay/LabelPlacementGrid.h"

#include "WindowSystem/COMPLIBX_FONTS.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/GUICOREX.h"

#include <algorithm>
#include <cstring>

// Builds, empties and releases one shared grid of byte cells, sized from text measured in the
// label font. init_moveable_text sets Place_info last, once the counts and the cells agree, so the
// pointer is either null or a finished grid. Emptying and releasing both accept a missing grid.
Place_info_str* Place_info = nullptr;

namespace {

// Counts whole cells only: 1000 pixels at 70 a cell give 14, and the last 20 pixels are dropped.
short cells_across(long extent, long cell)
{
    return short(std::clamp(extent / cell, 0L, 32767L));
}

}  // namespace

void init_moveable_text(long width, long height, long font)
{
    auto* grid = static_cast<Place_info_str*>(mallocX(sizeof(Place_info_str), "Place_info", 0));
    if (!grid)
        return;
    set_fontX(win::sky, font);
    long line_height = 0;
    get_text_extentsX(win::sky, nullptr, nullptr, &line_height);
    grid->cell_width = short(std::clamp(get_text_widthX(win::sky, "NGC0000"), 1L, 32767L));
    grid->cell_height = short(std::clamp(line_height + 2, 1L, 32767L));
    grid->columns = cells_across(width, grid->cell_width);
    grid->rows = cells_across(height, grid->cell_height);
    grid->cells = static_cast<UInt8*>(mallocX(long(grid->columns) * grid->rows, "x", 0));
    // The counts must not promise bytes that were not allocated.
    if (!grid->cells)
        grid->columns = grid->rows = 0;
    Place_info = grid;
}

void free_moveable_text()
{
    if (!Place_info)
        return;
    if (Place_info->cells)
        free_X(Place_info->cells);
    free_X(Place_info);
    Place_info = nullptr;
}

void clear_moveable_text()
{
    if (Place_info && Place_info->cells)
        std::memset(Place_info->cells, 0, size_t(Place_info->columns) * size_t(Place_info->rows));
}
