// The help history dialog.  Owns HelpHistoryListHdl.
#include "Help/HELP_HISTORY.h"

#include "Catalogues/STATE.h"
#include "Help/HELP.h"
#include "Help/HELP_PAGE.h"
#include "MacSrc/MYUTILS.h"
#include "MacSrc/STUBS_CONTROLS.h"
#include "MacSrc/STUBS_DIALOGS.h"
#include "MacSrc/STUBS_EVENTS.h"
#include "Toolbox/Resources.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"

#include <cstdio>

// Lets the user pick a page from gHelpHistory and hands back its page and file numbers.
// HelpHistoryDialogBox opens the window, fills a list with one row per history entry in the same
// order, then loops on dialog events. A row number is therefore also the history index that
// take_selection looks up. Filling and redrawing share the one list handle, which is null whenever
// no list exists.
ListHandle HelpHistoryListHdl = nullptr;

namespace {

constexpr short kOkItem = 1;
constexpr short kCancelItem = 2;
constexpr short kListItem = 3;

void dispose_list()
{
    if (HelpHistoryListHdl)
        LDispose(HelpHistoryListHdl);
    // A redraw or a second disposal tests this handle, so it must not keep pointing at the
    // disposed list.
    HelpHistoryListHdl = nullptr;
}

// The page of the first selected row, its file through fileId; -1 without one.
short take_selection(short* fileId)
{
    Cell cell{0, 0};
    // The search starts at cell 0,0, so the topmost selected row counts. *fileId stays untouched
    // when nothing is selected.
    if (!HelpHistoryListHdl || !LGetSelect(kTrue, &cell, HelpHistoryListHdl))
        return -1;
    HelpHistoryRec entry = help_history_entry(cell.v);
    *fileId = entry.file;
    return entry.page;
}

void fill_list()
{
    // With loading off, Get1Resource in help_history_label yields a handle without reading the
    // page's text, since a row needs just the resource's name. The setting is global to the
    // Resource Manager and must be turned on again after the loop.
    SetResLoad(kFalse);
    for (long i = 0; i < gHelpHistoryCount; ++i) {
        HelpHistoryRec entry = help_history_entry(i);
        Str255 label{};
        // A Str255 holds at most 255 characters after its length byte, so a longer title is cut.
        Copy2Pstr(help_history_label(entry.file, entry.page).substr(0, 255).c_str(), label);
        AddToList(label, HelpHistoryListHdl);
    }
    SetResLoad(kTrue);
}

// Runs the dialog's loop; events of another dialog in front go to it.
short run_dialog(DialogPtr dialog, short* fileId)
{
    for (;;) {
        switch (ModalItemOf(dialog)) {
        case kCancelItem: return -1;
        case kOkItem: return take_selection(fileId);
        case kListItem: {
            SetListFont(GetDialogPort(dialog));
            Point where = curEvent.where;
            // The event carries global coordinates, while LClick expects local ones.
            GlobalToLocal(&where);
            Boolean twice = LClick(where, curEvent.modifiers, HelpHistoryListHdl);
            RestoreFont();
            // A double click on a row acts like the OK button.
            if (twice)
                return take_selection(fileId);
            break;
        }
        default:
            // If the window is no longer open after some other event, the loop ends as if
            // cancelled.
            if (!win_open(win::help_history))
                return -1;
            break;
        }
    }
}

}  // namespace

std::string help_history_label(short fileId, short page)
{
    char label[64];
    std::snprintf(label, sizeof label, "File id %d, Page id %d", fileId, page);
    std::string path = help_file_path(fileId);
    short file = open_help_file(path.c_str());
    if (file == -1)
        return label;
    std::string title = label;
    // The title is the name of the page's TEXT resource. Get1Resource searches the current
    // resource file alone, so a page absent there keeps the numbered label.
    if (Handle text = Get1Resource(FourCC("TEXT"), short(page + kPageIdOffset))) {
        Str255 name{};
        short id = 0;
        ResType type = 0;
        GetResInfo(text, &id, &type, name);
        char c_name[256];
        title = Copy2Cstr(name, c_name);
        ReleaseResource(text);
    }
    close_help_file(file);
    return title;
}

short HelpHistoryDialogBox(short* fileId)
{
    if (!gHelpHistory || gHelpHistoryCount == 0)
        return -1;
    GrafPtr saved = nullptr;
    GetPort(&saved);
    open_windowX(State, win::help_history, win::sky, 2, nullptr);
    DialogPtr dialog = window_dialog(win::help_history);
    if (!dialog) {
        SetPort(saved);
        return -1;
    }
    SetDialogDefaultItem(dialog, kOkItem);
    SetDialogCancelItem(dialog, kCancelItem);
    ShowWindow(GetDialogWindow(dialog));
    dispose_list();
    SetListFont(GetDialogPort(dialog));
    HelpHistoryListHdl = Vert1List(dialog, kListItem);
    if (!HelpHistoryListHdl) {
        RestoreFont();
        close_windowX(State, win::help_history, 0);
        SetPort(saved);
        return -1;
    }
    LSetDrawingMode(kTrue, HelpHistoryListHdl);
    fill_list();
    // OK pressed at once thus returns the first history entry.
    LSetSelect(kTrue, Cell{0, 0}, HelpHistoryListHdl);
    RestoreFont();
    DrawHelpHistoryList(dialog, kListItem);
    SetUserItem(dialog, kListItem, nullptr);
    SelectWindow(GetDialogWindow(dialog));
    short page = run_dialog(dialog, fileId);
    // The list draws in the dialog's port, so it goes before the window does.
    dispose_list();
    close_windowX(State, win::help_history, 0);
    SetPort(saved);
    return page;
}

void DrawHelpHistoryList(DialogPtr dialog, short)
{
    if (HelpHistoryListHdl && dialog)
        DrawList(HelpHistoryListHdl, GetDialogPort(dialog));
}

void init_help_history_window(State_str*, long) {}

void build_help_history_window(State_str*, long window)
{
    DialogPtr dialog = window_dialog(window);
    if (!dialog || !win_open(window))
        return;
    SetPort(GetDialogPort(dialog));
    RgnHandle visible = NewRgn();
    GetPortVisibleRegion(GetDialogPort(dialog), visible);
    UpdateDialog(dialog, visible);
    DisposeRgn(visible);
    DrawHelpHistoryList(dialog, kListItem);
    OutlineButton(dialog, kOkItem);
}
