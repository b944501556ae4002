// The host's start, its quit box and its menu-bar switch: InitToolBox brings up the toolbox
// services the host layer relies on and sets the host globals below, among them the machine's
// features (the flags that choose colour drawing and movies) and the program's folder path;
// PostQuitMessage shows where a fatal error arose; HideVTMenuBar and ShowVTMenuBar hide and
// show the menu bar around the start-up screens.  Owns the globals declared here.  Called by
// init_sysX (once, before the core's start-up), the fatal exit and the start-up screens.
#pragma once

#include "Toolbox/Controls.h"
#include "Toolbox/Processes.h"
#include "Toolbox/Resources.h"
#include "Toolbox/Types.h"

#include <filesystem>

extern Boolean inBackground;                              // the program is in the background (suspended)
extern Boolean gMBarHidden;                               // HideVTMenuBar has the bar hidden
extern short gRealMBarHeight;                             // the menu bar's height at start-up, kept while it is hidden
extern RGBColor gLightFrame, gStandardFrame, gDarkFrame;  // the greys of bevelled frames
extern short gPatchResFile[kPatchResFileCount];           // patch<n>.res, -1 when absent
extern Handle gDefaultTextColors;  // the help text styles ('styl' 5002), detached; null when missing
extern Handle gReplaceTextColors;  // 'styl' 5003 likewise
extern ProcessSerialNumber gMyProcessNumber;
extern ControlActionUPP gActionGlueRD;  // the action of tracked scroll bars (ActionGlue)

// Free memory below this is reported at start-up.
constexpr long kPreferredMemory = 2505024;

extern UInt8 gColorOK;   // colour drawing and full-depth offscreen worlds
extern UInt8 gMoviesOK;  // movies can be recorded and played
extern UInt8 gFastFPU;
extern UInt8 gStereoOK;
extern UInt8 gSixteenBitOK;
extern UInt8 hasAppleTalk;
extern UInt8 gFadeOK;  // screen fades are not used
// The program folder's path (the host's form, with its trailing '/'), length-prefixed, from
// which the folder tables are built.  Empty when the program's resource file is not found or
// the path is longer than 255 bytes: colon paths then start from the default folder, which is
// the program folder as well.
extern Str255 gAPPaths;

// Sets the feature flags: this host always draws in colour and has the movie library.
void CheckMachineFeatures();
// Sets gAPPaths: the part of the resource file's path before the file's name.
void GetVTPaths();
// The path of the program's resource file in the program folder (on this host the program's
// bundle is its folder), or an empty path when there is none.
void GetResourceBundlePath(std::filesystem::path* url);

// Starts the host; the argument is not read.  Runs once, before any window exists.
void InitToolBox(char* spare);
// Sets the scroll bars' tracking action gActionGlueRD; called by InitToolBox.
void InitModelessDialogs();
// The quit box (dialog 305) with the source file in item 3 and the line in item 4; returns
// when its OK button is pressed.  It does not end the program: its callers do.
void PostQuitMessage(const char* text, int number);
void HideVTMenuBar();
void ShowVTMenuBar();
