// Star catalogue loader: reads ic_stars.bin (either byte order) into the cells of Ic_stars and
// the table Bright_stars.  Owns Ic_stars and Bright_stars.
#include "Catalogues/FIO_STARS.h"

#include "Astronomy/Frames.h"
#include "Catalogues/FIO.h"
#include "Catalogues/FREE.h"
#include "Toolbox/Debug.h"
#include "WindowSystem/COLORX.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"

#include <algorithm>
#include <cstring>

// Turns a binary star file into a grid of cells plus a separate table of bright stars. Loading
// runs in a fixed order: the cell table at the head of the file sizes each cell, the star records
// that follow fill the cells, and the bounds are worked out last. Both stages read one open file
// in sequence and share Ic_stars. A failure after the header clears both the grid and the table,
// so a partly read catalogue is not kept.
Ic_cell_str** Ic_stars = nullptr;
Ic_star_str Bright_stars[kBrightStars];

namespace {

constexpr long kCellRecord = 8;
constexpr long kStarRecord = 12;
constexpr long kChunkRecords = 300;
// The 32767th star is accepted; a further record stops the load.
constexpr long kMaxStars = 32767;  // the state record counts stars in 16 bits
constexpr uint8_t kBrightestCode = 37;
// Writers that round rather than truncate may place a star up to one unit outside the sphere.
constexpr long long kSphereLimit = (Sphere_radius + 1LL) * (Sphere_radius + 1LL);

// The cells with room for the number of stars the cell table gives each.
bool build_cells(long fd, long swap, const char* path)
{
    auto* table = static_cast<unsigned char*>(mallocX(kStarCells * kCellRecord, "star tmp buff", 0));
    Ic_stars = static_cast<Ic_cell_str**>(mallocX(kStarCells * long(sizeof(Ic_cell_str*)), "ic stars", 0));
    bool ok = table && Ic_stars;
    if (ok && readX(fd, table, kStarCells * kCellRecord) != kStarCells * kCellRecord) {
        report_bad_file(path, "its cell table is cut short");
        ok = false;
    }
    // A cell with no stars gets no Ic_cell_str, and place_star later refuses a star that falls in
    // one. Only the first two bytes of each 8-byte entry are used.
    for (int k = 0; ok && k < kStarCells; ++k) {
        int16_t count = field_i16(table + k * kCellRecord, swap);
        if (count <= 0)
            continue;
        auto* cell = static_cast<Ic_cell_str*>(mallocX(long(sizeof(Ic_cell_str)), "star module", 0));
        Ic_stars[k] = cell;
        if (!cell)
            break;
        cell->count = count;
        cell->stars = static_cast<Ic_star_str*>(mallocX(count * long(sizeof(Ic_star_str)), "ic-star buffer", 0));
        ok = cell->stars != nullptr;
    }
    free_X(table);
    return ok;
}

// Files one star record; null when it is accepted, else what is wrong with it.
const char* place_star(const unsigned char* record, long swap, uint32_t id, int* bright)
{
    Ic_star_str star{};
    star.x = field_i16(record, swap);
    star.y = field_i16(record + 2, swap);
    star.z = field_i16(record + 4, swap);
    star.aux = field_i16(record + 6, swap);
    // The sum is 64-bit because three squares of 32768 make 3221225472, more than a signed 32-bit
    // integer holds. The test also comes before the components are used as a grid index.
    long long length2 = 1LL * star.x * star.x + 1LL * star.y * star.y + 1LL * star.z * star.z;
    if (length2 > kSphereLimit)
        return "a star lies outside the star sphere";
    Ic_cell_str* cell = Ic_stars[ic_star_cell(star.x, star.y, star.z)];
    if (!cell || cell->stored >= cell->count)
        return "the cell table counts fewer stars than the file holds";
    star.mag_code = static_cast<uint8_t>(mag_to_color_indexX(long(record[8]) - 20));
    star.id = id;
    // A bright star is stored twice: the table copy keeps its real code and the cell copy is
    // marked with kBrightStarCode. Once the table is full, further bright stars stay in their
    // cells with their own code.
    if (star.mag_code <= kBrightestCode && *bright < kBrightStars) {
        Bright_stars[(*bright)++] = star;
        star.mag_code = kBrightStarCode;
    }
    cell->stars[cell->stored++] = star;
    return nullptr;
}

// Reads the star records to the end of the file; the number read, or -1 after reporting.
long read_stars(long fd, long swap, const char* path)
{
    auto* chunk = static_cast<unsigned char*>(mallocX(kChunkRecords * kStarRecord, "star tmp buff", 0));
    if (!chunk) {
        DebugCStr("tmpbuff not allocated in load_ic_stars");
        return -1;
    }
    long stars = 0;
    long held = 0;  // bytes of a record begun in the previous chunk
    int bright = 0;
    const char* problem = nullptr;
    while (!problem) {
        // A read may end inside a record. If the first read gives 100 bytes, 8 records use 96, the
        // last 4 move to the front, and the next read asks for 3596 bytes after them.
        long got = readX(fd, chunk + held, kChunkRecords * kStarRecord - held);
        if (got == 0)
            break;
        long bytes = held + got;
        long records = bytes / kStarRecord;
        for (long r = 0; r < records && !problem; ++r) {
            if (stars == kMaxStars)
                problem = "it holds more than 32767 stars";
            else
                problem = place_star(chunk + r * kStarRecord, swap, kFirstStarId + uint32_t(stars++), &bright);
        }
        held = bytes - records * kStarRecord;
        std::memmove(chunk, chunk + records * kStarRecord, size_t(held));
    }
    if (!problem && held > 0)
        problem = "its last star record is cut short";
    free_X(chunk);
    if (problem) {
        report_bad_file(path, problem);
        return -1;
    }
    return stars;
}

void forget_stars()
{
    free_ic_stars(Ic_stars);
    std::memset(Bright_stars, 0, sizeof Bright_stars);
}

}  // namespace

void bound_ic_cells(Ic_cell_str** cells)
{
    for (int c = 0; cells && c < kStarCells; ++c) {
        Ic_cell_str* cell = cells[c];
        if (!cell || cell->count <= 0)
            continue;
        // Starting from a real star keeps the box tight: x values 100, -40 and 250 give low -40
        // and high 250.
        const Ic_star_str& first = cell->stars[0];
        for (int16_t* bound : {cell->low, cell->high}) {
            bound[0] = first.x;
            bound[1] = first.y;
            bound[2] = first.z;
        }
        for (int k = 1; k < cell->count; ++k) {
            const Ic_star_str& star = cell->stars[k];
            const int16_t at[3] = {star.x, star.y, star.z};
            for (int axis = 0; axis < 3; ++axis) {
                cell->low[axis] = std::min(cell->low[axis], at[axis]);
                cell->high[axis] = std::max(cell->high[axis], at[axis]);
            }
        }
    }
}

int ic_star_cell(int x, int y, int z)
{
    // For example (-7000, 3000, 12000) gives digits 3, 4 and 6, so cell 346. Truncation makes the
    // middle step run from -5119 to 5119, nearly twice as wide as the others.
    return (x / 5120 + 4) * 100 + (y / 5120 + 4) * 10 + (z / 5120 + 4);
}

long load_ic_stars(const char* path)
{
    long swap = 0;
    long fd = open_essential_bin_file(path, 1, 1, &swap, false);
    if (fd < 0) {
        if (file_existsX(nullptr, nullptr, path))
            report_bad_file(path, kWrongHeader);
        return 0;
    }
    // A file refused at its header has already returned, so the stars loaded earlier survive it.
    forget_stars();
    long stars = build_cells(fd, swap, path) ? read_stars(fd, swap, path) : -1;
    closeX(fd);
    if (stars == 0)
        report_bad_file(path, "it holds no stars");
    long counted = 0;
    // Surplus stars were refused in place_star, so only a shortfall remains to be found. It must
    // fail the load because bound_ic_cells walks count entries, not stored ones.
    for (int k = 0; stars > 0 && k < kStarCells; ++k)
        counted += Ic_stars[k] ? Ic_stars[k]->count : 0;
    if (stars > 0 && stars < counted) {
        char problem[100];
        std::snprintf(problem, sizeof problem, "it ends after %ld of the %ld stars its cell table counts", stars,
                      counted);
        report_bad_file(path, problem);
        stars = -1;
    }
    if (stars <= 0) {
        forget_stars();
        return 0;
    }
    bound_ic_cells(Ic_stars);
    return stars;
}
