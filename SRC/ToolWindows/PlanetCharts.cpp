// The planet rise/set chart and the planet guide (see PlanetCharts.h).  Owns their title texts.
#include "ToolWindows/PlanetCharts.h"

#include "Astronomy/AngleText.h"
#include "Astronomy/Dates.h"
#include "Astronomy/Frames.h"
#include "Astronomy/RiseSet.h"
#include "Astronomy/SolarSystem.h"
#include "Catalogues/INIT.h"
#include "Catalogues/INIT_MESSAGES.h"
#include "Catalogues/OrbitRecord.h"
#include "Catalogues/STATE.h"
#include "MacSrc/STUBS_CONTROLS.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/COMPLIBX_FONTS.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/COMPLIBX_TEXT.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

// Draws a rise and set chart and a map of the horizon from the state's date and place. The chart
// turns UT hours into hours after local noon and multiplies them by a whole number of pixels per
// hour, so bars, hour lines and time lines share one scale. The guide turns right ascension and
// declination into altitude and azimuth and plots them on a flat grid. Both read the planets from
// the shared list in Vt_lists, so when the view is from off the Earth they recompute the bodies
// for the Earth first and for the real view afterwards.
constexpr double kDegreesPerRadian = 57.29577951;
constexpr long kMode = 8;
constexpr long kTextColour = 65;
constexpr long kFont = 13;
constexpr long kChartLeft = 60;
constexpr long kChartTop = 10;
constexpr long kRowStep = 15;
constexpr long kEarthIndex = 2;
constexpr long kSunIndex = 9;
constexpr long kMoonIndex = 10;
constexpr long kGuideHelpPage = 132;

char Chart_title[64] = "";
char Guide_title[64] = "";

// The block from dupe_state has to go back through free_X, not delete; as a deleter it does so on
// each way out of the chart's builder.
struct Free_block {
    void operator()(void* block) const { free_X(block); }
};

// Local hours moved half a day, so that 0 stands for local noon.
double from_noon(double ut_hours, double zone)
{
    // Local 18:00 gives 6 and local 06:00 gives 18, so an evening and the morning after it run on
    // without a break at midnight.
    const double t = gmt_to_loc_time(ut_hours, zone);
    return t >= 12 ? t - 12 : t + 12;
}

// The search starts at head->next because the head node is no planet. A missing list or an unknown
// name gives null, which the chart shows as a row without a bar.
Orbit_str* planet_named(long index)
{
    dNode* head = Vt_lists[kPlanetsSlot];
    return head ? static_cast<Orbit_str*>(find_node_by_name(head->next, Pnames[index])) : nullptr;
}

void bar(long win, long x, long y, long w)
{
    // Fractions of an hour are truncated to pixels, so a very short stretch can come out with no
    // width at all; nothing is drawn for it.
    if (w <= 0)
        return;
    Beveled_box_attrs_str attrs;
    init_bbox_attrs(&attrs, 66, 16, 65, -1, -1, 0);
    draw_beveled_box(win, x, y, w, 8, &attrs);
}

// The bar of a body above the horizon from rise to set: one piece, or two when the set comes
// after the next noon; a body that never sets fills the day and one that never rises has none.
void body_bar(long win, long y, double rise, double set, double zone, long p, long right)
{
    // The two markers stand in for hours and must be caught before from_noon, which would turn
    // them into ordinary places on the chart.
    if (rise == Never_rises)
        return;
    if (rise == Never_sets) {
        bar(win, kChartLeft, y, 24 * p);
        return;
    }
    const double r = from_noon(rise, zone), s = from_noon(set, zone);
    // Rise at 20:00 and set at 06:00 local give 8 and 18, one bar. Rise at 08:00 and set at 20:00
    // give 20 and 8, so one bar runs from 20 to the right edge and another from the left edge to
    // 8.
    if (r < s) {
        bar(win, long(r * p) + kChartLeft, y, long((s - r) * p));
    } else {
        bar(win, long(r * p) + kChartLeft, y, right - (long(r * p) + kChartLeft));
        bar(win, kChartLeft, y, long(s * p));
    }
}

void hour_lines(long win, long p, long bottom)
{
    for (long h = 0; h <= 24; ++h) {
        // Hours count from noon, so 0, 12 and 24 are noon, midnight and noon and share one colour;
        // 6 and 18 take the second and the other hours the third.
        const long colour = h % 12 == 0 ? 65 : h % 6 == 0 ? 40 : 12;
        draw_lineX(win, kChartLeft + h * p, kChartTop, kChartLeft + h * p, bottom, colour, kMode);
    }
}

void sun_lines(State_str* copy, long win, long p, long bottom)
{
    // This relies on real hours lying strictly between the two markers. A Sun that stays up or
    // down all day has no moment to mark.
    if (!(copy->sun_rise > Never_rises && copy->sun_rise < Never_sets) || copy->view_mode != viewing::on_earth)
        return;
    const double times[] = {copy->sun_rise, copy->sun_set};
    for (int i = 0; i < 2; ++i) {
        const long x = kChartLeft + long(from_noon(times[i], copy->time_zone) * p);
        draw_lineX(win, x, kChartTop, x, bottom, 70, kMode);
        put_textX(win, message_line(i == 0 ? 28 : 29), x + 3, bottom - 12, 70, -1, kFont, 1);
    }
}

long axis_x(double azimuth, const Rect& r)
{
    // The whole width stands for 360 degrees: an azimuth of pi radians is 180 degrees and falls
    // halfway across.
    return long(r.left + azimuth * kDegreesPerRadian * (r.right - r.left) / 360);
}

long axis_y(double altitude, long horizon, const Rect& r)
{
    // The rectangle's height stands for 75 degrees, counted up from the horizon line; screen y
    // grows downwards, hence the subtraction. Altitudes below zero land under the line. The
    // divisor must agree with the fifths of 15 degrees in guide_grid.
    return long(horizon - altitude * kDegreesPerRadian * (r.bottom - r.top) / 75);
}

long guide_colour(const Orbit_str* body)
{
    // Five bodies have fixed colours here and the rest use the colour of their own record. The
    // name and the point both ask here, so they match.
    switch (body->id) {
    case 101:
    case 102: return 15;
    case 107:
    case 108: return 66;
    case 109: return 12;
    default: return body->trace_colour;
    }
}

void guide_grid(long win, const Rect& r, long horizon)
{
    Beveled_box_attrs_str attrs;
    init_bbox_attrs(&attrs, 15, 19, 64, -1, -3, 3);
    draw_beveled_box(win, r.left, r.top, r.right - r.left, r.bottom - r.top, &attrs);
    draw_lineX(win, r.left, horizon, r.right, horizon, 68, kMode);
    const long w = r.right - r.left, h = r.bottom - r.top;
    struct Word {
        int i, line, dx;
    };
    constexpr Word kWords[] = {{0, 115, 2}, {2, 116, -10}, {4, 117, -10}, {6, 118, -10}, {8, 115, -25}};
    for (int i = 0; i <= 8; ++i) {
        const long x = r.left + i * w / 8;
        draw_lineX(win, x, horizon, x, r.top, 12, kMode);
        if (i % 2)
            draw_lineX(win, x, horizon, x, r.bottom - 7, 68, kMode);
        for (const Word& word : kWords)
            if (word.i == i)
                put_textX(win, message_line(word.line), x + word.dx, r.bottom - 1, 68, -1, 6, 1);
    }
    for (int altitude = 15; altitude <= 60; altitude += 15) {
        // Each 15 degrees takes a fifth of the height, the same scale as axis_y: with a height of
        // 300, 45 degrees lies 180 pixels above the horizon.
        const long y = horizon - altitude / 15 * h / 5;
        char label[16];
        std::snprintf(label, sizeof label, "%d%c", altitude, char(0xA1));
        put_textX(win, label, r.left - 20, y + 3, 64, -1, 6, 1);
        draw_lineX(win, r.left, y, r.right, y, 12, kMode);
    }
}

}  // namespace

void build_prise_set_window(State_str* state, long win)
{
    DialogPtr dialog = window_dialog(win);
    if (!dialog || !win_open(win))
        return;
    UpdateDialogItems(dialog);
    highlight_buttonX(win, 1);
    get_date_str(&state->gmt_date, Chart_title, state->time_format);
    set_window_titleX(win, Chart_title);
    Win_specs specs{};
    get_window_specsX(&specs, win, 2);
    // The pixels per hour are rounded down: a window 500 wide leaves 430 for the box and 17 to the
    // hour, so the last hour line stands 408 pixels from the left edge of the box.
    const long width = specs.width - 70, bottom = specs.height - 60, p = width / 24;
    Beveled_box_attrs_str attrs;
    init_bbox_attrs(&attrs, 15, 19, 64, -1, -3, 3);
    draw_beveled_box(win, kChartLeft, kChartTop, width, bottom - kChartTop, &attrs);
    // Sun and Moon times are written into the live state before it is duplicated, so the copy
    // carries them too.
    calc_sun_rise_set(state, &state->sun_rise, &state->sun_set);
    calc_moon_rise_set(state, &state->moon_rise, &state->moon_set);
    std::unique_ptr<State_str, Free_block> copy(dupe_state(state));
    if (!copy)
        return;
    const bool off_earth = copy->view_mode == viewing::off_earth;
    if (off_earth)
        update_ss_objects(copy.get(), viewing::on_earth);
    // This must follow the change to the Earth's view and come before the rows, since planet_named
    // reads rise and set from the list's records.
    calc_planet_rise_set(copy.get(), kPlanetsSlot);
    hour_lines(win, p, bottom);
    long row = 0;
    for (long index = 0; index <= kMoonIndex; ++index) {
        // The Earth and the Sun have no row. Row counts the bodies drawn, not the index, so index
        // 3 takes row 2 and no gap is left.
        if (index == kEarthIndex || index == kSunIndex)
            continue;
        put_textX(win, locPnames[index] ? locPnames[index] : "", 5, 28 + kRowStep * row, kTextColour, -1, kFont, 1);
        const long y = 18 + kRowStep * row;
        if (index == kMoonIndex) {
            body_bar(win, y, copy->moon_rise, copy->moon_set, copy->time_zone, p, specs.width - 10);
        } else if (Orbit_str* body = planet_named(index)) {
            body_bar(win, y, body->rise, body->set, copy->time_zone, p, specs.width - 10);
        }
        ++row;
    }
    put_textX(win, message_line(34), 63, bottom + 12, kTextColour, -1, kFont, 1);
    put_textX(win, message_line(35), kChartLeft + 12 * p + 3, bottom + 12, kTextColour, -1, kFont, 1);
    put_textX(win, message_line(34), kChartLeft + 24 * p - 25, bottom + 12, kTextColour, -1, kFont, 1);
    sun_lines(copy.get(), win, p, bottom);
    // The present moment goes through from_noon like the bars; two lines side by side in different
    // colours make it stand out.
    const long now = kChartLeft + long(from_noon(copy->gmt_date.ut_hours, copy->time_zone) * p);
    draw_lineX(win, now - 1, kChartTop, now - 1, bottom, 40, kMode);
    draw_lineX(win, now, kChartTop, now, bottom, 67, kMode);
    // The copy is thrown away but the planet list is shared, so it is computed again for the live
    // state's own view.
    if (off_earth)
        update_ss_objects(state, state->view_mode);
    set_pensX(win, 64, 15);
    highlight_buttonX(win, 1);
}

void build_pguide_window(State_str* state, long win)
{
    DialogPtr dialog = window_dialog(win);
    if (!dialog || !win_open(win))
        return;
    UpdateDialogItems(dialog);
    if (windows_str* record = window_record(win))
        record->topic = kGuideHelpPage;
    get_date_str(&state->gmt_date, Guide_title, state->time_format);
    set_window_titleX(win, Guide_title);
    Win_specs specs{};
    get_window_specsX(&specs, win, 2);
    // A Rect takes top, left, bottom, right, in that order: the map starts 18 down and 30 across.
    const Rect r{18, 30, short(specs.height - 60), short(specs.width - 30)};
    draw_pguide_window(state, win, r);
    set_pensX(win, 64, 15);
    highlight_buttonX(win, 1);
}

void draw_pguide_window(State_str* state, long win, const Rect& r)
{
    // The ten pixels below the horizon leave room for the direction words and for bodies just
    // under the line.
    const long horizon = r.bottom - 10;
    guide_grid(win, r, horizon);
    const bool off_earth = state->view_mode == viewing::off_earth;
    if (off_earth) {
        // The live state itself is switched here, so nothing may return between this and the block
        // at the end that switches it back.
        state->view_mode = viewing::on_earth;
        update_ss_objects(state, viewing::on_earth);
    }
    // Bodies well below the horizon or near the zenith fall outside the map; the clip keeps them
    // off the rest of the window.
    set_window_cliprectX(win, r.left, r.top, r.right - r.left, r.bottom - r.top);
    if (dNode* head = Vt_lists[kPlanetsSlot])
        for (dNode* node = head->next; node; node = node->next) {
            auto* body = static_cast<Orbit_str*>(node);
            if (body->id == 103)
                continue;  // the Earth, seen from itself
            double alt = 0, az = 0;
            ceq_to_hor(state, state->latitude, body->ra, body->dec, &alt, &az);
            const long x = axis_x(az, r), y = axis_y(alt, horizon, r);
            put_textX(win, localize_name(body->name), x + 4, y + 3, guide_colour(body), -1, 6, 1);
            draw_pointX(win, x, y, guide_colour(body), kMode);
        }
    double alt = 0, az = 0;
    ceq_to_hor(state, state->latitude, state->moon_ra, state->moon_dec, &alt, &az);
    // The Moon is drawn whatever its altitude and left to the clip, while the Sun below needs an
    // altitude above zero.
    draw_circleX(win, axis_x(az, r), axis_y(alt, horizon, r), 6, 15, 0, 10, 1);
    ceq_to_hor(state, state->latitude, state->sun_ra, state->sun_dec, &alt, &az);
    if (alt > 0)
        draw_circleX(win, axis_x(az, r), axis_y(alt, horizon, r), 6, 14, kMode, 4 | 1, 1);
    unset_window_cliprectX(win);
    if (off_earth) {
        state->view_mode = viewing::off_earth;
        update_ss_objects(state, viewing::off_earth);
    }
}
