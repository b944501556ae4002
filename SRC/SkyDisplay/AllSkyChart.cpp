// The all-sky chart (see AllSkyChart.h).  Owns Crect, the layer switches and the corners of
// the view outline drawn last.
#include "SkyDisplay/AllSkyChart.h"

#include "Astronomy/Frames.h"
#include "Astronomy/Orbits.h"
#include "Catalogues/FIO_SKY.h"
#include "Catalogues/FIO_STARS.h"
#include "Catalogues/INIT_MESSAGES.h"
#include "Catalogues/LISTS.h"
#include "Catalogues/OrbitRecord.h"
#include "Catalogues/STATE.h"
#include "Help/HELP.h"
#include "MacSrc/STUBS_CONTROLS.h"
#include "MacSrc/STUBS_PICTBUTTONS.h"
#include "SkyDisplay/CatalogueLayers.h"
#include "SkyDisplay/MoonPhase.h"
#include "SkyDisplay/STARWIN.h"
#include "SkyDisplay/ViewGeometry.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/COMPLIBX_FONTS.h"
#include "WindowSystem/COMPLIBX_STARS.h"
#include "WindowSystem/COMPLIBX_TEXT.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Draws the whole sky on a flat rectangle and turns presses on it into a new direction for the sky
// view. Catalogue records hold equatorial vectors, which place_vector turns into angles,
// place_on_chart into the wanted frame and coords_to_xy into pixels. refresh_chart sets Crect
// first, because clipping, the layers and the click test all read it, then paints the layers whose
// switches are on, the bodies and the view outline. The check boxes reach the layers through
// chart_layer_switch and set_chart_layer. The outline is drawn in exclusive-or, so
// display_view_box remembers its last corners to take it off again.
Rect Crect = {};
std::int16_t Chart_ic_stars = 1, Chart_grid = 1, Chart_cnames = 0, Chart_coutlines = 0, Chart_mess = 0, Chart_ngc = 0;

namespace {

constexpr long kWindow = win::chart;
constexpr long kCopy = 8;
constexpr long kTextMode = 1;
// Drawing the same line twice in this mode restores the pixels beneath, which is how the view
// outline is moved without a redraw of the chart.
constexpr long kXor = 10;
constexpr long kChartFont = 8;
constexpr long kGridColour = 12;
constexpr long kAxisColour = 40;
constexpr long kOutlineColour = 67;
constexpr long kFigureColour = 65;
constexpr long kNameColour = 67;
constexpr long kSunColour = 70;
constexpr long kStarLimit = 42;  // magnitude 5.0
constexpr long kHelpPage = 58;
constexpr short kChartDownLines[] = {11, 13}, kChartAcrossLines[] = {10, 12};
constexpr long kFigureJump = 99;  // pixels: a figure segment this wide crosses the 12 h edge
constexpr double kRadToDeg = 57.29577951;

struct Chart_point {
    long x, y;
};

long chart_width(const Rect* rect)
{
    return rect->right - rect->left;
}
long chart_height(const Rect* rect)
{
    return rect->bottom - rect->top;
}

// The vector is equatorial whatever the mode; a change to the horizon frame happens later, in
// place_on_chart.
void place_vector(State_str* state, std::int32_t vx, std::int32_t vy, std::int32_t vz, const Rect* rect, long mode,
                  long* x, long* y)
{
    double ra = 0, dec = 0;
    rect_to_sphere(vx, vy, vz, &ra, &dec);
    place_on_chart(state, ra, dec, rect, mode, x, y);
}

void clip_to_chart(long window)
{
    set_window_cliprectX(window, Crect.left, Crect.top, chart_width(&Crect), chart_height(&Crect));
}

// gUseOrigColor is a global that draw_color_starX is meant to find set, so it is raised just
// around this one call. It goes back to 0, not to its earlier value.
void draw_star(const State_str* state, long window, long x, long y, long code)
{
    if (state->star_style == 3) {
        draw_color_starX(window, x, y, code);
        return;
    }
    gUseOrigColor = 1;
    draw_color_starX(window, x, y, code);
    gUseOrigColor = 0;
}

// The frame of the chart and its rectangle from the window's size.
void draw_chart_frame(long window)
{
    Win_specs specs{};
    get_window_specsX(&specs, window, 2);
    // The fields run top, left, bottom, right. A window 800 wide and 500 high gives top 10, left
    // 100, bottom 490 and right 790, a chart of 690 by 480 pixels.
    Crect = Rect{10, 100, short(specs.height - 10), short(specs.width - 10)};
    Beveled_box_attrs_str attrs;
    init_bbox_attrs(&attrs, 15, 19, 0, -1, -2, 3);
    set_drmdX(window, kCopy);
    draw_beveled_box(window, Crect.left, Crect.top, chart_width(&Crect), chart_height(&Crect), &attrs);
}

// Draws one layer whether its switch is on or not; the callers decide that. The caller sets the
// clip first, and must set it again before drawing more, since the names layer removes it on its
// way out.
void draw_layer(State_str* state, short item)
{
    switch (item) {
    case kChartStars: display_ic_chart_stars(state, Ic_stars, kWindow, &Crect, 1, kStarLimit); break;
    case kChartGrid: display_chart_grid(state, kWindow); break;
    case kChartNames: display_chart_skytext(state, kWindow, kConstNamesSlot, kNameColour, 1); break;
    case kChartOutlines:
        display_chart_lines(state, kWindow, kConstLinesSlot, &Crect, sky_frame::equatorial, kFigureColour);
        break;
    case kChartMessier: display_chart_dso(state, kWindow, kMessierSlot); break;
    case kChartNgc: display_chart_dso(state, kWindow, kNgcSlot); break;
    default: break;
    }
}

// A prefix test: text after the planet's name is ignored, so a longer name that begins with
// Pnames[body] matches too.
bool same_name(const char* name, int body)
{
    return std::strncmp(name, Pnames[body], std::strlen(Pnames[body])) == 0;
}

// The glyph code of a body on the chart, from its own code and its name.
long body_code(const State_str* state, const Orbit_str* body, long slot)
{
    constexpr int kMars = 3, kEarth = 2, kUranus = 6, kNeptune = 7, kPluto = 8;
    const long own = body->glyph;
    if (same_name(body->name, kEarth))
        return state->view_mode == viewing::off_earth ? 66 : 64;
    if (same_name(body->name, kPluto))
        return 19;
    if (same_name(body->name, kUranus) || same_name(body->name, kNeptune))
        return 66;
    if (same_name(body->name, kMars))
        return 67;
    if (own > 15)
        return 28;
    return slot == kGenObjectsSlot ? 17 : own;
}

// The corners of the sky window's field on the chart, unwrapped so that the outline is one
// quadrilateral (reaching beyond an edge when it crosses 12 h).
void view_corners(State_str* state, const Rect* rect, Chart_point corner[4])
{
    constexpr int kRow = 5;
    // Picks four rows of Extents, of which the first three numbers are the vector, in an order
    // that walks round the field. draw_outline joins neighbours in this order, so another order
    // would cross the sides.
    constexpr int kRows[4] = {0, 4, 1, 3};
    for (int k = 0; k < 4; ++k) {
        const std::int32_t* v = &Extents[kRows[k] * kRow];
        // The null state makes place_on_chart skip the horizon conversion, so the corners stay in
        // right ascension and declination.
        place_vector(nullptr, v[0], v[1], v[2], rect, 1, &corner[k].x, &corner[k].y);
    }
    const long w = chart_width(rect), h = chart_height(rect);
    Chart_point &c1 = corner[0], &c2 = corner[1], &c3 = corner[2], &c4 = corner[3];
    if (c3.y < c2.y)
        c3.y += h;
    if (c4.y < c1.y)
        c4.y += h;
    // Corners 1 and 4 are taken as the left side, 2 and 3 as the right. A centre beyond 12 h lies
    // in the right half, so a right corner that wrapped is pushed past the right edge: on a chart
    // from 100 to 820, corners at 780 and 130 become 780 and 850. In the other half the left
    // corner moves a width to the left instead.
    if (state->center_ra > M_PI) {
        if (c2.x < c1.x)
            c2.x += w;
        if (c3.x < c4.x)
            c3.x += w;
    } else {
        if (c2.x < c1.x)
            c1.x -= w;
        if (c3.x < c4.x)
            c4.x -= w;
    }
}

void draw_outline(long window, const Chart_point corner[4], const Rect* rect)
{
    const long w = chart_width(rect), h = chart_height(rect);
    for (int k = 0; k < 4; ++k) {
        // The remainder brings the last side back to corner 0 and closes the figure.
        const Chart_point &a = corner[k], &b = corner[(k + 1) % 4];
        draw_wrap_line(window, a.x, a.y, b.x, b.y, w, h, rect, kOutlineColour, kXor);
    }
}

}  // namespace

// Expects an angle from 0 to two pi. With left 100, width 720, top 10 and height 480, 0 h falls at
// x 460, 6 h at 280 and 18 h at 640, and a latitude of 45 degrees at y 130.
void coords_to_xy(double lon, double lat, const Rect* rect, long* x, long* y, long mode)
{
    const float w = float(chart_width(rect)), h = float(chart_height(rect));
    const float d = float(lon * kRadToDeg);
    const float u = d >= 0 && d <= 180 ? 180 - d : 540 - d;
    *x = long(u * w / 360 + float(rect->left));
    // Mirrors x about the middle of the rectangle: 280 becomes 640 on a chart from 100 to 820.
    if (mode == sky_frame::horizon)
        *x = rect->right - *x + rect->left;
    *y = long((90 - float(lat * kRadToDeg)) * h / 180 + float(rect->top));
}

// Undoes coords_to_xy to within a pixel, and divides by the rectangle's width and height, so
// neither may be 0. On a width of 720, 180 pixels from the left gives u = 90 and 6 h, and 540
// pixels gives u = 270 and 18 h; 120 rows down a height of 480 is +45 degrees.
void xy_to_coords(long x, long y, const Rect* rect, float* lon, float* lat, long mode)
{
    const float w = float(chart_width(rect)), h = float(chart_height(rect));
    const float u = float(x - rect->left) * 360 / w;
    const float d = u > 0 && u <= 180 ? 180 - u : 540 - u;
    *lon = float(d / kRadToDeg);
    if (mode == sky_frame::horizon)
        *lon = float(6.283185307 - *lon);
    *lat = float((90 - float(y - rect->top) * 180 / h) / kRadToDeg);
}

void place_on_chart(State_str* state, double ra, double dec, const Rect* rect, long mode, long* x, long* y)
{
    // Without a state there is no observer to convert for, so the angles are placed as they come.
    if (mode != sky_frame::horizon || !state) {
        coords_to_xy(ra, dec, rect, x, y, mode);
        return;
    }
    double alt = 0, az = 0;
    // Altitude comes back before azimuth, while coords_to_xy takes azimuth first; the two are
    // easily swapped.
    ceq_to_hor(state, state->latitude, ra, dec, &alt, &az);
    coords_to_xy(az, alt, rect, x, y, sky_frame::horizon);
}

// The frame is drawn first because it sets Crect. The order of the table is the painting order, so
// stars and grid lie over the deep-sky points, and the bodies and the outline come last.
void refresh_chart(State_str* state, long window)
{
    if (window != kWindow || !win_open(kWindow) || !window_dialog(kWindow))
        return;
    draw_chart_frame(window);
    clip_to_chart(window);
    const struct {
        const std::int16_t& on;
        short item;
    } layers[] = {{Chart_ngc, kChartNgc},      {Chart_mess, kChartMessier},   {Chart_coutlines, kChartOutlines},
                  {Chart_cnames, kChartNames}, {Chart_ic_stars, kChartStars}, {Chart_grid, kChartGrid}};
    for (const auto& layer : layers)
        if (layer.on) {
            draw_layer(state, layer.item);
            // The names layer ends by removing the clip, so it is set anew after each layer;
            // otherwise later layers could draw outside the chart.
            clip_to_chart(window);
        }
    display_chart_ss_objs(state, window, &Crect, kPlanetsSlot);
    display_chart_sun_moon(state, window, &Crect);
    // Mode 0, not 3: the chart has just been painted afresh, and drawing the old outline again
    // would add it rather than remove it.
    display_view_box(state, window, &Crect, 0);
    unset_window_cliprectX(window);
}

void build_chart_window(State_str* state, long window)
{
    DialogPtr dialog = window_dialog(window);
    if (!dialog || !win_open(window))
        return;
    // Items 4 to 9 are exactly those for which chart_layer_switch returns a pointer, so the result
    // is used without a null test. Widening the range needs a new case there.
    for (short item = kChartStars; item <= kChartNgc; ++item)
        set_checkbox_itemX(window, item, *chart_layer_switch(item));
    UpdateDialogItems(dialog);
    Draw3DLines(dialog, kChartDownLines, kChartAcrossLines);
    highlight_buttonX(window, kChartClose);
    refresh_chart(state, window);
}

long process_chart_window(State_str* state, Message_str* message, long window)
{
    // Guards against re-entry: a message that arrives while another is being handled is dropped,
    // with the same return of 1. Any early return added below must clear the flag, or the window
    // stops responding.
    static bool busy = false;
    if (busy)
        return 1;
    busy = true;
    if (!process_window_basics(state, message, window, 0)) {
        if (message->type == message_kind::mouse && message->sub == kButtonEvent)
            chart_click(state, message->mouse_x, message->mouse_y);
        else if (message->type == message_kind::item || message->type == message_kind::check_box)
            process_chart_control_gads(state, window, message->gadget);
    }
    busy = false;
    return 1;
}

void process_chart_control_gads(State_str* state, long window, long gadget)
{
    if (gadget == kCloseBoxGadget || gadget == kChartClose) {
        close_windowX(state, window, 0);
        return;
    }
    if (gadget == kChartHelp) {
        show_helpX(kHelpPage, 1, nullptr, 1);
        return;
    }
    if (std::int16_t* on = chart_layer_switch(short(gadget))) {
        // The box is set while *on still holds the old value. set_chart_layer changes *on, so in
        // the reverse order the box would get the wrong state.
        set_checkbox_itemX(window, gadget, *on ? 0 : 1);
        set_chart_layer(state, short(gadget), *on ? 0 : 1);
    }
}

std::int16_t* chart_layer_switch(short item)
{
    switch (item) {
    case kChartStars: return &Chart_ic_stars;
    case kChartGrid: return &Chart_grid;
    case kChartNames: return &Chart_cnames;
    case kChartOutlines: return &Chart_coutlines;
    case kChartMessier: return &Chart_mess;
    case kChartNgc: return &Chart_ngc;
    default: return nullptr;
    }
}

// The switch is stored even when the window is closed, and the next full redraw shows it. Turning
// a layer on just paints it over the chart; turning it off needs everything redrawn, as what lay
// beneath is not kept.
void set_chart_layer(State_str* state, short item, std::int16_t on)
{
    std::int16_t* layer = chart_layer_switch(item);
    if (!layer)
        return;
    *layer = on ? 1 : 0;
    if (!*layer) {
        refresh_chart(state, kWindow);
        return;
    }
    if (!win_open(kWindow))
        return;
    clip_to_chart(kWindow);
    draw_layer(state, item);
    unset_window_cliprectX(kWindow);
}

// The chart rectangle itself, edges included: the Part's test against the chart's height let
// through presses above the chart and refused its lowest rows.
void chart_click(State_str* state, long x, long y)
{
    // Before the first redraw Crect is all zeros and a press at (0, 0) would pass the edge tests;
    // the size tests stop it before xy_to_coords divides by the width and height.
    if (x < Crect.left || x > Crect.right || y < Crect.top || y > Crect.bottom || chart_width(&Crect) <= 0 ||
        chart_height(&Crect) <= 0)
        return;
    float ra = 0, dec = 0;
    xy_to_coords(x, y, &Crect, &ra, &dec, sky_frame::equatorial);
    // set_lookangle also turns the centre into altitude and azimuth in the horizon frame.
    if (!set_lookangle(state, ra, dec, state->field_of_view))
        return;
    refresh_display(state);
    // The outline is worked out from Extents and the view centre, not from the pressed point, so
    // it is moved after the sky has been redrawn.
    display_view_box(state, kWindow, &Crect, 3);
}

// Mode 3 must come with the same rectangle as the last call and with the old outline still on the
// chart, since the old lines have to be hit exactly to vanish.
void display_view_box(State_str* state, long window, const Rect* rect, long mode)
{
    static Chart_point last[4] = {};
    static bool drawn = false;
    if (!window_dialog(window) || chart_width(rect) <= 0 || chart_height(rect) <= 0)
        return;
    clip_to_chart(window);
    // This has to precede view_corners, which overwrites the remembered corners.
    if (mode == 3 && drawn)
        draw_outline(window, last, rect);
    view_corners(state, rect, last);
    draw_outline(window, last, rect);
    drawn = true;
    // Leaves the window unclipped, whatever clip the caller had set; refresh_chart therefore calls
    // this after its other drawing.
    unset_window_cliprectX(window);
}

void display_chart_grid(State_str*, long window)
{
    const Rect& r = Crect;
    char label[16];
    for (long dec = -80; dec <= 80; dec += 20) {
        long x = 0, y = 0;
        coords_to_xy(0, dec / kRadToDeg, &r, &x, &y, sky_frame::equatorial);
        draw_lineX(window, r.left, y, r.right, y, kGridColour, kCopy);
        // Goes over the grid line just drawn, so the equator ends up in the axis colour.
        if (dec == 0)
            draw_lineX(window, r.left, y, r.right, y, kAxisColour, kCopy);
        std::snprintf(label, sizeof label, "%3ld", dec);
        put_textX(window, label, r.left + chart_width(&r) / 2 + 5, y, kAxisColour, -1, kChartFont, kTextMode);
    }
    for (int hour = 0; hour < 24; ++hour) {
        long x = 0, y = 0;
        // An hour is 15 degrees. On a chart with left 100 and width 690, hour 6 falls at x 272,
        // hour 0 in the middle and hour 12 on the left edge. Even hours get a label.
        coords_to_xy(hour * 15 / kRadToDeg, 0, &r, &x, &y, sky_frame::equatorial);
        draw_lineX(window, x, r.top, x, r.bottom, hour == 0 ? kAxisColour : kGridColour, kCopy);
        if (hour % 2 == 0) {
            std::snprintf(label, sizeof label, "%2d", hour);
            put_textX(window, label, x, r.top + chart_height(&r) / 2, kAxisColour, -1, kChartFont, kTextMode);
        }
    }
}

void display_chart_dso(State_str* state, long window, long slot)
{
    if (slot < 0 || slot >= kListSlots)
        return;
    // One flag covers both deep-sky lists, so whichever is drawn first loads them and the other
    // finds them ready.
    if (!flag_on(state->flags, flag::dso_loaded)) {
        init_dso_lists();
        set_flag(state->flags, flag::dso_loaded);
    }
    for (int dso_class = 1; dso_class <= 4; ++dso_class) {
        // The search starts after the list's first node. A class with no node is passed over, not
        // treated as the end.
        const dNode* node = Vt_lists[slot] ? find_node_by_id(Vt_lists[slot]->next, dso_class) : nullptr;
        if (!node)
            continue;
        for (const auto* buffer = static_cast<const Dso_buff*>(node->data); buffer; buffer = buffer->next) {
            bool ended = false;
            for (const Dso_str& dso : buffer->records) {
                // A record with id 0 marks the end of the data: it stops this buffer and, through
                // `ended`, the rest of the chain.
                if (dso.id == 0) {
                    ended = true;
                    break;
                }
                long x = 0, y = 0;
                place_vector(state, dso.x, dso.y, dso.z, &Crect, 1, &x, &y);
                draw_pointX(window, x, y, get_dso_color(dso.symbol), kCopy);
            }
            if (ended)
                break;
        }
    }
}

// Higher magnitude codes are fainter, so codes above `limit` are dropped. Empty cells are skipped,
// and the bright stars are drawn even when `cells` is null; there a code of 0 marks an unused
// entry.
void display_ic_chart_stars(State_str* state, Ic_cell_str** cells, long window, const Rect* rect, long mode, long limit)
{
    auto draw = [&](const Ic_star_str& star) {
        if (star.mag_code > limit)
            return;
        long x = 0, y = 0;
        place_vector(state, star.x, star.y, star.z, rect, mode, &x, &y);
        draw_star(state, window, x, y, star.mag_code);
    };
    if (cells)
        for (int c = 0; c < kStarCells; ++c)
            if (const Ic_cell_str* cell = cells[c]; cell && cell->stars)
                for (int k = 0; k < cell->count; ++k)
                    draw(cell->stars[k]);
    for (const Ic_star_str& star : Bright_stars)
        if (star.mag_code != 0)
            draw(star);
}

void display_chart_lines(State_str* state, long window, long list, const Rect* rect, long mode, long colour)
{
    if (list < 0 || list >= kListSlots)
        return;
    for (const dNode* node = Vt_lists[list]; node; node = node->next) {
        // Reset for each node, so that one figure is not joined to the next.
        bool started = false;
        long px = 0, py = 0;
        for (const auto* point = static_cast<const Line_point_str*>(node->data); point; point = point->next) {
            long x = 0, y = 0;
            place_vector(state, point->x, point->y, point->z, rect, mode, &x, &y);
            // A step of 99 pixels is drawn and one of 100 is not. The limit does not scale with
            // the window: on a chart 690 pixels wide it is about 52 degrees. The previous point
            // moves on even after a gap, so x values 110, 130, 780, 760 give the segments 110 to
            // 130 and 780 to 760.
            if (started && std::labs(x - px) <= kFigureJump)
                draw_lineX(window, px, py, x, y, colour, 0);
            started = true;
            px = x;
            py = y;
        }
    }
}

// Reads the buffers of the list's first node. Bit 0 of `flags` must be set or no text is drawn.
void display_chart_skytext(State_str* state, long window, long list, long colour, long flags)
{
    if (list < 0 || list >= kListSlots || !Vt_lists[list])
        return;
    clip_to_chart(window);
    for (const auto* buffer = static_cast<const Sky_text_buff*>(Vt_lists[list]->data); buffer; buffer = buffer->next) {
        bool ended = false;
        for (const Sky_text_str& record : buffer->records) {
            if (record.id == 0) {
                ended = true;
                break;
            }
            if (!(flags & 1) || !record.text)
                continue;
            long x = 0, y = 0;
            place_vector(state, record.x, record.y, record.z, &Crect, 1, &x, &y);
            put_textX(window, record.text, x, y, colour >= 0 ? colour : record.code, -1, kChartFont, kTextMode);
        }
        if (ended)
            break;
    }
    unset_window_cliprectX(window);
}

// The Earth is left out while the observer stands on it: it has no place in its own sky.
void display_chart_ss_objs(State_str* state, long window, const Rect* rect, long slot, long mode)
{
    if (slot < 0 || slot >= kListSlots)
        return;
    // The callback runs for the list's bodies at the state's date; jd100 holds a hundred times the
    // value passed on.
    for_each_orbit(std::int32_t(slot), state->gmt_date.jd100 / 100, [&](Orbit_str* body) {
        if (state->view_mode == viewing::on_earth && same_name(body->name, 2))
            return;
        long x = 0, y = 0;
        place_on_chart(state, body->ra, body->dec, rect, mode, &x, &y);
        // One code serves as both the glyph and the colour of the label. The name tests use the
        // stored name, and the translated one is just for show.
        const long code = body_code(state, body, slot);
        draw_color_starX(window, x, y, code);
        put_textX(window, localize_name(body->name), x + 4, y + 3, code, -1, kChartFont, kTextMode);
    });
}

// Takes the places from the state's own angles and has no mode: both discs are placed in the
// equatorial frame.
void display_chart_sun_moon(State_str* state, long window, const Rect* rect)
{
    long x = 0, y = 0;
    coords_to_xy(state->sun_ra, state->sun_dec, rect, &x, &y, sky_frame::equatorial);
    draw_circleX(window, x, y, 9, kSunColour, 0, 4, 1);
    coords_to_xy(state->moon_ra, state->moon_dec, rect, &x, &y, sky_frame::equatorial);
    draw_algo_moonX(state, window, x, y, state->moon_phase, 0.0, 0, 9);
}

// Relies on the caller's clip to trim what lies outside. On a chart from 100 to 820, a segment
// from 780 to 850 is drawn as given and again from 60 to 130, so the part past the right edge
// appears at the left.
void draw_wrap_line(long window, long x1, long y1, long x2, long y2, long w, long h, const Rect* rect, long pen,
                    long mode)
{
    long dx = 0, dy = 0;
    if (x1 < rect->left || x2 < rect->left)
        dx = w;
    // The later test wins, so a segment beyond both edges is shifted to the left. There is one
    // extra copy at most, moved by dx and dy together.
    if (x1 > rect->right || x2 > rect->right)
        dx = -w;
    if (y1 < rect->top || y2 < rect->top)
        dy = h;
    if (y1 > rect->bottom || y2 > rect->bottom)
        dy = -h;
    draw_lineX(window, x1, y1, x2, y2, pen, mode);
    if (dx != 0 || dy != 0)
        draw_lineX(window, x1 + dx, y1 + dy, x2 + dx, y2 + dy, pen, mode);
}
