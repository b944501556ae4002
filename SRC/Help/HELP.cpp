// The help's entry points and page histories.  Owns the two histories and the last page and
// file each entry point resolved.
#include "Help/HELP.h"

#include "Catalogues/DamagedFiles.h"
#include "Catalogues/STATE.h"
#include "Help/HELP_PAGE.h"
#include "MacSrc/MYUTILS.h"
#include "MacSrc/MYUTILS_WRAPPERS.h"
#include "MacSrc/STUBS_WINDOWS.h"
#include "SkyDisplay/STARWIN_WINDOW.h"
#include "Toolbox/Memory.h"
#include "Toolbox/Resources.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_CURSORS.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"

#include <algorithm>

// Turns a request for a help page into an open window and keeps a browsing history for the help
// window and another for the pop-up. A request is resolved against the page shown last, its file
// is turned into a path and tested, the history is updated, and then the window is opened, filled
// and its buttons set. Both histories run through the same helpers by way of History, a bundle of
// references to one set of globals. The block of a history is made on first use, so code that
// reads one must allow for a null handle.
Handle gHelpHistory = nullptr;
std::int16_t gHelpHistoryCount = 0;
std::int16_t gThisHelpHistory = 0;
Handle gHelpPopupHistory = nullptr;
std::int16_t gHelpPopupHistoryCount = 0;
std::int16_t gThisHelpPopupHistory = 0;

namespace {

constexpr short kGoToField = 11;
constexpr short kBackItem = 5;
constexpr short kForwardItem = 7;
constexpr short kPopupBackItem = 3;
constexpr short kTextItem = 2;
constexpr short kScrollItem = 3;
constexpr short kNoScrollBar = -1;
constexpr int kPreviousPage = -2;
constexpr int kNextPage = -3;
constexpr short kLastFile = -1;
constexpr short kMainFile = 1;
constexpr int kVolumePrefix = 8;

// The page and file an entry point resolved last.
struct Last_shown {
    std::int16_t page = 0;
    std::int16_t file = 0;
};

Last_shown gLastHelp;
Last_shown gLastPopup;

// A history: its block, count and current index.
struct History {
    // References, so a helper that takes a const History& still changes the globals behind it.
    Handle& block;
    std::int16_t& count;
    std::int16_t& current;
    int size;
};

History help_history()
{
    return {gHelpHistory, gHelpHistoryCount, gThisHelpHistory, kHelpHistorySize};
}

History popup_history()
{
    return {gHelpPopupHistory, gHelpPopupHistoryCount, gThisHelpPopupHistory, kHelpPopupHistorySize};
}

// The pointer comes from dereferencing the handle, so fetch it again after anything that may move
// or replace the block. The block must exist.
HelpHistoryRec* records(const History& history)
{
    return reinterpret_cast<HelpHistoryRec*>(*history.block);
}

// The first match is the only one, because update_history removes an earlier entry of a page
// before it adds the page again.
int find_entry(const History& history, short file, short page)
{
    const HelpHistoryRec* entries = records(history);
    for (int i = 0; i < history.count; ++i)
        if (entries[i].file == file && entries[i].page == page)
            return i;
    return -1;
}

// Closes the gap and keeps `current` on the same entry when that entry lies behind the removed
// one. The caller must pass an index in use.
void remove_entry(const History& history, int index)
{
    HelpHistoryRec* entries = records(history);
    std::copy(entries + index + 1, entries + history.count, entries + index);
    --history.count;
    if (history.current > index)
        --history.current;
}

// A new entry goes to the end: the forward part is dropped first, an earlier entry of the same
// page and, when the history is full, the oldest entry are removed.  Without `add` the current
// entry only moves to the page, when it is there.
void update_history(const History& history, short file, short page, bool add)
{
    if (!history.block) {
        history.block = MyNewHandle(Size(sizeof(HelpHistoryRec)) * history.size, 0, __FILE__, __LINE__);
        if (!history.block)
            return;
        history.count = 0;
        history.current = 0;
    }
    // Moving along the history must not reorder it, so only the index changes; a page that is not
    // recorded leaves everything as it was.
    if (!add) {
        if (int found = find_entry(history, file, page); found >= 0)
            history.current = std::int16_t(found);
        return;
    }
    // With pages A B C D and B current, showing E cuts the list to A B and then gives A B E, with
    // E current.
    if (history.current < history.count - 1)
        history.count = std::int16_t(history.current + 1);
    if (int found = find_entry(history, file, page); found >= 0)
        remove_entry(history, found);
    // Makes room for exactly one record; without it the write below would land past the end of the
    // block.
    if (history.count == history.size)
        remove_entry(history, 0);
    records(history)[history.count] = HelpHistoryRec{file, page, 0};
    ++history.count;
    history.current = std::int16_t(history.count - 1);
}

// The null test covers the time before the first page is shown; the index test keeps the read
// inside the entries in use.
HelpHistoryRec entry_of(const History& history, long index)
{
    if (!history.block || index < 0 || index >= history.count)
        return {};
    return records(history)[index];
}

// Page -2 and -3 step from the page shown last, file -1 stands for the file shown last; a
// request with nothing shown before keeps the file it names (the main file for -1).
void resolve(Last_shown& last, int& page, short& file)
{
    if (file == kLastFile) {
        file = last.file > 0 ? last.file : kMainFile;
    } else if (page == kPreviousPage || page == kNextPage) {
        if (last.file > 0) {
            file = last.file;
            // With page 5 of file 2 shown last, -3 gives page 6 and -2 gives page 4 of file 2,
            // whatever file the caller named.
            page = last.page + (page == kPreviousPage ? -1 : 1);
        }
    }
    last.page = std::int16_t(page);
    last.file = file;
}

// A help file that cannot be opened shows no window: it is said once, missing or damaged, and
// the program goes on without it.
bool help_file_usable(const char* path)
{
    // Opened only as a test and closed at once; the text is later loaded by display_help_text from
    // the path.
    const short file = open_help_file(path);
    if (file != -1) {
        close_help_file(file);
        return true;
    }
    if (path && path[0])
        report_unusable_data_file(path,
                                  file_existsX(nullptr, nullptr, path) ? File_problem::damaged : File_problem::missing,
                                  File_outcome::goes_on_without);
    return false;
}

std::string window_title(short fileId)
{
    Str255 title{};
    GetIndString(title, kHelpFileTitles, fileId);
    char text[256];
    return Copy2Cstr(title, text);
}

}  // namespace

std::string help_file_path(short fileId)
{
    Str255 stored{};
    GetIndString(stored, kHelpFileNames, fileId);
    // The first byte of a Pascal string is its length, so 0 means the list holds no such name.
    // Both folder tables must be loaded before a path can be built.
    if (stored[0] == 0 || !Dirs || !Devs)
        return {};
    char name[256];
    Copy2Cstr(stored, name);
    // The plain documents folder wins; the path with the volume prefix is returned without a test,
    // and help_file_usable finds out whether it opens.
    if (file_existsX(nullptr, Dirs[kDirDocs], name))
        return std::string(Dirs[kDirDocs]) + name;
    return std::string(Devs[kVolumePrefix]) + Dirs[kDirDocs] + name;
}

// resolve changes both arguments, so it has to come before the path is built; otherwise file -1
// would reach the string list as an index.
long show_helpX(int page, short fileId, char*, unsigned char add)
{
    resolve(gLastHelp, page, fileId);
    std::string path = help_file_path(fileId);
    if (page > 0)
        WinHelp(path.data(), 1, page, fileId, add);
    else
        WinHelp(path.data(), 2, 0, fileId, add);
    return 0;
}

// Steps from gLastPopup, not gLastHelp, so paging in the pop-up is independent of the help window.
long show_popX(int page, short fileId, char*, unsigned char add)
{
    resolve(gLastPopup, page, fileId);
    if (page > 0) {
        std::string path = help_file_path(fileId);
        PopupHelp(path.data(), 1, page, fileId, add);
    }
    return 0;
}

void WinHelp(char* path, short, long page, short fileId, unsigned char add)
{
    if (!help_file_usable(path))
        return;
    // Follows the file test, so a page whose file cannot be opened never enters the history. It
    // comes before the button check, which reads the new index.
    update_history(help_history(), fileId, short(page), add != 0);
    std::string title = window_title(fileId);
    if (open_windowX(State, win::help, win::sky, 0, title.c_str()) != 0 && win_open(win::help)) {
        // The field shows the resource id and not the page: page 3 appears as 130.
        set_int_edit_valueX(win::help, kGoToField, page + kPageIdOffset);
        if (gShowingReturnToHelpMessage)
            set_front_window_title(State, win::sky);
        display_help_text(win::help, kTextItem, kScrollItem, path, page);
    }
    CheckHelpButtons(win::help);
}

// Same order as WinHelp, but on the pop-up's history and without a page field or a scroll bar.
void PopupHelp(char* path, short, long page, short fileId, unsigned char add)
{
    if (!help_file_usable(path))
        return;
    update_history(popup_history(), fileId, short(page), add != 0);
    std::string title = window_title(fileId);
    if (open_windowX(State, win::help_popup, win::sky, 0, title.c_str()) != 0 && win_open(win::help_popup))
        display_help_text(win::help_popup, kTextItem, kNoScrollBar, path, page);
    CheckHelpPopupButtons(win::help_popup);
}

void cancel_helpX(const char*)
{
    close_windowX(State, win::help, 0);
    release_help_page();
    change_pointerX(win::sky, pointer::arrow);
}

void CheckHelpButtons(long window)
{
    if (!win_open(window))
        return;
    const bool recorded = gHelpHistory != nullptr;
    // Three entries with index 1 enable both buttons; a single entry greys both.
    ghost_gadgetX(window, kBackItem, recorded && gThisHelpHistory != 0 ? 1 : 0);
    ghost_gadgetX(window, kForwardItem, recorded && gThisHelpHistory < gHelpHistoryCount - 1 ? 1 : 0);
}

void CheckHelpPopupButtons(long window)
{
    if (!win_open(window))
        return;
    const bool recorded = gHelpPopupHistory != nullptr;
    ghost_gadgetX(window, kPopupBackItem, recorded && gThisHelpPopupHistory != 0 ? 1 : 0);
}

HelpHistoryRec help_history_entry(long index)
{
    return entry_of(help_history(), index);
}

HelpHistoryRec help_popup_history_entry(long index)
{
    return entry_of(popup_history(), index);
}

void free_help_histories()
{
    // Goes through the addresses of the globals so that they become null; update_history takes a
    // null block as the sign to allocate a new one.
    for (Handle* block : {&gHelpHistory, &gHelpPopupHistory}) {
        if (*block)
            MyDisposeHandle(*block, __FILE__, __LINE__);
        *block = nullptr;
    }
    gHelpHistoryCount = gThisHelpHistory = 0;
    gHelpPopupHistoryCount = gThisHelpPopupHistory = 0;
    // Without this, a later "previous page" or "last file" request would still step from the old
    // page.
    gLastHelp = gLastPopup = Last_shown{};
}
