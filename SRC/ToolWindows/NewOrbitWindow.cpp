// The orbit entry window and the orbit files it writes (see NewOrbitWindow.h).
#include "ToolWindows/NewOrbitWindow.h"

#include "Astronomy/AngleText.h"
#include "Astronomy/Angles.h"
#include "Astronomy/Dates.h"
#include "Catalogues/FIO.h"
#include "Catalogues/FIO_ORBITS.h"
#include "Catalogues/INIT_MESSAGES.h"
#include "Catalogues/LISTS.h"
#include "Catalogues/OrbitRecord.h"
#include "Catalogues/STATE.h"
#include "Catalogues/Search.h"
#include "MacSrc/MYUTILS.h"
#include "MacSrc/STUBS_CONTROLS.h"
#include "MacSrc/STUBS_PICTBUTTONS.h"
#include "SkyDisplay/GeneralObjects.h"
#include "SkyDisplay/STARWIN.h"
#include "SkyDisplay/SearchCentring.h"
#include "ToolWindows/FIO_XREF_WINDOW.h"
#include "Toolbox/Dialogs.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/ERRORX.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/GUIMISCX_FILES.h"
#include "WindowSystem/MAKEWINX.h"
#include "WindowSystem/MISC_UTL.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>

namespace {

// Reads the typed fields of the window into an Orbit_str, writes that record as a short text file
// and lets the ordinary loader read the file, so a typed orbit enters the sky the same way as a
// stored one. Try and Save share try_or_save: it collects the fields, chooses folder and file
// name, removes a loaded object of the same label, then calls save_orbit_info, which collects
// again before writing. load_orbit_into_window goes the other way, from file to fields. The fields
// are read from kWindow itself, so the window must exist while an orbit is collected or written,
// and the pop-up choices must already be in gOrbitSizeMenuChoice and gOrbitColorMenuChoice.
constexpr long kWindow = win::new_orbit;
constexpr double kTropicalYear = 365.2422;
constexpr double kGaussDegrees = 0.985609;  // degrees a day of a body at 1 AU
constexpr double kTwoPi = 6.283185307179586;
constexpr long kOrbitFileType = 12, kOrbitFileVersion = 2;
constexpr int kNameChars = 39;
constexpr long kNoFileMessage = 316;
constexpr long kNoFileNameLine = 315;
// Begins with kTemporaryPrefix, which is what keeps a tried orbit out of the comet and asteroid
// lists in save_orbit_info.
constexpr const char* kTryFile = "temporb.ast";
constexpr const char* kTemporaryPrefix = "temp";
constexpr long kListTitle = 192;
constexpr long kInstallPrompt = 324;
// An asteroid's mean anomaly written in place of 0: the loaders take a body with a mean anomaly
// of 0 for a comet.
constexpr double kLeastMeanAnomaly = 0.0000001;
// The years the date's arrows reach, and the days (with their fraction) a month can hold.
constexpr long kFirstYear = -4713, kLastYear = 9999;
// The upper bound is exclusive: day 31.99 is accepted, day 32 is not.
constexpr double kFirstDay = 1, kPastLastDay = 32;

constexpr short kAcrossLines[] = {8, 47, 49, 51, 53};
constexpr short kDownLines[] = {48, 50, 52, 54};
constexpr short kArrows[] = {kOrbYearLater, kOrbYearEarlier, kOrbMonthLater, kOrbMonthEarlier};
// The trace colour of each colour choice (1 to 7).
constexpr short kTraceColours[] = {67, 68, 70, 69, 12, 66, 0};

double edit_number(short item)
{
    return get_float_edit_valueX(kWindow, item);
}

std::string field_text(short item)
{
    const char* text = get_text_item_stringX(kWindow, item);
    return text ? text : "";
}

bool is_blank(const std::string& text)
{
    return text.find_first_not_of(" \t") == std::string::npos;
}

// The month of item 17: a number 1 to 12 or a month's name; 0 for anything else.
int typed_month()
{
    // A non-zero number decides at once, so 13 gives 0 without being looked up as a name; text
    // that reads as 0 goes on to the month names.
    const long number = get_int_edit_valueX(kWindow, kOrbMonth);
    if (number != 0)
        return number >= 1 && number <= 12 ? int(number) : 0;
    std::string text = field_text(kOrbMonth);
    const long named = get_month_number(text.data());
    return named >= 1 && named <= 12 ? int(named) : 0;
}

bool is_comet()
{
    return get_int_item_valueX(kWindow, kOrbComet) != 0;
}

// The loaded comet or asteroid of exactly this name, whatever the case.
bool object_loaded(const char* name)
{
    // A node without a prev link is passed over before its name is looked at.
    for (dNode* node = Vt_lists[kGenObjectsSlot]; node; node = node->next)
        if (node->prev && strcasecmp(node->name, name) == 0)
            return true;
    return false;
}

// Completes the size elements, with 0 meaning "not given". The order matters: the axis comes
// first, the motion is then made from the axis and the period from the motion. With a perihelion
// distance of 1 and an eccentricity of 0.5 the axis is 1 / 0.5 = 2, the motion 0.985609 / 2.828 =
// 0.3485 degrees a day and the period 360 / 0.3485 / 365.2422 = 2.83 years.
void derive_elements(Orbit_str* o)
{
    const bool ellipse = o->ecc < 1;
    if (o->axis == 0 && ellipse) {
        if (o->peri_dist != 0)
            o->axis = o->peri_dist / (1 - o->ecc);
        // Kepler's third law turned round: the axis is the 2/3 power of kGaussDegrees over the
        // motion. The record holds radians and the constant degrees, hence the conversion. A
        // motion of 0.985609 degrees gives an axis of 1.
        if (o->daily_motion != 0)
            o->axis = std::pow(std::pow(kGaussDegrees / (o->daily_motion * kDegreesPerRadian), 2), 0.33333);
    }
    if (o->daily_motion == 0 && ellipse) {
        // With no size given at all, the axis must still become non-zero, because the next
        // statement divides by it.
        if (o->axis == 0)
            o->axis = 0.1;
        o->daily_motion = kGaussDegrees / (o->axis * std::sqrt(o->axis)) / kDegreesPerRadian;
    }
    // A typed period is kept as it is and does not feed back into the axis or the motion.
    if (o->period == 0 && ellipse)
        o->period = kTwoPi / o->daily_motion / kTropicalYear;
    // A parabola has no finite axis or period, so even typed values are cleared here.
    if (o->ecc == 1)
        o->daily_motion = o->period = o->axis = 0;
}

// Angles leave the record in radians and are written in degrees. The date line is taken from the
// fields, because the record keeps the epoch only as a decimal year; the fields must therefore
// still hold what was collected. The line order and the order of the twelve elements must match
// the reads in load_orbit_into_window.
void write_orbit_file(FILE* file, const Orbit_str* o, long choice, int month)
{
    // The substitute is already in degrees, and with the seven decimals printed below it is the
    // smallest value that does not come out as zero. A comet's 0 is left alone.
    const double mean_anom = o->kind == 3 && o->mean_anom == 0 ? kLeastMeanAnomaly : o->mean_anom * kDegreesPerRadian;
    std::fprintf(file, "%ld %ld\n", kOrbitFileType, kOrbitFileVersion);
    std::fprintf(file, "%d\n", int(o->trace_colour));
    std::fprintf(file, "%s\n", o->label);
    // Choices 1 to 3 are stored as 0 to 2, the numbers load_orbit_into_window compares with.
    std::fprintf(file, "%ld\n", choice - 1);
    std::fprintf(file, "%ld %ld %lf\n", get_int_edit_valueX(kWindow, kOrbYear), long(month), edit_number(kOrbDay));
    std::fprintf(file, "%3.7lf %3.7lf %3.7lf %3.7lf %3.7lf %3.7lf %3.7lf %3.7lf %3.7lf %3.7lf %3.7lf %ld\n",
                 o->epoch_year, o->peri_long * kDegreesPerRadian, o->node * kDegreesPerRadian, o->period, o->axis,
                 o->ecc, o->incl * kDegreesPerRadian, o->peri_dist, o->daily_motion * kDegreesPerRadian, mean_anom,
                 o->arg_peri * kDegreesPerRadian, long(o->peri_time));
}

void set_number(short item, double value)
{
    char text[32];
    // Seven significant digits are about what a float holds, so a value read as 0.1 is shown as
    // 0.1 and not with its rounding tail.
    std::snprintf(text, sizeof text, "%.7g", value);
    set_static_text_itemX(kWindow, item, text, 0);
}

// The object list is set up first if it does not exist yet. The caller owns the record, which may
// be null, and gives it back through free_orbit_record.
Orbit_str* new_orbit_record()
{
    if (!Vt_lists[kGenObjectsSlot])
        init_orbit_trace_lists();
    return static_cast<Orbit_str*>(mallocX(long(sizeof(Orbit_str)), "orbit", 0));
}

void free_orbit_record(Orbit_str* orbit)
{
    if (!orbit)
        return;
    // The label is a separate allocation reached through the record, so it has to go first.
    free_X(orbit->label);
    free_X(orbit);
}

// Try (item 4) or save (item 5): the typed orbit written, loaded in place of any object of its
// name and centred on.
void try_or_save(State_str* state, bool save)
{
    Orbit_str* orbit = new_orbit_record();
    if (!orbit)
        return;
    const long choice = gOrbitSizeMenuChoice;
    // This first collection checks the input and supplies the kind and label from which folder and
    // file name are chosen. A refused Try ends silently; a refused Save shows a message.
    if (!collect_orbit_info(orbit, choice)) {
        if (save)
            error_requesterX(state, message_line(kNoFileMessage), nullptr, kRequesterOkOnly, win::sky);
        free_orbit_record(orbit);
        return;
    }
    const bool asteroid = orbit->kind == 3;
    const char* folder = save ? Dirs[asteroid ? kDirAsteroids : kDirComets] : Dirs[kDirGenOrbs];
    char file[64] = {};
    // Four bytes of the buffer are held back from unique_name for the ".orb" added below.
    if (!save)
        std::strcpy(file, kTryFile);
    else if (unique_name(orbit->label, file, ".orb", folder, sizeof file - 4))
        strip_ext(file);
    else {
        // The message depends on the cause: a label that cannot make a file name gets its own
        // line, any other failure the general one.
        error_requesterX(state, message_line(name_makes_file_name(orbit->label) ? kNoFileMessage : kNoFileNameLine),
                         nullptr, kRequesterOkOnly, win::sky);
        free_orbit_record(orbit);
        return;
    }
    // This has to come before save_orbit_info, which refuses a name that is still loaded; without
    // it a second Try of the same orbit would fail.
    if (search_all_ss_lists(state, orbit->label, 4))
        destroy_gen_ss_object(kGenObjectsSlot, kGenTracesSlot, orbit->label);
    const short colour = gOrbitColorMenuChoice;
    // Choice 5 takes entry 4, colour 12; a choice outside 1 to 7 gives 0. collect_orbit_info does
    // not touch trace_colour, so the value survives the second collection.
    orbit->trace_colour = colour >= 1 && colour <= 7 ? kTraceColours[colour - 1] : 0;
    add_extension(file, ".orb");
    // Loading is attempted only after the file has been written and closed without error.
    if (save_orbit_info(orbit, choice, folder, file) && load_new_ss_object(state, folder, file)) {
        center_object(state, 0, orbit->label, 0);
        refresh_display(state);
    }
    free_orbit_record(orbit);
}

// Item 3: an orbit file of the comet or asteroid list read into the fields.
void load_listed_orbit(State_str* state)
{
    // The comet or asteroid button of the window decides which list is offered and which folder
    // the file is read from.
    const long list = is_comet() ? kXrefComets : kXrefAsteroids;
    static char file[256];
    if (!get_xref_file_nameX(message_line(kListTitle), nullptr, file, ".orb", list))
        return;
    load_orbit_into_window(state, kWindow, file, xref_object_folder(list));
}

// The picked file copied into the folder of its kind under a name not used there yet, and listed.
void keep_installed_orbit(State_str* state, const char* path, const Orbit_str* object)
{
    const long list = object->kind == 3 ? kXrefAsteroids : object->kind == 4 ? kXrefSpacecraft : kXrefComets;
    if (xref_title_listed(list, object->label))
        return;
    const char* folder = xref_object_folder(list);
    std::string base = path;
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is kept.
    base = base.substr(base.find_last_of('/') + 1);
    // The name is shortened in place, which leaves the string's own length as it was; from here on
    // it must be read through c_str().
    strip_ext(base.data());
    char file[32] = {};
    if (!unique_name(base.c_str(), file, ".orb", folder, sizeof file - 4)) {
        unable_to_save(path);
        return;
    }
    add_extension(file, ".orb");
    const std::string target = std::string(folder) + file;
    if (!copy_text_file(path, target.c_str())) {
        unable_to_save(target.c_str());
        return;
    }
    // Listed last, so that a failed copy leaves no entry pointing to an absent file.
    install_xref_file(state, file, object->label, list);
}

}  // namespace

void install_new_orbit(State_str* state)
{
    Str255 pascal_prompt{};
    Copy2Pstr(message_line(kInstallPrompt), pascal_prompt);
    char path[256] = {};
    if (!get_file_nameX(kWindow, pascal_prompt, Dirs[kDirGenOrbs], path, nullptr, "*.orb", "(orbit files) *.orb", 0))
        return;
    // Loading comes before copying, so a file that yields no object is not taken into the folders.
    // The path is complete, hence no folder.
    const Orbit_str* object = load_new_ss_object(state, nullptr, path);
    if (!object || !object->label)
        return;
    if (center_object(state, 0, object->label, kCenterRedraw | kCenterMark | kCenterSilent) == 0)
        refresh_display(state);
    keep_installed_orbit(state, path, object);
}

void init_new_orbit_window(State_str*, long win)
{
    // The window starts as a comet with a parabolic orbit. While the eccentricity stays 1.0,
    // derive_elements clears axis and motion, leaving the perihelion distance as the size that
    // counts.
    set_mex_valueX(win, kOrbComet, 1);
    set_mex_valueX(win, kOrbAsteroid, 0);
    set_static_text_itemX(win, kOrbEcc, "1.0", 0);
}

void build_new_orbit_window(State_str*, long win)
{
    DialogPtr dialog = window_dialog(win);
    if (!dialog)
        return;
    UpdateDialogItems(dialog);
    Draw3DLines(dialog, kDownLines, kAcrossLines);
    for (short item : kArrows)
        DrawUserSpecial(dialog, item, kButtonUp);
    highlight_buttonX(win, kOrbClose);
    DrawOrbitColorPopup(dialog, kOrbColour);
    DrawOrbitSizePopup(dialog, kOrbSizeKind);
}

long process_new_orbit_window(State_str* state, Message_str* message, long win)
{
    if (process_window_basics(state, message, win, 0))
        return 1;
    switch (message->type) {
    case message_kind::item:
    case 9:
    case message_kind::key:
    case 13: return process_new_orbit_gads(state, message, win);
    default: return 1;
    }
}

long process_new_orbit_gads(State_str* state, Message_str* message, long win)
{
    const short gadget = message->gadget;
    if (gadget >= kOrbClose && gadget <= kOrbSave) {
        // The pop-ups are copied to the globals before the action, because try_or_save reads its
        // choices there. A selection of 0 or less keeps the earlier choice.
        const long size_choice = get_combo_box_selectionX(win, kOrbSizeKind, nullptr);
        const long colour_choice = get_combo_box_selectionX(win, kOrbColour, nullptr);
        if (size_choice > 0)
            gOrbitSizeMenuChoice = short(size_choice);
        if (colour_choice > 0)
            gOrbitColorMenuChoice = short(colour_choice);
        new_orbit_item_action(state, gadget);
    } else if (gadget == 111)
        refresh_display(state);
    return 1;
}

// Help (item 2) opens by the help buttons' route before this handler.
void new_orbit_item_action(State_str* state, short item)
{
    if (!window_dialog(kWindow))
        return;
    switch (item) {
    case kOrbClose: close_windowX(state, kWindow, 0); break;
    case kOrbLoad: load_listed_orbit(state); break;
    case kOrbTry: try_or_save(state, false); break;
    case kOrbSave: try_or_save(state, true); break;
    case kOrbComet:
    case kOrbAsteroid:
        // Both buttons are set from the one clicked, so exactly one of them is on.
        set_mex_valueX(kWindow, kOrbComet, item == kOrbComet);
        set_mex_valueX(kWindow, kOrbAsteroid, item == kOrbAsteroid);
        break;
    default: break;
    }
}

long collect_orbit_info(Orbit_str* orbit, long choice)
{
    if (!orbit)
        return 0;
    const long year = get_int_edit_valueX(kWindow, kOrbYear);
    const int month = typed_month();
    const double day = edit_number(kOrbDay);
    const std::string name = field_text(kOrbName);
    const double ecc = edit_number(kOrbEcc);
    // All checks stand before the first write to the record. Day and eccentricity are tested as
    // "not inside the range", which also refuses a value that is not a number.
    if (year == 0 || year < kFirstYear || year > kLastYear || month == 0 || !(day >= kFirstDay && day < kPastLastDay) ||
        is_blank(name) || !(ecc >= 0 && ecc <= 1))
        return 0;

    Date_str date{};
    // The day's fraction becomes hours and minutes, the rest being dropped: day 10.53 gives 12.72
    // hours, so 12 hours and 43 minutes.
    const double hours = (day - std::floor(day)) * 24;
    date.year = std::int16_t(year);
    date.month = std::int16_t(month);
    date.day = std::int16_t(std::floor(day));
    date.hour = std::int16_t(std::floor(hours));
    date.minute = std::int16_t(std::floor((hours - date.hour) * 60));
    orbit->epoch_year = double(year) + days_from_start_of_year(&date) / kTropicalYear;

    double peri_long = edit_number(kOrbPeriLong) / kDegreesPerRadian;
    orbit->node = edit_number(kOrbNode) / kDegreesPerRadian;
    orbit->period = edit_number(kOrbPeriod);
    orbit->ecc = ecc;
    orbit->incl = edit_number(kOrbIncl) / kDegreesPerRadian;
    orbit->mean_anom = edit_number(kOrbMeanAnom) / kDegreesPerRadian;
    orbit->arg_peri = edit_number(kOrbArgPeri) / kDegreesPerRadian;
    // Cleared so that derive_elements sees what was not typed as missing. Save collects twice into
    // one record, and values derived the first time must not pass for typed ones.
    orbit->axis = orbit->daily_motion = orbit->peri_dist = 0;
    const double size = edit_number(kOrbSize);
    // One of the three receives the typed size; an unknown choice leaves all at 0, for which
    // derive_elements has a fallback.
    switch (choice) {
    case kOrbSizeAxis: orbit->axis = size; break;
    case kOrbSizeDailyMotion: orbit->daily_motion = size / kDegreesPerRadian; break;
    case kOrbSizePeriDist: orbit->peri_dist = size; break;
    default: break;
    }

    orbit->kind = is_comet() ? 2 : 3;
    // A record collected before already owns a label, which would be lost if it were simply
    // replaced.
    free_X(orbit->label);
    orbit->label = dupe_string(name.c_str());
    orbit->enabled = 1;
    orbit->list_slot = kGenObjectsSlot;
    // Must run before jd100 is read from the date below.
    complete_date_info(State, &date);
    orbit->peri_time = date.jd100;
    // A typed perihelion longitude counts only for a comet and only when it is not 0. Otherwise it
    // is node plus argument, a sum that can pass a full turn (300 + 100 degrees), hence the
    // adjustment.
    if (orbit->kind == 3 || peri_long == 0) {
        peri_long = orbit->node + orbit->arg_peri;
        adjust_angle_rads(&peri_long);
    }
    orbit->peri_long = peri_long;
    derive_elements(orbit);
    return 1;
}

long save_orbit_info(Orbit_str* orbit, long choice, const char* folder, const char* file)
{
    const std::string name = field_text(kOrbName);
    // The loaded name is checked before collecting, so a refusal for that reason leaves the record
    // as it was, and no file is opened until every test has passed.
    if (!orbit || !file || object_loaded(name.c_str()) || !collect_orbit_info(orbit, choice))
        return 0;
    const std::string path = std::string(folder ? folder : "") + file;
    FILE* stream = fopenX(path.c_str(), "w");
    if (!stream) {
        unable_to_open(path.c_str());
        return 0;
    }
    write_orbit_file(stream, orbit, choice, typed_month());
    // The error flag has to be read while the stream is open. fclose can fail as well, when it
    // writes out the last buffered text, so both results count.
    const bool written = std::ferror(stream) == 0;
    if (std::fclose(stream) != 0 || !written)
        return 0;
    if (std::strncmp(file, kTemporaryPrefix, std::strlen(kTemporaryPrefix)) != 0) {
        // A writable copy, since the caller's file name is const.
        std::string stub = file;
        install_xref_file(State, stub.data(), orbit->label, orbit->kind == 3 ? kXrefAsteroids : kXrefComets);
    }
    return 1;
}

long load_orbit_into_window(State_str*, long win, const char* file, const char* folder)
{
    if (!file)
        return 0;
    const std::string path = std::string(folder ? folder : "") + file;
    FILE* stream = fopenX(path.c_str(), "r");
    if (!stream) {
        unable_to_open(path.c_str());
        return 0;
    }
    if (!verify_text_file(stream, path.c_str(), kOrbitFileType, kOrbitFileVersion))
        return 0;
    char line[256] = {};
    char name[kNameChars + 1] = {};
    long colour = 0, kind = 0, year = 0, month = 0, peri_time = 0;
    float day = 0;
    float v[11] = {};
    // Each line is fetched whole before it is parsed, so a line with too few values fails instead
    // of borrowing from the next one. Reading starts at the colour, the line after type and
    // version.
    bool read = std::fgets(line, sizeof line, stream) && std::sscanf(line, "%ld", &colour) == 1 &&
                std::fgets(line, sizeof line, stream);
    if (read) {
        line[std::strcspn(line, "\r\n")] = 0;
        std::snprintf(name, sizeof name, "%.*s", kNameChars, line);
    }
    read = read && std::fgets(line, sizeof line, stream) && std::sscanf(line, "%ld", &kind) == 1 &&
           std::fgets(line, sizeof line, stream) && std::sscanf(line, "%ld %ld %f", &year, &month, &day) == 3 &&
           std::fgets(line, sizeof line, stream) &&
           std::sscanf(line, "%f %f %f %f %f %f %f %f %f %f %f %ld", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6],
                       &v[7], &v[8], &v[9], &v[10], &peri_time) == 12;
    // Closed before the result is tested, so both outcomes release the stream, and the fields are
    // set only after a complete read.
    std::fclose(stream);
    if (!read)
        return 0;
    set_static_text_itemX(win, kOrbName, name, 0);
    set_static_text_itemX(win, kOrbYear, std::to_string(year).c_str(), 0);
    set_static_text_itemX(win, kOrbMonth, std::to_string(month).c_str(), 0);
    // Indices follow the order written by write_orbit_file. The epoch year v[0] is not shown, as
    // the date has its own line, and v[4], v[7] and v[8] are the candidates for the size field.
    const struct {
        short item;
        float value;
    } fields[] = {{kOrbDay, day},     {kOrbEcc, v[5]},  {kOrbPeriLong, v[1]}, {kOrbNode, v[2]},
                  {kOrbPeriod, v[3]}, {kOrbIncl, v[6]}, {kOrbMeanAnom, v[9]}, {kOrbArgPeri, v[10]}};
    for (const auto& field : fields)
        set_number(field.item, field.value);
    // Kind 0 is the axis, 1 the daily motion and 2 the perihelion distance; their places in the
    // file are not in that order.
    const float size = kind == 0 ? v[4] : kind == 1 ? v[8] : kind == 2 ? v[7] : 0;
    set_number(kOrbSize, size);
    return 1;
}
