// The calendar files: the Moon's phases of 2024 within five minutes of the published times and
// of ERFA's, the equinoxes and solstices of 2024 within two minutes of ERFA's, each year's file
// with its header, months and events, and the major-events table.
#include "mkdata/Calendar.h"
#include "mkdata/MoonSeries.h"
#include "mkdata/PlanetEvents.h"
#include "mkdata/Planets.h"

#include "Astronomy/ErfaReference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

namespace {

constexpr double kMinute = 1.0 / 1440;

double ut_jd(int year, int month, int day, int hour, int minute)
{
    double jd0 = 0, jd1 = 0;
    eraCal2jd(year, month, day, &jd0, &jd1);
    return jd0 + jd1 + (hour + minute / 60.0) / 24;
}

// The instant near `guess` (UT) at which ERFA's apparent longitude of the Moon less the Sun's
// reaches `target` (radians), or the Sun's own longitude does when `sun_only`.
double erfa_crossing(double guess, double target, bool sun_only, double delta_t = 69.2)
{
    auto off = [&](double jd) {
        const double tt = erfa_ref::tt_of(jd, delta_t);
        double sun[3], lon_sun = 0, lat = 0;
        eraS2c(erfa_ref::sun(tt).ra, erfa_ref::sun(tt).dec, sun);
        erfa_ref::ecliptic_of_date(tt, sun, &lon_sun, &lat);
        if (sun_only)
            return eraAnpm(lon_sun - target);
        double moon[3], lon_moon = 0;
        erfa_ref::moon_vector(tt, moon);
        erfa_ref::ecliptic_of_date(tt, moon, &lon_moon, &lat);
        return eraAnpm(lon_moon - lon_sun - target);
    };
    double lo = guess - 1, hi = guess + 1;
    for (int k = 0; k < 40; ++k) {
        const double mid = (lo + hi) / 2;
        (off(mid) < 0 ? lo : hi) = mid;
    }
    return lo;
}

std::vector<double> phases_of(const std::vector<Calendar_event>& events, const std::string& name)
{
    std::vector<double> instants;
    for (const Calendar_event& e : events)
        if (e.type == 1 && e.note == name)
            instants.push_back(e.jd);
    return instants;
}

TEST(CalendarFiles, TheMoonsPhasesOf2024AreThePublishedOnes)
{
    struct Published {
        int month, day, hour, minute;
    };
    const Published new_moons[] = {{1, 11, 11, 57}, {2, 9, 22, 59}, {3, 10, 9, 0},   {4, 8, 18, 21}, {5, 8, 3, 22},
                                   {6, 6, 12, 38},  {7, 5, 22, 57}, {8, 4, 11, 13},  {9, 3, 1, 55},  {10, 2, 18, 49},
                                   {11, 1, 12, 47}, {12, 1, 6, 21}, {12, 30, 22, 27}};
    const Published full_moons[] = {{1, 25, 17, 54}, {2, 24, 12, 30},  {3, 25, 7, 0},    {4, 23, 23, 49},
                                    {5, 23, 13, 53}, {6, 22, 1, 8},    {7, 21, 10, 17},  {8, 19, 18, 26},
                                    {9, 18, 2, 34},  {10, 17, 11, 26}, {11, 15, 21, 28}, {12, 15, 9, 2}};
    const std::vector<Calendar_event> events = calendar_events(2024);
    struct Set {
        const char* name;
        std::span<const Published> published;
        double elongation;
    };
    for (const Set& set : {Set{"New Moon", new_moons, 0}, Set{"Full Moon", full_moons, ERFA_DPI}}) {
        const std::vector<double> found = phases_of(events, set.name);
        ASSERT_EQ(found.size(), set.published.size()) << set.name;
        for (size_t i = 0; i < found.size(); ++i) {
            const Published& p = set.published[i];
            const double published = ut_jd(2024, p.month, p.day, p.hour, p.minute);
            EXPECT_NEAR(found[i], published, 5 * kMinute) << set.name << " " << p.month << "-" << p.day;
            EXPECT_NEAR(found[i], erfa_crossing(published, set.elongation, false), 5 * kMinute)
                << set.name << " " << p.month << "-" << p.day << " against ERFA";
        }
    }
    EXPECT_EQ(phases_of(events, "First quarter").size(), 12u);
    EXPECT_EQ(phases_of(events, "Last quarter").size(), 13u) << "4 January to 22 December";
}

// Within three minutes of ERFA's (measured: 2.2 minutes, the Sun theory's 0.1' of longitude).
TEST(CalendarFiles, TheSeasonsFollowErfa)
{
    struct Year {
        int year;
        double delta_t;
    };
    for (const Year& y : {Year{1900, -2.8}, Year{2024, 69.2}}) {
        const std::vector<double> seasons = season_instants(y.year);
        ASSERT_EQ(seasons.size(), 4u);
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(seasons[size_t(k)], erfa_crossing(seasons[size_t(k)], k * ERFA_DPI / 2, true, y.delta_t),
                        3 * kMinute)
                << y.year << " season " << k;
    }
    // The March equinox of 2024: 20 March 3:06 UT.
    EXPECT_NEAR(season_instants(2024)[0], ut_jd(2024, 3, 20, 3, 6), 3 * kMinute);
}

// The instant near `guess` (UT) at which ERFA's Moon stands nearest the Sun's apparent place
// (solar) or the point opposite it, the axis of the Earth's shadow (lunar).
double erfa_greatest(double guess, bool solar, double delta_t = 69.2)
{
    auto apart = [&](double jd) {
        const double tt = erfa_ref::tt_of(jd, delta_t);
        const erfa_ref::Place sun = erfa_ref::sun(tt);
        double m[3];
        erfa_ref::moon_vector(tt, m);
        const erfa_ref::Place moon = erfa_ref::place_of(m);
        return solar ? eraSeps(moon.ra, moon.dec, sun.ra, sun.dec)
                     : eraSeps(moon.ra, moon.dec, sun.ra + ERFA_DPI, -sun.dec);
    };
    double lo = guess - 0.125, hi = guess + 0.125;
    while (hi - lo > 1.0 / 86400) {
        const double a = lo + (hi - lo) / 3, b = hi - (hi - lo) / 3;
        if (apart(a) < apart(b))
            hi = b;
        else
            lo = a;
    }
    return (lo + hi) / 2;
}

// The fuller Moon of the eclipse instants against ERFA's (the same series, its frame turned by
// ERFA's own ecliptic of date), every 97 days from 1900 to 2100 (measured: 0.74 arcseconds in
// longitude and 0.0002 in latitude at most).
TEST(CalendarFiles, TheEclipsesMoonFollowsErfa)
{
    constexpr double kArcsecond = ERFA_DAS2R;
    for (double tt = 2415020.5; tt < 2488070.5; tt += 97) {
        const Moon_ecliptic_place moon = moon_ecliptic_of_date((tt - ERFA_DJ00) / ERFA_DJC);
        double pv[2][3], ecliptic[3][3], v[3], lon = 0, lat = 0;
        eraMoon98(tt, 0, pv);
        eraEcm06(tt, 0, ecliptic);
        eraRxp(ecliptic, pv[0], v);
        eraC2s(v, &lon, &lat);
        EXPECT_NEAR(eraAnpm(moon.longitude - lon) / kArcsecond, 0, 1.5) << tt;
        EXPECT_NEAR((moon.latitude - lat) / kArcsecond, 0, 0.01) << tt;
    }
}

// The eclipses of 1999, 2017 and 2024 to 2027 are those published, and no others.
TEST(CalendarFiles, TheEclipsesAreThePublishedOnes)
{
    struct Published {
        int year, month, day;
        bool solar;
    };
    const Published published[] = {
        {1999, 1, 31, false}, {1999, 2, 16, true},  {1999, 7, 28, false}, {1999, 8, 11, true},  {2017, 2, 11, false},
        {2017, 2, 26, true},  {2017, 8, 7, false},  {2017, 8, 21, true},  {2024, 3, 25, false}, {2024, 4, 8, true},
        {2024, 9, 18, false}, {2024, 10, 2, true},  {2025, 3, 14, false}, {2025, 3, 29, true},  {2025, 9, 7, false},
        {2025, 9, 21, true},  {2026, 2, 17, true},  {2026, 3, 3, false},  {2026, 8, 12, true},  {2026, 8, 28, false},
        {2027, 2, 6, true},   {2027, 2, 20, false}, {2027, 7, 18, false}, {2027, 8, 2, true},   {2027, 8, 17, false},
    };
    std::vector<Eclipse> found;
    for (int year : {1999, 2017, 2024, 2025, 2026, 2027})
        for (const Eclipse& e : eclipses(year))
            found.push_back(e);
    ASSERT_EQ(found.size(), std::size(published));
    for (size_t i = 0; i < found.size(); ++i) {
        const Published& p = published[i];
        EXPECT_NEAR(found[i].jd, ut_jd(p.year, p.month, p.day, 12, 0), 0.75)
            << p.year << "-" << p.month << "-" << p.day;
        EXPECT_EQ(found[i].solar, p.solar) << p.year << "-" << p.month << "-" << p.day;
    }
}

// The greatest eclipses of 2024 to 2027 at the published times (F. Espenak, NASA's eclipse
// catalogues, in UT to the minute), within two minutes (measured: 31 seconds at most, the
// published minute's rounding), and within 20 seconds of the least distance ERFA's Sun and Moon
// give (measured: 13 seconds; the program's own Moon would put them up to 3.4 minutes off).
TEST(CalendarFiles, TheEclipsesAreGreatestAtThePublishedTimes)
{
    struct Published {
        int year, month, day, hour, minute;
        bool solar;
    };
    const Published published[] = {
        {2024, 3, 25, 7, 13, false}, {2024, 4, 8, 18, 17, true},   {2024, 9, 18, 2, 44, false},
        {2024, 10, 2, 18, 45, true}, {2025, 3, 14, 6, 59, false},  {2025, 3, 29, 10, 48, true},
        {2025, 9, 7, 18, 12, false}, {2025, 9, 21, 19, 42, true},  {2026, 2, 17, 12, 12, true},
        {2026, 3, 3, 11, 34, false}, {2026, 8, 12, 17, 46, true},  {2026, 8, 28, 4, 13, false},
        {2027, 2, 6, 16, 0, true},   {2027, 2, 20, 23, 13, false}, {2027, 7, 18, 16, 3, false},
        {2027, 8, 2, 10, 7, true},   {2027, 8, 17, 7, 14, false},
    };
    std::vector<Eclipse> found;
    for (int year = 2024; year <= 2027; ++year)
        for (const Eclipse& e : eclipses(year))
            found.push_back(e);
    ASSERT_EQ(found.size(), std::size(published));
    for (size_t i = 0; i < found.size(); ++i) {
        const Published& p = published[i];
        const double jd = ut_jd(p.year, p.month, p.day, p.hour, p.minute);
        EXPECT_NEAR(found[i].jd, jd, 2 * kMinute) << p.year << "-" << p.month << "-" << p.day;
        EXPECT_NEAR(found[i].jd, erfa_greatest(jd, p.solar), 20.0 / 86400)
            << p.year << "-" << p.month << "-" << p.day << " against ERFA";
    }
}

// The planets' events of 2020 to 2027 from the element files the build writes.
const std::vector<Planet_event>& planet_events_2020s()
{
    static const std::vector<Planet_event> events = [] {
        Report report;
        std::vector<Planet_event> found = planet_events(plt_orbs_file(), orbeltab_file(), 2020, 2027, report);
        EXPECT_TRUE(report.ok()) << report.errors.front();
        return found;
    }();
    return events;
}

// ERFA's geocentric place of planet `np` (1 Mercury .. 6 Saturn, a planet's identifier less 100) at
// UT `jd`.
erfa_ref::Place erfa_planet(double jd, int np)
{
    return erfa_ref::planet(erfa_ref::tt_of(jd, 69.2), np);
}

// Oppositions: the published dates (UT) of 2020 to 2027, each found once, at the instant ERFA's
// apparent ecliptic longitudes of the planet and the Sun differ by 180 degrees (measured: 0.021
// days, half an hour, at most).
TEST(CalendarFiles, TheOppositionsAreThoseOfErfa)
{
    struct Published {
        int id, year, month, day;
    };
    const Published published[] = {
        {104, 2020, 10, 13}, {104, 2022, 12, 8}, {104, 2025, 1, 16}, {104, 2027, 2, 19},  {105, 2020, 7, 14},
        {105, 2021, 8, 20},  {105, 2022, 9, 26}, {105, 2023, 11, 3}, {105, 2024, 12, 7},  {105, 2026, 1, 10},
        {105, 2027, 2, 11},  {106, 2020, 7, 20}, {106, 2021, 8, 2},  {106, 2022, 8, 14},  {106, 2023, 8, 27},
        {106, 2024, 9, 8},   {106, 2025, 9, 21}, {106, 2026, 10, 4}, {106, 2027, 10, 18},
    };
    std::vector<Planet_event> found;
    for (const Planet_event& e : planet_events_2020s())
        if (e.kind == Planet_event::opposition)
            found.push_back(e);
    ASSERT_EQ(found.size(), std::size(published));
    for (const Published& p : published) {
        const double noon = ut_jd(p.year, p.month, p.day, 12, 0);
        auto event = std::find_if(found.begin(), found.end(), [&](const Planet_event& e) {
            return e.planet == p.id && std::fabs(e.jd - noon) < 1;
        });
        ASSERT_NE(event, found.end()) << p.id << " " << p.year << "-" << p.month << "-" << p.day;
        auto off = [&](double jd) {
            const double tt = erfa_ref::tt_of(jd, 69.2);
            const erfa_ref::Place planet = erfa_planet(jd, p.id - 100);
            double v[3], sun[3], lon = 0, sun_lon = 0, lat = 0;
            eraS2c(planet.ra, planet.dec, v);
            eraS2c(erfa_ref::sun(tt).ra, erfa_ref::sun(tt).dec, sun);
            erfa_ref::ecliptic_of_date(tt, v, &lon, &lat);
            erfa_ref::ecliptic_of_date(tt, sun, &sun_lon, &lat);
            return eraAnpm(lon - sun_lon - ERFA_DPI);
        };
        double lo = noon - 2, hi = noon + 2;
        for (int k = 0; k < 40; ++k) {
            const double mid = (lo + hi) / 2;
            (off(mid) > 0 ? lo : hi) = mid;
        }
        EXPECT_NEAR(event->jd, lo, 0.05) << p.id << " " << p.year;
    }
}

// Conjunctions: the published close pairs of 2020 to 2024 (Jupiter and Saturn's great
// conjunction, Venus and Jupiter in 2023, Mars and Jupiter in 2024) are among those found, at
// the instant and distance of ERFA's least distance (measured: 0.042 days and 0.0005 degrees;
// 0.011 degrees from the published distances to a tenth), and every pair found lies within a
// degree, both planets 15 degrees or more from the Sun.
TEST(CalendarFiles, TheConjunctionsAreThoseOfErfa)
{
    struct Published {
        int a, b, year, month, day;
        double distance_deg;
    };
    const Published published[] = {
        {105, 106, 2020, 12, 21, 0.10},
        {102, 105, 2023, 3, 2, 0.5},
        {104, 105, 2024, 8, 14, 0.3},
    };
    auto erfa_np = [](int id) { return id - 100; };  // ERFA's 1 Mercury .. 6 Saturn
    for (const Published& p : published) {
        const double noon = ut_jd(p.year, p.month, p.day, 12, 0);
        auto event =
            std::find_if(planet_events_2020s().begin(), planet_events_2020s().end(), [&](const Planet_event& e) {
                return e.kind == Planet_event::conjunction && e.planet == p.a && e.other == p.b &&
                       std::fabs(e.jd - noon) < 1;
            });
        ASSERT_NE(event, planet_events_2020s().end()) << p.a << " " << p.b << " " << p.year;
        auto apart = [&](double jd) {
            return erfa_ref::separation(erfa_planet(jd, erfa_np(p.a)), erfa_planet(jd, erfa_np(p.b)).ra,
                                        erfa_planet(jd, erfa_np(p.b)).dec);
        };
        double lo = noon - 1.5, hi = noon + 1.5;
        while (hi - lo > 1e-4) {
            const double x = lo + (hi - lo) / 3, y = hi - (hi - lo) / 3;
            if (apart(x) < apart(y))
                hi = y;
            else
                lo = x;
        }
        EXPECT_NEAR(event->jd, lo, 0.08) << p.a << " " << p.b << " " << p.year;
        EXPECT_NEAR(event->distance_deg, apart(lo) / ERFA_DD2R, 0.005) << p.a << " " << p.b << " " << p.year;
        EXPECT_NEAR(event->distance_deg, p.distance_deg, 0.06) << p.a << " " << p.b << " " << p.year;
    }
    for (const Planet_event& e : planet_events_2020s()) {
        if (e.kind != Planet_event::conjunction)
            continue;
        EXPECT_LT(e.distance_deg, kConjunctionDeg);
        const double tt = erfa_ref::tt_of(e.jd, 69.2);
        for (int id : {e.planet, e.other})
            EXPECT_GT(erfa_ref::separation(erfa_ref::sun(tt), erfa_planet(e.jd, erfa_np(id)).ra,
                                           erfa_planet(e.jd, erfa_np(id)).dec) /
                          ERFA_DD2R,
                      kConjunctionSunDeg - 0.1)
                << e.planet << " " << e.other << " " << e.jd;
    }
}

// The major events of a year lie in it in time order, each line within the bounds the table's
// reader sets (100 characters, a title of 60, a text file name of 14); 2024 holds the total
// solar eclipse of 8 April, which sky tonight now names on its day.
TEST(CalendarFiles, TheMajorEventsTableListsEachYearInOrder)
{
    const std::vector<Major_event> events = major_events(2024, planet_events_2020s());
    double last = 0;
    for (const Major_event& e : events) {
        EXPECT_EQ(e.year, 2024) << e.title;
        EXPECT_GE(e.jd, last) << e.title;
        last = e.jd;
        EXPECT_LE(e.title.size(), 60u) << e.title;
        EXPECT_LE(e.file.size(), 14u) << e.file;
    }
    auto on = [&](int month, int day, const std::string& start) {
        return std::any_of(events.begin(), events.end(), [&](const Major_event& e) {
            return e.month == month && e.day == day && e.title.rfind(start, 0) == 0;
        });
    };
    EXPECT_TRUE(on(4, 8, "Solar eclipse, greatest at 18:17 UT"));
    EXPECT_TRUE(on(3, 25, "Lunar eclipse"));
    EXPECT_TRUE(on(9, 8, "Saturn at opposition"));
    EXPECT_TRUE(on(3, 20, "The March equinox"));
    EXPECT_TRUE(on(8, 12, "The Perseids"));
    const std::string table = major_events_table(planet_events_2020s());
    EXPECT_EQ(table.rfind("27 1\n", 0), 0u);
    size_t longest = 0;
    for (size_t at = 0, end = 0; (end = table.find('\n', at)) != std::string::npos; at = end + 1)
        longest = std::max(longest, end - at);
    EXPECT_LE(longest, 99u);
}

TEST(CalendarFiles, AYearsFileListsItsMonthsInOrder)
{
    const std::string file = calendar_file(2026);
    EXPECT_EQ(file.rfind("26 1\n", 0), 0u);
    size_t at = 0;
    for (int month = 1; month <= 12; ++month) {
        const size_t next = file.find("month " + std::to_string(month) + "\n", at);
        ASSERT_NE(next, std::string::npos) << month;
        at = next;
    }
    EXPECT_NE(file.find("note Geminids\n"), std::string::npos);
    EXPECT_NE(file.find("stub meteor8\n"), std::string::npos);
    EXPECT_EQ(file.find("\n\n"), std::string::npos);
}

}  // namespace
