// What the TextEdit modules share: character styles and their measures, line geometry, the
// highlighting and the drawing of a record.  For Toolbox/TE*.cpp only.
#pragma once

#include "TextEdit.h"

#include <array>
#include <vector>

constexpr UInt8 kTEReturn = 0x0D;
constexpr UInt8 kTETab = 0x09;

// The measures of one style: its font's metrics and the advance of every character (control
// characters advance 0, a tab as a space).
struct TEFontMetrics {
    short ascent;
    short descent;
    short leading;
    std::array<short, 256> widths;
};
const TEFontMetrics& TEMetricsOf(const TextStyle& style);
bool TESameStyle(const TextStyle& a, const TextStyle& b);

// The style of the character at an offset (the last character's at teLength; the first
// run's for an empty text); a plain record's only style.
TextStyle TEStyleAt(const TERec& te, long offset);
// The style new text takes when it replaces the characters from..to: the first replaced
// character's, else the one before the insertion point's.
TextStyle TEInsertionStyle(const TERec& te, long from, long to);

// Walks a record's characters in increasing offsets, answering each one's measures.
class TEStyleCursor {
public:
    TEStyleCursor(const TERec& te, long offset);
    const TEFontMetrics& at(long offset);

private:
    const TERec& te_;
    size_t run_;
    long runEnd_;
    const TEFontMetrics* metrics_;
};

// Line geometry.  TELineOf answers the line holding an offset (an offset on a wrap begins
// the next line); TEOffsetX the offset's distance from destRect.left, justification
// included; TELineTop a line's top in local coordinates.
short TELineOf(const TERec& te, long offset);
long TEOffsetX(const TERec& te, short line, long offset);
long TELineTop(const TERec& te, short line);
// TEGetOffset for a record.
short TEOffsetAt(const TERec& te, Point pt);
// TECalText for a record.
void TERecalculate(TERec& te);
// Recomputes selPoint and selRect after the selection or the layout changed.
void TEUpdateSelectionGeometry(TERec& te);
// A coordinate kept within the range of a short.
short TEClampCoordinate(long value);

// Highlighting: the selection inverted, or the caret, while the record is active.
// highlightShown and caretState say what is on the screen.
void TEHideHighlight(TERec& te);
void TEShowHighlight(TERec& te);
// Erases and draws the whole view, highlighting included.
void TERedrawView(TERec& te);

// Replaces the characters from..to by count bytes of text, styled by runs (starts relative
// to the text, the first at 0) or, without runs, in the insertion style; recalculates.
// The selection is the caller's to set.  False when memory runs out (nothing changed).
struct TEInsertedRun {
    long start;
    TextStyle style;
};
bool TEReplaceRange(TERec& te, long from, long to, const UInt8* text, long count,
                    const std::vector<TEInsertedRun>* runs);
// How many of length characters fit when from..to is replaced.
long TERoomFor(const TERec& te, long from, long to, long length);
// Sets the selection with its anchor, moving the highlighting.
void TESelectRange(TERec& te, long anchor, long selStart, long selEnd);
