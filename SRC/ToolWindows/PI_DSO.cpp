// The deep-sky information window and the view-list file.  Owns Dso_object_name, View_image,
// View_file, View_infile and the filling's re-entry flag.
#include "ToolWindows/PI_DSO.h"

#include "Catalogues/FIO.h"
#include "Catalogues/FIO_SKY.h"
#include "Catalogues/INIT_MESSAGES.h"
#include "Catalogues/LISTS.h"
#include "Catalogues/STATE.h"
#include "Help/HELP.h"
#include "MacSrc/MYUTILS.h"
#include "MacSrc/STUBS_DIALOGS.h"
#include "ToolWindows/FSI.h"
#include "ToolWindows/PI.h"
#include "ToolWindows/PI_PLANET.h"
#include "Toolbox/Debug.h"
#include "Toolbox/Dialogs.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/COMPLIBX_TEXT.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/GUIMISCX_TEXTVIEW.h"
#include "WindowSystem/IMAGEX.h"

#include <algorithm>
#include <cstring>
#include <string>

// Fills a deep-sky object's window from fixed-size records in per-class data files and handles its
// buttons. An id first selects a class file and then a record in it. The decoded record supplies
// the title, the global Ra and Dec, the static items, the small picture and the names under which
// notes and the large picture are looked up. Those names stay in globals, so a later button press
// acts on the object filled last. Stepping changes Dso_id_num and fills again in the same window,
// wrapping round the loaded Messier and NGC lists. The view-list file at the end is independent of
// this path.
char Dso_object_name[32] = {};
char View_image[64] = {};
char View_file[64] = {};
FILE* View_infile = nullptr;

namespace {

constexpr Info_separator kSeparators[] = {
    {7, false}, {12, false}, {14, false}, {11, true}, {13, true}, {16, false}, {17, false}, {18, true}, {19, true},
};

// A data file is a 6-byte header followed by records of 28 bytes without gaps; the field offsets
// in decode_dso_record add up to this size.
constexpr long kRecordSize = 28;
constexpr long kHeaderSize = 6;
constexpr long kDataFileType = 10;
constexpr long kLastMessierRange = 60199;
// Stored right ascension and declination are 16-bit integers that become radians on division: ra
// 6283 gives 3.1415, dec -2500 gives -0.5.
constexpr double kRaScale = 2000, kDecScale = 5000;
constexpr long kPictureFlags = 21;
constexpr int kNotesTitle = 156;
constexpr long kLargePictureFlags = 2;

// The class files by first-id entry: class index (Dso_types) and the files' name part.
struct Class_file {
    int class_index;
    const char* part;
};
// Indexed by the entry class_entry returns, so the order must match the first eight Dso_ids. Both
// halves name the same four parts; the id range chooses between the "mess" and "dso_" files. The
// class index is a separate numbering: entry 3 is class 1.
constexpr Class_file kClassFiles[8] = {{0, "pneb"}, {2, "gala"}, {3, "sclu"}, {1, "bneb"},
                                       {0, "pneb"}, {2, "gala"}, {3, "sclu"}, {1, "bneb"}};

// Message-table lines that sprintf2 takes as format strings; the arguments at each call must match
// the line's conversions in number and type. kFormatNot serves both a clear naked-eye flag and a
// missing brightness.
enum Dso_format : long {
    kFormatRiseSet = 497,
    kFormatNoRiseSet = 498,
    kFormatSize = 499,
    kFormatMagnitude = 500,
    kFormatClass = 501,
    kFormatYes = 502,
    kFormatNot = 503,
    kFormatBrightness = 504,
};
enum Dso_label : int {
    kLabelMagnitude = 79,
    kLabelSize = 80,
    kLabelNakedEye = 82,
    kLabelBrightness = 83,
    kLabelClass = 86,
};

// 39 to 42 receive the values in fill_position; 25 to 28 are never written here, only shown and
// hidden with them.
constexpr short kRiseSetItems[] = {25, 26, 27, 28, 39, 40, 41, 42};
constexpr short kNoRiseSetItem = 34;

// The data record of one object, its numbers in this machine's order.
struct Dso_record {
    std::uint16_t number;
    std::int16_t ra, dec, magnitude, unused;
    std::uint8_t catalogue;
    char size[10];
    char kind[7];
    std::uint8_t naked_eye;
    std::uint8_t brightness;
};

// Only the 16-bit numbers depend on byte order; the rest is copied as bytes. The texts fill 9 of
// 10 and 6 of 7 characters, so the zeroed last byte ends them even when the file's field is full.
// The number is made unsigned so that values above 32767 stay positive.
Dso_record decode_dso_record(const unsigned char* bytes, long swap)
{
    Dso_record r{};
    r.number = std::uint16_t(field_i16(bytes, swap));
    r.ra = field_i16(bytes + 2, swap);
    r.dec = field_i16(bytes + 4, swap);
    r.magnitude = field_i16(bytes + 6, swap);
    r.unused = field_i16(bytes + 8, swap);
    r.catalogue = bytes[10];
    std::memcpy(r.size, bytes + 11, 9);
    std::memcpy(r.kind, bytes + 20, 6);
    r.naked_eye = bytes[26];
    r.brightness = bytes[27];
    return r;
}

// The first-id entry of the class file holding `id`: the highest at or below it; -1 for none
// or for the entries past the class files.
int class_entry(long id)
{
    // Searching from the top makes the first match the range containing the id, which relies on
    // Dso_ids ascending. An id past the last object of a range still yields that range.
    for (int e = kDsoIdCount - 1; e >= 0; --e)
        if (Dso_ids[e] <= id)
            return e < 8 ? e : -1;
    return -1;
}

// `entry` must be 0 to 7, as it indexes kClassFiles unchecked. *record is written only after a
// complete read, so a failure leaves it as it was.
bool read_dso_record(long id, int entry, Dso_record* record)
{
    const char* format = id <= kLastMessierRange ? "%smess%s.txt" : "%sdso_%s.txt";
    char path[300];
    std::snprintf(path, sizeof path, format, Dirs ? Dirs[kDirDso] : "", kClassFiles[entry].part);
    const long fd = openfileX(path, 0, nullptr, 0);
    if (fd < 0)
        return false;
    long swap = 0;
    if (!verify_bin_file(fd, path, kDataFileType, 1, &swap))
        return false;
    unsigned char bytes[kRecordSize];
    // The record's place follows from its distance to the range's first id: an id two above it
    // starts at byte 6 + 28 * 2 = 62. A short read counts as failure.
    const bool read = lseekX(fd, kHeaderSize + kRecordSize * (id - Dso_ids[entry]), -1) >= 0 &&
                      readX(fd, bytes, kRecordSize) == kRecordSize;
    closeX(fd);
    if (read)
        *record = decode_dso_record(bytes, swap);
    return read;
}

// The index comes straight from a byte of the record; one outside the table falls back to the
// first prefix.
const char* catalogue_prefix(int index)
{
    return index >= 0 && index < kCatalogCount ? Catalogs[index] : Catalogs[0];
}

// Hiding an item erases its place, and the line for an object that does not rise or set lies
// over the rise rows' labels: whatever goes is hidden first, and what stays is drawn after it.
void show_rise_set_items(long window, bool shown)
{
    if (!shown) {
        for (short item : kRiseSetItems)
            hide_gadgetX(window, item, 0);
        hide_gadgetX(window, kNoRiseSetItem, 1);
        return;
    }
    hide_gadgetX(window, kNoRiseSetItem, 0);
    for (short item : kRiseSetItems) {
        hide_gadgetX(window, item, 0);
        hide_gadgetX(window, item, 1);
    }
}

// Builds one text, the position followed by the rise and set lines, then cuts it into items. Ra
// and Dec must already hold the object's place. Away from the Earth nothing is appended and the
// rise rows are hidden.
void fill_position(State_str* state, long window, char* text)
{
    // The returned text belongs to the caller and is freed once copied; a null result becomes an
    // empty text.
    char* position = fill_in_position_data(state, Ra, Dec);
    std::snprintf(text, kPositionTextSize, "%s", position ? position : "");
    free_X(position);
    if (state->view_mode == viewing::on_earth) {
        char rise[256] = "", set[256] = "";
        const bool both = calc_rise_set_formatted(state, Ra, Dec, rise, set) != 0;
        const size_t used = std::strlen(text);
        if (both)
            sprintf2(text + used, kFormatRiseSet, rise, set);
        else
            sprintf2(text + used, kFormatNoRiseSet, rise);
        show_rise_set_items(window, both);
    } else {
        show_rise_set_items(window, false);
    }
    NewlineToCR(text);
    // `at` carries the reading place from field to field, so the order of these calls must follow
    // the text: four whole lines, then two lines holding two values each, split at the comma. That
    // is why 39 is followed by 41 and not by 40.
    long at = 0;
    for (short item : {35, 36, 37, 38})
        at = text_into_item(window, item, text, at, '\r');
    at = text_into_item(window, 39, text, at, ',');
    at = text_into_item(window, 41, text, at, '\r');
    at = text_into_item(window, 40, text, at, ',');
    text_into_item(window, 42, text, at, '\r');
}

// Overwrites `text` from its start, so whatever it held must already be in its items. Only the
// part after the first colon reaches the item.
template <typename... Args>
void line_into_item(long window, short item, char* text, long format, Args... args)
{
    sprintf2(text, format, args...);
    NewlineToCR(text);
    text_into_item(window, item, text, 0, '\r');
}

// A text field of the record, shown only when it is longer than 2 characters.
void text_field_into_item(long window, short item, char* text, long format, int label, const char* field)
{
    // The empty text also wipes the value left by the object shown before.
    if (std::strlen(field) > 2)
        line_into_item(window, item, text, format, message_line(label), field);
    else
        set_static_text_itemX(window, item, "", 0);
}

void fill_object_data(long window, const Dso_record& r, char* text)
{
    // Magnitude and brightness are stored in tenths: 85 shows as 8.5. A brightness of 0 means no
    // value and takes the other format.
    line_into_item(window, 43, text, kFormatMagnitude, message_line(kLabelMagnitude), r.magnitude / 10.0);
    text_field_into_item(window, 44, text, kFormatSize, kLabelSize, r.size);
    text_field_into_item(window, 45, text, kFormatClass, kLabelClass, r.kind);
    line_into_item(window, 46, text, r.naked_eye ? kFormatYes : kFormatNot, message_line(kLabelNakedEye));
    if (r.brightness)
        line_into_item(window, 47, text, kFormatBrightness, message_line(kLabelBrightness), r.brightness / 10.0);
    else
        line_into_item(window, 47, text, kFormatNot, message_line(kLabelBrightness));
}

void show_small_picture(long window, const char* name)
{
    Rect frame{};
    if (!get_dlg_item_rect(window_dialog(window), dso_item::picture, &frame))
        return;
    const std::string folder = Dirs ? Dirs[kDirDsoImages] : "";
    Rect rect = frame;
    // The loader gets the rectangle by pointer, so the second attempt starts again from the
    // untouched frame.
    if (!load_and_show_image_rectX(window, (folder + name + ".SPI").c_str(), &rect, kPictureFlags)) {
        rect = frame;
        load_and_show_image_rectX(window, (folder + "no_img.SPI").c_str(), &rect, kPictureFlags);
    }
}

// The button's state and Dso_object_name change together: an empty name means no notes, and
// dso_pidat_item tests it before opening the text.
void offer_notes(long window, const char* name)
{
    const std::string path = std::string(Dirs ? Dirs[kDirDsoComments] : "") + name + ".cmt";
    if (file_existsX(nullptr, nullptr, path.c_str())) {
        ghost_gadgetX(window, pidat_item::notes, 1);
        std::snprintf(Dso_object_name, sizeof Dso_object_name, "%s", name);
    } else {
        ghost_gadgetX(window, pidat_item::notes, 0);
        Dso_object_name[0] = 0;
    }
}

// The highest id of the deep-sky list in `slot` as loaded; 0 when it holds none.
long last_dso_id(int slot)
{
    long last = 0;
    // The walk starts at the node after the list's head. A zero id ends the used part of one
    // buffer only; the following buffers are still searched, and taking the maximum makes their
    // order irrelevant.
    for (dNode* node = Vt_lists[slot] ? Vt_lists[slot]->next : nullptr; node; node = node->next)
        for (auto* buffer = static_cast<Dso_buff*>(node->data); buffer; buffer = buffer->next)
            for (const Dso_str& dso : buffer->records) {
                if (dso.id == 0)
                    break;
                last = std::max(last, long(dso.id));
            }
    return last;
}

}  // namespace

// Fills from Dso_id_num, so a repaint shows the object last stepped to.
void build_dso_window(State_str* state, long window)
{
    if (!redraw_info_window(window, kSeparators))
        return;
    display_dso_pidat(state, window, Dso_id_num);
    highlight_buttonX(window, pidat_item::close);
}

// Returns 1 when filled, and 0 when a filling is already running, the window is closed, or the id,
// memory or record fails; the title and items then stay as they were.
long display_dso_pidat(State_str* state, long window, long id)
{
    static bool filling = false;
    // Guards against a call arriving while the items are being filled. Every exit after this point
    // must clear the flag, or the window would never fill again.
    if (filling)
        return 0;
    filling = true;
    const int entry = class_entry(id);
    Dso_record r{};
    auto* text = static_cast<char*>(mallocX(kPositionTextSize, "cEditBuf", 1));
    // The order matters: a negative entry must stop the test before read_dso_record uses it as an
    // index.
    if (!win_open(window) || entry < 0 || !text || !read_dso_record(id, entry, &r)) {
        free_X(text);
        filling = false;
        return 0;
    }
    const int class_index = kClassFiles[entry].class_index;
    char title[128], name[32];
    std::snprintf(title, sizeof title, "%s%d, %-25s", catalogue_prefix(r.catalogue), int(r.number),
                  Dso_types[class_index] ? Dso_types[class_index] : "");
    set_window_titleX(window, title);
    // Set before fill_position, which reads them; the centre button later uses the same pair.
    Ra = r.ra / kRaScale;
    Dec = r.dec / kDecScale;
    fill_position(state, window, text);
    r.size[9] = r.kind[6] = 0;
    fill_object_data(window, r, text);
    std::snprintf(name, sizeof name, "%s%d", catalogue_prefix(r.catalogue), int(r.number));
    show_small_picture(window, name);
    offer_notes(window, name);
    std::snprintf(View_image, sizeof View_image, "dso:%s.pict", name);
    toggle_movie_view_gad_as_needed(window, View_image);
    free_X(text);
    filling = false;
    return 1;
}

// Ids run through two separate ranges. Stepping below the first Messier id wraps to the last NGC
// one, and landing in the gap between the ranges jumps back to the last loaded Messier object.
long previous_dso_id(long id)
{
    const long last_messier = last_dso_id(kMessierSlot), last_ngc = last_dso_id(kNgcSlot);
    long previous = id - 1;
    if (previous < kFirstMessierId)
        previous = last_ngc;
    else if (previous > last_messier && previous < kFirstNgcId)
        previous = last_messier;
    return previous;
}

// The mirror of previous_dso_id: past the last NGC id it wraps to the first Messier one, and from
// the gap it moves on to the first NGC id.
long next_dso_id(long id)
{
    const long last_messier = last_dso_id(kMessierSlot), last_ngc = last_dso_id(kNgcSlot);
    long next = id + 1;
    if (next > last_ngc)
        next = kFirstMessierId;
    else if (next > last_messier && next < kFirstNgcId)
        next = kFirstNgcId;
    return next;
}

namespace {

// The object's large picture in the picture window; the window's own redraw shows it when the
// request came as a gadget.
void show_large_picture(State_str* state, bool from_host)
{
    const std::string path = std::string(Dirs[kDirInfo]) + View_image;
    const long picture_window = win::image + gFSIFull;
    // The path is set before the window opens, because opening can already draw the picture.
    set_fsi_imageX(path.c_str());
    open_windowX(state, picture_window, win::sky, kLargePictureFlags, View_image);
    if (from_host && Fsi_image && Fsi_image[0])
        show_fsi_pixX(state, picture_window, Fsi_image, nullptr);
}

}  // namespace

void dso_pidat_item(State_str* state, short item, bool from_host)
{
    constexpr long window = win::dso_data;
    switch (item) {
    case pidat_item::close: close_pidat_windows(state, window); break;
    case pidat_item::help: show_helpX(Help_page, 1, nullptr, 1); break;
    case pidat_item::notes:
        if (Dso_object_name[0]) {
            const std::string path = std::string(Dirs[kDirDsoComments]) + Dso_object_name + ".cmt";
            display_scroll_textX(state, win::sky, 300, 200, path.c_str(), nullptr, message_line(kNotesTitle), 7);
        }
        break;
    case pidat_item::centre: centre_on_shown_object(state, from_host); break;
    case pidat_item::previous:
    case pidat_item::next:
        // The id is stored before filling, so later steps and repaints continue from the new
        // object.
        Dso_id_num = item == pidat_item::previous ? previous_dso_id(Dso_id_num) : next_dso_id(Dso_id_num);
        display_dso_pidat(state, window, Dso_id_num);
        break;
    case dso_item::large_picture: show_large_picture(state, from_host); break;
    default: break;
    }
}

long process_dso_pidat_window(State_str* state, Message_str* message, long window)
{
    // The shared window, menu and key messages are taken first; only gadgets 1 to 6 and the
    // large-picture button go further. The result is 1 whether or not anything was done.
    if (!take_window_message(state, message, window, close_pidat_windows) && message->gadget >= pidat_item::close &&
        (message->gadget <= pidat_item::next || message->gadget == dso_item::large_picture))
        dso_pidat_item(state, message->gadget, false);
    return 1;
}

void show_view_image_list(State_str*, long, long, const char* name)
{
    if (View_infile)
        std::fclose(View_infile);
    // Cleared before the name is examined, so a null or empty name just closes the list and leaves
    // no stale pointer behind.
    View_infile = nullptr;
    if (name && name[0] && Dirs)
        View_infile = fopenX((std::string(Dirs[kDirInfo]) + name).c_str(), "r");
}

// Records the name in View_file, even for a window without such a button, then shows the button
// only when the picture exists in the info folder.
void toggle_movie_view_gad_as_needed(long window, const char* name)
{
    std::snprintf(View_file, sizeof View_file, "%s", name ? name : "");
    short item = 0;
    if (window == win::dso_data)
        item = dso_item::large_picture;
    else if (window == win::planet_data || window == win::sun_moon_data)
        item = 3;
    if (!item) {
        DebugCStr("What window is this?");
        return;
    }
    const bool exists =
        Dirs && name && name[0] && file_existsX(nullptr, nullptr, (std::string(Dirs[kDirInfo]) + name).c_str());
    hide_gadgetX(window, item, exists ? 1 : 0);
}
