// The fatal exit.  Owns the flag of its first call.
#include "WindowSystem/COMPLIBX_EXIT.h"

#include "WindowSystem/GUICOREX_MAIN.h"

void getout(const char*, long)
{
    static bool leaving = false;
    if (leaving)
        return;
    leaving = true;
    cleanup();
}
