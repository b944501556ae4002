// Text: font names and numbers, measuring, Mac Roman glyphs and text modes.
#include "HeadlessDesktop.h"

using Text = HeadlessDesktop;

TEST_F(Text, FontNamesMapToTheDejaVuFamilies)
{
    struct Case {
        const char* name;
        short number;
    };
    const Case cases[] = {{"DejaVu Sans", 21}, {"helvetica", 21}, {"Courier", 22}, {"DejaVu Sans Mono", 22},
                          {"Times", 20},       {"Geneva", 3},     {"Monaco", 4},   {"System", 0},
                          {"No Such Font", 0}};
    for (const Case& c : cases) {
        Str255 name;
        short number = -1;
        GetFNum(*pascal(c.name, &name), &number);
        EXPECT_EQ(number, c.number) << c.name;
    }
    Str255 name;
    GetFontName(22, name);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(name + 1), name[0]), "DejaVu Sans Mono");
}

TEST_F(Text, WidthsAddUpAndTheMonospacedFontKeepsOneWidth)
{
    TestWorld w(32, 200, 40);
    TextFont(21);
    TextSize(12);
    Str255 text;
    EXPECT_EQ(StringWidth(*pascal("Vega", &text)), CharWidth('V') + CharWidth('e') + CharWidth('g') + CharWidth('a'));
    EXPECT_EQ(TextWidth("xVegax", 1, 4), StringWidth(text));
    TextFont(22);
    EXPECT_EQ(CharWidth('i'), CharWidth('W'));
    short plain = StringWidth(text);
    TextFace(extend);
    EXPECT_EQ(StringWidth(text), plain + 4);
    FontInfo info;
    GetFontInfo(&info);
    EXPECT_GT(info.ascent, 6);
    EXPECT_GT(info.descent, 0);
    MoveTo(10, 20);
    DrawString(text);
    Point pen;
    GetPen(&pen);
    EXPECT_EQ(pen.h, 10 + StringWidth(text));
}

// A damaged style may ask for any size up to 32767 pixels; text is never made taller than the
// largest size, whose glyphs stay of a size memory holds.
TEST_F(Text, SizesBeyondTheLargestAreMadeAtTheLargest)
{
    TestWorld w(32, 200, 40);
    TextFont(21);
    TextSize(kLargestTextSize);
    const short largest = CharWidth('W');
    FontInfo at_largest;
    GetFontInfo(&at_largest);
    EXPECT_GT(largest, 500);
    TextSize(32767);
    EXPECT_EQ(CharWidth('W'), largest);
    FontInfo beyond;
    GetFontInfo(&beyond);
    EXPECT_EQ(beyond.ascent, at_largest.ascent);
    MoveTo(0, 30);
    DrawChar('W');
    Point pen;
    GetPen(&pen);
    EXPECT_EQ(pen.h, largest) << "drawn as measured";
}

TEST_F(Text, MacRomanDegreeSignIsDrawnAsADegreeSign)
{
    // 0xA1 is the degree sign in Mac Roman; read as Latin-1 it would be an inverted
    // exclamation mark, whose ink reaches the baseline.
    TestWorld w(32, 40, 40);
    TextFont(21);
    TextSize(20);
    const int baseline = 30;
    MoveTo(5, baseline);
    DrawChar(0xA1);
    int lowestInk = -1;
    for (int v = 0; v < 40; ++v)
        for (int h = 0; h < 40; ++h)
            if (w.pixel(h, v) != kWhite32)
                lowestInk = v;
    ASSERT_GE(lowestInk, 0) << "the degree sign has a glyph";
    EXPECT_LT(lowestInk, baseline - 6);
}

TEST_F(Text, TextModesPaintInkOrInkAndBox)
{
    TestWorld w(32, 100, 30);
    TextFont(21);
    TextSize(12);
    RGBColor grey{0x8080, 0x8080, 0x8080};
    RGBBackColor(&grey);
    MoveTo(5, 20);
    DrawChar('H');
    EXPECT_EQ(w.pixel(5 + CharWidth('H') / 2, 21), kWhite32) << "srcOr leaves the background alone";
    TextMode(srcCopy);
    MoveTo(50, 20);
    DrawChar('H');
    EXPECT_EQ(w.pixel(50 + CharWidth('H') / 2, 21), 0x808080u) << "srcCopy paints the box";
    EXPECT_EQ(w.pixel(50 + CharWidth('H') / 2, 5), kWhite32) << "above the font's ascent";
}

// Every text mode applies to the ink of the whole string at once, at every depth and through a
// clip that cuts the string: the ink is that of the string drawn in srcOr on white; srcCopy also
// paints the rest of the string's box with the background colour; nothing outside the clip moves.
TEST_F(Text, EveryTextModeAppliesToTheInkOfTheWholeString)
{
    constexpr short kWidth = 160, kHeight = 30;
    const Rect all{0, 0, kHeight, kWidth}, clip{4, 14, 26, 137};
    Str255 text;
    pascal("\xD1\xD1 Wavy ff Vega 8.6\xA1", &text);  // the dashes: long rows of ink
    for (short depth : {8, 16, 32}) {
        TestWorld w(depth, kWidth, kHeight);
        TextFont(21);
        TextSize(13);
        EraseRect(&all);
        const UInt32 back = w.pixel(0, 0);
        MoveTo(6, 20);
        DrawString(text);
        std::vector<bool> ink(size_t(kWidth) * kHeight);
        for (int v = 0; v < kHeight; ++v)
            for (int h = 0; h < kWidth; ++h)
                ink[size_t(v) * kWidth + size_t(h)] = w.pixel(h, v) != back;
        PaintRect(&all);
        const UInt32 fore = w.pixel(0, 0), flip = depth == 8 ? 0xFF : depth == 16 ? 0x7FFF : 0xFFFFFF;
        FontInfo info;
        GetFontInfo(&info);
        const int boxTop = 20 - info.ascent, boxBottom = 20 + info.descent, boxRight = 6 + StringWidth(text);
        for (short mode : {srcOr, srcXor, srcBic, srcCopy}) {
            for (int v = 0; v < kHeight; ++v)
                for (int h = 0; h < kWidth; ++h)
                    w.set_pixel(h, v, UInt32(h * 53 + v * 7) & flip);
            ClipRect(&clip);
            TextMode(mode);
            MoveTo(6, 20);
            DrawString(text);
            TextMode(srcOr);
            ClipRect(&all);
            int wrong = 0;
            for (int v = 0; v < kHeight; ++v)
                for (int h = 0; h < kWidth; ++h) {
                    const UInt32 before = UInt32(h * 53 + v * 7) & flip;
                    UInt32 expected = before;
                    const bool inside = h >= clip.left && h < clip.right && v >= clip.top && v < clip.bottom;
                    if (inside && ink[size_t(v) * kWidth + size_t(h)])
                        expected = mode == srcOr || mode == srcCopy ? fore : mode == srcXor ? before ^ flip : back;
                    else if (inside && mode == srcCopy && v >= boxTop && v < boxBottom && h >= 6 && h < boxRight)
                        expected = back;
                    wrong += w.pixel(h, v) != expected;
                }
            EXPECT_EQ(wrong, 0) << "depth " << depth << ", mode " << mode;
        }
    }
}

// The modes that paint only the ink read a string's mask from any bit on, as the copy mode does:
// the pen and the clip's edges at every offset within a byte, over a string wider than 64 pixels.
TEST_F(Text, InkModesReadTheMaskFromEveryBitOffset)
{
    constexpr short kWidth = 220, kHeight = 24;
    const Rect all{0, 0, kHeight, kWidth};
    Str255 text;
    pascal("\xD1\xD1\xD1 Wavy Vega ff 8.6\xA1 \xD1\xD1", &text);
    for (short depth : {8, 16, 32}) {
        TestWorld w(depth, kWidth, kHeight);
        TextFont(21);
        TextSize(13);
        EraseRect(&all);
        const UInt32 back = w.pixel(0, 0), flip = depth == 8 ? 0xFF : depth == 16 ? 0x7FFF : 0xFFFFFF;
        PaintRect(&all);
        const UInt32 fore = w.pixel(0, 0);
        for (short offset = 0; offset < 8; ++offset) {
            const Rect clip{2, short(9 + offset), 22, short(210 - offset)};
            auto drawn = [&](short mode) {
                EraseRect(&all);
                ClipRect(&clip);
                TextMode(mode);
                MoveTo(short(4 + offset), 18);
                DrawString(text);
                TextMode(srcOr);
                ClipRect(&all);
                std::vector<UInt32> pixels;
                for (int v = 0; v < kHeight; ++v)
                    for (int h = 0; h < kWidth; ++h)
                        pixels.push_back(w.pixel(h, v));
                return pixels;
            };
            const std::vector<UInt32> copied = drawn(srcCopy), ored = drawn(srcOr), xored = drawn(srcXor);
            int ink = 0, wrong = 0;
            for (size_t k = 0; k < copied.size(); ++k) {
                const bool inked = copied[k] == fore;
                ink += inked;
                wrong += ored[k] != (inked ? fore : back);
                wrong += xored[k] != (inked ? back ^ flip : back);
            }
            EXPECT_GT(ink, 200) << "depth " << depth;
            EXPECT_EQ(wrong, 0) << "depth " << depth << ", offset " << offset;
        }
    }
}
