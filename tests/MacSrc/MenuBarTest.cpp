// The host's menu bar: the two bars and the menus each holds, the road of a choice to the
// command dispatcher (which items carry a command), the Ctrl keys, and the user guide and web
// address handed to xdg-open as one argument each (a recording stand-in for xdg-open on PATH).
#include "MacSrc/STUBS_MENUS.h"

#include "Catalogues/STATE.h"
#include "MacSrc/STUBS_DIALOGS.h"
#include "Support/ScopedGlobal.h"
#include "Support/WindowTable.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/GUICOREX_MAIN.h"
#include "WindowSystem/NEWMENUS_STATE.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Packs a choice as the menu manager does, menu in the high 16 bits and item in the low: menu 128,
// item 12 is 0x0080000C. Items must not be negative, or their sign bits would overwrite the menu.
long choice(short menu, short item)
{
    return long(menu) << 16 | item;
}

class MenuBar : public WindowTable {
protected:
    void SetUp() override
    {
        WindowTable::SetUp();
        // The starting field of 1.0 is what the tests compare with to tell whether a command ran.
        // The state is filled in before consistify_menusX receives it.
        state_.field_of_view = 1.0;
        set_flag(state_.flags, flag::expert_menus);
        SetMenu(kExpertMenuBar);
        consistify_menusX(&state_);
    }
    void TearDown() override
    {
        // Quit and gInMovableModal are globals that single tests raise; left set, they would carry
        // over into the next test. The menu bars go before the base class ends the window setting.
        Quit = 0;
        gInMovableModal = 0;
        dispose_menu_bars();
        WindowTable::TearDown();
    }
};

// Two things are told apart here: whether a menu's variable holds a handle, and whether
// GetMenuHandle finds the menu in the bar. Leaving the expert bar empties the variables of the
// four expert menus, while a submenu such as MarkersSubMenu keeps its handle and only drops out of
// the bar.
TEST_F(MenuBar, TheSimpleBarLeavesOutFourMenusAndTheirSubmenus)
{
    const short expert_only[] = {135, 136, 137, 138};
    for (short id : {1, 128, 129, 130, 131, 132, 133, 135, 136, 137, 138, 139, 200, 213, 214, 229})
        EXPECT_NE(*menu_variable(id), nullptr) << "expert bar, menu " << id;
    EXPECT_NE(GetMenuHandle(214), nullptr) << "the expert bar's hierarchy holds submenu 214";

    SetMenu(kSimpleMenuBar);
    for (short id : expert_only)
        EXPECT_EQ(*menu_variable(id), nullptr) << "simple bar, menu " << id;
    EXPECT_NE(GetMenuHandle(213), nullptr) << "submenus up to 213 are in the simple bar";
    EXPECT_EQ(GetMenuHandle(214), nullptr) << "214 to 229 are not";
    EXPECT_NE(MarkersSubMenu, nullptr) << "but they stay loaded";

    // Switching back must fill the four variables again, so the change of bars can be repeated in
    // either direction.
    SetMenu(kExpertMenuBar);
    for (short id : expert_only)
        EXPECT_NE(*menu_variable(id), nullptr) << "back to the expert bar, menu " << id;
}

// Only the items the menus give a command reach the dispatcher, as menu x 256 + item: the zoom
// and field commands show it in the field of view.
TEST_F(MenuBar, AChoiceReachesTheDispatcherOnlyFromAnItemWithACommand)
{
    struct Case {
        long choice;
        double field_degrees;  // 0: the field stays
    } cases[] = {
        {choice(204, 2), 60},
        {choice(205, 1), 0.01},
        {choice(205, 15), 180},
        {choice(132, 1), 0},  // the Stars menu holds only submenus
        {choice(134, 1), 0},  // no such menu
        {0, 0},               // a key no item carries
        {choice(1, 2), 0},    // the Apple menu passes its first item only
        {choice(203, 2), 0},  // a line
        {choice(204, 5), 0},  // past the last item
    };
    for (const Case& c : cases) {
        // Reset for each case, because a field left by the previous command would hide a choice
        // that wrongly did nothing or something.
        state_.field_of_view = 1.0;
        DoMenu(c.choice);
        // The field is kept in radians: 60 degrees gives about 1.0472. The divisor must stay at
        // this shortened value, since one with more digits differs by about 5 parts in 10^11,
        // which EXPECT_DOUBLE_EQ would not accept.
        const double expected = c.field_degrees ? c.field_degrees / 57.29577951 : 1.0;
        EXPECT_DOUBLE_EQ(state_.field_of_view, expected) << std::hex << c.choice;
    }
}

TEST_F(MenuBar, AChoiceIsIgnoredWhileAMovableModalDialogRuns)
{
    // DoMenu has to drop the choice before any command is dispatched, so the field keeps the 1.0
    // from SetUp.
    gInMovableModal = 1;
    DoMenu(choice(204, 1));
    EXPECT_DOUBLE_EQ(state_.field_of_view, 1.0);
}

TEST_F(MenuBar, TheFileMenusLastItemAsksTheMainLoopToQuit)
{
    // The command only raises the flag; the test goes on running afterwards and TearDown clears
    // it.
    DoMenu(choice(128, 12));
    EXPECT_EQ(Quit, 1);
}

// The lookup returns the same packed value a mouse choice would, or 0 when no usable item has the
// key. Zero is safe to pass on, since DoMenu ignores it.
TEST_F(MenuBar, CtrlKeysFindTheirItemsAndTheClockStepsOnEqualsAndPlus)
{
    EXPECT_EQ(menu_key_choice('='), choice(216, 7));
    EXPECT_EQ(menu_key_choice('+'), choice(216, 7));
    EXPECT_EQ(menu_key_choice('q'), choice(128, 12));
    EXPECT_EQ(menu_key_choice('E'), choice(202, 1)) << "any case";
    EXPECT_EQ(menu_key_choice('g'), choice(214, 4));
    EXPECT_EQ(menu_key_choice('c'), 0) << "copying a picture waits for the picture window: greyed";
    EXPECT_EQ(menu_key_choice('}'), 0);

    // Clearing the flags drops expert_menus, so the state agrees with the simple bar that is then
    // installed. Keys are searched only in the installed bar: 'g' loses its item in menu 214,
    // while 'h' still finds menu 202.
    state_.flags = Flag_str{};
    SetMenu(kSimpleMenuBar);
    EXPECT_EQ(menu_key_choice('g'), 0) << "the sky grid's menu is not in the simple bar";
    EXPECT_EQ(menu_key_choice('h'), choice(202, 2));
}

// Every Ctrl key of the menus belongs to one item only.
TEST_F(MenuBar, NoTwoItemsShareACommandKey)
{
    // One slot for each possible key byte, holding the first owner as "menu/item", for example
    // "128/12" under Q. A slot that is already filled means two items claim the key.
    std::vector<std::string> owners(256);
    for (short id :
         {1,   128, 129, 130, 131, 132, 133, 135, 136, 137, 138, 139, 200, 201, 202, 203, 204, 205, 206, 207, 208,
          209, 210, 211, 212, 213, 214, 215, 216, 217, 218, 219, 220, 221, 222, 223, 224, 225, 226, 227, 228, 229}) {
        MenuHandle menu = *menu_variable(id);
        ASSERT_NE(menu, nullptr);
        for (size_t i = 0; i < (**menu).items.size(); ++i) {
            // Keys are folded to upper case because the lookup ignores case, so 'e' and 'E' would
            // clash. A key of 0 means that the item has none.
            const UInt8 key = UInt8(std::toupper((**menu).items[i].key));
            if (!key)
                continue;
            const std::string here = std::to_string(id) + "/" + std::to_string(i + 1);
            EXPECT_EQ(owners[key], "") << "key " << char(key) << " on " << owners[key] << " and " << here;
            owners[key] = here;
        }
    }
}

// xdg-open replaced by a script on PATH that writes its argument count and arguments.
class Browser : public MenuBar {
protected:
    void SetUp() override
    {
        MenuBar::SetUp();
        // mkdtemp writes the final name over the X's, so the pattern has to be a writable array
        // and not a string literal.
        char pattern[] = "/tmp/vantrel-web-XXXXXX";
        root_ = mkdtemp(pattern);
        fs::create_directories(root_ / "bin");
        fs::create_directories(root_ / "program");
        fs::create_directories(root_ / "user");
        const fs::path opener = root_ / "bin" / "xdg-open";
        // The script writes "$#" and then each argument on its own line. The file is rewritten on
        // each run, so it shows the last call only. The exit status is 0 unless XDG_OPEN_STATUS
        // gives another.
        std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" << (root_ / "opened").string()
                              << "\"\nexit ${XDG_OPEN_STATUS:-0}\n";
        fs::permissions(opener, fs::perms::owner_all);
        const char* path = std::getenv("PATH");
        // The test's bin folder goes in front, so the script is found before an installed
        // xdg-open. The old PATH stays behind it because the script's shell may still need it.
        path_.emplace("PATH", (root_ / "bin").string() + ":" + (path ? path : ""));
        SetDefaultFolder(root_ / "program");
        set_user_folderX((root_ / "user").c_str());
        init_dirsX(nullptr);
    }
    // Undoes SetUp: the directories and both folder settings are released while the folder still
    // exists, and PATH is restored before the script is deleted.
    void TearDown() override
    {
        free_dirsX();
        set_user_folderX(nullptr);
        SetDefaultFolder({});
        path_.reset();
        fs::remove_all(root_);
        MenuBar::TearDown();
    }
    // The arguments xdg-open received, the count first; empty when it did not run.
    std::vector<std::string> opened() const
    {
        // If the script never ran there is no file; the stream then fails at the first read and
        // the list stays empty.
        std::ifstream in(root_ / "opened");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    void put(const fs::path& path) const
    {
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "<html></html>";
    }
    fs::path root_;
    std::optional<Scoped_environment> path_;
};

TEST_F(Browser, TheUserGuideIsOpenedByItsPathBesideTheProgramElseInTheMiscFolder)
{
    put(root_ / "program" / "data3" / "misc" / "vantrel-guide.html");
    DoMenu(choice(139, 2));
    EXPECT_EQ(opened(), (std::vector<std::string>{"1", (root_ / "program/data3/misc/vantrel-guide.html").string()}));

    // The copy in the misc folder is still there, so this shows that the one beside the program is
    // preferred and not merely found when alone.
    put(root_ / "program" / "vantrel-guide.html");
    DoMenu(choice(139, 2));
    EXPECT_EQ(opened(), (std::vector<std::string>{"1", (root_ / "program/vantrel-guide.html").string()}));
}

TEST_F(Browser, AGuideFoundNowhereOpensNothing)
{
    DoWeb(2);
    EXPECT_TRUE(opened().empty());
}

TEST_F(Browser, AGuideTheBrowserRefusesIsReportedAndTheProgramGoesOn)
{
    put(root_ / "program" / "vantrel-guide.html");
    // The script exits with this status, so each attempt to open the guide counts as refused while
    // the arguments are still recorded.
    const Scoped_environment refusal("XDG_OPEN_STATUS", "3");
    DoWeb(2);
    // Two lines are the count and the single argument of the last attempt, as each run overwrites
    // the record of the one before.
    EXPECT_EQ(opened().size(), 2u) << "xdg-open was asked for the file, then as the browser; its refusals end in a "
                                      "message";
}

TEST_F(Browser, OnlyWebAddressesAreOpenedAndEachAsOneArgument)
{
    // The first address holds spaces, a semicolon and other characters a shell would act on; it
    // has to arrive unchanged as one argument. The refused ones lack the http or https start.
    const struct {
        std::string address;
        bool opened;
    } cases[] = {
        {"https://example.org/a page?q=1;rm -rf ~", true},
        {"http://example.org/", true},
        {"file:///etc/passwd", false},
        {"--help", false},
        {"javascript:alert(1)", false},
        {"", false},
    };
    for (const auto& c : cases) {
        // The record of an earlier case is removed first, or a refused address would seem to have
        // been opened.
        fs::remove(root_ / "opened");
        Str255 address{};
        // The address is a Pascal string: the length comes first and the characters start at index
        // 1. The length is a single byte, so an address here can have at most 255 characters.
        address[0] = UInt8(c.address.size());
        std::copy(c.address.begin(), c.address.end(), address + 1);
        DoInternet(address);
        if (c.opened)
            EXPECT_EQ(opened(), (std::vector<std::string>{"1", c.address})) << c.address;
        else
            EXPECT_TRUE(opened().empty()) << c.address;
    }
}

}  // namespace
