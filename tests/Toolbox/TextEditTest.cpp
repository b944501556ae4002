// TextEdit: points and offsets, wrapping, styled runs and line heights, the length limit,
// keys, clicks, the scrap, scrolling, caret blinking and drawing.
#include "HeadlessDesktop.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr short kMono = 22;
constexpr short kSans = 21;

// Takes the length from teLength, which counts the characters in the record.
std::string text_of(TEHandle te)
{
    return std::string(*(**te).hText, size_t((**te).teLength));
}

// Holds one entry more than there are lines: the start of each line, then the text length as the
// end of the last.
std::vector<short> line_starts(TEHandle te)
{
    return (**te).lineStarts;
}

// The two zeros are the line height and ascent, which the tests leave unset when they describe
// runs for insertion.
ScrpSTElement run(SInt32 start, short font, short size, Style face = normal, RGBColor color = {0, 0, 0})
{
    return ScrpSTElement{start, 0, 0, font, face, size, color};
}

// The scrap stays the caller's after TEStyleInsert, so it is disposed of here.
void style_insert(TEHandle te, const std::string& text, const std::vector<ScrpSTElement>& runs)
{
    StScrpHandle scrap = NewStyleScrap(runs);
    TEStyleInsert(text.data(), long(text.size()), scrap, te);
    DisposeHandle(scrap);
}

// A record in a test world, in the monospaced font: every character is `width` wide.
class TextEdit : public HeadlessDesktop {
protected:
    // The order matters: the base class sets up the desktop, the world provides a port, and then
    // the font and size are set in that port before the character width is measured. Tests that
    // count in columns depend on this width.
    void SetUp() override
    {
        HeadlessDesktop::SetUp();
        world = std::make_unique<TestWorld>(32, 400, 300);
        TextFont(kMono);
        TextSize(12);
        width = CharWidth('m');
    }
    // Undoes SetUp backwards: the records go before the world they were made in, and the desktop
    // goes last.
    void TearDown() override
    {
        for (TEHandle te : records)
            TEDispose(te);
        world.reset();
        HeadlessDesktop::TearDown();
    }
    // The destination is exactly `columns` characters wide, and line breaks follow from that. With
    // viewRows at 0 the view equals the destination; otherwise it is cut to that many rows so that
    // there is something to scroll. The record is kept in `records`, so TearDown disposes of it
    // and tests must not.
    TEHandle make(short columns, bool styled = false, short viewRows = 0)
    {
        Rect dest{10, 10, 290, short(10 + columns * width)};
        Rect view = dest;
        if (viewRows > 0)
            view.bottom = short(view.top + viewRows * line_height());
        TEHandle te = styled ? TEStyleNew(&dest, &view) : TENew(&dest, &view);
        records.push_back(te);
        return te;
    }
    // Measures the current font of the port, so it gives the height of the monospaced rows as long
    // as a test has not changed the font.
    static short line_height()
    {
        FontInfo info;
        GetFontInfo(&info);
        return short(info.ascent + info.descent + info.leading);
    }

    std::unique_ptr<TestWorld> world;
    // Owns each record listed here: TearDown disposes of them all, so one disposed of earlier has
    // to be taken out first.
    std::vector<TEHandle> records;
    short width = 0;
};

TEST_F(TextEdit, EveryOffsetRoundTripsThroughItsPoint)
{
    TEHandle te = make(12, true);
    // Mixes fonts, sizes and faces so that widths and heights differ along the text, and both
    // wrapping and returns end lines.
    style_insert(te, "Sirius  and Canopus\rare the brightest stars of the night sky\r",
                 {run(0, kSans, 12), run(7, kSans, 20, bold), run(24, kMono, 10), run(40, 20, 14, italic)});
    ASSERT_GT((**te).nLines, 4);
    for (short offset = 0; offset <= (**te).teLength; ++offset) {
        Point pt = TEGetPoint(offset, te);
        short line = 0;
        // Finds the last line that starts at or before the offset. An offset equal to a line start
        // belongs to that line, not to the end of the one above.
        while (line + 1 < (**te).nLines && (**te).lineStarts[size_t(line) + 1] <= offset)
            ++line;
        // lineTops[line + 1] is where the next line begins, which is also the bottom of this one.
        EXPECT_EQ(pt.v, (**te).destRect.top + (**te).lineTops[size_t(line) + 1]) << "bottom of its line, " << offset;
        // The point lies on the bottom edge, which already belongs to the next line, so the lookup
        // goes one pixel up.
        EXPECT_EQ(TEGetOffset(Point{short(pt.v - 1), pt.h}, te), offset) << "offset " << offset;
    }
    Point end = TEGetPoint((**te).teLength, te);
    EXPECT_EQ(end.h, (**te).destRect.left) << "a final return opens an empty last line";
    // A point above the text is treated as lying in the first line, at the same horizontal
    // position.
    EXPECT_EQ(TEGetOffset(Point{-100, 500}, te), TEGetOffset(Point{short((**te).destRect.top), 500}, te));
    EXPECT_EQ(TEGetOffset(Point{3000, 0}, te), (**te).teLength) << "below the text: its last line";
}

TEST_F(TextEdit, WrapsAtBlanksAtTheWidthAndEndsLinesAfterReturns)
{
    // `starts` lists the start of each line followed by the text length, so it has one entry more
    // than there are lines.
    struct Case {
        const char* text;
        std::vector<short> starts;
    };
    // With ten columns, "alpha beta " takes 11 characters because its last blank may hang over, so
    // line two starts at 11. "gamma delta" does not fit, so line three starts at 17. After a final
    // return the last line is empty, which is why 6 appears twice for "ab\rcd\r".
    const Case cases[] = {
        {"", {0, 0}},
        {"alpha beta gamma delta", {0, 11, 17, 22}},  // blanks hang past the edge
        {"alpha beta  gamma", {0, 12, 17}},
        {"abcdefghijklmno", {0, 10, 15}},  // no blank: broken at the edge
        {"ab\rcd\r", {0, 3, 6, 6}},
        {"\r\r", {0, 1, 2, 2}},
        {"0123456789", {0, 10}},  // exactly the width
    };
    TEHandle te = make(10);
    for (const Case& c : cases) {
        TESetText(c.text, long(std::strlen(c.text)), te);
        EXPECT_EQ(line_starts(te), c.starts) << c.text;
        EXPECT_EQ((**te).nLines, short(c.starts.size() - 1)) << c.text;
    }
    TESetText("alpha beta", 10, te);
    (**te).destRect.right = short((**te).destRect.left + 5 * width);
    // Changing destRect directly does not move the line breaks; TECalText works them out again. At
    // five columns "alpha " fills the first line and "beta" starts at 6.
    TECalText(te);
    EXPECT_EQ(line_starts(te), (std::vector<short>{0, 6, 10})) << "recalculated for the new width";
}

TEST_F(TextEdit, StyledLinesAreAsHighAsTheirTallestRun)
{
    TEHandle te = make(30, true);
    style_insert(te, "small\rLARGE\rsmall", {run(0, kSans, 10), run(6, kSans, 24), run(12, kSans, 10)});
    // Measures the expected height from the font itself. It leaves the port set to the measured
    // font and size, which does not matter to the record, whose runs carry their own.
    auto height_of = [](short size) {
        TextFont(kSans);
        TextSize(size);
        FontInfo info;
        GetFontInfo(&info);
        return short(info.ascent + info.descent + info.leading);
    };
    const TERec& rec = **te;
    // -1 means that there is no single height and that lineHeights holds one per line.
    EXPECT_EQ(rec.lineHeight, -1);
    ASSERT_EQ(rec.nLines, 3);
    EXPECT_EQ(rec.lineHeights[0], height_of(10));
    EXPECT_EQ(rec.lineHeights[1], height_of(24));
    EXPECT_EQ(rec.lineHeights[2], height_of(10));
    // TEGetHeight numbers lines from 1 while lineHeights counts from 0. The two line numbers may
    // come in either order, as 1, 3 and 3, 1 both cover the whole text.
    EXPECT_EQ(TEGetHeight(1, 1, te), rec.lineHeights[0]);
    EXPECT_EQ(TEGetHeight(1, 3, te), rec.lineHeights[0] + rec.lineHeights[1] + rec.lineHeights[2]);
    EXPECT_EQ(TEGetHeight(9, -4, te), TEGetHeight(3, 1, te)) << "clamped to the lines there are";
    // Offset 7 is in the second line, which starts at 6, so its bottom lies two line heights below
    // the top of the destination.
    EXPECT_EQ(TEGetPoint(7, te).v, rec.destRect.top + rec.lineHeights[0] + rec.lineHeights[1]);

    // Only the size of one character changes; its neighbours keep theirs.
    TESetSelect(6, 7, te);
    TextStyle size30{0, normal, 30, {}};
    // doSize picks the size alone out of the style. Its font 0 is ignored, which the kSans check
    // below confirms.
    TESetStyle(doSize, &size30, false, te);
    TextStyle style;
    short lineHeight = 0, ascent = 0;
    TEGetStyle(6, &style, &lineHeight, &ascent, te);
    EXPECT_EQ(style.tsSize, 30);
    EXPECT_EQ(style.tsFont, kSans);
    EXPECT_EQ(lineHeight, height_of(30));
    TEGetStyle(7, &style, nullptr, nullptr, te);
    EXPECT_EQ(style.tsSize, 24);
    // One character of size 30 is enough to raise the whole line, although the rest of it stays at
    // 24.
    EXPECT_EQ((**te).lineHeights[1], height_of(30));
}

TEST_F(TextEdit, StyleScrapOfTheWholeTextRebuildsTheSameRuns)
{
    RGBColor red{0xFFFF, 0, 0};
    TEHandle source = make(30, true);
    style_insert(source, "plain link plain",
                 {run(0, kSans, 12), run(6, kSans, 12, underline, red), run(10, kSans, 12)});
    // The end is cut back to the text length, so this selects everything.
    TESetSelect(0, 32767, source);
    StScrpHandle scrap = TEGetStyleScrapHandle(source);
    ASSERT_EQ(StyleScrapRunCount(scrap), 3);
    ScrpSTElement link{};
    // Runs are counted from 0, so index 1 is the underlined word at 6 to 10.
    ASSERT_TRUE(GetStyleScrapRun(scrap, 1, &link));
    EXPECT_EQ(link.scrpStartChar, 6);
    EXPECT_EQ(link.scrpFace, underline);
    EXPECT_EQ(link.scrpColor.red, 0xFFFF);
    // The runs went in with height and ascent at zero; the scrap taken from the record has them
    // filled in from the font.
    EXPECT_GT(link.scrpHeight, link.scrpAscent);

    TEHandle copy = make(30, true);
    TEStyleInsert(*(**source).hText, (**source).teLength, scrap, copy);
    DisposeHandle(scrap);
    // Compares the styles character by character, and the run count afterwards makes sure that
    // equal neighbours were not stored as extra runs.
    for (short offset = 0; offset < (**source).teLength; ++offset) {
        TextStyle a, b;
        TEGetStyle(offset, &a, nullptr, nullptr, source);
        TEGetStyle(offset, &b, nullptr, nullptr, copy);
        EXPECT_EQ(a.tsFace, b.tsFace) << offset;
        EXPECT_EQ(a.tsColor.red, b.tsColor.red) << offset;
    }
    EXPECT_EQ((**(**copy).styleHandle).runs.size(), 3u);
}

TEST_F(TextEdit, StyleScrapsKeepTheirStoredLayoutAndRefuseBadCounts)
{
    // The start 0x01020304 and the distinct colour parts make a wrong byte order or a swapped
    // field show up at once.
    std::vector<ScrpSTElement> runs{ScrpSTElement{0x01020304, 15, 12, 22, underline, 12, {0x1111, 0x2222, 0x3333}}};
    StScrpHandle scrap = NewStyleScrap(runs);
    // Everything is big-endian: two bytes of count, then the run with start (4), height (2),
    // ascent (2), font (2), face (1), a padding byte, size (2) and colour (6), 22 bytes together.
    // The low byte of the size is therefore byte 15, which is read below.
    const std::vector<UInt8> expected{0,  1, 1, 2, 3,  4,    0,    15,   0,    12,   0,
                                      22, 4, 0, 0, 12, 0x11, 0x11, 0x22, 0x22, 0x33, 0x33};
    ASSERT_EQ(GetHandleSize(scrap), Size(expected.size()));
    EXPECT_EQ(std::vector<UInt8>(*scrap, *scrap + expected.size()), expected);
    runs[0].scrpSize = 24;
    EXPECT_TRUE(SetStyleScrapRun(scrap, 0, runs[0]));
    EXPECT_EQ(UInt8((*scrap)[15]), 24);
    // Setting a run replaces an existing one and does not make the scrap longer, so index 1 is
    // refused.
    EXPECT_FALSE(SetStyleScrapRun(scrap, 1, runs[0]));

    (*scrap)[1] = 9;  // claims nine runs, holds one
    // The stored count is limited by what the handle has room for, so a wrong count cannot lead to
    // a read past its end.
    EXPECT_EQ(StyleScrapRunCount(scrap), 1);
    ScrpSTElement element{};
    EXPECT_FALSE(GetStyleScrapRun(scrap, 1, &element));
    (*scrap)[0] = char(0x80);  // negative
    // The count bytes are now 0x80 and 9, a negative 16-bit number, which is taken as no runs.
    EXPECT_EQ(StyleScrapRunCount(scrap), 0);
    EXPECT_EQ(StyleScrapRunCount(nullptr), 0);
    DisposeHandle(scrap);

    // The first run covers the text from its start; runs out of order or past the text are
    // kept inside it.
    TEHandle te = make(30, true);
    // The run at 3 is pulled to 0 and covers offset 0 alone, because the next begins at 1. The run
    // at 400 starts past the six characters, so size 18 shows up nowhere among them.
    style_insert(te, "abcdef", {run(3, kSans, 10), run(1, kSans, 14), run(400, kSans, 18)});
    const short sizes[] = {10, 14, 14, 14, 14, 14};
    for (short offset = 0; offset < 6; ++offset) {
        TextStyle style;
        TEGetStyle(offset, &style, nullptr, nullptr, te);
        EXPECT_EQ(style.tsSize, sizes[offset]) << offset;
    }
}

TEST_F(TextEdit, TextStopsAt32767Characters)
{
    TEHandle te = make(40);
    std::string big(40000, 'x');
    // Of the 40000 characters 32767 are kept, and the insertion point ends up behind the last of
    // them.
    TESetText(big.data(), long(big.size()), te);
    EXPECT_EQ((**te).teLength, kTEMaxLength);
    EXPECT_EQ(GetHandleSize((**te).hText), Size(kTEMaxLength));
    EXPECT_EQ((**te).selStart, kTEMaxLength);
    TEInsert("more", 4, te);
    TEKey('y', te);
    EXPECT_EQ((**te).teLength, kTEMaxLength) << "nothing more fits";
    // The selected character is removed before the new one goes in, so a full record still accepts
    // the key.
    TESetSelect(0, 1, te);
    TEKey('y', te);
    EXPECT_EQ((*(**te).hText)[0], 'y') << "typing over a selection still fits";
    TESetSelect(0, 4, te);
    TEDelete(te);
    // Deleting four characters made room for four, so "abcd" goes in and the rest is dropped.
    TEInsert("abcdefgh", 8, te);
    EXPECT_EQ((**te).teLength, kTEMaxLength);
    EXPECT_EQ(text_of(te).substr(0, 5), "abcdx") << "as much as fits";
    TESetSelect(-5, 99999, te);
    EXPECT_EQ((**te).selStart, 0);
    EXPECT_EQ((**te).selEnd, kTEMaxLength);
}

TEST_F(TextEdit, KeysTypeDeleteAndMove)
{
    // The selection is given and expected as start and end; equal values mean an insertion point.
    struct Case {
        const char* text;
        short start, end;
        short key;
        const char* result;
        short resultStart, resultEnd;
    };
    // Left and right arrows collapse a selection to its start or end without moving further. Up
    // and down keep the column, so 4 in "ab\rcd" goes to 1 and back; on the first line up goes to
    // the start of the text, and on the last line down goes to its end. Home and Escape neither
    // move nor insert anything.
    const Case cases[] = {
        {"abc", 3, 3, 'd', "abcd", 4, 4},
        {"abc", 1, 2, 'X', "aXc", 2, 2},
        {"abc", 3, 3, kReturnCharCode, "abc\r", 4, 4},
        {"abc", 3, 3, kBackspaceCharCode, "ab", 2, 2},
        {"abc", 0, 0, kBackspaceCharCode, "abc", 0, 0},
        {"abc", 0, 3, kBackspaceCharCode, "", 0, 0},
        {"abc", 1, 1, kDeleteCharCode, "ac", 1, 1},
        {"abc", 3, 3, kDeleteCharCode, "abc", 3, 3},
        {"abc", 1, 2, kLeftArrowCharCode, "abc", 1, 1},
        {"abc", 1, 2, kRightArrowCharCode, "abc", 2, 2},
        {"abc", 0, 0, kLeftArrowCharCode, "abc", 0, 0},
        {"abc", 3, 3, kRightArrowCharCode, "abc", 3, 3},
        {"ab\rcd", 4, 4, kUpArrowCharCode, "ab\rcd", 1, 1},
        {"ab\rcd", 1, 1, kDownArrowCharCode, "ab\rcd", 4, 4},
        {"ab\rcd", 1, 1, kUpArrowCharCode, "ab\rcd", 0, 0},
        {"ab\rcd", 4, 4, kDownArrowCharCode, "ab\rcd", 5, 5},
        {"abc", 1, 1, kHomeCharCode, "abc", 1, 1},
        {"abc", 1, 1, kEscapeCharCode, "abc", 1, 1},
    };
    TEHandle te = make(20);
    TEActivate(te);
    for (const Case& c : cases) {
        // Replaces the text for each case, so nothing carries over from the one before.
        TESetText(c.text, long(std::strlen(c.text)), te);
        TESetSelect(c.start, c.end, te);
        TEKey(c.key, te);
        EXPECT_EQ(text_of(te), c.result) << c.text << " key " << c.key;
        EXPECT_EQ((**te).selStart, c.resultStart) << c.text << " key " << c.key;
        EXPECT_EQ((**te).selEnd, c.resultEnd) << c.text << " key " << c.key;
    }
}

TEST_F(TextEdit, InsertKeepsTheSelectionWithItsText)
{
    TEHandle te = make(20);
    TESetText("Vega", 4, te);
    TESetSelect(1, 3, te);
    // The text goes in at offset 1 and pushes the selection from 1..3 to 2..4, so "eg" stays
    // selected and is what TEDelete removes next.
    TEInsert("[", 1, te);
    EXPECT_EQ(text_of(te), "V[ega") << "inserted before the selection";
    EXPECT_EQ((**te).selStart, 2);
    EXPECT_EQ((**te).selEnd, 4);
    TEDelete(te);
    EXPECT_EQ(text_of(te), "V[a");
    EXPECT_EQ((**te).selEnd, 2);
}

// Clicks go through a window on the desktop, as the Dialog Manager would pass them.
class TextEditClicks : public TextEdit {
protected:
    // Goes on from the base setup but makes the window the current port. The window's port has its
    // own font, so font and size are set again before the record is created in it.
    void SetUp() override
    {
        TextEdit::SetUp();
        Rect content{100, 100, 300, 500};
        Str255 title;
        window =
            NewCWindow(nullptr, &content, *pascal("Text", &title), true, documentProc, kFirstWindowOfClass, false, 0);
        SetPort(window);
        TextFont(kMono);
        TextSize(12);
        Rect dest{10, 10, 190, 390};
        te = TENew(&dest, &dest);
        records.push_back(te);
        TESetText("Sirius Canopus Vega", 19, te);
        TEActivate(te);
    }
    // The record is disposed of while its window still exists. Clearing the list afterwards keeps
    // the base class from disposing of it a second time.
    void TearDown() override
    {
        TEDispose(te);
        records.clear();
        DisposeWindow(window);
        TextEdit::TearDown();
    }
    // The global point of an offset, halfway up its line.
    Point global_of(short offset)
    {
        Point pt = TEGetPoint(offset, te);
        // TEGetPoint gives the bottom of the line; half a line up, the point lies well inside it.
        // LocalToGlobal uses the current port, which has to be the window.
        pt.v = short(pt.v - (**te).lineHeight / 2);
        LocalToGlobal(&pt);
        return pt;
    }
    // Writes the horizontal position first, the order that the scripts use.
    std::string at(short offset)
    {
        return std::to_string(global_of(offset).h) + " " + std::to_string(global_of(offset).v);
    }
    // Hands every mouse-down of the script to TEClick.
    void click_through(const std::string& script)
    {
        feed(script);
        EventRecord event;
        // The number of tries is limited, so a script that yields no mouse-up ends the loop
        // instead of hanging the test.
        for (int tries = 0; tries < 100; ++tries) {
            if (!WaitNextEvent(mDownMask | mUpMask, &event, 1, nullptr))
                continue;
            if (event.what == mouseDown) {
                // Events carry global positions, while TEClick expects them in the coordinates of
                // the window.
                Point local = event.where;
                GlobalToLocal(&local);
                TEClick(local, (event.modifiers & shiftKey) != 0, te);
            }
            // Stops after a mouse-up with no further mouse event waiting. EventAvail leaves a
            // waiting event in the queue for the next round.
            if (event.what == mouseUp && !EventAvail(mDownMask | mUpMask, &event))
                return;
        }
    }
    void expect_selection(short start, short end)
    {
        EXPECT_EQ((**te).selStart, start);
        EXPECT_EQ((**te).selEnd, end);
    }

    WindowPtr window = nullptr;
    TEHandle te = nullptr;
};

TEST_F(TextEditClicks, ClickShiftClickDoubleClickAndDrag)
{
    click_through("click " + at(9));
    expect_selection(9, 9);
    UInt32 finalTicks = 0;
    // Lets enough ticks pass that the next click does not count as the second half of a double
    // click. The waits of 40 in the scripts serve the same purpose.
    Delay(40, &finalTicks);
    // Posted directly to carry the shift modifier; the script that follows just waits, which lets
    // click_through pick up both events.
    ToolboxPostEvent(EventRecord{mouseDown, 0, TickCount(), global_of(2), UInt16(shiftKey)});
    ToolboxPostEvent(EventRecord{mouseUp, 0, TickCount(), global_of(2), UInt16(shiftKey)});
    click_through("wait 1");
    expect_selection(2, 9);  // shift extends from the far end
    click_through("wait 40\ndblclick " + at(10));
    expect_selection(7, 14);  // "Canopus"
    click_through("wait 40\ndrag " + at(1) + " " + at(17) + " 6");
    expect_selection(1, 17);
    // Two clicks on the same spot, 40 ticks apart, leave an insertion point instead of selecting
    // "Vega".
    click_through("wait 40\nclick " + at(16) + "\nwait 40\nclick " + at(16));
    expect_selection(16, 16);  // too slow for a double click
}

TEST_F(TextEdit, CutCopyAndPasteGoThroughTheScrap)
{
    TEHandle te = make(30);
    TESetText("Mizar and Alcor", 15, te);
    TESetSelect(0, 5, te);
    TECopy(te);
    ScrapRef scrap = nullptr;
    Size size = 0;
    ASSERT_EQ(GetCurrentScrap(&scrap), noErr);
    ASSERT_EQ(GetScrapFlavorSize(scrap, kScrapFlavorTypeText, &size), noErr);
    // The five characters are "Mizar". The cut below replaces them with "Alcor", which is what
    // gets pasted.
    EXPECT_EQ(size, 5);
    TESetSelect(10, 15, te);
    TECut(te);
    EXPECT_EQ(text_of(te), "Mizar and ");
    TESetSelect(0, 0, te);
    TEPaste(te);
    EXPECT_EQ(text_of(te), "AlcorMizar and ");
    EXPECT_EQ((**te).selStart, 5);

    // Pastes into the word just pasted. "Alcor" goes in between "Alc" and "or", which shows that
    // the empty copy did not clear the scrap.
    TESetSelect(3, 3, te);
    TECopy(te);  // an empty selection leaves the scrap alone
    TEPaste(te);
    EXPECT_EQ(text_of(te), "AlcAlcororMizar and ");

    ClearCurrentScrap();
    GetCurrentScrap(&scrap);
    PutScrapFlavor(scrap, kScrapFlavorTypePicture, kScrapFlavorMaskNone, 3, "pic");
    TEPaste(te);
    EXPECT_EQ(text_of(te), "AlcAlcororMizar and ") << "no text on the scrap: nothing pasted";
}

TEST_F(TextEdit, PinnedScrollingStopsAtTheTextsEnds)
{
    // Five rows are visible of twenty lines, so there is text to scroll to.
    TEHandle te = make(20, false, 5);
    std::string lines;
    for (int i = 0; i < 20; ++i)
        lines += "line\r";
    lines.pop_back();
    TESetText(lines.data(), long(lines.size()), te);
    const short viewTop = (**te).viewRect.top, viewBottom = (**te).viewRect.bottom;
    long height = TEGetHeight(20, 1, te);
    TEPinScroll(0, 20, te);
    EXPECT_EQ((**te).destRect.top, viewTop) << "the top never moves below the view's top";
    TEPinScroll(0, short(-(**te).lineHeight), te);
    EXPECT_EQ((**te).destRect.top, viewTop - (**te).lineHeight);
    TEPinScroll(0, -30000, te);
    EXPECT_EQ((**te).destRect.top + height, viewBottom) << "the bottom stops at the view's bottom";
    TEPinScroll(0, 30000, te);
    EXPECT_EQ((**te).destRect.top, viewTop);
    TEScroll(0, -30, te);
    EXPECT_EQ((**te).destRect.top, viewTop - 30) << "TEScroll is not pinned";
    // Brings the text back to the top, so the automatic scrolling below starts from a known
    // position.
    TEScroll(0, 30, te);

    // Has to be on before the key arrives, since the record follows the insertion point just while
    // this is set.
    TEAutoView(true, te);
    TESetSelect((**te).teLength, (**te).teLength, te);
    TEKey('!', te);
    Point caret = TEGetPoint((**te).teLength, te);
    // The point is the bottom of the caret's line, so both checks together place the whole line
    // inside the view.
    EXPECT_LE(caret.v, viewBottom) << "typing scrolled the insertion point into view";
    EXPECT_GT(caret.v - (**te).lineHeight, viewTop);
}

TEST_F(TextEdit, CaretBlinksByTicksAndHighlightingInverts)
{
    TEHandle te = make(20);
    TESetText("Deneb", 5, te);
    TESetSelect(2, 2, te);
    Rect all = (**te).viewRect;
    TEUpdate(&all, te);
    // A picture of the inactive record, with neither caret nor highlighting, against which the
    // later states are compared byte for byte.
    std::vector<UInt8> plain = world->bytes();
    TEActivate(te);
    EXPECT_EQ((**te).caretState, 1);
    Point caret = TEGetPoint(2, te);
    // The caret stands just left of the offset's position; two pixels up from the line's bottom is
    // still inside it.
    EXPECT_EQ(world->pixel(caret.h - 1, caret.v - 2), kBlack32) << "the caret shows";
    // No ticks have passed since activation, so idling changes nothing. After GetCaretTime ticks
    // the next TEIdle turns the caret off.
    TEIdle(te);
    EXPECT_EQ((**te).caretState, 1) << "not yet time to blink";
    UInt32 finalTicks = 0;
    Delay(GetCaretTime(), &finalTicks);
    TEIdle(te);
    EXPECT_EQ((**te).caretState, 0);
    EXPECT_EQ(world->bytes(), plain) << "the caret is off again";

    TESetSelect(0, 5, te);
    EXPECT_NE(world->bytes(), plain);
    Point end = TEGetPoint(5, te);
    // This corner of the selection is blank paper, so inverting it gives black.
    EXPECT_EQ(world->pixel(end.h - 1, end.v - 1), kBlack32) << "the selection is inverted";
    // Inverting the same pixels again restores them, so the picture must match exactly, with no
    // trace left.
    TEDeactivate(te);
    EXPECT_EQ(world->bytes(), plain) << "deactivation takes the highlighting off exactly";
}

TEST_F(TextEdit, RunsDrawInTheirColourAndTextBoxesJustify)
{
    TEHandle te = make(20, true);
    RGBColor red{0xFFFF, 0, 0};
    style_insert(te, "MMMM", {run(0, kSans, 18, normal, red)});
    Rect all = (**te).viewRect;
    TEUpdate(&all, te);
    // One pixel of pure red is proof enough; paler edge pixels are not counted.
    bool redInk = false;
    for (int v = all.top; v < all.top + 30; ++v)
        for (int h = all.left; h < all.left + 60; ++h)
            redInk = redInk || world->pixel(h, v) == 0x00FF0000;
    EXPECT_TRUE(redInk);

    // Finds the leftmost and rightmost columns that are not white. A blank box leaves 9999 and -1,
    // which fails the checks that follow.
    auto ink_extent = [&](const Rect& box, int* left, int* right) {
        *left = 9999;
        *right = -1;
        for (int v = box.top; v < box.bottom; ++v)
            for (int h = box.left; h < box.right; ++h)
                if (world->pixel(h, v) != kWhite32) {
                    *left = std::min(*left, h);
                    *right = std::max(*right, h);
                }
    };
    Rect box{200, 50, 230, 250};
    int left = 0, right = 0;
    TETextBox("Vega", 4, &box, teFlushLeft);
    ink_extent(box, &left, &right);
    EXPECT_GE(left, box.left);
    EXPECT_LT(left, box.left + 4);
    // Draws into the same box on purpose. If the flush-left text were still there, the ink would
    // begin near 50 and its middle would fall short of the box's centre at 150.
    TETextBox("Vega", 4, &box, teCenter);
    ink_extent(box, &left, &right);
    EXPECT_NEAR((left + right) / 2, (box.left + box.right) / 2, 3) << "erased, then drawn centred";
}

}  // namespace
