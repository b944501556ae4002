// The make procedures and their pop-up menus: the movie frame sizes that fit the screen, the
// hover window's pop-ups refilled on every opening, showing the choices last taken, while the fly-by
// keeps its choice, label tables and string resources as items, and the month calendar's size.
#include "WindowSystem/MAKEWINX.h"

#include "Catalogues/INIT_MESSAGES.h"
#include "SkyDisplay/HoverMode.h"
#include "Support/WindowTable.h"

#include <string>
#include <vector>

namespace {

// Toolbox menu items count from 1, but the returned vector counts from 0, so item 10 is found at
// index 9. A null menu gives an empty vector.
std::vector<std::string> items_of(MenuHandle menu)
{
    std::vector<std::string> out;
    for (short item = 1; menu && item <= CountMenuItems(menu); ++item) {
        Str255 text;
        GetMenuItemText(menu, item, text);
        // A Str255 keeps its length in byte 0 and its characters from byte 1, with no terminator:
        // "60" is stored as 2, '6', '0'.
        out.emplace_back(reinterpret_cast<const char*>(text + 1), text[0]);
    }
    return out;
}

class MakeProcedures : public WindowTable {
protected:
    void SetUp() override
    {
        WindowTable::SetUp();
        bind_window_procs();
        for (long n : {win::movie, win::hover, win::flyby, win::clock_control, win::month_calendar})
            add_dialog(n);
        // These two lines become menu items: 237 ends the list of frame sizes and 320 is the tenth
        // hover object.
        Mess[237] = custom_;
        Mess[320] = other_;
    }
    void TearDown() override
    {
        // Windows are closed while their records, the label tables and the toolbox still exist;
        // the base class takes its part down last.
        for (long n : {win::movie, win::hover, win::flyby, win::clock_control, win::month_calendar})
            close_windowX(State, n, 0);
        // These global tables hold bare pointers, here into the fixture or a test's own text, so
        // they are emptied before the fixture is destroyed.
        Mess[237] = Mess[320] = nullptr;
        Orbit_shape[0] = Flyby_labels[0] = Flyby_labels[1] = nullptr;
        // The menus go with the toolbox; the next test's toolbox must not meet them.
        for (MenuHandle* menu :
             {&gFlybyMenu, &gHoverObjectMenu, &gHoverDistanceMenu, &gHoverShapeMenu, &gHoverUpdateMenu,
              &gHoverIncrementsMenu, &gClockIncMenuHdl, &gClockStepMenuHdl, &gAnimFPSMenuHdl, &gAnimSizeMenuHdl}) {
            if (*menu)
                DisposeMenu(*menu);
            *menu = nullptr;
        }
        WindowTable::TearDown();
    }

    char custom_[16] = "Other size", other_[16] = "Other body";
};

TEST_F(MakeProcedures, MovieFrameSizesFitTheScreen)
{
    // A size is expected only when it is narrower than the screen: 640 drops "640x480" and 300
    // drops "320x240" and wider. The message line comes last at every width.
    struct Case {
        short screen_width;
        std::vector<std::string> items;
    } cases[] = {
        {640, {"160x120", "240x180", "320x240", "480x360", "Other size"}},
        {1024, {"160x120", "240x180", "320x240", "480x360", "640x480", "Other size"}},
        {300, {"160x120", "240x180", "Other size"}},
    };
    for (const Case& c : cases) {
        State->display.screen_width = c.screen_width;
        ASSERT_EQ(open_windowX(State, win::movie, 1, 0, nullptr), 1);
        EXPECT_EQ(items_of(gAnimSizeMenuHdl), c.items) << c.screen_width;
        EXPECT_EQ(gAnimSizeMenuChoice, 4);
        EXPECT_EQ(CountMenuItems(gAnimFPSMenuHdl), 15);
        EXPECT_EQ(gAnimFPSMenuChoice, 5);
        // Closing lets the next pass open the window again and build its list for the new width.
        close_windowX(State, win::movie, 0);
    }
}

TEST_F(MakeProcedures, HoverPopupsStartAgainWhileTheFlybyKeepsItsChoice)
{
    // Static, because the label tables still point at these texts when TearDown closes the
    // windows, after the test body has returned.
    static char circular[] = "Circular", first[] = "Voyager (1979)", second[] = "Cassini; Saturn (2004)";
    Orbit_shape[0] = circular;
    Flyby_labels[0] = first;
    Flyby_labels[1] = second;
    ASSERT_EQ(open_windowX(State, win::hover, 1, 0, nullptr), 1);
    EXPECT_EQ(Windows[win::hover]->constructed, 1);
    EXPECT_EQ(CountMenuItems(gHoverObjectMenu), 11);
    EXPECT_EQ(items_of(gHoverObjectMenu)[9], "Other body");
    EXPECT_EQ(items_of(gHoverDistanceMenu),
              (std::vector<std::string>{"5.0", "10.0", "25.0", "50.0", "100.0", "250.0"}));
    EXPECT_EQ(items_of(gHoverShapeMenu), (std::vector<std::string>{"Circular"}));
    EXPECT_EQ(CountMenuItems(gHoverUpdateMenu), 0) << "an empty label table gives an empty pop-up";
    EXPECT_EQ(gDrawHoverObjectPopupRD, DrawHoverObjectPopup);
    // Altering the menu variables alone must not last: after reopening, the choices come from the
    // zero-based stored indices, plus one for the menu item.
    gHoverObjectMenuChoice = 4;
    gHoverDistanceMenuChoice = 1;
    close_windowX(State, win::hover, 0);
    ASSERT_EQ(open_windowX(State, win::hover, 1, 0, nullptr), 1);
    // The window then shows the choices last taken: the body hovered at, the distance and the
    // orbit's shape of the last Go.
    EXPECT_EQ(gHoverObjectMenuChoice, state_.hover_index + 1);
    EXPECT_EQ(gHoverDistanceMenuChoice, Hover_distance_item + 1);
    EXPECT_EQ(gHoverShapeMenuChoice, Orbit_shape_index + 1);
    EXPECT_EQ(CountMenuItems(gHoverDistanceMenu), 6) << "refilled, not appended to";

    ASSERT_EQ(open_windowX(State, win::flyby, 1, 0, nullptr), 1);
    // The Menu Manager's AppendMenu reads ';' as an item separator and '(' as a disabling mark, so
    // these labels would be split or altered if passed through it unescaped.
    EXPECT_EQ(items_of(gFlybyMenu), (std::vector<std::string>{"Voyager (1979)", "Cassini; Saturn (2004)"}))
        << "texts are shown as they stand";
    gFlybyMenuChoice = 2;
    // The state counts fly-bys from 0 and the menu from 1, so choice 2 goes with number 1.
    state_.flyby_number = 1;  // as the pop-up sets it
    close_windowX(State, win::flyby, 0);
    ASSERT_EQ(open_windowX(State, win::flyby, 1, 0, nullptr), 1);
    EXPECT_EQ(gFlybyMenuChoice, 2);
    // Two labels give two items again; appending to the old list would have made four.
    EXPECT_EQ(CountMenuItems(gFlybyMenu), 2);
}

TEST_F(MakeProcedures, ClockMenusComeFromStringResourcesAndTheCalendarIsSized)
{
    ASSERT_EQ(open_windowX(State, win::clock_control, 1, 0, nullptr), 1);
    EXPECT_EQ(Windows[win::clock_control]->constructed, 1);
    EXPECT_EQ(CountMenuItems(gClockIncMenuHdl), 7);
    EXPECT_EQ(CountMenuItems(gClockStepMenuHdl), 7);
    EXPECT_EQ(GetMenuID(gClockStepMenuHdl), 609);
    EXPECT_EQ(items_of(gClockStepMenuHdl).front(), "seconds") << "string 108 first";
    EXPECT_EQ(items_of(gClockIncMenuHdl).back(), "60") << "string 424 last";

    // The screen size is set before opening, since the window's place is worked out from it: half
    // the width left over beside 640 pixels goes to the left.
    State->display.screen_width = kScreenWidth;
    State->display.screen_height = kScreenHeight;
    ASSERT_EQ(open_windowX(State, win::month_calendar, 1, 0, nullptr), 1);
    Rect frame = content(win::month_calendar);
    EXPECT_EQ(frame.right - frame.left, 640);
    EXPECT_EQ(frame.bottom - frame.top, 480);
    EXPECT_EQ(frame.left, (kScreenWidth - 640) / 2);
}

}  // namespace
