// The aim panel (see AimPanel.h).  Owns Mode, CentRect, aRect, the panel's size, the outline
// switch and the circle's globals.
#include "SkyDisplay/AimPanel.h"

#include "Astronomy/AngleText.h"
#include "Astronomy/Frames.h"
#include "Astronomy/SolarSystem.h"
#include "Catalogues/INIT.h"
#include "Catalogues/INIT_MESSAGES.h"
#include "Catalogues/LISTS.h"
#include "Catalogues/STATE.h"
#include "Help/HELP.h"
#include "MacSrc/STUBS_CONTROLS.h"
#include "MacSrc/STUBS_PICTBUTTONS.h"
#include "MacSrc/STUBS_WINCALLS.h"
#include "SkyDisplay/AllSkyChart.h"
#include "SkyDisplay/STARWIN.h"
#include "SkyDisplay/ViewGeometry.h"
#include "Toolbox/Events.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/COMPLIBX_FONTS.h"
#include "WindowSystem/COMPLIBX_MOUSE.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {
// The whole-sky map, one pixel a degree, known from the start: a press in the map can come
// before the panel is first drawn.
constexpr Rect kPanelRect{10, 20, 190, 380};
}  // namespace

// The frame the panel draws and reads its fields in. It is taken from the state's frame_mode by
// init_center_windowX, but the radio buttons change it without touching the state.
std::int32_t Mode = sky_frame::equatorial;
Rect CentRect = kPanelRect;
// The chart placement and the pointer conversion go through this pointer while the drawing here
// uses CentRect directly, so the two must name the same rectangle.
Rect* aRect = &CentRect;
std::int32_t Width_center_panel = 360, Height_center_panel = 180;
std::int16_t Center_outlines_on = 1;
// Centre and diameter of the circle now on the panel. The circle is erased by drawing it again in
// exclusive-or, so these must match exactly what was drawn last.
std::int32_t Circle_sx = 0, Circle_sy = 0, Circle_dia = 0;
// Set while a drag refreshes the display, so that a call of display_view_circle in that time
// leaves the circle alone.
std::int16_t Drag_flag = 0;

namespace {

constexpr long kWindow = win::aim_panel;
constexpr long kTextMode = 1;
constexpr long kCopy = 8;
constexpr long kXor = 10;
constexpr long kFont = 8;
constexpr long kGridColour = 12;
constexpr long kMiddleColour = 19;
constexpr long kLabelColour = 11;
constexpr long kFigureColour = 65;
constexpr long kCircleColour = 68;
constexpr long kMoonColour = 15;
constexpr long kSunColour = 14;
constexpr long kHelpPage = 67;
constexpr short kAimDownLines[] = {29, 30}, kAimAcrossLines[] = {27, 28};
constexpr std::int16_t kDragLimit = 40;  // magnitude 4.0 while dragging
constexpr double kRadToDeg = 57.29577951308232;

void set_panel_rect()
{
    // A Rect lists top, left, bottom, right, so the map spans columns 20 to 380 and rows 10 to
    // 190, which gives the 360 x 180 below.
    CentRect = kPanelRect;
    aRect = &CentRect;
    Width_center_panel = CentRect.right - CentRect.left;
    Height_center_panel = CentRect.bottom - CentRect.top;
}

// Both buttons are set from Mode, so a change of one clears the other.
void set_radio(long window)
{
    toggle_gadgetX(window, kAimEquatorial, Mode == sky_frame::equatorial ? 1 : 0, 0);
    toggle_gadgetX(window, kAimLocal, Mode == sky_frame::horizon ? 1 : 0, 0);
}

void panel_place(State_str* state, double ra, double dec, long* x, long* y)
{
    place_on_chart(state, ra, dec, aRect, Mode, x, y);
}

void draw_grid(long window)
{
    const Rect& r = CentRect;
    const long w = r.right - r.left, h = r.bottom - r.top;
    char label[256];
    for (int k = 1; k <= 5; ++k) {
        // Lines lie 30 pixels, or 30 degrees, apart: k = 3 gives 10 + 90 = 100, the middle of the
        // map, in its own colour. Their labels are extra strings 1 to 5, left of the map.
        const long y = r.top + h * k / 6;
        draw_lineX(window, r.left, y, r.right, y, k == 3 ? kMiddleColour : kGridColour, 0);
        LoadExtraString(k, label);
        put_textX(window, label, r.left - 22, y + 6, kLabelColour, -1, kFont, kTextMode);
    }
    for (int k = 1; k <= 7; ++k) {
        // Lines lie 45 pixels apart, and the even ones, at columns 110, 200 and 290, take the
        // middle colour.
        const long x = r.left + w * k / 8;
        draw_lineX(window, x, r.top, x, r.bottom, k % 2 ? kGridColour : kMiddleColour, 0);
    }
}

void draw_scale_labels(long window)
{
    static std::int32_t last_mode = -1;
    const Rect& r = CentRect;
    // The two modes have different labels at different offsets, so the strip under the map is
    // painted grey before the other set is written. Starting from -1 makes the first call paint it
    // too.
    if (Mode != last_mode) {
        const RGBColor grey{0x9DAE, 0x9DAE, 0x9DAE};
        set_rgbX(window, &grey, nullptr);
        draw_rectX(window, r.left - 16, r.bottom + 2, r.right - r.left + 32, 14, -1);
        last_mode = Mode;
    }
    constexpr int kEquatorialOffsets[5] = {6, 3, 3, 5, 5};
    constexpr int kLocalOffsets[5] = {15, 10, 15, 10, 15};
    const int* offsets = Mode == sky_frame::horizon ? kLocalOffsets : kEquatorialOffsets;
    // Strings 6 to 10 label the equatorial scale and 11 to 15 the horizon scale. The offsets shift
    // each label left of its 90-pixel mark: k = 2 in the horizon frame starts at 20 + 180 - 15 =
    // 185.
    const long first = Mode == sky_frame::horizon ? 11 : 6;
    char label[256];
    for (int k = 0; k < 5; ++k) {
        LoadExtraString(first + k, label);
        put_textX(window, label, r.left + 90 * k - offsets[k], Height_center_panel + 25, kLabelColour, -1, kFont,
                  kTextMode);
    }
}

void draw_bodies(State_str* state, long window)
{
    long x = 0, y = 0;
    panel_place(state, state->moon_ra, state->moon_dec, &x, &y);
    draw_circleX(window, x, y, 3, kMoonColour, 0, 4, 1);
    panel_place(state, state->sun_ra, state->sun_dec, &x, &y);
    draw_circleX(window, x, y, 3, kSunColour, 0, 4, 1);
    display_chart_ss_objs(state, window, aRect, kPlanetsSlot, Mode);
}

// Drawn in exclusive-or, so a second call with the same arguments takes the circle off again and
// brings back what was under it. It ends by removing the window's clip rectangle, including one
// set by the caller.
void draw_circle_at(long window, const Rect* rect, long x, long y, long diameter, long colour)
{
    const long width = rect->right - rect->left;
    set_window_cliprectX(window, rect->left, rect->top, width, rect->bottom - rect->top);
    auto one = [&](long cx) {
        draw_circleX(window, cx, y, diameter, colour, kXor, 10, 1);
        draw_lineX(window, cx - 1, y, cx + 1, y, colour, kXor);
    };
    one(x);
    // The map is a full turn wide, so a circle that crosses one side comes in again at the other.
    // At x 370 with diameter 60 the right end is 400, past 380, and a second circle is drawn at x
    // 10, of which the clip leaves columns 20 to 40.
    if (x + diameter / 2 > rect->right)
        one(x - width);
    else if (x - diameter / 2 < rect->left)
        one(x + width);
    unset_window_cliprectX(window);
}

// The degrees field takes the text, which keeps the sign of an angle under one degree.
void set_angle_fields(long window, short degrees_item, double degrees, std::int32_t flags)
{
    char whole[Angle_text_size];
    std::int32_t minutes = 0;
    deg_to_ddmm(degrees, nullptr, ' ', whole, nullptr, nullptr, &minutes, flags);
    set_static_text_itemX(window, degrees_item, whole, 0);
    // The minutes go into the item numbered right after the degrees; angle_of_fields relies on the
    // same numbering.
    set_int_edit_valueX(window, degrees_item + 1, minutes);
}

double angle_of_fields(long window, short degrees_item)
{
    const char* text = get_text_item_stringX(window, degrees_item);
    // The sign is taken from the text because "-0" reads as the number 0. Fields of "-0" and 30
    // give -0.5 degrees, and -12 and 30 give -12.5, since the sign is applied after the sizes are
    // added. The result is in radians.
    const bool negative = text && std::strchr(text, '-');
    const long degrees = get_int_edit_valueX(window, degrees_item);
    const long minutes = get_int_edit_valueX(window, degrees_item + 1);
    const double size = std::labs(degrees) + std::labs(minutes) / 60.0;
    return (negative ? -size : size) / kRadToDeg;
}

// A view centre in the panel's mode: the equatorial direction for set_lookangle, the horizon
// centre taken as given in mode 2.
void aim_at(State_str* state, double lon, double lat)
{
    double ra = lon, dec = lat;
    if (Mode == sky_frame::horizon) {
        // hor_to_ceq takes the altitude before the azimuth, the reverse of this function's own
        // order.
        hor_to_ceq(state, state->latitude, lat, lon, &ra, &dec);
        state->center_az = lon;
        state->center_alt = lat;
    }
    // The present field of view is handed back, so aiming changes the direction and not the width
    // of the view.
    set_lookangle(state, ra, dec, state->field_of_view);
}

void panel_point_to_sky(long x, long y, float* lon, float* lat)
{
    // A pointer outside the map counts as the nearest point on its edge, so a drag that leaves the
    // map still gives a direction: column 400 becomes 380.
    const long cx = std::clamp<long>(x, aRect->left, aRect->right);
    const long cy = std::clamp<long>(y, aRect->top, aRect->bottom);
    xy_to_coords(cx, cy, aRect, lon, lat, Mode);
}

// Changes how the panel shows and reads the aim, not the aim itself; the state is not used.
void set_mode(State_str*, long window, std::int32_t mode)
{
    Mode = mode;
    set_radio(window);
    force_window_repaintX(window);
}

}  // namespace

void init_center_windowX(State_str* state, long window)
{
    // A frame_mode other than the horizon one falls back to equatorial, as the panel knows just
    // these two.
    Mode = state->frame_mode == sky_frame::horizon ? sky_frame::horizon : sky_frame::equatorial;
    set_checkbox_itemX(window, kAimOutlines, Center_outlines_on);
    set_radio(window);
    ghost_gadgetX(window, kAimLocal, state->view_mode == viewing::off_earth ? 0 : 1);
}

void build_center_window(State_str* state, long window)
{
    DialogPtr dialog = window_dialog(window);
    if (!dialog || !win_open(window))
        return;
    set_panel_rect();
    set_drmdX(window, kCopy);
    Beveled_box_attrs_str attrs;
    init_bbox_attrs(&attrs, 15, 19, 0, -1, -2, 3);
    draw_beveled_box(window, CentRect.left, CentRect.top, Width_center_panel, Height_center_panel, &attrs);
    // The clip holds the constellation figures inside the map. It is lifted for the grid and the
    // scale, whose labels lie outside the map, and set again for the bodies and the circle.
    set_window_cliprectX(window, CentRect.left, CentRect.top, Width_center_panel, Height_center_panel);
    if (Center_outlines_on)
        display_chart_lines(state, window, kConstLinesSlot, aRect, Mode, kFigureColour);
    unset_window_cliprectX(window);
    draw_grid(window);
    draw_scale_labels(window);
    set_window_cliprectX(window, CentRect.left, CentRect.top, Width_center_panel, Height_center_panel);
    draw_bodies(state, window);
    // Mode 1 draws without erasing, because the map was just repainted and the old circle is gone;
    // mode 3 here would draw a stray one. It must stay the last clipped step, as drawing the
    // circle lifts the clip.
    display_view_circle(state, window, 1);
    unset_window_cliprectX(window);
    set_center_window_aim_items(state, window);
    UpdateDialogItems(dialog);
    for (short item = kAimFirstArrow; item <= kAimLastArrow; ++item)
        DrawUserSpecial(dialog, item, 0);
    Draw3DLines(dialog, kAimDownLines, kAimAcrossLines);
    highlight_buttonX(window, kAimClose);
}

void update_center_window(State_str* state, long window)
{
    // Remembers the frame of the last call that found the panel open. A change made while it is
    // closed leaves this untouched and so is still noticed at the next call.
    static std::int16_t last_frame = 100;
    if (!win_open(window) || !window_dialog(window))
        return;
    if (state->view_mode == viewing::off_earth) {
        update_ss_objects(state, viewing::off_earth);
        init_center_windowX(state, window);
        force_window_repaintX(window);
    } else if (state->frame_mode != last_frame) {
        init_center_windowX(state, window);
        force_window_repaintX(window);
    } else {
        // With the frame unchanged the map stays valid, so moving the circle is enough and the
        // costlier repaint is spared.
        display_view_circle(state, window, 3);
    }
    last_frame = state->frame_mode;
}

// The same fields serve both frames: azimuth and altitude in degrees for the horizon, hours and
// minutes of right ascension with declination otherwise. The labels are therefore changed together
// with the values.
void set_center_window_aim_items(State_str* state, long window)
{
    char label[256];
    const double ra_deg = state->center_ra * kRadToDeg;
    if (Mode == sky_frame::horizon) {
        set_static_text_itemX(window, kAimFirstLabel, message_line(13), 0);
        set_static_text_itemX(window, kAimSecondLabel, message_line(12), 0);
        LoadExtraString(17, label);
        set_static_text_itemX(window, kAimCentreLabel, label, 0);
        // In this frame the hours field holds whole degrees, and read_center_gads leaves out its
        // factor of 15 to match.
        set_angle_fields(window, kAimHours, state->center_az * kRadToDeg, 1);
        set_angle_fields(window, kAimDegrees, state->center_alt * kRadToDeg, 0);
        return;
    }
    set_static_text_itemX(window, kAimFirstLabel, message_line(10), 0);
    set_static_text_itemX(window, kAimSecondLabel, message_line(11), 0);
    LoadExtraString(16, label);
    set_static_text_itemX(window, kAimCentreLabel, label, 0);
    std::int32_t hours = 0, minutes = 0;
    deg_to_hm(ra_deg, nullptr, nullptr, nullptr, &hours, &minutes);
    set_int_edit_valueX(window, kAimHours, hours);
    set_int_edit_valueX(window, kAimMinutes, minutes);
    set_angle_fields(window, kAimDegrees, state->center_dec * kRadToDeg, 0);
}

void read_center_gads(State_str* state, long window)
{
    const double second = angle_of_fields(window, kAimDegrees);
    const double first = get_int_edit_valueX(window, kAimHours) + get_int_edit_valueX(window, kAimMinutes) / 60.0;
    // An hour of right ascension is 15 degrees: 5 and 30 give 5.5, then 82.5 degrees, then
    // radians. The second angle is in radians already.
    aim_at(state, (Mode == sky_frame::horizon ? first : first * 15) / kRadToDeg, second);
    refresh_display(state);
}

void display_view_circle(State_str* state, long window, long mode)
{
    if (Drag_flag || !window_dialog(window))
        return;
    long x = 0, y = 0;
    panel_place(state, state->center_ra, state->center_dec, &x, &y);
    // The limits keep the circle large enough to see and at most half the map wide: a field of 5
    // degrees is drawn 30 pixels across, one of 200 degrees 180.
    const double field = std::clamp(state->field_of_view * kRadToDeg, 30.0, 180.0);
    const long diameter = long(field * Width_center_panel / 360);
    update_view_circle(window, aRect, x, y, diameter, kCircleColour, mode);
    // Stored after the update, not before: the update erases the old circle with the old diameter,
    // and a new value set too early would leave its outline on the map.
    Circle_dia = std::int32_t(diameter);
}

void update_view_circle(long window, const Rect* rect, long x, long y, long diameter, long colour, long mode)
{
    // Mode 3 first takes off the circle drawn last; a diameter of 0 means that none has been drawn
    // yet. Other modes just draw.
    if (mode == 3 && Circle_dia > 0)
        draw_circle_at(window, rect, Circle_sx, Circle_sy, Circle_dia, colour);
    draw_circle_at(window, rect, x, y, diameter, colour);
    // The centre alone is kept here, so a caller that passes a new diameter has to store
    // Circle_dia itself.
    Circle_sx = std::int32_t(x);
    Circle_sy = std::int32_t(y);
}

void aim_at_panel_point(State_str* state, long window, long x, long y)
{
    float lon = 0, lat = 0;
    panel_point_to_sky(x, y, &lon, &lat);
    aim_at(state, lon, lat);
    consistify_state(state);
    // Filled after consistify_state, so the fields show the centre as that call leaves it.
    set_center_window_aim_items(state, window);
    refresh_display(state);
}

void drag_center_window_sky(State_str* state, long window)
{
    const windows_str* record = window_record(window);
    if (!record || !record->port)
        return;
    // The limit is lowered for the length of the drag, so an exit added to the loop would have to
    // restore it as well.
    const std::int16_t kept_limit = state->mag_limit;
    state->mag_limit = kDragLimit;
    Drag_flag = 0;
    MouseTrackingResult result = kMouseTrackingMouseDown;
    // Runs at least once and keeps control until the button is released; each pass moves the
    // circle first and then redraws the sky for the new aim.
    while (result != kMouseTrackingMouseUp) {
        Point at{};
        TrackMouseLocation(record->port, &at, &result);
        const long x = std::clamp<long>(at.h, aRect->left, aRect->right);
        const long y = std::clamp<long>(at.v, aRect->top, aRect->bottom);
        update_view_circle(window, aRect, x, y, Circle_dia, kCircleColour, 3);
        float lon = 0, lat = 0;
        panel_point_to_sky(x, y, &lon, &lat);
        aim_at(state, lon, lat);
        // The circle already stands at the pointer. Without the flag a display_view_circle reached
        // from the refresh would move it again, to the place computed from the state.
        Drag_flag = 1;
        refresh_display(state);
        Drag_flag = 0;
    }
    // Must come before the last refresh, which redraws the sky with the user's own limit. The
    // number fields, left alone during the drag, catch up here too.
    state->mag_limit = kept_limit;
    set_center_window_aim_items(state, window);
    refresh_display(state);
}

void aim_item_action(State_str* state, short item)
{
    DialogPtr dialog = window_dialog(kWindow);
    if (!dialog)
        return;
    switch (item) {
    case kAimClose: close_windowX(state, kWindow, 0); break;
    case kAimApply: read_center_gads(state, kWindow); break;
    case kAimOutlines:
        // The switch is loaded from the control and then handed over by address, so the rebuild
        // below uses whatever value DoCheckbox leaves in it.
        Center_outlines_on = GetControl(dialog, kAimOutlines);
        DoCheckbox(dialog, kAimOutlines, &Center_outlines_on);
        build_center_window(state, kWindow);
        break;
    case kAimEquatorial: set_mode(state, kWindow, sky_frame::equatorial); break;
    case kAimLocal: set_mode(state, kWindow, sky_frame::horizon); break;
    case kAimSky: {
        long x = 0, y = 0;
        pointer_locationX(kWindow, &x, &y);
        aim_at_panel_point(state, kWindow, x, y);
        // The press has already aimed the view; if the button is still held it goes on as a drag,
        // otherwise the single aim is the whole action.
        if (StillDown())
            drag_center_window_sky(state, kWindow);
        break;
    }
    default: break;
    }
}

// Messages that process_window_basics does not take are handled by type. The answer is 1 either
// way, so a message that matches no case here is also reported as dealt with.
long process_center_window(State_str* state, Message_str* message, long window)
{
    if (process_window_basics(state, message, window, 0))
        return 1;
    switch (message->type) {
    case message_kind::mouse:
        // A double click or the release of the other button aims once at the message's own
        // position, while a move or drag step enters the drag loop, which tracks the mouse itself
        // and returns after the release.
        if (message->sub == kButtonEvent && (message->clicks == kDoubleClick || message->clicks == kOtherButtonUp))
            aim_at_panel_point(state, window, message->mouse_x, message->mouse_y);
        else if (message->sub == kPointerMoved || message->sub == kDragStep)
            drag_center_window_sky(state, window);
        break;
    case message_kind::item:
        if (message->gadget == kCloseBoxGadget)
            close_windowX(state, window, 0);
        else if (message->gadget == kAimApply)
            read_center_gads(state, window);
        else if (message->gadget == kAimHelp)
            show_helpX(kHelpPage, 1, nullptr, 1);
        break;
    case message_kind::radio:
        if (message->gadget == kAimLocal || message->gadget == kAimEquatorial)
            set_mode(state, window, message->gadget == kAimLocal ? sky_frame::horizon : sky_frame::equatorial);
        break;
    case message_kind::check_box:
        // Here the message carries the new setting, so the switch is set from it without asking
        // the control, and the map is rebuilt with or without the figures.
        Center_outlines_on = message->sub == 1 ? 1 : 0;
        build_center_window(state, window);
        break;
    default: break;
    }
    return 1;
}
