// Start-up preferences: the word Startup_prefs of one-bit choices that take effect when the
// program starts, read from and written to st_prefs.txt in the misc folder.  Owns
// Startup_prefs.  Read by start-up, the sky window's opening, the main loop and shut-down.
#pragma once

#include <cstdint>

using Startup_prefs_str = uint16_t;
extern Startup_prefs_str Startup_prefs;

constexpr Startup_prefs_str kPrefNavigator = 0x8000;
constexpr Startup_prefs_str kPrefExpertMenus = 0x4000;
constexpr Startup_prefs_str kPrefSkyTonight = 0x2000;
constexpr Startup_prefs_str kPrefPlanetSelector = 0x1000;
constexpr Startup_prefs_str kPrefKilometres = 0x0800;
constexpr Startup_prefs_str kPrefMaximised = 0x0400;
constexpr Startup_prefs_str kPrefSplash = 0x0200;
constexpr Startup_prefs_str kPrefSaveSettings = 0x0100;
constexpr Startup_prefs_str kPrefQuickView = 0x0080;
constexpr Startup_prefs_str kPrefSplashMusic = 0x0040;

// Reads st_prefs.txt into *prefs (the six low bits keep their value); 1, or 0 when the file is
// missing (said) or cannot be used (then *prefs is unchanged).  A file that is empty, of another
// kind or not ten numbers is said once, and the user's copy is set aside (DamagedFiles.h) for the
// copy installed with the program, which is read in its place.
long load_startup_prefs(Startup_prefs_str* prefs);
// Writes `prefs` to st_prefs.txt; 1, or 0 when the file cannot be written.
long write_startup_prefs(Startup_prefs_str prefs);
