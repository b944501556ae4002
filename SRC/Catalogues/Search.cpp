// Search by name (see Search.h).  No globals.
#include "Catalogues/Search.h"

#include "Astronomy/Frames.h"
#include "Astronomy/OffEarthGeometry.h"
#include "Astronomy/Orbits.h"
#include "Catalogues/FIO.h"
#include "Catalogues/FIO_ORBITS.h"
#include "Catalogues/FIO_SKY.h"
#include "Catalogues/INIT_MESSAGES.h"
#include "Catalogues/LISTS.h"
#include "Catalogues/Requests.h"
#include "Catalogues/STATE.h"
#include "Catalogues/StarDataRecord.h"
#include "MacSrc/STUBS_WINCALLS.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/COMPLIBX_TEXT.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUICOREX_NUMBERS.h"
#include "WindowSystem/MISC_UTL.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Message-file lines that search_ss_list joins to a body's label when the body it found is
// switched off.
constexpr int kHiddenLine1 = 220;
constexpr int kHiddenLine2 = 221;
// Longest name search_typed_name retries in lower case; anything past 40 characters is left out of
// that retry.
constexpr int kLowerCaseMax = 40;
// Size in bytes of the name buffer that what_object_are_we_on fills: 19 characters and the
// terminating zero.
constexpr int kNameCompare = 20;
constexpr int kStarsPerRead = 5;
constexpr int kStarTextMax = 20;
constexpr long kSpaceBar = 32;
constexpr long kBusyMessage = 10;
// Divides a star record's angles into degrees: 83633 becomes 83.633 degrees, which
// kDegreesPerRadian then turns into about 1.4597 radians.
constexpr double kStarAngleUnit = 1000.0;  // thousandths of a degree

// Formats up to three texts into one requester. Unused arguments default to empty strings, and a
// result over 511 characters is cut, not overrun.
void tell(State_str* state, const char* format, const char* a, const char* b = "", const char* c = "")
{
    char text[512];
    std::snprintf(text, sizeof text, format, a, b, c);
    error_requesterX(state, text, nullptr, kRequesterOkOnly, win::sky);
}

// Tests one deep-sky record against the pattern that search_dso_list has already handed to
// match_patternX. The text compared is the catalogue's name and the number run together, in lower
// case.
bool dso_matches(const Dso_str& dso)
{
    // The catalogue number indexes Catalogs, so a record with one past the table must be refused
    // before the text is built.
    if (dso.catalog >= kCatalogCount)
        return false;
    char text[32];
    std::snprintf(text, sizeof text, "%s%d", Catalogs[dso.catalog], int(dso.number));
    // The cast matters: std::tolower is undefined for a negative char, which characters above 127
    // can be.
    for (char* c = text; *c; ++c)
        *c = char(std::tolower(static_cast<unsigned char>(*c)));
    return match_patternX(text, 0) != 0;
}

// The first list with a match wins, in the order written here. On failure *ra and *dec are left
// alone, so the caller's "not found" value survives.
bool search_text_lists(const char* name, double* ra, double* dec)
{
    for (int slot : {kConstNamesSlot, kStarNamesSlot, kUserObjectsSlot, kDsoNamesSlot}) {
        if (const Sky_text_str* record = search_skytext_list(Vt_lists[slot], name)) {
            rect_to_sphere(record->x, record->y, record->z, ra, dec);
            return true;
        }
    }
    return false;
}

// Tries planets, then general objects, then spacecraft; search_all_ss_lists takes the first two
// the other way round. Flags of 0 let search_ss_list tell the user when the body found is switched
// off.
bool search_bodies(State_str* state, const char* name, double* ra, double* dec)
{
    Orbit_str* body = search_ss_list(Vt_lists[kPlanetsSlot], name, 0);
    if (!body)
        body = search_ss_list(Vt_lists[kGenObjectsSlot], name, 0);
    if (!body)
        body = search_isat_list(state, Vt_lists[kSpacecraftSlot], name);
    if (!body)
        return false;
    // The stored ra and dec serve only an observer on the Earth. From any other viewpoint the
    // direction is worked out from the body's heliocentric position.
    if (state->view_mode == viewing::on_earth) {
        *ra = body->ra;
        *dec = body->dec;
    } else {
        get_oev_lookangle(state, body->helio_l, body->helio_b, body->helio_r, ra, dec);
    }
    return true;
}

// The Messier list comes first, so an object matched in both lists takes its place from there.
bool search_deep_sky(const char* name, double* ra, double* dec)
{
    for (int slot : {kMessierSlot, kNgcSlot}) {
        if (const Dso_str* dso = search_dso_list(Vt_lists[slot], name)) {
            rect_to_sphere(dso->x, dso->y, dso->z, ra, dec);
            return true;
        }
    }
    return false;
}

void upper_case(char* text)
{
    for (; *text; ++text)
        *text = char(std::toupper(static_cast<unsigned char>(*text)));
}

// The designation with its Greek letters written out and its blanks removed begins with the
// sought text (its letters alone when it held a Greek letter other than alpha), or its letters
// alone are the sought text.
bool designation_matches(const Star_pi_txt_str& star, const char* text, size_t length)
{
    // Eight leading blanks mean the star has no designation to compare.
    if (std::strncmp(star.designation, "        ", 8) == 0)
        return false;
    // Three times the text length, since a Greek letter grows when written out as a word.
    char designation[kStarTextMax * 3 + 1] = {};
    const int greek = substitute_greek_char(star.designation, designation, sizeof designation);
    upper_case(designation);
    if (greek != 0)
        strip_numbers(designation);
    strip_blanks(designation);
    // Only the sought length is compared, so "61CYG" and the shorter "61CY" both match a
    // designation stripped to "61CYG".
    if (std::strncmp(designation, text, length) == 0)
        return true;
    // Second chance without digits, this time on the whole text: "CYG" matches "61CYG", but "CY"
    // does not.
    strip_numbers(designation);
    return std::strcmp(designation, text) == 0;
}

// Number modes ignore the text and name mode ignores the number. An unknown mode matches no star,
// so find_star would then read to the end of the file.
bool star_matches(const Star_pi_txt_str& star, long mode, const char* text, size_t length, long number)
{
    switch (mode) {
    case kStarByHd: return star.hd_number == std::uint32_t(number);
    case kStarBySao: return star.sao_number == std::uint32_t(number);
    case kStarByName: return designation_matches(star, text, length);
    default: return false;
    }
}

// Picks the folder by `where`: 3 and 1 each prefer a volume from Devs if it is present and fall
// back to a folder from Dirs; with other values the file name is used as given.
std::string star_file_path(const char* file, long where)
{
    if (where == 3)
        return std::string(vol_existsX(Devs[1]) ? Devs[1] : Dirs[kDirStarData]) + file;
    if (where == 1)
        return std::string(vol_existsX(Devs[2]) ? Devs[2] : Dirs[12]) + file;
    return file;
}

// Reads the records five at a time until the sought star; false at the end of the file or
// when the space bar is held.  Only whole records are looked at.
bool find_star(long fd, long mode, const char* text, long number, Star_pi_txt_str* found)
{
    const size_t length = std::strlen(text);
    unsigned char block[kStarRecordSize * kStarsPerRead];
    for (long index = 0;; index += kStarsPerRead) {
        // Checked once per block, before the read. Giving up looks the same to the caller as not
        // finding the star.
        if (is_key_pressedX(kSpaceBar))
            return false;
        // The position is set afresh for each block from the record index, so the second block
        // starts five records past the header.
        lseekX(fd, kStarFileHeader + index * kStarRecordSize, -1);
        long got = readX(fd, block, long(sizeof block));
        // Integer division drops a partial record at the end of the file, and a failed read counts
        // as no records, which ends the loop.
        long records = got > 0 ? got / kStarRecordSize : 0;
        if (records == 0)
            return false;
        for (long k = 0; k < records; ++k) {
            Star_pi_txt_str star;
            decode_star_record(block + k * kStarRecordSize, &star);
            if (star_matches(star, mode, text, length, number)) {
                *found = star;
                return true;
            }
        }
    }
}

// "NGC 7000", "m 31", "HD 48915": letters, blanks, then digits.  The letters and the digits
// without the blanks go to *compact ("NGC7000"), the letters alone to *prefix.
bool catalogue_number(const char* name, std::string* prefix, std::string* compact)
{
    // In "NGC 7000" the letters end at index 3 and the digits start at index 4; in "NGC7000" both
    // are 3. The outputs are written only on success.
    const std::string text = name;
    const size_t letters = text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // Refuses a name that starts with something other than a letter, and one that is empty or all
    // letters, such as "Orion".
    if (letters == 0 || letters == std::string::npos)
        return false;
    const size_t digits = text.find_first_not_of(' ', letters);
    // Everything after the blanks must be digits, so "M 31a", "NGC-7000" and "NGC " are all
    // refused.
    if (digits == std::string::npos || text.find_first_not_of("0123456789", digits) != std::string::npos)
        return false;
    *prefix = text.substr(0, letters);
    *compact = *prefix + text.substr(digits);
    return true;
}

}  // namespace

// Returns a pointer to the list's own record, not a copy. A record with id 0 ends the whole search
// here, whereas in search_dso_list it ends only the current buffer.
Sky_text_str* search_skytext_list(dNode* list, const char* name)
{
    if (!list || !name)
        return nullptr;
    // The call with 1 hands over the sought name; later calls with 0 test texts against it. No
    // other pattern search may start between them.
    match_patternX(name, 1);
    for (auto* buffer = static_cast<Sky_text_buff*>(list->data); buffer; buffer = buffer->next) {
        for (Sky_text_str& record : buffer->records) {
            if (record.id == 0)
                return nullptr;
            if (record.text && match_patternX(record.text, 0))
                return &record;
        }
    }
    return nullptr;
}

Dso_str* search_dso_list(dNode* list, const char* name)
{
    if (!name)
        return nullptr;
    match_patternX(name, 1);
    // Two levels: each node carries its own chain of buffers. An empty list simply skips the loop.
    for (dNode* node = list; node; node = node->next) {
        for (auto* buffer = static_cast<Dso_buff*>(node->data); buffer; buffer = buffer->next) {
            for (Dso_str& dso : buffer->records) {
                if (dso.id == 0)
                    break;
                if (dso_matches(dso))
                    return &dso;
            }
        }
    }
    return nullptr;
}

// Compares whole names rather than patterns. The record at list->data is a head and is not
// compared; the search starts at the one after it. This is the only search that sets *fov.
long search_user_search_list(dNode* list, const char* name, double* ra, double* dec, double* fov)
{
    if (!list || !list->data || !name)
        return 0;
    for (const Search_str* record = static_cast<const Search_str*>(list->data)->next; record; record = record->next) {
        if (record->name && lstrcmp(record->name, name) == 0) {
            *ra = record->ra;
            *dec = record->dec;
            *fov = record->fov;
            return 1;
        }
    }
    return 0;
}

Orbit_str* search_ss_list(dNode* list, const char* name, long flags)
{
    if (!list || !name)
        return nullptr;
    // Labels are compared with the name as unlocalize_name returns it, not as it was passed in.
    match_patternX(unlocalize_name(name), 1);
    // The list's first node is its head and holds no body, so the walk starts at the next one.
    for (dNode* node = list->next; node; node = node->next) {
        auto* body = static_cast<Orbit_str*>(node);
        if (!body->label || !match_patternX(body->label, 0))
            continue;
        // A switched-off body is still returned; the message only explains why it is not shown.
        // Callers that merely look a name up pass kSearchNoWarning.
        if (!body->enabled && !(flags & kSearchNoWarning))
            tell(State, "%s %s, %s", body->label, message_line(kHiddenLine1), message_line(kHiddenLine2));
        return body;
    }
    return nullptr;
}

Orbit_str* search_isat_list(State_str* state, dNode* list, const char* name)
{
    if (!list || !name)
        return nullptr;
    // jd100 counts hundredths of a day, so 245154500 gives day 2451545.
    const std::int32_t day = state->gmt_date.jd100 / 100;
    match_patternX(name, 1);
    for (dNode* node = list->next; node; node = node->next) {
        Orbit_str* first = nullptr;
        // A spacecraft is matched by the label of the orbit segment get_orbit gives for the
        // current day; with no segment for that day it is passed over.
        Orbit_str* segment = get_orbit(node, kSpacecraftSlot, day, &first);
        if (segment && segment->label && match_patternX(segment->label, 0))
            return segment;
    }
    return nullptr;
}

// Only the first three letters count, and only the first may be in either case: "Sun" and "sun"
// pass, "SUN" does not until search_typed_name retries in lower case.
bool names_the_sun(const char* name)
{
    return name && (name[0] == 'S' || name[0] == 's') && std::strncmp(name + 1, "un", 2) == 0;
}

bool names_the_moon(const char* name)
{
    return name && (name[0] == 'M' || name[0] == 'm') && std::strncmp(name + 1, "oon", 3) == 0;
}

// The flags do not reach the spacecraft search, which shows no message of its own.
Orbit_str* search_all_ss_lists(State_str* state, const char* name, long flags)
{
    if (Orbit_str* body = search_ss_list(Vt_lists[kGenObjectsSlot], name, flags))
        return body;
    if (Orbit_str* body = search_ss_list(Vt_lists[kPlanetsSlot], name, flags))
        return body;
    return search_isat_list(state, Vt_lists[kSpacecraftSlot], name);
}

// Off the Earth the Sun, the Moon and the bodies are where the viewpoint sees them.
long search_for_object(State_str* state, const char* name, double* ra, double* dec, double* fov)
{
    *ra = kNotFoundRa;
    *dec = 0;
    // Each path returns 0, so the result is in *ra alone: it stays at kNotFoundRa unless a search
    // finds a place, and search_typed_name reads a negative value as not found.
    if (!name)
        return 0;
    // The user's own entries come first and so override the other lists. They also bring a field
    // of view; later matches leave *fov as the caller set it.
    if (search_user_search_list(Vt_lists[kUserSearchSlot], name, ra, dec, fov) ||
        search_user_search_list(Vt_lists[kGalaxySearchSlot], name, ra, dec, fov))
        return 0;
    // Must precede the Sun and Moon tests, which look only at a name's first letters and would
    // claim longer names held in these lists.
    if (search_text_lists(name, ra, dec))
        return 0;
    const bool on_earth = state->view_mode == viewing::on_earth;
    if (names_the_sun(name)) {
        if (on_earth) {
            *ra = state->sun_ra;
            *dec = state->sun_dec;
        } else {
            // The Sun is the origin of heliocentric coordinates, hence the zeros.
            get_oev_lookangle(state, 0, 0, 0, ra, dec);
        }
        return 0;
    }
    if (names_the_moon(name)) {
        if (on_earth) {
            *ra = state->moon_ra;
            *dec = state->moon_dec;
        } else {
            get_oev_lookangle(state, state->moon_helio_lon, state->moon_helio_lat, state->moon_helio_dist, ra, dec);
        }
        return 0;
    }
    if (search_bodies(state, name, ra, dec))
        return 0;
    // The result can be ignored because a miss leaves *ra at kNotFoundRa.
    search_deep_sky(name, ra, dec);
    return 0;
}

bool find_star_place(long window, const char* text, long mode, const char* file, long where, double* ra, double* dec)
{
    if (!text || !text[0] || !file)
        return false;
    char sought[kStarTextMax + 1] = {};
    // Copies at most 20 characters; the zeroed extra byte keeps the text terminated.
    std::strncpy(sought, text, kStarTextMax);
    long fd = openfileX(star_file_path(file, where).c_str(), 0, nullptr, 0);
    if (fd < 0)
        return false;
    // Text that does not start with a number gives 0, which is refused for the two number modes.
    // The file is already open here, so this exit has to close it.
    const long number = std::atol(sought);
    if ((mode == kStarByHd || mode == kStarBySao) && number == 0) {
        closeX(fd);
        return false;
    }
    // Brings the sought text to the same form designation_matches gives each star's designation:
    // upper case, no blanks.
    upper_case(sought);
    strip_crud(sought, kStarTextMax);
    strip_blanks(sought);
    zz(1);
    dump_messageX(window, kBusyMessage);
    Star_pi_txt_str star;
    // `star` is filled only on success, so `found` must be tested before its angles are read.
    // zz(0) and closeX have to run either way.
    bool found = find_star(fd, mode, sought, number, &star);
    zz(0);
    closeX(fd);
    if (!found)
        return false;
    *ra = star.ra_mdeg / kStarAngleUnit / kDegreesPerRadian;
    *dec = star.dec_mdeg / kStarAngleUnit / kDegreesPerRadian;
    return true;
}

// The combined search for the name as typed, then in lower case, then, for a catalogue number
// written with blanks, without them.
void search_typed_name(State_str* state, const char* name, double* ra, double* dec, double* fov)
{
    search_for_object(state, name, ra, dec, fov);
    if (*ra >= 0)
        return;
    char lower[kLowerCaseMax + 1] = {};
    for (int i = 0; i < kLowerCaseMax && name[i]; ++i)
        lower[i] = char(std::tolower(static_cast<unsigned char>(name[i])));
    // This call resets *ra first, so the test below reflects the lower-case search alone.
    search_for_object(state, lower, ra, dec, fov);
    std::string prefix, compact;
    // "NGC 7000" is retried as "NGC7000". A name already without blanks equals its compact form
    // and is not searched again.
    if (*ra < 0 && catalogue_number(name, &prefix, &compact) && compact != name)
        search_for_object(state, compact.c_str(), ra, dec, fov);
}

bool find_star_number_place(long window, const char* name, double* ra, double* dec)
{
    std::string prefix, compact;
    if (!catalogue_number(name, &prefix, &compact))
        return false;
    // Upper-casing keeps the length, so prefix.size() still marks where the digits begin in
    // compact: "hd 48915" gives mode kStarByHd and the text "48915".
    upper_case(prefix.data());
    const long mode = prefix == "HD" ? kStarByHd : prefix == "SAO" ? kStarBySao : 0;
    return mode && find_star_place(window, compact.c_str() + prefix.size(), mode, kCatalogueStarFile, 1, ra, dec);
}

// Returns the id of the body the viewpoint is on, or -1 when it is off the Earth and unattached or
// its name is not found. In that case name_out is not written, so callers should clear it first;
// it needs room for 20 bytes.
long what_object_are_we_on(State_str* state, char* name_out)
{
    long id = -1;
    const char* name = nullptr;
    if (state->view_mode == viewing::on_earth) {
        id = Earth_id;
        name = "Earth";
    } else if (flag_on(state->flags, flag::vp_attached)) {
        // One byte longer than the record's field, which may fill all 20 bytes without a
        // terminating zero.
        char vp_name[sizeof state->vp_name + 1] = {};
        std::memcpy(vp_name, state->vp_name, sizeof state->vp_name);
        if (Orbit_str* body = search_all_ss_lists(state, vp_name, kSearchNoWarning)) {
            id = body->id;
            name = body->label;
        } else if (names_the_moon(vp_name)) {
            id = 2;
            name = "Moon";
        } else if (names_the_sun(vp_name)) {
            id = 1;
            name = "Sun";
        }
    }
    if (name_out && name) {
        std::strncpy(name_out, name, kNameCompare - 1);
        name_out[kNameCompare - 1] = 0;
    }
    return id;
}

// Compares whole names without regard to case: on the Earth, "earth" gives 1 and "Ear" gives 0,
// because its end meets the "t". An id below 1 counts as being on no object.
long are_we_on_object(State_str* state, const char* name)
{
    if (!name)
        return 0;
    char body[kNameCompare + 1] = {};
    if (what_object_are_we_on(state, body) < 1)
        return 0;
    for (int i = 0; i < kNameCompare; ++i) {
        if (std::tolower(static_cast<unsigned char>(name[i])) != std::tolower(static_cast<unsigned char>(body[i])))
            return 0;
        if (!name[i])
            return 1;
    }
    return 1;
}
