// The texture maps: the PCX reader and the choice and loading of each body's map.

#include "GlobeFixture.h"

#include "Catalogues/DamagedFiles.h"
#include "PlanetRendering/VELL_API.h"
#include "PlanetRendering/VELL_PCX.h"
#include "Support/BoxProbe.h"
#include "Support/TempFolders.h"
#include "Toolbox/Resources.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

namespace {

// The defaults describe a valid picture of 4 columns by 2 rows (3 - 0 + 1 by 1 - 0 + 1). A test
// changes just the field it wants refused, so the rest of the header cannot be the cause.
struct Pcx_fields {
    int version = 5, encoding = 1, bits = 8, planes = 1;
    int xmin = 0, ymin = 0, xmax = 3, ymax = 1;
};

// Builds a whole PCX file in memory: 128 header bytes, the encoded rows as given, then the palette
// block. Data passed as a plain literal ends at its first zero byte, so a pixel of value 0 needs a
// std::string built with a length.
std::string pcx(const Pcx_fields& f, const std::string& data)
{
    std::string header(128, '\0');
    header[0] = 10;
    header[1] = char(f.version);
    header[2] = char(f.encoding);
    header[3] = char(f.bits);
    // Words are stored low byte first: 30000 (0x7530) becomes 0x30, 0x75, and -1 becomes 0xFF,
    // 0xFF.
    const auto word = [&](int at, int v) {
        header[at] = char(v & 0xFF);
        header[at + 1] = char((v >> 8) & 0xFF);
    };
    word(4, f.xmin);
    word(6, f.ymin);
    word(8, f.xmax);
    word(10, f.ymax);
    header[65] = char(f.planes);
    // The bytes per row equal the width, which holds for one plane of 8 bits.
    word(66, f.xmax - f.xmin + 1);
    // One mark byte and 256 colours of 3 bytes each; the mark, 12, has to come right before the
    // colours.
    std::string palette(769, '\0');
    palette[0] = 12;
    return header + data + palette;
}

class PcxFiles : public TempFolders {
protected:
    // Writes the bytes under the program folder and returns the same place as the colon-separated
    // path the reader takes. Tests that look maps up by name ignore the result.
    std::string file(const std::string& name, const std::string& bytes)
    {
        put(program("data3/textmaps/" + name), bytes);
        return ":data3:textmaps:" + name;
    }
};

}  // namespace

TEST_F(PcxFiles, RunsAndSinglePixelsDecodeRowByRow)
{
    // A byte with its two top bits set is a run: 0xC4 is 0xC0 + 4, so the next byte, 7, fills the
    // first row. The smaller bytes 1 to 4 are single pixels and fill the second.
    const std::string path = file("t.pcx", pcx({}, "\xC4\x07\x01\x02\x03\x04"));
    PCX_HEADER header;
    VGA_PAL palette;
    ASSERT_EQ(load_pcx_header(path.c_str(), &header, &palette), 1);
    EXPECT_EQ(pcx_width(header), 4);
    EXPECT_EQ(pcx_height(header), 2);
    unsigned char pixels[8] = {};
    ASSERT_EQ(load_pcx(path.c_str(), 4, 2, pixels, &palette), 1);
    const unsigned char expected[8] = {7, 7, 7, 7, 1, 2, 3, 4};
    EXPECT_EQ(std::memcmp(pixels, expected, 8), 0);
}

TEST_F(PcxFiles, RunsAreCutAtTheRowAndRowsThatRunIntoThePaletteAreACutFile)
{
    // A run of 5 in a row of 4: the fifth copy is dropped and the next row starts afresh.
    const std::string path = file("cut.pcx", pcx({}, "\xC5\x09\x01\x02\x03\x04"));
    unsigned char pixels[8] = {};
    VGA_PAL palette;
    ASSERT_EQ(load_pcx(path.c_str(), 4, 2, pixels, &palette), 1);
    EXPECT_EQ(pixels[3], 9);
    EXPECT_EQ(pixels[4], 1);
    EXPECT_EQ(pixels[7], 4);
    // Rows that would take the palette's mark and colours as pixels: the file was cut short.
    EXPECT_EQ(load_pcx(file("short.pcx", pcx({}, "\xC5\x09\x01")).c_str(), 4, 2, pixels, &palette), -1);
    // A palette without its mark before it: cut short as well.
    std::string unmarked = pcx({}, "\x01\x02\x03\x04\x05\x06\x07\x08");
    // The mark stands 769 bytes from the end: here 905 - 769 = 136, just after the header and the
    // 8 pixels.
    unmarked[unmarked.size() - 769] = 0;
    EXPECT_EQ(load_pcx(file("unmarked.pcx", unmarked).c_str(), 4, 2, pixels, &palette), -1);
}

TEST_F(PcxFiles, PicturesOfAnotherKindOrSizeAreRefused)
{
    PCX_HEADER header;
    VGA_PAL palette;
    unsigned char pixels[8];
    struct Case {
        const char* what;
        Pcx_fields fields;
        int result;
    };
    Pcx_fields v3, rle0, bits4, planes3, empty, negative, huge;
    v3.version = 3;
    rle0.encoding = 0;
    bits4.bits = 4;
    planes3.planes = 3;
    // With xmin at 0 this gives -1 - 0 + 1 = 0 columns.
    empty.xmax = -1;
    // 2 - 10 + 1 gives -7 rows.
    negative.ymin = 10, negative.ymax = 2;
    huge.xmax = 30000, huge.ymax = 30000;
    for (const Case& c : {Case{"version 3", v3, -3}, Case{"no run-length", rle0, -3}, Case{"4 bits", bits4, -3},
                          Case{"3 planes", planes3, -3}, Case{"no columns", empty, -3},
                          Case{"negative height", negative, -3}, Case{"a 30001-pixel square", huge, -3}}) {
        const std::string path = file("bad.pcx", pcx(c.fields, "\xC4\x07\x01\x02\x03\x04"));
        // The header reader is told no size, so its -3 comes from the fields alone; load_pcx could
        // also refuse the last three cases for not being 4 by 2.
        EXPECT_EQ(load_pcx_header(path.c_str(), &header, &palette), c.result) << c.what;
        EXPECT_EQ(load_pcx(path.c_str(), 4, 2, pixels, &palette), c.result) << c.what;
    }
    const std::string good = file("good.pcx", pcx({}, "\xC4\x07\x01\x02\x03\x04"));
    EXPECT_EQ(load_pcx(good.c_str(), 5, 2, pixels, &palette), -3);  // not the size asked for
    // 100 bytes are fewer than the 128 of a header, which counts as a cut file (-1), while a file
    // that is not there gives 0.
    const std::string short_header = file("short.pcx", std::string(100, '\x05'));
    EXPECT_EQ(load_pcx_header(short_header.c_str(), &header, &palette), -1);
    EXPECT_EQ(load_pcx_header(":data3:textmaps:none.pcx", &header, &palette), 0);
}

class TextureSlots : public PcxFiles {
protected:
    void SetUp() override
    {
        PcxFiles::SetUp();
        sky.at(0, 0).ut(2020, 1, 1);
        init_3d_planets(sky.get());
        init_vell_structures();
    }
    // Undoes SetUp in reverse order: the maps go first, then the globes, then the base fixture's
    // folders.
    void TearDown() override
    {
        free_textmap_stuff(1);
        free_3d_planets();
        PcxFiles::TearDown();
    }

    // Only marks the body and sets its size; maps are loaded or let go when
    // load_vell_textures_if_needed runs next.
    void show(int index, int size)
    {
        Planet_3d[index]->body_flags |= Body_visible;
        Planet_3d[index]->apparent_size = std::int16_t(size);
    }

    std::string name_of(int index)
    {
        char name[40];
        vell_map_name(index, name, sizeof name);
        return name;
    }

    // A member, so it outlives TearDown and the state given to init_3d_planets is still there
    // while the globes are freed.
    SkyState sky;
};

TEST_F(TextureSlots, MapsByLevelOfDetailCloudsAndFallBack)
{
    for (const char* name : {"erth_1_3", "erth_1_2", "erth_0_2", "mars_0_1", "mars_0_3"})
        file(std::string(name) + ".pcx", pcx({}, "\xC4\x07\x01\x02\x03\x04"));
    set_flag(sky->flags, globe_flag::show_clouds);
    struct Case {
        int index;
        int size;
        const char* name;
    };
    // Sizes 301 and 300 stand on either side of the step from level 3 to level 2. At 127 the Earth
    // has neither erth_1_1 nor erth_0_1, and erth_0_2 is expected although erth_1_2 exists.
    for (const Case c : {Case{Globe_earth, 301, "erth_1_3"}, Case{Globe_earth, 300, "erth_1_2"},
                         Case{Globe_earth, 127, "erth_0_2"},  // erth_1_1 is missing
                         Case{Globe_mars, 127, "mars_0_1"}, Case{Globe_mars, 301, "mars_0_3"}}) {
        show(c.index, c.size);
        EXPECT_EQ(name_of(c.index), c.name) << c.size;
    }
}

TEST_F(TextureSlots, VisibleBodiesHoldTheirMapsAndHiddenOnesLetGo)
{
    file("jup_0_1.pcx", pcx({}, "\xC4\x07\x01\x02\x03\x04"));
    // Each row is one run, so the ring's last pixel, checked below, must be 0x22 and cannot be
    // mistaken for Saturn's 0x18.
    file("sat_0_1.pcx", pcx({}, "\xC4\x17\xC4\x18"));
    file("satring.pcx", pcx({}, "\xC4\x21\xC4\x22"));
    show(Globe_jupiter, 50);
    show(Globe_saturn, 50);
    load_vell_textures_if_needed();
    ASSERT_NE(Vell_planets[Globe_jupiter]->pixels, nullptr);
    EXPECT_STREQ(Vell_planets[Globe_jupiter]->loaded_name, "jup_0_1");
    EXPECT_EQ(Vell_planets[Globe_jupiter]->pixels[4], 1);
    ASSERT_NE(Vell_planets[Ring_texture_slot]->pixels, nullptr);
    EXPECT_EQ(Vell_planets[Ring_texture_slot]->pixels[7], 0x22);
    EXPECT_EQ(Vell_planets[Globe_mars]->pixels, nullptr);

    // The ring has no flag of its own here: hiding Saturn must empty both slots, and Jupiter,
    // still visible, keeps its map.
    Planet_3d[Globe_saturn]->body_flags &= ~Body_visible;
    load_vell_textures_if_needed();
    EXPECT_EQ(Vell_planets[Globe_saturn]->pixels, nullptr);
    EXPECT_EQ(Vell_planets[Ring_texture_slot]->pixels, nullptr);
    EXPECT_NE(Vell_planets[Globe_jupiter]->pixels, nullptr);
}

// The refusal names the file once, not on every pass that tries the map again.
// A map that cannot be used (a header beyond the reader's limits, a file cut short, none there)
// leaves the globe without pixels, and is said once naming the file, not on every pass.
TEST_F(TextureSlots, AMapThatCannotBeUsedIsSaidOnceNamingTheFile)
{
    ASSERT_TRUE(ToolboxStartHeadless(800, 600));
    const short resources = OpenProgramResFile(VANTREL_BINARY_DIR);
    // The probe counts the message boxes and keeps their text; the earlier filter is put back
    // before the Toolbox stops.
    gPreviousFilter = SetEventFilter(probe_boxes);
    Pcx_fields huge;
    huge.xmax = 32767;
    huge.ymax = 32767;
    // 128 + 6 + 769 = 903 bytes. The half used below, 451, keeps the header and all the pixel data
    // and ends inside the palette.
    const std::string whole = pcx({}, "\xC4\x07\x01\x02\x03\x04");
    const struct {
        const char* what;
        std::optional<std::string> bytes;
    } cases[] = {
        {"an oversized header", pcx(huge, "\xC4\x07")},
        {"cut short", whole.substr(0, whole.size() / 2)},
        {"missing", std::nullopt},
    };
    for (const auto& c : cases) {
        // Two cases name plut_0_1.pcx, so without this the second would find its file already
        // reported and show no box.
        forget_said_files();
        gProbe = Box_probe{};
        // Takes away what the case before wrote; otherwise the missing case would find the cut
        // file.
        std::filesystem::remove(program("data3/textmaps/plut_0_1.pcx"));
        std::filesystem::remove(program("data3/textmaps/plut_0_2.pcx"));
        if (c.bytes)
            file("plut_0_1.pcx", *c.bytes);
        free_textmap(Globe_pluto);
        show(Globe_pluto, 20);
        testing::internal::CaptureStderr();
        load_vell_textures_if_needed();
        // The second pass tries the map again, and the box count must still be 1.
        load_vell_textures_if_needed();
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(Vell_planets[Globe_pluto]->pixels, nullptr) << c.what;
        EXPECT_EQ(Vell_planets[Globe_pluto]->pixels_handle, nullptr) << c.what;
        EXPECT_EQ(gProbe.boxes, 1) << c.what;
        // With no file at all the search goes on past the first level, so the name reported is
        // plut_0_2.pcx.
        EXPECT_NE(gProbe.text.find(c.bytes ? "plut_0_1.pcx" : "plut_0_2.pcx"), std::string::npos)
            << c.what << ": " << gProbe.text;
    }
    SetEventFilter(gPreviousFilter);
    CloseResFile(resources);
    std::string message;
    ToolboxStop(&message);
}
