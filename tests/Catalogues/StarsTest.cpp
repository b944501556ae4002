/*
 * Checks the star catalogue loader against files built in memory. catalogue() lays out a header, a
 * table with the star count of each cell and then the stars; Stars::load() writes those bytes into
 * the temporary program folder and runs load_ic_stars on them. The tests read the outcome from two
 * globals, Ic_stars (a table of cells) and Bright_stars, so a loaded table is freed before another
 * good load and at the end of a test. Stars are followed by id, which counts up from kFirstStarId
 * in file order.
 */
#include "Catalogues/FIO_STARS.h"

#include "Catalogues/FREE.h"
#include "Support/Bytes.h"
#include "Support/TempFolders.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

struct Star {
    int x, y, z;
    int magnitude_tenths;
};

constexpr const char* kPath = ":data1:ic_stars:ic_stars.bin";

// An ic_stars.bin whose cell table counts the stars of each cell, plus `extra` in cell `cell`.
std::string catalogue(const std::vector<Star>& stars, bool little_endian, int cell = 0, int extra = 0)
{
    // The map gives 0 for a cell no star fell in, so the table loop can write an entry for every
    // cell.
    std::map<int, int> counts;
    for (const Star& s : stars)
        ++counts[ic_star_cell(s.x, s.y, s.z)];
    // A nonzero `extra` makes table and stars disagree: 3 claims stars that the file lacks, -1
    // leaves a star without a place in its cell.
    counts[cell] += extra;
    Bytes file{little_endian};
    file.header(1, 1);
    for (int k = 0; k < kStarCells; ++k)
        file.i16(counts[k]).i16(0).i32(0);
    // The magnitude is stored in tenths with 20 added, so 8.3 goes in as 83 + 20 = 103. The 7
    // comes back as aux.
    for (const Star& s : stars)
        file.i16(s.x).i16(s.y).i16(s.z).i16(7).u8(s.magnitude_tenths + 20).u8(0).u8(0).u8(0);
    return file.data;
}

}  // namespace

class Stars : public TempFolders {
protected:
    void TearDown() override
    {
        free_ic_stars(Ic_stars);
        TempFolders::TearDown();
    }
    long load(const std::string& bytes)
    {
        put(program("data1/ic_stars/ic_stars.bin"), bytes);
        return load_ic_stars(kPath);
    }
    // Searches cell by cell, as an id does not tell the cell. It needs a loaded table, and the
    // pointer it returns goes stale when that table is freed.
    const Ic_star_str* find(uint32_t id) const
    {
        for (int k = 0; k < kStarCells; ++k)
            for (int i = 0; Ic_stars[k] && i < Ic_stars[k]->count; ++i)
                if (Ic_stars[k]->stars[i].id == id)
                    return &Ic_stars[k]->stars[i];
        return nullptr;
    }
};

TEST(StarCells, ComponentsFallIntoCellsZeroToEight)
{
    // The cell number holds one decimal digit per axis, x in the hundreds, y in the tens, z in the
    // units. Zero lies in cell 4, and -5000 still shares it.
    EXPECT_EQ(ic_star_cell(23936, 0, 0), 844);
    EXPECT_EQ(ic_star_cell(-23936, 0, 0), 44);
    EXPECT_EQ(ic_star_cell(-5000, 0, 0), 444);
    EXPECT_EQ(ic_star_cell(0, -23936, 23936), 408);
}

TEST_F(Stars, BothByteOrdersGiveTheSameCellsAndStars)
{
    std::vector<Star> stars = {
        {23936, 0, 0, 50}, {-23936, 0, 0, 61}, {-5000, 20000, 12000, 83}, {0, 0, 23936, 99}, {100, -100, -23935, 0}};
    ASSERT_EQ(load(catalogue(stars, false)), 5);
    std::vector<Ic_star_str> big;
    // Kept as copies, because the cells are freed before the second load.
    for (uint32_t id = kFirstStarId; id < kFirstStarId + 5; ++id) {
        ASSERT_NE(find(id), nullptr) << id;
        big.push_back(*find(id));
    }
    EXPECT_EQ(Ic_stars[844]->count, 1) << "x = 23936 lies in x-cell 8";
    EXPECT_EQ(Ic_stars[844]->stars[0].id, kFirstStarId);
    EXPECT_EQ(Ic_stars[44]->stars[0].id, kFirstStarId + 1) << "x = -23936 lies in x-cell 0";
    EXPECT_EQ(big[2].x, -5000);
    EXPECT_EQ(big[2].aux, 7);
    // The expected codes are 32 plus twice the magnitude rounded to a half: 8.5 gives 32 + 17 =
    // 49, and 6.1 rounds to 6.0 and gives 44.
    EXPECT_EQ(big[2].mag_code, 49) << "8.3 rounds to 8.5";
    EXPECT_EQ(big[1].mag_code, 44);

    free_ic_stars(Ic_stars);
    ASSERT_EQ(load(catalogue(stars, true)), 5);
    for (uint32_t id = kFirstStarId; id < kFirstStarId + 5; ++id) {
        const Ic_star_str* s = find(id);
        ASSERT_NE(s, nullptr);
        const Ic_star_str& b = big[id - kFirstStarId];
        EXPECT_EQ(std::tie(s->x, s->y, s->z, s->aux, s->mag_code), std::tie(b.x, b.y, b.z, b.aux, b.mag_code));
        EXPECT_EQ(ic_star_cell(s->x, s->y, s->z), ic_star_cell(b.x, b.y, b.z));
    }
}

TEST_F(Stars, TheFirst135BrightStarsGoToTheirOwnTable)
{
    std::vector<Star> stars;
    for (int i = 0; i < 140; ++i)
        stars.push_back({10 * i, 23000, 0, i % 2 ? 25 : 30});  // codes 37 and 38
    for (int i = 0; i < 140; ++i)
        stars.push_back({-10 * i, -23000, 0, 24});  // code 37
    ASSERT_EQ(load(catalogue(stars, false)), 280);
    EXPECT_EQ(Bright_stars[0].id, kFirstStarId + 1) << "the first star of code 37 or less";
    EXPECT_EQ(Bright_stars[69].id, kFirstStarId + 139);
    // The odd stars of the first 140 fill places 0 to 69. The second 140 are all bright, so places
    // 70 to 134 take its first 65, with offsets 140 to 204, and offset 205 finds the table full.
    EXPECT_EQ(Bright_stars[70].id, kFirstStarId + 140);
    EXPECT_EQ(Bright_stars[134].id, kFirstStarId + 204);
    EXPECT_EQ(Bright_stars[134].mag_code, 37);
    EXPECT_EQ(find(kFirstStarId + 204)->mag_code, kBrightStarCode);
    EXPECT_EQ(find(kFirstStarId + 205)->mag_code, 37) << "the 136th bright star stays in its cell";
    EXPECT_EQ(find(kFirstStarId)->mag_code, 38);
}

TEST_F(Stars, BrokenCataloguesAreRefusedWithoutOverflow)
{
    std::vector<Star> stars = {{1000, 1000, 23000, 10}, {1200, 900, 23000, 20}};
    int cell = ic_star_cell(1000, 1000, 23000);
    // Each component is allowed by itself, but the vector's length is about 33850, well beyond
    // 23936.
    std::string bad_vector = catalogue({{23936, 23936, 0, 10}}, false);
    std::string cut_short = catalogue(stars, false);
    cut_short.pop_back();
    struct Case {
        std::string bytes;
        const char* why;
    } cases[] = {
        {catalogue(stars, false, cell, -1), "counts fewer"},
        {catalogue(stars, true, cell, -2), "counts fewer"},
        {bad_vector, "outside the star sphere"},
        {cut_short, "cut short"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(load(c.bytes), 0) << c.why;
        std::string message = testing::internal::GetCapturedStderr();
        EXPECT_NE(message.find(c.why), std::string::npos) << message;
        EXPECT_NE(message.find("ic_stars.bin"), std::string::npos);
        EXPECT_EQ(Ic_stars, nullptr);
        EXPECT_EQ(Bright_stars[0].id, 0u);
    }
    testing::internal::CaptureStderr();
    EXPECT_EQ(load(Bytes{}.header(1, 1).i16(1).data), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cell table is cut short"), std::string::npos);
    EXPECT_EQ(load_ic_stars(":data1:ic_stars:missing.bin"), 0);
}

// A catalogue that holds nothing, is of another kind (a zeroed file among them) or ends before
// the stars its cell table counts is refused by name: no sky without stars goes unsaid.
TEST_F(Stars, ACatalogueThatEndsBeforeItsCountsOrHoldsNothingIsRefused)
{
    std::vector<Star> stars = {{1000, 1000, 23000, 10}};
    int cell = ic_star_cell(1000, 1000, 23000);
    struct {
        std::string bytes;
        const char* said;
    } cases[] = {
        {catalogue(stars, false, cell, 3), "it ends after 1 of the 4 stars its cell table counts"},
        {catalogue({}, false), "it holds no stars"},
        {Bytes{}.header(2, 1).data, "its header names another kind of file"},
        {std::string(8006, '\0'), "its header names another kind of file"},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(load(c.bytes), 0) << c.said;
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        EXPECT_NE(said.find("ic_stars.bin"), std::string::npos) << said;
        EXPECT_EQ(Ic_stars, nullptr);
    }
}
