// The scan converter: shading and dither of texels, transparency, clipping to the target
// (also beyond 1024 pixels and for spans far past the target's sides) and the vertex shade.

#include "PlanetRendering/VELL_API.h"
#include "PlanetRendering/VELL_POLY.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A target of width x height with guard bytes before and after it.
class PolygonFill : public ::testing::Test {
protected:
    void make_target(long width, long height)
    {
        width_ = width;
        height_ = height;
        memory_.assign(std::size_t(width * height + 2 * Guard), Background);
        DIB_RowBytes = width;
        init_fast_texture(width, height);
    }
    void TearDown() override
    {
        free_bufs();
        DIB_RowBytes = 0;
    }

    void texture(std::vector<std::uint8_t> texels, int w, int h)
    {
        texels_ = std::move(texels);
        slot_.pixels = texels_.data();
        slot_.tex_width = w;
        slot_.tex_height = h;
    }

    // A four-sided polygon (screen points, clockwise from the top left) with one shade.
    void fill(const long (&corners)[4][2], long shade)
    {
        slot_.vertex_count = 5;
        const long uv[4][2] = {
            {0, 0}, {slot_.tex_width, 0}, {slot_.tex_width, slot_.tex_height}, {0, slot_.tex_height}};
        for (int k = 0; k < 5; ++k)
            set_texture_polygon_vertex(&slot_, k, corners[k % 4][0], corners[k % 4][1], uv[k % 4][0], uv[k % 4][1],
                                       shade, height_);
        DoPoly(&slot_, target());
    }

    unsigned char* target() { return memory_.data() + Guard; }
    std::uint8_t at(long x, long y) { return target()[y * width_ + x]; }
    bool guards_intact()
    {
        for (long i = 0; i < Guard; ++i)
            if (memory_[std::size_t(i)] != Background || memory_[memory_.size() - 1 - std::size_t(i)] != Background)
                return false;
        return true;
    }
    long written()
    {
        long n = 0;
        for (long i = 0; i < width_ * height_; ++i)
            n += target()[i] != Background;
        return n;
    }

    static constexpr long Guard = 4096;
    static constexpr std::uint8_t Background = 0xEE;
    long width_ = 0, height_ = 0;
    std::vector<unsigned char> memory_;
    std::vector<std::uint8_t> texels_;
    VELL_POLYGON slot_;
};

}  // namespace

TEST_F(PolygonFill, ShadeScalesTheLevelWithTheDitherDecidingTheFraction)
{
    make_target(64, 64);
    texture(std::vector<std::uint8_t>(16, 0x35), 4, 4);
    const long square[4][2] = {{10, 10}, {40, 10}, {40, 40}, {10, 40}};
    struct Case {
        long shade;
        std::uint8_t below_128, from_128;  // by the pixel's dither threshold
    };
    for (const Case c : {Case{256, 0x35, 0x35}, Case{128, 0x32, 0x33}, Case{-256, 0x30 | 0, 0x30}}) {
        make_target(64, 64);
        fill(square, c.shade);
        ASSERT_GT(written(), 600) << c.shade;
        for (long y = 0; y < 64; ++y)
            for (long x = 0; x < 64; ++x) {
                if (at(x, y) == Background)
                    continue;
                const long screen_y = height_ - y;  // the converter counts rows up from the bottom
                const bool low = ord_tab[screen_y & 3][x & 3] < 128;
                EXPECT_EQ(at(x, y), low ? c.below_128 : c.from_128) << c.shade << " at " << x << "," << y;
            }
    }
}

TEST_F(PolygonFill, RampZeroStaysVisibleInTheDarkAndTexelZeroIsTransparent)
{
    make_target(32, 32);
    texture({0x05, 0x00, 0x05, 0x00}, 2, 2);
    const long square[4][2] = {{4, 4}, {20, 4}, {20, 20}, {4, 20}};
    fill(square, -256);
    long dark = 0, clear = 0;
    for (long y = 4; y <= 20; ++y)
        for (long x = 4; x <= 20; ++x) {
            EXPECT_TRUE(at(x, y) == 0x01 || at(x, y) == Background) << x << "," << y;
            dark += at(x, y) == 0x01;
            clear += at(x, y) == Background;
        }
    EXPECT_GT(dark, 50);
    EXPECT_GT(clear, 50);
}

TEST_F(PolygonFill, FlatAndOffTargetPolygonsWriteNothingOutside)
{
    make_target(48, 48);
    texture(std::vector<std::uint8_t>(4, 0x2F), 2, 2);
    const long flat[4][2] = {{5, 10}, {30, 10}, {40, 10}, {8, 10}};
    fill(flat, 256);
    EXPECT_EQ(written(), 0);
    const long across[4][2] = {{-900, -700}, {900, -650}, {950, 800}, {-800, 700}};
    fill(across, 256);
    EXPECT_EQ(written(), 48 * 47);  // the target's top row counts up from the bottom edge: row 0 is never reached
    EXPECT_TRUE(guards_intact());
}

// A window wider and taller than 1024 pixels: the edge tables grow with the target.
TEST_F(PolygonFill, LargeTargetsAreFilledWhole)
{
    make_target(1600, 1200);
    texture(std::vector<std::uint8_t>(4, 0x47), 2, 2);
    const long all[4][2] = {{-10, -10}, {1610, -10}, {1610, 1210}, {-10, 1210}};
    fill(all, 256);
    EXPECT_EQ(at(1599, 1199), 0x47);
    EXPECT_EQ(at(1, 1), 0x47);
    EXPECT_TRUE(guards_intact());
}

// A facet of a globe far larger than the window reaches thousands of pixels past its sides:
// the texture stays where the facet puts it.  The quad's left texel covers x < -1000, its right
// texel the rest, so the whole target shows the right one.
TEST_F(PolygonFill, SpansFarPastTheSidesKeepTheirTexture)
{
    make_target(100, 20);
    texture({0x21, 0x42, 0x21, 0x42}, 2, 2);
    const long wide[4][2] = {{-3000, 0}, {1000, 0}, {1000, 20}, {-3000, 20}};
    fill(wide, 256);
    for (const long x : {0L, 50L, 99L})
        EXPECT_EQ(at(x, 10), 0x42) << x;
    EXPECT_TRUE(guards_intact());
}

TEST(ShadeVec, CosineOfTheLightAngle)
{
    const Double_point_str centre{10, 10, 10};
    const Double_point_str light{10, 110, 10};
    struct Case {
        Double_point_str normal;
        long soft;
        long shade;
    };
    for (const Case c :
         {Case{{0, 5, 0}, 0, 256}, Case{{3, 0, 0}, 0, 0}, Case{{0, -1, 0}, 0, -256},
          Case{{std::sqrt(15.0), 1, 0}, 1, 128}, Case{{std::sqrt(15.0), -1, 0}, 1, -128}, Case{{1, 1, 0}, 0, 181}})
        EXPECT_EQ(shade_vec(&centre, &c.normal, &light, c.soft), c.shade) << c.normal.x << " " << c.normal.y;
}
