// The Sun disc and the Earth's shadow (see SKYRENDE_SUN.h).  Owns the remembered shadow and the
// six stipple patterns; writes Misc entry 2 and sun_drawn.  Reads the preferences' Sun, shadow
// and sky colours.
#include "SkyDisplay/SKYRENDE_SUN.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "Astronomy/Angles.h"
#include "Astronomy/Projection.h"
#include "Astronomy/SunMoon.h"
#include "Catalogues/STATE.h"
#include "MacSrc/PREFS.h"
#include "SkyDisplay/CatalogueLayers.h"
#include "Toolbox/QuickDraw.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"

namespace {

constexpr long Copy_mode = 8;
constexpr long Outline = 4 | 2;                           // draw_circleX: the size is the radius, outline only
constexpr long Disc = 4 | 1;                              // the size is the radius, painted
constexpr double Widest_sizing_field = 0.523598776;       // 30 degrees
constexpr double Big_sizing_field = 0.26179938781323336;  // 15 degrees
constexpr double Sun_drawing_diameter = 0.0093048;        // radians
// The Earth's radius over the astronomical unit, as the shadow's size at the Moon takes it.
constexpr double Earth_radius_au = 4.301075268817204e-05;
constexpr long Printer_pen = 64;
constexpr int Sky_colour = 0;
constexpr int Sun_colour = 2;
constexpr int Shadow_colour = 82;

struct Shadow {
    long x = -1, y = -1, penumbra = -1, umbra = -1;
    bool shown = false;
};
Shadow last_shadow;

// Six 8 x 8 stipples, the first the densest: each adds its own dots to those of the ones
// painted before it, so discs painted from the outermost (pattern 5) inward grow darker toward
// the centre.  The dots of pattern i are the cells of an ordered dither matrix in one band of
// its values.
std::array<Pattern, 6> shadow_patterns()
{
    static constexpr int dither[8][8] = {
        {0, 32, 8, 40, 2, 34, 10, 42},    {48, 16, 56, 24, 50, 18, 58, 26}, {12, 44, 4, 36, 14, 46, 6, 38},
        {60, 28, 52, 20, 62, 30, 54, 22}, {3, 35, 11, 43, 1, 33, 9, 41},    {51, 19, 59, 27, 49, 17, 57, 25},
        {15, 47, 7, 39, 13, 45, 5, 37},   {63, 31, 55, 23, 61, 29, 53, 21},
    };
    std::array<Pattern, 6> patterns{};
    for (int i = 0; i < 6; ++i) {
        const int low = (5 - i) * 6, high = low + 6;
        for (int row = 0; row < 8; ++row) {
            UInt8 bits = 0;
            for (int col = 0; col < 8; ++col)
                if (dither[row][col] >= low && dither[row][col] < high)
                    bits |= UInt8(0x80 >> col);
            patterns[size_t(i)].pat[row] = bits;
        }
    }
    return patterns;
}

bool same_colour(const RGBColor& a, const RGBColor& b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

void draw_shadow_circles(long window, const Shadow& s)
{
    draw_circleX(window, s.x, s.y, s.penumbra, -1, 0, Outline, 1);
    draw_circleX(window, s.x, s.y, s.umbra, -1, 0, Outline, 1);
}

// Six stippled discs from the penumbra's edge to the umbra's, painted in the current colour
// over what is there.
void draw_graded_shadow(long window, const Shadow& s)
{
    static const std::array<Pattern, 6> patterns = shadow_patterns();
    set_dsurfX(window);
    const long q = (s.penumbra - s.umbra) / 6;
    PenMode(patOr);
    for (int i = 5; i >= 0; --i) {
        const long r = s.umbra + i * q;
        PenPat(&patterns[size_t(i)]);
        const Rect box{short(s.y - r), short(s.x - r), short(s.y + r), short(s.x + r)};
        PaintOval(&box);
    }
    PenMode(patCopy);
    Pattern black{};
    GetQDGlobalsBlack(&black);
    PenPat(&black);
}

// The centre of the shadow seen from the observer: the antisolar point moved by the Moon's
// parallax (radians).
void shadow_centre(State_str* state, double* ra, double* dec)
{
    double a = state->sun_ra - Pi;
    adjust_angle_rads(&a);
    topocentric_place(state, &state->gmt_date, a, -state->sun_dec, moon_parallax_deg(state), ra, dec);
}

}  // namespace

void draw_algo_sun(State_str* state, long window, long x, long y, long)
{
    if (x == Not_on_screen)
        return;
    const double field = flag_on(state->flags, flag::big_sun_moon)
                             ? Big_sizing_field
                             : std::min(state->field_of_view, Widest_sizing_field);
    const long r = trunc_to_i32(state->display.win_width / field * Sun_drawing_diameter * 0.5);
    Misc[2] = std::int32_t(2 * r);
    if (x != -100) {
        if (window == win::printer_page) {
            set_pensX(window, Printer_pen, Printer_pen);
            draw_circleX(window, x, y, r, Printer_pen, Copy_mode, Outline, 1);
        } else {
            set_rgbX(window, &gThePreferences.colors[Sun_colour], nullptr);
            draw_circleX(window, x, y, r, -1, Copy_mode, Disc, 1);
        }
    }
    state->sun_drawn = clamp_to_i16(std::int32_t(r));
}

void draw_earths_shadow(State_str* state, long window, long, long mode)
{
    const RGBColor& sky = gThePreferences.colors[Sky_colour];
    if (mode == 2) {
        if (!last_shadow.shown)
            return;
        set_rgbX(window, &sky, nullptr);
        draw_shadow_circles(window, last_shadow);
        draw_pointX(window, last_shadow.x, last_shadow.y, -1, 0);
        return;
    }
    double ra = 0, dec = 0;
    shadow_centre(state, &ra, &dec);
    const double g = std::atan2(Earth_radius_au, state->moon_dist);
    const double s = state->sun_size * 0.5;
    Win_specs specs{};
    get_window_specsX(&specs, window, 2);
    const double per_radian = specs.width / state->field_of_view;
    Shadow shadow;
    shadow.umbra = trunc_to_i32(per_radian * (g - s));
    shadow.penumbra = trunc_to_i32(per_radian * (g + s));
    std::int32_t x = 0, y = 0;
    if (!get_screen_coords(state, ra, dec, &x, &y)) {
        last_shadow.shown = false;
        return;
    }
    shadow.x = x;
    shadow.y = y;
    shadow.shown = true;
    const RGBColor& colour = gThePreferences.colors[Shadow_colour];
    set_rgbX(window, &colour, nullptr);
    if (same_colour(colour, sky))
        draw_graded_shadow(window, shadow);
    else
        draw_shadow_circles(window, shadow);
    draw_pointX(window, x, y, -1, 0);
    last_shadow = shadow;
}
