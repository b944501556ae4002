// Movie playback in a window of its own and the item handlers of the movie windows.  No
// globals.
#include "MacSrc/STUBS_MOVIES.h"

#include "Catalogues/STATE.h"
#include "MacSrc/APPUTILS.h"
#include "MacSrc/MYUTILS.h"
#include "MacSrc/MYUTILS_WRAPPERS.h"
#include "MacSrc/STUBS_CONTROLS.h"
#include "MacSrc/STUBS_DIALOGS.h"
#include "MacSrc/STUBS_EVENTS.h"
#include "MacSrc/STUBS_WINCALLS.h"
#include "MacSrc/STUBS_WINDOWS.h"
#include "ToolWindows/MovieControlWindow.h"
#include "Toolbox/EventInput.h"
#include "Toolbox/Files.h"
#include "Toolbox/Movies.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/ERRORX.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/MAKEWINX.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

namespace {

// PlayMovieDll carries one movie through its whole life: find the file, open it, make a hidden
// window, attach a controller, run a nested event loop, then dispose of everything. It returns 0
// when no window could be made and 1 otherwise, even if a frame failed to decode. The movie
// windows' item handlers are separate from this: they update the popup choices where needed and
// pass the item on to the shared actions.
constexpr long kBelowTheMenuBar = 40;
constexpr long kNoWindowNumber = -1;  // so that moving the window changes no window's saved place
// An index into Devs, tried after entry 0.
constexpr int kVolumePrefix = 8;

// The movie's file: the path itself, behind the program folder, behind the volume prefix.
std::optional<std::filesystem::path> movie_file(const char* path)
{
    if (!path || !path[0])
        return std::nullopt;
    if (std::optional<std::filesystem::path> file = existing_host_file(path))
        return file;
    // For "a.mov" the order is the name alone, then Devs[0] in front of it, then Devs[8]; the
    // first file that exists wins. An absolute path gets just the first try.
    for (int root : {0, kVolumePrefix}) {
        if (!Devs || path[0] == '/')
            break;
        if (std::optional<std::filesystem::path> file = existing_host_file((std::string(Devs[root]) + path).c_str()))
            return file;
    }
    return std::nullopt;
}

void say_cannot_play(const char* path)
{
    char text[400];
    // The limit of 300 keeps the sentence whole: with the 74 fixed characters it reaches 374 at
    // most, within the 400 bytes.
    std::snprintf(text, sizeof text, "The movie %.300s cannot be played: it is not a movie file this program can show.",
                  path);
    error_requesterX(State, text, nullptr, kRequesterOkOnly, win::sky);
}

Movie open_movie(const std::filesystem::path& file)
{
    FSSpec spec{};
    short ref = 0;
    Movie movie = nullptr;
    if (PathToFSSpec(file, &spec) != noErr || OpenMovieFile(&spec, &ref, fsRdPerm) != noErr)
        return nullptr;
    // The result code is not read; a movie that could not be made is recognised by the pointer,
    // which started as null.
    NewMovieFromFile(&movie, ref, nullptr, nullptr, newMovieActive, nullptr);
    // Closed whether or not a movie was made, so the file reference does not outlive this method.
    CloseMovieFile(ref);
    return movie;
}

WindowPtr movie_window(Movie movie, const std::filesystem::path& file, long x, long y)
{
    Rect box{};
    GetMovieBox(movie, &box);
    // The movie's box is shifted so that y = 0 puts the top 40 pixels lower, clear of the menu
    // bar.
    OffsetRect(&box, short(x), short(y + kBelowTheMenuBar));
    Str255 title{};
    Copy2Pstr(file.filename().c_str(), title);
    // The window is created hidden so that it can take the controller's size before it appears;
    // the -1 asks for a place in front of all others.
    return MyNewCWindow(nullptr, &box, title, kFalse, noGrowDocProc, reinterpret_cast<WindowPtr>(-1), kTrue,
                        kNoWindowNumber, 0, __FILE__, __LINE__);
}

// The press went to the movie window's frame: its title bar drags it, its close box ends the
// playing (true).
bool press_in_frame(WindowPtr window)
{
    WindowPtr hit = nullptr;
    const short part = FindWindow(curEvent.where, &hit);
    // A press on another window is ignored, which keeps the movie window in charge while it plays.
    if (hit != window)
        return false;
    if (part == inDrag)
        DoDrag(window);
    // After a drag this is false. The close box counts just when the button is also released
    // inside it.
    return part == inGoAway && TrackGoAway(window, curEvent.where);
}

// The nested loop: every event is offered to the controller first; it ends with the close box,
// a frame that does not decode (false), the quit request or, headless, the end of the input.
bool run_controller(MovieController controller, WindowPtr window)
{
    for (;;) {
        // Tested before GetEvent, so the loop does not wait for input that cannot come.
        if (QuitRequestPending() || NoInputCanArrive())
            return true;
        GetEvent(1);
        // An event the controller has used is not handled again. Playing advances inside this
        // call, so the decode error is checked after it whether or not the event was taken.
        if (MCIsPlayerEvent(controller, &curEvent)) {
            if (GetMoviesError() == codecErr)
                return false;
            continue;
        }
        if (GetMoviesError() == codecErr)
            return false;
        if (curEvent.what == mouseDown && press_in_frame(window))
            return true;
        // The main loop stands still meanwhile, so updates the controller did not take are passed
        // on from here.
        if (curEvent.what == updateEvt)
            DoUpdate(GetWindowFromEventMessage(curEvent.message));
    }
}

}  // namespace

long PlayMovieDll(CGrafPtr, const char* path, long x, long y)
{
    if (!gMoviesOK)
        return 0;
    std::optional<std::filesystem::path> file = movie_file(path);
    if (!file)
        return 0;
    Movie movie = open_movie(*file);
    if (!movie) {
        say_cannot_play(path);
        return 0;
    }
    WindowPtr window = movie_window(movie, *file, x, y);
    if (!window) {
        DisposeMovie(movie);
        return 0;
    }
    SetPort(GetWindowPort(window));
    Rect box{};
    GetMovieBox(movie, &box);
    // Starts true, so a missing controller closes the window without claiming that the file cannot
    // be decoded.
    bool decoded = true;
    if (MovieController controller = NewMovieController(movie, &box, mcTopLeftMovie)) {
        MCSetControllerPort(controller, GetWindowPort(window));
        Rect bounds{};
        MCGetControllerBoundsRect(controller, &bounds);
        // The bounds include the controller's bar, so the window grows beyond the movie's own box
        // to hold both.
        SizeWindow(window, bounds.right, bounds.bottom, kTrue);
        ShowWindow(window);
        SelectWindow(window);
        MCDoAction(controller, mcActionSetKeysEnabled, reinterpret_cast<void*>(1));
        // The argument is the play rate in fixed point, fixed1 being normal speed, carried in the
        // pointer parameter.
        MCDoAction(controller, mcActionPrerollAndPlay, reinterpret_cast<void*>(intptr_t(fixed1)));
        decoded = run_controller(controller, window);
        DisposeMovieController(controller);
    }
    // The controller is gone by now, as it refers to the movie, and the window that both drew in
    // is closed last.
    DisposeMovie(movie);
    MyCloseWindow(window, __FILE__, __LINE__);
    if (!decoded)
        say_cannot_play(path);
    return 1;
}

void DoAnimItem(EventRecord*, short item)
{
    if (DialogPtr dialog = window_dialog(win::movie)) {
        if (item == kAnimFrameDuration) {
            DoPopup(dialog, item, kAnimFPSMenu, &gAnimFPSMenuChoice, gAnimFPSMenuHdl);
            DrawAnimFPSPopup(dialog, item);
        } else if (item == kAnimSize) {
            const short before = gAnimSizeMenuChoice;
            DoPopup(dialog, item, kAnimSizeMenu, &gAnimSizeMenuChoice, gAnimSizeMenuHdl);
            // An unchanged size ends here, so neither the redraw nor anim_item_action runs.
            if (gAnimSizeMenuChoice == before)
                return;
            // While Movie_file is not -1 the new size is taken back, and the redraw below shows
            // the old choice again; the action at the end still runs.
            if (Movie_file != -1)
                gAnimSizeMenuChoice = before;
            DrawAnimSizePopup(dialog, item);
        }
    }
    // Reached without a dialog too; the popups are then skipped and just the action runs.
    anim_item_action(State, item);
}

void DoAnimContent(EventRecord* event, DialogPtr dialog)
{
    // The handler is passed as a callback, to be run for the item that the event turns out to
    // concern.
    pass_filtered_item(event, dialog, DoAnimItem);
}

void DoAnimTestItem(EventRecord*, short item)
{
    anim_test_item_action(State, item);
}

void DoAnimTestContent(EventRecord* event, DialogPtr dialog)
{
    pass_filtered_item(event, dialog, DoAnimTestItem);
}
