/*
 * Checks the sizes, contents and error codes of pointer blocks and handles, with MemError read
 * straight after the call it reports on.
 */
#include "Toolbox/Memory.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(Memory, PointerBlocksKnowTheirSizeAndClear)
{
    Ptr p = NewPtrClear(100);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(GetPtrSize(p), 100);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(p[i], 0);
    SetPtrSize(p, 10);
    EXPECT_EQ(MemError(), noErr);
    EXPECT_EQ(GetPtrSize(p), 10);
    // The caller's pointer is passed by value, so the block cannot move to find room; growing from
    // 10 to 1000 bytes fails.
    SetPtrSize(p, 1000);
    EXPECT_EQ(MemError(), memFullErr);
    DisposePtr(p);
}

TEST(Memory, HandlesGrowKeepingContentsAndZeroTheNewBytes)
{
    Handle h = NewHandle(4);
    ASSERT_NE(h, nullptr);
    std::memcpy(*h, "abcd", 4);
    SetHandleSize(h, 8);
    ASSERT_EQ(GetHandleSize(h), 8);
    EXPECT_EQ(std::memcmp(*h, "abcd\0\0\0\0", 8), 0);
    HLock(h);
    EXPECT_NE(HGetState(h) & kHandleLockedMask, 0);
    HUnlock(h);
    EXPECT_EQ(HGetState(h) & kHandleLockedMask, 0);

    // HandToHand replaces the handle in the variable it is given, so h needs its own variable and
    // both are disposed.
    Handle copy = h;
    ASSERT_EQ(HandToHand(&copy), noErr);
    EXPECT_NE(copy, h);
    EXPECT_EQ(std::memcmp(*copy, *h, 8), 0);
    ASSERT_EQ(PtrAndHand("ef", copy, 2), noErr);
    EXPECT_EQ(GetHandleSize(copy), 10);
    EXPECT_EQ(std::memcmp(*copy + 8, "ef", 2), 0);
    DisposeHandle(copy);
    DisposeHandle(h);
}

TEST(Memory, NegativeSizesAndNullHandlesAreReported)
{
    EXPECT_EQ(NewPtr(-1), nullptr);
    EXPECT_EQ(MemError(), paramErr);
    EXPECT_EQ(GetHandleSize(nullptr), 0);
    EXPECT_EQ(MemError(), nilHandleErr);
    // A size of zero is valid and gives a real handle, unlike a negative size.
    Handle empty = NewHandle(0);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(GetHandleSize(empty), 0);
    DisposeHandle(empty);
}
