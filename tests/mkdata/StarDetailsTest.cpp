// The star data records' coded fields from the public lists: luminosity and peculiarity from
// the Hipparcos spectral types, variable types, amplitudes and periods from the variable-star
// list, separations from the double-star list; the readers refuse files that break their form.
#include "mkdata/Bytes.h"
#include "mkdata/StarSources.h"
#include "mkdata/Stars.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

// Feeds small hand-written lists and byte strings to the code behind the star details and compares
// what comes back. The first three tests run one coding function each over a table of cases. The
// next two run the list and zone-file readers, on broken input as well as good. The last goes from
// maps keyed by HIP through add_star_details to the finished record, where the codes, amplitudes,
// periods and separations must stand at fixed offsets. The helpers build the binary input with the
// low byte first.
void put32(std::string& out, uint32_t v)
{
    for (int k = 0; k < 4; ++k)
        out += char(v >> (8 * k) & 0xFF);
}

// A level-0 zone file of stellarium-data's form holding stars (HIP, spectral-type index),
// all in zone 0.
std::string zone_file(const std::vector<std::pair<int, int>>& stars, uint32_t magic = 0x835f040a)
{
    std::string out;
    for (uint32_t v : {magic, 0u, 0u, 8u, 0u, 0u, 0u, 0u})
        put32(out, v);
    // The counts of the 20 zones of level 0 stand together ahead of the stars, so the 19 empty
    // zones need their zeros too. Three stars make 32 + 80 + 3 x 28 = 196 bytes.
    put32(out, uint32_t(stars.size()));
    for (int zone = 1; zone < 20; ++zone)
        put32(out, 0);
    for (auto [hip, index] : stars) {
        std::string star(28, '\0');
        // The HIP number takes three bytes, low byte first: 32349 is 0x7E5D and is stored as 5D 7E
        // 00. The index of the spectral type takes two bytes in the same order.
        star[0] = char(hip & 0xFF), star[1] = char(hip >> 8 & 0xFF), star[2] = char(hip >> 16 & 0xFF);
        star[14] = char(index & 0xFF), star[15] = char(index >> 8);
        out += star;
    }
    return out;
}

}  // namespace

TEST(StarDetails, LuminosityClassesOfSpectralTypes)
{
    // The first class of a range counts, so G8III-IV gives the 80 of III, and a companion after
    // the plus sign is ignored. A prefix goes before a class: sdM5VI gives 50 where M5VI gives
    // 110. With neither prefix nor class the byte is 50.
    const struct {
        const char* spectrum;
        int byte;
    } cases[] = {
        {"K0III", 80}, {"G8III-IV", 80}, {"B8Iae", 61},  {"M1-M2Ia-Iab", 61}, {"O9.5Iab", 63}, {"F8Ib", 66},
        {"G2II", 70},  {"K3IIb", 78},    {"B9.5IV", 90}, {"A1V+DA", 100},     {"sdM5VI", 50},  {"M5VI", 110},
        {"dM2", 0},    {"gK0", 20},      {"cF5", 40},    {"A0", 50},          {"", 50},        {"K2", 50},
    };
    for (const auto& c : cases)
        EXPECT_EQ(luminosity_byte(c.spectrum), c.byte) << c.spectrum;
}

TEST(StarDetails, PeculiaritiesOfSpectralTypes)
{
    // A bare p gives 10, while a p followed by Si or Cr gives 3. The m in B3V+A1m belongs to the
    // companion, so the code stays 0.
    const struct {
        const char* spectrum;
        int code;
    } cases[] = {
        {"A0pSi", 3}, {"B9pCr", 3},    {"B8IIIpHgMn", 4}, {"G8IIIBa0.5", 7}, {"A1m", 2}, {"B2IVe", 1},
        {"A0p", 10},  {"B3V He-w", 5}, {"B2V He-r", 6},   {"K0III", 0},      {"", 0},    {"B3V+A1m", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(peculiarity_code(c.spectrum), c.code) << c.spectrum;
}

TEST(StarDetails, VariableTypesOfTheList)
{
    // A trailing colon and what follows a slash do not change the code: LB: gives 132 and EA/RS
    // gives 262. A type without a code, such as GDOR, gives 0 just as an empty one does.
    const struct {
        const char* type;
        int code;
    } cases[] = {
        {"DCEP", 111},  {"CWA", 112}, {"RRAB", 121},  {"RRC", 122}, {"M", 130},      {"SRB", 131},  {"LB:", 132},
        {"EA/RS", 262}, {"EB", 263},  {"EW/KE", 264}, {"ELL", 270}, {"UGSU+E", 330}, {"ZAND", 300}, {"BE", 190},
        {"GCAS", 192},  {"ACV", 230}, {"GDOR", 0},    {"CST", 0},   {"*", 0},        {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(variable_type_code(c.type), c.code) << c.type;
}

TEST(StarDetails, TheVariableAndDoubleListsAreReadByHip)
{
    // With flag 0 the field after the flag is the magnitude at minimum, so the first amplitude is
    // 3.30 - 2.09 = 1.21. ET And has no epoch, which checks that an empty field still holds its
    // place between the tabs.
    const std::string variables = "# HIP name type max flag min\n"
                                  "14576\tbet Per\tEA/SD:\t2.09\t0\t3.30\t\tV\t45641.513\t2.8673043\t\tB8V\n"
                                  "14576\tdup\tM\t1\t0\t2\t\tV\t\t300\t\tK\n"
                                  "115036\tET And\tACV\t6.48\t1\t0.03\t\tV\t\t1.618875\t\tB9pSi\n"
                                  "10826\tomi Cet\tM\t2.0\t0\t10.1\t\tV\t44839\t331.96\t38\tM5-9IIIe\n";
    std::map<int, VariableStar> by_hip;
    std::string error;
    ASSERT_TRUE(read_variable_stars(variables, &by_hip, &error)) << error;
    ASSERT_EQ(by_hip.size(), 3u);
    EXPECT_EQ(by_hip[14576].type, "EA/SD:") << "the first line of a number is kept";
    EXPECT_NEAR(by_hip[14576].amplitude, 1.21, 1e-9);
    EXPECT_NEAR(by_hip[14576].period_days, 2.8673043, 1e-9);
    EXPECT_NEAR(by_hip[115036].amplitude, 0.03, 1e-9) << "flag 1: the field is the amplitude";
    EXPECT_FALSE(read_variable_stars("14576\tbet Per\tEA\n", &by_hip, &error));
    EXPECT_NE(error.find("line 1"), std::string::npos);

    std::map<int, double> doubles;
    // HIP 65378 has two companions, and the separation kept is 14.4, the first and also the
    // smaller. The stars with separations 0 and 999.9 must leave no entry.
    ASSERT_TRUE(read_double_stars("# HIP WDS year PA sep\n65378\t13239+5456\t2016\t153\t14.4\n"
                                  "65378\t13239+5456\t2016\t71\t708.7\n3\t00000+3852\t2015\t108\t0\n"
                                  "27\t00003-4118\t2015\t290\t999.9\n",
                                  &doubles, &error))
        << error;
    EXPECT_EQ(doubles.size(), 1u) << "no separation or the list's cap: no double";
    EXPECT_DOUBLE_EQ(doubles[65378], 14.4);
}

TEST(StarDetails, SpectralTypesComeFromTheZoneFilesAndTheirList)
{
    // The list starts with an empty line, so index 0 is the empty type, 1 is A1V+DA and 2 is
    // M1-M2Ia-Iab.
    const std::string list = "\nA1V+DA\nM1-M2Ia-Iab";
    const std::string zones = zone_file({{32349, 1}, {27989, 2}, {7, 0}});
    std::map<int, std::string> spectra;
    std::string error;
    const std::array<std::string_view, 1> files{zones};
    ASSERT_TRUE(read_hip_spectra(list, files, &spectra, &error)) << error;
    EXPECT_EQ(spectra.size(), 2u) << "a star of the empty type has none";
    EXPECT_EQ(spectra[32349], "A1V+DA");
    EXPECT_EQ(spectra[27989], "M1-M2Ia-Iab");

    const std::string wrong_magic = zone_file({{1, 1}}, 0x12345678);
    const std::string cut = zones.substr(0, zones.size() - 1);
    // The list has only the indices 0 to 2, so 9 points past its end.
    const std::string beyond_list = zone_file({{1, 9}});
    for (const std::string* broken : {&wrong_magic, &cut, &beyond_list}) {
        const std::array<std::string_view, 1> one{*broken};
        // Cleared on each round, so that a message left by the previous file cannot satisfy the
        // check below.
        error.clear();
        EXPECT_FALSE(read_hip_spectra(list, one, &spectra, &error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(StarDetails, TheDetailsLandInTheRecordsFieldsByHip)
{
    std::vector<CatalogueStar> stars(3);
    stars[0].hip = 14576;  // Algol
    stars[1].hip = 10826;  // Mira: its period does not fit the field
    stars[2].hip = 0;
    const std::map<int, std::string> spectra{{14576, "B8V"}, {10826, "M5-9IIIe"}};
    const std::map<int, VariableStar> variables{{14576, {"EA/SD:", 1.21, 2.8673043}}, {10826, {"M", 8.1, 331.96}}};
    // The entry under 0 is a trap: 0 means a star without a HIP number, and stars[2] must not pick
    // up its separation.
    const std::map<int, double> doubles{{14576, 81.9}, {0, 3.0}};
    add_star_details(stars, spectra, variables, doubles);

    const std::string algol = star_data_record(stars[0]), mira = star_data_record(stars[1]),
                      none = star_data_record(stars[2]);
    EXPECT_EQ(uint8_t(algol[48]), 100);  // V
    EXPECT_EQ(uint8_t(algol[49]), 0);
    EXPECT_EQ(le16(algol, 58), 262);
    EXPECT_EQ(le16(algol, 60), 121);
    // Periods are kept in hundredths of a day: 2.8673043 becomes 286.7 and rounds to 287. Mira's
    // 33196 is above 32767, the most a signed 16-bit field holds, so 0 is stored instead.
    EXPECT_EQ(le16(algol, 62), 287);
    EXPECT_EQ(le16(algol, 64), 683);  // 81.9" = 1.365' x 500
    EXPECT_EQ(uint8_t(mira[48]), 80);
    EXPECT_EQ(uint8_t(mira[49]), 1);
    EXPECT_EQ(le16(mira, 58), 130);
    EXPECT_EQ(le16(mira, 60), 810);
    EXPECT_EQ(le16(mira, 62), 0) << "332 days do not fit hundredths in 16 bits";
    EXPECT_EQ(uint8_t(none[48]), 50);
    EXPECT_EQ(le16(none, 58), 0);
    // Without variable data the amplitude is -9, which keeps it apart from a measured 0.
    EXPECT_EQ(le16(none, 60), -9);
    EXPECT_EQ(le16(none, 64), 0);
}
