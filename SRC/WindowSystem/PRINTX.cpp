// Report lines (see PRINTX.h).  No globals.
#include "WindowSystem/PRINTX.h"

#include "WindowSystem/COMPLIBX_FILES.h"

#include <cstring>

long dump_textX(long file, const char* text, long)
{
    if (text && text[0])
        writeX(file, text, long(std::strlen(text)));
    return 1;
}
