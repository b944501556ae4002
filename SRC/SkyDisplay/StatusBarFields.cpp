// The sky view's read-out (see StatusBarFields.h).  No globals of its own; reads the message
// table's labels, the status bar's field rectangles and its text colour.
#include "SkyDisplay/StatusBarFields.h"

#include <cstdio>

#include "Astronomy/AngleText.h"
#include "Astronomy/Angles.h"
#include "Catalogues/INIT_MESSAGES.h"
#include "Catalogues/STATE.h"
#include "MacSrc/STUBS_STATUSBAR.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/COMPLIBX_FONTS.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_STATUS.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"

namespace {

// Turns the sky view's state into short strings and puts them into the status bar's fields or onto
// a window as lines. show_infoX has status_texts fill a Status_texts, and two flag bits decide
// which groups of strings go in. add_text hands out the next free entry, so the order of the
// composing calls is the order of drawing. Each entry carries its field, which field_rect turns
// into a rectangle at drawing time. Angles are radians in the state and are converted just before
// formatting.
constexpr char Degree_sign = char(0xA1);  // Mac Roman
constexpr long Line_step = 12;
constexpr long Wide_extra_field = 150;
constexpr long Status_back = 64;
// Message-table lines of the labels.
constexpr int Longitude_label = 4;
constexpr int Latitude_label = 5;
constexpr int Distance_label = 7;
constexpr int Distance_unit = 8;
constexpr int Ra_label = 10;
constexpr int Dec_label = 11;
constexpr int Alt_label = 12;
constexpr int Az_label = 13;
constexpr int Field_label = 20;
constexpr int Sidereal_label = 177;

// The results are font-table entries, not point sizes: a width of 1024 gives 13, 800 gives 16, and
// 640 or less gives 6.
long status_font(const State_str* state)
{
    const long width = state->display.screen_width;
    if (width > 832)
        return 13;
    return width > 640 ? 16 : 6;
}

struct Angle_texts {
    char first[Angle_text_size];
    char second[Angle_text_size];
};

// Takes radians. The right ascension becomes hours and minutes, the declination degrees and arc
// minutes.
Angle_texts ra_dec(double ra, double dec)
{
    Angle_texts t{};
    deg_to_hm(ra * Deg_per_rad, t.first, nullptr, nullptr, nullptr, nullptr);
    deg_to_ddmm(dec * Deg_per_rad, t.second, Degree_sign, nullptr, nullptr, nullptr, nullptr, 0);
    return t;
}

// Two angles (radians) as degrees and arc minutes, the second reduced into 0..360.
Angle_texts degrees_and_minutes(double first, double second)
{
    Angle_texts t{};
    deg_to_ddmm(first * Deg_per_rad, t.first, Degree_sign, nullptr, nullptr, nullptr, nullptr, 0);
    deg_to_ddmm(second * Deg_per_rad, t.second, Degree_sign, nullptr, nullptr, nullptr, nullptr, 1);
    return t;
}

// There is no test for a full array: the date group adds two entries and the position group three,
// which is exactly Status_text_count, so a further text needs that count raised.
char* add_text(Status_texts* out, Status_field field)
{
    auto& entry = out->texts[out->count++];
    entry.field = field;
    return entry.text;
}

void date_and_time_texts(const State_str* state, Status_texts* out)
{
    Date_str date = state->gmt_date;
    char day[Angle_text_size] = {}, time[Angle_text_size] = {};
    get_date_str(&date, day, state->time_format);
    get_time_str(&date, time, state->time_format, 3);
    std::snprintf(add_text(out, Status_field::date_time), Status_text_size, "%s, %s  ", day, time);
    char lst[Angle_text_size] = {};
    // The sidereal time is held as an angle, with Two_pi standing for 24 hours: an lst of Pi comes
    // out as 12 hours.
    decimal_time_to_hhmm(state->gmt_date.lst * 24 / Two_pi, lst, nullptr, Mode_hours_24, 0);
    std::snprintf(add_text(out, Status_field::sidereal_time), Status_text_size, "%s : %s  ",
                  message_line(Sidereal_label), lst);
}

// The viewpoint's latitude is shown signed: south of the ecliptic, below 0.
void viewpoint_text(const State_str* state, long extra_width, Status_texts* out)
{
    // A latitude stored as 350 degrees is shown as -10.
    const double latitude = state->vp_b > Pi ? state->vp_b - Two_pi : state->vp_b;
    const Angle_texts t = degrees_and_minutes(latitude, state->vp_l);
    char* text = add_text(out, Status_field::extra);
    // A field of exactly 150 pixels still gets the short form without the distance.
    if (extra_width > Wide_extra_field)
        std::snprintf(text, Status_text_size, "%s : %s, %s : %s, %s : %3.2f %s", message_line(Latitude_label), t.first,
                      message_line(Longitude_label), t.second, message_line(Distance_label), state->vp_r,
                      message_line(Distance_unit));
    else
        std::snprintf(text, Status_text_size, "%s : %s, %s : %s", message_line(Latitude_label), t.first,
                      message_line(Longitude_label), t.second);
}

// Adds centre, extra and field of view whatever the view mode, so the extra field is rewritten
// even when it has nothing to show.
void position_texts(const State_str* state, long extra_width, Status_texts* out)
{
    const Angle_texts centre = ra_dec(state->center_ra, state->center_dec);
    const char* format = state->view_mode == viewing::off_earth ? "%s : %s, %s  : %s   " : "%s    : %s, %s  : %s   ";
    std::snprintf(add_text(out, Status_field::centre), Status_text_size, format, message_line(Ra_label), centre.first,
                  message_line(Dec_label), centre.second);
    if (state->view_mode == viewing::off_earth) {
        viewpoint_text(state, extra_width, out);
    } else if (state->frame_mode == sky_frame::horizon) {
        const Angle_texts t = degrees_and_minutes(state->center_alt, state->center_az);
        std::snprintf(add_text(out, Status_field::extra), Status_text_size, "%s : %s, %s : %s", message_line(Alt_label),
                      t.first, message_line(Az_label), t.second);
    } else {
        add_text(out, Status_field::extra)[0] = 0;  // cleared of a viewpoint or horizon shown before
    }
    Win_specs specs{};
    get_window_specsX(&specs, win::sky, 2);
    // field_of_view spans the window's width, so the height gets its share: 60 degrees on an 800
    // by 600 window gives 45. The product is formed first and in floating point, so the ratio is
    // not cut to a whole number. A width of 0 gives 0 instead of a division by zero.
    const double vertical = specs.width > 0 ? state->field_of_view * specs.height / specs.width : 0;
    std::snprintf(add_text(out, Status_field::field_of_view), Status_text_size, "%s : %3.2f%c x %3.2f%c",
                  message_line(Field_label), state->field_of_view * Deg_per_rad, Degree_sign, vertical * Deg_per_rad,
                  Degree_sign);
}

const Rect& field_rect(Status_field field)
{
    switch (field) {
    case Status_field::date_time: return gStatusBarDateTimeRect;
    case Status_field::sidereal_time: return gStatusBarLSTRect;
    case Status_field::centre: return gStatusBarRADecRect;
    case Status_field::extra: return gStatusBarEXTRARect;
    case Status_field::field_of_view: break;
    }
    return gStatusBarFOVRect;
}

}  // namespace

void status_texts(const State_str* state, long flags, long extra_width, Status_texts* out)
{
    *out = Status_texts{};
    out->font = status_font(state);
    if (flags & 1)
        date_and_time_texts(state, out);
    if (flags & 2)
        position_texts(state, extra_width, out);
}

void show_infoX(State_str* state, long window, long x, long y, long, long text_mode, long flags, long)
{
    // The window must be open even when the text goes to the status bar, where `window`, x and y
    // have no other use.
    if (!win_open(window))
        return;
    Status_texts t;
    status_texts(state, flags, gStatusBarEXTRARect.right - gStatusBarEXTRARect.left, &t);
    set_fontX(win::status_bar, t.font);
    for (int i = 0; i < t.count; ++i) {
        const char* text = t.texts[i].text;
        // As lines, an empty text is skipped without moving y, so it leaves no gap. In the status
        // bar it goes on, so that its field is still redrawn without the old text.
        if ((flags & 4) && !text[0])
            continue;
        if (flags & 4) {
            put_textX(window, text, x, y, gSBColor, Status_back, t.font, text_mode);
            y += Line_step;
            continue;
        }
        // Tested after the line case, so lines on a window do not depend on the status bar having
        // a surface.
        if (!port_of_surfaceX(win::status_bar))
            return;
        const Rect& rect = field_rect(t.texts[i].field);
        set_dsurfX(win::status_bar);
        DrawStatusRect(&rect);
        put_textX(win::status_bar, text, rect.left + 2, rect.bottom - 2, gSBColor, Status_back, t.font, text_mode);
    }
}
