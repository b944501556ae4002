// TextEdit layout: the measures of each style (gMetrics, a cache of font metrics and
// character advances), the style of a character, line breaking (TECalText) and the
// geometry of offsets and points (TEGetPoint, TEGetOffset, TEGetHeight).  Called by the
// other TextEdit modules and by the program through TextEdit.h.
#include "FontGlyphs.h"
#include "TEInternal.h"

#include <algorithm>
#include <climits>
#include <map>
#include <tuple>

namespace {

// Breaks a record's text into lines, measures them, and converts between offsets and points.
// TERecalculate runs break_lines, measure_lines and the selection geometry in that order, because
// each reads what the one before stored in lineStarts, lineHeights and lineTops. The offset and
// point queries read those tables as they stand, so a change of text, style or width needs a
// recalculation first. Character advances come from the cached metrics, through a TEStyleCursor
// that steps forward over the style runs.
std::map<std::tuple<short, Style, short>, TEFontMetrics> gMetrics;

GlyphStyle glyph_style_of(const TextStyle& style)
{
    return GlyphStyleOf(style.tsFont, style.tsFace, style.tsSize);
}

TEFontMetrics measure(const TextStyle& style)
{
    GlyphStyle glyphs = glyph_style_of(style);
    FontInfo info = MetricsFor(glyphs);
    // The empty braces set all advances to 0, which the control characters keep because the loop
    // starts at 0x20. The tab is filled in after the loop, once the space has been measured.
    TEFontMetrics metrics{info.ascent, info.descent, info.leading, {}};
    for (int c = 0x20; c < 256; ++c)
        metrics.widths[size_t(c)] = AdvanceFor(glyphs, UInt8(c));
    metrics.widths[kTETab] = metrics.widths[' '];
    return metrics;
}

TextStyle record_style(const TERec& te)
{
    return TextStyle{te.txFont, te.txFace, te.txSize, te.txColor};
}

const std::vector<TEStyleRun>* runs_of(const TERec& te)
{
    // Null stands for a plain record, whose one style lies in its own fields.
    return te.styleHandle ? &(**te.styleHandle).runs : nullptr;
}

size_t run_index_at(const std::vector<TEStyleRun>& runs, long offset)
{
    // Finds the first run that starts after the offset and steps back one, so the runs must be
    // sorted by startChar. With runs at 0, 5 and 9, offset 4 gives run 0 and offset 5 gives run 1.
    auto after = std::upper_bound(runs.begin(), runs.end(), offset,
                                  [](long value, const TEStyleRun& run) { return value < run.startChar; });
    return after == runs.begin() ? 0 : size_t(after - runs.begin() - 1);
}

bool is_blank(UInt8 c)
{
    return c == ' ' || c == kTETab;
}

// The start of the line after the one that begins at start: after a carriage return, at
// the last blank before the character that would cross the width, or at that character
// when the line has no blank.  Blanks never wrap: they hang past the edge.
long next_line_start(const TERec& te, long start, long wrapWidth)
{
    const UInt8* text = reinterpret_cast<const UInt8*>(*te.hText);
    TEStyleCursor cursor(te, start);
    long x = 0, afterBlank = -1;
    for (long i = start; i < te.teLength; ++i) {
        UInt8 c = text[i];
        if (c == kTEReturn)
            return i + 1;
        short width = cursor.at(i).widths[c];
        // A blank adds its width but skips the crossing test, so the next character that is not a
        // blank decides the wrap.
        if (is_blank(c)) {
            x += width;
            afterBlank = i + 1;
            continue;
        }
        // With characters 6 wide and a width of 30, "ab cdef" reaches x = 30 at the "e", which
        // would make 36, so the next line starts at 3, after the blank. The test i > start keeps
        // at least one character on a line; without it break_lines would never advance in a very
        // narrow rectangle. A width of 0 or less turns wrapping off.
        if (wrapWidth > 0 && x + width > wrapWidth && i > start)
            return afterBlank > start ? afterBlank : i;
        x += width;
    }
    return te.teLength;
}

void break_lines(TERec& te)
{
    long wrapWidth = long(te.destRect.right) - te.destRect.left;
    te.lineStarts.assign(1, 0);
    long start = 0;
    for (;;) {
        long next = next_line_start(te, start, wrapWidth);
        // A text that ends in a carriage return gets an empty last line, where the insertion point
        // can stand: "ab" and a return give line starts 0 and 3.
        if (next >= te.teLength) {
            if (te.teLength > 0 && (*te.hText)[te.teLength - 1] == char(kTEReturn))
                te.lineStarts.push_back(te.teLength);
            break;
        }
        te.lineStarts.push_back(short(next));
        start = next;
    }
    // The lines are counted before the closing entry is added. That entry lets lineStarts[line +
    // 1] serve as the end of any line, the last included.
    te.nLines = short(te.lineStarts.size());
    te.lineStarts.push_back(te.teLength);
}

// A line is as high as its tallest ascent over its deepest descent and leading; an empty
// line takes the style where it stands.
void measure_line(const TERec& te, short line, short* height, short* ascent)
{
    long start = te.lineStarts[size_t(line)], end = te.lineStarts[size_t(line) + 1];
    short above = 0, below = 0;
    // Ascent and descent with leading are maximised apart, since characters share a baseline.
    // Styles of 12/3/1 and 9/5/0 give 12 above and 5 below, a height of 17, more than either style
    // alone.
    auto take = [&](const TEFontMetrics& metrics) {
        above = std::max(above, metrics.ascent);
        below = std::max(below, short(metrics.descent + metrics.leading));
    };
    if (end == start) {
        take(TEMetricsOf(TEStyleAt(te, start)));
    } else {
        TEStyleCursor cursor(te, start);
        for (long i = start; i < end; ++i)
            take(cursor.at(i));
    }
    *ascent = above;
    *height = short(above + below);
}

void measure_lines(TERec& te)
{
    size_t count = size_t(te.nLines);
    te.lineHeights.assign(count, 0);
    te.lineAscents.assign(count, 0);
    // One entry more than there are lines: the last one is the bottom of the text. Tops are
    // relative to destRect.top, so moving the rectangle vertically leaves them valid.
    te.lineTops.assign(count + 1, 0);
    for (size_t line = 0; line < count; ++line) {
        measure_line(te, short(line), &te.lineHeights[line], &te.lineAscents[line]);
        te.lineTops[line + 1] = te.lineTops[line] + te.lineHeights[line];
    }
    // A styled record has no single height, so these two fields hold -1 and the values for each
    // line are in the vectors.
    if (te.styleHandle) {
        te.lineHeight = -1;
        te.fontAscent = -1;
    } else {
        te.lineHeight = te.lineHeights[0];
        te.fontAscent = te.lineAscents[0];
    }
}

// The width of a line's visible text: without its carriage return and trailing blanks.
long visible_width(const TERec& te, short line)
{
    const UInt8* text = reinterpret_cast<const UInt8*>(*te.hText);
    long start = te.lineStarts[size_t(line)], end = te.lineStarts[size_t(line) + 1];
    while (end > start && (text[end - 1] == kTEReturn || is_blank(text[end - 1])))
        --end;
    TEStyleCursor cursor(te, start);
    long width = 0;
    for (long i = start; i < end; ++i)
        width += cursor.at(i).widths[text[i]];
    return width;
}

long justification_shift(const TERec& te, short line)
{
    if (te.just != teCenter && te.just != teFlushRight)
        return 0;
    // Room can be negative when a line is wider than the rectangle, and the line then starts left
    // of it. A width of 100 with 60 visible gives a shift of 20 centred or 40 flush right.
    long room = long(te.destRect.right) - te.destRect.left - visible_width(te, line);
    return te.just == teCenter ? room / 2 : room;
}

// The last offset a point on the line can reach: before its carriage return, or before the
// blank a wrapped line hangs at its end.
long line_limit(const TERec& te, short line)
{
    long start = te.lineStarts[size_t(line)], end = te.lineStarts[size_t(line) + 1];
    if (end == start)
        return end;
    UInt8 last = UInt8((*te.hText)[end - 1]);
    // The end of such a line is already the start of the next one, so a point far to the right
    // would otherwise land a line lower. A trailing blank on the last line does not wrap, and the
    // offset after it can be reached.
    if (last == kTEReturn || (line < te.nLines - 1 && is_blank(last)))
        return end - 1;
    return end;
}

}  // namespace

const TEFontMetrics& TEMetricsOf(const TextStyle& style)
{
    GlyphStyle glyphs = glyph_style_of(style);
    // The colour is not in the key, so styles that differ only in colour share one entry.
    auto key = std::make_tuple(glyphs.font, glyphs.face, glyphs.size);
    auto found = gMetrics.find(key);
    // Inserting into a std::map does not move its other entries, so references handed out earlier,
    // and the pointers that cursors hold, stay valid as the cache grows.
    if (found == gMetrics.end())
        found = gMetrics.emplace(key, measure(style)).first;
    return found->second;
}

bool TESameStyle(const TextStyle& a, const TextStyle& b)
{
    return a.tsFont == b.tsFont && a.tsFace == b.tsFace && a.tsSize == b.tsSize && a.tsColor.red == b.tsColor.red &&
           a.tsColor.green == b.tsColor.green && a.tsColor.blue == b.tsColor.blue;
}

TextStyle TEStyleAt(const TERec& te, long offset)
{
    const std::vector<TEStyleRun>* runs = runs_of(te);
    if (!runs || runs->empty())
        return record_style(te);
    offset = std::clamp(offset, 0L, std::max(long(te.teLength) - 1, 0L));
    return (*runs)[run_index_at(*runs, offset)].style;
}

TextStyle TEInsertionStyle(const TERec& te, long from, long to)
{
    // At offset 0 there is no character in front, so the first character's style is taken.
    if (from < to || from == 0)
        return TEStyleAt(te, from);
    return TEStyleAt(te, from - 1);
}

TEStyleCursor::TEStyleCursor(const TERec& te, long offset) : te_(te), run_(0), runEnd_(LONG_MAX), metrics_(nullptr)
{
    const std::vector<TEStyleRun>* runs = runs_of(te);
    // runEnd_ stays at LONG_MAX here, so at() answers from the stored metrics and never looks for
    // runs that do not exist.
    if (!runs || runs->empty()) {
        metrics_ = &TEMetricsOf(record_style(te));
        return;
    }
    run_ = run_index_at(*runs, offset);
    runEnd_ = run_ + 1 < runs->size() ? (*runs)[run_ + 1].startChar : LONG_MAX;
    metrics_ = &TEMetricsOf((*runs)[run_].style);
}

const TEFontMetrics& TEStyleCursor::at(long offset)
{
    // Only the run's upper end is tested, so going back before the current run would answer with
    // the wrong measures; a new cursor is needed for that.
    if (offset < runEnd_)
        return *metrics_;
    const std::vector<TEStyleRun>& runs = *runs_of(te_);
    // A loop, since one step forward may pass several runs.
    while (run_ + 1 < runs.size() && runs[run_ + 1].startChar <= offset)
        ++run_;
    runEnd_ = run_ + 1 < runs.size() ? runs[run_ + 1].startChar : LONG_MAX;
    metrics_ = &TEMetricsOf(runs[run_].style);
    return *metrics_;
}

short TELineOf(const TERec& te, long offset)
{
    auto first = te.lineStarts.begin(), last = first + te.nLines;
    long line = long(std::upper_bound(first, last, offset) - first) - 1;
    return short(std::clamp(line, 0L, long(te.nLines) - 1));
}

long TEOffsetX(const TERec& te, short line, long offset)
{
    const UInt8* text = reinterpret_cast<const UInt8*>(*te.hText);
    long start = te.lineStarts[size_t(line)];
    // An offset beyond this line is cut to the line's end, so the walk stays on one line.
    long end = std::min(offset, long(te.lineStarts[size_t(line) + 1]));
    TEStyleCursor cursor(te, start);
    long x = justification_shift(te, line);
    for (long i = start; i < end; ++i)
        x += cursor.at(i).widths[text[i]];
    return x;
}

long TELineTop(const TERec& te, short line)
{
    // The line may also be nLines, as lineTops has an entry for the bottom of the last line;
    // callers pass line + 1 to get a line's bottom.
    return long(te.destRect.top) + te.lineTops[size_t(line)];
}

short TEClampCoordinate(long value)
{
    return short(std::clamp(value, -32768L, 32767L));
}

void TEUpdateSelectionGeometry(TERec& te)
{
    short line = TELineOf(te, te.selStart);
    long h = te.destRect.left + TEOffsetX(te, line, te.selStart);
    // selPoint is at the bottom of the line and selRect is the one-pixel column left of it. A line
    // from 20 to 32 with h at 50 gives the point v 32, h 50 and a rectangle from 49 to 50 across.
    te.selPoint = Point{TEClampCoordinate(TELineTop(te, short(line + 1))), TEClampCoordinate(h)};
    te.selRect = Rect{TEClampCoordinate(TELineTop(te, line)), TEClampCoordinate(h - 1), te.selPoint.v, te.selPoint.h};
}

void TERecalculate(TERec& te)
{
    break_lines(te);
    measure_lines(te);
    TEUpdateSelectionGeometry(te);
}

void TECalText(TEHandle hTE)
{
    if (hTE)
        TERecalculate(**hTE);
}

Point TEGetPoint(short offset, TEHandle hTE)
{
    if (!hTE)
        return Point{0, 0};
    const TERec& te = **hTE;
    long at = std::clamp(long(offset), 0L, long(te.teLength));
    short line = TELineOf(te, at);
    return Point{TEClampCoordinate(TELineTop(te, short(line + 1))),
                 TEClampCoordinate(te.destRect.left + TEOffsetX(te, line, at))};
}

short TEOffsetAt(const TERec& te, Point pt)
{
    long v = long(pt.v) - te.destRect.top;
    auto first = te.lineTops.begin();
    // A point above the text gives -1 and one below gives the last line, so the clamp sends both
    // to the nearest line.
    long found = long(std::upper_bound(first, first + te.nLines, v) - first) - 1;
    short line = short(std::clamp(found, 0L, long(te.nLines) - 1));
    const UInt8* text = reinterpret_cast<const UInt8*>(*te.hText);
    long start = te.lineStarts[size_t(line)], limit = line_limit(te, line);
    long h = long(pt.h) - te.destRect.left - justification_shift(te, line);
    TEStyleCursor cursor(te, start);
    long x = 0;
    for (long i = start; i < limit; ++i) {
        short width = cursor.at(i).widths[text[i]];
        // Compares with the middle of the character, doubled to avoid rounding a half. For a
        // character at x = 10 and 7 wide, h = 13 answers the offset before it (26 < 27) and h = 14
        // goes past it.
        if (2 * h < 2 * x + width)
            return short(i);
        x += width;
    }
    return short(limit);
}

short TEGetOffset(Point pt, TEHandle hTE)
{
    return hTE ? TEOffsetAt(**hTE, pt) : 0;
}

long TEGetHeight(long endLine, long startLine, TEHandle hTE)
{
    if (!hTE)
        return 0;
    const TERec& te = **hTE;
    if (endLine < startLine)
        std::swap(endLine, startLine);
    startLine = std::clamp(startLine, 1L, long(te.nLines));
    endLine = std::clamp(endLine, 1L, long(te.nLines));
    return te.lineTops[size_t(endLine)] - te.lineTops[size_t(startLine) - 1];
}
