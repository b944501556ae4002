// TextEdit of the stand-in: plain and styled text records (at most 32767 characters) laid
// out in lines that wrap at the destination rectangle's width and end after a carriage
// return; selection, typing, clicking, caret blinking, scrolling, cut, copy and paste
// through the scrap (Scrap.h), and one-off text boxes.  Text is Mac Roman, drawn in the
// port the record was made in with the Fonts.h text routines, each run in its colour.
//
// Coordinates are the port's local ones.  A record's lines lie one below the other from
// destRect's top-left corner; what shows is clipped to viewRect.  The point of an offset
// (TEGetPoint) lies at the left edge of its character and at the bottom of its line, one
// pixel below the line's last row; an offset on a wrap belongs to the line it starts.
//
// Style scraps ('styl' resources, the scrap's 'styl' flavour, TEGetStyleScrapHandle) are
// plain handles holding the stored layout: a big-endian i16 run count, then 20 bytes a run
// (i32 first character, i16 line height, i16 ascent, i16 font, u8 face, u8 0, i16 size,
// 3 x u16 colour).  Read and change them only through the StyleScrap calls below.
#pragma once

#include "Fonts.h"
#include "QuickDraw.h"

#include <span>
#include <vector>

constexpr short kTEMaxLength = 32767;

using CharsHandle = Handle;
using StScrpHandle = Handle;  // a style scrap in its stored layout (above)

// A character style: font number, face bits, size in pixels, colour.
struct TextStyle {
    short tsFont;
    Style tsFace;
    short tsSize;
    RGBColor tsColor;
};

// One run of a style scrap: its style from scrpStartChar on.  scrpHeight and scrpAscent are
// written from the font's metrics and ignored when a scrap is inserted.
struct ScrpSTElement {
    SInt32 scrpStartChar;
    short scrpHeight;
    short scrpAscent;
    short scrpFont;
    Style scrpFace;
    short scrpSize;
    RGBColor scrpColor;
};

// The styles of a styled record: one run per change of style, the first at 0, starts
// increasing and below teLength (the first run stays, as the style of an empty text).
struct TEStyleRun {
    short startChar;
    TextStyle style;
};
struct TEStyleRec {
    std::vector<TEStyleRun> runs;
};
using TEStylePtr = TEStyleRec*;
using TEStyleHandle = TEStyleRec**;

struct TERec {
    Rect destRect;     // lines wrap at its width; scrolling moves it
    Rect viewRect;     // what is drawn and can be clicked
    Rect selRect;      // the caret at selStart: one pixel wide, as high as its line
    short lineHeight;  // plain records: the font's line height; styled records: -1 (see lineHeights)
    short fontAscent;  // plain records: the font's ascent; styled records: -1 (see lineAscents)
    Point selPoint;    // the point of selStart
    short selStart;
    short selEnd;
    short active;      // 1 after TEActivate: the selection is highlighted, the caret blinks
    Boolean autoView;  // TEAutoView: keys, paste and drags scroll the selection into view
    long clickTime;    // ticks at the end of the last TEClick
    short clickLoc;    // offset of the last TEClick
    long caretTime;    // ticks of the caret's last change
    short caretState;  // 1 while the caret is drawn
    short just;        // teFlushLeft (records); TETextBox's justification
    short teLength;
    CharsHandle hText;  // exactly teLength bytes
    short txFont;       // the record's style: a plain record's only style; a styled record's
    Style txFace;       // first style before any text is inserted (the port's, at creation)
    short txMode;
    short txSize;
    RGBColor txColor;
    GrafPtr inPort;                  // the port the record draws in
    short nLines;                    // at least 1; a text ending in a carriage return ends with an empty line
    std::vector<short> lineStarts;   // nLines + 1 entries; the last is teLength
    std::vector<short> lineHeights;  // nLines entries, pixels
    std::vector<short> lineAscents;  // nLines entries, pixels from a line's top to its baseline
    std::vector<SInt32> lineTops;    // nLines + 1 entries from destRect.top; the last is the text's height
    TEStyleHandle styleHandle;       // null for a plain record
    short selAnchor;                 // the fixed end of a selection being extended
    Boolean highlightShown;          // the selection's highlighting is on the screen
};
using TEPtr = TERec*;
using TEHandle = TERec**;

// Justification.
enum : short {
    teFlushDefault = 0,
    teCenter = 1,
    teFlushRight = -1,
    teFlushLeft = -2,
};

// TESetStyle modes, added together.
enum : short {
    doFont = 1,
    doFace = 2,  // replaces the face bits
    doSize = 4,
    doColor = 8,
    doAll = 15,
    addSize = 16,  // adds tsSize to each size (not below 1)
};

// Records.  TENew makes a plain record in the current port's font, face, size and colour;
// TEStyleNew a styled one starting in that style.  Both start empty, inactive, with the
// insertion point at 0 and automatic scrolling off; null when memory runs out.
void TEInit();
TEHandle TENew(const Rect* destRect, const Rect* viewRect);
TEHandle TEStyleNew(const Rect* destRect, const Rect* viewRect);
void TEDispose(TEHandle hTE);

// Text.  TESetText replaces the text (cut to 32767 characters), puts the insertion point at
// its end and recalculates without drawing.  TEGetText answers the record's own handle.
void TESetText(const void* text, long length, TEHandle hTE);
CharsHandle TEGetText(TEHandle hTE);
// Inserts before the selection (which moves on with its text), in the style at the
// insertion point; redraws.  As much as fits under 32767 characters is inserted.
void TEInsert(const void* text, long length, TEHandle hTE);
// TEInsert with the runs of a style scrap (starts relative to the text); a null scrap, or a
// plain record, inserts as TEInsert does.
void TEStyleInsert(const void* text, long length, StScrpHandle hST, TEHandle hTE);
// Deletes the selection, leaving the insertion point in its place; redraws.
void TEDelete(TEHandle hTE);
// Recomputes the line starts and heights after the rectangles or the text changed.
void TECalText(TEHandle hTE);

// Selection.  Offsets are clamped to 0 ... teLength and ordered.
void TESetSelect(long selStart, long selEnd, TEHandle hTE);
void TEActivate(TEHandle hTE);
void TEDeactivate(TEHandle hTE);
// Blinks the caret of an active record with an insertion point, every GetCaretTime ticks.
void TEIdle(TEHandle hTE);

// Styles of a styled record (a plain record ignores TESetStyle).  TESetStyle changes the
// characters of the selection; nothing for an empty selection.  TEGetStyle answers the
// style of the character at the offset (the last one at teLength, the record's style of an
// empty text) with that style's line height and ascent.
void TESetStyle(short mode, const TextStyle* newStyle, Boolean fRedraw, TEHandle hTE);
void TEGetStyle(short offset, TextStyle* theStyle, short* lineHeight, short* fontAscent, TEHandle hTE);
// A new style scrap of the selection's runs (starts relative to selStart; one run for an
// empty selection: the style at the insertion point); the caller disposes of it.
StScrpHandle TEGetStyleScrapHandle(TEHandle hTE);
TEStyleHandle TEGetStyleHandle(TEHandle hTE);

// Geometry.  TEGetOffset answers the character boundary nearest to the point: a point above
// the text goes to its first line, one below to its last; on a line, a point right of its
// end goes before the line's carriage return.  TEGetHeight answers the height in pixels of
// the lines startLine to endLine (from 1, in either order, clamped to the lines there are).
short TEGetOffset(Point pt, TEHandle hTE);
Point TEGetPoint(short offset, TEHandle hTE);
long TEGetHeight(long endLine, long startLine, TEHandle hTE);

// Drawing.  TEUpdate erases and draws what of the text lies in rUpdate and the view (with
// the highlighting of an active record).  TEScroll moves the text by (dh, dv) pixels and
// redraws the view; TEPinScroll does so without moving the text's top below the view's
// top or its bottom above the view's bottom (nor its left edge right of the view's left,
// nor its right edge left of the view's right).  TESelView scrolls the selection's start
// into view when automatic scrolling is on.
void TEUpdate(const Rect* rUpdate, TEHandle hTE);
void TEScroll(short dh, short dv, TEHandle hTE);
void TEPinScroll(short dh, short dv, TEHandle hTE);
void TEAutoView(Boolean fAuto, TEHandle hTE);
void TESelView(TEHandle hTE);
// Erases the box and draws the text wrapped inside it in the current port's text settings.
void TETextBox(const void* text, long length, const Rect* box, short just);

// Input.  TEKey: a printable character, tab or carriage return replaces the selection;
// backspace (8) deletes the selection or the character before the insertion point, delete
// (127) the selection or the character after it; the arrows move the insertion point (left
// and right first collapse a selection to its start or end; up and down keep the
// horizontal position, going to the text's start or end from its first or last line);
// other control characters are ignored.  TEClick: a click (pt in local coordinates) puts
// the insertion point there; with fExtend (shift) the selection grows to the point; a
// second click at the same offset within GetDblTime ticks selects the word; while the
// button is held the selection follows the pointer (by words after a double click),
// scrolling the text when automatic scrolling is on and the pointer leaves the view.
void TEKey(short key, TEHandle hTE);
void TEClick(Point pt, Boolean fExtend, TEHandle hTE);

// The scrap.  TECopy puts the selection on the scrap as 'TEXT'; an empty selection leaves
// the scrap alone.  TECut copies, then
// deletes.  TEPaste replaces the selection by the scrap's 'TEXT' (as much as fits), in the
// style at the insertion point; nothing when the scrap holds no text.
void TECut(TEHandle hTE);
void TECopy(TEHandle hTE);
void TEPaste(TEHandle hTE);

// Style scraps.  The run count is the stored one, limited to the runs the handle holds (0
// for a null, short or negative one); reading or writing a run outside it answers false.
short StyleScrapRunCount(StScrpHandle scrap);
bool GetStyleScrapRun(StScrpHandle scrap, short index, ScrpSTElement* run);
bool SetStyleScrapRun(StScrpHandle scrap, short index, const ScrpSTElement& run);
// A new handle holding the runs in the stored layout; null when memory runs out.
StScrpHandle NewStyleScrap(std::span<const ScrpSTElement> runs);
