// Pictures to and from the clipboard, for the Edit menu's copy and paste: the picture as flavour
// 'PICT' on the current scrap.  Keeps whether it put a picture there.  Called by the Edit menu.
#pragma once

#include "Toolbox/Types.h"

// Puts the picture on the clipboard (flavour 'PICT'); a null picture does nothing.
void DoCopy(Handle picture);
// Puts the handle's whole contents on the current scrap as the flavour; the status.
long _WEPutScrapHandle(OSType flavour, Handle handle);
// A new handle holding the clipboard's picture, or null when it holds none.
Handle WEPaste();
// True after this program put a picture on the clipboard, until a paste finds none there.
bool clipboard_has_picture();
// A new handle with the scrap's data of the flavour into *handle: 0; the failed read's status;
// or the flavour code itself when the scrap, the flavour or the memory cannot be had.
long _WEGetScrapHandle(OSType flavour, Handle* handle);
// 1 when the two blocks hold the same `length` bytes (a negative length counts as 0), else 0.
long _WEBlockCmp(const void* a, const void* b, long length);
