// The lunar phase chart (see LunarPhases.h).  Owns the title text.
#include "ToolWindows/LunarPhases.h"

#include "Astronomy/AngleText.h"
#include "Astronomy/Dates.h"
#include "Catalogues/INIT.h"
#include "Catalogues/INIT_MESSAGES.h"
#include "Catalogues/STATE.h"
#include "Help/HelpButtons.h"
#include "MacSrc/STUBS_CONTROLS.h"
#include "SkyDisplay/MoonPhase.h"
#include "ToolWindows/MoonPhases.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/COMPLIBX_FONTS.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

// Draws a year of the Moon's phase as teeth rising from each new moon to the next, over the
// rectangle of item 3. The build procedure takes the year from the state's Greenwich date, makes a
// Chart from the item's rectangle and hands it to three drawing steps that share its scales. The
// frame comes first, then today's mark, then the teeth inside a clip rectangle that is lifted
// again before the button is highlighted. Messages close the window or open its help.
constexpr long kChartItem = 3;
constexpr long kLineColour = 70;
constexpr long kValueColour = 11;
constexpr long kNameColour = 12;
constexpr long kTodayColour = 67;
constexpr long kNewMoonColour = 14;
constexpr long kBackground = 15;  // the window's white
constexpr long kTopLine = 30;     // pixels below the chart's top: phase 1
constexpr double kYearDays = 365;

char Title[64] = "";

struct Free_block {
    void operator()(void* block) const { free_X(block); }
};

// The chart's scales over item 3.
struct Chart {
    long x0, y0, w, h;
    long bottom() const { return y0 + h; }
    // Phase 0 lies on the bottom edge and phase 1 kTopLine pixels below the top, which leaves room
    // there for the day numbers. With y0 20 and h 230, phase 0.5 gives 20 + 230 - 200 * 0.5 = 150.
    long y_of(double phase) const { return long(y0 + h - (h - kTopLine) * phase); }
    // Day 0 is the left edge and day 365 the right one: with w 730, day 31 lies 62 pixels in. Days
    // outside that range give points outside the chart.
    long x_of(double days) const { return long(x0 + days * w / kYearDays); }
};

void draw_frame(long win, const Chart& c, std::int32_t year)
{
    Beveled_box_attrs_str attrs;
    init_bbox_attrs(&attrs, 15, 19, 64, -1, -2, 3);
    draw_beveled_box(win, c.x0, c.y0, c.w, c.h, &attrs);
    draw_lineX(win, c.x0, c.bottom(), c.x0 + c.w, c.bottom(), kLineColour, 8);
    double x = c.x0;
    for (int month = 0; month <= Month_count; ++month) {
        // Months counts February as 28 days, so in a leap year the ticks from 1 March on move one
        // pixel to the right.
        const long shift = month >= 2 && leap_year_check(year) ? 1 : 0;
        const long tick = long(x) + shift;
        draw_lineX(win, tick, c.bottom(), tick, c.bottom() + 3, kLineColour, 8);
        if (month < Month_count) {
            char label[Angle_text_size];
            put_textX(win, month_label(month + 1, label), tick + 10, c.bottom() + 13, kLineColour, -1, 6, 1);
            // x stays fractional and is cut to a whole pixel at the tick, so rounding does not add
            // up over the months: with w 500, January adds 42.47 and February 38.36, and the March
            // tick stands at 80.
            x += double(c.w) / kYearDays * Months[month].days;
        }
    }
    draw_lineX(win, c.x0, c.y0, c.x0, c.bottom(), kLineColour, 8);
    draw_lineX(win, c.x0 + c.w, c.y0, c.x0 + c.w, c.bottom(), kLineColour, 8);
    constexpr double kPhases[] = {0.25, 0.5, 0.75, 1.0};
    for (int i = 0; i < 4; ++i) {
        const long y = c.y_of(kPhases[i]);
        draw_lineX(win, c.x0, y, c.x0 + c.w, y, kLineColour, 8);
        char value[16];
        std::snprintf(value, sizeof value, "%2.2f", kPhases[i]);
        put_textX(win, value, c.x0 - 25, y + 6, kValueColour, -1, 6, 1);
        put_textX(win, message_line(231 + i), c.x0 + c.w + 5, y + 5, kNameColour, -1, 6, 1);
    }
    put_textX(win, " 0.0", c.x0 - 18, c.bottom() + 6, kValueColour, -1, 6, 1);
    // The same text as at phase 1.0 above, since the cycle ends where it begins.
    put_textX(win, message_line(234), c.x0 + c.w + 5, c.bottom() + 3, kValueColour, -1, 6, 1);
}

void draw_today(State_str* state, long win, const Chart& c)
{
    // One is taken off so that a count of 1 lands on the left edge, where x_of puts day 0.
    const long xt = c.x_of(days_from_start_of_year(&state->gmt_date) - 1);
    draw_lineX(win, xt, c.bottom(), xt, c.y0, kTodayColour, 8);
    // Blanks the strip above the chart, 30 pixels wider on both sides because the value may stand
    // at either edge, so that no earlier value stays beside the new one.
    draw_rectX(win, c.x0 - 30, c.y0 - 15, c.w + 60, 13, kBackground);
    char value[16];
    std::snprintf(value, sizeof value, "%2.2f", state->moon_phase);
    put_textX(win, value, xt, c.y0 - 2, kTodayColour, -1, 6, 1);
    Beveled_box_attrs_str attrs;
    init_bbox_attrs(&attrs, 15, 19, 64, -1, -2, 3);
    draw_beveled_box(win, c.x0, c.bottom() + 18, 30, 30, &attrs);
    draw_algo_moonX(state, win, c.x0 + 15, c.bottom() + 33, state->moon_phase, 0, 0, 8);
}

// The phase through the year, day by day, climbing from each new moon to the next; every new
// moon carries its day of the month in local time.
void draw_phases(State_str* state, long win, const Chart& c, double jan1)
{
    // The calculations below work on a copy, so the caller's state keeps its own date; without
    // memory for the copy no teeth are drawn.
    std::unique_ptr<State_str, Free_block> scratch(dupe_state(state));
    if (!scratch)
        return;
    // New moons are about 29.5 days apart, so 31 days of margin bring in one before January and
    // one after December, and the teeth cut by the chart's edges get drawn too.
    const std::vector<double> new_moons = moon_phase_instants(scratch.get(), jan1 - 31, jan1 + kYearDays + 31, 0);
    set_window_cliprectX(win, c.x0, c.y0, c.w, c.h);
    for (size_t i = 0; i < new_moons.size(); ++i) {
        const double days = new_moons[i] - jan1;
        const long xn = c.x_of(days);
        Date_str universal{}, local{};
        jd_to_calender(new_moons[i], &universal);
        complete_date_info(scratch.get(), &universal);
        gmt_to_loc_date(&universal, &local, state->time_zone);
        char day[8];
        std::snprintf(day, sizeof day, "%d", local.day);
        put_textX(win, day, xn - 5, c.y0 + kTopLine - 2, kNewMoonColour, -1, 6, 1);
        draw_lineX(win, xn, c.bottom(), xn, c.y_of(1), kNewMoonColour, 8);
        // The slope needs the next new moon, so the last one of the list gets its upright line
        // alone.
        if (i + 1 < new_moons.size())
            draw_lineX(win, xn, c.bottom(), c.x_of(new_moons[i + 1] - jan1), c.y_of(1), kNewMoonColour, 8);
    }
    unset_window_cliprectX(win);
}

}  // namespace

void build_lunar_phase_window(State_str* state, long win)
{
    DialogPtr dialog = window_dialog(win);
    if (!dialog || !win_open(win))
        return;
    UpdateDialogItems(dialog);
    const std::int32_t year = state->gmt_date.year;
    std::snprintf(Title, sizeof Title, "%s %d", message_line(225), year);
    set_window_titleX(win, Title);
    Rect box{};
    get_dialog_item_sizeX(win, kChartItem, &box);
    const Chart chart{box.left, box.top, box.right - box.left, box.bottom - box.top};
    Date_str jan1{};
    init_date_str(&jan1, year, 1, 1, 0);
    complete_date_info(state, &jan1);
    draw_frame(win, chart, year);
    draw_today(state, win, chart);
    // jd100 holds hundredths of a day and is filled by complete_date_info above; 245154450 gives
    // 2451544.5, and dividing by 100.0 keeps the half day.
    draw_phases(state, win, chart, jan1.jd100 / 100.0);
    set_pensX(win, 64, kBackground);
    highlight_buttonX(win, 1);
}

long process_lunar_phase_window(State_str* state, Message_str* message, long win)
{
    if (process_window_basics(state, message, win, 1))
        return 1;
    if (message->type == message_kind::item) {
        if (message->gadget == kCloseBoxGadget || message->gadget == 1)
            close_windowX(state, win, 1);
        else
            show_window_help(state, win, message->gadget);
    }
    return 1;
}
