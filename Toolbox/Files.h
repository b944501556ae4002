// File Manager basics of the stand-in over std::filesystem: file specifications (volume,
// folder id, name), colon paths, the preferences folder, catalogue look-ups of folders, and
// atomic replacement of a file.  Used by the Resource Manager and the host layer.
//
// The host has one volume, reference number -1, named "Root", whose root folder (id 2) is
// the file system's "/".  Colon paths: "Root:home:anna:x" is a full path; ":data2:x" and a
// bare "x" are relative to a folder (volume 0 with folder 0 means the default folder, which
// main sets to the program folder).  Parent steps ("::"), and the names "." and ".." or names
// holding '/' are refused (bdNamErr): a colon path never climbs out of its folder.
// Names inside the program are Mac Roman; they are converted to UTF-8 at the host's edge.
#pragma once

#include "Types.h"

#include <filesystem>
#include <span>
#include <string_view>

struct FSSpec {
    short vRefNum;
    long parID;
    Str63 name;
};
using FSSpecPtr = FSSpec*;

// Finder information.  Linux keeps no file types or creators: FSpGetFInfo derives the type
// from the name's extension (table in Files.cpp) and reports the creator '????'.
struct FInfo {
    OSType fdType;
    OSType fdCreator;
    UInt16 fdFlags;
    Point fdLocation;
    short fdFldr;
};

// Catalogue look-up of one item (PBGetCatInfoSync).  ioFDirIndex -1: the folder ioDrDirID
// itself; 0: the item named *ioNamePtr inside folder ioDrDirID.  Enumeration by a positive
// index is not offered (paramErr).
struct CInfoPBRec {
    StringPtr ioNamePtr;  // in (index 0): the name; out (index -1): the folder's name, if given
    short ioVRefNum;
    OSErr ioResult;
    short ioFDirIndex;
    SInt8 ioFlAttrib;  // out: kioFlAttribDirMask for a folder
    long ioDrDirID;    // in: the folder; out: the item's own id when it is a folder
    long ioDrParID;    // out: the id of the folder that holds the item
    long ioFlLgLen;    // out: a file's length in bytes
};
using CInfoPBPtr = CInfoPBRec*;

using ScriptCode = short;
constexpr ScriptCode smSystemScript = -1;

constexpr short kVolumeRefNum = -1;
constexpr long fsRtParID = 1;
constexpr long fsRtDirID = 2;
constexpr SInt8 kioFlAttribDirMask = 0x10;

constexpr SInt8 fsCurPerm = 0;
constexpr SInt8 fsRdPerm = 1;
constexpr SInt8 fsWrPerm = 2;
constexpr SInt8 fsRdWrPerm = 3;
constexpr SInt8 fsRdWrShPerm = 4;

constexpr short kOnSystemDisk = -32768;
constexpr OSType kPreferencesFolderType = FourCC("pref");
constexpr Boolean kCreateFolder = kTrue;
constexpr Boolean kDontCreateFolder = kFalse;

// Makes the FSSpec of `fileName` (a name or colon path, length-prefixed) in folder
// dirID of volume vRefNum.  noErr when the item exists; fnfErr when only the last name is
// missing (the FSSpec is still made); dirNFErr when a folder on the way is missing;
// nsvErr for an unknown volume; bdNamErr for a refused name or a last name over 63 bytes.
OSErr FSMakeFSSpec(short vRefNum, long dirID, ConstStr255Param fileName, FSSpec* spec);

// The preferences folder ('pref'): $XDG_CONFIG_HOME/vantrel, else $HOME/.config/vantrel.  It
// stands for a folder the system always has, so it is made when missing whatever createFolder
// says.  Other folder types give fnfErr.
OSErr FindFolder(short vRefNum, OSType folderType, Boolean createFolder, short* foundVRefNum, long* foundDirID);

OSErr FSpGetFInfo(const FSSpec* spec, FInfo* info);

OSErr PBGetCatInfoSync(CInfoPBPtr pb);

// The folder that volume 0 and folder 0 stand for; the working folder until set.
void SetDefaultFolder(const std::filesystem::path& folder);
std::filesystem::path DefaultFolder();

// Host paths of FSSpecs and back.  FSSpecToPath checks the names but not existence;
// PathToFSSpec reports fnfErr for a missing item (the FSSpec is still made).
OSErr FSSpecToPath(const FSSpec& spec, std::filesystem::path& path);
OSErr PathToFSSpec(const std::filesystem::path& path, FSSpec* spec);

// The host path of a colon path (Mac Roman), relative paths taken from the default folder.
// No existence check and no limit on the last name's length.
OSErr HostPathFromColonPath(std::string_view colonPath, std::filesystem::path& path);

// Every write that replaces a file goes through these two calls, so that a failed or killed
// write leaves the old file as it was and the next write clears away what a killed one left.
// The start: removes the temporary files that killed writes of `path` left behind, then creates
// a new, empty temporary file for reading and writing beside it (".NAME.tmp.PID.SERIAL"); its
// descriptor, or -1 with errno set.
int BeginReplacingWrite(const std::filesystem::path& path, std::filesystem::path* temporary);
// The end: when `keep`, flushes and closes `fd` and renames the temporary over `path`; otherwise,
// or when a step fails, closes `fd` and removes the temporary.  noErr, or the failed step's error
// (ioErr when `keep` was false).
OSErr EndReplacingWrite(int fd, const std::filesystem::path& temporary, const std::filesystem::path& path, bool keep);
// Replaces the file with `bytes` through a replacing write.
OSErr WriteFileAtomically(const std::filesystem::path& path, std::span<const UInt8> bytes);
// Moves what stands at `path` (a damaged file, a folder) to the first free name of NAME.damaged,
// NAME.damaged.2 ... NAME.damaged.9; that name, or empty when nothing stands there or it cannot
// be moved.
std::filesystem::path SetAsideDamagedFile(const std::filesystem::path& path);
// Removes the temporary files that replacing writes of the file left behind when their process
// was killed (those of running processes stay); the number removed.
int RemoveLeftoverTemporaries(const std::filesystem::path& path);
