// TextEdit input: keys (typing, deleting, the arrows), clicks with shift-extension,
// double-click word selection and drag tracking, and cut, copy and paste through the scrap.
// No globals.
#include "EventInput.h"
#include "MacRoman.h"
#include "Scrap.h"
#include "TEInternal.h"

#include <algorithm>
#include <vector>

namespace {

// Turns keys, clicks and the scrap into changes of a record's text and selection. Typing,
// deleting, cutting and pasting end in replace_selection, which edits through TEReplaceRange and
// then leaves an insertion point; arrows and clicks only move the selection, through
// TESelectRange. A click holds one anchor range for the whole drag, and leaves its time and offset
// in the record so that the next click can be told as a double click.
bool is_word_character(UInt8 c)
{
    char32_t u = MacRomanToUnicode(c);
    if (u < 0x80)
        return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_';
    bool latinLetter = u >= 0xC0 && u <= 0x24F && u != 0xD7 && u != 0xF7;
    return latinLetter || u == 0xAA || u == 0xB5 || u == 0xBA;
}

// The word around an offset (the one it starts or ends); else the character at it.
void word_around(const TERec& te, long offset, long* start, long* end)
{
    const UInt8* text = reinterpret_cast<const UInt8*>(*te.hText);
    long length = te.teLength, pivot;
    // The character after the offset is tried before the one in front of it. In "to be", offset 2
    // is the space, so the pivot falls back to 1 and the word is 0 to 2.
    if (offset < length && is_word_character(text[offset]))
        pivot = offset;
    else if (offset > 0 && is_word_character(text[offset - 1]))
        pivot = offset - 1;
    else {
        *start = offset;
        *end = offset < length && text[offset] != kTEReturn ? offset + 1 : offset;
        return;
    }
    *start = pivot;
    while (*start > 0 && is_word_character(text[*start - 1]))
        --*start;
    *end = pivot + 1;
    while (*end < length && is_word_character(text[*end]))
        ++*end;
}

void replace_selection(TERec& te, const UInt8* text, long count)
{
    long from = te.selStart;
    if (!TEReplaceRange(te, from, te.selEnd, text, count, nullptr))
        return;
    // The insertion point lands after the new text: replacing 3..5 by four characters leaves it at
    // 7. The geometry is worked out from selStart, so it is refreshed only after this.
    te.selAnchor = te.selStart = te.selEnd = short(from + count);
    TEUpdateSelectionGeometry(te);
    TERedrawView(te);
}

void type_character(TERec& te, UInt8 c)
{
    // The selected characters count as given up, so a full text can still take a character typed
    // over a selection.
    if (TERoomFor(te, te.selStart, te.selEnd, 1) == 1)
        replace_selection(te, &c, 1);
}

void delete_range(TERec& te, long from, long to)
{
    // The range becomes the selection first because replace_selection works on the selection; a
    // count of 0 then makes the replacement a deletion.
    te.selStart = short(from);
    te.selEnd = short(to);
    replace_selection(te, nullptr, 0);
}

void move_insertion_point(TERec& te, long offset)
{
    TESelectRange(te, offset, offset, offset);
}

// Up and down keep the horizontal position, and leave the first or last line for the
// text's start or end.
long vertical_target(const TERec& te, long offset, int direction)
{
    short line = TELineOf(te, offset);
    long target = long(line) + direction;
    if (target < 0)
        return 0;
    if (target >= te.nLines)
        return te.teLength;
    // The position is measured afresh from the current offset at each press and stored nowhere, so
    // passing through a short line loses the original column.
    long x = te.destRect.left + TEOffsetX(te, line, offset);
    return TEOffsetAt(te, Point{TEClampCoordinate(TELineTop(te, short(target))), TEClampCoordinate(x)});
}

void arrow_key(TERec& te, UInt8 key)
{
    // With characters selected, left and right only collapse to an edge: 3..7 becomes 3 or 7.
    // Without, an insertion point at 4 goes to 3 or 5, held within the text.
    bool collapsed = te.selStart == te.selEnd;
    switch (key) {
    case kLeftArrowCharCode:
        move_insertion_point(te, collapsed ? std::max(long(te.selStart) - 1, 0L) : te.selStart);
        break;
    case kRightArrowCharCode:
        move_insertion_point(te, collapsed ? std::min(long(te.selEnd) + 1, long(te.teLength)) : te.selEnd);
        break;
    case kUpArrowCharCode: move_insertion_point(te, vertical_target(te, te.selStart, -1)); break;
    default: move_insertion_point(te, vertical_target(te, te.selEnd, 1)); break;
    }
}

// Scrolls a line's height toward a pointer above or below the view, once a tick.
void scroll_toward(TEHandle hTE, Point pointer, UInt32* lastScrollTick)
{
    const TERec& te = **hTE;
    if (!te.autoView || CurrentTicks() == *lastScrollTick)
        return;
    *lastScrollTick = CurrentTicks();
    // There is a first line even in an empty text, since the layout makes at least one.
    short step = te.lineHeights[0];
    if (pointer.v < te.viewRect.top)
        TEPinScroll(0, step, hTE);
    else if (pointer.v >= te.viewRect.bottom)
        TEPinScroll(0, short(-step), hTE);
}

// The selection from the anchor range to the offset: characters, or whole words after a
// double click.
void extend_to(TERec& te, long anchorStart, long anchorEnd, long offset, bool byWords)
{
    // The result is the union of the anchor range and the range at the offset. After a double
    // click on a word at 4..8, dragging into a word at 12..16 selects 4..16, and dragging back
    // into one at 0..3 selects 0..8.
    long start = offset, end = offset;
    if (byWords)
        word_around(te, offset, &start, &end);
    start = std::min(anchorStart, start);
    end = std::max(anchorEnd, end);
    // An unchanged range is skipped, so a resting pointer does not touch the highlighting on every
    // turn of the drag loop.
    if (start != te.selStart || end != te.selEnd)
        TESelectRange(te, offset < anchorStart ? anchorEnd : anchorStart, start, end);
}

}  // namespace

void TEKey(short key, TEHandle hTE)
{
    if (!hTE)
        return;
    TERec& te = **hTE;
    UInt8 c = UInt8(key);
    switch (c) {
    case kBackspaceCharCode:
        if (te.selStart != te.selEnd)
            delete_range(te, te.selStart, te.selEnd);
        else if (te.selStart > 0)
            delete_range(te, long(te.selStart) - 1, te.selStart);
        break;
    case kDeleteCharCode:
        if (te.selStart != te.selEnd)
            delete_range(te, te.selStart, te.selEnd);
        else if (te.selStart < te.teLength)
            delete_range(te, te.selStart, long(te.selStart) + 1);
        break;
    case kLeftArrowCharCode:
    case kRightArrowCharCode:
    case kUpArrowCharCode:
    case kDownArrowCharCode: arrow_key(te, c); break;
    default:
        // Other control characters are dropped, and the return also skips TESelView, so they do
        // not scroll the view.
        if (c < 0x20 && c != kTETab && c != kTEReturn)
            return;
        type_character(te, c);
        break;
    }
    TESelView(hTE);
}

void TEClick(Point pt, Boolean fExtend, TEHandle hTE)
{
    if (!hTE)
        return;
    TERec& te = **hTE;
    GrafPtr saved = nullptr;
    // GetMouse and GlobalToLocal answer in the current port's coordinates, so the record's port
    // has to be current during tracking; the caller's port is put back at the end.
    GetPort(&saved);
    if (te.inPort)
        SetPort(te.inPort);
    long offset = TEOffsetAt(te, pt);
    long now = long(CurrentTicks());
    // clickTime is taken when the button came up, so the interval runs from the last release to
    // this press, and both clicks must hit the same offset.
    bool byWords = !fExtend && offset == te.clickLoc && now - te.clickTime <= long(GetDblTime());
    long anchorStart = offset, anchorEnd = offset;
    if (byWords) {
        word_around(te, offset, &anchorStart, &anchorEnd);
    } else if (fExtend) {
        // The farther end stays as the anchor. With 10..20 selected, a click at 13 keeps 20 and
        // gives 13..20; a click at 15 is a tie, which keeps 10 and gives 10..15.
        bool nearerStart = offset - te.selStart < te.selEnd - offset;
        anchorStart = anchorEnd = nearerStart ? te.selEnd : te.selStart;
    }
    extend_to(te, anchorStart, anchorEnd, offset, byWords);
    UInt32 lastScrollTick = 0;
    while (StillDown()) {
        Point pointer;
        GetMouse(&pointer);
        // Scrolling comes before the offset is looked up, so the selection follows the text as it
        // lies after the scroll.
        scroll_toward(hTE, pointer, &lastScrollTick);
        extend_to(te, anchorStart, anchorEnd, TEOffsetAt(te, pointer), byWords);
    }
    EventRecord release;
    // The button may have come up elsewhere than the last polled position, so the selection ends
    // at the release event's own point, which is global. EventAvail leaves the event in the queue.
    if (EventAvail(mUpMask, &release)) {
        GlobalToLocal(&release.where);
        extend_to(te, anchorStart, anchorEnd, TEOffsetAt(te, release.where), byWords);
    }
    te.clickTime = long(CurrentTicks());
    te.clickLoc = short(offset);
    SetPort(saved);
}

void TECopy(TEHandle hTE)
{
    if (!hTE || (**hTE).selStart == (**hTE).selEnd)
        return;
    const TERec& te = **hTE;
    ScrapRef scrap = nullptr;
    // Clearing comes first because it starts a new scrap, and a reference taken earlier would not
    // be to the current one.
    if (ClearCurrentScrap() != noErr || GetCurrentScrap(&scrap) != noErr)
        return;
    PutScrapFlavor(scrap, kScrapFlavorTypeText, kScrapFlavorMaskNone, te.selEnd - te.selStart, *te.hText + te.selStart);
}

void TECut(TEHandle hTE)
{
    if (!hTE || (**hTE).selStart == (**hTE).selEnd)
        return;
    // The copy reads the selected characters, so it must come before they are deleted.
    TECopy(hTE);
    delete_range(**hTE, (**hTE).selStart, (**hTE).selEnd);
    TESelView(hTE);
}

void TEPaste(TEHandle hTE)
{
    if (!hTE)
        return;
    TERec& te = **hTE;
    ScrapRef scrap = nullptr;
    Size size = 0;
    if (GetCurrentScrap(&scrap) != noErr || GetScrapFlavorSize(scrap, kScrapFlavorTypeText, &size) != noErr)
        return;
    std::vector<UInt8> text(static_cast<size_t>(size));
    if (GetScrapFlavorData(scrap, kScrapFlavorTypeText, &size, text.data()) != noErr)
        return;
    long count = TERoomFor(te, te.selStart, te.selEnd, size);
    // When nothing fits, the selection is left alone. An empty text in the scrap (size 0) goes on
    // and deletes the selection; a text too long is pasted as far as it fits.
    if (count == 0 && size > 0)
        return;
    replace_selection(te, text.data(), count);
    TESelView(hTE);
}
