// Resource Manager of the stand-in: resource files in our own container (Resources/FORMAT.md)
// form a chain of open files, newest first.  GetResource and the other chain calls search from
// the current file down to the oldest; the Get1 and Count1 calls look at the current file only.
// Resources are Handles (Toolbox/Memory.h) that the Resource Manager owns until DetachResource
// or RemoveResource hands them to the caller.  ResError reports the last call.
//
// The program's own file and its patch files: OpenProgramResFile opens vantrel.rsrc of the
// program folder and OpenPatchResFiles the patch files patch0.res ... patch9.res beside it,
// read-only.  The patch files overlay the program's file: a chain search that starts at the
// program's file or at one of its patch files looks in the patch files first (the newest
// first), so UseResFile(program's file) keeps the patches in force.
#pragma once

#include "Files.h"
#include "Types.h"

#include <filesystem>
#include <span>

using StringHandle = StringPtr*;

// Attribute bits of a resource.
constexpr short resSysHeap = 64;
constexpr short resPurgeable = 32;
constexpr short resLocked = 16;
constexpr short resProtected = 8;
constexpr short resPreload = 4;
constexpr short resChanged = 2;

constexpr int kPatchResFileCount = 10;

Handle GetResource(ResType theType, short theID);
Handle Get1Resource(ResType theType, short theID);
Handle GetNamedResource(ResType theType, ConstStr255Param name);
// The index-th (from 1) resource of the type over the files searched.
Handle GetIndResource(ResType theType, short index);
Handle Get1IndResource(ResType theType, short index);
short CountResources(ResType theType);
short Count1Resources(ResType theType);

// String `index` (from 1) of 'STR#' list `strListID`; empty when the list or string is missing.
void GetIndString(Str255 theString, short strListID, short index);
// The 'STR ' resource `stringID`: one length-prefixed string.
StringHandle GetString(short stringID);

// Any of the outputs may be null.  The name is the resource's name, empty when it has none.
void GetResInfo(Handle theResource, short* theID, ResType* theType, Str255 name);
// The stored attribute bits, with resChanged while a change is not yet written.
short GetResAttrs(Handle theResource);

// Off: the Get calls return empty handles (only names and attributes are read); a later Get
// with loading on fills the same handle.
void SetResLoad(Boolean load);

// Disposes of a resource's handle; the resource stays in its file.  A changed resource that
// was not written is kept (resAttrErr), as DetachResource keeps it.
void ReleaseResource(Handle theResource);
void DetachResource(Handle theResource);

// Adds the handle to the current file as a new, changed resource (addResFailed when the file
// is read-only or already holds that type and id).
void AddResource(Handle theData, ResType theType, short theID, ConstStr255Param name);
// Takes the resource out of the current file; the handle becomes the caller's.
void RemoveResource(Handle theResource);
void ChangedResource(Handle theResource);
// Takes the changed resource's data into its file's contents; the file itself is rewritten
// by UpdateResFile or CloseResFile.
void WriteResource(Handle theResource);
// Rewrites the file, atomically, when anything in it changed.
void UpdateResFile(short refNum);

short CurResFile();
void UseResFile(short refNum);

// Open a resource file and make it the current file; -1 on failure (ResError: fnfErr,
// dirNFErr, permErr, or mapReadErr for a file that is truncated, corrupt or not a resource
// file).  Opening a file that is already open makes it current and returns its number.
short OpenResFile(ConstStr255Param fileName);
short HOpenResFile(short vRefNum, long dirID, ConstStr255Param fileName, SInt8 permission);
short FSpOpenResFile(const FSSpec* spec, SInt8 permission);
// Writes back what changed (atomically), disposes of the file's handles and takes the file out
// of the chain; when it was current, the next older file becomes current.
void CloseResFile(short refNum);
// Closes every open resource file, newest first, as CloseResFile does (the end of the run).
void CloseAllResFiles();
// Makes an empty resource file; dupFNErr when the file exists.  Linux keeps no creator and
// file type: both are accepted and not recorded.
void FSpCreateResFile(const FSSpec* spec, OSType creator, OSType fileType, ScriptCode scriptTag);

OSErr ResError();

// The bytes of a handle (empty for a null or empty one), for the decoders of resource data.
std::span<const UInt8> HandleBytes(Handle h);

// The name of the program's resource file in the program folder.
constexpr const char* kProgramResFileName = "vantrel.rsrc";
// Opens vantrel.rsrc of the program folder read-only and makes it current; -1 on failure.
short OpenProgramResFile(const std::filesystem::path& programFolder);
// Opens, read-only, each patch file "patch<n>.res" (n = 0 to 9) of the folder that exists, in
// that order, as an overlay of the program's file; refNums[n] gets its reference number, or -1
// when the file is absent or cannot be opened.  The last one opened becomes current.
void OpenPatchResFiles(const std::filesystem::path& folder, short refNums[kPatchResFileCount]);
