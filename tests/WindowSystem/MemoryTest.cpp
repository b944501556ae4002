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

TEST(TextTrims, StripLineEndsAndBlanks)
{
    struct {
        const char* in;
        const char* trimmed;
        const char* stripped;
    } cases[] = {
        {" \t a b \r\n", "a b", " \t a b "},
        {" \t\t ", "", " \t\t "},
        {"", "", ""},
        {"line\n\r", "line", "line\n"},
        {"line\r\n", "line", "line"},
    };
    for (auto c : cases) {
        std::string trim = c.in, strip = c.in;
        EXPECT_STREQ(StrTrim2(trim.data()), c.trimmed) << '"' << c.in << '"';
        StripCRLF(strip.data());
        EXPECT_STREQ(strip.c_str(), c.stripped) << '"' << c.in << '"';
    }
}

TEST(MatchPattern, MatchesWholeNamesOrPrefixesIgnoringCase)
{
    match_patternX("sat*", 1);
    EXPECT_EQ(match_patternX("Saturn", 0), 1);
    EXPECT_EQ(match_patternX("Sa", 0), 0);
    // An empty pattern keeps the prefix setting: it then matches everything.
    match_patternX("", 1);
    EXPECT_EQ(match_patternX("Vega", 0), 1);

    match_patternX("mars", 1);
    EXPECT_EQ(match_patternX("MARS", 0), 1);
    EXPECT_EQ(match_patternX("Marsh", 0), 0);
    EXPECT_EQ(match_patternX("Mar", 0), 0);
}
