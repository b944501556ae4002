// Window 90, the start-up preferences: nine check boxes (items 4 to 12) for the choices of
// Startup_prefs, OK (item 1) saving them to st_prefs.txt.  Owns the check states shared with
// the window's host item handler.  Bound into the window table; opened from the preferences
// menu.
#pragma once

struct State_str;
struct Message_str;

extern short stprefs_nav_on_check;
extern short stprefs_expert_mode_on_check;
extern short stprefs_sky_tonight_on_check;
extern short stprefs_planet_selector_on_check;
extern short stprefs_use_km_check;
extern short stprefs_open_maximized_check;
extern short stprefs_save_settings_check;
extern short stprefs_use_qv_profile_check;
extern short stprefs_splash_music_check;
extern short stprefs_show_splash_check;

// The window's check-box items.
enum Startup_prefs_item : short {
    kStprefsNavigator = 4,
    kStprefsExpertMenus = 5,
    kStprefsSkyTonight = 6,
    kStprefsKilometres = 7,
    kStprefsPlanetSelector = 8,
    kStprefsSaveSettings = 9,
    kStprefsQuickView = 10,
    kStprefsSplashMusic = 11,
    kStprefsMaximised = 12,
};

// Takes the nine check boxes of `window` into Startup_prefs, always with the splash screen, and
// writes st_prefs.txt (a file that cannot be written is reported).
void save_startup_prefs(State_str* state, long window);
// Sets the check boxes and their shared states from Startup_prefs.
void init_startup_prefs_window(State_str* state, long window);
// Redraws the items, the engraved lines (13 and 15 across, 14 and 16 down) and the default
// ring around OK.
void build_startup_prefs_window(State_str* state, long window);
// Item 1 saves and closes; the close box closes without saving; repaints and menu commands.
// Always 1.
long process_startup_prefs_window(State_str* state, Message_str* message, long window);
// The shared check state of a check-box item (4 to 12); null for any other item.
short* startup_prefs_check(short item);
