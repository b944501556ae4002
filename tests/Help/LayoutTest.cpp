// The layout of help pages: text flowing round side pictures (no character under a picture,
// the text back at the margin below it, the room a moved word gets), a page padded down to its
// lowest picture, long pages scrolling to their end by the first line's height, pictures drawn
// where the text has scrolled them, and the user's colours laid over a page's styles.
#include "HelpFixture.h"

#include "Support/BoxProbe.h"

namespace {

// The byte that holds a picture's room inside the page text. The tests must tell it from a word's
// characters, because it may stand under a picture where a letter may not.
constexpr UInt8 kSpacer = 0xCA;

// Builds filler by cycling through nine words joined by single spaces, with no space at either
// end: words(10) ends in "day. The", and words(0) is empty.
std::string words(int count)
{
    static const char* const kWords[] = {"The", "sky", "turns", "round", "the", "pole", "once", "a", "day."};
    std::string text;
    for (int k = 0; k < count; ++k)
        text += std::string(k ? " " : "") + kWords[k % 9];
    return text;
}

// The box of one character of the help window's text, built from the live edit record, so a page
// must be shown first. Its width is the distance to the next character. At the end of a line the
// next character stands back at the left, say 290 pixels earlier, and the maximum turns that
// negative width into 1. Offsets are narrowed to short.
Rect character_box(long offset)
{
    const TERec& te = **HelpTEHandle;
    Point at = TEGetPoint(short(offset), HelpTEHandle);
    short line = LineImOn(short(offset), HelpTEHandle);
    // The line tops count from destRect, whose top moves as the page scrolls, so adding it gives
    // the line's present place in the window.
    short top = short(te.destRect.top + te.lineTops[size_t(line)]);
    return Rect{top, at.h, short(top + te.lineHeights[size_t(line)]),
                short(at.h + std::max<short>(1, short(TEGetPoint(short(offset + 1), HelpTEHandle).h - at.h)))};
}

// Strict comparisons: rectangles that merely share an edge do not overlap, so a character whose
// left equals the picture's right is beside it, not under it.
bool overlaps(const Rect& a, const Rect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The characters of the page drawn under a side picture.
std::vector<long> characters_under(const Rect& picture)
{
    std::vector<long> under;
    // The text handle has no closing zero, so the length must come from teLength.
    const std::string text = std::string(*(**HelpTEHandle).hText, size_t((**HelpTEHandle).teLength));
    for (long i = 0; i < long(text.size()); ++i) {
        UInt8 c = UInt8(text[size_t(i)]);
        // Spaces, carriage returns and spacers draw nothing and may lie under the picture. The
        // byte is taken as unsigned, since a signed char would make bytes from 0x80 up negative
        // and drop them here.
        if (c > ' ' && c != kSpacer && overlaps(character_box(i), picture))
            under.push_back(i);
    }
    return under;
}

class Layout : public HelpTest {};

TEST_F(Layout, TextFlowsRoundSidePicturesAndReturnsToTheMarginBelowThem)
{
    write_picture("left.pict", 100, 90);
    write_picture("right.pict", 120, 70);
    for (const char* code : {"ewl 0,0,docs\\images\\left.pict", "ewr 0,0,docs\\images\\right.pict"}) {
        write_help_file("orvel.hlp", {page(7, "Flow", {{std::string("{") + code + "}" + words(160)}})});
        show_helpX(7, 1, nullptr, 1);
        // An assertion that stops the test, since the next line reads entry 0 of the picture
        // table.
        ASSERT_EQ(gNumHyperPicts, 1) << code;
        const Rect picture = gHyperPicts[0].rect;
        EXPECT_EQ(characters_under(picture), std::vector<long>{}) << code;
        const TERec& te = **HelpTEHandle;
        const long last = te.teLength - 1;
        EXPECT_GT(TEGetPoint(short(last), HelpTEHandle).v, picture.bottom) << "the text goes on below";
        bool back_at_margin = false;
        for (short line = 0; line < te.nLines; ++line) {
            long start = te.lineStarts[size_t(line)];
            // A line counts only if it starts more than 6 pixels below the picture, the margin
            // kept round it. The last line may start at teLength, where there is no character to
            // read. A line opening with a spacer also begins at destRect.left although its words
            // are indented, so it is no proof of a return to the margin.
            if (te.destRect.top + te.lineTops[size_t(line)] > picture.bottom + 6 && start < te.teLength &&
                TEGetPoint(short(start), HelpTEHandle).h == te.destRect.left && UInt8((*te.hText)[start]) != kSpacer)
                back_at_margin = true;
        }
        EXPECT_TRUE(back_at_margin) << code << ": lines below the picture start at the margin";
    }
}

TEST_F(Layout, ALinkBrokenByTheFlowRoundAPictureStaysOneLinkAndTheNextKeepsItsRecord)
{
    write_picture("left.pict", 200, 200);
    write_picture("right.pict", 200, 200);
    // Long links among the words: beside the picture at least one of them breaks across lines.
    const std::string link_words = "a link that runs on across several words of the page";
    for (const char* code : {"ewl 0,0,docs\\images\\left.pict", "ewr 0,0,docs\\images\\right.pict"}) {
        SCOPED_TRACE(code);
        std::vector<Piece> pieces{{std::string("{") + code + "}" + words(7) + " "}};
        std::vector<HyperLinkRec> links;
        // Each link names its own page, 20 to 25, so a record bound to the wrong run shows up
        // below. The text between them grows from 5 to 10 words, which makes the links meet the
        // line ends at different places.
        for (short k = 0; k < 6; ++k) {
            pieces.push_back({link_words, true});
            pieces.push_back({" " + words(5 + k) + " "});
            links.push_back(page_link(1, short(20 + k)));
        }
        write_help_file("orvel.hlp", {page(11, "Links", pieces, links)});
        gProbe = Box_probe{};
        gPreviousFilter = SetEventFilter(probe_boxes);
        show_helpX(11, 1, nullptr, 1);
        // The filter is put back before the first assertion that can leave the test, so a failure
        // does not pass it on to later tests.
        SetEventFilter(gPreviousFilter);
        EXPECT_EQ(gProbe.boxes, 0) << gProbe.text;
        const std::string text = shown_text(HelpTEHandle);
        bool broken = false;
        for (short k = 0; k < 6; ++k) {
            const HyperLinkRec link = link_of(gHyper, k);
            // An empty or reversed range would make the substr lengths below wrap round as
            // unsigned numbers, so the test stops here instead.
            ASSERT_GT(link.end, link.start) << "link " << k;
            const std::string shown = text.substr(size_t(link.start), size_t(link.end - link.start));
            EXPECT_EQ(shown.substr(0, 6), "a link") << "link " << k << " begins at its own words";
            EXPECT_EQ(shown.substr(shown.size() - 4), "page") << "link " << k << " ends at its own words";
            // The link was written with 52 characters. A longer range means the flow put
            // characters of its own inside it, and the record was stretched to cover them. Without
            // one such link the test would not have tried the case at all.
            broken = broken || shown.size() > link_words.size();
            // The stored page carries kPageIdOffset, so it is taken off before comparing.
            EXPECT_EQ(link.page - kPageIdOffset, 20 + k);
        }
        EXPECT_TRUE(broken) << "the flow put a line break or spacers into a link";
    }
}

TEST_F(Layout, AWordBesideALeftPictureMovesPastItsMargin)
{
    write_picture("wide.pict", 100, 40);
    write_help_file("orvel.hlp", {page(8, "Room", {{"{ewl 0,0,docs\\images\\wide.pict}" + words(6)}})});
    show_helpX(8, 1, nullptr, 1);
    const std::string text = shown_text(HelpTEHandle);
    size_t first_word = text.find("The");
    ASSERT_NE(first_word, std::string::npos);
    // The picture and its margin take 100 + 6 = 106 pixels. 26 spacers reach only 104, so the
    // division's result plus one, 27, gives 108 and clears it. The cast to char matters where char
    // is signed: 0xCA as an int would never match.
    EXPECT_EQ(std::count(text.begin(), text.begin() + long(first_word), char(kSpacer)), (100 + 6) / 4 + 1)
        << "spacers 4 pixels wide from the margin past the picture and its margin";
    EXPECT_GE(TEGetPoint(short(first_word), HelpTEHandle).h, gHyperPicts[0].rect.right + 6);
}

TEST_F(Layout, APageEndingBesideItsPictureReachesThePicturesBottom)
{
    write_picture("tall.pict", 80, 600);
    write_help_file("orvel.hlp", {page(9, "Short", {{"{ewr 0,0,docs\\images\\tall.pict}Two words."}})});
    show_helpX(9, 1, nullptr, 1);
    // The last character after the flow, not the full stop of "words.": two words fill one line,
    // so only added padding can bring the end down to a picture 600 pixels high.
    const long last = (**HelpTEHandle).teLength - 1;
    EXPECT_GE(TEGetPoint(short(last), HelpTEHandle).v, gHyperPicts[0].rect.bottom);
    EXPECT_GT(GetControlMaximum(HelpScrollHandle), 0) << "so that the page scrolls down to the picture";
}

TEST_F(Layout, ALongPageScrollsToItsEndByTheFirstLinesHeight)
{
    write_picture("side.pict", 60, 60);
    std::string body = "{ewl 0,0,docs\\images\\side.pict}";
    for (int line = 0; line < 80; ++line)
        body += "Line " + std::to_string(line) + "\r";
    write_help_file("orvel.hlp", {page(10, "Long", {{"Title\r", false, 20}, {body}})});
    show_helpX(10, 1, nullptr, 1);
    const short first_line = (**HelpTEHandle).lineHeights[0];
    EXPECT_EQ(HelpLineHeight, first_line);
    const short maximum = GetControlMaximum(HelpScrollHandle);
    ASSERT_GT(maximum, 0);
    const Rect view = help_text_rect(win::help);
    const short visible = short((view.bottom - view.top) / first_line);
    // A page step moves one line less than fits, so a line stays in view across it: with 12
    // visible lines the step is 11. A short scroll range caps it at the maximum.
    EXPECT_EQ(GetControlReference(HelpScrollHandle), std::min<short>(short(visible - 1), maximum)) << "the page step";

    // last_top is set when a picture is drawn, so the window has to be drawn once before the value
    // is read.
    build_help_window(State, win::help);
    const long picture_top = gHyperPicts[0].picture->last_top;
    const short top = (**HelpTEHandle).destRect.top;
    HelpScrollAction(0, 1);
    EXPECT_EQ((**HelpTEHandle).destRect.top, top - first_line) << "one arrow step";
    EXPECT_EQ(gHyperPicts[0].picture->last_top, picture_top - first_line) << "the picture moved with its text";

    HelpScrollAction(1, maximum);
    const long last = (**HelpTEHandle).teLength - 1;
    // The two checks bracket the last character: it has come up into the view, and the page has
    // not run on past its top.
    EXPECT_LE(TEGetPoint(short(last), HelpTEHandle).v, view.bottom + 1) << "the end of the page in view";
    EXPECT_GT(TEGetPoint(short(last), HelpTEHandle).v, view.top);
}

TEST_F(Layout, PagesTakeTheUsersColourOfTheFirstStyleTheyMatch)
{
    ScrpSTElement user{};
    // Red becomes 1000 times the style's number, so the red of a result tells which style was
    // matched: 2000 means style 2. Each run is read first and written back, which keeps its font,
    // size and face.
    for (short k = 0; k < 8; ++k) {
        GetStyleScrapRun(gReplaceTextColors, k, &user);
        user.scrpColor = RGBColor{UInt16(k * 1000), 7, 7};
        SetStyleScrapRun(gReplaceTextColors, k, user);
    }
    ScrpSTElement title{}, link{}, body{}, other{};
    GetStyleScrapRun(gDefaultTextColors, 0, &title);
    GetStyleScrapRun(gDefaultTextColors, 2, &body);
    link = body;
    link.scrpFace = underline;
    link.scrpColor = RGBColor{1, 2, 3};
    other = body;
    other.scrpSize = 17;
    // Fits two rules at once, style 0 and the underline. Colour 0 is expected, so the order of
    // matching matters: style 0 is tried before the rule that gives underlined runs colour 1.
    ScrpSTElement underlined_title = title;
    underlined_title.scrpFace = underline;
    const struct {
        const char* what;
        ScrpSTElement run;
        UInt16 red;
    } cases[] = {
        {"a title", title, 0},
        {"an underlined run of any colour takes the link colour", link, 1000},
        {"body text", body, 2000},
        {"an underlined run in style 0 keeps colour 0", underlined_title, 0},
        {"a style of none keeps its colour", other, other.scrpColor.red},
    };
    for (const auto& c : cases) {
        ScrpSTElement run = c.run;
        StScrpHandle scrap = NewStyleScrap(std::span<const ScrpSTElement>(&run, 1));
        // Changes the scrap in place; the result is read back from the same handle, and the size
        // must come through untouched.
        CustomizeStyle(scrap);
        ScrpSTElement result{};
        GetStyleScrapRun(scrap, 0, &result);
        EXPECT_EQ(result.scrpColor.red, c.red) << c.what;
        EXPECT_EQ(result.scrpSize, c.run.scrpSize) << c.what;
        DisposeHandle(scrap);
    }
    // The table is a global that other tests use, so it is only set aside and put back at the end.
    // The check between is an EXPECT, which lets the test reach that line.
    Handle defaults = gDefaultTextColors;
    gDefaultTextColors = nullptr;
    StScrpHandle scrap = NewStyleScrap(std::span<const ScrpSTElement>(&body, 1));
    CustomizeStyle(scrap);  // without the tables nothing changes
    ScrpSTElement result{};
    GetStyleScrapRun(scrap, 0, &result);
    EXPECT_EQ(result.scrpColor.red, body.scrpColor.red);
    DisposeHandle(scrap);
    gDefaultTextColors = defaults;
}

}  // namespace
