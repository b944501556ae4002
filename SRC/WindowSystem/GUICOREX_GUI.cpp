// The interface's start and shut-down.  Owns Title, Date, Gui_active and Device_depth.
#include "WindowSystem/GUICOREX_GUI.h"

#include "Astronomy/Angles.h"
#include "Astronomy/Projection.h"
#include "Catalogues/FIO_SKY.h"
#include "Catalogues/FIO_STARS.h"
#include "Catalogues/FIO_STATE.h"
#include "Catalogues/FIO_XREF.h"
#include "Catalogues/FREE.h"
#include "Catalogues/GSC.h"
#include "Catalogues/INIT.h"
#include "Catalogues/LISTS.h"
#include "Catalogues/STATE.h"
#include "Catalogues/STPREFS.h"
#include "Help/HELP.h"
#include "Help/HELP_EDIT.h"
#include "Help/HELP_LAYOUT.h"
#include "MacSrc/APPUTILS.h"
#include "MacSrc/GRAPHICS.h"
#include "MacSrc/MYUTILS_WRAPPERS.h"
#include "MacSrc/PREFS.h"
#include "MacSrc/PREFS_FILE.h"
#include "MacSrc/STUBS_ITEMS.h"
#include "MacSrc/STUBS_STATUSBAR.h"
#include "MacSrc/VTGAME.h"
#include "PlanetRendering/PLTRNDR1.h"
#include "PlanetRendering/VELL_API.h"
#include "SkyDisplay/FlybyMode.h"
#include "SkyDisplay/GeneralObjects.h"
#include "SkyDisplay/STARWIN_WINDOW.h"
#include "ToolWindows/AVISTUFF.h"
#include "Toolbox/Memory.h"
#include "Toolbox/Resources.h"
#include "WindowSystem/COLORX.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/COMPLIBX_FONTS.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/COMPLIBX_TEXT.h"
#include "WindowSystem/ERRORX.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_CURSORS.h"
#include "WindowSystem/GUICOREX_MAIN.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUICOREX_STATUS.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/GUIMISCX_LISTS.h"
#include "WindowSystem/GUIMISCX_SURFACES.h"
#include "WindowSystem/NEWMENUS_LAYERS.h"
#include "WindowSystem/PRINTX.h"
#include "WindowSystem/SOUNDX.h"

#include <cstring>
#include <new>
#include <string>

// Brings the interface up around the Windows table and at exit takes it down together with the
// program's lists, tables and buffers. init_guiX loads the title strings, has init_win_tableX read
// the preferences and make the records and the sky window, then makes the back buffer. Gui_active
// ties the two ends: it is set once the window table has been dealt with, and close_guiX does
// nothing unless it is set. close_guiX first saves what must survive, while State, Dirs and the
// records still exist, then releases windows before their records and list contents before list
// heads.
char* Title = nullptr;
char* Date = nullptr;
short Gui_active = 0;
short Device_depth = 0;

namespace {

constexpr long kTitleString = 1;
constexpr long kDateString = 2;
constexpr int kShallowScreenLine = 224;  // message: the screen needs more colours
constexpr short kShallowestDepth = 7;
constexpr long kBackBufferDepth = 16;
constexpr short kSkyShowMode = 2;

// The sky window when nothing else places it: margins of 5 pixels left, right and bottom, 25
// below the menu bar.  A saved place is used only when it is larger than 639 x 479.
constexpr short kSkyMargin = 5;
constexpr short kSkyTopGap = 25;
constexpr short kMaximisedTopGap = 20;
constexpr short kSmallestSavedWidth = 639;
constexpr short kSmallestSavedHeight = 479;
constexpr short kStatusBarInset = 16;  // room for the sky window's grow box

constexpr int kHelpTextStyles = 8;
constexpr Size kStyleRunBytes = 20;
constexpr Size kStyleColorOffset = 14;  // of a run's colour

// Colour indexes of Display_str on a colour and on a monochrome screen.
constexpr std::int16_t kColorIndexes[2][3] = {{64, 15, 64}, {66, 64, 66}};

// The sky window's content rectangle in global coordinates.
struct Sky_place {
    short left, top, width, height;
};

Rect main_screen()
{
    return (**GetMainDevice()).gdRect;
}

short main_screen_depth()
{
    return (**(**GetMainDevice()).gdPMap).pixelSize;
}

// Tries three places in order: the maximised preference wins over a saved rectangle, and the
// margins apply when neither is usable. Startup_prefs and gThePreferences must have been read
// before.
Sky_place sky_place(const Rect& screen)
{
    short width = short(screen.right - screen.left);
    short height = short(screen.bottom - screen.top);
    if (Startup_prefs & kPrefMaximised)
        return {0, short(gRealMBarHeight + kMaximisedTopGap), width,
                short(height - gRealMBarHeight - kMaximisedTopGap)};
    const Rect& saved = gThePreferences.window_rects[win::sky];
    short saved_width = short(saved.right - saved.left);
    short saved_height = short(saved.bottom - saved.top);
    // Both sides must pass, or the saved position is dropped with the size: 640 x 480 is accepted,
    // 1200 x 400 is not.
    if (saved_width > kSmallestSavedWidth && saved_height > kSmallestSavedHeight)
        return {saved.left, saved.top, saved_width, saved_height};
    // On a 1024 x 768 screen with a menu bar of 20 this gives left 5, top 45, width 1014 and
    // height 718, so the right edge falls at 1019 and the bottom at 763, each 5 short of the
    // screen's.
    return {kSkyMargin, short(gRealMBarHeight + kSkyTopGap), short(width - 2 * kSkyMargin),
            short(height - gRealMBarHeight - kSkyTopGap - kSkyMargin)};
}

// The help's text colours, stored big-endian in its style table: run k holds colour k of the
// preferences.  Null when the table is missing or too short.
UInt8* help_style_color(Handle styles, int k)
{
    // The least size is 2 + 8 * 20 = 162 bytes, which is also where the last colour ends, so one
    // check covers each k from 0 to 7.
    if (!styles || GetHandleSize(styles) < 2 + kHelpTextStyles * kStyleRunBytes)
        return nullptr;
    // Colour 0 starts at byte 16 and colour 7 at byte 156. The address points into the handle's
    // block, so it holds only until that block moves and is fetched anew for each run.
    return reinterpret_cast<UInt8*>(*styles) + 2 + k * kStyleRunBytes + kStyleColorOffset;
}

// Copies the preferences' colours into the help's table at start-up; colors_from_help is the way
// back before the preferences are written.
void colors_to_help()
{
    for (int k = 0; k < kHelpTextStyles; ++k) {
        UInt8* bytes = help_style_color(gReplaceTextColors, k);
        if (!bytes)
            return;
        const RGBColor& color = gThePreferences.text_styles[size_t(k)].color;
        const UInt16 parts[3] = {color.red, color.green, color.blue};
        for (int i = 0; i < 3; ++i) {
            // Written byte by byte, high byte first, so the host's own byte order does not matter:
            // 0x1234 is stored as 0x12, 0x34.
            bytes[2 * i] = UInt8(parts[i] >> 8);
            bytes[2 * i + 1] = UInt8(parts[i]);
        }
    }
}

void colors_from_help()
{
    for (int k = 0; k < kHelpTextStyles; ++k) {
        const UInt8* bytes = help_style_color(gReplaceTextColors, k);
        // With no usable table the loop ends at the first run, and the preferences keep the
        // colours they had.
        if (!bytes)
            return;
        auto part = [&](int i) { return UInt16(bytes[2 * i] << 8 | bytes[2 * i + 1]); };
        gThePreferences.text_styles[size_t(k)].color = RGBColor{part(0), part(1), part(2)};
    }
}

void allocate_window_records()
{
    for (windows_str*& record : Windows) {
        void* block = mallocX(long(sizeof(windows_str)), "windows_str", 0);
        if (!block) {
            getout(__FILE__, __LINE__);
            return;
        }
        // mallocX gives raw memory, so the record is constructed in place. free_window_records
        // undoes this with an explicit destructor call and free_X; delete would not match.
        record = new (block) windows_str{};
    }
}

void create_sky_window()
{
    windows_str* sky = window_record(win::sky);
    Sky_place place = sky_place(main_screen());
    sky->window = CreateWindow(Title ? Title : "", nullptr, 0, place.left, place.top, place.width, place.height,
                               nullptr, 0, 0, nullptr);
    // The record then keeps its null window, which create_status_bar tests before it attaches
    // anything.
    if (!sky->window)
        return;
    // The bounds are read back from the window rather than taken from sky_place, so the record and
    // the preferences hold what was really created.
    GetWindowBounds(sky->window, kWindowContentRgn, &sky->bounds);
    Rect& saved = gThePreferences.window_rects[win::sky];
    // Compared before the saved rectangle is overwritten below; a difference makes close_guiX
    // write the preferences even if the user changes nothing.
    if (!EqualRect(&saved, &sky->bounds))
        gPrefsChanged = 1;
    saved = sky->bounds;
    sky->open = 1;
    SetWRefCon(sky->window, win::sky);
    sky->dialog = nullptr;
    sky->port = GetWindowPort(sky->window);
    sky->device = GetWindowDevice(sky->window);
}

// Gives each window that has a dialog name its copy of it. The direct uses of Windows below rely
// on init_win_tableX having gone on only with a full table.
void name_dialogs()
{
    for (long n = 0; n < kWindowCount; ++n)
        if (const char* name = window_dialog_name(n))
            init_dialogX(name, n);
    Windows[win::image]->style = 8;
    Windows[win::image_full]->style = 8;
    Windows[win::planet_rise_set]->topic = 133;
}

// The status bar lies over the bottom of the sky window's content, short of its grow box, as a
// child window of the sky window so that bringing the sky window forward never hides it.
void create_status_bar()
{
    windows_str* sky = window_record(win::sky);
    if (!sky->window)
        return;
    Rect client;
    GetClientRect(sky->window, &client);
    long height = 0;
    // Supplies the height that the bar's top is computed from, so it must come before the
    // creation. With a window top of 45, a client bottom of 718 and a height of 20, the bar starts
    // at 743 and ends at 763, level with the content's bottom.
    SetStatusBarLimits(sbaritems, client.right, &height);
    SBwptr = _tbCreateStatusBar(nullptr, 0, sky->bounds.left, sky->bounds.top + client.bottom - height,
                                client.right - kStatusBarInset, height, sbaritems, kStatusBarItems);
    SetWindowParent(SBwptr, sky->window);
    gSBColor = kStatusBarColor;
}

void create_back_buffer()
{
    Rect screen = main_screen();
    windows_str* back = window_record(win::back_buffer);
    // Sized to the whole main screen, not to the sky window, so it covers that window at any size
    // up to the screen's.
    back->port =
        create_off_screen_bitmapX(win::sky, screen.right - screen.left, screen.bottom - screen.top, kBackBufferDepth);
    if (!back->port) {
        getout(__FILE__, __LINE__);
        return;
    }
    back->open = 1;
}

// Shut-down, in its order: the windows, the host objects and the buffers of the sky.
void close_windows()
{
    if (TBwptr) {
        close_windowX(State, win::toolbox, 0);
        TBwptr = nullptr;
    }
    if (SBwptr) {
        DestroyWindow(SBwptr);
        SBwptr = nullptr;
    }
    delete_colorsX(State);
    set_fontX(win::sky, -999);
    stop_soundX();
    // -1 marks a file that is not open, here as in close_patch_files.
    if (gSoundResFile != -1) {
        CloseResFile(gSoundResFile);
        gSoundResFile = -1;
    }
    if (window_host(win::sky))
        kill_timerX(win::sky, kCaptionTimer);
    // The movie window goes through its own closing routine before the general loop below reaches
    // the table.
    if (win_open(win::movie))
        close_new_movieX();
    for (long n = 0; n < kWindowCount; ++n) {
        windows_str* record = window_record(n);
        // The sky window is destroyed after all the others, and the back buffer has its own
        // release in free_back_buffer.
        if (!record || n == win::sky || n == win::back_buffer)
            continue;
        if (record->window)
            close_windowX(State, n, 8);
        // Outside the test for a window, so text left in the record of a closed window is freed
        // too.
        free_X(record->text);
        record->text = nullptr;
    }
    if (windows_str* sky = window_record(win::sky); sky && sky->window) {
        DestroyWindow(sky->window);
        sky->window = nullptr;
        sky->open = 0;
    }
    free_color_cursorsX();
}

// Needs the back buffer's record, so it must run before free_window_records. The device context
// goes before the bitmap.
void free_back_buffer()
{
    if (Back_DC) {
        DeleteDC(Back_DC);
        Back_DC = nullptr;
    }
    windows_str* back = window_record(win::back_buffer);
    if (back && back->port) {
        MyDisposeGWorld(&back->port, __FILE__, __LINE__);
        back->open = 0;
    } else {
        release_back_lockX();
    }
}

void free_window_records()
{
    for (windows_str*& record : Windows) {
        if (!record)
            continue;
        // The name is the copy made by init_dialogX and belongs to the record, so it has to go
        // before the record does.
        free_X(record->res_name);
        record->~windows_str();
        free_X(record);
        record = nullptr;
    }
}

// Takes the head by reference so that the owner's pointer is cleared along with the chain.
void free_pick_chain(P_I_buff*& head)
{
    free_starbuffs(head);
    head = nullptr;
}

void free_pick_slot(int slot)
{
    if (dNode* head = Vt_lists[slot]) {
        free_starbuffs(static_cast<P_I_buff*>(head->data));
        // Only the contents go; the emptied head stays in its slot for free_list_heads.
        head->data = head->cursor = nullptr;
    }
}

// The catalogue lists, with what each one's loaders allocated.
void free_lists()
{
    free_orb_el_tab();
    for (void*& entry : User_search_list) {
        free_X(entry);
        entry = nullptr;
    }
    free_skytext(kConstNamesSlot);
    free_skytext(kStarNamesSlot);
    free_skytext(kDsoNamesSlot);
    free_skytext(kUserObjectsSlot);
    free_im_stuff();
    free_poly_buffX();
    // The pick chains hang from State, which is why close_guiX frees State only after the lists.
    if (State) {
        free_pick_chain(State->star_buff_head);
        State->star_buff_cur = nullptr;
        free_pick_chain(State->object_buff_head);
        State->object_buff_cur = nullptr;
    }
    free_pick_slot(kPointPickSlot);
    free_pick_slot(kLinePickSlot);
    free_pick_slot(kDatePickSlot);
    free_all_xref_lists(Vt_lists[kXrefSlot]);
    // An empty slot makes free_list_heads pass over it.
    Vt_lists[kXrefSlot] = nullptr;
    for (int id : {4, 5, 8, 6, 7, 9, 10, 11})
        free_cities_list(id);
    free_node_chain(kCitiesSlot);
    free_user_search_list(kUserSearchSlot);
    free_user_search_list(kGalaxySearchSlot);
    free_lines(kConstLinesSlot);
    if (dNode* borders = Vt_lists[kConstBordersSlot]) {
        free_X(borders->data);
        // Cleared because free_list_heads keeps any head whose data is still set.
        borders->data = nullptr;
    }
    free_orb_el_list();
    free_ic_stars(Ic_stars);
    free_gsc();
    for (long list = 0; list < kListViews; ++list)
        free_lv_listX(0, list, 0);
    free_entire_dso_list(kMessierSlot);
    free_entire_dso_list(kNgcSlot);
    for (int slot : {kPlanetTracesSlot, kGenTracesSlot, kSecondTracesSlot, kSecondObjectsSlot})
        free_dso_list(slot);
}

// A list head is freed only when nothing hangs from it any more: lists whose owners are not
// part of this program yet stay whole rather than be cut loose.
void free_list_heads()
{
    for (dNode*& head : Vt_lists) {
        if (!head || head->next || head->data)
            continue;
        free_X(head);
        head = nullptr;
    }
}

// The sky of this run becomes the next run's start-up sky when the start-up preferences ask for
// it, but never after a start-up that did not finish: the user's saved sky would be lost for
// the defaults.  Star trails end first, so that the user's switches are saved, not theirs.
void save_startup_sky()
{
    // Dirs is needed for the path and State for the contents, so close_guiX calls this before it
    // releases either.
    if (!(Startup_prefs & kPrefSaveSettings) || !State || State->state_ready != 1 || !Dirs)
        return;
    end_star_trails(State);
    // The temporary string lives until the end of the whole call, so the pointer from c_str stays
    // valid while save_state runs.
    save_state(State, (std::string(Dirs[kDirEvents]) + "startup.sta").c_str());
}

void free_messages()
{
    for (int k = 0; k < Mess_count; ++k) {
        free_X(Mess[k]);
        Mess[k] = nullptr;
    }
}

void close_patch_files()
{
    for (short& file : gPatchResFile) {
        if (file != -1)
            CloseResFile(file);
        file = -1;
    }
}

}  // namespace

void init_guiX(State_str* state)
{
    // Loaded before init_win_tableX because create_sky_window uses Title as the caption.
    Title = QorGetString(kTitleString);
    Date = QorGetString(kDateString);
    state->star_buff_head = nullptr;
    state->star_buff_cur = nullptr;
    state->object_buff_head = nullptr;
    state->display.show_mode = kSkyShowMode;
    state->display.color_screen = 0;
    // Without system colour the depth is not read: Device_depth keeps its value and color_screen
    // stays 0.
    if (is_system_colorX()) {
        Device_depth = main_screen_depth();
        // A depth of 1 counts as monochrome, while 8, 16 or 32 gives 1.
        state->display.color_screen = Device_depth > 1 ? 1 : 0;
    }
    state->display.screen_depth = Device_depth;
    init_win_tableX();
    load_color_cursorsX();
    // Set before the two checks that can end the program, so that the close_guiX reached through
    // getout really takes down what exists. A failure inside init_win_tableX comes earlier, and
    // close_guiX then returns at once.
    Gui_active = 1;
    // Must follow init_win_tableX, since the buffer's port is kept in a window record.
    create_back_buffer();
    // 7 bits per pixel is refused and 8 accepted; the message is shown before getout starts the
    // shut-down.
    if (screen_depthX(win::sky) <= kShallowestDepth) {
        error_requesterX(state, message_line(kShallowScreenLine), nullptr, kRequesterOkOnly, win::sky);
        getout(__FILE__, __LINE__);
    }
    set_dsurfX(win::sky);
    set_system_colorsX();
}

void init_win_tableX()
{
    // Comes first because the help's colours and the sky window's place are both taken from the
    // preferences.
    DoGetPreferences(&gThePreferences);
    colors_to_help();
    allocate_window_records();
    // Records are allocated in order and the loop stops at the first failure, so a last record
    // that exists proves the whole table.
    if (!Windows[kWindowCount - 1])
        return;
    create_sky_window();
    name_dialogs();
    // Follows create_sky_window, whose window becomes the bar's parent and whose bounds place it.
    create_status_bar();
    Rect screen = main_screen();
    init_toolbarX(screen.right - screen.left);
    init_custom_itemsX();
    bind_window_procs();
}

void init_dialogX(const char* name, long n)
{
    windows_str* record = window_record(n);
    if (!record || !name)
        return;
    // A second call for the same window replaces the name instead of leaking the first copy.
    free_X(record->res_name);
    // One byte more than strlen, for the terminating zero that strcpy writes.
    record->res_name = static_cast<char*>(mallocX(long(std::strlen(name)) + 1, "res", 0));
    if (record->res_name)
        std::strcpy(record->res_name, name);
}

void init_display_strX(Display_str* display, long front, long draw)
{
    Rect screen = main_screen();
    display->screen_width = std::int16_t(screen.right - screen.left);
    display->screen_height = std::int16_t(screen.bottom - screen.top);
    Win_specs specs{};
    get_window_specsX(&specs, win::sky, 2);
    display->win_height = specs.height;
    display->win_width = specs.width;
    // Whole pixels, rounded down: a width of 1013 gives 506. Xoff and Yoff repeat the centre for
    // code that reads the globals.
    display->center_x = std::int16_t(display->win_width / 2);
    display->center_y = std::int16_t(display->win_height / 2);
    Xoff = display->center_x;
    Yoff = display->center_y;
    // A height of 0 becomes 10 only to keep the divisions below from dividing by zero. The centre
    // was taken before this, so it stays at 0 for an empty window.
    if (display->screen_height == 0)
        display->screen_height = 10;
    if (display->win_height == 0)
        display->win_height = 10;
    // The cast makes this a real division: 1024 x 768 gives about 1.333, not 1.
    display->screen_aspect = double(display->screen_width) / display->screen_height;
    display->win_aspect = double(display->win_width) / display->win_height;
    display->aspect_ratio = 1.0;
    display->front_win = std::int32_t(front);
    display->draw_win = std::int32_t(draw);
    display->extent_x = display->extent_y = 1;
    display->word_0ec = display->word_0ee = 0;
    display->long_110 = display->long_114 = 0;
    display->word_104 = 9;
    const std::int16_t* indexes = kColorIndexes[display->color_screen ? 1 : 0];
    display->rise_set_color = indexes[0];
    display->color_10c = indexes[1];
    display->color_10e = indexes[2];
}

void create_temp_fontX(...) {}

void close_guiX()
{
    if (!Gui_active)
        return;
    // Cleared before any work, so a call that comes back here during the shut-down returns at
    // once.
    Gui_active = 0;
    if (gPrefsChanged) {
        // The help's table may hold newer colours than the preferences, so they are copied back
        // before the file is written.
        colors_from_help();
        DoPutPreferences(&gThePreferences);
    }
    free_X(Title);
    free_X(Date);
    Title = Date = nullptr;
    cancel_helpX(kMainHelpFile);
    save_startup_sky();
    close_windows();
    printer_controlX(State, 6, 0);
    UnloadGamePics();
    free_help_histories();
    forget_edit_help_table();
    free_back_buffer();
    free_dirsX();
    if (State) {
        unload_all_gen_ss_objects(State, kGenObjectsSlot);
        unload_all_gen_ss_objects(State, kSpacecraftSlot);
    }
    // The windows and the back buffer are reached through these records, so both must be gone by
    // now.
    free_window_records();
    free_textmap_stuff(1);
    free_3d_planets();
    free_X(Fb_points);
    Fb_points = nullptr;
    free_lists();
    free_X(Prefs);
    Prefs = nullptr;
    free_X(State);
    State = nullptr;
    free_X(Trig_table);
    Trig_table = nullptr;
    KillLandscapeList();
    // Has to follow free_lists, since it frees only heads that are already bare.
    free_list_heads();
    free_messages();
    close_patch_files();
}
