// The entry windows and the small text windows (see EntryWindows.h).  Owns Page_title.
#include "ToolWindows/EntryWindows.h"

#include "Astronomy/AngleText.h"
#include "Catalogues/FIO.h"
#include "Catalogues/FIO_STATE.h"
#include "Catalogues/INIT_MESSAGES.h"
#include "Catalogues/LISTS.h"
#include "Catalogues/STATE.h"
#include "MacSrc/STUBS_CONTROLS.h"
#include "ToolWindows/FIO_XREF_WINDOW.h"
#include "Toolbox/Dialogs.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/COMPLIBX_FONTS.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/ERRORX.h"
#include "WindowSystem/FIO_STATE_WINDOWS.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_GUI.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/GUIMISCX_LISTS.h"
#include "WindowSystem/MISC_UTL.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// Turns the answer to a one-line text dialog into an action, and fills the small windows that only
// show text. The build procedures draw the items and select the text; the process procedures of
// the entry windows hand their messages to process_entry, which passes a confirmation to
// entry_item_action. That function picks the action by window number, reads the typed text through
// entered_text and normally closes the window afterwards. State outlives the windows in two
// places: the user search list in Vt_lists[kUserSearchSlot], to which a view is appended, and
// Page_title, which is allocated when first set and then reused.
char* Page_title = nullptr;

namespace {

// Both 50-byte sizes count the terminating null, so 49 characters of text fit.
constexpr int kPageTitleSize = 50;
constexpr int kSearchNameSize = 50;
constexpr int kEventNameLimit = 20;
constexpr int kNoFileNameLine = 315;
constexpr long kSearchListView = 9;
constexpr short kAboutMore = 4;
constexpr short kAboutText = 2;
constexpr double kDegreesPerRadian = 57.29577951;
constexpr const char* kUserSearchFile = ":data2:user:usersrch.dat";

void redraw_items(long win)
{
    DialogPtr dialog = window_dialog(win);
    if (!dialog)
        return;
    UpdateDialogItems(dialog);
    highlight_buttonX(win, kEntryOk);
}

std::string entered_text(long win)
{
    return get_text_item_stringX(win, kEntryText);
}

// The user search list in memory, made empty (its header record alone) when none was loaded.
Search_str* user_search_header()
{
    // A reference to the slot, not a copy, so that a node made below is stored in Vt_lists itself
    // and found by the next call.
    dNode*& node = Vt_lists[kUserSearchSlot];
    if (!node)
        node = init_node("user search", 13, 0);
    // The header record carries no view. It exists so that append_search_record has a record to
    // start from and needs no special case for an empty list.
    if (node && !node->data)
        node->data = mallocX(long(sizeof(Search_str)), "foo", 0);
    return node ? static_cast<Search_str*>(node->data) : nullptr;
}

void append_search_record(const char* name, double ra, double dec, double fov)
{
    Search_str* last = user_search_header();
    if (!last)
        return;
    while (last->next)
        last = last->next;
    auto* record = static_cast<Search_str*>(mallocX(long(sizeof(Search_str)), "name", 0));
    if (!record)
        return;
    // When the name cannot be allocated the record is still linked, with a null name and its
    // position filled in, so code that walks the list has to allow for that.
    record->name = static_cast<char*>(mallocX(long(std::strlen(name)) + 2, "name", 0));
    if (record->name)
        std::strcpy(record->name, name);
    record->ra = ra;
    record->dec = dec;
    record->fov = fov;
    // Linked only after its fields are filled, at the end, which keeps the order in which views
    // were added.
    last->next = record;
}

// The current view added to the user search list, in the file and in memory, under a name of
// at most 49 characters.
void add_view(State_str* state)
{
    char name[kSearchNameSize] = {};
    // Copying at most 49 characters into the zeroed array leaves the last byte null, so a longer
    // entry is cut and still terminated.
    std::strncpy(name, entered_text(win::add_object).c_str(), kSearchNameSize - 1);
    activate_text_itemX(win::add_object, kEntryText);
    std::int32_t whole = 0, minutes = 0;
    // The state holds angles in radians. A right ascension of 1.5708 becomes 90 degrees, which is
    // 6 hours 0 minutes and is written as "0600".
    deg_to_hm(state->center_ra * kDegreesPerRadian, nullptr, nullptr, nullptr, &whole, &minutes);
    char line[128];
    // The line begins with a newline so that the entry starts on a line of its own. A declination
    // of -0.5 radians is written as -28.65 and a field of 0.1 as 5.73.
    std::snprintf(line, sizeof line, "\n%02d%02d %5.2lf %5.2lf %s", whole, minutes,
                  state->center_dec * kDegreesPerRadian, state->field_of_view * kDegreesPerRadian, name);
    add_line_to_file(kUserSearchFile, line);
    // Memory gets the unrounded radians, so until the file is read again the view is held more
    // exactly than the file's minutes and hundredths of a degree.
    append_search_record(name, state->center_ra, state->center_dec, state->field_of_view);
    add_item_to_lvX(win::list, kSearchListView, 3900, name);
}

// The sky saved under a new name in the events folder, then listed under its title; false when
// the title makes no file name (said; the window stays for another).
bool save_event(State_str* state)
{
    const std::string title = entered_text(win::save_event);
    if (!name_makes_file_name(title.c_str())) {
        error_requesterX(state, message_line(kNoFileNameLine), nullptr, kRequesterOkOnly, win::sky);
        return false;
    }
    char file[kEventNameLimit + 8] = {};
    // The saved file is listed only if save_state succeeds, so no entry is made for a sky that was
    // not written. Failure to find a name or to save still ends in true, and the window closes;
    // only a title that makes no file name keeps it open.
    if (!unique_name(title.c_str(), file, ".sta", Dirs[kDirEvents], sizeof file))
        unable_to_save(title.c_str());
    else if (save_state(state, (std::string(Dirs[kDirEvents]) + file).c_str()))
        install_xref_file(state, file, title.c_str(), kXrefEvents);
    return true;
}

void install_chosen_event()
{
    // The path of the file to install was attached to the window as its string; without one there
    // is nothing to install and the window simply closes.
    const char* source = get_window_string(win::install_event);
    if (!source)
        return;
    const std::string title = entered_text(win::install_event);
    std::string base = get_filename_from_path(source);
    // strip_ext edits the characters in place and the string's own length is not updated, so base
    // is passed on as a C string rather than by its size.
    strip_ext(base.data());
    install_event(source, base.c_str(), Dirs[kDirEvents], title.c_str());
}

// Item 1 of window 21 or 65: the window's action on the text, then the window closes.
void act_on_text(State_str* state, long win)
{
    // Static, so the pointer given to the action stays valid after this returns, until the next
    // entry overwrites it. Its last byte is never written and stays null.
    static char text[256];
    std::strncpy(text, entered_text(win).c_str(), sizeof text - 1);
    // The action comes from the window's record, which lets one function serve both windows; with
    // no record or no action the text is dropped and the window closes.
    Action_proc action = window_record(win) ? window_record(win)->action : nullptr;
    if (action)
        action(state, win, text, 3);
    close_windowX(state, win, 0);
}

void close_quietly(State_str* state, long win)
{
    close_windowX(state, win, 0);
}

// Shared by the four entry windows. With gadget_3_acts set, the text field's gadget and gadget 18
// count as OK; without it only the OK gadget confirms. The result is 1 whatever happens.
long process_entry(State_str* state, Message_str* message, long win, bool gadget_3_acts)
{
    if (process_window_basics(state, message, win, 0))
        return 1;
    switch (message->type) {
    case message_kind::item:
    case message_kind::edit_item:
    case message_kind::key: break;
    default: return 1;
    }
    const short gadget = message->gadget;
    if (gadget == kEntryOk || (gadget_3_acts && (gadget == kEntryText || gadget == 18)))
        entry_item_action(state, win, kEntryOk);
    else if (gadget == kEntryCancel || gadget == kCloseBoxGadget)
        close_quietly(state, win);
    return 1;
}

}  // namespace

void build_enter_window(State_str*, long win)
{
    if (!window_dialog(win))
        return;
    redraw_items(win);
    activate_text_itemX(win, kEntryText);
}

void build_save_event_window(State_str* state, long win)
{
    build_enter_window(state, win);
}

void build_install_event_window(State_str* state, long win)
{
    build_enter_window(state, win);
}

// Needs no check of its own for a missing dialog, since redraw_items makes it.
void build_about_ov_window(State_str*, long win)
{
    redraw_items(win);
}

void build_about_who_window(State_str*, long win)
{
    redraw_items(win);
}

// A null Title or Date is replaced by an empty string, because a null must not reach %s.
void init_about_ov_window(State_str*, long win)
{
    char text[256];
    std::snprintf(text, sizeof text, "%s, %s", Title ? Title : "", Date ? Date : "");
    set_static_text_itemX(win, kAboutText, text, 0);
}

void init_about_who_window(State_str*, long) {}

void build_gfx_window(State_str*, long win)
{
    std::printf("building gfx window\n");
    draw_lineX(win, 0, 0, 1000, 1000, 67, 1);
}

void open_message_window(State_str* state, const char* line1, const char* line2)
{
    if (!open_windowX(state, win::message, win::sky, 2, " "))
        return;
    Win_specs specs{};
    // The window's own size is fetched so that the bevelled box fills it from corner to corner.
    get_window_specsX(&specs, win::message, 2);
    Beveled_box_attrs_str attributes{};
    init_bbox_attrs(&attributes, 15, 19, 22, -1, 2, 2);
    draw_beveled_box(win::message, 0, 0, specs.width, specs.height, &attributes);
    if (line1)
        put_textX(win::message, line1, 45, 36, 64, -1, 3, 1);
    // The second line has a fixed place 16 below the first, so it does not move up when line1 is
    // null.
    if (line2)
        put_textX(win::message, line2, 45, 52, 64, -1, 3, 1);
}

long set_page_title(State_str*, long, char* text, long)
{
    // Allocated once and overwritten by later titles. If the allocation fails Page_title stays
    // null, the same as no title set.
    if (!Page_title)
        Page_title = static_cast<char*>(mallocX(kPageTitleSize, "text", 0));
    if (Page_title && text) {
        std::strncpy(Page_title, text, kPageTitleSize - 1);
        Page_title[kPageTitleSize - 1] = 0;
    }
    return 0;
}

void entry_item_action(State_str* state, long win, short item)
{
    if (!window_dialog(win))
        return;
    // The about box is handled first because its item 4 has a meaning of its own. That item closes
    // this box before opening the second one, which takes the general path below and simply closes
    // on item 1 or 2.
    if (win == win::about) {
        if (item == kEntryOk || item == kAboutMore)
            close_quietly(state, win);
        if (item == kAboutMore)
            open_windowX(state, win::about_who, win::sky, 2, nullptr);
        return;
    }
    if (item == kEntryCancel) {
        if (win == win::add_object)
            set_flag(state->flags, flag::view_changed);
        close_quietly(state, win);
        return;
    }
    if (item != kEntryOk)
        return;
    // Cases that return have dealt with the window themselves: act_on_text closes it, and a
    // refused event title leaves it open for another try. Cases that break fall through to the
    // close at the end.
    switch (win) {
    case win::enter:
    case win::page_title: act_on_text(state, win); return;
    case win::add_object: add_view(state); break;
    case win::save_event:
        if (!save_event(state))
            return;
        break;
    case win::install_event: install_chosen_event(); break;
    default: break;
    }
    close_quietly(state, win);
}

long process_simple_window(State_str* state, Message_str* message, long win)
{
    const bool closes = message->type == message_kind::item || message->type == message_kind::key;
    // process_window_basics stands first in the condition so that it runs for every message,
    // including those that cannot close the window.
    if (!process_window_basics(state, message, win, 0) && closes &&
        (message->gadget == 1 || message->gadget == kCloseBoxGadget))
        close_quietly(state, win);
    return 1;
}

long process_enter_window(State_str* state, Message_str* message, long win)
{
    return process_entry(state, message, win, true);
}

long process_add_window(State_str* state, Message_str* message, long win)
{
    // The shortcut handler gets a key message before process_entry reads the gadget from it.
    if (message->type == message_kind::key)
        handle_kbd_shortcutX(win, message, 1);
    return process_entry(state, message, win, true);
}

long process_save_event_window(State_str* state, Message_str* message, long win)
{
    return process_entry(state, message, win, true);
}

long process_install_event_window(State_str* state, Message_str* message, long win)
{
    // Passes false, so activity in the text field does not start the installation; it takes the OK
    // gadget.
    return process_entry(state, message, win, false);
}
