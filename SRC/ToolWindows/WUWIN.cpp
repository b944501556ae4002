// The what's-up window (see WUWIN.h).  Owns Meteor_dates.
#include "ToolWindows/WUWIN.h"

#include "Astronomy/AngleText.h"
#include "Astronomy/Angles.h"
#include "Astronomy/Dates.h"
#include "Astronomy/Frames.h"
#include "Astronomy/RiseSet.h"
#include "Astronomy/SolarSystem.h"
#include "Catalogues/INIT.h"
#include "Catalogues/INIT_MESSAGES.h"
#include "Catalogues/LISTS.h"
#include "Catalogues/OrbitRecord.h"
#include "Catalogues/STATE.h"
#include "Catalogues/Search.h"
#include "Help/HelpButtons.h"
#include "MacSrc/MYUTILS.h"
#include "MacSrc/STUBS_ITEMS.h"
#include "MacSrc/STUBS_WINCALLS.h"
#include "ToolWindows/PI_PLANET.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/COMPLIBX_FONTS.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/COMPLIBX_TEXT.h"
#include "WindowSystem/ERRORX.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/GUIMISCX_TEXTVIEW.h"
#include "WindowSystem/LISTWINX.h"
#include "WindowSystem/PRINTX.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>

// The Quadrantids, Lyrids, eta Aquariids, Southern delta Aquariids, Perseids, Orionids,
// Northern Taurids, Leonids, Geminids and Ursids: each on the day the Sun reaches the solar
// longitude of the shower's maximum in the International Meteor Organization's calendar, as
// it does in most years.
const Meteor_date_str Meteor_dates[Meteor_count] = {
    {1, 4, 5},     {4, 22, 113},  {5, 6, 127},   {7, 30, 212},  {8, 12, 225},
    {10, 21, 295}, {11, 12, 317}, {11, 17, 322}, {12, 14, 349}, {12, 22, 357},
};

namespace {

constexpr double kDegreesPerRadian = 57.29577951;
// The degree sign in the Mac Roman character set. In Latin-1 or UTF-8 the same byte does not stand
// for a degree sign.
constexpr char kDegreeSign = char(0xA1);
constexpr long kLineSize = 4096;
constexpr long kBodyLineSize = 320;  // room for the longest texts of every column
// The width of the rise and set columns together, which a body that does not rise or set
// fills with a note instead.
constexpr int kRiseSetWidth = 18;
constexpr long kEarthId = 103;
constexpr long kFirstPlanet = 101;
constexpr long kLastPlanet = 109;
// Planet 101 goes to item 8, 102 to item 9, 104 to item 11 and 109 to item 16. The Earth, 103,
// would land on item 10, which is the meteor line, so the loop over the planets has to leave it
// out.
constexpr long kBodyItemOffset = 93;  // a planet's item is its identifier less 93
constexpr long kSunName = 9;
constexpr long kMoonName = 10;
constexpr double kKmPerAu = 149597870.0;
constexpr double kMilesPerAu = 92955630.0;
// Light takes 0.1386 hours, about 8.3 minutes, to cross one astronomical unit.
constexpr double kLightHoursPerAu = 0.1386;
constexpr const char* kMeteorFolder = ":data3:meteor:";
constexpr long kMeteorTitle = 53;
constexpr long kRuleColour = -1;
// The printed page's text: colour, background and font.  The report's columns are spaces
// apart, so it is written in fixed-pitch fonts: the table font in the window, a smaller one on
// the page, where the longest line, the Moon's, fits the width of a page.
constexpr long kPrinterText = 16;
constexpr long kPrinterBack = 64;
constexpr long kPrinterFont = 19;
constexpr long kWindowFont = 22;
// The constellation list and window 26's text box, lines, colour and font.
constexpr long kConstellationNamesView = 0;
constexpr int kConstellationsTitle = 144;
constexpr long kNameListPlacement = 2;
constexpr long kRiseSetBoxColour = 15;
constexpr long kRiseSetFont = 8;
constexpr long kRiseSetTextMode = 8;
constexpr long kRiseSetLineSize = 256;

// Formats of string list 140.
enum Wu_format : long {
    kDateFormat = 450,
    kJulianFormat = 451,
    kDayFormat = 452,
    kClockFormat = 453,
    kClockDayFormat = 454,
    kHeadingsFormat = 455,
    kNameUpFormat = 456,
    kNameDownFormat = 457,
    kNeverRisesText = 458,
    kNeverSetsText = 459,
    kRiseSetFormat = 460,
    kDiameterFormat = 461,
    kPlaceFormat = 462,
    kDistanceFormat = 463,
    kMoonDistanceFormat = 465,
    kMoonPhaseFormat = 466,
};

// Lets State_copy release the duplicated state through free_X on every way out of build_wu_window.
// The default deleter would hand the block to delete instead.
struct Free_block {
    void operator()(void* block) const { free_X(block); }
};
using State_copy = std::unique_ptr<State_str, Free_block>;

std::string angle_text(double radians, std::int32_t flags)
{
    char text[Angle_text_size];
    deg_to_ddmm(radians * kDegreesPerRadian, text, kDegreeSign, nullptr, nullptr, nullptr, nullptr, flags);
    return text;
}

std::string ra_text(double radians)
{
    char text[Angle_text_size];
    deg_to_hm(radians * kDegreesPerRadian, text, nullptr, nullptr, nullptr, nullptr);
    return text;
}

std::string clock_text(const State_str* state, double ut_hours)
{
    char text[Angle_text_size];
    decimal_time_to_hhmm(ut_hours, text, nullptr, state->time_format, state->time_zone);
    return text;
}

// Writes a length of time, not a time of day: the 24-hour mode and a zone of 0 keep the observer's
// time format and time zone, which clock_text applies, out of the light-time column.
std::string hours_text(double hours)
{
    char text[Angle_text_size];
    decimal_time_to_hhmm(hours, text, nullptr, Mode_hours_24, 0);
    return text;
}

// The planet list is searched before the comets and asteroids, so an identifier held by both gives
// the planet. Each search starts at the node after the list's head, and a list that has no head is
// passed over.
Orbit_str* find_body(long id)
{
    for (int slot : {kPlanetsSlot, kGenObjectsSlot}) {
        dNode* head = Vt_lists[slot];
        if (dNode* node = head ? find_node_by_id(head->next, int(id)) : nullptr)
            return static_cast<Orbit_str*>(node);
    }
    return nullptr;
}

// Where an item's line stands on the printed page: the planets' lines (items 8, 9 and 11 to
// 16) one below the other from y 95; the meteor line is not printed (y 0).
Point printed_place(short item)
{
    switch (item) {
    case kWuDates: return Point{15, 15};
    case kWuClock: return Point{31, 15};
    case kWuHeadings: return Point{79, 6};
    case kWuSun: return Point{223, 6};
    case kWuMoon: return Point{239, 6};
    case kWuMeteorLine: return Point{0, 0};
    // Point takes the vertical place first. Items above 10 count one less, so that the meteor line
    // leaves no gap: item 9 stands at 95 + 16 * 1 = 111, item 11 at 95 + 16 * 2 = 127 and item 16
    // at 95 + 16 * 7 = 207, one step above the Sun's line at 223.
    default: return Point{short(95 + 16 * (item < kWuMeteorLine ? item - 8 : item - 9)), 6};
    }
}

// The single way out for each finished line: drawn at its printed place on the printer page, or
// set as the item's text in the window's dialog. The buffer is emptied afterwards even when
// nothing was shown, so callers must not read the line again after this call.
void show_line(long win, short item, char* line)
{
    StripCRLF(line);
    if (win == win::printer_page) {
        const Point at = printed_place(item);
        // Only the dates line, which build_wu_window sends first, passes the page's colours; the
        // later lines pass -1 for both.
        const bool first = item == kWuDates;
        if (at.v > 0)
            put_textX(win, line, at.h, at.v, first ? kPrinterText : -1, first ? kPrinterBack : -1, kPrinterFont, 1);
    } else if (DialogPtr dialog = window_dialog(win)) {
        SetDlgEditText(dialog, item, line);
    }
    line[0] = 0;
}

// Fills two items from two different clocks: the dates line comes from the copied state's date,
// the clock line from the computer's own time, which need not agree with it. Each line is put
// together by formatting one part into `piece` and appending it to `line`.
void date_lines(State_str* copy, long win, char* line, char* piece)
{
    char date[Angle_text_size];
    get_date_str(&copy->gmt_date, date, copy->time_format);
    const double day_number = days_from_start_of_year(&copy->gmt_date);
    sprintf2(line, kDateFormat, message_line(212), date);
    // The date is kept in hundredths of a day, so 245154500 is printed as Julian date 2451545.00.
    sprintf2(piece, kJulianFormat, message_line(213), copy->gmt_date.jd100 / 100.0);
    std::strcat(line, piece);
    sprintf2(piece, kDayFormat, message_line(214), int(day_number));
    std::strcat(line, piece);
    show_line(win, kWuDates, line);

    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char clock[64];
    std::strftime(clock, sizeof clock, "%a %b %e %H:%M:%S %Y", &local);
    sprintf2(line, kClockFormat, message_line(215), clock);
    std::strcat(line, "  ");
    // tm_yday counts from 0, so 1 January is shown as day 1, in step with the day number of the
    // line above.
    sprintf2(piece, kClockDayFormat, message_line(214), local.tm_yday + 1);
    std::strcat(line, piece);
    show_line(win, kWuClock, line);
}

// Ten texts for ten columns, in the order the body lines write them: name, the four of the place,
// rise, set, distance, light time and diameter. A column moved in body_columns, distance_columns
// or get_planet_wu_data has to move here and in the heading format too.
void heading_line(long win, char* line)
{
    sprintf2(line, kHeadingsFormat, message_line(77), message_line(10), message_line(11), message_line(12),
             message_line(13), message_line(28), message_line(29), message_line(8), message_line(217),
             message_line(186));
    show_line(win, kWuHeadings, line);
}

// The columns every line of the report begins with, under the headings: the name, marked when
// the body is above the horizon, its place, and its rise and set in local clock time or what
// stands for them when it does not rise or set today.
std::string body_columns(State_str* state, const char* name, double ra, double dec, double rise, double set)
{
    double alt = 0, az = 0;
    // Altitude and azimuth are worked out afresh from the given state for each line. A body
    // exactly on the horizon, altitude 0, gets the format for one that is down.
    ceq_to_hor(state, state->latitude, ra, dec, &alt, &az);
    char text[kBodyLineSize], piece[kBodyLineSize];
    sprintf2(text, alt > 0 ? kNameUpFormat : kNameDownFormat, name ? name : "");
    sprintf2(piece, kPlaceFormat, ra_text(ra).c_str(), angle_text(dec, 0).c_str(), angle_text(alt, 0).c_str(),
             angle_text(az, 1).c_str());
    std::strcat(text, piece);
    // The rise value alone carries the two special cases, and `set` is then not read. They must be
    // caught here, before clock_text would turn the marker into a time of day.
    if (rise == Never_rises || rise == Never_sets) {
        char note[kBodyLineSize] = "";
        strcat2(note, rise == Never_rises ? kNeverRisesText : kNeverSetsText);
        // The note is padded to the width of both time columns, so the distance that follows stays
        // under its heading. The padding does not shorten a longer note, which would push the
        // later columns to the right.
        std::snprintf(piece, sizeof piece, "%-*s", kRiseSetWidth, note);
    } else {
        sprintf2(piece, kRiseSetFormat, clock_text(state, rise).c_str(), clock_text(state, set).c_str());
    }
    std::strcat(text, piece);
    return text;
}

// The distance in astronomical units and the light time, under their headings.
std::string distance_columns(double distance_au, double light_hours)
{
    char text[kBodyLineSize];
    sprintf2(text, kDistanceFormat, distance_au, hours_text(light_hours).c_str());
    return text;
}

void sun_line(State_str* copy, long win, char* line)
{
    adjust_angle_rads_90(&copy->sun_dec);
    // The rise and set go into the copy before body_columns reads them; the live state's own
    // values stay as they were.
    calc_sun_rise_set(copy, &copy->sun_rise, &copy->sun_set);
    std::string text =
        body_columns(copy, locPnames[kSunName], copy->sun_ra, copy->sun_dec, copy->sun_rise, copy->sun_set);
    // The Sun's distance from the Earth is the Earth's distance from the Sun, so it is taken from
    // the Earth's record in the planet list. At 1 AU the light time is 0.1386 hours. When the list
    // has no Earth, the line simply ends after the rise and set.
    if (dNode* head = Vt_lists[kPlanetsSlot])
        if (auto* earth = static_cast<Orbit_str*>(find_node_by_name(head->next, Pnames[2])))
            text += distance_columns(earth->helio_r, earth->helio_r * kLightHoursPerAu);
    std::snprintf(line, kLineSize, "%s", text.c_str());
    show_line(win, kWuSun, line);
}

void moon_line(State_str* copy, long win, char* line, char* piece)
{
    adjust_angle_rads_90(&copy->moon_dec);
    calc_moon_rise_set(copy, &copy->moon_rise, &copy->moon_set);
    const std::string text =
        body_columns(copy, locPnames[kMoonName], copy->moon_ra, copy->moon_dec, copy->moon_rise, copy->moon_set);
    std::snprintf(line, kLineSize, "%s", text.c_str());
    // The Moon's distance is printed in kilometres or miles, where the other lines use
    // astronomical units. 0.00257 AU gives 384466 km or 238895 miles, the fraction being cut off
    // by the conversion to long.
    const double per_au = flag_on(copy->flags, flag::units_km) ? kKmPerAu : kMilesPerAu;
    sprintf2(piece, kMoonDistanceFormat, long(copy->moon_dist * per_au), message_line(9));
    std::strcat(line, piece);
    sprintf2(piece, kMoonPhaseFormat, copy->moon_phase);
    std::strcat(line, piece);
    show_line(win, kWuMoon, line);
}

// The next shower's row goes into the live state; its line of meteors.dat into item 10.
void meteor_line(State_str* state, double day_number, long win, char* line)
{
    const int row = next_meteor_shower(day_number);
    // Stored before the file is opened, because the meteor button builds the name of its notes
    // file from this row, even when meteors.dat cannot be read.
    state->meteor_shower = std::int16_t(row);
    const std::string path = std::string(kMeteorFolder) + "meteors.dat";
    FILE* file = fopenX(path.c_str(), "r");
    if (!file)
        return;
    // The file's lines must stand in the order of Meteor_dates. Each read overwrites the one
    // before, so for row 3 four lines are read and the fourth remains. If the file ends too early,
    // the last read fails and the item keeps its old text.
    bool read = false;
    for (int i = 0; i <= row; ++i)
        read = freadToEOL(line, int(kLineSize), file) != nullptr;
    std::fclose(file);
    if (read)
        show_line(win, kWuMeteorLine, line);
    line[0] = 0;
}

}  // namespace

// Relies on the table's day numbers rising from row to row. A day number of 4.9, late on 4
// January, still gives row 0, whose number is 5; 5.5 gives row 1; 357.5 is past the last row and
// wraps to row 0.
int next_meteor_shower(double day_number)
{
    for (int row = 0; row < Meteor_count; ++row)
        if (Meteor_dates[row].day_number >= day_number)
            return row;
    return 0;
}

// The rise and set are read from the body's record and not worked out here, so
// calc_planet_rise_set must have run first for a planet's line to be up to date.
char* get_planet_wu_data(State_str* state, long id)
{
    Orbit_str* body = find_body(id);
    if (!body)
        return nullptr;
    auto* line = static_cast<char*>(mallocX(kBodyLineSize, "wu_line", 0));
    if (!line)
        return nullptr;
    char diameter[kBodyLineSize];
    sprintf2(diameter, kDiameterFormat, body->diameter);
    const std::string text =
        body_columns(state, localize_name(body->name), body->ra, body->dec, body->rise, body->set) +
        distance_columns(body->distance, body->light_time) + diameter;
    std::snprintf(line, kBodyLineSize, "%s", text.c_str());
    return line;
}

void build_wu_window(State_str* state, long win)
{
    if (!win_open(win))
        return;
    State_copy copy(dupe_state(state));
    auto line = std::make_unique<char[]>(kLineSize);
    auto piece = std::make_unique<char[]>(kLineSize);
    if (!copy)
        return;
    const bool printer = win == win::printer_page;
    if (!printer) {
        highlight_buttonX(win, kWuClose);
        set_fontX(win, kWindowFont);
    } else
        set_pensX(win, kPrinterText, kPrinterBack);
    const bool off_earth = copy->view_mode == viewing::off_earth;
    // The bodies live in the global lists, not in the copied state, so moving them to the view
    // from the Earth reaches beyond the copy. The matching call at the end puts them back for the
    // off-Earth view; a return added in between would leave the lists changed.
    if (off_earth)
        update_ss_objects(copy.get(), viewing::on_earth);
    // Must follow the change to the Earth's view, since get_planet_wu_data takes the rise and set
    // straight from the list records.
    calc_planet_rise_set(copy.get(), kPlanetsSlot);
    line[0] = piece[0] = 0;
    date_lines(copy.get(), win, line.get(), piece.get());
    Win_specs specs{};
    get_window_specsX(&specs, win, 2);
    for (long y : {54, 56, 260, 262})
        draw_lineX(win, 15, y, specs.width - 15, y, kRuleColour, 8);
    heading_line(win, line.get());
    for (long id = kFirstPlanet; id <= kLastPlanet; ++id) {
        if (id == kEarthId)
            continue;
        // The line is a block of its own, copied into the shared buffer and freed at once. A
        // planet that is not in the lists leaves its item untouched.
        if (char* body = get_planet_wu_data(copy.get(), id)) {
            std::snprintf(line.get(), kLineSize, "%s", body);
            free_X(body);
            show_line(win, short(id - kBodyItemOffset), line.get());
        }
    }
    sun_line(copy.get(), win, line.get());
    moon_line(copy.get(), win, line.get(), piece.get());
    // Takes the live state where the other lines take the copy: the shower's row has to outlast
    // this call for the meteor button.
    meteor_line(state, days_from_start_of_year(&copy->gmt_date), win, line.get());
    if (off_earth)
        update_ss_objects(copy.get(), viewing::off_earth);
}

long constellation_rise_set_lines(State_str* state, const char* name, char* first, char* second)
{
    first[0] = second[0] = 0;
    const Sky_text_str* record = search_skytext_list(Vt_lists[kConstNamesSlot], name);
    if (!record)
        return -1;
    double ra = 0, dec = 0;
    // The record holds the centre as a direction vector, which is turned into right ascension and
    // declination for the rise and set calculation.
    rect_to_sphere(record->x, record->y, record->z, &ra, &dec);
    const long rises_and_sets = calc_rise_set_formatted(state, ra, dec, first, second);
    StripCRLF(first);
    StripCRLF(second);
    return rises_and_sets;
}

long const_rise_set(State_str* state, long, char* name, long)
{
    char first[kRiseSetLineSize], second[kRiseSetLineSize];
    // A null or very short name gives -1 without a search. The two buffers are not filled in that
    // case, which is why the test below has to return before they are drawn.
    const long rises_and_sets =
        name && std::strlen(name) > 2 ? constellation_rise_set_lines(state, name, first, second) : -1;
    if (rises_and_sets < 0) {
        no_object_selected(state, win::sky);
        return 0;
    }
    if (open_windowX(state, win::constellation_rise_set, win::sky, kNameListPlacement, name) == 0)
        return 0;
    highlight_buttonX(win::constellation_rise_set, 1);
    draw_rectX(win::constellation_rise_set, 3, 7, 180, 40, kRiseSetBoxColour);
    const long colour = state->display.color_10c;
    if (rises_and_sets)
        put_textX(win::constellation_rise_set, first, 20, 18, colour, -1, kRiseSetFont, kRiseSetTextMode);
    // The lower line is always drawn: the second text for a constellation that rises and sets,
    // otherwise the only text there is, with the upper line left empty.
    put_textX(win::constellation_rise_set, rises_and_sets ? second : first, 20, 40, colour, -1, kRiseSetFont,
              kRiseSetTextMode);
    return 1;
}

void wu_item_action(State_str* state, short item)
{
    if (item == kWuClose) {
        close_windowX(state, win::whats_up, 0);
        close_screenX(state);
    } else if (item == kWuPrint) {
        // The page is made by running build_wu_window again with the printer page as its window,
        // so the print and the window share one layout routine. The flag is cleared before
        // printing starts.
        clear_flag(state->flags, flag::print_pens);
        print_reportX(state, [](State_str* s) { build_wu_window(s, win::printer_page); });
    } else if (item == kWuMeteor) {
        // Uses the row left by the last build of the report: row 3 opens meteor3.dat in the meteor
        // folder.
        const std::string path = std::string(kMeteorFolder) + "meteor" + std::to_string(state->meteor_shower) + ".dat";
        char title[256] = "";
        LoadExtraString(kMeteorTitle, title);
        display_scroll_textX(state, win::sky, 100, 100, path.c_str(), nullptr, title, 7);
    } else if (item == kWuConstellations) {
        // The list window is shared, so one already open is closed before it is opened again with
        // the constellation names and const_rise_set as its action. The names are loaded only if
        // the opening succeeded.
        if (win_open(win::list))
            close_windowX(state, win::list, 1);
        if (open_listviewX(state, win::list, 1, kConstellationNamesView, const_rise_set, kNameListPlacement,
                           message_line(kConstellationsTitle)))
            load_listviewX(win::list, kConstellationNamesView, 3900, 7);
    }
}

long process_wu_window(State_str* state, Message_str* message, long win)
{
    // Not part of the chain below: the message is tested again after this call, so whatever the
    // shortcut leaves in it is acted on in the same pass.
    if (message->type == message_kind::key)
        handle_kbd_shortcutX(win, message, 1);
    if (message->type == message_kind::window && message->sub == kRepaint) {
        build_wu_window(state, win);
    } else if (message->type == message_kind::window && message->sub == kCloseRequest) {
        close_windowX(state, win, 0);
    } else if (message->type == message_kind::item) {
        // The help button is offered the item first, and only an item it does not take reaches
        // wu_item_action.
        if (!show_window_help(state, win, message->gadget))
            wu_item_action(state, message->gadget);
    } else if (message->type == message_kind::menu) {
        process_main_menus(state, message);
    }
    return 1;
}
