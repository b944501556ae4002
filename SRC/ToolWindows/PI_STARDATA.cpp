// The star data reader, the decoders of the record's codes and the star-data overlay.  Owns
// Ic_star_offset and the reader's statics (the open file and its number).
#include "ToolWindows/PI_STARDATA.h"

#include "Catalogues/INIT_MESSAGES.h"
#include "Catalogues/LISTS.h"
#include "MacSrc/PREFS.h"
#include "MacSrc/STUBS_WINCALLS.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/COMPLIBX_FONTS.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

// Finds a star's record from its id, reads it through a cache of file blocks and turns its coded
// fields into text. get_star_data keeps one file open between calls in the shared reader, so a
// star of another file closes that file and drops its blocks. The decoders work on plain code
// numbers and need no open file. print_star_data takes a record that is already decoded, has
// overlay_text choose label and text for one item, and draws the text beside the star.
long Ic_star_offset = 0;

namespace {

constexpr const char* kCatalogueStarFile_path = ":data1:ic_stars:ic_stars.txt";
constexpr long kNoFile = -1;
constexpr int kStarDataColour = 76;  // the preferences' colour of printed star data

// Indexed by the hundreds of the spectral code, 0 to 13: 4 gives G, and 11, 12 and 13 all give W.
const char kClassLetters[] = "OBAFGKMRNCSWWW";
// Suffix digits 1 to 7; 8 and 9 have no letter and add nothing.
const char kSuffixLetters[] = " abcde f";

// The open file's bytes are read a block at a time, as records in the block are asked for, and
// kept until the file is closed: the stars of a view lie all over their file, in no order of it.
constexpr long kReadBlock = 8192;

// The file number is kept even when opening fails, so fd below 0 with the number set means the
// file was tried and is not open. Blocks belong to the open file and must go whenever it changes,
// since they are keyed by block number alone.
struct Reader {
    long fd = -1;
    long file = kNoFile;
    // By block number; a block shorter than kReadBlock is the file's last.
    std::unordered_map<long, std::vector<unsigned char>> blocks;
};
Reader reader;

void close_reader_file()
{
    if (reader.fd >= 0)
        closeX(reader.fd);
    reader.fd = -1;
    reader.blocks.clear();
}

// Returns the block from the cache, or reads it and caches it. The pointer stays good while other
// blocks are added, because an unordered_map does not move its elements, but it ends when
// close_reader_file clears the map. Null means the seek failed; a block past the end of the file
// comes back empty.
const std::vector<unsigned char>* block_of_open_file(long number)
{
    if (const auto kept = reader.blocks.find(number); kept != reader.blocks.end())
        return &kept->second;
    std::vector<unsigned char> bytes(kReadBlock);
    if (lseekX(reader.fd, number * kReadBlock, -1) < 0)
        return nullptr;
    // A negative result from readX counts as no bytes; cast directly to size_t it would ask for an
    // enormous vector. The empty block is cached too, so the read is not repeated while the file
    // stays open.
    bytes.resize(std::size_t(std::max(0L, readX(reader.fd, bytes.data(), kReadBlock))));
    return &reader.blocks.emplace(number, std::move(bytes)).first->second;
}

// The record at `offset` of the open file; false when the file ends before it does.
bool read_record(long offset, unsigned char* bytes)
{
    if (offset < 0)
        return false;
    // A record may straddle two blocks, so it is gathered in pieces. At offset 8190 the first pass
    // copies 2 bytes from the end of block 0 and the second goes on at byte 0 of block 1.
    for (long done = 0; done < kStarRecordSize;) {
        const long at = offset + done, within = at % kReadBlock;
        const std::vector<unsigned char>* block = block_of_open_file(at / kReadBlock);
        // This also stops at an empty or short block; without it n would be 0 or negative and the
        // loop would not advance.
        if (!block || within >= long(block->size()))
            return false;
        const long n = std::min(kStarRecordSize - done, long(block->size()) - within);
        std::memcpy(bytes + done, block->data() + within, std::size_t(n));
        done += n;
    }
    return true;
}

std::string star_file_path(long file)
{
    if (file == kCatalogueStarFile)
        return kCatalogueStarFile_path;
    char name[32];
    std::snprintf(name, sizeof name, "sod%ld.txt", file);
    return std::string(Dirs ? Dirs[kDirStarData] : "") + name;
}

struct Luminosity_range {
    long low, high;
    const char* text;
};
// Both ends of a range are included. Values between the ranges, such as 17 or 24, have no text and
// come out as three blanks.
constexpr Luminosity_range kLuminosity[] = {
    {-50, -50, "d  "}, {-30, -30, "g  "}, {-10, -10, "c  "}, {10, 10, "I  "}, {11, 12, "Ia "},
    {13, 15, "Iab"},   {16, 16, "Ib "},   {18, 19, "Ib "},   {20, 20, "II "}, {28, 28, "IIb"},
    {30, 39, "III"},   {40, 49, "IV "},   {50, 59, "V  "},   {60, 69, "VI "},
};

struct Code_text {
    long code;
    int message;
};
constexpr Code_text kPeculiarities[] = {{68, 37}, {69, 38}, {79, 39}, {88, 40}, {89, 41}, {98, 42}, {99, 43}};
constexpr int kPeculiarityStrings = 35;  // string 35 + (code mod 10) of list 141
constexpr Code_text kVariableTypes[] = {
    {111, 44}, {112, 45}, {120, 46}, {121, 47}, {122, 48}, {130, 49}, {131, 50}, {132, 51}, {140, 52},
    {150, 53}, {160, 54}, {171, 55}, {172, 56}, {180, 57}, {190, 58}, {191, 59}, {192, 60}, {193, 61},
    {194, 62}, {195, 63}, {200, 64}, {210, 65}, {230, 66}, {261, 67}, {262, 68}, {263, 69}, {264, 70},
    {270, 71}, {300, 72}, {310, 73}, {320, 74}, {330, 75}, {340, 76},
};

// The overlay's items: the message-table line of each label.
enum Overlay_label : int {
    kLabelBlue = 89,
    kLabelDouble = 159,
    kLabelColour = 88,
    kLabelNotes = 156,
    kLabelDistance = 7,
    kLabelMagnitude = 101,
    kLabelDesignation = 157,
    kLabelAbsolute = 160,
    kLabelSpectrum = 161,
    kLabelVariable = 162,
    kLabelHd = 164,
    kLabelSao = 104,
    kLabelHip = 163,
};

// Tests for the notes by opening the file: star 37742 has notes when 37742.cmt can be opened in
// the comments directory. HD number 0 stands for a star without one and is refused before a path
// is built.
bool has_notes(std::uint32_t hd)
{
    if (!Dirs || hd == 0)
        return false;
    char path[300];
    std::snprintf(path, sizeof path, "%s%lu.cmt", Dirs[kDirStarComments], static_cast<unsigned long>(hd));
    FILE* file = fopenX(path, "r");
    if (!file)
        return false;
    std::fclose(file);
    return true;
}

// The designation for showing: Greek letters written out, other control bytes as blanks.
std::string shown_designation(const char* designation)
{
    char expanded[kDesignationBytes * 3 + 1];
    substitute_greek_char(designation, expanded, sizeof expanded);
    // The cast matters: isprint is undefined for a negative char, which bytes above 127 become
    // where char is signed.
    for (char* p = expanded; *p; ++p)
        if (!std::isprint(static_cast<unsigned char>(*p)))
            *p = ' ';
    return expanded;
}

// The spectrum text " %s %s" of the overlay: each part empty when its code says none.
std::string spectrum_text(const Star_pi_txt_str& r)
{
    // Both parts start empty, so a part without a code leaves just its blank. Spectral code 420
    // with luminosity code 100 gives "G2" and, from 100 - 50 = 50, "V  ".
    char spectral[8] = "", luminosity[8] = "";
    if (r.spectral_code != 0)
        decode_spec_class(spectral, r.spectral_code);
    // Luminosity codes up to 50 are left out here, so the negative ranges of kLuminosity do not
    // reach the overlay.
    if (r.luminosity_code - 50 > 0)
        decode_lum_class(luminosity, r.luminosity_code - 50);
    return std::string(" ") + spectral + " " + luminosity;
}

// The text and whether the item applies.
struct Overlay_text {
    int label = -1;  // none: the item shows nothing
    bool applies = false;
    std::string text;
};

std::string format(const char* pattern, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

std::string format_number(std::uint32_t value)
{
    char text[32];
    std::snprintf(text, sizeof text, " %-10lu", static_cast<unsigned long>(value));
    return text;
}

// The label is set for each known item even when the star has no value, so that a caller can still
// name the item. An empty text or applies set to false keeps the value from being drawn. Item 12
// and other unlisted numbers keep label -1.
Overlay_text overlay_text(long item, const Star_pi_txt_str& r)
{
    Overlay_text t;
    t.applies = true;
    switch (item) {
    case 2:
        t.label = kLabelBlue;
        // Magnitudes are stored in hundredths, so 1234 shows as 12.34. Values of -99 and below
        // mean that none is known; the colour index uses the same limit, the absolute magnitude
        // -999.
        if (r.blue_magnitude > -99)
            t.text = format(" %-5.2f", r.blue_magnitude / 100.0);
        break;
    case 3:
        t.label = kLabelDouble;
        t.applies = r.double_separation > 0;
        t.text = " bi";
        break;
    case 4:
        t.label = kLabelColour;
        if (r.colour_index > -99)
            t.text = format(" %-5.2f", r.colour_index / 100.0);
        break;
    case 5:
        t.label = kLabelNotes;
        t.applies = has_notes(r.hd_number);
        t.text = " c";
        break;
    case 6:
        t.label = kLabelDistance;
        // The stored distance is in thousandths of a parsec and is shown in light years without
        // decimals: 10000 x 3.26 / 1000 = 32.6 prints as 33.
        if (r.distance_mpc > 0)
            t.text = format(" %-7.f", r.distance_mpc * 3.26 / 1000);
        break;
    case 7:
        t.label = kLabelMagnitude;
        t.text = format(" %-5.2f", r.magnitude / 100.0);
        break;
    case 8:
        t.label = kLabelDesignation;
        if (std::strncmp(r.designation, "         ", 9) != 0) {
            char text[32];
            // The cut to 12 characters comes after the Greek letters are written out, so a long
            // name loses its end, not its letter.
            std::snprintf(text, sizeof text, " %-12.12s", shown_designation(r.designation).c_str());
            t.text = text;
        }
        break;
    case 9:
        t.label = kLabelAbsolute;
        if (r.absolute_magnitude > -999)
            t.text = format(" %-6.1f", r.absolute_magnitude / 100.0);
        break;
    case 10:
        t.label = kLabelSpectrum;
        t.text = spectrum_text(r);
        break;
    case 11: {
        t.label = kLabelVariable;
        // Types 0 and 1 do not count as variable. A higher type missing from kVariableTypes still
        // applies and shows empty brackets.
        t.applies = r.variable_type > 1;
        char type[256];
        t.text = std::string(" var(") + decode_var_code(type, r.variable_type) + ")";
        break;
    }
    case 13:
        t.label = kLabelHd;
        if (r.hd_number != 0)
            t.text = format_number(r.hd_number);
        break;
    case 14:
        t.label = kLabelSao;
        if (r.sao_number != 0)
            t.text = format_number(r.sao_number);
        break;
    case 15:
        t.label = kLabelHip;
        t.text = format_number(r.hip_number);
        break;
    default: t.applies = false; break;
    }
    return t;
}

}  // namespace

// Id 100025 is record 25 of the catalogue file; id 205007 is record 205 - 200 = 5 of faint file 7.
// Ids below the first catalogue star give a negative record, which get_star_data has to sort out.
Star_place star_place(long id)
{
    if (id <= kLastCatalogueStarId)
        return {kCatalogueStarFile, id - long(kFirstStarId)};
    return {id % 1000, id / 1000 - 200};
}

long get_star_data(long id, Star_pi_txt_str* record, long flags)
{
    if (flags == kStarReaderPrepare) {
        close_reader_file();
        reader.file = kNoFile;
        return 1;
    }
    // Closing keeps the file number, unlike preparing. A later read of the same file therefore
    // finds fd at -1 and returns 0 until the reader is prepared or another file is asked for.
    if (flags == kStarReaderClose) {
        close_reader_file();
        return 1;
    }
    const Star_place place = star_place(id);
    if (place.file != reader.file) {
        close_reader_file();
        // The number is stored before the result of opening is known, so a missing file is not
        // tried again for each of its stars.
        reader.file = place.file;
        reader.fd = openfileX(star_file_path(place.file).c_str(), 0, nullptr, 0);
    }
    if (reader.fd < 0 || !record)
        return 0;
    // A negative id also lands in the catalogue file through star_place, and its offset is
    // replaced before the test for a negative record can refuse it. Reads of faint stars leave
    // Ic_star_offset alone.
    long offset = place.record * kStarRecordSize + kStarFileHeader;
    if (id < 0)
        offset = Ic_star_offset;
    else if (place.record < 0)
        return 0;
    else if (place.file == kCatalogueStarFile)
        Ic_star_offset = offset;
    unsigned char bytes[kStarRecordSize];
    if (!read_record(offset, bytes))
        return 0;
    // Decoding waits until all bytes are there, so a failed read leaves the caller's record as it
    // was.
    decode_star_record(bytes, record);
    return 1;
}

// The code holds the class in its hundreds, the subclass digit in its tens and the suffix in its
// units: 425 gives G, 2 and e, "G2e". The buffer needs 5 bytes, because the blanks are written
// first.
void decode_spec_class(char* out, long code)
{
    std::memcpy(out, "    ", 5);
    if (code == 0)
        return;
    const long star_class = code / 100;
    if (star_class < 0 || star_class > 13)
        return;
    out[0] = kClassLetters[star_class];
    out[1] = ' ';
    out[2] = 0;
    const long tenths = code / 10 % 10, suffix = code % 10;
    // The ending 77 means that no subclass is known: 677 stays "M ".
    if (tenths == 7 && suffix == 7)
        return;
    out[1] = char('0' + tenths);
    if (suffix >= 1 && suffix <= 7) {
        out[2] = kSuffixLetters[suffix];
        out[3] = 0;
    }
}

void decode_lum_class(char* out, long value)
{
    // Above 30 the units are dropped, so 55 becomes 50, "V  ". Lower values keep them, because
    // they separate Ia (11, 12) from Iab (13 to 15).
    if (value > 30)
        value = value / 10 * 10;
    const char* text = "   ";
    for (const Luminosity_range& range : kLuminosity)
        if (value >= range.low && value <= range.high)
            text = range.text;
    std::memcpy(out, text, 4);
}

long decode_pec_code(char* out, long code)
{
    // The units alone choose the text here, so 3, 13 and 23 all load string 38. Codes above 49
    // must match the table exactly.
    if (code >= 1 && code <= 49) {
        LoadExtraString(kPeculiarityStrings + code % 10, out);
        return 1;
    }
    for (const Code_text& peculiarity : kPeculiarities)
        if (peculiarity.code == code) {
            std::snprintf(out, 256, "%s", message_line(peculiarity.message));
            return 1;
        }
    return 0;
}

char* decode_var_code(char* out, long code)
{
    // Cleared first, so an unlisted code returns an empty string and not the buffer's old content.
    out[0] = 0;
    for (const Code_text& type : kVariableTypes)
        if (type.code == code)
            std::snprintf(out, 256, "%s", message_line(type.message));
    return out;
}

const char* print_star_data(State_str*, const P_I_star* entry, long item, long window, long font,
                            const Star_pi_txt_str* record)
{
    const Overlay_text t = overlay_text(item, *record);
    if (t.label < 0)
        return nullptr;
    // The label is returned whether or not this draws, so null tells the caller that the item is
    // unknown, not that the star lacks a value.
    if (t.applies && entry->code != 0 && !t.text.empty()) {
        set_rgbX(window, &gThePreferences.colors[kStarDataColour], nullptr);
        put_textX(window, t.text.c_str(), entry->x + 3, entry->y + 4, -1, -1, font, 1);
    }
    return message_line(t.label);
}
