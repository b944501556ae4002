#include "Toolbox/MacRoman.h"

#include <gtest/gtest.h>

#include <iconv.h>

// The C library's converter is the reference.  It maps the logo character 0xF0 to another
// private-use point, so that one is left out.
TEST(MacRoman, UpperHalfAgreesWithTheCLibrary)
{
    iconv_t converter = iconv_open("UTF-8", "MACINTOSH");
    ASSERT_NE(converter, iconv_t(-1));
    for (int c = 0x80; c <= 0xFF; ++c) {
        if (c == 0xF0)
            continue;
        char in[1] = {char(c)};
        char out[8] = {};
        char* inPtr = in;
        char* outPtr = out;
        size_t inLeft = 1, outLeft = sizeof out;
        ASSERT_NE(iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft), size_t(-1)) << c;
        std::string macRoman(1, char(c));
        EXPECT_EQ(MacRomanToUtf8(macRoman), std::string(out, sizeof out - outLeft)) << "0x" << std::hex << c;
        std::string back;
        ASSERT_TRUE(Utf8ToMacRoman(MacRomanToUtf8(macRoman), back)) << c;
        EXPECT_EQ(back, macRoman);
    }
    iconv_close(converter);
}

TEST(MacRoman, TextsConvertBothWaysAndBadInputIsRefused)
{
    std::string macRoman;
    ASSERT_TRUE(Utf8ToMacRoman("5\xC2\xB0 north\xE2\x80\xA6", macRoman));  // "5° north…"
    EXPECT_EQ(macRoman, "5\xA1 north\xC9");
    EXPECT_EQ(MacRomanToUtf8(macRoman), "5\xC2\xB0 north\xE2\x80\xA6");
    for (const char* bad : {"\xE4\xB8\xAD", "\xC2", "\xC0\xAF", "\xFF"})  // no Mac Roman form; cut; overlong; invalid
        EXPECT_FALSE(Utf8ToMacRoman(bad, macRoman)) << bad;
}
