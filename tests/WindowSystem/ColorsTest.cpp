// Palette and colours: the magnitude codes, the star ramps, the interface colours, the
// reference palettes, the colour tables the program's resource file carries and the repaint
// after a palette change.
#include "DrawingFixture.h"
#include "Support/ScratchResources.h"

#include "WindowSystem/COLORX.h"
#include "WindowSystem/GUICOREX_MAIN.h"

#include <array>

namespace {

// 'clut' bytes of 256 entries whose colour is colour(i).
template <typename Colour>
std::string clut_of(Colour colour)
{
    // A 'clut' begins with a four-byte seed and two bytes of flags, zero here, then the highest
    // index, 255, one less than the number of entries.
    std::string out(6, '\0');
    out += char(0);
    out += char(255);
    for (int i = 0; i < 256; ++i) {
        RGBColor c = colour(i);
        // Four big-endian 16-bit words make an entry: its own index, then red, green and blue. A
        // level of 400 goes out as the bytes 1 and 144.
        for (int v : {i, int(c.red), int(c.green), int(c.blue)}) {
            out += char(v >> 8);
            out += char(v & 0xFF);
        }
    }
    return out;
}

RGBColor grey(unsigned short level)
{
    return RGBColor{level, level, level};
}

// Goes through gSysColors at each call, so a test that swaps another table in there reads that
// one.
RGBColor entry(long index)
{
    return (**gSysColors).ctTable[index].rgb;
}

bool same(const RGBColor& a, const RGBColor& b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// Grey levels of the star entries 28..63 as the ramps of a map leave them.
std::array<long, 36> grey_levels()
{
    std::array<long, 36> levels{};
    for (long i = 28; i <= 63; ++i) {
        RGBColor c = entry(i);
        // EXPECT and not ASSERT, because a fatal assertion cannot stand in a function that returns
        // a value. A tinted entry is reported and its red level is still returned.
        EXPECT_TRUE(c.red == c.green && c.green == c.blue) << "entry " << i;
        levels[size_t(i - 28)] = c.red;
    }
    return levels;
}

}  // namespace

TEST(MagnitudeCodes, FirstCallAndTableOfTenthsToStarColourIndexes)
{
    EXPECT_EQ(mag_to_color_indexX(0), 32);  // the very first call of the run
    struct Case {
        long tenths, index;
    };
    // One index covers 5 tenths and 0 sits at index 32: 8 tenths round to two steps, giving 34,
    // and -3 to one step down, giving 31. Results are held within 28 to 63, so -25 gives 28 and
    // not 27. The repeated 0 and 3 would expose an answer that depends on the preceding call.
    const Case cases[] = {{0, 32}, {3, 33}, {-2, 32}, {-3, 31},   {155, 63}, {200, 63}, {-25, 28}, {2, 32},
                          {7, 33}, {8, 34}, {-8, 30}, {-160, 28}, {3, 33},   {3, 33},   {0, 32}};
    for (const Case& c : cases)
        EXPECT_EQ(mag_to_color_indexX(c.tenths), c.index) << c.tenths << " tenths";
    // The way back gives the middle of a step: (28 - 32) * 5 is -20 and (63 - 32) * 5 is 155.
    EXPECT_EQ(color_index_to_magX(28), -20);
    EXPECT_EQ(color_index_to_magX(63), 155);
}

using Colors = DrawingSurfaces;

TEST_F(Colors, StarMapsWriteTheRampsAsGiven)
{
    struct Run {
        long map, first, last, start, step;
    };
    // The levels as given: a start and a step down for each run of entries.
    const Run runs[] = {
        {3, 28, 40, 65535, 0},  {3, 41, 48, 50404, 5044},  {3, 49, 56, 9046, 1002},  {3, 57, 63, 1920, 128},
        {1, 28, 38, 65535, 0},  {1, 39, 44, 61888, 3647},  {1, 45, 52, 38223, 2777}, {1, 53, 63, 14838, 1162},
        {10, 28, 48, 65535, 0}, {10, 49, 63, 61696, 3839},
    };
    for (long map : {3, 1, 10}) {
        set_star_colorsX(&state_, map, 2);
        std::array<long, 36> levels = grey_levels();
        for (const Run& run : runs) {
            // The map is tested in the loop condition, so runs of the other maps are passed over.
            // Entry 42 of map 3, the second of its run, must be 50404 - 5044 = 45360.
            for (long i = run.first; run.map == map && i <= run.last; ++i) {
                EXPECT_EQ(levels[size_t(i - 28)], run.start - (i - run.first) * run.step)
                    << "map " << map << " entry " << i;
            }
        }
    }

    (**gSysColors).ctTable[63].rgb = RGBColor{1, 2, 3};
    // Map 2 is tinted rather than grey and ends at entry 62, so the mark just put on entry 63 has
    // to survive.
    set_star_colorsX(&state_, 2, 2);
    EXPECT_TRUE(same(entry(28), RGBColor{49152, 61440, 49152}));
    EXPECT_TRUE(same(entry(33), RGBColor{49152, 61440, 49152}));
    EXPECT_TRUE(same(entry(35), RGBColor{61440, 28672, 61440}));
    EXPECT_TRUE(same(entry(41), RGBColor{53248, 24576, 24576}));
    EXPECT_TRUE(same(entry(62), RGBColor{4096, 16000, 16000}));
    EXPECT_TRUE(same(entry(63), RGBColor{1, 2, 3}));

    set_star_colorsX(&state_, 4, 2);   // no such map
    set_star_colorsX(&state_, 3, 48);  // the printer page has no colours
    // Map 3 would have put grey 65535 here. The tint of map 2 still standing shows that both calls
    // returned without writing.
    EXPECT_TRUE(same(entry(28), RGBColor{49152, 61440, 49152}));
}

TEST_F(Colors, GuideStarsInANarrowFieldTakeMapTenWhateverWasAsked)
{
    set_all_colorsX(&state_, 0, 3);  // no logical palette yet: nothing
    EXPECT_TRUE(same(entry(49), grey(9046)));
    init_color_arrayX();
    set_flag(state_.flags, flag::guide_stars);
    // The field is held in radians, so this is 4 degrees. Together with the 6 degrees below it
    // brackets the limit under which the guide stars force map 10.
    state_.field_of_view = 4.0 / 57.29577951;
    set_all_colorsX(&state_, 0, 3);
    EXPECT_TRUE(same(entry(48), grey(65535)));
    EXPECT_TRUE(same(entry(49), grey(61696)));
    state_.field_of_view = 6.0 / 57.29577951;
    set_all_colorsX(&state_, 0, 3);
    // The flag is still set, but the wider field brings back map 3 from the state's star_style:
    // entry 48 is 50404 - 7 * 5044 = 15096.
    EXPECT_TRUE(same(entry(48), grey(15096)));
    // The fixture's TearDown does not release the logical palette, so the test does.
    delete_colorsX(&state_);
    EXPECT_EQ(ColorPalette, nullptr);
}

TEST_F(Colors, InterfaceColoursOfSchemeZeroAndTheButtonFaceOfEveryScheme)
{
    // Marks that no scheme writes, so that an entry left alone can be told from one set. Scheme 1
    // changes 22 but not 10; scheme 0 changes all four.
    for (long i : {10, 22, 64, 73})
        (**gSysColors).ctTable[i].rgb = RGBColor{1, 1, 1};
    set_if_colorsX(&state_, 1, 2);
    EXPECT_TRUE(same(entry(10), RGBColor{1, 1, 1}));
    EXPECT_TRUE(same(entry(22), grey(32000)));
    set_if_colorsX(&state_, 0, 2);
    EXPECT_TRUE(same(entry(10), RGBColor{65535, 52428, 39321}));
    EXPECT_TRUE(same(entry(22), grey(32000)));
    EXPECT_TRUE(same(entry(64), grey(0)));
    EXPECT_TRUE(same(entry(73), grey(13107)));
    (**gSysColors).ctTable[10].rgb = RGBColor{1, 1, 1};
    set_if_colorsX(&state_, 0, 48);
    EXPECT_TRUE(same(entry(10), RGBColor{1, 1, 1}));
}

TEST_F(Colors, AGreyRampWithNoEntriesWritesNothing)
{
    (**gSysColors).ctTable[40].rgb = RGBColor{7, 7, 7};
    // The last two arguments are the first and last entry, both included. 41 to 40 is empty, while
    // 40 to 40 below writes one entry.
    set_gray_rampX(2, 0, 1000, 41, 40);
    EXPECT_TRUE(same(entry(40), RGBColor{7, 7, 7}));
    set_gray_rampX(2, 65536, 0, 40, 40);  // the first level's low 16 bits
    EXPECT_TRUE(same(entry(40), grey(0)));
}

TEST_F(Colors, ReferencePaletteTouchesOnlyItsEntries)
{
    ScratchResources resources;
    // The base table. Each grey tells its entry, and the red of the two palettes below does the
    // same, so a colour shows both its source table and its index there.
    resources.add(FourCC("clut"), 129, clut_of([](int i) { return grey(UInt16(i * 100)); }));
    resources.add(FourCC("clut"), 133, clut_of([](int i) { return RGBColor{UInt16(i), 1, 2}; }));
    resources.add(FourCC("clut"), 134, clut_of([](int i) { return RGBColor{UInt16(i), 3, 4}; }));
    // With no table in place the loader has to build one from the base. TearDown disposes of
    // whatever gOffColors holds at the end.
    DisposeCTable(gOffColors);
    gOffColors = nullptr;
    auto reference = [](int i) { return (**gOffColors).ctTable[i].rgb; };

    // Palette 3 comes from 'clut' 133, the number plus 130. Entries 5 to 7 are replaced, both ends
    // included, and the neighbours 4 and 8 keep the base greys.
    ASSERT_EQ(load_ref_paletteX(1, 5, 7, 3, nullptr), 1);
    EXPECT_TRUE(same(reference(4), grey(400)));
    EXPECT_TRUE(same(reference(5), RGBColor{5, 1, 2}));
    EXPECT_TRUE(same(reference(7), RGBColor{7, 1, 2}));
    EXPECT_TRUE(same(reference(8), grey(800)));
    for (short i = 0; i < 256; ++i)
        EXPECT_EQ((**gOffColors).ctTable[i].value, i);

    // The range 0 to 300 is cut to 1 to 254, so the first and last entries keep the base colours,
    // 0 and 25500.
    ASSERT_EQ(load_ref_paletteX(1, 0, 300, 4, nullptr), 1);
    EXPECT_TRUE(same(reference(0), grey(0)));
    EXPECT_TRUE(same(reference(1), RGBColor{1, 3, 4}));
    EXPECT_TRUE(same(reference(254), RGBColor{254, 3, 4}));
    EXPECT_TRUE(same(reference(255), grey(25500)));

    ASSERT_EQ(load_ref_paletteX(1, 1, 254, -1, nullptr), 1);  // back to the palette before: 3
    EXPECT_TRUE(same(reference(100), RGBColor{100, 1, 2}));

    EXPECT_EQ(load_ref_paletteX(1, 1, 254, 9, nullptr), 1);  // no such palette: nothing copied
    EXPECT_TRUE(same(reference(100), RGBColor{100, 1, 2}));
}

TEST(ReferencePalette, WithoutTheBaseTableNothingIsLoaded)
{
    ScratchResources resources;
    resources.add(FourCC("clut"), 130, clut_of([](int) { return grey(5); }));
    // Holds after the fixture's tests too, since TearDown sets the pointer back to null.
    ASSERT_EQ(gOffColors, nullptr);
    EXPECT_EQ(load_ref_paletteX(1, 1, 254, 0, nullptr), 0);
    EXPECT_EQ(gOffColors, nullptr);
}

TEST_F(Colors, TheProgramsColourTablesHoldTheFixedEntries)
{
    CTabHandle fresh = GetCTable(128);
    ASSERT_NE(fresh, nullptr);
    // entry() and the colour setters work on gSysColors, so the fresh table takes its place while
    // the fixture's own waits in the local variable.
    std::swap(fresh, gSysColors);
    EXPECT_EQ((**gSysColors).ctSize, 255);
    EXPECT_TRUE(same(entry(0), grey(0)));
    EXPECT_TRUE(same(entry(255), grey(65535)));
    std::vector<RGBColor> authored;
    for (int i = 0; i < 256; ++i)
        authored.push_back(entry(i));
    // These are the values the table should already hold: writing scheme 0 and map 3 over it must
    // change nothing in the entries compared.
    set_if_colorsX(&state_, 0, 2);
    set_star_colorsX(&state_, 3, 2);
    for (int i = 10; i <= 73; ++i) {
        if (i != 20 && i != 21) {
            EXPECT_TRUE(same(authored[size_t(i)], entry(i))) << "entry " << i;
        }
    }
    // Swapped back before disposing, or TearDown would dispose of the same table again and the
    // fixture's own would be lost.
    std::swap(fresh, gSysColors);
    DisposeCTable(fresh);

    for (short id : {129, 130, 131, 132, 135}) {
        CTabHandle table = GetCTable(id);
        ASSERT_NE(table, nullptr) << id;
        EXPECT_EQ((**table).ctSize, 255) << id;
        DisposeCTable(table);
    }
    // The texture palettes: ramp k's sixteen levels grow brighter.
    for (short id : {130, 131, 132}) {
        CTabHandle table = GetCTable(id);
        for (int ramp = 0; ramp < 16; ++ramp)
            for (int level = 1; level < 16; ++level) {
                int index = ramp * 16 + level;
                // Ramp 15, level 15 is the table's last entry and is exempt from the rising order.
                if (index == 255)
                    continue;
                const RGBColor& a = (**table).ctTable[index - 1].rgb;
                const RGBColor& b = (**table).ctTable[index].rgb;
                EXPECT_LT(a.red + a.green + a.blue, b.red + b.green + b.blue) << id << " entry " << index;
            }
        DisposeCTable(table);
    }
}

TEST_F(Colors, TheRepaintAfterAPaletteChangeWaitsForTheLoopAndIgnoresTheFadeOut)
{
    const struct {
        unsigned char loop_started;
        long mode;
        unsigned char changed_after;
    } cases[] = {{0, 1, 1}, {1, 2, 1}, {1, 1, 0}};
    for (const auto& c : cases) {
        gLoopStarted = c.loop_started;
        gPaletteChanged = 1;
        fade_screen(c.mode, 2.0, 10, 245);
        EXPECT_EQ(gPaletteChanged, c.changed_after) << int(c.loop_started) << " mode " << c.mode;
    }
    // The fixture does not reset these globals, so they are cleared here for the tests that
    // follow.
    gLoopStarted = gPaletteChanged = 0;
}
