// The host's modal boxes: the message box (dialog 500), the quit box (305) and the yes/no
// question (501), each made in front of every window and centred on the screen, run until one
// of its buttons ends it, then disposed of with the drawing port of before made current again;
// and the caution alert that asks to release the view's lock before the view is moved by hand
// (CheckReleaseLock).  No globals.  Used by MessageBox, PostQuitMessage, the yes/no requester
// and the sky window's drags and keyboard flight.
#pragma once

#include "Toolbox/Dialogs.h"
#include "Toolbox/QDOffscreen.h"

struct Host_box {
    DialogPtr dialog = nullptr;
    CGrafPtr saved_port = nullptr;
    GDHandle saved_device = nullptr;
};

// Makes the box (hidden) with its port current and the arrow cursor; false when the dialog
// cannot be made (reported by MyGetNewDialog), the port then unchanged.
bool open_host_box(short dialog_id, Host_box* box);
// Sets a text item (converted to a length-prefixed string, at most 255 characters).
void set_host_box_text(const Host_box& box, short item, const char* text);
// Shows and draws the box and runs its modal loop until `ends` accepts the item hit; 0 when
// the loop cannot run (the box is not the front window).
short run_host_box(const Host_box& box, bool (*ends)(short item));
// Disposes of the box and makes the port and device of before current again.
void close_host_box(Host_box* box);

// 1 when the view may be moved: it is not locked on an object, or the user chose to release
// the lock in the caution alert (400 naming the object, or 401 when `flag` is not 0).  The
// caller releases the lock.
long CheckReleaseLock(long flag);
