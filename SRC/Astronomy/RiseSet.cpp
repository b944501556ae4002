// Rise and set (see RiseSet.h).  No globals: the Sun and Moon versions work on a copy of the
// state whose date walks through the local calendar day, and find where the upper limb crosses
// the horizon, so that every event of the day is found once, on the day it happens.  Called by
// the rise-and-set and sky-tonight windows.
#include "Astronomy/RiseSet.h"

#include <algorithm>
#include <cmath>

#include "Astronomy/Angles.h"
#include "Astronomy/Dates.h"
#include "Astronomy/Orbits.h"
#include "Astronomy/SunMoon.h"
#include "Catalogues/LISTS.h"
#include "Catalogues/OrbitRecord.h"
#include "Catalogues/STATE.h"

namespace {

constexpr double Latitude_limit_rad = 1.56;
// The 34' horizon allowance (refraction with the semi-diameter) for the azimuth and the time.
constexpr double Azimuth_allowance_rad = 0.0098903;
constexpr double Time_allowance_rad = 0.0098898;
// The angle of the diurnal path with the horizon is kept this far from 0 and from pi.
constexpr double Smallest_path_angle_rad = 0.01;
constexpr double Hours_per_degree = 1.0 / 15;
constexpr double Rad_per_hour = 0.261799388;
constexpr double Day_hours = 24;

// Only a latitude and a declination off 0 make a body circumpolar.
double circumpolar_rise(double latitude, double dec)
{
    return (latitude > 0) == (dec > 0) ? Never_sets : Never_rises;
}

double clamp_unit(double v)
{
    return std::clamp(v, -1.0, 1.0);
}

// The Sun's upper limb on the horizon: 34' of refraction and its 16' semi-diameter.
constexpr double Sun_horizon_rad = -50.0 / 60 * Deg_to_rad;
constexpr double Refraction_rad = -34.0 / 60 * Deg_to_rad;
constexpr double Moon_radius_au = 1737.4 / 149597870.7;
// The day is searched in steps this long for a change of side of the horizon, and each change is
// then narrowed to this width.
constexpr double Search_step_hours = 0.5;
constexpr double Event_precision_hours = 1.0 / 3600;

enum class Body { sun, moon };

// A copy of the state whose date is moved through the state's local calendar day.
struct Day_walk {
    State_str copy;
    Date_str midnight;  // universal time of local 0:00
    Body body;
};

Day_walk day_walk(const State_str* state, Body body)
{
    Day_walk walk{*state, {}, body};
    Date_str local;
    gmt_to_loc_date(&state->gmt_date, &local, state->time_zone);
    local.hour = local.minute = 0;
    local.seconds = 0;
    loc_to_gmt(&local, &walk.midnight, state->time_zone);
    return walk;
}

// How far (radians) the body's upper limb stands above the horizon, refraction included, at
// `hours` after local 0:00: the Sun with its fixed semi-diameter, the Moon (topocentric) with
// the semi-diameter of its distance.
double height_above_horizon(Day_walk& walk, double hours)
{
    State_str& s = walk.copy;
    s.gmt_date = walk.midnight;
    add_secs(&s.gmt_date, std::int32_t(std::lround(hours * 3600)));
    complete_date_info(&s, &s.gmt_date);
    double ra = 0, dec = 0, phase = 0, horizon = Sun_horizon_rad;
    if (walk.body == Body::sun) {
        calc_sun_pos(&s, &ra, &dec, nullptr, s.view_mode);
    } else {
        calc_moon_pos_jm(&s, &s.gmt_date, &ra, &dec, &phase);
        horizon = Refraction_rad - std::asin(clamp_unit(Moon_radius_au / s.moon_dist));
    }
    const double sin_alt =
        s.turbo.sin_lat * std::sin(dec) + s.turbo.cos_lat * std::cos(dec) * std::cos(s.gmt_date.lst - ra);
    return std::asin(clamp_unit(sin_alt)) - horizon;
}

// The instant in (a, b] at which the height changes sign, narrowed by halving.
double crossing(Day_walk& walk, double a, double b, bool rising)
{
    while (b - a > Event_precision_hours) {
        const double mid = (a + b) / 2;
        if ((height_above_horizon(walk, mid) > 0) == rising)
            b = mid;
        else
            a = mid;
    }
    return b;
}

// The first rise and the first set of the local day (hours after local 0:00; NaN when there is
// none), found where the height changes sign between two steps.  `up_at_midnight` tells on which
// side the day begins.
struct Day_events {
    double rise = NAN, set = NAN;
    bool up_at_midnight = false;
};

Day_events events_of_the_day(const State_str* state, Body body)
{
    Day_walk walk = day_walk(state, body);
    Day_events e;
    double before = height_above_horizon(walk, 0);
    e.up_at_midnight = before > 0;
    for (double t = 0; t < Day_hours && (std::isnan(e.rise) || std::isnan(e.set)); t += Search_step_hours) {
        const double after = height_above_horizon(walk, t + Search_step_hours);
        const bool rises = before <= 0 && after > 0, sets = before > 0 && after <= 0;
        if (rises && std::isnan(e.rise))
            e.rise = crossing(walk, t, t + Search_step_hours, true);
        if (sets && std::isnan(e.set))
            e.set = crossing(walk, t, t + Search_step_hours, false);
        before = after;
    }
    return e;
}

double ut_hours_of_local(double local, const State_str* state)
{
    const double ut = std::fmod(local + state->time_zone, Day_hours);
    return ut < 0 ? ut + Day_hours : ut;
}

// Universal-time hours of the day's events.  A day without a rise gives -1000 for the rise, one
// without a set +1000 for the set; a day with neither gives the code of the side the body stays
// on (+1000 up all day, -1000 down all day) for both.
void day_rise_set(const State_str* state, Body body, double* rise, double* set)
{
    const Day_events e = events_of_the_day(state, body);
    if (std::isnan(e.rise) && std::isnan(e.set)) {
        *rise = *set = e.up_at_midnight ? Never_sets : Never_rises;
        return;
    }
    *rise = std::isnan(e.rise) ? Never_rises : ut_hours_of_local(e.rise, state);
    *set = std::isnan(e.set) ? Never_sets : ut_hours_of_local(e.set, state);
}

}  // namespace

double calc_rise_set(State_str* state, double ra, double dec, double* rise, double* set, double* rise_az,
                     double* set_az)
{
    *set = *rise_az = *set_az = 0;
    const Turbo_vars_str& turbo = state->turbo;
    const double x = std::sin(dec) / turbo.cos_lat;
    if (x < -1 || x > 1) {
        *rise = circumpolar_rise(std::clamp(state->latitude, -Latitude_limit_rad, Latitude_limit_rad), dec);
        return *rise;
    }
    const double azimuth = std::acos(x);
    const double cos_h = clamp_unit(-turbo.tan_lat * std::tan(dec));
    const double h_hours = std::acos(cos_h) * Deg_per_rad * Hours_per_degree;
    const double ra_hours = ra * Deg_per_rad * Hours_per_degree;
    const double sidereal_rise = std::fmod(ra_hours + Day_hours - h_hours, Day_hours);
    const double sidereal_set = std::fmod(ra_hours + h_hours, Day_hours);

    const double path_angle = std::clamp(std::acos(clamp_unit(turbo.sin_lat / std::cos(dec))), Smallest_path_angle_rad,
                                         Pi - Smallest_path_angle_rad);
    const double azimuth_shift = std::asin(clamp_unit(Azimuth_allowance_rad / std::tan(path_angle)));
    *rise_az = azimuth - azimuth_shift;
    *set_az = Two_pi - azimuth + azimuth_shift;
    const double dt_hours =
        std::asin(clamp_unit(Time_allowance_rad / std::sin(path_angle))) * Deg_per_rad * 240 / std::cos(dec) / 3600;
    *rise =
        my_fmod(lst_to_gmt((sidereal_rise - dt_hours) * Rad_per_hour, &state->gmt_date, state->longitude), Day_hours);
    *set = my_fmod(lst_to_gmt((sidereal_set + dt_hours) * Rad_per_hour, &state->gmt_date, state->longitude), Day_hours);
    return *rise;
}

void calc_sun_rise_set(State_str* state, double* rise, double* set)
{
    day_rise_set(state, Body::sun, rise, set);
}

void calc_moon_rise_set(State_str* state, double* rise, double* set)
{
    day_rise_set(state, Body::moon, rise, set);
}

void calc_planet_rise_set(State_str* state, std::int32_t list)
{
    for_each_orbit(list, state->gmt_date.jd100 / 100, [&](Orbit_str* body) {
        double rise_az = 0, set_az = 0;
        calc_rise_set(state, body->ra, body->dec, &body->rise, &body->set, &rise_az, &set_az);
    });
}
