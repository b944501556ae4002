// A reader of FITS files as mkdata needs them: the chain of header and data units (2880-byte
// blocks, 80-character cards, the mandatory keywords that size each data segment), binary-table
// columns from their TFORMn and TTYPEn, and the bytes of a table's data.  A file that breaks the
// format is refused with what is wrong.  Used by the guide-star builder.
#pragma once

#include <istream>
#include <map>
#include <string>
#include <vector>

constexpr long long kFitsBlock = 2880;
constexpr int kFitsCard = 80;

// One header and data unit: its keyword values (strings without their quotes, the others as
// written), where its data segment starts and how many bytes it holds (before the padding).
struct FitsHdu {
    std::map<std::string, std::string> values;
    long long data_offset = 0;
    long long data_bytes = 0;
};

// A column of a binary table: its name (TTYPEn, "" without one), its type letter and repeat
// count from TFORMn, where it starts in a row and how many bytes it takes.
struct FitsColumn {
    std::string name;
    char type = 'A';
    long long repeat = 1;
    long long offset = 0;
    long long width = 0;
};

struct FitsTable {
    long long row_bytes = 0;
    long long rows = 0;
    std::vector<FitsColumn> columns;
};

// The units of a whole file of `file_size` bytes; false with the problem in *error.
bool read_fits_units(std::istream& in, long long file_size, std::vector<FitsHdu>* units, std::string* error);

// The value of a keyword as an integer, a real or a logical; false when absent or not of that
// kind.
bool fits_integer(const FitsHdu& unit, const std::string& key, long long* value);
bool fits_real(const FitsHdu& unit, const std::string& key, double* value);
bool fits_logical(const FitsHdu& unit, const std::string& key, bool* value);
std::string fits_string(const FitsHdu& unit, const std::string& key);

// The layout of a binary-table extension; false when the unit is not one or its columns do not
// add up to its rows.
bool fits_binary_table(const FitsHdu& unit, FitsTable* table, std::string* error);
// The first binary table with a column of that name, or null.
const FitsHdu* find_fits_table(const std::vector<FitsHdu>& units, const std::string& column, FitsTable* table);

// The bytes of a whole data segment.
bool read_fits_data(std::istream& in, const FitsHdu& unit, std::string* bytes, std::string* error);
