// The portable layer's waits.  No globals.
#include "WindowSystem/COMPLIBX_TIME.h"

#include "MacSrc/STUBS_WINCALLS.h"

#include <chrono>
#include <thread>

void delayX(long n)
{
    _TBDelay(2 * n);
}

std::time_t sleepX(long seconds)
{
    // The clock counts whole seconds, so a wait of 1 begun late in a second can end almost at
    // once; zero or less returns without sleeping.
    std::time_t until = std::time(nullptr) + seconds;
    std::time_t now = std::time(nullptr);
    while (now < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        now = std::time(nullptr);
    }
    return now;
}

void yieldX() {}
