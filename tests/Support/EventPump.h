// Runs the host's event dispatch as the main loop does, for tests that drive windows with
// scripted events; and the global centre of a window's frame part.
#pragma once

#include "MacSrc/STUBS_EVENTS.h"
#include "Toolbox/Toolbox.h"

#include <gtest/gtest.h>

#include <string>

// Takes and dispatches events for `turns` passes of the loop (each waits at most 2 ticks).
inline void pump_events(int turns)
{
    for (int i = 0; i < turns; ++i) {
        EventRecord event;
        if (PeekMessage(&event, nullptr, 0, 0, 1))
            TempProcessEvent(&event);
    }
}

// "X Y" of the middle of the window's region (kWindowTitleBarRgn, kWindowCloseBoxRgn, ...),
// moved by (dh, dv).
inline std::string middle_of(WindowPtr window, UInt16 region, int dh = 0, int dv = 0)
{
    Rect r{};
    GetWindowBounds(window, region, &r);
    return std::to_string((r.left + r.right) / 2 + dh) + " " + std::to_string((r.top + r.bottom) / 2 + dv);
}

inline void feed_script(const std::string& lines)
{
    std::string message;
    ASSERT_TRUE(ToolboxFeedScript(lines, &message)) << message;
}
