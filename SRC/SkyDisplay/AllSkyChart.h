// The all-sky chart (window 37): the whole sky in right ascension and declination on one
// rectangle, 12 h at both edges and 0 h in the middle, with switchable layers (catalogue stars,
// grid, constellation names and figures, Messier and NGC objects), the planets, the Sun and the
// Moon, and the outline of the sky window's field drawn in exclusive-or.  A click on the chart
// turns the sky window's view to that point.  It also holds the whole-sky mapping that the aim
// panel shares (coords_to_xy, xy_to_coords).  Owns Crect and the layer switches.  Bound into the
// window table; its host item handler runs the same actions; redrawn by the date updates and by
// the viewpoint's attachment to a body.
#pragma once

#include "Catalogues/STATE.h"
#include "Toolbox/Types.h"

#include <cstdint>

struct Ic_cell_str;
struct Message_str;
struct State_str;

enum Chart_item : short {
    kChartClose = 1,
    kChartHelp = 2,
    kChartArea = 3,
    kChartStars = 4,  // the layer check boxes 4 to 9, in the order of the switches below
    kChartGrid = 5,
    kChartNames = 6,
    kChartOutlines = 7,
    kChartMessier = 8,
    kChartNgc = 9,
};

// The chart rectangle in window 37, set by every full redraw.
extern Rect Crect;
// The layer switches, kept for the run.
extern std::int16_t Chart_ic_stars, Chart_grid, Chart_cnames, Chart_coutlines, Chart_mess, Chart_ngc;

// The whole-sky mapping of `rect` in the frame `mode` (sky_frame; radians; the horizon frame
// mirrors east and west): right ascension or azimuth 12 h (180 degrees) at both edges and 0 in
// the middle, increasing to the left; +90 at the top and -90 at the bottom.  Single precision,
// truncated toward zero.
void coords_to_xy(double lon, double lat, const Rect* rect, long* x, long* y, long mode);
void xy_to_coords(long x, long y, const Rect* rect, float* lon, float* lat, long mode);
// The place of an equatorial direction: in the equatorial frame by its right ascension and
// declination, in the horizon frame by its azimuth and altitude (mirrored, east to the right of
// north).
void place_on_chart(State_str* state, double ra, double dec, const Rect* rect, long mode, long* x, long* y);

// The full redraw of an open chart; nothing while window 37 is closed.
void refresh_chart(State_str* state, long window);
void build_chart_window(State_str* state, long window);
long process_chart_window(State_str* state, Message_str* message, long window);
// The items of window 37 (help is the help buttons'); a press on the chart goes to chart_click.
void process_chart_control_gads(State_str* state, long window, long gadget);
// A press at (x, y) in window coordinates: inside the chart rectangle the sky view turns to the
// point under it, keeping its field, and the outline follows; elsewhere nothing happens.
void chart_click(State_str* state, long x, long y);
// The layer switch of check box `item` (4 to 9) flipped to `on`: on draws the layer over the
// chart, off redraws the whole chart.
void set_chart_layer(State_str* state, short item, std::int16_t on);
// The switch of check box `item`, or null for another item.
std::int16_t* chart_layer_switch(short item);

// The outline of the sky window's field; mode 3 first removes the outline drawn last.
void display_view_box(State_str* state, long window, const Rect* rect, long mode);
void display_chart_grid(State_str* state, long window);
// The deep-sky objects of list `slot` (3 NGC, 4 Messier), loaded first when they are not.
void display_chart_dso(State_str* state, long window, long slot);
// The catalogue and bright stars of magnitude code `limit` or brighter, each placed from its own
// vector at every drawing (the star records are left as they are).
void display_ic_chart_stars(State_str* state, Ic_cell_str** cells, long window, const Rect* rect, long mode,
                            long limit);
// The figures of list `list` (mode 2: in azimuth and altitude); a segment that would span the chart (the 12 h edge) is left out.
void display_chart_lines(State_str* state, long window, long list, const Rect* rect, long mode, long colour);
// The texts of list `list` at their chart places; colour < 0 takes each record's own.
void display_chart_skytext(State_str* state, long window, long list, long colour, long flags);
// The bodies of list `slot` with their names; mode 2 places each by its azimuth and altitude.
void display_chart_ss_objs(State_str* state, long window, const Rect* rect, long slot,
                           long mode = sky_frame::equatorial);
void display_chart_sun_moon(State_str* state, long window, const Rect* rect);
// A segment on a wrapping chart of w x h: drawn as given, and again shifted by a width or a
// height when an end lies beyond the rectangle.
void draw_wrap_line(long window, long x1, long y1, long x2, long y2, long w, long h, const Rect* rect, long pen,
                    long mode);
