// Menu Manager: choices by scripted mouse tracking and by command keys, disabled items,
// submenus, menus left open by a click, pop-up placement, menus from resources.
#include "HeadlessDesktop.h"
#include "Support/ScratchResources.h"
#include "TestSupport.h"

#include "Toolbox/AppleEvents.h"
#include "Toolbox/MenuLayout.h"
#include "Toolbox/ResourceLayouts.h"

namespace {

constexpr short kFile = 128, kEdit = 129, kSub = 200;

// Sets up a bar with File and Edit and a submenu hanging from File's last item. Tests work out
// screen points with the layout functions, write them into a script, and let select play it into
// MenuSelect.
class MenusTest : public HeadlessDesktop {
protected:
    void SetUp() override
    {
        HeadlessDesktop::SetUp();
        file_ = NewMenu(kFile, PString("File"));
        // Five items: New with key N, Open... with key O, Locked disabled by "(", a separator, and
        // More. Item numbers in calls count from 1 but the items array counts from 0, so More is
        // item 5 and items[4].
        AppendMenu(file_, PString("New/N;Open.../O;(Locked;-;More"));
        edit_ = NewMenu(kEdit, PString("Edit"));
        AppendMenu(edit_, PString("Undo/Z;Cut/X"));
        sub_ = NewMenu(kSub, PString(""));
        AppendMenu(sub_, PString("Alpha;Beta/B"));
        // Inserting before menu 0 puts a menu at the end of the bar, so File has bar index 0 and
        // Edit index 1. hierMenu keeps the submenu off the bar but within reach of tracking and
        // command keys.
        InsertMenu(file_, 0);
        InsertMenu(edit_, 0);
        InsertMenu(sub_, hierMenu);
        (**file_).items[4].submenuID = kSub;  // "More" opens the submenu
    }

    static Point title_centre(size_t index)
    {
        Rect r = TitleRectOf(index);
        // A Point holds the vertical coordinate first.
        return Point{short((r.top + r.bottom) / 2), short((r.left + r.right) / 2)};
    }
    // The centre of an item of a bar menu pulled down from its title.
    static Point item_centre(size_t barIndex, short item)
    {
        MenuHandle menu = BarMenuList()[barIndex];
        // The frame hangs from the bottom of the bar at the left edge of the title, where tracking
        // opens the menu. It is not cut to the desktop, so this suits only menus that fit.
        Rect frame = MenuFrame(menu, Point{GetMBarHeight(), TitleRectOf(barIndex).left});
        OpenMenu open{menu, frame, 0};
        Rect r = ItemRect(open, item);
        return Point{short((r.top + r.bottom) / 2), short(r.left + 30)};
    }
    // Scripts want the horizontal coordinate first, the reverse of Point: Point{200, 300} becomes
    // "300 200".
    static std::string at(Point p) { return std::to_string(p.h) + " " + std::to_string(p.v); }

    // Runs the script, takes its first press and tracks the menu bar from there.
    long select(const std::string& script)
    {
        feed(script);
        EventRecord event;
        // Only the first press is taken here; the moves, releases and later clicks stay for
        // MenuSelect to read while it tracks. The script must contain a press, since nothing else
        // ends the loop.
        while (!WaitNextEvent(mDownMask, &event, 60, nullptr)) {}
        return MenuSelect(event.where);
    }

    MenuHandle file_ = nullptr, edit_ = nullptr, sub_ = nullptr;
};

// Builds the answer of MenuSelect and MenuKey: the menu id in the high 16 bits and the item in the
// low ones. Menu 128, item 2 is 128 * 65536 + 2 = 8388610.
long choice(short menu, short item)
{
    return long(menu) * 65536 + item;
}

TEST_F(MenusTest, DraggingToAnItemChoosesIt)
{
    Point title = title_centre(0), open = item_centre(0, 2);
    EXPECT_EQ(select("drag " + at(title) + " " + at(open)), choice(kFile, 2));
    EXPECT_EQ(HilitedTitle(), kFile);  // until the program unhighlights it
    HiliteMenu(0);
    EXPECT_TRUE(OpenMenus().empty());

    Point edit = title_centre(1), undo = item_centre(1, 1);
    // The button stays down throughout, and the waits give tracking time to see the pointer at
    // each stop before it moves on.
    EXPECT_EQ(select("press " + at(title) + "\nwait 2\nmove " + at(edit) + "\nwait 2\nmove " + at(undo) +
                     "\nwait 2\nrelease " + at(undo)),
              choice(kEdit, 1))
        << "sliding along the bar to another menu";
}

TEST_F(MenusTest, DisabledItemsAndMenusCannotBeChosen)
{
    Point title = title_centre(0);
    EXPECT_EQ(select("drag " + at(title) + " " + at(item_centre(0, 3))), 0) << "disabled item";
    EXPECT_EQ(select("drag " + at(title) + " " + at(item_centre(0, 4))), 0) << "separator";
    EXPECT_EQ(HilitedTitle(), 0);
    // Item 0 stands for the menu as a whole, so its items cannot be chosen until it is enabled
    // again.
    DisableMenuItem(file_, 0);
    EXPECT_EQ(select("drag " + at(title) + " " + at(item_centre(0, 1))), 0) << "disabled menu";
    EnableMenuItem(file_, 0);
    EXPECT_EQ(select("drag " + at(title) + " " + at(item_centre(0, 1))), choice(kFile, 1));
    EXPECT_EQ(select("drag " + at(title) + " 600 300"), 0) << "released away from the menus";
}

TEST_F(MenusTest, SubmenusOpenBesideTheirItem)
{
    Point title = title_centre(0), more = item_centre(0, 5);
    MenuHandle file = BarMenuList()[0];
    Rect fileFrame = MenuFrame(file, Point{GetMBarHeight(), TitleRectOf(0).left});
    // The submenu's first item lies level with "More", just right of the File menu.
    Point beta{short(more.v + 20), short(fileFrame.right + 30)};
    // The pointer first goes straight across from More into the submenu and only then 20 pixels
    // down, one item, to Beta. More is the last item of File, so a slanting path could leave the
    // menu before reaching the submenu.
    Point besideMore{more.v, short(fileFrame.right + 30)};
    std::string path = "press " + at(title) + "\nwait 2\nmove " + at(more) + "\nwait 2\nmove " + at(besideMore) +
                       "\nwait 2\nmove " + at(beta) + "\nwait 2\nrelease " + at(beta);
    EXPECT_EQ(select(path), choice(kSub, 2));
    EXPECT_EQ(HilitedTitle(), kFile) << "the bar title the submenu hangs from";
    HiliteMenu(0);
    EXPECT_EQ(select("drag " + at(title) + " " + at(more)), 0) << "an item that opens a submenu is no choice";
}

TEST_F(MenusTest, AClickLeavesTheMenuOpenUntilTheNextClick)
{
    Point title = title_centre(0);
    // A press and release on the title keeps the menu open, and the second click decides: on an
    // item it chooses, elsewhere it cancels with 0.
    EXPECT_EQ(select("click " + at(title) + "\nwait 5\nmove " + at(item_centre(0, 1)) + "\nwait 5\nclick " +
                     at(item_centre(0, 2))),
              choice(kFile, 2));
    EXPECT_EQ(select("click " + at(title) + "\nwait 5\nclick 600 300"), 0) << "a click away cancels";
    EXPECT_EQ(select("click " + at(title) + "\nwait 5\nkey escape"), 0);
    EXPECT_EQ(select("click " + at(title)), 0) << "no more input: the menu closes";
    EXPECT_TRUE(OpenMenus().empty());
}

TEST_F(MenusTest, TheQuitRequestClosesAnOpenMenuWithoutAChoice)
{
    Point title = title_centre(0), open = item_centre(0, 2);
    // Covers both kinds of tracking: with the button held down, and with the menu left open by a
    // click.
    for (const char* how : {"press", "click"}) {
        std::string script = std::string(how) + " " + at(title) + "\nwait 2\nmove " + at(open) + "\nwait 2\nquit";
        EXPECT_EQ(select(script), 0) << how;
        EXPECT_TRUE(OpenMenus().empty());
        EventRecord event;
        // MenuSelect gives up on the quit request but does not use it up, so the program's next
        // event call still finds it.
        ASSERT_TRUE(GetNextEvent(everyEvent, &event));
        EXPECT_EQ(event.message, kQuitRequestMessage) << "left for the program";
        AEProcessAppleEvent(&event);
    }
}

TEST_F(MenusTest, CommandKeysIgnoreCaseAndDisabledItems)
{
    EXPECT_EQ(MenuKey('o'), choice(kFile, 2));
    EXPECT_EQ(MenuKey('O'), choice(kFile, 2));
    EXPECT_EQ(HilitedTitle(), kFile);
    EXPECT_EQ(MenuKey('x'), choice(kEdit, 2));
    // The answer carries the submenu's own id, while the title highlighted is that of the bar menu
    // it hangs from.
    EXPECT_EQ(MenuKey('b'), choice(kSub, 2)) << "submenus are searched too";
    EXPECT_EQ(HilitedTitle(), kFile) << "the title the submenu hangs from";
    EXPECT_EQ(MenuKey('q'), 0);
    // Disabling one item takes away just its key; item 0 below takes away the keys of the whole
    // Edit menu.
    DisableMenuItem(file_, 2);
    EXPECT_EQ(MenuKey('o'), 0);
    DisableMenuItem(edit_, 0);
    EXPECT_EQ(MenuKey('x'), 0) << "a disabled menu offers no keys";
}

TEST_F(MenusTest, PopUpPutsTheChosenItemUnderThePointer)
{
    MenuHandle popup = NewMenu(601, PString(""));
    AppendMenu(popup, PString("5.0;10.0;25.0;50.0"));
    InsertMenu(popup, hierMenu);
    const Point corner{200, 300};  // top-left of item 3
    // The point is 10 pixels right of and 5 below the corner, so it lies in item 3. Items are 20
    // pixels high, so 225 falls on item 4 and 185, further down, on item 2.
    feed("press 310 205\nwait 2\nmove 311 206\nwait 2\nrelease 311 206");
    EventRecord event;
    while (!WaitNextEvent(mDownMask, &event, 60, nullptr)) {}
    // The top comes before the left here, and the item last is the one placed at that corner.
    EXPECT_EQ(PopUpMenuSelect(popup, corner.v, corner.h, 3), choice(601, 3));

    feed("press 310 205\nwait 2\nmove 310 225\nwait 2\nrelease 310 225");
    while (!WaitNextEvent(mDownMask, &event, 60, nullptr)) {}
    EXPECT_EQ(PopUpMenuSelect(popup, corner.v, corner.h, 3), choice(601, 4)) << "one item lower";

    feed("click 310 205\nwait 5\nclick 310 185");
    while (!WaitNextEvent(mDownMask, &event, 60, nullptr)) {}
    EXPECT_EQ(PopUpMenuSelect(popup, corner.v, corner.h, 3), choice(601, 2)) << "opened by a click";
    EXPECT_EQ(HilitedTitle(), 0);
}

// A menu of 60 items, taller than the 480-pixel desktop: items "Aity 1", "Bity 2" … with
// the letters of the alphabet in turn, so that "City 3", "City 29" and "City 55" start alike.
MenuHandle long_menu(short id)
{
    MenuHandle menu = NewMenu(id, PString("Cities"));
    for (int i = 0; i < 60; ++i) {
        std::string name = std::string(1, char('A' + i % 26)) + "ity " + std::to_string(i + 1);
        AppendMenu(menu, PString(name.c_str()));
    }
    return menu;
}

std::string centre_of(const Rect& r)
{
    return std::to_string((r.left + r.right) / 2) + " " + std::to_string((r.top + r.bottom) / 2);
}

TEST_F(MenusTest, LongMenusAreCutToTheDesktopAndScrollByArrowWheelAndKeys)
{
    constexpr short kCities = 300;
    MenuHandle cities = long_menu(kCities);
    InsertMenu(cities, 0);
    // MenuFrame gives the frame as if there were room for all items; PlacedMenu cuts it to the
    // desktop but keeps the full height, from which the scrolling range follows.
    const OpenMenu placed = PlacedMenu(cities, MenuFrame(cities, Point{GetMBarHeight(), TitleRectOf(2).left}));
    EXPECT_EQ(placed.frame.top, GetMBarHeight());
    EXPECT_LE(placed.frame.bottom, DesktopHeight());
    EXPECT_GT(placed.height, placed.frame.bottom - placed.frame.top) << "cut to the desktop";
    EXPECT_EQ(placed.scroll, 0);

    // A band 12 to 6 pixels above the bottom of the frame, so its centre falls within the arrow.
    const Rect bottom_arrow{short(placed.frame.bottom - 12), placed.frame.left, short(placed.frame.bottom - 6),
                            placed.frame.right};
    OpenMenu scrolled = placed;
    // Five notches forward and two back make (5 - 2) * 3 = 9 items of 20 pixels, a scroll of 180.
    // ItemRect on this copy tells where item 20 is seen by then, which is where the script clicks.
    scrolled.scroll = 9 * 20;  // five notches towards the user, then two away, at three items a notch
    struct Case {
        std::string then;  // after a click has left the menu open
        short item;
        const char* what;
    };
    // Typed names match from the start and ignore case. "cc" goes to City 3 and then steps to City
    // 29, while "city 5" reaches City 55, the only name that begins so. After a pause "i" is a new
    // name and finds "Iity 9", item 9.
    const Case cases[] = {
        {"move " + centre_of(bottom_arrow) + "\nwait 300\nclick " + centre_of(bottom_arrow), 60,
         "resting on the bottom arrow scrolls to the end"},
        {"wheel 100 200 -5\nwait 2\nwheel 100 200 2\nwait 2\nclick " + centre_of(ItemRect(scrolled, 20)), 20,
         "the wheel"},
        {"key down\nkey down\nkey return", 2, "arrow keys from no item"},
        {"key up\nkey return", 60, "up from no item goes to the last"},
        {"type city 5\nkey return", 55, "a typed name"},
        {"type cc\nkey return", 29, "the same letter again steps on"},
        {"type c\nwait 90\ntype i\nkey return", 9, "a pause starts a new name"},
        {"key down\nkey escape", 0, "escape"},
    };
    for (const Case& c : cases) {
        long chosen = select("click " + at(title_centre(2)) + "\nwait 5\n" + c.then);
        EXPECT_EQ(chosen, c.item ? choice(kCities, c.item) : 0) << c.what;
        // A choice leaves its title highlighted, so it is cleared before the next case.
        HiliteMenu(0);
    }
}

TEST_F(MenusTest, ALongPopUpScrollsToPutTheChosenItemUnderThePointer)
{
    MenuHandle popup = long_menu(602);
    InsertMenu(popup, hierMenu);
    struct Case {
        const char* script;
        short item;
    };
    // The pointer at 205 lies in item 30, whose top is asked for at 200. One notch of the wheel
    // away from the user brings item 27 under it, three items back, and the down arrow steps from
    // item 30 to 31.
    const Case cases[] = {
        {"click 310 205\nwait 5\nclick 310 205", 30},
        {"click 310 205\nwait 5\nwheel 310 205 1\nwait 2\nclick 310 205", 27},
        {"click 310 205\nwait 5\nkey down\nkey return", 31},
    };
    for (const Case& c : cases) {
        feed(c.script);
        EventRecord event;
        while (!WaitNextEvent(mDownMask, &event, 60, nullptr)) {}
        EXPECT_EQ(PopUpMenuSelect(popup, 200, 300, 30), choice(602, c.item)) << c.script;
    }
    // With 29 items of 20 pixels above item 30, the frame asked for starts far above the desktop.
    // PlacedMenu must cut it and scroll by what it cut, so that item 30 still appears at 200.
    const OpenMenu placed = PlacedMenu(popup, MenuFrame(popup, Point{short(200 - ItemTop(popup, 30)), 299}));
    EXPECT_GE(placed.frame.top, GetMBarHeight());
    EXPECT_LE(placed.frame.bottom, DesktopHeight());
    EXPECT_EQ(ItemRect(placed, 30).top, 200);
}

TEST(MenuItems, AppendMenuReadsItsMetaCharacters)
{
    ASSERT_TRUE(ToolboxStartHeadless(320, 200));
    MenuHandle menu = NewMenu(7, PString("T"));
    // "/" gives a key, "(" disables, "!" takes the next character as the mark, "<" a style letter
    // and "^" an icon digit; none of them stays in the text. The literal is split after \x12
    // because the C of "Checked" would otherwise be read as another hex digit.
    AppendMenu(menu, PString("Plain;Keyed/K;(Off;!\x12"
                             "Checked;<BBold;-;Two^1 words"));
    ASSERT_EQ(CountMenuItems(menu), 7);
    // Points into the menu's own item storage, so it is read before the calls below change the
    // items.
    const MenuItemRecord* items = (**menu).items.data();
    EXPECT_EQ(items[1].key, 'K');
    EXPECT_FALSE(items[2].enabled);
    EXPECT_EQ(items[3].mark, kCheckMark);
    EXPECT_EQ(items[4].style, bold);
    EXPECT_EQ(items[5].text, "-");
    Str255 text;
    GetMenuItemText(menu, 7, text);
    EXPECT_EQ(Text(text), "Two words");
    SetMenuItemText(menu, 7, PString("a;b/c"));  // a literal text keeps its characters
    GetMenuItemText(menu, 7, text);
    EXPECT_EQ(Text(text), "a;b/c");
    CheckMenuItem(menu, 1, true);
    short mark = 0;
    GetItemMark(menu, 1, &mark);
    EXPECT_EQ(mark, kCheckMark);
    DeleteMenuItem(menu, 1);
    EXPECT_EQ(CountMenuItems(menu), 6);
    std::string message;
    ToolboxStop(&message);
}

TEST(MenuBars, BarsFromResourcesKeepOneHandlePerMenu)
{
    ASSERT_TRUE(ToolboxStartHeadless(640, 200));
    ScratchResources resources;
    // Stores a menu as a MENU resource in its binary form. The string is built from a range
    // because the bytes may include zeros.
    auto add_menu = [&](short id, const char* title, std::vector<MenuItemResource> items) {
        MenuResource menu;
        menu.menuID = id;
        menu.title = title;
        menu.items = std::move(items);
        std::vector<UInt8> bytes = EncodeMenuResource(menu);
        resources.add(FourCC("MENU"), id, std::string(bytes.begin(), bytes.end()));
    };
    add_menu(128, "File", {{"Quit", 'Q'}});
    add_menu(135, "Extras", {{"One"}});
    add_menu(214, "", {{"Marker", 'M'}});
    auto add_bar = [&](short id, std::vector<SInt16> ids) {
        std::vector<UInt8> bytes = EncodeMenuBarResource(MenuBarResource{ids});
        resources.add(FourCC("MBAR"), id, std::string(bytes.begin(), bytes.end()));
    };
    add_bar(128, {128, 135});
    add_bar(129, {128});
    // No resource has id 999, and one missing menu makes the whole bar fail rather than come out
    // shorter.
    add_bar(130, {128, 999});

    // Both bars are loaded before either is shown, and each lists menu 128. They must share one
    // handle, so that a mark or disabled item set under one bar still holds under the other.
    MenuBarHandle expert = GetNewMBar(128);
    MenuBarHandle simple = GetNewMBar(129);
    ASSERT_TRUE(expert && simple);
    EXPECT_EQ(GetNewMBar(130), nullptr) << "a missing menu";
    SetMenuBar(expert);
    MenuHandle file = GetMenuHandle(128);
    ASSERT_NE(file, nullptr);
    InsertMenu(GetMenu(214), hierMenu);
    EXPECT_EQ(MenuKey('m'), long(214) * 65536 + 1);
    // Replacing the bar replaces the whole menu list, so Extras and the inserted menu 214 can no
    // longer be found, and the key M with them.
    SetMenuBar(simple);
    EXPECT_EQ(GetMenuHandle(128), file) << "the same menu in both bars";
    EXPECT_EQ(GetMenuHandle(135), nullptr);
    EXPECT_EQ(GetMenuHandle(214), nullptr) << "the new bar brings its own hierarchical list";
    EXPECT_EQ(MenuKey('m'), 0);
    EXPECT_EQ(MenuKey('q'), long(128) * 65536 + 1);
    DisposeHandle(expert);
    DisposeHandle(simple);
    std::string message;
    ToolboxStop(&message);
}

}  // namespace
