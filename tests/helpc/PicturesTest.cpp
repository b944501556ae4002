// The help's pictures: a part of a screenshot scaled down by averaging, the diagram of the inner
// planets, and the picture file the program reads (a 512-byte header, then the picture: its size
// and frame, then the image).
#include "helpc/Pictures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

DecodedImage image_of(int width, int height, UInt32 (*colour)(int x, int y))
{
    DecodedImage image;
    image.width = width;
    image.height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.pixels.push_back(colour(x, y));
    return image;
}

UInt32 at(const DecodedImage& image, int x, int y)
{
    return image.pixels[size_t(y * image.width + x)];
}

TEST(HelpPictures, APartIsScaledByAveragingAndClippedToThePicture)
{
    // Columns alternately black and white: two of them average to grey.
    const DecodedImage stripes = image_of(8, 4, [](int x, int) { return x % 2 ? 0xFFFFFFu : 0u; });
    const DecodedImage half = ScaledPart(stripes, Rect{0, 0, 4, 8}, 4);
    ASSERT_EQ(half.width, 4);
    ASSERT_EQ(half.height, 2);
    EXPECT_EQ(at(half, 0, 0), 0x808080u);
    EXPECT_EQ(at(half, 3, 1), 0x808080u);

    const DecodedImage clipped = ScaledPart(stripes, Rect{-5, 4, 40, 6}, 2);
    EXPECT_EQ(clipped.width, 2);
    EXPECT_EQ(clipped.height, 4) << "the part within the picture: 2 x 4 pixels";
    EXPECT_EQ(at(clipped, 0, 0), 0u);
    EXPECT_EQ(at(clipped, 1, 0), 0xFFFFFFu);
    EXPECT_TRUE(ScaledPart(stripes, Rect{10, 10, 20, 20}, 4).pixels.empty()) << "a part outside the picture";
}

TEST(HelpPictures, TheInnerPlanetsDiagramShowsTheSunAndTheOrbitsOnTheSky)
{
    const DecodedImage diagram = InnerPlanetsDiagram(200);
    ASSERT_EQ(diagram.width, 200);
    ASSERT_EQ(diagram.height, 200);
    const UInt32 sun = at(diagram, 100, 100), sky = at(diagram, 2, 2);
    EXPECT_GT(sun >> 16, 200u) << "a yellow Sun at the centre";
    EXPECT_LT(sky >> 16, 40u) << "on the dark sky";
    // Mars's orbit, to scale the largest, passes 8 pixels inside the edge straight below the Sun.
    EXPECT_NE(at(diagram, 100, 192), sky);
    EXPECT_EQ(at(diagram, 100, 197), sky);
}

TEST(HelpPictures, APictureFileIsTheHeadersThenAnImageThatDecodes)
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "vantrel-help-picture.pict";
    std::string message;
    ASSERT_TRUE(WriteHelpPicture(path, InnerPlanetsDiagram(64), &message)) << message;
    std::ifstream in(path, std::ios::binary);
    std::vector<UInt8> bytes{std::istreambuf_iterator<char>(in), {}};
    std::filesystem::remove(path);
    ASSERT_GT(bytes.size(), 522u);
    EXPECT_EQ(std::vector<UInt8>(bytes.begin(), bytes.begin() + 512), std::vector<UInt8>(512, 0));
    const size_t size = bytes.size() - 512;
    EXPECT_EQ(std::vector<UInt8>(bytes.begin() + 512, bytes.begin() + 522),
              (std::vector<UInt8>{UInt8(size >> 8), UInt8(size), 0, 0, 0, 0, 0, 64, 0, 64}))
        << "the picture's size and its frame, 64 by 64";
    DecodedImage back;
    ASSERT_TRUE(DecodeImage(std::span<const UInt8>(bytes.data() + 522, bytes.size() - 522), &back));
    EXPECT_EQ(back.width, 64);
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".png")) << "no file left beside it";
}

}  // namespace
