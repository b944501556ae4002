// The portable layer's waits.  No globals.  Called by animations and long operations.
#pragma once

#include <ctime>

// Waits n x 2 ticks (n / 30 of a second).
void delayX(long n);
// Waits until the wall clock has advanced by `seconds` whole seconds; returns the clock.
std::time_t sleepX(long seconds);
// Lets other work run: there is none on this host.
void yieldX();
