// The mouse polls of the portable layer.  No globals.
#include "WindowSystem/COMPLIBX_MOUSE.h"

#include "Toolbox/Events.h"
#include "Toolbox/QuickDraw.h"
#include "Toolbox/Windows.h"
#include "WindowSystem/GUICOREX.h"

long left_mouse_clickedX(long window)
{
    const long n = window >= win::first_beyond_table || window == win::back_buffer ? win::sky : window;
    WindowPtr host = window_host(n);
    EventRecord press;
    // EventAvail looks at the press without removing it, so a press that fails the tests below
    // stays in the queue.
    if (!host || !EventAvail(mDownMask, &press))
        return 0;
    WindowPtr under = nullptr;
    if (FindWindow(press.where, &under) != inContent || under != host)
        return 0;
    GetNextEvent(mDownMask, &press);
    return 1;
}

long left_mouse_draggedX(long)
{
    if (!StillDown())
        return 0;
    EventRecord now;
    // A mask of 0 matches no event; the call is made for the modifier keys, which the record
    // receives all the same.
    EventAvail(0, &now);
    if (now.modifiers & optionKey)
        return 7;
    if (now.modifiers & cmdKey)
        return 4;
    return 5;
}

void pointer_locationX(long window, long* x, long* y)
{
    GrafPtr saved = nullptr;
    // GetMouse answers in the current port's coordinates, so the window's port is set for the call
    // and the caller's is put back afterwards.
    GetPort(&saved);
    if (const windows_str* record = window_record(window); record && record->port)
        SetPort(record->port);
    Point where{};
    GetMouse(&where);
    SetPort(saved);
    *x = where.h;
    *y = where.v;
}
