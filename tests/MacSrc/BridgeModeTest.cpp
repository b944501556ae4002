// Bridge mode over a layout and pictures of the test's own: the bridge window's place and its
// least size, the layout of the elements with the sky window ten pixels inside the viewscreen
// (also after a resize), the bars given back as they were, the place kept from one entry to the
// next, the key colour left transparent over the bands and earlier elements, pictures that are
// missing or fewer than counted, dragging and growing the bridge by its frame, and a click on
// the bridge leaving the sky window on top.
#include "MacSrc/VTGAME.h"

#include "MacSrc/MYUTILS_WRAPPERS.h"
#include "MacSrc/STUBS_EVENTS.h"
#include "MacSrc/STUBS_MENUS.h"
#include "Support/EventPump.h"
#include "Support/ImageFiles.h"
#include "Support/WindowTable.h"
#include "Toolbox/QDOffscreen.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/NEWMENUS.h"

#include <fstream>
#include <map>

namespace {

// The same magenta that add_pictures stores in each record as 16-bit components, here with a zero
// top byte so that it can serve as a picture's pixel.
constexpr UInt32 kKey = 0x00FF00FF;
// What back_pixel is expected to read in the band below the viewscreen wherever no picture covers
// it or a picture shows its key colour.
constexpr UInt32 kDeckGrey = 0x00808080;

// A picture of the fixture layout: its element, size, colour and file (none: not written).
struct Fixture_picture {
    // The index into the layout's 20 elements; the picture's resource id is 2000 plus this number.
    long element;
    // Written to the record and used for the PNG as well. For the picture without a file the
    // record is the sole source of its size, and the layout test relies on that.
    short width, height;
    UInt32 colour;
    std::string file;
};

// The expected rectangles in the tests follow from these sizes, so a change here moves them: the
// captain's chair, 140 wide and 100 high, stands 70 pixels either side of the centre and 100 above
// the bottom. The grill is deliberately wider than a viewscreen, which the layout test expects to
// limit it.
const Fixture_picture kPictures[] = {
    {bridge::front_grill, 2000, 30, 0x00202020, "grill.png"},
    {bridge::communications_panel, 120, 200, 0x00303090, "comms.png"},
    {bridge::communications_chair, 60, 70, 0x00903030, "comms-chair.png"},
    {bridge::science_panel, 130, 210, 0x00309030, "science.png"},
    {bridge::science_chair, 60, 70, 0x00909030, "missing.png"},  // its file is not there
    {bridge::navigation_weapons, 300, 120, 0x00606060, "console.png"},
    {bridge::navigation_chair, 80, 90, 0x00A05050, "nav.png"},
    {bridge::weapons_chair, 80, 90, 0x0050A050, "weapons.png"},
    {bridge::captains_chair, 140, 100, 0x00C0A040, "captain.png"},
};

// Puts the high byte first, as resource data has it: 2000 is 0x07D0 and gives 07 D0. The braces
// build the string from two characters, so a zero byte is kept and does not end it.
std::string be16(int v)
{
    return {char(v >> 8 & 0xFF), char(v & 0xFF)};
}

// The upper half goes first; be16 masks the lower half, so the bits above it do no harm. 4 gives
// 00 00 00 04.
std::string be32(long v)
{
    return be16(int(v >> 16)) + be16(int(v));
}

class BridgeMode : public WindowTableWithFolders {
protected:
    void SetUp() override
    {
        // Comes first because resources_, records_ and root_, used below and in the helpers,
        // belong to the base fixture.
        WindowTableWithFolders::SetUp();
        // A global that outlives the test, so its value is kept for TearDown to put back.
        saved_color_ok_ = gColorOK;
        gColorOK = 1;  // as the host's start finds it: worlds of 32 bits can be had
        // A Rect lists top, left, bottom, right: this window is 800 wide and 500 high.
        // LeavingGivesBack expects exactly such a content rectangle to return.
        make_sky_window(Rect{60, 20, 560, 820});
        // Lets the loop below ask by number whether an element has a picture. The pointers stay
        // good because kPictures is a constant array.
        std::map<long, const Fixture_picture*> by_element;
        for (const Fixture_picture& p : kPictures)
            by_element[p.element] = &p;
        std::string layout;
        for (long n = 0; n < 20; ++n) {
            // An element is 56 bytes; one without a picture stays all zero, so the 20 elements
            // make 1120 bytes and the later ones keep their offsets.
            std::string element(56, '\0');
            // Bytes 32 to 39 receive a zero word, the picture's id and the picture count. Eight
            // bytes replace eight, so the element's length does not change.
            if (by_element.count(n)) {
                // The captain's chair counts more pictures than its resource holds.
                element.replace(32, 8, be16(0) + be16(int(2000 + n)) + be32(n == bridge::captains_chair ? 4 : 1));
                add_pictures(*by_element[n], short(2000 + n));
            }
            layout += element;
        }
        resources_->add(FourCC("gDis"), 128, layout);
        // Writes the entries out to the resource file, and therefore has to follow the last add.
        UpdateResFile(resources_->file());
    }

    void TearDown() override
    {
        // The pictures and the worlds go before the base fixture's own teardown, which ends the
        // environment they were made in.
        UnloadGamePics();
        if (records_[win::back_buffer].port)  // the sky's back buffer, made at the sky window's size
            MyDisposeGWorld(&records_[win::back_buffer].port, __FILE__, __LINE__);
        dispose_menu_bars();  // the sky window's first opening put up the menu bar
        // Several tests end with the bridge still open. The flag and the remembered rectangles are
        // cleared so that the next test's StartGame(nullptr) does not begin with this test's mode
        // or place.
        gTheGameIsAFoot = 0;
        ggamewindowrect = gstarwindowglobalrect = gRememberStarWindowRect = Rect{};
        gColorOK = saved_color_ok_;
        WindowTableWithFolders::TearDown();
    }

    UInt8 saved_color_ok_ = 0;

    // Builds one 52-byte record: height and width at bytes 8 to 11, the key colour at 12 to 17,
    // then the file name as a length byte at 18 and its characters from 19. Unless the picture is
    // the missing one, its PNG is written too.
    void add_pictures(const Fixture_picture& p, short id)
    {
        std::string record = be32(0) + be16(0) + be16(0) + be16(p.height) + be16(p.width);
        record += be16(0xFFFF) + be16(0) + be16(0xFFFF);  // magenta
        record += char(p.file.size()) + p.file;
        // Pads to the fixed record length. At most 33 characters fit after the length byte; a
        // longer name would be cut here while its length byte still counted all of it.
        record.resize(52, '\0');
        // Added before the test for the missing file, so that this picture has a record with a
        // size but nothing to read.
        resources_->add(FourCC("gImg"), id, record);
        if (p.file == "missing.png")
            return;
        // The top-left 10 x 10 pixels are of the key colour.
        const std::vector<std::uint8_t> png =
            PngFile(p.width, p.height, [&](int x, int y) { return x < 10 && y < 10 ? kKey : p.colour; });
        // Runs for each picture; a directory that already exists is no error.
        std::filesystem::create_directories(root_ / "program/GAME");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before StartGame can look for it. Binary mode keeps the PNG bytes from being
        // translated as text.
        std::ofstream(root_ / "program/GAME" / p.file, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    }

    static Rect content_of(WindowPtr window)
    {
        Rect r{};
        GetWindowBounds(window, kWindowContentRgn, &r);
        return r;
    }
    // The structure includes title bar and borders, so it equals the content rectangle only for a
    // window without a frame.
    static Rect structure_of(WindowPtr window)
    {
        Rect r{};
        GetWindowBounds(window, kWindowStructureRgn, &r);
        return r;
    }
    static short width(const Rect& r) { return short(r.right - r.left); }
    static short height(const Rect& r) { return short(r.bottom - r.top); }

    // The sky window lies ten pixels inside the viewscreen, without a frame of its own.
    static void expect_sky_inside_viewscreen()
    {
        // gviewscreenrect is in the bridge window's own coordinates, so it is first inset by the
        // frame and then moved by the window's global place. With the bridge at top 80, left 50
        // and a viewscreen beginning at column 113, the sky begins at row 0 + 10 + 80 = 90 and
        // column 113 + 10 + 50 = 173.
        Rect expected = gviewscreenrect;
        InsetRect(&expected, kViewscreenFrame, kViewscreenFrame);
        OffsetRect(&expected, ggamewindowrect.left, ggamewindowrect.top);
        WindowPtr sky = Windows[win::sky]->window;
        // A failure here leaves only this helper; the calling test goes on.
        ASSERT_NE(sky, nullptr);
        EXPECT_TRUE(same_rect(content_of(sky), expected)) << rect_text(content_of(sky)) << " / " << rect_text(expected);
        EXPECT_TRUE(same_rect(structure_of(sky), content_of(sky))) << "frameless";
        // The window table's record has to agree with the real window, not just the window with
        // the layout.
        EXPECT_TRUE(same_rect(Windows[win::sky]->bounds, expected));
        EXPECT_EQ(Windows[win::sky]->open, 1);
    }

    // Reads the offscreen copy of the bridge, not the screen, and needs it to be 32 bits deep,
    // which is why SetUp sets gColorOK. The top byte is dropped because the expected colours carry
    // none.
    static UInt32 back_pixel(short x, short y)
    {
        PixMapHandle map = GetGWorldPixMap(gGameBackWindow);
        // Rows are stepped by the map's row bytes, since a row may be padded beyond four bytes a
        // pixel.
        const UInt8* row = reinterpret_cast<const UInt8*>(GetPixBaseAddr(map)) + long(y) * GetPixRowBytes(map);
        return reinterpret_cast<const UInt32*>(row)[x] & 0x00FFFFFF;
    }
};

}  // namespace

TEST_F(BridgeMode, TheFirstEntryFillsTheScreenBelowTheMenuBarAndASmallRequestGrowsToTheLeastSize)
{
    StartGame(nullptr);
    ASSERT_NE(gGameWindow, nullptr);
    EXPECT_EQ(gTheGameIsAFoot, 1);
    const Rect screen_below{short(gRealMBarHeight + 20), 0, kScreenHeight, kScreenWidth};
    EXPECT_TRUE(same_rect(content_of(gGameWindow), screen_below)) << rect_text(content_of(gGameWindow));
    EXPECT_TRUE(same_rect(ggamewindowrect, screen_below));
    expect_sky_inside_viewscreen();
    // GetGWorld then reports which port the call made current.
    set_dsurfX(win::bridge);
    CGrafPtr port = nullptr;
    GDHandle device = nullptr;
    GetGWorld(&port, &device);
    EXPECT_EQ(port, gGamePort) << "surface 1000 is the bridge window";
    StopGame();
    // Makes a known port current first; finding it unchanged afterwards shows that set_dsurfX did
    // not switch when the bridge is closed.
    SetPort(GetWindowPort(Windows[win::sky]->window));
    set_dsurfX(win::bridge);
    GetGWorld(&port, &device);
    EXPECT_EQ(port, GetWindowPort(Windows[win::sky]->window)) << "and nothing once it is closed";

    // Asks for 600 by 600. The top left corner stays and the window becomes 675 wide and 648 high:
    // 100 + 675 = 775 and 100 + 648 = 748.
    const Rect small{100, 100, 700, 700};
    StartGame(&small);
    EXPECT_TRUE(same_rect(content_of(gGameWindow), Rect{100, 100, 748, 775})) << rect_text(content_of(gGameWindow));
    expect_sky_inside_viewscreen();
}

TEST_F(BridgeMode, TheElementsStandWhereTheLayoutPutsThem)
{
    const Rect place{80, 50, 780, 1010};  // 960 x 700
    StartGame(&place);
    const short w = 960, h = 700, cx = w / 2;
    // Bottom centre: columns 410 to 550, rows 600 to 700.
    EXPECT_TRUE(same_rect(gcaptainschairrect, Rect{short(h - 100), short(cx - 70), h, short(cx + 70)}));
    EXPECT_TRUE(
        same_rect(gnavigationweaponsrect, Rect{short(h - 230), short(cx - 150), short(h - 110), short(cx + 150)}));
    // Rows 470 to 590 and columns 330 to 630, ending ten pixels above the captain's chair. The
    // chairs and side panels below are placed from this rectangle.
    const Rect console = gnavigationweaponsrect;
    EXPECT_EQ(gnavigationchairrect.left, console.left + 35);
    EXPECT_EQ(gnavigationchairrect.top, console.top + 100);
    EXPECT_EQ(gweaponschairrect.right, console.right - 35);
    // From row 320 to row 520, which is the picture's full height of 200.
    EXPECT_TRUE(same_rect(gcommunicationspanelrect, Rect{short(console.top - 150), 0, short(console.top + 50), 120}));
    EXPECT_EQ(gcommunicationschairrect.left, 8);
    EXPECT_EQ(gcommunicationschairrect.bottom, gcommunicationspanelrect.bottom + 30);
    EXPECT_EQ(gsciencepanelrect.right, w);
    EXPECT_EQ(gsciencechairrect.right, w) << "a picture not read keeps its stored size and is laid out";
    EXPECT_EQ(width(gsciencechairrect), 60);
    // The grill ends at 520 - 14 = 506 and, being 30 high, begins at 476; that row is also the
    // viewscreen's bottom and the border between the black and grey bands.
    EXPECT_EQ(gfrontgrillrect.bottom, gcommunicationspanelrect.bottom - 14);
    // The viewscreen reaches 7 pixels under the panel on either side: columns 113 to 837, 724 in
    // all.
    EXPECT_TRUE(same_rect(gviewscreenrect, Rect{0, short(120 - 7), gfrontgrillrect.top, short(w - 130 + 7)}));
    EXPECT_EQ(gfrontgrillrect.left, gviewscreenrect.left) << "the grill is as wide as the viewscreen";
    EXPECT_EQ(gfrontgrillrect.right, gviewscreenrect.right);
    EXPECT_TRUE(same_rect(gblackrect, Rect{0, 0, gfrontgrillrect.top, w}));
    EXPECT_TRUE(same_rect(ggreyrect, Rect{gfrontgrillrect.top, 0, h, w}));
    expect_sky_inside_viewscreen();
}

TEST_F(BridgeMode, KeyColouredPixelsLeaveWhatLiesBeneathAndAMissingPictureIsNotDrawn)
{
    const Rect place{80, 50, 780, 1010};
    StartGame(&place);
    ASSERT_NE(gGameBackWindow, nullptr);
    const Rect captain = gcaptainschairrect, nav = gnavigationchairrect, comms = gcommunicationspanelrect;
    // The chair's top left 10 by 10 pixels are key coloured. Its pixel (411, 601) lies 46 columns
    // and 31 rows into the navigation chair, beyond that picture's own key corner, so the chair's
    // colour must appear.
    EXPECT_EQ(back_pixel(short(captain.left + 1), short(captain.top + 1)), 0x00A05050u)
        << "the navigation chair shows through";
    EXPECT_EQ(back_pixel(short(captain.left + 20), short(captain.top + 20)), 0x00C0A040u);
    // Pixel (367, 572) is in the navigation chair's key corner and still above the console's
    // bottom at row 590.
    EXPECT_EQ(back_pixel(short(nav.left + 2), short(nav.top + 2)), 0x00606060u) << "the console shows through";
    EXPECT_EQ(back_pixel(short(nav.left + 20), short(nav.top + 20)), 0x00A05050u);
    EXPECT_EQ(back_pixel(short(comms.left + 2), short(comms.top + 2)), 0u) << "the black band shows through";
    // The grill begins at column 113 and the panel ends before column 120, so column 121 is the
    // grill's ninth and still within its ten key columns. Two columns further right the grill
    // itself would be seen.
    EXPECT_EQ(back_pixel(short(comms.right + 1), short(gfrontgrillrect.top + 4)), kDeckGrey)
        << "the deck shows through the grill's key pixels right of the panel";
    // Below the science panel, where only the science chair would cover the deck.
    EXPECT_EQ(back_pixel(short(gsciencechairrect.left + 20), short(gsciencechairrect.top + 55)), kDeckGrey)
        << "the science chair's picture is missing";
    // The frame's outer ring is 0x70 grey, its fifth 0xB0; the grill lies under the viewscreen.
    EXPECT_EQ(back_pixel(gviewscreenrect.left, 100), 0x00707070u);
    // Rings are counted from the edge inward, so the fifth is at offset 4. Row 100 is far from
    // both corners, where other sides of the frame would be met.
    EXPECT_EQ(back_pixel(short(gviewscreenrect.left + 4), 100), 0x00B0B0B0u);
    // Thirty columns in is past the grill's key corner, and column 143 is right of the
    // communications panel.
    EXPECT_EQ(back_pixel(short(gviewscreenrect.left + 30), short(gfrontgrillrect.top + 15)), 0x00202020u);
}

TEST_F(BridgeMode, LeavingGivesBackTheBarsAsTheyWereAndTheSkyWindowWithItsFrame)
{
    // The status bar's switch and whether its window is up; a switch that is on while the bar
    // is not yet up leaves the bar down afterwards too.
    const struct {
        bool on, up;
    } cases[] = {{true, true}, {true, false}, {false, false}};
    // The toolbox starts off, so that a toggle by StartGame or StopGame would show as the flag
    // being on.
    clear_flag(State->flags, flag::toolbox);
    const Rect sky_before = content(win::sky);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.on ? "on" : "off") + (c.up ? ", up" : ", down"));
        c.on ? set_flag(State->flags, flag::status_bar) : clear_flag(State->flags, flag::status_bar);
        const Rect bar_bounds{540, 20, 560, 804};
        // The test puts up a status bar of its own; the visibility argument decides whether the
        // bar counts as up.
        SBwptr = NewCWindow(nullptr, &bar_bounds, nullptr, c.up ? kTrue : kFalse, kWindowSimpleProc,
                            kFirstWindowOfClass, kFalse, win::status_bar);
        StartGame(nullptr);
        // On and up gives off, on and down stays on, off and down stays off. Toggling by the flag
        // alone would fail the second case.
        EXPECT_EQ(flag_on(State->flags, flag::status_bar), c.on && !c.up) << "only a bar that is up is toggled";
        EXPECT_FALSE(IsWindowVisible(SBwptr)) << "hidden while the bridge is up";
        EXPECT_FALSE(flag_on(State->flags, flag::toolbox)) << "a bar that was hidden is not toggled";
        EXPECT_TRUE(same_rect(saved_window_rect(win::sky), sky_before)) << "the sky window's saved place stays";
        StopGame();
        EXPECT_EQ(gTheGameIsAFoot, 0);
        EXPECT_EQ(gGameWindow, nullptr);
        EXPECT_EQ(gGameBackWindow, nullptr);
        EXPECT_EQ(flag_on(State->flags, flag::status_bar), c.on);
        EXPECT_EQ(bool(IsWindowVisible(SBwptr)), c.up);
        EXPECT_FALSE(flag_on(State->flags, flag::toolbox));
        // Fetched again after StopGame, because the window may be another one than before the
        // bridge was opened.
        WindowPtr sky = Windows[win::sky]->window;
        ASSERT_NE(sky, nullptr);
        EXPECT_TRUE(same_rect(content_of(sky), sky_before));
        EXPECT_FALSE(same_rect(structure_of(sky), content_of(sky))) << "framed again";
        SelectWindow(sky);
        // GetNextWindow gives the window directly behind, so the order is checked even after the
        // sky has been selected, and also while the bar is hidden.
        EXPECT_EQ(GetNextWindow(SBwptr), sky) << "the status bar stays in front of the new sky window";
        DisposeWindow(SBwptr);
        // Leaves no pointer to the disposed window; the next case makes its own.
        SBwptr = nullptr;
    }
}

TEST_F(BridgeMode, TheNextEntryOpensAtTheLastPlaceAndAResizeRebuildsTheLayout)
{
    const Rect place{90, 40, 790, 1000};
    StartGame(&place);
    StopGame();
    StartGame(nullptr);
    EXPECT_TRUE(same_rect(content_of(gGameWindow), place)) << rect_text(content_of(gGameWindow));

    // Changes only the window; the elements and the sky follow in process_game_window_resize. 800
    // by 660 is above the least size, so it is kept as asked.
    SizeWindow(gGameWindow, 800, 660, kFalse);
    process_game_window_resize();
    ASSERT_NE(gGameWindow, nullptr);
    EXPECT_TRUE(same_rect(content_of(gGameWindow), Rect{90, 40, 750, 840}));
    // The gap between the panels plus 7 pixels under each: 670 - 120 + 14 = 564.
    EXPECT_EQ(width(gviewscreenrect), gsciencepanelrect.left - gcommunicationspanelrect.right + 14);
    EXPECT_EQ(gsciencepanelrect.right, 800);
    expect_sky_inside_viewscreen();
}

TEST_F(BridgeMode, DraggingTheBridgeTakesTheSkyAlongAndItsCornerGrowsItNoSmallerThanTheLeast)
{
    const Rect place{90, 40, 790, 1000};
    StartGame(&place);
    // The drag goes 20 pixels left and 30 down; the script gives horizontal before vertical, while
    // a Rect begins with top.
    feed_script("wait 2\ndrag " + middle_of(gGameWindow, kWindowTitleBarRgn) + " " +
                middle_of(gGameWindow, kWindowTitleBarRgn, -20, 30) + " 4\n");
    pump_events(20);
    const Rect moved{120, 20, 820, 980};
    EXPECT_TRUE(same_rect(content_of(gGameWindow), moved)) << rect_text(content_of(gGameWindow));
    EXPECT_TRUE(same_rect(ggamewindowrect, moved));
    expect_sky_inside_viewscreen();
    EXPECT_EQ(FrontWindow(), Windows[win::sky]->window);

    // Five pixels inside the bottom right corner of the content, at (975, 815).
    const std::string corner = std::to_string(moved.right - 5) + " " + std::to_string(moved.bottom - 5);
    // The drag would shrink the bridge by 595 and 395 to 365 by 305. It stops at 675 by 648, hence
    // right 695 and bottom 768 below.
    const std::string far = std::to_string(moved.right - 600) + " " + std::to_string(moved.bottom - 400);
    feed_script("wait 2\ndrag " + corner + " " + far + " 4\n");
    pump_events(20);
    ASSERT_NE(gGameWindow, nullptr);
    EXPECT_TRUE(same_rect(content_of(gGameWindow), Rect{120, 20, 768, 695})) << rect_text(content_of(gGameWindow));
    expect_sky_inside_viewscreen();

    // Read after the bridge has shrunk, as the sky window has been laid out anew by then.
    const Rect sky = content_of(Windows[win::sky]->window);
    feed_script("wait 2\ndrag " + std::to_string(sky.right - 5) + " " + std::to_string(sky.bottom - 5) + " " +
                std::to_string(sky.right - 200) + " " + std::to_string(sky.bottom - 100) + " 4\n");
    pump_events(20);
    expect_sky_inside_viewscreen();  // the sky window's own corner does not resize it
}

TEST_F(BridgeMode, TheMenuCommandSwitchesTheModeAndAClickOnTheBridgeKeepsTheSkyOnTop)
{
    // The same command enters the mode here and leaves it at the end of the test.
    process_new_menus(State, 0x870b, 0, 0);
    ASSERT_EQ(gTheGameIsAFoot, 1);
    const Rect bridge = content_of(gGameWindow);
    std::string message;
    // The point is in the bridge's lower left part, below the viewscreen, so the click meets the
    // bridge and not the sky window.
    ASSERT_TRUE(ToolboxFeedScript(
        "click " + std::to_string(bridge.left + 5) + " " + std::to_string(bridge.bottom - 40) + "\nwait 2", &message))
        << message;
    // A fixed number of passes: the loop ends even if the click never arrives, and a pass without
    // an event does nothing.
    for (int pass = 0; pass < 8; ++pass) {
        EventRecord event;
        if (PeekMessage(&event, nullptr, 0, 0, 1))
            TempProcessEvent(&event);
    }
    EXPECT_EQ(FrontWindow(), Windows[win::sky]->window);
    process_new_menus(State, 0x870b, 0, 0);
    EXPECT_EQ(gTheGameIsAFoot, 0);
}
