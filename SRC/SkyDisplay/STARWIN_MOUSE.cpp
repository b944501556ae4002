// The sky window's mouse navigation (see STARWIN_MOUSE.h): pan drags, the rubber zoom box and
// its animated zoom, centring on a point, the click on the sky.  Owns the mouse globals
// Mouse_op, Old_mouse_md and Just_dragged_window.
#include "SkyDisplay/STARWIN_MOUSE.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Astronomy/Frames.h"
#include "Catalogues/STATE.h"
#include "MacSrc/APPUTILS_BOXES.h"
#include "MacSrc/SOUNDLIB.h"
#include "MacSrc/STUBS_EVENTS.h"
#include "SkyDisplay/HoverMode.h"
#include "SkyDisplay/PlanetCentreWindow.h"
#include "SkyDisplay/SKYRENDE.h"
#include "SkyDisplay/STARWIN.h"
#include "SkyDisplay/SkyMarks.h"
#include "SkyDisplay/ViewGeometry.h"
#include "ToolWindows/PI.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/COMPLIBX_MOUSE.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_CURSORS.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/SOUNDX.h"

// Follows a held mouse button and turns its movement into a new view direction, field of view or
// hover position, redrawing the sky along the way. Each drag runs in its own loop until the button
// is released, so the message that started it is not finished before then. pan_from_press and
// perform_zoom_box_zoom first save the flags and the magnitude limit, lighten the view for speed,
// and put the saved values back before a last full redraw. Quick presses that hardly move end in
// point_and_center instead. Mouse_op tells the window's message handler which gesture is armed,
// and the gestures set it back to Mouse_none.
std::int16_t Mouse_op = Mouse_none;
std::int16_t Old_mouse_md = 0;
std::int16_t Just_dragged_window = 0;

namespace {

constexpr double Max_zoom_field = 3.124139361237918;  // 179 degrees
// About 0.01 degree in radians, the smallest field a zoom may end on.
constexpr double Min_zoom_field = 0.00017453292520882224;
// Slightly above Min_zoom_field (0.0001746 against 0.00017453), so a field already clamped to the
// minimum passes the "as small as it gets" test in spite of rounding.
constexpr double Tiny_field = 0.0001746;
constexpr double Hundredth_degree = 0.01 * Deg_to_rad;
constexpr std::int16_t Drag_mag_limit = 40;
// TickCount runs at about 60 ticks a second, so a press shorter than roughly 0.8 seconds counts as
// a click.
constexpr UInt32 Centring_ticks = 50;

bool on(const State_str* state, Flag_bit bit)
{
    return flag_on(state->flags, bit);
}

// The end of a pan drag: a short press released near its start centres the view there.
void finish_drag(State_str* state, long x0, long y0)
{
    // The dragging flag has to be down before point_and_center redraws, or that redraw would still
    // run as a drag step.
    clear_flag(state->flags, flag::dragging);
    dump_messageX(win::sky, message_kind::mouse);
    Mouse_op = Mouse_none;
    long x = 0, y = 0;
    pointer_locationX(win::sky, &x, &y);
    const bool quick = TickCount() - geeMouseDownTime < Centring_ticks;
    // The range is half open: from 2 pixels before the start to 1 pixel after it, on both axes.
    if (quick && x >= x0 - 2 && x < x0 + 2 && y >= y0 - 2 && y < y0 + 2)
        point_and_center(state, x0, y0);
}

// Calls step(x, y) for every new pointer position while the button is held.
template <typename Step>
void follow_pointer(long window, long x0, long y0, Step step)
{
    // Starting from the press point means that a press without movement never calls step, so a
    // plain click changes nothing in the view.
    long last_x = x0, last_y = y0;
    while (left_mouse_draggedX(window)) {
        long x = 0, y = 0;
        // The position is read in sky window coordinates whatever window is passed; window serves
        // only to poll the button.
        pointer_locationX(win::sky, &x, &y);
        if (x == last_x && y == last_y)
            continue;
        last_x = x;
        last_y = y;
        step(x, y);
    }
}

// Brings a right ascension back into 0 to 2 pi by one turn at most, which is enough for values
// that left the range by a single small step.
double wrapped_ra(double ra)
{
    if (ra >= Two_pi)
        return ra - Two_pi;
    if (ra < 0)
        return ra + Two_pi;
    return ra;
}

// Width over height of the sky window's client area, as the zoom box keeps it.
double client_aspect(const Display_str& display)
{
    return display.win_height > 0 ? double(display.win_width) / display.win_height : 1;
}

// Changes the flags in place and keeps no copy; perform_zoom_box_zoom saves all of them beforehand
// and writes them back after the animation.
void lighten_for_zoom(State_str* state)
{
    if (state->view_mode == viewing::off_earth) {
        clear_flag(state->flags, flag::au_grid);
        clear_flag(state->flags, flag::sw_planets_pending);
        clear_flag(state->flags, flag::stars);
        set_flag(state->flags, flag::planets_3d);
    }
    set_flag(state->flags, flag::zooming);
    clear_flag(state->flags, flag::ngc);
    clear_flag(state->flags, flag::messier);
}

}  // namespace

void drag_sky(State_str* state, long window)
{
    long x0 = 0, y0 = 0;
    pointer_locationX(win::sky, &x0, &y0);
    // A refused release of the lock leaves before finish_drag, with the view untouched;
    // pan_from_press still resets Mouse_op and the pointer.
    if (!lock_released(state))
        return;
    const double ra0 = state->center_ra, dec0 = state->center_dec;
    const std::int16_t star_data_mode = state->star_data_mode;
    const double scale = sky_pixel_step(state);
    follow_pointer(window, x0, y0, [&](long x, long y) {
        set_flag(state->flags, flag::dragging);
        // Every step is worked out from the centre at the press and the total offset, not from the
        // previous step, so rounding does not build up and returning the pointer to the start
        // returns the view.
        const double ra = ra0 + scale * double(x - x0), dec = dec0 + scale * double(y - y0);
        state->center_ra = ra;
        state->center_dec = dec;
        set_lookangle(state, ra, dec, state->field_of_view);
        refresh_display(state);
        if (std::labs(x0 - x) > 3)
            Just_dragged_window = 1;
    });
    // The centre from before the drag is kept in saved_ra and saved_dec, while star_data_mode goes
    // back to its value at the press whatever the redraws made of it.
    state->saved_ra = ra0;
    state->saved_dec = dec0;
    state->star_data_mode = star_data_mode;
    finish_drag(state, x0, y0);
}

void drag_sky_local(State_str* state, long window)
{
    long x0 = 0, y0 = 0;
    pointer_locationX(win::sky, &x0, &y0);
    const double ra0 = state->center_ra, dec0 = state->center_dec;
    const double alt0 = state->center_alt, az0 = state->center_az;
    const double scale = sky_pixel_step(state);
    follow_pointer(window, x0, y0, [&](long x, long y) {
        set_flag(state->flags, flag::dragging);
        // Azimuth takes the opposite sign to the right ascension in drag_sky, because it grows to
        // the right on the screen while right ascension grows to the left.
        const double az = az0 - scale * double(x - x0), alt = alt0 + scale * double(y - y0);
        // The drag moves in altitude and azimuth, but the view is aimed by equatorial centre, so
        // each step is converted before set_lookangle.
        hor_to_ceq(state, state->latitude, alt, az, &state->center_ra, &state->center_dec);
        set_lookangle(state, state->center_ra, state->center_dec, state->field_of_view);
        refresh_display(state);
        if (std::labs(x0 - x) > 3)
            Just_dragged_window = 1;
    });
    state->saved_ra = ra0;
    state->saved_dec = dec0;
    finish_drag(state, x0, y0);
}

void drag_sky_hover(State_str* state, long window)
{
    long x0 = 0, y0 = 0;
    pointer_locationX(win::sky, &x0, &y0);
    const double lon0 = state->hover_lon, lat0 = state->hover_lat;
    const double scale = sky_pixel_step(state);
    State_str* copy = lighten_hover_for_step(state);
    long mode = 4;
    follow_pointer(window, x0, y0, [&](long x, long y) {
        const long keys = left_mouse_draggedX(window);
        // The mode changes only on the values 4 and 7 and otherwise keeps its last value, so one
        // drag can switch between circling the body and changing the distance.
        if (keys == 4 || keys == 7)
            mode = keys;
        const double dx = double(x0 - x), dy = double(y0 - y);
        if (mode == 4) {
            // Ten pixels to the right give dx = -10 and so add 80 pixel steps to the longitude.
            // Latitude moves 5 steps a pixel and stops at the poles.
            state->hover_lon = lon0 - 8 * scale * dx;
            state->hover_lat = std::clamp(lat0 - 5 * scale * dy, -Half_pi, Half_pi);
        } else {
            // Unlike the angles, the distance adds up from step to step, and dy is the whole
            // offset from the press. With the pointer 50 pixels above the start, each further
            // movement adds 1.0; the distance never falls below 0.1.
            state->hover_distance = std::max(state->hover_distance + 0.02 * dy, 0.1);
        }
        refresh_display(state);
        if (std::fabs(dx) > 3)
            Just_dragged_window = 1;
    });
    // The lightened state is undone before the click test, so that leaving hover mode or centring
    // below works on the full view. Without a copy there is nothing to restore or free.
    if (copy) {
        restore_keeping_hover(state, copy);
        free_X(copy);
    }
    dump_messageX(win::sky, message_kind::mouse);
    clear_flag(state->flags, flag::dragging);
    Mouse_op = Mouse_none;
    long x = 0, y = 0;
    pointer_locationX(win::sky, &x, &y);
    const bool quick = TickCount() - geeMouseDownTime < Centring_ticks;
    if (!quick || x < x0 - 2 || x >= x0 + 2 || y < y0 - 2 || y >= y0 + 2)
        return;
    if (on(state, flag::hover)) {
        change_pointerX(win::sky, pointer::arrow);
        // If the release of the lock is refused, hover mode stays and the view is not centred.
        if (!CheckReleaseLock(1))
            return;
        exit_hover_mode(state);
        if (win_open(win::planet_center))
            init_planet_center_window(state, win::planet_center);
    }
    point_and_center(state, x, y);
}

long rubber_box(Display_str* display, long window, long anchor_x, long anchor_y, long keep_aspect)
{
    const double aspect = client_aspect(*display);
    set_dsurfX(win::sky);
    constrain_mouseX(win::sky);
    long w = 0, h = 0, changes = 0;
    bool drawn = false;
    follow_pointer(window, anchor_x, anchor_y, [&](long x, long y) {
        // Only every second change of position is drawn, so w and h may lag one movement behind
        // the pointer.
        if (++changes % 2 != 0)
            return;
        const long new_w = x - anchor_x;
        // With the aspect kept, the height follows the width alone: 200 pixels across at an aspect
        // of 1.6 give 125 down. A negative width gives a negative height, so the box then opens up
        // and to the left.
        const long new_h = keep_aspect == 1 ? long(std::trunc(double(new_w) / aspect)) : y - anchor_y;
        // Drawing the same box a second time removes it, so the old one must be redrawn with
        // exactly its own size before w and h change.
        if (drawn)
            draw_boxX(window, anchor_x, anchor_y, w, h, 13, 7);
        w = new_w;
        h = new_h;
        draw_boxX(window, anchor_x, anchor_y, w, h, 13, 7);
        drawn = true;
        change_pointerX(win::sky, w > 10 ? pointer::zoom_in : w < -10 ? pointer::zoom_out : pointer::arrow);
    });
    if (drawn)
        draw_boxX(window, anchor_x, anchor_y, w, h, 13, 7);
    dump_messageX(window, message_kind::mouse);
    unconstrain_mouseX();
    change_pointerX(win::sky, pointer::arrow);
    Mouse_op = Mouse_none;
    return std::labs(w) > 20;
}

void perform_zoom_box_zoom(State_str* state, long window, long anchor_x, long anchor_y, long w, long h)
{
    if (std::labs(w) <= 10)
        return;
    const long cx = long(std::trunc(anchor_x + 0.5 * double(w)));
    const long cy = long(std::trunc(anchor_y + 0.5 * double(h)));
    set_pensX(window, 69, 68);
    const double width = state->display.win_width > 0 ? state->display.win_width : 1;
    const double fov = state->field_of_view;
    // A box drawn to the right narrows the field by its share of the window, one drawn to the left
    // widens it by the inverse. With 60 degrees across 800 pixels, a width of 200 gives 15 degrees
    // and -200 gives 240, which is then clamped to 180.
    double target = w >= 1 ? fov * double(std::labs(w)) / width : fov * width / double(std::labs(w));
    // Nothing is animated when the field already stands at a limit and the box asks to go beyond
    // it.
    if ((fov >= Max_zoom_field && target > Max_zoom_field) || (fov <= Tiny_field && target < Hundredth_degree))
        return;
    target = std::clamp(target, Min_zoom_field, M_PI);
    const int steps = fov > M_PI ? 3 : 6;

    double ra_c = 0, dec_c = 0;
    screen_to_sky(state, std::int32_t(cx), std::int32_t(cy), &ra_c, &dec_c);
    // The shorter way round: the difference is brought within half a turn.
    double dra = state->center_ra - ra_c;
    // From a centre at 0.1 to a target at 6.2 the difference is -6.1, which becomes about 0.18: a
    // short step back through zero instead of nearly a full turn.
    if (dra > M_PI)
        dra -= Two_pi;
    else if (dra < -M_PI)
        dra += Two_pi;
    const double field_step = (fov - target) / steps, ra_step = dra / steps;
    const double dec_step = (state->center_dec - dec_c) / steps;

    const std::int16_t mag_limit = state->mag_limit;
    // The copy must be taken before lighten_for_zoom, as it is the only record of the layers that
    // were on.
    const Flag_str flags = state->flags;
    state->mag_limit = Drag_mag_limit;
    lighten_for_zoom(state);
    play_sound_idX(44);
    for (int k = 0; k < steps; ++k) {
        // The last step lands on the new field exactly, so that rounding cannot leave its limits.
        state->field_of_view = k + 1 < steps ? state->field_of_view - field_step : target;
        state->center_ra = wrapped_ra(state->center_ra - ra_step);
        state->center_dec -= dec_step;
        refresh_display(state);
        flush_windowX(win::sky);
    }
    StopAllNoise();
    state->mag_limit = mag_limit;
    // Limit and flags come back before the last redraw, so the final field is drawn with all its
    // layers. Flag changes made during the animation are dropped here.
    state->flags = flags;
    play_sound_idX(4);
    refresh_display(state);
    clear_flag(state->flags, flag::zooming);
}

void point_and_center(State_str* state, long x, long y)
{
    double ra = 0, dec = 0;
    screen_to_sky(state, std::int32_t(x), std::int32_t(y), &ra, &dec);
    // When set_lookangle returns 0 nothing is redrawn and the horizon coordinates of the centre
    // keep their old values.
    if (set_lookangle(state, ra, dec, state->field_of_view)) {
        ceq_to_hor(state, state->latitude, state->center_ra, state->center_dec, &state->center_alt, &state->center_az);
        refresh_display(state);
    }
}

void pan_from_press(State_str* state, bool keep_hover)
{
    change_pointerX(win::sky, pointer::drag);
    // Taken before any flag is touched; the drag functions may then change flags freely, since
    // only those picked out below survive.
    const Flag_str saved_flags = state->flags;
    const std::int16_t saved_trails = state->trail_count;
    clear_flag(state->flags, flag::au_grid);
    const std::int16_t old_min_mag = state->mag_limit;
    state->mag_limit = Drag_mag_limit;
    Old_mouse_md = state->mouse_mode;
    state->mouse_mode = Mouse_pan;
    // The horizon frame is tested first, so the hover drag is reached only in the other frames.
    if (state->frame_mode == sky_frame::horizon)
        drag_sky_local(state, win::sky);
    else if (on(state, flag::hover))
        drag_sky_hover(state, win::sky);
    else
        drag_sky(state, win::sky);
    const Flag_str after = state->flags;
    state->flags = saved_flags;
    state->trail_count = saved_trails;
    // The drag itself may release the lock, so the flag as it stands after the drag must win over
    // the saved one, or the released lock would come back.
    for (Flag_bit bit : {flag::locked, flag::hover, flag::hover_active}) {
        if (!keep_hover && bit.mask != flag::locked.mask)
            continue;
        if (flag_on(after, bit))
            set_flag(state->flags, bit);
        else
            clear_flag(state->flags, bit);
    }
    state->mag_limit = old_min_mag;
    state->mouse_mode = Old_mouse_md;
    refresh_display(state);
    Mouse_op = Mouse_none;
    change_pointerX(win::sky, pointer::arrow);
}

void zoom_box_from_press(State_str* state, long anchor_x, long anchor_y)
{
    set_flag(state->flags, flag::zoom_box_on);
    if (rubber_box(&state->display, state->display.front_win, anchor_x, anchor_y, 1)) {
        // rubber_box reports only whether the box was wide enough, so its size is taken again from
        // the pointer, with the height derived by the same aspect rule.
        long x = 0, y = 0;
        pointer_locationX(win::sky, &x, &y);
        const long w = x - anchor_x;
        const long h = long(std::trunc(double(w) / client_aspect(state->display)));
        perform_zoom_box_zoom(state, win::sky, anchor_x, anchor_y, w, h);
    }
    Mouse_op = Mouse_none;
    // perform_zoom_box_zoom restores the flags with zoom_box_on still set, so it has to be cleared
    // after the zoom.
    clear_flag(state->flags, flag::zoom_box_on);
}

// Works directly on the given state and keeps no copy, so a caller that wants the layers back must
// save the flags first.
void lighten_hover_view(State_str* state)
{
    for (Flag_bit bit : {flag::stars, flag::object_labels, flag::dso_class_2, flag::dso_class_3, flag::dso_class_4,
                         flag::guide_stars, flag::const_lines, flag::const_names, flag::au_grid, flag::dso_class_1,
                         flag::const_borders, flag::sw_planets_pending})
        clear_flag(state->flags, bit);
    set_flag(state->flags, flag::status_bar);
    set_flag(state->flags, flag::planets_3d);
    // Entry 9 is the Sun; for it the orbits flag is left as it was, not switched on.
    if (state->hover_index != 9)
        clear_flag(state->flags, flag::orbits);
}

void click_on_sky(State_str* state)
{
    Mouse_op = Mouse_none;
    // The click mode is good for one click: placing the reticle ends it. Other clicks identify the
    // object.
    if (on(state, flag::reticle_click)) {
        process_reticle(state, win::sky, 1);
        clear_flag(state->flags, flag::reticle_click);
        set_flag(state->flags, flag::reticle);
        change_pointerX(state->display.front_win, state->mouse_mode - 1);
    } else {
        id_object(state);
    }
}
