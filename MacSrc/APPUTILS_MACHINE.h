// Four small services of the host: the machine's features (the flags that choose colour
// drawing and movies), the program's folder path, pictures to and from the clipboard, and the
// alert that asks to release the view's lock before the view is moved by hand.  Owns the
// feature flags (gColorOK, gMoviesOK, gFastFPU, gStereoOK, gSixteenBitOK, hasAppleTalk,
// gFadeOK) and gAPPaths.  Called by the host's start-up, the Edit menu and the sky window's
// drags and keyboard flight.
#pragma once

#include "Toolbox/Types.h"

extern UInt8 gColorOK;   // colour drawing and full-depth offscreen worlds
extern UInt8 gMoviesOK;  // movies can be recorded and played
extern UInt8 gFastFPU;
extern UInt8 gStereoOK;
extern UInt8 gSixteenBitOK;
extern UInt8 hasAppleTalk;
extern UInt8 gFadeOK;  // screen fades are not used
// The colon path of the program's folder with a trailing colon, length-prefixed.  Empty on
// this host, where every colon path already starts from the program folder.
extern Str255 gAPPaths;

// Sets the feature flags: this host always draws in colour and has the movie library.
void CheckMachineFeatures();
void GetVTPaths();

// Puts the picture on the clipboard (flavour 'PICT'); a null picture does nothing.
void DoCopy(Handle picture);
// Puts the handle's whole contents on the current scrap as the flavour; the status.
long _WEPutScrapHandle(OSType flavour, Handle handle);
// A new handle holding the clipboard's picture, or null when it holds none.
Handle WEPaste();
// A new handle with the scrap's data of the flavour into *handle: 0; the failed read's status;
// or the flavour code itself when the scrap, the flavour or the memory cannot be had.
long _WEGetScrapHandle(OSType flavour, Handle* handle);

// 1 when the view may be moved: it is not locked on an object, or the user chose to release
// the lock in the caution alert (400 naming the object, or 401 when `flag` is not 0).  The
// caller releases the lock.
long CheckReleaseLock(long flag);
