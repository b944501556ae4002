// The host's file dialogs: the caller fills a parameter block (title, creator, type list or
// filter, event routine), NavigationGetFile and NavigationPutFile run the stand-in's open and
// save dialogs with it and hand the chosen file back in the same block.  No globals.  Called by
// the core's file-name dialogs.
#pragma once

#include "Toolbox/Navigation.h"

struct NavParamBlock;

// Hears of every event the dialog passes back while it runs (so the program's own windows can
// be redrawn).
using Nav_event_routine = void (*)(EventRecord* event, NavCBRecPtr callback_record);
// Decides for each file whether it is listed.
using Nav_filter_routine = bool (*)(const FSSpec* file);

constexpr int kNavBlockTypes = 8;

// The parameter block, its fields in their order.
struct NavParamBlock {
    Str63 title;     // the dialog's client name, length-prefixed
    OSType creator;  // opening: the type list's signature; saving: the new file's creator
    Nav_event_routine event_routine;
    FSSpec file;                        // out: the chosen file
    UInt8 previews;                     // 1 to offer previews when opening
    SInt16 type_count;                  // 0 or less: no type list
    OSType types[kNavBlockTypes];       // the file types that may be opened
    Nav_filter_routine filter_routine;  // when set, it decides instead of the type list
    OSType chosen_type;                 // out, opening: the chosen file's type
    OSType save_type;                   // saving: the new file's type
    UInt8 replacing;                    // out, saving: 1 when the user chose to replace a file
    FSSpec start_folder;                // the folder the dialog starts in, when its name is not empty
};

// Runs the open dialog with the optional length-prefixed prompt: 0 when it ran (the block's
// file and chosen type are set when a file was chosen, left as they were on a cancel), else the
// dialog's error.
OSErr NavigationGetFile(NavParamBlock* block, ConstStr255Param message);
// Runs the save dialog proposing `default_name`: 0 when it ran (the block's file and replacing
// flag are set when the user confirmed), else the dialog's error.
OSErr NavigationPutFile(NavParamBlock* block, ConstStr255Param message, ConstStr255Param default_name);

// The callbacks the dialogs are given: event callbacks (selector 0) go to the block's event
// routine; the filter lists what is no file or is a folder, and asks the block's filter routine
// about each file.
void NavEventProc(NavEventCallbackMessage selector, NavCBRecPtr callback_record, void* block);
Boolean NavFilterProc(NavObjectItem* item, void* info, void* block, NavFilterModes mode);
