// Surface features on the globes: the feature lists of the bodies that carry them, and their
// markers and labels drawn on the turned globe.

#include "PlanetRendering/PLTRNDR1.h"

#include "Astronomy/Frames.h"
#include "Catalogues/FIO_SKY.h"
#include "Catalogues/FREE.h"
#include "ToolWindows/PI.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/COMPLIBX_FONTS.h"

namespace {

// Loads the surface features of five bodies into one list per body and draws them over the
// finished globe. draw_planet_labels picks features by the display switches, and
// map_point_to_globe_space takes each place through the globe's spin, tilt and view transforms to
// a screen point. The body's matrices, view position and drawing shift must therefore already be
// those of the frame being drawn.
constexpr double Deg = 57.29577951;
constexpr std::uint16_t Named_classes = 0x01 | 0x02;
constexpr std::uint16_t Extra_class = 0x04;
constexpr std::uint16_t Marked = 0x08;
// Both limits are compared with a plain greater-than, so markers begin at a diameter of 35 and
// labels at 130.
constexpr std::int16_t Least_for_markers = 34;  // diameters in pixels
constexpr std::int16_t Least_for_labels = 129;
constexpr long Label_font = 13;
constexpr long Shadow_colour = 64;
constexpr long Label_back = 67;

struct Label_file {
    long index;
    const char* file;
};
constexpr Label_file Label_files[] = {{Globe_venus, "venslabl.txt"},
                                      {Globe_moon, "moonlabl.txt"},
                                      {Globe_mars, "marslabl.txt"},
                                      {Globe_jupiter, "juplabl.txt"},
                                      {Globe_earth, "erthlabl.txt"}};

// The two switches work independently, and a feature in both groups shows under either. The Marked
// bit alone never makes a feature show.
bool shown(const State_str* state, const Feature_label_str& f)
{
    return (flag_on(state->flags, globe_flag::feature_labels_extra) && (f.feature_flags & Extra_class)) ||
           (flag_on(state->flags, globe_flag::feature_labels) && (f.feature_flags & Named_classes));
}

}  // namespace

void init_feature_list()
{
    for (long n = 0; n < kFeatureLists; ++n)
        free_planet_labels(n);
    for (const Label_file& f : Label_files)
        load_planet_labels(f.index, f.file);
}

// Returns 0 without projecting when the place is on the far side, so sx and sy must be used only
// after a 1. The body's record must exist, as it is not checked here.
long map_point_to_globe_space(State_str* state, long index, double lon, double lat, long* sx, long* sy, double[3][3])
{
    const Planet_3d_str* p = Planet_3d[index];
    off_earth_screen_coords2(state, 0, 0, 0, sx, sy, Oe2_setup, &p->view_position);
    Long_point_str point{};
    // The place is lifted five per cent above the surface: a radius of 1000 units gives 1050.
    sphere_to_rect(lon, lat, std::int32_t(1.05 * p->radius_units), &point.x, &point.y, &point.z);
    // Spin, tilt, view turn and then the shift to the centre: the turns act about the globe's own
    // centre, so the translation has to come last.
    transform_3d_point(&point, &point, p->spin_matrix);
    transform_3d_point(&point, &point, p->tilt_matrix);
    transform_3d_point(&point, &point, TInfo.matrix);
    translate_3d_point(&point, &point, p->view_position.x, p->view_position.y, p->view_position.z);
    if (point.x >= p->view_position.x)
        return 0;
    off_earth_screen_coords2(state, point.x, point.y, point.z, sx, sy, Oe2_project, nullptr);
    return 1;
}

void draw_planet_labels(State_str* state, long surface, long index)
{
    const Planet_3d_str* p = index >= 0 && index < Globe_bodies ? Planet_3d[index] : nullptr;
    if (!p || !(p->body_flags & Body_has_labels))
        return;
    for (const Feature_label_str* f = Planet_features[index]; f; f = f->next) {
        if (!shown(state, *f))
            continue;
        // Stored angles are tenths of a degree: 1234 with an offset of 66 gives 130 degrees, or
        // about 2.269 radians.
        const double lon = (f->feature_longitude + f->longitude_offset) / 10.0 / Deg;
        const double lat = f->feature_latitude / 10.0 / Deg;
        long x = 0, y = 0;
        if (!map_point_to_globe_space(state, index, lon, lat, &x, &y, nullptr))
            continue;
        // The mapping returns the unshifted projection, so the globe's drawing shift is taken off
        // here to keep features on the drawn surface.
        x -= p->screen_dx;
        y -= p->screen_dy;
        // A text that begins with a semicolon gets no label, but its marker can still be drawn.
        if (f->text && f->text[0] != ';' && p->apparent_size > Least_for_labels) {
            const long lx = x + f->label_dx, ly = y + f->label_dy;
            // The shadow goes first, one pixel right and down, so that the coloured text lies over
            // it.
            put_textX(surface, f->text, lx + 1, ly + 1, Shadow_colour, Label_back, Label_font, 1);
            put_textX(surface, f->text, lx, ly, f->colour, Label_back, Label_font, 1);
            draw_lineX(surface, x, y, lx, ly, f->colour, 0);
        }
        if ((f->feature_flags & Marked) && p->apparent_size > Least_for_markers) {
            draw_diamond(surface, x, y, 3, f->colour, 0);
            put_star_into_buffer(state, f->feature_id, x, y, 0, 1);
        }
    }
}
