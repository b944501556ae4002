// The list windows.  No globals.
#include "WindowSystem/LISTWINX.h"

#include "MacSrc/MYUTILS.h"
#include "MacSrc/STUBS_CONTROLS.h"
#include "MacSrc/STUBS_EVENTS.h"
#include "Toolbox/Memory.h"
#include "Toolbox/Resources.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/GUIMISCX_LISTS.h"
#include "WindowSystem/MAKEWINX.h"

#include <cstring>
#include <string>

namespace {

constexpr short kOkItem = 1;
constexpr short kPopupItem = 3;
constexpr short kExtraEntriesBase = 128;  // 'EgPl' 128 + list
constexpr long kExtraRecordSize = 64;
constexpr long kExtraTextOffset = 23;

void append_entry(MenuHandle menu, std::string_view text)
{
    static const unsigned char kPlaceholder[] = "\x01 ";
    AppendMenu(menu, kPlaceholder);
    Str255 item{};
    item[0] = UInt8(std::min<size_t>(text.size(), 255));
    std::memcpy(item + 1, text.data(), item[0]);
    SetMenuItemText(menu, CountMenuItems(menu), item);
}

// The texts of 'EgPl' 128 + list: 64-byte records whose text starts at byte 23.
void append_extra_entries(MenuHandle menu, long list)
{
    Handle extras = GetResource(FourCC("EgPl"), short(kExtraEntriesBase + list));
    if (!extras)
        return;
    long size = GetHandleSize(extras);
    for (long at = 0; at + kExtraRecordSize <= size; at += kExtraRecordSize) {
        const char* text = *extras + at + kExtraTextOffset;
        append_entry(menu, std::string_view(text, strnlen(text, size_t(kExtraRecordSize - kExtraTextOffset))));
    }
    ReleaseResource(extras);
}

}  // namespace

long open_listviewX(State_str* state, long n, long parent, long list,
                    long (*action)(State_str* state, long window, char* text, long flags), long flags,
                    const char* title)
{
    if (win_open(n)) {
        activate_windowX(n);
        return -1;
    }
    if (windows_str* record = window_record(n)) {
        record->topic = short(list);
        record->action = action;
    }
    return open_windowX(state, n, parent, flags, title);
}

void load_listviewX(long n, long list, long, long)
{
    if (list < 0) {
        if (gCenterOtherMenu)
            DisposeMenu(gCenterOtherMenu);
        gCenterOtherMenu = nullptr;
        return;
    }
    windows_str* record = window_record(n);
    if (!win_open(n) || !record->dialog)
        return;
    SetPort(GetDialogPort(record->dialog));
    if (gCenterOtherMenu) {
        for (short item = CountMenuItems(gCenterOtherMenu); item > 0; --item)
            DeleteMenuItem(gCenterOtherMenu, item);
    } else {
        static const unsigned char kNoTitle[] = "";
        gCenterOtherMenu = NewMenu(kCenterOtherMenu, kNoTitle);
    }
    if (!gCenterOtherMenu)
        return;
    gCenterOtherMenuChoice = 1;
    gDrawCenterOtherPopupRD = DrawCenterOtherPopup;
    SetUserItem(record->dialog, kPopupItem, DrawCenterOtherPopup);
    for (Text_link_str* link = list < kListViews ? Lv_list[list] : nullptr; link; link = link->next)
        if (link->text)
            append_entry(gCenterOtherMenu, link->text);
    if (curEvent.modifiers & optionKey)
        append_extra_entries(gCenterOtherMenu, list);
}

void build_list_windowX(State_str*, long n)
{
    windows_str* record = window_record(n);
    if (!record || !record->dialog)
        return;
    DrawCenterOtherPopup(record->dialog, kPopupItem);
    OutlineButton(record->dialog, kOkItem);
}

void close_list_window(State_str*, long) { load_listviewX(0, -1, 3900, 7); }
