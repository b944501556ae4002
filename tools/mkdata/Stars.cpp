// Star selection and the three star files.
#include "Stars.h"

#include "Format.h"
#include "Sources.h"
#include "TextForms.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstring>
#include <set>

namespace {

// Order matters: entry i becomes designation byte 0x84 + i in designation_bytes, so α is 0x84 and
// ω, entry 23, is 0x9B. Final sigma is absent here and is handled there on its own.
const char* const kGreek[] = {"α", "β", "γ", "δ", "ε", "ζ", "η", "θ", "ι", "κ", "λ", "μ",
                              "ν", "ξ", "ο", "π", "ρ", "σ", "τ", "υ", "φ", "χ", "ψ", "ω"};

// The position of a letter is its class number in spectral_code, so O is 0, G is 4 and W is 11;
// inserting or reordering letters changes the codes written. luminosity_byte uses the same set to
// skip over the class text.
const char kSpectralLetters[] = "OBAFGKMRNCSW";

// Written in the absolute magnitude field when the parallax is below kMinParallaxMas.
constexpr int kNoValue999 = -999;

// Distances and absolute magnitudes only from parallaxes of at least 1 mas (1000 pc), where
// the catalogue's parallax error of about 1 mas still leaves a meaningful value.
constexpr double kMinParallaxMas = 1.0;

int16_t clamp16(double value)
{
    // The limit is applied before the conversion, so a value out of range sticks at the end of the
    // 16-bit range instead of wrapping round.
    return int16_t(std::lround(std::fmax(-32768.0, std::fmin(32767.0, value))));
}

// A value in hundredths, or `none` when it does not fit the 16-bit field.
int hundredths_or(double value, int none)
{
    // Rounding comes before the range test, so the test sees the number that would be stored:
    // 327.67 gives 32767 and fits, 400 gives 40000 and returns `none`. Negative values return
    // `none` too.
    const double scaled = std::round(value * 100.0);
    return scaled >= 0 && scaled <= 32767 ? int(scaled) : none;
}

// One GCVS type name and its record code. Names are compared whole, so each subtype needs an entry
// of its own and the order of the table has no effect.
struct Variable_type {
    const char* gcvs;
    int code;
};
// The GCVS types under the record's codes (the messages of the codes name them).
constexpr Variable_type kVariableTypes[] = {
    {"DCEP", 111},  {"DCEPS", 111}, {"CEP", 111},   {"CW", 112},    {"CWA", 112},  {"CWB", 112},  {"RR", 120},
    {"RRAB", 121},  {"RRC", 122},   {"M", 130},     {"SR", 131},    {"SRA", 131},  {"SRB", 131},  {"SRC", 131},
    {"SRD", 131},   {"SRS", 131},   {"L", 132},     {"LB", 132},    {"LC", 132},   {"DSCT", 140}, {"DSCTC", 140},
    {"SXPHE", 140}, {"BCEP", 150},  {"BCEPS", 150}, {"RV", 160},    {"RVA", 160},  {"RVB", 160},  {"ACYG", 171},
    {"ZZ", 172},    {"ZZA", 172},   {"ZZB", 172},   {"ZZO", 172},   {"I", 180},    {"IA", 180},   {"IB", 180},
    {"FU", 190},    {"BE", 190},    {"WR", 190},    {"UV", 191},    {"UVN", 191},  {"GCAS", 192}, {"RCB", 193},
    {"IN", 194},    {"INA", 194},   {"INB", 194},   {"INT", 194},   {"INS", 194},  {"INSA", 194}, {"INSB", 194},
    {"SDOR", 195},  {"ROT", 200},   {"BY", 200},    {"SXARI", 200}, {"RS", 210},   {"ACV", 230},  {"ACVO", 230},
    {"E", 261},     {"EA", 262},    {"EB", 263},    {"EW", 264},    {"ELL", 270},  {"NL", 300},   {"ZAND", 300},
    {"N", 310},     {"NA", 310},    {"NB", 310},    {"NC", 310},    {"NR", 320},   {"UG", 330},   {"UGSS", 330},
    {"UGSU", 330},  {"UGZ", 330},   {"SN", 340},    {"SNI", 340},   {"SNII", 340},
};

// A luminosity class as it is spelt in a spectral type, with its value before luminosity_byte adds
// 50.
struct Luminosity_class {
    const char* text;
    int value;
};
// Longest first, so that "III" is not read as "I".
constexpr Luminosity_class kLuminosityClasses[] = {{"Iab", 13}, {"IIb", 28}, {"III", 30}, {"Ia", 11}, {"Ib", 16},
                                                   {"II", 20},  {"IV", 40},  {"VI", 60},  {"V", 50},  {"I", 10}};

// The right ascension of the star data record, thousandths of a degree from 0 to 359999.
long record_ra_mdeg(const CatalogueStar& star)
{
    // The remainder catches values that round up to a full circle: 359.9996 degrees gives 360000
    // and becomes 0. Both the record and the choice of the faint-star file use this function, so a
    // star's file agrees with the right ascension written in it.
    return std::lround(star.ra / kDegToRad * 1000.0) % 360000;
}

// The spectral type of the star itself: the text before a companion's "+".
std::string primary_spectrum(const std::string& spectrum)
{
    // Without a "+", find returns npos and the whole text is kept.
    return spectrum.substr(0, spectrum.find('+'));
}

}  // namespace

std::vector<CatalogueStar> select_stars(const std::vector<StarInput>& candidates, size_t limit)
{
    std::vector<CatalogueStar> stars;
    for (const StarInput& input : candidates) {
        // The limits are those of the magnitude byte in ic_stars_bin, which holds tenths + 20: -20
        // gives 0 and 235 gives 255. The test is on the rounded value, so magnitude 23.54 is still
        // kept as 235.
        int tenths = int(std::lround(input.magnitude * 10.0));
        if (tenths < -20 || tenths > 235)
            continue;
        CatalogueStar star;
        star.input = input;
        star.magnitude_tenths = tenths;
        stars.push_back(star);
    }
    // Sorts by the full magnitude rather than the tenths. The position breaks ties so that the
    // order, and with it the record numbers, does not depend on how std::sort treats equal
    // elements. identify_stars and the split in build_stars rely on brightest first.
    std::sort(stars.begin(), stars.end(), [](const CatalogueStar& a, const CatalogueStar& b) {
        if (a.input.magnitude != b.input.magnitude)
            return a.input.magnitude < b.input.magnitude;
        if (a.input.ra_deg != b.input.ra_deg)
            return a.input.ra_deg < b.input.ra_deg;
        return a.input.dec_deg < b.input.dec_deg;
    });
    // Cutting after the sort drops the faintest stars, and the places below are then computed only
    // for those that stay.
    if (stars.size() > limit)
        stars.resize(limit);
    for (CatalogueStar& star : stars) {
        // Moves the J2000 position to the catalogue equinox and epoch using the proper motion. The
        // sphere vector is made from the result, so it has to come second; `input` keeps the
        // source values.
        catalogue_place(star.input.ra_deg, star.input.dec_deg, star.input.pm_ra_cosdec_mas, star.input.pm_dec_mas,
                        &star.ra, &star.dec);
        star.vector = sphere_vector(star.ra, star.dec);
    }
    return stars;
}

// Tries the forms in a fixed order, each only while `out` is still empty: Greek letter with
// digits, lone final sigma, Flamsteed number, single Latin letter. The constellation is appended
// to whichever is found.
std::string designation_bytes(const StarName& name)
{
    if (name.constellation.size() != 3)
        return "";
    std::string out;
    for (int i = 0; i < 24 && out.empty(); ++i) {
        std::string letter = kGreek[i];
        // rfind with position 0 tests for a prefix only. The Greek letters take two bytes each in
        // UTF-8, so the rest is cut by the letter's byte length.
        if (name.bayer.rfind(letter, 0) == 0) {
            std::string rest = name.bayer.substr(letter.size());
            // Anything but digits after the Greek letter gives up the designation altogether; the
            // Flamsteed number is not tried in that case.
            if (rest.find_first_not_of("0123456789") != std::string::npos)
                return "";
            out = std::string(1, char(0x84 + i)) + rest;
        }
    }
    // Final sigma shares the byte of σ, entry 17 of kGreek.
    if (out.empty() && name.bayer == "ς")
        out = std::string(1, char(0x84 + 17));
    if (out.empty() && !name.flamsteed.empty() && name.flamsteed.find_first_not_of("0123456789") == std::string::npos)
        out = name.flamsteed;
    if (out.empty() && name.bayer.size() == 1 && std::isalpha(static_cast<unsigned char>(name.bayer[0])))
        out = name.bayer;
    if (out.empty())
        return "";
    out += " " + name.constellation;
    // The record pads the designation to 10 bytes, so 9 leaves at least one space at the end. A
    // longer one is dropped whole, not shortened.
    return out.size() <= 9 ? out : "";
}

int spectral_code(const char spectral[2])
{
    const char* letter = std::strchr(kSpectralLetters, spectral[0]);
    // strchr also finds the terminating zero of the list, so a zero character needs its own test
    // or it would pass as a class after W.
    if (spectral[0] == '\0' || !letter)
        return 0;
    int type = int(letter - kSpectralLetters);
    // G with digit 2 gives 4 × 100 + 2 × 10 = 420. A missing digit ends in 77, as M gives 677,
    // which no digit can produce because those codes are multiples of ten.
    if (spectral[1] >= '0' && spectral[1] <= '9')
        return type * 100 + (spectral[1] - '0') * 10;
    return type * 100 + 77;
}

int variable_type_code(const std::string& gcvs_type)
{
    // Only the part before the first separator or uncertainty mark counts: "EA/RS" is looked up as
    // "EA" and "SRB:" as "SRB". Without a separator the whole text is used.
    const std::string first = gcvs_type.substr(0, gcvs_type.find_first_of(":|+/( "));
    for (const Variable_type& type : kVariableTypes)
        if (first == type.gcvs)
            return type.code;
    return 0;
}

int luminosity_byte(const std::string& spectrum)
{
    const std::string text = primary_spectrum(spectrum);
    // The old prefix notation puts a small letter before the class, as in "dM2" or "gK0". These
    // return 0, 20 or 40 directly, without the 50 added below. The capital after the letter is
    // required so that other texts starting with a small letter are not taken for it.
    if (text.size() > 1 && std::strchr("dgc", text[0]) && std::isupper(static_cast<unsigned char>(text[1])))
        return std::array{0, 20, 40}[size_t(std::strchr("dgc", text[0]) - "dgc")];
    size_t at = 0;  // past the class letters, subclasses and their ranges ("M1-M2", "B9.5")
    while (at < text.size() && (std::strchr(kSpectralLetters, text[at]) || std::strchr("0123456789.-/", text[at])))
        ++at;
    // The class must start exactly where the skipped text ends. "B9.5V" skips four characters and
    // reads "V", giving 50 + 50 = 100. When the whole text was skipped, `at` equals the size,
    // which compare accepts, and nothing matches.
    for (const Luminosity_class& lc : kLuminosityClasses)
        if (text.compare(at, std::strlen(lc.text), lc.text) == 0)
            return lc.value + 50;
    return 50;
}

// The first match wins, so the order of the tests sets the priority: named elements come before
// the single letters. A type such as "A0pSi" gives 3 rather than 10, and "He-w" must be tested
// before "e", which it contains. The search is case-sensitive and covers only the text before a
// "+".
int peculiarity_code(const std::string& spectrum)
{
    const std::string text = primary_spectrum(spectrum);
    auto has = [&text](const char* part) { return text.find(part) != std::string::npos; };
    if (has("Si") || has("Sr") || has("Cr") || has("Eu"))
        return 3;
    if (has("Hg") || has("Mn"))
        return 4;
    if (has("Ba"))
        return 7;
    if (has("He-w") || has("He w"))
        return 5;
    if (has("He-r") || has("He-s"))
        return 6;
    if (has("m"))
        return 2;
    if (has("e"))
        return 1;
    if (has("p"))
        return 10;
    return 0;
}

void add_star_details(std::vector<CatalogueStar>& stars, const std::map<int, std::string>& spectra,
                      const std::map<int, VariableStar>& variables, const std::map<int, double>& doubles)
{
    for (CatalogueStar& star : stars) {
        // The three lists are keyed by HIP number, so identify_stars must have run first; a star
        // without a number keeps the defaults of CatalogueStar.
        if (star.hip <= 0)
            continue;
        if (auto it = spectra.find(star.hip); it != spectra.end()) {
            star.luminosity = luminosity_byte(it->second);
            star.peculiarity = peculiarity_code(it->second);
        }
        if (auto it = variables.find(star.hip); it != variables.end()) {
            star.variable_type = variable_type_code(it->second.type);
            // The source marks an unknown amplitude with -1, so 0 is a real value here, while a
            // period of 0 means unknown. An amplitude too large for the field falls back to -9, a
            // period to 0.
            if (it->second.amplitude >= 0)
                star.variable_amplitude = hundredths_or(it->second.amplitude, -9);
            if (it->second.period_days > 0)
                star.variable_period = hundredths_or(it->second.period_days, 0);
        }
        if (auto it = doubles.find(star.hip); it != doubles.end()) {
            // Arcseconds to 1/500 arcminute: 12 arcseconds are 0.2 arcminute and give 100.
            // Separations that round to 0 or exceed 32767 units, about 3932 arcseconds, are stored
            // as 0.
            const long separation = std::lround(it->second / 60.0 * 500.0);
            star.double_separation = separation >= 1 && separation <= 32767 ? int(separation) : 0;
        }
    }
}

void identify_stars(std::vector<CatalogueStar>& stars, const std::map<int, CrossId>& ids,
                    const std::map<int, StarName>& names_by_hd, const std::map<int, StarName>& names_by_hip)
{
    // HD numbers already met. Since the stars come brightest first, the first star of a number is
    // the one that gets the name and designation.
    std::set<int> named_hd;
    for (CatalogueStar& star : stars) {  // brightest first
        int hd = star.input.hd;
        if (hd <= 0)
            continue;
        // Done before the check for repeated HD numbers, so every star sharing the number gets the
        // HIP and SAO numbers, and through them the details added later.
        if (auto id = ids.find(hd); id != ids.end()) {
            star.hip = id->second.hip;
            star.sao = id->second.sao;
        }
        // The number is marked as used even when no name entry is found below, so a fainter star
        // of the same HD number never takes the name instead.
        if (!named_hd.insert(hd).second)
            continue;
        // The entry under the HD number has priority. The fallback looks up the HIP number set
        // just above, and a HIP number of 0 is never accepted as a match.
        const StarName* entry = nullptr;
        if (auto it = names_by_hd.find(hd); it != names_by_hd.end())
            entry = &it->second;
        else if (auto by_hip = names_by_hip.find(star.hip); star.hip && by_hip != names_by_hip.end())
            entry = &by_hip->second;
        if (!entry)
            continue;
        star.designation = designation_bytes(*entry);
        std::string name;
        // A name that cannot be written in Mac Roman or is too long for the list is left out
        // whole; the designation is kept regardless.
        if (to_mac_roman(entry->name, &name) && name.size() <= kMaxListName)
            star.name = name;
    }
}

int star_cell(const SphereVector& v)
{
    // The three grid indices form the decimal digits of the cell number, x first. Quotients of 2,
    // -1 and 0 become 6, 3 and 4, hence cell 634. Each index must lie in 0 to 9, because
    // ic_stars_bin uses the result to index an array of 1000.
    return (v.x / 5120 + 4) * 100 + (v.y / 5120 + 4) * 10 + (v.z / 5120 + 4);
}

std::string ic_stars_bin(const std::vector<CatalogueStar>& stars)
{
    std::string out = binary_header(1, 1);
    // The cell table stands before the stars in the file, so the stars are counted in a pass of
    // their own. Each of the 1000 cells gets an 8-byte entry, empty cells included, with only the
    // count filled in.
    int counts[1000] = {};
    for (const CatalogueStar& star : stars)
        ++counts[star_cell(star.vector)];
    for (int count : counts) {
        put_be16(out, count);
        put_be16(out, 0);
        put_be32(out, 0);
    }
    // The stars are written in the order given, not grouped by cell, which keeps star n in step
    // with record n of ic_stars.txt.
    for (const CatalogueStar& star : stars) {
        put_be16(out, star.vector.x);
        put_be16(out, star.vector.y);
        put_be16(out, star.vector.z);
        put_be16(out, 0);
        // The offset of 20 makes the lowest magnitude, -2.0, a zero byte; select_stars guarantees
        // that the sum fits.
        put_u8(out, star.magnitude_tenths + 20);
        put_u8(out, 0);
        put_u8(out, 0);
        put_u8(out, 0);
    }
    return out;
}

// Fields have fixed places and sum to 68 bytes, a size that build_stars also uses to count
// records. A value without a source must still be written, as zero or its marker, or all later
// fields would shift.
std::string star_data_record(const CatalogueStar& star)
{
    const StarInput& in = star.input;
    std::string out;
    put_le32(out, in.hd);
    put_le32(out, star.hip);
    put_le32(out, star.sao);
    std::string designation = star.designation;
    // Pads with spaces to the fixed width; an empty designation becomes ten spaces.
    designation.resize(10, ' ');
    out += designation;
    put_le32(out, int32_t(record_ra_mdeg(star)));
    put_le32(out, int32_t(std::lround(star.dec / kDegToRad * 1000.0)));
    // Motions as rates of the coordinates themselves, 10^-8 degree per year.
    double cos_dec = std::cos(in.dec_deg * kDegToRad);
    // The source gives the motion along the sky, so dividing by the cosine of the declination
    // turns it into a change of right ascension: 100 mas at 60 degrees becomes 200 mas. Next to
    // the poles the quotient would grow without bound, and 0 is written.
    double ra_rate_mas = cos_dec > 1e-6 ? in.pm_ra_cosdec_mas / cos_dec : 0.0;
    // 3.6 million mas make a degree, so 360 mas per year give 10000.
    put_le32(out, int32_t(std::lround(ra_rate_mas / 3.6e6 * 1e8)));
    put_le32(out, int32_t(std::lround(in.pm_dec_mas / 3.6e6 * 1e8)));
    put_le16(out, 0);
    put_le16(out, 0);
    put_le16(out, clamp16(in.magnitude * 100.0));
    put_le16(out, clamp16(in.b_v * 100.0));  // colour index B-V
    put_le16(out, spectral_code(in.spectral));
    put_u8(out, star.luminosity);
    put_u8(out, star.peculiarity);
    put_le16(out, clamp16((in.magnitude + in.b_v) * 100.0));  // blue magnitude B = V + (B-V)
    bool parallax_ok = in.parallax_mas >= kMinParallaxMas;
    // Absolute magnitude from m + 5 + 5 log10 of the parallax in arcseconds: magnitude 5.0 at 10
    // mas gives 5 + 5 - 10 = 0. The lower bound keeps the logarithm defined for zero or negative
    // parallaxes, whose result is then not used.
    double absolute = in.magnitude + 5.0 + 5.0 * std::log10(std::fmax(in.parallax_mas, 1e-3) / 1000.0);
    put_le16(out, parallax_ok ? clamp16(absolute * 100.0) : kNoValue999);
    // 10 mas are 100 parsecs and give 100000. The smallest accepted parallax, 1 mas, gives
    // 1000000, well within 32 bits; 0 stands for no distance.
    put_le32(out, parallax_ok ? int32_t(std::lround(1e6 / in.parallax_mas)) : 0);  // 1/1000 parsec
    put_le16(out, star.variable_type);
    put_le16(out, star.variable_amplitude);
    put_le16(out, star.variable_period);
    put_le16(out, star.double_separation);
    put_le16(out, 0);  // the companion's magnitude: no source
    return out;
}

std::string ic_stars_txt(const std::vector<CatalogueStar>& stars)
{
    std::string out = binary_header_le(1, 1);
    for (const CatalogueStar& star : stars)
        out += star_data_record(star);
    return out;
}

std::vector<std::string> faint_star_files(const std::vector<CatalogueStar>& faint)
{
    // Holds pointers into `faint`, which must stay unchanged until the files are written. An hour
    // is 15 degrees, or 15000 thousandths, so 187500 goes to file 12.
    std::array<std::vector<const CatalogueStar*>, kFaintStarFiles> by_hour;
    for (const CatalogueStar& star : faint) {
        // By the right ascension the record holds, rounded to its thousandths of a degree.
        by_hour[size_t(std::clamp(int(record_ra_mdeg(star) / 15000), 0, kFaintStarFiles - 1))].push_back(&star);
    }
    std::vector<std::string> files;
    for (auto& stars : by_hour) {
        // The stable sort keeps stars of equal declination in their incoming order, brightest
        // first.
        std::stable_sort(stars.begin(), stars.end(), [](auto* a, auto* b) { return a->dec < b->dec; });
        std::string out = binary_header_le(1, 1);
        for (const CatalogueStar* star : stars)
            out += star_data_record(*star);
        // An hour without stars still yields a file holding only the header, so the result always
        // has kFaintStarFiles entries and its index is the hour.
        files.push_back(std::move(out));
    }
    return files;
}

std::string star_names_file(const std::vector<CatalogueStar>& stars, size_t* count, Report& report)
{
    std::vector<const CatalogueStar*> named;
    // The list is keyed by HD number, so a star without one cannot be entered.
    for (const CatalogueStar& star : stars)
        if (!star.name.empty() && star.input.hd > 0)
            named.push_back(&star);
    // Sorting pointers puts the list in HD order without disturbing the catalogue order. No number
    // occurs twice, as identify_stars names only one star of each.
    std::sort(named.begin(), named.end(), [](auto* a, auto* b) { return a->input.hd < b->input.hd; });
    std::string out = header_line(5, 1);
    for (const CatalogueStar* star : named)
        out += text_list_line(star->input.hd, star->ra, star->dec, magnitude_code(star->magnitude_tenths), star->name,
                              report);
    *count = named.size();
    return out;
}

bool read_star_candidates(const DataTree& tree, std::vector<StarInput>* candidates, Report& report)
{
    // Both files are read into the same vector, and the first one that fails ends the reading.
    for (const char* key : {kNamedStars, kUnnamedStars}) {
        std::string bytes, error;
        if (!read_file(source_path(tree, key), &bytes)) {
            report.fail(std::string("cannot read ") + source_path(tree, key));
            return false;
        }
        if (!read_kstars_star_file(bytes, candidates, &error)) {
            report.fail(source_path(tree, key) + ": " + error);
            return false;
        }
    }
    return true;
}

bool read_star_details(const DataTree& tree, std::map<int, std::string>* spectra,
                       std::map<int, VariableStar>* variables, std::map<int, double>* doubles, Report& report)
{
    std::string list, text, error;
    std::array<std::string, std::size(kHipStars)> zones;
    bool read = read_file(source_path(tree, kSpectralTypes), &list);
    // Once a read has failed, the && skips the remaining files, and the test below reports the
    // failure.
    for (size_t level = 0; level < zones.size(); ++level)
        read = read && read_file(source_path(tree, kHipStars[level]), &zones[level]);
    // The views point into the strings of `zones`, which must outlive the call below. The three
    // elements are written out, so a change in the number of kHipStars needs a change here too.
    const std::array<std::string_view, std::size(kHipStars)> zone_views{zones[0], zones[1], zones[2]};
    if (!read || !read_hip_spectra(list, zone_views, spectra, &error)) {
        report.fail("the Hipparcos spectral types cannot be read " + error);
        return false;
    }
    if (!read_file(source_path(tree, kVariableStars), &text) || !read_variable_stars(text, variables, &error)) {
        report.fail(source_path(tree, kVariableStars) + ": cannot be read " + error);
        return false;
    }
    if (!read_file(source_path(tree, kDoubleStars), &text) || !read_double_stars(text, doubles, &error)) {
        report.fail(source_path(tree, kDoubleStars) + ": cannot be read " + error);
        return false;
    }
    return true;
}

void build_stars(DataTree& tree, Report& report)
{
    std::vector<StarInput> candidates;
    if (!read_star_candidates(tree, &candidates, report))
        return;
    std::map<int, CrossId> ids;
    std::map<int, StarName> by_hd, by_hip;
    std::string text, error;
    if (!read_file(source_path(tree, kCrossId), &text) || !read_cross_ids(text, &ids, &error)) {
        report.fail(source_path(tree, kCrossId) + ": cannot be read " + error);
        return;
    }
    if (!read_file(source_path(tree, kStarNames), &text) || !read_star_names(text, &by_hd, &by_hip, &error)) {
        report.fail(source_path(tree, kStarNames) + ": cannot be read " + error);
        return;
    }
    std::map<int, std::string> spectra;
    std::map<int, VariableStar> variables;
    std::map<int, double> doubles;
    if (!read_star_details(tree, &spectra, &variables, &doubles, report))
        return;
    // The limit is the full number of candidates, so nothing is cut here: the stars beyond the
    // catalogue are needed for the faint-star files.
    std::vector<CatalogueStar> stars = select_stars(candidates, candidates.size());
    // Runs on the whole list before it is split, so a name is given once across catalogue and
    // faint stars. It must precede add_star_details, which looks up the HIP numbers set here.
    identify_stars(stars, ids, by_hd, by_hip);
    add_star_details(stars, spectra, variables, doubles);
    // The first kMaxCatalogueStars stars form the catalogue and the rest are faint. They are
    // copied out before the erase, which removes them from `stars` and invalidates `beyond`. With
    // fewer stars `beyond` is the end and `faint` is empty.
    const auto beyond = stars.begin() + std::ptrdiff_t(std::min(stars.size(), kMaxCatalogueStars));
    const std::vector<CatalogueStar> faint(beyond, stars.end());
    stars.erase(beyond, stars.end());
    std::vector<CatalogueStar>* selected = &stars;
    // front() and back() below need at least one star.
    if (stars.empty()) {
        report.fail("no stars selected");
        return;
    }

    std::string magnitude_range =
        strf("%zu stars of magnitude %.2f to %.2f (the brightest of %zu)", selected->size(),
             selected->front().input.magnitude, selected->back().input.magnitude, candidates.size());
    OutputFile bin = binary_file("data1/ic_stars/ic_stars.bin", ic_stars_bin(*selected));
    bin.sources = {kNamedStars, kUnnamedStars};
    bin.contents = magnitude_range + ", at the equinox and epoch JD 2451910.0";
    add_file(tree, bin, report);

    OutputFile txt = binary_file("data1/ic_stars/ic_stars.txt", ic_stars_txt(*selected));
    txt.sources = {kNamedStars,  kUnnamedStars,  kCrossId,     kStarNames,   kVariableStars,
                   kDoubleStars, kSpectralTypes, kHipStars[0], kHipStars[1], kHipStars[2]};
    txt.contents = strf("%zu star data records, record n for star n of ic_stars.bin; left empty, as the record "
                        "allows, where no source gives them: the companion magnitude of double stars (no public "
                        "list here has it), variable periods of 327.67 days and longer (beyond the 16-bit field), "
                        "luminosity classes and peculiarities of stars without a Hipparcos spectral type, "
                        "separations the double-star list caps at 999.9 arcseconds",
                        selected->size());
    add_file(tree, txt, report);

    // Faint stars are already identified and detailed, so their records are filled by the same
    // code as those of the catalogue.
    const std::vector<std::string> faint_files = faint_star_files(faint);
    for (size_t n = 0; n < faint_files.size(); ++n) {
        OutputFile sod = binary_file(strf("data3/sod/sod%zu.txt", n), faint_files[n]);
        sod.sources = txt.sources;
        // The record count comes from the file size: 6 bytes of header, then 68 a record, so 142
        // bytes mean 2 stars. The magnitude is that of the brightest faint star overall, the same
        // in every file's text.
        sod.contents =
            strf("%zu faint-star data records: the stars beyond the catalogue (magnitude %.2f and "
                 "fainter) of right ascension %zu h to %zu h, south to north, each field filled as in "
                 "ic_stars.txt",
                 (faint_files[n].size() - 6) / 68, faint.empty() ? 0.0 : faint.front().input.magnitude, n, n + 1);
        add_file(tree, sod, report);
    }

    size_t names = 0;
    // star_names_file sets `names`, so the contents text that quotes it has to be made afterwards.
    OutputFile list = text_file("data2/misc/starnmes.dat", star_names_file(*selected, &names, report), 5, 1);
    list.sources = {kNamedStars, kUnnamedStars, kStarNames};
    list.contents = strf("%zu proper names of catalogue stars, keyed by HD number", names);
    add_file(tree, list, report);
}
