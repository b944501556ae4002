// The portable layer's waits.  No globals.  Called by long operations of the renderers.
#pragma once

#include <ctime>

// Waits until the wall clock has advanced by `seconds` whole seconds; returns the clock.
std::time_t sleepX(long seconds);
// Lets other work run: there is none on this host.
void yieldX();
