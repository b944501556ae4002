// The host's modal boxes and the view-lock alert.  No globals.
#include "MacSrc/APPUTILS_BOXES.h"

#include "Catalogues/STATE.h"
#include "MacSrc/MYUTILS.h"
#include "MacSrc/MYUTILS_WRAPPERS.h"
#include "MacSrc/STUBS_EVENTS.h"
#include "Toolbox/Cursors.h"
#include "Toolbox/Desktop.h"
#include "Toolbox/Dialogs.h"
#include "Toolbox/EventInput.h"
#include "Toolbox/Resources.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr short kStringList = 140;
constexpr short kLockedOnString = 85;
constexpr size_t kLockedOnLength = 99;
constexpr short kLockedOnAlert = 400;
constexpr short kLockedAlert = 401;
constexpr size_t kLockNameLength = sizeof(State_str::lock_name);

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

// The alert's text: string 85 of list 140 (at most 99 characters) with the locked object's
// name in place of its "%s"; empty when the string is missing.  The name is put in by hand,
// so a string of another shape cannot make the text read where it should not.
std::string locked_on_text(const State_str& state)
{
    Str255 format;
    GetIndString(format, kStringList, kLockedOnString);
    std::string text(reinterpret_cast<const char*>(format + 1), std::min<size_t>(format[0], kLockedOnLength));
    std::string name(state.lock_name, strnlen(state.lock_name, kLockNameLength));
    if (size_t at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, name);
    return text;
}

// While a box is up the windows behind it are repainted by their own procedures: the box's
// loop would only redraw their items and take the update.
Boolean repaint_windows_behind(DialogPtr box, EventRecord* event, short*)
{
    if (event->what == updateEvt) {
        WindowPtr window = GetWindowFromEventMessage(event->message);
        if (window && window != GetDialogWindow(box))
            DoUpdate(window);
    }
    return false;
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
        ModalDialog(repaint_windows_behind, &item);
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

long CheckReleaseLock(long flag)
{
    if (!State || !flag_on(State->flags, flag::locked))
        return 1;
    InitCursor();
    short item;
    if (flag != 0) {
        item = CautionAlert(kLockedAlert, nullptr);
    } else {
        // Set even when empty, so that no text of an earlier alert shows here.
        Str255 param;
        Copy2Pstr(locked_on_text(*State).c_str(), param);
        ParamText(param, nullptr, nullptr, nullptr);
        item = CautionAlert(kLockedOnAlert, nullptr);
    }
    return item == 1 ? 1 : 0;
}
