// File dialogs of the stand-in: our own open and save dialogs (layouts 'DLOG' 30000 and 30001
// in Resources/toolbox.r) over the host's folders.  They show one folder at a time, folders
// first (marked with a trailing "/"), then the files the type list or the filter procedure
// lets through; hidden files and names Mac Roman cannot spell are left out.  A double click
// (or the default button) opens a folder or chooses a file; "Up" goes to the enclosing
// folder.  Each dialog starts in the folder given, else in the one a file dialog showed last,
// else in the default folder.  One file is chosen at a time; there are no previews and no
// type pop-up, so those option flags change nothing.
//
// A dialog that ran returns noErr: reply->validRecord tells a choice (the file's
// specification in reply->selection) from a cancel (reply left invalid).  Saving over an
// existing file first asks whether to replace it ('DLOG' 30002, Cancel being the default);
// replacing sets reply->replacing, and the file itself is left for the program to write.
// Other results: paramErr for a null reply, resNotFound when a layout is missing.
#pragma once

#include "Events.h"
#include "Files.h"
#include "Windows.h"

constexpr short kNavOpenDialogID = 30000;
constexpr short kNavSaveDialogID = 30001;
constexpr short kNavReplaceDialogID = 30002;

constexpr UInt32 kNavDefaultNavDlogOptions = 0xE4;
enum : UInt32 {
    kNavAllowPreviews = 0x40,
    kNavAllowMultipleFiles = 0x80,
};

struct NavDialogOptions {
    UInt16 version;
    UInt32 dialogOptionFlags;
    Point location;      // accepted; the dialogs are centred
    Str255 clientName;   // the window's title (empty: "Open" or "Save")
    Str255 windowTitle;  // when not empty, the title instead of clientName
    Str255 actionButtonLabel;
    Str255 cancelButtonLabel;
    Str255 savedFileName;  // the name proposed by the save dialog
    Str255 message;        // the prompt shown above the folder
    UInt32 preferenceKey;
    Handle popupExtension;
};
OSErr NavGetDefaultDialogOptions(NavDialogOptions* dialogOptions);

constexpr int kNavTypeListMax = 8;
struct NavTypeList {
    OSType componentSignature;
    short reserved;
    short osTypeCount;  // 0 or less: every file
    OSType osType[kNavTypeListMax];
};
using NavTypeListPtr = NavTypeList*;
using NavTypeListHandle = NavTypeList**;

struct NavReplyRecord {
    UInt16 version;
    Boolean validRecord;  // a file was chosen
    Boolean replacing;    // saving: the user chose to replace an existing file
    Boolean isStationery;
    Boolean translationNeeded;
    long selectionCount;  // 1 with a choice
    FSSpec selection;     // the chosen file (saving: it may not exist yet)
    OSType fileType;      // opening: the chosen file's type (FSpGetFInfo)
};
OSErr NavDisposeReply(NavReplyRecord* reply);

// The event procedure hears of the events the dialog passes back while it runs: update and
// activate events of the program's other windows (kNavCBEvent), so it can redraw them.
using NavEventCallbackMessage = SInt32;
constexpr NavEventCallbackMessage kNavCBEvent = 0;
struct NavEventDataInfo {
    EventRecord* event;
};
struct NavEventData {
    NavEventDataInfo eventDataParms;
    short itemHit;
};
struct NavCBRec {
    UInt16 version;
    WindowPtr window;  // the file dialog's window
    NavEventData eventData;
};
using NavCBRecPtr = NavCBRec*;
using NavEventProcPtr = void (*)(NavEventCallbackMessage callBackSelector, NavCBRecPtr callBackParms, void* callBackUD);
using NavEventUPP = NavEventProcPtr;

// The object filter decides, for each file and folder of the folder shown, whether it is
// listed (it replaces the type list).
constexpr OSType typeFSS = FourCC("fss ");
struct NavObjectItem {
    OSType descriptorType;  // typeFSS
    FSSpec spec;
};
struct NavFileOrFolderInfo {
    UInt16 version;
    Boolean isFolder;
    Boolean visible;
    FInfo finderInfo;  // files only
};
using NavFilterModes = short;
constexpr NavFilterModes kNavFilteringBrowserList = 0;
using NavObjectFilterProcPtr = Boolean (*)(NavObjectItem* theItem, void* info, void* callBackUD,
                                           NavFilterModes filterMode);
using NavObjectFilterUPP = NavObjectFilterProcPtr;

// defaultLocation: a folder to start in, or null.  previewProc is accepted and not used.
OSErr NavGetFile(const FSSpec* defaultLocation, NavReplyRecord* reply, const NavDialogOptions* dialogOptions,
                 NavEventUPP eventProc, void* previewProc, NavObjectFilterUPP filterProc, NavTypeListHandle typeList,
                 void* callBackUD);
// fileType and fileCreator are accepted (Linux keeps neither).
OSErr NavPutFile(const FSSpec* defaultLocation, NavReplyRecord* reply, const NavDialogOptions* dialogOptions,
                 NavEventUPP eventProc, OSType fileType, OSType fileCreator, void* callBackUD);
