// The guide stars drawn from the regions of the view, one region's stream at a time.

#include "SkyDisplay/GuideStars.h"

#include "Astronomy/Projection.h"
#include "Catalogues/GSC.h"
#include "Catalogues/STATE.h"
#include "WindowSystem/COLORX.h"
#include "WindowSystem/COMPLIBX_STARS.h"
#include "WindowSystem/MISC_UTL.h"

#include <cstdint>

namespace {

// Star glyphs of the guide-star style in fields narrower than this (radians).
constexpr double kGuideGlyphField = 0.0872;

// Travels through the stream as its untyped context pointer. It lives on the stack of
// display_gsc_bin_mox, so it is valid for that one call.
struct Star_pen {
    State_str* state;
    long window, second, style;
    bool colour;
};

// Called back by stream_gsc_region for a star; one that has no screen place or falls outside the
// window is dropped silently.
void draw_star(void* context, const std::int32_t v[3], long code)
{
    const Star_pen& pen = *static_cast<const Star_pen*>(context);
    std::int32_t sx = 0, sy = 0;
    if (!get_screen_coords_from_rect(pen.state, v[0], v[1], v[2], &sx, &sy) ||
        !is_point_inside_window(pen.window, sx, sy, 0, 2))
        return;
    // The monochrome path ends here, so the second window gets stars in colour mode alone.
    if (!pen.colour) {
        draw_mono_starX(pen.window, sx, sy, code, pen.style);
        return;
    }
    draw_color_star_bX(pen.window, sx, sy, code);
    if (pen.second >= 0)
        draw_color_star_bX(pen.second, sx, sy, code);
}

}  // namespace

long display_gsc_bin_mox(State_str* state, long window, long second, long region, double dec)
{
    // Style 10 replaces the user's star style below 0.0872 radians, about 5 degrees; the colour
    // path takes no style.
    const bool guide_glyphs = flag_on(state->flags, flag::guide_stars) && state->field_of_view < kGuideGlyphField;
    Star_pen pen{state, window, second, guide_glyphs ? 10 : long(state->star_style), is_window_colorX(window) != 0};
    // Made once before the stream with mode 1, its result unused; the test of each star passes
    // mode 2.
    is_point_inside_window(window, 0, 0, 0, 1);
    return stream_gsc_region(state, region, dec, draw_star, &pen);
}

long display_gsc(State_str* state, long window, long second)
{
    if (state->field_of_view > kGscMaxField)
        return 0;
    set_all_colorsX(state, state->color_map, 10);
    if (!Filemap && !load_filemap())
        return 0;
    if (!build_segment_array(state))
        return 0;
    // Negative regions are skipped. The first failure ends the layer with 0, and stars of earlier
    // regions stay drawn.
    for (const Seg_str& seg : Segs) {
        if (seg.region >= 0 && !display_gsc_bin_mox(state, window, second, seg.region, seg.dec))
            return 0;
    }
    return 1;
}
