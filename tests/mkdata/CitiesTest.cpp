// City lines, degree texts and continents.
#include "mkdata/Cities.h"

#include "Astronomy/AngleText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

// Checks the city text in both directions: a city is written as a line and its angles are read
// back, and source degree texts are parsed to decimals. Countries are then sorted into numbered
// continent lists.
TEST(Cities, LinesHoldDegreesMinutesWestLongitudeAndZoneWest)
{
    struct Case {
        City city;
        const char* line;
    };
    // Longitude and zone change sign, as the line counts west positive. Minutes are rounded:
    // Sydney's 0.9164 degrees is 54.98 minutes, written 55. Quito must keep its minus sign
    // although its degrees are 0.
    for (const Case& c : {Case{{"London", 51.5, -0.1167, 0}, " 51:30 0:07 0 London\n"},
                          Case{{"Sydney", -33.9164, 151.2831, 10}, " -33:55 -151:17 -10 Sydney\n"},
                          Case{{"Mumbai", 18.975, 72.8258, 5.5}, " 18:59 -72:50 -5.5 Mumbai\n"},
                          Case{{"Greenwich east", 51.48, 0.25, 0}, " 51:29 -0:15 0 Greenwich east\n"},
                          Case{{"Quito", -0.2186, -78.5097, -5}, " -0:13 78:31 5 Quito\n"}}) {
        EXPECT_EQ(city_line(c.city), c.line) << c.city.name;
        // Read back as the city loader reads its degree strings.
        char lat[16], lon[16];
        std::sscanf(c.line, " %15s %15s", lat, lon);
        // Rounding to whole minutes loses up to half a minute.
        EXPECT_NEAR(convert_deg_str(lat), c.city.latitude_deg, 0.5 / 60) << c.city.name;
        EXPECT_NEAR(convert_deg_str(lon), -c.city.longitude_deg, 0.5 / 60) << c.city.name;
    }
}

TEST(Cities, DegreeTextsOfTheCityDatabase)
{
    struct Case {
        const char* text;
        double degrees;
    };
    // In "-0° 07' 00\"" the sign has to come from the text, since the number -0 equals 0.
    for (const Case& c : {Case{" 51° 30' 00\"", 51.5}, Case{"-0° 07' 00\"", -7.0 / 60},
                          Case{"-33° 54' 59\"", -33.916389}, Case{"47.8339", 47.8339}}) {
        double value = 0;
        ASSERT_TRUE(parse_dms(c.text, &value)) << c.text;
        EXPECT_NEAR(value, c.degrees, 1e-5) << c.text;
    }
    double value = 0;
    EXPECT_FALSE(parse_dms("no degrees", &value));
}

TEST(Cities, CountriesGoToTheirContinentList)
{
    EXPECT_EQ(continent_of("United Kingdom", "", -0.1), 2);
    EXPECT_EQ(continent_of("Japan", "", 139.7), 3);
    EXPECT_EQ(continent_of("Australia", "New South Wales", 151.2), 5);
    EXPECT_EQ(continent_of("USA", "Hawaii", -157.8), 5);
    EXPECT_EQ(continent_of("USA", "Ohio", -83.0), 0);
    // Russia is split by longitude, the USA by state.
    EXPECT_EQ(continent_of("Russia", "", 37.6), 2);
    EXPECT_EQ(continent_of("Russia", "", 82.9), 3);
    // An unknown country gives -1, not a list.
    EXPECT_EQ(continent_of("Atlantis", "", 0), -1);
}
