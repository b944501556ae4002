// The platform stand-in as a whole: every manager's header, the command-line options of
// the program, starting and stopping the toolbox (back end, desktop, event script,
// screenshot at exit), the program folder, and the calls tests use to run it headless.
#pragma once

#include "ColorPicker.h"
#include "Controls.h"
#include "Cursors.h"
#include "Debug.h"
#include "Desktop.h"
#include "Dialogs.h"
#include "Events.h"
#include "Fonts.h"
#include "Lists.h"
#include "MacRoman.h"
#include "Memory.h"
#include "Menus.h"
#include "Navigation.h"
#include "QDOffscreen.h"
#include "QuickDraw.h"
#include "Scrap.h"
#include "TextEdit.h"
#include "Types.h"
#include "Windows.h"

#include <filesystem>
#include <string>
#include <string_view>

struct ToolboxOptions {
    bool showHelp = false;
    bool headless = false;
    std::string scriptPath;      // --script FILE
    std::string screenshotPath;  // --screenshot FILE, see ToolboxTakeScreenshot
    short width = 1280;          // --size WxH: the desktop's size
    short height = 800;
    std::string rootPath;  // --root DIR: the program folder
};

// Reads the command line.  False, with a one-line message, for an unknown option or a bad
// value (the program then exits with status 2).
bool ParseToolboxOptions(int argc, const char* const* argv, ToolboxOptions* options, std::string* message);
const char* ToolboxUsage();

// Starts the toolbox: the program folder, the back end (SDL unless --headless is given or
// no display is available, then headless with a note on standard error), the desktop and
// the event script.  False with a one-line message when it cannot start, also for a script
// that cannot be read (a folder among them), or a --screenshot or a script's screenshot that
// cannot be written (a folder, a missing or read-only folder).  A headless run
// receives the quit request once its script is exhausted (at once without a script).
bool ToolboxStart(const ToolboxOptions& options, std::string* message);
// Writes the --screenshot and takes everything down; false with a message when the
// screenshot could not be written.
bool ToolboxStop(std::string* message);

// Writes the --screenshot file, once: when the quit request is handed to the program, so the
// picture shows the desktop before the program takes its windows down, or at ToolboxStop if
// no quit request came.  A failure is reported by ToolboxStop.
void ToolboxTakeScreenshot();
// A run that cannot show the program (its resources or its data missing) writes no --screenshot.
void ToolboxDropScreenshot();

// The program folder: --root, else the folder holding the executable.
const std::filesystem::path& ToolboxProgramFolder();
bool ToolboxIsHeadless();

// For tests: a headless desktop of the given size with no script and no quit request.
bool ToolboxStartHeadless(short width, short height);
// Adds script lines (the script language of --script) to run as the program waits.
bool ToolboxFeedScript(std::string_view lines, std::string* message);
// Posts an event record as it is (a command-click, for instance), without changing the
// mouse or keyboard state.
void ToolboxPostEvent(const EventRecord& event);
// For benchmarks: how many times the back end has shown the desktop (0 headless).  Safe to
// read from another thread.
unsigned long ToolboxPresentedFrames();
