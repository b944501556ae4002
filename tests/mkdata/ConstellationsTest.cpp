// Constellation borders within the loader's room, their file form, and the figure file.
#include "mkdata/Constellations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <set>
#include <sstream>

namespace {

// A staircase border of `steps` corners (like the 1875 boundaries: along parallels and hour
// circles), between two fixed end points.
std::vector<std::pair<double, double>> staircase(double ra0, double dec0, int steps)
{
    std::vector<std::pair<double, double>> line;
    for (int k = 0; k < steps; ++k) {
        line.push_back({ra0 + k * 0.75, dec0 + k * 0.5});
        line.push_back({ra0 + k * 0.75 + 0.5, dec0 + k * 0.5});
    }
    return line;
}

bool connected(const Borders& b, int from, int to)
{
    std::set<int> seen{from};
    std::vector<int> stack{from};
    while (!stack.empty()) {
        int v = stack.back();
        stack.pop_back();
        for (auto [a, c] : b.pairs)
            for (int next : {a == v ? c : -1, c == v ? a : -1})
                if (next >= 0 && seen.insert(next).second)
                    stack.push_back(next);
    }
    return seen.count(to) > 0;
}

}  // namespace

TEST(Borders, ASourceWithTooManyVerticesIsSimplifiedNotCut)
{
    std::vector<std::vector<std::pair<double, double>>> lines;
    for (int i = 0; i < 10; ++i)
        lines.push_back(staircase(i * 35.0, -60.0 + i * 10, 50));  // 1000 vertices, 990 segments
    Borders b = make_borders(lines, kMaxBorderVertices, kMaxBorderPairs);
    EXPECT_LE(b.vertices.size(), kMaxBorderVertices);
    EXPECT_LE(b.pairs.size(), kMaxBorderPairs);
    EXPECT_GT(b.removed, 0);
    for (auto [a, c] : b.pairs) {
        ASSERT_GE(a, 0);
        ASSERT_LT(size_t(a), b.vertices.size());
        ASSERT_LT(size_t(c), b.vertices.size());
    }
    // Every line still runs from its first to its last point: the first and last vertex of a
    // line are its index 0 and the one before the next line's.
    Borders whole = make_borders(lines, 100000, 100000);
    ASSERT_EQ(whole.vertices.size(), 1000u);
    for (int i = 0; i < 10; ++i) {
        const BorderVertex& first = whole.vertices[size_t(i) * 100];
        const BorderVertex& last = whole.vertices[size_t(i) * 100 + 99];
        int f = -1, l = -1;
        for (size_t v = 0; v < b.vertices.size(); ++v) {
            if (b.vertices[v].ra_minutes == first.ra_minutes && b.vertices[v].dec_deg == first.dec_deg)
                f = int(v);
            if (b.vertices[v].ra_minutes == last.ra_minutes && b.vertices[v].dec_deg == last.dec_deg)
                l = int(v);
        }
        ASSERT_GE(f, 0);
        ASSERT_GE(l, 0);
        EXPECT_TRUE(connected(b, f, l)) << "line " << i;
    }
}

TEST(Borders, SmallSourcesAreKeptWholeWithSharedVerticesMerged)
{
    // Two borders meeting at one corner; right ascension to the minute of time.
    Borders b = make_borders({{{10.0, 20.0}, {10.0, 30.0}}, {{10.0, 30.0}, {20.0, 30.0}}}, 689, 750);
    EXPECT_EQ(b.vertices.size(), 3u);
    EXPECT_EQ(b.pairs.size(), 2u);
    EXPECT_EQ(b.removed, 0);
}

TEST(Borders, FileHoldsVerticesInHoursDotMinutesThenPairs)
{
    Borders b;
    b.vertices = {{0, 10.0}, {305, -20.5}, {1439, 88.25}};
    b.pairs = {{0, 1}, {1, 2}};
    std::string text = borders_file(b);
    EXPECT_EQ(text, "29 1\n 0 0.00 10.0000\n 1 5.05 -20.5000\n 2 23.59 88.2500\n -1 0 0\n 0 1\n 1 2\n -1 -1\n");
    // The loader's route: %f, then "%5.2f" and hours, separator, minutes.
    float ra = 0;
    std::sscanf("5.05", "%f", &ra);
    char formatted[16];
    std::snprintf(formatted, sizeof formatted, "%5.2f", double(ra));
    long h = 0, m = 0;
    std::sscanf(formatted, " %ld %*c %ld", &h, &m);
    EXPECT_EQ(h * 60 + m, 305);
}

TEST(Figures, FileHoldsCountNameAndPoints)
{
    std::string file = outlines_file({Figure{"Orion", {{1, 2, 3}, {-4, -5, -6}}}});
    ASSERT_EQ(file.size(), 6u + 2u + 5u + 12u);
    EXPECT_EQ(file.substr(0, 6), std::string("\0\2\0\0\0\1", 6));
    EXPECT_EQ(uint8_t(file[6]), 2);
    EXPECT_EQ(uint8_t(file[7]), 5);
    EXPECT_EQ(file.substr(8, 5), "Orion");
    EXPECT_EQ(file.substr(13, 6), std::string("\0\1\0\2\0\3", 6));
    EXPECT_EQ(file.substr(19, 2), std::string("\xff\xfc", 2));
}
