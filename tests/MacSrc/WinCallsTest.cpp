// The Windows-style calls of string lists, memory handles and characters, and rnd.
#include "MacSrc/MYUTILS.h"
#include "MacSrc/STUBS_WINCALLS.h"
#include "Support/ScratchResources.h"
#include "Toolbox/Memory.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A string list of `count` entries, entry n holding "s<n>" where `filled` says so.
std::string string_list(int count, bool (*filled)(int))
{
    std::string bytes;
    // The count goes in as two bytes, high byte first: 570 becomes 2 and 58.
    bytes += char(count >> 8);
    bytes += char(count & 0xFF);
    for (int n = 1; n <= count; ++n) {
        std::string s = filled(n) ? "s" + std::to_string(n) : "";
        // Each entry is a length byte and then its text, without a terminator. An unfilled entry
        // is a lone zero byte, so the entries after it keep their numbers.
        bytes += char(s.size()) + s;
    }
    return bytes;
}

}  // namespace

TEST(LoadString, ReadsListOneFortyUpTo563AndCutsToTheBuffer)
{
    ScratchResources resources;
    // The list holds more than 563 entries, so the empty answer for 564 comes from the call's own
    // limit and not from the end of the list. Entry 7 is there but empty.
    resources.add(FourCC("STR#"), kStringList, string_list(570, [](int n) { return n != 7; }));
    resources.add_string_list(kStringList + 1, {});
    char buffer[64];
    EXPECT_EQ(LoadString(nullptr, 563, buffer, sizeof buffer), 4);
    EXPECT_STREQ(buffer, "s563");
    EXPECT_EQ(LoadString(nullptr, 564, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
    char small[3];
    // Three bytes hold two characters and the terminator: "s100" is cut to "s1", and the result
    // counts the characters copied, not the full four.
    EXPECT_EQ(LoadString(nullptr, 100, small, sizeof small), 2);
    EXPECT_STREQ(small, "s1");
    ::testing::internal::CaptureStderr();
    // An empty entry is reported on stderr, and the buffer is still overwritten with an empty
    // string, so the earlier text does not linger.
    EXPECT_EQ(LoadString(nullptr, 7, buffer, sizeof buffer), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "No string\n");
    EXPECT_STREQ(buffer, "");
}

TEST(LoadString, ExtraStringsAboveFiftyNineAreStillRead)
{
    ScratchResources resources;
    resources.add(FourCC("STR#"), kExtraStringList, string_list(60, [](int) { return true; }));
    char buffer[256];
    ::testing::internal::CaptureStderr();
    // Number 60 only draws the warning; the text is copied and its length returned all the same.
    EXPECT_EQ(LoadExtraString(60, buffer), 3);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "id too big\n");
    EXPECT_STREQ(buffer, "s60");
}

TEST(WindowsCalls, HandlesIgnoreNullAndLockToTheirBlock)
{
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(GlobalLock(nullptr), nullptr);
    GlobalUnlock(nullptr);
    GlobalFree(nullptr);
    // One capture spans all three calls, so a message from any of them would fail here.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    Handle h = GlobalAlloc(0, 16);
    ASSERT_NE(h, nullptr);
    // Locking gives the address the handle points to at that moment, and the lock bit in the
    // handle's state is what holds the block there.
    EXPECT_EQ(GlobalLock(h), *h);
    EXPECT_EQ(HGetState(h) & kHandleLockedMask, kHandleLockedMask);
    GlobalUnlock(h);
    GlobalFree(h);
}

TEST(WindowsCalls, OnlyAsciiLettersAndDigitsAreAlphaNumeric)
{
    for (int c = 0; c < 256; ++c) {
        bool expected = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        EXPECT_EQ(IsCharAlphaNumeric(c), expected) << c;
        // Where char is signed, codes from 128 up arrive here as negative numbers. They must be
        // turned down just as their positive forms are.
        EXPECT_EQ(IsCharAlphaNumeric(char(c)), expected) << c;
    }
}

TEST(Rnd, StaysBelowItsBound)
{
    for (int i = 0; i < 1000; ++i) {
        EXPECT_EQ(rnd(1), 0);
        long six = rnd(6);
        EXPECT_GE(six, 0);
        EXPECT_LE(six, 5);
    }
    // A bound of zero leaves no value to pick, and a plain remainder would divide by zero; the
    // answer is 0.
    EXPECT_EQ(rnd(0), 0);
    long largest = 0;
    for (int i = 0; i < 5000; ++i)
        largest = std::max(largest, rnd(65535));
    EXPECT_LE(largest, 65534);
}
