// The window table and the status-bar window.  Owns Windows and SBwptr.
#include "WindowSystem/GUICOREX.h"

windows_str* Windows[kWindowCount] = {};
WindowPtr SBwptr = nullptr;

windows_str* window_record(long n)
{
    if (n < 0 || n >= kWindowCount)
        return nullptr;
    return Windows[n];
}
