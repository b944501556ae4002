// TextEdit records and their contents: making and disposing of records, replacing text with
// its style runs (every change of text goes through TEReplaceRange), the selection and
// activation, caret blinking, and the styles of a styled record.  No globals.
#include "EventInput.h"
#include "Memory.h"
#include "TEInternal.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

namespace {

constexpr short kDefaultTextSize = 12;

// Collects style runs over increasing, adjacent ranges, merging equal neighbours.
class RunBuilder {
public:
    // Drops empty and reversed ranges, so callers can pass clipped ranges untested. Only starts
    // are stored and a run lasts until the next one, so merging means not pushing.
    void add(long start, long end, const TextStyle& style)
    {
        if (end <= start)
            return;
        if (!runs_.empty() && TESameStyle(runs_.back().style, style))
            return;
        runs_.push_back(TEStyleRun{short(start), style});
    }
    // Leaves at least one run even for empty text, so the record still has a style to type in. The
    // builder is spent afterwards.
    std::vector<TEStyleRun> finish(const TextStyle& styleOfEmptyText)
    {
        if (runs_.empty())
            runs_.push_back(TEStyleRun{0, styleOfEmptyText});
        return std::move(runs_);
    }

private:
    std::vector<TEStyleRun> runs_;
};

// Runs hold no end of their own: each ends where the next starts, and the last at the text's
// length.
long run_end(const std::vector<TEStyleRun>& runs, size_t k, long length)
{
    return k + 1 < runs.size() ? runs[k + 1].startChar : length;
}

// GetForeColor reads the current port, so the port given here must be the current one, as it is in
// make_record.
TextStyle port_style(GrafPtr port)
{
    TextStyle style{0, normal, kDefaultTextSize, RGBColor{0, 0, 0}};
    if (!port)
        return style;
    style.tsFont = port->txFont;
    style.tsFace = port->txFace;
    style.tsSize = port->txSize > 0 ? port->txSize : kDefaultTextSize;
    GetForeColor(&style.tsColor);
    return style;
}

// The handle is a separately allocated pointer to the record; TEDispose frees both.
TEHandle make_record(const Rect* destRect, const Rect* viewRect, bool styled)
{
    if (!destRect || !viewRect)
        return nullptr;
    GrafPtr port = nullptr;
    GetPort(&port);
    auto* te = new (std::nothrow) TERec{};
    auto* master = te ? new (std::nothrow) TERec*(te) : nullptr;
    Handle text = master ? NewHandle(0) : nullptr;
    // Any of the three allocations may have failed; deleting a null pointer does nothing, so one
    // path cleans up after each case.
    if (!text) {
        delete master;
        delete te;
        return nullptr;
    }
    TextStyle style = port_style(port);
    te->destRect = *destRect;
    te->viewRect = *viewRect;
    te->hText = text;
    te->txFont = style.tsFont;
    te->txFace = style.tsFace;
    te->txSize = style.tsSize;
    te->txColor = style.tsColor;
    te->txMode = srcOr;
    te->just = teFlushDefault;
    te->inPort = port;
    te->clickLoc = -1;
    // A styled record starts with one run at 0 in the port's style, so its run list is not empty.
    if (styled)
        te->styleHandle = new TEStyleRec*(new TEStyleRec{{TEStyleRun{0, style}}});
    TECalText(master);
    return master;
}

TextStyle changed_style(TextStyle style, short mode, const TextStyle& wanted)
{
    if (mode & doFont)
        style.tsFont = wanted.tsFont;
    if (mode & doFace)
        style.tsFace = wanted.tsFace;
    if (mode & doSize)
        style.tsSize = wanted.tsSize;
    if (mode & doColor)
        style.tsColor = wanted.tsColor;
    // Applied after doSize, so with both bits a wanted size of 12 gives 24. The result stays at 1
    // or more: size 10 with -20 added becomes 1.
    if (mode & addSize)
        style.tsSize = short(std::clamp(long(style.tsSize) + wanted.tsSize, 1L, 32767L));
    return style;
}

ScrpSTElement scrap_element(long start, const TextStyle& style)
{
    const TEFontMetrics& metrics = TEMetricsOf(style);
    return ScrpSTElement{SInt32(start),  short(metrics.ascent + metrics.descent + metrics.leading),
                         metrics.ascent, style.tsFont,
                         style.tsFace,   style.tsSize,
                         style.tsColor};
}

// The runs of a style scrap for count characters: starts within the text and never
// decreasing, the first at 0; a later run at the same start wins.
std::vector<TEInsertedRun> runs_of_scrap(StScrpHandle scrap, long count)
{
    std::vector<TEInsertedRun> runs;
    short total = StyleScrapRunCount(scrap);
    for (short i = 0; i < total; ++i) {
        ScrpSTElement element{};
        GetStyleScrapRun(scrap, i, &element);
        TextStyle style{element.scrpFont, element.scrpFace, element.scrpSize, element.scrpColor};
        // The first start is forced to 0 so that no inserted character lacks a style. Starts 3, 2
        // and 9 for 5 characters become 0, 2 and 5; the last run is then empty and RunBuilder
        // drops it.
        long start = runs.empty() ? 0 : std::clamp(long(element.scrpStartChar), runs.back().start, count);
        if (!runs.empty() && runs.back().start == start)
            runs.back().style = style;
        else
            runs.push_back(TEInsertedRun{start, style});
    }
    return runs;
}

}  // namespace

// Characters about to be replaced count as free: 10 short of the limit with 4 replaced leaves room
// for 14.
long TERoomFor(const TERec& te, long from, long to, long length)
{
    long room = kTEMaxLength - (long(te.teLength) - (to - from));
    return std::max(0L, std::min(length, room));
}

// Expects 0 <= from <= to <= teLength and a count that TERoomFor allows. The selection is left
// alone and nothing is drawn: callers move the selection, then call TEUpdateSelectionGeometry.
bool TEReplaceRange(TERec& te, long from, long to, const UInt8* text, long count,
                    const std::vector<TEInsertedRun>* runs)
{
    long oldLength = te.teLength, newLength = oldLength - (to - from) + count;
    // The result is put together in a separate string before the handle is resized, since resizing
    // may move the block, and text may itself point into it.
    std::string merged(*te.hText, size_t(from));
    if (count > 0)
        merged.append(reinterpret_cast<const char*>(text), size_t(count));
    merged.append(*te.hText + to, size_t(oldLength - to));
    SetHandleSize(te.hText, newLength);
    // Leaves before the runs, the length or the lines are touched, so they still match each other.
    if (MemError() != noErr)
        return false;
    if (newLength > 0)
        std::memcpy(*te.hText, merged.data(), size_t(newLength));
    if (te.styleHandle) {
        // Taken while the old runs still stand, because the replacement may remove the run it
        // comes from.
        TextStyle inserted = TEInsertionStyle(te, from, to);
        std::vector<TEStyleRun>& old = (**te.styleHandle).runs;
        RunBuilder builder;
        // Keeps the part of each old run that lies before the replaced range; runs starting later
        // come out empty.
        for (size_t k = 0; k < old.size(); ++k)
            builder.add(old[k].startChar, std::min(run_end(old, k, oldLength), from), old[k].style);
        if (runs && !runs->empty()) {
            for (size_t j = 0; j < runs->size(); ++j) {
                long end = j + 1 < runs->size() ? (*runs)[j + 1].start : count;
                builder.add(from + (*runs)[j].start, from + end, (*runs)[j].style);
            }
        } else {
            builder.add(from, from + count, inserted);
        }
        // Replacing 4 to 6 by 5 characters shifts by 3: a run starting at 8 moves to 11, and one
        // starting at 5 is first cut to 6 and so starts at 9.
        long shift = from + count - to;
        for (size_t k = 0; k < old.size(); ++k)
            builder.add(std::max(long(old[k].startChar), to) + shift, run_end(old, k, oldLength) + shift, old[k].style);
        old = builder.finish(inserted);
    }
    te.teLength = short(newLength);
    // Comes after the new text, runs and length are in place, as it works from the record alone.
    TERecalculate(te);
    return true;
}

void TESelectRange(TERec& te, long anchor, long selStart, long selEnd)
{
    // The old highlighting must come off before the selection changes, while its geometry still
    // matches the screen.
    TEHideHighlight(te);
    te.selAnchor = short(anchor);
    te.selStart = short(selStart);
    te.selEnd = short(selEnd);
    TEUpdateSelectionGeometry(te);
    TEShowHighlight(te);
}

void TEInit() {}

TEHandle TENew(const Rect* destRect, const Rect* viewRect)
{
    return make_record(destRect, viewRect, false);
}

TEHandle TEStyleNew(const Rect* destRect, const Rect* viewRect)
{
    return make_record(destRect, viewRect, true);
}

void TEDispose(TEHandle hTE)
{
    if (!hTE)
        return;
    TERec* te = *hTE;
    // The text and runs are reached through the record, so they go before it, and the handle goes
    // last.
    DisposeHandle(te->hText);
    if (te->styleHandle) {
        delete *te->styleHandle;
        delete te->styleHandle;
    }
    delete te;
    delete hTE;
}

void TESetText(const void* text, long length, TEHandle hTE)
{
    if (!hTE)
        return;
    TERec& te = **hTE;
    // Overlong text is cut to the limit; a null pointer or a negative length empties the record.
    long count = text ? std::clamp(length, 0L, long(kTEMaxLength)) : 0;
    // Comes off while the old geometry holds. The new text is not drawn here, so the caller has to
    // update the view, as TETextBox does.
    TEHideHighlight(te);
    if (TEReplaceRange(te, 0, te.teLength, static_cast<const UInt8*>(text), count, nullptr))
        te.selAnchor = te.selStart = te.selEnd = te.teLength;
    TEUpdateSelectionGeometry(te);
}

CharsHandle TEGetText(TEHandle hTE)
{
    // This is the record's own handle, not a copy, and TEDispose disposes of it.
    return hTE ? (**hTE).hText : nullptr;
}

void TEInsert(const void* text, long length, TEHandle hTE)
{
    TEStyleInsert(text, length, nullptr, hTE);
}

// Inserts before the selection and does not replace it: 4 characters put before a selection of 3
// to 5 leave 7 to 9 selected.
void TEStyleInsert(const void* text, long length, StScrpHandle hST, TEHandle hTE)
{
    if (!hTE || !text || length <= 0)
        return;
    TERec& te = **hTE;
    long count = TERoomFor(te, te.selStart, te.selStart, length);
    if (count == 0)
        return;
    // For an unstyled record the list is empty and unused; for a styled one an empty list makes
    // TEReplaceRange use the insertion style.
    std::vector<TEInsertedRun> runs = te.styleHandle ? runs_of_scrap(hST, count) : std::vector<TEInsertedRun>{};
    if (!TEReplaceRange(te, te.selStart, te.selStart, static_cast<const UInt8*>(text), count, &runs))
        return;
    te.selAnchor = short(te.selAnchor + count);
    te.selStart = short(te.selStart + count);
    te.selEnd = short(te.selEnd + count);
    TEUpdateSelectionGeometry(te);
    // Erases the whole view, so the old highlighting needs no separate removal.
    TERedrawView(te);
}

void TEDelete(TEHandle hTE)
{
    if (!hTE || (**hTE).selStart == (**hTE).selEnd)
        return;
    TERec& te = **hTE;
    // The selection closes to a caret at its start only if the text really went; otherwise it
    // stays.
    if (TEReplaceRange(te, te.selStart, te.selEnd, nullptr, 0, nullptr))
        te.selAnchor = te.selEnd = te.selStart;
    TEUpdateSelectionGeometry(te);
    TERedrawView(te);
}

void TESetSelect(long selStart, long selEnd, TEHandle hTE)
{
    if (!hTE)
        return;
    TERec& te = **hTE;
    // Each end is limited on its own and then put in order, so 9 and 4 select 4 to 9, anchored at
    // 4.
    long start = std::clamp(selStart, 0L, long(te.teLength)), end = std::clamp(selEnd, 0L, long(te.teLength));
    if (end < start)
        std::swap(start, end);
    TESelectRange(te, start, start, end);
}

void TEActivate(TEHandle hTE)
{
    if (!hTE || (**hTE).active)
        return;
    (**hTE).active = 1;
    // TEShowHighlight ignores an inactive record, so active has to be set by now.
    TEShowHighlight(**hTE);
}

void TEDeactivate(TEHandle hTE)
{
    if (!hTE)
        return;
    TEHideHighlight(**hTE);
    (**hTE).active = 0;
}

void TEIdle(TEHandle hTE)
{
    if (!hTE)
        return;
    TERec& te = **hTE;
    // Only a caret blinks; a selected range stays highlighted steadily.
    if (!te.active || te.selStart != te.selEnd)
        return;
    long now = long(CurrentTicks());
    if (now - te.caretTime < long(GetCaretTime()))
        return;
    if (te.caretState)
        TEHideHighlight(te);
    else
        TEShowHighlight(te);
    // Restarts the interval in both directions, as TEHideHighlight does not touch caretTime.
    te.caretTime = now;
}

void TESetStyle(short mode, const TextStyle* newStyle, Boolean fRedraw, TEHandle hTE)
{
    if (!hTE || !newStyle || !(**hTE).styleHandle || (**hTE).selStart == (**hTE).selEnd)
        return;
    TERec& te = **hTE;
    TEHideHighlight(te);
    std::vector<TEStyleRun>& old = (**te.styleHandle).runs;
    RunBuilder builder;
    // Each old run is cut into the parts before, inside and after the selection. A run from 0 to
    // 10 with 3 to 6 selected gives 0 to 3, 3 to 6 in the changed style, and 6 to 10; empty parts
    // are dropped.
    for (size_t k = 0; k < old.size(); ++k) {
        long start = old[k].startChar, end = run_end(old, k, te.teLength);
        builder.add(start, std::min(end, long(te.selStart)), old[k].style);
        builder.add(std::max(start, long(te.selStart)), std::min(end, long(te.selEnd)),
                    changed_style(old[k].style, mode, *newStyle));
        builder.add(std::max(start, long(te.selEnd)), end, old[k].style);
    }
    old = builder.finish(old.front().style);
    TERecalculate(te);
    // Without a redraw the highlighting stays off until a later call, such as TEUpdate, shows it
    // again.
    if (fRedraw)
        TERedrawView(te);
}

// Any of the three results may be null if it is not wanted.
void TEGetStyle(short offset, TextStyle* theStyle, short* lineHeight, short* fontAscent, TEHandle hTE)
{
    if (!hTE)
        return;
    TextStyle style = TEStyleAt(**hTE, offset);
    const TEFontMetrics& metrics = TEMetricsOf(style);
    if (theStyle)
        *theStyle = style;
    if (lineHeight)
        *lineHeight = short(metrics.ascent + metrics.descent + metrics.leading);
    if (fontAscent)
        *fontAscent = metrics.ascent;
}

StScrpHandle TEGetStyleScrapHandle(TEHandle hTE)
{
    if (!hTE)
        return nullptr;
    const TERec& te = **hTE;
    std::vector<ScrpSTElement> elements;
    // With only a caret, the scrap holds one element: the style that typed text would take.
    if (te.selStart == te.selEnd || !te.styleHandle) {
        elements.push_back(scrap_element(0, TEInsertionStyle(te, te.selStart, te.selEnd)));
    } else {
        const std::vector<TEStyleRun>& runs = (**te.styleHandle).runs;
        for (size_t k = 0; k < runs.size(); ++k) {
            // Starts are counted from the selection: runs at 0 and 5 with 3 to 8 selected give
            // elements at 0 and 2.
            long start = std::max(long(runs[k].startChar), long(te.selStart));
            long end = std::min(run_end(runs, k, te.teLength), long(te.selEnd));
            if (start < end)
                elements.push_back(scrap_element(start - te.selStart, runs[k].style));
        }
    }
    return NewStyleScrap(elements);
}

TEStyleHandle TEGetStyleHandle(TEHandle hTE)
{
    // Null for an unstyled record; otherwise the record's own handle, which TEDispose frees.
    return hTE ? (**hTE).styleHandle : nullptr;
}
