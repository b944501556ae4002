// The fatal exit.  Owns the flag of its first call.
#include "WindowSystem/COMPLIBX_EXIT.h"

#include "MacSrc/APPUTILS.h"
#include "WindowSystem/GUICOREX_MAIN.h"

void getout(const char* file, long line)
{
    static bool leaving = false;
    if (leaving)
        return;
    leaving = true;
    PostQuitMessage(file, int(line));
    cleanup();
}
