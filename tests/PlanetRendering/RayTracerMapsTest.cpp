// The ray tracer's map planes and ring tables read from files made here, the tables checked
// against sums of the profile's own piecewise-linear opacity.

#include "PlanetRendering/SW_MAPS.h"

#include "Support/ScratchProgramFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

// Each test writes small map or ring files into a scratch folder, names them in one PlanetType and
// reads them back through LoadImages or LoadRing. Names use colons and carry no suffix:
// ":data3:textmaps:s" reaches the files put as s.r, s.g and s.b. SetUp fills the options and the
// body afresh, and the helpers load and ring_table work on that shared pair. Surface and cloud
// planes last for one pass, while the relief plane and the ring table stay with the body until
// their handles are released.
class RayTracerMaps : public ::testing::Test {
protected:
    Scratch_program_folder folder;
    Options opt{};
    PlanetType body{};

    void SetUp() override
    {
        sw_SolarInit(64, 64, &opt, Sw_init_options);
        InitPlanet(&body);
    }
    void TearDown() override
    {
        // sw_free_planet keeps the relief plane for the next pass, so that handle and the ring
        // table's need their own release here.
        sw_free_planet(&body);
        sw_release_handle(body.bump_plane);
        sw_release_handle(body.ring_profile);
    }
    void put(const std::string& name, const std::string& bytes) { folder.put("data3/textmaps/" + name, bytes); }
    void remove(const std::string& name) { std::filesystem::remove(folder.root / "data3/textmaps" / name); }

    // Loads the ring profile `text` for a body with rings; the table or null.
    float* ring_table(const std::string& text)
    {
        put("ring.dat", text);
        std::strcpy(body.ring_map, ":data3:textmaps:ring");
        // A nonzero outer radius is what makes LoadRing look for the file at all.
        body.ring_outer = 1000;
        float* t = nullptr;
        return LoadRing(&body, &opt, &t) == 0 ? t : nullptr;
    }

    // LoadRing hands back a table the body already holds without opening the file, so a test must
    // call this before it loads a second profile text.
    void forget_ring() { sw_release_handle(body.ring_profile); }

    struct Planes {
        // All start null, so a pointer still null after load means that its map was left out.
        unsigned char *sr = nullptr, *sg = nullptr, *sb = nullptr, *cr = nullptr, *cg = nullptr, *cb = nullptr,
                      *bump = nullptr;
    };
    long load(Planes& p) { return LoadImages(&body, &opt, &p.sr, &p.sg, &p.sb, &p.cr, &p.cg, &p.cb, &p.bump); }
};

std::string plane_of(unsigned char v)
{
    return std::string(Map_bytes, static_cast<char>(v));
}

TEST_F(RayTracerMaps, PlanesAreReadAndShortFilesRepeatTheirLastByte)
{
    put("s.r", plane_of(10));
    // Three bytes for a whole plane: indices 0 to 2 hold 1, 2, 3, and everything from index 3 to
    // the end must hold 3.
    put("s.g", "\x01\x02\x03");
    // The four bytes past the plane's size must not show: the last entry stays 30.
    put("s.b", plane_of(30) + "tail");
    // An empty file has no last byte to repeat; its plane reads as 0 and the load still succeeds.
    put("c.r", "");
    put("c.g", plane_of(50));
    put("c.b", plane_of(60));
    put("h.w", plane_of(70));
    std::strcpy(body.surface_map, ":data3:textmaps:s");
    std::strcpy(body.cloud_map, ":data3:textmaps:c");
    std::strcpy(body.bump_map, ":data3:textmaps:h");
    body.bump_scale = 0.5;

    Planes p;
    ASSERT_EQ(load(p), 0) << opt.message;
    ASSERT_TRUE(p.sr && p.sg && p.sb && p.cr && p.cg && p.cb && p.bump);
    EXPECT_EQ(p.sr[Map_bytes - 1], 10);
    EXPECT_EQ(p.sg[0], 1);
    EXPECT_EQ(p.sg[2], 3);
    EXPECT_EQ(p.sg[3], 3);
    EXPECT_EQ(p.sg[Map_bytes - 1], 3);
    EXPECT_EQ(p.sb[Map_bytes - 1], 30);
    EXPECT_EQ(p.cr[Map_bytes / 2], 0);
    EXPECT_EQ(p.bump[123], 70);
    EXPECT_EQ(opt.status, Sw_ready);
}

TEST_F(RayTracerMaps, MapsLeftOutByNameSwitchOrScale)
{
    // The named files exist, so a null plane below comes from the name, switch or scale and not
    // from a failed open.
    put("h.w", plane_of(70));
    put("s.r", plane_of(1));
    put("s.g", plane_of(1));
    put("s.b", plane_of(1));
    struct Case {
        const char* what;
        const char* surface;
        int surface_on;
        const char* relief;
        double bump_scale;
        int bump_on;
    };
    const Case cases[] = {
        {"no names", "", 1, "", 0.5, 1},
        {"surface switch off", ":data3:textmaps:s", 0, "", 0.5, 1},
        {"relief scale 0", "", 1, ":data3:textmaps:h", 0.0, 1},
        {"relief switch off", "", 1, ":data3:textmaps:h", 0.5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InitPlanet(&body);
        std::strcpy(body.surface_map, c.surface);
        std::strcpy(body.bump_map, c.relief);
        body.bump_scale = c.bump_scale;
        // The options are not reset between rounds, so each case sets both switches; otherwise a 0
        // would carry over into the next one.
        opt.surface_on = c.surface_on;
        opt.bump_on = c.bump_on;
        Planes p;
        EXPECT_EQ(load(p), 0);
        EXPECT_EQ(p.sr, nullptr);
        EXPECT_EQ(p.cr, nullptr);
        EXPECT_EQ(p.bump, nullptr);
        EXPECT_EQ(body.bump_plane, nullptr);
    }
}

TEST_F(RayTracerMaps, ReliefStaysWithTheBodyWhileSurfacesAreReadEachPass)
{
    put("s.r", plane_of(1));
    put("s.g", plane_of(2));
    put("s.b", plane_of(3));
    put("h.w", plane_of(9));
    std::strcpy(body.surface_map, ":data3:textmaps:s");
    std::strcpy(body.bump_map, ":data3:textmaps:h");
    body.bump_scale = 0.4;
    Planes first;
    ASSERT_EQ(load(first), 0);
    sw_free_planet(&body);

    // With its file gone, the relief can only come from the plane kept in the body.
    remove("h.w");
    Planes second;
    ASSERT_EQ(load(second), 0);
    EXPECT_EQ(second.bump[0], 9);
    sw_free_planet(&body);

    // The red file is still there, so the failure on green must also leave no red plane behind.
    remove("s.g");
    Planes third;
    EXPECT_EQ(load(third), 1);
    EXPECT_EQ(opt.status, Sw_error);
    EXPECT_EQ(std::string(opt.message), "Cannot open surface file for planet! (:data3:textmaps:s.g)");
    for (Handle h : body.surface_planes)
        EXPECT_EQ(h, nullptr);
}

TEST_F(RayTracerMaps, MissingCloudAndReliefFilesAreNamed)
{
    std::strcpy(body.cloud_map, ":data3:textmaps:none");
    Planes p;
    EXPECT_EQ(load(p), 1);
    EXPECT_EQ(std::string(opt.message), "Cannot open cloud file for planet! (:data3:textmaps:none.r)");

    // Clears the cloud name, so that the second failure is the relief's own.
    InitPlanet(&body);
    std::strcpy(body.bump_map, ":data3:textmaps:none");
    body.bump_scale = 1;
    Planes q;
    EXPECT_EQ(load(q), 1);
    EXPECT_EQ(std::string(opt.message), "Cannot open bump file for planet! (:data3:textmaps:none.w)");
    EXPECT_EQ(body.bump_plane, nullptr);
    EXPECT_EQ(q.bump, nullptr);
}

TEST_F(RayTracerMaps, UniformProfileSumsItsOpacity)
{
    // The first line gives the extent and the divisor, the others radius, opacity and scatter.
    // Entry i lies at radius 100 * i / 3999 and holds the running sum of opacity over divisor, so
    // t[2000] is about 1000.
    const float* t = ring_table("100 1\n0 0.5 0\n200 0.5 0\n");
    ASSERT_NE(t, nullptr);
    for (int i : {0, 1, 2000, 3999})
        EXPECT_NEAR(t[i], 0.5 * i, 1e-3 * (1 + i)) << i;
    EXPECT_EQ(t[4000], t[3999]);
}

TEST_F(RayTracerMaps, ProfileEndingBeforeItsExtentKeepsItsLastRecord)
{
    // Opacity rises from 0 at radius 0 to 1 at 10, then the file ends; the extent is 100.
    const float* t = ring_table("100 2\n0 0 0\n10 1 0\n");
    ASSERT_NE(t, nullptr);
    double sum = 0;
    for (int i = 1; i <= 3999; ++i) {
        const double x = 100.0 * i / 3999;
        // Entry 399 lies at radius 9.98 and adds 0.998 / 2; entry 400 lies at 10.0025, past the
        // last record, and adds 1 / 2 like all after it.
        sum += (x < 10 ? x / 10 : 1.0) / 2;
    }
    EXPECT_NEAR(t[3999], sum, 1e-3 * sum);
    EXPECT_EQ(t[4000], t[3999]);

    forget_ring();
    // A header with no records is no error: the sum just stays 0.
    const float* none = ring_table("100 1\n");
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none[3999], 0);
}

TEST_F(RayTracerMaps, CloseRecordsAreSkippedAndAZeroDivisorIsTiny)
{
    // Extent 3999: entry i lies at radius i.  Radius 1 falls between the records at 0.4 and 2.
    const float* t = ring_table("3999 0\n0 0 0\n0.2 5 0\n0.4 9 0\n2 1 0\n5000 1 0\n");
    ASSERT_NE(t, nullptr);
    // Gives 9 - 8 * 0.6 / 1.6 = 6, so the record at 0.2 plays no part. The divisor 0 acts as 1e-7,
    // which makes t[1] about 6e7.
    const double a1 = 9 + (1 - 9) * (1 - 0.4) / (2 - 0.4);
    EXPECT_NEAR(t[1], a1 / 1e-7, 1e-6 * a1 / 1e-7);
    EXPECT_NEAR(t[3] - t[2], 1 / 1e-7, 1e-5 / 1e-7);
}

TEST_F(RayTracerMaps, ScatterAddsAFineTextureThatAveragesOut)
{
    const float* t = ring_table("100 1\n0 0 0.25\n200 0 0.25\n");
    ASSERT_NE(t, nullptr);
    double largest = 0;
    for (int i = 1; i <= 3999; ++i) {
        const double step = t[i] - t[i - 1];
        // With opacity 0 a step holds scatter alone, which may have either sign but never exceeds
        // 0.25 in size.
        EXPECT_LE(std::abs(step), 0.25 + 1e-6);
        largest = std::max(largest, std::abs(step));
    }
    EXPECT_GT(largest, 0.2);
    // The bound is about 10, where steps all of one sign could reach about 1000.
    EXPECT_LT(std::abs(t[3999]), 0.01 * 0.25 * 3999);
}

TEST_F(RayTracerMaps, RingTableIsReadOnceAndOnlyForABodyWithRings)
{
    float* t = ring_table("100 1\n0 1 0\n200 1 0\n");
    ASSERT_NE(t, nullptr);
    remove("ring.dat");
    float* again = nullptr;
    EXPECT_EQ(LoadRing(&body, &opt, &again), 0);
    EXPECT_EQ(again, t);

    PlanetType plain{};
    InitPlanet(&plain);
    std::strcpy(plain.ring_map, ":data3:textmaps:missing");
    // Starts as a known pointer, so the check below shows that a body without rings leaves the
    // output alone, even though its file is missing.
    float* untouched = t;
    EXPECT_EQ(LoadRing(&plain, &opt, &untouched), 0);
    EXPECT_EQ(untouched, t);
    EXPECT_EQ(plain.ring_profile, nullptr);

    plain.ring_outer = 10;
    EXPECT_EQ(LoadRing(&plain, &opt, &untouched), 1);
    EXPECT_EQ(opt.status, Sw_error);
    EXPECT_EQ(std::string(opt.message), "Cannot open ring file for planet! (:data3:textmaps:missing.dat)");
    EXPECT_EQ(plain.ring_profile, nullptr);
}

}  // namespace
