// Help pages loaded from help files: the link record's stored form, the text and title of a
// page, links bound to the underlined runs past the hot spots, picture codes turned into
// pictures, names that would leave the help's folders refused, and the help files that are
// missing or lack the page.
#include "HelpFixture.h"

#include "Support/BoxProbe.h"

#include <array>

namespace {

class Page : public HelpTest {};

TEST(LinkRecord, IsStoredFieldByFieldAndItsTextLengthIsBounded)
{
    HyperLinkRec link{};
    // Negative on purpose: -2 is stored as FF FE, high byte first, which checks both the sign and
    // the byte order.
    link.start = -2;
    link.end = 3;
    link.action = 4;
    link.file = 2;
    // 365 is 0x016D, so offset 8 holds 01 and offset 9 holds 6D.
    link.page = 365;
    link.hot = Rect{1, 2, 30, 40};
    set_hyperlink_text(&link, "moon.pict");
    std::array<UInt8, kHyperLinkSize> bytes{};
    encode_hyperlink(link, bytes);
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xFE);
    EXPECT_EQ(bytes[8], 0x01) << "page 365 big-endian at offset 8";
    EXPECT_EQ(bytes[9], 0x6D);
    EXPECT_EQ(bytes[14], 0) << "hot-spot bottom at 14";
    EXPECT_EQ(bytes[15], 30);
    EXPECT_EQ(bytes[18], 9) << "the text's length byte at 18";
    EXPECT_EQ(bytes[19], 'm');
    HyperLinkRec back = decode_hyperlink(bytes);
    EXPECT_EQ(back.page, 365);
    EXPECT_EQ(back.hot.right, 40);
    EXPECT_EQ(hyperlink_text(back), "moon.pict");

    // The length byte comes from a file and may be larger than the field. Reading must stop at the
    // field's end instead of running on past the record.
    bytes[18] = 200;  // a length byte past the 63 characters the record holds
    EXPECT_EQ(hyperlink_text(decode_hyperlink(bytes)).size(), 63u);

    // Room for two whole records and 5 bytes over, so the valid indexes are 0 and 1. Index 2 and
    // index -1 are both refused. The handle's contents are never set, so only the count and the
    // bounds are checked.
    Handle table = NewHandle(2 * kHyperLinkSize + 5);
    EXPECT_EQ(hyperlink_count(table), 2) << "a remainder is ignored";
    EXPECT_FALSE(get_hyperlink(table, 2, &back));
    EXPECT_FALSE(set_hyperlink(table, -1, link));
    DisposeHandle(table);
}

TEST_F(Page, LinksTakeTheUnderlinedRunsInOrderPassingHotSpots)
{
    HyperLinkRec hot_spot{};
    hot_spot.start = kHotSpot;
    hot_spot.end = 0;
    // The hot spot stands between two text links on purpose: if it used up a run, "stars" would go
    // to it and the last link would have none. "See " takes 4 characters, so "the sky" covers 4 to
    // 11, and after " and " the run "stars" starts at 16.
    write_help_file("orvel.hlp", {page(5, "Stars", {{"See "}, {"the sky", true}, {" and "}, {"stars", true}},
                                       {page_link(1, 6), hot_spot, page_link(1, 7)})});
    show_helpX(5, 1, nullptr, 1);
    ASSERT_NE(HelpTEHandle, nullptr);
    EXPECT_EQ(shown_text(HelpTEHandle), "See the sky and stars");
    EXPECT_STREQ(gThisHelpName, "Stars");
    ASSERT_EQ(hyperlink_count(gHyper), 3);
    EXPECT_EQ(link_of(gHyper, 0).start, 4);
    EXPECT_EQ(link_of(gHyper, 0).end, 11) << "the first offset after the run";
    EXPECT_EQ(link_of(gHyper, 1).start, kHotSpot) << "a hot spot takes no run";
    EXPECT_EQ(link_of(gHyper, 2).start, 16);
    // The text has 21 characters. A run in the middle ends one past its last character, but no
    // character follows this one, so its end stays at 20.
    EXPECT_EQ(link_of(gHyper, 2).end, 20) << "a run at the text's end ends at its last character";
}

TEST_F(Page, AMissingFileOrPageChangesNothingOrShowsAnEmptyPage)
{
    write_help_file("orvel.hlp", {page(2, "Two", {{"Second page"}})});
    show_helpX(2, 1, nullptr, 1);
    char path[] = "docs:nothing.hlp";
    // A missing file is reported by -1 before the window is touched, unlike a page missing from a
    // file that exists, which is shown as an empty page below.
    EXPECT_EQ(display_help_text(win::help, 2, 3, path, 2), -1);
    EXPECT_EQ(shown_text(HelpTEHandle), "Second page") << "the window keeps its page";

    show_helpX(9, 1, nullptr, 1);
    EXPECT_EQ(shown_text(HelpTEHandle), "") << "a page the file lacks is empty";
    EXPECT_EQ(gHyper, nullptr);
    EXPECT_EQ(GetControlMaximum(HelpScrollHandle), 0) << "a page that fits does not scroll";
    // The history index counts from 0: page 2 is entry 0 and the empty page 9 is entry 1.
    EXPECT_EQ(gThisHelpHistory, 1) << "the page is recorded all the same";
}

TEST_F(Page, PictureCodesBecomePicturesFromTheHelpsFolders)
{
    write_picture("star.pict", 40, 30);
    std::filesystem::create_directories(program("pics"));
    // The same picture under a second folder. A bare name such as star.pict is found in
    // docs/images, while a name with a folder in it is taken from the program's folder.
    std::filesystem::copy_file(program("docs/images/star.pict"), program("pics/moon.pict"));
    write_help_file("orvel.hlp",
                    {page(3, "Pictures", {{"A {bmc star.pict} star.\r{ewl 1,2,pics\\moon.pict}The Moon."}})});
    show_helpX(3, 1, nullptr, 1);
    ASSERT_EQ(gNumHyperPicts, 2);
    const HyperPict& star = gHyperPicts[0];
    EXPECT_EQ(star.kind, kInlinePicture);
    ASSERT_NE(star.picture, nullptr);
    EXPECT_EQ(star.picture->width, 40);
    // The code began after "A ", at offset 2, and the picture's range of spacers begins at the
    // same place.
    EXPECT_EQ(star.start, 2);
    EXPECT_GE(star.end, star.start);
    const HyperPict& moon = gHyperPicts[1];
    EXPECT_EQ(moon.kind, kLeftPicture);
    ASSERT_NE(moon.picture, nullptr) << "pics\\moon.pict is pics:moon.pict";
    EXPECT_EQ(moon.rect.left, help_text_rect(win::help).left) << "at the left margin";
    std::string text = shown_text(HelpTEHandle);
    EXPECT_EQ(text.find('{'), std::string::npos) << "no code is left: " << text;
    EXPECT_EQ(text.substr(0, 2), "A ");
    EXPECT_EQ(UInt8(text[2]), 0xCA) << "spacers hold the star's room";
    EXPECT_NE(text.find(" star."), std::string::npos);
}

TEST_F(Page, NamesThatLeaveTheFoldersAndThe61stPictureAreRefused)
{
    write_picture("dot.pict", 4, 4);
    // One refused name and 60 good ones make 61 codes. The refused one still takes entry 0 of the
    // table, so 59 dots fill the rest and the last code finds no room.
    std::string text = "{ewr 0,0,::secret.pict}";
    for (int k = 0; k < 60; ++k)
        text += "{bmc dot.pict}";
    write_help_file("orvel.hlp", {page(4, "Many", {{text}})});
    gProbe = Box_probe{};
    gPreviousFilter = SetEventFilter(probe_boxes);
    show_helpX(4, 1, nullptr, 1);
    SetEventFilter(gPreviousFilter);
    EXPECT_EQ(gNumHyperPicts, kHyperPictCount);
    EXPECT_EQ(gHyperPicts[0].picture, nullptr) << "a parent step leaves the folder: no picture";
    // A code with no entry left is not removed, so the reader sees it as plain text.
    EXPECT_NE(shown_text(HelpTEHandle).find("{bmc dot.pict}"), std::string::npos) << "the 61st code stays in the text";
    EXPECT_NE(gProbe.text.find("leaves its folder"), std::string::npos) << gProbe.text;
}

TEST_F(Page, SidePicturesOnOneLineStandOneBelowTheOther)
{
    write_picture("left.pict", 60, 50);
    write_help_file("orvel.hlp",
                    {page(6, "Two", {{"{ewl 0,0,docs\\images\\left.pict}{ewl 0,0,docs\\images\\left.pict}Text."}})});
    show_helpX(6, 1, nullptr, 1);
    ASSERT_EQ(gNumHyperPicts, 2);
    // The second picture does not fit beside the first at the same margin, so it goes 25 pixels
    // below it: with a height of 50, its top is 75 below the first one's top.
    EXPECT_EQ(gHyperPicts[1].rect.top, gHyperPicts[0].rect.bottom + 25);
}

}  // namespace
