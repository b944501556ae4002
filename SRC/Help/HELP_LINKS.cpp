// Hyperlinks, link actions and the items of the help windows.  No globals of its own.
#include "Help/HELP_LINKS.h"

#include "Catalogues/STATE.h"
#include "Help/HELP.h"
#include "Help/HELP_EDIT.h"
#include "Help/HELP_HISTORY.h"
#include "Help/HELP_LAYOUT.h"
#include "Help/HELP_PAGE.h"
#include "Help/HELP_PRINT.h"
#include "Help/HELP_WINDOWS.h"
#include "MacSrc/APPUTILS.h"
#include "MacSrc/MYUTILS.h"
#include "MacSrc/PREFS.h"
#include "MacSrc/PREFS_FILE.h"
#include "MacSrc/STUBS_CONTROLS.h"
#include "MacSrc/STUBS_EVENTS.h"
#include "MacSrc/STUBS_WINCALLS.h"
#include "MacSrc/STUBS_WINDOWS.h"
#include "SkyDisplay/STARWIN.h"
#include "SkyDisplay/STARWIN_WINDOW.h"
#include "ToolWindows/AVISTUFF.h"
#include "Toolbox/ColorPicker.h"
#include "Toolbox/Fonts.h"
#include "Toolbox/Resources.h"
#include "Toolbox/Windows.h"
#include "WindowSystem/COLORX.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/COMPLIBX_FONTS.h"
#include "WindowSystem/FIO_STATE_WINDOWS.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_CURSORS.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/IMAGEX.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Finds the link under a click in the help window or its pop-up and carries out its action. The
// item handlers turn the click into window coordinates, search the page's link table and pass the
// index to run_help_link, which reads the record and branches on its action. Actions show another
// page, act on the sky through process_remote_message, or change stored colours and redraw what
// shows them. The link tables and picture slots are only read here and have to be loaded first.
// Hot spots also need their picture to have been drawn, because their place comes from the last
// drawing.
constexpr short kColorPrompts = 310;
constexpr short kResetTextColors = 5004;
constexpr short kPresetColors = 200;
constexpr long kReturnToHelpTitle = 54;
constexpr int kDrawingColors = 90;
constexpr long kMovieSurface = 60;  // a linked movie plays at (20, 20)
constexpr long kMovieX = 20;
constexpr long kMovieY = 20;
// The two ends of the star colour ramp lie 35 steps apart, which is the divisor in
// SpreadStarColors; moving either end means changing that too.
constexpr int kStarColorFirst = 37;
constexpr int kStarColorLast = 72;
constexpr Point kPickerCorner{40, 40};
constexpr RGBColor kFrameBlue{0, 0, 65535};
constexpr RGBColor kNumberRed{65535, 5000, 5000};
constexpr RGBColor kBlack{0, 0, 0};

bool holds(const Rect& r, Point p)
{
    // The top and left edges belong to the rectangle, the bottom and right ones do not, so two hot
    // spots that touch never both claim a point.
    return r.top <= p.v && p.v < r.bottom && r.left <= p.h && p.h < r.right;
}

bool empty(const Rect& r)
{
    return r.bottom <= r.top || r.right <= r.left;
}

// Where the picture a hot spot names was drawn last, or an empty rectangle for a number outside
// the slots or a slot without picture.
Rect drawn_picture(std::int16_t number)
{
    if (number < 0 || number >= kHyperPictCount)
        return Rect{};
    const HyperPict& slot = gHyperPicts[number];
    // A start of -1 marks a free slot; a filled slot can still lack a picture when none could be
    // loaded for its code.
    if (slot.start == -1 || !slot.picture)
        return Rect{};
    // These are window coordinates noted by the last drawing, so scrolling is already in them. A
    // picture 100 wide drawn at left 20 ends at 120.
    short left = short(slot.picture->last_left), top = short(slot.picture->last_top);
    return Rect{top, left, short(top + slot.picture->height), short(left + slot.picture->width)};
}

// The hot spot's rectangle in window coordinates: the whole picture for an empty one.
Rect hot_spot_rect(const HyperLinkRec& link)
{
    // In a hot-spot record the end field holds a picture slot number, not a text offset.
    Rect picture = drawn_picture(link.end);
    if (empty(picture) || empty(link.hot))
        return picture;
    // The stored rectangle is relative to the picture's corner: left 10 in a picture drawn at 80
    // becomes 90 in the window.
    Rect r = link.hot;
    OffsetRect(&r, picture.left, picture.top);
    return r;
}

bool hits_hot_spot(const HyperLinkRec& link, Point where)
{
    Rect picture = drawn_picture(link.end);
    if (empty(picture))
        return false;
    if (empty(link.hot))
        return holds(picture, where);
    // Moves the point into the picture's coordinates instead of moving the rectangle, with the
    // same result as testing against hot_spot_rect.
    Point relative{short(where.v - picture.top), short(where.h - picture.left)};
    return holds(link.hot, relative);
}

// The character left of the boundary nearest to the point, -1 at the text's start.
long character_at(Point where, TEHandle te)
{
    // The text record answers with a boundary between characters: boundary 5 gives character 4.
    // Callers test for a negative result before comparing it with text links.
    short offset = TEGetOffset(where, te);
    return offset == 0 ? -1 : offset - 1;
}

HelpHistoryRec current_entry()
{
    return help_history_entry(gThisHelpHistory);
}

// Shows the current history entry again without recording it.
void redisplay_current_page()
{
    // Before a first page has been shown there is no current entry to read.
    if (!gHelpHistory || gHelpHistoryCount == 0)
        return;
    HelpHistoryRec entry = current_entry();
    show_helpX(entry.page, entry.file, nullptr, 0);
}

std::string text_of(const HyperLinkRec& link)
{
    return hyperlink_text(link);
}

void pascal_of(const std::string& text, Str255 out)
{
    // A Pascal string keeps its length in one byte, so longer text is cut at 255.
    Copy2Pstr(text.substr(0, 255).c_str(), out);
}

// The user's colour of a help text style, or a reset of all of them to 'styl' 5004.
void help_text_color(const HyperLinkRec& link)
{
    const short entries = StyleScrapRunCount(gReplaceTextColors);
    // For this action the file field is the index of a style run. A negative index, or one past
    // the last run, selects the reset below.
    if (link.file >= 0 && link.file < entries) {
        Str255 prompt{};
        GetIndString(prompt, kColorPrompts, 1);
        Str255 more{};
        pascal_of(text_of(link), more);
        CatPstr(more, prompt);
        ScrpSTElement run{};
        GetStyleScrapRun(gReplaceTextColors, link.file, &run);
        RGBColor chosen = run.scrpColor;
        // Cancelling the picker leaves before the preferences are marked as changed and before the
        // page is loaded again.
        if (!GetColor(kPickerCorner, prompt, &run.scrpColor, &chosen))
            return;
        run.scrpColor = chosen;
        SetStyleScrapRun(gReplaceTextColors, link.file, run);
    } else {
        Handle reset = GetResource(FourCC("styl"), kResetTextColors);
        // The shorter of the two tables sets the count, so neither is read past its end.
        const short count = std::min(entries, StyleScrapRunCount(reset));
        for (short k = 0; k < count; ++k) {
            ScrpSTElement user{}, original{};
            if (GetStyleScrapRun(gReplaceTextColors, k, &user) && GetStyleScrapRun(reset, k, &original)) {
                // Only the colour is taken over; the font, face and size of the user's run stay.
                user.scrpColor = original.scrpColor;
                SetStyleScrapRun(gReplaceTextColors, k, user);
            }
        }
    }
    gPrefsChanged = 1;
    // The user's colours enter a page's styles while it is loaded, so the page has to be loaded
    // again to show the change.
    redisplay_current_page();
}

void redraw_after_color_change()
{
    gPrefsChanged = 1;
    refresh_display(State);
    for (long n : {win::startup_sky, win::dso_legend, win::mag_legend})
        if (win_open(n))
            refresh_window(State, n);
}

bool is_star_color_end(int index)
{
    // The colours between the ends are derived from them, so just a change at an end calls for a
    // new blend. A colour in between that the user sets by itself lasts until an end is changed.
    return index == kStarColorFirst || index == kStarColorLast;
}

void sky_color(const HyperLinkRec& link)
{
    // The page field serves as the index of the drawing colour, 0 to 89; other values do nothing.
    const int index = link.page;
    if (index < 0 || index >= kDrawingColors)
        return;
    Str255 prompt{};
    pascal_of(text_of(link), prompt);
    RGBColor& color = gThePreferences.colors[size_t(index)];
    RGBColor chosen = color;
    if (!GetColor(kPickerCorner, prompt, &color, &chosen))
        return;
    color = chosen;
    if (is_star_color_end(index))
        SpreadStarColors();
    redraw_after_color_change();
}

void sky_color_preset(const HyperLinkRec& link)
{
    CTabHandle presets = GetCTable(kPresetColors);
    if (!presets)
        return;
    // A colour table stores its number of entries less one.
    const int entries = (**presets).ctSize + 1;
    const int index = link.page;
    // An index of 90 or more takes over the whole table, as far as it reaches: 80 entries would
    // replace colours 0 to 79 and leave the others. The star colours then come from the table as
    // they are, without a blend.
    if (index >= kDrawingColors) {
        for (int k = 0; k < std::min(entries, kDrawingColors); ++k)
            gThePreferences.colors[size_t(k)] = (**presets).ctTable[k].rgb;
    } else if (index >= 0 && index < entries) {
        gThePreferences.colors[size_t(index)] = (**presets).ctTable[index].rgb;
        // A single preset at an end of the ramp has to be spread over the colours between, just as
        // after the picker.
        if (is_star_color_end(index))
            SpreadStarColors();
    }
    DisposeCTable(presets);
    redraw_after_color_change();
}

void load_prepared_sky(const HyperLinkRec& link)
{
    // The message takes a modifiable buffer, so the name is held in a local string that lives
    // until the call returns.
    std::string name = text_of(link);
    if (link.page == 0)
        process_remote_message(State, kRemoteSkyNow, 0, name.data());
    else if (link.page == 1)
        process_remote_message(State, kRemoteSkyOwnTime, 0, name.data());
}

void play_linked_movie(const HyperLinkRec& link)
{
    // Without the folder table the link's text alone is the path.
    std::string path = std::string(Dirs ? Dirs[kDirMovies3] : "") + text_of(link);
    process_remote_message(State, kRemoteMovie, 0, path.data());
}

void show_linked_picture(const HyperLinkRec& link)
{
    Str255 name{};
    pascal_of(text_of(link), name);
    show_help_pictX(name);
}

// The actions the pop-up window offers: pages, pop-ups, skies, movies, pictures and the beep.
bool popup_offers(std::int16_t action)
{
    // run_help_link asks this before running a pop-up's link, so the colour actions 7 to 9 have no
    // effect there.
    return action == kLinkPopup || action == kLinkPage || action == kLinkSky || action == kLinkMovie ||
           action == kLinkPicture || action == kLinkBeep;
}

void run_link(const HyperLinkRec& link)
{
    // The pointer may still be the hand from passing over the link, and the action can replace the
    // page beneath it.
    change_pointerX(win::sky, pointer::arrow);
    switch (link.action) {
    // Page links store the resource id, while the show functions take a page number;
    // display_help_text adds the same offset again to find the resource.
    case kLinkPopup: show_popX(link.page - kPageIdOffset, link.file, nullptr, 1); break;
    case kLinkPage: show_helpX(link.page - kPageIdOffset, link.file, nullptr, 1); break;
    case kLinkSky: load_prepared_sky(link); break;
    case kLinkMovie: play_linked_movie(link); break;
    case kLinkPicture: show_linked_picture(link); break;
    case kLinkBeep: SysBeep(1); break;
    case kLinkHelpColor: help_text_color(link); break;
    case kLinkSkyColor: sky_color(link); break;
    case kLinkSkyColorPreset: sky_color_preset(link); break;
    default: break;  // 5 does nothing
    }
}

Point local_point(const EventRecord* event, long window)
{
    Point where = event ? event->where : Point{};
    if (WindowPtr host = window_host(window)) {
        // GlobalToLocal converts by the origin of the current port, so the window's port must be
        // set first. Without a host window the point stays in screen coordinates.
        SetPort(GetWindowPort(host));
        GlobalToLocal(&where);
    }
    return where;
}

void step_history(int by)
{
    const int target = gThisHelpHistory + by;
    // A step beyond either end is ignored: with three entries and the last one (2) shown, forward
    // would ask for entry 3.
    if (!gHelpHistory || target < 0 || target >= gHelpHistoryCount)
        return;
    HelpHistoryRec entry = help_history_entry(target);
    show_helpX(entry.page, entry.file, nullptr, 0);
}

void track_scroll_bar(const EventRecord* event)
{
    if (!HelpScrollHandle || !event)
        return;
    Point where = local_point(event, win::help);
    ControlHandle control = nullptr;
    short part = FindControl(where, window_host(win::help), &control);
    // A click on another control, or beside the bar, does not scroll.
    if (control == HelpScrollHandle)
        TrackScroll(control, part, where, HelpScrollAction);
}

// Option-click: check mode on, then the link editor on the page shown; a plain click: off.
void check_mode_switch(const EventRecord* event)
{
    const bool option = event && (event->modifiers & optionKey);
    if (!option) {
        gHelpCheckEnabled = 0;
    } else if (!gHelpCheckEnabled) {
        // The first option-click only turns the mode on; the editor opens with the next one.
        gHelpCheckEnabled = 1;
    } else {
        // Must be read before the editor is opened, for afterwards it would not tell whether the
        // editor was there already. Only a newly opened editor calls for redrawing the help
        // window.
        const bool was_open = win_open(win::edit_help) != 0;
        open_windowX(State, win::edit_help, win::sky, 2, nullptr);
        HelpHistoryRec entry = current_entry();
        SetEditHelpInfo(entry.file, entry.page, 0);
        if (!was_open)
            refresh_window(State, win::help);
    }
    show_check_mode_items();
}

void go_to_field_page()
{
    const long number = get_int_edit_valueX(win::help, kHelpPageField);
    // Writes back the number that was read, so the field shows what is acted on.
    set_int_edit_valueX(win::help, kHelpPageField, number);
    // The field holds a resource id, not a page number; anything below 128 leaves the page as it
    // is.
    if (number >= 128)
        show_helpX(int(number - kPageIdOffset), -1, nullptr, 1);
}

void choose_from_history()
{
    short file = 0;
    // A page of -1 means that nothing was chosen.
    const short page = HelpHistoryDialogBox(&file);
    if (page != -1)
        show_helpX(page, file, nullptr, 1);
}

}  // namespace

short IsHyperLink(Point where)
{
    if (!gHyper || !HelpTEHandle || !win_open(win::help))
        return -1;
    const long o = character_at(where, HelpTEHandle);
    const long count = hyperlink_count(gHyper);
    for (long i = 0; i < count; ++i) {
        HyperLinkRec link{};
        get_hyperlink(gHyper, i, &link);
        // The marker in start decides how end is read, as a slot number or as a text offset. Both
        // offsets count as inside: a link from 10 to 14 answers for characters 10 to 14. The first
        // matching record wins, so the table's order settles overlaps.
        bool hit = link.start == kHotSpot ? hits_hot_spot(link, where) : (o >= 0 && link.start <= o && o <= link.end);
        if (hit)
            return short(i);
    }
    return -1;
}

namespace {

short popup_link_at(Point where, bool beep_at_hot_spot)
{
    if (!gPopupHyper || !HelpTEPopupHandle || !win_open(win::help_popup))
        return -1;
    const long o = character_at(where, HelpTEPopupHandle);
    const long count = hyperlink_count(gPopupHyper);
    for (long i = 0; i < count; ++i) {
        HyperLinkRec link{};
        get_hyperlink(gPopupHyper, i, &link);
        // The search ends at the first hot-spot record wherever the point lies, so text links
        // listed after it are not reached.
        if (link.start == kHotSpot) {
            if (beep_at_hot_spot)
                SysBeep(1);
            return -1;
        }
        if (o >= 0 && link.start <= o && o <= link.end)
            return short(i);
    }
    return -1;
}

}  // namespace

short IsPopupHyperLink(Point where)
{
    // A click gets the beep; the cursor pass calls the search directly without it, as it would
    // otherwise sound while the mouse merely rests.
    return popup_link_at(where, true);
}

void run_help_link(long index, bool popup)
{
    HyperLinkRec link{};
    // An index outside the table, or a page without links, ends here.
    if (!get_hyperlink(popup ? gPopupHyper : gHyper, index, &link))
        return;
    if (popup && !popup_offers(link.action))
        return;
    run_link(link);
}

void DoHelpItem(EventRecord* event, short item)
{
    switch (item) {
    case kHelpClose: close_help_windows(); break;
    case kHelpText: {
        short link = IsHyperLink(local_point(event, win::help));
        if (link != -1)
            run_help_link(link, false);
        break;
    }
    case kHelpScroll: track_scroll_bar(event); break;
    case kHelpCheckSwitch: check_mode_switch(event); break;
    case kHelpBack: step_history(-1); break;
    case kHelpHistory: choose_from_history(); break;
    case kHelpForward: step_history(1); break;
    case kHelpFirstPage: show_helpX(1, -1, nullptr, 1); break;
    // Negative page numbers ask for a relative move: -3 for the next page, -2 for the previous
    // one.
    case kHelpNextPage: show_helpX(-3, 0, nullptr, 1); break;
    case kHelpPreviousPage: show_helpX(-2, 0, nullptr, 1); break;
    case kHelpGoTo: go_to_field_page(); break;
    case kHelpPrint: Do_Print_Help(); break;
    default: break;
    }
}

void DoHelpPopupItem(EventRecord* event, short item)
{
    switch (item) {
    case kPopupClose: close_windowX(State, win::help_popup, 0); break;
    case kPopupText: {
        short link = IsPopupHyperLink(local_point(event, win::help_popup));
        if (link != -1)
            run_help_link(link, true);
        break;
    }
    case kPopupBack:
        // The first entry has none before it. The earlier page is shown with a last argument of 0,
        // as in step_history.
        if (gHelpPopupHistory && gThisHelpPopupHistory > 0) {
            HelpHistoryRec entry = help_popup_history_entry(gThisHelpPopupHistory - 1);
            show_popX(entry.page, entry.file, nullptr, 0);
        }
        break;
    default: break;
    }
}

long process_remote_message(State_str* state, long command, long, char* text)
{
    if (command == kRemoteMovie && text) {
        play_movieX(kMovieSurface, text, kMovieX, kMovieY);  // the player looks behind the volume prefix too
        return 0;
    }
    if (command != kRemoteSkyOwnTime && command != kRemoteSkyNow)
        return 0;
    // The name is checked before it is joined to the folder, so a link cannot lead out of the
    // grab-bag folder.
    if (!text || !Dirs || !name_stays_in_folderX(text))
        return 0;
    // The startup windows give way to the sky first, and the sky window is opened if need be, so
    // that it exists when the state is loaded and the window is brought to the top.
    if (win_open(win::startup_controls)) {
        close_windowX(state, win::startup_controls, 0);
        close_windowX(state, win::startup_sky, 0);
        consistify_palette(state);
        if (win_open(win::sky))
            refresh_display(state);
        else
            open_star_window(state);
    }
    std::string path = std::string(Dirs[kDirGrabBag]) + text;
    // Command 19 passes the flag that keeps the present time; 18 passes none and takes the time
    // stored with the sky.
    load_state(state, path.c_str(), command == kRemoteSkyNow ? kLoadKeepTime : 0);
    bring_window_to_topX(win::sky);
    refresh_display(state);
    char title[256] = "";
    LoadExtraString(kReturnToHelpTitle, title);
    set_window_titleX(win::sky, title);
    // Records that the title now shows the way back to the help.
    gShowingReturnToHelpMessage = 1;
    return 0;
}

void SpreadStarColors()
{
    RGBColor* colors = gThePreferences.colors.data();
    const RGBColor first = colors[kStarColorFirst], last = colors[kStarColorLast];
    // The channels are widened to int before subtracting, so a falling ramp works as well: from
    // 35000 to 0, step 7 gives 35000 - 7000 = 28000.
    auto blend = [](UInt16 from, UInt16 to, int k) { return UInt16(from + int((int(to) - int(from)) / 35.0 * k)); };
    // Steps 1 to 34 write colours 38 to 71; the two ends are left as they are.
    for (int k = 1; k <= 34; ++k) {
        RGBColor& c = colors[kStarColorFirst + k];
        c = RGBColor{blend(first.red, last.red, k), blend(first.green, last.green, k), blend(first.blue, last.blue, k)};
    }
}

void ShowHyperLinks()
{
    if (!gHyper || !HelpTEHandle || !win_open(win::help))
        return;
    Rect area = help_text_rect(win::help);
    // Links scrolled out of view still have positions, so without the clip their frames would be
    // drawn over the window's other items.
    set_window_cliprectX(win::help, area.left, area.top, area.right - area.left, area.bottom - area.top);
    LoadIndexedFont(0);
    const long count = hyperlink_count(gHyper);
    for (long i = 0; i < count; ++i) {
        HyperLinkRec link{};
        get_hyperlink(gHyper, i, &link);
        Rect frame{};
        if (link.start == kHotSpot) {
            frame = hot_spot_rect(link);
            // A hot spot whose picture is not drawn gets no frame, but its number stays used, so
            // the numbers keep matching the table.
            if (empty(frame))
                continue;
        } else {
            Point from = TEGetPoint(link.start, HelpTEHandle);
            Point to = TEGetPoint(link.end, HelpTEHandle);
            short height = (**HelpTEHandle).lineHeights[size_t(LineImOn(link.start, HelpTEHandle))];
            // The point's v is taken as the bottom of the line: at 60 with a line height of 12 the
            // frame's top is 48.
            frame = Rect{short(from.v - height), from.h, from.v, to.h};
        }
        RGBForeColor(&kFrameBlue);
        FrameRect(&frame);
        RGBForeColor(&kNumberRed);
        MoveTo(short(frame.right + 1), short(frame.bottom - 2));
        Str255 number{};
        // Numbers shown count from 1, indexes in the table from 0.
        Copy2Pstr(std::to_string(i + 1).c_str(), number);
        DrawString(number);
    }
    // The colour and the clip are put back so that later drawing in the window is not affected.
    RGBForeColor(&kBlack);
    unset_window_cliprectX(win::help);
}

void set_help_link_cursor()
{
    WindowPtr front = FrontWindow();
    if (!front)
        return;
    // The window's reference value carries its window number.
    const long n = GetWRefCon(front);
    if (n != win::help && n != win::help_popup)
        return;
    // The event's point is in screen coordinates and is converted by the current port, which
    // therefore has to be this window's.
    SetPort(GetWindowPort(front));
    Point where = curEvent.where;
    GlobalToLocal(&where);
    const short link = n == win::help ? IsHyperLink(where) : popup_link_at(where, false);
    change_pointerX(win::sky, link == -1 ? pointer::arrow : pointer::hand);
}
