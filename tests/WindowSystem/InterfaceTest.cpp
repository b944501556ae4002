// The interface's start and shut-down: the sky window's placement, the status bar below it with
// its panes, the back buffer, the sky window's drawing geometry, showing and hiding the status
// bar and the toolbox, and a shut-down that takes everything down and writes the preferences
// only when they changed.
#include "WindowSystem/GUICOREX_GUI.h"

#include "Astronomy/Projection.h"
#include "Catalogues/STATE.h"
#include "Catalogues/STPREFS.h"
#include "MacSrc/APPUTILS.h"
#include "MacSrc/PREFS_FILE.h"
#include "MacSrc/STUBS_STATUSBAR.h"
#include "MacSrc/STUBS_WINDOWS.h"
#include "Support/ScopedGlobal.h"
#include "Toolbox/HeadlessDesktop.h"
#include "Toolbox/Memory.h"
#include "Toolbox/Resources.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_MAIN.h"
#include "WindowSystem/GUICOREX_STATUS.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"

#include <sys/stat.h>

#include <bit>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

// The expected rectangles below are worked out from this screen size and menu bar height, so
// changing one of them means recalculating those.
constexpr short kScreenWidth = 1024;
constexpr short kScreenHeight = 768;
constexpr short kMenuBar = 20;

// Runs the interface on a headless desktop with a private configuration folder, so the preferences
// file a test writes is its own. Starting is left to start(), which lets a test change preferences
// and other globals beforehand.
class Interface : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ToolboxStartHeadless(kScreenWidth, kScreenHeight));
        char pattern[] = "/tmp/vantrel-gui-XXXXXX";
        config_ = mkdtemp(pattern);
        // Must be in place before the interface starts, since the preferences file is looked up
        // under this folder.
        config_home_.emplace("XDG_CONFIG_HOME", config_.string());
        program_ = OpenProgramResFile(VANTREL_BINARY_DIR);
        ASSERT_NE(program_, -1);
        gColorOK = 1;
        gRealMBarHeight = kMenuBar;
        // These globals outlive a test, so they are reset here as well as in TearDown.
        gThePreferences = DefaultPreferences();
        gPrefsChanged = 0;
        Startup_prefs = 0;
    }
    void TearDown() override
    {
        // Comes first because shutting down may still write preferences and needs the desktop, the
        // resource file and the configuration folder. After a test that has already closed the
        // interface it does nothing.
        close_guiX();
        CloseResFile(program_);
        config_home_.reset();
        fs::remove_all(config_);
        gThePreferences = DefaultPreferences();
        gPrefsChanged = 0;
        std::string message;
        ToolboxStop(&message);
    }

    // The program's records as its entry makes them, then the interface.
    void start()
    {
        // The record is constructed inside memory from mallocX because the shut-down disposes of
        // State and Prefs itself; both are null afterwards. Every call to start() therefore needs
        // a fresh pair.
        State = new (mallocX(long(sizeof(State_str)), "State", 0)) State_str{};
        Prefs = static_cast<std::int16_t*>(mallocX(2, "Prefs", 0));
        init_guiX(State);
        ASSERT_EQ(Gui_active, 1);
    }

    // Asks the window itself for its content area in screen coordinates, independently of the
    // bounds kept in the window record.
    static Rect content(WindowPtr window)
    {
        Rect bounds{};
        GetWindowBounds(window, kWindowContentRgn, &bounds);
        return bounds;
    }

    // Tells a file from its replacement: a new file moved over the old name brings another inode
    // number. Gives -1 when the file cannot be examined, so a missing file does not look like an
    // unchanged one.
    static long inode(const fs::path& path)
    {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 ? long(info.st_ino) : -1;
    }

    fs::path prefs_file() const { return config_ / "vantrel" / "preferences.rsrc"; }

    fs::path config_;
    // Optional because its value is known only once SetUp has made the folder, and because
    // TearDown has to end it before that folder goes.
    std::optional<Scoped_environment> config_home_;
    short program_ = -1;
};

// Takes the edges in the order in which Rect stores them, so expectations read like Rect
// initialisers.
void expect_rect(const Rect& r, short top, short left, short bottom, short right)
{
    EXPECT_EQ(r.top, top);
    EXPECT_EQ(r.left, left);
    EXPECT_EQ(r.bottom, bottom);
    EXPECT_EQ(r.right, right);
}

}  // namespace

TEST_F(Interface, StartUpMakesTheSkyWindowStatusBarToolboxAndBackBuffer)
{
    start();
    EXPECT_STREQ(Title, "Vantrel X");
    for (long n = 0; n < kWindowCount; ++n)
        ASSERT_NE(window_record(n), nullptr) << n;

    windows_str* sky = window_record(win::sky);
    ASSERT_NE(sky->window, nullptr);
    // Top is 20 + 25 = 45, bottom 768 - 5 = 763 and right 1024 - 5 = 1019. The record, the real
    // window and the preferences must agree on it.
    expect_rect(sky->bounds, 45, 5, 763, 1019);  // margins 5, 25 below the menu bar
    expect_rect(content(sky->window), 45, 5, 763, 1019);
    expect_rect(gThePreferences.window_rects[win::sky], 45, 5, 763, 1019);
    EXPECT_EQ(gPrefsChanged, 1);  // the saved place was empty
    EXPECT_EQ(sky->open, 1);
    EXPECT_EQ(GetWRefCon(sky->window), 1);
    EXPECT_EQ(sky->port, GetWindowPort(sky->window));

    ASSERT_NE(SBwptr, nullptr);
    // The top is 763 - 20 = 743, and the right edge stops 16 short of 1019.
    expect_rect(content(SBwptr), 743, 5, 763, 1003);  // 20 high over the content's foot, short of the grow box
    EXPECT_FALSE(IsWindowVisible(SBwptr));
    EXPECT_EQ(GetWRefCon(SBwptr), 100);
    // The window is 1019 - 5 = 1014 wide. The first four panes take 635 and another 15 stay free,
    // so the last pane gets 1014 - 650 = 364.
    EXPECT_EQ(sbaritems[4].width, 1014 - 650);
    expect_rect(gStatusBarEXTRARect, 4, 655, 16, 1019);
    EXPECT_EQ(gSBColor, 249);
    ASSERT_NE(TBwptr, nullptr);
    EXPECT_FALSE(IsWindowVisible(TBwptr));
    EXPECT_EQ(window_record(win::toolbox)->window, TBwptr);

    windows_str* back = window_record(win::back_buffer);
    ASSERT_NE(back->port, nullptr);
    // The back buffer covers the whole screen, not just the sky window, and is 16 bits deep
    // although the screen has 32.
    PixMapHandle pixels = GetGWorldPixMap(back->port);
    EXPECT_EQ((**pixels).pixelSize, 16);
    expect_rect((**pixels).bounds, 0, 0, kScreenHeight, kScreenWidth);
    EXPECT_EQ(back->open, 1);

    EXPECT_EQ(State->display.show_mode, 2);
    EXPECT_EQ(State->display.color_screen, 1);
    EXPECT_EQ(State->display.screen_depth, 32);
    EXPECT_STREQ(window_record(win::text_viewer)->res_name, "TEXT_VIEWER");
    EXPECT_EQ(window_record(win::image)->style, 8);
    EXPECT_EQ(window_record(win::planet_rise_set)->topic, 133);
    EXPECT_EQ(window_record(win::chart)->topic, -1);
}

TEST_F(Interface, TheSkyWindowTakesASavedPlaceOnlyWhenItIsLargeEnoughAndTheMaximisedChoiceWins)
{
    // The limits are inclusive: 740 - 100 = 640 wide and 540 - 60 = 480 high is just enough. One
    // pixel less either way brings the default place, and the maximised choice overrides even a
    // usable saved place.
    struct Case {
        Rect saved;
        bool maximised;
        Rect expected;
    };
    const Rect fill{45, 5, 763, 1019};
    for (Case c : {
             Case{{60, 100, 540, 740}, false, {60, 100, 540, 740}},  // exactly 640 x 480
             Case{{60, 100, 540, 739}, false, fill},                 // 639 wide
             Case{{60, 100, 539, 740}, false, fill},                 // 479 high
             Case{{60, 100, 540, 740}, true, {40, 0, 768, 1024}},    // maximised below the menu bar
         }) {
        fs::remove_all(prefs_file());  // the record below is the one the file is made from
        gThePreferences = DefaultPreferences();
        gThePreferences.window_rects[win::sky] = c.saved;
        gPrefsChanged = 0;
        Startup_prefs = c.maximised ? kPrefMaximised : 0;
        start();
        const Rect& bounds = window_record(win::sky)->bounds;
        expect_rect(bounds, c.expected.top, c.expected.left, c.expected.bottom, c.expected.right);
        // The preferences count as changed only when the window ends up somewhere other than its
        // saved place, which here leaves the flag at 0 in the first case alone.
        EXPECT_EQ(gPrefsChanged, std::memcmp(&bounds, &c.saved, sizeof bounds) != 0 ? 1 : 0);
        // Each pass needs a complete shut-down, because the next one calls start() again.
        close_guiX();
    }
}

TEST_F(Interface, TheDisplayRecordMeasuresTheScreenAndTheSkyWindow)
{
    start();
    Display_str display{};
    // Set before the call because it is an input: it selects the colours checked at the end of
    // this test.
    display.color_screen = 1;
    init_display_strX(&display, 1, 2);
    EXPECT_EQ(display.screen_width, kScreenWidth);
    EXPECT_EQ(display.screen_height, kScreenHeight);
    // 1019 - 5 = 1014 and 763 - 45 = 718. The centre is half of each, and the globals Xoff and
    // Yoff receive the same two values.
    EXPECT_EQ(display.win_width, 1014);
    EXPECT_EQ(display.win_height, 718);
    EXPECT_EQ(display.center_x, 507);
    EXPECT_EQ(display.center_y, 359);
    EXPECT_EQ(Xoff, 507);
    EXPECT_EQ(Yoff, 359);
    EXPECT_DOUBLE_EQ(display.win_aspect, 1014.0 / 718.0);
    EXPECT_DOUBLE_EQ(display.screen_aspect, 1024.0 / 768.0);
    EXPECT_DOUBLE_EQ(display.aspect_ratio, 1.0);
    EXPECT_EQ(display.front_win, 1);
    EXPECT_EQ(display.draw_win, 2);
    EXPECT_EQ(display.extent_x, 1);
    EXPECT_EQ(display.word_104, 9);
    EXPECT_EQ(display.rise_set_color, 66);
    EXPECT_EQ(display.color_10c, 64);
    // The same record is measured again with colour off, so only the colour choice differs.
    display.color_screen = 0;
    init_display_strX(&display, 1, 2);
    EXPECT_EQ(display.rise_set_color, 64);
    EXPECT_EQ(display.color_10c, 15);
    EXPECT_EQ(display.color_10e, 64);
}

TEST_F(Interface, ShutDownTakesEverythingDownOnceAndSavesAChangedPlace)
{
    start();
    close_guiX();
    EXPECT_EQ(Gui_active, 0);
    for (long n = 0; n < kWindowCount; ++n)
        EXPECT_EQ(window_record(n), nullptr) << n;
    EXPECT_EQ(SBwptr, nullptr);
    EXPECT_EQ(TBwptr, nullptr);
    EXPECT_EQ(GetWindowList(), nullptr);
    EXPECT_EQ(State, nullptr);
    EXPECT_EQ(Prefs, nullptr);
    EXPECT_EQ(Title, nullptr);
    close_guiX();  // nothing left to do

    // The defaults hold an empty place for the sky window, so the rectangle checked below can only
    // have come from the stored file.
    PrefStruct stored = DefaultPreferences();
    ASSERT_EQ(DoGetPreferences(&stored), 0);
    expect_rect(stored.window_rects[win::sky], 45, 5, 763, 1019);
}

TEST_F(Interface, ARunThatChangesNothingDoesNotRewriteThePreferences)
{
    start();
    close_guiX();
    // The first run had no saved place, so it changed the preferences and wrote the file. Its
    // inode is the reference for the second run.
    long written = inode(prefs_file());
    ASSERT_NE(written, -1);
    // Puts memory back to the state of a new process; the window's place then has to be read from
    // the file.
    gThePreferences = DefaultPreferences();
    gPrefsChanged = 0;
    start();
    EXPECT_EQ(gPrefsChanged, 0);  // the sky window came back to its saved place
    close_guiX();
    EXPECT_EQ(inode(prefs_file()), written);
}

TEST_F(Interface, ShutDownSavesTheSkyForTheNextStartOnlyWhenAskedAndAfterAFinishedStart)
{
    const struct {
        Startup_prefs_str prefs;
        // Set by hand after start() to imitate a start-up that did or did not reach its end.
        std::int16_t ready;  // 0: the start-up did not finish
        bool saved;
    } cases[] = {{kPrefSaveSettings, 1, true}, {kPrefSaveSettings, 0, false}, {0, 1, false}};
    const fs::path data = config_ / "data";
    const fs::path startup = data / "data2" / "events" / "startup.sta";
    for (const auto& c : cases) {
        fs::remove_all(data);
        fs::create_directories(startup.parent_path());
        // A recognisable text, so that a file left alone can be told from one that was rewritten.
        std::ofstream(startup) << "the user's sky";
        set_user_folderX(data.c_str());
        init_dirsX(nullptr);
        Startup_prefs = c.prefs;
        start();
        State->state_ready = c.ready;
        // A value to look for in the saved record.
        State->center_ra = 1.5;
        close_guiX();
        std::ifstream in(startup, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (c.saved) {
            ASSERT_EQ(bytes.size(), 6u + 1344u);
            // The file is 6 bytes followed by a record of 1344. The value sits 0x118 = 280 bytes
            // into the record, so its 8 bytes begin at 286.
            const std::string ra = bytes.substr(6 + 0x118, 8);
            std::uint64_t bits = 0;
            for (char b : ra)
                bits = (bits << 8) | std::uint8_t(b);
            EXPECT_EQ(std::bit_cast<double>(bits), 1.5);
        } else {
            EXPECT_EQ(bytes, "the user's sky") << c.prefs << " " << c.ready;
        }
    }
    // Drops the override, because TearDown deletes the folder it points to.
    set_user_folderX(nullptr);
}

TEST_F(Interface, StatusBarPanesAtEightHundredAndSevenNinetyNinePixels)
{
    struct Case {
        long width;
        short panes[5];
        long height;
    };
    // 800 is the first width with the wide layout. The last pane takes what the others leave: 800
    // - 15 - 635 = 150, and in the narrow layout 799 - 15 - 480 = 304.
    for (Case c : {Case{800, {195, 80, 200, 160, 150}, 20}, Case{799, {160, 60, 140, 120, 304}, 18}}) {
        statusbaritem items[5];
        long height = 0;
        SetStatusBarLimits(items, c.width, &height);
        EXPECT_EQ(height, c.height) << c.width;
        long total = 0;
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(items[i].width, c.panes[i]) << c.width << " pane " << i;
            total += items[i].width;
        }
        EXPECT_EQ(total, c.width - 15);
    }
}

TEST_F(Interface, StatusBarFieldsSitSideBySideWithinTheirMargins)
{
    const statusbaritem items[5] = {{195}, {80}, {200}, {160}, {300}};
    _SetStatusBarRects(items, 20);
    const Rect* fields[5] = {&gStatusBarDateTimeRect, &gStatusBarLSTRect, &gStatusBarRADecRect, &gStatusBarFOVRect,
                             &gStatusBarEXTRARect};
    // Each field starts one margin after the previous one ends: 4 + 195 + 4 = 203, then 203 + 80 +
    // 4 = 287, and so on. The height of 20 gives a margin of 4, hence top 4 and bottom 16.
    const short lefts[5] = {4, 203, 287, 491, 655};
    for (int i = 0; i < 5; ++i)
        expect_rect(*fields[i], 4, lefts[i], 16, short(lefts[i] + items[i].width));
    // At height 15 the margin shrinks to 3: the first field ends at 3 + 195 = 198, the next starts
    // at 201, and the bottom is 12.
    _SetStatusBarRects(items, 15);
    expect_rect(gStatusBarDateTimeRect, 3, 3, 12, 198);
    expect_rect(gStatusBarLSTRect, 3, 201, 12, 281);
}

TEST_F(Interface, TheStatusBarAndToolboxShowAndHideWithoutTakingTheFrontFromTheSplash)
{
    set_statusbarX(1);  // neither exists yet: nothing happens
    show_toolboxX();
    start();
    show_statusbarX();
    EXPECT_TRUE(IsWindowVisible(SBwptr));
    // The two checks differ on purpose: the status bar heads the window list, yet the sky window
    // still counts as the front one.
    EXPECT_EQ(GetWindowList(), SBwptr) << "in front of every window";
    EXPECT_EQ(FrontWindow(), window_record(win::sky)->window) << "as a child of the sky window";
    set_statusbarX(0);
    EXPECT_FALSE(IsWindowVisible(SBwptr));

    window_record(win::splash)->open = 1;  // the splash window counts as open
    // Puts the sky window in front first, so the checks below show that showing either bar leaves
    // it there.
    SelectWindow(window_record(win::sky)->window);
    set_toolboxX(1);
    EXPECT_TRUE(IsWindowVisible(TBwptr));
    EXPECT_EQ(FrontWindow(), window_record(win::sky)->window);
    set_statusbarX(1);
    EXPECT_TRUE(IsWindowVisible(SBwptr));
    EXPECT_EQ(FrontWindow(), window_record(win::sky)->window);
    window_record(win::splash)->open = 0;
    set_toolboxX(0);
    EXPECT_FALSE(IsWindowVisible(TBwptr));
}

TEST_F(Interface, TheHelpTextColoursGoToTheHelpStylesAndComeBackIntoThePreferences)
{
    // Room for a 2-byte count and 8 style runs of 20 bytes each.
    Handle styles = NewHandleClear(2 + 8 * 20);
    // Has to be set before start(), which copies the colours from the preferences into this table.
    gReplaceTextColors = styles;
    start();
    // The colour lies 14 bytes into a run, so that of run 3 begins at 2 + 60 + 14 = 76. Red, green
    // and blue follow as 2 bytes each, high byte first. The pointer is taken after start() so that
    // it reflects where the handle's block is then.
    UInt8* run3 = reinterpret_cast<UInt8*>(*styles) + 2 + 3 * 20 + 14;
    EXPECT_EQ(run3[0], 0x1F);  // colour 3 of the defaults: 1F1F 3A3A 6868
    EXPECT_EQ(run3[1], 0x1F);
    EXPECT_EQ(run3[2], 0x3A);
    run3[2] = 0x12;  // the help's colour changed during the run
    run3[3] = 0x34;
    // The shut-down reads the colours back from the table, so the handle may be disposed of only
    // after this call.
    close_guiX();
    gReplaceTextColors = nullptr;
    DisposeHandle(styles);

    PrefStruct stored = DefaultPreferences();
    ASSERT_EQ(DoGetPreferences(&stored), 0);
    // Only bytes 2 and 3 of the colour were changed, so green becomes 0x1234 and red keeps its
    // default.
    EXPECT_EQ(stored.text_styles[3].color.green, 0x1234);
    EXPECT_EQ(stored.text_styles[3].color.red, 0x1F1F);
}

TEST_F(Interface, ADockedToolboxOpensAtTheSkyWindowsCorner)
{
    // Set before start(), because the toolbox is placed when it is created; it is cleared at the
    // end so that later tests start undocked.
    gToolboxAnchored = 1;
    start();
    const Rect& sky = window_record(win::sky)->bounds;
    Rect toolbox = content(TBwptr);
    EXPECT_EQ(toolbox.left, sky.left);
    EXPECT_EQ(toolbox.top, sky.top);
    gToolboxAnchored = 0;
}
