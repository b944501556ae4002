// The virtual desktop: one 32-bit framebuffer (the main screen device), composited from the
// desktop background, the windows' backing stores under their frames, the menu bar (drawn
// by a hook the Menu Manager installs) and an overlay hook for pulled-down menus; written
// to PNG on request.  The menu bar is 20 pixels high and shown until HideMenuBar.  A composite
// does again only what changed since the last one: the whole desktop after a change of the
// windows, the bar or the overlay, else the area of the windows drawn into and the parts noted.
//
// Colours: desktop #1F242B; menu bar background #ECEFF4 with a bottom line #B5BCC6, on
// which the Menu Manager draws its titles (dark text such as #1F242B suits it).
#pragma once

#include "QuickDraw.h"

#include <string>

struct DesktopCursor {
    short width;
    short height;
    Point hotSpot;
    const UInt32* argb;  // width x height pixels, 0xAARRGGBB, row by row
};

// Draws the menu bar's contents in bar (global coordinates) on the desktop port.
using MenuBarDrawProc = void (*)(CGrafPtr desktopPort, const Rect* bar);
// Draws over everything else (pulled-down menus, for instance) on the desktop port.
using DesktopOverlayProc = void (*)(CGrafPtr desktopPort);

// Each returns the hook installed before.
MenuBarDrawProc SetMenuBarDrawHook(MenuBarDrawProc hook);
DesktopOverlayProc SetDesktopOverlayHook(DesktopOverlayProc hook);

short GetMBarHeight();  // 20 while the bar is shown, 0 while it is hidden
void HideMenuBar();
void ShowMenuBar();
Boolean IsMenuBarVisible();
// The desktop less the menu bar while it is shown; owned by the desktop, not to be disposed.
RgnHandle GetGrayRgn();
// The desktop's port (global coordinates), on which frames, the menu bar and overlays draw.
CGrafPtr GetDesktopPort();

short DesktopWidth();
short DesktopHeight();
// Something on the desktop changed: the next presentation composites all of it again.
void DesktopNoteChange();
// The part of the desktop within `area` (global coordinates) changed.
void DesktopNoteChangeIn(const Rect& area);
// Drawing into the port changed a window's content (or, on the desktop port, the desktop);
// nothing for an offscreen port.
void DesktopNoteDrawnIn(CGrafPtr port);
// The same for a pixel map written through its address (LockPixels) or by CopyBits: the
// window or desktop it belongs to, if any.
void DesktopNoteDrawnInMap(const PixMap& map);
bool DesktopChanged();
// Composites what changed into the framebuffer now: the rectangle (global) that holds all it
// composited, empty when nothing had changed.
Rect DesktopComposite();
const UInt32* DesktopPixels();  // DesktopWidth() pixels a row, 0x00RRGGBB
// Composites and writes the desktop as a PNG file (through a temporary file in the same
// folder, renamed over the old one); false with a one-line message on failure.
bool DesktopWritePNG(const std::string& path, std::string* message);
// The same for the part of the desktop within `area` (global coordinates, clipped to the
// desktop); false when nothing of it lies on the desktop.
bool DesktopWritePNGPart(const std::string& path, const Rect& area, std::string* message);
// Whether a screenshot can go to `path`: not a folder, in a folder that exists and can be
// written; false with a one-line message ("cannot write the screenshot 'PATH': why").
bool ScreenshotCanBeWritten(const std::string& path, std::string* message);
// Sets the pointer's shape through the back end; null shows the arrow.
void SetDesktopCursor(const DesktopCursor* cursor);

// For the toolbox start-up and the back ends.
bool DesktopOpen(short width, short height);
bool DesktopResize(short width, short height);
void DesktopClose();
