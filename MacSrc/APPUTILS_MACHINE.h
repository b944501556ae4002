// Machine features and the program's folder path of the host.  Owns the feature flags
// (gColorOK, gMoviesOK, gFastFPU, gStereoOK, gSixteenBitOK, hasAppleTalk, gFadeOK) and gAPPaths.
// Called by the host's start-up; the flags are read by the drawing and movie code.
#pragma once

#include "Toolbox/Types.h"

extern UInt8 gColorOK;       // colour drawing and full-depth offscreen worlds
extern UInt8 gMoviesOK;      // movies can be recorded and played
extern UInt8 gFastFPU;
extern UInt8 gStereoOK;
extern UInt8 gSixteenBitOK;
extern UInt8 hasAppleTalk;
extern UInt8 gFadeOK;        // screen fades are not used
// The colon path of the program's folder with a trailing colon, length-prefixed.  Empty on
// this host, where every colon path already starts from the program folder.
extern Str255 gAPPaths;

// Sets the feature flags: this host always draws in colour and has the movie library.
void CheckMachineFeatures();
void GetVTPaths();
