// Apple events: the program quits on the quit event (the window system's quit request and
// SIGTERM on this host) and declines every other event it is sent; it shows web pages and
// documents through the desktop's opener (xdg-open) in place of sending them to a browser or
// the Finder.  No globals of its own (the quit event sets Quit, GUICOREX_MAIN.h).  The
// handlers are installed by InitToolBox; the senders serve the web commands of the menus.
#pragma once

#include "Toolbox/AppleEvents.h"
#include "Toolbox/Files.h"

// Installs the handlers of every event the program answers; ends the program when even the
// first cannot be installed.
void InitAEHandlers();
// The quit event: sets Quit and answers 0, unless the event holds a required parameter the
// handler did not read (then errAEEventNotHandled).
OSErr HandleQuitApp(const AppleEvent* event, AppleEvent* reply, long refcon);
// Every other event: errAEEventNotHandled.
OSErr DummyHandler(const AppleEvent* event, AppleEvent* reply, long refcon);

// Opens the address text in the user's default browser; 1 when it was taken, 0 when no
// browser could be found or started.  The browser's creator code and name are not used: the
// desktop chooses the browser.
long SendSimple(OSType signature, ConstStr255Param name, const char* address);
// Opens the file with the desktop's application for it; noErr, or the reason it was not.
OSErr MoreFEOpenFile(const FSSpec* file);
