// The portable layer's start-up hooks.  No globals.
#include "WindowSystem/GUICOREX_HOST.h"

#include "Catalogues/STATE.h"
#include "MacSrc/APPUTILS.h"

void init_sysX()
{
    InitToolBox(nullptr);
}

long init_landscapeX(State_str* state)
{
    set_flag(state->flags, flag::landscape_loaded);
    return 1;
}
