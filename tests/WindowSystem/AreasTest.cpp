// Filled areas built point by point, their arcs, and the region calls that draw nothing.
#include "DrawingFixture.h"

#include <cmath>

namespace {

constexpr long kRed = 67;

}  // namespace

class Areas : public DrawingSurfaces {
protected:
    void TearDown() override
    {
        // Runs after each test, so the next one starts with no polygon buffer; the first test
        // relies on that when it draws before area_initX.
        free_poly_buffX();
        DrawingSurfaces::TearDown();
    }

    // The rectangle (10, 10) to (60, 40) as `count` points: its corners, then points along its
    // left edge back to the start.
    static void rectangle_of(long count)
    {
        area_moveX(2, 10, 10);
        area_drawX(2, 60, 10);
        area_drawX(2, 60, 40);
        area_drawX(2, 10, 40);
        // Dividing by count - 3 keeps the last point just short of the start corner: for 799
        // points it lies at y = 40 - 30 * 795 / 796, about 10.04. A count below 4 still gives the
        // four corners.
        for (long i = 4; i < count; ++i)
            area_drawX(2, 10, 40 - 30.0 * double(i - 3) / double(count - 3));
    }
};

TEST_F(Areas, NothingIsKeptBeforeTheBufferExists)
{
    area_drawX(2, 5, 5);
    EXPECT_EQ(Current_point, 0);
    area_initX();
    ASSERT_NE(Poly_buff, nullptr);
    POINT* buffer = Poly_buff;
    // Regions share the area buffer, so this second init must leave the pointer as it was.
    rgn_initX(2);
    EXPECT_EQ(Poly_buff, buffer);  // made once
}

TEST_F(Areas, A799PointPolygonIsFilledAndThe800thEmptiesIt)
{
    area_initX();
    rectangle_of(799);
    EXPECT_EQ(Current_point, 799);
    area_endX(2, kRed);
    EXPECT_EQ(Current_point, 0);
    EXPECT_EQ(read_pixelX(2, 30, 25), kRed);
    EXPECT_EQ(read_pixelX(2, 11, 11), kRed);
    EXPECT_EQ(read_pixelX(2, 62, 25), 0);

    clear(0);
    // Taken after the clear, so the red fill from the first half can't hide a stray draw.
    std::vector<UInt8> before = back_bytes();
    rectangle_of(800);
    EXPECT_EQ(Current_point, 0);
    area_endX(2, kRed);
    EXPECT_EQ(back_bytes(), before);
    area_drawX(2, 1, 1);  // building goes on from an empty polygon
    EXPECT_EQ(Current_point, 1);
}

TEST_F(Areas, EndingAnEmptyAreaOrOneOnAMissingSurfaceDrawsNothing)
{
    area_initX();
    std::vector<UInt8> before = back_bytes();
    area_endX(2, kRed);
    EXPECT_EQ(Current_point, 0);
    rectangle_of(10);
    // The ten points are dropped even though there is no surface to fill.
    area_endX(7, kRed);  // no window 7
    EXPECT_EQ(Current_point, 0);
    EXPECT_EQ(back_bytes(), before);
}

TEST_F(Areas, ArcsStepFiveDegreesAndStopShortOfTheEndAngle)
{
    area_initX();
    Area_point_str first{-1, -1}, last{-1, -1};
    // The last angle is a sweep, not an end position: 90 degrees in steps of 5 gives 0 to 85,
    // hence 18 points.
    area_arcX(2, 100, 80, 40.0, 0.0, 0.0, M_PI / 2, 0, &first, &last);
    EXPECT_EQ(Current_point, 18);
    EXPECT_EQ(first.x, 140);
    EXPECT_EQ(first.y, 80);
    double a = 85.0 * M_PI / 180.0;
    EXPECT_EQ(last.x, long(std::trunc(100 + 40 * std::cos(a))));
    // The offset is truncated before 80 is added: -39.85 becomes -39, giving 41, where truncating
    // the sum would give 40.
    EXPECT_EQ(last.y, 80 + long(std::trunc(-40 * std::sin(a))));
    EXPECT_DOUBLE_EQ(Poly_buff[17].x, double(last.x));

    // Arcs append to the polygon, so without this reset the next count would be 36.
    Current_point = 0;
    area_arcX(2, 100, 80, 40.0, 0.0, M_PI / 2, -M_PI / 2, 0, &first, &last);
    EXPECT_EQ(Current_point, 18);
    EXPECT_EQ(first.x, 100);
    EXPECT_EQ(first.y, 40);

    Current_point = 0;
    first = Area_point_str{-1, -1};
    // A zero sweep adds no point and leaves first alone, but overwrites last, which still held the
    // previous arc's end, with zeros.
    area_arcX(2, 100, 80, 40.0, 0.0, 1.0, 0.0, 0, &first, &last);
    EXPECT_EQ(Current_point, 0);
    EXPECT_EQ(last.x, 0);
    EXPECT_EQ(last.y, 0);
    EXPECT_EQ(first.x, -1);
}

TEST_F(Areas, RegionsCollectPointsAndDrawNothing)
{
    rgn_initX(2);
    EXPECT_EQ(rgn_openX(), 0);
    EXPECT_EQ(rgn_addX(2), 0);
    std::vector<UInt8> before = back_bytes();
    rgn_moveX(2, 10, 10);
    rgn_drawX(2, 50, 10);
    rgn_drawX(2, 50, 50);
    EXPECT_EQ(Current_point, 3);
    rgn_endX(2);
    EXPECT_EQ(Current_point, 0);
    EXPECT_EQ(back_bytes(), before);
}
