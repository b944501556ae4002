// TextEdit drawing: a record's lines drawn run by run in its port, clipped to its view; the
// highlighting of the selection and the caret (inverted, so drawing it twice takes it off);
// updating, scrolling and text boxes.  No globals.
#include "EventInput.h"
#include "TEInternal.h"

#include <algorithm>
#include <climits>

namespace {

// Makes the record's port current and gives back, at the end, what drawing changes of it.
class PortScope {
public:
    // Falls back on the current port when the record has none. With neither, nothing is saved and
    // ok() is false, so callers test ok() before they draw.
    explicit PortScope(const TERec& te)
    {
        GetPort(&saved_);
        port_ = te.inPort ? te.inPort : saved_;
        if (!port_)
            return;
        SetPort(port_);
        font_ = port_->txFont;
        face_ = port_->txFace;
        size_ = port_->txSize;
        mode_ = port_->txMode;
        GetForeColor(&fore_);
        GetPenState(&pen_);
        // Owned until the destructor, which puts it back as the port's clipping and then disposes
        // of it.
        clip_ = NewRgn();
        GetClip(clip_);
    }
    ~PortScope()
    {
        if (!port_)
            return;
        // These calls act on the current port, so the saved port is made current only after all of
        // them.
        TextFont(font_);
        TextFace(face_);
        TextSize(size_);
        TextMode(mode_);
        RGBForeColor(&fore_);
        SetPenState(&pen_);
        SetClip(clip_);
        DisposeRgn(clip_);
        SetPort(saved_);
    }
    // A copy would restore the port and dispose of the region a second time.
    PortScope(const PortScope&) = delete;
    PortScope& operator=(const PortScope&) = delete;

    bool ok() const { return port_ != nullptr; }
    // Clips to the area within the port's own clipping; false when nothing is left.
    bool clip_to(const Rect& area) const
    {
        RgnHandle region = NewRgn();
        RectRgn(region, &area);
        // Cuts against the clipping saved at the start, not the present one, so a later call
        // replaces an earlier area instead of narrowing it.
        SectRgn(region, clip_, region);
        SetClip(region);
        bool any = !EmptyRgn(region);
        DisposeRgn(region);
        return any;
    }

private:
    GrafPtr saved_ = nullptr;
    GrafPtr port_ = nullptr;
    short font_ = 0, size_ = 0, mode_ = 0;
    Style face_ = 0;
    RGBColor fore_{};
    PenState pen_{};
    RgnHandle clip_ = nullptr;
};

// The sums are made in long because a line far down a text can lie outside the range of a short
// coordinate.
Rect line_rect(const TERec& te, short line, long left, long right)
{
    long top = TELineTop(te, line);
    return Rect{TEClampCoordinate(top), TEClampCoordinate(left), TEClampCoordinate(top + te.lineHeights[size_t(line)]),
                TEClampCoordinate(right)};
}

// The selection, one rectangle a line: from its start to the destination's right edge, whole
// lines between, and from the left edge to its end.
void invert_selection(const TERec& te)
{
    short first = TELineOf(te, te.selStart), last = TELineOf(te, te.selEnd);
    for (short line = first; line <= last; ++line) {
        long left = line == first ? te.destRect.left + TEOffsetX(te, line, te.selStart) : te.destRect.left;
        long right = line == last ? te.destRect.left + TEOffsetX(te, line, te.selEnd) : te.destRect.right;
        // A line can come out with nothing to invert, for instance when the selection starts at or
        // beyond the destination's right edge.
        if (right <= left)
            continue;
        Rect r = line_rect(te, line, left, right);
        InvertRect(&r);
    }
}

// A caret left of the view is moved to the view's first column. Showing and hiding must find the
// same selRect and viewRect, or the second inversion misses the first one's pixels.
void invert_caret(const TERec& te)
{
    Rect caret = te.selRect;
    if (caret.left < te.viewRect.left) {
        caret.left = te.viewRect.left;
        caret.right = short(caret.left + 1);
    }
    InvertRect(&caret);
}

// Needs runs sorted by start. With runs at 0, 5 and 9, offset 5 gives 9, and offset 9 gives
// LONG_MAX, which lets the line's end decide in draw_line.
long run_end(const TERec& te, long offset)
{
    if (!te.styleHandle)
        return LONG_MAX;
    const std::vector<TEStyleRun>& runs = (**te.styleHandle).runs;
    auto after = std::upper_bound(runs.begin(), runs.end(), offset,
                                  [](long value, const TEStyleRun& run) { return value < run.startChar; });
    return after == runs.end() ? LONG_MAX : after->startChar;
}

void use_style(const TextStyle& style)
{
    TextFont(style.tsFont);
    TextFace(style.tsFace);
    TextSize(style.tsSize);
    RGBForeColor(&style.tsColor);
}

// Draws a line piece by piece: each piece one style, control characters only advancing.
void draw_line(const TERec& te, short line)
{
    const UInt8* text = reinterpret_cast<const UInt8*>(*te.hText);
    long start = te.lineStarts[size_t(line)], end = te.lineStarts[size_t(line) + 1];
    long baseline = TELineTop(te, line) + te.lineAscents[size_t(line)];
    long x = te.destRect.left + TEOffsetX(te, line, start);
    long i = start;
    // Beyond SHRT_MAX no pen position can be expressed, so the rest of the line is left out.
    while (i < end && x <= SHRT_MAX) {
        const TEFontMetrics& metrics = TEMetricsOf(TEStyleAt(te, i));
        if (text[i] < 0x20) {
            x += metrics.widths[text[i]];
            ++i;
            continue;
        }
        long pieceEnd = std::min(end, run_end(te, i));
        long j = i, width = 0;
        // Takes at least one character, since text[i] is no control character and the run ends
        // after i; the outer loop therefore moves on.
        while (j < pieceEnd && text[j] >= 0x20)
            width += metrics.widths[text[j++]];
        use_style(TEStyleAt(te, i));
        // Each piece is placed from the summed table widths, not from where the pen was left.
        MoveTo(TEClampCoordinate(x), TEClampCoordinate(baseline));
        DrawText(text, short(i), short(j - i));
        x += width;
        i = j;
    }
}

// Erases and draws what of the text lies in the area (local coordinates, within the view),
// with the highlighting that is on the screen.
void draw_area(TERec& te, const Rect& wanted)
{
    Rect area;
    if (!SectRect(&wanted, &te.viewRect, &area))
        return;
    PortScope scope(te);
    if (!scope.ok() || !scope.clip_to(area))
        return;
    // srcOr only adds ink, so the old pixels have to be erased first.
    EraseRect(&area);
    TextMode(srcOr);
    auto first = te.lineTops.begin();
    long found = long(std::upper_bound(first, first + te.nLines, long(area.top) - te.destRect.top) - first) - 1;
    for (short line = short(std::max(found, 0L)); line < te.nLines && TELineTop(te, line) < area.bottom; ++line)
        draw_line(te, line);
    // The erase took the highlighting off within the area; one inversion under the same clipping
    // restores just that part, so the flags stay as they are.
    if (te.highlightShown)
        invert_selection(te);
    if (te.caretState)
        invert_caret(te);
}

}  // namespace

// Call this before the text, selection or geometry changes, because the highlighting comes off
// only by inverting the same pixels again.
void TEHideHighlight(TERec& te)
{
    if (!te.highlightShown && !te.caretState)
        return;
    PortScope scope(te);
    if (scope.ok() && scope.clip_to(te.viewRect)) {
        if (te.highlightShown)
            invert_selection(te);
        if (te.caretState)
            invert_caret(te);
    }
    // Cleared even when there was no port or nothing visible to invert.
    te.highlightShown = kFalse;
    te.caretState = 0;
}

void TEShowHighlight(TERec& te)
{
    // Drawing over highlighting that is already on would take it off.
    if (!te.active || te.highlightShown || te.caretState)
        return;
    PortScope scope(te);
    if (!scope.ok())
        return;
    bool visible = scope.clip_to(te.viewRect);
    if (te.selStart != te.selEnd) {
        if (visible)
            invert_selection(te);
        // Set even when nothing is visible, so that the flag follows the selection's state and not
        // the clipping.
        te.highlightShown = kTrue;
    } else {
        if (visible)
            invert_caret(te);
        te.caretState = 1;
        te.caretTime = long(CurrentTicks());
    }
}

void TERedrawView(TERec& te)
{
    // The whole view is about to be erased, so the flags are dropped without inverting; left set,
    // they would make draw_area highlight and TEShowHighlight do nothing.
    te.highlightShown = kFalse;
    te.caretState = 0;
    draw_area(te, te.viewRect);
    TEShowHighlight(te);
}

void TEUpdate(const Rect* rUpdate, TEHandle hTE)
{
    if (!hTE || !rUpdate)
        return;
    TERec& te = **hTE;
    draw_area(te, *rUpdate);
    // Has an effect only if no highlighting was on; otherwise draw_area has already restored it.
    TEShowHighlight(te);
}

void TEScroll(short dh, short dv, TEHandle hTE)
{
    if (!hTE || (dh == 0 && dv == 0))
        return;
    TERec& te = **hTE;
    // Line tops are kept relative to the destination, so moving it needs only the selection's
    // geometry worked out again.
    OffsetRect(&te.destRect, dh, dv);
    TEUpdateSelectionGeometry(te);
    TERedrawView(te);
}

void TEPinScroll(short dh, short dv, TEHandle hTE)
{
    if (!hTE)
        return;
    const TERec& te = **hTE;
    long top = te.destRect.top, bottom = top + te.lineTops[size_t(te.nLines)];
    // Moving up stops when the text's bottom meets the view's. With the text ending at 150, the
    // view at 100 and dv -80, the result is -50; if the text already ends higher, it is 0. Moving
    // down stops likewise at the top.
    long v = dv < 0 ? std::max(long(dv), std::min(0L, long(te.viewRect.bottom) - bottom))
                    : std::min(long(dv), std::max(0L, long(te.viewRect.top) - top));
    // The sideways limits are the destination's edges, whatever the width of the lines.
    long h = dh < 0 ? std::max(long(dh), std::min(0L, long(te.viewRect.right) - te.destRect.right))
                    : std::min(long(dh), std::max(0L, long(te.viewRect.left) - te.destRect.left));
    TEScroll(short(h), short(v), hTE);
}

void TEAutoView(Boolean fAuto, TEHandle hTE)
{
    if (hTE)
        (**hTE).autoView = fAuto ? kTrue : kFalse;
}

void TESelView(TEHandle hTE)
{
    if (!hTE || !(**hTE).autoView)
        return;
    const TERec& te = **hTE;
    short line = TELineOf(te, te.selStart);
    long top = TELineTop(te, line), bottom = top + te.lineHeights[size_t(line)], x = te.selPoint.h;
    // A line below the view rises until its bottom shows, but not so far that its top is lost: in
    // a view from 0 to 100, a line from 90 to 230 moves by -90, not -130.
    long dv = 0, dh = 0;
    if (top < te.viewRect.top)
        dv = te.viewRect.top - top;
    else if (bottom > te.viewRect.bottom)
        dv = std::max(long(te.viewRect.bottom) - bottom, long(te.viewRect.top) - top);
    // The right edge is outside the view, so the point goes to the column before it: with the edge
    // at 200, an x of 230 gives -31 and lands on 199.
    if (x < te.viewRect.left)
        dh = te.viewRect.left - x;
    else if (x >= te.viewRect.right)
        dh = te.viewRect.right - 1 - x;
    TEScroll(TEClampCoordinate(dh), TEClampCoordinate(dv), hTE);
}

void TETextBox(const void* text, long length, const Rect* box, short just)
{
    if (!box)
        return;
    // A temporary record with the box as both destination and view; it is never activated here,
    // and is disposed of once drawn.
    TEHandle te = TENew(box, box);
    if (!te)
        return;
    (**te).just = just;
    TESetText(text, length, te);
    TEUpdate(box, te);
    TEDispose(te);
}
