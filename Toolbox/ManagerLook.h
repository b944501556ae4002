// The flat look shared by the Menu, Control, List and Dialog Managers: the palette (the
// colours of Toolbox/WindowFrames.cpp and the desktop's menu bar, plus the control faces),
// small painting and text helpers, and a drawing session that draws into a port and gives the
// program back its current port and the port's pen, colours, text settings and clip.
#pragma once

#include "Fonts.h"
#include "QuickDraw.h"

#include <string_view>

namespace look {

constexpr UInt32 kInk = 0x1F242B;          // text and glyphs
constexpr UInt32 kInkDisabled = 0x9AA1AB;  // text of disabled items and controls
constexpr UInt32 kInkOnDark = 0xECEFF4;    // text on the selection colour
constexpr UInt32 kSelection = 0x343B46;    // chosen menu items, list cells, pressed buttons (the title-bar colour)
constexpr UInt32 kSurface = 0xFFFFFF;      // dialog contents and list cells
constexpr UInt32 kMenuSurface = 0xF5F7FA;  // pulled-down menus
constexpr UInt32 kBorder = 0xB5BCC6;       // menu borders, separators (the menu bar's bottom line)
constexpr UInt32 kFace = 0xE6E9EE;         // buttons, scroll-bar arrows
constexpr UInt32 kFacePressed = 0xD0D5DC;  // pressed check boxes, radio buttons and arrows
constexpr UInt32 kEdge = 0x8A94A3;         // button and box outlines, scroll-bar thumbs (the grow grip)
constexpr UInt32 kEdgeDisabled = 0xC8CDD4;
constexpr UInt32 kTrack = 0xF0F2F5;   // scroll-bar tracks
constexpr UInt32 kShadow = 0x111418;  // menu shadows (the window shadow)
constexpr UInt32 kAccent = 0x7FB2E5;  // the default-button ring (the drag outline)

// Controls and menus draw in the system font at 12 pixels.
constexpr short kFont = systemFont;
constexpr short kSize = 12;

RGBColor Rgb(UInt32 hex);
void Fore(UInt32 hex);
void Back(UInt32 hex);
void Paint(const Rect& r, UInt32 hex);
void Frame(const Rect& r, UInt32 hex);
void PaintRound(const Rect& r, short diameter, UInt32 hex);
void FrameRound(const Rect& r, short diameter, UInt32 hex);

enum class Align { Left, Centre, Right };
// Draws Mac Roman text on one line in box, vertically centred, in the port's current font,
// cut with an ellipsis when it does not fit.
void TextInBox(std::string_view text, const Rect& box, Align align, UInt32 hex);
std::string_view PascalView(ConstStr255Param s);

// Draws into port for its lifetime, then restores the current port and everything of port
// that drawing changes (pen, colours, text font, face, size and mode, clip region).
class DrawingSession {
public:
    explicit DrawingSession(CGrafPtr port);
    ~DrawingSession();
    DrawingSession(const DrawingSession&) = delete;
    DrawingSession& operator=(const DrawingSession&) = delete;

private:
    GrafPtr savedPort_;
    CGrafPtr port_;
    PenState pen_;
    RGBColor fore_, back_;
    short font_, size_, mode_;
    Style face_;
    RgnHandle clip_;
};

}  // namespace look
