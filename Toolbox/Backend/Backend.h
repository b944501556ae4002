// The back-end interface: a small table of functions, chosen once at start, through which
// the Toolbox reaches the window system (SDL) or its headless stand-in.  Everything above
// Toolbox/Backend/ goes through this table; only Toolbox/Backend/SDL includes SDL.h.
#pragma once

#include "Toolbox/Types.h"

#include <string>

struct DesktopCursor;

struct Backend {
    const char* name;
    bool virtualClock;  // ticks pass only while the program waits
    // Opens the desktop's window (or nothing, headless); false with a one-line message.
    bool (*open)(short width, short height, std::string* message);
    void (*close)();
    UInt32 (*ticks)();
    // Hands pending window-system input to the Event Manager (EventInput.h).
    void (*gatherInput)();
    // Waits until the tick comes or input may have arrived (the virtual clock just moves on).
    void (*waitUntil)(UInt32 tick);
    // A poll that found nothing new: the virtual clock lets one tick pass.
    void (*pollPause)();
    // Shows the desktop when it changed.
    void (*present)();
    // Shows what changed, waiting (and gathering input meanwhile) until the display's next
    // refresh when the last frame went up less than a refresh ago.
    void (*flush)();
    // The memory the desktop is composited into when the back end shows it from memory of its
    // own: width x height pixels (0x00RRGGBB), rows of width pixels; null when it has none, and
    // the desktop keeps its own.
    UInt32* (*framebuffer)(short width, short height);
    // How many times the desktop was shown since the back end opened.
    unsigned long (*presentedFrames)();
    void (*setCursor)(const DesktopCursor* cursor);  // null: the arrow
    void (*beep)();
    // The window system's clipboard, as UTF-8 text; false from getClipboardText where there
    // is no clipboard (headless).
    void (*setClipboardText)(const std::string& utf8);
    bool (*getClipboardText)(std::string* utf8);
    // Opens the audio device (once; true while it is open), which then pulls its samples from
    // MixerFill (SoundMixer.h); false when there is none: sounds are then only accounted for.
    bool (*startAudio)();
};

const Backend& HeadlessBackend();
const Backend& SDLBackend();

// The back end in use; the headless one until the toolbox starts another.
const Backend& ActiveBackend();
void SetActiveBackend(const Backend& backend);
