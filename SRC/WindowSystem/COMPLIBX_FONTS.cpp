// Fonts by table entry, text drawing and measuring, and labels placed through the label grid.
// Owns the font table, loaded on first use and kept to the end of the run.
#include "WindowSystem/COMPLIBX_FONTS.h"

#include "Catalogues/STATE.h"
#include "MacSrc/GRAPHICS.h"
#include "SkyDisplay/LabelPlacementGrid.h"
#include "Toolbox/BigEndian.h"
#include "Toolbox/Fonts.h"
#include "Toolbox/Resources.h"
#include "WindowSystem/COMPLIBX_DRAW.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr short kFontTableID = 128;
constexpr size_t kFontEntrySize = 68;
constexpr short kDefaultSize = 12;
constexpr long kKeep = -1;
constexpr long kCopyMode = 0;
constexpr int kLabelCandidates = 20;
constexpr int kCandidatesPerColumn = 8;

struct Font_entry {
    short face = 0;
    short size = kDefaultSize;
    std::string name;
    short number = systemFont;  // the font of that name; the system font when there is none
};

Handle gFontTable = nullptr;
std::vector<Font_entry> gFontEntries;  // read from gFontTable when it is loaded

short font_number(const std::string& name)
{
    Str255 pname;
    pname[0] = UInt8(name.size());
    std::memcpy(pname + 1, name.data(), name.size());
    short number = 0;
    GetFNum(pname, &number);
    return number;
}

// Entry n of the font table; null when the table is missing or has no entry n.
const Font_entry* font_entry(long n)
{
    if (!gFontTable) {
        gFontTable = GetResource(FourCC("FnSp"), kFontTableID);
        if (!gFontTable)
            return nullptr;
        DetachResource(gFontTable);
        std::span<const UInt8> table = HandleBytes(gFontTable);
        for (size_t k = 0; k < table.size() / kFontEntrySize; ++k) {
            BigEndianReader in(table.subspan(k * kFontEntrySize, kFontEntrySize));
            Font_entry entry;
            entry.face = in.s16();
            entry.size = in.s16();
            entry.name = in.pstring();
            if (!in.ok())
                break;
            entry.number = font_number(entry.name);
            gFontEntries.push_back(entry);
        }
    }
    return n >= 0 && size_t(n) < gFontEntries.size() ? &gFontEntries[size_t(n)] : nullptr;
}

// The offsets (column, row) from a label's home cell of the candidates, in the order they are
// tried: the rows 0, 0, -1, +1, -2, +2, -3, +3 of each column, columns 0, 1, 2 in turn.  The one
// past the last is where a label goes when every candidate is taken.
struct Cell_offset {
    int column, row;
};
constexpr auto kCandidateOffsets = [] {
    std::array<Cell_offset, kLabelCandidates + 1> offsets{};
    for (int k = 0; k <= kLabelCandidates; ++k) {
        const int within = k % kCandidatesPerColumn, step = within / 2;
        offsets[size_t(k)] = {k / kCandidatesPerColumn, (within % 2) ? step : -step};
    }
    return offsets;
}();

long clamp_cell(long value, long count)
{
    return value < 0 ? 0 : (value >= count ? count - 1 : value);
}

struct Label_cell {
    long column = 0;
    long row = 0;
    bool home = false;
};

// Whether the `span` cells of a row from `column` on are free, those past the right edge left
// out.
bool span_is_free(const Place_info_str& grid, long column, long row, long span)
{
    for (long c = column; c < column + span && c < grid.columns; ++c)
        if (grid.cells[row * grid.columns + c])
            return false;
    return true;
}

void take_span(Place_info_str& grid, long column, long row, long span)
{
    for (long c = column; c < column + span && c < grid.columns; ++c)
        grid.cells[row * grid.columns + c] = 1;
}

// How many cells a label of `width` pixels covers: one at least.
long cells_covered(const Place_info_str& grid, long width)
{
    return std::max(1L, (width + grid.cell_width - 1) / grid.cell_width);
}

// The first candidate place of a label at (x, y) whose cells are free, `span` cells from its
// cell on, marked taken; when all are taken, the next candidate, unclamped and unmarked.
Label_cell take_label_cell(Place_info_str& grid, long x, long y, long span)
{
    long home_column = x / grid.cell_width, home_row = y / grid.cell_height;
    Label_cell cell;
    long tested = -1;  // the first cell of the candidate last found taken
    for (int k = 0; k < kLabelCandidates; ++k) {
        const Cell_offset offset = kCandidateOffsets[size_t(k)];
        cell.column = clamp_cell(home_column + offset.column, grid.columns);
        cell.row = clamp_cell(home_row + offset.row, grid.rows);
        // The same cells as the candidate before (the second of each column, or one moved back
        // inside the grid) are taken still.
        const long first = cell.row * grid.columns + cell.column;
        if (first == tested)
            continue;
        if (span_is_free(grid, cell.column, cell.row, span)) {
            take_span(grid, cell.column, cell.row, span);
            cell.home = k == 0;
            return cell;
        }
        tested = first;
    }
    const Cell_offset past = kCandidateOffsets[kLabelCandidates];
    cell.column = home_column + past.column;
    cell.row = home_row + past.row;
    return cell;
}

// The mode and font (negative: keep) of a text, and its colours when `fore` is 0 or more; the
// background colour found is put back when the text is done.
class Text_style {
public:
    Text_style(long surface, long fore, long back, long font, long mode) : colours_(fore >= 0)
    {
        set_drmdX(surface, mode);
        set_fontX(surface, font);
        GetBackColor(&saved_back_);
        if (colours_)
            set_pensX(surface, fore, back);
    }
    ~Text_style()
    {
        if (colours_)
            RGBBackColor(&saved_back_);
    }
    Text_style(const Text_style&) = delete;
    Text_style& operator=(const Text_style&) = delete;

private:
    bool colours_;
    RGBColor saved_back_;
};

}  // namespace

void LoadIndexedFont(long n)
{
    static const Font_entry kSystemFont;
    const Font_entry* entry = font_entry(n);
    if (!entry)
        entry = &kSystemFont;
    TextFace(entry->face);
    TextSize(entry->size);
    TextFont(entry->number);
}

void set_fontX(long surface, long n)
{
    if (n < 0)
        return;
    set_dsurfX(surface);
    LoadIndexedFont(n);
}

long get_text_widthX(long surface, const char* text)
{
    set_dsurfX(surface);
    return text ? GetTextExtent(nullptr, text, long(std::strlen(text))) : 0;
}

void get_text_extentsX(long surface, const char*, long* average_width, long* line_height)
{
    set_dsurfX(surface);
    if (average_width)
        *average_width = GetTextExtent(nullptr, "XXXXX", 5) / 5;
    if (line_height) {
        FontInfo info;
        GetFontInfo(&info);
        *line_height = info.ascent + info.descent + info.leading;
    }
}

void put_textX(long surface, const char* text, long x, long y, long fore, long back, long font, long mode)
{
    if (!text || !text[0] || !port_of_surfaceX(surface))
        return;
    Text_style style(surface, fore, back, font, mode);
    TextOut(nullptr, x, y, text, long(std::strlen(text)));
}

void put_beveled_textX(long surface, const char* text, long x, long y, long, long, long, long font, long mode)
{
    const RGBColor black{0, 0, 0};
    set_rgbX(surface, &black, nullptr);
    put_textX(surface, text, x, y, kKeep, kKeep, font, mode);
}

namespace {

// The label grid of the sky window's present size, made in `font` when there is none and made
// again when the window's size changed.
Place_info_str* label_grid(long font)
{
    if (!State)
        return Place_info;
    const long width = State->display.win_width, height = State->display.win_height;
    if (Place_info &&
        (Place_info->columns != width / Place_info->cell_width || Place_info->rows != height / Place_info->cell_height))
        free_moveable_text();
    if (!Place_info)
        init_moveable_text(width, height, font);
    return Place_info;
}

}  // namespace

void put_moveable_textX(long surface, const char* text, long x, long y, long fore, long back, long font, long mode)
{
    if (!text || !port_of_surfaceX(surface))
        return;
    label_grid(font);
    Text_style style(surface, fore, back, font, mode);
    // With no cells there is nothing to keep clear of: the label stays at its point.
    if (!Place_info || Place_info->columns <= 0 || Place_info->rows <= 0) {
        put_textX(surface, text, x, y, kKeep, kKeep, kKeep, kKeep);
    } else {
        Place_info_str& grid = *Place_info;
        Label_cell cell = take_label_cell(grid, x, y, cells_covered(grid, get_text_widthX(surface, text)));
        if (cell.home) {
            put_textX(surface, text, x, y, kKeep, kKeep, kKeep, kKeep);
        } else {
            long half = grid.cell_height / 2;
            long px = cell.column * grid.cell_width, py = cell.row * grid.cell_height;
            if (x > px)
                px += grid.cell_width;
            if (y - half > py)
                py += grid.cell_height;
            draw_lineX(surface, x, y - half, px, py - half, kKeep, kCopyMode);
            put_textX(surface, text, px, py, kKeep, kKeep, kKeep, kKeep);
        }
    }
}

bool reserve_label_cells(long surface, const char* text, long x, long y, long font, bool only_where_free)
{
    Place_info_str* grid = text ? label_grid(Label_grid_font) : nullptr;
    if (!grid || grid->columns <= 0 || grid->rows <= 0)
        return true;
    set_fontX(surface, font);
    const long right = x + get_text_widthX(surface, text) - 1, row = y / grid->cell_height;
    if (y < 0 || row >= grid->rows || right < 0 || x / grid->cell_width >= grid->columns)
        return true;
    const long first = std::max(x, 0L) / grid->cell_width, span = right / grid->cell_width - first + 1;
    if (only_where_free && !span_is_free(*grid, first, row, span))
        return false;
    take_span(*grid, first, row, span);
    return true;
}
