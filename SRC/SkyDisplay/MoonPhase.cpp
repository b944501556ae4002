// The Moon with its phase (see MoonPhase.h).  Writes Misc entry 5; reads the preferences' lit
// and dark Moon colours and, on the printer page, the printer pens.
#include "SkyDisplay/MoonPhase.h"

#include <algorithm>
#include <cmath>

#include "Astronomy/Angles.h"
#include "Astronomy/Projection.h"
#include "Astronomy/SolarSystem.h"
#include "Catalogues/STATE.h"
#include "MacSrc/GRAPHICS.h"
#include "MacSrc/PREFS.h"
#include "SkyDisplay/CatalogueLayers.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"

namespace {

constexpr long Copy_mode = 8;
constexpr long Disc = 4 | 1;                              // draw_circleX: the size is the radius, painted
constexpr long Outline = 4 | 2;                           // the size is the radius, outline only
constexpr double Widest_sizing_field = 0.523598776;       // 30 degrees
constexpr double Big_sizing_field = 0.26179938781323336;  // 15 degrees
constexpr double Km_per_au = 149597870.0;
constexpr double Mean_distance_km = 384401.0;
constexpr double Mean_diameter_deg = 0.5181;
constexpr int Lit_colour = 1;
constexpr int Dark_colour = 26;
constexpr long Lit_pen = 64;
constexpr long Dark_pen = 11;

struct Moon_pens {
    long window;
    bool printer;

    void lit() const { use(Lit_colour, Lit_pen); }
    void dark() const { use(Dark_colour, Dark_pen); }
    void use(int colour, long pen) const
    {
        if (printer)
            set_pensX(window, pen, pen);
        else
            set_rgbX(window, &gThePreferences.colors[size_t(colour)], nullptr);
    }
};

// The two halves of a Chord: side A is the half right of the vertical through the centre,
// side B the half left of it; the ellipse has half-width h and the Moon's height.
enum class Side { a, b };

void half_shape(long x, long y, long r, long h, Side side)
{
    if (side == Side::a)
        Chord(nullptr, x - h, y - r, x + h, y + r, x, y + r, x, y - r);
    else
        Chord(nullptr, x - h, y - r, x + h, y + r, x, y - r, x, y + r);
}

long moon_radius(State_str* state, long window, double distance, long flags, long radius)
{
    if (flags & 1)
        return 5;
    if (radius != 0)
        return radius;
    const double size =
        distance == 0 ? 1.0 : (Mean_diameter_deg / (distance * Km_per_au / Mean_distance_km)) / Deg_per_rad;
    const double field = flag_on(state->flags, flag::big_sun_moon)
                             ? Big_sizing_field
                             : std::min(state->field_of_view, Widest_sizing_field);
    Win_specs specs{};
    get_window_specsX(&specs, window, 2);
    return trunc_to_i32(size * (specs.width / field) * 0.5);
}

}  // namespace

void draw_algo_moonX(State_str* state, long window, long x, long y, double phase, double distance, long flags,
                     long radius)
{
    if (x == Not_on_screen)
        return;
    const long r = moon_radius(state, window, distance, flags, radius);
    Misc[5] = std::int32_t(2 * r);
    // The lit part of the diameter: 2r at full Moon, r at the quarters.
    const long w =
        trunc_to_i32(2.0 * r * std::sin(Pi * phase) * std::sin(Pi - ((Pi - 2 * Pi * phase) * 0.5 + 1.570796327)));
    const Moon_pens pens{window, window == win::printer_page && flag_on(state->flags, flag::print_pens)};
    const auto disc = [&] { draw_circleX(window, x, y, r, -1, Copy_mode, Disc, 1); };
    const auto shapes = [&](long ellipse, Side ellipse_side, Side disc_side) {
        set_dsurfX(window);
        half_shape(x, y, r, ellipse, ellipse_side);
        half_shape(x, y, r, r, disc_side);
    };
    if (phase > 0.02 && phase <= 0.25) {
        pens.lit();
        disc();
        pens.dark();
        shapes(r - w, Side::a, Side::b);
    } else if (phase > 0.25 && phase <= 0.5) {
        pens.dark();
        disc();
        pens.lit();
        shapes(w - r, Side::b, Side::a);
    } else if (phase > 0.5 && phase < 0.75) {
        pens.dark();
        disc();
        pens.lit();
        shapes(w - r, Side::a, Side::b);
    } else if (phase >= 0.75 && phase < 0.98) {
        pens.lit();
        disc();
        pens.dark();
        shapes(r - w, Side::b, Side::a);
    } else {
        pens.dark();
        disc();
    }
    if (hey_we_got_totality_dude(state) != 1) {
        pens.lit();
        draw_circleX(window, x, y, r, -1, Copy_mode, Outline, 1);
    }
}
