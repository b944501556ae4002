// The printed legend band and information block (see PrintLegend.h).  No globals; reads the
// message table, the program's title and the sky window's proportions.
#include "ToolWindows/PrintLegend.h"

#include "Astronomy/AngleText.h"
#include "Astronomy/Angles.h"
#include "Catalogues/INIT_MESSAGES.h"
#include "Catalogues/STATE.h"
#include "MacSrc/GRAPHICS.h"
#include "WindowSystem/COLORX.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/COMPLIBX_FONTS.h"
#include "WindowSystem/COMPLIBX_STARS.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_GUI.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/PRINTX.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

namespace {

// Lays out the strip under a printed chart by placing each text and glyph at a fixed offset from
// y0, the chart's height. draw_legend prepares the surface and its clip, then draws the
// information block, the star scale and the symbol rows in turn; the page width it reads decides
// how far the last two move left. print_infoX also works alone: its line helpers return the y of
// their last line, and the title goes one step below that. Nothing is kept between calls.
constexpr char Degree_sign = char(0xA1);  // Mac Roman
constexpr long Black = 64;
constexpr long Paper = 15;
constexpr long Line_step = 15;
constexpr long Text_mode = 1;
constexpr long Label_font = 1;
// The band's design width: the last symbol's label ends about here.  On a narrower page the
// symbols move left by the difference, and the scale as far as the information block allows.
constexpr long Band_width = 680;
constexpr long Scale_left = 350;
constexpr long Scale_leftmost = 250;

// Message-table lines.
constexpr int Date_label = 3;
constexpr int Longitude_label = 4;
constexpr int Latitude_label = 5;
constexpr int Degrees_word = 6;
constexpr int Distance_label = 7;
constexpr int Distance_unit = 8;
constexpr int Ra_label = 10;
constexpr int Dec_label = 11;
constexpr int Alt_label = 12;
constexpr int Az_label = 13;
constexpr int East_word = 14;
constexpr int West_word = 15;
constexpr int Place_latitude_label = 18;
constexpr int Place_longitude_label = 19;
constexpr int Field_label = 20;
constexpr int Sidereal_label = 177;

// Indexed by the scale's step k, so entry k names magnitude k - 2: k = 0 is -2 and k = 18 is 16.
// The longer scale has 19 steps and reads the whole table, so the table and that count must change
// together.
constexpr std::array<const char*, 19> Magnitude_labels = {"-2", "-1", " 0", " 1", " 2", " 3", " 4", " 5", " 6", " 7",
                                                          " 8", " 9", "10", "11", "12", "13", "14", "15", "16"};

struct Symbol_entry {
    const char* label;
    // Both x values hold for a page at least 680 units wide; symbols() takes the same shift off
    // each, so a label stays with its glyph.
    long label_x;
    bool lower;  // on the second row
    long type;   // draw_symbolX's type; 0 the planet's framed circle
    long symbol_x;
};
constexpr std::array<Symbol_entry, 7> Symbols = {{
    {"  GlCl", 540, false, 3, 550},
    {"OpCl", 573, false, 4, 580},
    {"DfNeb", 602, false, 5, 610},
    {"PlNeb", 632, true, 6, 640},
    {"Galaxy", 543, true, 7, 550},
    {"misc.", 573, true, -1, 580},
    {"Planet", 603, true, 0, 610},
}};

// Degrees and minutes: signed (declination, latitude, altitude), or reduced into 0..360
// (azimuth, longitude), as the status bar shows them.
std::string ddmm(double degrees, std::int32_t reduced = 0)
{
    // The result is a string that owns its text, so several results can stand in one snprintf call
    // without sharing a buffer.
    char text[Angle_text_size] = {};
    deg_to_ddmm(degrees, text, Degree_sign, nullptr, nullptr, nullptr, nullptr, reduced);
    return text;
}

std::string hm(double degrees)
{
    char text[Angle_text_size] = {};
    deg_to_hm(degrees, text, nullptr, nullptr, nullptr, nullptr);
    return text;
}

// How far the symbols and the scale move left on a page of width w.
long symbols_shift(long w)
{
    // A width of 600 gives 80, and 680 or more gives 0. A width of 0 or less also gives 0, which
    // leaves the design places as they are.
    return w > 0 && w < Band_width ? Band_width - w : 0;
}

long scale_shift(long w)
{
    // At width 600 the scale moves 80, as the symbols do; at 500 they move 180 while the scale
    // stops at 100, its left edge at 250.
    return std::min(symbols_shift(w), Scale_left - Scale_leftmost);
}

// A magnitude label in its star's colour, or black where that colour is too light for paper.
long label_colour(long ci)
{
    const RGBColor c = *ResolveColor(ci);
    // The weights approximate perceived brightness, and the limit is 39321. Full yellow scores
    // 0.89 of 65535 and turns black; full red scores 0.30 and keeps its colour.
    return 0.30 * c.red + 0.59 * c.green + 0.11 * c.blue > 0.6 * 65535 ? Black : ci;
}

long time_lines(State_str* state, long surface, long x, long y, long text_mode, long font)
{
    // The formatters get a copy, so the state's own date cannot change through the pointer.
    Date_str date = state->gmt_date;
    char day[Angle_text_size] = {}, time[Angle_text_size] = {}, lst[Angle_text_size] = {};
    get_date_str(&date, day, state->time_format);
    get_time_str(&date, time, state->time_format, 3);
    char line[256];
    std::snprintf(line, sizeof line, "%s : %s, %s  ", message_line(Date_label), day, time);
    put_textX(surface, line, x, y, Black, -1, font, text_mode);
    // lst is an angle in radians; 24 / 2 pi turns it into hours, so 3.14159 becomes 12.
    decimal_time_to_hhmm(state->gmt_date.lst * 24 / 6.283185307, lst, nullptr, Mode_hours_24, 0);
    std::snprintf(line, sizeof line, "%s : %s  ", message_line(Sidereal_label), lst);
    put_textX(surface, line, x, y + Line_step, Black, -1, font, text_mode);
    return y + Line_step;
}

// The view's lines from y; the y of the last line drawn.
long view_lines(State_str* state, long surface, long x, long y, long colour, long text_mode, long font)
{
    char line[256];
    // The lambda reads the shared line buffer when it is called, so each snprintf must come before
    // its put.
    auto put = [&](long at, long fore) { put_textX(surface, line, x, at, fore, -1, font, text_mode); };
    const std::string ra = hm(state->center_ra * Deg_per_rad), dec = ddmm(state->center_dec * Deg_per_rad);
    // The off-earth view is tested first and so overrides frame_mode. It and the horizon frame
    // take two lines before the field line, the equatorial frame one; any other frame gets the
    // field line alone, at y.
    if (state->view_mode == viewing::off_earth) {
        std::snprintf(line, sizeof line, "%s : %s, %s  : %s   ", message_line(Ra_label), ra.c_str(),
                      message_line(Dec_label), dec.c_str());
        put(y, Black);
        y += Line_step;
        std::snprintf(line, sizeof line, "%s : %s %s, %s : %s %s, %s : %3.2f %s", message_line(Latitude_label),
                      ddmm(state->vp_b * Deg_per_rad).c_str(), message_line(Degrees_word),
                      message_line(Longitude_label), ddmm(state->vp_l * Deg_per_rad, 1).c_str(),
                      message_line(Degrees_word), message_line(Distance_label), state->vp_r,
                      message_line(Distance_unit));
        put(y, Black);
        y += Line_step;
    } else if (state->frame_mode == sky_frame::equatorial) {
        std::snprintf(line, sizeof line, "%s    : %s, %s  : %s   ", message_line(Ra_label), ra.c_str(),
                      message_line(Dec_label), dec.c_str());
        put(y, Black);
        y += Line_step;
    } else if (state->frame_mode == sky_frame::horizon) {
        std::snprintf(line, sizeof line, "%s : %s, %s : %s", message_line(Alt_label),
                      ddmm(state->center_alt * Deg_per_rad).c_str(), message_line(Az_label),
                      ddmm(state->center_az * Deg_per_rad, 1).c_str());
        put(y, Black);
        y += Line_step;
        // The longitude counts westward: 350 degrees is over 180 and prints as 10 with the east
        // word, while 120 stays 120 with the west word.
        double west = state->longitude * Deg_per_rad;
        const bool east = west > 180;
        if (east)
            west = 360 - west;
        std::snprintf(line, sizeof line, "%s : %s  %s : %s %s   ", message_line(Place_latitude_label),
                      ddmm(state->latitude * Deg_per_rad).c_str(), message_line(Place_longitude_label),
                      ddmm(west, 1).c_str(), message_line(east ? East_word : West_word));
        // The observer's place is the one line drawn in the caller's colour; the others are black.
        put(y, colour);
        y += Line_step;
    }
    Win_specs sky{};
    get_window_specsX(&sky, win::sky, 2);
    // The vertical field follows the sky window's shape, not the page's: 60 degrees across an 800
    // by 600 window gives 45. A window without width gives 0 instead of a division by zero.
    const double vertical = sky.width > 0 ? state->field_of_view * sky.height / sky.width : 0;
    std::snprintf(line, sizeof line, "%s : %3.2f%c x %3.2f%c", message_line(Field_label),
                  state->field_of_view * Deg_per_rad, Degree_sign, vertical * Deg_per_rad, Degree_sign);
    put(y, Black);
    return y;
}

void magnitude_scale(State_str* state, long surface, long y0, long w)
{
    const bool guide = flag_on(state->flags, flag::guide_stars);
    // With guide stars the rows hold 8 and 11 steps, magnitudes -2 to 5 and 6 to 16; without them
    // 6 and 6, magnitudes -2 to 3 and 4 to 9.
    const int first_row = guide ? 8 : 6, steps = guide ? 19 : 12;
    const long left = Scale_left - scale_shift(w);
    long x = left, y = y0 + 16;
    long step = guide ? 22 : 18, d = 17;
    for (int k = 0; k < steps; ++k) {
        if (k == first_row) {
            y += 25;
            x = left;
            // The second guide-star row has more steps, so they stand closer: 10 gaps of 15 span
            // 150, about as wide as the 7 gaps of 22 above.
            if (guide) {
                step = 15;
                d = 15;
            }
        }
        // The colour is asked for in tenths of a magnitude: k = 5 passes 30 for magnitude 3.
        const long ci = mag_to_color_indexX(10 * (k - 2));
        draw_mono_starX(surface, x, y, ci, guide ? 10 : state->star_style);
        put_textX(surface, Magnitude_labels[size_t(k)], x - 5, y + d, guide ? Black : label_colour(ci), -1, Label_font,
                  Text_mode);
        x += step;
    }
}

void symbols(State_str* state, long surface, long y0, long w)
{
    // 160 and 90 are the scale's last magnitudes, 16 and 9, in tenths, so the symbols take the
    // colour of its faintest step.
    const long colour = mag_to_color_indexX(flag_on(state->flags, flag::guide_stars) ? 160 : 90);
    const long shift = symbols_shift(w);
    for (const Symbol_entry& s : Symbols) {
        const long ys = y0 + (s.lower ? 38 : 13), yt = y0 + (s.lower ? 53 : 28);
        if (s.type == 0)
            draw_circleX(surface, s.symbol_x - shift, ys, 4, -1, 8, 10, 1);
        else
            draw_symbolX(surface, s.type, s.symbol_x - shift, ys, colour);
        put_textX(surface, s.label, s.label_x - shift, yt, Black, -1, Label_font, Text_mode);
    }
}

}  // namespace

void print_infoX(State_str* state, long surface, long x, long y, long colour, long text_mode, long parts, long font)
{
    if (!state || !win_open(surface))
        return;
    // Starting one step above y puts the title at y itself when parts is 0. With parts 3 and an
    // off-earth view the last line is at y + 60 and the title at y + 75.
    long last = y - Line_step;
    if (parts & 1)
        last = time_lines(state, surface, x, y, text_mode, font);
    // The view lines start two steps down even when the time lines are left out, so their place
    // does not depend on parts.
    if (parts & 2)
        last = view_lines(state, surface, x, y + 2 * Line_step, colour, text_mode, font);
    if (Title)
        put_textX(surface, Title, x, last + Line_step, Black, -1, font, text_mode);
}

// The state must not be null: print_infoX returns on a null one, but the scale and the symbols
// read it directly.
void draw_legend(State_str* state, long surface, long y0)
{
    RGBColor kept_back{};
    // GetBackColor reads the current port, so the page has to be made current first.
    set_dsurfX(surface);
    GetBackColor(&kept_back);
    Win_specs page{};
    get_printer_rectX(&page);
    set_window_cliprectX(surface, 0, 0, page.width, y0 + Legend_band_height);
    // With the first line at y0 + 8 the title lands at y0 + 83 at the lowest, inside the 90-unit
    // band.
    print_infoX(state, surface, 30, y0 + 8, Black, Text_mode, 3, 2);
    set_pensX(surface, Black, Paper);
    magnitude_scale(state, surface, y0, page.width);
    symbols(state, surface, y0, page.width);
    // The page is made current again, so that the saved colour returns to it even if a drawing
    // helper selected another surface.
    set_dsurfX(surface);
    RGBBackColor(&kept_back);
}
