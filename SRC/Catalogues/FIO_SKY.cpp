// Loaders of the deep-sky, constellation, landscape, text, search, city, surface-feature and
// sine-table files.  Owns Catalogs, Dso_ids, User_search_list and Planet_features.
#include "Catalogues/FIO_SKY.h"

#include "Astronomy/AngleText.h"
#include "Astronomy/Angles.h"
#include "Astronomy/Frames.h"
#include "Catalogues/FIO.h"
#include "Catalogues/FREE.h"
#include "Catalogues/Requests.h"
#include "Catalogues/STATE.h"
#include "MacSrc/PREFS.h"
#include "Toolbox/Debug.h"
#include "Toolbox/Memory.h"
#include "Toolbox/Resources.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/GUICOREX_NUMBERS.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

// Reads the sky's data files into chains of records that hang on list nodes, checking numbers and
// ranges before they are narrowed to the 16-bit fields. init_dso_lists and init_landscape_list
// make their own nodes in Vt_lists and then call the loader; the other list loaders fill a node
// handed in by the caller, while planet labels and the sine table go to globals. Records are taken
// one at a time, and fixed-size buffers are chained on as they fill. A loader that returns a
// number gives 0 for failure, and what it had stored by then can remain on the node.
const char* const Catalogs[kCatalogCount] = {"FOO", "NGC", "Mel", "IC", "3C", "Mrk", "M", "FOO", "FOO", "FOO"};
// Entry i is the first identifier of kDsoFiles[i], and the entry after the last file is one past
// the last identifier given out. The array therefore needs at least one entry more than there are
// files.
long Dso_ids[kDsoIdCount] = {kDsoUnloadedId, kDsoUnloadedId, kDsoUnloadedId, kDsoUnloadedId, kDsoUnloadedId,
                             kDsoUnloadedId, kDsoUnloadedId, kDsoUnloadedId, kDsoUnloadedId, kDsoUnloadedId,
                             kDsoUnloadedId, kDsoUnloadedId, kDsoUnloadedId, kDsoUnloadedId, kDsoUnloadedId};
void* User_search_list[kUserSearchEntries];
// Heads of the label chains, indexed by planet number. A chain that loaded to its end closes with
// one record that was never filled, because load_planet_labels allocates ahead of reading.
Feature_label_str* Planet_features[kFeatureLists];

namespace {

constexpr int kLine = 256;
// Byte 2 is the symbol, byte 3 the catalogue, bytes 4 and 5 the number, and bytes 6 to 11 hold x,
// y and z. The first two bytes are not used.
constexpr long kDsoRecord = 12;
// Identifiers are stored in a uint16_t, so this is the highest that survives the cast.
constexpr long kLastDsoId = 65535;
constexpr int kFigureNameMax = 40;
constexpr long kTextChars = 23;  // 24 characters after the numbers, the separating blank included
constexpr long kNameChars = 24;
// 361 lines of 5 values fill 1805 entries, so Trig_table_size must be at least that.
constexpr int kTrigLines = 361;
constexpr int kTrigPerLine = 5;

struct Dso_file {
    // Index into Vt_lists of the list that the file's objects join.
    int slot;
    int dso_class;
    const char* file;
};

// The class files in loading order; identifiers count on across the four files of a list.
constexpr Dso_file kDsoFiles[] = {
    {kMessierSlot, 2, "messpneb.bin"}, {kMessierSlot, 1, "messgala.bin"}, {kMessierSlot, 3, "messsclu.bin"},
    {kMessierSlot, 4, "messbneb.bin"}, {kNgcSlot, 2, "dso_pneb.bin"},     {kNgcSlot, 1, "dso_gala.bin"},
    {kNgcSlot, 3, "dso_sclu.bin"},     {kNgcSlot, 4, "dso_bneb.bin"},
};
// Index in kDsoFiles at which numbering restarts from kFirstNgcId. It must move if Messier files
// are added to or removed from the front of the table.
constexpr int kFirstNgcFile = 4;

// Closes the file, reports the problem and hands back 0, so that a loader can leave with one
// return statement. Records already stored on the node are not released.
long fail(FILE* file, const char* path, const char* problem)
{
    std::fclose(file);
    report_bad_file(path, problem);
    return 0;
}

// Right ascension in the form hours x 100 + minutes, in radians.
double hhmm_to_radians(double hhmm)
{
    // 1830 splits into 18 hours and 30 minutes, which is 18.5 hours, 277.5 degrees or about 4.843
    // radians. Truncation keeps hours and minutes of the same sign for a negative value: -130
    // gives -1.5 hours.
    double hours = std::trunc(hhmm / 100);
    return (hours + (hhmm - 100 * hours) / 60) * 15 / kDegreesPerRadian;
}

void sky_vector(double ra, double dec, int16_t* x, int16_t* y, int16_t* z)
{
    int32_t vx, vy, vz;
    // The vector is computed in 32 bits and then narrowed, which keeps its value only while
    // Sphere_radius itself fits in 16 bits.
    sphere_to_rect(ra, dec, Sphere_radius, &vx, &vy, &vz);
    *x = int16_t(vx);
    *y = int16_t(vy);
    *z = int16_t(vz);
}

// A number of a label or border file rounded as the program rounds them, 0.05 away from zero
// and truncated, then scaled.
bool rounded_i16(double value, long scale, int16_t* out)
{
    // 12.96 becomes 13.01 and then 13, but 12.5 becomes 12.55 and then 12: only fractions of about
    // 0.95 and more go up. This repairs whole numbers that were stored slightly short and is no
    // rounding to the nearest.
    double rounded = std::trunc(value + std::copysign(0.05, value));
    if (!fits_i16(rounded))
        return false;
    // Scaling comes after the truncation, so 12.96 with scale 10 gives 130 and not 129. The
    // product needs its own range check, and *out is left untouched when either check fails.
    double scaled = rounded * double(scale);
    if (!fits_i16(scaled))
        return false;
    *out = int16_t(scaled);
    return true;
}

const char* skip_blanks(const char* text)
{
    while (*text == ' ' || *text == '\t')
        ++text;
    return text;
}

bool is_end_of_records(Line_end end)
{
    // A last line without a line end counts as the end too, so callers of this test drop its
    // contents. load_text_list and load_search_list tell the two cases apart themselves.
    return end == kNoLine || end == kLineAtEof;
}

bool read_figure_points(long fd, int count, long swap, dNode* figure)
{
    Line_point_str* last = nullptr;
    for (int k = 0; k < count; ++k) {
        unsigned char bytes[6];
        // The bytes are read before the point is allocated, so a file that is cut short leaves no
        // point outside the chain.
        if (readX(fd, bytes, 6) != 6)
            return false;
        auto* point = static_cast<Line_point_str*>(mallocX(long(sizeof(Line_point_str)), "Point struct", 0));
        if (!point)
            return false;
        point->x = field_i16(bytes, swap);
        point->y = field_i16(bytes + 2, swap);
        point->z = field_i16(bytes + 4, swap);
        // The first point hangs on the figure's data and later ones on their predecessor, which
        // keeps the file's order. When a later read fails, the points linked so far stay with the
        // figure.
        if (last)
            last->next = point;
        else
            figure->data = point;
        last = point;
    }
    return true;
}

// Reads one figure of outlines.bin into `figure`; null when it was read, else the problem.
const char* read_figure(long fd, long swap, dNode* figure, unsigned char count_byte)
{
    // The count is a signed byte: 1 to 127 are valid, while 128 to 255 turn negative and are
    // refused along with 0.
    int count = static_cast<int8_t>(count_byte);
    if (count <= 0)
        return "a figure has no points";
    unsigned char length = 0;
    if (readX(fd, &length, 1) != 1)
        return "a figure is cut short";
    if (length > kFigureNameMax)
        return "a figure's name is longer than 40 characters";
    // One byte longer than the longest name and zero-filled, so the name is terminated although
    // the file stores only its length and characters.
    char name[kFigureNameMax + 1] = {};
    if (readX(fd, name, length) != length)
        return "a figure is cut short";
    copy_name(figure->name, name, kNodeNameLength);
    if (!read_figure_points(fd, count, swap, figure))
        return "a figure is cut short";
    return nullptr;
}

// A border vertex line; null when stored or at the end of the vertices (*done), else the problem.
const char* read_border_vertex(const char* line, Cborders_str* b, bool* done)
{
    float index, hhmm, dec;
    int got = std::sscanf(line, " %f %f %f", &index, &hhmm, &dec);
    // A negative first number closes the vertex part. One converted number is enough, so the
    // closing line need not carry the other two.
    if (got >= 1 && index < 0) {
        *done = true;
        return nullptr;
    }
    // The line's own index is required but not stored: a vertex is known by its order of arrival,
    // counted from 0, and the pairs refer to that count.
    if (got != 3 || !std::isfinite(hhmm) || !std::isfinite(dec))
        return "a vertex line is not three numbers";
    if (b->vertex_count == kBorderVertices)
        return "it holds more than 690 vertices";
    double ra_degrees = -1;
    if (hhmm >= 0 && hhmm < 24) {
        char hhmm_text[32];
        // The value is hours with the minutes as decimals, so 5.3 is written as " 5.30" for the
        // text converter. Two decimals also remove the float's tiny error. The -1 set above stays
        // in place for a value outside 0 to 24.
        std::snprintf(hhmm_text, sizeof hhmm_text, "%5.2f", hhmm);
        ra_degrees = convert_hhmm_str(hhmm_text);
    }
    if (ra_degrees < 0)
        return "a vertex's right ascension is not hours and minutes";
    float ra = float(ra_degrees) / float(kDegreesPerRadian);
    float dec_rad = dec / float(kDegreesPerRadian);
    int16_t* v = b->vertices[b->vertex_count++];
    sky_vector(ra, dec_rad, &v[0], &v[1], &v[2]);
    return nullptr;
}

const char* read_border_pair(const char* line, Cborders_str* b, bool* done)
{
    float first, second;
    int got = std::sscanf(line, " %f %f", &first, &second);
    if (got >= 1 && first < 0) {
        *done = true;
        return nullptr;
    }
    int16_t a, c;
    if (got != 2 || !rounded_i16(first, 1, &a) || !rounded_i16(second, 1, &c))
        return "a pair line is not two vertex numbers";
    // Pairs are checked against the vertices actually read, not the table's capacity, so a stored
    // pair cannot point at an unfilled vertex.
    if (a < 0 || c < 0 || a >= b->vertex_count || c >= b->vertex_count)
        return "a border joins a vertex that does not exist";
    // Reading is also done once the last pair slot is filled, so the next call cannot write past
    // the table and further lines stay unread.
    b->pairs[b->pair_count][0] = a;
    b->pairs[b->pair_count][1] = c;
    *done = ++b->pair_count == kBorderPairs;
    return nullptr;
}

// Reads the lines of one part of the border file with `read`; null, or the problem.
template <typename Reader>
const char* read_border_part(FILE* file, Cborders_str* b, Reader read, bool* at_end)
{
    char line[kLine];
    bool done = false;
    while (!done) {
        Line_end end = read_catalogue_line(line, kLine, file);
        // Running out of lines is no error at this level. *at_end tells the caller, which must
        // have set it to false beforehand, that no further part follows.
        if (is_end_of_records(end)) {
            *at_end = true;
            return nullptr;
        }
        if (end == kLineTooLong)
            return "a line is too long";
        if (const char* problem = read(line, b, &done))
            return problem;
    }
    return nullptr;
}

// The refused allocation has been reported already.
constexpr char kNoMemory[] = "";

// A label-file line: eight numbers, the short name and the text.
const char* fill_feature(const char* line, Feature_label_str* f)
{
    float v[8];
    char code[11];
    int used = 0;
    // %n stores the offset just after the short name and is not counted in the result, hence 9 for
    // eight numbers and one name. The width of 10 leaves room for the terminator in code.
    if (std::sscanf(line, "%f %f %f %f %f %f %f %f %10s%n", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7],
                    code, &used) != 9)
        return "a line is not eight numbers, a short name and a text";
    int16_t number;
    // The number may be at most 22767, since 10000 is added to it below and the sum must fit in 16
    // bits. Angles lose their fraction before scaling, and the longitude also changes sign: 45.3
    // is stored as -450. Fields are written as they pass, so a refused line can leave the record
    // partly filled.
    if (!(v[0] >= 0 && v[0] < 65535) || !rounded_i16(v[1], 1, &number) || number > 32767 - 10000 ||
        !rounded_i16(v[3], -10, &f->feature_longitude) || !rounded_i16(v[4], 10, &f->feature_latitude) ||
        !rounded_i16(v[5], 10, &f->longitude_offset) || !rounded_i16(v[6], 1, &f->label_dx) ||
        !rounded_i16(v[7], 1, &f->label_dy) || !rounded_i16(v[2], 1, &f->colour))
        return "a number is out of range";
    f->feature_flags = uint16_t(std::trunc(v[0] + 0.05f));
    f->feature_id = int16_t(number + 10000);
    copy_name(f->short_name, code, sizeof f->short_name);
    f->text = new_text(skip_blanks(line + used), kNameChars, "", 0);
    return f->text ? nullptr : kNoMemory;
}

// The fields of a city line before its name.
struct City_fields {
    char latitude[32];
    char longitude[32];
    double zone;
    int used;
};

bool parse_city_fields(const char* text, City_fields* f)
{
    // The two angles stay as text for convert_deg_str. f->used is set only when all three fields
    // were converted, so it may be read only after a true result. The finite test is needed
    // because %lf accepts "inf" and "nan".
    return std::sscanf(text, " %31s %31s %lf%n", f->latitude, f->longitude, &f->zone, &f->used) == 3 &&
           std::isfinite(f->zone);
}

// Fills the city records of a list's buffers one after another.
struct City_filler {
    // The buffer being filled; it must not be null when add is called. After add has failed to get
    // a new buffer it is null, so the filler must not be used again.
    City_buff* buffer;
    int index = 0;

    // false when a new buffer or the name's block cannot be had.
    bool add(City_fields& f, const char* name)
    {
        // A buffer is chained on only when another city arrives, so a list that exactly fills its
        // buffers gets no empty one at the end.
        if (index == kBufferRecords) {
            buffer = buffer->next = alloc_cities_buffer("cities");
            index = 0;
            if (!buffer)
                return false;
        }
        City_str& c = buffer->records[index];
        c.name = new_text(skip_blanks(name), kNameChars, "text", 1);
        if (!c.name)
            return false;
        c.latitude = convert_deg_str(f.latitude) / kDegreesPerRadian;
        c.longitude = convert_deg_str(f.longitude) / kDegreesPerRadian;
        c.time_zone = f.zone;
        // The index moves on only once the record is complete, so a city whose name could not be
        // stored is not counted.
        ++index;
        return true;
    }
};

// The built-in city list: 64-byte records of the 'EgPl' resources 138 to 145, the name from
// byte 23 of each record.
long load_builtin_cities(City_filler& cities)
{
    constexpr long kRecord = 64;
    constexpr long kNameOffset = 23;
    for (short id = 138; id <= 145; ++id) {
        Handle h = GetResource(FourCC("EgPl"), id);
        // A resource that is absent is passed over, and the remaining numbers are still tried.
        if (!h)
            continue;
        // A Memory Manager block can move while it is unlocked, and *h is read again for each
        // record.
        HLock(h);
        const char* problem = nullptr;
        // Only whole records are taken; a tail shorter than 64 bytes is ignored.
        for (Size r = 0; !problem && r + kRecord <= GetHandleSize(h); r += kRecord) {
            // The extra zero byte ends the text, as sscanf and the name copy would otherwise run
            // on past the record.
            char record[kRecord + 1] = {};
            std::memcpy(record, *h + r, kRecord);
            City_fields fields;
            if (!parse_city_fields(record, &fields))
                problem = "a record is not a latitude, a longitude, a time zone and a name";
            else if (!cities.add(fields, record + kNameOffset))
                problem = kNoMemory;
        }
        // The resource is released before the problem is looked at, so the failing path gives it
        // back too.
        HUnlock(h);
        ReleaseResource(h);
        if (problem) {
            // The comparison is of addresses, not of text: kNoMemory serves as a marker for a
            // failure that needs no second report.
            if (problem != kNoMemory)
                report_bad_file(("the built-in city list " + std::to_string(id)).c_str(), problem);
            return 0;
        }
    }
    return 1;
}

Dso_buff* next_dso_buffer(Dso_buff* buffer)
{
    Dso_buff* next = alloc_dso_buffer("dso");
    // The link is set even when the allocation failed, so the old buffer then simply ends the
    // chain.
    buffer->next = next;
    return next;
}

}  // namespace

void init_dso_lists()
{
    // Either list being present is enough to skip the work, so a load that stopped halfway is not
    // repeated until both slots are cleared. State may still be null at this point.
    if ((State && flag_on(State->flags, flag::dso_loaded)) || Vt_lists[kMessierSlot] || Vt_lists[kNgcSlot])
        return;
    std::fill(std::begin(Dso_ids), std::end(Dso_ids), kDsoUnloadedId);
    Vt_lists[kMessierSlot] = init_node("mess data", 10, 0);
    Vt_lists[kNgcSlot] = init_node("ngc data", 10, 0);
    if (!Vt_lists[kMessierSlot] || !Vt_lists[kNgcSlot])
        return;
    Dso_ids[0] = kFirstMessierId;
    for (int i = 0; i < int(std::size(kDsoFiles)); ++i) {
        // This replaces the value that the last Messier file left in the same entry, so that the
        // second list starts at its own first identifier.
        if (i == kFirstNgcFile)
            Dso_ids[i] = kFirstNgcId;
        const Dso_file& f = kDsoFiles[i];
        dNode* node = add_dso_node(f.slot, f.dso_class);
        long next_id = load_dso_list(node, f.slot, Dirs[kDirDso], f.file, Dso_ids[i]);
        if (next_id == 0) {
            end_for_refused((std::string(Dirs[kDirDso]) + f.file).c_str(), "it could not be loaded");
            return;
        }
        // One file's end is the next file's start: a file that begins at 1 and holds 30 objects
        // makes the next one begin at 31.
        Dso_ids[i + 1] = next_id;
    }
    if (State)
        set_flag(State->flags, flag::dso_loaded);
}

// Returns the identifier after the last one used, which the caller passes on as the next first_id,
// or 0 on failure. A node that already has a buffer is filled again from its first record.
long load_dso_list(dNode* node, int slot, const char* folder, const char* file, long first_id)
{
    if (!node) {
        error_requesterX(State, "bad memory", nullptr, kRequesterOkOnly, win::sky);
        return 0;
    }
    std::string path = std::string(folder ? folder : "") + file;
    long swap = 0;
    long fd = open_essential_bin_file(path.c_str(), 9, 1, &swap, true);
    if (fd < 0)
        return 0;
    // Messier identifiers must end below the first NGC one, so that an identifier belongs to a
    // single list.
    long last_id = slot == kMessierSlot ? kFirstNgcId - 1 : kLastDsoId;
    auto* buffer = static_cast<Dso_buff*>(node->data);
    int index = 0;
    long id = first_id;
    const char* problem = nullptr;
    unsigned char record[kDsoRecord];
    // A read of 0 bytes is the regular end; a shorter or failed read is a problem. A break skips
    // the increment, so id equals first_id afterwards exactly when no record was stored.
    for (long got; !problem && (got = readX(fd, record, kDsoRecord)) != 0; ++id) {
        if (got < kDsoRecord)
            problem = "its last record is cut short";
        else if (id > last_id || id < 1)
            problem = "it holds more objects than the list's identifiers can number";
        else if (record[3] >= kCatalogCount)
            problem = "an object names an unknown catalogue";
        if (problem)
            break;
        if (!buffer || index == kBufferRecords) {
            buffer = buffer ? next_dso_buffer(buffer) : static_cast<Dso_buff*>(node->data = alloc_dso_buffer("dso"));
            index = 0;
            if (!buffer) {
                closeX(fd);
                return 0;
            }
        }
        Dso_str& d = buffer->records[index++];
        d.id = uint16_t(id);
        d.symbol = record[2];
        d.catalog = record[3];
        // The field is read as signed, and the cast restores numbers above 32767: -25536 becomes
        // 40000.
        d.number = uint16_t(field_i16(record + 4, swap));
        d.x = field_i16(record + 6, swap);
        d.y = field_i16(record + 8, swap);
        d.z = field_i16(record + 10, swap);
    }
    closeX(fd);
    if (!problem && id == first_id)
        problem = "it holds no objects";
    if (problem) {
        report_bad_file(path.c_str(), problem);
        return 0;
    }
    // For a full NGC list this is 65536, which fits the long but would not fit a record's own
    // 16-bit identifier.
    return id;
}

long load_skylines(dNode* node, const char* path)
{
    if (!node)
        return 0;
    long swap = 0;
    long fd = open_essential_bin_file(path, 2, 1, &swap, false);
    // A file that is absent gives a quiet 0; one that exists but was not accepted is reported.
    if (fd < 0) {
        if (file_existsX(nullptr, nullptr, path))
            report_bad_file(path, kWrongHeader);
        return 0;
    }
    dNode* figure = node;
    const char* problem = nullptr;
    unsigned char count_byte;
    while (readX(fd, &count_byte, 1) == 1) {
        problem = read_figure(fd, swap, figure, count_byte);
        if (problem)
            break;
        // The node for the next figure is made before it is known whether one follows, so a spare
        // one is left when the file ends.
        figure = add_node(node, 0);
        if (!figure) {
            closeX(fd);
            return 0;
        }
    }
    closeX(fd);
    // The node added for a figure that did not come.
    if (figure != node && !figure->data) {
        // This also removes a figure that failed before its first point. One that failed later has
        // data and stays in the list.
        unlink_node(figure);
        free_X(figure);
    }
    if (!problem && !node->data)
        problem = "it holds no figures";
    if (problem) {
        report_bad_file(path, problem);
        return 0;
    }
    return 1;
}

long load_cborders(dNode* node, const char* path)
{
    if (!node)
        return 0;
    FILE* file = open_checked_text_file(path, 29, 1);
    if (!file)
        return 0;
    // The vertex and pair counts are not set in this function and the readers count up from them,
    // so the block must arrive cleared.
    auto* borders = static_cast<Cborders_str*>(mallocX(long(sizeof(Cborders_str)), "cborders", 0));
    if (!borders) {
        std::fclose(file);
        return 0;
    }
    // The old borders are given up only after the file was opened and the new block obtained.
    free_X(node->data);
    node->data = borders;
    bool at_end = false;
    const char* problem = read_border_part(file, borders, read_border_vertex, &at_end);
    // A file that ended among the vertices has no pairs to read; the test below then refuses it
    // because pair_count is 0.
    if (!problem && !at_end)
        problem = read_border_part(file, borders, read_border_pair, &at_end);
    if (!problem && (borders->vertex_count == 0 || borders->pair_count == 0))
        problem = "it holds no borders";
    if (problem)
        return fail(file, path, problem);
    std::fclose(file);
    return 1;
}

void init_landscape_list()
{
    KillLandscapeList();
    dNode* head = init_node("landscape", 8, 0);
    Vt_lists[kLandscapeSlot] = head;
    if (!head)
        return;
    dNode* node = add_node(head, 0);
    if (!node)
        return;
    // load_landscape fills this block and does not allocate one, so it must be in place before the
    // call.
    node->data = mallocX(long(sizeof(Landscape_point_str)) * kLandscapePoints, "Landscape", 1);
    constexpr const char* kCustom = ":data2:lscape:ls_custom.dat";
    const bool custom = gThePreferences.landscape_choice != 0 && file_existsX(nullptr, nullptr, kCustom);
    // When the custom profile is refused partway, the default one is written over the same block
    // from its first point.
    if (!custom || !load_landscape(node, kCustom))
        load_landscape(node, ":data2:lscape:ls_defau.dat");
}

long load_landscape(dNode* node, const char* path)
{
    if (!node)
        return 0;
    FILE* file = open_reported_text_file(path, 6, 1);
    if (!file)
        return 0;
    auto* profile = static_cast<Landscape_point_str*>(node->data);
    if (!profile) {
        std::fclose(file);
        return 0;
    }
    char line[kLine];
    int count = 0;
    while (count < kLandscapePoints) {
        Line_end end = read_catalogue_line(line, kLine, file);
        if (is_end_of_records(end))
            break;
        double altitude, azimuth;
        if (end == kLineTooLong || std::sscanf(line, "%lf %lf", &altitude, &azimuth) != 2)
            return fail(file, path, "a line is not an altitude and an azimuth");
        // A negative azimuth closes the profile before the end of the file.
        if (azimuth < 0)
            break;
        // Altitudes below the horizon are raised to 0. Angles are kept in whole thousandths of a
        // radian: 45 degrees is 785.4 and is stored as 785.
        double altitude_mrad = std::max(altitude, 0.0) / kDegreesPerRadian * 1000;
        double azimuth_mrad = azimuth / kDegreesPerRadian * 1000;
        if (!fits_i16(altitude_mrad) || !fits_i16(azimuth_mrad))
            return fail(file, path, "an angle is out of range");
        profile[count++] = {int16_t(altitude_mrad), int16_t(azimuth_mrad)};
    }
    // A profile that uses all kLandscapePoints entries has no end mark, so code that walks it must
    // stop at that count as well.
    if (count < kLandscapePoints)
        profile[count] = {kLandscapeEnd, kLandscapeEnd};
    std::fclose(file);
    return 1;
}

long load_text_list(dNode* node, const char* path)
{
    if (!node)
        return 0;
    FILE* file = open_essential_text_file(path, 5, 1);
    if (!file)
        return 0;
    auto* buffer = static_cast<Sky_text_buff*>(node->data);
    if (!buffer)
        node->data = buffer = alloc_mo_buffer("skytext");
    char line[kLine];
    int index = 0;
    while (buffer) {
        Line_end end = read_catalogue_line(line, kLine, file);
        // Unlike the other lists, this one refuses a last line without a line end, since its text
        // may have been cut off.
        if (end == kLineAtEof)
            return fail(file, path, "its last line has no line end: the file is cut short");
        if (end == kNoLine)
            break;
        long id, code;
        double ra, dec;
        int used = 0;
        if (end == kLineTooLong || std::sscanf(line, " %ld %lf %lf %ld%n", &id, &ra, &dec, &code, &used) != 4 ||
            !fits_i32(double(id)) || !std::isfinite(ra) || !std::isfinite(dec))
            return fail(file, path, "a line is not an identifier, a position, a code and a text");
        if (index == kBufferRecords) {
            buffer = buffer->next = alloc_mo_buffer("skytext");
            index = 0;
            if (!buffer)
                break;
        }
        const char* text = line + used;
        // Exactly one separating character is skipped, so further blanks stay part of the text.
        // The test keeps the pointer on the terminator when no text follows.
        if (*text)
            ++text;
        Sky_text_str& r = buffer->records[index];
        r.text = new_text(text, kTextChars, "text", 0);
        if (!r.text)
            break;
        // 0 is never stored as an identifier; such a line gets 1.
        r.id = id == 0 ? 1 : int32_t(id);
        // Only the low byte of the code is kept, so 258 would be stored as 2.
        r.code = uint8_t(code & 0xFF);
        sky_vector(hhmm_to_radians(ra), dec / kDegreesPerRadian, &r.x, &r.y, &r.z);
        ++index;
    }
    std::fclose(file);
    return buffer ? 1 : 0;
}

long load_search_list(dNode* node, const char* path)
{
    std::fill(std::begin(User_search_list), std::end(User_search_list), nullptr);
    if (!node)
        return 0;
    FILE* file = open_reported_text_file(path, 13, 1);
    if (!file)
        return 0;
    // This first record is left without a name or position and serves as the head of the chain;
    // the entries begin at its next.
    auto* last = static_cast<Search_str*>(mallocX(long(sizeof(Search_str)), "foo", 0));
    if (!last) {
        std::fclose(file);
        return 0;
    }
    node->data = last;
    char line[kLine];
    for (int count = 0; count < kUserSearchEntries; ++count) {
        Line_end end = read_catalogue_line(line, kLine, file);
        if (end == kNoLine)
            break;
        double ra, dec, fov;
        int used = 0;
        // The blank before %n skips the space ahead of the name, so `used` points at the name's
        // first character.
        if (end == kLineTooLong || std::sscanf(line, "%lf %lf %lf %n", &ra, &dec, &fov, &used) != 3 ||
            !std::isfinite(ra) || !std::isfinite(dec) || !std::isfinite(fov))
            return fail(file, path, "a line is not a position, a field of view and a name");
        auto* record = static_cast<Search_str*>(mallocX(long(sizeof(Search_str)), "name", 1));
        if (!record)
            break;
        last->next = record;
        last = record;
        record->name = new_text(line + used, kNameChars, "name", 1);
        record->ra = hhmm_to_radians(ra);
        record->dec = dec / kDegreesPerRadian;
        record->fov = fov / kDegreesPerRadian;
        // A last line without a line end is still stored, and the loop stops after it.
        if (end == kLineAtEof)
            break;
    }
    std::fclose(file);
    return 1;
}

long load_cities_list(dNode* node, const char* path)
{
    if (!node)
        return 0;
    if (!node->data)
        node->data = alloc_cities_buffer("cities");
    City_filler cities{static_cast<City_buff*>(node->data)};
    if (!cities.buffer)
        return 0;
    // A null path selects the built-in list; both sources go through the same filler.
    if (!path)
        return load_builtin_cities(cities);
    FILE* file = open_reported_text_file(path, 15, 1);
    if (!file)
        return 0;
    char line[kLine];
    bool stored = true;
    while (stored) {
        Line_end end = read_catalogue_line(line, kLine, file);
        if (is_end_of_records(end))
            break;
        City_fields fields;
        if (end == kLineTooLong || !parse_city_fields(line, &fields))
            return fail(file, path, "a line is not a latitude, a longitude, a time zone and a name");
        stored = cities.add(fields, line + fields.used);
    }
    std::fclose(file);
    return stored ? 1 : 0;
}

void load_planet_labels(long planet, const char* file)
{
    if (planet < 0 || planet >= kFeatureLists || !file || !Dirs)
        return;
    std::string path = std::string(Dirs[kDirMisc]) + file;
    FILE* stream = open_reported_text_file(path.c_str(), 32, 1);
    if (!stream)
        return;
    // The old labels are freed only once the new file is open, so a file that cannot be opened
    // leaves them in use.
    free_planet_labels(planet);
    auto* record = static_cast<Feature_label_str*>(mallocX(long(sizeof(Feature_label_str)), "", 0));
    Planet_features[planet] = record;
    char line[kLine];
    while (record) {
        Line_end end = read_catalogue_line(line, kLine, stream);
        if (is_end_of_records(end))
            break;
        // A bad line ends the loading, but the labels before it stay in Planet_features.
        const char* problem = end == kLineTooLong ? "a line is too long" : fill_feature(line, record);
        if (problem) {
            if (problem != kNoMemory)
                report_bad_file(path.c_str(), problem);
            break;
        }
        record->next = static_cast<Feature_label_str*>(mallocX(long(sizeof(Feature_label_str)), "", 0));
        record = record->next;
    }
    std::fclose(stream);
}

long load_trig_table()
{
    const char* path = ":data2:misc:sintable.dat";
    FILE* file = fopenX(path, "r");
    if (!file) {
        unable_to_open(path);
        return 0;
    }
    // The file is opened first, so a missing one leaves the current table in place.
    free_X(Trig_table);
    Trig_table = static_cast<double*>(mallocX(long(sizeof(double)) * Trig_table_size, "sintable", 0));
    if (!Trig_table) {
        std::fclose(file);
        return 0;
    }
    char line[kLine];
    for (int i = 0; i < kTrigLines; ++i) {
        // Line i fills entries 5i to 5i + 4; the last, i = 360, ends at entry 1804.
        double* v = Trig_table + i * kTrigPerLine;
        if (read_catalogue_line(line, kLine, file) == kNoLine ||
            std::sscanf(line, "%lf,%lf,%lf,%lf,%lf,", &v[0], &v[1], &v[2], &v[3], &v[4]) != kTrigPerLine ||
            !std::all_of(v, v + kTrigPerLine, [](double x) { return std::isfinite(x); })) {
            // The pointer is cleared with the block, so a half-read table is never left behind for
            // use.
            free_X(Trig_table);
            Trig_table = nullptr;
            return fail(file, path, "a line is not five numbers");
        }
    }
    std::fclose(file);
    return 1;
}
