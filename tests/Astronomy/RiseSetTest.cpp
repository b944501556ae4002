// Rise and set against a root search on ERFA's places: the Sun's centre at -34' over a year at
// six places, New York on 2024 May 9 (sunset after 0h UT) and Tromso in May (sunrise about 0h
// UT), the Moon's topocentric centre at -34'; circumpolar sentinels and the listed bodies.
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

constexpr double Horizon_rad = -34.0 / 60 * ERFA_DD2R;
constexpr double Minute_hours = 1.0 / 60;

struct Place {
    const char* name;
    double latitude_deg, east_longitude_deg, zone_hours_west;
};

// Times (hours UT, 0..24) at which the altitude crosses -34' upward and downward within the
// local day; -1 when it does not.
struct Crossings {
    double rise = -1, set = -1;
};

Crossings crossings(const std::function<double(double)>& altitude, double day_start_jd)
{
    Crossings c;
    const double step = 20.0 / 1440;
    double previous = altitude(day_start_jd) - Horizon_rad;
    for (double jd = day_start_jd + step; jd <= day_start_jd + 1 + 1e-9; jd += step) {
        const double now = altitude(jd) - Horizon_rad;
        if ((previous < 0) != (now < 0)) {
            double lo = jd - step, hi = jd;
            for (int k = 0; k < 20; ++k) {
                const double mid = (lo + hi) / 2;
                ((altitude(mid) - Horizon_rad < 0) == (previous < 0) ? lo : hi) = mid;
            }
            const double ut = std::fmod(lo - 0.5 - std::floor(lo - 0.5), 1.0) * 24;
            (previous < 0 ? c.rise : c.set) = ut;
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
    return crossings([&](double jd) { return erfa_ref::altitude(jd, lat, lon, erfa_ref::sun(jd)); },
                     local_day_start_jd(year, month, day, p.zone_hours_west));
}

Crossings moon_crossings(const Place& p, int year, int month, int day)
{
    const double lat = p.latitude_deg * ERFA_DD2R, lon = p.east_longitude_deg * ERFA_DD2R;
    return crossings(
        [&](double jd) { return erfa_ref::altitude(jd, lat, lon, erfa_ref::topocentric_moon(jd, lat, lon, 0)); },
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

void expect_events(const Place& p, int year, int month, int day, double rise, double set, const Crossings& ref,
                   double tolerance_hours)
{
    const std::string when =
        std::string(p.name) + " " + std::to_string(year) + "-" + std::to_string(month) + "-" + std::to_string(day);
    if (ref.rise >= 0) {
        EXPECT_LT(hours_apart(rise, ref.rise), tolerance_hours) << when << " rise " << rise << " ref " << ref.rise;
    }
    if (ref.set >= 0) {
        EXPECT_LT(hours_apart(set, ref.set), tolerance_hours) << when << " set " << set << " ref " << ref.set;
    }
}

enum class Body { sun, moon };

// Every `step` days of `days` from year-month-day, the body's times against the root search.
void expect_days(const Place& p, int year, int month, int day, int days, int step, Body body)
{
    SkyState sky;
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
        expect_events(p, d.year, d.month, d.day, rise, set, ref, 4 * Minute_hours);
    }
}

const Place New_york{"New York", 40.7128, -74.0060, 4};
const Place Tromso{"Tromso", 69.6492, 18.9553, -2};

}  // namespace

// New York's sunset on 2024 May 9 falls a minute before 0h UT, Tromso's sunrises in the middle
// of May about 0h UT: the two computations of the day lie on either side of it.  From May 16
// the grazing Sun leaves the reach of the fixed 34' allowance (4.6 minutes then, 8 on May 18).
TEST(SunRiseSet, NewYorkOnMay9AndTromsoInMay)
{
    SkyState sky;
    double rise = 0, set = 0;
    at_local_noon(sky, New_york, 2024, 5, 9);
    calc_sun_rise_set(sky.get(), &rise, &set);
    expect_events(New_york, 2024, 5, 9, rise, set, sun_crossings(New_york, 2024, 5, 9), 4 * Minute_hours);
    EXPECT_LT(hours_apart(set, 0), 0.1);
    expect_days(Tromso, 2024, 5, 1, 15, 2, Body::sun);
}

// Every 13 days of 2024 at six places from 64 degrees north to 34 degrees south (measured: within
// 0.8 minutes; Tromso in mid-May 2.2).
TEST(SunRiseSet, AYearAtSixPlaces)
{
    const Place places[] = {New_york,
                            {"Sydney", -33.8688, 151.2093, -10},
                            {"Quito", -0.1807, -78.4678, 5},
                            {"Reykjavik", 64.1466, -21.9426, 0},
                            {"Honolulu", 21.3069, -157.8583, 10},
                            {"Tokyo", 35.6762, 139.6503, -9}};
    for (const Place& p : places)
        expect_days(p, 2024, 1, 1, 366, 13, Body::sun);
}

// Where the Sun stays up or down all day both times are the sentinel.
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

// The topocentric Moon every third day of two lunations (measured: within 0.7 minutes).
TEST(MoonRiseSet, NewYorkThroughTwoLunations)
{
    expect_days(New_york, 2024, 5, 1, 60, 3, Body::moon);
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
