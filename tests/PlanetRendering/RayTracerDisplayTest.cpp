// The ray tracer's picture on the screen: the median cut of its colours (count, order, the
// box chosen and the side split) and the display into a 32-bit back buffer, black left out and
// the corner pixels never drawn, with the palette installed only on a screen of 256 colours.

#include "PlanetRendering/MEDIAN.h"
#include "PlanetRendering/SW_DISPLAY.h"

#include "MacSrc/GRAPHICS.h"
#include "MacSrc/STUBS_WINCALLS.h"
#include "Toolbox/QDOffscreen.h"
#include "Toolbox/Toolbox.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_GUI.h"
#include "WindowSystem/GUIMISCX_SURFACES.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

namespace {

// Three byte planes of a picture from a function of the pixel.
struct Picture {
    long width, height;
    Handle planes[3];

    template <typename Colour>
    Picture(long w, long h, Colour colour) : width(w), height(h)
    {
        for (Handle& p : planes)
            p = GlobalAlloc(0, w * h);
        for (long y = 0; y < h; ++y)
            for (long x = 0; x < w; ++x) {
                const RGBColor c = colour(x, y);
                (*planes[0])[x + w * y] = static_cast<char>(c.red);
                (*planes[1])[x + w * y] = static_cast<char>(c.green);
                (*planes[2])[x + w * y] = static_cast<char>(c.blue);
            }
    }
    ~Picture()
    {
        for (Handle& p : planes)
            sw_release_handle(p);
    }
    IMAGE_COLOR_DATA data() const { return {width, height, planes[0], planes[1], planes[2]}; }
    std::vector<RGBColor> cut(long n) const
    {
        std::vector<RGBColor> palette(static_cast<size_t>(n));
        const IMAGE_COLOR_DATA d = data();
        palette.resize(static_cast<size_t>(median_cut(&d, n, palette.data())));
        return palette;
    }
};

bool same(const RGBColor& a, const RGBColor& b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

TEST(RayTracerMedianCut, FewColoursGiveOneBoxEachAndKeepTheirOrder)
{
    // 100 colours, each a distinct 15-bit key, in bands of different sizes.
    const Picture picture(100, 20, [](long x, long y) {
        return RGBColor{static_cast<unsigned short>(8 * (x % 32)), static_cast<unsigned short>(8 * (x / 32)),
                        static_cast<unsigned short>(y < 10 ? 16 : 16)};
    });
    const std::vector<RGBColor> palette = picture.cut(160);
    ASSERT_EQ(palette.size(), 100u);
    std::set<std::uint32_t> keys;
    for (const RGBColor& c : palette)
        keys.insert(colour_key(c.red, c.green, c.blue));
    EXPECT_EQ(keys.size(), 100u);
    // Every colour of the picture is exactly in the palette.
    for (long x = 0; x < 100; ++x) {
        const RGBColor want{static_cast<unsigned short>(8 * (x % 32)), static_cast<unsigned short>(8 * (x / 32)), 16};
        EXPECT_TRUE(std::any_of(palette.begin(), palette.end(), [&](const RGBColor& c) { return same(c, want); })) << x;
    }
}

TEST(RayTracerMedianCut, AGradientKeepsItsOrder)
{
    // A red ramp over 256 columns and a blue ramp down 64 rows: 32 x 8 keys, more than 16.
    const Picture picture(256, 64, [](long x, long y) {
        return RGBColor{static_cast<unsigned short>(x), 40, static_cast<unsigned short>(4 * y)};
    });
    const std::vector<RGBColor> palette = picture.cut(16);
    ASSERT_EQ(palette.size(), 16u);
    // The nearest palette colour of each column of the red ramp never goes back.
    auto nearest = [&](int red, int blue) {
        long best = 0, best_d = 1L << 30;
        for (size_t k = 0; k < palette.size(); ++k) {
            const long dr = palette[k].red - red, db = palette[k].blue - blue, dg = palette[k].green - 40;
            const long d = dr * dr + db * db + dg * dg;
            if (d < best_d) {
                best_d = d;
                best = static_cast<long>(k);
            }
        }
        return palette[static_cast<size_t>(best)];
    };
    for (int blue : {0, 124, 248}) {
        int last_red = -1;
        for (int red = 0; red < 256; red += 8) {
            const int r = nearest(red, blue).red;
            EXPECT_GE(r, last_red) << "red " << red << " blue " << blue;
            last_red = r;
        }
    }
}

TEST(RayTracerMedianCut, BoxChoiceSideAndSplitOfTwoKeys)
{
    // Two keys counted 1 and 100 split into one box each, whatever their counts.
    const Picture two(101, 1, [](long x, long) { return x == 0 ? RGBColor{8, 8, 8} : RGBColor{200, 8, 8}; });
    const std::vector<RGBColor> palette = two.cut(4);
    ASSERT_EQ(palette.size(), 2u);
    EXPECT_TRUE(same(palette[0], RGBColor{8, 8, 8}) || same(palette[1], RGBColor{8, 8, 8}));

    // Equal extents on all three sides: the box is split along blue.
    std::vector<std::int32_t> list = {static_cast<std::int32_t>(colour_key(0, 248, 0)),
                                      static_cast<std::int32_t>(colour_key(248, 0, 248)),
                                      static_cast<std::int32_t>(colour_key(0, 0, 0))};
    CUBE_T box{0, 2, 3, 0, 0, 0, 0, 0, 0, 0};
    Shrink(&box, list.data());
    EXPECT_EQ(box.rmax - box.rmin, 248);
    EXPECT_EQ(box.gmax - box.gmin, 248);
    EXPECT_EQ(box.bmax - box.bmin, 248);
    // Red (once), green (once) and blue (twice): sorted by blue, half the count is reached with
    // red and green, so blue stands alone in the second box.  Sorted by red or green it could not.
    const Picture cube(4, 1, [](long x, long) {
        return x == 0 ? RGBColor{248, 0, 0} : x == 1 ? RGBColor{0, 248, 0} : RGBColor{0, 0, 248};
    });
    const std::vector<RGBColor> halves = cube.cut(2);
    ASSERT_EQ(halves.size(), 2u);
    EXPECT_TRUE(same(halves[1], RGBColor{0, 0, 248}));
    EXPECT_TRUE(same(halves[0], RGBColor{124, 124, 0}));
}

class RayTracerDisplay : public ::testing::Test {
protected:
    static constexpr short Width = 40, Height = 30;
    Options opt{};
    GWorldPtr world = nullptr;
    windows_str record{};

    void SetUp() override
    {
        ASSERT_TRUE(ToolboxStartHeadless(640, 480));
        gOffColors = NewColorTable(255);
        Rect bounds{0, 0, Height, Width};
        ASSERT_EQ(NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0), noErr);
        record.port = world;
        record.open = 1;
        Windows[2] = &record;
        const RGBColor grey{0x4040, 0x4040, 0x4040};
        clear_windowX(2, &grey, nullptr);
        opt.width = Width;
        opt.height = Height;
        SolarOptions = &opt;
        for (Handle* h : {&opt.red_plane, &opt.green_plane, &opt.blue_plane}) {
            *h = GlobalAlloc(0, Width * Height);
            std::memset(**h, 0, Width * Height);
        }
    }
    void TearDown() override
    {
        Device_depth = 0;
        SolarOptions = nullptr;
        for (Handle* h : {&opt.red_plane, &opt.green_plane, &opt.blue_plane})
            sw_release_handle(*h);
        Windows[2] = nullptr;
        DisposeGWorld(world);
        DisposeCTable(gOffColors);
        gOffColors = nullptr;
        std::string message;
        ToolboxStop(&message);
    }
    void put(long x, long y, unsigned char r, unsigned char g, unsigned char b)
    {
        (*opt.red_plane)[x + Width * y] = static_cast<char>(r);
        (*opt.green_plane)[x + Width * y] = static_cast<char>(g);
        (*opt.blue_plane)[x + Width * y] = static_cast<char>(b);
    }
    long pixel(long x, long y)
    {
        SetGWorld(world, nullptr);
        RGBColor c{};
        GetCPixel(static_cast<short>(x), static_cast<short>(y), &c);
        return (c.red >> 8) << 16 | (c.green >> 8) << 8 | (c.blue >> 8);
    }
};

TEST_F(RayTracerDisplay, BlackIsLeftOutAndTheCornersAreNeverDrawn)
{
    const long sky = pixel(5, 5);
    put(10, 10, 255, 0, 0);
    put(11, 10, 0, 0, 1);
    put(0, 0, 255, 255, 255);
    put(Width - 1, Height - 1, 255, 255, 255);
    const ColorTable before = **gOffColors;
    sw_DisplayImage(nullptr, nullptr, &opt, 2, 0, 0);
    EXPECT_EQ(pixel(10, 10), 0xFF0000);
    EXPECT_EQ(pixel(11, 10), 0x000001);
    EXPECT_EQ(pixel(5, 5), sky);
    EXPECT_EQ(pixel(0, 0), sky);
    EXPECT_EQ(pixel(Width - 1, Height - 1), sky);
    // The planes are all 0 afterwards, and on a deep screen no colour changed.
    for (Handle h : {opt.red_plane, opt.green_plane, opt.blue_plane})
        for (long k = 0; k < Width * Height; ++k)
            ASSERT_EQ((*h)[k], 0);
    EXPECT_EQ(std::memcmp(&before.ctTable, &(*gOffColors)->ctTable, sizeof before.ctTable), 0);

    // An offset moves the picture; an all-black picture draws nothing.
    put(3, 4, 0, 255, 0);
    sw_DisplayImage(nullptr, nullptr, &opt, 2, 20, 10);
    EXPECT_EQ(pixel(23, 14), 0x00FF00);
    sw_DisplayImage(nullptr, nullptr, &opt, 2, 0, 0);
    EXPECT_EQ(pixel(3, 4), sky);
}

TEST_F(RayTracerDisplay, FewColoursInstallThePicturesPaletteFromEntry64)
{
    Device_depth = 8;
    for (long x = 1; x < 6; ++x)
        put(x, 3, static_cast<unsigned char>(40 * x), 16, 200);
    sw_DisplayImage(nullptr, nullptr, &opt, 2, 0, 0);
    // Black (the undrawn rest) and the five colours: six boxes from entry 64.
    std::set<unsigned> reds;
    for (int k = 64; k < 70; ++k)
        reds.insert((*gOffColors)->ctTable[k].rgb.red / 257);
    EXPECT_EQ(reds, (std::set<unsigned>{0, 40, 80, 120, 160, 200}));
    for (int k = 0; k < 256; ++k)
        ASSERT_EQ((*gOffColors)->ctTable[k].value, k);
    EXPECT_EQ(pixel(2, 3), 0x5010C8);
}

}  // namespace
