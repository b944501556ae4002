// Pictures to and from the clipboard, for the Edit menu's copy and paste: the picture as flavour
// 'PICT' on the current scrap.  No globals.  Called by the Edit menu.
#pragma once

#include "Toolbox/Types.h"

// Puts the picture on the clipboard (flavour 'PICT'); a null picture does nothing.
void DoCopy(Handle picture);
// Puts the handle's whole contents on the current scrap as the flavour; the status.
long _WEPutScrapHandle(OSType flavour, Handle handle);
// A new handle holding the clipboard's picture, or null when it holds none.
Handle WEPaste();
// True while the clipboard holds a picture.
bool clipboard_has_picture();
// A new handle with the scrap's data of the flavour into *handle: 0; the failed read's status;
// or the flavour code itself when the scrap, the flavour or the memory cannot be had.
long _WEGetScrapHandle(OSType flavour, Handle* handle);
// 1 when the two blocks hold the same `length` bytes (a negative length counts as 0), else 0.
long _WEBlockCmp(const void* a, const void* b, long length);
