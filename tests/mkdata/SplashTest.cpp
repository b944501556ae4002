// The splash screen's pictures: JPEG files of their sizes that decode, the same bytes on every
// build, a dark sky with stars above dark hills.
#include "mkdata/Splash.h"
#include "Toolbox/ImageDecoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>

namespace {

unsigned brightness(std::uint32_t pixel)
{
    return std::max({pixel >> 16 & 0xFF, pixel >> 8 & 0xFF, pixel & 0xFF});
}

}  // namespace

TEST(Splash, EachSizeIsADarkSkyWithStarsAboveDarkHills)
{
    for (const auto& [width, height] : {std::pair{1280, 800}, {800, 600}, {400, 300}}) {
        const std::string jpeg = splash_jpeg(width, height);
        ASSERT_FALSE(jpeg.empty());
        EXPECT_EQ(jpeg, splash_jpeg(width, height)) << "the same bytes on every build";
        DecodedImage image;
        ASSERT_TRUE(DecodeImage(std::span(reinterpret_cast<const UInt8*>(jpeg.data()), jpeg.size()), &image));
        EXPECT_EQ(image.width, width);
        EXPECT_EQ(image.height, height);
        long dark = 0, stars = 0;
        for (std::uint32_t pixel : image.pixels) {
            dark += brightness(pixel) < 60;
            stars += brightness(pixel) > 160;
        }
        EXPECT_GT(dark, long(image.pixels.size()) * 9 / 10) << width;
        EXPECT_GT(stars, 30) << width;
        for (int x = 0; x < width; x += width / 8)  // the hills along the bottom edge
            EXPECT_LT(brightness(image.pixels[size_t(height - 2) * size_t(width) + size_t(x)]), 20u) << x;
    }
    EXPECT_TRUE(splash_jpeg(0, 10).empty());
}
