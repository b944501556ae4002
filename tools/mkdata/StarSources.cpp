// The star file readers.  The kstars-data binary files are little-endian with an "SK" marker;
// every field of the table is checked before a record is read.
#include "StarSources.h"

#include "Json.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr size_t kDescriptionSize = 124;
// The sum of the sizes in kFields: six fields of 4 bytes, three of 2 and two of 1.
constexpr size_t kRecordSize = 32;
// The Hipparcos zone files of stellarium-data: a 32-byte header (magic, type 0, version, level,
// magnitude scale), a star count per zone (20 × 4^level zones), then 28-byte stars, the HIP
// number in the low 24 bits of the first word and the spectral-type index at byte 14.
constexpr uint32_t kZoneMagic = 0x835f040a;
constexpr size_t kZoneHeaderSize = 32;
constexpr size_t kZoneStarSize = 28;
// The double-star list writes 999.9 for every wider pair: no measure of the separation.
constexpr double kCappedSeparation = 999.9;

// Mirrors one 16-byte entry of the file's field table: a name of up to 10 bytes, a size byte, a
// type byte and a 32-bit scale.
struct FieldSpec {
    const char* name;
    int size;
    int type;
    int scale;
};
// The record layout the reader knows: RA (hours × 10^6), Dec (degrees × 10^5), motions and
// parallax (mas × 10), HD, magnitude and B-V (× 100), two spectral characters, flags, spare.
const FieldSpec kFields[] = {{"RA", 4, 5, 1000000}, {"Dec", 4, 5, 100000},   {"dRA", 4, 5, 10},
                             {"dDec", 4, 5, 10},    {"parallax", 4, 5, 10},  {"HD", 4, 5, 10},
                             {"mag", 2, 3, 100},    {"bv_index", 2, 3, 100}, {"spec_type", 2, 7, 0},
                             {"flags", 1, 0, 0},    {"unused", 1, 0, 100}};

// Does no bounds check, so callers must test the size first. Each byte goes through uint8_t
// because a signed char above 0x7F would otherwise spread its sign bits over the higher bytes.
uint32_t le32(std::string_view b, size_t at)
{
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}

// The result is signed, so bytes FF FF read as -1; a caller wanting an unsigned value must cast it
// back.
int16_t le16(std::string_view b, size_t at)
{
    return int16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8);
}

// Returns 0, meaning no number, unless the text begins with "HD" and has a digit somewhere after
// it.
int hd_number(const std::string& text)
{
    // "HD 48915" with any kind of space between.
    size_t digit = text.find_first_of("0123456789");
    return text.rfind("HD", 0) == 0 && digit != std::string::npos ? std::atoi(text.c_str() + digit) : 0;
}

// Calls `take` with the tab-separated fields of every line that is neither empty nor a comment
// ("#"); a line with fewer than `fields` fields refuses the file.
template <typename Take>
bool for_each_tab_line(std::string_view text, size_t fields_needed, std::string* error, Take take)
{
    size_t line_start = 0;
    int line_number = 0;
    while (line_start < text.size()) {
        size_t end = text.find('\n', line_start);
        if (end == std::string_view::npos)
            end = text.size();
        // The copy gives the fields terminated strings, which the callers' atoi and atof need.
        std::string line(text.substr(line_start, end - line_start));
        line_start = end + 1;
        // Comments and empty lines count too, so the number in an error matches the line in the
        // file.
        ++line_number;
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> fields;
        size_t from = 0;
        for (;;) {
            size_t tab = line.find('\t', from);
            // Empty fields are kept, so columns hold their positions: two tabs in a row yield an
            // empty field between them.
            fields.push_back(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
            if (tab == std::string::npos)
                break;
            from = tab + 1;
        }
        // Lines before the refused one have already been passed to `take`, so the caller's map may
        // be partly filled when this returns false.
        if (fields.size() < fields_needed) {
            *error = "line " + std::to_string(line_number) + " has " + std::to_string(fields.size()) + " fields";
            return false;
        }
        take(fields);
    }
    return true;
}

}  // namespace

// Checks description, marker, field table and trixel index in turn, then appends the stars trixel
// by trixel. On failure the stars appended so far remain in the vector.
bool read_kstars_star_file(std::string_view b, std::vector<StarInput>* stars, std::string* error)
{
    size_t at = kDescriptionSize;
    // The size is tested first, as the later conditions read these bytes. The five after the
    // description are the marker, a version byte and a two-byte field count.
    if (b.size() < at + 5 || b.substr(0, 16) != "KStars Star Data" || b.substr(at, 2) != "SK" || b[at + 2] != 1) {
        *error = "not a little-endian star data file of version 1";
        return false;
    }
    size_t field_count = size_t(uint8_t(b[at + 3]) | uint8_t(b[at + 4]) << 8);
    at += 5;
    // Makes room for the whole table and the trixel count after it: 11 * 16 + 4 = 180 bytes.
    if (field_count != std::size(kFields) || b.size() < at + field_count * 16 + 4) {
        *error = "unexpected field table";
        return false;
    }
    for (const FieldSpec& spec : kFields) {
        // A name may fill all 10 bytes with no terminating zero, hence the bounded length.
        std::string name(b.substr(at, 10).data(), strnlen(b.substr(at, 10).data(), 10));
        if (name != spec.name || b[at + 10] != spec.size || b[at + 11] != spec.type ||
            int32_t(le32(b, at + 12)) != spec.scale) {
            *error = "unexpected field " + name;
            return false;
        }
        at += 16;
    }
    uint32_t trixels = le32(b, at);
    at += 4;
    if (b.size() < at + size_t(trixels) * 12) {
        *error = "short trixel index";
        return false;
    }
    for (uint32_t t = 0; t < trixels; ++t, at += 12) {
        // Each 12-byte index entry holds the offset from the start of the file at byte 4 and the
        // star count at byte 8; its first four bytes are not used.
        size_t offset = le32(b, at + 4), count = le32(b, at + 8);
        if (offset + count * kRecordSize > b.size()) {
            *error = "trixel " + std::to_string(t) + " runs past the end of the file";
            return false;
        }
        for (size_t k = 0; k < count; ++k) {
            size_t r = offset + k * kRecordSize;
            StarInput star;
            // The cast to int32_t restores the sign before scaling. Hours become degrees: a raw
            // 6752481 is 6.752481 h, or 101.287215 degrees.
            star.ra_deg = int32_t(le32(b, r)) / 1e6 * 15.0;
            star.dec_deg = int32_t(le32(b, r + 4)) / 1e5;
            star.pm_ra_cosdec_mas = int32_t(le32(b, r + 8)) / 10.0;
            star.pm_dec_mas = int32_t(le32(b, r + 12)) / 10.0;
            star.parallax_mas = int32_t(le32(b, r + 16)) / 10.0;
            // The number is taken as stored; the table's scale of 10 for HD is not applied.
            star.hd = int32_t(le32(b, r + 20));
            star.magnitude = le16(b, r + 24) / 100.0;
            int bv = le16(b, r + 26);
            star.b_v = bv / 100.0;
            star.spectral[0] = b[r + 28];
            star.spectral[1] = b[r + 29];
            // One bad record refuses the file. An HD number of 0 passes, a right ascension of
            // exactly 360 does not.
            if (star.ra_deg < 0 || star.ra_deg >= 360.0 || star.dec_deg < -90.0 || star.dec_deg > 90.0 || star.hd < 0) {
                *error = "star record out of range at byte " + std::to_string(r);
                return false;
            }
            stars->push_back(star);
        }
    }
    return true;
}

bool read_cross_ids(std::string_view text, std::map<int, CrossId>* by_hd, std::string* error)
{
    return for_each_tab_line(text, 4, error, [by_hd](const std::vector<std::string>& fields) {
        int hip = std::atoi(fields[0].c_str()), sao = std::atoi(fields[2].c_str()), hd = std::atoi(fields[3].c_str());
        // atoi turns an empty field into 0, so lines lacking either number are passed over.
        if (hd <= 0 || hip <= 0)
            return;
        auto it = by_hd->find(hd);
        // When several HIP numbers share an HD number the lowest wins, whatever the line order:
        // 200 followed by 100 leaves 100.
        if (it == by_hd->end() || hip < it->second.hip)
            (*by_hd)[hd] = CrossId{hip, sao};
    });
}

bool read_variable_stars(std::string_view text, std::map<int, VariableStar>* by_hip, std::string* error)
{
    return for_each_tab_line(text, 10, error, [by_hip](const std::vector<std::string>& fields) {
        const int hip = std::atoi(fields[0].c_str());
        // The first usable line for a HIP number wins; later ones are ignored.
        if (hip <= 0 || fields[2].empty() || by_hip->count(hip))
            return;
        VariableStar star;
        star.type = fields[2];
        const bool has_max = !fields[3].empty(), has_min = !fields[5].empty();
        const double max = std::atof(fields[3].c_str()), min = std::atof(fields[5].c_str());
        // With flag 1 the minimum column already holds the amplitude. With flag 0 both columns are
        // magnitudes, larger being fainter, so 3.4 and 4.1 give 0.7. In other cases the amplitude
        // is left untouched.
        if (fields[4] == "1" && has_min)
            star.amplitude = min;
        else if (fields[4] == "0" && has_max && has_min && min >= max)
            star.amplitude = min - max;
        star.period_days = std::atof(fields[9].c_str());
        (*by_hip)[hip] = star;
    });
}

bool read_double_stars(std::string_view text, std::map<int, double>* separation_by_hip, std::string* error)
{
    return for_each_tab_line(text, 5, error, [separation_by_hip](const std::vector<std::string>& fields) {
        const int hip = std::atoi(fields[0].c_str());
        const double separation = std::atof(fields[4].c_str());
        // emplace keeps the first accepted separation for a HIP number.
        if (hip > 0 && separation > 0 && separation < kCappedSeparation)
            separation_by_hip->emplace(hip, separation);
    });
}

bool read_hip_spectra(std::string_view list, std::span<const std::string_view> zone_files,
                      std::map<int, std::string>* by_hip, std::string* error)
{
    std::vector<std::string_view> texts;
    // A star's spectral index is a zero-based line number in this list, so empty lines must be
    // kept. The <= also keeps the text after a final newline as an empty last entry.
    for (size_t from = 0; from <= list.size();) {
        size_t end = list.find('\n', from);
        if (end == std::string_view::npos)
            end = list.size();
        texts.push_back(list.substr(from, end - from));
        from = end + 1;
    }
    for (size_t level = 0; level < zone_files.size(); ++level) {
        const std::string_view file = zone_files[level];
        // Level 0 has 20 zones, level 1 has 80 and level 2 has 320; at level 1 the stars therefore
        // start at byte 32 + 4 * 80 = 352.
        const size_t zones = size_t(20) << (2 * level);
        const size_t records_at = kZoneHeaderSize + 4 * zones;
        // A file's position in the span is its expected level, so the files must be passed in
        // order from level 0.
        if (file.size() < records_at || le32(file, 0) != kZoneMagic || le32(file, 4) != 0 || le32(file, 16) != level) {
            *error = "zone file " + std::to_string(level) + " is not a Hipparcos star file of its level";
            return false;
        }
        size_t count = 0;
        for (size_t zone = 0; zone < zones; ++zone)
            count += le32(file, kZoneHeaderSize + 4 * zone);
        // The size must match exactly, which also keeps every star read below inside the file.
        if (file.size() != records_at + count * kZoneStarSize) {
            *error = "zone file " + std::to_string(level) + " does not hold the stars its zones count";
            return false;
        }
        for (size_t k = 0; k < count; ++k) {
            const size_t at = records_at + k * kZoneStarSize;
            const int hip = int(le32(file, at) & 0xFFFFFF);
            // The cast undoes le16's sign; without it an index of 0x8000 or more would turn into a
            // huge size_t.
            const size_t index = uint16_t(le16(file, at + 14));
            if (index >= texts.size()) {
                *error = "a star of zone file " + std::to_string(level) + " names no spectral type";
                return false;
            }
            // emplace keeps the first type found, so a HIP number seen at several levels keeps
            // that of the lowest.
            if (hip > 0 && !texts[index].empty())
                by_hip->emplace(hip, std::string(texts[index]));
        }
    }
    return true;
}

bool read_star_names(std::string_view json, std::map<int, StarName>* by_hd, std::map<int, StarName>* by_hip,
                     std::string* error)
{
    JsonValue root;
    if (!parse_json(json, &root, error))
        return false;
    if (root.kind != JsonValue::Object) {
        *error = "expected an object of stars";
        return false;
    }
    for (const auto& [key, entry] : root.members) {
        StarName star;
        // The object's keys are the HIP numbers; a key that does not start with a number gives 0.
        star.hip = std::atoi(key.c_str());
        star.name = entry["name"].as_text();
        star.bayer = entry["bayer"].as_text();
        star.flamsteed = entry["flam"].as_text();
        star.constellation = entry["c"].as_text();
        int hd = hd_number(entry["hd"].as_text());
        // A star goes into one map only: by HD number if it has one, otherwise by HIP. Those filed
        // by HD still carry their HIP number, and a star with neither is dropped.
        if (hd > 0)
            (*by_hd)[hd] = star;
        else if (star.hip > 0)
            (*by_hip)[star.hip] = star;
    }
    return true;
}
