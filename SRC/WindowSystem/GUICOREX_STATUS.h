// The status bar (surface 100, SBwptr) and the toolbox (window 51, TBwptr): two host windows
// that belong to the sky window, made at start-up and destroyed at shut-down.  Here: the widths
// of the status bar's five panes for a sky window's width, the toolbox's creation, and showing
// and hiding both.  Owns sbaritems, TBwptr and gSBColor.  Called by the interface's start, the
// sky window's resize, the menu commands and the start-up sequence; the callers keep the
// display flags that say whether each is shown.
#pragma once

#include "Toolbox/Windows.h"

// One pane of the status bar; the host lays the panes out from their widths.
struct statusbaritem {
    short width;  // pixels
};

constexpr int kStatusBarItems = 5;  // date and time, sidereal time, RA and Dec, field, extra
constexpr short kStatusBarColor = 249;

extern statusbaritem sbaritems[kStatusBarItems];
extern WindowPtr TBwptr;
extern short gSBColor;  // palette index of the status texts

// The pane widths and the bar's height for a sky window `client_width` pixels wide: above 799
// pixels 195, 80, 200, 160 and the rest, 20 high; else 160, 60, 140, 120 and the rest, 18 high.
// The panes fill the width less 15 pixels.
void SetStatusBarLimits(statusbaritem* items, long client_width, long* height);
// Creates the toolbox window (hidden until shown) into TBwptr.  Its height is its dialog's on
// this host, whatever the screen's width.
void init_toolbarX(long screen_width);

// Show the status bar (the toolbox) when it exists and, unless the splash window is open,
// bring it to the front.
void show_statusbarX();
void show_toolboxX();
// Non-zero shows as above, zero hides; nothing when the window does not exist.
void set_statusbarX(long on);
void set_toolboxX(long on);
