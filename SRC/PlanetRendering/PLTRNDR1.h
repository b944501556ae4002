// The 3-D planets of the sky view: the table of the eleven bodies that can become globes, the
// view geometry of the pass (viewer, view transform, projection, visibility), and the spin and
// tilt of each globe.  Owns Planet_3d, Scale_values, Om, Vm, TInfo and Viewp.
#pragma once

#include "Catalogues/STATE.h"
#include "PlanetRendering/P_MOONS.h"

#include <array>
#include <cstdint>

struct Viewpoint_str;

// The display switches of the globes.
namespace globe_flag {
inline constexpr Flag_bit show_globe_surface{6, 0x0008};
inline constexpr Flag_bit show_3d_planets = flag::planets_3d;
inline constexpr Flag_bit show_clouds{7, 0x0001};
inline constexpr Flag_bit feature_labels_extra{7, 0x0002};
inline constexpr Flag_bit feature_labels{7, 0x0004};
inline constexpr Flag_bit zoom_animating = flag::zooming;
inline constexpr Flag_bit soft_shading{7, 0x0010};
inline constexpr Flag_bit textures_always{7, 0x0020};
inline constexpr Flag_bit hover_mode = flag::hover;
inline constexpr Flag_bit show_moons{7, 0x2000};
inline constexpr Flag_bit raytrace_pending = flag::sw_planets_pending;
inline constexpr Flag_bit spin_frozen{8, 0x4000};
}  // namespace globe_flag

// body_flags
inline constexpr std::uint32_t Body_has_rings = 0x01;
inline constexpr std::uint32_t Body_visible = 0x02;  // a globe in this frame
inline constexpr std::uint32_t Body_has_clouds = 0x10;
inline constexpr std::uint32_t Body_has_labels = 0x20;

// Table indexes.
enum : int {
    Globe_mercury = 0,
    Globe_venus,
    Globe_earth,
    Globe_mars,
    Globe_jupiter,
    Globe_saturn,
    Globe_uranus,
    Globe_neptune,
    Globe_pluto,
    Globe_sun,
    Globe_moon,
    Globe_bodies
};

inline constexpr int Grid_points = Globe_rows * Globe_columns;

struct Planet_3d_str {
    std::int16_t id = 0;  // 101-109 the planets, 1 the Sun, 2 the Moon
    std::int16_t ring_count = 0;
    double ring_plane[4] = {};  // a, b, c, d of the view copy's rings
    std::int16_t terminator_slot = 0;
    std::int32_t radius_km = 0;
    std::int32_t scale = 0;
    std::uint32_t body_flags = 0;
    std::int32_t disc_colour = 0;
    std::int16_t palette_number = 0;
    double pole_ra = 0;  // radians
    double pole_dec = 0;
    std::int32_t radius_units = 0;  // enlarged radius, 20-mile units
    std::int16_t screen_x = 0, screen_y = 0;
    std::int16_t ring_texture_slot = 0;
    double spin = 0;  // radians about the pole
    std::int16_t screen_dx = 0, screen_dy = 0;
    std::int16_t apparent_size = 0;  // diameter in pixels, at most 3000
    Long_point_str position;         // heliocentric
    Long_point_str view_position;    // x the depth
    std::int16_t vertex_shade[Grid_points + 2] = {};
    std::uint8_t vertex_facing[Grid_points + 2] = {};
    double spin_matrix[3][3] = {};
    double tilt_matrix[3][3] = {};
    Planet_geo_str* globe[3] = {};  // base, spun and tilted, view space
};
using Planet_attrs_str = Planet_3d_str;

// One row of a ring table.
struct Ring_attrs_str {
    std::int32_t radius_km;
    std::int32_t unused;
    std::int16_t colour;
    std::int16_t pattern;
};

extern std::array<Planet_3d_str*, Globe_bodies> Planet_3d;
extern const std::array<std::int32_t, 7> Scale_values;
extern std::int32_t Planet_scale_index;

// The planet table.
void init_3d_planets(State_str* state);
void init_3d_planet(State_str* state, long index);
// dst = src's grid and poles times f; mode 1: factor is a radius in km, f = factor x 0.62137 /
// 20 / 1,000,000; mode 2: f = factor.  Returns f.
double scale_3d_planet(const Planet_geo_str* src, Planet_geo_str* dst, double factor, long mode);
// The record of the body with this id (its index through `index`), building the table first;
// null for an unknown id.
Planet_3d_str* get_3d_attrs(long id, long* index);
void calc_saturns_rings(long index);
void calc_uranian_rings(long index);
void calc_neptunes_rings(long index);
void free_3d_planets();

// The view of the pass.
struct View_transform_str {
    double matrix[3][3];
    Long_point_str translation;
};
extern double Om[3][3];  // ecliptic to equatorial
extern double Vm[3][3];  // view centre onto the x axis
extern View_transform_str TInfo;
extern Viewpoint_str* Viewp;

// Builds Om once (the obliquity 0.4091386).
void init_ecliptic_rotation();
void initviewpoint(State_str* state, Viewpoint_str* vp);
void mult_matrices(const double a[3][3], const double b[3][3], double c[3][3]);
// out = in turned by m (out_j = sum of in_i m[i][j], each product truncated); a coordinate past
// the 32-bit range is held at its end.
void transform_3d_point(const Long_point_str* in, Long_point_str* out, const double m[3][3]);
void translate_3d_point(const Long_point_str* in, Long_point_str* out, long dx, long dy, long dz);
// mode 0 globe and rings, 1 rings only, 2 globe only.
void transform_3d_planet(const Planet_geo_str* src, Planet_geo_str* dst, const Planet_attrs_str* body,
                         const double m[3][3], long mode);
void translate_3d_planet(const Planet_geo_str* src, Planet_geo_str* dst, const Planet_attrs_str* body, long dx, long dy,
                         long dz);
// Projection flags: a set-up call, and true perspective for one point.
inline constexpr long Oe2_setup = 0x1;
inline constexpr long Oe2_project = 0x2;
inline constexpr long Oe2_perspective = long(std::int32_t(0x80000000u));
void off_earth_screen_coords2(State_str* state, long x, long y, long z, long* sx, long* sy, long mode,
                              const Long_point_str* centre);
long is_planet_visible(State_str* state, long window, Planet_3d_str* body, long minimum);
long is_planet_active(long id);

// Spin and tilt.
void set_planet_rotation(State_str* state, long which);
void load_planet_matrix(long index);
void generate_and_tilt_globe(long index);

// The pass.
extern std::int16_t Show_vell;  // 1 while textured globes are drawn
void render_3d_planets(State_str* state, long surface);
long should_the_planets_be_reinitialized(State_str* state, long window);
int compare(const void* a, const void* b);
void make_3d_planet(State_str* state, long index);
long have_planets_been_drawn();
// Where the sky shows body `id` as seen from the Earth: a planet's point in the planet list, the
// Moon's place; false for a body the sky does not show there.
bool sky_point_on_earth(State_str* state, long id, long* x, long* y);
// True when the last 3-D pass of the sky window drew the Moon as a globe seen from the Earth, in
// place of its phase disc.
bool moon_drawn_as_globe(const State_str* state);
// A globe of this diameter or less shows no surface: only its disc or the point beneath it.
inline constexpr long Least_surface_size = 14;

// One globe: rings behind, a flat disc with its night side, its grid or texture, rings in front.
void draw_3d_planetX(State_str* state, long surface, long index, Viewpoint_str* vp, long detail);
void draw_nightside(State_str* state, long surface, Planet_3d_str* body, long x, long y, long size, double distance,
                    long fill);
// The textured globe, laid over the back buffer where it covers it.
long draw_fast_rendered_planet(State_str* state, long surface, Planet_geo_str* view, Planet_attrs_str* body,
                               long index);
// -1 forgets the texture palette loaded; else loads the body's palette when it is not loaded.
void load_vell_palette_if_needed(long index);

// The surface features: the lists of Venus, the Earth, Mars, Jupiter and the Moon loaded again
// from their label files; a body's markers and labels on its drawn globe; the screen point of
// a place on a globe (west longitude and latitude, radians), 1 when it faces the viewer (the
// matrix is not used).
void init_feature_list();
void draw_planet_labels(State_str* state, long surface, long index);
long map_point_to_globe_space(State_str* state, long index, double lon, double lat, long* sx, long* sy, double m[3][3]);

// The id of the first active body in table order whose drawn square holds (x, y); -1 for none.
long rendered_planet_at(const State_str* state, long x, long y);
// The same at the pointer's place in the sky window, stored in x and y.
long search_for_rendered_planets(State_str* state, long* x, long* y);
