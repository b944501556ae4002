// The planning guide (see PlanningGuide.h).  No globals.
#include "ToolWindows/PlanningGuide.h"

#include "Astronomy/AngleText.h"
#include "Astronomy/Dates.h"
#include "Astronomy/RiseSet.h"
#include "Astronomy/SolarSystem.h"
#include "Astronomy/SunMoon.h"
#include "Catalogues/FIO.h"
#include "Catalogues/FIO_SKY.h"
#include "Catalogues/INIT.h"
#include "Catalogues/INIT_MESSAGES.h"
#include "Catalogues/OrbitRecord.h"
#include "Catalogues/STATE.h"
#include "Catalogues/Search.h"
#include "Help/HelpButtons.h"
#include "MacSrc/STUBS_CONTROLS.h"
#include "MacSrc/STUBS_ITEMS.h"
#include "MacSrc/STUBS_PICTBUTTONS.h"
#include "MacSrc/STUBS_WINCALLS.h"
#include "SkyDisplay/STARWIN.h"
#include "ToolWindows/WUWIN.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/COMPLIBX_TEXT.h"
#include "WindowSystem/ERRORX.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/GUIMISCX_FILES.h"
#include "WindowSystem/MISC_UTL.h"
#include "WindowSystem/PRINTX.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>

namespace {

// Turns the window's fields into a text report of what can be observed during a span of local
// time. read_plan checks the fields and sets a private copy of the state to the start of the span;
// dump_planning_dataX reads them through it, then writes the header, the planets and the chosen
// deep-sky sections. Saving and printing share that routine and differ in the device number. Rise
// and set times start in UT, are moved to local hours and are then compared with a span that may
// run past 24. The planet list is shared with the live sky, so it is recomputed for the live state
// at the end.
constexpr long kWindow = win::planning;
constexpr long kFont = 19;
constexpr double kDegreesPerRadian = 57.29577951;
constexpr double kHalfPi = 1.570796327;
constexpr char kDegreeSign = char(0xA1);
constexpr long kRecordSize = 28;
constexpr long kDsoType = 10;
constexpr long kDsoVersion = 1;
constexpr long kPmString = 51;
constexpr long kAmString = 52;
constexpr short kAcrossLines[] = {26, 28};
constexpr short kDownLines[] = {27, 29};
// Indexed by the class numbers handed to dso_section and joined into the file name: class 1 of the
// Messier catalogue reads messgala.txt. Entry 0 only fills the place, as the sections use 1 to 4.
constexpr const char* kClassWords[] = {" ", "gala", "pneb", "sclu", "bneb"};
constexpr int kMessier = 2;
constexpr int kNgc = 1;

// Copies from dupe_state are released with free_X, so the smart pointer must not fall back on
// delete.
struct Free_block {
    void operator()(void* block) const { free_X(block); }
};
using State_copy = std::unique_ptr<State_str, Free_block>;

// What the fields ask for, checked: the start of the span as the copy's instant.
struct Plan {
    // The copy is owned here and dies with the plan. Start and end are local hours, and end is
    // never below start once read_plan has succeeded, so it may pass 24.
    State_copy copy;
    double start = 0, end = 0;
    double maglimit = 0;
};

// A line that found the printed page full is written again on the next page.
void write(long dev, const std::string& line)
{
    if (!dump_textX(dev, line.c_str(), kFont))
        dump_textX(dev, line.c_str(), kFont);
}

std::string format(const char* pattern, auto... values)
{
    // Text beyond 1023 characters is cut. The values pass through C varargs, so they must match
    // the pattern exactly and a std::string has to be given as c_str().
    char text[1024];
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}

std::string clock(const State_str* copy, double hours, double zone)
{
    // The zone tells what kind of hours are given: UT hours come with the copy's time zone, hours
    // that are already local come with 0.
    char text[Angle_text_size];
    decimal_time_to_hhmm(hours, text, nullptr, copy->time_format, zone);
    return text;
}

double local_hours(const Date_str& date)
{
    // Half past nine in the evening becomes 21.5; seconds are left out.
    return date.hour + date.minute / 60.0;
}

// 1 when the span overlaps the body's time above the horizon, on the day or when either
// crosses midnight.
bool up_during(double start, double end, double rise, double set)
{
    // With a span of 22 to 26, a body up from 1 to 9 is missed as it stands but found a day later
    // at 25 to 33. With a span of 1 to 3, a body up from 20 to 30 is found a day earlier at -4 to
    // 6.
    for (double shift : {0.0, 24.0, -24.0})
        if (ranges_overlap(start, end, rise + shift, set + shift))
            return true;
    return false;
}

// The local rise and set, the set after the rise.
void local_rise_set(double zone, double* rise, double* set)
{
    *rise = gmt_to_loc_time(*rise, zone);
    *set = gmt_to_loc_time(*set, zone);
    // Rise at 20 and set at 6 become 20 and 30. Callers sort out Never_rises and Never_sets first,
    // since those markers are not hours and must not be shifted by the zone.
    if (*rise > *set)
        *set += 24;
}

// Gives 1 with the plan filled in, or 0 when a date is refused or no copy can be made. The live
// state is read but not changed.
long read_plan(State_str* state, Plan* plan)
{
    Date_str date{};
    get_date_from_itemX(kWindow, kPlanDate, &date);
    // Despite its name, date_error answers nonzero for a date that may be used; zero is the
    // refusal.
    if (!date_error(&date, message_line(135)))
        return 0;
    Date_str start = date, end = date;
    get_time_from_itemX(kWindow, kPlanStart, &start, nullptr);
    get_time_from_itemX(kWindow, kPlanEnd, &end, nullptr);
    plan->start = local_hours(start);
    plan->end = local_hours(end);
    // An end earlier than the start means the next day: 22:00 to 02:30 becomes 22 to 26.5. Equal
    // times stay equal and give a span of no length.
    if (plan->end < plan->start)
        plan->end += 24;
    // The copy's instant is the start of the span, so the bodies are computed for that moment and
    // not for the middle or the end.
    date.hour = start.hour;
    date.minute = start.minute;
    plan->copy.reset(dupe_state(state));
    if (!plan->copy)
        return 0;
    loc_to_gmt(&date, &plan->copy->gmt_date, plan->copy->time_zone);
    // Moving to GMT can carry the instant into another day, month or year, so the result is
    // checked again.
    if (!date_error(&plan->copy->gmt_date, message_line(135)))
        return 0;
    complete_date_info(plan->copy.get(), &plan->copy->gmt_date);
    plan->maglimit = get_float_edit_valueX(kWindow, kPlanMagnitude);
    return 1;
}

void dump_seperator(long dev)
{
    const std::string dashes(20, '-');
    // A printf width is a least width, so the last column also prints its 20 dashes and the rule
    // is 80 long. The lines of the plan end in a carriage return.
    write(dev, format("%20s%20s%20s%15s\r", dashes.c_str(), dashes.c_str(), dashes.c_str(), dashes.c_str()));
}

void rise_set_line(long dev, State_str* copy, long name, double rise, double set, long rise_line, long set_line,
                   bool moon)
{
    // The markers are tested before the times are formatted, because clock would print them as
    // hours. This is the one case that uses the body's name.
    if (rise == Never_rises || rise == Never_sets) {
        write(dev, format("%s : %s  \r", locPnames[name] ? locPnames[name] : "",
                          message_line(rise == Never_rises ? 195 : 194)));
    } else if (!moon) {
        write(dev, format("%s  : %8s, %s  : %8s\r", message_line(rise_line), clock(copy, rise, copy->time_zone).c_str(),
                          message_line(set_line), clock(copy, set, copy->time_zone).c_str()));
    } else {
        write(dev, format("%s : %8s, %s : %8s, %s : %1.2lf\r\r", message_line(rise_line),
                          clock(copy, rise, copy->time_zone).c_str(), message_line(set_line),
                          clock(copy, set, copy->time_zone).c_str(), message_line(36), copy->moon_phase));
    }
}

void dump_planning_header(State_str* copy, long dev, double start, double end, double maglimit)
{
    char date[Angle_text_size];
    get_date_str(&copy->gmt_date, date, copy->time_format);
    write(dev, format("%s %s\r", message_line(211), date));
    // Start and end are already local, so they go with zone 0.
    write(dev, format("%s %s %s %s %s %2.1lf\r", message_line(206), clock(copy, start, 0).c_str(), message_line(183),
                      clock(copy, end, 0).c_str(), message_line(207), maglimit));
    // The results are kept in the copy, so the live state's own Sun and Moon times stay as they
    // were.
    calc_sun_rise_set(copy, &copy->sun_rise, &copy->sun_set);
    rise_set_line(dev, copy, 9, copy->sun_rise, copy->sun_set, 202, 203, false);
    calc_moon_rise_set(copy, &copy->moon_rise, &copy->moon_set);
    rise_set_line(dev, copy, 10, copy->moon_rise, copy->moon_set, 204, 205, true);
}

void dump_ss_planning_data(State_str* copy, long dev, double start, double end)
{
    // Rise and set are written into the records of the planet list, so this must run before the
    // loop reads them.
    calc_planet_rise_set(copy, kPlanetsSlot);
    dNode* head = Vt_lists[kPlanetsSlot];
    // Going by id and not by the order of the list fixes the order of the report; 103 is passed
    // over, and a missing list ends the loop at once.
    for (int id = 101; id <= 109 && head; ++id) {
        auto* body = static_cast<Orbit_str*>(find_node_by_id(head->next, id));
        if (!body || id == 103)
            continue;
        double rise = body->rise, set = body->set;
        // A planet that never sets counts as up for any span. One that never rises skips the
        // shifting and stays false.
        bool up = rise == Never_sets;
        if (!up && rise != Never_rises) {
            local_rise_set(copy->time_zone, &rise, &set);
            up = up_during(start, end, rise, set);
        }
        if (!up)
            continue;
        // The line is handed over to this routine, which must free it; a null answer leaves the
        // planet out of the text.
        if (char* line = get_planet_wu_data(copy, id)) {
            write(dev, std::string(line) + "\r");
            free_X(line);
        }
        set_static_text_itemX(kWindow, kPlanStatus, localize_name(body->name), 0);
    }
}

void dump_dso_header(long dev)
{
    dump_seperator(dev);
    write(dev, format("%s       %s     %s       %s      %s     %s    %s   %s\r", message_line(77), message_line(10),
                      message_line(11), message_line(28), message_line(29), message_line(201), message_line(101),
                      message_line(200)));
    dump_seperator(dev);
}

std::int16_t field(const unsigned char* record, int offset, bool little_endian)
{
    // The record's byte order comes from the file's check. Bytes 12 34 hex read as 1234 hex in
    // big-endian order and as 3412 in little-endian.
    const unsigned hi = record[offset + (little_endian ? 1 : 0)], lo = record[offset + (little_endian ? 0 : 1)];
    // The cast brings the sign back: FFF6 hex becomes -10, which the negative declinations depend
    // on.
    return std::int16_t((hi << 8) | lo);
}

const char* type_word(int catalogue, const char* name)
{
    std::string lower = name;
    for (char& c : lower)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    const Dso_str* dso = search_dso_list(Vt_lists[catalogue == kMessier ? kMessierSlot : kNgcSlot], lower.c_str());
    if (!dso)
        return "";
    // The symbol number picks the word; an object not in the list or with another symbol gets an
    // empty text, so the row is still written.
    switch (dso->symbol) {
    case 7: return message_line(112);
    case 2: return message_line(113);
    case 1: return message_line(114);
    case 4: return message_line(197);
    case 3: return message_line(108);
    case 5: return message_line(198);
    case 6: return message_line(199);
    default: return "";
    }
}

void dump_dso_planning_data(State_str* copy, long dev, int dso_class, int catalogue, double start, double end,
                            double maglimit, double minalt)
{
    const std::string path = std::string(Dirs ? Dirs[kDirDso] : "") + (catalogue == kMessier ? "mess" : "dso_") +
                             kClassWords[dso_class] + ".txt";
    // A catalogue file that cannot be opened or verified adds no rows, and the plan goes on with
    // the next one.
    const long file = openfileX(path.c_str(), 0, nullptr, 0);
    long swap = 0;
    if (file < 0 || !verify_bin_file(file, path.c_str(), kDsoType, kDsoVersion, &swap))
        return;
    unsigned char record[kRecordSize];
    // A short read ends the loop, so an incomplete record at the end of the file is not used.
    while (readX(file, record, kRecordSize) == kRecordSize) {
        const bool little = swap != 0;
        // Angles are stored as scaled whole numbers of radians: a declination of -2500 is -0.5
        // radians, about -28.6 degrees. Magnitudes are in tenths, so 85 is 8.5.
        const double ra = field(record, 2, little) / 2000.0, dec = field(record, 4, little) / 5000.0;
        const double magnitude = field(record, 6, little) / 10.0;
        double rise = 0, set = 0, rise_az = 0, set_az = 0;
        calc_rise_set(copy, ra, dec, &rise, &set, &rise_az, &set_az);
        const bool circumpolar = rise == Never_sets;
        double transit = 0;
        if (!circumpolar && rise != Never_rises) {
            local_rise_set(copy->time_zone, &rise, &set);
            transit = find_transit(rise, set);
            // The transit must come after the rise: with a rise at 20 and a transit at 1, it
            // becomes 25.
            if (rise > transit)
                transit += 24;
        }
        // Altitude when crossing the meridian, 90 degrees less the latitude plus the declination:
        // at latitude 50 and declination 20 it is 60. At latitude 20 and declination 50 the sum is
        // 120, past the zenith, and folds back to 60.
        double highest = dec + (kHalfPi - copy->latitude);
        if (highest > kHalfPi)
            highest = M_PI - highest;
        const bool up = circumpolar || (rise != Never_rises && up_during(start, end, rise, set));
        // Larger magnitudes are fainter, so an object exactly at the limit stays in; one that just
        // reaches minalt is left out.
        if (!up || highest <= minalt || magnitude > maglimit)
            continue;
        // The catalogue number comes straight from the file; one out of range falls back to 0 so
        // that Catalogs is not read past its end.
        const int index = record[10] < kCatalogCount ? record[10] : 0;
        const std::string name = format("%s%d", Catalogs[index], int(field(record, 0, little)));
        set_static_text_itemX(kWindow, kPlanStatus, format("%8s    ", name.c_str()).c_str(), 0);
        char ra_text[Angle_text_size], dec_text[Angle_text_size];
        deg_to_hm(ra * kDegreesPerRadian, ra_text, nullptr, nullptr, nullptr, nullptr);
        deg_to_ddmm(dec * kDegreesPerRadian, dec_text, kDegreeSign, nullptr, nullptr, nullptr, nullptr, 0);
        const char* type = type_word(catalogue, name.c_str());
        // A circumpolar object has no rise, set or transit here, so one bracketed message 24 wide
        // takes the place of the three time columns.
        if (circumpolar)
            write(dev, format("%8s  %7s  %7s    <%24s>  %5.1lf   %s\r", name.c_str(), ra_text, dec_text,
                              message_line(33), magnitude, type));
        else
            write(dev, format("%8s  %7s  %7s  %8s  %8s  %8s  %5.1lf   %s\r", name.c_str(), ra_text, dec_text,
                              clock(copy, rise, 0).c_str(), clock(copy, set, 0).c_str(),
                              clock(copy, transit, 0).c_str(), magnitude, type));
    }
    closeX(file);
}

void dso_section(State_str* copy, long dev, long title, std::initializer_list<int> classes, const Plan& plan)
{
    dump_dso_header(dev);
    write(dev, format(">> %s <<\r", message_line(title)));
    // Each class is read from both catalogues, Messier first, before the next class: {2, 4} gives
    // pneb from both and then bneb from both. The last argument 0 asks that an object climbs above
    // the horizon.
    for (int dso_class : classes)
        for (int catalogue : {kMessier, kNgc})
            dump_dso_planning_data(copy, dev, dso_class, catalogue, plan.start, plan.end, plan.maglimit, 0);
}

std::string twelve_hour_text(const Date_str& local)
{
    int hour = local.hour;
    char suffix[64] = "";
    // The suffix is chosen before the hour is reduced; afterwards 13 and 1 would look the same.
    // Hour 0 becomes 12 with the morning text, 12 stays 12 with the other, and 13:05 becomes 1:05.
    LoadExtraString(hour >= 12 ? kPmString : kAmString, suffix);
    if (hour > 12)
        hour -= 12;
    if (hour == 0)
        hour = 12;
    return format("%d:%02d%s", hour, int(local.minute), suffix);
}

}  // namespace

long dump_planning_dataX(State_str* state, long dev)
{
    Plan plan;
    if (!read_plan(state, &plan))
        return 0;
    State_str* copy = plan.copy.get();
    // The copy is viewed from the Earth whatever the live view is, since rise and set have no
    // meaning from elsewhere.
    update_ss_objects(copy, viewing::on_earth);
    double ra = 0, dec = 0;
    // The phase is stored in the copy here because the header prints it with the Moon's times.
    calc_moon_pos_jm(copy, &copy->gmt_date, &ra, &dec, &copy->moon_phase);
    dump_planning_header(copy, dev, plan.start, plan.end, plan.maglimit);
    dump_seperator(dev);
    // The planet column titles are written even when the planets are switched off. The precision
    // in the last pattern cuts that title to four characters.
    write(dev, format("%s       %s     %s     %s     %s     %s      %s      %s   %s   %.4s.\r", message_line(77),
                      message_line(10), message_line(11), message_line(12), message_line(13), message_line(28),
                      message_line(29), message_line(8), message_line(217), message_line(186)));
    dump_seperator(dev);
    if (get_checkbox_stateX(kWindow, kPlanPlanets))
        dump_ss_planning_data(copy, dev, plan.start, plan.end);
    if (get_checkbox_stateX(kWindow, kPlanGalaxies))
        dso_section(copy, dev, 210, {1}, plan);
    if (get_checkbox_stateX(kWindow, kPlanNebulae))
        dso_section(copy, dev, 208, {2, 4}, plan);
    if (get_checkbox_stateX(kWindow, kPlanClusters))
        dso_section(copy, dev, 209, {3}, plan);
    // The planet list now holds places for the plan's date, so it is computed again from the live
    // state and its own view.
    update_ss_objects(state, state->view_mode);
    set_static_text_itemX(kWindow, kPlanStatus, message_line(270), 0);
    return 1;
}

void save_planning_data(State_str* state)
{
    Plan plan;
    // This plan is thrown away: it is read so that bad fields are refused before the save dialog
    // appears. The writing below reads the fields anew.
    if (!read_plan(state, &plan))
        return;
    char path[512] = "plan.txt";
    if (!put_file_nameX(win::sky, "save", Dirs ? Dirs[kDirEphem] : nullptr, path, nullptr, nullptr))
        return;
    const long file = openfileX(path, kOpenWrite | kOpenText | kOpenCreate | kOpenEmpty, nullptr, FourCC("TEXT"));
    if (file < 0) {
        unable_to_open(path);
        return;
    }
    zz(1);
    // A refused plan abandons the file instead of closing it. The result of closing is checked as
    // well, since a write can still fail at that point.
    if (!dump_planning_dataX(state, file))
        abandon_fileX(file);
    else if (closeX(file) != noErr)
        unable_to_save(path);
    zz(0);
}

void print_planning_data(State_str* state)
{
    Plan plan;
    // The lambda captures nothing, so the plan checked above does not reach it;
    // dump_planning_dataX builds its own from the fields. Device -1 stands for the printer.
    if (read_plan(state, &plan))
        print_reportX(state, [](State_str* s) { dump_planning_dataX(s, -1); });
}

void step_planning_time(long item, int minutes)
{
    Date_str time{};
    if (!get_time_from_itemX(kWindow, item, &time, nullptr))
        return;
    // A whole day is added before the remainder so that stepping back from 0:00 gives 1439, or
    // 23:59, and not a negative number; 23:59 plus one gives 0:00. Steps must not go further back
    // than a day.
    int total = (time.hour * 60 + time.minute + minutes + 1440) % 1440;
    time.hour = std::int16_t(total / 60);
    time.minute = std::int16_t(total % 60);
    if (DialogPtr dialog = window_dialog(kWindow))
        SetDlgEditText(dialog, short(item), twelve_hour_text(time).c_str());
}

void init_planning_window(State_str* state, long win)
{
    Date_str local{};
    gmt_to_loc_date(&state->gmt_date, &local, state->time_zone);
    char date[Angle_text_size];
    get_date_str(&local, date, Mode_ut_24);
    set_static_text_itemX(win, kPlanDate, date, 0);
    // Start and end both begin at the state's local time, so the span has no length until one of
    // them is changed.
    const std::string time = twelve_hour_text(local);
    set_static_text_itemX(win, kPlanStart, time.c_str(), 0);
    set_static_text_itemX(win, kPlanEnd, time.c_str(), 0);
    set_int_edit_valueX(win, kPlanMagnitude, 5);
    // The four checkboxes are walked by number, so their items must stay consecutive in
    // Planning_item.
    for (long item = kPlanPlanets; item <= kPlanClusters; ++item)
        set_checkbox_itemX(win, item, 1);
}

void build_planning_window(State_str*, long win)
{
    DialogPtr dialog = window_dialog(win);
    if (!dialog)
        return;
    UpdateDialogItems(dialog);
    Draw3DLines(dialog, kDownLines, kAcrossLines);
    // The arrows are also a run of consecutive items, here drawn unpressed.
    for (short item = kPlanFirstArrow; item <= kPlanLastArrow; ++item)
        DrawUserSpecial(dialog, item, kButtonUp);
    highlight_buttonX(win, kPlanClose);
}

long process_planning_window(State_str* state, Message_str* message, long win)
{
    if (message->type == message_kind::key)
        handle_kbd_shortcutX(win, message, 1);
    if (process_window_basics(state, message, win, 1))
        return 1;
    // A key message is not finished after the shortcut handler: it passes through the same basics,
    // and one that is still no item ends here.
    if (message->type != message_kind::item)
        return 1;
    switch (message->gadget) {
    case kPlanClose:
    case kCloseBoxGadget: close_windowX(state, win, 1); break;
    case kPlanSave: save_planning_data(state); break;
    case kPlanPrint: print_planning_data(state); break;
    // Other items go to the window help and return at once, without rebuilding the front window as
    // closing, saving and printing do.
    default: show_window_help(state, win, message->gadget); return 1;
    }
    build_front_window(state);
    return 1;
}
