// The open and save dialogs run from a parameter block.  No globals.
#include "MacSrc/STUBS_FILEDLG.h"

#include "MacSrc/MYUTILS.h"
#include "Toolbox/Memory.h"
#include "Toolbox/QDOffscreen.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr UInt32 kOptionsLess = 3;

// The drawing port and device of before, made current again at the end of a dialog.
class Saved_port {
public:
    // Capturing in the constructor and restoring in the destructor means every return after the
    // declaration puts the port back, error returns included. Copying is deleted because a copy
    // would restore the port a second time.
    Saved_port() { GetGWorld(&port_, &device_); }
    ~Saved_port() { SetGWorld(port_, device_); }
    Saved_port(const Saved_port&) = delete;
    Saved_port& operator=(const Saved_port&) = delete;

private:
    CGrafPtr port_ = nullptr;
    GDHandle device_ = nullptr;
};

NavDialogOptions dialog_options(const NavParamBlock& block, ConstStr255Param message)
{
    NavDialogOptions options;
    NavGetDefaultDialogOptions(&options);
    options.dialogOptionFlags -= kOptionsLess;
    // The length byte is capped at the 63 characters a Str63 can hold, so a title whose first byte
    // says 200 copies 63 and never reads past the field.
    UInt8 title_length = std::min<UInt8>(block.title[0], sizeof block.title - 1);
    options.clientName[0] = title_length;
    std::memcpy(options.clientName + 1, block.title + 1, title_length);
    if (message)
        CopyPstr(message, options.message);
    else
        options.message[0] = 0;
    return options;
}

const FSSpec* start_of(const NavParamBlock& block)
{
    // The result points into the caller's block, so the block must outlive the dialog call. An
    // empty folder name gives null, which names no starting place.
    return block.start_folder.name[0] ? &block.start_folder : nullptr;
}

NavTypeListHandle new_type_list(const NavParamBlock& block)
{
    // The caller owns the handle and must dispose of it. Null means the allocation failed, and the
    // dialog then runs without a type list.
    auto list = reinterpret_cast<NavTypeListHandle>(NewHandleClear(sizeof(NavTypeList)));
    if (!list)
        return nullptr;
    // A type_count of 12 is cut to 8, the length of the block's array. The caller has already
    // ruled out zero and negative counts.
    short count = std::min<short>(block.type_count, kNavBlockTypes);
    (**list).componentSignature = block.creator;
    (**list).osTypeCount = count;
    std::copy(block.types, block.types + count, (**list).osType);
    // The lock keeps the list from moving in memory while the dialog runs.
    HLock(reinterpret_cast<Handle>(list));
    return list;
}

}  // namespace

OSErr NavigationGetFile(NavParamBlock* block, ConstStr255Param message)
{
    if (!block)
        return paramErr;
    Saved_port saved;
    NavDialogOptions options = dialog_options(*block, message);
    if (block->previews == 0)
        options.dialogOptionFlags -= kNavAllowPreviews;
    NavTypeListHandle types = nullptr;
    // A filter routine takes precedence: with one set, no type list is built, even if the block
    // holds types.
    if (!block->filter_routine && block->type_count > 0)
        types = new_type_list(*block);
    NavReplyRecord reply{};
    // The block goes along as the user data, which is how both callbacks find their routines
    // again.
    OSErr status = NavGetFile(start_of(*block), &reply, &options, block->event_routine ? NavEventProc : nullptr,
                              nullptr, block->filter_routine ? NavFilterProc : nullptr, types, block);
    if (status == noErr && reply.validRecord) {
        block->file = reply.selection;
        FInfo info{};
        // When the file's information can't be read, chosen_type keeps its old value although the
        // file itself is set.
        if (FSpGetFInfo(&reply.selection, &info) == noErr)
            block->chosen_type = info.fdType;
        // The reply is disposed of only after everything needed has been copied out of it.
        NavDisposeReply(&reply);
    }
    if (types)
        DisposeHandle(reinterpret_cast<Handle>(types));
    return status;
}

OSErr NavigationPutFile(NavParamBlock* block, ConstStr255Param message, ConstStr255Param default_name)
{
    if (!block)
        return paramErr;
    Saved_port saved;
    NavDialogOptions options = dialog_options(*block, message);
    if (default_name)
        CopyPstr(default_name, options.savedFileName);
    NavReplyRecord reply{};
    OSErr status = NavPutFile(start_of(*block), &reply, &options, block->event_routine ? NavEventProc : nullptr,
                              block->save_type, block->creator, block);
    if (status == noErr && reply.validRecord) {
        block->file = reply.selection;
        block->replacing = reply.replacing ? 1 : 0;
        NavDisposeReply(&reply);
    }
    return status;
}

void NavEventProc(NavEventCallbackMessage selector, NavCBRecPtr callback_record, void* block)
{
    auto* params = static_cast<NavParamBlock*>(block);
    // Events are passed on only when the block, its routine and the callback record all exist;
    // other selectors are dropped.
    if (selector == kNavCBEvent && params && params->event_routine && callback_record)
        params->event_routine(callback_record->eventData.eventDataParms.event, callback_record);
}

Boolean NavFilterProc(NavObjectItem* item, void* info, void* block, NavFilterModes)
{
    // True keeps an item in the list. Whatever is not a file specification stays, as do folders
    // below, so the user can still walk through the disk; only real files reach the block's
    // filter.
    if (!item || item->descriptorType != typeFSS)
        return kTrue;
    if (info && static_cast<NavFileOrFolderInfo*>(info)->isFolder)
        return kTrue;
    auto* params = static_cast<NavParamBlock*>(block);
    if (!params || !params->filter_routine)
        return kTrue;
    return params->filter_routine(&item->spec) ? kTrue : kFalse;
}
