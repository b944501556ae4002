// Files and folders of the portable layer: the folder tables Dirs and Devs, stream files
// (fopenX), numbered binary files (openfileX ... closeX) in the 20-slot table Filehandles, and
// the mapping of the program's colon paths onto this host.  Owns Dirs, Devs, Filehandles, the
// program folder and the user folder.  Called by every loader and writer of the core.
//
// A colon path (":data2:misc:x.txt", "data2:misc:") is relative to the program folder; reads
// look in the user folder ($XDG_DATA_HOME/vantrel) first, then in the program folder; writes go
// to the user folder.  Parent steps ("::", "..") are refused.  A path that begins with "/" is a
// host path and is used as it stands.  A file opened to be replaced ("w", flag 0x400) is written
// to a temporary file in its folder and renamed over the old one when it is closed.
#pragma once

#include "Toolbox/Types.h"

#include <cstdio>
#include <filesystem>
#include <optional>

constexpr int kDirCount = 40;
constexpr int kDevCount = 10;
constexpr int kFolderLength = 258;
constexpr int kFileSlots = 20;

using Folder_str = char[kFolderLength];

// Folders of Dirs by entry.
enum Dir_index {
    kDirStarComments = 0,
    kDirDso = 1,
    kDirDsoComments = 2,
    kDirDsoImages = 3,
    kDirEvents = 4,
    kDirOrbits = 5,
    kDirTables = 6,
    kDirGenOrbs = 7,
    kDirSunImages = 9,
    kDirUser = 10,
    kDirStarData = 11,
    kDirImages = 13,
    kDirInfo = 15,
    kDirEphem = 16,
    kDirInterp = 18,
    kDirMovies3 = 20,
    kDirGsc = 21,
    kDirPlanetGeo = 23,
    kDirMisc = 24,
    kDirStartFolder = 25,
    kDirInfoPackets = 26,
    kDirMovies = 27,
    kDirObjects3d = 28,
    kDirPlanetMoons = 29,
    kDirAsteroids = 30,
    kDirComets = 31,
    kDirSpacecraft = 32,
    kDirTextureMaps = 33,
    kDirSoundEffects = 34,
    kDirPalettes = 35,
    kDirBitmaps = 36,
    kDirDocs = 37,
    kDirGrabBag = 38,
    kDirMisc3 = 39,
};

// Open flags of openfileX.
constexpr long kOpenWrite = 0x1;
constexpr long kOpenText = 0x4;
constexpr long kOpenCreate = 0x200;
constexpr long kOpenEmpty = 0x400;

extern Folder_str* Dirs;
extern Folder_str* Devs;
extern SInt32 Filehandles[kFileSlots];

// The program folder is the File Manager's default folder (SetDefaultFolder, Toolbox/Files.h),
// which main sets at start-up from the executable's place or --root.
// The user's folder (host form); null: $XDG_DATA_HOME/vantrel, else ~/.local/share/vantrel.
void set_user_folderX(const char* host_path);
const char* user_folderX();

// Builds Devs and Dirs; a non-empty `program_folder` (host form) becomes the program folder.
// Returns Devs 0, which is empty on this host: every folder is relative to the program folder.
char* init_dirsX(const char* program_folder);
// 1 loads string 1 of string list 300 (the base folder prefix) into the profile buffer, 2
// empties it, other values leave it; returns the buffer (at most 24 characters).
char* get_profile_stringX(long n);
// Frees Dirs and Devs at shut-down.
void free_dirsX();
// 1 when `name` may be joined to a folder: not empty, not a host path, no "::", ".." or
// leading ":".  Otherwise 0, after saying why.
long name_stays_in_folderX(const char* name);

FILE* fopenX(const char* path, const char* mode);
// A file number 0..19, or -1 when no form opened or all 20 slots are taken.
long openfileX(const char* path, long flags, const char* folder, OSType type);
long readX(long file, void* buffer, long count);
long writeX(long file, const void* buffer, long count);
// origin -1: from the start, 0: from the end, 1: from the mark.  Returns the mark before the
// move, or -1 when the file number or the move is bad.
long lseekX(long file, long offset, long origin);
long closeX(long file);
// Closes the file without keeping what was written: a file opened to be replaced (0x400) is
// dropped and the old one stays as it was; any other file is closed as closeX closes it.
long abandon_fileX(long file);
long file_existsX(const char* base, const char* folder, const char* name);
// The host file a read of the program path would open (the user's copy first), or nothing when
// there is none or the path leaves its folder.
std::optional<std::filesystem::path> existing_host_file(const char* path);
// The host file a write of the program path goes to, its folder made when missing (a host path
// as it stands); nothing when the path leaves its folder or the folder cannot be made.
std::optional<std::filesystem::path> write_host_file(const char* path);
// Where a file dialog for the program folder `folder` ("data2:movies:") starts: saving, the
// user's copy of it (made when missing); opening, the user's copy when it exists, else the
// program folder's.  Nothing when there is none or the path leaves its folder.
std::optional<std::filesystem::path> dialog_host_folder(const char* folder, bool saving);
// Deletes the file the program wrote at `path`: a host path, or a program path in the user's
// folder, never the program folder's own files.  Nothing when there is none.
void delete_fileX(const char* path);
