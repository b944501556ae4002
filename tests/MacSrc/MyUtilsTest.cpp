/*
 * Checks the small text and byte helpers: reading lines from a stream, Pascal strings, reversing
 * bytes and bits, copying between delimiters and changing line ends. The line tests wrap a string
 * in an in-memory stream, so the string has to live until the stream is closed, and they read
 * until the helper reports that nothing is left. The other tests work in place on local buffers.
 * No state is shared, so the tests can run in any order.
 */
#include "MacSrc/MYUTILS.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Every line freadToEOL returns for `text`, read with buffers of `size` bytes.
std::vector<std::string> lines_of(const std::string& text, int size)
{
    // The stream reads straight from this memory, so it works on a writable copy that lives until
    // fclose.
    std::string copy = text;
    FILE* file = fmemopen(copy.data(), copy.size(), "r");
    std::vector<std::string> lines;
    // Filled with 'x' so that the empty string checked after the loop must have been written by
    // the last call, even when the text held no line at all.
    std::vector<char> buffer(size_t(size) + 1, 'x');
    while (freadToEOL(buffer.data(), size, file))
        lines.emplace_back(buffer.data());
    EXPECT_STREQ(buffer.data(), "");
    std::fclose(file);
    return lines;
}

using Lines = std::vector<std::string>;

}  // namespace

TEST(FreadToEOL, AcceptsEveryLineEndAndSkipsBlankLines)
{
    struct Case {
        const char* text;
        Lines lines;
    } cases[] = {
        {"abc\r\n\r\ndef", {"abc", "def"}},
        {"a\rb\nc\r\nd\n", {"a", "b", "c", "d"}},
        {"\n\r\rfirst\r\r\n", {"first"}},
        {"", {}},
        {"\r\n\n\r", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lines_of(c.text, 80), c.lines) << c.text;
}

TEST(FreadToEOL, CutsAnOverLongLineAndKeepsTheRestForTheNextCall)
{
    // A buffer of 8 holds 7 characters and the closing zero, so the 12 letters come back as 7 and
    // then 5.
    EXPECT_EQ(lines_of("abcdefghijkl\nnext\n", 8), (Lines{"abcdefg", "hijkl", "next"}));
    // A line that exactly fills the buffer is one line, its line end consumed.
    EXPECT_EQ(lines_of("abcdefg\nh", 8), (Lines{"abcdefg", "h"}));
}

TEST(ReadTextLine, TellsHowTheLineEnded)
{
    std::string text = "one\ntwo-long\nlast";
    FILE* file = fmemopen(text.data(), text.size(), "r");
    // Six bytes hold five characters: "two-long" is cut after "two-l" and the next call returns
    // "ong". The last line has no line end, which gives kLineAtEof first and kNoLine only on the
    // call after it.
    char buffer[6];
    EXPECT_EQ(read_text_line(buffer, 6, file), kLineBreak);
    EXPECT_STREQ(buffer, "one");
    EXPECT_EQ(read_text_line(buffer, 6, file), kLineTooLong);
    EXPECT_STREQ(buffer, "two-l");
    EXPECT_EQ(read_text_line(buffer, 6, file), kLineBreak);
    EXPECT_STREQ(buffer, "ong");
    EXPECT_EQ(read_text_line(buffer, 6, file), kLineAtEof);
    EXPECT_STREQ(buffer, "last");
    EXPECT_EQ(read_text_line(buffer, 6, file), kNoLine);
    std::fclose(file);
}

TEST(PascalStrings, ConvertAndAppendWithinTheirLength)
{
    std::string long_text(300, 'q');
    Str255 p;
    // The length byte can count no further than 255, so 300 characters are cut there.
    Copy2Pstr(long_text.c_str(), p);
    EXPECT_EQ(p[0], 255);

    Copy2Pstr("Vega", p);
    char c[256];
    EXPECT_STREQ(Copy2Cstr(p, c), "Vega");
    CatCtoPstr(" and Deneb", p);
    Str255 copy;
    CopyPstr(p, copy);
    EXPECT_STREQ(Copy2Cstr(copy, c), "Vega and Deneb");

    Str255 full, more;
    Copy2Pstr(long_text.c_str(), full);
    Copy2Pstr("abc", more);
    // The source comes first and the destination second. The destination is already full at 255,
    // so both appends must leave its length alone instead of letting it wrap round to a small
    // number.
    CatPstr(more, full);
    CatCtoPstr("abc", full);
    EXPECT_EQ(full[0], 255);
}

TEST(Swaps, ReverseBytesAndBitsOnlyWithTheFlag)
{
    unsigned char bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // Only the first two bytes change places. The next call passes flag 0, so the 2 now in front
    // has to stay there.
    SwapShort(bytes, 1);
    EXPECT_EQ(std::memcmp(bytes, "\2\1\3\4\5\6\7\10", 8), 0);
    SwapLong(bytes, 0);
    EXPECT_EQ(bytes[0], 2);
    unsigned char word[4] = {1, 2, 3, 4};
    SwapLong(word, 1);
    EXPECT_EQ(std::memcmp(word, "\4\3\2\1", 4), 0);
    unsigned char eight[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    SwapDouble(eight, 1);
    EXPECT_EQ(std::memcmp(eight, "\10\7\6\5\4\3\2\1", 8), 0);

    struct {
        unsigned char in, out;
    } bits[] = {{0x01, 0x80}, {0xF0, 0x0F}, {0x03, 0xC0}, {0xA5, 0xA5}, {0x00, 0x00}};
    // The bits are mirrored within the byte: 0x03 is 00000011 and becomes 11000000, or 0xC0. With
    // flag 0 the mirrored value must stay as it is.
    for (auto b : bits) {
        unsigned char v = b.in;
        SwapByte(&v, 1);
        EXPECT_EQ(v, b.out) << int(b.in);
        SwapByte(&v, 0);
        EXPECT_EQ(v, b.out);
    }
}

TEST(CopyTextFromTo, CopiesBetweenDelimitersAndEscapes)
{
    char dst[32];
    // The result is the index of the closing delimiter, here 4, from which a caller can go on.
    // Without an opening delimiter it is 13 for a text of 12 characters, one past the closing
    // zero. A copy cut short by a small buffer still returns the true place, 11.
    EXPECT_EQ(CopyTextFromTo("a(bc)d", dst, 0, '(', ')', sizeof dst), 4);
    EXPECT_STREQ(dst, "bc");

    // \r escapes stand for carriage returns; the backslash of the closing escape is dropped.
    EXPECT_EQ(CopyTextFromTo("x\\rabc\\ry", dst, 0, 13, 13, sizeof dst), 7);
    EXPECT_STREQ(dst, "abc");

    EXPECT_EQ(CopyTextFromTo("no delimiter", dst, 0, '[', ']', sizeof dst), 13);
    EXPECT_STREQ(dst, "");

    // A copy never passes the end of its buffer.
    EXPECT_EQ(CopyTextFromTo("<0123456789>", dst, 0, '<', '>', 5), 11);
    EXPECT_STREQ(dst, "0123");
}

TEST(NewlineToCR, TurnsLineEndsAndEscapesIntoCarriageReturns)
{
    // The text is changed in place, so its length never changes: the two characters of an escaped
    // n become a space and a carriage return, and those of an escaped r become two spaces. A real
    // carriage return turns into a space and a real newline into a carriage return.
    struct {
        const char* in;
        const char* out;
    } cases[] = {{"a\\nb", "a \rb"}, {"a\rb\nc", "a b\rc"}, {"a\\rb", "a  b"}, {"plain", "plain"}};
    for (auto c : cases) {
        std::string text = c.in;
        NewlineToCR(text.data());
        EXPECT_EQ(text, c.out) << c.in;
    }
    // A null text has to be accepted and left alone.
    NewlineToCR(nullptr);
}
