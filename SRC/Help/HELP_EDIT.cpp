// The help link editor.  Owns the table being edited, its page, the editor's pop-up menus and
// gChangedHelp.
#include "Help/HELP_EDIT.h"

#include "Catalogues/STATE.h"
#include "Help/HELP.h"
#include "Help/HELP_LAYOUT.h"
#include "Help/HELP_LINKS.h"
#include "Help/HELP_PAGE.h"
#include "Help/HELP_WINDOWS.h"
#include "MacSrc/APPUTILS_BOXES.h"
#include "MacSrc/MYUTILS.h"
#include "MacSrc/MYUTILS_WRAPPERS.h"
#include "MacSrc/STUBS_CONTROLS.h"
#include "MacSrc/STUBS_DIALOGS.h"
#include "MacSrc/STUBS_EVENTS.h"
#include "MacSrc/STUBS_ITEMS.h"
#include "Toolbox/EventInput.h"
#include "Toolbox/Memory.h"
#include "Toolbox/ResourceFile.h"
#include "Toolbox/Resources.h"
#include "Toolbox/Windows.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_CURSORS.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/IMAGEX.h"
#include "WindowSystem/MAKEWINX.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

// Edits the link table of one help page in memory and writes it back into the help file on
// request. SetEditHelpInfo loads the table and picks a record, DoEditHelpItem routes the dialog's
// items to helpers that read a copy of that record, change it and store it, and SaveEditHelpHyper
// rebuilds the file. The table, the record index and the changed flag are shared by all of these,
// and the dialog fields and pop-up choices are refreshed from the record. SetHyperLink runs an
// event loop of its own while a hot spot is dragged over a picture in the help window.
Handle gEditHelpHyper = nullptr;
std::int16_t gEditHelpNumLinks = 0;
// Counts from 0; the dialog shows it plus one.
std::int16_t gEditHelpLinkNum = 0;
std::int16_t gEditHelpFileID = 0;
std::int16_t gEditHelpPageID = 0;
std::string gEditHelpFile;
// Set by each change to the table and cleared by a load or a successful save. SetEditHelpInfo asks
// about saving only while it is set.
Boolean gChangedHelp = 0;
// The frame dragged last, in the help window's coordinates; SetHyperLink offers it again as the
// starting frame of the next hot spot.
Rect gLastEditHelpRect{};
// Raised by show_page_with_edited_links for the length of its show_helpX call.
Boolean gUseEditHyper = 0;
MenuHandle gEditHelpStartMenu = nullptr, gEditHelpEndMenu = nullptr, gEditHelpActionMenu = nullptr,
           gEditHelpFileMenu = nullptr;

namespace {

constexpr short kStartMenuId = 615, kEndMenuId = 616, kActionMenuId = 617, kFileMenuId = 618;
constexpr short kActionNames = 400, kStartNames = 401, kLabelNames = 402;
constexpr short kSaveDialog = 501;  // the program's yes/no question
constexpr short kQuestionItem = 3;
constexpr short kHelpTexts = 313;
constexpr short kSaveQuestion = 3;
constexpr int kStartKinds = 3;
constexpr int kActions = 10;
constexpr int kFileEntries = 8;
constexpr int kLabels = 5;
constexpr int kPictureNumbers = kHyperPictCount;  // hot spots on pictures 0 to 59
constexpr RGBColor kYellow{65535, 65535, 0};
constexpr RGBColor kBlack{0, 0, 0};

// Menu items count from 1, so 0 means that the record's value has no item in the menu.
short gStartChoice = 3, gEndChoice = 0, gActionChoice = 0, gFileChoice = 0;

DialogPtr editor()
{
    return window_dialog(win::edit_help);
}

bool has_records()
{
    return gEditHelpHyper && gEditHelpNumLinks > 0;
}

// Returns a copy: a change has no effect until it is handed to store_shown.
HyperLinkRec shown_record()
{
    HyperLinkRec link{};
    get_hyperlink(gEditHelpHyper, gEditHelpLinkNum, &link);
    return link;
}

void store_shown(const HyperLinkRec& link)
{
    set_hyperlink(gEditHelpHyper, gEditHelpLinkNum, link);
    gChangedHelp = 1;
}

// -1 is item 1 and kHotSpot item 2; every other start value falls under item 3.
short start_choice(std::int16_t start)
{
    return start == -1 ? 1 : start == kHotSpot ? 2 : 3;
}

// The menu lists pictures from 0 but its items count from 1, so picture 4 is item 5. Values
// outside the menu select nothing.
short end_choice(std::int16_t end)
{
    return end >= 0 && end < kPictureNumbers ? short(end + 1) : 0;
}

short action_choice(std::int16_t action)
{
    return action >= 0 && action < kActions ? short(action + 1) : 0;
}

short file_choice(std::int16_t file)
{
    return file >= 0 && file < kFileEntries ? file : 0;
}

void set_number(short item, long value)
{
    if (DialogPtr dialog = editor())
        IntSetDlgEditValue(dialog, item, value);
}

void set_text(short item, const char* text)
{
    if (DialogPtr dialog = editor())
        SetDlgEditText(dialog, item, text);
}

// The pop-ups are drawn from the g...Choice variables and not from the record, so those must be
// set before this is called.
void redraw_popups()
{
    if (DialogPtr dialog = editor()) {
        DrawEditHelpStartPopup(dialog, kEditStartPopup);
        DrawEditHelpEndPopup(dialog, kEditEndPopup);
        DrawEditHelpActionPopup(dialog, kEditActionPopup);
        DrawEditHelpFilePopup(dialog, kEditFilePopup);
    }
}

void show_hot_spot(const Rect& r)
{
    set_number(kEditTop, r.top);
    set_number(kEditLeft, r.left);
    set_number(kEditBottom, r.bottom);
    set_number(kEditRight, r.right);
}

void show_labels()
{
    DialogPtr dialog = editor();
    for (short k = 0; dialog && k < kLabels; ++k) {
        Str255 label{};
        GetIndString(label, kLabelNames, short(k + 1));
        SetDText(dialog, short(kEditFirstLabel + k), label);
    }
}

// Fills the whole dialog from the current record, or blanks it when the table is empty. The
// choices are set before the pop-ups are redrawn, so menus and number fields agree.
void show_record()
{
    DialogPtr dialog = editor();
    if (!dialog)
        return;
    set_number(kEditPageId, gEditHelpPageID + kPageIdOffset);
    if (!has_records()) {
        // Relies on the field items having consecutive numbers from kEditStart to kEditText.
        for (short item = kEditStart; item <= kEditText; ++item)
            set_text(item, "");
        set_number(kEditNumber, 0);
        set_number(kEditCount, 0);
        gStartChoice = 3;
        gEndChoice = gActionChoice = gFileChoice = 0;
        redraw_popups();
        return;
    }
    show_labels();
    HyperLinkRec link = shown_record();
    // Must stay in the order of the dialog items from kEditStart on; edit_number depends on the
    // same order.
    const std::int16_t fields[] = {link.start, link.end, link.action, link.file, link.page};
    for (short k = 0; k < 5; ++k)
        set_number(short(kEditStart + k), fields[k]);
    show_hot_spot(link.hot);
    set_text(kEditText, hyperlink_text(link).c_str());
    set_number(kEditNumber, gEditHelpLinkNum + 1);
    set_number(kEditCount, gEditHelpNumLinks);
    gStartChoice = start_choice(link.start);
    gEndChoice = end_choice(link.end);
    gActionChoice = action_choice(link.action);
    gFileChoice = file_choice(link.file);
    ShowDialogItem(dialog, kEditShowPage);
    redraw_popups();
}

// Drops the table without asking, so unsaved changes must be dealt with first. Clearing the path
// makes SaveEditHelpHyper refuse until a table is loaded again.
void dispose_table()
{
    if (gEditHelpHyper)
        MyDisposeHandle(gEditHelpHyper, __FILE__, __LINE__);
    gEditHelpHyper = nullptr;
    gEditHelpNumLinks = 0;
    gEditHelpLinkNum = 0;
    gEditHelpPageID = 0;
    gEditHelpFile.clear();
}

// A new link points into the file being edited; its other fields start at zero.
HyperLinkRec blank_record()
{
    HyperLinkRec link{};
    link.file = gEditHelpFileID;
    return link;
}

// Grows or shrinks the table; false (the table as it was) when memory runs out.
bool resize_table(long count)
{
    if (!gEditHelpHyper) {
        gEditHelpHyper = NewHandle(Size(count * kHyperLinkSize));
        return gEditHelpHyper != nullptr;
    }
    SetHandleSize(gEditHelpHyper, Size(count * kHyperLinkSize));
    // Checks the resulting record count as well as the error code, since callers move records on
    // the strength of this answer.
    return MemError() == noErr && hyperlink_count(gEditHelpHyper) == count;
}

// `at` may run from 0 to the count, the count itself meaning append. With three records and `at`
// 1, records 1 and 2 move to 2 and 3 and the blank one takes index 1.
void insert_record(long at)
{
    const long count = hyperlink_count(gEditHelpHyper);
    if (!resize_table(count + 1))
        return;
    // Fetched after the resize, because growing a handle may move its block.
    UInt8* bytes = reinterpret_cast<UInt8*>(*gEditHelpHyper);
    // Source and destination overlap, which memmove allows and memcpy does not.
    std::memmove(bytes + (at + 1) * kHyperLinkSize, bytes + at * kHyperLinkSize, size_t((count - at) * kHyperLinkSize));
    set_hyperlink(gEditHelpHyper, at, blank_record());
    gEditHelpNumLinks = std::int16_t(count + 1);
    gChangedHelp = 1;
}

// With four records and `at` 1, records 2 and 3 move down to 1 and 2, and then the table is cut to
// three.
void delete_record(long at)
{
    const long count = hyperlink_count(gEditHelpHyper);
    if (at < 0 || at >= count)
        return;
    UInt8* bytes = reinterpret_cast<UInt8*>(*gEditHelpHyper);
    // Has to come before the shrink, which cuts off the last record's place.
    std::memmove(bytes + at * kHyperLinkSize, bytes + (at + 1) * kHyperLinkSize,
                 size_t((count - at - 1) * kHyperLinkSize));
    if (!resize_table(count - 1))
        return;
    gEditHelpNumLinks = std::int16_t(count - 1);
    // `count` is still the old number, so the last valid index is count - 2: four records before
    // give 2 at most. Deleting the only record gives 0.
    gEditHelpLinkNum = std::int16_t(std::clamp<long>(gEditHelpLinkNum, 0, std::max<long>(0, count - 2)));
    gChangedHelp = 1;
}

// Picks the field by the item's distance from kEditStart, so the array must follow the order of
// the dialog items. The caller passes only items from kEditStart to kEditRight.
void edit_number(short item)
{
    long value = get_int_edit_valueX(win::edit_help, item);
    HyperLinkRec link = shown_record();
    std::int16_t* fields[] = {&link.start,   &link.end,      &link.action,     &link.file,     &link.page,
                              &link.hot.top, &link.hot.left, &link.hot.bottom, &link.hot.right};
    *fields[item - kEditStart] = std::int16_t(value);
    store_shown(link);
    // All the choices are worked out again, as a typed number can move a pop-up to another item or
    // to none.
    gStartChoice = start_choice(link.start);
    gEndChoice = end_choice(link.end);
    gActionChoice = action_choice(link.action);
    gFileChoice = file_choice(link.file);
    redraw_popups();
}

// Starts from the stored record, so its numbers and hot spot are kept when the text is replaced.
void edit_text()
{
    HyperLinkRec link = shown_record();
    set_hyperlink_text(&link, get_text_item_stringX(win::edit_help, kEditText));
    store_shown(link);
}

// DoPopup writes the new item through `choice`. An unchanged or empty choice leaves the record
// alone, so just opening a menu does not mark the table as changed.
void track_popup(short item, short menu_id, MenuHandle menu, short* choice)
{
    DialogPtr dialog = editor();
    const short before = *choice;
    DoPopup(dialog, item, menu_id, choice, menu);
    if (*choice == before || *choice <= 0)
        return;
    HyperLinkRec link = shown_record();
    short field = kEditStart;
    std::int16_t value = 0;
    switch (item) {
    case kEditStartPopup:
        // Item 3 stands for many possible start values, so choosing it stores 0 for the user to
        // overwrite in the number field.
        value = *choice == 1 ? -1 : *choice == 2 ? kHotSpot : 0;
        link.start = value;
        field = kEditStart;
        break;
    case kEditEndPopup:
        // Undoes the offset of end_choice: item 5 stores picture 4.
        value = std::int16_t(*choice - 1);
        link.end = value;
        field = kEditEnd;
        break;
    case kEditActionPopup:
        value = std::int16_t(*choice - 1);
        link.action = value;
        field = kEditAction;
        break;
    default:
        // File ids count from 1 as menu items do, so the item number is stored unchanged.
        value = *choice;
        link.file = value;
        field = kEditFile;
        break;
    }
    store_shown(link);
    set_number(field, value);
    redraw_popups();
}

// Moves the hot spot by a pixel and lets the help window show the links where they now are.
void nudge_hot_spot(short dh, short dv)
{
    HyperLinkRec link = shown_record();
    // Only a hot spot on a picture has a rectangle to move; for other links the arrows do nothing.
    if (link.start != kHotSpot || link.end < 0)
        return;
    OffsetRect(&link.hot, dh, dv);
    store_shown(link);
    show_hot_spot(link.hot);
    // The help window gets a copy because gHyper and the edited table are disposed of separately;
    // sharing one handle would leave the other side with a freed block. If memory runs out, the
    // move stays in the table but the window keeps its old links.
    Handle copy = NewHandle(GetHandleSize(gEditHelpHyper));
    if (!copy) {
        SysBeep(1);
        return;
    }
    std::memcpy(*copy, *gEditHelpHyper, size_t(GetHandleSize(gEditHelpHyper)));
    if (gHyper)
        DisposeHandle(gHyper);
    gHyper = copy;
    refresh_window(State, win::help);
}

// Goes through show_helpX with `add` 1, so the page also enters the help history. The flag is
// lowered straight afterwards.
void show_page_with_edited_links()
{
    gUseEditHyper = 1;
    show_helpX(gEditHelpPageID, gEditHelpFileID, nullptr, 1);
    gUseEditHyper = 0;
}

void draw_popup(DialogPtr dialog, short item, short menu_id, short choice, MenuHandle menu)
{
    if (dialog)
        DrawPopup(dialog, item, menu_id, choice, menu);
}

// Adds entries in string-list order, so string k becomes menu item k, which is what the choice
// functions assume. The loop is skipped when no menu could be made.
MenuHandle list_menu(short id, short strings, int count)
{
    MenuHandle menu = emptied_or_new_popup(nullptr, id);
    for (int k = 1; menu && k <= count; ++k) {
        Str255 text{};
        GetIndString(text, strings, short(k));
        char entry[256];
        append_popup_item(menu, Copy2Cstr(text, entry));
    }
    return menu;
}

MenuHandle file_menu()
{
    MenuHandle menu = emptied_or_new_popup(nullptr, kFileMenuId);
    for (int k = 1; menu && k <= kFileEntries; ++k) {
        Str255 text{};
        GetIndString(text, kHelpFileNames, short(k));
        // Stops at the first empty name instead of skipping it, which keeps each item number equal
        // to its file id.
        if (text[0] == 0)
            break;
        char entry[256];
        append_popup_item(menu, Copy2Cstr(text, entry));
    }
    return menu;
}

// Item 1 reads "0", item 2 reads "1" and so on, matching the offset in end_choice.
MenuHandle end_menu()
{
    MenuHandle menu = emptied_or_new_popup(nullptr, kEndMenuId);
    for (int k = 0; menu && k < kPictureNumbers; ++k)
        append_popup_item(menu, std::to_string(k));
    return menu;
}

// Takes the handle by reference so that the global itself becomes null and cannot be disposed of
// twice.
void dispose_menu(MenuHandle& menu)
{
    if (menu)
        DisposeMenu(menu);
    menu = nullptr;
}

// The file's resources with the page's link table replaced by `table`; false when the file
// cannot be read or decoded.
bool help_file_with_links(const std::string& path, short id, Handle table, std::vector<UInt8>* image)
{
    FILE* file = fopenX(path.c_str(), "rb");
    if (!file)
        return false;
    std::vector<UInt8> bytes;
    UInt8 block[8192];
    size_t got = 0;
    while ((got = std::fread(block, 1, sizeof block, file)) > 0)
        bytes.insert(bytes.end(), block, block + got);
    // fread returns 0 both at the end and on an error, so the error flag is what tells a complete
    // file from a partly read one. It must be read before the file is closed.
    bool read = !std::ferror(file);
    std::fclose(file);
    std::vector<ResourceRecord> records;
    if (!read || !DecodeResourceFile(bytes, records))
        return false;
    const ResType links = FourCC("HypL");
    // Removes the old table first, so the file does not end up with two link resources under one
    // id. All other records are carried over.
    std::erase_if(records, [&](const ResourceRecord& r) { return r.type == links && r.id == id; });
    ResourceRecord record;
    record.type = links;
    record.id = id;
    std::span<const UInt8> data = HandleBytes(table);
    record.data.assign(data.begin(), data.end());
    records.push_back(std::move(record));
    return EncodeResourceFile(records, *image);
}

// Opening with "wb" empties the file, so the complete image must be ready before this is called.
bool write_whole(const std::string& path, const std::vector<UInt8>& image)
{
    FILE* file = fopenX(path.c_str(), "wb");
    if (!file)
        return false;
    bool written = std::fwrite(image.data(), 1, image.size(), file) == image.size();
    // The flush stands before the && so that it runs even after a short write; fclose below is
    // placed first for the same reason. A failure in any step makes the result false.
    written = std::fflush(file) == 0 && written;
    return std::fclose(file) == 0 && written;
}

Point mouse_in(WindowPtr window)
{
    // GetMouse reports in the coordinates of the current port, so the port has to be set first.
    SetPort(GetWindowPort(window));
    Point where{};
    GetMouse(&where);
    return where;
}

// Sorts the corners so that a drag in any direction gives a proper rectangle: from (v 50, h 80) to
// (v 20, h 30) gives top 20, left 30, bottom 50, right 80.
Rect rect_between(Point a, Point b)
{
    return Rect{std::min(a.v, b.v), std::min(a.h, b.h), std::max(a.v, b.v), std::max(a.h, b.h)};
}

bool ends_drag(const EventRecord& event)
{
    if (event.what != keyDown)
        return false;
    // The low byte of the message is the character; Escape (27) and the space bar end the drag.
    char key = char(event.message & charCodeMask);
    return key == 27 || key == ' ';
}

}  // namespace

// Shows record `link` of a page, loading the page's table first when another page, or none, is
// loaded. For the page already loaded it only moves to the record and keeps unsaved edits, which
// is how Previous and Next use it.
void SetEditHelpInfo(short fileId, short page, short link)
{
    if (!win_open(win::edit_help))
        return;
    const bool other_page = gEditHelpHyper && (gEditHelpFileID != fileId || gEditHelpPageID != page);
    if (other_page) {
        if (gChangedHelp) {
            short answer = GetSaveHelpLink();
            if (answer == -1)
                return;  // nothing is lost when the question cannot be asked
            // A "yes" whose save fails stays on the old page with its edits; a "no" goes on and
            // drops them.
            if (answer == 1 && !SaveEditHelpHyper())
                return;
        }
        dispose_table();
    }
    if (!gEditHelpHyper) {
        std::string path = help_file_path(fileId);
        short file = open_help_file(path.c_str());
        if (file == -1)
            return;
        // Get1Resource looks in the current resource file only, so a table with the same id in
        // another open file is not picked up.
        Handle table = Get1Resource(FourCC("HypL"), short(page + kPageIdOffset));
        // Detached before the file is closed, since closing a resource file releases the resources
        // that still belong to it.
        if (table)
            MyDetachResource(table, __FILE__, __LINE__);
        // A page without links gets an empty block rather than null, so that records can be added
        // and saved.
        gEditHelpHyper = table ? table : NewHandle(0);
        close_help_file(file);
        gChangedHelp = 0;
        gEditHelpFile = path;
    }
    gEditHelpFileID = fileId;
    gEditHelpPageID = page;
    gEditHelpNumLinks = std::int16_t(hyperlink_count(gEditHelpHyper));
    // Link 7 of a three-record table becomes 2; an empty table gives 0.
    gEditHelpLinkNum = std::int16_t(std::clamp<long>(link, 0, std::max(0, gEditHelpNumLinks - 1)));
    show_record();
}

// Close, Save, Insert and Append work on an empty table too; everything after the `editing` test
// may assume a current record.
void DoEditHelpItem(EventRecord*, short item)
{
    const bool editing = has_records();
    switch (item) {
    case kEditClose: close_windowX(State, win::edit_help, 0); return;
    case kEditSave: SaveEditHelpHyper(); return;
    case kEditInsert:
    case kEditAppend:
        if (!gEditHelpHyper)
            return;
        // Insert goes before the current record and Append after the last. In an empty table both
        // put the record at index 0.
        insert_record(item == kEditInsert && editing ? gEditHelpLinkNum : gEditHelpNumLinks);
        // Keeps the same record in view: with record 1 shown, the blank one takes index 1 and the
        // shown one is now record 2.
        if (item == kEditInsert && editing)
            ++gEditHelpLinkNum;
        show_record();
        return;
    default: break;
    }
    if (!editing)
        return;
    if (item >= kEditStart && item <= kEditRight) {
        edit_number(item);
    } else if (item == kEditText) {
        edit_text();
    } else if (item == kEditDrag) {
        HyperLinkRec link = shown_record();
        if (link.start == kHotSpot && link.end >= 0)
            SetHyperLink(link.end, gEditHelpLinkNum);
    } else if (item == kEditStartPopup) {
        track_popup(item, kStartMenuId, gEditHelpStartMenu, &gStartChoice);
    } else if (item == kEditEndPopup) {
        track_popup(item, kEndMenuId, gEditHelpEndMenu, &gEndChoice);
    } else if (item == kEditActionPopup) {
        track_popup(item, kActionMenuId, gEditHelpActionMenu, &gActionChoice);
    } else if (item == kEditFilePopup) {
        track_popup(item, kFileMenuId, gEditHelpFileMenu, &gFileChoice);
    } else if (item == kEditPrevious && gEditHelpLinkNum > 0) {
        SetEditHelpInfo(gEditHelpFileID, gEditHelpPageID, short(gEditHelpLinkNum - 1));
    } else if (item == kEditNext && gEditHelpLinkNum < gEditHelpNumLinks - 1) {
        SetEditHelpInfo(gEditHelpFileID, gEditHelpPageID, short(gEditHelpLinkNum + 1));
    } else if (item == kEditDelete) {
        delete_record(gEditHelpLinkNum);
        show_record();
    } else if (item == kEditShowPage) {
        show_page_with_edited_links();
    } else if (item >= kEditMoveUp && item <= kEditMoveDown) {
        // Steps as {dh, dv} in the item order up, left, right, down; the order must match the item
        // numbers from kEditMoveUp to kEditMoveDown.
        constexpr short kSteps[][2] = {{0, -1}, {-1, 0}, {1, 0}, {0, 1}};
        nudge_hot_spot(kSteps[item - kEditMoveUp][0], kSteps[item - kEditMoveUp][1]);
    }
}

void DoEditHelpContent(EventRecord* event, DialogPtr dialog)
{
    short item = 0;
    if (FilterModeless(dialog, event, &item))
        DoEditHelpItem(event, item);
}

// Lets the user drag out the hot spot of record `link` on a picture in the help window. It keeps
// control until Escape, the space bar, a quit request or the end of input. Each new frame is
// stored at once, so leaving the loop does not undo it.
void SetHyperLink(short picture, short link)
{
    WindowPtr help = window_host(win::help);
    if (!gEditHelpHyper || !HelpTEHandle || !help || !win_open(win::edit_help))
        return;
    HyperLinkRec record{};
    if (!get_hyperlink(gEditHelpHyper, link, &record) || picture < 0 || picture >= gNumHyperPicts)
        return;
    const HyperPict& slot = gHyperPicts[picture];
    if (slot.start == -1 || !slot.picture)
        return;
    // Where the picture was last drawn, in the window's coordinates; the hot spot is measured from
    // its top left corner.
    const Rect drawn{short(slot.picture->last_top), short(slot.picture->last_left),
                     short(slot.picture->last_top + slot.picture->height),
                     short(slot.picture->last_left + slot.picture->width)};
    // Stores the frame relative to the picture, so it holds wherever the picture is drawn. With
    // the picture at top 100, left 40, a frame from (110, 60) to (130, 90) is stored as top 10,
    // left 20, bottom 30, right 50.
    auto store = [&](const Rect& frame) {
        record.hot = frame;
        OffsetRect(&record.hot, short(-drawn.left), short(-drawn.top));
        set_hyperlink(gEditHelpHyper, link, record);
        show_hot_spot(record.hot);
        gChangedHelp = 1;
    };
    // Repaints the pictures first, which wipes the previous frame, then clips to the text area so
    // that the frame cannot spill over the rest of the window.
    auto draw = [&](const Rect& frame) {
        DrawHelpPictures();
        SetPort(GetWindowPort(help));
        Rect area = help_text_rect(win::help);
        ClipRect(&area);
        RGBForeColor(&kYellow);
        FrameRect(&frame);
    };
    // Starts from the frame dragged last, handy for hot spots of equal size, or from the whole
    // picture when there is none.
    Rect frame = (gLastEditHelpRect.bottom > gLastEditHelpRect.top) ? gLastEditHelpRect : drawn;
    draw(frame);
    store(frame);
    change_pointerX(win::sky, pointer::crosshair);
    bool dragging = false;
    Point press{}, last{};
    for (;;) {
        if (is_key_pressedX(27) || is_key_pressedX(32) || NoInputCanArrive() || QuitRequestPending())
            break;
        EventRecord event{};
        if (WaitNextEvent(everyEvent, &event, 2, nullptr)) {
            if (ends_drag(event))
                break;
            // The program's main loop does not run during the drag, so updates are handled here;
            // otherwise uncovered windows would stay unpainted.
            if (event.what == updateEvt) {
                DoUpdate(reinterpret_cast<WindowPtr>(event.message));
                continue;
            }
            if (event.what == mouseDown) {
                WindowPtr window = nullptr;
                short part = FindWindow(event.where, &window);
                // A drag can begin only in the help window's content. Its title bar and close box
                // just beep, as moving or closing the window would upset the coordinates in use.
                if (window == help && part == inContent) {
                    press = last = mouse_in(help);
                    dragging = true;
                } else if (window == help && (part == inDrag || part == inGoAway)) {
                    SysBeep(1);
                }
                continue;
            }
            // The release point makes the final frame, and only a completed drag is remembered for
            // the next hot spot.
            if (event.what == mouseUp && dragging) {
                frame = rect_between(press, mouse_in(help));
                draw(frame);
                store(frame);
                gLastEditHelpRect = frame;
                dragging = false;
            }
            continue;
        }
        // Reached when no event is waiting: follows the held mouse, and redraws only after it has
        // moved, to avoid flicker.
        if (dragging && Button()) {
            Point now = mouse_in(help);
            if (now.h != last.h || now.v != last.v) {
                last = now;
                frame = rect_between(press, now);
                draw(frame);
                store(frame);
            }
        }
    }
    change_pointerX(win::sky, pointer::arrow);
    SetPort(GetWindowPort(help));
    RGBForeColor(&kBlack);
    // draw() left the clip at the text area; opening it wide again keeps later drawing in this
    // window from being cut off.
    Rect whole{-32767, -32767, 32767, 32767};
    ClipRect(&whole);
    if (DialogPtr dialog = editor())
        SetPort(GetDialogPort(dialog));
}

// Builds the new file image in memory before the file is opened for writing, so a file that cannot
// be read or decoded is left untouched. Returns 1 when saved and 0 otherwise; the changed flag is
// cleared only on success.
long SaveEditHelpHyper()
{
    if (!gEditHelpHyper || gEditHelpFile.empty())
        return 0;
    std::vector<UInt8> image;
    if (!help_file_with_links(gEditHelpFile, short(gEditHelpPageID + kPageIdOffset), gEditHelpHyper, &image) ||
        !write_whole(gEditHelpFile, image))
        return 0;
    gChangedHelp = 0;
    return 1;
}

// Answers 1 for yes, 0 for no and -1 when the box could not be opened, which callers must not
// treat as a no.
short GetSaveHelpLink()
{
    Host_box box;
    if (!open_host_box(kSaveDialog, &box))
        return -1;
    Str255 question{};
    GetIndString(question, kHelpTexts, kSaveQuestion);
    char text[256];
    set_host_box_text(box, kQuestionItem, Copy2Cstr(question, text));
    short answer = run_host_box(box, [](short item) { return item == 1 || item == 2; });
    close_host_box(&box);
    return answer == 1 ? 1 : 0;
}

// Builds the four menus that the pop-ups draw and track; close_edit_help_windowX disposes of them.
void make_edit_help_windowX(State_str*, long)
{
    gEditHelpStartMenu = list_menu(kStartMenuId, kStartNames, kStartKinds);
    gEditHelpEndMenu = end_menu();
    gEditHelpActionMenu = list_menu(kActionMenuId, kActionNames, kActions);
    gEditHelpFileMenu = file_menu();
}

void init_edit_help_window(State_str*, long) {}

void build_edit_help_window(State_str*, long window)
{
    DialogPtr dialog = window_dialog(window);
    if (!dialog || !win_open(window))
        return;
    SetPort(GetDialogPort(dialog));
    RgnHandle visible = NewRgn();
    GetPortVisibleRegion(GetDialogPort(dialog), visible);
    UpdateDialog(dialog, visible);
    DisposeRgn(visible);
    // Comes after UpdateDialog, so the pop-ups are painted over the freshly drawn dialog.
    redraw_popups();
    highlight_buttonX(window, kEditClose);
}

// Releases the menus only. The table and its changed flag stay, so unsaved edits survive closing
// the window.
void close_edit_help_windowX(State_str*, long)
{
    dispose_menu(gEditHelpStartMenu);
    dispose_menu(gEditHelpEndMenu);
    dispose_menu(gEditHelpActionMenu);
    dispose_menu(gEditHelpFileMenu);
}

void DrawEditHelpStartPopup(DialogPtr dialog, short item)
{
    draw_popup(dialog, item, kStartMenuId, gStartChoice, gEditHelpStartMenu);
}

void DrawEditHelpEndPopup(DialogPtr dialog, short item)
{
    draw_popup(dialog, item, kEndMenuId, gEndChoice, gEditHelpEndMenu);
}

void DrawEditHelpActionPopup(DialogPtr dialog, short item)
{
    draw_popup(dialog, item, kActionMenuId, gActionChoice, gEditHelpActionMenu);
}

void DrawEditHelpFilePopup(DialogPtr dialog, short item)
{
    draw_popup(dialog, item, kFileMenuId, gFileChoice, gEditHelpFileMenu);
}

// Drops the table together with any unsaved edits, without asking; the next SetEditHelpInfo loads
// from the file again.
void forget_edit_help_table()
{
    dispose_table();
    gChangedHelp = 0;
    gEditHelpFileID = 0;
}
