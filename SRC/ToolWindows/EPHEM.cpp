// The ephemeris window (see EPHEM.h).  Owns Ephem_object.
#include "ToolWindows/EPHEM.h"

#include "Astronomy/AngleText.h"
#include "Astronomy/Angles.h"
#include "Astronomy/Dates.h"
#include "Astronomy/Orbits.h"
#include "Astronomy/Planets.h"
#include "Astronomy/SolarSystem.h"
#include "Astronomy/SunMoon.h"
#include "Catalogues/INIT.h"
#include "Catalogues/INIT_MESSAGES.h"
#include "Catalogues/OrbitRecord.h"
#include "Catalogues/STATE.h"
#include "Catalogues/Search.h"
#include "Help/HelpButtons.h"
#include "MacSrc/STUBS_CONTROLS.h"
#include "MacSrc/STUBS_PICTBUTTONS.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/COMPLIBX_TEXT.h"
#include "WindowSystem/ERRORX.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/GUIMISCX_FILES.h"
#include "WindowSystem/LISTWINX.h"
#include "WindowSystem/MISC_UTL.h"
#include "WindowSystem/PRINTX.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

// Makes a table of places for one chosen body over a range of months and sends it line by line to
// a file or the printer. The list window puts a name into Ephem_object; read_request checks the
// fields and finds the body's record; dump_ephemeris then moves a copy of the state through the
// dates and writes a row for each. Saving and printing check the request before their dialogs
// appear, and dump_ephemeris reads the fields again for itself. Closing the window empties the
// name, so a new table needs a new choice.
char Ephem_object[32] = {};

namespace {

constexpr long kWindow = win::ephemeris;
constexpr long kFont = 19;
constexpr double kDegreesPerRadian = 57.29577951;
// One byte in the Mac Roman character set, not a UTF-8 sequence.
constexpr char kDegreeSign = char(0xA1);
constexpr double kKmPerAu = 149597870.0;
constexpr double kMilesPerAu = 92955630.0;
constexpr int kEarthId = 103;
constexpr long kPlanetList = 20;
constexpr int kNameLength = 20;
constexpr long kMaxStep = 1000;
// Steps up to this many days are added as seconds, longer ones as days (see advance).
constexpr long kSecondsStepDays = 7;
constexpr long kHeliocentricFrameNote = 338;
constexpr short kVerticalLines[] = {24, 26};
constexpr short kAcrossLines[] = {23, 25};

enum Row_kind { kSunRows = 1, kMoonRows = 2, kBodyRows = 3 };

struct Free_block {
    void operator()(void* block) const { free_X(block); }
};
using State_copy = std::unique_ptr<State_str, Free_block>;

// What the fields ask for, checked.
struct Ephem_request {
    Date_str start{};
    Date_str end{};
    long step = 1;
    Row_kind kind = kBodyRows;
    // Stays null for the Sun and the Moon. For other bodies it points to the shared record, not a
    // copy, so writing rows changes what the rest of the program sees until dump_ephemeris puts it
    // back.
    Orbit_str* body = nullptr;
    Orbit_str* earth = nullptr;
};

// Text after the digits is ignored, so "12abc" gives 12. A field without a leading number gives 0,
// which callers cannot tell from a typed 0.
long leading_number(long item)
{
    return std::strtol(get_text_item_stringX(kWindow, item), nullptr, 10);
}

// Takes a number or a name: "3" is used as it is, while "March" reads as 0 and goes to
// get_month_number. The result is not checked here; read_request passes it to date_error.
std::int16_t month_field(long item)
{
    long month = leading_number(item);
    if (month == 0) {
        char text[64];
        std::snprintf(text, sizeof text, "%s", get_text_item_stringX(kWindow, item));
        month = get_month_number(text);
    }
    return std::int16_t(month);
}

// Compares the first letters without regard to case. A localised name that is missing or shorter
// than the count never matches, so a short table entry cannot match by accident.
bool begins_like(const char* name, const char* local, size_t letters)
{
    return local && std::strlen(local) >= letters && strncasecmp(name, local, letters) == 0;
}

// Just the first three letters decide for the Sun and four for the Moon, in the localised names;
// whatever matches neither is looked up in the planet list.
Row_kind kind_of(const char* name)
{
    if (begins_like(name, locPnames[9], 3))
        return kSunRows;
    if (begins_like(name, locPnames[10], 4))
        return kMoonRows;
    return kBodyRows;
}

// Reads and checks the fields; 0 after telling the user what is wrong (a body no list holds
// gives 0 without a word).
long read_request(State_str* state, Ephem_request* request)
{
    if (!Ephem_object[0]) {
        error_requesterX(state, message_line(132), nullptr, kRequesterOkOnly, win::sky);
        return 0;
    }
    Date_str& start = request->start;
    start.year = std::int16_t(leading_number(kEphemStartYear));
    start.month = month_field(kEphemStartMonth);
    start.day = 1;
    if (!date_error(&start, message_line(178)))
        return 0;
    Date_str& end = request->end;
    end.year = std::int16_t(leading_number(kEphemEndYear));
    end.month = month_field(kEphemEndMonth);
    // The day stays 0 during the check because the last day is looked up by month, and an
    // unchecked month could index outside Months.
    end.day = 0;
    if (!date_error(&end, message_line(179)))
        return 0;
    request->step = leading_number(kEphemStep);
    // An empty field, or one without a number, counts as a step of one day; a negative step or one
    // above kMaxStep is refused below.
    if (request->step == 0)
        request->step = 1;
    if (request->step < 1 || request->step > kMaxStep) {
        error_requesterX(state, message_line(181), nullptr, kRequesterOkOnly, win::sky);
        return 0;
    }
    // Months counts from 0, so April, month 4, is read at index 3.
    end.day = Months[end.month - 1].days;
    // The same month at both ends is allowed and gives a table of that one month; the months are
    // compared just when the years are equal.
    if (end.year < start.year || (end.year == start.year && end.month < start.month)) {
        error_requesterX(state, message_line(180), nullptr, kRequesterOkOnly, win::sky);
        return 0;
    }
    request->kind = kind_of(Ephem_object);
    if (request->kind == kBodyRows) {
        request->body = search_ss_list(Vt_lists[kPlanetsSlot], Ephem_object, kSearchNoWarning);
        request->earth = find_planet(kEarthId);
        if (!request->body || !request->earth)
            return 0;
    }
    return 1;
}

// The angle goes through degrees on its way to hours: 1.5708 radians is 90 degrees, which is 6
// hours.
std::string ra_text(double radians)
{
    char text[Angle_text_size];
    deg_to_hm(radians * kDegreesPerRadian, text, nullptr, nullptr, nullptr, nullptr);
    return text;
}

// The adjustment works in place on the parameter, which is this function's own copy, so the
// caller's angle does not change.
std::string dec_text(double radians)
{
    adjust_angle_rads_90(&radians);
    char text[Angle_text_size];
    deg_to_ddmm(radians * kDegreesPerRadian, text, kDegreeSign, nullptr, nullptr, nullptr, nullptr, 0);
    return text;
}

std::string date_text(Date_str* date, long mode)
{
    char text[Angle_text_size];
    get_date_str(date, text, std::int32_t(mode));
    return text;
}

// The result of dump_textX is dropped here; write_row calls dump_textX directly because it needs
// to know when a page is full.
void write_line(long dev, const char* line)
{
    dump_textX(dev, line, kFont);
}

// The column widths are matched by hand to the row formats in write_row, so a column changed in
// one must be changed in the other. The branches write their earlier lines themselves and leave
// the last one in the buffer for the shared call at the end.
void write_headings(long dev, Row_kind kind)
{
    char line[512];
    if (kind == kSunRows) {
        std::snprintf(line, sizeof line, "    %s          %s     %s\r", message_line(3), message_line(10),
                      message_line(11));
        write_line(dev, line);
        std::snprintf(line, sizeof line, "               (%s)  (%s)\r\r", message_line(78), message_line(6));
    } else if (kind == kMoonRows) {
        std::snprintf(line, sizeof line, "    %s          %s     %s    %s    %s\r", message_line(3), message_line(10),
                      message_line(11), message_line(36), message_line(7));
        write_line(dev, line);
        std::snprintf(line, sizeof line, "               (%s)  (%s)            (%s)\r\r", message_line(78),
                      message_line(6), message_line(9));
    } else {
        std::snprintf(line, sizeof line, "    %s          %s     %s    %s   %s  %s  %s\r", message_line(3),
                      message_line(10), message_line(11), message_line(4), message_line(5), message_line(184),
                      message_line(7));
        write_line(dev, line);
        std::snprintf(line, sizeof line, "               (%s)   (%s)  (%s)  (%s)  (%s)   (%s)\r", message_line(78),
                      message_line(6), message_line(6), message_line(6), message_line(8), message_line(8));
        write_line(dev, line);
        std::snprintf(line, sizeof line, "%s\r\r", message_line(kHeliocentricFrameNote));
    }
    write_line(dev, line);
}

void write_row(long dev, State_str* copy, const Ephem_request& request)
{
    Date_str& date = copy->gmt_date;
    char month[Angle_text_size];
    month_text(date.month, month);
    double ra = 0, dec = 0, size = 0;
    // The Sun is taken as seen from the Earth whatever the state's view mode. Sun rows print this
    // result, Moon rows overwrite it, and body rows print the values of their own record.
    calc_sun_pos(copy, &ra, &dec, &size, viewing::on_earth);
    char line[512];
    if (request.kind == kSunRows) {
        std::snprintf(line, sizeof line, "%s %2d, %d : %7s  %7s\r", month, date.day, date.year, ra_text(ra).c_str(),
                      dec_text(dec).c_str());
    } else if (request.kind == kMoonRows) {
        double phase = 0;
        calc_moon_pos_jm(copy, &date, &ra, &dec, &phase);
        // The distance is held in astronomical units: 0.00257 gives 384466 km or 238895 miles, the
        // fraction being cut off.
        const double per_au = flag_on(copy->flags, flag::units_km) ? kKmPerAu : kMilesPerAu;
        std::snprintf(line, sizeof line, "%s %2d, %d : %7s  %7s  %6.2f  %7ld\r", month, date.day, date.year,
                      ra_text(ra).c_str(), dec_text(dec).c_str(), phase, long(copy->moon_dist * per_au));
    } else {
        Orbit_str* body = request.body;
        // The Earth and the Sun are placed for the row's date before the body, whose place in the
        // sky is worked out against them. The results are then read from the body's record, with
        // its heliocentric angles turned from radians to degrees.
        place_earth_and_sun(copy, copy->view_mode);
        calc_object_location(copy, body);
        std::snprintf(line, sizeof line, "%s %2d, %d : %7s  %7s  %6.2f  %5.2f   %4.2f   %4.2f\r", month, date.day,
                      date.year, ra_text(body->ra).c_str(), dec_text(body->dec).c_str(),
                      body->helio_l * kDegreesPerRadian, body->helio_b * kDegreesPerRadian, body->helio_r,
                      body->distance);
    }
    // A row that found the printed page full is written on the next one below the headings.
    if (!dump_textX(dev, line, kFont)) {
        write_headings(dev, request.kind);
        write_line(dev, line);
    }
}

// A step of 7 goes in as 7 x 86400 = 604800 seconds, a step of 30 as 30 days. The date is
// completed again afterwards so that its derived fields fit the new day before the next row is
// calculated.
void advance(State_str* copy, long step)
{
    if (step <= kSecondsStepDays)
        add_secs(&copy->gmt_date, std::int32_t(step * 86400));
    else
        add_to_date(&copy->gmt_date, std::int32_t(step));
    complete_date_info(copy, &copy->gmt_date);
}

void choose_body(State_str* state)
{
    // A list already open is closed first, since the list window is shared and has to be opened
    // anew with get_ephem_object as its action.
    if (win_open(win::list))
        close_windowX(state, win::list, 1);
    if (open_listviewX(state, win::list, 1, kPlanetList, get_ephem_object, 2, message_line(305)) == 1)
        load_listviewX(win::list, kPlanetList, 3900, 7);
}

}  // namespace

void calc_object_location(State_str* state, Orbit_str* body)
{
    // The Sun's place is brought up to the state's date before the body is placed, both in the
    // same view mode.
    calc_sun_pos(state, &state->sun_ra, &state->sun_dec, &state->sun_size, state->view_mode);
    place_body(state, body, 1, state->view_mode);
}

long get_ephem_object(State_str* state, long, char* name, long)
{
    // The old choice is dropped before the new name is tested, so a refused name leaves no body
    // chosen.
    Ephem_object[0] = 0;
    if (!name)
        return 0;
    if (are_we_on_object(state, name)) {
        char text[256];
        std::snprintf(text, sizeof text, "%s %s", message_line(313), name);
        error_requesterX(state, text, nullptr, kRequesterOkOnly, win::sky);
        return 0;
    }
    // The limit counts the closing null, so 20 characters are kept and a longer name is cut.
    std::snprintf(Ephem_object, kNameLength + 1, "%s", name);
    set_window_titleX(kWindow, Ephem_object);
    return 1;
}

// Works from the global State, not from a state passed in. A dev of -1 stands for the printer, and
// save_ephemeris passes the number of its open file.
long dump_ephemeris(long dev)
{
    Ephem_request request;
    if (!read_request(State, &request))
        return 0;
    zz(1);
    State_copy copy(dupe_state(State));
    if (!copy) {
        zz(0);
        return 0;
    }
    // Clearing the whole date also sets the time to zero, so the table starts at 0h universal time
    // on the first of the month, not at the time the sky display shows.
    copy->gmt_date = Date_str{};
    copy->gmt_date.year = request.start.year;
    copy->gmt_date.month = request.start.month;
    copy->gmt_date.day = 1;
    complete_date_info(copy.get(), &copy->gmt_date);
    // Fills in the end date's jd100, which the loop below needs as its limit.
    complete_date_info(copy.get(), &request.end);

    char line[512];
    std::snprintf(line, sizeof line, "%s %s %s %s %s %s\r\r", message_line(185), Ephem_object, message_line(182),
                  date_text(&copy->gmt_date, copy->time_format).c_str(), message_line(183),
                  date_text(&request.end, copy->time_format).c_str());
    write_line(dev, line);
    write_headings(dev, request.kind);
    // jd100 counts hundredths of a day, hence the factor 100. From 1 to 31 March is 3000, so a
    // step of 10 writes the 1st, 11th, 21st and 31st; the end date gets a row when a step lands on
    // it. The counter runs beside the copy's date, and both must move by the same step.
    for (std::int64_t count = copy->gmt_date.jd100; count <= request.end.jd100; count += request.step * 100) {
        write_row(dev, copy.get(), request);
        advance(copy.get(), request.step);
    }
    // The rows left the shared record at the table's last date, so the Earth, the Sun and the body
    // are placed again for the live date.
    if (request.kind == kBodyRows) {
        place_earth_and_sun(State, State->view_mode);
        calc_object_location(State, request.body);
    }
    zz(0);
    return 1;
}

void save_ephemeris(State_str* state)
{
    // Checked before the dialog appears, so that a wrong field is reported before the user has
    // picked a file. The contents are not used further here.
    Ephem_request request;
    if (!read_request(state, &request))
        return;
    char path[512];
    // The buffer goes in with the proposed name, the body's name and ".txt", and comes back with
    // the path that is opened.
    std::snprintf(path, sizeof path, "%s.txt", Ephem_object);
    if (!put_file_nameX(win::sky, "save to disk file", Dirs ? Dirs[kDirEphem] : nullptr, path, nullptr, nullptr))
        return;
    const long file =
        openfileX(path, kOpenWrite | kOpenText | kOpenCreate | kOpenEmpty, Devs ? Devs[8] : nullptr, FourCC("TEXT"));
    if (file < 0) {
        unable_to_open(path);
        return;
    }
    zz(1);
    // A table that was refused or could not be started is abandoned instead of closed. After a
    // complete one closing can still fail, and then the user is told.
    if (!dump_ephemeris(file))
        abandon_fileX(file);
    else if (closeX(file) != noErr)
        unable_to_save(path);
    zz(0);
}

// The table is written inside the callback, which captures nothing, so dump_ephemeris reads the
// request again from the window's fields.
void print_ephemeris(State_str* state)
{
    Ephem_request request;
    if (read_request(state, &request))
        print_reportX(state, [](State_str*) { dump_ephemeris(-1); });
}

void init_ephem_window(State_str* state, long win)
{
    // Both ends start at the month and year of the state's universal date with a step of 1, so an
    // untouched window gives a daily table of that month.
    char text[16];
    std::snprintf(text, sizeof text, "%d", state->gmt_date.month);
    set_static_text_itemX(win, kEphemStartMonth, text, 0);
    set_static_text_itemX(win, kEphemEndMonth, text, 0);
    std::snprintf(text, sizeof text, "%d", state->gmt_date.year);
    set_static_text_itemX(win, kEphemStartYear, text, 0);
    set_static_text_itemX(win, kEphemEndYear, text, 0);
    set_static_text_itemX(win, kEphemStep, "1", 0);
    activate_text_itemX(win, kEphemStartMonth);
    set_window_titleX(win, Ephem_object[0] ? Ephem_object : message_line(305));
}

void build_ephem_window(State_str*, long win)
{
    DialogPtr dialog = window_dialog(win);
    if (!dialog)
        return;
    UpdateDialogItems(dialog);
    highlight_buttonX(win, kEphemClose);
    Draw3DLines(dialog, kVerticalLines, kAcrossLines);
    // The arrows are consecutive items, so the numbering from kEphemFirstArrow to kEphemLastArrow
    // must stay without gaps.
    for (short item = kEphemFirstArrow; item <= kEphemLastArrow; ++item)
        DrawUserSpecial(dialog, item, kButtonUp);
}

void close_ephem_window(State_str*, long)
{
    Ephem_object[0] = 0;
}

void process_ephem_buttons(State_str* state, long item, long win)
{
    switch (item) {
    case kEphemClose:
        close_windowX(state, win, 0);
        Ephem_object[0] = 0;
        break;
    case kEphemChoose: choose_body(state); break;
    case kEphemSave: save_ephemeris(state); break;
    case kEphemPrint: print_ephemeris(state); break;
    default: break;
    }
}

long process_ephem_window(State_str* state, Message_str* message, long win)
{
    switch (message->type) {
    case message_kind::key: handle_kbd_shortcutX(win, message, 1); break;
    case message_kind::item:
        // The close box is turned into the Close button; other items go to the help first and
        // reach the button actions when the help does not take them.
        if (message->gadget == kCloseBoxGadget)
            process_ephem_buttons(state, kEphemClose, win);
        else if (!show_window_help(state, win, message->gadget))
            process_ephem_buttons(state, message->gadget, win);
        break;
    case message_kind::window:
        if (message->sub == kCloseRequest)
            close_windowX(state, win, 0);
        else if (message->sub == kRepaint)
            refresh_window(state, win);
        break;
    case message_kind::menu: process_main_menus(state, message); break;
    case message_kind::edit_item:
        // Moves on to the next field, which relies on the fields being numbered in order: item 8
        // leads to 9, and the last, item 10, goes back to 6.
        activate_gadgetX(win, message->gadget >= kEphemEndYear ? kEphemStartMonth : message->gadget + 1);
        break;
    default: break;
    }
    return 1;
}
