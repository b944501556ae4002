// The planet table: the constants of the eleven bodies, their ring circles and scaled globes.

#include "PlanetRendering/PLTRNDR1.h"

#include "PlanetRendering/VELL_API.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"

#include <span>

// Builds, rescales and frees the table of globes. The first init_3d_planets allocates the records,
// three globe copies for each and the terminator outlines; each call then refills the constants
// and scales the base copy, globe[0], from the shared generic globe. The other two copies receive
// the turned forms during the pass. A change of Planet_scale_index reaches the globes only when
// init_3d_planets runs again.
std::array<Planet_3d_str*, Globe_bodies> Planet_3d{};
const std::array<std::int32_t, 7> Scale_values = {1, 5, 10, 25, 50, 100, 500};
// Indexes Scale_values without a range check, so it must stay within 0 to 6; the starting 1
// enlarges the bodies five times.
std::int32_t Planet_scale_index = 1;

namespace {

constexpr double Deg = 57.29577951;
// Kilometres to units of 20 miles: the Earth's 6378 km make about 198.
constexpr double Km_to_units = 0.0310685;
constexpr double Km_to_miles_per_20 = 0.62137 / 20;
constexpr double Pole_north = 1.5707963268794;

// Rows are matched to the Globe_ indexes by position alone, so their order must not change. The
// terminator slot is a separate numbering: Mars is row 3 but uses slot 2, and the Sun's -1 means
// no night side.
struct Body_constants {
    std::int16_t id;
    std::int16_t terminator_slot;
    std::int16_t ring_count;
    std::int32_t radius_km;
    std::int32_t disc_colour;
    std::int16_t palette_number;
    std::uint32_t body_flags;
    double pole_ra_deg;
    double pole_dec_deg;
    std::int16_t ring_texture_slot;
};

// A pole declination of 90 stands for the exact north pole of the Earth and the Moon.
constexpr std::array<Body_constants, Globe_bodies> Bodies = {{
    {101, 0, 0, 2439, 19, 0, 0, 280.99, 61.44, 0},
    {102, 1, 0, 6052, 15, 1, 0x30, 272.69, 67.17, 0},
    {103, 8, 0, 6378, 69, 0, 0x30, 0, 90, 0},
    {104, 2, 0, 3400, 67, 0, 0x20, 317.62, 52.85, 0},
    {105, 6, 0, 71492, 70, 0, 0x20, 268.04, 64.50, 0},
    {106, 3, 7, 60330, 70, 1, 0x01, 40.18, 83.50, 11},
    {107, 4, 6, 25600, 66, 2, 0x01, 257.30, -15.09, 0},
    {108, 5, 2, 24300, 66, 2, 0x01, 298.40, 42.73, 0},
    {109, 7, 0, 1500, 12, 0, 0, 311.52, 4.15, 0},
    {1, -1, 0, 696000, 10, 0, 0, 286.00, 63.86, 0},
    {2, 9, 0, 1738, 15, 0, 0x20, 0, 90, 0},
}};

constexpr Ring_attrs_str S_ring_attrs[] = {{67000, 0, 12, 4},  {74400, 0, 12, 4},  {91900, 0, 14, 0},
                                           {117000, 0, 70, 0}, {122000, 0, 70, 0}, {137000, 0, 40, 4},
                                           {140500, 0, 12, 4}};
constexpr Ring_attrs_str U_ring_attrs[] = {{41870, 0, 12, 0}, {42270, 0, 12, 0}, {42600, 0, 12, 0},
                                           {44750, 0, 12, 0}, {45700, 0, 12, 0}, {47210, 0, 12, 0}};
constexpr Ring_attrs_str N_ring_attrs[] = {{43740, 0, 12, 0}, {55890, 0, 12, 0}};

// Keeps a repeated init_3d_planets from allocating over live records; free_3d_planets clears it.
bool table_allocated = false;

// The memory is raw and no constructor runs, so the default member values in the struct
// declarations do not apply.
template <typename T>
T* allocate(const char* tag)
{
    return static_cast<T*>(mallocX(long(sizeof(T)), tag, 0));
}

void build_rings(long index, std::span<const Ring_attrs_str> table, bool copy_pattern)
{
    Planet_3d_str* p = Planet_3d[index];
    for (int i = 0; i < p->ring_count && i < int(table.size()); ++i) {
        for (Planet_geo_str* copy : p->globe)
            if (copy && !copy->rings[i])
                copy->rings[i] = allocate<Ring_str>("rings");
        Ring_str* base = p->globe[0]->rings[i];
        if (!base)
            continue;
        base->radius_km = table[i].radius_km;
        base->colour = table[i].colour;
        if (copy_pattern)
            base->pattern = table[i].pattern;
        // Saturn's first ring at scale 5: 5 x 67000 = 335000 km, times 0.0310685 and truncated,
        // gives 10407 units.
        base->radius = std::int32_t(std::int32_t(p->scale * table[i].radius_km) * Km_to_units);
        const double s = double(base->radius) / Generic_radius;
        for (int c = 0; c < Ring_points; ++c) {
            const Globe_point_str& g = Gen_ring[c];
            base->points[c] = {std::int32_t(s * g.x), std::int32_t(s * g.y), std::int32_t(s * g.z), 0, 0};
        }
        // The other copies take only colour and pattern here; their points are not set.
        for (int copy = 1; copy < 3; ++copy)
            if (Ring_str* other = p->globe[copy]->rings[i]) {
                other->colour = base->colour;
                other->pattern = base->pattern;
            }
    }
}

void allocate_table()
{
    Gen_planet = allocate<Planet_geo_str>("planet geo");
    if (Gen_planet)
        calc_3d_planet(Gen_planet);
    for (int n = 0; n < Globe_bodies; ++n) {
        Planet_3d_str* p = allocate<Planet_3d_str>("3d planet struct");
        Planet_3d[n] = p;
        if (!p)
            continue;
        for (Planet_geo_str*& copy : p->globe)
            copy = allocate<Planet_geo_str>("3d planet struct");
        if (p->globe[0] && Gen_planet)
            *p->globe[0] = *Gen_planet;
    }
    for (Terminator_str*& outline : Terminator)
        outline = allocate<Terminator_str>("term. str");
    table_allocated = true;
}

}  // namespace

void calc_saturns_rings(long index)
{
    build_rings(index, S_ring_attrs, true);
}

void calc_uranian_rings(long index)
{
    build_rings(index, U_ring_attrs, false);
}

void calc_neptunes_rings(long index)
{
    build_rings(index, N_ring_attrs, false);
}

// Source and destination may be the same globe, since each coordinate is read before it is
// overwritten. Results truncate toward zero, and rings and screen points are left alone. In mode 1
// the Earth at scale 5 gives 31890 x 0.0310685 / 1,000,000, about 0.00099.
double scale_3d_planet(const Planet_geo_str* src, Planet_geo_str* dst, double factor, long mode)
{
    const double f = mode == 1 ? factor * Km_to_miles_per_20 / Generic_radius : factor;
    const auto scale = [f](const Globe_point_str& in, Globe_point_str& out) {
        out.x = std::int32_t(in.x * f);
        out.y = std::int32_t(in.y * f);
        out.z = std::int32_t(in.z * f);
    };
    for (int r = 0; r < Globe_rows; ++r)
        for (int c = 0; c < Globe_columns; ++c)
            scale(src->grid[r][c], dst->grid[r][c]);
    scale(src->north, dst->north);
    scale(src->south, dst->south);
    return f;
}

void init_3d_planet(State_str*, long index)
{
    Planet_3d_str* p = Planet_3d[index];
    if (!p || !p->globe[0] || !p->globe[1] || !p->globe[2] || !Gen_planet)
        return;
    if (index == Globe_saturn)
        calc_saturns_rings(index);
    else if (index == Globe_uranus)
        calc_uranian_rings(index);
    else if (index == Globe_neptune)
        calc_neptunes_rings(index);
    // The copy of the generic globe overwrites the ring pointers, so they are kept aside and put
    // back; otherwise the rings just built would be lost. Starting from the generic globe each
    // time also keeps repeated scalings from multiplying.
    const auto rings = p->globe[0]->rings;
    *p->globe[0] = *Gen_planet;
    p->globe[0]->rings = rings;
    const double f = scale_3d_planet(p->globe[0], p->globe[0], double(p->radius_km) * p->scale, 1);
    // Back to whole units: the Earth at scale 5 comes to 990.
    p->radius_units = std::int32_t(f * Generic_radius);
}

void init_3d_planets(State_str* state)
{
    if (!table_allocated)
        allocate_table();
    for (int n = 0; n < Globe_bodies; ++n) {
        Planet_3d_str* p = Planet_3d[n];
        if (!p)
            continue;
        const Body_constants& k = Bodies[n];
        p->id = k.id;
        p->terminator_slot = k.terminator_slot;
        p->ring_count = k.ring_count;
        p->radius_km = k.radius_km;
        p->disc_colour = k.disc_colour;
        p->palette_number = k.palette_number;
        p->body_flags = k.body_flags;
        p->pole_ra = k.pole_ra_deg / Deg;
        p->pole_dec = k.pole_dec_deg == 90 ? Pole_north : k.pole_dec_deg / Deg;
        p->ring_texture_slot = k.ring_texture_slot;
        p->scale = Scale_values[Planet_scale_index];
    }
    // With clouds shown, Venus's spin is added to its previous value, so it needs a defined start.
    if (Planet_3d[Globe_venus])
        Planet_3d[Globe_venus]->spin = 0;
    if (Planet_3d[Globe_jupiter]) {
        Planet_3d[Globe_jupiter]->screen_dx = 0;
        Planet_3d[Globe_jupiter]->screen_dy = 0;
    }
    // Runs after the loop above because it reads the radius, scale and ring count set there.
    for (int n = 0; n < Globe_bodies; ++n)
        init_3d_planet(state, n);
    close_windowX(state, win::message, 0);
}

// Ids are not indexes: 103 is found at index 2, the Sun's 1 at 9 and the Moon's 2 at 10. On an
// unknown id the caller's index is left unchanged.
Planet_3d_str* get_3d_attrs(long id, long* index)
{
    if (!Planet_3d[0])
        init_3d_planets(State);
    for (int n = 0; n < Globe_bodies; ++n)
        if (Planet_3d[n] && Planet_3d[n]->id == id) {
            if (index)
                *index = n;
            return Planet_3d[n];
        }
    return nullptr;
}

// Frees from the inside out, because the ring count and flags are read from the record and the
// ring pointers from each copy. Clearing the pointers and table_allocated lets the next
// init_3d_planets or get_3d_attrs build the table afresh; record pointers held from before are no
// longer valid.
void free_3d_planets()
{
    for (VELL_POLYGON*& slot : Vell_planets) {
        free_X(slot);
        slot = nullptr;
    }
    free_planets_moons();
    free_X(Gen_planet);
    Gen_planet = nullptr;
    for (int n = 0; n < Globe_bodies; ++n) {
        Planet_3d_str* p = Planet_3d[n];
        if (p) {
            for (Planet_geo_str* copy : p->globe) {
                if (!copy)
                    continue;
                if (p->body_flags & Body_has_rings)
                    for (int i = 0; i < p->ring_count; ++i)
                        free_X(copy->rings[i]);
                free_X(copy);
            }
            free_X(p);
            Planet_3d[n] = nullptr;
        }
        free_X(Terminator[n]);
        Terminator[n] = nullptr;
    }
    table_allocated = false;
}
