// The nearby-star map: the stars out to twice the range are drawn and no farther, a star
// behind the viewer is not drawn mirrored, the ring labels follow the range and the range drag
// stops at its least value.
#include "ToolWindows/ToolWindowTable.h"

#include "MacSrc/GRAPHICS.h"
#include "SkyDisplay/STARS_3D.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"

#include <gtest/gtest.h>

namespace {

TEST(NearbyStarsRange, RingLabelsAndTheLeastRange)
{
    static const struct {
        long range, offset;
    } kCases[] = {{50, 0}, {150, 0}, {151, 6}, {500, 6}, {501, 12}, {1000, 12}};
    for (const auto& c : kCases)
        EXPECT_EQ(ring_label_offset(c.range), c.offset) << c.range;
    Stars_3D_distance = 250;
    stars_3d_zoom_step(30);
    EXPECT_EQ(Stars_3D_distance, 280) << "a drag down widens the range a unit a pixel";
    stars_3d_zoom_step(-500);
    EXPECT_EQ(Stars_3D_distance, 50) << "and up narrows it down to 50";
    Stars_3D_distance = 250;
}

class NearbyStars : public ToolWindowTable {
protected:
    void SetUp() override
    {
        ToolWindowTable::SetUp();
        LoadColorTables();
        make_3d_map(&stars_3d_bmap, 200, 200);
        init_gen_3d_viewpoint(&vp_, 200, 200);
        Stars_3D_distance = 250;
    }
    void TearDown() override
    {
        release_3d_map(&stars_3d_bmap);
        Stars_3D_distance = 250;
        ToolWindowTable::TearDown();
    }
    // Stars as red discs, placed at x = 1.5 x the range and drawn unturned.
    void draw(Object_3d_str& stars)
    {
        draw_rectX(win::stars_3d_map, 0, 0, 200, 200, 64);
        stars.position.x = Stars_3D_distance * 3 / 2;
        identity_mat_int(stars.matrix);
        transform_obj(&stars, &vp_, 0, 1);
        draw_stars_3d(win::stars_3d_map, &vp_, &stars, kDrawNear);
    }
    static bool lit_near(int x, int y)
    {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (read_pixelX(win::stars_3d_map, x + dx, y + dy) > 0)
                    return true;
        return false;
    }
    Viewpoint_str vp_;
};

TEST_F(NearbyStars, StarsOutToTwiceTheRangeAreDrawn)
{
    // Twentieths of a light year: 25 light years is 500 units, twice the range of 250.
    put_program_file("data2/obj_3d/two.obj",
                     "Two stars\n#mag\n20\n#stars\n25 0 5 1002 Near/\n25.05 0 -5 1002 Beyond/\n");
    auto stars = buildobject("two.obj");
    ASSERT_TRUE(stars);
    ASSERT_EQ(stars->distances, (std::vector<std::int32_t>{500, 501}));
    draw(*stars);
    // 498 units ahead, 43 up or down, seen from 375 units before the Sun: 7 pixels off centre.
    EXPECT_TRUE(lit_near(100, 93)) << "the star at 500";
    EXPECT_FALSE(lit_near(100, 107)) << "the star at 501";
    Stars_3D_distance = 251;
    draw(*stars);
    EXPECT_TRUE(lit_near(100, 107));
}

TEST_F(NearbyStars, AStarBehindTheViewerIsNotDrawn)
{
    // At the least range the viewer stands 75 units before the Sun; a star 20 light years back
    // would land mirrored inside the map.
    put_program_file("data2/obj_3d/back.obj", "Behind\n#mag\n20\n#stars\n5 180 2 1002 Back/\n");
    auto stars = buildobject("back.obj");
    ASSERT_TRUE(stars);
    Stars_3D_distance = 50;
    draw(*stars);
    for (int y = 5; y < 195; y += 5)
        for (int x = 5; x < 195; x += 5)
            ASSERT_FALSE(lit_near(x, y)) << x << " " << y;
}

TEST_F(NearbyStars, TheStarTableOpensInTheTextViewer)
{
    put_program_file("data2/tables/nearstar.tbl", "The stars within about 15 light years of the Sun\n");
    stars_3d_item_action(&state_, kS3Table, 0);
    EXPECT_TRUE(win_open(win::text_viewer));
}

}  // namespace
