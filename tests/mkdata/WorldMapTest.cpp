// The world map of the location window: the Earth picture averaged down to one pixel a degree,
// the east and west halves where they were, stored as 'PICT' 505 with its frame.
#include "mkdata/WorldMap.h"
#include "mkdata/Format.h"

#include "Toolbox/ImageDecoding.h"
#include "Toolbox/PngWriter.h"
#include "Toolbox/ResourceFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace {

// A 720 x 360 picture: the western hemisphere (left half) blue, the eastern green, with a red
// band across the top eighth.
std::string two_halves_png()
{
    std::vector<UInt32> pixels(720 * 360);
    for (int y = 0; y < 360; ++y)
        for (int x = 0; x < 720; ++x)
            pixels[size_t(y * 720 + x)] = y < 45 ? 0xFF0000 : x < 360 ? 0x0000FF : 0x00FF00;
    const std::string path = (std::filesystem::temp_directory_path() / "vantrel-worldmap-test.png").string();
    std::string message, bytes;
    EXPECT_TRUE(WritePNG(path, pixels.data(), 720, 360, &message)) << message;
    EXPECT_TRUE(read_file(path, &bytes));
    std::filesystem::remove(path);
    return bytes;
}

TEST(WorldMap, ThePictureIsAveragedToOnePixelADegreeAndStoredAsPict505)
{
    Report report;
    const std::string png = world_map_png(two_halves_png(), report);
    ASSERT_TRUE(report.ok()) << report.errors.front();
    DecodedImage map;
    ASSERT_TRUE(DecodeImage(std::span<const UInt8>(reinterpret_cast<const UInt8*>(png.data()), png.size()), &map));
    ASSERT_EQ(map.width, 360);
    ASSERT_EQ(map.height, 180);
    EXPECT_EQ(map.pixels[size_t(10 * 360 + 100)], 0xFF0000u) << "the band at the top";
    EXPECT_EQ(map.pixels[size_t(100 * 360 + 100)], 0x0000FFu) << "west on the left";
    EXPECT_EQ(map.pixels[size_t(100 * 360 + 300)], 0x00FF00u) << "east on the right";

    const std::string file = world_map_resources(png, report);
    std::vector<ResourceRecord> records;
    ASSERT_TRUE(DecodeResourceFile(std::vector<UInt8>(file.begin(), file.end()), records));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].type, FourCC("PICT"));
    EXPECT_EQ(records[0].id, 505);
    const std::vector<UInt8>& data = records[0].data;
    ASSERT_GT(data.size(), 10u);
    EXPECT_EQ(data[6] << 8 | data[7], 180) << "the frame's bottom";
    EXPECT_EQ(data[8] << 8 | data[9], 360) << "the frame's right";
    EXPECT_EQ(std::string(data.begin() + 10, data.end()), png);
}

TEST(WorldMap, APictureThatIsNotOneIsReported)
{
    Report report;
    EXPECT_TRUE(world_map_png("not a picture", report).empty());
    EXPECT_FALSE(report.ok());
}

}  // namespace
