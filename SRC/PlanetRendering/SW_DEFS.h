// The ray tracer's scene: the body record, the list of the eleven bodies, the settings-and-output
// record, the 3x4 matrices that place a body, the run status and the trace sink.  Owns the body
// records, the list (Objects, SolarSystem), the body pointers and the run status; SolarOptions
// is allocated by the view driver.  Used by every module of the ray tracer.
#pragma once

#include "Toolbox/Types.h"

#include <cstdint>

// Rows of an affine transform: columns 0..2 the rotation, column 3 the translation; the fourth
// row (0, 0, 0, 1) is implied.  A point p maps to m x (p, 1).
using Matrix34 = double[3][4];

struct GasInfo {
    double radius = 0.0;  // of the atmosphere sphere; no atmosphere unless above 0
    double core = 1.0;    // added to the squared closest distance of a ray from the centre
    double red = 0.0, green = 0.0, blue = 0.0;
    double red_ext = 0.0, green_ext = 0.0, blue_ext = 0.0;
};

// Positions and radii in 20-mile units, every body radius five times the true one.
struct PlanetType {
    Matrix34 matrix;  // world to body frame: centre at the origin, pole on z
    double radius;
    double diffuse;
    double ambient;
    float red_range[2];  // low, high: low + (high - low) x map byte
    float blue_range[2];
    float green_range[2];
    char surface_map[30];  // colon base paths without extension; "" for none
    Handle surface_planes[3];
    char bump_map[30];
    Handle bump_plane;
    double bump_scale;  // 0: no relief
    char cloud_map[30];
    Handle cloud_planes[3];
    float cloud_threshold;
    float cloud_amount;  // clouds are drawn only when above 0
    float cloud_bright;
    Matrix34 gas_matrix;  // body frame to atmosphere frame
    GasInfo gas;
    Matrix34 ring_matrix;  // body frame to ring frame, rings in its z = 0 plane
    double ring_outer;     // 0: no rings
    double ring_inner;
    double ring_shadow_light;
    double ring_light;
    char ring_map[30];
    Handle ring_profile;  // the cumulative opacity table
    float pole_z_angle;   // radians: the pole's right ascension minus 180 degrees
    float pole_y_angle;   // radians: 90 degrees minus the pole's declination
};

struct ObjectType {
    ObjectType* next;
    PlanetType* planet;
    const char* name;
    std::int32_t type;  // 1 a body; negated while a frame marks it done
    std::int16_t id;    // Sun 1, Moon 2, Mercury .. Pluto 101 .. 109
};

// Run status values of Options::status.
enum : std::int32_t {
    Sw_frame_done = 0,
    Sw_rendering = 1,
    Sw_ready = 2,
    Sw_idle = 3,
    Sw_error = 4,
    Sw_outcome_taken = 10
};

struct Options {
    std::int32_t status;
    std::int32_t width, height;     // pixels
    double half_fov_x, half_fov_y;  // degrees
    double eye[3];
    double look_at[3];
    double up_point[3];  // its direction from eye is the camera's up
    float film_contrast, film_gamma, film_exposure;
    double blend_limit;  // a layer is drawn only when its coverage exceeds this
    std::int32_t flare_on;
    std::int32_t bump_on;
    std::int32_t surface_on;
    std::int32_t cloud_on;
    std::int32_t ring_shadow_on;
    std::int32_t gas_on;
    std::int32_t float_planes;
    const char* flare_file;
    Handle red_plane;  // width x height bytes each, rows from the top
    Handle blue_plane;
    Handle green_plane;
    Handle flare_kernel;
    const char* message;  // text of the last error
};

inline constexpr int Sw_bodies = 11;

extern Options* SolarOptions;
extern ObjectType Objects[Sw_bodies];
extern ObjectType* SolarSystem;
extern PlanetType *Sun, *Mercury, *Venus, *Earth, *Moon, *Mars, *Jupiter, *Saturn, *Uranus, *Neptune, *Pluto;
extern PlanetType* Venus_sw;

void IdentityMatrix(Matrix34 m);
// Adds (dx, dy, dz) to the translation.
void OffsetMatrix(Matrix34 m, double dx, double dy, double dz);
// out = a x b as affine transforms; out may be a or b.
void MultiplyMatrix(const Matrix34 a, const Matrix34 b, Matrix34 out);
// m = R x m: the turn by t radians applies after what m already does.
void RotateMatrixX(Matrix34 m, double t);
void RotateMatrixY(Matrix34 m, double t);
void RotateMatrixZ(Matrix34 m, double t);
// m applied to the point p (translation included).
void transform_point34(const Matrix34 m, const double p[3], double out[3]);

void InitPlanet(PlanetType* p);

// Flag values of sw_SolarInit.
inline constexpr long Sw_init_bodies = 1;
inline constexpr long Sw_init_options = 2;
// Sets status 2 and the frame size; Sw_init_options stores the option defaults, Sw_init_bodies
// rebuilds the eleven bodies and their list (releasing the planes and tables they held).
long sw_SolarInit(long width, long height, Options* opt, long flags);

// The renderer's run status: 1 while a frame is rendered, 2 (kRenderingStopped) after an
// aborted frame, 0 at start.  A value of 0 or more is stored; the current status is returned,
// so -1 only reads it.
inline constexpr long kRenderingStopped = 2;
long sw_status(long value);

// The trace sink of the renderer's notes and warnings: shows nothing.
void PrintF(void* window, const char* text);

// Unlocks and frees a held block and clears its handle.
void sw_release_handle(Handle& h);

// Releases the cloud and surface planes the body holds; the relief plane and the ring table stay.
void sw_free_planet(PlanetType* p);
