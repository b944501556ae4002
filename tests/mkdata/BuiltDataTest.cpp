// Spot checks of the data folders the set-up step built (skipped when they are absent), against
// published catalogue values.
#include "mkdata/Bytes.h"

#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Checks the built data files by reading each one whole and decoding its fields at fixed byte
// offsets. Binary files are walked past a 6-byte header in records of fixed size, or by stored
// lengths for the constellation outlines, while the city lists and other texts are read as lines.
// The fixture skips a test when the star file is absent, and directions are compared as angles on
// the sphere.
fs::path data_folder()
{
    return fs::path(VANTREL_BINARY_DIR);
}

// Angle between a direction (degrees) and a star-sphere vector, radians.
double apart(double ra_deg, double dec_deg, int x, int y, int z)
{
    // eraSepp needs no unit vectors, so the integer star-sphere vector goes in unscaled.
    double v[3] = {double(x), double(y), double(z)}, u[3];
    eraS2c(ra_deg * ERFA_DD2R, dec_deg * ERFA_DD2R, u);
    return eraSepp(u, v);
}

class BuiltData : public testing::Test {
protected:
    void SetUp() override
    {
        // One star file stands for all the folders: if it exists, a missing file elsewhere fails
        // its test instead of skipping it.
        if (!fs::exists(data_folder() / "data1/ic_stars/ic_stars.bin"))
            GTEST_SKIP() << "no data folders in " << data_folder() << " (run ./build.sh test)";
    }
};

}  // namespace

TEST_F(BuiltData, SiriusHasItsCataloguePlaceAndStarNIsRecordN)
{
    std::string stars = read_all(data_folder() / "data1/ic_stars/ic_stars.bin");
    std::string records = read_all(data_folder() / "data1/ic_stars/ic_stars.txt");
    // The star file has 8000 bytes between its header and its 12-byte stars; the record file goes
    // straight from header to 68-byte records.
    size_t count = (stars.size() - 6 - 8000) / 12;
    ASSERT_EQ((records.size() - 6) / 68, count);
    // 32767 is the largest value a signed 16-bit integer holds.
    ASSERT_LE(count, 32767u);
    // Starting at count means "not found", which the assertion after the loop catches before the
    // record is read.
    size_t sirius = count;
    for (size_t n = 0; n < count; ++n) {
        std::string r = records.substr(6 + 68 * n, 68);
        size_t at = 6 + 8000 + 12 * n;
        // Record n describes star n: the same magnitude and the same place.
        ASSERT_EQ(std::lround(le16(r, 42) / 10.0), int(uint8_t(stars[at + 8])) - 20) << n;
        // Record angles are thousandths of a degree. The tolerance is in radians, about 13
        // arcseconds.
        ASSERT_LT(apart(le32(r, 22) / 1000.0, le32(r, 26) / 1000.0, be16(stars, at), be16(stars, at + 2),
                        be16(stars, at + 4)),
                  1.5 / 23936)
            << n;
        // Star 0 has no predecessor; equal magnitudes are allowed.
        if (n > 0) {
            ASSERT_GE(le16(r, 42), le16(records, 6 + 68 * (n - 1) + 42)) << "brightest first";
        }
        if (le32(r, 0) == 48915)
            sirius = n;
    }
    ASSERT_LT(sirius, count);
    std::string r = records.substr(6 + 68 * sirius, 68);
    // Thousandths of a degree become hours at 15 degrees each: 101287 gives 101.287 degrees, or
    // 6.752 hours, which is 6h45.1m.
    double ra_hours = le32(r, 22) / 1000.0 / 15.0, dec = le32(r, 26) / 1000.0;
    EXPECT_NEAR(ra_hours, 6 + 45.0 / 60, 0.5 / 60);  // 6h45m (published)
    EXPECT_NEAR(dec, -(16 + 43.0 / 60), 1.0 / 60);   // -16°43'
    EXPECT_NEAR(le16(r, 42) / 100.0, -1.46, 0.03);   // V = -1.46
    EXPECT_EQ(r[12], '\x84');                        // alpha
}

TEST_F(BuiltData, TheFaintStarFilesHoldTheStarsBeyondTheCatalogueHourByHour)
{
    const std::string catalogue = read_all(data_folder() / "data1/ic_stars/ic_stars.txt");
    ASSERT_GT(catalogue.size(), 6u + 68);
    // The last record is the faintest because the catalogue runs brightest first, which the Sirius
    // test checks.
    const int faintest_catalogue = le16(catalogue, catalogue.size() - 68 + 42);
    size_t records = 0;
    for (int n = 0; n < 24; ++n) {
        const std::string file = read_all(data_folder() / ("data3/sod/sod" + std::to_string(n) + ".txt"));
        // This must precede the remainder check, since subtracting 6 from a smaller unsigned size
        // would wrap round.
        ASSERT_GE(file.size(), 6u) << n;
        ASSERT_EQ((file.size() - 6) % 68, 0u) << n;
        for (size_t at = 6; at < file.size(); at += 68, ++records) {
            ASSERT_GE(le16(file, at + 42), faintest_catalogue) << n;
            // An hour of right ascension is 15000 thousandths of a degree, so integer division
            // gives the file's number: 101287 / 15000 is 6, for sod6.txt.
            ASSERT_EQ(le32(file, at + 22) / 15000, n) << "right ascension " << le32(file, at + 22);
            if (at > 6) {
                ASSERT_GE(le32(file, at + 26), le32(file, at - 68 + 26)) << "south to north";
            }
        }
    }
    EXPECT_GT(records, 5000u) << "the kstars stars beyond the catalogue, to about magnitude 8";
}

TEST_F(BuiltData, M31AndTheDeepSkyCounts)
{
    size_t messier = 0, ngc = 0;
    for (const char* part : {"pneb", "gala", "sclu", "bneb"}) {
        // Each entry takes 12 bytes after the header, so the file size alone gives the count.
        messier += (read_all(data_folder() / ("data2/dso/mess" + std::string(part) + ".bin")).size() - 6) / 12;
        ngc += (read_all(data_folder() / ("data2/dso/dso_" + std::string(part) + ".bin")).size() - 6) / 12;
    }
    EXPECT_EQ(messier, 109u);
    EXPECT_EQ(ngc, 1976u);
    std::string galaxies = read_all(data_folder() / "data2/dso/messgala.txt");
    bool found = false;
    // These text-named records are binary, 28 bytes each; the bound keeps a partial last record
    // from being read.
    for (size_t at = 6; at + 28 <= galaxies.size(); at += 28)
        if (be16(galaxies, at) == 31 && galaxies[at + 10] == 6) {
            found = true;
            // Right ascension is stored as radians times 2000, so one step is about 0.11 minutes
            // of time: 373 gives 0.1865 radians, or 42.7 minutes.
            EXPECT_NEAR(be16(galaxies, at + 2) / 2000.0 * ERFA_DR2D / 15.0 * 60.0, 42.7, 0.3);   // 0h42.7m
            // Declination is stored as radians times 5000, a step of about 0.7 arcminutes, well
            // inside the tolerance of 2.
            EXPECT_NEAR(be16(galaxies, at + 4) / 5000.0 * ERFA_DR2D, 41 + 16.0 / 60, 2.0 / 60);  // +41°16'
        }
    EXPECT_TRUE(found);
}

TEST_F(BuiltData, OrionsFigureConnectsBetelgeuseAndBellatrix)
{
    std::string file = read_all(data_folder() / "data2/const/outlines.bin");
    bool joined = false;
    for (size_t at = 6; at + 2 <= file.size();) {
        // An entry is a point count, a name length, the name and then 6 bytes per point. The casts
        // keep counts above 127 from turning negative.
        size_t n = uint8_t(file[at]), length = uint8_t(file[at + 1]);
        std::string name = file.substr(at + 2, length);
        size_t points = at + 2 + length;
        // Writing k + 1 < n, not k < n - 1, keeps an entry of no points from wrapping round.
        for (size_t k = 0; k + 1 < n && name == "Orion"; ++k) {
            size_t a = points + 6 * k, b = a + 6;
            auto near = [&](size_t p, double ra, double dec) {
                return apart(ra, dec, be16(file, p), be16(file, p + 2), be16(file, p + 4)) < 0.1 * ERFA_DD2R;
            };
            // Betelgeuse 5h55m10s +7°24'; Bellatrix 5h25m08s +6°21' (J2000).
            if ((near(a, 88.793, 7.407) && near(b, 81.283, 6.350)) ||
                (near(b, 88.793, 7.407) && near(a, 81.283, 6.350)))
                joined = true;
        }
        // Entries vary in length, so the next is reached only by stepping over this one's points,
        // whatever its name.
        at = points + 6 * n;
    }
    EXPECT_TRUE(joined);
}

TEST_F(BuiltData, CityListsHoldLondonTokyoAndSydneyWithTheirZones)
{
    struct Case {
        const char* file;
        const char* name;
        // Zones count hours west of Greenwich, so Tokyo, nine hours east, is -9.
        double latitude, zone_west;
    };
    for (const Case& c : {Case{"eu_loc.dat", "London", 51.5, 0}, Case{"as_loc.dat", "Tokyo", 35.68, -9},
                          Case{"pa_loc.dat", "Sydney", -33.87, -10}}) {
        std::ifstream in(data_folder() / "data2/user" / c.file);
        std::string line;
        std::getline(in, line);
        EXPECT_EQ(line, "15 1");
        bool found = false;
        while (std::getline(in, line)) {
            char lat[16], lon[16], name[32];
            double zone = 0;
            int used = 0;
            // %n stores how far the scan got without adding to the returned count, hence 3. The
            // name starts one separator later and may contain spaces.
            ASSERT_EQ(std::sscanf(line.c_str(), " %15s %15s %lf%n", lat, lon, &zone, &used), 3) << line;
            std::snprintf(name, sizeof name, "%s", line.c_str() + used + 1);
            if (std::string(name) != c.name)
                continue;
            long d = 0, m = 0;
            std::sscanf(lat, " %ld %*c %ld", &d, &m);
            // Minutes carry no sign of their own and must follow the degrees: -33:55 is -33 -
            // 55/60, or -33.92.
            EXPECT_NEAR(d < 0 ? d - m / 60.0 : d + m / 60.0, c.latitude, 0.2) << c.name;
            EXPECT_EQ(zone, c.zone_west) << c.name;
            found = true;
        }
        EXPECT_TRUE(found) << c.name;
    }
}

TEST_F(BuiltData, EveryTextFileEndsWithALineBreakAndHasNoBlankLine)
{
    for (const auto& entry : fs::recursive_directory_iterator(data_folder() / "data2")) {
        if (!entry.is_regular_file())
            continue;
        std::string name = entry.path().filename().string();
        std::string ext = entry.path().extension().string(), folder = entry.path().parent_path().filename().string();
        // Binary: the .bin files, the deep-sky data records, the planet traces, the sounds, the
        // saved skies and the pictures.
        bool binary = ext == ".bin" || ext == ".rsrc" || ext == ".sta" || ext == ".jpg" ||
                      (folder == "dso" && ext == ".txt") || (folder == "orbits" && ext == ".orb");
        if (binary || name == "location.dat")
            continue;
        std::string text = read_all(entry.path());
        // Stops here on an empty text, because back() and front() need at least one character.
        ASSERT_FALSE(text.empty()) << entry.path();
        EXPECT_EQ(text.back(), '\n') << entry.path();
        EXPECT_EQ(text.find("\n\n"), std::string::npos) << entry.path();
        // A blank first line is a single line break, which the search for two in a row would miss.
        EXPECT_NE(text.front(), '\n') << entry.path();
    }
}
