// Links of the help pages: which link a point hits (text links by the characters they cover,
// hot spots on their pictures), the actions a click runs (pages, pop-ups, help text colours,
// preset sky colours), the star colours blended between their ends, check mode and the go-to
// field of the help window, a prepared sky loaded by a link, a linked movie that is not one, and
// the hot spots of the built manual's pictures.
#include "HelpFixture.h"

#include "Astronomy/Dates.h"
#include "Catalogues/FIO_STATE.h"
#include "MacSrc/APPUTILS.h"
#include "MacSrc/MYUTILS.h"
#include "MacSrc/PREFS.h"
#include "MacSrc/PREFS_FILE.h"
#include "Support/BoxProbe.h"
#include "Toolbox/QDColors.h"
#include "Toolbox/Windows.h"

namespace {

// Adds helpers for clicking the page text through the window's own item handler and for a small
// set of linked pages.
class Links : public HelpTest {
protected:
    // A click at the point (window 12's coordinates) on the page text.
    static void click_text(Point where)
    {
        EventRecord event{};
        event.what = mouseDown;
        // LocalToGlobal works in the current port, so the help window's port must be set first.
        // The event carries screen coordinates, as a real mouse click does.
        SetPort(GetWindowPort(window_host(win::help)));
        LocalToGlobal(&where);
        event.where = where;
        DoHelpItem(&event, kHelpText);
    }

    // Writes three pages and shows page 3. Links bind to the underlined runs in order, so "the
    // sky" opens page 4 in the help window and "a term" opens page 5 as a pop-up, whose own link
    // "more" leads to page 4. Tests that count history entries start from the one made here.
    void two_pages()
    {
        write_help_file("orvel.hlp",
                        {page(3, "Start", {{"Go to "}, {"the sky", true}, {" or "}, {"a term", true}, {" now."}},
                              {page_link(1, 4), popup_link(1, 5)}),
                         page(4, "The sky", {{"The sky page."}}),
                         page(5, "A term", {{"A term explained, "}, {"more", true}, {"."}}, {page_link(1, 4)})});
        show_helpX(3, 1, nullptr, 1);
    }

    static HyperLinkRec popup_link(short file, short page)
    {
        HyperLinkRec link = page_link(file, page);
        // Action 0 is what makes a page link open in the pop-up instead of the help window.
        link.action = 0;
        return link;
    }
};

TEST_F(Links, ALinkCoversItsCharactersAndTheOneAfterThem)
{
    two_pages();
    const HyperLinkRec sky = link_of(gHyper, 0);  // "the sky" at 6 to 13
    ASSERT_EQ(sky.start, 6);
    const long last = sky.end - 1;
    // The expected results amount to rounding the point to the nearest character edge and hitting
    // when that edge is past the link's start and not past its end. For the range 6 to 13, the
    // left half of character 6 rounds to 6 and misses, its right half rounds to 7 and hits, and
    // the left of character 13 still hits.
    const struct {
        const char* what;
        Point where;
        short link;
    } cases[] = {
        {"the right half of the last character", point_in(last, short(char_width(last) - 1)), 0},
        {"the character right after the run", point_in(sky.end, 1), 0},
        {"the left half of the first character", point_in(sky.start, 1), -1},
        {"the right half of the first character", point_in(sky.start, short(char_width(sky.start) - 1)), 0},
        {"the second link", point_in(link_of(gHyper, 1).start + 2, 1), 1},
        {"plain text", point_in(1, 1), -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsHyperLink(c.where), c.link) << c.what;
}

TEST_F(Links, HotSpotsLieOnThePictureWhereItWasDrawn)
{
    write_picture("map.pict", 80, 60);
    HyperLinkRec whole{}, corner{};
    // A hot spot is marked by kHotSpot in start, and its end is then no text offset but the index
    // of its picture in gHyperPicts.
    whole.start = corner.start = kHotSpot;
    whole.end = corner.end = 0;
    // Top, left, bottom, right, counted from the picture's corner. The other record keeps an empty
    // rectangle, which stands for the whole picture.
    corner.hot = Rect{10, 10, 20, 30};
    corner.action = whole.action = 6;
    write_help_file("orvel.hlp", {page(6, "Map", {{"{ewl 0,0,docs\\images\\map.pict}A map."}}, {corner, whole})});
    show_helpX(6, 1, nullptr, 1);
    // Drawing fills in last_left and last_top, which the points below are built on.
    build_help_window(State, win::help);
    const Image_str* picture = gHyperPicts[0].picture;
    ASSERT_NE(picture, nullptr);
    const short left = short(picture->last_left), top = short(picture->last_top);
    // Points are given as vertical, then horizontal: 15 lies between 10 and 20, and 20 between 10
    // and 30, so the first record is hit. The next point, 50 down and 70 across, is outside that
    // rectangle but inside the 80 by 60 picture; 70 down is below it.
    EXPECT_EQ(IsHyperLink(Point{short(top + 15), short(left + 20)}), 0) << "inside the hot spot's rectangle";
    EXPECT_EQ(IsHyperLink(Point{short(top + 50), short(left + 70)}), 1)
        << "elsewhere on the picture: the whole-picture spot";
    EXPECT_EQ(IsHyperLink(Point{short(top + 70), short(left + 20)}), -1) << "below the picture";
}

// The manual the build made: a click in the middle of each hot spot of its pictures opens the
// page the spot names, in the help window or in the pop-up.
TEST_F(Links, EveryHotSpotOfTheBuiltManualOpensItsPage)
{
    namespace fs = std::filesystem;
    const fs::path built = fs::path(VANTREL_BINARY_DIR) / "docs";
    if (!fs::exists(built / "images" / "sky-window.pict"))
        GTEST_SKIP() << "the help and its pictures are made by ./build.sh";
    // The test works on a copy in its own program folder, so the built manual stays as it is.
    fs::copy(built, program("docs"), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    std::ifstream in(built / "orvel.hlp", std::ios::binary);
    const std::vector<UInt8> bytes{std::istreambuf_iterator<char>(in), {}};
    std::vector<ResourceRecord> records;
    ASSERT_TRUE(DecodeResourceFile(bytes, records));
    // The pages that have at least one hot spot, found by reading the link tables straight from
    // the resource records. A record's id is the page number plus kPageIdOffset.
    std::vector<short> pages;
    for (const ResourceRecord& record : records)
        for (size_t at = 0; record.type == FourCC("HypL") && at + kHyperLinkSize <= record.data.size();
             at += kHyperLinkSize)
            if (decode_hyperlink(std::span<const UInt8, kHyperLinkSize>(record.data.data() + at, kHyperLinkSize))
                    .start == kHotSpot) {
                pages.push_back(short(record.id - kPageIdOffset));
                // One hot spot is enough to list the page. Without the break a page would be
                // tested once for each of its spots.
                break;
            }
    ASSERT_GE(pages.size(), 3u) << "the sky window, the toolbox and the status bar";

    for (short page : pages) {
        show_helpX(page, 1, nullptr, 1);
        build_help_window(State, win::help);
        const long count = GetHandleSize(gHyper) / kHyperLinkSize;
        for (long k = 0; k < count; ++k) {
            // A copy of the record, not a view into gHyper: the click below may load another page
            // and replace that table, while the checks after it still need the spot.
            const HyperLinkRec spot = link_of(gHyper, k);
            if (spot.start != kHotSpot)
                continue;
            const Image_str* picture = gHyperPicts[spot.end].picture;
            ASSERT_NE(picture, nullptr) << "page " << page;
            const Rect& hot = spot.hot;
            const bool whole = hot.bottom <= hot.top || hot.right <= hot.left;
            // The middle of the rectangle, or of the whole picture when the rectangle is empty,
            // moved to where the picture was last drawn. A spot from 10 to 20 gives 15 below the
            // picture's top.
            const Point middle{short(picture->last_top + (whole ? picture->height / 2 : (hot.top + hot.bottom) / 2)),
                               short(picture->last_left + (whole ? picture->width / 2 : (hot.left + hot.right) / 2))};
            // The hit must be this very spot, so a spot whose middle is covered by another one
            // fails here, before the click.
            ASSERT_EQ(IsHyperLink(middle), k) << "page " << page << ", hot spot " << k;
            click_text(middle);
            const HelpHistoryRec shown = spot.action == 0 ? help_popup_history_entry(gThisHelpPopupHistory)
                                                          : help_history_entry(gThisHelpHistory);
            EXPECT_EQ(shown.file, spot.file) << "page " << page << ", hot spot " << k;
            EXPECT_EQ(shown.page, spot.page - kPageIdOffset) << "page " << page << ", hot spot " << k;
            // The click may have put another page in the help window, so the page is shown and
            // drawn again. The next round needs its links, its pictures and their drawn positions.
            show_helpX(page, 1, nullptr, 1);
            build_help_window(State, win::help);
        }
    }
}

TEST_F(Links, PageAndPopUpLinksOpenTheirPages)
{
    two_pages();
    // One character into the run, because the left half of a link's first character does not hit
    // it.
    click_text(point_in(link_of(gHyper, 1).start + 1, 1));
    ASSERT_EQ(win_open(win::help_popup), 1);
    EXPECT_EQ(shown_text(HelpTEPopupHandle), "A term explained, more.");
    EXPECT_EQ(shown_text(HelpTEHandle).substr(0, 5), "Go to") << "the help window keeps its page";

    // Works only because the pop-up left page 3 and its links in the help window. This click
    // replaces them with page 4 and adds the second history entry.
    click_text(point_in(link_of(gHyper, 0).start + 1, 1));
    EXPECT_EQ(shown_text(HelpTEHandle), "The sky page.");
    EXPECT_EQ(gHelpHistoryCount, 2);

    run_help_link(0, true);  // the pop-up's own link
    EXPECT_EQ(gHelpHistoryCount, 2) << "its page was shown already: moved to the end";
    DoHelpPopupItem(nullptr, kPopupClose);
    EXPECT_EQ(win_open(win::help_popup), 0);
    EXPECT_EQ(HelpTEPopupHandle, nullptr);
}

TEST_F(Links, AHelpColourResetPutsBackTheColoursOfItsTableAndRedrawsThePage)
{
    HyperLinkRec reset{};
    reset.action = 7;
    reset.file = 99;
    write_help_file("orvel.hlp", {page(2, "Colours", {{"Text "}, {"reset", true}}, {reset})});
    show_helpX(2, 1, nullptr, 1);
    ScrpSTElement run{};
    // Spoils all eight colours first, so that any colour the reset leaves alone differs from the
    // table.
    for (short k = 0; k < 8; ++k) {
        GetStyleScrapRun(gReplaceTextColors, k, &run);
        run.scrpColor = RGBColor{0x1111, 0x2222, 0x3333};
        SetStyleScrapRun(gReplaceTextColors, k, run);
    }
    // Cleared just before the link runs, so the 1 found afterwards comes from the reset.
    gPrefsChanged = 0;
    run_help_link(0, false);
    Handle reference = GetResource(FourCC("styl"), 5004);
    for (short k = 0; k < 8; ++k) {
        ScrpSTElement now{}, wanted{};
        GetStyleScrapRun(gReplaceTextColors, k, &now);
        GetStyleScrapRun(reference, k, &wanted);
        EXPECT_EQ(now.scrpColor.red, wanted.scrpColor.red) << k;
        EXPECT_EQ(now.scrpColor.blue, wanted.scrpColor.blue) << k;
    }
    EXPECT_EQ(gPrefsChanged, 1);
    EXPECT_EQ(shown_text(HelpTEHandle), "Text reset") << "the page is shown again";
    EXPECT_EQ(gHelpHistoryCount, 1) << "without a new entry";
    gPrefsChanged = 0;
}

TEST_F(Links, PresetSkyColoursAreTheProgramsOwnAndStarColoursBlendBetweenTheirEnds)
{
    // The preferences are shared by the tests; the whole record is copied here and put back at the
    // end.
    const PrefStruct saved = gThePreferences;
    for (RGBColor& color : gThePreferences.colors)
        color = RGBColor{1, 2, 3};
    HyperLinkRec all{}, one{};
    all.action = one.action = 9;
    // For this action the page field chooses the colour: 100 resets all of them, while 72 resets
    // that colour alone.
    all.page = 100;
    one.page = 72;
    write_help_file("orvel.hlp", {page(2, "Sky", {{"a", true}, {" "}, {"b", true}}, {all, one})});
    show_helpX(2, 1, nullptr, 1);

    run_help_link(0, false);
    const PrefStruct defaults = DefaultPreferences();
    // Colours are compared at 8 bits a channel, so differences too small for that form do not
    // count.
    for (size_t k = 0; k < gThePreferences.colors.size(); ++k)
        EXPECT_EQ(RGB888FromColor(gThePreferences.colors[k]), RGB888FromColor(defaults.colors[k])) << "colour " << k;

    gThePreferences.colors[37] = RGBColor{0xFFFF, 0xFFFF, 0xFFFF};
    // The colours between the two ends get a wrong value, so the expected ones can only come from
    // the blend.
    for (int k = 38; k <= 71; ++k)
        gThePreferences.colors[size_t(k)] = RGBColor{1, 2, 3};
    run_help_link(1, false);  // colour 72 from the table, then the blend
    const RGBColor end = defaults.colors[72];
    // Colours 37 and 72 are the ends, 35 steps apart; the first, middle and last colours between
    // them are checked. The step is cut towards zero before it is added: with an end red of 0, k =
    // 17 gives -31831.28, cut to -31831, and so 65535 - 31831 = 33704.
    for (int k : {1, 17, 34}) {
        const RGBColor& c = gThePreferences.colors[size_t(37 + k)];
        const int wanted = 0xFFFF + int((int(end.red) - 0xFFFF) / 35.0 * k);
        EXPECT_EQ(c.red, UInt16(wanted)) << "colour " << 37 + k;
    }
    EXPECT_EQ(gPrefsChanged, 1);
    gThePreferences = saved;
    gPrefsChanged = 0;
}

TEST_F(Links, CheckModeShowsThePageControlsAndOpensTheLinkEditor)
{
    two_pages();
    DialogPtr dialog = window_dialog(win::help);
    // Dialog items are numbered from 1 but stored from 0.
    auto shown = [&](short item) { return !dialog->items[size_t(item - 1)].hidden; };
    EXPECT_FALSE(shown(kHelpNextPage)) << "check mode is off at start";
    EventRecord option{};
    option.modifiers = optionKey;
    // The same option-click does two things: with check mode off it turns it on, and with it on it
    // opens the link editor. A plain click, at the end of the test, turns it off.
    DoHelpItem(&option, kHelpCheckSwitch);
    EXPECT_EQ(gHelpCheckEnabled, 1);
    // Relies on the items from kHelpNextPage to kHelpGoTo having consecutive numbers.
    for (short item = kHelpNextPage; item <= kHelpGoTo; ++item)
        EXPECT_TRUE(shown(item)) << item;
    EXPECT_EQ(win_open(win::edit_help), 0);
    DoHelpItem(&option, kHelpCheckSwitch);
    EXPECT_EQ(win_open(win::edit_help), 1) << "the second option-click opens the editor";
    EXPECT_EQ(gEditHelpPageID, 3);
    EXPECT_EQ(gEditHelpNumLinks, 2);

    DoHelpItem(&option, kHelpNextPage);
    EXPECT_EQ(shown_text(HelpTEHandle), "The sky page.");
    // The field takes the stored id, so page 5 is entered as 5 plus kPageIdOffset.
    set_int_edit_valueX(win::help, kHelpPageField, 5 + kPageIdOffset);
    DoHelpItem(nullptr, kHelpGoTo);
    EXPECT_EQ(shown_text(HelpTEHandle), "A term explained, more.");
    set_int_edit_valueX(win::help, kHelpPageField, 100);
    DoHelpItem(nullptr, kHelpGoTo);
    EXPECT_EQ(shown_text(HelpTEHandle), "A term explained, more.") << "an id below 128 goes nowhere";

    EventRecord plain{};
    DoHelpItem(&plain, kHelpCheckSwitch);
    EXPECT_EQ(gHelpCheckEnabled, 0);
    EXPECT_FALSE(shown(kHelpGoTo));
}

TEST_F(Links, APreparedSkyLoadsAndTheNextHelpPagePutsTheSkysTitleBack)
{
    // The sky window must exist, because the test reads its title after the load.
    make_sky_window();
    two_pages();
    State_str sky = *State;
    sky.field_of_view = 0.5;
    sky.frame_mode = sky_frame::equatorial;
    sky.time_format = 12;
    set_date(&sky, 2024, 3, 1, 20, 0);
    ASSERT_EQ(save_state(&sky, "data3:grabbag:demo.sta"), 1);
    // Differs from the saved 0.5, so finding 0.5 below shows that the file was read. The same
    // trick serves the refused name at the end.
    State->field_of_view = 1.0;
    char name[] = "demo.sta";
    // The link gives a bare file name; the sky is found in data3:grabbag, where it was saved
    // above.
    process_remote_message(State, kRemoteSkyOwnTime, 0, name);
    EXPECT_DOUBLE_EQ(State->field_of_view, 0.5);
    EXPECT_EQ(gShowingReturnToHelpMessage, 1);
    Str255 title{};
    GetWTitle(Windows[win::sky]->window, title);
    // The title is a Pascal string: byte 0 is its length and the characters start at byte 1.
    EXPECT_NE(std::string(reinterpret_cast<const char*>(title + 1), title[0]).find("from the help"), std::string::npos);

    show_helpX(4, 1, nullptr, 1);
    EXPECT_EQ(gShowingReturnToHelpMessage, 0);

    // In a colon path a doubled colon steps up to the parent folder.
    char outside[] = "::demo.sta";
    State->field_of_view = 1.0;
    process_remote_message(State, kRemoteSkyOwnTime, 0, outside);
    EXPECT_DOUBLE_EQ(State->field_of_view, 1.0) << "a name that climbs out of the folder loads nothing";
}

TEST_F(Links, AMovieLinkPlaysFromTheMoviesFolderAndABadMovieIsSaid)
{
    std::filesystem::create_directories(program("data3/movies"));
    // 4096 equal bytes: the file exists and can be opened but holds no movie, so the failure comes
    // from its content and not from a missing file.
    std::ofstream(program("data3/movies/bad.mov"), std::ios::binary) << std::string(4096, '\x5a');
    HyperLinkRec link{};
    link.start = -1;
    link.action = kLinkMovie;
    Copy2Pstr("bad.mov", link.text);
    write_help_file("orvel.hlp", {page(3, "Movies", {{"See "}, {"the movie", true}, {"."}}, {link})});
    show_helpX(3, 1, nullptr, 1);
    gMoviesOK = 1;
    gProbe = Box_probe{};
    gPreviousFilter = SetEventFilter(probe_boxes);
    run_help_link(0, false);
    SetEventFilter(gPreviousFilter);
    // Exactly one box: the failure is told to the user once, and the text names the file.
    EXPECT_EQ(gProbe.boxes, 1);
    EXPECT_NE(gProbe.text.find("bad.mov cannot be played"), std::string::npos) << gProbe.text;
}

}  // namespace
