// The globes' texture maps: the PCX bytes as the program's reader takes them, the quantising into
// the texture palettes, the turn into the globes' longitudes, and the maps the build wrote.
#include "mkdata/TextureMaps.h"
#include "mkdata/Format.h"

#include "PlanetRendering/VELL_PCX.h"
#include "Support/TempFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::array<TexturePalette, 3> program_palettes()
{
    std::array<TexturePalette, 3> palettes{};
    Report report;
    EXPECT_TRUE(read_texture_palettes(std::string(VANTREL_BINARY_DIR) + "/vantrel.rsrc", &palettes, report));
    return palettes;
}

class TexturePcx : public TempFolders {
protected:
    // Writes the bytes as a texture map and reads them back with the globes' reader.
    std::vector<UInt8> read_back(const std::string& bytes, int width, int height)
    {
        fs::create_directories(program("data3/textmaps"));
        std::ofstream(program("data3/textmaps/t.pcx"), std::ios::binary) << bytes;
        PCX_HEADER header;
        VGA_PAL palette;
        EXPECT_EQ(load_pcx_header(":data3:textmaps:t.pcx", &header, &palette), 1);
        EXPECT_EQ(pcx_width(header), width);
        EXPECT_EQ(pcx_height(header), height);
        std::vector<UInt8> pixels(size_t(width * height));
        EXPECT_EQ(load_pcx(":data3:textmaps:t.pcx", width, height, pixels.data(), &palette), 1);
        return pixels;
    }
};

TEST_F(TexturePcx, TexelsComeBackThroughTheGlobesReader)
{
    // Long runs (over the 63 a run byte holds), runs reaching the row's end, single texels and
    // texels of the run-byte range (0xC0 and above), which must be written as runs of one.
    const int width = 150, height = 3;
    std::vector<UInt8> texels(size_t(width * height));
    for (int x = 0; x < width; ++x) {
        texels[size_t(x)] = 0x35;
        texels[size_t(width + x)] = UInt8(x * 7);
        texels[size_t(2 * width + x)] = x < 70 ? 0xC3 : x % 2 ? 0xFE : 0x01;
    }
    TexturePalette palette{};
    palette[0xC3] = 0x123456;
    const std::string bytes = pcx_bytes(texels, width, height, palette);
    EXPECT_EQ(read_back(bytes, width, height), texels);
    ASSERT_GT(bytes.size(), 768u);
    EXPECT_EQ(bytes.substr(bytes.size() - 769, 1), "\x0C") << "the 256-colour block's marker";
    EXPECT_EQ(bytes.substr(bytes.size() - 768 + 3 * 0xC3, 3), "\x12\x34\x56");
}

TEST(TextureQuantiser, ColoursGoToTheirNearestRampAndLevelNeverToTheClearTexel)
{
    const std::array<TexturePalette, 3> palettes = program_palettes();
    for (const TexturePalette& palette : palettes) {
        TexelQuantiser quantiser(palette);
        for (int i = 1; i < 255; ++i) {
            const UInt32 c = palette[size_t(i)];
            const UInt32 got = palette[quantiser.texel(c)];
            const auto near = [](UInt32 a, UInt32 b, int shift) {
                return std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)) <= 6;
            };
            EXPECT_TRUE(near(c, got, 16) && near(c, got, 8) && near(c, got, 0)) << "entry " << i;
        }
        EXPECT_NE(quantiser.texel(0x000000), 0) << "black is a dark texel, not a clear one";
        EXPECT_NE(quantiser.texel(0xFFFFFF), 255);
    }
    // In palette 0 an ocean blue takes a blue ramp (9 or 10), a desert tan no blue one.
    TexelQuantiser rocky(palettes[0]);
    EXPECT_TRUE((rocky.texel(0x1A3A7A) >> 4) == 9 || (rocky.texel(0x1A3A7A) >> 4) == 10);
    EXPECT_LT(rocky.texel(0xC8A878) >> 4, 9);
}

TEST(TextureOrientation, ThePrimeMeridianGoesToTheLastColumnAndWestLongitudeToTheLeft)
{
    // A source map of 360 columns, one a degree from 180 degrees west (column x shows east
    // longitude x - 179.5); the globes' column u shows west longitude 359 - u (its texel spans
    // the degree below that).
    DecodedImage map;
    map.width = 360;
    map.height = 2;
    map.pixels.resize(720);
    for (int x = 0; x < 360; ++x)
        map.pixels[size_t(x)] = map.pixels[size_t(360 + x)] = UInt32(x);
    const DecodedImage turned = globe_oriented(map);
    const struct {
        double east;  // the source column's longitude
        int column;   // where the globes show it
    } cases[] = {{0.5, 359}, {-0.5, 358}, {90.5, 89}, {-89.5, 269}, {179.5, 178}};
    for (const auto& c : cases) {
        const int source = int(c.east + 179.5);
        EXPECT_EQ(turned.pixels[size_t(c.column)], UInt32(source)) << c.east;
        EXPECT_EQ(turned.pixels[size_t(360 + c.column)], UInt32(source)) << c.east;
    }
}

TEST_F(TexturePcx, TheBuiltMapsServeEveryBodyLevelAndCloudVariant)
{
    const fs::path folder = fs::path(VANTREL_BINARY_DIR) / "data3/textmaps";
    if (!fs::exists(folder))
        GTEST_SKIP() << "no data folders in " << VANTREL_BINARY_DIR << " (run ./build.sh test)";
    std::vector<std::string> names = {"satring", "ee_0_3"};
    for (const char* stub : {"merc", "ven", "erth", "mars", "jup", "sat", "ura", "nept", "plut", "sun", "moon"})
        for (int level = 1; level <= 3; ++level)
            names.push_back(strf("%s_0_%d", stub, level));
    for (const char* stub : {"ven", "erth"})
        for (int level = 1; level <= 3; ++level)
            names.push_back(strf("%s_1_%d", stub, level));
    for (const std::string& name : names) {
        std::string bytes;
        ASSERT_TRUE(read_file((folder / (name + ".pcx")).string(), &bytes)) << name;
        const int width = UInt8(bytes[8]) | UInt8(bytes[9]) << 8, height = UInt8(bytes[10]) | UInt8(bytes[11]) << 8;
        const std::vector<UInt8> texels = read_back(bytes, width + 1, height + 1);
        const size_t clear = size_t(std::count(texels.begin(), texels.end(), 0));
        if (name == "satring") {
            EXPECT_GT(clear, 0u) << "the gaps between the rings are clear";
            EXPECT_LT(clear, texels.size() / 2);
        } else {
            EXPECT_EQ(clear, 0u) << name << ": a globe has no clear texel";
            EXPECT_EQ(width + 1, 2 * (height + 1)) << name;
        }
    }
}

}  // namespace
