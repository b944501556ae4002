// Process Manager of the stand-in: the program's own process, bringing it to the front, and
// the end of the run.  ExitToShell stops the toolbox (writing the --screenshot) and ends the
// process; tests put a handler of their own in its place.
#pragma once

#include "Types.h"

struct ProcessSerialNumber {
    UInt32 highLongOfPSN;
    UInt32 lowLongOfPSN;
};

enum : UInt32 {
    kNoProcess = 0,
    kSystemProcess = 1,
    kCurrentProcess = 2,
};

constexpr OSErr procNotFound = -600;

// The program's own process: {0, kCurrentProcess}.
OSErr GetCurrentProcess(ProcessSerialNumber* psn);
// The program's own process is the only one known; the window system decides when its window
// comes to the front, so nothing more happens.  Other processes give procNotFound.
OSErr SetFrontProcess(const ProcessSerialNumber* psn);

// Stops the toolbox, closes every resource file (writing back what changed) and ends the
// process with the exit status (0 unless SetExitStatus chose another), or 1 (after a line on
// standard error) when the --screenshot could not be written.  Returns only when a test's
// handler is installed.
void ExitToShell();
// The status ExitToShell ends the process with: a run that could not go on ends with 1.
void SetExitStatus(int status);

// Puts `handler` in place of the end of the process (null: the real end again); the handler
// installed before is returned.  When the handler returns, ExitToShell returns.
using ExitToShellProc = void (*)();
ExitToShellProc SetExitToShellHandler(ExitToShellProc handler);
