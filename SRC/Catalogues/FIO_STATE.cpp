// Saved state files (see FIO_STATE.h): the writer, and the reader with its byte orders, its
// older layout and its merge rules.
#include "Catalogues/FIO_STATE.h"

#include "Astronomy/Dates.h"
#include "Catalogues/DamagedFiles.h"
#include "Catalogues/FIO.h"
#include "Catalogues/FIO_ORBITS.h"
#include "Catalogues/FIO_SKY.h"
#include "Catalogues/INIT_MESSAGES.h"
#include "Catalogues/LISTS.h"
#include "Catalogues/Requests.h"
#include "SkyDisplay/GeneralObjects.h"
#include "Toolbox/Types.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/GUICOREX_NUMBERS.h"
#include "WindowSystem/MISC_UTL.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

constexpr std::int16_t kStateFileType = 14;
constexpr std::int16_t kStateFileVersion = 1;
constexpr std::uint16_t kLayoutWord = 0x0102;
constexpr std::uint16_t kFullBody = 0x0100;
constexpr int kCurrentRevision = 2;
constexpr OSType kStateFileKind = FourCC("VTST");
constexpr long kSaveFlags = kOpenWrite | kOpenCreate | kOpenEmpty;

constexpr int kWrongTypeLine = 136;
constexpr const char* kWrongVersionText = "this is an OXR state file";
constexpr const char* kWrongVersionSecond = "you should be in the qel_states folder";

// An older file's 1328-byte body holds these pieces of the record; the bytes between them
// read as 0.
struct Body_piece {
    std::size_t offset;
    std::size_t length;
};
constexpr Body_piece kOlderPieces[] = {{0x000, 333}, {0x14e, 169}, {0x1f8, 372}, {0x37a, 454}};

// An object record's text: the kind letter, the file name and room for its end mark.
constexpr std::int32_t kObjectNameBuffer = 40;

constexpr Flag_bit kClearedByEveryLoad{2, 0x0100};
constexpr Flag_bit kKeptFromTheLiveRecord[] = {flag::toolbox_info, {4, 0x0800}, {6, 0x0400}, flag::expert_menus};

struct State_header {
    std::int16_t version = 0;
    std::uint16_t layout = 0;
    long swapped = 0;  // written by a little-endian writer
};

void put_u16(std::uint8_t* at, std::uint16_t value)
{
    at[0] = std::uint8_t(value >> 8);
    at[1] = std::uint8_t(value);
}

void put_i32(std::uint8_t* at, std::int32_t value)
{
    const auto bits = std::uint32_t(value);
    for (int i = 0; i < 4; ++i)
        at[i] = std::uint8_t(bits >> (24 - 8 * i));
}

// The header in whichever byte order gives the state file's type; false when neither does
// (*bytes_read tells an empty file).
bool read_header(long fd, State_header* header, long* bytes_read)
{
    std::uint8_t bytes[6];
    *bytes_read = readX(fd, bytes, 6);
    if (*bytes_read != 6)
        return false;
    for (long swap : {0L, 1L}) {
        if (field_i16(bytes, swap) == kStateFileType) {
            header->version = field_i16(bytes + 2, swap);
            header->layout = std::uint16_t(field_i16(bytes + 4, swap));
            header->swapped = swap;
            return true;
        }
    }
    return false;
}

// A layout this reader knows: the full or the older body, a revision up to the current one.
bool known_layout(std::uint16_t layout)
{
    return (layout & ~(kFullBody | 0xff)) == 0 && (layout & 0xff) <= kCurrentRevision;
}

bool within(double value, double low, double high)
{
    return std::isfinite(value) && value >= low && value <= high;
}

bool date_in_range(const Date_str& d)
{
    return d.year >= -4713 && d.year <= 9999 && d.month >= 1 && d.month <= 12 && d.day >= 0 && d.day <= 31 &&
           d.hour >= 0 && d.hour <= 23 && d.minute >= 0 && d.minute <= 59 && within(d.seconds, 0, 61) &&
           std::isfinite(d.ut_hours) && std::isfinite(d.day_number) && std::isfinite(d.gst) && std::isfinite(d.lst);
}

// The first field a load takes that is out of its range, or null: the enumerations and indexes,
// the dates, the observer's place, every angle of the view and the viewpoint within two turns (a
// latitude within a right angle), the field and the distances positive.  What no routine reads
// travels as it was.
const char* field_out_of_range(const State_str& s)
{
    constexpr double kTurns = 4 * M_PI, kRightAngle = M_PI / 2 + 1e-9, kFar = 1e12;
    const std::initializer_list<double> angles = {s.center_ra,     s.center_dec,   s.tilt_factor,  s.center_az,
                                                  s.center_alt,    s.saved_ra,     s.saved_dec,    s.vp_l,
                                                  s.vp_b,          s.hover_lon,    s.hover_lat,    s.limit_min_alt,
                                                  s.limit_max_alt, s.limit_min_az, s.limit_max_az, s.limit_min_ra,
                                                  s.limit_min_dec, s.limit_max_ra, s.limit_max_dec};
    const struct {
        const char* field;
        bool in_range;
    } checks[] = {
        {"frame_mode", s.frame_mode == sky_frame::equatorial || s.frame_mode == sky_frame::horizon},
        {"view_mode", s.view_mode == viewing::on_earth || s.view_mode == viewing::off_earth},
        {"time_format", s.time_format == 12 || s.time_format == 24},
        {"clock_step_unit", s.clock_step_unit >= 0 && s.clock_step_unit <= 6},
        {"hover_index", s.hover_index >= 0 && s.hover_index < Body_name_count},
        {"gmt_date", date_in_range(s.gmt_date)},
        {"local_date", date_in_range(s.local_date)},
        {"latitude", within(s.latitude, -kRightAngle, kRightAngle)},
        {"longitude", within(s.longitude, -kTurns, kTurns)},
        {"time_zone", within(s.time_zone, -24, 24)},
        {"an angle", std::all_of(angles.begin(), angles.end(), [](double a) { return within(a, -kTurns, kTurns); })},
        {"field_of_view", within(s.field_of_view, 1e-12, kTurns)},
        {"saved_fov", within(s.saved_fov, 0, kTurns)},
        {"vp_r", within(s.vp_r, 0, kFar)},
        {"hover_distance", within(s.hover_distance, 0, kFar)},
        {"au_grid_step", within(s.au_grid_step, 0, kFar)},
        {"height", within(s.height, -kFar, kFar)},
    };
    for (const auto& check : checks)
        if (!check.in_range)
            return check.field;
    return nullptr;
}

// The body into the image: whole, or the four pieces of the older layout.  False when the file
// ends before the body does.
bool read_body(long fd, const State_header& header, std::span<std::uint8_t, State_image_size> image)
{
    if (header.layout & kFullBody)
        return readX(fd, image.data(), long(image.size())) == long(image.size());
    for (const Body_piece& piece : kOlderPieces)
        if (readX(fd, image.data() + piece.offset, long(piece.length)) != long(piece.length))
            return false;
    return true;
}

// A little-endian writer's frame is 1 or 2 in its two lowest bits.
void mend_swapped_frame(State_str& loaded)
{
    if (loaded.frame_mode != sky_frame::equatorial && loaded.frame_mode != sky_frame::horizon)
        loaded.frame_mode = std::int16_t(loaded.frame_mode & 3);
}

template <std::size_t N>
void end_text(char (&text)[N])
{
    text[N - 1] = 0;
}

// What a load never takes from the file: the live record's sky window, pick buffers, printing
// handles, star count and four switches.
void keep_live_fields(const State_str& live, State_str& loaded)
{
    loaded.display = live.display;
    loaded.reserved_15a = live.reserved_15a;
    loaded.star_buff_head = live.star_buff_head;
    loaded.star_buff_cur = live.star_buff_cur;
    loaded.star_buff_count = live.star_buff_count;
    loaded.object_buff_head = live.object_buff_head;
    loaded.object_buff_cur = live.object_buff_cur;
    loaded.object_buff_count = live.object_buff_count;
    loaded.print_session = (State ? State : &live)->print_session;
    // The number of stars this run loaded, not the number another run's catalogue held.
    loaded.ic_star_count = live.ic_star_count;
    for (Flag_bit bit : kKeptFromTheLiveRecord)
        keep_switch(loaded.flags, live.flags, bit);
    clear_flag(loaded.flags, kClearedByEveryLoad);
}

const char* object_folder(char kind)
{
    switch (kind) {
    case 'a': return Dirs[kDirAsteroids];
    case 'c': return Dirs[kDirComets];
    case 's': return Dirs[kDirSpacecraft];
    default: return nullptr;
    }
}

// Reads up to `wanted` object records and loads each object; the number loaded.  A record too
// long for a file name ends the reading (what follows cannot be trusted); one of an unknown
// kind, or whose name would leave its folder, is passed over.
int load_object_records(State_str& loaded, long fd, const State_header& header, const char* path, int wanted)
{
    int count = 0;
    for (int i = 0; i < wanted; ++i) {
        std::uint8_t length_bytes[4];
        if (readX(fd, length_bytes, 4) != 4)
            break;
        const std::int32_t length = field_i32(length_bytes, header.swapped);
        if (length == 0)
            continue;
        if (length < 0 || length >= kObjectNameBuffer) {
            report_bad_file(path, "an object record is longer than a file name");
            break;
        }
        char name[kObjectNameBuffer] = {};
        if (readX(fd, name, length) != length)
            break;
        const char* folder = object_folder(name[0]);
        if (!folder) {
            report_bad_file(path, "an object record is of no known kind");
            continue;
        }
        if (name_stays_in_folderX(name + 1) && load_new_ss_object(&loaded, folder, name + 1))
            ++count;
    }
    return count;
}

// The file's objects in place of the loaded ones, or the loaded ones kept.
void take_objects(State_str& live, State_str& loaded, long fd, const State_header& header, const char* path, long flags)
{
    if (loaded.gen_object_count < 0)
        loaded.gen_object_count = 0;
    if (flags & kLoadKeepObjects) {
        // The objects that stay loaded stay counted, so that a later save lists them all.
        loaded.gen_object_count = live.gen_object_count;
    } else {
        unload_all_gen_ss_objects(&live, kGenObjectsSlot);
        unload_all_gen_ss_objects(&live, kSpacecraftSlot);
        const int wanted = loaded.gen_object_count;
        loaded.gen_object_count = std::int16_t(load_object_records(loaded, fd, header, path, wanted));
    }
    if (dNode* objects = Vt_lists[kGenObjectsSlot])
        ++objects->changes;
}

// A file that cannot be loaded is closed and said.  The start-up sky, which the shut-down would
// replace, is set aside (DamagedFiles.h) and said once instead.
long refuse_load(long fd, const char* path, long flags, File_problem problem, const std::string& said)
{
    closeX(fd);
    if (flags & kLoadStartup)
        set_aside_damaged_file(path, problem, File_outcome::standard_settings);
    else
        error_requesterX(State, said.c_str(), nullptr, kRequesterOkOnly, win::sky);
    return 0;
}

// "The file PATH cannot be used: what is wrong (the field)."
std::string bad_file_said(const char* path, File_problem problem, const char* field = nullptr)
{
    const std::string detail = field ? std::string(" (") + field + ")" : std::string();
    return std::string("The file ") + path + " cannot be used: " + message_line(int(problem)) + detail + ".";
}

// The object records of a list, in list order: the kind letter and the file name.
std::vector<std::string> object_records(long slot)
{
    std::vector<std::string> records;
    const dNode* head = (slot >= 0 && slot < kListSlots) ? Vt_lists[slot] : nullptr;
    for (const dNode* node = head ? head->next : nullptr; node; node = node->next) {
        const std::string file(node->file, strnlen(node->file, sizeof node->file));
        if (file.empty())
            continue;
        const char kind = node->kind == 3 ? 'a' : node->kind == 2 ? 'c' : 's';
        records.push_back(kind + file);
    }
    return records;
}

}  // namespace

std::array<std::uint8_t, State_file_head_size> state_file_head(const State_str& state)
{
    std::array<std::uint8_t, State_file_head_size> head{};
    put_u16(head.data(), std::uint16_t(kStateFileType));
    put_u16(head.data() + 2, std::uint16_t(kStateFileVersion));
    put_u16(head.data() + 4, kLayoutWord);
    write_state_image(state, std::span<std::uint8_t, State_image_size>(head.data() + 6, State_image_size));
    return head;
}

long save_gen_objects_to_state(State_str*, long fd, long slot)
{
    if (slot < 0 || slot >= kListSlots || !Vt_lists[slot] || !Vt_lists[slot]->next)
        return 0;
    for (const std::string& record : object_records(slot)) {
        std::uint8_t length[4];
        put_i32(length, std::int32_t(record.size()));
        writeX(fd, length, 4);
        writeX(fd, record.data(), long(record.size()));
    }
    return 1;
}

long save_state(State_str* state, const char* name)
{
    std::vector<char> file(std::strlen(name) + 5);
    std::strcpy(file.data(), name);
    add_extension(file.data(), ".sta");
    const long fd = openfileX(file.data(), kSaveFlags, Devs ? Devs[8] : nullptr, kStateFileKind);
    if (fd < 0) {
        unable_to_save(file.data());
        return 0;
    }
    const auto head = state_file_head(*state);
    const bool written = writeX(fd, head.data(), long(head.size())) == long(head.size());
    save_gen_objects_to_state(state, fd, kGenObjectsSlot);
    save_gen_objects_to_state(state, fd, kSpacecraftSlot);
    // A write that fell short marks the file, and closing it then leaves the old file in place.
    const bool closed = closeX(fd) == noErr;
    if (!written || !closed) {
        unable_to_save(file.data());
        return 0;
    }
    return 1;
}

long read_state_file(State_str* state, const char* path, long flags, bool* older_revision)
{
    const long fd = openfileX(path, 0, Devs ? Devs[8] : nullptr, kStateFileKind);
    if (fd < 0) {
        if (flags & kLoadReportMissing)
            unable_to_open(path);
        return 0;
    }
    State_header header;
    long header_bytes = 0;
    if (!read_header(fd, &header, &header_bytes))
        return refuse_load(fd, path, flags, header_bytes == 0 ? File_problem::empty : File_problem::wrong_kind,
                           message_line(kWrongTypeLine));
    if (header.version != kStateFileVersion)
        return refuse_load(fd, path, flags, File_problem::wrong_kind,
                           std::string(kWrongVersionText) + "\r" + kWrongVersionSecond);
    if (!known_layout(header.layout))
        return refuse_load(fd, path, flags, File_problem::wrong_kind, bad_file_said(path, File_problem::wrong_kind));
    std::array<std::uint8_t, State_image_size> image{};
    if (!read_body(fd, header, image))
        return refuse_load(fd, path, flags, File_problem::partly_damaged,
                           std::string("The file ") + path + " cannot be used: the saved sky in it is cut short.");
    if (header.swapped)
        swap_little_endian_state_image(image);
    State_str loaded;
    read_state_image(image, loaded);
    if (header.swapped)
        mend_swapped_frame(loaded);
    if (const char* field = field_out_of_range(loaded))
        return refuse_load(fd, path, flags, File_problem::out_of_range,
                           bad_file_said(path, File_problem::out_of_range, field));
    end_text(loaded.user_obj_file);
    end_text(loaded.vp_name);

    keep_live_fields(*state, loaded);
    // The toolbox stays as the user has it; only the start-up sky shows or hides it.
    if (!(flags & kLoadStartup))
        keep_switch(loaded.flags, state->flags, flag::toolbox);
    if (!flag_on(state->flags, flag::dso_loaded) && flag_on(loaded.flags, flag::dso_loaded))
        init_dso_lists();
    if (flags & kLoadKeepTime) {
        get_system_date(state);
        loaded.gmt_date = state->gmt_date;
        loaded.local_date = state->local_date;
        loaded.time_zone = state->time_zone;
        loaded.zone_extra = state->zone_extra;
    }
    take_objects(*state, loaded, fd, header, path, flags);
    closeX(fd);
    *state = loaded;
    *older_revision = (header.layout & 0xff) != kCurrentRevision;
    return 1;
}
