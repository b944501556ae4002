// Sky vectors on a window and the keyboard's step panning (see SKYRENDE.h).  No globals; the star
// projection keeps the divisors of the view's scale factors.
// Called by the catalogue layers, the all-sky chart and the host's keys.
#include "SkyDisplay/SKYRENDE.h"
#include "ToolWindows/PI.h"

#include <algorithm>
#include <cstdlib>

#include "Astronomy/Angles.h"
#include "Astronomy/Frames.h"
#include "Astronomy/Projection.h"
#include "Astronomy/SolarSystem.h"
#include "Catalogues/FIO_STARS.h"
#include "Catalogues/INIT.h"
#include "Catalogues/STATE.h"
#include "MacSrc/APPUTILS_BOXES.h"
#include "MacSrc/STUBS_EVENTS.h"
#include "SkyDisplay/STARWIN.h"
#include "SkyDisplay/STARWIN_MOUSE.h"
#include "SkyDisplay/ViewGeometry.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/COMPLIBX_FONTS.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/COMPLIBX_STARS.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_CURSORS.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/MISC_UTL.h"

namespace {

// Stars of magnitude 2.5 and brighter are also entered in the object chain.
constexpr std::uint8_t Bright_pick_code = 37;

constexpr std::int32_t Behind_depth = -30;
// No star glyph reaches further than this from its point (pixels).
constexpr std::int32_t Glyph_reach = 16;
constexpr long Label_margin = 30;
constexpr long Copy_mode = 8;
constexpr double Min_vp_distance_au = 0.15;
constexpr double Min_hover_distance = 0.1;

void record_last_point(State_str* state, std::int32_t x, std::int32_t y)
{
    state->display.last_x = clamp_to_i16(x);
    state->display.last_y = clamp_to_i16(y);
}

// Screen point of a view-frame vector for a catalogue star: the double path in a narrow field,
// else the 32-bit integer path.
void star_screen_point(const State_str* state, std::int32_t h, std::int32_t v, std::int32_t* sx, std::int32_t* sy)
{
    const Display_str& d = state->display;
    if (flag_on(state->flags, flag::narrow_field)) {
        const double s = d.scale_x != 0 ? d.scale_x : 1;
        *sx = d.center_x + to_screen_coord((Ie2_Y - double(h)) / s);
        *sy = d.center_y + to_screen_coord((F_Sef - double(v)) / s);
        return;
    }
    // The scale factors stay the same over a redraw: their divisions are made once.
    static Exact_divisor wsf, hsf;
    if (wsf.d != (Wsf != 0 ? Wsf : 1))
        wsf = exact_divisor(Wsf != 0 ? Wsf : 1);
    if (hsf.d != (Hsf != 0 ? Hsf : 1))
        hsf = exact_divisor(Hsf != 0 ? Hsf : 1);
    *sx = d.center_x + divide((Ie2_Y - h) * 32, wsf);
    *sy = d.center_y + divide((Sef - v) * 32, hsf);
}

// A glyph drawn here would leave a mark on the sky window: the star's box of candidates holds
// many stars beyond its edges, whose glyphs are not drawn.
bool glyph_reaches_window(const State_str* state, long window, std::int32_t x, std::int32_t y)
{
    if (window == win::printer_page)
        return true;
    const Display_str& d = state->display;
    return x >= -Glyph_reach && x <= d.win_width + Glyph_reach && y >= -Glyph_reach && y <= d.win_height + Glyph_reach;
}

void end_step(State_str* state, long dx, double ra0, double dec0)
{
    if (std::labs(dx) > 3)
        Just_dragged_window = 1;
    state->saved_ra = ra0;
    state->saved_dec = dec0;
    clear_flag(state->flags, flag::dragging);
    dump_messageX(win::sky, message_kind::mouse);
}

}  // namespace

double sky_pixel_step(const State_str* state)
{
    Win_specs specs{};
    get_window_specsX(&specs, win::sky, 2);
    return state->field_of_view / (specs.width > 0 ? specs.width : 1);
}

bool lock_released(State_str* state)
{
    if (!flag_on(state->flags, flag::locked))
        return true;
    change_pointerX(win::sky, pointer::arrow);
    if (!CheckReleaseLock(0))
        return false;
    clear_flag(state->flags, flag::locked);
    change_pointerX(win::sky, pointer::drag);
    return true;
}

namespace {

// A projected star's pick-buffer entries.
void buffer_ic_star(State_str* state, long window, const Ic_star_str* star, std::int32_t x, std::int32_t y)
{
    if (window == win::printer_page)
        return;
    put_star_into_buffer(state, long(star->id), x, y, star->mag_code, kStarChain);
    if (star->mag_code <= Bright_pick_code)
        put_star_into_buffer(state, long(star->id), x, y, star->mag_code, kObjectChain);
}

bool glyph_is_drawn(State_str* state, long window, std::int32_t x, std::int32_t y, long draw)
{
    return draw == 1 && glyph_reaches_window(state, window, x, y);
}

// The star's colour glyph in its own colours unless the style asks for the preferences'.
template <class Draw>
void in_star_colours(const State_str* state, Draw draw)
{
    const bool own_colours = state->star_style != 3;
    if (own_colours)
        gUseOrigColor = 1;
    draw();
    if (own_colours)
        gUseOrigColor = 0;
}

void draw_ic_star_glyph(State_str* state, long window, const Ic_star_str* star, std::int32_t x, std::int32_t y,
                        long colour)
{
    if (colour == 1)
        in_star_colours(state, [&] { draw_color_starX(window, x, y, star->mag_code); });
    else
        draw_mono_starX(window, x, y, star->mag_code, state->star_style);
}

// What becomes of a projected star: its pick-buffer entries and its glyph.
void place_ic_star(State_str* state, long window, const Ic_star_str* star, std::int32_t x, std::int32_t y, long colour,
                   long draw)
{
    buffer_ic_star(state, window, star, x, y);
    if (glyph_is_drawn(state, window, x, y, draw))
        draw_ic_star_glyph(state, window, star, x, y, colour);
}

// The stars of a batch are projected each step over the whole batch, which the compiler does
// several at a time.  This takes the same steps as one star's projection, in integers that
// cannot overflow: the turn's cosines and sines are whole 256ths (at most 256), so every
// product of a 16-bit component stays within 32 bits, and every product of the tilt within
// the 53 bits a double holds exactly.
constexpr int Star_batch = 64;

struct Star_batch_points {
    std::int32_t depth[Star_batch], x[Star_batch], y[Star_batch];
};

// The colour glyphs of a batch's stars, gathered as their lines and drawn in one run; a glyph
// of another kind is drawn on its own, after the lines gathered before it.
struct Glyph_run {
    Coloured_line lines[Star_batch * Color_star_lines];
    int count = 0;

    void draw(long window)
    {
        if (count > 0)
            draw_coloured_linesX(window, lines, count);
        count = 0;
    }
};

void place_ic_star_in_run(State_str* state, long window, const Ic_star_str* star, std::int32_t x, std::int32_t y,
                          long colour, long draw, Glyph_run& run)
{
    buffer_ic_star(state, window, star, x, y);
    if (!glyph_is_drawn(state, window, x, y, draw))
        return;
    int added = 0;
    if (colour == 1)
        in_star_colours(state, [&] { added = color_star_linesX(x, y, star->mag_code, run.lines + run.count); });
    if (added > 0) {
        run.count += added;
        return;
    }
    run.draw(window);
    draw_ic_star_glyph(state, window, star, x, y, colour);
}

bool turn_within_256ths(const Turbo_vars_str& t)
{
    for (const std::int32_t c : {t.icos_ra, t.isin_ra, t.icos_dec, t.isin_dec})
        if (c < -256 || c > 256)
            return false;
    return true;
}

// The batch path takes the wide field's integer projection, square pixels when tilted.
bool stars_project_in_batches(const State_str* state)
{
    return !flag_on(state->flags, flag::narrow_field) && turn_within_256ths(state->turbo) &&
           (state->frame_mode != sky_frame::horizon || state->turbo.tilt_aspect == 0 ||
            state->turbo.tilt_aspect == 1.0);
}

// floor(v) for a double within the 32-bit range: the truncation, one less where it went up.
[[gnu::always_inline]] inline double floor_within_i32(double v)
{
    const double t = std::int32_t(v), below = t - 1;
    return t > v ? below : t;
}

[[gnu::always_inline]] inline std::int32_t to_screen_limit(std::int32_t v)
{
    return std::min(std::max(v, -Screen_coord_limit), Screen_coord_limit);
}

[[gnu::always_inline]] inline void rotate_star_batch(const Turbo_vars_str& t, const Ic_star_str* const* stars, int n,
                                                     Star_batch_points& p)
{
    std::int32_t sx[Star_batch] = {}, sy[Star_batch] = {}, sz[Star_batch] = {};
    for (int j = 0; j < n; ++j) {
        sx[j] = stars[j]->x;
        sy[j] = stars[j]->y;
        sz[j] = stars[j]->z;
    }
    const std::int32_t c1 = t.icos_ra, s1 = t.isin_ra, c2 = t.icos_dec, s2 = t.isin_dec;
    for (int j = 0; j < Star_batch; ++j) {
        const std::int32_t x1 = (sx[j] * c1 - sy[j] * s1) >> 8;
        const std::int32_t y1 = (sx[j] * s1 + sy[j] * c1) >> 8;
        p.depth[j] = (x1 * c2 - sz[j] * s2) >> 8;
        p.x[j] = y1;
        p.y[j] = (x1 * s2 + sz[j] * c2) >> 8;
    }
}

// The quotients of the doubles, truncated, are those of the whole numbers: the dividends are
// far below 2^53.
[[gnu::always_inline]] inline void screen_star_batch(const Display_str& d, Star_batch_points& p)
{
    const double wsf = Wsf != 0 ? Wsf : 1, hsf = Hsf != 0 ? Hsf : 1;
    for (int j = 0; j < Star_batch; ++j) {
        p.x[j] = d.center_x + std::int32_t(double((Ie2_Y - p.x[j]) * 32) / wsf);
        p.y[j] = d.center_y + std::int32_t(double((Sef - p.y[j]) * 32) / hsf);
    }
}

[[gnu::always_inline]] inline void tilt_star_batch(Star_batch_points& p)
{
    constexpr double one_8192th = 1.0 / 8192;
    for (int j = 0; j < Star_batch; ++j) {
        const double dy = floor_within_i32(double(p.y[j] - Yoff) * Itilt_ar * one_8192th);
        const double dx = p.x[j] - Xoff;
        const double across = floor_within_i32((dx * Icos_tilt - dy * Isin_tilt) * one_8192th);
        const double up = floor_within_i32((dx * Isin_tilt + dy * Icos_tilt) * one_8192th);
        p.x[j] = to_screen_limit(std::int32_t(across) + Xoff);
        p.y[j] = to_screen_limit(std::int32_t(up) + Yoff);
    }
}

// In as many lanes as the processor's vectors hold: the older vectors multiply 32-bit lanes in
// several steps.
#if defined(__x86_64__)
[[gnu::target_clones("avx2", "default")]]
#endif
void project_star_batch(const State_str* state, const Ic_star_str* const* stars, int n, Star_batch_points& p)
{
    rotate_star_batch(state->turbo, stars, n, p);
    screen_star_batch(state->display, p);
    if (state->frame_mode == sky_frame::horizon)
        tilt_star_batch(p);
}

}  // namespace

void draw_ic_star_to_sky(State_str* state, long window, const Ic_star_str* star, long colour, long draw)
{
    std::int32_t d = 0, h = 0, v = 0;
    rotate_sky(state, star->x, star->y, star->z, &d, &h, &v);
    if (d < Behind_depth)
        return;
    std::int32_t x = 0, y = 0;
    star_screen_point(state, h, v, &x, &y);
    if (state->frame_mode == sky_frame::horizon)
        tilt_local_view(&state->display, &state->turbo, &x, &y);
    place_ic_star(state, window, star, x, y, colour, draw);
    record_last_point(state, x, y);
}

void draw_ic_stars_to_sky(State_str* state, long window, const Ic_star_str* const* stars, int count, long colour,
                          long draw)
{
    if (!stars_project_in_batches(state)) {
        for (int k = 0; k < count; ++k)
            draw_ic_star_to_sky(state, window, stars[k], colour, draw);
        return;
    }
    Star_batch_points p;
    Glyph_run run;
    for (int first = 0; first < count; first += Star_batch) {
        const int n = std::min(Star_batch, count - first);
        project_star_batch(state, stars + first, n, p);
        int last = -1;
        for (int j = 0; j < n; ++j) {
            if (p.depth[j] >= Behind_depth) {
                place_ic_star_in_run(state, window, stars[first + j], p.x[j], p.y[j], colour, draw, run);
                last = j;
            }
        }
        run.draw(window);
        // Only the last star's point is kept: nothing in between looks at it.
        if (last >= 0)
            record_last_point(state, p.x[last], p.y[last]);
    }
}

void restore_keeping_hover(State_str* state, const State_str* saved)
{
    const double lon = state->hover_lon, lat = state->hover_lat, distance = state->hover_distance;
    *state = *saved;
    state->hover_lon = lon;
    state->hover_lat = lat;
    state->hover_distance = distance;
}

State_str* lighten_hover_for_step(State_str* state)
{
    if (!flag_on(state->flags, flag::hover_active))
        return nullptr;
    set_flag(state->flags, flag::dragging);
    State_str* copy = dupe_state(state);
    lighten_hover_view(state);
    return copy;
}

bool project_sky_vector(State_str* state, std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t* sx,
                        std::int32_t* sy)
{
    std::int32_t d = 0, h = 0, v = 0;
    rotate_sky(state, x, y, z, &d, &h, &v);
    if (d <= Behind_depth)
        return false;
    convert_rect_to_screen(state, d, h, v, sx, sy);
    return true;
}

long draw_rect_point_to_sky(State_str* state, long window, long x, long y, long z, long colour)
{
    std::int32_t sx = 0, sy = 0;
    if (!project_sky_vector(state, std::int32_t(x), std::int32_t(y), std::int32_t(z), &sx, &sy))
        return 0;
    draw_pointX(window, sx, sy, colour, Copy_mode);
    record_last_point(state, sx, sy);
    return 1;
}

long write_text_rect(State_str* state, long window, long x, long y, long z, const char* text, long dx, long dy,
                     long font, long flags)
{
    if (flags & Label_setup_only) {
        is_point_inside_window(window, 0, 0, Label_margin, 1);
        return 0;
    }
    std::int32_t sx = 0, sy = 0;
    if (!project_sky_vector(state, std::int32_t(x), std::int32_t(y), std::int32_t(z), &sx, &sy))
        return 0;
    sx += std::int32_t(dx);
    sy += std::int32_t(dy);
    const bool gridded = flags & (Label_holds_place | Label_where_free);
    if (text && is_point_inside_window(window, sx, sy, Label_margin, 2) &&
        (!gridded || reserve_label_cells(window, text, sx, sy, font, flags & Label_where_free))) {
        if (flags & Label_shadow) {
            set_rgbX(window, &gObjColor, nullptr);
            put_textX(window, text, sx + 1, sy + 1, -1, -1, font, 1);
        }
        set_rgbX(window, &gNameColor, nullptr);
        put_textX(window, text, sx, sy, -1, -1, font, 1);
    }
    record_last_point(state, sx, sy);
    return 1;
}

void fly_sky(State_str* state, long window, long unused, long dx, long dy)
{
    if (state->frame_mode == sky_frame::horizon) {
        fly_sky_local(state, window, unused, dx, dy);
        return;
    }
    if (flag_on(state->flags, flag::hover)) {
        fly_sky_hover(state, window, unused, dx, dy);
        return;
    }
    if (!lock_released(state))
        return;
    const double ra0 = state->center_ra, dec0 = state->center_dec;
    set_flag(state->flags, flag::dragging);
    const double s = sky_pixel_step(state);
    set_lookangle(state, ra0 - s * double(dx), dec0 + s * double(dy), state->field_of_view);
    refresh_display(state);
    end_step(state, dx, ra0, dec0);
}

void fly_sky_local(State_str* state, long, long, long dx, long dy)
{
    const double ra0 = state->center_ra, dec0 = state->center_dec;
    set_flag(state->flags, flag::dragging);
    const double s = sky_pixel_step(state);
    const double az = state->center_az + s * double(dx);
    const double alt = state->center_alt + s * double(dy);
    hor_to_ceq(state, state->latitude, alt, az, &state->center_ra, &state->center_dec);
    set_lookangle(state, state->center_ra, state->center_dec, state->field_of_view);
    refresh_display(state);
    end_step(state, dx, ra0, dec0);
}

void fly_sky_hover(State_str* state, long, long, long dx, long dy)
{
    const double s = sky_pixel_step(state);
    State_str* copy = lighten_hover_for_step(state);
    const bool option_only = (curEvent.modifiers & optionKey) && !(curEvent.modifiers & cmdKey);
    if (option_only) {
        state->hover_distance = std::max(state->hover_distance - 0.02 * double(dy), Min_hover_distance);
    } else {
        state->hover_lat = std::clamp(state->hover_lat + 5 * s * double(dy), -Half_pi, Half_pi);
        state->hover_lon -= 8 * s * double(dx);
    }
    refresh_display(state);
    if (std::labs(dx) > 3)
        Just_dragged_window = 1;
    if (copy) {
        if (flag_on(state->flags, flag::hover_active))
            restore_keeping_hover(state, copy);
        free_X(copy);
    }
    dump_messageX(win::sky, message_kind::mouse);
    clear_flag(state->flags, flag::dragging);
}

void fly_forward(State_str* state, long, long dr, long db, long dl)
{
    state->view_mode = viewing::off_earth;
    state->frame_mode = sky_frame::equatorial;
    clear_flag(state->flags, flag::locked);
    clear_flag(state->flags, flag::hover);
    clear_flag(state->flags, flag::hover_active);
    state->vp_r = std::max(state->vp_r + double(dr) / 100, Min_vp_distance_au);
    if (db != 0)
        state->vp_b += double(db) / Deg_per_rad;
    if (dl != 0)
        state->vp_l += double(dl) / Deg_per_rad;
    update_ss_objects(state, state->view_mode);
    refresh_display(state);
    refresh_all_windows(state);
}
