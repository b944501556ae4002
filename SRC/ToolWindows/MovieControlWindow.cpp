// The movie control windows 34, 83 and 81.  Owns Select_rect, Animfilename, Frame_counter,
// Show_data_in_movie, Show_planet_sw_globes, Orig_planet_render_mode and Anim_parms.
#include "ToolWindows/MovieControlWindow.h"

#include "Catalogues/INIT_MESSAGES.h"
#include "Catalogues/STATE.h"
#include "MacSrc/MYUTILS.h"
#include "MacSrc/STUBS_CONTROLS.h"
#include "MacSrc/STUBS_EVENTS.h"
#include "MacSrc/STUBS_MENUS.h"
#include "MacSrc/STUBS_PICTBUTTONS.h"
#include "PlanetRendering/SW_DEFS.h"
#include "SkyDisplay/STARWIN.h"
#include "SkyDisplay/STARWIN_MOUSE.h"
#include "SkyDisplay/STARWIN_WINDOW.h"
#include "SkyDisplay/StatusBarFields.h"
#include "Toolbox/Events.h"
#include "Toolbox/Movies.h"
#include "Toolbox/Resources.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/ERRORX.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/GUIMISCX_FILES.h"
#include "WindowSystem/GUIMISCX_SURFACES.h"
#include "WindowSystem/MAKEWINX.h"
#include "WindowSystem/MISC_UTL.h"
#include "WindowSystem/NEWMENUS_STATE.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

// Records an area of the sky window into a movie file one frame at a time, then offers the result
// for playing. Choosing a size sets Select_rect, new_movie copies it into Anim_parms and opens the
// file, start_recording hides other windows and lets the clock step, and add_frame captures until
// something ends the run through close_animation. Commands arrive by two routes, anim_item_action
// and process_movie_control_buttons, which share the same helpers but differ in the windows kept
// visible and in the key that stops recording. A Movie_file of -1 means that no movie is open, and
// Frame_counter both numbers the frames and counts them.
Rect Select_rect{};
char* Animfilename = nullptr;
std::int16_t Frame_counter = 0;
std::int16_t Show_data_in_movie = 0;
std::int16_t Show_planet_sw_globes = 0;
std::int16_t Orig_planet_render_mode = 0;
Movie_parms Anim_parms{0, 0, 0, 0, 5};

namespace {

constexpr long kFrameColour = 67;
constexpr long kEraseColour = 26;
constexpr long kFrameOutlineLimit = 640;  // wider areas are recorded without their frame
// Has to lie outside the indices of SR_sizes, because set_select_rect takes the whole window
// whenever its size fails the range check.
constexpr long kWholeWindow = 5;
constexpr short kToolbarHeight = 30;
constexpr short kStatusBarHeight = 28;
constexpr long kFileNameSize = 256;
constexpr long kEscapeKey = 27;
constexpr short kAnimDownLines[] = {14, 16, 18}, kAnimAcrossLines[] = {15, 17};
constexpr short kAnimTestDownLines[] = {7, 9}, kAnimTestAcrossLines[] = {6, 8};
constexpr short kSteppingClock = 1;
constexpr short kStoppedClock = 3;
constexpr short kPlanetRenderingGlobes = 6;  // the item of the software globes in that submenu
constexpr long kMovieTestX = 10;
constexpr long kMovieTestY = 10;
constexpr long kParkedX = 100;
constexpr long kParkedY = 100;

constexpr Flag_bit kRotationHeld{8, 0x4000};
constexpr std::uint16_t kRecordMovieCommand = 0xe002;
constexpr short kMenuPrompts = 308;
constexpr short kMoviePrompt = 3;
constexpr int kPlayMovieLine = 318;

// Message-table lines.
constexpr int kRecordingLine = 107;
constexpr int kRecordingTitleLine = 268;
constexpr int kReadyLine = 270;
constexpr int kNoMovieLine = 272;
constexpr int kDeleteLine = 279;
constexpr int kEscStopsLine = 302;
constexpr int kGlobesNeedColoursLine = 308;
constexpr int kSaveAsLine = 311;

// The windows that stay visible while the host records: the back buffer, the sky window and
// the toolbox; the process procedures also keep the movie window.
constexpr std::int16_t kKeepVisible[] = {win::back_buffer, win::sky, win::toolbox, win::movie};
// The counts take that many entries from the front of kKeepVisible, so the order there matters:
// with 3 the movie window, listed last, is not kept, and with 4 it is.
constexpr long kHostKeeps = 3;
constexpr long kProcessKeeps = 4;

bool window_open(long n)
{
    return win_open(n) != 0;
}

void ensure_file_name()
{
    // Allocated on first use and then kept for later movies. The pointer stays null if the
    // allocation fails, so callers test it afterwards.
    if (!Animfilename) {
        Animfilename = static_cast<char*>(mallocX(kFileNameSize, "movie name", 0));
        if (Animfilename)
            Animfilename[0] = 0;
    }
}

long area_width()
{
    return Select_rect.right - Select_rect.left;
}

void set_recording_title()
{
    char title[300];
    std::snprintf(title, sizeof title, "%s %d (%s)", message_line(kRecordingLine), int(Frame_counter),
                  message_line(kEscStopsLine));
    set_window_titleX(win::sky, title);
}

void stop_the_clock(State_str* state)
{
    clear_flag(state->flags, flag::animating);
    set_flag(state->flags, flag::clock_stopped);
    state->clock_mode = kStoppedClock;
    consistify_menusX(state);
}

void set_software_globes(State_str* state, bool on)
{
    if (on)
        set_flag(state->flags, flag::sw_planets_pending);
    else
        clear_flag(state->flags, flag::sw_planets_pending);
}

// Ends a run from add_frame while the control window stays open. The hidden windows return after
// the file is closed, and `keeps` has to be the count start_recording hid them with, or the two
// calls would work on different sets of windows.
void note_recording_ends(State_str* state, long keeps)
{
    zz(0);
    stop_the_clock(state);
    set_window_specsX(win::movie, kParkedX, kParkedY, -1, -1, nullptr);
    close_animation(state, Frame_counter);
    restore_open_windows(kKeepVisible, keeps);
}

// Closes the movie file and window 34; for `ask_delete` the delete question follows.
void end_the_movie(State_str* state, bool ask_delete, long keeps)
{
    // Read before stop_the_clock clears the animating flag; afterwards there would be no sign that
    // windows were hidden and have to be restored.
    const bool was_recording = flag_on(state->flags, flag::animating);
    close_new_movieX();
    state->mouse_mode = Old_mouse_md;
    stop_the_clock(state);
    gEscPressed = 0;
    close_windowX(state, win::movie, 0);
    if (was_recording)
        restore_open_windows(kKeepVisible, keeps);
    // The question is put only when deletion was asked for, and the file was already closed above,
    // before it can be deleted.
    if (ask_delete && yes_no_requesterX(state, message_line(kDeleteLine), nullptr, 1, win::sky))
        delete_fileX(Animfilename);
    restore_windowX(win::sky);
    if (window_open(win::flyby))
        set_window_specsX(win::flyby, kParkedX, kParkedY, -1, -1, nullptr);
    consistify_menusX(state);
    refresh_display(state);
}

void new_movie(State_str* state)
{
    // The test window shows and plays the file named by Animfilename, which is about to be
    // overwritten with a new name.
    if (window_open(win::movie_test))
        close_windowX(state, win::movie_test, 0);
    state->mouse_mode = Old_mouse_md;
    ensure_file_name();
    if (!Animfilename)
        return;
    // One buffer carries the suggested name into the file dialog and the chosen name out of it.
    std::snprintf(Animfilename, kFileNameSize, "sky%s", PreferredMovieExtension());
    // Each way out from here on has to enable input again, as the cancelled dialog and the end of
    // the function both do.
    disable_window_inputX(win::movie);
    Str255 prompt{};
    Copy2Pstr(message_line(kSaveAsLine), prompt);
    if (!get_file_nameX(win::movie, prompt, Dirs[kDirMovies], Animfilename, nullptr, "*.mov", nullptr, 1)) {
        enable_window_inputX(win::movie);
        return;
    }
    // Fixes the recorded area at the moment the file is opened, in the order top, left, bottom,
    // right. Later frames are taken with these values, which is why choose_size refuses a change
    // while a movie is open.
    Anim_parms =
        Movie_parms{Select_rect.top, Select_rect.left, Select_rect.bottom, Select_rect.right, gAnimFPSMenuChoice};
    zz(1);
    set_window_titleX(win::movie, message_line(kRecordingTitleLine));
    if (Show_planet_sw_globes) {
        set_flag(state->flags, flag::sw_planets_pending);
        refresh_display(state);
    }
    add_extension(Animfilename, PreferredMovieExtension());
    // When the file cannot be opened the buttons keep their state, so Record is not enabled and
    // New Movie can be tried again.
    if (open_new_movieX(win::sky, Animfilename, &Anim_parms)) {
        ghost_gadgetX(win::movie, kAnimNewMovie, 0);
        ghost_gadgetX(win::movie, kAnimRecord, 1);
        ghost_gadgetX(win::movie, kAnimDelete, 1);
    } else {
        unable_to_save(Animfilename);
    }
    set_window_titleX(win::movie, message_line(kReadyLine));
    zz(0);
    // The count restarts here and not in start_recording, because it belongs to the file: the
    // first frame added is number 0.
    Frame_counter = 0;
    clear_flag(state->flags, flag::animating);
    enable_window_inputX(win::movie);
}

// Prepares a run but captures nothing itself; the frames come from later add_frame calls. It needs
// a file opened by new_movie and otherwise shows a message and changes nothing.
void start_recording(State_str* state, long keeps)
{
    if (Movie_file == -1) {
        error_requesterX(state, message_line(kNoMovieLine), nullptr, kRequesterOkOnly, win::sky);
        return;
    }
    // add_frame ends the run when this is set, so an Escape left from earlier would stop the
    // recording after one frame.
    gEscPressed = 0;
    // A ray-traced frame stopped before this recording must not end it at its first frame.
    if (sw_status(-1) == kRenderingStopped)
        sw_status(0);
    hide_open_windows(kKeepVisible, keeps);
    set_software_globes(state, Show_planet_sw_globes != 0);
    state->mouse_mode = Old_mouse_md;
    set_flag(state->flags, flag::animating);
    clear_flag(state->flags, flag::clock_stopped);
    state->clock_mode = kSteppingClock;
    consistify_menusX(state);
    set_recording_title();
}

void frame_the_area(State_str* state)
{
    // The box starts one pixel above and to the left of the area and is two larger each way: an
    // area from 100 to 420 across gets a box at 99 that is 322 wide.
    if (area_width() <= kFrameOutlineLimit)
        draw_boxX(win::sky, Select_rect.left - 1, Select_rect.top - 1, area_width() + 2,
                  Select_rect.bottom - Select_rect.top + 2, kFrameColour, 0);
    // This text lies inside the area, 10 across and 20 down from its corner, so it becomes part of
    // the recorded frame.
    if (Show_data_in_movie)
        show_infoX(state, win::sky, Select_rect.left + 10, Select_rect.top + 20, kFrameColour, 1, 7, 6);
}

// Adds a frame; the recording ends after it when `last`, when Escape was pressed, when
// `key_ends` reports a key or when the ray tracer's frame was stopped.  A frame that cannot be
// added ends the recording at once.
void add_frame(State_str* state, bool last, long keeps, bool (*key_ends)(State_str*))
{
    // Without an open movie the call does nothing, not even the closing steps that `last` would
    // otherwise bring.
    if (Movie_file == -1)
        return;
    // toggle_software_globes stores just the choice, so the flag is brought into line here and a
    // change made during recording takes hold at the next frame.
    set_software_globes(state, Show_planet_sw_globes != 0);
    state->mouse_mode = Old_mouse_md;
    frame_the_area(state);
    zz(1);
    const bool added = add_frame_to_movieX(win::sky, Frame_counter, &Anim_parms) != 0;
    // The counter moves on only after success, so it equals the number of frames in the file: the
    // third frame is passed as number 2 and leaves the counter at 3.
    if (added) {
        ++Frame_counter;
        set_recording_title();
    }
    // The tests stop at the first that holds, so `key_ends` is not called when the frame failed,
    // was the last one or Escape was already noted.
    if (!added || last || gEscPressed || key_ends(state) || sw_status(-1) == kRenderingStopped)
        note_recording_ends(state, keeps);
}

// Ignores the state but takes it to fit the `key_ends` parameter of add_frame. The host route ends
// on Escape alone, while the other route passes key_in_sky_window and ends on any key.
bool escape_down(State_str*)
{
    return is_key_pressedX(kEscapeKey) != 0;
}

bool key_in_sky_window(State_str* state)
{
    return hit_any_keyX(state, win::sky) != 0;
}

void toggle_show_data(State_str* state, bool on)
{
    // Set before drawing, because draw_select_rect reads it to decide whether to add the text.
    // Switching off redraws the whole display, which removes the text.
    Show_data_in_movie = on ? 1 : 0;
    set_checkbox_itemX(win::movie, kAnimShowData, on);
    if (on)
        draw_select_rect(win::sky, kFrameColour);
    else
        refresh_display(state);
}

void toggle_rotation_hold(State_str* state, bool on)
{
    if (on)
        set_flag(state->flags, kRotationHeld);
    else
        clear_flag(state->flags, kRotationHeld);
    set_checkbox_itemX(win::movie, kAnimHoldRotation, on);
}

void toggle_software_globes(State_str* state, bool on)
{
    // At a depth of 8 or less the request is refused: the message appears, the box is ghosted
    // until close_animation enables it again, and `on` becomes false so that the lines below also
    // clear the check mark.
    if (on && screen_depthX(win::sky) <= 8) {
        error_requesterX(state, message_line(kGlobesNeedColoursLine), nullptr, kRequesterOkOnly, win::sky);
        on = false;
        ghost_gadgetX(win::movie, kAnimSoftwareGlobes, 0);
    }
    Show_planet_sw_globes = on ? 1 : 0;
    set_checkbox_itemX(win::movie, kAnimSoftwareGlobes, on);
}

// A new recorded area from the size pop-up (entry 1 onward); refused with a beep once a movie
// file is open, since its frames keep the size they were made with.
bool choose_size(State_str* state, long entry)
{
    if (Movie_file != -1) {
        SysBeep(10);
        return false;
    }
    // Entries count from 1 and size indices from 0, and the last entry stands for the whole
    // window. With the fallback of 6 entries, entry 1 gives size 0, entry 5 gives size 4 and entry
    // 6 gives kWholeWindow.
    const long sizes = gAnimSizeMenuHdl ? CountMenuItems(gAnimSizeMenuHdl) : kWholeWindow + 1;
    set_select_rect(state, win::sky, entry >= sizes ? kWholeWindow : entry - 1);
    return true;
}

void choose_frame_duration(long value)
{
    // Text that is not a number arrives from std::atol as 0, so it leaves the former duration in
    // place.
    if (value >= 1)
        Anim_parms.frame_value = std::int16_t(value);
}

}  // namespace

void init_movie_control_window(State_str* state, long)
{
    clear_flag(state->flags, kRotationHeld);
    // Comes before set_select_rect, which centres the area in the size the window has at that
    // moment.
    maximize_windowX(win::sky);
    set_select_rect(state, win::sky, 3);
    Show_planet_sw_globes = 0;
    Show_data_in_movie = 0;
    set_checkbox_itemX(win::movie, kAnimShowData, 0);
    set_checkbox_itemX(win::movie, kAnimHoldRotation, 0);
    set_checkbox_itemX(win::movie, kAnimSoftwareGlobes, 0);
    ghost_gadgetX(win::movie, kAnimRecord, 0);
    ghost_gadgetX(win::movie, kAnimDelete, 0);
    Anim_parms.frame_value = gAnimFPSMenuChoice;
    // Noted before the depth test below can clear the flag, so that close_movie_control_window can
    // bring back the mode in use before the window opened.
    Orig_planet_render_mode = flag_on(state->flags, flag::sw_planets_pending) ? 1 : 0;
    if (screen_depthX(win::sky) <= 8) {
        clear_flag(state->flags, flag::sw_planets_pending);
        check_offX(PlanetRenderingSubMenu, kPlanetRenderingGlobes);
    }
}

void build_movie_control_window(State_str*, long win)
{
    DialogRecord* dialog = window_dialog(win);
    if (!dialog || !window_open(win))
        return;
    UpdateDialogItems(dialog);
    Draw3DLines(dialog, kAnimDownLines, kAnimAcrossLines);
    OutlineButton(dialog, kAnimDone);
    DrawAnimFPSPopup(dialog, kAnimFrameDuration);
    DrawAnimSizePopup(dialog, kAnimSize);
}

void close_movie_control_window(State_str* state, long)
{
    set_front_window_title(state, win::sky);
    clear_flag(state->flags, kRotationHeld);
    // The two planet flags exclude each other, so each branch clears one and sets the other.
    if (Orig_planet_render_mode == 0) {
        clear_flag(state->flags, flag::sw_planets_pending);
        set_flag(state->flags, flag::planets_3d);
    } else {
        clear_flag(state->flags, flag::planets_3d);
        set_flag(state->flags, flag::sw_planets_pending);
    }
    if (gAnimFPSMenuHdl)
        DisposeMenu(gAnimFPSMenuHdl);
    if (gAnimSizeMenuHdl)
        DisposeMenu(gAnimSizeMenuHdl);
    // Cleared after disposal so that a second close does not dispose of the menus twice, and
    // choose_size falls back to its fixed count.
    gAnimFPSMenuHdl = nullptr;
    gAnimSizeMenuHdl = nullptr;
}

void set_select_rect(State_str* state, long win, long size)
{
    // Draws over the old outline in the erase colour, which has to happen while Select_rect still
    // holds the old area.
    draw_select_rect(win, kEraseColour);
    Win_specs specs{};
    get_window_specsX(&specs, win, 2);
    if (size >= 0 && size < kFrameSizes) {
        const Frame_size& chosen = SR_sizes[size];
        // Half of the spare room goes on each side: a 640 by 480 size in a 1024 by 768 window
        // gives left 192, top 144, right 832 and bottom 624.
        Select_rect.left = short((specs.width - chosen.width) / 2);
        Select_rect.top = short((specs.height - chosen.height) / 2);
        Select_rect.right = short(Select_rect.left + chosen.width);
        Select_rect.bottom = short(Select_rect.top + chosen.height);
        draw_select_rect(win, kFrameColour);
        return;
    }
    // The whole window, even in both directions so that every codec takes its frames.
    Select_rect.left = 0;
    // Clearing the lowest bit rounds down to even, so a width of 1023 gives 1022.
    Select_rect.right = short(specs.width & ~1);
    Select_rect.top = flag_on(state->flags, flag::toolbox) ? kToolbarHeight : 0;
    Select_rect.bottom =
        short(flag_on(state->flags, flag::status_bar) ? specs.height - kStatusBarHeight : specs.height);
    // The height is rounded, not the bottom edge. With both bars shown and a window 801 high, top
    // is 30 and bottom 773; the height of 743 becomes 742 and bottom ends at 772. No outline is
    // drawn for the whole window.
    Select_rect.bottom = short(Select_rect.top + ((Select_rect.bottom - Select_rect.top) & ~1));
}

// Draws in the sky window whatever window is passed. The same call both shows and erases the
// outline, depending on the colour, and it uses the global State for the text because no state is
// passed in.
void draw_select_rect(long, long colour)
{
    draw_boxX(win::sky, Select_rect.left - 1, Select_rect.top - 1, area_width() + 2,
              Select_rect.bottom - Select_rect.top + 2, colour, 0);
    if (Show_data_in_movie && State)
        show_infoX(State, win::sky, Select_rect.left + 10, Select_rect.top + 20, colour, 1, 7, 6);
}

// Closes the file and returns the control window to its ready state, leaving it open. Record stays
// ghosted until new_movie opens another file.
void close_animation(State_str* state, long frames)
{
    stop_the_clock(state);
    state->mouse_mode = Old_mouse_md;
    clear_flag(state->flags, flag::sw_planets_pending);
    const bool completed = close_new_movieX() != 0;
    set_window_titleX(win::movie, message_line(kReadyLine));
    set_front_window_title(state, win::sky);
    ghost_gadgetX(win::movie, kAnimSoftwareGlobes, 1);
    // The test window opens only if at least one frame was added and the file closed successfully.
    if (frames && completed)
        open_windowX(state, win::movie_test, win::sky, 2, nullptr);
    ghost_gadgetX(win::movie, kAnimNewMovie, 1);
    ghost_gadgetX(win::movie, kAnimRecord, 0);
}

// Handles an item known only by its number. The check boxes bring no new value here, so each
// toggle inverts the stored state, whereas process_movie_control_buttons takes the value from the
// message.
void anim_item_action(State_str* state, short item)
{
    switch (item) {
    case kAnimDone: end_the_movie(state, false, kHostKeeps); break;
    case kAnimDelete: end_the_movie(state, true, kHostKeeps); break;
    case kAnimNewMovie: new_movie(state); break;
    case kAnimRecord: start_recording(state, kHostKeeps); break;
    case kAnimClock: open_windowX(state, win::clock_control, win::sky, 0, nullptr); break;
    case kAnimFrameDuration: choose_frame_duration(gAnimFPSMenuChoice); break;
    case kAnimSize: choose_size(state, gAnimSizeMenuChoice); break;
    case kAnimShowData: toggle_show_data(state, !Show_data_in_movie); break;
    case kAnimHoldRotation: toggle_rotation_hold(state, !flag_on(state->flags, kRotationHeld)); break;
    case kAnimSoftwareGlobes: toggle_software_globes(state, !Show_planet_sw_globes); break;
    case kAnimLastFrame: add_frame(state, true, kHostKeeps, escape_down); break;
    case kAnimAddFrame: add_frame(state, false, kHostKeeps, escape_down); break;
    default: break;
    }
}

long process_movie_control_window(State_str* state, Message_str* message, long win)
{
    switch (message->type) {
    case message_kind::menu: process_main_menus(state, message); break;
    case message_kind::window:
        // A close request is passed on as the close box gadget, so it ends the movie in the same
        // way as that gadget does.
        if (message->sub == kCloseRequest)
            process_movie_control_buttons(state, win, kCloseBoxGadget, message);
        else if (message->sub == kRepaint)
            refresh_window(state, win);
        break;
    case message_kind::item:
    case message_kind::check_box:
    case message_kind::value_changed: process_movie_control_buttons(state, win, message->gadget, message); break;
    default: break;
    }
    return 1;
}

long process_movie_control_buttons(State_str* state, long, long gadget, Message_str* message)
{
    switch (gadget) {
    case kCloseBoxGadget: end_the_movie(state, false, kProcessKeeps); break;
    // Done finishes the file and keeps the control window open on this route; in anim_item_action
    // it closes the window too.
    case kAnimDone: close_animation(state, Frame_counter); break;
    case kAnimDelete: end_the_movie(state, true, kProcessKeeps); break;
    case kAnimRecord: start_recording(state, kProcessKeeps); break;
    case kAnimFrameDuration: choose_frame_duration(std::atol(message->text)); break;
    // The pop-up's value counts from 0 here, and choose_size expects entries from 1.
    case kAnimSize: choose_size(state, message->combo_value + 1); break;
    case kAnimShowData: toggle_show_data(state, message->sub != 0); break;
    case kAnimHoldRotation: toggle_rotation_hold(state, message->sub != 0); break;
    case kAnimSoftwareGlobes: toggle_software_globes(state, message->sub != 0); break;
    case kAnimLastFrame: add_frame(state, true, kProcessKeeps, key_in_sky_window); break;
    case kAnimAddFrame: add_frame(state, false, kProcessKeeps, key_in_sky_window); break;
    // New Movie and the clock item have no case above and are handled there.
    default: anim_item_action(state, short(gadget)); break;
    }
    return 1;
}

void build_movie_test_window(State_str*, long win)
{
    DialogRecord* dialog = window_dialog(win);
    if (!dialog || !Animfilename || !Animfilename[0])
        return;
    set_static_text_itemX(win, kAnimTestPath, Animfilename, 0);
    std::error_code error;
    std::optional<std::filesystem::path> file = existing_host_file(Animfilename);
    // With an error code std::filesystem::file_size reports failure without throwing and returns a
    // huge value, so the line below shows 0 bytes on an error; a file that is not found also
    // counts as 0.
    const auto bytes = file ? std::filesystem::file_size(*file, error) : 0;
    char count[80];
    std::snprintf(count, sizeof count, "%ld frames, %llu bytes", long(Frame_counter),
                  static_cast<unsigned long long>(error ? 0 : bytes));
    set_static_text_itemX(win, kAnimTestCount, count, 0);
    UpdateDialogItems(dialog);
    Draw3DLines(dialog, kAnimTestDownLines, kAnimTestAcrossLines);
    OutlineButton(dialog, kAnimTestClose);
}

void anim_test_item_action(State_str* state, short item)
{
    if (item == kAnimTestClose)
        close_windowX(state, win::movie_test, 0);
    else if (item == kAnimTestPlay && Animfilename)
        play_movie_file(Animfilename);
}

long process_movie_test_window(State_str* state, Message_str* message, long win)
{
    // Messages dealt with by the common window handling end here; of the rest, item messages alone
    // have an effect.
    if (process_window_basics(state, message, win, 0))
        return 1;
    if (message->type == message_kind::item) {
        if (message->gadget == kCloseBoxGadget)
            close_windowX(state, win, 0);
        else
            anim_test_item_action(state, short(message->gadget));
    }
    return 1;
}

long process_movie_stop_window(State_str* state, Message_str* message, long win)
{
    if (message->type == message_kind::menu) {
        process_main_menus(state, message);
        return 1;
    }
    // Stops the clock and closes this window, but does not close the movie file, which is left to
    // the control window's own actions.
    if (message->type == message_kind::item && message->gadget == kStopAnimationGadget) {
        stop_the_clock(state);
        close_windowX(state, win, 0);
        set_window_specsX(win::movie, kParkedX, kParkedY, -1, -1, nullptr);
    }
    return 1;
}

void process_movie_menu(State_str* state, std::uint16_t code)
{
    if (code == kRecordMovieCommand) {
        open_windowX(state, win::movie, win::sky, 0, nullptr);
        return;
    }
    // Any code other than the record command leads to the dialog for playing a movie, and
    // cancelling it does nothing further.
    Str255 prompt{};
    GetIndString(prompt, kMenuPrompts, kMoviePrompt);
    char path[kFileNameSize] = "";
    if (get_file_nameX(win::sky, prompt, Dirs[kDirMovies], path, nullptr, "*.mov", message_line(kPlayMovieLine), 0))
        play_movie_file(path);
}

long play_movie_file(const char* path)
{
    if (play_movieX(win::current_surface, path, kMovieTestX, kMovieTestY))
        return 1;
    // The message is for a file that is not there; a file that exists but did not play gives just
    // the 0 result.
    if (!existing_host_file(path))
        unable_to_open(path);
    return 0;
}
