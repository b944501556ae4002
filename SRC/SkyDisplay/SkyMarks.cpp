// Marks on the sky window and the hot spots (see SkyMarks.h).  Owns the reticle's sky place and
// the last three flashed stars.  Reads the preferences' reticle, reticle label and crosshair
// colours.
#include "SkyDisplay/SkyMarks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "Astronomy/Angles.h"
#include "Astronomy/Projection.h"
#include "Catalogues/LISTS.h"
#include "Catalogues/STATE.h"
#include "MacSrc/PREFS.h"
#include "SkyDisplay/AllSkyChart.h"
#include "SkyDisplay/ViewGeometry.h"
#include "ToolWindows/DateTimeWindow.h"
#include "ToolWindows/PI_PLANET.h"
#include "ToolWindows/PI_SUNMOON.h"
#include "ToolWindows/WUWIN.h"
#include "WindowSystem/COLORX.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/COMPLIBX_FONTS.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/COMPLIBX_MOUSE.h"
#include "WindowSystem/COMPLIBX_STARS.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/MISC_UTL.h"

namespace {

constexpr long Copy_mode = 8;
constexpr long Outline = 4 | 2;  // draw_circleX: the size is the radius, outline only
constexpr char Degree_sign = char(0xA1);
constexpr int Reticle_colour = 75;
constexpr int Reticle_label_colour = 85;
constexpr int Crosshair_colour = 35;
constexpr long Twinkle_colour = 15;
constexpr long Vector_colour = 11;
constexpr long Vector_end_colour = 67;
constexpr long Landscape_colour = 73;
constexpr long Label_font = 2;
// In radians, about 0.047 degrees. It is taken off the declination as a sky angle and not as
// pixels, so it moves the reticle by more pixels in a narrow field than in a wide one.
constexpr double Reticle_dec_offset = 0.0008203047484814645;  // the pointer's hot spot
constexpr double Motion_years = 25000;
constexpr int Flash_history = 3;

double reticle_ra = 0, reticle_dec = 0;
bool reticle_placed = false;  // by a click; until then the reticle stands at the view's centre

// Holds the pixel place and the star's own code by value, so that a star can be put back without
// its pick-buffer entry. Index 0 is the oldest.
struct Flashed {
    long x, y, code;
};
std::array<Flashed, Flash_history> flashed{};
int flashed_count = 0;

// The spacing of the reticle's rings (degrees) for the whole degrees of the field.
double ring_step(long field_deg)
{
    // The caller cuts the field to whole degrees first, so 14.9 counts as 14 and gives 1.0. The
    // outermost ring lies at twice the step.
    if (field_deg <= 1)
        return 0.1;
    if (field_deg <= 3)
        return 0.25;
    if (field_deg <= 5)
        return 0.5;
    if (field_deg <= 14)
        return 1.0;
    if (field_deg <= 24)
        return 2.0;
    if (field_deg <= 44)
        return 4.0;
    return field_deg <= 59 ? 5.0 : 10.0;
}

void pen(long window, int k)
{
    // Sets the window's drawing colour; the line, circle and text calls that pass -1 as their
    // colour depend on it, so it has to come before them.
    set_rgbX(window, &gThePreferences.colors[size_t(k)], nullptr);
}

// Four ticks from `from` to `to` pixels left, right, above and below the point.
void ticks(long window, long x, long y, long from, long to)
{
    // The innermost `to` pixels stay clear, so the marked point itself is not covered. With 6 and
    // 2 the left tick runs from x - 6 to x - 2.
    draw_lineX(window, x - from, y, x - to, y, -1, Copy_mode);
    draw_lineX(window, x + from, y, x + to, y, -1, Copy_mode);
    draw_lineX(window, x, y - from, x, y - to, -1, Copy_mode);
    draw_lineX(window, x, y + from, x, y + to, -1, Copy_mode);
}

// The pick-buffer entry k of the star chain, counted from its first block; null past its end.
const P_I_star* star_entry(const State_str* state, long k)
{
    // Walks the chain one block for each kPickRecords entries, then indexes by the remainder: k
    // equal to kPickRecords is entry 0 of the second block. k must not be negative.
    const P_I_buff* block = state->star_buff_head;
    for (long i = k / kPickRecords; block && i > 0; --i)
        block = block->next;
    return block ? &block->stars[k % kPickRecords] : nullptr;
}

}  // namespace

void process_reticle(State_str* state, long window, long flags)
{
    if (flags & 1) {
        long px = 0, py = 0;
        pointer_locationX(window, &px, &py);
        screen_to_sky(state, std::int32_t(px), std::int32_t(py), &reticle_ra, &reticle_dec);
        reticle_dec -= Reticle_dec_offset;
        // From here on the stored sky place is used, whatever the view does, until centre_reticle
        // clears the flag.
        reticle_placed = true;
    } else if (!reticle_placed) {
        // Read again at each call while unplaced, which is how the reticle follows a moving view.
        reticle_ra = state->center_ra;
        reticle_dec = state->center_dec;
    }
    std::int32_t x = 0, y = 0;
    // A place outside the view draws nothing but is kept, so the reticle comes back when the view
    // returns to it.
    if (!get_screen_coords(state, reticle_ra, reticle_dec, &x, &y))
        return;
    const double field = field_of_view_degrees(state);
    pen(window, Reticle_colour);
    ticks(window, x, y, 6, 2);
    Win_specs specs{};
    get_window_specsX(&specs, window, 2);
    // A field of 10.5 degrees is cut to 10 and gives step 1, hence rings of 0.5, 1, 1.5 and 2
    // degrees. In a window 1050 pixels wide one degree is 100 pixels, so the radii are 50, 100,
    // 150 and 200.
    const double d = ring_step(long(field));
    for (double angle : {d / 2, d, 1.5 * d, 2 * d}) {
        const long radius = trunc_to_i32(specs.width / field * angle);
        // Set anew for each ring, because the labels of the ring before left their own colour in
        // the window.
        pen(window, Reticle_colour);
        draw_circleX(window, x, y, radius, -1, Copy_mode, Outline, 1);
        char label[24];
        // Rings under one degree need two decimals: the smallest, 0.05, could not be told from its
        // neighbours with one.
        std::snprintf(label, sizeof label, angle < 1 ? "%2.2f%c" : "%2.1f%c", angle, Degree_sign);
        pen(window, Reticle_label_colour);
        put_textX(window, label, x + radius, y + 3, -1, -1, Label_font, 1);
        put_textX(window, label, x - radius - 10, y + 3, -1, -1, Label_font, 1);
    }
}

void centre_reticle()
{
    // Only the flag is cleared. The old place stays in the variables until the next
    // process_reticle without bit 0 overwrites it with the view's centre.
    reticle_placed = false;
}

void draw_crosshair(long window, long)
{
    Win_specs specs{};
    get_window_specsX(&specs, window, 2);
    const long cx = specs.width / 2, cy = specs.height / 2;
    const RGBColor& full = gThePreferences.colors[Crosshair_colour];
    // The ticks get five sixths of the preference colour, 60000 becoming 50000. The products are
    // computed as int, so 65535 * 5 does not overflow before the division.
    const RGBColor dimmed{UInt16(full.red * 5 / 6), UInt16(full.green * 5 / 6), UInt16(full.blue * 5 / 6)};
    set_rgbX(window, &dimmed, nullptr);
    ticks(window, cx, cy, 14, 3);
    pen(window, Crosshair_colour);
    draw_circleX(window, cx, cy, 12, -1, 0, Outline, 1);
}

// One star flashes: the entry picked among those buffered (never one past the last).
void twinkle_stars(State_str* state)
{
    if (state->stars_buffered <= 0)
        return;
    const double r = double(std::rand()) / RAND_MAX;
    // r is exactly 1 when rand returns RAND_MAX. With 200 stars the product is then 200, one past
    // the end, and the limit makes it 199.
    const long k = std::min<long>(long(r * state->stars_buffered), state->stars_buffered - 1);
    if (const P_I_star* entry = star_entry(state, k))
        flash_star(state, entry, r);
}

void flash_star(State_str* state, const P_I_star* entry, double r)
{
    // The stepped code only decides whether the star flashes; the flash itself has the fixed
    // Twinkle_colour. A code of 30 passes with r = 0.7 (33) and is refused with r = 0.2 (27).
    const long code = long(entry->code) + (r >= 0.5 ? 3 : -3);
    if (code < 28 || code > 63)
        return;
    // The pixel is read from the back buffer because flashes are drawn only in the sky window and
    // so cannot disturb the test.
    if (flag_on(state->flags, flag::landscape) && read_pixelX(win::back_buffer, entry->x, entry->y) == Landscape_colour)
        return;
    // The oldest is put back first, so that a star flashed again stays flashed.
    if (flashed_count == Flash_history) {
        // A reference into the array, so the point must be drawn before the rotation moves another
        // star into this slot.
        const Flashed& oldest = flashed[0];
        draw_pointX(win::sky, oldest.x, oldest.y, oldest.code, Copy_mode);
        std::rotate(flashed.begin(), flashed.begin() + 1, flashed.end());
        --flashed_count;
    }
    draw_pointX(win::sky, entry->x, entry->y, Twinkle_colour, Copy_mode);
    // Keeps the entry's own code, not the stepped one, so that the star gets its normal look when
    // it is put back.
    flashed[size_t(flashed_count++)] = Flashed{entry->x, entry->y, long(entry->code)};
}

void draw_pm_vector(State_str* state, long window, const P_I_star* entry, std::int32_t ra_mdeg, std::int32_t dec_mdeg,
                    std::int32_t pm_ra, std::int32_t pm_dec)
{
    // Any motion gets its vector, in right ascension or in declination, either way.
    if (pm_ra == 0 && pm_dec == 0)
        return;
    const double ra = ra_mdeg / 1000.0, dec = dec_mdeg / 1000.0;
    // The motion over the whole span, in degrees: a yearly motion of 1000 units gives 25000 * 1000
    // * 1e-8 = 0.25 degrees.
    const double dra = Motion_years * pm_ra * 1e-8, ddec = Motion_years * pm_dec * 1e-8;
    std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // Each end is projected and tested by itself, so a star near the edge of the view still gets
    // the half of its vector that can be placed.
    const bool ahead = get_screen_coords(state, (ra + dra) * Deg_to_rad, (dec + ddec) * Deg_to_rad, &x1, &y1) != 0;
    const bool behind = get_screen_coords(state, (ra - dra) * Deg_to_rad, (dec - ddec) * Deg_to_rad, &x2, &y2) != 0;
    if (ahead)
        draw_lineX(window, x1, y1, entry->x, entry->y, Vector_colour, Copy_mode);
    if (behind)
        draw_lineX(window, entry->x, entry->y, x2, y2, Vector_colour, Copy_mode);
    // Only the forward end gets a point, which tells the direction of the motion.
    if (ahead)
        draw_pointX(window, x1, y1, Vector_end_colour, Copy_mode);
    // The star is drawn again last, since both lines end on its centre and run over it.
    if (window == win::printer_page)
        draw_mono_starX(win::printer_page, entry->x, entry->y, entry->code, state->star_style);
    else if (is_window_colorX(window) && entry->code != 0)
        draw_color_starX(window, entry->x, entry->y, entry->code);
}

long create_hotspot(long window, long id, long left, long top, long width, long height, const char* label)
{
    windows_str* record = window_record(window);
    if (!record)
        return 0;
    Hotspot_str*& head = record->hotspots;
    if (!head) {
        // Only the allocation is done here: kind 0 and the null `next` that ends the chain are
        // expected from mallocX, as is the null `next` of each new spot.
        head = static_cast<Hotspot_str*>(mallocX(long(sizeof(Hotspot_str)), "cc_button", 0));
        if (!head)
            return 0;
    }
    Hotspot_str* last = head;
    int count = 0;
    // Starts at the head without counting it, so count is the number of real spots, and `last`
    // ends on the record to which the new one is tied.
    for (; last->next; last = last->next)
        ++count;
    if (count >= Max_hotspots)
        return 0;
    auto* spot = static_cast<Hotspot_str*>(mallocX(long(sizeof(Hotspot_str)), "cc_button", 0));
    if (!spot)
        return 0;
    spot->kind = 2;
    spot->id = std::int16_t(id);
    spot->label = label ? dupe_string(label) : nullptr;
    // The order is top, left, bottom, right: left 10, top 20, width 30 and height 40 give {20, 10,
    // 60, 40}.
    spot->rect = Rect{short(top), short(left), short(top + height), short(left + width)};
    last->next = spot;
    return 1;
}

void free_hotspots(long window)
{
    windows_str* record = window_record(window);
    if (!record)
        return;
    // A reference to the record's own field, so the loop leaves it null and create_hotspot can
    // start a new chain.
    Hotspot_str*& head = record->hotspots;
    while (head) {
        Hotspot_str* next = head->next;
        free_X(head->label);
        free_X(head);
        head = next;
    }
}

void update_date_displays(State_str* state)
{
    // This window and the two data windows at the end are called without a win_open test; the
    // others are touched only when open.
    refresh_chart(state, win::chart);
    if (win_open(win::when_where)) {
        set_time_in_windowX(state, win::when_where);
        refresh_jd_and_gmt(state, win::when_where);
    }
    for (long n : {win::startup_sky, win::planet_guide, win::planet_rise_set, win::lunar_phases})
        if (win_open(n))
            refresh_window(state, n);
    if (win_open(win::whats_up))
        build_wu_window(state, win::whats_up);
    build_sun_moon_data_window(state, win::sun_moon_data, -1);
    build_planet_window(state, win::planet_data, -1);
}
