// The headless sky window of SkyFixture.h with the rest of the window table bound to the
// program's procedures, so that the all-sky chart (37) and the aim panel (18) open from the
// program's own dialogs and draw beside the sky.  Pixels of a window read back as palette
// indexes; the windows left open are closed at the end.
#pragma once

#include "SkyFixture.h"

#include "Catalogues/INIT_MESSAGES.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"

#include <set>
#include <utility>

class WholeSkyWindows : public SkyWindow {
protected:
    void SetUp() override
    {
        SkyWindow::SetUp();
        for (long n = 3; n < kWindowCount; ++n)
            Windows[n] = &records_[n];
        bind_window_procs();
        set_flag(state_.flags, flag::dso_loaded);  // no deep-sky lists: nothing to load
    }
    void TearDown() override
    {
        for (long n = 3; n < kWindowCount; ++n)
            close_windowX(State, n, 0);
        SkyWindow::TearDown();
    }

    // Opens window n and draws it as its first update would.
    void open(long n)
    {
        ASSERT_EQ(open_windowX(State, n, 1, 0, nullptr), 1);
        refresh_window(State, n);
    }

    // The pixels of window n inside `box` that are not `background`.
    static std::set<std::pair<long, long>> lit(long n, const Rect& box, long background)
    {
        std::set<std::pair<long, long>> points;
        for (long y = box.top; y <= box.bottom; ++y)
            for (long x = box.left; x <= box.right; ++x)
                if (read_pixelX(n, x, y) != background)
                    points.emplace(x, y);
        return points;
    }
};
