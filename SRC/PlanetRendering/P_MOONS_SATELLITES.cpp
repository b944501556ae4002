// The moons of Mars to Pluto beside their globes: their places for the date from the
// satellite theories, and their dots, labels and pick entries, darkened in the planet's shadow.

#include "PlanetRendering/P_MOONS.h"

#include "Astronomy/J2000/Frames.h"
#include "Astronomy/J2000/Kepler.h"
#include "Astronomy/J2000/SatelliteTheories.h"
#include "Catalogues/LISTS.h"
#include "Catalogues/OrbitRecord.h"
#include "Catalogues/STATE.h"
#include "MacSrc/MYUTILS.h"
#include "MacSrc/MYUTILS_WRAPPERS.h"
#include "PlanetRendering/PLTRNDR1.h"
#include "SkyDisplay/GEN_3D.h"
#include "ToolWindows/PI.h"
#include "Toolbox/Resources.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/COMPLIBX_FONTS.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/MISC_UTL.h"

#include <cmath>
#include <span>

// The moons' places are computed relative to their planet, in tables that live as long as the
// program, and drawn as dots around one globe. A row of Systems ties a planet to its moon table,
// its theories and its update routine; drawing finds the row by planet id, refreshes the table for
// the date in State, then projects the moons. Names are loaded at the first refresh and kept until
// they are freed. Drawing is done in two passes, so that the globe can come between the far and
// the near moons.
std::array<Planet_moon_str, 2> MarsMoon{};
std::array<Planet_moon_str, 4> JupMoon{};
std::array<Planet_moon_str, 9> SatMoon{};
std::array<Planet_moon_str, 5> UranusMoon{};
std::array<Planet_moon_str, 2> NeptuneMoon{};
std::array<Planet_moon_str, 1> PlutoMoon{};

namespace {

// Turns the theories' astronomical units into the integer space of the 3D code: 0.0028 au becomes
// about 65069 units, and a 32-bit coordinate reaches about 92 au.
constexpr double Moon_units_per_au = 23238907.5;
constexpr double B1950 = 2433282.423;

using Elements_theory = void (*)(double, double*, double*, double*, double*, double*, double*);
using Position_theory = void (*)(double, double*, double*, double*);

enum class Frame { none, jupiter, saturn, uranus, nereid, phobos, deimos, triton, charon };

// One of the two theory pointers is set. The refresh tests elements first and calls position
// without a test, so a row with neither would crash.
struct Moon_theory {
    std::int16_t id;
    Elements_theory elements;  // null for the position theories of Jupiter's moons
    Position_theory position;
    Frame frame;
};

constexpr Moon_theory Mars_theories[] = {{250, PhobosOrbit, nullptr, Frame::phobos},
                                         {251, DeimosOrbit, nullptr, Frame::deimos}};
constexpr Moon_theory Jupiter_theories[] = {{200, nullptr, IoXYZ, Frame::jupiter},
                                            {201, nullptr, EuropaXYZ, Frame::jupiter},
                                            {202, nullptr, GanymedeXYZ, Frame::jupiter},
                                            {203, nullptr, CallistoXYZ, Frame::jupiter}};
// Rhea to Phoebe are given on the ecliptic of B1950 already: they are not turned at all.
constexpr Moon_theory Saturn_theories[] = {
    {220, MimasOrbit, nullptr, Frame::saturn},  {221, EnceladusOrbit, nullptr, Frame::saturn},
    {222, TethysOrbit, nullptr, Frame::saturn}, {223, DioneOrbit, nullptr, Frame::saturn},
    {224, RheaOrbit, nullptr, Frame::none},     {225, TitanOrbit, nullptr, Frame::none},
    {226, HyperionOrbit, nullptr, Frame::none}, {227, IapetusOrbit, nullptr, Frame::none},
    {228, PhoebeOrbit, nullptr, Frame::none}};
constexpr Moon_theory Uranus_theories[] = {{240, MirandaOrbit, nullptr, Frame::uranus},
                                           {241, ArielOrbit, nullptr, Frame::uranus},
                                           {242, UmbrielOrbit, nullptr, Frame::uranus},
                                           {243, TitaniaOrbit, nullptr, Frame::uranus},
                                           {244, OberonOrbit, nullptr, Frame::uranus}};
constexpr Moon_theory Neptune_theories[] = {{260, TritonOrbit, nullptr, Frame::triton},
                                            {261, NereidOrbit, nullptr, Frame::nereid}};
constexpr Moon_theory Pluto_theories[] = {{270, CharonOrbit, nullptr, Frame::charon}};

struct Moon_system {
    long planet_id;
    short name_list;
    std::span<Planet_moon_str> moons;
    std::span<const Moon_theory> theories;
    void (*update)(double jd);  // the planet's refreshing routine
};

// The init routines pick rows by fixed index, so the order here must match them. Moons and
// theories in a row must be equally long and in the same order, which is also the order of names
// in the string list.
const Moon_system Systems[] = {{104, 142, MarsMoon, Mars_theories, init_mars_moons},
                               {105, 143, JupMoon, Jupiter_theories, init_jupiter_moons},
                               {106, 144, SatMoon, Saturn_theories, init_saturn_moons},
                               {107, 145, UranusMoon, Uranus_theories, init_uranus_moons},
                               {108, 146, NeptuneMoon, Neptune_theories, init_neptune_moons},
                               {109, 147, PlutoMoon, Pluto_theories, init_pluto_moons}};

const Moon_system* system_of(long planet_id)
{
    for (const Moon_system& s : Systems)
        if (s.planet_id == planet_id)
            return &s;
    return nullptr;
}

// Frame::none leaves m unwritten, so callers must not use the matrix for it. Phobos, Deimos and
// Triton need the date; the other frames are fixed.
void frame_matrix(Frame frame, double jd, double m[3][3])
{
    switch (frame) {
    case Frame::jupiter: SetJupiterMoonMatrix(m); break;
    case Frame::saturn: SetSaturnMoonMatrix(m); break;
    case Frame::uranus: SetUranusMoonMatrix(m); break;
    case Frame::nereid: SetNereidMatrix(m); break;
    case Frame::phobos: SetPhobosMatrix(m, jd); break;
    case Frame::deimos: SetDeimosMatrix(m, jd); break;
    case Frame::triton: SetTritonMatrix(m, jd); break;
    case Frame::charon: SetPrecessionMatrix(m, B1950, 2451545.0, 0); break;
    case Frame::none: break;
    }
}

// The theories run on the program's own clock. The jd handed to the init routines is ignored,
// which is why callers can pass 0.
double state_julian_date()
{
    const Date_str& d = State->gmt_date;
    return DateTimeToJD(d.year, d.month, double(d.day), d.hour, d.minute, d.seconds, 0.0, 1);
}

void refresh(const Moon_system& s)
{
    for (std::size_t k = 0; k < s.moons.size(); ++k) {
        Planet_moon_str& moon = s.moons[k];
        // Loaded once and then reused; a name that could not be loaded is tried again at the next
        // refresh.
        if (!moon.name)
            moon.name = LoadPMoonName(s.name_list, short(k + 1));
        moon.id = s.theories[k].id;
    }
    const double jd = state_julian_date();
    double ecliptic[3][3];
    SetEclipticMatrix(ecliptic, Obliquity(B1950), 1);
    for (std::size_t k = 0; k < s.moons.size(); ++k) {
        const Moon_theory& theory = s.theories[k];
        double v[3] = {};
        if (theory.elements) {
            double a = 0, e = 0, i = 0, varpi = 0, node = 0, mean = 0;
            theory.elements(jd, &a, &e, &i, &varpi, &node, &mean);
            // The orbit routine wants the pericentre distance and the argument of pericentre,
            // while the theories give the semi-major axis and the longitude of pericentre. With a
            // = 0.01 and e = 0.1 the distance is 0.009; the argument is varpi less the node.
            OrbitToXYZ(a * (1 - e), e, i, varpi - node, node, mean, &v[0], &v[1], &v[2]);
        } else {
            theory.position(jd, &v[0], &v[1], &v[2]);
        }
        if (theory.frame != Frame::none) {
            double m[3][3];
            frame_matrix(theory.frame, jd, m);
            // The order matters, as rotations do not commute: first out of the moon's own frame,
            // then onto the ecliptic of B1950.
            RotateVector(v, m);
            RotateVector(v, ecliptic);
        }
        Planet_moon_str& moon = s.moons[k];
        moon.x = v[0] * Moon_units_per_au;
        // The sky code's y axis runs the other way from the theories', so leaving out the sign
        // would mirror the orbits.
        moon.y = -v[1] * Moon_units_per_au;
        moon.z = v[2] * Moon_units_per_au;
    }
}

// The planet is given in untransformed coordinates for the shadow test, and as centre in view
// coordinates for depth and projection. The projection must have been set up for this centre
// beforehand.
void draw_moon(State_str* state, long surface, const Planet_3d_str* p, Planet_moon_str& moon,
               const Long_point_str& planet, const Long_point_str& centre, long pass)
{
    const Long_point_str offset{std::int32_t(moon.x), std::int32_t(moon.y), std::int32_t(moon.z)};
    Long_point_str view;
    transform_3d_point(&offset, &view, TInfo.matrix);
    translate_3d_point(&view, &view, centre.x, centre.y, centre.z);
    // Pass 4 takes the moons beyond the planet's centre, any other pass those before it. With
    // centre.x = 5000, a moon at 5200 waits for pass 4 and one at 4800 is left to the other; one
    // at exactly 5000 is drawn in both.
    if (pass == 4 ? view.x < centre.x : view.x > centre.x)
        return;
    // The shadow test needs the moon, the planet and the Sun at the origin in one unrotated space,
    // so the planet's place is added to the offset here.
    const Long_point_str at{offset.x + planet.x, offset.y + planet.y, offset.z + planet.z};
    const Long_point_str origin{};
    const long colour = is_point_in_shadow(&at, &planet, &origin, p->radius_units) ? 69 : 15;
    long sx = 0, sy = 0;
    off_earth_screen_coords2(state, view.x, view.y, view.z, &sx, &sy, Oe2_project, nullptr);
    sx -= p->screen_dx;
    sy -= p->screen_dy;
    // Stored before the window test, so a moon of this pass has its screen place updated even when
    // it is not drawn.
    moon.sx = std::int32_t(sx);
    moon.sy = std::int32_t(sy);
    if (!is_point_inside_window(surface, sx, sy, 50, 1))
        return;
    if (flag_on(state->flags, flag::labels) && moon.name) {
        // The name is written twice, the second copy one unit up and left over the first, which
        // leaves a dark edge under the text. Swapping the two would hide the label behind its
        // edge.
        put_textX(surface, moon.name, sx + 16, sy + 6, 64, 67, 13, 1);
        put_textX(surface, moon.name, sx + 15, sy + 5, 19, 67, 13, 1);
        draw_lineX(surface, sx + 5, sy, sx + 11, sy, 67, 0);
    }
    // Paper gets a larger dot in a fixed colour, so an eclipse does not show there; the pick entry
    // still carries the shadow colour.
    if (surface == win::printer_page)
        draw_circleX(win::printer_page, sx, sy, 6, 64, 0, 10, 1);
    else
        draw_circleX(surface, sx, sy, 3, colour, 0, 9, 1);
    put_star_into_buffer(state, moon.id, sx, sy, static_cast<unsigned char>(colour), 1);
}

}  // namespace

void init_mars_moons(double)
{
    refresh(Systems[0]);
}
void init_jupiter_moons(double)
{
    refresh(Systems[1]);
}
void init_saturn_moons(double)
{
    refresh(Systems[2]);
}
void init_uranus_moons(double)
{
    refresh(Systems[3]);
}
void init_neptune_moons(double)
{
    refresh(Systems[4]);
}
void init_pluto_moons(double)
{
    refresh(Systems[5]);
}

void update_planets_moons(long id, double jd)
{
    if (const Moon_system* s = system_of(id))
        s->update(jd);
}

void calc_pmoons_locations(State_str*, long mode)
{
    if (mode != 1 && mode != 2)
        return;
    // The list head is not a planet, so the walk starts after it. Mode 1 takes visible planets,
    // mode 2 all of them; bodies without a row in Systems are passed over.
    dNode* head = Vt_lists[kPlanetsSlot];
    for (dNode* node = head ? head->next : nullptr; node; node = node->next) {
        const auto* planet = static_cast<const Orbit_str*>(node);
        if (mode == 2 || planet->visible)
            update_planets_moons(planet->id, 0);
    }
}

void draw_planets_moons(State_str* state, long surface, long n, long pass)
{
    const Planet_3d_str* p = Planet_3d[n];
    const Moon_system* s = p ? system_of(p->id) : nullptr;
    if (!s)
        return;
    // Refreshed at every draw, so the dots follow the date without an earlier call to
    // calc_pmoons_locations.
    update_planets_moons(p->id, 0);
    Viewpoint_str viewer;
    initviewpoint(state, &viewer);
    Long_point_str planet;
    get_planet_xyz(p->id, &planet);
    Long_point_str centre;
    transform_3d_point(&planet, &centre, TInfo.matrix);
    // This makes centre relative to the viewpoint. Moon offsets can then be rotated alone and
    // shifted by centre, which gives the same place as rotating planet plus offset and subtracting
    // the translation.
    translate_3d_point(&centre, &centre, -TInfo.translation.x, -TInfo.translation.y, -TInfo.translation.z);
    // Setup for this centre has to come before the loop, because draw_moon asks for projection
    // alone.
    off_earth_screen_coords2(state, 0, 0, 0, nullptr, nullptr, Oe2_setup, &centre);
    for (Planet_moon_str& moon : s->moons)
        draw_moon(state, surface, p, moon, planet, centre, pass);
}

void free_planets_moons()
{
    for (const Moon_system& s : Systems)
        for (Planet_moon_str& moon : s.moons) {
            if (moon.name)
                MyDisposePtr(moon.name, __FILE__, __LINE__);
            // Clearing the pointer prevents a second release and lets the next refresh load the
            // name again.
            moon.name = nullptr;
        }
}

// The index counts from 1. The caller owns the returned C string and releases it with
// MyDisposePtr; null means an empty entry or no memory.
char* LoadPMoonName(short list, short index)
{
    Str255 text;
    // The first byte of a Pascal string is its length. Setting it to 0 beforehand makes a lookup
    // that writes nothing read as empty.
    text[0] = 0;
    GetIndString(text, list, index);
    if (text[0] == 0)
        return nullptr;
    // The extra byte is for the terminator: a five-letter name takes 6 bytes.
    auto* name = reinterpret_cast<char*>(MyNewPtr(text[0] + 1, 1, __FILE__, __LINE__));
    return name ? Copy2Cstr(text, name) : nullptr;
}
