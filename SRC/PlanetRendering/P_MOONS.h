// The geometry of the 3-D globes: the generic globe and ring circle, the records of one globe
// and one ring, a body's place in the 3-D frame and the three-angle rotation; the terminators
// and the one shadow test of the view; the ring plane, the lit face of the rings and their
// outline drawing.  Owns Gen_planet, Gen_ring and Terminator.
//
// The 3-D frame is heliocentric on the ecliptic axes with the y axis reversed, in 32-bit
// integers of 20 miles (4,647,781.5 to the AU).  Matrices are row-major 3 x 3 doubles applied to
// points as row vectors, each product truncated before the sum.
#pragma once

#include <array>
#include <cstdint>

#include "Astronomy/ScreenPlaces.h"

struct Long_point_str;
struct Planet_3d_str;
struct State_str;

inline constexpr int Globe_rows = 23;     // latitude -82.5 .. +82.5 degrees in 7.5-degree steps
inline constexpr int Globe_columns = 48;  // longitude 0 .. 352.5 degrees
inline constexpr int Max_rings = 10;
inline constexpr int Ring_points = 48;
inline constexpr std::int32_t Generic_radius = 1000000;

// One point of a globe or ring: in the frame of the copy that holds it, and on the screen.
struct Globe_point_str {
    std::int32_t x = 0, y = 0, z = 0;
    std::int16_t sx = 0, sy = 0;
};

// One ring circle: point c at longitude 7.5 c degrees of the ring plane.
struct Ring_str {
    std::int32_t radius_km = 0;  // base copy only
    std::int32_t radius = 0;     // enlarged 20-mile units, base copy only
    std::int16_t colour = 0;
    std::int16_t pattern = 0;
    std::array<Globe_point_str, Ring_points> points{};
};

// One globe with its rings.  The poles are points of their own: the grid has no row at +-90.
struct Planet_geo_str {
    Globe_point_str north;  // (0, 0, R) in the generic globe
    Globe_point_str south;  // (0, 0, -R)
    std::array<Ring_str*, Max_rings> rings{};
    Globe_point_str grid[Globe_rows][Globe_columns];
};

// The generic globe of radius 1,000,000 and the generic ring circle in the x-y plane.
extern Planet_geo_str* Gen_planet;
extern std::array<Globe_point_str, Ring_points> Gen_ring;

// Fills g with the generic globe, and Gen_ring.
void calc_3d_planet(Planet_geo_str* g);
// The body's heliocentric position in the 3-D frame: 1 the Sun, 2 the Moon (the state's Moon
// position), 101-109 the planets of list 5; any other id gives the origin.
void get_planet_xyz(long id, Long_point_str* out);
// The projection mode of a body's points: true perspective for globes above 100 pixels.
long globe_point_mode(const Planet_3d_str* p);
// The screen place of a view-space point into its sx, sy.
void project_globe_point(State_str* state, Globe_point_str& point, long mode);
// m = Rz(a3) Ry(a2) Rx(a1).
void calc_rot_matrix(double m[3][3], double a1, double a2, double a3);

// The terminator of one body: 48 points in view space with their screen places; point k at
// 7.5 k degrees round the great circle perpendicular to the sunlight, point 0 nearest the
// ecliptic north.
struct Terminator_str {
    std::array<Globe_point_str, 48> points{};
    std::int16_t count = 0;
};
inline constexpr int Terminator_slots = 11;
extern std::array<Terminator_str*, Terminator_slots> Terminator;

// Fills the terminator of body n (index of Planet_3d, not 9, the Sun) for this frame.
void calc_3d_terminator(State_str* state, long n);
// 1 when a + c lies in the cylindrical shadow of the sphere of centre b and radius r lit from
// the origin, else 0.
long is_point_in_shadow(const Long_point_str* a, const Long_point_str* b, const Long_point_str* c, std::int32_t r);

// The plane a x + b y + c z + d = 0 of g's first ring (normal not normalised).
void make_plane_equation(const Planet_geo_str* g, double* a, double* b, double* c, double* d);
// 1 when the viewer sees the lit face of p's rings; the angle between the ring plane's normal
// and the direction to the Sun goes to *angle.
long are_we_on_the_sunny_side_of_the_rings(const Planet_3d_str* p, double* angle);
// The screen place of every ring point of g, the view copy of p.
void calculate_rings_screen_coords(State_str* state, const Planet_3d_str* p, Planet_geo_str* g);
// The rings of p as outlines: mode 1 the near half, 2 the whole circle.
void draw_outline_rings(State_str* state, long surface, const Planet_3d_str* p, long mode);

// One moon of a planet: its offset from the planet in the 3-D frame, in units five times finer
// than the 20-mile unit (23,238,907.5 to the AU), which places it at five times its distance as
// the globes are drawn five times their size.
struct Planet_moon_str {
    char* name = nullptr;
    double x = 0, y = 0, z = 0;
    std::int16_t id = 0;
    std::int32_t sx = 0, sy = 0;
};
extern std::array<Planet_moon_str, 2> MarsMoon;
extern std::array<Planet_moon_str, 4> JupMoon;
extern std::array<Planet_moon_str, 9> SatMoon;
extern std::array<Planet_moon_str, 5> UranusMoon;
extern std::array<Planet_moon_str, 2> NeptuneMoon;
extern std::array<Planet_moon_str, 1> PlutoMoon;

// Each refreshes its table for the date of the global state; the argument is not used.
void init_mars_moons(double jd);
void init_jupiter_moons(double jd);
void init_saturn_moons(double jd);
void init_uranus_moons(double jd);
void init_neptune_moons(double jd);
void init_pluto_moons(double jd);
// The table of planet 104-109; nothing for another id.
void update_planets_moons(long id, double jd);
// Pass 4: the moons of body n behind its centre; any other pass those in front.
void draw_planets_moons(State_str* state, long surface, long n, long pass);
// Releases the moons' names (shut-down).
void free_planets_moons();
// String `index` of list `list` in a new block, or null.
char* LoadPMoonName(short list, short index);

// Saturn's ring bands: pairs of ring indexes (inner, outer).
extern const std::int16_t Ring_binder[10];
// Flat bands of p's rings (Saturn's record): mode 1 the near half, 2 the far half, 8 filled.
void draw_saturns_rings(State_str* state, long surface, Planet_3d_str* p, long mode);
// Textured bands into the 8-bit offscreen: mode 10 the far part before the globe, 9 the near
// part after it; sun_depth the depth of the Sun in view space.
void draw_textured_rings(State_str* state, long surface, Planet_3d_str* p, long mode, long sun_depth);
// Paints the shadow of a planet of radius R into a ring map (rows from the outer edge at the
// top to the inner edge at the bottom, columns once round), leaving its gaps (0) alone.
void build_ring_shadow(double radius, double r_inner, double r_outer, long width, long height, std::uint8_t* pixels);
