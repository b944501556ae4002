// Apple events: the program quits on the quit event (the window system's quit request and
// SIGTERM on this host) and declines every other event it is sent; it shows web pages and
// documents by sending them to the desktop's opener (xdg-open), which stands for the browser
// and the Finder the creator codes would name.  Owns gTheAddress and gAEIdleUPP (the quit
// event sets Quit, GUICOREX_MAIN.h).  The handlers are installed by InitToolBox; the senders
// serve the web commands of the menus.
#pragma once

#include "Toolbox/AppleEvents.h"
#include "Toolbox/Files.h"

// Installs the handlers of every event the program answers; ends the program when even the
// first cannot be installed.
void InitAEHandlers();
// The quit event: sets Quit and answers 0, unless the event holds a required parameter the
// handler did not read (then errAEEventNotHandled).
OSErr HandleQuitApp(const AppleEvent* event, AppleEvent* reply, long refcon);
// The open-application event: errAEEventNotHandled, after asking for a missed parameter.
OSErr HandleOpenApp(const AppleEvent* event, AppleEvent* reply, long refcon);
// Every other event: errAEEventNotHandled.
OSErr DummyHandler(const AppleEvent* event, AppleEvent* reply, long refcon);

// The address of the application found last (FindReciever), and the idle routine of sends.
extern AEAddressDesc gTheAddress;
extern AEIdleUPP gAEIdleUPP;
// While a send waits: update and activate events are drawn (DoUpdate), a null event asks for no
// sleep, a suspend or resume sets inBackground.  Always false: the send goes on waiting.
Boolean idleProc(EventRecord* event, long* sleepTime, RgnHandle* mouseRgn);
// The application to receive an event: on this host every one is the desktop's opener, which
// picks the user's application itself (the search by creator code and name has no counterpart,
// so both are not used).  0 with its address, or fnfErr when xdg-open is not on the PATH.
OSErr FindReciever(OSType signature, ConstStr255Param name, AEAddressDesc* address);
// Sends the event; with an idle routine it waits for the reply and returns the error number the
// reply holds, if any.  Otherwise the send's status.
OSErr MoreAESendEventNoReturnValue(AEIdleUPP idle, const AppleEvent* event);
// Disposes of the descriptor, leaving a null one; reports a null argument or a failed disposal.
void MoreAEDisposeDesc(AEDesc* desc);

// Opens the address text in the user's default browser (a 'GURL' event to the receiver
// FindReciever gives, waited for with idleProc); 1 when it was taken, 0 when no browser could
// be found or started.
long SendSimple(OSType signature, ConstStr255Param name, const char* address);
// Opens the file with the desktop's application for it (an 'odoc' event with the file's path,
// not waited for); noErr, or the reason it was not.
OSErr MoreFEOpenFile(const FSSpec* file);
