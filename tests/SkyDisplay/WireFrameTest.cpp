// The wire-frame engine: its Q15 turns and transform against double-precision rotations, the
// cutting of connection lines into integers, object files read section by section, the files it
// refuses (and says so) and the stroke groups it draws.
#include "ToolWindows/ToolWindowTable.h"

#include "MacSrc/GRAPHICS.h"
#include "SkyDisplay/GEN_3D.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/GUICOREX.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

// v x m for a row vector, the matrices of the turns written out in double precision.
struct Vec {
    double x, y, z;
};
// A row vector meets the columns of the matrix, so x turns towards y: (1000, 0, 0) at 90 degrees
// becomes (0, 1000, 0).
Vec about_z(Vec v, double a)  // rows (c, s, 0), (-s, c, 0), (0, 0, 1)
{
    return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a), v.z};
}
// With these signs x turns towards z, and z towards minus x: (0, 0, 1000) at 90 degrees becomes
// (-1000, 0, 0). Flipping one sign here would make the expected values disagree with the integer
// matrices.
Vec about_y(Vec v, double a)  // rows (c, 0, s), (0, 1, 0), (-s, 0, c)
{
    return {v.x * std::cos(a) - v.z * std::sin(a), v.y, v.x * std::sin(a) + v.z * std::cos(a)};
}

// Each case runs the same point through the integer matrix and through the two double-precision
// turns above, then compares the three coordinates.
TEST(WireFrameMatrices, TurnsAndTransformAgreeWithDoublePrecision)
{
    // The turn about Y is put into the matrix first, so it acts last on a point.
    static const struct {
        Vec p;
        double tilt, spin;
    } kCases[] = {
        {{1000, 0, 0}, 0.3, 1.1},           {{0, 1000, 0}, -0.7, 2.5},
        {{0, 0, 1000}, 1.5, -3.0},          {{320, -150, 75}, 0.7853981634, 0.5235987756},
        {{65535, 65535, -65535}, 1.2, 4.0}, {{-12345, 2222, 40000}, -1.570796327, 6.2},
        {{7, -3, 1}, 0.01, 0.02},
    };
    for (const auto& c : kCases) {
        Int_matrix3 m;
        identity_mat_int(m);
        rotate_on_Y_int(m, c.tilt);
        rotate_on_Z_int(m, c.spin);
        Long_point_str out;
        // The points hold whole numbers, so the casts lose nothing and the differences measured
        // come from the matrix and the transform alone.
        transform_3d_point_int({std::int32_t(c.p.x), std::int32_t(c.p.y), std::int32_t(c.p.z)}, out, 0, m);
        const Vec want = about_y(about_z(c.p, c.spin), c.tilt);
        // Q15 entries are cut to 1/32768, each product shifted down on its own.
        const double tolerance = 3 + 2e-4 * (std::fabs(c.p.x) + std::fabs(c.p.y) + std::fabs(c.p.z));
        // The tolerance grows with the size of the point: (7, -3, 1) may be off by about 3 units,
        // the case with 65535 on each axis by about 42.
        EXPECT_NEAR(out.x, want.x, tolerance) << c.tilt << " " << c.spin;
        EXPECT_NEAR(out.y, want.y, tolerance) << c.tilt << " " << c.spin;
        EXPECT_NEAR(out.z, want.z, tolerance) << c.tilt << " " << c.spin;
    }
}

TEST(WireFrameMatrices, ExactValuesAtTheEdges)
{
    Int_matrix3 m;
    identity_mat_int(m);
    rotate_on_Z_int(m, 0);
    // In Q15 the number 1 is 32768, one more than a signed 16-bit entry can hold. A turn by zero
    // has to keep it exactly, since 32767 would shrink the points a little at each turn.
    EXPECT_EQ(m, (Int_matrix3{{{32768, 0, 0}, {0, 32768, 0}, {0, 0, 32768}}}));
    identity_mat_int(m);
    // The cosine of M_PI / 2 is not quite zero in double precision, about 6e-17, and has to be cut
    // to a plain 0.
    rotate_on_Z_int(m, M_PI / 2);
    EXPECT_EQ(m, (Int_matrix3{{{0, 32768, 0}, {-32768, 0, 0}, {0, 0, 32768}}}));
    // Each of the three products is truncated by itself.
    const Int_matrix3 halves{{{16384, 16384, 16384}, {16384, 16384, 16384}, {16384, 16384, 16384}}};
    Long_point_str out;
    transform_3d_point_int({1, 1, 1}, out, 0, halves);
    // Each product is 1 x 16384 / 32768, a half, and is cut to 0 before the sum. Adding first
    // would give 1.5 and so 1.
    EXPECT_EQ(out.x, 0);
    EXPECT_EQ(out.y, 0);
    EXPECT_EQ(out.z, 0);
    // With 4 as the third argument each product comes to 4 x 0.5 = 2, and the three add up to 6.
    // The calls with 0 leave the point at its own scale.
    transform_3d_point_int({1, 1, 1}, out, 4, halves);
    EXPECT_EQ(out.x, 6);
}

TEST(WireFrameConnections, LinesAreCutIntoIntegers)
{
    // Fractions are cut, not rounded (3.7 gives 3), and a lone minus sign counts as an entry of 0.
    // One blank at the end adds nothing, but a second one adds a 0. Numbers too large for 16 bits
    // wrap: 70000 - 65536 = 4464.
    static const struct {
        const char* line;
        std::vector<std::int16_t> values;
    } kCases[] = {
        {"12 -5", {12, -5}}, {"3.7 4", {3, 4}},           {"-0 5", {0, 5}},       {"1 2  ", {1, 2, 0}},
        {"1 2 ", {1, 2}},    {"-1 2 3 4", {-1, 2, 3, 4}}, {"70000 1", {4464, 1}}, {"- 7", {0, 7}},
    };
    for (const auto& c : kCases) {
        std::int16_t values[16] = {};
        long count = 0;
        // The count is needed to know how much of the array to compare, so a refused line ends the
        // test here.
        ASSERT_EQ(getintdata(c.line, values, &count, 16), 1) << c.line;
        EXPECT_EQ(std::vector<std::int16_t>(values, values + count), c.values) << "\"" << c.line << "\"";
    }
    std::int16_t values[2] = {};
    long count = 0;
    // The array has exactly the two places announced, so the reader must give up with 0 and not
    // write the third entry.
    EXPECT_EQ(getintdata("1 2 3 4", values, &count, 2), 0) << "more entries than room";
}

class WireFrameFiles : public ToolWindowTable {
protected:
    // Objects go where buildobject looks for them, so the tests hand it the bare file name.
    void put_object(const std::string& name, const std::string& text)
    {
        put_program_file("data2/obj_3d/" + name, text);
    }
};

TEST_F(WireFrameFiles, AnObjectFileIsReadSectionBySection)
{
    // The order of the sections matters. The first vertex comes before #sphere and #mag and stays
    // Cartesian and unscaled, while #mag 2 acts on the vertices and stars after it. The #offset
    // comes last and still moves the points read before it.
    put_object("all.obj", "0 0 0 this first line is a title, never a vertex\n"
                          "; a comment\n"
                          "#color1\n5\n#color2\n7\n"
                          "#vertex\n10 20 30\n"
                          "#sphere\n1\n"
                          " indented lines are comments too\n"
                          "#vertex\n100 6 0\n"
                          "#mag\n2\n"
                          "#sphere\n0\n"
                          "#vertex\n100 0 90\n"
                          "#stars\n"
                          "5 0 0 3.0 Alpha/Beta\n"
                          "5 6 0 1019 Gamma/\n"
                          "5 6 0 1019 /Delta\n"
                          "5 6 0 1019 A/B/C\n"
                          "#conn\n-1 2 3\n-4 0\n"
                          "#colors\n1 12\n"
                          "#centroid\n100 0 0\n"
                          "#offset\n1 2 3\n");
    auto o = buildobject("all.obj");
    ASSERT_TRUE(o);
    EXPECT_EQ(o->colour1, 5);
    EXPECT_EQ(o->colour2, 7);
    // Three vertices and four stars share one numbering, so the stars are points 3 to 6. The size
    // is asserted because the checks below index up to 6.
    ASSERT_EQ(o->model.size(), 7u);
    const auto at = [&](std::size_t i) { return std::vector<int>{o->model[i].x, o->model[i].y, o->model[i].z}; };
    EXPECT_EQ(at(0), (std::vector<int>{11, 22, 33})) << "Cartesian, with the offset";
    EXPECT_EQ(at(1), (std::vector<int>{1, 102, 3})) << "6 hours is 90 degrees of longitude";
    EXPECT_EQ(at(2), (std::vector<int>{1, 2, 203})) << "scaled by 2, still in hours: the pole";
    // Star distances are scaled too; their longitudes stay in hours.
    EXPECT_EQ(at(3), (std::vector<int>{11, 2, 3}));
    EXPECT_EQ(at(4), (std::vector<int>{1, 12, 3}));
    // The line "1 12" under #colors gives colour 12 to point 1, counted from 0. The three stars
    // with 1019 get 19, the one with 3.0 gets 38.
    EXPECT_EQ(o->vertex_colours, (std::vector<std::uint8_t>{0, 12, 0, 38, 19, 19, 19}));
    EXPECT_EQ(o->first_names[3], "Alpha");
    EXPECT_EQ(o->second_names[3], "Beta");
    EXPECT_EQ(o->first_names[4], "Gamma");
    EXPECT_EQ(o->second_names[4], "");
    EXPECT_EQ(o->first_names[5], "");
    EXPECT_EQ(o->second_names[5], "Delta");
    EXPECT_EQ(o->first_names[6], "A/B") << "split at the last slash";
    EXPECT_EQ(o->second_names[6], "C");
    // The distance in the file, 5, times the #mag factor of 2.
    EXPECT_EQ(o->distances[3], 10);
    EXPECT_EQ(o->connections, (std::vector<std::int16_t>{-1, 2, 3, -4, 0}));
    // The centroid takes the offset, 100 + 1, but not the factor of 2. It is read as Cartesian
    // even though #sphere came before it.
    EXPECT_EQ(o->position.x, 101);
    EXPECT_EQ(o->position.z, 3);
    // The transformed points start out equal to the model's, before any drawing.
    EXPECT_EQ(o->transformed[1].y, o->model[1].y);
    EXPECT_EQ(gProbe.boxes, 0);
}

TEST_F(WireFrameFiles, TheHeaderLineAcceptsOrRefusesTheObject)
{
    static const struct {
        const char* header;
        bool loads;
    } kCases[] = {{"&1 5", true}, {"&0 0", true}, {"&2 3", false}, {"A title", true}};
    // The same file is written anew for each header. A first line without an ampersand is just a
    // title and does not stop the object from loading.
    for (const auto& c : kCases) {
        put_object("h.obj", std::string(c.header) + "\n#vertex\n1 2 3\n");
        EXPECT_EQ(buildobject("h.obj") != nullptr, c.loads) << c.header;
    }
    EXPECT_EQ(gProbe.boxes, 0) << "a refusal by the header is the file's own choice";
}

TEST_F(WireFrameFiles, FilesBeyondTheFormatAreRefusedWithAMessage)
{
    std::string many = "Too many vertices\n#vertex\n";
    // The loop runs one step past the limit, so the file holds a single vertex too many.
    for (int i = 0; i <= kMaxVertices3d; ++i)
        many += "1 1 1\n";
    std::string long_strokes = "Too many connections\n#vertex\n1 1 1\n2 2 2\n#conn\n";
    // Each line has ten entries, and the extra line takes the total past the limit even when that
    // is no multiple of ten: a limit of 1005 would give 101 lines and 1010 entries.
    for (int i = 0; i <= kMaxConnections3d / 10; ++i)
        long_strokes += "-1 0 1 0 1 0 1 0 1 0\n";
    // The last three break other rules: a colour for point 300 of a one-vertex object, a
    // coordinate of 70000, which is refused here although a connection entry would wrap, and an
    // "&1" header without its second number.
    static const struct {
        const char* name;
        std::string text;
    } kCases[] = {
        {"many.obj", many},
        {"strokes.obj", long_strokes},
        {"colour.obj", "Colour beyond the vertices\n#vertex\n1 1 1\n#colors\n300 4\n"},
        {"far.obj", "Far\n#vertex\n70000 0 0\n"},
        {"header.obj", "&1\n#vertex\n1 1 1\n"},
    };
    for (const auto& c : kCases) {
        put_object(c.name, c.text);
        // The probe keeps only the first box's text and adds up the count, so it starts afresh for
        // each file. This also forgets the last box, whose address a new one with as many items
        // could share and so go unnoticed.
        gProbe = Box_probe{};
        EXPECT_EQ(buildobject(c.name), nullptr) << c.name;
        EXPECT_EQ(gProbe.boxes, 1) << c.name;
        EXPECT_NE(gProbe.text.find(c.name), std::string::npos) << gProbe.text;
    }
    gProbe = Box_probe{};
    EXPECT_EQ(buildobject("missing.obj"), nullptr);
    EXPECT_EQ(gProbe.boxes, 1) << "a missing file is said, and the program goes on";
    gProbe = Box_probe{};
    EXPECT_EQ(buildobject("::up.obj"), nullptr) << "a name from a list stays in its folder";
}

TEST_F(WireFrameFiles, AListBuildsOneObjectALineUpToTwenty)
{
    Object_list_3d list;
    EXPECT_EQ(initobjlist("none.txt", list), 0);
    put_object("p.obj", "Point\n#vertex\n1 2 3\n");
    std::string lines;
    for (int i = 0; i < 21; ++i)
        lines += i == 1 ? "missing.obj\n" : "p.obj\n";
    put_object("list.txt", lines);
    ASSERT_EQ(initobjlist("list.txt", list), 1);
    EXPECT_TRUE(list[0]);
    EXPECT_FALSE(list[1]) << "its file is missing";
    EXPECT_TRUE(list[19]);
    // A mark that the file does not contain: if the failed call below rebuilt or emptied the list,
    // the 9 would be gone.
    list[0]->position.x = 9;
    EXPECT_EQ(initobjlist("none.txt", list), 0);
    EXPECT_EQ(list[0]->position.x, 9) << "a list that cannot be opened is left as it was";
}

TEST_F(WireFrameFiles, OnlyTheStrokeGroupsOfTheMaskAreDrawn)
{
    // Two strokes across a 100 x 100 map, 50 units in front of the viewer: a vertical one (group
    // 0) and a horizontal one (group 1); and a third whose end lies far outside.
    put_object("strokes.obj", "Strokes\n#centroid\n50 0 0\n#vertex\n0 0 0\n0 0 20\n0 0 -20\n0 20 0\n0 -20 0\n0 -400 0\n"
                              "#conn\n-1 2 -3 4 -3 5\n");
    auto o = buildobject("strokes.obj");
    ASSERT_TRUE(o);
    LoadColorTables();
    make_3d_map(&where_bmap, 100, 100);
    ASSERT_TRUE(where_bmap);
    Viewpoint_str vp;
    init_gen_3d_viewpoint(&vp, 100, 100);
    const auto draw = [&](std::uint32_t mask) {
        // Wipes the strokes of the previous mask. An untouched pixel has to read as 0 afterwards,
        // because lit() takes any other value for a stroke.
        draw_rectX(win::where_map, 0, 0, 100, 100, 64);
        o->group_mask = mask;
        draw_3d_vector_object(win::where_map, &vp, o.get(), kClearProjected | kDrawNear | kDrawFar);
    };
    const auto lit = [](int x, int y) { return read_pixelX(win::where_map, x, y) != 0; };
    // Bit n of the mask stands for group n, so 1, 2 and 4 each pick one stroke. The pixels tested
    // lie 20 away from the centre, where the two short strokes cross and could not be told apart.
    draw(1);
    EXPECT_TRUE(lit(50, 30)) << "the vertical stroke, 140 / 50 x 20 pixels up and down";
    EXPECT_FALSE(lit(30, 50));
    draw(2);
    EXPECT_FALSE(lit(50, 30));
    EXPECT_TRUE(lit(30, 50));
    // This stroke would pass through (90, 50) on its way out. It is left out whole, while the
    // short strokes, whose ends at 56 pixels also lie outside the map, are drawn.
    draw(4);
    EXPECT_FALSE(lit(90, 50)) << "its end is 1120 pixels off: beyond -999..999, not drawn";
    EXPECT_EQ(o->screen[5].x, 50 + 1120);
    release_3d_map(&where_bmap);
}

}  // namespace
