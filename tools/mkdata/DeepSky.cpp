// Deep-sky lists from OpenNGC (as packed by kstars-data), with kinds, morphology and common
// names from the star atlas of d3-celestial.
#include "DeepSky.h"

#include "DeepSkyNotes.h"
#include "DeepSkyPictures.h"
#include "Format.h"
#include "Json.h"
#include "Sky.h"
#include "Sources.h"
#include "Sqlite.h"
#include "TextForms.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <set>

namespace {

// Builds the deep-sky object files, their data records, the galaxy search list and the name list
// from OpenNGC rows, refined by two star atlas sources. build_deep_sky turns each usable row into
// either a Messier object or a candidate, keeps the brightest candidates, and hands both lists to
// the writers. Identifiers come from an object's place in its list, so the lists must be sorted
// before any file is made. The notes, pictures and names work on pointers into those two vectors,
// which therefore must not change afterwards.
struct ClassFile {
    DsoClass object_class;
    const char* part;  // file name part
};
// The order of the files, which fixes the order of the identifiers.
const ClassFile kClassFiles[] = {
    {kPlanetaryNebulae, "pneb"}, {kGalaxies, "gala"}, {kStarClusters, "sclu"}, {kBrightNebulae, "bneb"}};

// Indexed directly by an object's catalogue number, so the order has to agree with the kCatalogue
// constants.
const char* const kCatalogueNames[] = {"FOO", "NGC", "Mel", "IC", "3C", "Mrk", "M"};

// Object kinds of the packed OpenNGC table, by its type number.
std::string kind_of_type(int type)
{
    // The empty string for other types is refused by classify_kind, which drops the row unless the
    // Messier source supplies a kind.
    switch (type) {
    case 3: return "oc";
    case 4: return "gc";
    case 5: return "bn";
    case 6: return "pn";
    case 7: return "snr";
    case 8: return "g";
    case 13: return "ast";
    case 14: return "gg";
    default: return "";
    }
}

bool is_catalogue_number(const std::string& part)
{
    static const char* const kCatalogues[] = {"PGC", "UGC",  "MCG", "ESO", "NGC", "IC ", "M ",  "CGCG", "Mrk",   "Arp",
                                              "VV",  "LEDA", "Cr",  "Mel", "Tr",  "Sh2", "LBN", "PK",   "2MASX", "vdB"};
    for (const char* prefix : kCatalogues)
        if (part.rfind(prefix, 0) == 0)
            return true;
    return false;
}

// The name as users type it: no leading "the", the acute accent and the right quote some
// sources write for an apostrophe as the apostrophe.
std::string typed_form(std::string name)
{
    if (name.rfind("the ", 0) == 0)
        name.erase(0, 4);
    // The quotes are matched as UTF-8 bytes, so this has to run before the conversion to Mac
    // Roman. The search restarts after each replacement and ends because the plain apostrophe
    // contains neither sequence.
    for (const char* quote : {"\xC2\xB4", "\xE2\x80\x99"})
        for (size_t at = name.find(quote); at != std::string::npos; at = name.find(quote))
            name.replace(at, std::strlen(quote), "'");
    return name;
}

std::string object_name(const DeepSkyObject& o)
{
    // Messier names are written closed up and the others with a space: "M31", but "NGC 224".
    return std::string(kCatalogueNames[o.catalogue]) + (o.catalogue == kCatalogueMessier ? "" : " ") +
           std::to_string(o.number);
}

}  // namespace

std::string dso_file_name(const DeepSkyObject& o)
{
    // Without a space for any catalogue ("NGC224"); add_notes_and_pictures compares this form with
    // the names of the notes.
    return std::string(kCatalogueNames[o.catalogue]) + std::to_string(o.number);
}

std::vector<std::string> names_of(const std::string& long_name)
{
    std::vector<std::string> names;
    // Without a further comma, `comma` is the text's length and `from` ends one past it, which
    // stops the loop. An empty text gives one empty part, which is skipped. The order is kept, as
    // the caller takes the first name as the common name.
    for (size_t from = 0; from <= long_name.size();) {
        size_t comma = std::min(long_name.find(',', from), long_name.size());
        std::string part = trim(long_name.substr(from, comma - from));
        std::string mac;
        if (!part.empty() && !is_catalogue_number(part) && to_mac_roman(typed_form(part), &mac))
            names.push_back(mac);
        from = comma + 1;
    }
    return names;
}

namespace {

// "NGC0224" -> NGC 224; identifiers with component suffixes ("IC0080 NED01") are refused.
bool parse_identifier(const std::string& id, int* catalogue, int* number)
{
    size_t digits = id.rfind("NGC", 0) == 0 ? 3 : id.rfind("IC", 0) == 0 ? 2 : 0;
    // Anything but digits after the prefix refuses the identifier, as does a bare prefix. The
    // leading zeros vanish in the conversion, and the number 0 is refused below.
    if (digits == 0 || id.size() <= digits || id.find_first_not_of("0123456789", digits) != std::string::npos)
        return false;
    *catalogue = digits == 3 ? kCatalogueNgc : kCatalogueIc;
    *number = std::atoi(id.c_str() + digits);
    return *number > 0;
}

// Morphology text of at most 5 characters: as given when it fits, else without its bracketed
// parts ("SA(s)b" -> "SAb"), cut to 5.
std::string short_morphology(const std::string& morphology)
{
    std::string text = morphology;
    // "(R')SAB(rs)bc" loses both brackets and becomes "SABbc". Texts that already fit keep their
    // brackets and spaces.
    if (text.size() > 5) {
        std::string plain;
        int depth = 0;
        for (char c : text) {
            if (c == '(')
                ++depth;
            else if (c == ')')
                depth = std::max(0, depth - 1);
            else if (depth == 0 && c != ' ')
                plain += c;
        }
        text = plain.substr(0, 5);
    }
    std::string mac;
    return to_mac_roman(text, &mac) ? mac : "";
}

// Size text of at most 8 characters, arc minutes: "178x70'", "14'", or "" when not known.
std::string size_text(double major, double minor)
{
    // From 10 upwards whole arc minutes, below that one decimal: 178 by 70 gives "178x70'", and 12
    // by 3.4 gives "12x3.4'".
    auto number = [](double value) { return value >= 10 ? strf("%.0f", value) : strf("%.1f", value); };
    if (major <= 0)
        return "";
    std::string both = number(major) + "x" + number(minor) + "'";
    if (minor > 0 && both.size() <= 8)
        return both;
    // Reached when the minor axis is unknown or the pair is too long; the major axis alone is then
    // tried against the same limit.
    std::string one = number(major) + "'";
    return one.size() <= 8 ? one : "";
}

// What the star atlas adds to an OpenNGC row: a finer kind for galaxies, and the morphology text.
struct AtlasEntry {
    std::string kind, morphology;
};

// One row of the packed table as read. The magnitude needs its own flag, because SQLite reads a
// missing value as 0, which would rank the object among the brightest.
struct OpenNgcRow {
    std::string identifier, name, long_name;
    int type = 0;
    double ra = 0, dec = 0, magnitude = 0, major = 0, minor = 0, position_angle = 0;
    bool has_magnitude = false;
};

bool read_open_ngc(const std::string& path, std::vector<OpenNgcRow>* rows, Report& report)
{
    // The column indexes 0 to 9 below follow the order of this list, so a column added in the
    // middle shifts the ones after it.
    const char* query = "SELECT catalog_identifier, name, long_name, type, ra, dec, magnitude, major_axis, "
                        "minor_axis, position_angle FROM cat ORDER BY catalog_identifier";
    return for_each_row(
        path, query,
        [rows](sqlite3_stmt* statement) {
            OpenNgcRow row;
            row.identifier = column_text(statement, 0);
            row.name = column_text(statement, 1);
            row.long_name = column_text(statement, 2);
            row.type = sqlite3_column_int(statement, 3);
            row.ra = sqlite3_column_double(statement, 4);
            row.dec = sqlite3_column_double(statement, 5);
            // The type is asked before the value is read, since SQLite leaves the type undefined
            // after a conversion.
            row.has_magnitude = sqlite3_column_type(statement, 6) != SQLITE_NULL;
            row.magnitude = sqlite3_column_double(statement, 6);
            row.major = sqlite3_column_double(statement, 7);
            row.minor = sqlite3_column_double(statement, 8);
            row.position_angle = sqlite3_column_double(statement, 9);
            rows->push_back(row);
        },
        report);
}

// "NGC 5194/5" -> NGC 5194 and NGC 5195; "IC 4725" -> IC 4725.
std::vector<std::pair<int, int>> atlas_designations(const std::string& desig)
{
    std::vector<std::pair<int, int>> out;
    int catalogue = desig.rfind("NGC ", 0) == 0 ? kCatalogueNgc : desig.rfind("IC ", 0) == 0 ? kCatalogueIc : 0;
    if (!catalogue)
        return out;
    std::string digits = desig.substr(desig.find(' ') + 1);
    // The conversion stops at the slash, so "5194/5" gives 5194.
    int first = std::atoi(digits.c_str());
    out.push_back({catalogue, first});
    if (size_t slash = digits.find('/'); slash != std::string::npos) {
        std::string tail = digits.substr(slash + 1);
        std::string head = std::to_string(first);
        // A shorter tail replaces as many of the last digits: for "5194/5", "519" and "5" make
        // 5195.
        if (tail.size() < head.size())
            out.push_back({catalogue, std::atoi((head.substr(0, head.size() - tail.size()) + tail).c_str())});
    }
    return out;
}

void add_class_files(DataTree& tree, const std::vector<DeepSkyObject>& objects, const char* prefix, int first_id,
                     Report& report)
{
    // The identifier runs on through the four files. If four planetary nebulae start at 60000,
    // they take 60000 to 60003 and the galaxies begin at 60004. A change in the order of classes
    // or objects therefore renumbers what follows.
    int id = first_id;
    for (const ClassFile& file : kClassFiles) {
        std::vector<DeepSkyObject> members;
        for (const DeepSkyObject& o : objects)
            if (o.object_class == file.object_class)
                members.push_back(o);
        std::string path = std::string("data2/dso/") + prefix + file.part;
        // Both files are made from the same `members`, so record n of the data file describes
        // object n of the binary file.
        OutputFile sky = binary_file(path + ".bin", dso_class_file(members));
        sky.sources = {kOpenNgc, kMessier, kDsoDetails};
        sky.contents = strf("%zu objects, identifiers %d to %d", members.size(), id, id + int(members.size()) - 1);
        OutputFile data = binary_file(path + ".txt", dso_data_file(members));
        data.sources = sky.sources;
        data.contents = strf("%zu object data records, in the order of %s%s.bin", members.size(), prefix, file.part);
        if (members.empty())
            report.fail(path + ": no objects of this class");
        add_file(tree, sky, report);
        add_file(tree, data, report);
        id += int(members.size());
    }
}

std::string galaxy_search_list(std::vector<DeepSkyObject> galaxies, size_t* count, Report& report)
{
    // Sorts its own copy, so the caller's order is untouched. The sort is stable: galaxies of
    // equal magnitude stay in the order given, with the Messier ones first.
    std::stable_sort(galaxies.begin(), galaxies.end(),
                     [](const DeepSkyObject& a, const DeepSkyObject& b) { return a.magnitude < b.magnitude; });
    if (galaxies.size() > size_t(kMaxSearchEntries))
        galaxies.resize(size_t(kMaxSearchEntries));
    std::string out = header_line(13, 1);
    for (const DeepSkyObject& g : galaxies) {
        double ra = 0, dec = 0;
        catalogue_place(g.ra_deg, g.dec_deg, 0, 0, &ra, &dec);
        std::string name = object_name(g);
        // The extra 1 is the space between the two names. A common name that does not fit is left
        // out whole rather than cut.
        if (!g.common_name.empty() && name.size() + 1 + g.common_name.size() <= kMaxSearchName)
            name += " " + g.common_name;
        // Three times the major axis, in degrees: 178 arc minutes give 8.9. An unknown size of 0
        // ends at the lower limit of 0.5.
        double field = std::clamp(3.0 * g.major_arcmin / 60.0, 0.5, 20.0);
        out += search_list_line(ra, dec, field, name, report);
    }
    *count = galaxies.size();
    return out;
}

}  // namespace

bool classify_kind(const std::string& kind, DsoClass* object_class, int* symbol)
{
    struct Row {
        const char* kind;
        DsoClass object_class;
        int symbol;
    };
    static const Row kRows[] = {{"s", kGalaxies, 1},        {"s0", kGalaxies, 1},         {"e", kGalaxies, 2},
                                {"sd", kGalaxies, 2},       {"g", kGalaxies, 7},          {"i", kGalaxies, 7},
                                {"gg", kGalaxies, 7},       {"pn", kPlanetaryNebulae, 6}, {"gc", kStarClusters, 3},
                                {"oc", kStarClusters, 4},   {"ast", kStarClusters, 4},    {"pos", kStarClusters, 4},
                                {"bn", kBrightNebulae, 5},  {"en", kBrightNebulae, 5},    {"rn", kBrightNebulae, 5},
                                {"sfr", kBrightNebulae, 5}, {"snr", kBrightNebulae, 5}};
    // Both outputs keep their values when no row matches, so callers must test the result before
    // using them.
    for (const Row& row : kRows)
        if (kind == row.kind) {
            *object_class = row.object_class;
            *symbol = row.symbol;
            return true;
        }
    return false;
}

std::vector<DeepSkyObject> brightest_objects(std::vector<DeepSkyObject> candidates, size_t count)
{
    // Smaller magnitudes are brighter. Catalogue and number break ties, so that the cut at `count`
    // picks the same objects on every run.
    std::sort(candidates.begin(), candidates.end(), [](const DeepSkyObject& a, const DeepSkyObject& b) {
        if (a.magnitude != b.magnitude)
            return a.magnitude < b.magnitude;
        if (a.catalogue != b.catalogue)
            return a.catalogue < b.catalogue;
        return a.number < b.number;
    });
    if (candidates.size() > count)
        candidates.resize(count);
    // Back to catalogue order after the cut, because the position in this list decides the
    // identifiers.
    std::sort(candidates.begin(), candidates.end(), [](const DeepSkyObject& a, const DeepSkyObject& b) {
        return a.catalogue != b.catalogue ? a.catalogue < b.catalogue : a.number < b.number;
    });
    return candidates;
}

std::string dso_class_file(const std::vector<DeepSkyObject>& objects)
{
    std::string out = binary_header(9, 1);
    for (const DeepSkyObject& o : objects) {
        double ra = 0, dec = 0;
        catalogue_place(o.ra_deg, o.dec_deg, 0, 0, &ra, &dec);
        SphereVector v = sphere_vector(ra, dec);
        // Twelve bytes per object, whose identifier is not stored: it follows from the position in
        // the file.
        put_be16(out, 0);
        put_u8(out, o.symbol);
        put_u8(out, o.catalogue);
        put_be16(out, o.number);
        put_be16(out, v.x);
        put_be16(out, v.y);
        put_be16(out, v.z);
    }
    return out;
}

std::string dso_data_record(const DeepSkyObject& o)
{
    double ra = 0, dec = 0;
    catalogue_place(o.ra_deg, o.dec_deg, 0, 0, &ra, &dec);
    std::string out;
    put_be16(out, o.number);
    // Scaled radians that fit a signed 16-bit field: a full circle gives 12566, and a declination
    // of 90 degrees gives 7854. The magnitude is kept in tenths, so 3.4 becomes 34.
    put_be16(out, int(std::lround(ra * 2000.0)));
    put_be16(out, int(std::lround(dec * 5000.0)));
    put_be16(out, int(std::lround(o.magnitude * 10.0)));
    put_be16(out, 0);
    put_u8(out, o.catalogue);
    std::string size = size_text(o.major_arcmin, o.minor_arcmin);
    // Eight characters at most from size_text, padded to nine bytes so that at least one zero ends
    // the text. The morphology below gets the same with five and six. The padding keeps each
    // record at 28 bytes.
    size.resize(9, '\0');
    out += size;
    std::string morphology = o.morphology;
    morphology.resize(6, '\0');
    out += morphology;
    put_u8(out, o.magnitude <= 6.0 ? 1 : 0);  // seen with the naked eye
    put_u8(out, 0);                           // surface brightness not known
    return out;
}

std::string dso_data_file(const std::vector<DeepSkyObject>& objects)
{
    std::string out = binary_header(10, 1);
    for (const DeepSkyObject& o : objects)
        out += dso_data_record(o);
    return out;
}

std::string dso_names_file(const std::vector<const DeepSkyObject*>& objects, size_t* count, Report& report)
{
    std::string out = header_line(5, 1);
    std::set<std::string> taken;  // lower case: the first object of a name keeps it
    long id = 0;
    for (const DeepSkyObject* o : objects) {
        for (const std::string& name : o->search_names) {
            std::string key = name;
            std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return char(std::tolower(c)); });
            // The length is tested first, so a name too long to be listed does not claim its key.
            // The comparison ignores the case of plain letters, while the name is written as it
            // stands.
            if (name.size() > kMaxListName || !taken.insert(key).second)
                continue;
            double ra = 0, dec = 0;
            catalogue_place(o->ra_deg, o->dec_deg, 0, 0, &ra, &dec);
            // The number rises just for names that are written, so it has no gaps and ends as the
            // count. The object's class serves as the code of the line.
            out += text_list_line(++id, ra, dec, o->object_class, name, report);
        }
    }
    *count = size_t(id);
    return out;
}

namespace {

// The notes of the showpieces, and the pictures of every Messier object and of the other
// showpieces.
void add_notes_and_pictures(DataTree& tree, const std::vector<DeepSkyObject>& messier,
                            const std::vector<DeepSkyObject>& ngc, Report& report)
{
    std::vector<const DeepSkyObject*> listed, pictured;
    std::set<std::string> noted;
    for (const DeepSkyNote& note : deep_sky_notes())
        noted.insert(note.name);
    // The Messier list comes first, so `listed` has the same order as the object files taken
    // together by list, before their split into classes.
    for (const auto* list : {&messier, &ngc})
        for (const DeepSkyObject& o : *list) {
            listed.push_back(&o);
            if (o.catalogue == kCatalogueMessier || noted.count(dso_file_name(o)))
                pictured.push_back(&o);
        }
    add_deep_sky_notes(tree, listed, report);
    add_deep_sky_pictures(tree, pictured, report);
}

}  // namespace

void build_deep_sky(DataTree& tree, Report& report)
{
    std::vector<OpenNgcRow> rows;
    JsonValue messier, atlas;
    if (!read_open_ngc(source_path(tree, kOpenNgc), &rows, report) ||
        !read_json_source(tree, kMessier, &messier, report) || !read_json_source(tree, kDsoDetails, &atlas, report))
        return;

    std::map<std::string, AtlasEntry> atlas_by_name;  // "NGC 224"
    for (const JsonValue& f : atlas["features"].items)
        atlas_by_name[f["id"].as_text()] =
            AtlasEntry{f["properties"]["type"].as_text(), f["properties"]["morph"].as_text()};
    std::map<int, const JsonValue*> messier_by_number;
    std::set<std::pair<int, int>> messier_designations;
    for (const JsonValue& f : messier["features"].items) {
        // Skips the one letter before the number: "M31" gives 31.
        int number = std::atoi(f["id"].as_text().c_str() + 1);
        // Points into `messier`, which must stay unchanged while the rows are processed.
        messier_by_number[number] = &f;
        // Collects the NGC and IC numbers of the Messier objects, including both halves of a
        // double designation, so that the candidates below do not list them a second time.
        for (auto d : atlas_designations(f["properties"]["desig"].as_text()))
            messier_designations.insert(d);
    }

    std::vector<DeepSkyObject> messier_objects, candidates;
    for (const OpenNgcRow& row : rows) {
        DeepSkyObject o;
        o.ra_deg = row.ra;
        o.dec_deg = row.dec;
        o.magnitude = row.magnitude;
        o.major_arcmin = row.major;
        o.minor_arcmin = row.minor;
        o.position_angle = row.position_angle;
        o.search_names = names_of(row.long_name);
        o.common_name = o.search_names.empty() ? "" : o.search_names.front();
        int catalogue = 0, number = 0;
        bool ngc_ic = parse_identifier(row.identifier, &catalogue, &number);
        // Built in the form of the atlas ids, without leading zeros: "NGC0224" becomes "NGC 224".
        std::string atlas_key =
            ngc_ic ? std::string(catalogue == kCatalogueNgc ? "NGC " : "IC ") + std::to_string(number) : "";
        const AtlasEntry* entry = atlas_by_name.count(atlas_key) ? &atlas_by_name[atlas_key] : nullptr;
        o.kind = kind_of_type(row.type);
        // The packed table knows galaxies just as "g"; the atlas kind, such as "s" or "e", selects
        // a more exact symbol. Other kinds keep the table's word.
        if (o.kind == "g" && entry && !entry->kind.empty())
            o.kind = entry->kind;
        if (entry)
            o.morphology = short_morphology(entry->morphology);

        // The row's name, not its identifier, decides whether it is a Messier object, so one
        // without an NGC or IC number is accepted too.
        if (row.name.rfind("M ", 0) == 0) {
            o.catalogue = kCatalogueMessier;
            o.number = std::atoi(row.name.c_str() + 2);
            const JsonValue* m = messier_by_number.count(o.number) ? messier_by_number[o.number] : nullptr;
            // The Messier source's kind is a fallback for types the table leaves unknown. The test
            // further down classifies the object again with it.
            if (m && !classify_kind(o.kind, &o.object_class, &o.symbol))
                o.kind = (*m)["properties"]["type"].as_text();
            std::string alt;
            // The Messier source's own name goes to the front, ahead of the OpenNGC names, which
            // remain searchable. An empty or unconvertible one changes nothing.
            if (m && to_mac_roman(typed_form((*m)["properties"]["alt"].as_text()), &alt) && !alt.empty()) {
                o.common_name = alt;
                o.search_names.insert(o.search_names.begin(), alt);
            }
            if (ngc_ic)
                o.search_names.push_back(kCatalogueNames[catalogue] + std::to_string(number));
            if (!row.has_magnitude || !classify_kind(o.kind, &o.object_class, &o.symbol)) {
                report.fail("Messier object " + row.name + " has no magnitude or no known kind");
                continue;
            }
            messier_objects.push_back(o);
            continue;
        }
        // classify_kind stands last because it also fills in the class and symbol of an object
        // that passed the other tests.
        if (!ngc_ic || !row.has_magnitude || messier_designations.count({catalogue, number}) ||
            !classify_kind(o.kind, &o.object_class, &o.symbol))
            continue;
        o.catalogue = catalogue;
        o.number = number;
        candidates.push_back(o);
    }
    // The number order fixes the identifiers within each class, whatever order the rows came in.
    std::sort(messier_objects.begin(), messier_objects.end(),
              [](const DeepSkyObject& a, const DeepSkyObject& b) { return a.number < b.number; });
    if (messier_objects.size() != kMessierObjects)
        report.fail(strf("%zu Messier objects, the identifiers need %zu", messier_objects.size(), kMessierObjects));
    // Too few candidates are reported, but the files are still made from those there are.
    if (candidates.size() < kNgcObjects)
        report.fail(strf("only %zu NGC and IC candidates", candidates.size()));
    std::vector<DeepSkyObject> ngc_objects = brightest_objects(candidates, kNgcObjects);

    // The two ranges start 200 apart, so the Messier objects must not need more than 200
    // identifiers.
    add_class_files(tree, messier_objects, "mess", 60000, report);
    add_class_files(tree, ngc_objects, "dso_", 60200, report);
    add_notes_and_pictures(tree, messier_objects, ngc_objects, report);

    // Messier galaxies go in first, which puts them ahead of others of equal magnitude in the
    // search list.
    std::vector<DeepSkyObject> galaxies;
    for (const auto* list : {&messier_objects, &ngc_objects})
        for (const DeepSkyObject& o : *list)
            if (o.object_class == kGalaxies)
                galaxies.push_back(o);
    size_t count = 0;
    OutputFile search = text_file("data2/dso/galsrch.dat", galaxy_search_list(galaxies, &count, report), 13, 1);
    search.sources = {kOpenNgc, kMessier};
    // `count` is set by the call above and overwritten by dso_names_file below, so this text has
    // to be made in between.
    search.contents = strf("the %zu brightest galaxies of the deep-sky lists", count);
    add_file(tree, search, report);

    // Messier objects come first here as well: when two objects share a name, dso_names_file gives
    // it to the earlier one.
    std::vector<const DeepSkyObject*> listed;
    for (const auto* list : {&messier_objects, &ngc_objects})
        for (const DeepSkyObject& o : *list)
            listed.push_back(&o);
    OutputFile names = text_file("data2/dso/dsonames.dat", dso_names_file(listed, &count, report), 5, 1);
    names.sources = {kOpenNgc, kMessier};
    names.contents = strf("%zu names of the deep-sky objects of the lists: their common names and the NGC and "
                          "IC numbers of the Messier objects, each at the object's place",
                          count);
    add_file(tree, names, report);
}
