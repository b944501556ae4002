// The guide-star catalogue's region formula, its index and file-map loaders with the files
// they refuse, and the telling of a problem once a run.  The drawing is tested with the sky
// window (tests/SkyDisplay/GuideStarsTest.cpp).
#include "Catalogues/GSC.h"

#include "Catalogues/STATE.h"
#include "SkyDisplay/GuideStars.h"
#include "Support/GscFiles.h"
#include "Support/TempFolders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// The loaders keep their tables in globals, which would carry over from test to test. free_gsc
// drops them and also lets a problem be told again, so a test that loads several broken files
// calls it between the cases.
class Gsc : public TempFolders {
protected:
    void TearDown() override
    {
        free_gsc();
        TempFolders::TearDown();
    }

    void put_gsc(const std::string& name, const std::string& bytes) const { put(program("data3/GSC/" + name), bytes); }

    // Writes a whole catalogue holding the given stars. A test that needs one bad file calls this
    // first and then writes over that file.
    void put_folder(const std::vector<Gsc_star>& stars = {}) const
    {
        for (const auto& [name, bytes] : gsc_folder(stars))
            put_gsc(name, bytes);
    }

    // What the loaders told the user (on standard error without a window system).
    template <typename Call>
    static std::string told(Call call)
    {
        testing::internal::CaptureStderr();
        call();
        return testing::internal::GetCapturedStderr();
    }

    static int count_of(const std::string& text, const std::string& part)
    {
        int n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++n;
        return n;
    }
};

// Puts four bytes together from the highest down: E8 03 00 00 becomes 3, then 3 * 256 + 232 =
// 1000. The cast to an unsigned byte matters where char is signed, since E8 would otherwise be
// negative and set all the upper bits. The caller must see to it that four bytes are there from at
// on.
std::uint32_t le32(const std::string& bytes, size_t at)
{
    std::uint32_t value = 0;
    for (int k = 3; k >= 0; --k)
        value = value << 8 | std::uint8_t(bytes[at + size_t(k)]);
    return value;
}

State_str narrow_view(double field_deg)
{
    State_str state{};
    state.field_of_view = field_deg * M_PI / 180;
    state.display.win_width = 600;
    state.display.win_height = 400;
    state.display.center_x = 300;
    state.display.center_y = 200;
    // The chord of the field on the sphere is spread over the 600 pixels of the width, which gives
    // sphere units per pixel. For 4.9 degrees that is 2 * sin(2.45 degrees) / 600, about 0.000142
    // of the radius. Both axes share it, so the height shows a smaller field.
    state.display.scale_x = state.display.scale_y = 2 * Sphere_radius * std::sin(state.field_of_view / 2) / 600;
    state.mag_limit = 63;
    return state;
}

}  // namespace

TEST(GscRegions, TheFormulaStaysInsideTheTablesAtThePolesAndAtRa360)
{
    const Gsc_layout_fixture layout = fixture_layout();
    // The fixture cuts each band into 24 large regions of 15 degrees, each into 4 x 4 of 3.75
    // by 1.875 degrees, numbered row by row from the equator.
    auto region = [](int band, int large, int row, int column) {
        // Region numbers start at 1. The last band, 23, begins at 1 + 16 * 24 * 23 = 8833, the
        // number the index test below expects too.
        return 1 + 16 * (24 * band + large) + 4 * row + column;
    };
    // Rows are counted away from the equator in both halves of the sky: -3 degrees is 3 / 1.875 =
    // 1.6, so row 1 of band 12, and -10 degrees lies 2.5 degrees into band 13, again row 1. The
    // poles would give a row past the last and have to be held in row 3.
    struct Case {
        double ra, dec;
        std::int32_t region;
        const char* why;
    } cases[] = {
        {0, 0, region(0, 0, 0, 0), "the first region"},
        {360, 0, region(0, 0, 0, 0), "ra 360 is ra 0"},
        {-1, 0, region(0, 23, 0, 3), "a negative ra wraps: 359 degrees, the last column of the band"},
        {724, 0, region(0, 0, 0, 1), "ra 724 is ra 4, the second column"},
        {0, 7.5, region(1, 0, 0, 0), "the upper edge of band 0 belongs to band 1"},
        {0, 7.4999, region(0, 0, 3, 0), "just below it: band 0's upper row"},
        {0, 90, region(11, 0, 3, 0), "the north pole: band 11, its upper row"},
        {0, -90, region(23, 0, 3, 0), "the south pole: band 23, its row nearest the pole"},
        {0, -3, region(12, 0, 1, 0), "-3 degrees: band 12, the first south of the equator, second row"},
        {0, -10, region(13, 0, 1, 0), "-10 degrees: band 13"},
        {0, -0.0, region(0, 0, 0, 0), "minus zero is north"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gsc_region(layout.large, layout.small, c.ra, c.dec), c.region) << c.why;
    // A NaN fails every ordered comparison and has no defined conversion to an integer, so it has
    // to be turned away before it can become a table index.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(gsc_region(layout.large, layout.small, nan, 0), -1);
    EXPECT_EQ(gsc_region(layout.large, layout.small, 0, nan), -1);
    EXPECT_EQ(gsc_region(nullptr, layout.small, 0, 0), -1) << "no index loaded";
}

// The name carries the degrees and minutes of the band's edge nearest the equator: 52.6 / 7.5 is
// just over 7, so band 7, which starts at 52.5 degrees, N5230. A declination on an edge belongs to
// the band farther from the equator, except that the poles stay in the last band.
TEST(GscRegions, TheBandFileOfADeclinationIsTheBandItsRegionLiesIn)
{
    struct Case {
        double dec;
        const char* name;
    } cases[] = {{0, "N0000.gsc"},    {7.5, "N0730.gsc"},  {-0.1, "S0000.gsc"}, {-7.5, "S0730.gsc"},
                 {52.6, "N5230.gsc"}, {89.9, "N8230.gsc"}, {90, "N8230.gsc"},   {-90, "S8230.gsc"}};
    for (const Case& c : cases) {
        char name[16];
        gsc_band_file_name(gsc_band(c.dec), name);
        EXPECT_STREQ(name, c.name) << c.dec;
    }
}

TEST_F(Gsc, TheIndexLoadsInEitherByteOrder)
{
    const Gsc_layout_fixture layout = fixture_layout();
    for (bool little : {false, true}) {
        free_gsc();
        put_gsc("large.idx", large_idx(layout, little));
        put_gsc("small.idx", small_idx(layout, little));
        // An assertion and not an expectation, because the lines below read through the table
        // pointers, which a refused index leaves null.
        ASSERT_EQ(load_gsc_index(), 1) << little;
        EXPECT_EQ(Lrg_reg[23].count, 24);
        EXPECT_EQ(Lrg_reg[23].start, 553);
        EXPECT_EQ(Sm_reg[552].first, 8833);
        EXPECT_EQ(Sm_reg[552].n, 4);
        // find_gsc_segment takes radians, where gsc_region takes degrees. Right ascension 180 is
        // large region 12 of the band, 16 small regions each, and the pole's row 3 adds 3 * 4,
        // which makes 9037.
        EXPECT_EQ(find_gsc_segment(M_PI, -M_PI / 2), 8833 + 16 * 12 + 12) << "ra 180, the south pole";
    }
}

TEST_F(Gsc, ABrokenIndexIsRefusedWithTheFileNamed)
{
    const Gsc_layout_fixture good = fixture_layout();
    // Only band 5 is changed, so the refusal can come from nothing else. A band with 24 large
    // regions from 720 on would end at 743, past 732.
    auto with_band = [&](int count, int start) {
        Gsc_layout_fixture layout = good;
        layout.large[5] = {std::int16_t(count), std::int16_t(start)};
        return large_idx(layout);
    };
    // The same for one large region: cut 3 x 3 from 9530 on, it would end at 9538, one past the
    // last small region.
    auto with_cell = [&](int first, int n) {
        Gsc_layout_fixture layout = good;
        layout.small[100] = {std::int16_t(first), std::int16_t(n)};
        return small_idx(layout);
    };
    struct Case {
        const char* file;
        std::string bytes;  // empty: the file is missing
        const char* why;
    } cases[] = {
        {"large.idx", "", "missing"},
        {"large.idx", Bytes().header(22, 1).data + large_idx(good).substr(6), "another kind"},
        {"large.idx", large_idx(good).substr(0, 50), "cut short"},
        {"large.idx", with_band(0, 1), "a band without large regions"},
        {"large.idx", with_band(10, 0), "a band starting at large region 0"},
        {"large.idx", with_band(24, 720), "a band running past the 732 large regions"},
        {"small.idx", "", "missing"},
        {"small.idx", with_cell(1, 0), "a large region cut 0 x 0"},
        {"small.idx", with_cell(-4, 2), "a negative region number"},
        {"small.idx", with_cell(9530, 3), "small regions past 9537"},
    };
    for (const Case& c : cases) {
        // Both files are written sound again before one is spoiled, so no case inherits the damage
        // of the case before it.
        free_gsc();
        put_gsc("large.idx", large_idx(good));
        put_gsc("small.idx", small_idx(good));
        if (c.bytes.empty())
            std::filesystem::remove(program(std::string("data3/GSC/") + c.file));
        else
            put_gsc(c.file, c.bytes);
        long loaded = -1;
        const std::string text = told([&] { loaded = load_gsc_index(); });
        EXPECT_EQ(loaded, 0) << c.file << ": " << c.why;
        EXPECT_NE(text.find(c.file), std::string::npos) << c.why << ": " << text;
        // This holds for the small.idx cases too, where large.idx is sound: the index is kept
        // whole or not at all.
        EXPECT_EQ(Lrg_reg, nullptr) << "nothing of a refused index is kept";
    }
}

TEST_F(Gsc, TheFileMapIsLittleEndianAndMustBeWhole)
{
    Bytes map{true};
    // A different offset for each region shows a shifted or byte-swapped read. The last one is
    // 9536 * 1000 + 6 = 9536006.
    for (long r = 0; r < kGscRegions; ++r)
        map.i32(r * 1000 + 6);
    put_gsc("filemap.idx", map.data);
    ASSERT_EQ(load_filemap(), 1);
    EXPECT_EQ(Filemap[0], 6u);
    EXPECT_EQ(Filemap[kGscRegions - 1], 9536006u);

    free_gsc();
    // 9537 entries of four bytes are 38148 bytes, so this file lacks just its last entry.
    put_gsc("filemap.idx", map.data.substr(0, 38144));
    EXPECT_NE(told([] { EXPECT_EQ(load_filemap(), 0); }).find("data3:GSC:filemap.idx"), std::string::npos);
    free_gsc();
    std::filesystem::remove(program("data3/GSC/filemap.idx"));
    EXPECT_NE(told([] { EXPECT_EQ(load_filemap(), 0); }).find("data3:GSC:filemap.idx"), std::string::npos);
}

TEST_F(Gsc, AMissingCatalogueIsToldOnceARun)
{
    State_str state = narrow_view(4.9);
    const std::string text = told([&] {
        for (int redraw = 0; redraw < 3; ++redraw)
            EXPECT_EQ(display_gsc(&state, 2, -1), 0);
    });
    EXPECT_EQ(count_of(text, "filemap.idx"), 1) << text;
    // Once the file map is there, the missing index is told, once too.
    Bytes map{true};
    for (long r = 0; r < kGscRegions; ++r)
        map.i32(6);
    put_gsc("filemap.idx", map.data);
    // free_gsc is not called in between, so the second half runs with the record of what was told
    // in the first.
    const std::string later = told([&] {
        for (int redraw = 0; redraw < 3; ++redraw)
            EXPECT_EQ(display_gsc(&state, 2, -1), 0);
    });
    EXPECT_EQ(count_of(later, "large.idx"), 1) << later;
    EXPECT_EQ(count_of(later, "filemap.idx"), 0) << later;
}

TEST_F(Gsc, ABrokenBandFileIsToldOnceAndNotDrawn)
{
    const std::vector<Gsc_star> stars{{10, 1, 50}, {11, 1, 50}};
    State_str state = narrow_view(4.9);
    // The view is centred on the first star, so its region, the one spoiled below, is among those
    // drawn.
    state.center_ra = 10 * M_PI / 180;
    state.center_dec = 1 * M_PI / 180;
    auto files = gsc_folder(stars);
    const std::string whole = files["N0000.gsc"];
    // Where the region of the first star begins in the band file.
    std::int32_t v[3];
    gsc_vector(10, 1, v);
    const std::int32_t region = fixture_region(fixture_layout(), v);
    // The file map has four bytes for each region, numbered from 1. With columns of 3.75 degrees
    // the star at 10, 1 lies in column 2 of row 0, region 3, whose entry starts at byte 8.
    const size_t at = size_t(le32(files["filemap.idx"], 4 * size_t(region - 1)));
    // Bytes are replaced by as many others, so the regions behind keep the places the file map
    // gives. Offsets count from the start of the region: its star count is at 2 and its first star
    // at 4.
    auto patched = [&](size_t offset, const std::string& bytes) {
        std::string file = whole;
        file.replace(at + offset, bytes.size(), bytes);
        return file;
    };
    struct Case {
        std::string bytes;
        const char* why;
        int tellings = 1;
    } cases[] = {
        {whole, "a sound file", 0},
        {Bytes().header(16, 1).data + whole.substr(6), "another kind of file"},
        {patched(2, Bytes().i16(30000).data), "a region counting more stars than the file holds"},
        {patched(2, Bytes().i16(-1).data), "a negative count"},
        {patched(4, std::string(6, '\0')), "a star off the star sphere"},
        {whole.substr(0, at + 4 + 3), "the file cut inside a star"},
    };
    for (const Case& c : cases) {
        free_gsc();
        put_folder(stars);
        put_gsc("N0000.gsc", c.bytes);
        const std::string text = told([&] {
            // A bad band file does not make the drawing fail. The second redraw shares the
            // capture, so a message repeated there would raise the count.
            EXPECT_EQ(display_gsc(&state, 2, -1), 1) << c.why << ": the other regions are still drawn";
            EXPECT_EQ(display_gsc(&state, 2, -1), 1);
        });
        EXPECT_EQ(count_of(text, "data3:GSC:N0000.gsc"), c.tellings) << c.why << ": " << text;
    }
}
