// The checked toolbox wrappers: the reports of null releases, retries that give up, and the
// resize that moves a block.
#include "MacSrc/APPUTILS.h"
#include "MacSrc/MYUTILS_WRAPPERS.h"
#include "Toolbox/Memory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

TEST(Wrappers, ReleasingNothingIsReportedAndIgnored)
{
    // Pairs each wrapper's call on null with the one line it must print.
    struct {
        std::function<void()> release;
        const char* report;
    } cases[] = {
        {[] { MyRemoveResource(nullptr, __FILE__, __LINE__); }, "Trying to remove a null resource handle"},
        {[] { MyDetachResource(nullptr, __FILE__, __LINE__); }, "Trying to detach a null resource handle"},
        {[] { MyAddResource(nullptr, FourCC("TEXT"), 1, nullptr, __FILE__, __LINE__); },
         "Trying to add a null resource handle"},
        {[] { MyReleaseResource(nullptr, __FILE__, __LINE__); }, "Trying to release null resource"},
        {[] { MyDisposeHandle(nullptr, __FILE__, __LINE__); }, "Trying to dispose null handle"},
        {[] { MyDisposePtr(nullptr, __FILE__, __LINE__); }, "Trying to dispose null Ptr"},
        {[] { MyCloseWindow(nullptr, __FILE__, __LINE__); }, "Trying to dispose null Window"},
    };
    for (const auto& c : cases) {
        ::testing::internal::CaptureStderr();
        c.release();
        // The whole captured text is compared, so a second message, or none, fails too. Capturing
        // case by case keeps one wrapper's report from passing for another's.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), std::string(c.report) + "\n");
    }
}

TEST(Wrappers, ARefusedResourceReleaseIsReported)
{
    // A plain memory block belongs to no resource file, so detaching it is refused. It stays the
    // test's own, to be disposed of below.
    Handle not_a_resource = NewHandle(4);
    ::testing::internal::CaptureStderr();
    MyDetachResource(not_a_resource, __FILE__, __LINE__);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Resource error in MyDetachResource\n");
    DisposeHandle(not_a_resource);
}

TEST(Wrappers, CreatorsGiveNullWhenEveryTryFails)
{
    // A negative size can never be allocated, so every try fails whatever memory is free, and the
    // wrapper has to give up with null.
    EXPECT_EQ(MyNewPtr(-1, 2, __FILE__, __LINE__), nullptr);
    EXPECT_EQ(MyNewHandleClear(-1, 3, __FILE__, __LINE__), nullptr);
    EXPECT_EQ(MyGetResource(FourCC("none"), 1, 2, __FILE__, __LINE__, 0), nullptr);
    // A retry count of zero still makes the first attempt.
    Ptr block = MyNewPtrClear(8, 0, __FILE__, __LINE__);
    ASSERT_NE(block, nullptr);
    // Compared by length, because a string comparison would stop at the first zero byte.
    EXPECT_EQ(std::memcmp(block, "\0\0\0\0\0\0\0\0", 8), 0);
    MyDisposePtr(block, __FILE__, __LINE__);
}

TEST(Wrappers, ReallocKeepsTheBytesWhetherItShrinksOrMoves)
{
    Ptr block = NewPtr(100);
    // Values 1 to 100, none of them zero, so that kept bytes cannot be mistaken for cleared ones.
    for (int i = 0; i < 100; ++i)
        block[i] = char(i + 1);
    // The block may move, so from here on only the returned pointer is used.
    Ptr smaller = Myrealloc(block, 40, 0, __FILE__, __LINE__);
    ASSERT_NE(smaller, nullptr);
    EXPECT_EQ(GetPtrSize(smaller), 40);
    Ptr larger = Myrealloc(smaller, 400, 0, __FILE__, __LINE__);
    ASSERT_NE(larger, nullptr);
    EXPECT_EQ(GetPtrSize(larger), 400);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(larger[i], char(i + 1)) << i;
    // Bytes 40 to 99 held 41 to 100 before the shrink. They must come back as zeros, not as
    // leftovers, just like the newly added bytes.
    for (int i = 40; i < 400; ++i)
        EXPECT_EQ(larger[i], 0) << i;
    // Unlike the C library's realloc, a null block gives null and not a new block.
    EXPECT_EQ(Myrealloc(nullptr, 10, 2, __FILE__, __LINE__), nullptr);
    DisposePtr(larger);
}

// Without colour drawing a world is 8 bits deep whatever was asked, made at once (the 8-bit
// world is no second round through the same wrapper).
TEST(Wrappers, WorldsAreEightBitsDeepWithoutColour)
{
    Rect bounds{0, 0, 4, 6};
    for (UInt8 colour : {UInt8(1), UInt8(0)}) {
        gColorOK = colour;
        GWorldPtr world = nullptr;
        // With a retry count of zero the world has to succeed at the first attempt, in both colour
        // settings.
        ASSERT_EQ(MyNewGWorld(&world, 32, &bounds, nullptr, nullptr, 0, 0, __FILE__, __LINE__), noErr);
        EXPECT_EQ((**GetGWorldPixMap(world)).pixelSize, colour ? 32 : 8);
        // The rectangle runs top, left, bottom, right, so the world is 6 wide and 4 high; its size
        // must survive the change of depth.
        EXPECT_EQ((**GetGWorldPixMap(world)).bounds.right, 6);
        MyDisposeGWorld(&world, __FILE__, __LINE__);
    }
    // An empty rectangle cannot make a world, so the retries run out and an error comes back.
    Rect none{0, 0, 0, 0};
    GWorldPtr world = nullptr;
    EXPECT_NE(MyNewGWorld(&world, 32, &none, nullptr, nullptr, 0, 2, __FILE__, __LINE__), noErr);
}

TEST(Wrappers, DisposingAWorldClearsTheVariable)
{
    GWorldPtr world = nullptr;
    Rect bounds{0, 0, 4, 4};
    ASSERT_EQ(NewGWorld(&world, 8, &bounds, nullptr, nullptr, 0), noErr);
    // The wrapper takes the variable's address, not its value, so that it can set it to null and
    // leave no pointer to a freed world.
    MyDisposeGWorld(&world, __FILE__, __LINE__);
    EXPECT_EQ(world, nullptr);
}
