// The host's modal boxes.  No globals.
#include "MacSrc/APPUTILS_BOXES.h"

#include "MacSrc/MYUTILS.h"
#include "MacSrc/MYUTILS_WRAPPERS.h"
#include "Toolbox/Cursors.h"
#include "Toolbox/Desktop.h"
#include "Toolbox/EventInput.h"

#include <algorithm>

namespace {

// A third of the way down the screen, below the menu bar and the box's title bar.
void centre_on_screen(WindowPtr window)
{
    GDHandle screen = GetMainDevice();
    if (!screen)
        return;
    const Rect& s = (**screen).gdRect;
    const Rect& r = window->portRect;
    short width = short(r.right - r.left), height = short(r.bottom - r.top);
    short h = short(s.left + std::max(0, (s.right - s.left - width) / 2));
    short v = short(s.top + std::max(GetMBarHeight() + 24, (s.bottom - s.top - height) / 3));
    MoveWindow(window, h, v, false);
}

}  // namespace

bool open_host_box(short dialog_id, Host_box* box)
{
    GetGWorld(&box->saved_port, &box->saved_device);
    InitCursor();
    box->dialog = MyGetNewDialog(dialog_id, nullptr, kFirstWindowOfClass, 0, __FILE__, __LINE__);
    if (!box->dialog)
        return false;
    centre_on_screen(GetDialogWindow(box->dialog));
    SetGWorld(GetDialogPort(box->dialog), GetMainDevice());
    return true;
}

void set_host_box_text(const Host_box& box, short item, const char* text)
{
    Str255 string;
    Copy2Pstr(text ? text : "", string);
    short type = 0;
    Handle handle = nullptr;
    Rect bounds;
    GetDialogItem(box.dialog, item, &type, &handle, &bounds);
    if (handle)
        SetDialogItemText(handle, string);
}

short run_host_box(const Host_box& box, bool (*ends)(short item))
{
    ShowWindow(GetDialogWindow(box.dialog));
    DrawDialog(box.dialog);
    for (;;) {
        short item = 0;
        ModalDialog(nullptr, &item);
        if (item == 0 || ends(item) || QuitRequestPending())
            return item;
    }
}

void close_host_box(Host_box* box)
{
    if (box->dialog)
        MyDisposeDialog(box->dialog, __FILE__, __LINE__);
    box->dialog = nullptr;
    SetGWorld(box->saved_port, box->saved_device);
}
