// The open and save dialogs: the dialog running (gSession, one at a time), the folder a file
// dialog showed last (gLastFolder), moving between folders, choosing, the replace question
// and the reply.
#include "Navigation.h"

#include "Desktop.h"
#include "DialogInternals.h"
#include "Lists.h"
#include "MacRoman.h"
#include "ManagerLook.h"
#include "NavFolders.h"
#include "PointerTracking.h"

#include <algorithm>
#include <cstring>

namespace fs = std::filesystem;

namespace {

// Items of both layouts; the save dialog adds the name.
enum : short { kActionItem = 1, kCancelItem, kPromptItem, kUpItem, kFolderItem, kListItem, kNameLabelItem, kNameItem };
// Items of the replace question.
enum : short { kReplaceItem = 1, kKeepItem, kQuestionItem };

// The list view and the frame draw_list puts round it both give up this width on the right,
// leaving the space to the vertical scroll bar. They must use the same value, or the frame no
// longer sits one pixel outside the cells.
constexpr short kScrollBarRoom = 15;

// State of one running dialog. It lives on run_dialog's stack. entries and the rows of list are
// kept in the same order, so a row number is also an index into entries; show_folder replaces both
// together. lastPress and lastModifiers carry the latest mouse press from session_filter to
// list_clicked, since ModalDialog hands back an item number only.
struct Session {
    DialogPtr dialog = nullptr;
    ListHandle list = nullptr;
    fs::path folder;
    std::vector<NavEntry> entries;
    NavChoice choice{};
    NavEventUPP eventProc = nullptr;
    void* callBackUD = nullptr;
    Point lastPress{};
    UInt16 lastModifiers = 0;
    bool saving = false;
};

// Set by start_session and cleared by end_session. draw_list and session_filter are called back
// without a Session argument and find it here.
Session* gSession = nullptr;
fs::path gLastFolder;

// The result of ItemOf is used unchecked, so the item must exist in the dialog's layout.
Handle item_handle(DialogPtr dialog, short itemNo)
{
    return ItemOf(dialog, itemNo)->handle;
}

Rect item_rect(DialogPtr dialog, short itemNo)
{
    return ItemOf(dialog, itemNo)->bounds;
}

// Takes Mac Roman bytes and cuts them to the 255 a Pascal string can hold; p[0] is the length
// byte.
void set_text(DialogPtr dialog, short itemNo, std::string_view text)
{
    Str255 p;
    p[0] = UInt8(std::min<size_t>(text.size(), 255));
    std::memcpy(p + 1, text.data(), p[0]);
    SetDialogItemText(item_handle(dialog, itemNo), p);
}

std::string item_text(DialogPtr dialog, short itemNo)
{
    Str255 p;
    GetDialogItemText(item_handle(dialog, itemNo), p);
    return std::string(look::PascalView(p));
}

// Drawing procedure of the list's user item, installed by start_session. It draws nothing until
// the session and its list exist.
void draw_list(DialogPtr dialog, short itemNo)
{
    if (!gSession || !gSession->list)
        return;
    Rect frame = item_rect(dialog, itemNo);
    frame.right = short(frame.right - kScrollBarRoom);
    look::Frame(frame, look::kEdge);
    LUpdate(nullptr, gSession->list);
}

// Lists the folder afresh and makes it the current one. Pointers into the old entries, such as
// those from selected_entry, are invalid afterwards.
void show_folder(Session& s, fs::path folder)  // a copy: the path may be one of the entries
{
    s.folder = folder;
    s.entries = ListNavFolder(folder, s.choice);
    // Drawing stays off while the rows are replaced, so the list is redrawn once, by LUpdate
    // below.
    LSetDrawingMode(false, s.list);
    // A count of 0 makes LDelRow delete all the rows.
    LDelRow(0, 0, s.list);
    for (const NavEntry& entry : s.entries) {
        std::string label = NavEntryLabel(entry);
        // A row number past the end appends. LAddRow returns the row it really made, which is the
        // one to fill.
        short row = LAddRow(1, 32767, s.list);
        LSetCell(label.data(), short(label.size()), Cell{row, 0}, s.list);
    }
    LSetDrawingMode(true, s.list);
    LUpdate(nullptr, s.list);
    set_text(s.dialog, kFolderItem, Utf8ToMacRomanLossy(folder.string()));
}

// Searches from the first cell for a selected one. Null when nothing is selected or the row has no
// entry behind it; the pointer lasts until the next show_folder.
const NavEntry* selected_entry(const Session& s)
{
    Cell cell{0, 0};
    if (!LGetSelect(true, &cell, s.list) || size_t(cell.v) >= s.entries.size())
        return nullptr;
    return &s.entries[size_t(cell.v)];
}

void move_selection(Session& s, int step)
{
    if (s.entries.empty())
        return;
    const NavEntry* current = selected_entry(s);
    // With no selection, Down starts at the first row and Up at the last: of 5 entries, Up picks
    // row 4. The clamp below stops the selection at both ends instead of wrapping, so Up on row 0
    // gives -1 and then 0 again.
    int row = current ? int(current - s.entries.data()) + step : step > 0 ? 0 : int(s.entries.size()) - 1;
    row = std::clamp(row, 0, int(s.entries.size()) - 1);
    for (short r = 0; size_t(r) < s.entries.size(); ++r)
        LSetSelect(r == row, Cell{r, 0}, s.list);
    LAutoScroll(s.list);
}

// Presses are noted for LClick, arrows move the selection, and the program hears of the
// events of its own windows.
Boolean session_filter(DialogPtr dialog, EventRecord* event, short*)
{
    Session& s = *gSession;
    if (event->what == mouseDown) {
        // LClick wants the press in the window's own coordinates, while the event gives global
        // ones.
        s.lastPress = WindowLocalPoint(dialog, event->where);
        s.lastModifiers = event->modifiers;
    } else if (event->what == keyDown || event->what == autoKey) {
        UInt8 ch = UInt8(event->message & charCodeMask);
        if (ch == kUpArrowCharCode || ch == kDownArrowCharCode) {
            move_selection(s, ch == kUpArrowCharCode ? -1 : 1);
            // The arrow is used up here; as a null event it no longer reaches the dialog's text
            // field.
            event->what = nullEvent;
        }
    } else if ((event->what == updateEvt || event->what == activateEvt) && s.eventProc &&
               GetWindowFromEventMessage(event->message) != dialog) {
        // The record is on the stack and points at the live event, so the program may use it only
        // during the call.
        NavCBRec record{0, dialog, NavEventData{NavEventDataInfo{event}, 0}};
        s.eventProc(kNavCBEvent, &record, s.callBackUD);
    }
    // False leaves the event, changed or not, to ModalDialog's usual handling.
    return false;
}

// Centred across, with a third of the spare height above. On a desktop 768 high, a dialog of 300
// gets top (768 - 300) / 3 = 156; one too tall for that stays 30 below the menu bar.
void centre(DialogPtr dialog)
{
    short width = short(dialog->portRect.right - dialog->portRect.left);
    short height = short(dialog->portRect.bottom - dialog->portRect.top);
    short top = short(std::max(GetMBarHeight() + 30, (DesktopHeight() - height) / 3));
    MoveWindow(dialog, short(std::max(0, (DesktopWidth() - width) / 2)), top, false);
}

void label_control(DialogPtr dialog, short itemNo, ConstStr255Param label)
{
    // An empty label keeps the title the layout gives the button.
    if (label && label[0])
        SetControlTitle(reinterpret_cast<ControlHandle>(item_handle(dialog, itemNo)), label);
}

// Opens the layout with the options' texts; null when it is missing.
DialogPtr open_layout(short id, const NavDialogOptions* options)
{
    DialogPtr dialog = GetNewDialog(id, nullptr, kFirstWindowOfClass);
    if (!dialog)
        return nullptr;
    if (options) {
        // When both names are empty, the layout's own window title stays. The prompt below is
        // different: given options, an empty message clears it.
        ConstStr255Param title = options->windowTitle[0] ? options->windowTitle : options->clientName;
        if (title[0])
            SetWTitle(dialog, title);
        set_text(dialog, kPromptItem, look::PascalView(options->message));
        label_control(dialog, kActionItem, options->actionButtonLabel);
        label_control(dialog, kCancelItem, options->cancelButtonLabel);
    }
    SetDialogDefaultItem(dialog, kActionItem);
    centre(dialog);
    return dialog;
}

// Tries the caller's folder, then the last one shown, then the default. The first two are checked
// on disk, as either may have been removed since it was noted.
fs::path start_folder(const FSSpec* defaultLocation)
{
    fs::path folder;
    std::error_code ec;
    if (defaultLocation && FSSpecToPath(*defaultLocation, folder) == noErr && fs::is_directory(folder, ec))
        return folder;
    if (!gLastFolder.empty() && fs::is_directory(gLastFolder, ec))
        return gLastFolder;
    return DefaultFolder();
}

// Builds the dialog in a fixed order: the list must exist before show_folder fills it, and
// gSession must be set before the window is drawn. False, with nothing left to dispose of, when
// the layout is missing.
bool start_session(Session& s, short layout, const NavDialogOptions* options, const FSSpec* defaultLocation)
{
    s.dialog = open_layout(layout, options);
    if (!s.dialog)
        return false;
    // For an item from 10 to 210 across, the view runs from 11 to 194 and draw_list's frame from
    // 10 to 195, which leaves the last 15 pixels to the scroll bar.
    Rect view = item_rect(s.dialog, kListItem);
    InsetRect(&view, 1, 1);
    view.right = short(view.right - kScrollBarRoom);
    // No rows yet and one column; show_folder adds a row for each entry.
    ListBounds rows{0, 0, 0, 1};
    s.list = LNew(&view, &rows, Point{0, 0}, 0, s.dialog, true, false, false, true);
    SetListSelectionFlags(s.list, SInt8(lOnlyOne | lNoNilHilite));
    SetDialogItem(s.dialog, kListItem, userItem, reinterpret_cast<Handle>(draw_list), nullptr);
    gSession = &s;
    show_folder(s, start_folder(defaultLocation));
    ShowWindow(s.dialog);
    SelectWindow(s.dialog);
    SetPort(s.dialog);
    DrawDialog(s.dialog);
    return true;
}

void end_session(Session& s)
{
    // Remembered after a cancel too, so the next dialog opens where the user last looked.
    gLastFolder = s.folder;
    // The list belongs to the dialog's window, so it goes before the window does.
    LDispose(s.list);
    DisposeDialog(s.dialog);
    gSession = nullptr;
}

bool enter_parent(Session& s)
{
    // The root needs its own test, because std::filesystem gives "/" as the parent of "/".
    if (!s.folder.has_parent_path() || s.folder == s.folder.root_path())
        return false;
    show_folder(s, s.folder.parent_path());
    return true;
}

// Asks in a second modal dialog above the running one. Without its layout the answer is false, so
// the existing file is kept.
bool ask_to_replace(const std::string& name)
{
    DialogPtr question = GetNewDialog(kNavReplaceDialogID, nullptr, kFirstWindowOfClass);
    if (!question)
        return false;
    std::string text = item_text(question, kQuestionItem);
    // The name, in Mac Roman like the dialog's text, takes the place of the "^0" in the layout's
    // question.
    size_t marker = text.find("^0");
    if (marker != std::string::npos)
        text.replace(marker, 2, name);
    set_text(question, kQuestionItem, text);
    question->alertIcon = cautionIcon;
    // Keeping is both the default and the cancel item, so neither Return nor Escape can replace a
    // file.
    SetDialogDefaultItem(question, kKeepItem);
    SetDialogCancelItem(question, kKeepItem);
    centre(question);
    ShowWindow(question);
    SetPort(question);
    DrawDialog(question);
    short item = 0;
    while (item != kReplaceItem && item != kKeepItem)
        ModalDialog(nullptr, &item);
    DisposeDialog(question);
    // The question made itself the current port; drawing must go back to the file dialog.
    SetPort(gSession->dialog);
    return item == kReplaceItem;
}

// The length counts Mac Roman bytes. A separator, "." or ".." would make the joined path point
// somewhere other than an entry of the folder shown.
bool acceptable_name(const std::string& name)
{
    return !name.empty() && name.size() <= 63 && name != "." && name != ".." &&
           name.find_first_of(":/") == std::string::npos;
}

// The file's specification and type; false when it went away meanwhile.
bool choose(NavReplyRecord* reply, const fs::path& path)
{
    if (PathToFSSpec(path, &reply->selection) != noErr)
        return false;
    reply->validRecord = true;
    reply->selectionCount = 1;
    // The type is extra: if it cannot be read, fileType stays 0 and the choice still stands.
    FInfo info{};
    if (FSpGetFInfo(&reply->selection, &info) == noErr)
        reply->fileType = info.fdType;
    return true;
}

// Opening: a folder is entered, a file chosen.  True when the dialog is done.
bool open_entry(Session& s, const NavEntry* entry, NavReplyRecord* reply)
{
    // The action button was pressed with nothing selected.
    if (!entry) {
        SysBeep(1);
        return false;
    }
    if (!entry->folder && choose(reply, entry->path))
        return true;
    // Also reached when choose failed because the file is gone; listing the same folder again
    // drops it from view.
    show_folder(s, entry->folder ? entry->path : s.folder);
    return false;
}

// Saving under the name typed: a folder of that name is entered, an existing file replaced
// only when the user says so.  True when the dialog is done.
bool save_as_named(Session& s, NavReplyRecord* reply)
{
    std::string name = item_text(s.dialog, kNameItem);
    if (!acceptable_name(name)) {
        SysBeep(1);
        SelectDialogItemText(s.dialog, kNameItem, 0, kTEMaxLength);
        return false;
    }
    // Dialog text is Mac Roman, host paths are UTF-8.
    fs::path path = s.folder / MacRomanToUtf8(name);
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        show_folder(s, path);
        return false;
    }
    bool exists = fs::exists(path, ec);
    if (exists && !ask_to_replace(name))
        return false;
    FSSpec spec;
    OSErr specified = PathToFSSpec(path, &spec);
    // fnfErr is the normal result for a new file, so only other errors refuse the name.
    if (specified != noErr && specified != fnfErr) {
        SysBeep(1);
        return false;
    }
    reply->validRecord = true;
    reply->replacing = exists;
    reply->selectionCount = 1;
    reply->selection = spec;
    return true;
}

bool list_clicked(Session& s, NavReplyRecord* reply)
{
    bool twice = LClick(s.lastPress, s.lastModifiers, s.list);
    const NavEntry* entry = selected_entry(s);
    // One click on a file proposes its name. save_as_named reads the name from that field, so this
    // must come before the double click is handled.
    if (s.saving && entry && !entry->folder)
        set_text(s.dialog, kNameItem, entry->name);
    if (!twice || !entry)
        return false;
    // A double click on a file then acts like the action button, replace question included. When
    // saving, only folders go on to open_entry.
    if (s.saving && !entry->folder)
        return save_as_named(s, reply);
    return open_entry(s, entry, reply);
}

// Runs the dialog until the user chooses or cancels.
void run(Session& s, NavReplyRecord* reply)
{
    for (;;) {
        short item = 0;
        ModalDialog(session_filter, &item);
        switch (item) {
        case kCancelItem: return;
        case kUpItem: enter_parent(s); break;
        case kListItem:
            if (list_clicked(s, reply))
                return;
            break;
        case kActionItem:
            // Both return false after entering a folder or refusing the input, and the dialog goes
            // on.
            if (s.saving ? save_as_named(s, reply) : open_entry(s, selected_entry(s), reply))
                return;
            break;
        default: break;
        }
    }
}

// A choice and a cancel both return noErr. The reply is cleared first, so validRecord stays false
// unless choose or save_as_named sets it.
OSErr run_dialog(bool saving, const FSSpec* defaultLocation, NavReplyRecord* reply, const NavDialogOptions* options,
                 NavEventUPP eventProc, const NavChoice& choice, void* callBackUD)
{
    if (!reply)
        return paramErr;
    *reply = NavReplyRecord{};
    GrafPtr saved;
    GetPort(&saved);
    Session s;
    s.choice = choice;
    s.eventProc = eventProc;
    s.callBackUD = callBackUD;
    s.saving = saving;
    if (!start_session(s, saving ? kNavSaveDialogID : kNavOpenDialogID, options, defaultLocation))
        return resNotFound;
    if (saving) {
        set_text(s.dialog, kNameItem, options ? look::PascalView(options->savedFileName) : std::string_view());
        SelectDialogItemText(s.dialog, kNameItem, 0, kTEMaxLength);
    }
    run(s, reply);
    end_session(s);
    SetPort(saved);
    return noErr;
}

}  // namespace

OSErr NavGetDefaultDialogOptions(NavDialogOptions* dialogOptions)
{
    if (!dialogOptions)
        return paramErr;
    *dialogOptions = NavDialogOptions{};
    dialogOptions->dialogOptionFlags = kNavDefaultNavDlogOptions;
    return noErr;
}

// The record holds no memory of its own, so disposing of it only clears it.
OSErr NavDisposeReply(NavReplyRecord* reply)
{
    if (!reply)
        return paramErr;
    *reply = NavReplyRecord{};
    return noErr;
}

OSErr NavGetFile(const FSSpec* defaultLocation, NavReplyRecord* reply, const NavDialogOptions* dialogOptions,
                 NavEventUPP eventProc, void*, NavObjectFilterUPP filterProc, NavTypeListHandle typeList,
                 void* callBackUD)
{
    // The type list's pointer is taken from its handle once and read again for each folder listed,
    // so the block must stay in place until the dialog ends.
    NavChoice choice{typeList && *typeList ? *typeList : nullptr, filterProc, callBackUD};
    return run_dialog(false, defaultLocation, reply, dialogOptions, eventProc, choice, callBackUD);
}

OSErr NavPutFile(const FSSpec* defaultLocation, NavReplyRecord* reply, const NavDialogOptions* dialogOptions,
                 NavEventUPP eventProc, OSType, OSType, void* callBackUD)
{
    // No type list and no filter: the save dialog shows files of every type.
    NavChoice choice{nullptr, nullptr, callBackUD};
    return run_dialog(true, defaultLocation, reply, dialogOptions, eventProc, choice, callBackUD);
}
