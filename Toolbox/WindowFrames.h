// Window frame geometry: where a window's structure, title bar, close box and grow box lie
// for each window definition.
#pragma once

#include "Windows.h"

struct FrameMetrics {
    short border;    // pixels around the content (and the title bar)
    short titleBar;  // height of the title bar; 0 without one
    short shadow;    // pixels of shadow below and right
    bool closeBox;
    bool growBox;
};

FrameMetrics MetricsOfWindow(WindowPtr window);
Rect ContentRectOf(WindowPtr window);    // global
Rect StructureRectOf(WindowPtr window);  // global, shadow included
Rect TitleBarRectOf(WindowPtr window);   // global; empty without a title bar
Rect CloseBoxRectOf(WindowPtr window);   // global; empty without a close box
Rect GrowBoxRectOf(WindowPtr window);    // global; empty without a grow box
