// The window-frame actions the mouse-down handler passes on: dragging a window by its title bar
// (DoDrag, which keeps every window's place in the preferences and the status bar and a docked
// toolbox on the sky window, and docks the toolbox), growing the sky window (DoGrow) and the
// close box (DoGoAway, which holds what each window's close box does), and the one place where
// a window that goes away is forgotten (forget_window).  Owns gToolboxAnchored.  Called by
// DoMouseDown, by content handlers that drag their window and by the disposal wrappers.
#pragma once

#include "Toolbox/Windows.h"

// 1 while the toolbox (window 51) is docked to the sky window's top-left corner.
extern Boolean gToolboxAnchored;
// 1 while the sky window's title shows the way back to the help (a help link loaded a sky);
// the next help page and set_front_window_title put the normal title back.
extern Boolean gShowingReturnToHelpMessage;

// The smallest sky window; the largest is 32767 either way.
inline constexpr short kMinGrowWidth = 640;
inline constexpr short kMinGrowHeight = 300;
// The toolbox docks when dropped with its top and left edges this close to the sky window's.
inline constexpr short kDockDistance = 4;

void DoDrag(WindowPtr window);
// Clears every stored pointer that names the window (or its dialog or port) before it is
// disposed of: the toolbox, the status bar, the bridge, the dialog of the last modal turn and
// the window table's record, which is marked closed.  The disposal wrappers call it, so that
// no pointer outlives the window it names.
void forget_window(WindowPtr window);
// Moves the toolbox window, without activating it, to the sky window's top-left corner.
void move_toolbox_to_sky_corner();
// Only the sky window and the bridge window (at least 675 x 648, then rebuilt at its new size)
// are resized; for any other window the outline is tracked and nothing changes.
void DoGrow(WindowPtr window);
// The desktop was resized from old_width x old_height (its window on the screen was): the sky
// window's size changes as much, kept as large as its minimum where the desktop has the room,
// and the sky is laid out and drawn again.  Nothing in bridge mode.
void DoDesktopResized(short old_width, short old_height);
// Marks the 15-pixel square at the content's bottom-right corner for repainting.
void InvalGrowBox(WindowPtr window);
// With the option key: closes every window but the sky window, the back buffer and the toolbox.
void DoGoAway(WindowPtr window);
