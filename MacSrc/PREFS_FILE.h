// The preferences file: a resource file in the user's preferences folder, named by string 1
// of list 404, holding the preferences record as resource 'pref' 128 in its stored form.  Read
// once before any window opens and written at shut-down when the record changed.  Owns
// gPrefsChanged, gIsFirstTime and pathnameToPreferences.  Called by the window layer's start
// and shut-down.
#pragma once

#include "MacSrc/PREFS.h"

#include "Toolbox/Files.h"

#include <string>

constexpr short kPrefsFileNameList = 404;
constexpr ResType kPrefResType = FourCC("pref");
constexpr short kPrefResID = 128;
constexpr short kOldPrefVersion = 4;

// Set by every routine that changes a field of gThePreferences; the record is written at
// shut-down only when it is set.
extern unsigned char gPrefsChanged;
// 1 from the start; cleared when the preferences file already existed (so it stays 1 on the
// first run only).
extern unsigned char gIsFirstTime;
// The preferences folder (host path), known once the file was opened.
extern std::string pathnameToPreferences;

// Reads the stored record into `prefs`, creating the file from `prefs` when it does not exist.
// A file that cannot be read as the preferences (damaged, or a folder in its place) or holds a
// record of another version or size is set aside beside it as NAME.damaged (NAME.damaged.2 ...
// when that is taken), a fresh file is made from `prefs` and a message box says so.  0, or -1
// when the file can be neither opened nor created (`prefs` then keeps its contents).
short DoGetPreferences(PrefStruct* prefs);
// Writes `prefs` to the file, creating it when it does not exist; nothing when it cannot be
// opened.  The file is replaced as a whole, so a failed write leaves the old one.
void DoPutPreferences(const PrefStruct* prefs);
// The open preferences file, made the current resource file, or -1.  Creates it from `prefs`
// when missing, or in place of what cannot be opened as the file (set aside as NAME.damaged).
// Removes the temporary files that killed writes left in the folder.  The caller closes it and
// makes its own file current again.
short DoOpenPreferences(const PrefStruct* prefs);
// Creates the file and its resource (named "VTPref") from `prefs`; the file stays open with its
// reference number in *refNum.  0, or an error status.
OSErr DoMakePrefsFile(const FSSpec* spec, short* refNum, const PrefStruct* prefs);
// Reads the stored record of the file into `prefs` when it is version 5 and 1580 bytes long,
// or a version-4 record (upgraded); any other record leaves `prefs` as it was and gives false
// (a file without a record gives true).
bool ReadThePrefs(short refNum, PrefStruct* prefs);
// Replaces the file's record by `prefs` (resource named "VantrelOpsPref").
void WriteThePrefs(short refNum, const PrefStruct* prefs);
// Upgrades a stored version-4 record in place to version 5: both SETI@home options on, the two
// SETI@home colours from entries 86 and 87 of colour table 200 when it exists, the other added
// bytes the defaults'; sets gPrefsChanged.  1, or 0 for a null handle or a failed resize.
short Change4to5(Handle record);
