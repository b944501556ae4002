// What the Window Manager gives the Event Manager and the desktop: activate and update
// events, the windows back to front, their frames and the drag or grow outline.
#pragma once

#include "Events.h"
#include "Windows.h"

#include <vector>

bool NextActivateEvent(EventRecord* event, bool take);
bool NextUpdateEvent(EventRecord* event);

std::vector<WindowPtr> VisibleWindowsBackToFront();

// The frame of a window, drawn on the desktop port (global coordinates).
void DrawWindowFrame(WindowPtr window, bool closeBoxPressed);
// The grip drawn over the grow box of a window that has one.
void DrawGrowGrip(WindowPtr window);
// The outline DragWindow and GrowWindow show while they track.
bool TrackingOutline(Rect* outline);
void DrawTrackingOutline(const Rect& outline);
// The window whose close box TrackGoAway shows pressed.
WindowPtr PressedCloseBox();

// Disposes of every window (at toolbox stop).
void CloseAllWindows();
