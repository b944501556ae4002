// The day window (see DayWindow.h).  No globals.
#include "ToolWindows/DayWindow.h"

#include "Astronomy/AngleText.h"
#include "Astronomy/Dates.h"
#include "Astronomy/RiseSet.h"
#include "Astronomy/SunMoon.h"
#include "Catalogues/INIT.h"
#include "Catalogues/INIT_MESSAGES.h"
#include "Catalogues/STATE.h"
#include "Catalogues/Search.h"
#include "Help/HelpButtons.h"
#include "MacSrc/STUBS_CONTROLS.h"
#include "SkyDisplay/MoonPhase.h"
#include "SkyDisplay/STARWIN.h"
#include "SkyDisplay/STARWIN_DATE.h"
#include "SkyDisplay/SearchCentring.h"
#include "SkyDisplay/SkyMarks.h"
#include "ToolWindows/EntryWindows.h"
#include "ToolWindows/ExploreWindow.h"
#include "ToolWindows/MonthCalendar.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/COMPLIBX_FONTS.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/COMPLIBX_TIME.h"
#include "WindowSystem/FIO_STATE_WINDOWS.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/MISC_UTL.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Shows the selected calendar day and turns clicks on its event lines into actions. The day comes
// from Current_year, Current_month and Current_day and the events from Month_data.events, so
// another choice in the calendar changes what the next build draws. Building works out the Sun and
// the Moon on a copy of the state, then lays out the events and records a hot spot over each. A
// click is matched against those hot spots, passed as a message to the process procedure, and may
// centre an object or load a sky before info_manager gets it.
constexpr long kTextSize = 128;
constexpr long kWhite = 15;
// This and the two sky values are compared with a hot spot's identifier, which event_lines copies
// from the event's type, so they must agree with the types the events carry.
constexpr long kCentreOnObject = 2;
constexpr long kLoadSky = 9110;
constexpr long kLoadSkyToo = 9111;
// The events' area: below its heading, across the window, down to the buttons.
constexpr long kEventsLeft = 10;
constexpr long kEventsTop = 90;
constexpr long kEventsHeight = 90;
constexpr long kEventTextLeft = 30;
constexpr long kEventFont = 9;

// Lets a unique_ptr hold the copy made by dupe_state: the block goes back through free_X, not
// delete, on whatever path the scope ends.
struct Free_block {
    void operator()(void* block) const { free_X(block); }
};

// The buffer out must hold kTextSize bytes, as that is the limit used for writing it. Never_rises
// and Never_sets are markers rather than times, so they are tested before the conversion and give
// a message text instead of a clock time.
void rise_set_text(State_str* state, double time, bool is_rise, long mode, char* out)
{
    char clock[Angle_text_size] = "";
    if (time == Never_rises)
        std::snprintf(clock, sizeof clock, "%s", message_line(195));
    else if (time == Never_sets)
        std::snprintf(clock, sizeof clock, "%s", message_line(194));
    else
        decimal_time_to_hhmm(time, clock, nullptr, state->time_format, state->time_zone);
    if (mode == 1)
        std::snprintf(out, kTextSize, "%s : %s   ", message_line(is_rise ? 28 : 29), clock);
    else
        std::snprintf(out, kTextSize, "%s", clock);
}

void heading(long win, const char* text, long x, long y)
{
    put_beveled_textX(win, text, x, y, 15, 12, 22, 12, 8);
}

// The name is an index into locPnames, and an entry without text gives an empty heading instead of
// a null pointer. The two times are indented 20 from x: the Moon's block at 210 has its times at
// 230.
void body_block(long win, long name, long x, long line_from, long line_to, const char* rise, const char* set)
{
    heading(win, locPnames[name] ? locPnames[name] : "", x, 20);
    draw_beveled_line(win, line_from, 13, line_to, 13, 64, 15);
    put_textX(win, rise, x + 20, 40, 64, -1, 3, 8);
    put_textX(win, set, x + 20, 57, 64, -1, 3, 8);
}

// Each event of the day in lines that fit the window, one hot spot over all of its lines.
void event_lines(long win)
{
    // The old hot spots go first, or a redraw would leave those of the lines drawn before lying
    // under the new ones and still answering clicks.
    free_hotspots(win);
    Win_specs specs{};
    get_window_specsX(&specs, win, 2);
    draw_rectX(win, kEventsLeft, kEventsTop, specs.width - 2 * kEventsLeft, kEventsHeight, kWhite);
    // Room is kept for the indent on the left and the margin on the right: a window 500 wide
    // leaves 500 - 30 - 10 = 460 for the text.
    const long width = specs.width - kEventTextLeft - kEventsLeft;
    long y = kEventsTop + 15;
    // The first record is a list head that carries no event, so the walk starts at its successor.
    for (cal_info* event = Month_data.events ? Month_data.events->next : nullptr; event; event = event->next) {
        if (event->day != Current_day || !event->ed)
            continue;
        const long colour = event->pr == 1 ? 67 : event->pr == 2 ? 69 : 64;
        // The font is set before measuring, since the line height, the wrapping and the widths
        // must fit the font the lines are drawn in.
        set_fontX(win, kEventFont);
        long height = 0;
        get_text_extentsX(win, nullptr, nullptr, &height);
        const std::vector<std::string> lines = wrapped_words(
            event->ed, width, [win](std::string_view line) { return get_text_widthX(win, std::string(line).c_str()); });
        long widest = 0;
        for (const std::string& line : lines)
            widest = std::max(widest, get_text_widthX(win, line.c_str()));
        // Made before y moves on, because the rectangle hangs from the first line. With y at 105,
        // a height of 12 and three lines, it starts at 93 and is 36 high. The event's stub becomes
        // the label that hotspot_action receives.
        create_hotspot(win, event->type, kEventTextLeft, y - height, widest, height * long(lines.size()), event->stub);
        for (const std::string& line : lines) {
            put_textX(win, line.c_str(), kEventTextLeft, y, colour, -1, kEventFont, 8);
            y += height;
        }
    }
}

void centre_on(State_str* state, const char* label)
{
    char line[160];
    std::snprintf(line, sizeof line, "%s %s. . .", message_line(267), label);
    open_message_window(state, line, nullptr);
    set_date(state, Current_year, Current_month, Current_day, 0, 0);
    update_display_to_new_date(state);
    // center_object is handed a writable buffer, so the constant label is copied first.
    std::string name = label;
    center_object(state, win::sky, name.data(), kCenterRedraw | kCenterMark);
    sleepX(2);
    close_windowX(state, win::message, 0);
}

void load_event_sky(State_str* state, const char* label)
{
    // The label becomes part of a path, so one that does not stay in the folder is dropped without
    // a message. A label "Eclipse" gives "Eclipse.sta" in the events folder.
    if (!name_stays_in_folderX(label))
        return;
    const std::string path = std::string(Dirs ? Dirs[kDirEvents] : "") + label + ".sta";
    if (load_state(state, path.c_str(), kLoadKeepObjects))
        refresh_display(state);
}

void hotspot_action(State_str* state, long id, const char* label)
{
    if (id == kCentreOnObject && label[0])
        centre_on(state, label);
    else if (id == kLoadSky || id == kLoadSkyToo)
        load_event_sky(state, label);
    // Reached for each identifier, also after an object was centred or a sky loaded, so the notes
    // come on top of the action.
    info_manager(state, id, 0, label);
}

}  // namespace

// Each buffer needs kTextSize bytes. The times are also stored in the state passed in, which is
// why the day window passes a copy.
void get_sun_moon_rise_set(State_str* state, char* sunrise, char* sunset, char* moonrise, char* moonset, long mode)
{
    calc_sun_rise_set(state, &state->sun_rise, &state->sun_set);
    rise_set_text(state, state->sun_rise, true, mode, sunrise);
    rise_set_text(state, state->sun_set, false, mode, sunset);
    calc_moon_rise_set(state, &state->moon_rise, &state->moon_set);
    rise_set_text(state, state->moon_rise, true, mode, moonrise);
    rise_set_text(state, state->moon_set, false, mode, moonset);
}

void build_day_window(State_str* state, long win)
{
    DialogPtr dialog = window_dialog(win);
    if (!dialog || !win_open(win))
        return;
    UpdateDialogItems(dialog);
    Date_str local{};
    init_date_str(&local, Current_year, Current_month, Current_day, 0);
    complete_date_info(state, &local);
    const long weekday = day_of_week(&local);
    Date_str universal{};
    loc_to_gmt(&local, &universal, state->time_zone);
    char date[Angle_text_size];
    get_date_str(&universal, date, state->time_format);
    static char title[128];
    std::snprintf(title, sizeof title, "%s, %s", Days[weekday] ? Days[weekday] : "", date);
    set_window_titleX(win, title);

    // The calculations below overwrite the date, the Moon's place and the rise and set times, so
    // they run on a copy and the live sky keeps its own. Without memory for it the Sun and Moon
    // blocks are left out and the rest is still drawn.
    std::unique_ptr<State_str, Free_block> copy(dupe_state(state));
    if (copy) {
        // Starting from the local date keeps its time of day: with the sky at 21:30 and the 20th
        // selected, the phase is that of 21:30 on the 20th.
        Date_str day_local = copy->local_date;
        day_local.year = Current_year;
        day_local.month = Current_month;
        day_local.day = Current_day;
        loc_to_gmt(&day_local, &copy->gmt_date, copy->time_zone);
        complete_date_info(copy.get(), &copy->gmt_date);
        calc_moon_pos_jm(copy.get(), &copy->gmt_date, &copy->moon_ra, &copy->moon_dec, &copy->moon_phase);
        char texts[4][kTextSize];
        get_sun_moon_rise_set(copy.get(), texts[0], texts[1], texts[2], texts[3], 1);
        body_block(win, 9, 10, 40, 160, texts[0], texts[1]);
        body_block(win, 10, 210, 255, 360, texts[2], texts[3]);
        draw_algo_moonX(copy.get(), win, 420, 45, copy->moon_phase, 0.01, 0, 30);
    }
    heading(win, message_line(266), 10, 85);
    draw_beveled_line(win, 57, 78, 160, 78, 64, 15);
    if (Month_data.events)
        event_lines(win);
    set_pensX(win, 64, 15);
    highlight_buttonX(win, kDayClose);
}

void close_day_window(State_str*, long win)
{
    free_hotspots(win);
}

void set_date_to_day(State_str* state)
{
    set_date(state, Current_year, Current_month, Current_day, 0, 0);
    update_display_to_new_date(state);
}

bool click_day_hotspot(State_str* state, long x, long y)
{
    windows_str* record = window_record(win::day);
    if (!record)
        return false;
    // The edges belong to the rectangle, and the first match ends the search, so a point on the
    // border of two events goes to the one nearer the front of the list.
    for (Hotspot_str* spot = record->hotspots ? record->hotspots->next : nullptr; spot; spot = spot->next) {
        const Rect& r = spot->rect;
        if (x < r.left || x > r.right || y < r.top || y > r.bottom)
            continue;
        // The label is copied into the message and the loop is left right after the call, because
        // closing or rebuilding the window frees the hot spots and spot must not be read again.
        Message_str message{};
        message.type = kHotspotMessage;
        message.gadget = spot->id;
        std::snprintf(message.text, sizeof message.text, "%s", spot->label ? spot->label : "");
        process_day_window(state, &message, win::day);
        return true;
    }
    return false;
}

long process_day_window(State_str* state, Message_str* message, long win)
{
    if (process_window_basics(state, message, win, 0))
        return 1;
    switch (message->type) {
    case kHotspotMessage: hotspot_action(state, message->gadget, message->text); break;
    case message_kind::item:
        // The close box and the Close button take the same path; an item other than these and the
        // date button is offered to the help.
        if (message->gadget == kDayClose || message->gadget == kCloseBoxGadget)
            close_windowX(state, win, 0);
        else if (message->gadget == kDaySetDate)
            set_date_to_day(state);
        else
            show_window_help(state, win, message->gadget);
        break;
    case message_kind::key:
        if (message->gadget == 1)
            close_windowX(state, win, 0);
        break;
    default: break;
    }
    return 1;
}
