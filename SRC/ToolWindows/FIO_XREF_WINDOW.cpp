// Window 93, the loader of the file cross-reference lists, and the cross-reference dialog (see
// FIO_XREF_WINDOW.h).  Owns Xref_id, Xref_title, Xref_stub, Event_flags and xrefListHdl.
#include "ToolWindows/FIO_XREF_WINDOW.h"

#include "Catalogues/FIO_ORBITS.h"
#include "Catalogues/FIO_XREF.h"
#include "Catalogues/INIT_MESSAGES.h"
#include "Catalogues/Search.h"
#include "Help/HELP.h"
#include "MacSrc/MYUTILS.h"
#include "MacSrc/STUBS_CONTROLS.h"
#include "MacSrc/STUBS_MODALS.h"
#include "SkyDisplay/GeneralObjects.h"
#include "SkyDisplay/STARWIN.h"
#include "SkyDisplay/SearchCentring.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/ERRORX.h"
#include "WindowSystem/FIO_STATE_WINDOWS.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/MISC_UTL.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

// Shows a cross-reference list in a list box and loads, deletes or registers its entries. The row
// number is the one link between box and list: the box is filled in list order, and a selected row
// is turned back into an entry by its position, so the box has to be refilled whenever the list
// changes. Xref_id tells the window's message handler which list it is working on. xrefListHdl is
// made on the first fill, reused by later ones and set to null when it is disposed of.
long Xref_id = 0;
const char* Xref_title = nullptr;
char Xref_stub[kXrefStubChars + 1] = {};
long Event_flags = 0;
ListHandle xrefListHdl = nullptr;

namespace {

constexpr short kListItem = 5;
constexpr int kTitleLine = 192;
constexpr int kDeleteQuestion = 325;
constexpr int kNotLoaded = 334;
constexpr int kPathSize = 256;
constexpr int kOpenEventTitle = 286;

enum Loader_item : short { kLoad = 1, kCancel = 2, kHelp = 3, kDelete = 4 };

// The row selected in the list box of window `window`, from 0; -1 when none.
long selected_row(long window)
{
    return get_listbox_selectionX(window, kListItem, nullptr);
}

// The user's own copy of the file: the one a delete may remove.
void delete_users_file(const std::string& path)
{
    // The path is turned into a host path first; without one nothing is removed.
    const std::optional<std::filesystem::path> file = write_host_file(path.c_str());
    std::error_code ignored;
    // The error_code forms do not throw, so a file that is missing or cannot be removed is passed
    // over and the caller still takes the entry out of the list.
    if (file && std::filesystem::is_regular_file(*file, ignored))
        std::filesystem::remove(*file, ignored);
}

}  // namespace

File_xref_str* selected_xref(long window, long id)
{
    const long row = selected_row(window);
    return row < 0 ? nullptr : get_xref(row, id);
}

long install_xref_file(State_str* state, char* stub, const char* title, long id)
{
    // A null stub ends here as well, before strip_ext would write to it.
    dNode* list = stub ? loaded_xref_list(id) : nullptr;
    if (!list)
        return 0;
    // The entry must hold the bare stub, because loading and deleting append .orb or .sta to it
    // themselves.
    strip_ext(stub);
    if (!add_xref_entry(list, stub, title))
        return 0;
    // The entry is in the list by now, so the box is refilled even when the write fails; the
    // result speaks of the write alone.
    const long written = write_xref_file(xref_list_path(id).c_str(), id);
    load_xref_into_listboxX(state, win::file_xref, id);
    return written;
}

long open_xref_window(State_str* state, long window, long id, long flags)
{
    // Kept for process_xref_selection, which runs later from the window's messages and has no
    // flags argument of its own.
    if (id == kXrefEvents)
        Event_flags = flags;
    if (!read_xref_list(id))
        return 0;
    // Set before the window opens, since the window's handler takes the list id from here. The
    // result is 1 once the list was read, even if the window did not open.
    Xref_id = id;
    if (open_windowX(state, window, win::sky, 2, message_line(kTitleLine)))
        load_xref_into_listboxX(state, window, id);
    return 1;
}

void load_xref_into_listboxX(State_str*, long window, long id)
{
    DialogPtr dialog = win_open(window) ? window_dialog(window) : nullptr;
    if (!dialog)
        return;
    // One list box serves repeated fills: the first call makes it, with the list font set just for
    // that time, and later calls empty it.
    if (!xrefListHdl) {
        SetListFont(GetDialogPort(dialog));
        xrefListHdl = Vert1List(dialog, kListItem);
        RestoreFont();
    } else {
        // A row count of 0 tells the List Manager to delete every row.
        LDelRow(0, 0, xrefListHdl);
    }
    if (!xrefListHdl)
        return;
    // Rows are added in the order of the chain, which keeps row n equal to get_xref(n, id).
    for (File_xref_str* entry = get_xref(0, id); entry; entry = entry->next) {
        Str255 row{};
        Copy2Pstr(entry->title, row);
        AddToList(row, xrefListHdl);
    }
    // An empty list has no row to select, so selected_row then gives -1.
    if (get_xref(0, id))
        LSetSelect(true, Cell{0, 0}, xrefListHdl);
}

char* get_xref_file_nameX(const char* title, const char* folder, char* path, const char* extension, long id)
{
    // The dialog takes no arguments, so the list, the title and the cleared stub are set in
    // globals before it runs.
    Xref_id = id;
    Xref_title = title;
    Xref_stub[0] = 0;
    if (XREFDialogBox() != 1)
        return nullptr;
    // A null folder or extension counts as empty: folder ":a:", stub "b" and extension ".orb" give
    // ":a:b.orb". Longer results are cut to 255 characters. The returned stub is the shared
    // buffer, which the next call clears.
    if (path)
        std::snprintf(path, kPathSize, "%s%s%s", folder ? folder : "", Xref_stub, extension ? extension : "");
    return Xref_stub;
}

long process_xref_selection(State_str* state, long window, long id)
{
    File_xref_str* entry = selected_xref(window, id);
    if (!entry)
        return -1;
    if (id == kXrefEvents) {
        const std::string path = std::string(xref_object_folder(id)) + entry->stub + ".sta";
        // Bit 1 of the flags given to open_xref_window decides whether the time is kept when the
        // event is loaded.
        const long flags = kLoadReportMissing | ((Event_flags & 1) ? kLoadKeepTime : 0);
        return load_state(state, path.c_str(), flags);
    }
    // Spacecraft skip the load and go straight to the centring. For the others a failed load is
    // reported, but the centring by title is still tried.
    if (id != kXrefSpacecraft) {
        const std::string file = std::string(entry->stub) + ".orb";
        if (!load_or_find_ss_object(state, xref_object_folder(id), file.c_str())) {
            const std::string text = std::string(entry->title) + " " + message_line(kNotLoaded);
            error_requesterX(state, text.c_str(), nullptr, kRequesterOkOnly, window);
        }
    }
    const long centred = center_object(state, 0, entry->title, kCenterRedraw | kCenterMark | kCenterSilent);
    // A centring result of 0 gets its redraw here instead of through kCenterRedraw.
    if (centred == 0)
        refresh_display(state);
    return centred;
}

long delete_xref_object(State_str* state, long window, long id)
{
    // The stub becomes part of a path to delete, so an entry whose stub could lead out of the
    // folder is refused whole: neither file nor entry is removed.
    File_xref_str* entry = selected_xref(window, id);
    if (!entry || !name_stays_in_folderX(entry->stub))
        return 0;
    if (id == kXrefComets || id == kXrefAsteroids) {
        // The unloading and the file path need the entry's title and stub, so both come before the
        // entry is removed.
        unload_gen_ss_object(state, window, entry->title);
        delete_users_file(std::string(xref_object_folder(id)) + entry->stub + ".orb");
    } else if (id == kXrefEvents) {
        delete_users_file(std::string(xref_object_folder(id)) + entry->stub + ".sta");
    }
    // The box still shows the old list here, so its selected row still matches the entry's
    // position. The entry pointer must not be used after this line.
    remove_xref_entry(selected_row(window), id);
    write_xref_file(xref_list_path(id).c_str(), id);
    load_xref_into_listboxX(state, window, id);
    if (win_open(window) && xrefListHdl)
        DrawList(xrefListHdl, GetDialogPort(window_dialog(window)));
    return 1;
}

long xref_help_page(long id)
{
    if (id == kXrefSpacecraft)
        return 406;
    // The two event pages depend on gEventFlag: 286 gives page 205, any other value page 204.
    if (id == kXrefEvents)
        return gEventFlag == kOpenEventTitle ? 205 : 204;
    return 407;
}

void init_file_xref_window(State_str*, long) {}

void build_file_xref_window(State_str*, long window)
{
    DialogPtr dialog = window_dialog(window);
    if (!dialog || !win_open(window))
        return;
    UpdateDialogItems(dialog);
    DrawXREFList(dialog, kListItem);
    highlight_buttonX(window, kLoad);
}

void close_file_xref_window(State_str*, long)
{
    if (xrefListHdl)
        LDispose(xrefListHdl);
    // Null makes the next fill create a new box instead of emptying one that is gone.
    xrefListHdl = nullptr;
}

long process_file_xref_loader_window(State_str* state, Message_str* message, long window)
{
    if (process_window_basics(state, message, window, 0))
        return 1;
    if (message->type == message_kind::key && (message->gadget == kLoad || message->gadget == kCloseBoxGadget)) {
        close_windowX(state, window, 0);
        return 1;
    }
    if (message->type != message_kind::item)
        return 1;
    switch (message->gadget) {
    case kLoad:
        // The selection is read from the list box, so this must come before the close, which
        // disposes of it.
        process_xref_selection(state, window, Xref_id);
        close_windowX(state, window, 0);
        break;
    case kCancel: close_windowX(state, window, 0); break;
    case kHelp: show_helpX(int(xref_help_page(Xref_id)), 1, nullptr, 1); break;
    case kDelete:
        // The display is redrawn after a yes even if nothing was selected and so nothing was
        // deleted.
        if (yes_no_requesterX(state, message_line(kDeleteQuestion), nullptr, 0, win::sky)) {
            delete_xref_object(state, window, Xref_id);
            refresh_display(state);
        }
        break;
    default: break;
    }
    return 1;
}
