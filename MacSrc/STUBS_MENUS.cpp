// The menu bar and the road of a menu choice (see STUBS_MENUS.h).  Owns the menu globals and
// the two kept menu lists.
#include "MacSrc/STUBS_MENUS.h"

#include "Catalogues/STATE.h"
#include "MacSrc/APPUTILS.h"
#include "MacSrc/APPUTILS_AEVENTS.h"
#include "MacSrc/APPUTILS_CLIPBOARD.h"
#include "MacSrc/MYUTILS.h"
#include "MacSrc/MYUTILS_WRAPPERS.h"
#include "MacSrc/STUBS_DIALOGS.h"
#include "MacSrc/STUBS_WINCALLS.h"
#include "ToolWindows/FSI.h"
#include "Toolbox/Debug.h"
#include "Toolbox/Files.h"
#include "Toolbox/LaunchServices.h"
#include "Toolbox/Memory.h"
#include "Toolbox/Pictures.h"
#include "Toolbox/Resources.h"
#include "Toolbox/TextUtils.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/ERRORX.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_MAIN.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/IMAGEX.h"
#include "WindowSystem/NEWMENUS.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>

// A menu choice enters at DoMenu as one packed number; Help, Edit and Quit go to handlers here,
// and the rest is checked against kPassed and repacked as a 16-bit code for process_new_menus.
// SetMenu fills the handles below through the addresses in kMenus, so that table ties each menu
// number to its global. The two bar lists are read on first use and kept for later switches until
// dispose_menu_bars. The user guide has a chain of its own: find the file, let the desktop open
// it, else send it to a browser, else report it.
MenuHandle AppleMenu = nullptr, FileMenu = nullptr, EditMenu = nullptr, ViewMenu = nullptr, PlanetsMenu = nullptr,
           StarsMenu = nullptr, InfoMenu = nullptr;
MenuHandle ExtrasMenu = nullptr, ToolsMenu = nullptr, PrefsMenu = nullptr, ExpertMenu = nullptr, HelpMenu = nullptr;
MenuHandle SettingsSubMenu = nullptr, QuickviewSubMenu = nullptr, ModeSubMenu = nullptr, ViewpointSubMenu = nullptr,
           ZoomSubMenu = nullptr;
MenuHandle DegreesSubMenu = nullptr, CenterSubMenu = nullptr, LoadSubMenu = nullptr, HoverSubMenu = nullptr,
           Center2SubMenu = nullptr;
MenuHandle ConstellationsSubMenu = nullptr, GalaxiesSubMenu = nullptr, NamesSubMenu = nullptr, BrowseSubMenu = nullptr;
MenuHandle MarkersSubMenu = nullptr, SystemSubMenu = nullptr, ClockSubMenu = nullptr, MoonSubMenu = nullptr,
           PlanetsSubMenu = nullptr;
MenuHandle AnimationPrefsSubMenu = nullptr, ColorsSubMenu = nullptr, DistanceUnitsSubMenu = nullptr,
           ShowSubMenu = nullptr;
MenuHandle LockViewSubMenu = nullptr, MoviesSubMenu = nullptr, ObservingSubMenu = nullptr,
           PlanetRenderingSubMenu = nullptr;
MenuHandle PrecessionSubMenu = nullptr, StarsSubMenu = nullptr, DataSubMenu = nullptr;

namespace {

constexpr short kFileMenuID = 128;
constexpr short kEditMenuID = 129;
constexpr short kCopyItem = 4;
constexpr short kPasteItem = 5;
constexpr long kPastedPictureFlags = 2;
constexpr short kHelpMenuID = 139;
constexpr short kSystemHelpMenuID = -16490;  // the help menu a desktop may add of its own
constexpr short kFirstSubmenu = 200;
// With the simple bar, submenus up to this number are inserted; higher ones are fetched but left
// out of the menu list.
constexpr short kLastSimpleSubmenu = 213;
constexpr short kClockSubmenu = 216;
constexpr short kClockDayForward = 7;
constexpr short kQuitItem = 12;
constexpr short kUserGuideItem = 2;
constexpr short kWebStrings = 301;
constexpr short kGuideName = 1;
constexpr short kPromptStrings = 308;
constexpr short kGuideRefused = 1;
constexpr short kBeepTicks = 10;
// The browser the guide is sent to when the desktop cannot open it as a document; every
// creator reaches the desktop's opener on this host, so one is enough.
constexpr OSType kBrowserCreator = FourCC("MOSS");

// Each row holds the address of a global, not its handle, so the table can be constant while
// SetMenu and dispose_menu_bars write through it.
struct Menu_variable {
    short id;
    MenuHandle* variable;
    const char* name;  // as the missing-menu message names it
    // When true, SetMenu stores null for this menu under the simple bar instead of looking it up
    // and stopping the program.
    bool expert_only;
};

// In the order SetMenu fetches them: the bar's menus, then the submenus.
constexpr Menu_variable kMenus[] = {
    {1, &AppleMenu, "AppleMenu", false},
    {128, &FileMenu, "FileMenu", false},
    {129, &EditMenu, "EditMenu", false},
    {130, &ViewMenu, "ViewMenu", false},
    {131, &PlanetsMenu, "PlanetsMenuMenu", false},
    {132, &StarsMenu, "StarsMenu", false},
    {133, &InfoMenu, "InfoMenu", false},
    {135, &ExtrasMenu, "ExtrasMenu", true},
    {136, &ToolsMenu, "ToolsMenu", true},
    {137, &PrefsMenu, "PrefsMenu", true},
    {138, &ExpertMenu, "ExpertMenu", true},
    {139, &HelpMenu, "HelpMenu", false},
    {200, &SettingsSubMenu, "SettingsSubMenu", false},
    {201, &QuickviewSubMenu, "QuickviewSubMenu", false},
    {202, &ModeSubMenu, "ModeSubMenu", false},
    {203, &ViewpointSubMenu, "ViewpointSubMenu", false},
    {204, &ZoomSubMenu, "ZoomSubMenu", false},
    {205, &DegreesSubMenu, "DegreesSubMenu", false},
    {206, &CenterSubMenu, "CenterSubMenu", false},
    {207, &LoadSubMenu, "LoadSubMenu", false},
    {208, &HoverSubMenu, "HoverSubMenu", false},
    {209, &Center2SubMenu, "Center2SubMenu", false},
    {210, &ConstellationsSubMenu, "ConstellationsSubMenu", false},
    {211, &GalaxiesSubMenu, "GalaxiesSubMenu", false},
    {212, &NamesSubMenu, "NamesSubMenu", false},
    {213, &BrowseSubMenu, "BrowseSubMenu", false},
    {214, &MarkersSubMenu, "MarkersSubMenu", false},
    {215, &SystemSubMenu, "SystemSubMenu", false},
    {216, &ClockSubMenu, "ClockSubMenu", false},
    {217, &MoonSubMenu, "MoonSubMenu", false},
    {218, &PlanetsSubMenu, "PlanetsSubMenu", false},
    {219, &AnimationPrefsSubMenu, "AnimationPrefsSubMenu", false},
    {220, &ColorsSubMenu, "ColorsSubMenu", false},
    {221, &DistanceUnitsSubMenu, "DistanceUnitsSubMenu", false},
    {222, &ShowSubMenu, "ShowSubMenu", false},
    {223, &LockViewSubMenu, "LockViewSubMenu", false},
    {224, &MoviesSubMenu, "MoviesSubMenu", false},
    {225, &ObservingSubMenu, "ObservingSubMenu", false},
    {226, &PlanetRenderingSubMenu, "PlanetRenderingSubMenu", false},
    {227, &PrecessionSubMenu, "PrecessionSubMenu", false},
    {228, &StarsSubMenu, "StarsSubMenu", false},
    {229, &DataSubMenu, "DataSubMenu", false},
};

// Item n is bit n, so bit 0 stays unused and item(3) is 8. n must lie in 0 to 31, because a wider
// shift is undefined.
constexpr std::uint32_t item(int n)
{
    return std::uint32_t(1) << n;
}
// Both ends count: items(1, 3) is 2 + 4 + 8 = 14. A first above last gives 0.
constexpr std::uint32_t items(int first, int last)
{
    std::uint32_t bits = 0;
    for (int n = first; n <= last; ++n)
        bits |= item(n);
    return bits;
}

// The items of each menu that carry a command; every other item (lines, the items that open
// submenus) sends nothing.  The Apple and Windows menus pass their first item only, the Edit
// and Help menus are handled apart, the Stars menu holds only submenus.
struct Passed_items {
    short menu;
    // Bit n stands for item n: menu 131 with items 3 and 5 holds 8 + 32 = 40, so item 4 (bit value
    // 16) is refused.
    std::uint32_t items;
};
constexpr Passed_items kPassed[] = {
    {1, item(1)},
    {128, items(1, 3) | item(5) | item(6) | item(10)},
    {130, item(1) | item(4) | item(5) | item(8) | item(9) | item(13)},
    {131, item(3) | item(5)},
    {133, items(1, 4) | items(6, 9) | item(11) | item(12) | item(15) | item(16)},
    {135, items(1, 5) | item(7) | item(8) | item(10) | item(11)},
    {136, item(1) | item(3) | item(5)},
    {137, item(4) | items(6, 8)},
    {138, item(1) | item(7) | item(8)},
    {139, item(1) | items(4, 8)},
    {200, item(1) | item(2) | item(4) | item(5) | items(7, 9)},
    {201, items(1, 9)},
    {202, items(1, 2)},
    {203, item(1) | items(3, 5) | item(7) | item(8)},
    {204, items(1, 4)},
    {205, items(1, 15)},
    {206, item(1) | item(2) | item(4) | item(5)},
    {207, items(1, 3) | item(5) | item(7) | item(8)},
    {208, items(1, 11) | item(13) | item(14) | item(16) | item(17)},
    {209, item(1) | item(2) | items(4, 7)},
    {210, items(1, 3)},
    {211, items(1, 3)},
    {212, items(1, 2)},
    {213, items(1, 2)},
    {214, items(1, 7)},
    {215, item(1)},
    {216, item(1) | items(3, 5) | items(7, 9) | item(11) | item(12)},
    {217, items(1, 2)},
    {218, items(1, 2)},
    {219, items(1, 4)},
    {220, items(1, 3) | items(5, 7)},
    {221, items(1, 2)},
    {222, items(1, 3)},
    {223, items(1, 2)},
    {224, items(1, 2)},
    {225, items(1, 3)},
    {226, items(1, 4) | item(6)},
    {227, items(1, 3)},
    {228, items(2, 3)},
    {229, items(1, 11) | items(13, 15)},
};

// Null until SetMenu first needs the bar; after that the same list is installed again at each
// switch.
MenuBarHandle hExpertMbar = nullptr;
MenuBarHandle hSimpleMbar = nullptr;

[[noreturn]] void menu_missing(const char* name)
{
    std::string text = std::string(name) + " missing";
    DebugCStr(text.c_str());
    std::abort();
}

// The file that a read of the program path `path` finds, or "" when there is none.
std::string found_file(const std::string& path)
{
    // The missing file becomes an empty string here, so callers can test with empty() and need not
    // handle an optional.
    std::optional<std::filesystem::path> found = existing_host_file(path.c_str());
    return found ? found->string() : std::string();
}

// Where the user guide lies: beside the program, else in the misc folder of the third data
// folder.  "" when in neither.
std::string user_guide_path()
{
    Str255 name{};
    GetIndString(name, kWebStrings, kGuideName);
    // Without a name the paths built below would be those of the folders themselves, so an empty
    // one ends the search.
    if (name[0] == 0)
        return {};
    // The name is a Pascal string: byte 0 is the length and the text starts at byte 1, with no
    // terminator to rely on.
    std::string guide(reinterpret_cast<const char*>(name + 1), name[0]);
    // The name comes from a resource and is joined to folder paths below, so one that would lead
    // out of its folder counts as no guide.
    if (!name_stays_in_folderX(guide.c_str()))
        return {};
    std::string beside = found_file(":" + guide);
    // The second folder is searched just when the first gave nothing. No separator is added
    // between folder and name, so the Dirs entry has to supply it.
    return beside.empty() ? found_file(std::string(Dirs[kDirMisc3]) + guide) : beside;
}

void report_guide_refused(const std::string& path)
{
    Str255 format{};
    GetIndString(format, kPromptStrings, kGuideRefused);
    char text[512];
    // The format is used as plain text with its length taken from byte 0, so a percent sign in it
    // is not interpreted. A long path is cut to fit the 512 bytes.
    std::snprintf(text, sizeof text, "%.*s %s", int(format[0]), reinterpret_cast<const char*>(format + 1),
                  path.c_str());
    error_requesterX(State, text, nullptr, kRequesterOkOnly, win::sky);
}

void DoHelp(short item)
{
    // Items outside 1, 2 and 4 to 8 do nothing. The code is built with kHelpMenuID even when the
    // choice came from the system's help menu: item 1 gives 139 x 256 + 1 = 35585, which needs the
    // unsigned type because a short ends at 32767.
    if (item == kUserGuideItem)
        DoWeb(item);
    else if (item == 1 || (item >= 4 && item <= 8))
        process_new_menus(State, std::uint16_t(kHelpMenuID << 8 | item), 0, 0);
}

// The File menu's last item quits; the main loop takes the request.
void DoFile(short item)
{
    if (item == kQuitItem)
        Quit = 1;
}

bool carries_command(short menu, short item)
{
    // This guards the shift in item(): the mask has 32 bits and bit 0 means no item, so 0,
    // negative and larger numbers are refused before the table is read.
    if (item < 1 || item > 31)
        return false;
    // The parameter hides the helper of the same name, hence ::item. A menu with no row, such as
    // 132, falls out of the loop and passes nothing.
    for (const Passed_items& passed : kPassed)
        if (passed.menu == menu)
            return (passed.items & ::item(item)) != 0;
    return false;
}

}  // namespace

// The result is the address of a global and stays valid across bar switches, but the handle stored
// there can be null.
MenuHandle* menu_variable(short id)
{
    for (const Menu_variable& menu : kMenus)
        if (menu.id == id)
            return menu.variable;
    return nullptr;
}

// Works in two passes over kMenus: the bar's menus are looked up in the installed list, then the
// submenus are loaded one by one and inserted. The variables are rewritten on each call, so a
// handle copied elsewhere before a switch may no longer match.
void SetMenu(short id)
{
    const bool expert = id == kExpertMenuBar;
    // A reference, so the list loaded below lands in the kept global. Any id other than
    // kExpertMenuBar shares the simple slot.
    MenuBarHandle& kept = expert ? hExpertMbar : hSimpleMbar;
    if (!kept)
        kept = GetNewMBar(id);
    if (!kept) {
        DebugCStr("The menu bar is missing");
        return;
    }
    // This has to precede the lookups, since GetMenuHandle searches the current menu list.
    SetMenuBar(kept);
    for (const Menu_variable& menu : kMenus) {
        // The break relies on the table's order: a bar menu placed after the first submenu would
        // not be fetched.
        if (menu.id >= kFirstSubmenu)
            break;
        *menu.variable = (menu.expert_only && !expert) ? nullptr : GetMenuHandle(menu.id);
        // A null is accepted just for an expert menu under the simple bar; in other cases the
        // program stops here, before a null handle can be used.
        if (!*menu.variable && (expert || !menu.expert_only))
            menu_missing(menu.name);
    }
    for (const Menu_variable& menu : kMenus) {
        if (menu.id < kFirstSubmenu)
            continue;
        *menu.variable = MyGetMenu(menu.id, 1, __FILE__, __LINE__);
        // Under the simple bar 213 is inserted and 214 is not, so a failed load of 214 to 229 is
        // tolerated there, while under the expert bar it stops the program.
        bool inserted = expert || menu.id <= kLastSimpleSubmenu;
        if (!*menu.variable && inserted)
            menu_missing(menu.name);
        // hierMenu puts the menu in the submenu part of the list, where a parent item finds it by
        // number, and not on the bar itself.
        if (inserted)
            InsertMenu(*menu.variable, hierMenu);
    }
    // Changes to the menu list do not show until the bar is redrawn, so this comes after the last
    // insertion.
    DrawMenuBar();
}

void dispose_menu_bars()
{
    DisposeHandle(hExpertMbar);
    DisposeHandle(hSimpleMbar);
    // Cleared so that a later SetMenu reads the bars again instead of installing a disposed list.
    hExpertMbar = hSimpleMbar = nullptr;
    for (const Menu_variable& menu : kMenus)
        *menu.variable = nullptr;
}

void DoMenu(long choice)
{
    if (gInMovableModal)
        return;
    // For choice 0x00830005 the high half is menu 131 and the low half item 5, which passes as 131
    // x 256 + 5 = 33541. The cast to short also restores negative numbers: a high half of 0xBF96
    // becomes -16490, the system help menu.
    const short menu = short(choice >> 16);
    const short item = short(choice & 0xFFFF);
    // Quit needs its own branch because item 12 is not in the File row of kPassed. A choice of 0
    // matches no branch and just reaches the unhighlighting below.
    if (menu == kHelpMenuID || menu == kSystemHelpMenuID)
        DoHelp(item);
    else if (menu == kEditMenuID)
        DoEdit(item);
    else if (menu == kFileMenuID && item == kQuitItem)
        DoFile(item);
    else if (carries_command(menu, item))
        process_new_menus(State, std::uint16_t(std::uint16_t(menu) << 8 | std::uint16_t(item)), 0, 0);
    HiliteMenu(0);
}

long menu_key_choice(char character)
{
    // Returns 216 x 65536 + 7 = 14155783 without consulting the menus, so the step works under the
    // simple bar too, where submenu 216 is not inserted.
    if (character == '=' || character == '+')
        return long(kClockSubmenu) << 16 | kClockDayForward;
    return MenuKey(character);
}

void DoEdit(short item)
{
    if (item == kCopyItem) {
        // With no image, or an image without a picture, Copy leaves the clipboard alone.
        if (theimage && theimage->picture)
            DoCopy(reinterpret_cast<Handle>(theimage->picture));
        return;
    }
    if (item != kPasteItem)
        return;
    // The clipboard is read before any window is touched, so pasting without a picture neither
    // opens a window nor discards the image shown.
    auto picture = reinterpret_cast<PicHandle>(WEPaste());
    if (!picture)
        return;
    const long window = win::image + gFSIFull;
    open_windowX(State, window, win::sky, kPastedPictureFlags, "");
    WindowPtr host = window_host(window);
    // The old image is freed and its pointer cleared before the new picture is handed on, so
    // theimage is not left pointing at freed memory. The window is hidden meanwhile, if it has a
    // host window.
    if (theimage) {
        free_imageX(theimage);
        theimage = nullptr;
        if (host)
            HideWindow(host);
    }
    keep_picture(State, window, picture);
}

void DoWeb(short)
{
    const std::string guide = user_guide_path();
    if (guide.empty()) {
        SysBeep(kBeepTicks);
        return;
    }
    FSSpec file{};
    // Both steps must succeed. A path that gives no file specification skips the opener and falls
    // through to the browser.
    if (PathToFSSpec(guide, &file) == noErr && MoreFEOpenFile(&file) == noErr)
        return;
    const unsigned char any_name[1] = {0};
    // The message appears just when this last attempt fails as well.
    if (!SendSimple(kBrowserCreator, any_name, guide.c_str()))
        report_guide_refused(guide);
}

void DoInternet(const unsigned char* address)
{
    if (!address || address[0] == 0)
        return;
    // The copy gives LSOpenLocation the terminated string it needs; the view below points into it,
    // so it must outlive the checks.
    std::string text(reinterpret_cast<const char*>(address + 1), address[0]);
    const std::string_view url(text);
    // The match is exact, in lower case, and any other scheme is dropped silently. An address
    // shorter than the prefix simply compares unequal, as substr from 0 does not throw.
    if (url.substr(0, 7) != "http://" && url.substr(0, 8) != "https://")
        return;
    LSOpenLocation(text.c_str());
}
