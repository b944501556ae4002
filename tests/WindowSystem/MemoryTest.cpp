/*
 * Exercises the zero-filling allocator at both ends of its accepted sizes, capturing stderr to
 * tell a silent refusal from a reported one.
 */
#include "WindowSystem/COMPLIBX_MEMORY.h"

#include <gtest/gtest.h>

#include <string>

TEST(MallocX, RefusesNothingAndTooMuchAndClearsWhatItGives)
{
    testing::internal::CaptureStderr();
    EXPECT_EQ(mallocX(0, "nothing", 0), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    auto* block = static_cast<unsigned char*>(mallocX(2000000, "big block", 0));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block[0], 0);
    // Index 1999999 is the last byte of the 2000000 requested; a request one byte larger is
    // refused below.
    EXPECT_EQ(block[1999999], 0);
    free_X(block);

    testing::internal::CaptureStderr();
    EXPECT_EQ(mallocX(2000001, "too big", 1), nullptr);
    std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("too big"), std::string::npos);
    EXPECT_NE(message.find("2000001"), std::string::npos);
    EXPECT_NE(message.find("50001"), std::string::npos);

    free_X(nullptr);
}
