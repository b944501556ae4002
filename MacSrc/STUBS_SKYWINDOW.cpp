// The sky window's content handler (see STUBS_SKYWINDOW.h).  No globals of its own.
#include "MacSrc/STUBS_SKYWINDOW.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Astronomy/Angles.h"
#include "Astronomy/Frames.h"
#include "Astronomy/Projection.h"
#include "Catalogues/STATE.h"
#include "SkyDisplay/STARWIN.h"
#include "SkyDisplay/STARWIN_MOUSE.h"
#include "SkyDisplay/ViewGeometry.h"
#include "Toolbox/QuickDraw.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/NEWMENUS.h"

namespace {

// Tracks the press (at `press`, local to the sky window) until the button comes up (a click)
// or it is held too long or moved too far (a drag).  The tests run when the tracking reports
// an event.
bool press_is_drag(WindowPtr sky, Point press)
{
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPort(GetWindowPort(sky));
    const UInt32 t0 = TickCount();
    bool drag = false;
    MouseTrackingResult result = kMouseTrackingMouseDown;
    while (!drag && result != kMouseTrackingMouseUp) {
        Point at{};
        TrackMouseLocation(nullptr, &at, &result);
        if (TickCount() > t0 + kClickTicks) {
            drag = true;
        } else {
            GetMouse(&at);
            drag = std::abs(at.h - press.h) > kClickSlop || std::abs(at.v - press.v) > kClickSlop;
        }
    }
    SetPort(saved);
    return drag;
}

// A zoom may move the centre, as the zoom box does, only in a view the centre steers: on the
// Earth, neither locked on an object nor hovering nor flying by.
bool centre_follows_zoom(const State_str* state)
{
    return state->view_mode == viewing::on_earth && !flag_on(state->flags, flag::locked) &&
           !flag_on(state->flags, flag::hover) && !flag_on(state->flags, flag::flyby_active);
}

void aim_at(State_str* state, double ra, double dec)
{
    state->center_ra = ra < 0 ? ra + Two_pi : ra >= Two_pi ? ra - Two_pi : ra;
    state->center_dec = std::clamp(dec, -Half_pi, Half_pi);
    if (state->frame_mode == sky_frame::horizon)
        ceq_to_hor(state, state->latitude, state->center_ra, state->center_dec, &state->center_alt, &state->center_az);
}

// The sky direction under window point pt in the view the state's centre and field give.
void direction_under(State_str* state, Point pt, double* ra, double* dec)
{
    set_turbo_vars(state, &state->turbo);
    init_extents(state);
    rotate_extents(state);
    screen_to_sky(state, pt.h, pt.v, ra, dec);
}

// Moves the centre so that the sky under the pointer stays under it in the new field: from the
// centre as it is, each round moves it by what still parts the direction under the pointer
// from the one wanted, which a few rounds bring within the view's fixed-point turn (a pixel or
// two at wide fields).
void keep_pointer_direction(State_str* state, Point pointer, double new_field)
{
    constexpr int kRounds = 4;
    double want_ra = 0, want_dec = 0;
    direction_under(state, pointer, &want_ra, &want_dec);
    State_str trial = *state;
    trial.field_of_view = new_field;
    double ra = state->center_ra, dec = state->center_dec;
    for (int round = 0; round < kRounds; ++round) {
        aim_at(&trial, ra, dec);
        double now_ra = 0, now_dec = 0;
        direction_under(&trial, pointer, &now_ra, &now_dec);
        ra += std::remainder(want_ra - now_ra, Two_pi);
        dec += want_dec - now_dec;
    }
    aim_at(state, ra, dec);
}

}  // namespace

void DoFrontWheel(const EventRecord* event, short notches)
{
    const windows_str* sky = window_record(win::sky);
    if (!State || !sky || !sky->window || notches == 0)
        return;
    const double field = degree_step_field(State->field_of_view, -notches);
    if (field == State->field_of_view)
        return;
    if (centre_follows_zoom(State))
        keep_pointer_direction(State, window_local_point(sky->window, event->where), field);
    State->field_of_view = field;
    refresh_display(State);
}

void DoFrontContent(EventRecord* event, WindowPtr)
{
    const windows_str* sky = window_record(win::sky);
    if (!State || !sky || !sky->window)
        return;
    const Point press = window_local_point(sky->window, event->where);
    const bool held = (event->modifiers & (cmdKey | optionKey | controlKey)) != 0;
    if (!held && !press_is_drag(sky->window, press)) {
        click_on_sky(State);
        return;
    }
    if (event->modifiers & controlKey) {
        Mouse_op = Mouse_pan;
        pan_from_press(State, true);
        return;
    }
    Mouse_op = Mouse_zoom_box;
    zoom_box_from_press(State, press.h, press.v);
}
