// The program's spine: its entry (main) with the host's start (init_sysX), the one event loop
// with its idle work and the clock of the simulated time (main_loop), the guarded shut-down
// (cleanup) and the fatal exit (getout).  Owns the globals declared here and getout's
// once-only flag.  main is called by the executable's entry (SRC/main.cpp) once the toolbox
// runs; cleanup by the loop on a quit request and by getout; getout where the program cannot
// go on.
#pragma once

#include "Toolbox/Types.h"

#include <cstdint>

extern std::int16_t* Prefs;            // the preferences word, a zero-filled 2-byte block
extern short myResourceFile;           // the program's own resource file
extern unsigned char iAppStatus;       // 0 until the main loop starts, 2 from then on
extern unsigned char gLoopStarted;     // set on every pass of the loop
extern unsigned char gPaletteChanged;  // set by the palette code; the loop repaints and clears it
extern UInt32 orbitStartTick;          // tick of the last hover-orbit step
extern UInt32 orbitTickCount;          // ticks between hover-orbit steps
extern std::int32_t Quit;              // the quit request

namespace vantrel {
// The program's entry (the C++ entry point takes the name main, hence the namespace): opens
// the program's resource file in the program folder, allocates the state, starts the host and
// runs the main loop; ends through cleanup.  2 when the program cannot run: its resource file
// is missing (said on standard error) or the state cannot be had.
int main();
}  // namespace vantrel

// Starts the host (InitToolBox): toolbox, event handlers, sounds, patch resource files.
void init_sysX();
// Takes events and does the idle work until a quit request, then runs cleanup.
void main_loop();
// Stops the sounds, takes the interface down and ends the process, on its first call only.
void cleanup();
// The fatal exit: shows the quit box with the caller's source position (file and line), then
// ends as end_for_failure does; a second call (a fatal error during the shut-down) returns at
// once.
void getout(const char* file, long line);
// The end of a run that cannot go on: `message` (the user has seen it already) goes to standard
// error, and cleanup ends the process with status 1, writing no --screenshot.
void end_for_failure(const char* message);

// After a palette change (gPaletteChanged) the menu bar and every window's frame, items and title
// are drawn again in the new colours (the frames, the status bar's among them, by the desktop),
// all but the sky-tonight and splash windows, which draw their own; the mark is cleared.
void repaint_after_palette_change();

// The loop's clock in whole seconds: the toolbox's clock (real time in a window, the virtual
// clock headless, so that a script's waits also drive the animated clock), unless a test put
// its own in place (null puts the toolbox's back).  Returns the clock installed before.
long toolbox_seconds();
using Seconds_clock = long (*)();
Seconds_clock set_loop_seconds_clock(Seconds_clock clock);
