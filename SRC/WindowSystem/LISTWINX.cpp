// The list windows.  No globals.
#include "WindowSystem/LISTWINX.h"

#include "Catalogues/STATE.h"
#include "MacSrc/STUBS_CONTROLS.h"
#include "MacSrc/STUBS_EVENTS.h"
#include "Toolbox/Memory.h"
#include "Toolbox/Resources.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/GUIMISCX_LISTS.h"
#include "WindowSystem/MAKEWINX.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Runs the windows that offer one list's entries in a pop-up. open_listviewX records the list
// number and the action, load_listviewX fills the single shared menu gCenterOtherMenu, and
// process_list_window collects the chosen text and hands it to the action through call_action.
// Because the menu and the selection buffer exist once, filling the pop-up for one list window
// replaces the entries of another. Closing disposes of the menu by way of load_listviewX with a
// negative list.
constexpr short kOkItem = 1;
constexpr short kPopupItem = 3;
constexpr short kExtraEntriesBase = 128;  // 'EgPl' 128 + list
constexpr long kExtraRecordSize = 64;
constexpr long kExtraTextOffset = 23;
constexpr long kSelectionLength = 50;
constexpr short kComboItem = 3900;
constexpr short kSelectionSub = 3;
// While this flag is set in the state, a double click after a selection keeps its own gadget and
// does not close the window.
constexpr Flag_bit kNoDoubleClickClose{6, 0x0400};

// The texts of 'EgPl' 128 + list: 64-byte records whose text starts at byte 23.
void append_extra_entries(MenuHandle menu, long list)
{
    Handle extras = GetResource(FourCC("EgPl"), short(kExtraEntriesBase + list));
    if (!extras)
        return;
    long size = GetHandleSize(extras);
    // Only whole records are read: a 150-byte resource gives the records at 0 and 64, and the last
    // 22 bytes are skipped.
    for (long at = 0; at + kExtraRecordSize <= size; at += kExtraRecordSize) {
        const char* text = *extras + at + kExtraTextOffset;
        // The length is capped at 64 - 23 = 41 bytes, so a text that fills its field without a
        // terminator does not run into the next record.
        append_popup_item(menu, std::string_view(text, strnlen(text, size_t(kExtraRecordSize - kExtraTextOffset))));
    }
    ReleaseResource(extras);
}

void call_action(State_str* state, long n, char* selection)
{
    windows_str* record = window_record(n);
    if (record && record->action)
        record->action(state, n, selection, 0);
}

// The gadget a message stands for: a close request and a double click that directly follows a
// list selection are the close box.
short gadget_of(State_str* state, const Message_str& message, bool after_selection)
{
    if (message.type == message_kind::window && message.sub == kCloseRequest)
        return kCloseBoxGadget;
    bool double_click =
        message.type == message_kind::mouse && message.sub == kButtonEvent && message.clicks == kDoubleClick;
    if (double_click && after_selection && !flag_on(state->flags, kNoDoubleClickClose))
        return kCloseBoxGadget;
    return message.gadget;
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
    // An already open window has returned by now, so its list and action stay as they were.
    if (windows_str* record = window_record(n)) {
        record->topic = short(list);
        record->action = action;
    }
    return open_windowX(state, n, parent, flags, title);
}

void load_listviewX(long n, long list, long, long)
{
    // This case comes before the window is looked up, so disposal works with any n. The global
    // must become null, or the next fill would try to empty a disposed menu.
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
    gCenterOtherMenu = emptied_or_new_popup(gCenterOtherMenu, kCenterOtherMenu);
    if (!gCenterOtherMenu)
        return;
    gCenterOtherMenuChoice = 1;
    gDrawCenterOtherPopupRD = DrawCenterOtherPopup;
    SetUserItem(record->dialog, kPopupItem, DrawCenterOtherPopup);
    // Links without a text get no entry, so menu positions can run behind link positions: if the
    // second of three links has none, the third becomes entry 2.
    for (Text_link_str* link = list < kListViews ? Lv_list[list] : nullptr; link; link = link->next)
        if (link->text)
            append_popup_item(gCenterOtherMenu, link->text);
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

void close_list_window(State_str*, long)
{
    // Only the negative list matters here; the other arguments go unused on that path.
    load_listviewX(0, -1, 3900, 7);
}

long process_list_window(State_str* state, Message_str* message, long n)
{
    // Both outlive the call because choosing an entry and pressing OK arrive as separate messages.
    static char selection[kSelectionLength + 1];
    static bool after_selection = false;
    process_common_messages(state, message, n);
    if (message->type == message_kind::value_changed)
        get_combo_box_selectionX(n, kComboItem, selection);
    short gadget = gadget_of(state, *message, after_selection);
    // Updated only after gadget_of has used the old value, so the flag describes the previous
    // message; one unrelated message in between stops a double click from closing.
    after_selection = message->gadget == kListSelectionGadget && message->sub == kSelectionSub;
    switch (gadget) {
    case 1:
        call_action(state, n, selection);
        // Cleared so that a second OK without a new choice passes an empty text.
        selection[0] = 0;
        break;
    case 2: call_action(state, n, selection); break;
    case kCloseBoxGadget:
        close_windowX(state, n, kCloseSkipRedraw | 1);
        selection[0] = 0;
        break;
    case kListSelectionGadget:
        std::snprintf(selection, sizeof selection, "%.*s", int(kSelectionLength), message->text);
        if (message->sub == kSelectionSub)
            call_action(state, n, selection);
        break;
    default: break;
    }
    return 1;
}
