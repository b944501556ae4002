// Bridge mode: the sky shown as the main viewscreen of a starship bridge.  The bridge window is
// composed in a 32-bit back buffer from the pictures of the layout 'gDis' 128 (each element's
// 'gImg' records name a picture file of the GAME folder beside the program, drawn with its key
// colour transparent) over a black band and a grey band, with a bevelled frame round the
// viewscreen; the sky window is made again without a frame and laid exactly inside the frame, so
// the live sky shows on the bridge's screen.  The mode survives resizing of the bridge window and
// gives back the sky window, status bar and toolbar as they were when it ends.  Owns
// gTheGameIsAFoot, the bridge window and its back buffer, the loaded layout and pictures and the
// rectangles of the layout.  Called by the Extras menu, the host's event handlers (update, grow,
// drag, content) and the window layer (surface 1000).
#pragma once

#include "Toolbox/Events.h"
#include "Toolbox/QDOffscreen.h"
#include "Toolbox/Windows.h"

// 1 while bridge mode is on: windows are then made without frame or title.
extern Boolean gTheGameIsAFoot;
// The bridge window, its port and screen device (drawing surface 1000); null while off.
extern WindowPtr gGameWindow;
extern CGrafPtr gGamePort;
extern GDHandle gGameDevice;
// The bridge composed at the window's content size, 32 bits deep.
extern GWorldPtr gGameBackWindow;
// The bridge window's content rectangle (global), kept after leaving so that the next entry
// opens the bridge at the same place and size; the sky window's content rectangle inside the
// viewscreen (global); the sky window's rectangle and the bars shown before entering.
extern Rect ggamewindowrect;
extern Rect gstarwindowglobalrect;
extern Rect gRememberStarWindowRect;
extern Boolean gRememberStatusBar;
extern Boolean gRememberToolbar;
extern RGBColor gameForeColor;
extern RGBColor gameBackColor;
// The layout, in the bridge window's local coordinates: the bands, the viewscreen and the place
// of each element that the layout moves.
extern Rect gblackrect, ggreyrect, gviewscreenrect;
extern Rect gfrontgrillrect, gcommunicationspanelrect, gcommunicationschairrect, gsciencepanelrect, gsciencechairrect,
    gnavigationweaponsrect, gnavigationchairrect, gweaponschairrect, gcaptainschairrect;

// The elements of the layout that it places (indexes into 'gDis' 128).
namespace bridge {
inline constexpr long front_grill = 1;
inline constexpr long viewscreen = 2;
inline constexpr long communications_panel = 3;
inline constexpr long communications_chair = 5;
inline constexpr long science_panel = 6;
inline constexpr long science_chair = 8;
inline constexpr long navigation_weapons = 9;
inline constexpr long navigation_chair = 11;
inline constexpr long weapons_chair = 13;
inline constexpr long captains_chair = 19;
}  // namespace bridge

// The smallest bridge window (content), width by height.
inline constexpr short kMinBridgeWidth = 675;
inline constexpr short kMinBridgeHeight = 648;
// The frame round the viewscreen, and so the margin the sky window leaves inside it.
inline constexpr short kViewscreenFrame = 10;

// Enters bridge mode with the bridge window's content at `r` (global), or with null at the last
// place, the first time filling the main screen below the menu bar; at least 675 x 648.  The
// status bar and the toolbar are hidden when their switch is on and their window is up.
void StartGame(const Rect* r);
// Leaves bridge mode: the sky window, the status bar and the toolbar come back as they were.
void StopGame();
// After the bridge window was resized: the mode is rebuilt at its new size.
void process_game_window_resize();
// 1 when the layout is loaded (now or before), 0 when 'gDis' 128 is missing.  Pictures whose
// file cannot be read keep their stored rectangle and are not drawn.
long LoadGamePics();
// Frees the layout, its pictures, the back buffer and the bridge window (at shut-down).
void UnloadGamePics();
// Computes the layout from the bridge window's content rectangle.
void SetGameRects();
// The rectangle of element n's picture; empty without a layout, for another n or an element
// without pictures.
void GetGameRectangle(long n, Rect* r);
// Stores r as element n's rectangle when it has pictures (a negative left or top is reported).
void SetGameRectangle(long n, const Rect* r);
// Composes the back buffer and shows it in the bridge window, the sky window on top.
void build_game_window();
// The viewscreen's frame: ten one-pixel frames inside r, into the current port.
void DrawViewscreenBorder(const Rect* r);
// Every element with a picture into the back buffer, in index order, its key colour transparent.
void CopyShipRectsOffscreen();
// Copies the back buffer to the bridge window for the size of r (null: the whole window).
void copy_gamebackwin_to_gamewin(const Rect* r);
// A click in the bridge window: sound 37, and the sky window comes to the top.
void DoGameContent(EventRecord* event, WindowPtr window);
