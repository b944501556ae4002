// The Tycho-2 index reader (see TychoIndex.h).
#include "TychoIndex.h"

#include "Fits.h"
#include "Format.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace {

constexpr int kDimensions = 3;
// The coordinates of a unit vector decoded from 32-bit steps: its length is 1 within this.
constexpr double kUnitSlack = 1e-6;
constexpr double kFaintestVt = 20, kBrightestVt = -2;

// The byte order of the kd-tree arrays: the ENDIAN card shows how the writer stored the 32-bit
// number 0x01020304.
bool little_endian_arrays(const FitsHdu& primary, bool* little, std::string* error)
{
    // The card lists the bytes of 0x01020304 in stored order, so a leading 04 means that the least
    // significant byte comes first.
    const std::string endian = fits_string(primary, "ENDIAN");
    if (endian == "04:03:02:01" || endian == "01:02:03:04") {
        *little = endian == "04:03:02:01";
        return true;
    }
    *error = "its ENDIAN card, '" + endian + "', does not name the byte order of its kd-tree arrays";
    return false;
}

// Gathers the number from its most significant byte down, which in little-endian data is the last
// one. Bytes 04 03 02 01 read as little-endian give 0x01020304.
std::uint64_t unsigned_field(const char* p, int bytes, bool little)
{
    std::uint64_t value = 0;
    for (int k = 0; k < bytes; ++k)
        value = value << 8 | static_cast<unsigned char>(p[little ? bytes - 1 - k : k]);
    return value;
}

// A table named by its one column, whose data hold `rows` rows of `row_bytes` bytes.
bool read_table(std::istream& in, const std::vector<FitsHdu>& units, const std::string& column, long long rows,
                long long row_bytes, FitsTable* table, std::string* bytes, std::string* error)
{
    const FitsHdu* unit = find_fits_table(units, column, table);
    if (!unit) {
        *error = "it has no table " + column;
        return false;
    }
    // Callers step through the bytes by these fixed sizes, so a table of any other shape is
    // refused before its data are read.
    if (table->rows != rows || table->row_bytes != row_bytes) {
        *error = strf("its table %s holds %lld rows of %lld bytes, not %lld of %lld", column.c_str(), table->rows,
                      table->row_bytes, rows, row_bytes);
        return false;
    }
    return read_fits_data(in, *unit, bytes, error);
}

// What turns stored steps back into coordinates: coordinate = low + steps / scale, with one low
// value for each axis and one scale for all.
struct Star_tree {
    long long stars = 0;
    double low[kDimensions] = {};
    double scale = 0;  // integer steps per unit
};

bool read_tree_header(std::istream& in, const std::vector<FitsHdu>& units, bool little, Star_tree* tree,
                      std::string* error)
{
    FitsTable table;
    const FitsHdu* header = find_fits_table(units, "kdtree_header_stars", &table);
    long long dimensions = 0;
    if (!header || !fits_integer(*header, "KDT_NDAT", &tree->stars) ||
        !fits_integer(*header, "KDT_NDIM", &dimensions)) {
        *error = "it has no star kd-tree header (kdtree_header_stars with KDT_NDAT and KDT_NDIM)";
        return false;
    }
    if (dimensions != kDimensions || fits_string(*header, "KDT_DATA") != "u32" || tree->stars <= 0) {
        *error = "its star kd-tree does not hold 32-bit integer unit vectors";
        return false;
    }
    // The range holds seven 64-bit reals: the three low corners, three values that are not needed
    // here, and the scale at byte 48.
    std::string range;
    if (!read_table(in, units, "kdtree_range_stars", 2 * kDimensions + 1, 8, &table, &range, error))
        return false;
    for (int d = 0; d < kDimensions; ++d)
        tree->low[d] = std::bit_cast<double>(unsigned_field(range.data() + 8 * d, 8, little));
    tree->scale = std::bit_cast<double>(unsigned_field(range.data() + 8 * 2 * kDimensions, 8, little));
    // Written as a negated test so that a NaN is refused too. decode_star divides by the scale, so
    // zero must not pass.
    if (!(tree->scale > 0) || !std::isfinite(tree->scale)) {
        *error = "its star kd-tree range has no usable scale";
        return false;
    }
    return true;
}

// Fills *star even when it returns false, so the result must be checked before the star is used.
bool decode_star(const char* coordinates, const char* magnitude, const Star_tree& tree, bool little, IndexStar* star)
{
    double v[kDimensions];
    // With a low value of -1 and a scale of 1000, a stored 1500 gives -1 + 1.5 = 0.5.
    for (int d = 0; d < kDimensions; ++d)
        v[d] = tree.low[d] + double(unsigned_field(coordinates + 4 * d, 4, little)) / tree.scale;
    const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // Dividing by the length removes the small error left by the integer steps. The test below
    // uses the length from before this, since afterwards it would pass for nearly any vector.
    star->j2000 = Vec3{v[0] / length, v[1] / length, v[2] / length};
    // The magnitude is an ordinary FITS column and so big-endian, whatever order the ENDIAN card
    // gives for the kd-tree arrays.
    star->vt = std::bit_cast<float>(std::uint32_t(unsigned_field(magnitude, 4, false)));
    // A NaN magnitude fails both comparisons and is refused with those out of range.
    return std::fabs(length - 1) <= kUnitSlack && star->vt >= kBrightestVt && star->vt <= kFaintestVt;
}

}  // namespace

// The order matters: the byte order must be known before any kd-tree number is decoded, and the
// star count from the tree's header fixes the size that the later tables must have.
bool decode_tycho_index(std::istream& in, long long size, std::vector<IndexStar>* stars, std::string* error)
{
    std::vector<FitsHdu> units;
    if (!read_fits_units(in, size, &units, error))
        return false;
    bool little = false;
    Star_tree tree;
    if (!little_endian_arrays(units.front(), &little, error) || !read_tree_header(in, units, little, &tree, error))
        return false;
    FitsTable data_table, magnitude_table;
    std::string data, magnitudes;
    if (!read_table(in, units, "kdtree_data_stars", tree.stars, 4 * kDimensions, &data_table, &data, error))
        return false;
    const FitsHdu* unit = find_fits_table(units, "MAG_VT", &magnitude_table);
    // Row k of the coordinates and row k of the magnitudes belong to the same star, so the two
    // counts must agree.
    if (!unit || magnitude_table.rows != tree.stars) {
        *error = "it has no MAG_VT column with a magnitude for every star";
        return false;
    }
    const FitsColumn* column = nullptr;
    for (const FitsColumn& c : magnitude_table.columns)
        if (c.name == "MAG_VT")
            column = &c;
    // Type E is the FITS code for a 32-bit real. decode_star reads just four bytes at the column's
    // offset, so no other type or repeat count will do.
    if (column->type != 'E' || column->repeat != 1) {
        *error = "its MAG_VT column is not one 32-bit real a row";
        return false;
    }
    if (!read_fits_data(in, *unit, &magnitudes, error))
        return false;
    stars->assign(size_t(tree.stars), IndexStar{});
    for (long long k = 0; k < tree.stars; ++k) {
        const char* coordinates = data.data() + k * 4 * kDimensions;
        // The magnitude table may hold other columns as well, so the step is its whole row length
        // plus the column's offset, unlike the packed 12-byte rows of coordinates.
        const char* magnitude = magnitudes.data() + k * magnitude_table.row_bytes + column->offset;
        // One bad star refuses the whole file, and *stars then holds only a partly decoded list.
        // The message counts stars from 1.
        if (!decode_star(coordinates, magnitude, tree, little, &(*stars)[size_t(k)])) {
            *error = strf("star %lld is not a unit vector with a magnitude from -2 to 20", k + 1);
            return false;
        }
    }
    return true;
}

bool read_tycho_index(const std::string& path, std::vector<IndexStar>* stars, std::string* error)
{
    // Opening at the end of the file makes tellg below give its size.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        *error = "cannot be read";
        return false;
    }
    const long long size = in.tellg();
    return decode_tycho_index(in, size, stars, error);
}
