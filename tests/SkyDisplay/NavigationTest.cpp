// Navigating the sky window with the mouse and the keys on the headless desktop: the click or
// drag decision of a press, the control-drag pan, the zoom box and its limits, and the key
// steps of the view and of the off-Earth viewpoint, the mode caption, the window's messages
// and its resizing.
#include "SkyFixture.h"
#include "Support/ScopedGlobal.h"

#include "Catalogues/INIT_MESSAGES.h"
#include "MacSrc/STUBS_EVENTS.h"
#include "MacSrc/STUBS_SKYWINDOW.h"
#include "SkyDisplay/SKYRENDE.h"
#include "SkyDisplay/STARWIN_MOUSE.h"
#include "SkyDisplay/STARWIN_WINDOW.h"
#include "SkyDisplay/ViewGeometry.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

// The sky window's content lies at (100, 100) on the desktop: window pixel (x, y) is global
// (100 + x, 100 + y).
std::string at(long x, long y)
{
    return std::to_string(100 + x) + " " + std::to_string(100 + y);
}

// A press at (x0, y0), then a move one pixel step a tick to (x1, y1), and the release there.
std::string drag_script(long x0, long y0, long x1, long y1)
{
    // The script holds the button still for 2 ticks before the first move. The number of steps is
    // the longer of the two distances, so that axis moves one pixel a step and the other follows
    // by integer division: from (300, 200) to (360, 230) there are 60 steps, with y at 200 after
    // the first and 201 after the second. Equal end points give 0 steps, so the loop, and its
    // division, is skipped.
    std::string script = "press " + at(x0, y0) + "\nwait 2\n";
    const long steps = std::max(std::labs(x1 - x0), std::labs(y1 - y0));
    for (long k = 1; k <= steps; ++k)
        script += "move " + at(x0 + (x1 - x0) * k / steps, y0 + (y1 - y0) * k / steps) + "\nwait 1\n";
    // The last move, at k equal to steps, already lies exactly on (x1, y1), so the release adds no
    // movement of its own.
    return script + "release " + at(x1, y1);
}

// Gives the tests a known centre and two ways in: press plays a mouse script through the event
// queue into DoFrontContent, and key hands a made-up event straight to DoKeystroke. Both act on
// the fixture's state_, which the tests read as soon as the call returns.
class Navigation : public SkyWindow {
protected:
    void SetUp() override
    {
        // The base set-up runs first so that the centre and mouse mode below have the last word.
        // The tests measure their steps from right ascension 1.0 and declination 0.2, both in
        // radians.
        SkyWindow::SetUp();
        state_.center_ra = 1.0;
        state_.center_dec = 0.2;
        state_.mouse_mode = 1;
    }

    // Feeds the script, takes its first press and hands it to the sky window's content handler
    // with the modifiers.
    void press(const std::string& script, UInt16 modifiers = 0)
    {
        std::string message;
        // ASSERT_TRUE needs a function that returns void, and on failure it leaves press only: the
        // calling test goes on to its own checks.
        ASSERT_TRUE(ToolboxFeedScript(script, &message)) << message;
        EventRecord event{};
        // Only a mouse-down is asked for, so the moves and the release stay for the handler to
        // follow. The loop ends at the first press, so each script must hold one.
        while (!WaitNextEvent(mDownMask, &event, 60, nullptr)) {}
        geeMouseDownTime = event.when;
        // The modifiers are added to those already in the event, not put in their place.
        event.modifiers = UInt16(event.modifiers | modifiers);
        // The handler has to follow the whole gesture up to the release before it returns, since
        // the tests check the result directly after press.
        DoFrontContent(&event, nullptr);
    }

    void key(char code, UInt16 modifiers = 0)
    {
        EventRecord event{};
        event.what = keyDown;
        // The cast to UInt8 comes first so that a code above 127 is not sign-extended into the
        // upper bits of the message. The bits above the character stay zero, so no key code is
        // given.
        event.message = UInt32(UInt8(code));
        event.modifiers = modifiers;
        DoKeystroke(&event);
    }

    // A click in reticle click mode places the reticle; a drag leaves the mode on.
    bool was_click() { return !flag_on(state_.flags, flag::reticle_click) && flag_on(state_.flags, flag::reticle); }
};

// The cases stand on both sides of each limit: 30 ticks and 5 pixels are still a click, 31 ticks
// or 6 pixels are not. The move to (305, 195) is 5 pixels along both axes, about 7.1 in a straight
// line, and still counts as a click, so the limit holds for each axis by itself.
TEST_F(Navigation, APressIsAClickWhenReleasedSoonAndNearItsPoint)
{
    struct {
        const char* what;
        std::string script;
        bool click;
    } cases[] = {
        {"released at once", "press " + at(300, 200) + "\nrelease " + at(300, 200), true},
        {"held 30 ticks", "press " + at(300, 200) + "\nwait 30\nrelease " + at(300, 200), true},
        {"held 31 ticks", "press " + at(300, 200) + "\nwait 31\nrelease " + at(300, 200), false},
        {"moved 5 pixels",
         "press " + at(300, 200) + "\nwait 2\nmove " + at(305, 195) + "\nwait 2\nrelease " + at(305, 195), true},
        {"moved 6 pixels across",
         "press " + at(300, 200) + "\nwait 2\nmove " + at(306, 200) + "\nwait 2\nrelease " + at(306, 200), false},
        {"moved 6 pixels down",
         "press " + at(300, 200) + "\nwait 2\nmove " + at(300, 206) + "\nwait 2\nrelease " + at(300, 206), false},
    };
    for (const auto& c : cases) {
        // was_click reads both flags and a click changes both, so each case has to start with the
        // mode on and no reticle.
        set_flag(state_.flags, flag::reticle_click);
        clear_flag(state_.flags, flag::reticle);
        press(c.script);
        EXPECT_EQ(was_click(), c.click) << c.what;
        EXPECT_EQ(Mouse_op, Mouse_none) << c.what;
        EXPECT_FALSE(flag_on(state_.flags, flag::zoom_box_on)) << c.what;
        EXPECT_DOUBLE_EQ(state_.field_of_view, deg(60)) << c.what << ": a still or short box zooms nothing";
    }
}

TEST_F(Navigation, CommandAndOptionPressesDrawAZoomBoxAtOnce)
{
    for (UInt16 modifier : {UInt16(cmdKey), UInt16(optionKey)}) {
        set_flag(state_.flags, flag::reticle_click);
        // The same script without a modifier is a click in the test above. Here the modifier alone
        // must keep the reticle from being placed.
        press("press " + at(300, 200) + "\nrelease " + at(300, 200), modifier);
        EXPECT_FALSE(was_click()) << modifier;
    }
}

TEST_F(Navigation, AControlDragPansByTheFieldPerPixelAndRestoresTheView)
{
    // The grid is switched on beforehand so that the check after the pan can tell whether it came
    // back.
    set_flag(state_.flags, flag::au_grid);
    press(drag_script(300, 200, 360, 230), controlKey);

    // Dragging right raises the right ascension and dragging down raises the declination, because
    // the sky goes along with the pointer. The right ascension changes by the plain 6 degrees,
    // with no division by the cosine of the declination.
    EXPECT_NEAR(state_.center_ra, 1.0 + deg(6), 1e-9) << "60 pixels at 0.1 degree each";
    EXPECT_NEAR(state_.center_dec, 0.2 + deg(3), 1e-9);
    // The saved value is the centre from before the drag.
    EXPECT_DOUBLE_EQ(state_.saved_ra, 1.0);
    EXPECT_EQ(state_.mag_limit, 50);
    EXPECT_EQ(state_.mouse_mode, 1);
    EXPECT_EQ(Mouse_op, Mouse_none);
    EXPECT_TRUE(flag_on(state_.flags, flag::au_grid));
    EXPECT_FALSE(flag_on(state_.flags, flag::dragging));
    // The mark outlives the pan: the next centring request uses it up, as
    // AfterAPanTheNextCentringRequestIsIgnoredOnce shows.
    EXPECT_EQ(Just_dragged_window, 1);
}

TEST_F(Navigation, AQuickControlClickCentresOnItsPoint)
{
    double ra = 0, dec = 0;
    refresh_display(&state_);
    // The expected place is worked out before the press, since the press moves the centre and the
    // same pixel then shows another part of the sky.
    screen_to_sky(&state_, 400, 150, &ra, &dec);
    press("press " + at(400, 150) + "\nwait 3\nrelease " + at(400, 150), controlKey);
    EXPECT_NEAR(state_.center_ra, ra, 1e-12);
    EXPECT_NEAR(state_.center_dec, dec, 1e-12);
    EXPECT_LT(state_.center_ra, 1.0) << "a point right of the centre has a lower right ascension";
}

TEST_F(Navigation, AZoomBoxZoomsIntoItsWidthAndCentresOnIt)
{
    refresh_display(&state_);
    double ra = 0, dec = 0;
    // Pixel (330, 220) is the middle of the box from (300, 200) to (360, 240).
    screen_to_sky(&state_, 330, 220, &ra, &dec);
    press(drag_script(300, 200, 360, 240));
    EXPECT_NEAR(state_.field_of_view, deg(6), 1e-12) << "60 of 600 pixels of a 60-degree field";
    EXPECT_NEAR(state_.center_ra, ra, 1e-9);
    EXPECT_NEAR(state_.center_dec, dec, 1e-9);
    // The zoom has run to its end by the time press returns, so neither the zooming nor the box
    // flag may be left on.
    EXPECT_FALSE(flag_on(state_.flags, flag::zooming));
    EXPECT_FALSE(flag_on(state_.flags, flag::zoom_box_on));
    EXPECT_EQ(state_.mag_limit, 50);
}

TEST_F(Navigation, ABoxOf20PixelsOrLessZoomsNothing)
{
    refresh_display(&state_);
    // The box is 20 pixels wide and 13 high, too small for a mouse zoom. This limit belongs to the
    // mouse path: perform_zoom_box_zoom called directly, as in the next test, zooms from 11
    // pixels.
    press(drag_script(300, 200, 320, 213));
    EXPECT_DOUBLE_EQ(state_.field_of_view, deg(60));
    EXPECT_DOUBLE_EQ(state_.center_ra, 1.0);
}

// Inwards, the new field is the old one times the box width over the window's 600 pixels: 1 degree
// with 60 pixels gives 0.1 degree. From 0.02 degree, 11 pixels would give about 0.00037 degree, so
// the result is held at 0.01. A field that is already at a limit stays as it is.
TEST_F(Navigation, TheZoomKeepsTheFieldWithinItsLimits)
{
    struct {
        double field;
        long w;
        double want;
    } cases[] = {
        {deg(60), -60, M_PI},                          // leftwards: out, to at most half a turn
        {3.124139361237918, -300, 3.124139361237918},  // already at 179 degrees: nothing
        {deg(60), 10, deg(60)},                        // 10 pixels or less: nothing
        {0.0001746, 100, 0.0001746},                   // would go under 0.01 degree: nothing
        {deg(0.02), 1, deg(0.02)},                     // one pixel: nothing
        {deg(0.02), 11, 0.00017453292520882224},       // 11 pixels zoom, to at least 0.01 degree
        {deg(1), 60, deg(0.1)},
    };
    for (const auto& c : cases) {
        // A zoom changes both the field and the centre, so each row sets them again and redraws
        // before its own zoom.
        state_.field_of_view = c.field;
        state_.center_ra = 1.0;
        state_.center_dec = 0.2;
        refresh_display(&state_);
        // The height takes the sign of the width and is cut to a whole pixel: -60 gives -40, and 1
        // gives 0.
        perform_zoom_box_zoom(&state_, 1, 300, 200, c.w, c.w * 2 / 3);
        EXPECT_NEAR(state_.field_of_view, c.want, 1e-12) << c.field << " " << c.w;
        // The factor turns the lower bound into 0 for the row that starts at 0.0001746; the other
        // rows must end at 0.01 degree or more.
        EXPECT_GE(state_.field_of_view, 0.00017453292520882224 * (c.field > 0.0002 ? 1 : 0));
        EXPECT_LE(state_.field_of_view, M_PI);
    }
}

TEST_F(Navigation, AZoomAcrossRightAscensionZeroEndsWithAWrappedCentre)
{
    // Near the pole a box beside the centre lies more than a quarter turn away in right
    // ascension; the zoom goes the short way and ends within 0 to 2 pi.
    state_.center_ra = 3.0;
    state_.center_dec = deg(80);
    refresh_display(&state_);
    double ra = 0, dec = 0;
    // Pixel (340, 60) is the middle of the box zoomed below, which starts at (300, 40) and
    // measures 80 by 40.
    screen_to_sky(&state_, 340, 60, &ra, &dec);
    // Guards the test's own premise: if the target were within a quarter turn, the checks below
    // would pass without trying the case. The remainder gives the difference the short way round.
    ASSERT_GT(std::fabs(std::remainder(3.0 - ra, 2 * M_PI)), M_PI / 2);
    perform_zoom_box_zoom(&state_, 1, 300, 40, 80, 40);
    EXPECT_GE(state_.center_ra, 0);
    EXPECT_LT(state_.center_ra, Two_pi);
    // Taking the remainder makes two right ascensions a full turn apart count as equal.
    EXPECT_NEAR(std::remainder(state_.center_ra - ra, Two_pi), 0, 1e-9);
    EXPECT_NEAR(state_.center_dec, dec, 1e-9);
}

TEST_F(Navigation, ArrowKeysStepTheViewHalfADegreeAt60DegreesIn600Pixels)
{
    key(kRightArrowCharCode);
    // Half a degree is 5 pixels at 0.1 degree each. The right arrow lowers the right ascension,
    // the opposite of a drag to the right, because the key moves the view and the drag moves the
    // sky.
    EXPECT_NEAR(state_.center_ra, 1.0 - deg(0.5), 1e-12);
    EXPECT_DOUBLE_EQ(state_.saved_ra, 1.0);
    EXPECT_EQ(Just_dragged_window, 1);
    key(kUpArrowCharCode);
    EXPECT_NEAR(state_.center_dec, 0.2 + deg(0.5), 1e-12);
    // The letter steps left and takes back exactly what the right arrow did.
    key('l');
    EXPECT_NEAR(state_.center_ra, 1.0, 1e-12);
    EXPECT_FALSE(flag_on(state_.flags, flag::dragging));
}

TEST_F(Navigation, InTheHorizonFrameTheKeysTurnAzimuthAndAltitude)
{
    state_.frame_mode = sky_frame::horizon;
    // Latitude and sidereal time fix how azimuth and altitude turn into right ascension and
    // declination, so both are set before the redraw.
    state_.latitude = deg(45);
    state_.gmt_date.lst = 1.0;
    state_.center_az = 1.0;
    state_.center_alt = 0.3;
    refresh_display(&state_);
    key(kRightArrowCharCode);
    // Azimuth grows to the right, so the same key that lowers the right ascension raises it.
    EXPECT_NEAR(state_.center_az, 1.0 + deg(0.5), 1e-9);
    EXPECT_NEAR(state_.center_alt, 0.3, 1e-9);
    key(kDownArrowCharCode);
    EXPECT_NEAR(state_.center_alt, 0.3 - deg(0.5), 1e-9);
}

// Home and End step 0.1 AU, Page Up and Page Down 0.01 AU. Home from 0.2 would reach 0.1 and is
// held at 0.15.
TEST_F(Navigation, HomeAndPageKeysMoveTheViewpointButNeverCloserThan015AU)
{
    struct {
        char key;
        UInt16 modifiers;
        double from, want;
    } cases[] = {
        {kHomeCharCode, 0, 1.0, 0.9}, {kHomeCharCode, 0, 0.2, 0.15},      {kPageUpCharCode, 0, 1.0, 0.99},
        {kEndCharCode, 0, 1.0, 1.1},  {kPageDownCharCode, 0, 0.15, 0.16},
    };
    for (const auto& c : cases) {
        // Each key leaves Earth, the horizon frame and hover mode, so all three are put back
        // before every row to see each key do it.
        state_.view_mode = viewing::on_earth;
        state_.frame_mode = sky_frame::horizon;
        set_flag(state_.flags, flag::hover);
        state_.vp_r = c.from;
        key(c.key, c.modifiers);
        EXPECT_NEAR(state_.vp_r, c.want, 1e-12) << int(c.key) << " from " << c.from;
        EXPECT_EQ(state_.view_mode, viewing::off_earth);
        EXPECT_EQ(state_.frame_mode, sky_frame::equatorial);
        EXPECT_FALSE(flag_on(state_.flags, flag::hover));
    }
    state_.vp_l = 0;
    // With Shift, Home turns the viewpoint by 10 degrees of longitude; the expected value is that
    // angle in radians.
    key(kHomeCharCode, shiftKey);
    EXPECT_NEAR(state_.vp_l, 10 / 57.29577951, 1e-12);
}

}  // namespace

namespace {

TEST_F(Navigation, TheModeCaptionNamesWhereTheViewIsFrom)
{
    // The caption is joined from entries of Mess, so the test supplies its own words for them. The
    // arrays are declared before the Scoped_global objects that point to them and therefore
    // outlive them.
    char from[] = "View from", hover[] = "Hovering over", around[] = "the Sun from afar", free_vp[] = "Free";
    char north[] = "north", south[] = "south", ecliptic[] = "of the ecliptic";
    const Scoped_global<char*> lines[] = {{Mess[288], from},    {Mess[289], hover}, {Mess[323], around},
                                          {Mess[292], free_vp}, {Mess[293], north}, {Mess[294], south},
                                          {Mess[295], ecliptic}};
    struct {
        short view_mode;
        Flag_bit flag;
        short hover_index;
        double vp_b;
        const char* caption;
    } cases[] = {
        {0, flag::hover, 0, 0, "View from : Earth"},
        {1, flag::vp_attached, 0, 0, "View from : Mars"},
        {1, flag::hover, 9, 0, "Hovering over : the Sun from afar"},
        {1, flag::dragging, 0, -0.1, "Free : south of the ecliptic"},
    };
    for (const auto& c : cases) {
        state_.view_mode = c.view_mode;
        // Clearing every flag keeps one row's mode from deciding the caption of the next.
        state_.flags = Flag_str{};
        state_.hover_index = c.hover_index;
        state_.hover_distance = 1.0;
        state_.vp_b = c.vp_b;
        // The name is set for all rows, yet only the attached viewpoint may show it.
        std::snprintf(state_.vp_name, sizeof state_.vp_name, "Mars");
        // The flag matters off Earth only; the entry in the first row is not used.
        if (c.view_mode == viewing::off_earth)
            set_flag(state_.flags, c.flag);
        handle_flashy_status_stuff(&state_, 1);
        EXPECT_STREQ(Flash_string, c.caption);
    }
    // Flash_string still holds the last row's caption. The view is moved to Earth so that a
    // caption made now would read differently, and the unchanged text shows that none was made.
    const Scoped_global<std::int16_t> menu_down(Menu_down, 1);
    state_.view_mode = viewing::on_earth;
    handle_flashy_status_stuff(&state_, 1);
    EXPECT_STREQ(Flash_string, "Free : south of the ecliptic") << "no caption while a menu is down";
}

}  // namespace

namespace {

// The fields not set here are zero, including the mouse position, which the centring test relies
// on.
Message_str message_of(std::int16_t type, std::int16_t sub, std::uint8_t clicks = 0)
{
    Message_str message{};
    message.type = type;
    message.sub = sub;
    message.clicks = clicks;
    return message;
}

TEST_F(Navigation, TheSkyWindowsMessagesSetItsMouseAndWindowState)
{
    Message_str tracking = message_of(message_kind::menu_tracking, 0);
    tracking.command = 0x0101;
    process_star_window(&state_, &tracking, 1);
    EXPECT_EQ(Menu_down, 1);
    tracking.command = 0;
    process_star_window(&state_, &tracking, 1);
    EXPECT_EQ(Menu_down, 0);

    Message_str resized = message_of(message_kind::window, kResized);
    process_star_window(&state_, &resized, 1);
    // Reading the resize mark also clears it: the first call gives 1 and the second 0.
    EXPECT_EQ(star_window_resized(), 1);
    EXPECT_EQ(star_window_resized(), 0);

    // The order of the rows matters: the double click comes after the pan and must clear the
    // operation that the pan left.
    for (const auto& [clicks, op] :
         {std::pair{kButtonDown, Mouse_zoom_box}, {kOtherButtonDown, Mouse_pan}, {kDoubleClick, Mouse_none}}) {
        Message_str press = message_of(message_kind::mouse, kButtonEvent, clicks);
        process_star_window(&state_, &press, 1);
        EXPECT_EQ(Mouse_op, op) << int(clicks);
    }

    // The earlier reads left the resize mark at 0, so a 1 here could only come from this message.
    state_.state_ready = 0;
    process_star_window(&state_, &resized, 1);
    EXPECT_EQ(star_window_resized(), 0) << "nothing while the state loads";
}

TEST_F(Navigation, AfterAPanTheNextCentringRequestIsIgnoredOnce)
{
    refresh_display(&state_);
    Just_dragged_window = 1;
    // The same message is sent twice. The first only clears the mark; the second centres on its
    // point, (0, 0).
    Message_str centre = message_of(message_kind::mouse, kButtonEvent, kOtherButtonUp);
    process_star_window(&state_, &centre, 1);
    EXPECT_DOUBLE_EQ(state_.center_ra, 1.0);
    EXPECT_EQ(Just_dragged_window, 0);
    process_star_window(&state_, &centre, 1);
    EXPECT_NE(state_.center_ra, 1.0) << "centred on the window's corner";
}

TEST_F(Navigation, ResizingRemakesTheBackBufferOnlyForANewSize)
{
    process_window_resizeX(&state_);
    // The fixture's pointer is taken again after a call that may replace the buffer, so it does
    // not go on naming the old one.
    back_ = records_[2].port;
    ASSERT_NE(back_, nullptr);
    process_window_resizeX(&state_);
    EXPECT_EQ(records_[2].port, back_) << "the same size redraws the front stage only";

    SizeWindow(window_, 500, 300, kTrue);
    process_window_resizeX(&state_);
    back_ = records_[2].port;
    Rect bounds{};
    GetPortBounds(back_, &bounds);
    EXPECT_EQ(bounds.right - bounds.left, 500);
    EXPECT_EQ(bounds.bottom - bounds.top, 300);
    EXPECT_EQ(state_.display.win_width, 500);
    // Half of the new height of 300, so the view's geometry follows the window as well as the
    // buffer.
    EXPECT_EQ(state_.display.center_y, 150);
}

}  // namespace

namespace {

TEST_F(Navigation, HoverKeysTurnAboutTheBodyOrWithOptionChangeTheDistance)
{
    state_.view_mode = viewing::off_earth;
    set_flag(state_.flags, flag::hover);
    set_flag(state_.flags, flag::hover_active);
    state_.hover_lat = 0.2;
    state_.hover_lon = 1.0;
    state_.hover_distance = 0.15;
    key(kUpArrowCharCode);
    // Plain arrows turn in multiples of the half-degree view step: 5 steps, or 2.5 degrees, in
    // latitude and 8 steps, or 4 degrees, in longitude.
    EXPECT_NEAR(state_.hover_lat, 0.2 + 5 * deg(0.5), 1e-12);
    key(kRightArrowCharCode);
    EXPECT_NEAR(state_.hover_lon, 1.0 - 8 * deg(0.5), 1e-12);
    EXPECT_TRUE(flag_on(state_.flags, flag::stars)) << "the lightened view lasts for the step only";
    EXPECT_FALSE(flag_on(state_.flags, flag::dragging));

    // The key handler reads the modifiers of the event being handled.
    auto option_key = [&](char code) {
        // key passes its own event and leaves curEvent alone, so the modifier has to be set in
        // both.
        curEvent.modifiers = optionKey;
        key(code, optionKey);
    };
    option_key(kUpArrowCharCode);
    EXPECT_NEAR(state_.hover_distance, 0.1, 1e-12) << "0.1 closer, never under 0.1";
    option_key(kUpArrowCharCode);
    EXPECT_NEAR(state_.hover_distance, 0.1, 1e-12);
    option_key(kDownArrowCharCode);
    EXPECT_NEAR(state_.hover_distance, 0.2, 1e-12);
    // curEvent is global and would carry the Option key into later tests.
    curEvent.modifiers = 0;
    EXPECT_DOUBLE_EQ(state_.center_ra, 1.0) << "the sky's centre stays";
}

}  // namespace
