// Rise and set against a root search on ERFA's places: the Sun's upper limb (-50') over a year
// at six places, New York on 2024 May 9 (sunset after 0h UT) and Tromso in May (sunrise about 0h
// UT), the topocentric Moon's upper limb (-34' less its semi-diameter) day by day, with the days
// that have no moonrise or no moonset; circumpolar sentinels and the listed bodies.
#include "Astronomy/RiseSet.h"

#include "Astronomy/Orbits.h"
#include "Catalogues/LISTS.h"
#include "Catalogues/OrbitRecord.h"
#include "ErfaReference.h"
#include "SkyState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

constexpr double Refraction_rad = -34.0 / 60 * ERFA_DD2R;
constexpr double Sun_horizon_rad = -50.0 / 60 * ERFA_DD2R;
constexpr double Moon_radius_km = 1737.4;
constexpr double Minute_hours = 1.0 / 60;

struct Place {
    const char* name;
    double latitude_deg, east_longitude_deg, zone_hours_west;
};

// Times (hours UT, 0..24) of the first upward and downward crossing of the horizon within the
// local day; -1 when there is none.  `height` is the altitude above the horizon (radians).
struct Crossings {
    double rise = -1, set = -1;
    bool up_at_start = false;
};

Crossings crossings(const std::function<double(double)>& height, double day_start_jd)
{
    Crossings c;
    const int steps = 144;
    const double step = 1.0 / steps;
    double previous = height(day_start_jd);
    c.up_at_start = previous > 0;
    for (int k = 1; k <= steps; ++k) {
        const double jd = day_start_jd + k * step;
        const double now = height(jd);
        double& event = previous <= 0 ? c.rise : c.set;
        if ((previous <= 0) != (now <= 0) && event < 0) {
            double lo = jd - step, hi = jd;
            for (int k = 0; k < 20; ++k) {
                const double mid = (lo + hi) / 2;
                ((height(mid) <= 0) == (previous <= 0) ? lo : hi) = mid;
            }
            event = std::fmod(lo - 0.5 - std::floor(lo - 0.5), 1.0) * 24;
        }
        previous = now;
    }
    return c;
}

double local_day_start_jd(int year, int month, int day, double zone_hours_west)
{
    double djm0 = 0, djm = 0;
    eraCal2jd(year, month, day, &djm0, &djm);
    return djm0 + djm + zone_hours_west / 24;
}

Crossings sun_crossings(const Place& p, int year, int month, int day)
{
    const double lat = p.latitude_deg * ERFA_DD2R, lon = p.east_longitude_deg * ERFA_DD2R;
    return crossings([&](double jd) { return erfa_ref::altitude(jd, lat, lon, erfa_ref::sun(jd)) - Sun_horizon_rad; },
                     local_day_start_jd(year, month, day, p.zone_hours_west));
}

Crossings moon_crossings(const Place& p, int year, int month, int day)
{
    const double lat = p.latitude_deg * ERFA_DD2R, lon = p.east_longitude_deg * ERFA_DD2R;
    return crossings(
        [&](double jd) {
            const erfa_ref::Place moon = erfa_ref::topocentric_moon(jd, lat, lon, 0);
            const double semi_diameter = std::asin(Moon_radius_km / (moon.dist_au * ERFA_DAU / 1000));
            return erfa_ref::altitude(jd, lat, lon, moon) - (Refraction_rad - semi_diameter);
        },
        local_day_start_jd(year, month, day, p.zone_hours_west));
}

// The calendar day `days` after year-month-day.
Date_str day_after(int year, int month, int day, int days)
{
    double djm0 = 0, djm = 0, fraction = 0;
    eraCal2jd(year, month, day, &djm0, &djm);
    int y = 0, m = 0, d = 0;
    eraJd2cal(djm0, djm + days, &y, &m, &d, &fraction);
    return make_date(y, m, d);
}

double hours_apart(double a, double b)
{
    return std::fabs(std::remainder(a - b, 24.0));
}

// The state at local noon of the day.
void at_local_noon(SkyState& sky, const Place& p, int year, int month, int day)
{
    sky.at(p.latitude_deg, p.east_longitude_deg, p.zone_hours_west);
    set_date(sky.get(), year, month, day, 12, 0);
}

// Checks the times against the root search and returns the larger miss (hours); a day without
// an event must carry its code.
double expect_events(const Place& p, const Date_str& d, double rise, double set, const Crossings& ref,
                     double tolerance_hours)
{
    const std::string when = std::string(p.name) + " " + std::to_string(d.year) + "-" + std::to_string(d.month) + "-" +
                             std::to_string(d.day);
    if (ref.rise < 0 && ref.set < 0) {
        const double code = ref.up_at_start ? Never_sets : Never_rises;
        EXPECT_EQ(rise, code) << when;
        EXPECT_EQ(set, code) << when;
        return 0;
    }
    double worst = 0;
    if (ref.rise >= 0) {
        worst = hours_apart(rise, ref.rise);
        EXPECT_LT(worst, tolerance_hours) << when << " rise " << rise << " ref " << ref.rise;
    } else {
        EXPECT_EQ(rise, Never_rises) << when << " has no rise";
    }
    if (ref.set >= 0) {
        worst = std::max(worst, hours_apart(set, ref.set));
        EXPECT_LT(hours_apart(set, ref.set), tolerance_hours) << when << " set " << set << " ref " << ref.set;
    } else {
        EXPECT_EQ(set, Never_sets) << when << " has no set";
    }
    return worst;
}

enum class Body { sun, moon };

struct Sweep {
    double worst_minutes = 0;
    int days_without_rise = 0, days_without_set = 0;
};

// Every `step` days of `days` from year-month-day, the body's times against the root search.
Sweep expect_days(const Place& p, int year, int month, int day, int days, int step, Body body, double tolerance_minutes)
{
    SkyState sky;
    Sweep sweep;
    for (int k = 0; k < days; k += step) {
        const Date_str d = day_after(year, month, day, k);
        double rise = 0, set = 0;
        at_local_noon(sky, p, d.year, d.month, d.day);
        if (body == Body::sun)
            calc_sun_rise_set(sky.get(), &rise, &set);
        else
            calc_moon_rise_set(sky.get(), &rise, &set);
        const Crossings ref =
            body == Body::sun ? sun_crossings(p, d.year, d.month, d.day) : moon_crossings(p, d.year, d.month, d.day);
        const double miss = expect_events(p, d, rise, set, ref, tolerance_minutes * Minute_hours);
        sweep.worst_minutes = std::max(sweep.worst_minutes, miss / Minute_hours);
        sweep.days_without_rise += ref.rise < 0;
        sweep.days_without_set += ref.set < 0;
    }
    return sweep;
}

const Place New_york{"New York", 40.7128, -74.0060, 4};
const Place Tromso{"Tromso", 69.6492, 18.9553, -2};
// New York with its local day kept in universal time.
const Place New_york_ut{"New York (UT)", 40.7128, -74.0060, 0};

}  // namespace

// Events about 0h UT, where the local day straddles two universal-time days: New York's sunset
// on 2024 May 9 a minute before 0h UT; with the local day in universal time, its sunset on 2036
// May 11 a few minutes after midnight (once taken from two different days, 4.9 minutes off);
// Tromso's sunrises about 0h UT in May as the grazing Sun approaches the midnight Sun
// (measured: within 0.07 minutes).
TEST(SunRiseSet, EventsNearZeroHoursUniversalTime)
{
    SkyState sky;
    double rise = 0, set = 0;
    at_local_noon(sky, New_york, 2024, 5, 9);
    calc_sun_rise_set(sky.get(), &rise, &set);
    expect_events(New_york, make_date(2024, 5, 9), rise, set, sun_crossings(New_york, 2024, 5, 9), 0.25 * Minute_hours);
    EXPECT_LT(hours_apart(set, 0), 0.1);
    at_local_noon(sky, New_york_ut, 2036, 5, 11);
    calc_sun_rise_set(sky.get(), &rise, &set);
    const Crossings ref = sun_crossings(New_york_ut, 2036, 5, 11);
    EXPECT_LT(ref.set, 0.2);
    expect_events(New_york_ut, make_date(2036, 5, 11), rise, set, ref, 0.25 * Minute_hours);
    expect_days(Tromso, 2024, 5, 1, 20, 1, Body::sun, 0.25);
}

// Every 13 days of 2024 at six places from 64 degrees north to 34 degrees south, with the upper
// limb at -50' (measured: within 0.06 minutes).
TEST(SunRiseSet, AYearAtSixPlaces)
{
    const Place places[] = {New_york,
                            {"Sydney", -33.8688, 151.2093, -10},
                            {"Quito", -0.1807, -78.4678, 5},
                            {"Reykjavik", 64.1466, -21.9426, 0},
                            {"Honolulu", 21.3069, -157.8583, 10},
                            {"Tokyo", 35.6762, 139.6503, -9}};
    for (const Place& p : places)
        expect_days(p, 2024, 1, 1, 366, 13, Body::sun, 0.25);
}

// Where the Sun stays up or down all day both times are the sentinel; on the day the midnight
// Sun begins it sets but no longer rises.
TEST(SunRiseSet, MidnightSunAndPolarNight)
{
    SkyState sky;
    double rise = 0, set = 0;
    at_local_noon(sky, Tromso, 2024, 6, 21);
    calc_sun_rise_set(sky.get(), &rise, &set);
    EXPECT_EQ(rise, Never_sets);
    EXPECT_EQ(set, Never_sets);
    at_local_noon(sky, Tromso, 2024, 12, 21);
    calc_sun_rise_set(sky.get(), &rise, &set);
    EXPECT_EQ(rise, Never_rises);
    EXPECT_EQ(set, Never_rises);
}

// The moonset of 1971 June 21 at New York, with the local day in universal time, falls in the
// last hour of the day (ERFA: 23.82 UT for the upper limb), where an estimate past midnight used
// to fall back on the previous day's event an hour early.
TEST(MoonRiseSet, NewYorkMoonsetInTheLastHourOfTheDay)
{
    SkyState sky;
    double rise = 0, set = 0;
    at_local_noon(sky, New_york_ut, 1971, 6, 21);
    calc_moon_rise_set(sky.get(), &rise, &set);
    const Crossings ref = moon_crossings(New_york_ut, 1971, 6, 21);
    EXPECT_NEAR(ref.set, 23.82, 0.01);
    expect_events(New_york_ut, make_date(1971, 6, 21), rise, set, ref, 0.5 * Minute_hours);
}

// The topocentric Moon day by day through two lunations at New York and at Reykjavik (64 degrees
// north, where the Moon grazes the horizon): each lunation has a day without moonrise and one
// without moonset, which must carry the codes, and every event is found (measured: within 0.11
// minutes at New York, 0.29 at Reykjavik).
TEST(MoonRiseSet, DayByDayThroughTwoLunations)
{
    const Sweep new_york = expect_days(New_york, 2024, 5, 1, 60, 1, Body::moon, 0.5);
    EXPECT_GE(new_york.days_without_rise, 2);
    EXPECT_GE(new_york.days_without_set, 2);
    const Place reykjavik{"Reykjavik", 64.1466, -21.9426, 0};
    const Sweep grazing = expect_days(reykjavik, 2024, 5, 1, 60, 1, Body::moon, 1);
    EXPECT_GE(grazing.days_without_rise + grazing.days_without_set, 4);
}

// At +60 degrees a declination of +40 never sets and -40 never rises, at -60 the other way;
// the equator sees everything rise.  Near the limits, south as north, every result is finite.
TEST(RiseSet, CircumpolarSentinelsAndFiniteResultsNearTheLimits)
{
    SkyState sky;
    struct Case {
        double latitude_deg, dec_deg, expected_rise;
    };
    for (const Case c : {Case{60, 40, Never_sets}, Case{60, -40, Never_rises}, Case{-60, 40, Never_rises},
                         Case{-60, -40, Never_sets}}) {
        sky.at(c.latitude_deg, 0).ut(2024, 3, 1);
        double rise = 0, set = 0, rise_az = 0, set_az = 0;
        EXPECT_EQ(calc_rise_set(sky.get(), 1.0, c.dec_deg * ERFA_DD2R, &rise, &set, &rise_az, &set_az),
                  c.expected_rise);
        EXPECT_EQ(set, 0);
        EXPECT_EQ(rise_az, 0);
        EXPECT_EQ(set_az, 0);
    }
    for (const double latitude : {-60.0, 0.0, 60.0})
        for (double dec = -89.5; dec <= 89.5; dec += 0.5) {
            sky.at(latitude, 0).ut(2024, 3, 1);
            double rise = 0, set = 0, rise_az = 0, set_az = 0;
            calc_rise_set(sky.get(), 1.0, dec * ERFA_DD2R, &rise, &set, &rise_az, &set_az);
            ASSERT_TRUE(std::isfinite(rise) && std::isfinite(set) && std::isfinite(rise_az) && std::isfinite(set_az))
                << latitude << " " << dec;
            if (latitude == 0) {
                EXPECT_NE(std::fabs(rise), Never_sets) << dec;
            }
        }
}

// Every listed body gets its times, the first loaded comet (identifier 0) too.
TEST(RiseSet, ListedBodies)
{
    SkyState sky;
    sky.at(40.7128, -74.006, 4).ut(2024, 5, 9, 12);
    dNode head{};
    Orbit_str first{}, second{};
    head.next = &first;
    first.prev = &head;
    first.next = &second;
    second.prev = &first;
    second.id = 1;
    first.ra = second.ra = 2.0;
    first.dec = second.dec = 0.3;
    Vt_lists[kGenObjectsSlot] = &head;
    calc_planet_rise_set(sky.get(), kGenObjectsSlot);
    Vt_lists[kGenObjectsSlot] = nullptr;
    double rise = 0, set = 0, rise_az = 0, set_az = 0;
    calc_rise_set(sky.get(), 2.0, 0.3, &rise, &set, &rise_az, &set_az);
    for (const Orbit_str* body : {&first, &second}) {
        EXPECT_EQ(body->rise, rise);
        EXPECT_EQ(body->set, set);
    }
}
