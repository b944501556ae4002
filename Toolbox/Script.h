// The event script: a line-based list of input commands (README, "Event scripts") that
// drives the program as a user would, on either back end.  Parsed in full before it runs;
// its steps run as the program waits for input (EventInput.cpp).
#pragma once

#include "Types.h"

#include <string>
#include <string_view>
#include <vector>

enum class StepKind { Wait, Move, Press, Release, Wheel, KeyDown, KeyUp, Screenshot, WindowShot, Quit };

struct ScriptStep {
    StepKind kind;
    Point where;     // Move, Press, Release, Wheel, WindowShot: global desktop pixels
    UInt32 ticks;    // Wait
    UInt8 charCode;  // KeyDown, KeyUp
    UInt8 keyCode;
    UInt16 modifiers;
    std::string path;    // Screenshot, WindowShot
    short notches = 0;   // Wheel: positive away from the user
    bool front = false;  // WindowShot: the frontmost window rather than the one at `where`
};

// Parses script text (UTF-8, a byte-order mark allowed; lines end with LF, CR LF or CR); on a
// refused line, false with "NAME:LINE: what is wrong".
bool ParseScriptText(std::string_view text, std::string_view sourceName, std::vector<ScriptStep>* steps,
                     std::string* message);

void ScriptAppend(std::vector<ScriptStep> steps);
// Runs, in order, every step whose time has come.
void ScriptRunDue(UInt32 now);
// True once every step has run and the last wait has passed.
bool ScriptExhausted(UInt32 now);
// The tick at which the next step (or the end of the last wait) comes; kForever when the
// script is exhausted.
UInt32 ScriptNextDueTick(UInt32 now);
void ScriptReset();
