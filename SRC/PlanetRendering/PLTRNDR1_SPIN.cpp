// Spin and tilt of the globes: each turns about its pole with the date by its rotation model
// and is tilted so that its pole points where the body's pole points in the sky.

#include "PlanetRendering/PLTRNDR1.h"

#include "Astronomy/Dates.h"
#include "Astronomy/J2000/RotationModels.h"
#include "Catalogues/LISTS.h"
#include "Catalogues/OrbitRecord.h"

namespace {

constexpr double Half_turn = 3.1415926537588;
constexpr double Quarter_turn = 1.5707963268794;
constexpr double Day_number_jd = 2444238.5;  // Julian date of day number 0

// The Julian date at which Venus's cloud layer was last advanced.
double Last_cloud_date = 0;

using Rotation_model = void (*)(double, double*, double*, double*);

void jupiter_system_2(double jd, double* ra, double* dec, double* w)
{
    JupiterRotation(jd, ra, dec, w, 2);
}
void saturn_system_1(double jd, double* ra, double* dec, double* w)
{
    SaturnRotation(jd, ra, dec, w, 1);
}

// The angle of the prime meridian east of the node of the body's equator (the models of the
// Sun, Venus, the Earth and the Moon give it negated).
double prime_meridian(int index, double jd)
{
    struct Model {
        Rotation_model rotation;
        bool negated;
    };
    static constexpr Model Models[Globe_bodies] = {
        {MercuryRotation, false},  {VenusRotation, true},    {EarthRotation, true}, {MarsRotation, false},
        {jupiter_system_2, false}, {saturn_system_1, false}, {nullptr, false},      {NeptuneRotation, false},
        {PlutoRotation, true},     {SunRotation, true},      {MoonRotation, true}};
    double w = 0;
    Models[index].rotation(jd, nullptr, nullptr, &w);
    return Models[index].negated ? -w : w;
}

// Every globe is turned so that its grid column at longitude x lies at planetographic west
// longitude x, as the texture maps and the surface labels assume: the tilt brings the grid's
// zero longitude a quarter turn west of the node of the equator.
double spin_of(State_str* state, int index, double jd, double current)
{
    switch (index) {
    case Globe_venus:
        if (flag_on(state->flags, globe_flag::show_clouds)) {
            const double w = (jd - Last_cloud_date) * 1.570796327 + current;
            Last_cloud_date = jd;
            return w;
        }
        return prime_meridian(index, jd) + Quarter_turn;
    case Globe_uranus:  // no rotation model: it always shows the same face
        return Half_turn;
    case Globe_pluto:  // the table's pole is the one opposite the model's
        return prime_meridian(index, jd);
    default: return prime_meridian(index, jd) + Quarter_turn;
    }
}

// The Moon's pole moves round the ecliptic pole; its model gives it for the date.
void follow_moons_pole(Planet_3d_str* moon, double jd)
{
    MoonRotation(jd, &moon->pole_ra, &moon->pole_dec, nullptr);
}

}  // namespace

void set_planet_rotation(State_str* state, long which)
{
    long index = which;
    if (which < 0) {
        if (!get_3d_attrs(-which, &index))
            return;
    }
    if (index < 0 || index >= Globe_bodies || !Planet_3d[index])
        return;
    // The day number carries the time of day to the second; the date's jd100 would step a fast
    // rotator such as Jupiter by up to 9 degrees.  The models run in dynamical time, the Earth's
    // in universal time.  A planet turns as its light left it: Jupiter seen from the Earth is
    // some 45 minutes, a quarter of a turn of its clouds, behind.
    Planet_3d_str* p = Planet_3d[index];
    double jd =
        Day_number_jd + (index == Globe_earth ? state->gmt_date.day_number : dynamical_day_number(&state->gmt_date));
    if (dNode* head = Vt_lists[kPlanetsSlot])
        if (const auto* record = static_cast<Orbit_str*>(find_node_by_id(head->next, p->id)))
            jd -= record->light_time / 24;
    p->spin = spin_of(state, int(index), jd, p->spin);
    if (index == Globe_moon)
        follow_moons_pole(p, jd);
}

void load_planet_matrix(long index)
{
    Planet_3d_str* p = Planet_3d[index];
    calc_rot_matrix(p->spin_matrix, 0, 0, p->spin);
    double a[3][3], b[3][3];
    calc_rot_matrix(a, 0, p->pole_dec - 1.570796327, 0);
    calc_rot_matrix(b, -0.4091386, 0, p->pole_ra);
    mult_matrices(a, b, p->tilt_matrix);
}

void generate_and_tilt_globe(long index)
{
    Planet_3d_str* p = Planet_3d[index];
    if (!p || !p->globe[0] || !p->globe[1])
        return;
    if (!flag_on(State->flags, globe_flag::spin_frozen))
        set_planet_rotation(State, index);
    load_planet_matrix(index);
    if (index != Globe_saturn) {
        transform_3d_planet(p->globe[0], p->globe[1], p, p->spin_matrix, 0);
    } else {
        transform_3d_planet(p->globe[0], p->globe[1], p, p->spin_matrix, 2);
        double l = 0;
        if (dNode* head = Vt_lists[kPlanetsSlot])
            if (const auto* saturn = static_cast<Orbit_str*>(find_node_by_id(head->next, 106)))
                l = saturn->helio_l;
        double rings[3][3];
        calc_rot_matrix(rings, 0, 0, l - 0.6108652382308778 - Half_turn);
        transform_3d_planet(p->globe[0], p->globe[1], p, rings, 1);
    }
    transform_3d_planet(p->globe[1], p->globe[1], p, p->tilt_matrix, 0);
}
