// The lens flare over small float planes, with kernels written to flare files here.

#include "PlanetRendering/SW_FLARE.h"
#include "PlanetRendering/SW_PLANET.h"

#include "MacSrc/STUBS_WINCALLS.h"
#include "Support/ScratchProgramFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr long W = 8, H = 6;

// Flare works in place on the global planes hRed, hGreen and hBlue, so the fixture allocates them
// afresh for each test and releases them afterwards, with the kernel that Flare leaves in opt.
class RayTracerFlare : public ::testing::Test {
protected:
    Scratch_program_folder folder;
    Options opt{};

    void SetUp() override
    {
        sw_SolarInit(W, H, &opt, Sw_init_options);
        opt.float_planes = 1;
        opt.status = Sw_rendering;
        // The colon path names the same file that kernel() writes as data3/textmaps/flare.dat in
        // the scratch folder.
        opt.flare_file = ":data3:textmaps:flare.dat";
        XRES = W;
        YRES = H;
        for (Handle* h : {&hRed, &hGreen, &hBlue}) {
            *h = GlobalAlloc(0, W * H * sizeof(float));
            // Allocation with flags of 0 asks for no clearing, and a stray value would be
            // scattered like a lit pixel.
            for (long k = 0; k < W * H; ++k)
                plane(*h)[k] = 0;
        }
    }
    void TearDown() override
    {
        for (Handle* h : {&hRed, &hGreen, &hBlue, &opt.flare_kernel})
            sw_release_handle(*h);
    }
    static float* plane(Handle h) { return reinterpret_cast<float*>(*h); }
    float& at(Handle h, long x, long y) { return plane(h)[x + W * y]; }
    void kernel(const std::string& text) { folder.put("data3/textmaps/flare.dat", text); }
};

TEST_F(RayTracerFlare, KernelsScatterEachPixelUntilACopyIsTooFaint)
{
    struct Case {
        const char* what;
        std::string file;
        float source;
        float at_source, right_of_source;
    };
    // A pixel is replaced by its scaled copies, so an empty kernel leaves 0. The 0.001 sample
    // turns a source of 1 into 0.001, which ends the scan before the second sample; a source of 3
    // gives 0.003, which is kept, and the scan goes on to add 3.0 to the right.
    const Case cases[] = {
        {"no samples", "0\n", 1.0f, 0, 0},
        {"identity", "1\n0 0 1.0\n", 0.75f, 0.75f, 0},
        {"identity drops faint values", "1\n0 0 1.0\n", 1.0f / 512, 0, 0},
        {"an offset off the frame adds nothing, the next still applies", "2\n1000 0 1.0\n1 0 0.5\n", 1.0f, 0, 0.5f},
        {"a faint copy ends the scan", "2\n0 0 0.001\n1 0 1.0\n", 1.0f, 0, 0},
        {"a bright pixel passes the faint copy", "2\n0 0 0.001\n1 0 1.0\n", 3.0f, 0.003f, 3.0f},
        {"fewer samples than the count end the kernel", "3\n1 0 0.5\n", 1.0f, 0, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Flare keeps a kernel it has already read, so without this release every case would run
        // with the first one.
        sw_release_handle(opt.flare_kernel);
        kernel(c.file);
        for (Handle h : {hRed, hGreen, hBlue}) {
            for (long k = 0; k < W * H; ++k)
                plane(h)[k] = 0;
            at(h, 2, 3) = c.source;
        }
        ASSERT_EQ(Flare(&opt), 0) << opt.message;
        for (Handle h : {hRed, hGreen, hBlue}) {
            EXPECT_FLOAT_EQ(at(h, 2, 3), c.at_source);
            EXPECT_FLOAT_EQ(at(h, 3, 3), c.right_of_source);
        }
    }
}

TEST_F(RayTracerFlare, OnlyTheFirstTwoThousandSamplesAreRead)
{
    // 2000 samples off the frame, then one that would keep the pixel.
    std::string file = "2500\n";
    for (int k = 0; k < 2000; ++k)
        file += "500 500 1.0\n";
    // Samples off the frame don't end the scan, so only the limit of 2000 keeps this one from
    // restoring the pixel to 1.
    file += "0 0 1.0\n";
    kernel(file);
    at(hRed, 1, 1) = 1;
    ASSERT_EQ(Flare(&opt), 0);
    EXPECT_EQ(at(hRed, 1, 1), 0);
}

TEST_F(RayTracerFlare, KernelIsReadOnceAndOnlyWhenWanted)
{
    at(hRed, 0, 0) = 0.5f;
    opt.flare_on = 0;
    EXPECT_EQ(Flare(&opt), 0);  // no file exists yet
    opt.flare_on = 1;
    opt.float_planes = 0;
    EXPECT_EQ(Flare(&opt), 0);
    EXPECT_EQ(at(hRed, 0, 0), 0.5f);
    EXPECT_EQ(opt.flare_kernel, nullptr);

    opt.float_planes = 1;
    kernel("1\n0 0 2.0\n");
    ASSERT_EQ(Flare(&opt), 0);
    EXPECT_EQ(at(hRed, 0, 0), 1.0f);
    // The new file would blank the plane if it were read. The kept kernel doubles the pixel again
    // instead, from 1.0 to 2.0.
    kernel("0\n");
    ASSERT_EQ(Flare(&opt), 0);
    EXPECT_EQ(at(hRed, 0, 0), 2.0f);
}

TEST_F(RayTracerFlare, MissingOrUnreadableFilesAreErrors)
{
    struct Case {
        const char* file;  // null: no file
        const char* message;
    };
    // The case without a file comes first because a file, once written, stays in the folder for
    // the later cases.
    const Case cases[] = {
        {nullptr, "Cannot open flare file."},
        {"many\n", "Cannot read flare file."},
        {"-3\n0 0 1\n", "Cannot read flare file."},
    };
    for (const Case& c : cases) {
        if (c.file)
            kernel(c.file);
        opt.status = Sw_rendering;
        EXPECT_EQ(Flare(&opt), 1);
        EXPECT_EQ(opt.status, Sw_error);
        EXPECT_STREQ(opt.message, c.message);
        EXPECT_EQ(opt.flare_kernel, nullptr);
    }
    // With a readable kernel in place, the released green plane is what makes the call fail.
    kernel("1\n0 0 1\n");
    opt.status = Sw_rendering;
    sw_release_handle(hGreen);
    EXPECT_EQ(Flare(&opt), 1);
    EXPECT_STREQ(opt.message, "Flare input error");
}

}  // namespace
