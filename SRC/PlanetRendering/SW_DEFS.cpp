// The ray tracer's scene: matrices, body defaults, the eleven bodies with their constants, the
// run status and the trace sink.  The body records live in static storage for the whole run, so
// building the scene allocates nothing and cannot fail.

#include "PlanetRendering/SW_DEFS.h"

#include "MacSrc/STUBS_WINCALLS.h"

#include <cmath>
#include <cstring>

// Holds the scene's shared data and the routines that build it and place points in it.
// sw_SolarInit prepares an Options record and, when asked, the bodies: build_bodies takes each
// record through InitPlanet and its row of the constants table, then adds the extras that only
// some bodies have. The rotation functions put their turn in front of a 3x4 matrix through
// MultiplyMatrix. Planes and tables hang from the records as handles, which must be released
// before a record is reset.
Options* SolarOptions = nullptr;
ObjectType Objects[Sw_bodies];
ObjectType* SolarSystem = nullptr;
PlanetType *Sun = nullptr, *Mercury = nullptr, *Venus = nullptr, *Earth = nullptr, *Moon = nullptr, *Mars = nullptr,
           *Jupiter = nullptr, *Saturn = nullptr, *Uranus = nullptr, *Neptune = nullptr, *Pluto = nullptr;
PlanetType* Venus_sw = nullptr;

namespace {

// Record k belongs to row k of Bodies and to Objects[k]. The body pointers point in here, so they
// stay valid across a rebuild.
PlanetType Body_records[Sw_bodies];
long Run_status = 0;

void rotate(Matrix34 m, const double r[3][3])
{
    // The turn goes on the left, so it also turns the translation m already holds: after a shift
    // of (1, 0, 0), RotateMatrixZ by 90 degrees leaves (0, -1, 0).
    Matrix34 turn = {{r[0][0], r[0][1], r[0][2], 0}, {r[1][0], r[1][1], r[1][2], 0}, {r[2][0], r[2][1], r[2][2], 0}};
    MultiplyMatrix(turn, m, m);
}

void set_range(float range[2], float low, float high)
{
    range[0] = low;
    range[1] = high;
}

void set_name(char name[30], const char* text)
{
    std::strncpy(name, text, 29);
    name[29] = 0;
}

// The ranges stand in the order red, blue, green and the rows below are filled by position, so
// reordering these fields would swap colours without an error. pointer is the address of the
// body's global pointer, which lets build_bodies set it from a const table.
struct Body_constants {
    const char* name;
    std::int16_t id;
    PlanetType** pointer;
    double radius, diffuse, ambient;
    float red[2], blue[2], green[2];
    float pole_z, pole_y;
    const char* surface;
};

// The row order becomes the order of the list. Radii are in the scene's enlarged units: Earth's
// 990 x 20 / 5 is 3960 miles.
const Body_constants Bodies[Sw_bodies] = {
    {"Sun",
     1,
     &Sun,
     110000,
     0.0,
     9.5,
     {0.8f, 0.9f},
     {0.83f, 0.93f},
     {0.8f, 0.9f},
     1.850747f,
     0.4562291f,
     ":data3:textmaps:suns"},
    {"Mercury",
     101,
     &Mercury,
     379,
     0.9,
     0.1,
     {0.1f, 0.9f},
     {0.15f, 0.95f},
     {0.1f, 0.9f},
     1.762608f,
     0.4984660f,
     ":data3:textmaps:mercury"},
    {"Venus",
     102,
     &Venus,
     940,
     0.8,
     0.2,
     {0.1f, 1.5f},
     {0.02f, 1.5f},
     {0.1f, 1.5f},
     1.617746f,
     0.3984587f,
     ":data3:textmaps:venuss"},
    {"Earth",
     103,
     &Earth,
     990,
     0.7,
     0.2,
     {0.1f, 1.7f},
     {0.1f, 1.7f},
     {0.1f, 1.7f},
     -3.141593f,  // its pole's right ascension, 0, less half a turn, as for every other body
     0.0f,
     ":data3:textmaps:earths"},
    {"Moon",
     2,
     &Moon,
     269,
     0.9,
     0.1,
     {0.7f, 1.8f},
     {0.75f, 1.85f},
     {0.7f, 1.8f},
     1.536588f,
     0.4450590f,
     ":data3:textmaps:moonc"},
    {"Mars",
     104,
     &Mars,
     527,
     0.9,
     0.1,
     {0.0f, 1.0f},
     {0.3f, 1.2f},
     {0.4f, 1.4f},
     2.401922f,
     0.6483898f,
     ":data3:textmaps:marss"},
    {"Jupiter",
     105,
     &Jupiter,
     11091,
     0.9,
     0.2,
     {0.1f, 1.0f},
     {0.1f, 1.0f},
     {0.1f, 1.0f},
     1.536588f,
     0.4450590f,
     ":data3:textmaps:jupiters"},
    {"Saturn",
     106,
     &Saturn,
     9367,
     0.7,
     0.1,
     {0.1f, 1.7f},
     {0.1f, 1.7f},
     {0.1f, 1.7f},
     -2.440319f,
     0.1134464f,
     ":data3:textmaps:saturns"},
    {"Uranus", 107, &Uranus, 3985, 0.9, 0.1, {0.1f, 0.5f}, {0.1f, 1.7f}, {0.1f, 1.7f}, 1.349140f, 1.834167f, ""},
    {"Neptune",
     108,
     &Neptune,
     3814,
     0.9,
     0.1,
     {0.1f, 0.5f},
     {0.1f, 1.7f},
     {0.1f, 1.7f},
     2.066470f,
     0.8250172f,
     ":data3:textmaps:neptune"},
    {"Pluto",
     109,
     &Pluto,
     179,
     0.9,
     0.1,
     {0.1f, 1.7f},
     {0.1f, 1.7f},
     {0.1f, 1.7f},
     2.295457f,
     1.498365f,
     ":data3:textmaps:plutos"},
};

void set_body_constants(PlanetType* p, const Body_constants& c)
{
    p->radius = c.radius;
    p->diffuse = c.diffuse;
    p->ambient = c.ambient;
    set_range(p->red_range, c.red[0], c.red[1]);
    set_range(p->blue_range, c.blue[0], c.blue[1]);
    set_range(p->green_range, c.green[0], c.green[1]);
    p->pole_z_angle = c.pole_z;
    p->pole_y_angle = c.pole_y;
    set_name(p->surface_map, c.surface);
}

// The maps, clouds, rings and atmospheres beyond the common constants.
void set_body_extras()
{
    Venus->cloud_bright = 0.8f;
    Venus->ring_shadow_light = 1.0;

    set_name(Earth->bump_map, ":data3:textmaps:earthh");
    Earth->bump_scale = 0.4;
    Earth->cloud_amount = 1.0f;
    Earth->cloud_bright = 1.3f;
    Earth->ring_shadow_light = 0.0;
    Earth->ring_light = 0.0;
    // Filled by position: radius, core, the three colours, then the three _ext values, both sets
    // as red, green, blue, unlike the colour ranges. The gas sphere is 10 units larger than the
    // body's 990.
    Earth->gas = {1000, 360000, 0.65, 0.7, 0.8, 1425, 2100, 3570};

    set_name(Moon->bump_map, ":data3:textmaps:moonb");
    Moon->bump_scale = 0.03;

    set_name(Mars->bump_map, ":data3:textmaps:marsh");
    Mars->bump_scale = -0.07;
    Mars->cloud_bright = 1.0f;

    set_name(Saturn->ring_map, ":data3:textmaps:satring");
    Saturn->ring_outer = 21169;
    Saturn->ring_inner = 0;
    Saturn->ring_shadow_light = 0.2;

    // Uranus and Neptune keep InitPlanet's values for the rest: inner radius 0, shadow light 0.5,
    // ring light 1.
    set_name(Uranus->ring_map, ":data3:textmaps:uraring");
    Uranus->ring_outer = 7677;

    set_name(Neptune->ring_map, ":data3:textmaps:neptring");
    Neptune->ring_outer = 8339;
}

void set_option_defaults(Options* opt)
{
    opt->half_fov_x = 65.0;
    opt->half_fov_y = 65.0;
    const double eye[3] = {3857087, 5737136, 25746};
    const double look_at[3] = {3773978, 5792746, 25597};
    for (int k = 0; k < 3; ++k) {
        opt->eye[k] = eye[k];
        opt->look_at[k] = look_at[k];
        opt->up_point[k] = eye[k];
    }
    opt->up_point[2] += 50000;
    opt->film_contrast = 1.0f;
    opt->film_gamma = 1.0f;
    opt->film_exposure = 1.0f;
    opt->blend_limit = 0.35;
    opt->flare_on = 1;
    opt->bump_on = 1;
    opt->surface_on = 1;
    opt->cloud_on = 1;
    opt->ring_shadow_on = 1;
    opt->gas_on = 1;
    opt->float_planes = 0;
    opt->flare_file = ":data3:textmaps:flare.dat";
    // The handles are overwritten, not released, so blocks they still hold must be released before
    // the defaults are asked for.
    opt->red_plane = nullptr;
    opt->blue_plane = nullptr;
    opt->green_plane = nullptr;
    opt->flare_kernel = nullptr;
    opt->message = "";
}

void build_bodies()
{
    SolarSystem = Objects;
    for (int k = 0; k < Sw_bodies; ++k) {
        const Body_constants& c = Bodies[k];
        PlanetType* p = &Body_records[k];
        // The pointer is null on the first build and equals p on a rebuild, when the record may
        // hold blocks. They are released before InitPlanet overwrites the handles; sw_free_planet
        // covers neither the relief plane nor the ring table.
        if (*c.pointer == p) {
            sw_release_handle(p->bump_plane);
            sw_release_handle(p->ring_profile);
            sw_free_planet(p);
        }
        *c.pointer = p;
        InitPlanet(p);
        set_body_constants(p, c);
        Objects[k] = {k + 1 < Sw_bodies ? &Objects[k + 1] : nullptr, p, c.name, 1, c.id};
    }
    Venus_sw = Venus;
    // Comes last, because it works through the body pointers set in the loop and InitPlanet would
    // wipe its values.
    set_body_extras();
}

}  // namespace

void IdentityMatrix(Matrix34 m)
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j)
            m[i][j] = i == j ? 1.0 : 0.0;
}

void OffsetMatrix(Matrix34 m, double dx, double dy, double dz)
{
    m[0][3] += dx;
    m[1][3] += dy;
    m[2][3] += dz;
}

void MultiplyMatrix(const Matrix34 a, const Matrix34 b, Matrix34 out)
{
    Matrix34 r;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 4; ++j) {
            double sum = 0;
            for (int k = 0; k < 3; ++k)
                sum += a[i][k] * b[k][j];
            // The implied fourth row of b is (0, 0, 0, 1), so a's translation enters column 3
            // alone: shifts of 1 and 2 along x give 3.
            r[i][j] = j < 3 ? sum : sum + a[i][3];
        }
    }
    std::memcpy(out, r, sizeof r);
}

void RotateMatrixX(Matrix34 m, double t)
{
    const double c = std::cos(t), s = std::sin(t);
    const double r[3][3] = {{1, 0, 0}, {0, c, s}, {0, -s, c}};
    rotate(m, r);
}

void RotateMatrixY(Matrix34 m, double t)
{
    const double c = std::cos(t), s = std::sin(t);
    // By 90 degrees this takes x to -z, the right-handed sense, whereas RotateMatrixX takes y to
    // -z and RotateMatrixZ x to -y, the left-handed one. Making the signs alike would reverse the
    // turns about y.
    const double r[3][3] = {{c, 0, s}, {0, 1, 0}, {-s, 0, c}};
    rotate(m, r);
}

void RotateMatrixZ(Matrix34 m, double t)
{
    const double c = std::cos(t), s = std::sin(t);
    const double r[3][3] = {{c, s, 0}, {-s, c, 0}, {0, 0, 1}};
    rotate(m, r);
}

void transform_point34(const Matrix34 m, const double p[3], double out[3])
{
    double r[3];
    for (int i = 0; i < 3; ++i)
        r[i] = m[i][0] * p[0] + m[i][1] * p[1] + m[i][2] * p[2] + m[i][3];
    std::memcpy(out, r, sizeof r);
}

void InitPlanet(PlanetType* p)
{
    *p = PlanetType{};
    IdentityMatrix(p->matrix);
    p->radius = 1.0;
    p->diffuse = 0.9;
    p->ambient = 0.1;
    set_range(p->red_range, 0.0f, 1.0f);
    set_range(p->blue_range, 0.0f, 1.0f);
    set_range(p->green_range, 0.0f, 1.0f);
    // A zeroed matrix would send every point to the origin, so the atmosphere and ring frames
    // start equal to the body frame.
    IdentityMatrix(p->gas_matrix);
    p->gas = GasInfo{};
    IdentityMatrix(p->ring_matrix);
    p->ring_shadow_light = 0.5;
    p->ring_light = 1.0;
}

long sw_SolarInit(long width, long height, Options* opt, long flags)
{
    opt->status = Sw_ready;
    // The flags are bits, so 3 asks for both; the frame size is stored whatever they are.
    if (flags & Sw_init_options)
        set_option_defaults(opt);
    opt->width = static_cast<std::int32_t>(width);
    opt->height = static_cast<std::int32_t>(height);
    if (flags & Sw_init_bodies)
        build_bodies();
    return 0;
}

long sw_status(long value)
{
    if (value >= 0)
        Run_status = value;
    return Run_status;
}

void PrintF(void*, const char*) {}

// The owner's own handle is taken by reference and becomes null, so a second release returns at
// once.
void sw_release_handle(Handle& h)
{
    if (!h)
        return;
    GlobalUnlock(h);
    GlobalFree(h);
    h = nullptr;
}

void sw_free_planet(PlanetType* p)
{
    for (Handle& h : p->cloud_planes)
        sw_release_handle(h);
    for (Handle& h : p->surface_planes)
        sw_release_handle(h);
}
