// A status-bar field's sunken frame and grey ground.
#include "MacSrc/STUBS_STATUSBAR.h"

#include "MacSrc/APPUTILS.h"
#include "Toolbox/HeadlessDesktop.h"
#include "WindowSystem/GUICOREX_STATUS.h"

using StatusField = HeadlessDesktop;

// A probe just inside and just outside each edge pins the frame to one pixel: with the field at
// (4, 203) to (16, 283), dark lies at row 3 and column 202, light at row 16 and column 283.
TEST_F(StatusField, AFieldIsSunkenInAGreyMargin)
{
    // Three different greys let a probe tell the frame's dark side, its light side and the ground
    // apart. Channels are 16 bits wide, so 0xDDDD is read back from the world as 0xDD.
    gLightFrame = {0xDDDD, 0xDDDD, 0xDDDD};
    gStandardFrame = {0xAAAA, 0xAAAA, 0xAAAA};
    gDarkFrame = {0x5555, 0x5555, 0x5555};
    const statusbaritem items[5] = {{195}, {80}, {200}, {160}, {300}};
    // The second field starts at 195 + 2 * 4 = 203 and, being 80 wide, ends at 283.
    _SetStatusBarRects(items, 20);  // margins of 4: the grey band around the frame is 3 wide
    // Four rows taller than the bar, so that row 20 can show that nothing is drawn below it.
    TestWorld world(32, 320, 24);
    Rect all{0, 0, 24, 320};
    EraseRect(&all);
    DrawStatusRect(&gStatusBarLSTRect);  // (4, 203) to (16, 283)

    constexpr UInt32 dark = 0x555555, light = 0xDDDDDD, grey = 0xAAAAAA;
    struct Probe {
        int h, v;
        UInt32 colour;
    };
    for (Probe p : {
             Probe{240, 10, grey},  // the field
             {240, 3, dark},
             {202, 10, dark},
             {283, 10, light},
             {240, 16, light},  // the frame
             {240, 0, grey},
             {240, 2, grey},
             {240, 17, grey},
             {240, 19, grey},  // the margin
             {199, 10, grey},
             {201, 10, grey},
             {284, 10, grey},
             {286, 10, grey},
             {198, 10, kWhite32},
             {287, 10, kWhite32},
             {240, 20, kWhite32},  // untouched
         })
        EXPECT_EQ(world.pixel(p.h, p.v) & 0xFFFFFF, p.colour) << p.h << ", " << p.v;
}
