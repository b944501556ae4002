// The menu bar of the host: the expert bar (MBAR 128) and the simple bar (MBAR 129), a handle
// for every menu of the current bar, and the road of a menu choice, from a click in the bar or
// a command key, to the core's command dispatcher.  Only the Help menu's user guide acts here
// by itself.  Owns the menu globals below and the two kept menu lists.  Called by the event
// handlers, the dialog router and the core's menu state.
#pragma once

#include "Toolbox/Menus.h"

// The menus of the current bar; null for a menu that is not part of it (the simple bar has no
// Extras, Tools, Prefs or Expert menu).  Submenus 214 to 229 are loaded in both bars but sit in
// the simple bar's hierarchy only through the four menus it lacks.
extern MenuHandle AppleMenu, FileMenu, EditMenu, ViewMenu, PlanetsMenu, StarsMenu, InfoMenu;
extern MenuHandle ExtrasMenu, ToolsMenu, PrefsMenu, ExpertMenu, HelpMenu;
extern MenuHandle SettingsSubMenu, QuickviewSubMenu, ModeSubMenu, ViewpointSubMenu, ZoomSubMenu;
extern MenuHandle DegreesSubMenu, CenterSubMenu, LoadSubMenu, HoverSubMenu, Center2SubMenu;
extern MenuHandle ConstellationsSubMenu, GalaxiesSubMenu, NamesSubMenu, BrowseSubMenu;
extern MenuHandle MarkersSubMenu, SystemSubMenu, ClockSubMenu, MoonSubMenu, PlanetsSubMenu;
extern MenuHandle AnimationPrefsSubMenu, ColorsSubMenu, DistanceUnitsSubMenu, ShowSubMenu;
extern MenuHandle LockViewSubMenu, MoviesSubMenu, ObservingSubMenu, PlanetRenderingSubMenu;
extern MenuHandle PrecessionSubMenu, StarsSubMenu, DataSubMenu;

constexpr short kExpertMenuBar = 128;
constexpr short kSimpleMenuBar = 129;

// The menu globals, by menu number: the variable of menu `id`, or null for a number that names
// no menu of the program.
MenuHandle* menu_variable(short id);

// Installs the expert (128) or the simple (129) bar and fetches every menu into its variable.
// A bar that cannot be read leaves the bar as it was; a menu of it that cannot be had stops the
// program with its name.
void SetMenu(short id);

// Disposes of the kept menu lists and empties every menu variable, before the toolbox stops
// (the menus themselves go with the toolbox).
void dispose_menu_bars();

// One menu choice (menu number x 65536 + item, 0 none) from the bar or a command key: the
// command code menu x 256 + item for the core, when that item of that menu carries one; then the
// bar's highlight goes.  Ignored entirely while a movable modal dialog runs.
void DoMenu(long choice);
// The menu choice of a command key pressed with Ctrl: "=" and "+" step the clock a day forward,
// any other key is looked up among the items of the bar.  0 when no enabled item has it.
long menu_key_choice(char character);

// The Edit menu: item 4 puts the shown picture on the clipboard, item 5 shows the clipboard's
// picture in the picture window at its own size.
void DoEdit(short item);

// The user guide (the file named by string 1 of list 301, beside the program or in the third
// data folder's misc folder) opened in the desktop's browser.  A guide found nowhere beeps.
void DoWeb(short item);
// Opens a web address (a length-prefixed string) in the desktop's browser.  Only http and https
// addresses are opened; nothing is reported.
void DoInternet(const unsigned char* address);
