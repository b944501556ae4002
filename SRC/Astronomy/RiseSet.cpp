// Rise and set (see RiseSet.h).  No globals: the Sun and Moon versions work on copies of the
// state with the date moved within the local day, and interpolate on one continuous axis, the
// local time of day, so that an event near 0h universal time is not split across two days.
// Called by the rise-and-set and sky-tonight windows.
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
constexpr double Sidereal_day_hours = 23.9344696;
constexpr double Last_minute_hours = 23 + 59.0 / 60;
// The Sun is placed at local 0:00 and 23:59 and taken to move over this many hours; the Moon at
// local 0:00 and 12:00.
constexpr double Sun_span_hours = 24.07;
constexpr double Moon_span_hours = 12;

// Only a latitude and a declination off 0 make a body circumpolar.
double circumpolar_rise(double latitude, double dec)
{
    return (latitude > 0) == (dec > 0) ? Never_sets : Never_rises;
}

double clamp_unit(double v)
{
    return std::clamp(v, -1.0, 1.0);
}

// The events of one computation on the continuous axis: hours from local 0:00 of the state's
// local day.  A circumpolar computation keeps its code (+-1000) in `code`.
struct Events {
    double rise = 0, set = 0;
    double code = 0;
    bool circumpolar() const { return code != 0; }
};

enum class Body { sun, moon };

double ut_hours_of_local(double local, const State_str* state)
{
    const double ut = std::fmod(local + state->time_zone, Day_hours);
    return ut < 0 ? ut + Day_hours : ut;
}

// An event found at ut_hours on the universal-time day of a computation made at local time
// pass_local, placed on the axis: the same sidereal time recurs every sidereal day, so the
// occurrence nearest `near` is taken.
double on_axis(double ut_hours, double pass_local, double pass_ut, double near)
{
    const double t = pass_local - pass_ut + ut_hours;
    return t + Sidereal_day_hours * std::round((near - t) / Sidereal_day_hours);
}

// The events of the body's place at local time `pass_local` (hours) of the state's local day,
// from a copy of the state moved to that instant, each the occurrence nearest `near`.
Events events_at(const State_str* state, double pass_local, double near, Body body)
{
    State_str copy = *state;
    Date_str local;
    gmt_to_loc_date(&state->gmt_date, &local, state->time_zone);
    local.hour = std::int16_t(std::clamp(int(pass_local), 0, 23));
    local.minute = std::int16_t(std::clamp(int((pass_local - local.hour) * 60), 0, 59));
    local.seconds = 0;
    loc_to_gmt(&local, &copy.gmt_date, state->time_zone);
    complete_date_info(&copy, &copy.gmt_date);
    double ra = 0, dec = 0, phase = 0;
    if (body == Body::sun)
        calc_sun_pos(&copy, &ra, &dec, nullptr, copy.view_mode);
    else
        calc_moon_pos_jm(&copy, &copy.gmt_date, &ra, &dec, &phase);
    double rise = 0, set = 0, rise_az = 0, set_az = 0;
    calc_rise_set(&copy, ra, dec, &rise, &set, &rise_az, &set_az);
    Events e;
    if (std::fabs(rise) == Never_sets) {
        e.code = rise;
        return e;
    }
    const double pass_at = local.hour + local.minute / 60.0;
    e.rise = on_axis(rise, pass_at, copy.gmt_date.ut_hours, near);
    e.set = on_axis(set, pass_at, copy.gmt_date.ut_hours, near);
    return e;
}

// The time t of an event whose time is t1 for the place at local 0:00 and t2 for the place
// `span` hours later, the event time drifting linearly: t = t1 + (t2 - t1) t / span.  Two times
// more than half the span apart give no drift to follow: then t1 stands.
double interpolated(double t1, double t2, double span)
{
    const double drift = std::remainder(t2 - t1, Day_hours);
    if (std::fabs(drift) >= span / 2)
        return t1;
    return span * t1 / (span - drift);
}

// The Sun's event from its two passes; a second pass without the event keeps the first.
double sun_event(double first, const Events& second, double Events::*event)
{
    return second.circumpolar() ? first : interpolated(first, second.*event, Sun_span_hours);
}

// The time at which to place the Moon for an event: interpolated from both passes, from the
// one pass that has the event, or midday when neither has it.
double moon_estimate(const Events& first, const Events& second, double Events::*event)
{
    if (!first.circumpolar() && !second.circumpolar())
        return std::fmod(interpolated(first.*event, second.*event, Moon_span_hours), Day_hours);
    if (!first.circumpolar())
        return first.*event;
    if (!second.circumpolar())
        return second.*event;
    return Moon_span_hours;
}

// The Moon's event computed at the estimated time; circumpolar there: the rise is its code and
// the set 0, as calc_rise_set gives them.
double moon_event(const State_str* state, double estimate, double Events::*event)
{
    const Events e = events_at(state, estimate, estimate, Body::moon);
    if (e.circumpolar())
        return event == &Events::rise ? e.code : 0;
    return ut_hours_of_local(e.*event, state);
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
    const Events first = events_at(state, 0, Day_hours / 2, Body::sun);
    if (first.circumpolar()) {
        *rise = *set = first.code;
        return;
    }
    const Events second = events_at(state, Last_minute_hours, Day_hours / 2, Body::sun);
    *rise = ut_hours_of_local(sun_event(first.rise, second, &Events::rise), state);
    *set = ut_hours_of_local(sun_event(first.set, second, &Events::set), state);
}

void calc_moon_rise_set(State_str* state, double* rise, double* set)
{
    const Events first = events_at(state, 0, Day_hours / 2, Body::moon);
    const Events second = events_at(state, Moon_span_hours, Day_hours / 2, Body::moon);
    *set = moon_event(state, moon_estimate(first, second, &Events::set), &Events::set);
    *rise = moon_event(state, moon_estimate(first, second, &Events::rise), &Events::rise);
}

void calc_planet_rise_set(State_str* state, std::int32_t list)
{
    for_each_orbit(list, state->gmt_date.jd100 / 100, [&](Orbit_str* body) {
        double rise_az = 0, set_az = 0;
        calc_rise_set(state, body->ra, body->dec, &body->rise, &body->set, &rise_az, &set_az);
    });
}
