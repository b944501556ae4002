// Sound of the portable layer: the list of sound names Zounds and the sound resource file in
// the misc folder of the second data folder, and the calls that play a sound by its number
// while sound effects are on.  Owns Zounds and gSoundResFile.  Started by the start-up
// sequence; played by the menus, the sky window and the start-up windows.
#pragma once

#include "Toolbox/Types.h"

constexpr int kSoundNames = 51;
constexpr short kSoundNameList = 307;  // strings 1 to 51: the names
constexpr short kSoundFileList = 306;  // string 1: the sound resource file's name

// Length-prefixed names, each in a block of its own; null where a block could not be had.
extern StringPtr Zounds[kSoundNames];
extern short gSoundResFile;  // -1 when the file could not be opened

// Fills Zounds and opens the sound resource file: from the program's data folder, else from
// the one under the base folder prefix.
void init_sound_list();
// Plays sound n (0 to 50) without waiting when sound effects are on; otherwise nothing.
void play_sound_idX(long n);
// The numbered effects of the portable layer: none on this platform.
void sfxX(long n, long spare);
// Returns 1; there is nothing to stop on this platform.
long stopsoundX();
// Does nothing on this platform.
void stop_soundX();
