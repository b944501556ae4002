// List Manager of the stand-in: lists of text cells (one column, as the program uses them;
// several columns are kept but have no calls of their own) in a window, with a vertical
// scroll bar (a control of the window beside the view), selection by clicks (honouring
// lOnlyOne, lNoExtend, lNoDisjoint and lNoNilHilite), double clicks, scrolling and
// drawing in the port's font at the time of drawing.  Cells are numbered from 0 (h the
// column, v the row); rectangles and points are the window's local coordinates.
//
// Look: cells on white, text 4 pixels from the cell's left, vertically centred; selected
// cells in the selection colour of the managers' look while the list is active, a light
// grey while it is not; the scroll bar lies outside the view, one pixel above and below it
// and 16 pixels wide at its right.
#pragma once

#include "Controls.h"

#include <string>
#include <vector>

using Cell = Point;
using ListBounds = Rect;

// Selection flags.
enum : SInt8 {
    lOnlyOne = -128,   // at most one cell selected
    lExtendDrag = 64,  // accepted: dragging extends the selection anyway (unless lOnlyOne)
    lNoDisjoint = 32,  // a command-click does not add a cell apart from the others
    lNoExtend = 16,    // neither a shift-click nor a drag extends the selection
    lNoRect = 8,       // accepted: extending selects the cells between, row by row, anyway
    lUseSense = 4,     // accepted: extending always selects
    lNoNilHilite = 2,  // empty cells are never selected
};

struct ListRec {
    Rect rView;  // the cells' area
    GrafPtr port;
    Point indent;  // text offset in a cell
    Point cellSize;
    Rect visible;  // the cells shown: rows top ... bottom - 1, columns left ... right - 1
    ControlHandle vScroll;
    SInt8 selFlags;
    Boolean lActive;
    Boolean listDrawing;
    long refCon;
    UInt32 clikTime;  // ticks of the last click
    Cell lastClick;
    Cell anchor;                     // the fixed end of an extended selection
    ListBounds dataBounds;           // columns left ... right - 1, rows top ... bottom - 1 (top and left 0)
    std::vector<std::string> cells;  // row by row
    std::vector<bool> selected;
};
using ListPtr = ListRec*;
using ListHandle = ListRec**;

// A list in theWindow with the data bounds' columns and rows (empty cells).  A cell size of 0
// takes the view's width divided by the columns and the port's line height; theProc (the
// cell definition) is accepted and not used; without drawIt nothing is drawn until
// LSetDrawingMode.  hasGrow and scrollHoriz are accepted without effect (no grow box, no
// horizontal bar).  Null for a null window.
ListHandle LNew(const Rect* rView, const ListBounds* dataBounds, Point cSize, short theProc, WindowPtr theWindow,
                Boolean drawIt, Boolean hasGrow, Boolean scrollHoriz, Boolean scrollVert);
// Disposes of the list and its scroll bar; dispose of a list before its window.
void LDispose(ListHandle lHandle);

// Rows inserted before rowNum (at the end when rowNum is beyond the last); the first new row.
short LAddRow(short count, short rowNum, ListHandle lHandle);
// Deletes count rows from rowNum; a count of 0 deletes every row.
void LDelRow(short count, short rowNum, ListHandle lHandle);
void LSetCell(const void* dataPtr, short dataLen, Cell theCell, ListHandle lHandle);
// Copies at most *dataLen bytes of the cell; *dataLen becomes the number copied (0 for a cell
// outside the list).
void LGetCell(void* dataPtr, short* dataLen, Cell theCell, ListHandle lHandle);

// With next, finds the first selected cell from theCell on (row by row) and puts it in
// theCell; without, tells whether theCell is selected.
Boolean LGetSelect(Boolean next, Cell* theCell, ListHandle lHandle);
void LSetSelect(Boolean setIt, Cell theCell, ListHandle lHandle);
void SetListSelectionFlags(ListHandle lHandle, SInt8 selectionFlags);

// Handles a press at pt: in the scroll bar it tracks the bar; in the cells it selects as the
// flags and modifiers (shift, command) say, follows the pointer while the button is held and
// scrolls when it leaves the view.  True for a double click: the second press on the same
// cell within GetDblTime ticks of the first.
Boolean LClick(Point pt, UInt16 modifiers, ListHandle lHandle);
Cell LLastClick(ListHandle lHandle);

// Draws the cells that meet theRgn (null: all) and the scroll bar.
void LUpdate(RgnHandle theRgn, ListHandle lHandle);
void LDraw(Cell theCell, ListHandle lHandle);
void LActivate(Boolean act, ListHandle lHandle);
void LSetDrawingMode(Boolean drawIt, ListHandle lHandle);
void LScroll(short dCols, short dRows, ListHandle lHandle);
// The wheel turned over pt (window's local coordinates): the list whose cells or scroll bar lie
// there scrolls three rows a notch, towards the first row for notches away from the user.
// False when no list of the window lies under pt.
Boolean LWheelScroll(WindowPtr window, Point pt, short notches);
// Scrolls the first selected cell into view.
void LAutoScroll(ListHandle lHandle);
void LRect(Rect* cellRect, Cell theCell, ListHandle lHandle);

// Disposes of every list still there (at toolbox stop).
void ListsShutdown();
