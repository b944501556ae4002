// The almanac's pages: the Moon's phases and the seasons the day pages give fall where ERFA puts
// them, and a faulty line of the authored lists is refused with its list and line.
#include "helpc/Almanac.h"

#include "Astronomy/ErfaReference.h"

#include <gtest/gtest.h>

#include <array>

namespace {

constexpr double kDegree = ERFA_DD2R;

// The Sun's and the Moon's apparent ecliptic longitudes of date (radians) from ERFA.
double sun_longitude(double jd)
{
    const erfa_ref::Place sun = erfa_ref::sun(jd);
    double v[3], lon = 0, lat = 0;
    eraS2c(sun.ra, sun.dec, v);
    erfa_ref::ecliptic_of_date(jd, v, &lon, &lat);
    return lon;
}

double moon_longitude(double jd)
{
    double v[3], lon = 0, lat = 0;
    erfa_ref::moon_vector(jd, v);
    erfa_ref::ecliptic_of_date(jd, v, &lon, &lat);
    return lon;
}

// The angle from b to a in -pi .. pi.
double difference(double a, double b)
{
    return eraAnpm(a - b);
}

TEST(Almanac, TheMoonsPhasesAndTheSeasonsFallWhereErfaPutsThem)
{
    const std::vector<Sky_event> events = SkyEvents(2027, 2028);
    std::array<int, 8> count{};
    double before = 0;
    for (const Sky_event& event : events) {
        EXPECT_GT(event.jd, before) << "in order of time";
        before = event.jd;
        ++count[event.kind];
        // Delta T (about 70 s) is far below the tolerances: the UT date serves as TT.
        if (event.kind >= Sky_event::march_equinox) {
            const double target = (event.kind - Sky_event::march_equinox) * 90 * kDegree;
            // The Sun moves a degree a day: 0.01 degree is a quarter of an hour.
            EXPECT_NEAR(difference(sun_longitude(event.jd), target), 0, 0.01 * kDegree) << "season " << event.kind;
        } else {
            const double target = event.kind * 90 * kDegree;
            const double elongation = difference(moon_longitude(event.jd), sun_longitude(event.jd));
            // The Moon gains half a degree an hour on the Sun: the pages give the nearest hour.
            EXPECT_NEAR(difference(elongation, target), 0, 0.5 * kDegree)
                << "phase " << event.kind << " at " << event.jd;
        }
    }
    EXPECT_EQ(count[Sky_event::march_equinox], 2);
    EXPECT_EQ(count[Sky_event::december_solstice], 2);
    for (int phase = Sky_event::new_moon; phase <= Sky_event::last_quarter; ++phase) {
        EXPECT_GE(count[size_t(phase)], 24) << "phase " << phase;  // 12 or 13 a year
        EXPECT_LE(count[size_t(phase)], 26) << "phase " << phase;
    }
}

TEST(Almanac, DayPagesPutTheLeapDayAfterTheYear)
{
    const struct {
        int month, day, page;
    } cases[] = {{1, 1, 1001}, {2, 28, 1059}, {3, 1, 1060}, {12, 31, 1365}, {2, 29, 1366}};
    for (const auto& c : cases)
        EXPECT_EQ(DayPage(c.month, c.day), c.page) << c.month << "-" << c.day;
}

TEST(Almanac, AFaultyLineOfAListIsRefusedWithItsListAndLine)
{
    std::string months;
    for (int month = 1; month <= 12; ++month)
        months += "@month " + std::to_string(month) + "\nText.\n";
    const struct {
        const char* anniversaries;
        const char* showers;
        const char* list;
        int line;
    } cases[] = {
        {"% comment\n02-30 1900 No such day.\n", "", "anniversaries", 2},
        {"01-01 1801\n", "", "anniversaries", 1},  // no text
        {"", "Perseids|07-17|08-12|08-24|100\n", "showers", 1},
        {"", "Perseids|07-17|13-12|08-24|100|Comet\n", "showers", 1},
    };
    for (const auto& c : cases) {
        std::vector<Help_error> errors;
        Almanac_sources sources{c.anniversaries, c.showers, months, 2027, 2027};
        AlmanacPages(sources, errors);
        ASSERT_EQ(errors.size(), 1u) << c.anniversaries << c.showers;
        EXPECT_EQ(errors[0].where.file, c.list);
        EXPECT_EQ(errors[0].where.line, c.line);
    }

    std::vector<Help_error> errors;
    AlmanacPages({"", "", "@month 1\nOnly January.\n", 2027, 2027}, errors);
    EXPECT_EQ(errors.size(), 11u) << "every month without its text";
}

TEST(Almanac, ADayPageGivesItsAnniversariesOldestFirstAndItsShowers)
{
    std::string months;
    for (int month = 1; month <= 12; ++month)
        months += "@month " + std::to_string(month) + "\nText.\n";
    std::vector<Help_error> errors;
    const std::string pages = AlmanacPages({"08-12 1990 A later [event].\n08-12 150 BC An early one.\n",
                                            "Perseids|07-17|08-12|08-24|100|Comet 109P\n", months, 2027, 2027},
                                           errors);
    ASSERT_TRUE(errors.empty());
    const size_t page = pages.find("@page 1224 12 August");
    ASSERT_NE(page, std::string::npos);
    const size_t early = pages.find("150 BC: An early one.", page),
                 late = pages.find("1990: A later \\[event\\].", page);
    EXPECT_LT(early, late) << "oldest first, markup escaped";
    EXPECT_NE(pages.find("**Perseids** are at their peak", page), std::string::npos);
    EXPECT_NE(pages.find("Perseids are active; they peak on 12 August", pages.find("@page 1223")), std::string::npos);
}

}  // namespace
