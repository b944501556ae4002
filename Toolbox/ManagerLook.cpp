// The managers' flat look: painting helpers, one-line text in a box, and the drawing session
// that saves and restores a port's drawing settings.  No globals.
#include "ManagerLook.h"

#include <algorithm>
#include <cstring>

namespace look {

namespace {

// Colours given as 0xRRGGBB are set on the current port just before each shape or line of text is
// drawn, and stay set afterwards. The helpers take no port, so a caller makes its port current
// first, usually by opening a drawing session. The session's destructor then undoes what the
// helpers changed.
constexpr UInt8 kEllipsis = 0xC9;

}  // namespace

RGBColor Rgb(UInt32 hex)
{
    // Multiplying by 257 repeats the byte in both halves of the 16-bit component, so 0xFF becomes
    // 0xFFFF and 0x1F becomes 0x1F1F.
    return RGBColor{UInt16(((hex >> 16) & 0xFF) * 257), UInt16(((hex >> 8) & 0xFF) * 257), UInt16((hex & 0xFF) * 257)};
}

void Fore(UInt32 hex)
{
    RGBColor color = Rgb(hex);
    RGBForeColor(&color);
}

void Back(UInt32 hex)
{
    RGBColor color = Rgb(hex);
    RGBBackColor(&color);
}

void Paint(const Rect& r, UInt32 hex)
{
    Fore(hex);
    PaintRect(&r);
}

void Frame(const Rect& r, UInt32 hex)
{
    Fore(hex);
    FrameRect(&r);
}

void PaintRound(const Rect& r, short diameter, UInt32 hex)
{
    Fore(hex);
    PaintRoundRect(&r, diameter, diameter);
}

void FrameRound(const Rect& r, short diameter, UInt32 hex)
{
    Fore(hex);
    FrameRoundRect(&r, diameter, diameter);
}

std::string_view PascalView(ConstStr255Param s)
{
    // The view points into the caller's string and lasts no longer than it; null gives an empty
    // view.
    return s ? std::string_view(reinterpret_cast<const char*>(s + 1), s[0]) : std::string_view();
}

void TextInBox(std::string_view text, const Rect& box, Align align, UInt32 hex)
{
    int room = box.right - box.left;
    if (room <= 0 || text.empty())
        return;
    Str255 shown;
    shown[0] = UInt8(std::min<size_t>(text.size(), 255));
    std::memcpy(shown + 1, text.data(), shown[0]);
    if (StringWidth(shown) > room) {
        short ellipsis = CharWidth(kEllipsis);
        // At least one character goes, because the text alone is already too wide; that leaves a
        // byte for the ellipsis even at 255 characters. In a very narrow box the ellipsis stands
        // alone.
        while (shown[0] > 0 && StringWidth(shown) + ellipsis > room)
            --shown[0];
        shown[++shown[0]] = kEllipsis;
    }
    FontInfo info;
    GetFontInfo(&info);
    int width = StringWidth(shown);
    int h = align == Align::Left    ? box.left
            : align == Align::Right ? box.right - width
                                    : (box.left + box.right - width) / 2;
    // Centres ascent plus descent: a box 20 high with ascent 12 and descent 3 puts the baseline 14
    // below its top.
    int baseline = box.top + (box.bottom - box.top + info.ascent - info.descent) / 2;
    Fore(hex);
    MoveTo(short(h), short(baseline));
    DrawString(shown);
}

DrawingSession::DrawingSession(CGrafPtr port) : savedPort_(nullptr), port_(port), clip_(NewRgn())
{
    GetPort(&savedPort_);
    // The Get calls below read the current port, so the switch comes first; port must not be null.
    SetPort(port);
    GetPenState(&pen_);
    GetForeColor(&fore_);
    GetBackColor(&back_);
    font_ = port->txFont;
    size_ = port->txSize;
    mode_ = port->txMode;
    face_ = port->txFace;
    GetClip(clip_);
    PenNormal();
    TextMode(srcOr);
}

DrawingSession::~DrawingSession()
{
    // The code inside the session may have changed the current port, and the settings below must
    // go back to the one they came from.
    SetPort(port_);
    SetPenState(&pen_);
    RGBForeColor(&fore_);
    RGBBackColor(&back_);
    TextFont(font_);
    TextSize(size_);
    TextMode(mode_);
    TextFace(face_);
    SetClip(clip_);
    DisposeRgn(clip_);
    SetPort(savedPort_);
}

}  // namespace look
