// The mouse polls of the portable layer.  No globals.
#include "WindowSystem/COMPLIBX_MOUSE.h"

#include "Toolbox/Events.h"

long left_mouse_draggedX(long)
{
    if (!StillDown())
        return 0;
    EventRecord now;
    EventAvail(0, &now);
    if (now.modifiers & optionKey)
        return 7;
    if (now.modifiers & cmdKey)
        return 4;
    return 5;
}
