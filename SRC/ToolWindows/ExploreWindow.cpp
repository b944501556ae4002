// The explore window and the info manager (see ExploreWindow.h).
#include "ToolWindows/ExploreWindow.h"

#include "Catalogues/FIO.h"
#include "Catalogues/FREE.h"
#include "Catalogues/INIT_MESSAGES.h"
#include "Catalogues/STATE.h"
#include "Catalogues/Search.h"
#include "Help/HELP.h"
#include "MacSrc/STUBS_CONTROLS.h"
#include "MacSrc/STUBS_DIALOGS.h"
#include "MacSrc/STUBS_ITEMS.h"
#include "MacSrc/STUBS_PICTBUTTONS.h"
#include "MacSrc/STUBS_WINCALLS.h"
#include "SkyDisplay/HoverMode.h"
#include "SkyDisplay/STARWIN.h"
#include "SkyDisplay/SearchCentring.h"
#include "ToolWindows/AVISTUFF.h"
#include "ToolWindows/FIO_SCROLLTEXT.h"
#include "ToolWindows/FSI.h"
#include "WindowSystem/COLORX.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/COMPLIBX_FONTS.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/GUIMISCX_TEXTVIEW.h"
#include "WindowSystem/IMAGEX.h"
#include "WindowSystem/NEWMENUS_STATE.h"
#include "WindowSystem/NEWMENUS_VIEW.h"
#include "WindowSystem/SOUNDX.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// Loads the info packet of a named object and lets the user page through it. info_window reads the
// words into Info_packet through load_info_packet, then either opens the window, whose init
// procedure shows page 1, or refills the one already open. Clicks on the dialog go through
// DoExploreContent and DoExploreItem to step_page, the movie or the picture, while other messages
// arrive at process_explore_window. Info_index ties these together: get_IM_stub turns it into the
// page's word, from which the names of its text, pictures and movie are made. Word 0 is not a
// page, so index 0 means that no page is shown.
long Info_entries = 0;
long Info_index = 0;
char Object[kObjectNameSize] = {};
TEHandle ExploreTEHandle = nullptr;
ControlHandle ExploreScrollHandle = nullptr;
std::int16_t ExploreLineHeight = 0;

namespace {

constexpr int kExploreHelpPage = 352;
constexpr short kPageSound = 4;
constexpr long kFlashTextString = 18;
constexpr long kMeteorTitleMessage = 156;
// Gadgets 200 to 210 stand for bodies 0 to 10 and index Pnames and locPnames directly.
constexpr long kFirstBodyGadget = 200;
constexpr long kLastBodyGadget = 210;
constexpr long kCenterGadget = 120;
constexpr long kHoverGadget = 121;
constexpr double kPacketHoverAngle = 0.7853981634397;  // 45 degrees
constexpr double kPacketHoverRadii = 25.0;
constexpr long kHelpGadget = 3;
constexpr long kMovieSurface = 60;  // the page's movie plays at (100, 100)
constexpr long kMovieX = 100;
constexpr long kMovieY = 100;
constexpr int kVolumePrefix = 8;
constexpr long kPictureWindowFlags = open_flag::hidden | 2;
constexpr std::uint16_t kEquatorialViewCommand = 0xcb01;

bool flash_on = false;

std::string page_file(const char* word, const char* suffix)
{
    // A null word counts as empty, so only the suffix is left.
    return std::string(word ? word : "") + suffix;
}

// A page word is a place under the program folder: a leading colon, then no parent steps.
bool word_stays_in_program_folder(const std::string& word)
{
    // Only one leading colon is skipped: ":data3:info:moon" is tested as "data3:info:moon".
    return name_stays_in_folderX(word[0] == ':' ? word.c_str() + 1 : word.c_str()) != 0;
}

// The packet's words after its header line, word 0 included; the words longer than a packet
// holds and those that would leave the program folder are left out.
std::vector<std::string> read_packet_words(FILE* file)
{
    std::vector<std::string> words;
    char word[256];
    // The count is tested before reading, so the result never exceeds the Info_packet array that
    // load_info_packet copies it into. The width of 255 leaves room for the null.
    while (words.size() < size_t(kInfoPacketWords) && std::fscanf(file, "%255s", word) == 1) {
        if (std::strlen(word) > size_t(kInfoWordLength) || !word_stays_in_program_folder(word))
            continue;
        words.emplace_back(word);
    }
    return words;
}

bool item_shown(DialogPtr dialog, short item)
{
    // Items are numbered from 1 and the vector from 0. The dialog must not be null; the caller
    // checks that.
    return item >= 1 && size_t(item) <= dialog->items.size() && !dialog->items[size_t(item) - 1].hidden;
}

void show_paging_buttons(long window)
{
    // Two entries are word 0 and a single page, which leaves nowhere to turn to, so the buttons
    // need at least three. Despite its name, hide_gadgetX is given 1 here for a gadget to be shown
    // and 0 for one to be hidden.
    const long shown = Info_entries > 2 ? 1 : 0;
    hide_gadgetX(window, kExplorePrevious, shown);
    hide_gadgetX(window, kExploreNext, shown);
}

// The page `by` pages on from the one shown, round the packet's pages 1 to Info_entries - 1.
void step_page(long window, long by)
{
    const long pages = Info_entries - 1;
    if (pages < 1)
        return;
    // Adding pages keeps the remainder from going negative. With 4 entries there are 3 pages: back
    // from page 1 gives (0 - 1 + 3) % 3 + 1 = 3, and on from page 3 gives (2 + 1 + 3) % 3 + 1 = 1.
    Info_index = (Info_index - 1 + by + pages) % pages + 1;
    play_sound_idX(kPageSound);
    load_info1_window(window, Info_packet[Info_index], 0);
    // Comes after Info_index and the page text are changed, because drawing takes the small
    // picture from Info_index.
    refresh_window(State, window);
    // A movie started from the page just left must not go on playing over the new one.
    close_movieX();
}

void draw_small_picture_frame(long window, DialogPtr dialog)
{
    Rect frame = dialog_item_box(dialog, kExploreSmallPicture);
    const long w = frame.right - frame.left, h = frame.bottom - frame.top;
    Beveled_box_attrs_str bevel{};
    init_bbox_attrs(&bevel, 15, 19, 64, 64, -3, 1);
    draw_beveled_box(window, frame.left, frame.top, w, h, &bevel);
    draw_boxX(window, frame.left + 10, frame.top + 10, w - 20, h - 20, 26, 0);
    // A Rect lists top, left, bottom, right. The picture lies 10 inside the frame on each side, so
    // a frame 120 by 100 leaves it 100 by 80.
    Rect inside{short(frame.top + 10), short(frame.left + 10), short(frame.bottom - 10), short(frame.right - 10)};
    const std::string picture = page_file(get_IM_stub(-1), ".SPI");
    // With no page shown there is no word to name a picture, so the frame stays empty.
    if (Info_index > 0)
        load_and_show_image_rectX(window, picture.c_str(), &inside, 17);
}

void track_scroll_bar(const EventRecord* event, long window)
{
    WindowPtr host = window_host(window);
    if (!ExploreScrollHandle || !event || !host)
        return;
    // GlobalToLocal converts into the coordinates of the current port, so the window's port has to
    // be set first.
    SetPort(GetWindowPort(host));
    Point where = event->where;
    GlobalToLocal(&where);
    ControlHandle control = nullptr;
    const short part = FindControl(where, host, &control);
    // Other controls of the window are ignored. ExploreScrollAction is passed on to move the text
    // while the bar is tracked.
    if (control == ExploreScrollHandle)
        TrackScroll(control, part, where, ExploreScrollAction);
}

void center_on_packet_object(State_str* state, long window)
{
    // The frame and the view command are set before centring, so that the object is centred in the
    // equatorial view rather than in the one being left.
    state->frame_mode = sky_frame::equatorial;
    process_vp_menu(state, kEquatorialViewCommand);
    set_menus_to_mode(1);
    center_object(state, window, Object, kCenterRedraw | kCenterMark);
}

// Hovers round the body the packet tells of: the first whose name begins with the object's
// first three letters; nothing for an object that is no body.
void hover_round_packet_object(State_str* state)
{
    for (long body = 0; body < Body_name_count; ++body)
        if (std::strncmp(Pnames[body], Object, 3) == 0) {
            go_into_hover_mode(state, body, kPacketHoverAngle, kPacketHoverAngle, kPacketHoverRadii);
            refresh_display(state);
            return;
        }
}

// The page's large picture in the picture window, behind the program folder or else behind the
// volume prefix.
void show_page_picture()
{
    const std::string picture = page_file(get_IM_stub(-1), ".pict");
    // The loop ends at the first path that can be shown. If Devs is null the prefix is empty and
    // both paths are the same.
    for (const std::string& path : {picture, std::string(Devs ? Devs[kVolumePrefix] : "") + picture})
        if (show_picture_file(State, path.c_str(), path.c_str(), kPictureWindowFlags))
            return;
}

}  // namespace

long load_info_packet(const char* name)
{
    if (!name || !name[0] || !Dirs || !name_stays_in_folderX(name))
        return 0;
    char path[512];
    std::snprintf(path, sizeof path, "%s%s.inf", Dirs[kDirInfoPackets], name);
    FILE* file = fopenX(path, "r");
    if (!file)
        return 0;
    if (!verify_text_file(file, path, kInfoPacketType, kInfoPacketVersion))
        return 0;
    // All words are read into a local list before the old packet is touched, so a file that fails
    // up to the next test leaves the earlier packet in place.
    const std::vector<std::string> words = read_packet_words(file);
    std::fclose(file);
    if (words.size() < 2)
        return 0;
    // The old words are freed before the counts return to 0 and the slots are filled again.
    // Pointers obtained earlier from get_IM_stub are no longer valid after this.
    free_im_stuff();
    Info_entries = 0;
    Info_index = 0;
    for (const std::string& word : words) {
        char* copy = static_cast<char*>(mallocX(long(word.size() + 1), "info", 0));
        // When memory runs out the words copied so far are kept as a shorter packet; the last line
        // still answers 0 if they do not include a page.
        if (!copy)
            break;
        std::memcpy(copy, word.c_str(), word.size() + 1);
        Info_packet[Info_entries++] = copy;
    }
    return Info_entries >= 2 ? 1 : 0;
}

long info_window(long window, const char* name, const char* title, long)
{
    if (!name)
        return 0;
    // Cut to 31 characters if longer; the packet itself is looked up under the full name.
    std::snprintf(Object, sizeof Object, "%s", name);
    if (!load_info_packet(name))
        return 0;
    const char* shown_title = title ? title : "";
    if (shown_title[0] == ';')
        ++shown_title;
    if (win_open(window)) {
        set_window_titleX(window, shown_title);
        load_info1_window(window, Info_packet[1], 0);
        // load_info_packet has set the index to 0, so this makes it 1, the page just loaded. It
        // must come before the refresh, which draws that page's picture. A newly opened window
        // gets the same from init_IM_window.
        ++Info_index;
        refresh_window(State, window);
    } else {
        open_windowX(State, window, win::sky, 2, shown_title);
    }
    // Done last, when the window is there in either case, because the number of pages may differ
    // from the packet before.
    show_paging_buttons(window);
    return 1;
}

// Does not touch Info_index: the caller keeps it in step with the word, or the small picture and
// the buttons would belong to another page than the text.
void load_info1_window(long window, const char* word, long)
{
    const std::string movie = page_file(word, ".mov"), picture = page_file(word, ".pict");
    load_scroll_textX(window, kExploreText, page_file(word, ".txt").c_str(), 7, 0);
    hide_gadgetX(window, kExploreMovie, file_existsX(nullptr, nullptr, movie.c_str()) ? 1 : 0);
    hide_gadgetX(window, kExplorePicture, file_existsX(nullptr, nullptr, picture.c_str()) ? 1 : 0);
}

void init_IM_window(State_str*, long window)
{
    // A packet must be loaded before the window opens. Without a page the index is 0 and nothing
    // is loaded into the window.
    Info_index = Info_entries > 1 ? 1 : 0;
    if (Info_index)
        load_info1_window(window, Info_packet[1], 0);
}

void init_explore_window(State_str* state, long window)
{
    init_IM_window(state, window);
}

const char* get_IM_stub(long n)
{
    if (n < 0)
        n = Info_index;
    // Callers get an empty string rather than null for an index beyond the packet. The result
    // otherwise points into Info_packet and lasts until the next packet is loaded.
    if (n >= Info_entries || n >= kInfoPacketWords || !Info_packet[n])
        return "";
    return Info_packet[n];
}

const char* get_IM_object()
{
    return Object;
}

long info_manager(State_str* state, long command, long, const char* name)
{
    if (command != kMeteorTextCommand || !name || !name_stays_in_folderX(name))
        return 0;
    char path[512];
    std::snprintf(path, sizeof path, ":data3:meteor:%s.dat", name);
    display_scroll_textX(state, win::sky, 100, 100, path, nullptr, message_line(kMeteorTitleMessage), 7);
    return 0;
}

// Does nothing at present; process_explore_window calls it for each message and ignores the
// result.
long process_IM_messages(State_str*, Message_str*, long)
{
    return 0;
}

void build_explore_window(State_str*, long window)
{
    DialogPtr dialog = window_dialog(window);
    if (!dialog || !win_open(window))
        return;
    // Pen and text modes belong to the current port, so the dialog's port is set before them.
    SetPort(GetDialogPort(dialog));
    PenMode(patCopy);
    TextMode(srcOr);
    draw_text_paneX(dialog, kExploreText, ExploreTEHandle, ExploreScrollHandle, kExploreClose);
    draw_small_picture_frame(window, dialog);
    // Relies on the enumerators from kExplorePrevious to kExplorePicture being consecutive, 3 to
    // 6. Buttons that paging or a missing file has hidden are not drawn.
    for (short item = kExplorePrevious; item <= kExplorePicture; ++item)
        if (item_shown(dialog, item))
            DrawUserSpecial(dialog, item, kButtonUp);
}

long process_explore_window(State_str* state, Message_str* message, long window)
{
    process_IM_messages(state, message, window);
    if (message->type == message_kind::window) {
        if (message->sub == kCloseRequest)
            close_explore_windows(state);
        else if (message->sub == kRepaint)
            refresh_window(state, window);
        return 1;
    }
    if (message->type == message_kind::timer) {
        flash_explore_text(window);
        return 1;
    }
    // These gadget numbers are not the dialog's item numbers: gadget 3 asks for help here, while
    // item 3 in DoExploreItem is the previous page.
    const long gadget = message->gadget;
    // Gadget 204, for example, loads the packet of body 4, looked up by its Pnames entry and
    // titled with its locPnames entry.
    if (gadget >= kFirstBodyGadget && gadget <= kLastBodyGadget)
        info_window(window, Pnames[gadget - kFirstBodyGadget], locPnames[gadget - kFirstBodyGadget], 0);
    else if (gadget == kCenterGadget)
        center_on_packet_object(state, window);
    else if (gadget == kHoverGadget)
        hover_round_packet_object(state);
    else if (gadget == kHelpGadget)
        show_helpX(kExploreHelpPage, 1, nullptr, 1);
    return 1;
}

void close_explore_windowX(State_str*, long)
{
    if (ExploreScrollHandle)
        DisposeControl(ExploreScrollHandle);
    if (ExploreTEHandle)
        TEDispose(ExploreTEHandle);
    // Both handles are cleared so that a second close does not dispose of them again and a late
    // scroll action finds no text to move.
    ExploreScrollHandle = nullptr;
    ExploreTEHandle = nullptr;
}

void close_explore_windows(State_str* state)
{
    close_windowX(state, win::text_child, 0);
    close_windowX(state, win::explore, 0);
    // The picture window's number is not fixed: it is gFSIFull counted from win::image. The
    // palette is put in order only after all three windows are closed.
    close_windowX(state, win::image + gFSIFull, 0);
    consistify_palette(state);
}

void ExploreScrollAction(short old_value, short new_value)
{
    if (ExploreTEHandle && old_value != new_value)
        TEScroll(0, short((old_value - new_value) * ExploreLineHeight), ExploreTEHandle);
}

void flash_explore_text(long window)
{
    char text[256] = {};
    LoadExtraString(kFlashTextString, text);
    // Drawn at the same place at each timer message; flash_on, flipped afterwards, picks the other
    // colour next time.
    put_textX(window, text, 10, 30, flash_on ? 68 : 25, 64, 13, 8);
    flash_on = !flash_on;
}

namespace {

// The page's movie; the player looks for it behind the program folder and the volume prefix.
void play_page_movie()
{
    play_movieX(kMovieSurface, page_file(get_IM_stub(-1), ".mov").c_str(), kMovieX, kMovieY);
}

}  // namespace

void DoExploreItem(EventRecord* event, short item)
{
    DialogPtr dialog = window_dialog(win::explore);
    // Close and help act at once. The four picture buttons are tracked first and act only if
    // TrackUserSpecial answers true.
    switch (item) {
    case kExploreClose: close_explore_windows(State); break;
    case kExploreHelp: show_helpX(kExploreHelpPage, 1, nullptr, 1); break;
    case kExplorePrevious:
        if (TrackUserSpecial(dialog, item, 0))
            step_page(win::explore, -1);
        break;
    case kExploreNext:
        if (TrackUserSpecial(dialog, item, 0))
            step_page(win::explore, 1);
        break;
    case kExploreScroll: track_scroll_bar(event, win::explore); break;
    case kExploreMovie:
        if (TrackUserSpecial(dialog, item, 0))
            play_page_movie();
        break;
    case kExplorePicture:
        if (TrackUserSpecial(dialog, item, 0))
            show_page_picture();
        break;
    default: break;
    }
}

void DoExploreContent(EventRecord* event, DialogPtr dialog)
{
    short item = 0;
    // FilterModeless both decides whether the event concerns an item and fills in its number, so
    // item is used only when it answers true.
    if (FilterModeless(dialog, event, &item))
        DoExploreItem(event, item);
}
