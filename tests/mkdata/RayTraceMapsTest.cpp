// The ray tracer's data: planes the way round the globes' maps are, clouds as the cloudy
// picture's departure from the ground, ring profiles that the renderer's loader turns into the
// published ring structure, a flare kernel strongest first, and every file the scene names in
// the built data.
#include "mkdata/RayTraceMaps.h"

#include "PlanetRendering/SW_DEFS.h"
#include "PlanetRendering/SW_MAPS.h"

#include "MacSrc/STUBS_WINCALLS.h"
#include "Support/ScratchProgramFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Fills the pixels row by row with x running fastest, so pixel (x, y) sits at index x + width * y.
// The colour callback also gets the size, which lets a pattern be given as fractions of the
// picture. It is a plain function pointer, so the lambdas passed in can't capture anything.
DecodedImage picture(int width, int height, UInt32 (*colour)(int x, int y, int w, int h))
{
    DecodedImage image;
    image.width = width;
    image.height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.pixels.push_back(colour(x, y, width, height));
    return image;
}

TEST(RayTraceMaps, PlanesRunFromTheNorthWithThePrimeMeridianLast)
{
    // A 1024 x 512 map: a red top eighth, else the western hemisphere (left half) blue and the
    // eastern green.
    const DecodedImage image = picture(1024, 512, [](int x, int y, int w, int h) -> UInt32 {
        // The red band covers source rows 0 to 63 of 512, the top eighth, so row 10 of a plane
        // falls well inside it and row 200 well below it.
        return y < h / 8 ? 0xFF0000 : x < w / 2 ? 0x0000FF : 0x00FF00;
    });
    const std::vector<std::string> planes = colour_planes(image);
    ASSERT_EQ(planes.size(), 3u);
    for (const std::string& p : planes)
        ASSERT_EQ(p.size(), size_t(kPlaneWidth * kPlaneHeight));
    // Plane 0 is red, 1 green and 2 blue. The cast matters where char is signed: a full sample
    // would otherwise read as -1 and never equal 255.
    auto at = [&](int c, int x, int y) { return static_cast<unsigned char>(planes[size_t(c)][size_t(x + 512 * y)]); };
    EXPECT_EQ(at(0, 300, 10), 255) << "north at the top";
    // The columns checked here fit a 512-wide picture whose column (x + 257) mod 512 lands in
    // column x. Column 0 comes from 257, 254 from 511, 255 from 0, 510 from 255, and 511 from 256,
    // the first column east of the centre. A shift of one column either way breaks one of these
    // checks.
    EXPECT_EQ(at(1, 0, 200), 255) << "just east of the prime meridian first";
    EXPECT_EQ(at(1, 254, 200), 255) << "the eastern hemisphere in the first half";
    EXPECT_EQ(at(2, 255, 200), 255) << "then the western";
    EXPECT_EQ(at(2, 510, 200), 255);
    EXPECT_EQ(at(1, 511, 200), 255) << "the prime meridian last";

    // Column 100 at row 200 is pure green. With the usual green weight of 0.587, brightness is
    // 0.587 * 255 = 149.7, rounded to 150; passing true gives the complement, 255 - 150 = 105.
    EXPECT_EQ(static_cast<unsigned char>(brightness_plane(image, false)[512 * 200 + 100]), 150);
    EXPECT_EQ(static_cast<unsigned char>(brightness_plane(image, true)[512 * 200 + 100]), 105);
}

TEST(RayTraceMaps, CloudsAreTheCloudyPicturesWayFromTheGroundToWhite)
{
    // Two ground greys are used so that cloud must be measured against the ground under it, not as
    // a fixed brightness.
    const DecodedImage ground =
        picture(512, 256, [](int x, int, int, int) -> UInt32 { return x < 256 ? 0x202020 : 0x808080; });
    const DecodedImage cloudy = picture(512, 256, [](int x, int y, int, int) -> UInt32 {
        if (y < 128)
            return x < 256 ? 0x202020 : 0x808080;  // clear
        return 0xFFFFFF;                           // overcast
    });
    const std::string clouds = cloud_plane(cloudy, ground);
    EXPECT_EQ(clouds[512 * 10 + 10], 0);
    EXPECT_EQ(clouds[512 * 10 + 400], 0);
    // White over either grey must give full cloud. Over 0x80 a plain difference would give only
    // 255 - 128 = 127; dividing by the room left up to white, 127 / 127, gives the whole 255.
    EXPECT_EQ(static_cast<unsigned char>(clouds[512 * 200 + 10]), 255);
    EXPECT_EQ(static_cast<unsigned char>(clouds[512 * 200 + 400]), 255);
}

// The mean opacity the renderer's ring table gives between two radii of the profile (km).
class RingProfile : public ::testing::Test {
protected:
    Scratch_program_folder folder;
    Options opt{};
    PlanetType ring{};
    // Set by LoadRing. The tests give the memory back by releasing ring.ring_profile, not through
    // this pointer.
    float* table = nullptr;
    double extent = 0;

    // Writes the profile as a text file into the scratch folder and reads it back through the
    // renderer's own LoadRing, so the tests judge the table the renderer would use. The extent is
    // kept because mean needs it to turn kilometres into table positions.
    void load(const char* name, double extent_km, const std::vector<Ring_record>& records)
    {
        extent = extent_km;
        folder.put(std::string("data3/textmaps/") + name + ".dat", ring_profile_text(extent_km, records));
        InitPlanet(&ring);
        ring.ring_outer = 1000;
        // The map name is a colon path without extension; it must match the folder and name under
        // which the .dat file was just put.
        std::snprintf(ring.ring_map, sizeof ring.ring_map, ":data3:textmaps:%s", name);
        ASSERT_EQ(LoadRing(&ring, &opt, &table), 0) << opt.message;
    }
    void TearDown() override { sw_release_handle(ring.ring_profile); }
    // The table holds running sums of opacity, so the difference of two entries divided by the
    // number of steps between them is the mean over that span. Both radii must lie within 0 to
    // extent, and they must be far enough apart to reach different entries, or the division is by
    // zero.
    double mean(double from_km, double to_km) const
    {
        // Entries 0 to 3999 cover 0 to extent evenly. For Saturn one step is 136775 / 3999 = 34.2
        // km, so the Encke gap from 133450 to 133720 km becomes entries 3901 to 3909, a mean over
        // 8 steps.
        const int a = int(from_km / extent * 3999), b = int(to_km / extent * 3999);
        return (table[b] - table[a]) / (b - a);
    }
};

TEST_F(RingProfile, SaturnsRingsAndTheirGapsWhereThePublishedProfilePutsThem)
{
    load("satring", 136775, saturn_rings());
    const double limit = 0.35;  // what the renderer leaves out
    EXPECT_LT(mean(76000, 90000), limit) << "the C ring, faint";
    EXPECT_GT(mean(100000, 115000), 0.75) << "the B ring, densest";
    EXPECT_LT(mean(118300, 120800), 0.15) << "the Cassini division";
    EXPECT_GT(mean(123000, 133000), limit) << "the A ring";
    EXPECT_LT(mean(123000, 133000), mean(100000, 115000));
    EXPECT_LT(mean(133450, 133720), 0.06) << "the Encke gap";
    EXPECT_LT(mean(10000, 74000), 1e-6) << "nothing inside the C ring";
}

TEST_F(RingProfile, UranusShowsOnlyItsEpsilonRingAndNeptunesRingsAreFaint)
{
    load("uraring", 51200, uranus_rings());
    // A step is 12.8 km here, so this narrow band spans just entries 3993 to 3997. Shifting the
    // ring by a few steps would show.
    EXPECT_GT(mean(51125, 51175), 0.5) << "the epsilon ring";
    EXPECT_LT(mean(49000, 51050), 0.05);
    // The second load reuses the same ring record, so the first profile is released here; TearDown
    // releases the second.
    sw_release_handle(ring.ring_profile);
    load("neptring", 63000, neptune_rings());
    EXPECT_LT(mean(40000, 63000), 0.01);
    // The last entry is the total over the whole profile. An empty profile would pass the
    // faintness check above, and this one rules it out.
    EXPECT_GT(table[3999], 0.0f);
}

TEST(RayTraceMaps, TheFlareKernelStartsWithThePixelAndGoesStrongestFirst)
{
    std::istringstream in(flare_text());
    int count = 0;
    ASSERT_TRUE(in >> count);
    EXPECT_GT(count, 1);
    EXPECT_LE(count, 2000);
    // Starts above the first weight of 1.0, so the descending check holds for the first entry and
    // then compares each weight with the one before it.
    double last = 2;
    for (int k = 0; k < count; ++k) {
        int dx = 0, dy = 0;
        double weight = 0;
        ASSERT_TRUE(in >> dx >> dy >> weight) << k;
        if (k == 0) {
            EXPECT_EQ(dx, 0);
            EXPECT_EQ(dy, 0);
            EXPECT_DOUBLE_EQ(weight, 1.0);
        }
        EXPECT_LE(weight, last) << k;
        last = weight;
    }
    // Once the announced number of entries is read, nothing but white space may follow, which
    // proves the count in the text is exact.
    std::string rest;
    EXPECT_FALSE(in >> rest);
}

TEST(RayTraceMaps, TheBuiltDataHoldEveryMapAndProfileTheSceneNames)
{
    const fs::path textmaps = fs::path(VANTREL_BINARY_DIR) / "data3/textmaps";
    if (!fs::exists(fs::path(VANTREL_BINARY_DIR) / "data1/ic_stars/ic_stars.bin"))
        GTEST_SKIP() << "no data folders in " << VANTREL_BINARY_DIR << " (run ./build.sh test)";
    Options opt{};
    // Builds the scene's list of bodies, so the names checked below come from the scene itself and
    // a body added there is covered without touching this test.
    sw_SolarInit(64, 64, &opt, Sw_init_options | Sw_init_bodies);
    // Keeps what follows the last colon and adds the extension: ":earthc" with ".r" becomes
    // earthc.r in textmaps. A name without a colon is kept whole, since npos + 1 wraps to 0.
    auto file = [&](const char* colon_base, const char* extension) {
        std::string base = colon_base;
        return textmaps / (base.substr(base.rfind(':') + 1) + extension);
    };
    std::vector<fs::path> wanted = {file(":venus_nc", ".r"), file(":earthc", ".r"), file(":earthc", ".g"),
                                    file(":earthc", ".b"), textmaps / "flare.dat"};
    for (ObjectType* node = SolarSystem; node; node = node->next) {
        const PlanetType& p = *node->planet;
        for (const char* e : {".r", ".g", ".b"})
            if (p.surface_map[0])
                wanted.push_back(file(p.surface_map, e));
        if (p.bump_map[0])
            wanted.push_back(file(p.bump_map, ".w"));
        if (p.ring_map[0])
            wanted.push_back(file(p.ring_map, ".dat"));
    }
    // Five paths are listed by hand, so at least 35 must come from the bodies. A scene list that
    // came out empty would otherwise pass unnoticed.
    EXPECT_GE(wanted.size(), 40u);
    for (const fs::path& path : wanted) {
        ASSERT_TRUE(fs::exists(path)) << path;
        if (path.extension() != ".dat") {
            // 131072 is 512 * 256, one byte a sample. The .dat files are text of varying length,
            // so only their presence is checked.
            EXPECT_EQ(fs::file_size(path), 131072u) << path;
        }
    }
}

}  // namespace
