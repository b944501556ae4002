// FITS headers, binary-table layouts and data segments (see Fits.h).
#include "Fits.h"

#include "Format.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace {

// Reads a FITS file in two stages: read_fits_units walks the headers and records where the data
// lie, skipping over the data themselves; the other public functions then answer from those
// records. Header cards become the keyword values of a unit, from which fits_binary_table derives
// row and column offsets, and read_fits_data goes back to the stream for the bytes. The sizes in a
// header are checked against the file size before they are used to move on. Failures return false
// with a message where the function takes one.
constexpr int kCardsPerBlock = int(kFitsBlock / kFitsCard);
// Bounds the number of table columns (TFIELDS) as well as the number of axes.
constexpr int kMaxAxes = 999;

// A comment card, or one without "= " after the keyword, keeps has_value false and is not stored
// with the unit's values.
struct Card {
    std::string keyword;
    bool has_value = false;
    std::string value;
};

bool is_keyword_char(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == ' ';
}

// The value field of a card (columns 11-80): a quoted string ('' stands for one quote, trailing
// blanks do not count) or the text before a comment.
bool card_value(const std::string& field, std::string* value, std::string* error)
{
    size_t at = field.find_first_not_of(' ');
    // A blank value is accepted and left empty; the integer, real and logical readers later refuse
    // it.
    if (at == std::string::npos) {
        value->clear();
        return true;
    }
    // The slash is searched for only in unquoted values, as it may be part of a string. When there
    // is none, the length passed to substr exceeds the field and it stops at the end.
    if (field[at] != '\'') {
        *value = trim(field.substr(at, field.find('/', at) - at));
        return true;
    }
    std::string text;
    for (size_t k = at + 1; k < field.size(); ++k) {
        if (field[k] != '\'') {
            text += field[k];
            continue;
        }
        // Tested before the closing quote is accepted: 'O''HARA  ' gives O'HARA. A string of
        // blanks becomes empty, since npos + 1 is 0. Whatever follows the closing quote is
        // ignored.
        if (k + 1 < field.size() && field[k + 1] == '\'') {
            text += '\'';
            ++k;
            continue;
        }
        *value = text.substr(0, text.find_last_not_of(' ') + 1);
        return true;
    }
    *error = "a string value has no closing quote";
    return false;
}

bool parse_card(const char* bytes, Card* card, std::string* error)
{
    // The length is given because the bytes come from the middle of a block and have no
    // terminator.
    const std::string text(bytes, kFitsCard);
    for (char c : text) {
        if (c < 0x20 || c > 0x7e) {
            *error = "a header card holds a byte that is not printable ASCII";
            return false;
        }
    }
    for (int k = 0; k < 8; ++k) {
        if (!is_keyword_char(text[size_t(k)])) {
            *error = "the keyword '" + trim(text.substr(0, 8)) + "' is not a FITS keyword";
            return false;
        }
    }
    card->keyword = trim(text.substr(0, 8));
    const bool commentary = card->keyword.empty() || card->keyword == "COMMENT" || card->keyword == "HISTORY";
    // The sign counts only in columns 9 and 10, so an equals sign inside a comment makes no value.
    card->has_value = !commentary && text.compare(8, 2, "= ") == 0;
    if (!card->has_value)
        return true;
    if (!card_value(text.substr(10), &card->value, error)) {
        *error = card->keyword + ": " + *error;
        return false;
    }
    return true;
}

bool parse_integer(const std::string& text, long long* value)
{
    if (text.empty())
        return false;
    // strtoll sets errno on overflow but does not clear it on success, so an earlier error would
    // otherwise be taken for one here. The test of *end refuses text such as "16.0".
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0')
        return false;
    *value = v;
    return true;
}

// The cards of one header from `offset` up to its END card; the header's length in bytes.
bool read_header(std::istream& in, long long offset, long long file_size, std::vector<Card>* cards,
                 long long* header_bytes, std::string* error)
{
    cards->clear();
    std::string block(size_t(kFitsBlock), '\0');
    // Headers fill whole blocks: an END on the 40th card lies in the second one, so the header
    // counts as 5760 bytes. Cards after END are not looked at.
    for (long long at = offset; at + kFitsBlock <= file_size; at += kFitsBlock) {
        in.seekg(at);
        if (!in.read(block.data(), kFitsBlock)) {
            *error = "the file cannot be read";
            return false;
        }
        for (int k = 0; k < kCardsPerBlock; ++k) {
            // A fresh card for each pass, since parse_card does not reset the value of a card that
            // has none.
            Card card;
            if (!parse_card(block.data() + k * kFitsCard, &card, error))
                return false;
            if (card.keyword != "END") {
                cards->push_back(card);
                continue;
            }
            if (trim(std::string(block.data() + k * kFitsCard + 8, kFitsCard - 8)) != "") {
                *error = "the END card holds more than its keyword";
                return false;
            }
            *header_bytes = at + kFitsBlock - offset;
            return true;
        }
    }
    *error = "a header has no END card before the end of the file";
    return false;
}

// The mandatory keywords in their order: SIMPLE or XTENSION, BITPIX, NAXIS, NAXIS1..n and, for
// an extension, PCOUNT and GCOUNT; the size of the data segment they describe.
bool size_data(const std::vector<Card>& cards, bool primary, long long file_size, long long* bytes, std::string* error)
{
    size_t next = 0;
    // Takes the next card and moves on only when it matches, so a card in between, even a comment,
    // makes the header fail.
    auto expect = [&](const std::string& key, std::string* value) {
        if (next >= cards.size() || cards[next].keyword != key || !cards[next].has_value) {
            *error = "the header does not give " + key + " in its place";
            return false;
        }
        *value = cards[next++].value;
        return true;
    };
    auto expect_integer = [&](const std::string& key, long long low, long long high, long long* value) {
        std::string text;
        if (!expect(key, &text))
            return false;
        if (!parse_integer(text, value) || *value < low || *value > high) {
            *error = key + " = " + text + " is not allowed";
            return false;
        }
        return true;
    };
    std::string first;
    if (!expect(primary ? "SIMPLE" : "XTENSION", &first))
        return false;
    if (primary && first != "T") {
        *error = "SIMPLE is not T: not a standard FITS file";
        return false;
    }
    long long bitpix = 0, naxis = 0;
    // The range is a first sieve; the exact widths are checked below.
    if (!expect_integer("BITPIX", -64, 64, &bitpix) || !expect_integer("NAXIS", 0, kMaxAxes, &naxis))
        return false;
    if (bitpix != 8 && bitpix != 16 && bitpix != 32 && bitpix != 64 && bitpix != -32 && bitpix != -64) {
        *error = strf("BITPIX = %lld is not allowed", bitpix);
        return false;
    }
    // No axes means no data, while the product of one or more axes starts from 1.
    long long elements = naxis > 0 ? 1 : 0;
    for (long long k = 1; k <= naxis; ++k) {
        long long length = 0;
        if (!expect_integer("NAXIS" + std::to_string(k), 0, file_size, &length))
            return false;
        // Stops the product from overflowing: once it would pass the file size it is held at
        // file_size + 1. In a file of 28800 bytes, axes of 200 and 200 give 28801, not 40000. The
        // zero test comes first to avoid a division by zero.
        elements = length == 0 || elements <= file_size / length ? elements * length : file_size + 1;
    }
    long long pcount = 0, gcount = 1;
    if (!primary &&
        (!expect_integer("PCOUNT", 0, file_size, &pcount) || !expect_integer("GCOUNT", 1, file_size, &gcount)))
        return false;
    const long long units = elements + pcount;
    const long long word = (bitpix < 0 ? -bitpix : bitpix) / 8;
    // Compares by division so that the product below is formed only when it fits the file. A table
    // of 1000 rows of 20 bytes, with no PCOUNT and one group, passes with 20000 bytes.
    if (units > 0 && gcount > file_size / (word * units)) {
        *error = "the data segment is larger than the file";
        return false;
    }
    *bytes = word * gcount * units;
    return true;
}

long long padded(long long bytes)
{
    // Rounds up to whole blocks: 20000 becomes 20160, and 0 stays 0.
    return (bytes + kFitsBlock - 1) / kFitsBlock * kFitsBlock;
}

// Bytes of one field of TFORM type `type` repeated `repeat` times; -1 for an unknown type.
long long field_bytes(char type, long long repeat)
{
    switch (type) {
    case 'L':
    case 'B':
    case 'A': return repeat;
    // Bits are packed and rounded up to whole bytes, so 12 bits take 2.
    case 'X': return (repeat + 7) / 8;
    case 'I': return 2 * repeat;
    case 'J':
    case 'E': return 4 * repeat;
    case 'K':
    case 'D':
    case 'C':
    // The width is that of the descriptor kept in the row, a count and an offset of 4 bytes each;
    // the array itself lies outside the row.
    case 'P': return 8 * repeat;
    case 'M':
    case 'Q': return 16 * repeat;
    default: return -1;
    }
}

bool parse_tform(const std::string& tform, FitsColumn* column)
{
    size_t k = 0;
    while (k < tform.size() && std::isdigit(static_cast<unsigned char>(tform[k])))
        ++k;
    // Nothing but digits, or nothing at all, leaves no type letter.
    if (k == tform.size())
        return false;
    // A format without a number means one element: "E" is 4 bytes wide, "20A" is 20. Text after
    // the letter is ignored, so "1PE(500)" is read as type P.
    long long repeat = 1;
    if (k > 0 && !parse_integer(tform.substr(0, k), &repeat))
        return false;
    column->type = tform[k];
    column->repeat = repeat;
    column->width = field_bytes(column->type, repeat);
    return column->width >= 0;
}

}  // namespace

bool read_fits_units(std::istream& in, long long file_size, std::vector<FitsHdu>* units, std::string* error)
{
    units->clear();
    if (file_size <= 0 || file_size % kFitsBlock != 0) {
        *error = strf("its size, %lld bytes, is not a whole number of 2880-byte blocks", file_size);
        return false;
    }
    // A header takes at least one block, so the offset grows on each pass and the loop ends.
    for (long long offset = 0; offset < file_size;) {
        std::vector<Card> cards;
        long long header_bytes = 0;
        FitsHdu unit;
        std::string problem;
        // units->empty() is true on the first pass alone, which marks the primary unit: it starts
        // with SIMPLE and has no PCOUNT or GCOUNT check.
        if (!read_header(in, offset, file_size, &cards, &header_bytes, &problem) ||
            !size_data(cards, units->empty(), file_size, &unit.data_bytes, &problem)) {
            *error = strf("header and data unit %zu: ", units->size() + 1) + problem;
            return false;
        }
        for (const Card& card : cards)
            if (card.has_value)
                unit.values.emplace(card.keyword, card.value);
        unit.data_offset = offset + header_bytes;
        offset = unit.data_offset + padded(unit.data_bytes);
        // The unpadded size was checked without regard to where the data start, so the end has to
        // be tested here too.
        if (offset > file_size) {
            *error = strf("header and data unit %zu: its data run past the end of the file", units->size() + 1);
            return false;
        }
        units->push_back(unit);
    }
    return true;
}

// On failure *value is left as it was, so a caller's default survives.
bool fits_integer(const FitsHdu& unit, const std::string& key, long long* value)
{
    auto it = unit.values.find(key);
    return it != unit.values.end() && parse_integer(it->second, value);
}

bool fits_real(const FitsHdu& unit, const std::string& key, double* value)
{
    auto it = unit.values.find(key);
    // An empty text would pass the tests below as 0, because strtod stops at its end without an
    // error.
    if (it == unit.values.end() || it->second.empty())
        return false;
    std::string text = it->second;
    // FITS allows the Fortran exponent letter D, which strtod does not know: 1.5D3 becomes 1.5E3.
    for (char& c : text)
        if (c == 'D' || c == 'd')
            c = 'E';
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(text.c_str(), &end);
    if (errno != 0 || *end != '\0')
        return false;
    *value = v;
    return true;
}

bool fits_logical(const FitsHdu& unit, const std::string& key, bool* value)
{
    auto it = unit.values.find(key);
    if (it == unit.values.end() || (it->second != "T" && it->second != "F"))
        return false;
    *value = it->second == "T";
    return true;
}

// A missing keyword and an empty string look the same to the caller.
std::string fits_string(const FitsHdu& unit, const std::string& key)
{
    auto it = unit.values.find(key);
    return it == unit.values.end() ? "" : it->second;
}

// The table is filled as the checks proceed, so after a failure its contents are partial and must
// not be used.
bool fits_binary_table(const FitsHdu& unit, FitsTable* table, std::string* error)
{
    long long bitpix = 0, naxis = 0, fields = 0;
    if (fits_string(unit, "XTENSION") != "BINTABLE" || !fits_integer(unit, "BITPIX", &bitpix) || bitpix != 8 ||
        !fits_integer(unit, "NAXIS", &naxis) || naxis != 2) {
        *error = "not a binary table";
        return false;
    }
    if (!fits_integer(unit, "NAXIS1", &table->row_bytes) || !fits_integer(unit, "NAXIS2", &table->rows) ||
        !fits_integer(unit, "TFIELDS", &fields) || fields < 0 || fields > kMaxAxes) {
        *error = "a binary table without its row size, row count or TFIELDS";
        return false;
    }
    table->columns.clear();
    long long offset = 0;
    for (long long n = 1; n <= fields; ++n) {
        FitsColumn column;
        const std::string tform = fits_string(unit, "TFORM" + std::to_string(n));
        if (!parse_tform(tform, &column)) {
            *error = strf("TFORM%lld = '%s' is not a column format", n, tform.c_str());
            return false;
        }
        column.name = fits_string(unit, "TTYPE" + std::to_string(n));
        // Columns follow one another without gaps: formats 1J, 2E and 10A start at 0, 4 and 12,
        // and the row ends at 22.
        column.offset = offset;
        offset += column.width;
        table->columns.push_back(column);
    }
    // A wrong width in one column would shift those after it, so the sum has to match the row size
    // exactly.
    if (offset != table->row_bytes) {
        *error = strf("the columns take %lld bytes a row, NAXIS1 says %lld", offset, table->row_bytes);
        return false;
    }
    return true;
}

// Returns the first match, with `table` describing it; after a null result `table` holds leftovers
// of the last unit tried. The pointer refers into `units` and lasts while that vector is
// unchanged.
const FitsHdu* find_fits_table(const std::vector<FitsHdu>& units, const std::string& column, FitsTable* table)
{
    for (const FitsHdu& unit : units) {
        std::string ignored;
        if (!fits_binary_table(unit, table, &ignored))
            continue;
        for (const FitsColumn& c : table->columns)
            if (c.name == column)
                return &unit;
    }
    return nullptr;
}

bool read_fits_data(std::istream& in, const FitsHdu& unit, std::string* bytes, std::string* error)
{
    bytes->assign(size_t(unit.data_bytes), '\0');
    // An earlier read may have left the stream in a failed state, in which seekg would do nothing.
    in.clear();
    in.seekg(unit.data_offset);
    if (!in.read(bytes->data(), unit.data_bytes)) {
        *error = "a data segment cannot be read";
        return false;
    }
    return true;
}
