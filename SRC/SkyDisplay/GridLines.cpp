// The grids and reference lines of the sky view (see GridLines.h).  Owns the grid tables of
// 5-degree spacing, built on the first call of compute_arrays.  Reads the preferences' grid,
// equator, ecliptic, altitude-scale and label colours, the compass names of the message table
// and the month table.
#include "SkyDisplay/GridLines.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "Astronomy/AngleText.h"
#include "Astronomy/Angles.h"
#include "Astronomy/Frames.h"
#include "Astronomy/Projection.h"
#include "Catalogues/INIT_MESSAGES.h"
#include "Catalogues/STATE.h"
#include "MacSrc/PREFS.h"
#include "SkyDisplay/ViewGeometry.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/COMPLIBX_FONTS.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"

namespace {

// Draws the coordinate grids, the equator, the ecliptic with its month names, the horizon and the
// altitude scale over the sky view. Each public drawing function first calls begin_layer, which
// stores the window size in the shared layer record that the line and label tests read, and then
// returns if the field of view is too narrow. Points are projected one by one, and a piece of line
// is drawn when both its ends are marked as shown. The RA/Dec grid takes its circles from
// compute_arrays and keeps two projected rows, so that meridian pieces can join neighbouring
// circles.
constexpr long Copy_mode = 8;
constexpr long Text_mode = 1;
constexpr double Grid_min_field = 0.05235987756264667;  // 3 degrees
constexpr double Line_min_field = 0.5 * Deg_to_rad;
constexpr double Whole_circle_field = 2.268928027714689;  // 130 degrees
constexpr double Top_alt = 1.553343034358518;             // 89 degrees
constexpr double Near_zenith = 1.483529864274989;         // 85 degrees
constexpr double Fine_scale_field = 0.26179938781323336;  // 15 degrees
// About 5 degrees, in radians.
constexpr double Landscape_horizon_alt = 0.08726646260441112;
constexpr double Five_degrees = 0.087266463;
constexpr double Ecliptic_step = 0.05;
constexpr std::int32_t Behind_depth = -60;

// Preference drawing colours.
constexpr int Grid_colour = 33;
constexpr int Equator_colour = 34;
constexpr int Ecliptic_colour = 36;
constexpr int Altitude_colour = 83;
constexpr int Label_colour = 85;
// Palette indexes.
constexpr long Meridian_pen = 12;
constexpr long Month_fore = 68;
constexpr long Month_back = 69;
constexpr long Horizon_pen = 70;
// Font table entries.
constexpr long Number_font = 2;
constexpr long Month_font = 12;
constexpr long Label_font = 13;
constexpr long Compass_font = 18;
// Message-table lines of the compass names, north first, then east, south, west.
constexpr int North_message = 115;

// The sphere's radius is already in the meridian tables and in the heights, but not in SinePhi2:
// project_circle multiplies a ring's sine by a meridian entry, and the radius must enter that
// product once.
double RadiusCosineTheta[Grid_meridians];
double RadiusSineTheta[Grid_meridians];
std::int32_t RadiusCosinePhi2[Grid_circles];
double CosinePhi2[Grid_circles];
double SinePhi2[Grid_circles];
bool tables_built = false;

// Each circle of declination dec = 5k - 85 lies at polar distance phi = 90 - dec: its height
// on the sphere is R cos(phi) and the radius of its ring R sin(phi).
void build_grid_tables()
{
    for (int k = 0; k < Grid_meridians; ++k) {
        double c = 0;
        const double s = fastsincos(&c, k * Five_degrees);
        RadiusCosineTheta[k] = Sphere_radius * c;
        RadiusSineTheta[k] = Sphere_radius * s;
    }
    for (int k = 0; k < Grid_circles; ++k) {
        double c = 0;
        // k = 0 is declination -85 at polar distance 175, k = 17 the equator at 90, and k = 34
        // declination 85 at 5. compute_arrays relies on this order when it turns a declination
        // into an index.
        const double s = fastsincos(&c, (175 - 5 * k) * Deg_to_rad);
        RadiusCosinePhi2[k] = trunc_to_i32(Sphere_radius * c);
        CosinePhi2[k] = c;
        SinePhi2[k] = s;
    }
    tables_built = true;
}

double degrees(double radians)
{
    return radians * Deg_per_rad;
}

void pen_in_preference_colour(long window, int k)
{
    set_rgbX(window, &gThePreferences.colors[size_t(k)], nullptr);
}

// The size of the window the layer being drawn goes onto.  Lines and labels far from it are
// left out: they could not be seen, and their screen coordinates would not fit QuickDraw's 16
// bits.
struct Layer_window {
    long width = 0, height = 0;
};
// Shared by the helpers below and valid for one window at a time; a drawing function that skips
// begin_layer would test against the size of the window drawn before.
Layer_window layer;

void begin_layer(long window)
{
    Win_specs specs{};
    get_window_specsX(&specs, window, 2);
    layer = {specs.width, specs.height};
}

bool near_window(long x, long y)
{
    // The margin keeps labels whose starting point is just outside the window but whose text may
    // reach into it.
    constexpr long margin = 60;
    return x > -margin && x < layer.width + margin && y > -margin && y < layer.height + margin;
}

// The lines of these layers join points at most 15 degrees apart, so a line that crosses the
// window has both ends within a few thousand pixels of it.
bool line_may_show(long x1, long y1, long x2, long y2)
{
    // The limit stays under the 32767 of a 16-bit coordinate. A line is then dropped when both
    // ends lie beyond the same edge: x from -50 to -10 goes, while x from -50 to 10 stays, even if
    // it only passes a corner.
    constexpr long reach = 30000;
    if (std::labs(x1) > reach || std::labs(y1) > reach || std::labs(x2) > reach || std::labs(y2) > reach)
        return false;
    return !(x1 < 0 && x2 < 0) && !(y1 < 0 && y2 < 0) && !(x1 > layer.width && x2 > layer.width) &&
           !(y1 > layer.height && y2 > layer.height);
}

void line_at(long window, long x1, long y1, long x2, long y2, long colour)
{
    if (line_may_show(x1, y1, x2, y2))
        draw_lineX(window, x1, y1, x2, y2, colour, Copy_mode);
}

void label_at(long window, const char* text, long x, long y, long font)
{
    if (near_window(x, y))
        put_textX(window, text, x, y, -1, -1, font, Text_mode);
}

// A new point counts as not shown, which lets the loops start with an empty previous point and
// draw nothing until two neighbours have been projected.
struct Screen_point {
    std::int32_t x = Not_on_screen, y = Not_on_screen;
    bool shown = false;
};

Screen_point horizon_point(State_str* state, double alt_deg, double az_deg)
{
    Screen_point p;
    hor_to_screen(state, alt_deg * Deg_to_rad, az_deg * Deg_to_rad, &p.x, &p.y);
    // The vertical coordinate alone tells whether the projection succeeded.
    p.shown = p.y != Not_on_screen;
    return p;
}

void segment(long window, const Screen_point& to, const Screen_point& from)
{
    // The colour -1 names no palette entry, so callers set the pen's colour beforehand.
    line_at(window, to.x, to.y, from.x, from.y, -1);
}

// Whole degrees of the alt-az grid and of the horizon marks.
long alt_az_step(const State_str* state)
{
    // Azimuth lines run together near the zenith, so the coarse step is used there whatever the
    // field. Otherwise a field of exactly 65 degrees still gets 5, and one of exactly 25 gets 2.
    if (state->frame_mode == sky_frame::equatorial || state->center_alt > Top_alt)
        return 10;
    const double field = field_of_view_degrees(state);
    if (field > 65)
        return 10;
    return field > 25 ? 5 : 2;
}

struct Az_range {
    long lo, hi;
};

// The view's azimuth limits rounded to the step and widened by 10 degrees; the whole circle
// when asked.
Az_range azimuth_range(const State_str* state, long step, bool whole_circle)
{
    if (whole_circle)
        return {0, 360};
    const auto rounded = [step](double radians) {
        return long(std::int16_t(std::trunc(fround(degrees(radians), double(step)))));
    };
    // With limits of 40 and 80 degrees the range is 30 to 90. The widening can take it below 0 or
    // above 360, so azimuths are normalised before they are printed.
    return {rounded(state->limit_min_az) - 10, rounded(state->limit_max_az) + 10};
}

long normalised_degrees(long degrees_value)
{
    long d = degrees_value % 360;
    // The remainder keeps the sign of its operand: -10 stays -10 and becomes 350 here.
    return d < 0 ? d + 360 : d;
}

// Message-table name of a compass direction 0, 90, 180 or 270 (360 counts as 0).
const char* compass_name(long az)
{
    // The quotient 0 to 3 selects the line after north: 90 gives east, 270 gives west.
    return message_line(North_message + int(normalised_degrees(az) / 90));
}

// ---- The RA/Dec grid

struct Grid_row {
    Screen_point p[Grid_meridians];
};

// Turns the ring's points from sphere coordinates into the view frame, then onto the screen.
void project_circle(State_str* state, const Sky_grid_arrays& g, long i, Grid_row* row)
{
    for (long k = 0; k < g.n_theta; ++k) {
        const std::int32_t x = trunc_to_i32(g.sin_phi[i] * g.cos_theta[k]);
        const std::int32_t y = trunc_to_i32(g.sin_phi[i] * g.sin_theta[k]);
        std::int32_t d = 0, h = 0, v = 0;
        rotate_sky(state, x, y, g.z_phi[i], &d, &h, &v);
        Screen_point& p = row->p[k];
        // Points down to 60 units behind the viewing plane still count as shown, so lines do not
        // stop short at its edge. The conversion below runs for hidden points too, so shown must
        // be tested before x and y are used.
        p.shown = d >= Behind_depth;
        convert_rect_to_screen(state, d, h, v, &p.x, &p.y);
    }
}

void draw_circle_of_declination(long window, const Sky_grid_arrays& g, long i, const Grid_row& row)
{
    const RGBColor& grid = gThePreferences.colors[Grid_colour];
    for (long k = 0; k < g.n_theta; ++k) {
        const Screen_point& p = row.p[k];
        if (!p.shown)
            continue;
        if (k > 0 && row.p[k - 1].shown)
            segment(window, p, row.p[k - 1]);
        // Declinations are written along the meridian near the view's centre; the circle that
        // carries the hour labels is left out, so that the two labels do not overprint at the
        // crossing.
        if (k == g.label_theta && i != g.label_phi) {
            char text[24];
            std::snprintf(text, sizeof text, "%ld", g.dec_deg[i]);
            pen_in_preference_colour(window, Label_colour);
            label_at(window, text, p.x + 3, p.y + 3, Label_font);
            // The label changed the pen, and the next segment draws in whatever colour is set.
            set_rgbX(window, &grid, nullptr);
        }
    }
}

// The two chords of the first circle, which cross at the pole when it is the circle nearest it.
void draw_polar_chords(long window, const Grid_row& row)
{
    // At 5 degrees per index, the chords join RA 0 with 180 and RA 90 with 270.
    for (auto [a, b] : {std::pair{0, 36}, std::pair{18, 54}})
        if (row.p[a].shown && row.p[b].shown)
            segment(window, row.p[b], row.p[a]);
}

void draw_meridian_pieces(long window, const Sky_grid_arrays& g, long i, const Grid_row& row, const Grid_row& previous)
{
    // Three indexes are 15 degrees, one hour of right ascension: index 6 is 30 degrees, labelled
    // 2h.
    for (long k = 0; k < g.n_theta; k += 3) {
        const Screen_point& p = row.p[k];
        if (i == g.label_phi && p.shown) {
            char text[24];
            std::snprintf(text, sizeof text, "%ldh", g.ra_deg[k] / 15);
            pen_in_preference_colour(window, Label_colour);
            label_at(window, text, p.x + 3, p.y + 3, Label_font);
        }
        // The first circle has no predecessor, so meridians begin with the second one.
        if (i > 0 && p.shown && previous.p[k].shown)
            line_at(window, p.x, p.y, previous.p[k].x, previous.p[k].y, Meridian_pen);
    }
    // The next circle of declination expects the grid colour in the pen.
    pen_in_preference_colour(window, Grid_colour);
}

// Rounds toward zero to a multiple of m, as the integer remainder does.
long toward_zero_multiple(long v, long m)
{
    // With m = 5, 37 becomes 35 and -37 becomes -35.
    return v - v % m;
}

// ---- The alt-az grid

struct Alt_range {
    long lo, hi;
};

void draw_azimuth_line(State_str* state, long window, long az, long step, const Alt_range& alt, long label_alt)
{
    // The lines of the four quarters take the label colour to stand out from the rest.
    const int colour = az % 90 == 0 ? Label_colour : Grid_colour;
    Screen_point previous;
    for (long a = alt.lo; a <= alt.hi; a += step) {
        const Screen_point p = horizon_point(state, double(a), double(az));
        if (p.shown && previous.shown) {
            // Set again for each piece, because a label may have changed the pen.
            pen_in_preference_colour(window, colour);
            segment(window, p, previous);
            // The label hangs on a drawn piece, so it is left out when the point at label_alt or
            // the one before it does not project.
            if (a == label_alt) {
                const long n = normalised_degrees(az);
                // Names go to azimuths from 0 to 360 as they stand; a line at -90, from a range
                // that begins below 0, gets the number 270 instead.
                if (n % 90 == 0 && (az == 0 || az == 90 || az == 180 || az == 270 || az == 360)) {
                    label_at(window, compass_name(az), p.x - (n == 0 || n == 180 ? 12 : 8), p.y + 5, Compass_font);
                } else {
                    char text[24];
                    std::snprintf(text, sizeof text, "%3ld", n);
                    pen_in_preference_colour(window, Label_colour);
                    label_at(window, text, p.x - 8, p.y + 5, Number_font);
                }
            }
        }
        // Hidden points are remembered too, which breaks the line instead of bridging the gap.
        previous = p;
    }
}

void draw_altitude_circle(State_str* state, long window, long alt, long step, const Az_range& az, long label_az)
{
    const int colour = alt == 0 ? Label_colour : Grid_colour;
    Screen_point previous;
    for (long a = az.lo; a < az.hi; a += step) {
        const Screen_point p = horizon_point(state, double(alt), double(a));
        if (p.shown && previous.shown) {
            pen_in_preference_colour(window, colour);
            segment(window, p, previous);
            // label_az lies on a step of this loop, so the equality test can meet it.
            if (a == label_az) {
                char text[24];
                std::snprintf(text, sizeof text, "%3ld", alt);
                pen_in_preference_colour(window, Label_colour);
                label_at(window, text, p.x - 8, p.y - 5, Number_font);
            }
        }
        previous = p;
    }
}

// ---- The equator and the ecliptic

Screen_point sky_point(State_str* state, double ra, double dec)
{
    Screen_point p;
    p.shown = get_screen_coords(state, ra, dec, &p.x, &p.y) != 0;
    return p;
}

// A point of the equator or the ecliptic joins the line to the one before it when both
// project; a point far left of the window breaks the line.
Screen_point as_previous(const Screen_point& p)
{
    Screen_point q = p;
    // The point can still end a piece that began at its predecessor; it is barred only from
    // starting the next one.
    q.shown = p.shown && p.x > -100;
    return q;
}

void draw_month_names(State_str* state, long window)
{
    for (const Month_str& month : Months) {
        // Table entries without a name are skipped.
        if (!month.name)
            continue;
        // The table holds hundredths of a degree: 28000 stands for 280 degrees, turned into
        // radians here.
        double lambda = month.sun_longitude_100 * 0.017453293 / 100;
        adjust_angle_rads(&lambda);
        double ra = 0, dec = 0;
        convert_lambda_to_ra_dec(lambda, &ra, &dec);
        const Screen_point p = sky_point(state, ra, dec);
        // The window test uses y + 10, the height at which the name is drawn.
        if (p.shown && p.y > -100 && near_window(p.x, p.y + 10))
            put_textX(window, month.name, p.x, p.y + 10, Month_fore, Month_back, Month_font, Text_mode);
    }
}

}  // namespace

void compute_arrays(const State_str* state, Sky_grid_arrays* g)
{
    if (!tables_built)
        build_grid_tables();
    // The meridian tables do not depend on the view; only the choice of circles and labels below
    // does.
    for (int k = 0; k < Grid_meridians; ++k) {
        g->cos_theta[k] = RadiusCosineTheta[k];
        g->sin_theta[k] = RadiusSineTheta[k];
        g->ra_deg[k] = 5L * k;
    }
    g->n_theta = Grid_meridians;

    const double f = field_of_view_degrees(state);
    const double d = degrees(state->center_dec);
    const double a = degrees(state->center_ra);
    const long top = long(std::ceil(d + f / 2));
    const long bottom = long(std::floor(d - f / 2));
    // The band is widened to the next multiple of 5 and held within 85 degrees either way, the
    // reach of the tables. Centre declination 20 with a field of 30 gives edges 35 and 5, and so
    // top5 = 40 and bottom5 = 0.
    const long top5 = std::min(toward_zero_multiple(top + 5, 5), 85L);
    const long bottom5 = std::max(toward_zero_multiple(bottom - 5, 5), -85L);
    const long spacing = long(f) > 44 ? 15 : 10;

    long start = 0, count = 0, direction = 0;
    // The circles start at the end of the band farther from the equator, which makes circle 0 the
    // one nearest the pole, as draw_polar_chords needs. In the example above start is 40 and count
    // 5, running 40, 30, 20, 10, 0; centre declination -20 mirrors it from -40 up to 0. Multiples
    // of the spacing keep the equator among the circles when the band crosses it.
    if (std::labs(top5) > std::labs(bottom5)) {
        start = toward_zero_multiple(top5, spacing);
        count = std::labs((start - bottom5) / spacing) + 1;
        direction = -1;
    } else {
        start = toward_zero_multiple(bottom5, spacing);
        count = std::labs((top5 - start) / spacing) + 1;
        direction = 1;
    }
    g->n_phi = std::min(count, long(Grid_circles));
    for (long i = 0; i < g->n_phi; ++i) {
        const long dec = start + direction * i * spacing;
        // dec is a multiple of 5, so the division is exact: -85 gives 0, 0 gives 17 and 85 gives
        // 34.
        const long k = (dec + 85) / 5;
        g->z_phi[i] = RadiusCosinePhi2[k];
        g->cos_phi[i] = CosinePhi2[k];
        g->sin_phi[i] = SinePhi2[k];
        g->dec_deg[i] = dec;
    }

    // The hour labels go on the first circle no farther from the equator than the view's centre:
    // for centre 20 and circles 40, 30, 20 that is index 2. Index 1 stands when none qualifies.
    const long centre_dec = std::labs(long(std::ceil(d)));
    g->label_phi = 1;
    for (long i = 0; i < g->n_phi; ++i) {
        if (std::labs(g->dec_deg[i]) <= centre_dec) {
            g->label_phi = i;
            break;
        }
    }
    // The first meridian at or after the centre's right ascension: 83 degrees picks 85, index 17.
    const long centre_ra = long(std::ceil(a));
    g->label_theta = 1;
    for (long k = 0; k < g->n_theta; ++k) {
        if (g->ra_deg[k] >= centre_ra) {
            g->label_theta = k;
            break;
        }
    }
}

void draw_sky_grid(State_str* state, long window)
{
    begin_layer(window);
    if (state->field_of_view < Grid_min_field)
        return;
    pen_in_preference_colour(window, Grid_colour);
    Sky_grid_arrays g;
    compute_arrays(state, &g);
    Grid_row rows[2];
    for (long i = 0; i < g.n_phi; ++i) {
        // The two rows take turns: the current circle overwrites the one from two steps back,
        // while the other row still holds its neighbour for the meridians.
        Grid_row& row = rows[i % 2];
        project_circle(state, g, i, &row);
        draw_circle_of_declination(window, g, i, row);
        if (i == 0)
            draw_polar_chords(window, row);
        draw_meridian_pieces(window, g, i, row, rows[(i + 1) % 2]);
    }
}

void draw_local_grid(State_str* state, long window)
{
    begin_layer(window);
    if (state->field_of_view < Grid_min_field)
        return;
    const long step = alt_az_step(state);
    // With the zenith in a very wide view, azimuths from the whole circle are visible, and the
    // limits would cut some off.
    const bool whole = state->center_alt > Near_zenith && state->field_of_view > Whole_circle_field;
    const Az_range az = azimuth_range(state, step, whole);
    // The altitude limits are rounded to 5 degrees even when the step is 2 or 10.
    const Alt_range alt{long(std::trunc(fround(degrees(state->limit_min_alt), 5))),
                        long(std::trunc(fround(degrees(state->limit_max_alt), 5)))};
    // The label positions are counted in whole steps from the lower limit, because the drawing
    // loops compare with them exactly: 30 to 90 in steps of 5 has 12 steps, and the label falls on
    // the sixth, at 60.
    const long label_az = az.lo + step * ((std::labs(az.hi - az.lo) / step) / 2);
    const long label_alt = alt.lo + step * ((std::labs(alt.hi - alt.lo) / step) / 2);

    for (long a = az.lo; a <= az.hi; a += step)
        draw_azimuth_line(state, window, a, step, alt, label_alt);
    // With the RA/Dec grid shown its equator-like circle of altitude 0 is left out.
    const long first = flag_on(state->flags, flag::sky_grid) ? step : 0;
    // Circles are counted outward from altitude 0, so they fall on multiples of the step whatever
    // the limits are: -15 to 25 in steps of 10 gives -10, 0, 10 and 20.
    for (long a = -first; a >= alt.lo; a -= step)
        draw_altitude_circle(state, window, a, step, az, label_az);
    for (long a = first; a <= alt.hi; a += step)
        draw_altitude_circle(state, window, a, step, az, label_az);
}

// Both lines are drawn whole, closed on themselves: seen from the horizon frame, whose picture
// is turned by the tilt, and near the poles their points inside the window reach far beyond
// the RA span of the view.
void draw_celestial_equator(State_str* state, long window)
{
    begin_layer(window);
    if (state->field_of_view < Line_min_field)
        return;
    pen_in_preference_colour(window, Equator_colour);
    Screen_point previous;
    for (int k = 0; k < Grid_meridians; ++k) {
        // The remainder brings the last k back to 0 degrees, which closes the line. The first
        // point has no predecessor, so its tick and label are drawn with this closing one.
        const long ra_deg = 5L * (k % (Grid_meridians - 1));
        const Screen_point p = sky_point(state, double(ra_deg) * Deg_to_rad, 0);
        if (p.shown && previous.shown) {
            segment(window, p, previous);
            // A tick of 4 pixels across the line at each 5 degrees; the hour text follows at
            // multiples of 15.
            line_at(window, p.x, p.y + 2, p.x, p.y - 2, -1);
            if (ra_deg % 15 == 0) {
                char text[Angle_text_size];
                deg_to_hm(double(ra_deg), text, nullptr, nullptr, nullptr, nullptr);
                label_at(window, text, p.x - 11, p.y - 5, Label_font);
            }
        }
        previous = as_previous(p);
    }
}

void draw_ecliptic(State_str* state, long window)
{
    begin_layer(window);
    if (state->field_of_view < Line_min_field)
        return;
    pen_in_preference_colour(window, Ecliptic_colour);
    Screen_point previous;
    // The circle takes 126 steps. Step 125 stands at 6.25 radians, and the last goes back to 0, a
    // shorter piece of about 0.033 that closes the line without overshooting.
    const int steps = int(std::ceil(Two_pi / Ecliptic_step));
    for (int i = 0; i <= steps; ++i) {
        const double lambda = i < steps ? i * Ecliptic_step : 0.0;
        double ra = 0, dec = 0;
        convert_lambda_to_ra_dec(lambda, &ra, &dec);
        const Screen_point p = sky_point(state, ra, dec);
        if (p.shown && previous.shown)
            segment(window, p, previous);
        previous = as_previous(p);
    }
    draw_month_names(state, window);
}

void draw_horizon_line(State_str* state, long window)
{
    begin_layer(window);
    if (state->field_of_view < Line_min_field)
        return;
    const long step = alt_az_step(state);
    const bool whole = state->center_dec > Near_zenith && state->field_of_view > Whole_circle_field;
    const Az_range az = azimuth_range(state, step, whole);
    const double h =
        state->frame_mode == sky_frame::horizon && flag_on(state->flags, flag::landscape) ? Landscape_horizon_alt : 0.0;
    // When the horizon view is centred exactly on altitude 0, the line is drawn straight at the
    // height found at the centre's azimuth, instead of following the curve of the projection.
    const bool level = state->frame_mode == sky_frame::horizon && state->center_alt == 0;
    Screen_point reference;
    if (level)
        reference = horizon_point(state, degrees(h), degrees(state->center_az));

    Screen_point previous;
    for (long a = az.lo; a <= az.hi; a += step) {
        Screen_point p = horizon_point(state, degrees(h), double(a));
        if (p.shown && previous.shown) {
            if (level)
                p.y = previous.y = reference.y;
            line_at(window, p.x, p.y, previous.x, previous.y, Horizon_pen);
            line_at(window, p.x, p.y - 2, p.x, p.y + 2, Horizon_pen);
            // Compass names stand 15 pixels above the line, clear of the degree number that each
            // mark gets at 5.
            if (a == 0 || a == 90 || a == 180 || a == 270)
                label_at(window, compass_name(a), p.x - (a % 180 == 0 ? 12 : 8), p.y - 15, Compass_font);
            char text[24];
            std::snprintf(text, sizeof text, "%3ld", normalised_degrees(a));
            label_at(window, text, p.x - 8, p.y - 5, Compass_font);
        }
        previous = p;
    }
}

void draw_local_altitude(State_str* state, long window)
{
    begin_layer(window);
    if (state->field_of_view < Line_min_field)
        return;
    // Beyond a field of 15 degrees the scale is marked at each 5 degrees, otherwise at each
    // degree.
    const double spacing = state->field_of_view > Fine_scale_field ? 5 : 1;
    // The scale starts at a multiple of 5, which keeps its values whole with either spacing, and
    // not above the zenith.
    const double top = std::min(fround(degrees(state->limit_max_alt), 5), 90.0);
    pen_in_preference_colour(window, Altitude_colour);
    // The scale runs down the azimuth of the view's centre towards the nadir; values that do not
    // project are passed over without ending the loop.
    for (double value = top; value > -90; value -= spacing) {
        const Screen_point p = horizon_point(state, value, degrees(state->center_az));
        if (!p.shown)
            continue;
        char text[24];
        std::snprintf(text, sizeof text, "%2.0f", value);
        // The star marks the altitude itself, and the number stands to its right.
        label_at(window, "*", p.x - 4, p.y + 5, Number_font);
        label_at(window, text, p.x + 10, p.y + 5, Number_font);
    }
}
