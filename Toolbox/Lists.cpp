// List Manager: every live list (gLists, so that a scroll bar finds its list), cells and
// their selection, clicks and double clicks, scrolling, and drawing in the list's port.
#include "Lists.h"

#include "EventInput.h"
#include "ManagerLook.h"
#include "PointerTracking.h"

#include <algorithm>
#include <cstring>

namespace {

// Keeps each list's cells in a flat array, row after row, with a matching array of selection
// flags. Calls that take a list handle check it against gLists before opening it, then work on the
// record through the helpers. A change of rows or position passes through fix_visible,
// sync_scroll_bar and a redraw, in that order. LClick sends a press either to the scroll bar,
// whose action comes back through scroll_bar_action, or to press_cell and then track_cells until
// release.
constexpr short kScrollBarWidth = 16;
constexpr short kTextIndent = 4;
// Sets the deadline of each pointer wait in track_cells, so a pointer held still outside the view
// keeps scrolling.
constexpr UInt32 kAutoScrollTicks = 4;
constexpr short kWheelRows = 3;  // rows a notch of the wheel scrolls

std::vector<ListHandle> gLists;

// Only compares the handle's value and never follows it, so a handle already disposed of can be
// tested.
bool live(ListHandle list)
{
    return list && std::find(gLists.begin(), gLists.end(), list) != gLists.end();
}

// The bounds start at 0, 0 in LNew, and only the bottom changes later, so bottom and right serve
// directly as counts.
short row_count(const ListRec& l)
{
    return l.dataBounds.bottom;
}

short column_count(const ListRec& l)
{
    return l.dataBounds.right;
}

bool in_list(const ListRec& l, Cell c)
{
    return c.v >= 0 && c.v < row_count(l) && c.h >= 0 && c.h < column_count(l);
}

// Needs a cell that passed in_list. With 3 columns, row 2, column 1 is 2 * 3 + 1 = 7.
size_t index_of(const ListRec& l, Cell c)
{
    return size_t(c.v) * size_t(column_count(l)) + size_t(c.h);
}

short view_height(const ListRec& l)
{
    return short(l.rView.bottom - l.rView.top);
}

// Rows wholly inside the view (at least 1).
short full_rows(const ListRec& l)
{
    // A view 100 high with cells of 16 holds 6 full rows; with 20 rows, highest_top_row is then
    // 14.
    return std::max<short>(1, short(view_height(l) / std::max<short>(1, l.cellSize.v)));
}

short highest_top_row(const ListRec& l)
{
    return std::max<short>(0, short(row_count(l) - full_rows(l)));
}

// Call after any change of the row count or top row: it pulls the top back into range and derives
// the rest.
void fix_visible(ListRec& l)
{
    // Rounds up to count a partly shown row: (100 + 15) / 16 = 7. The resulting bottom can exceed
    // the row count (14 + 7 = 21 of 20 rows), so drawing also tests in_list.
    short shown = short((view_height(l) + l.cellSize.v - 1) / std::max<short>(1, l.cellSize.v));
    l.visible.top = std::clamp<short>(l.visible.top, 0, highest_top_row(l));
    l.visible.bottom = short(l.visible.top + shown);
    l.visible.left = 0;
    l.visible.right = column_count(l);
}

void sync_scroll_bar(ListRec& l)
{
    if (!l.vScroll)
        return;
    // The maximum goes first, so that the new value is set against the new range.
    SetControlMaximum(l.vScroll, highest_top_row(l));
    SetControlValue(l.vScroll, l.visible.top);
}

// Rows count from the top visible one, so a scrolled-off cell gets a rectangle outside the view.
// With the view's top at 10, top row 3 and height 16, row 5 starts at 10 + 2 * 16 = 42.
Rect cell_rect(const ListRec& l, Cell c)
{
    short top = short(l.rView.top + (c.v - l.visible.top) * l.cellSize.v);
    short left = short(l.rView.left + c.h * l.cellSize.h);
    return Rect{top, left, short(top + l.cellSize.v), short(left + l.cellSize.h)};
}

bool is_selected(const ListRec& l, Cell c)
{
    return in_list(l, c) && l.selected[index_of(l, c)];
}

// Needs a cell in the list and the clip set by drawing: the background is cut to the view here,
// but the text box spans the whole cell.
void draw_cell_now(const ListRec& l, Cell c)
{
    Rect r = cell_rect(l, c);
    Rect shown;
    if (!SectRect(&r, &l.rView, &shown))
        return;
    bool lit = is_selected(l, c);
    look::Paint(shown, !lit ? look::kSurface : l.lActive ? look::kSelection : look::kFacePressed);
    const std::string& text = l.cells[index_of(l, c)];
    Rect textBox{r.top, short(r.left + kTextIndent), r.bottom, short(r.right - 2)};
    look::TextInBox(text, textBox, look::Align::Left, lit && l.lActive ? look::kInkOnDark : look::kInk);
}

// Draws into the list's port, clipped to the view.
template <class Body>
void drawing(const ListRec& l, Body body)
{
    if (!l.listDrawing || !l.port)
        return;
    look::DrawingSession session(l.port);
    RgnHandle clip = NewRgn();
    RgnHandle view = NewRgn();
    // GetClip and SetClip act on the current port, hence the session first. Intersecting with the
    // existing clip keeps an update from painting outside its region.
    GetClip(clip);
    RectRgn(view, &l.rView);
    SectRgn(clip, view, clip);
    SetClip(clip);
    DisposeRgn(view);
    DisposeRgn(clip);
    body();
}

void draw_cell(const ListRec& l, Cell c)
{
    if (in_list(l, c) && c.v >= l.visible.top && c.v < l.visible.bottom)
        drawing(l, [&] { draw_cell_now(l, c); });
}

void draw_cells(const ListRec& l, RgnHandle area)
{
    drawing(l, [&] {
        // Shrinks to the space below the last row, which is painted to erase rows that were
        // deleted or scrolled away. Three rows of 16 in a view from 0 to 100 leave 48 to 100.
        Rect rest = l.rView;
        for (short row = l.visible.top; row < l.visible.bottom; ++row)
            for (short col = 0; col < column_count(l); ++col) {
                Cell c{row, col};
                if (!in_list(l, c))
                    continue;
                Rect r = cell_rect(l, c);
                // Done even for cells outside the area; otherwise the blank fill would paint over
                // rows that were skipped.
                rest.top = std::max(rest.top, r.bottom);
                if (!area || RectInRgn(&r, area))
                    draw_cell_now(l, c);
            }
        if (rest.top < rest.bottom)
            look::Paint(rest, look::kSurface);
    });
}

void set_selected(ListRec& l, Cell c, bool on)
{
    if (!in_list(l, c))
        return;
    // Under this flag an empty cell cannot be selected, and a request to select it clears it
    // instead.
    if (on && (l.selFlags & lNoNilHilite) && l.cells[index_of(l, c)].empty())
        on = false;
    auto bit = l.selected.begin() + long(index_of(l, c));
    // Unchanged cells are not redrawn, so select_only and select_range can visit every cell
    // without repainting them all.
    if (*bit == on)
        return;
    *bit = on;
    draw_cell(l, c);
}

// With keepIt false it clears the whole selection, and keep may then lie outside the list.
void select_only(ListRec& l, Cell keep, bool keepIt)
{
    for (short row = 0; row < row_count(l); ++row)
        for (short col = 0; col < column_count(l); ++col) {
            Cell c{row, col};
            set_selected(l, c, keepIt && c.v == keep.v && c.h == keep.h);
        }
}

// Selects the cells from a to b in reading order and nothing else.
void select_range(ListRec& l, Cell a, Cell b)
{
    // Both cells must be in the list, in either order. With 3 columns, row 2, column 1 (7) and row
    // 1, column 2 (5) select cells 5 to 7, a run and not a rectangle.
    size_t from = std::min(index_of(l, a), index_of(l, b)), to = std::max(index_of(l, a), index_of(l, b));
    for (short row = 0; row < row_count(l); ++row)
        for (short col = 0; col < column_count(l); ++col) {
            Cell c{row, col};
            size_t i = index_of(l, c);
            set_selected(l, c, i >= from && i <= to);
        }
}

// The row may lie past the last one, so callers test in_list; the column is clamped, so a point
// right of the cells counts as the last column. Callers keep the point's height inside the view.
Cell cell_at(const ListRec& l, Point pt)
{
    short row = short(l.visible.top + (pt.v - l.rView.top) / std::max<short>(1, l.cellSize.v));
    short col = short((pt.h - l.rView.left) / std::max<short>(1, l.cellSize.h));
    return Cell{row, std::clamp<short>(col, 0, short(std::max(0, column_count(l) - 1)))};
}

void scroll_by(ListHandle list, short rows);

// The control's action procedure receives only the bar, so the list has to be looked up.
ListHandle list_of_bar(ControlHandle bar)
{
    for (ListHandle list : gLists)
        if ((**list).vScroll == bar)
            return list;
    return nullptr;
}

void scroll_bar_action(ControlHandle bar, short part)
{
    ListHandle list = list_of_bar(bar);
    if (!list)
        return;
    ListRec& l = **list;
    // Paging keeps one row in common: 6 full rows move by 5.
    short page = std::max<short>(1, short(full_rows(l) - 1));
    switch (part) {
    case kControlUpButtonPart: scroll_by(list, -1); break;
    case kControlDownButtonPart: scroll_by(list, 1); break;
    case kControlPageUpPart: scroll_by(list, short(-page)); break;
    case kControlPageDownPart: scroll_by(list, page); break;
    // The difference from the current top row makes the list land on the bar's value.
    case kControlIndicatorPart: scroll_by(list, short(GetControlValue(bar) - l.visible.top)); break;
    default: break;
    }
}

// Steps past either end are cut short: from top row 12 with a highest of 14, scrolling by 5 stops
// at 14. Cells are redrawn only if the top row moved.
void scroll_by(ListHandle list, short rows)
{
    ListRec& l = **list;
    short old = l.visible.top;
    l.visible.top = short(l.visible.top + rows);
    fix_visible(l);
    sync_scroll_bar(l);
    if (l.visible.top != old)
        draw_cells(l, nullptr);
}

void press_cell(ListRec& l, Cell c, UInt16 modifiers)
{
    bool extend = (modifiers & shiftKey) && !(l.selFlags & (lNoExtend | lOnlyOne));
    bool toggle = (modifiers & cmdKey) && !(l.selFlags & (lNoDisjoint | lOnlyOne));
    // A plain press on blank space clears the selection; with an effective shift or command key it
    // is left alone.
    if (!in_list(l, c)) {
        if (!extend && !toggle)
            select_only(l, c, false);
        return;
    }
    // The anchor stays put, so further shift-clicks pivot on the same cell. Without a valid anchor
    // the press goes on as a toggle or plain click.
    if (extend && in_list(l, l.anchor)) {
        select_range(l, l.anchor, c);
        return;
    }
    l.anchor = c;
    if (toggle)
        set_selected(l, c, !is_selected(l, c));
    else
        select_only(l, c, true);
}

// Needs at least one row, or the clamp's upper limit would fall below its lower one. LClick
// ensures this by turning dragging off when the press hit no cell.
void drag_to(ListRec& l, Cell c)
{
    c.v = std::clamp<short>(c.v, 0, short(row_count(l) - 1));
    if (!in_list(l, c))
        return;
    if ((l.selFlags & (lOnlyOne | lNoExtend)) || !in_list(l, l.anchor))
        select_only(l, c, true);
    else
        select_range(l, l.anchor, c);
}

// Follows the pointer from a press in the cells until the button is released.
void track_cells(ListHandle list, bool toggled)
{
    ListRec& l = **list;
    WindowPtr window = GetWindowFromPort(l.port);
    for (;;) {
        Point global;
        bool released = WaitPointerStep(CurrentTicks() + kAutoScrollTicks, &global);
        Point pt = window ? WindowLocalPoint(window, global) : global;
        // Scrolling comes before the cell lookup, so the selection reaches the row just brought
        // into view.
        if (pt.v < l.rView.top)
            scroll_by(list, -1);
        else if (pt.v >= l.rView.bottom)
            scroll_by(list, 1);
        // Pins the point to the view's edge rows: in a view from 10 to 110, a pointer at 130
        // counts as 109.
        Point inside{std::clamp<short>(pt.v, l.rView.top, short(l.rView.bottom - 1)), pt.h};
        if (!toggled)
            drag_to(l, cell_at(l, inside));
        // Tested last, so the place where the button was released still counts.
        if (released)
            return;
    }
}

}  // namespace

// Returns null without a view rectangle or window. The handle is a pointer to a separately
// allocated record, and the caller gives both back through LDispose.
ListHandle LNew(const Rect* rView, const ListBounds* dataBounds, Point cSize, short, WindowPtr theWindow,
                Boolean drawIt, Boolean, Boolean, Boolean scrollVert)
{
    if (!rView || !theWindow)
        return nullptr;
    ListHandle list = new ListRec*(new ListRec{});
    ListRec& l = **list;
    l.rView = *rView;
    l.port = theWindow;
    // Only the bottom and right of the given bounds are used. At least one column is kept, as cell
    // widths and indexes divide by the column count.
    l.dataBounds = Rect{0, 0, short(dataBounds ? std::max<short>(0, dataBounds->bottom) : 0),
                        short(dataBounds ? std::max<short>(1, dataBounds->right) : 1)};
    // Measured in the window's own font and size, since the default row height is ascent, descent
    // and leading together.
    FontInfo info;
    {
        look::DrawingSession session(theWindow);
        TextFont(theWindow->txFont);
        TextSize(theWindow->txSize);
        GetFontInfo(&info);
    }
    short width = short(rView->right - rView->left);
    l.cellSize.h = cSize.h > 0 ? cSize.h : short(width / column_count(l));
    l.cellSize.v = cSize.v > 0 ? cSize.v : short(info.ascent + info.descent + info.leading);
    l.indent = Point{info.ascent, kTextIndent};
    l.lActive = true;
    l.listDrawing = drawIt;
    // A cell of -1, -1 fails in_list, so the first shift-click has nothing to extend from and the
    // first click cannot count as double.
    l.anchor = l.lastClick = Cell{-1, -1};
    size_t cells = size_t(row_count(l)) * size_t(column_count(l));
    l.cells.assign(cells, std::string());
    l.selected.assign(cells, false);
    fix_visible(l);
    gLists.push_back(list);
    if (scrollVert) {
        // The bar lies outside the view, so the window needs 16 pixels to its right. A view from
        // 10 to 110 with right edge 200 gets a bar from 9 to 111, 200 to 216.
        Rect bar{short(rView->top - 1), rView->right, short(rView->bottom + 1), short(rView->right + kScrollBarWidth)};
        l.vScroll = NewControl(theWindow, &bar, nullptr, drawIt, 0, 0, highest_top_row(l), scrollBarProc, 0);
    }
    draw_cells(l, nullptr);
    return list;
}

void LDispose(ListHandle lHandle)
{
    if (!live(lHandle))
        return;
    DisposeControl((**lHandle).vScroll);
    // Leaves gLists before the memory is freed, so a second LDispose of the same handle does
    // nothing.
    gLists.erase(std::find(gLists.begin(), gLists.end(), lHandle));
    delete *lHandle;
    delete lHandle;
}

// Returns the row where the new ones really start, which differs from rowNum if that was out of
// range. The new rows are empty and unselected.
short LAddRow(short count, short rowNum, ListHandle lHandle)
{
    if (!live(lHandle) || count <= 0)
        return 0;
    ListRec& l = **lHandle;
    short first = std::clamp<short>(rowNum, 0, row_count(l));
    // Row numbers are shorts: with 32760 rows, a request for 20 adds 7.
    long room = 32767 - row_count(l);
    count = short(std::min<long>(count, room));
    size_t at = size_t(first) * size_t(column_count(l));
    size_t added = size_t(count) * size_t(column_count(l));
    // Both arrays get the same insertion, so selected cells stay selected as they move down. The
    // position uses the old row count, which is updated afterwards.
    l.cells.insert(l.cells.begin() + long(at), added, std::string());
    l.selected.insert(l.selected.begin() + long(at), added, false);
    l.dataBounds.bottom = short(row_count(l) + count);
    fix_visible(l);
    sync_scroll_bar(l);
    draw_cells(l, nullptr);
    return first;
}

void LDelRow(short count, short rowNum, ListHandle lHandle)
{
    if (!live(lHandle))
        return;
    ListRec& l = **lHandle;
    // A count of 0 deletes all rows, whatever rowNum is.
    if (count == 0) {
        rowNum = 0;
        count = row_count(l);
    }
    if (rowNum < 0 || rowNum >= row_count(l) || count < 0)
        return;
    // Of 10 rows, deleting 5 from row 8 removes only 2.
    count = std::min<short>(count, short(row_count(l) - rowNum));
    size_t at = size_t(rowNum) * size_t(column_count(l));
    size_t removed = size_t(count) * size_t(column_count(l));
    l.cells.erase(l.cells.begin() + long(at), l.cells.begin() + long(at + removed));
    l.selected.erase(l.selected.begin() + long(at), l.selected.begin() + long(at + removed));
    l.dataBounds.bottom = short(row_count(l) - count);
    fix_visible(l);
    sync_scroll_bar(l);
    draw_cells(l, nullptr);
}

void LSetCell(const void* dataPtr, short dataLen, Cell theCell, ListHandle lHandle)
{
    if (!live(lHandle) || !in_list(**lHandle, theCell))
        return;
    ListRec& l = **lHandle;
    std::string& cell = l.cells[index_of(l, theCell)];
    // A null pointer or a length of 0 or less stores an empty text.
    cell.assign(dataPtr && dataLen > 0 ? static_cast<const char*>(dataPtr) : "",
                dataPtr && dataLen > 0 ? size_t(dataLen) : 0);
    if (cell.empty() && (l.selFlags & lNoNilHilite))
        set_selected(l, theCell, false);
    draw_cell(l, theCell);
}

// On entry dataLen holds the buffer's size, on return the bytes copied; no terminating zero is
// added. A text of 14 bytes with a size of 10 is cut to 10.
void LGetCell(void* dataPtr, short* dataLen, Cell theCell, ListHandle lHandle)
{
    if (!dataLen)
        return;
    if (!live(lHandle) || !in_list(**lHandle, theCell) || !dataPtr) {
        *dataLen = 0;
        return;
    }
    const std::string& cell = (**lHandle).cells[index_of(**lHandle, theCell)];
    short copied = short(std::min<size_t>(cell.size(), size_t(std::max<short>(0, *dataLen))));
    std::memcpy(dataPtr, cell.data(), size_t(copied));
    *dataLen = copied;
}

// With next set, the search begins at theCell itself, so a caller must step past each cell found
// to get the next one.
Boolean LGetSelect(Boolean next, Cell* theCell, ListHandle lHandle)
{
    if (!live(lHandle) || !theCell)
        return false;
    const ListRec& l = **lHandle;
    if (!next)
        return is_selected(l, *theCell);
    Cell from{std::max<short>(0, theCell->v), std::max<short>(0, theCell->h)};
    // A start outside the list ends the search at once. A column past the last does not wrap, so
    // the caller must move on to the next row.
    for (size_t i = in_list(l, from) ? index_of(l, from) : l.selected.size(); i < l.selected.size(); ++i)
        if (l.selected[i]) {
            *theCell = Cell{short(i / size_t(column_count(l))), short(i % size_t(column_count(l)))};
            return true;
        }
    return false;
}

void LSetSelect(Boolean setIt, Cell theCell, ListHandle lHandle)
{
    if (live(lHandle))
        set_selected(**lHandle, theCell, setIt);
}

// Affects later selecting only; cells already selected stay as they are.
void SetListSelectionFlags(ListHandle lHandle, SInt8 selectionFlags)
{
    if (live(lHandle))
        (**lHandle).selFlags = selectionFlags;
}

Boolean LClick(Point pt, UInt16 modifiers, ListHandle lHandle)
{
    if (!live(lHandle))
        return false;
    ListRec& l = **lHandle;
    // Tested first, because the bar lies outside the view and the next test would reject the
    // point.
    if (l.vScroll && TestControl(l.vScroll, pt)) {
        TrackControl(l.vScroll, pt, scroll_bar_action);
        return false;
    }
    if (!PtInRect(pt, &l.rView))
        return false;
    Cell pressed = cell_at(l, pt);
    // Taken before tracking, so clikTime holds the moment of the press, however long the button is
    // held.
    UInt32 now = CurrentTicks();
    // Compared before lastClick is replaced. The subtraction is unsigned, so it stays right when
    // the tick count wraps.
    bool twice = in_list(l, pressed) && pressed.v == l.lastClick.v && pressed.h == l.lastClick.h &&
                 now - l.clikTime <= GetDblTime();
    press_cell(l, pressed, modifiers);
    // A toggled or extended press is complete at once; passing true keeps the drag from replacing
    // its selection, though it can still scroll.
    bool toggled = (modifiers & cmdKey) && !(l.selFlags & (lNoDisjoint | lOnlyOne));
    bool extended = (modifiers & shiftKey) && !(l.selFlags & (lNoExtend | lOnlyOne));
    if (!in_list(l, pressed))
        toggled = true;  // nothing to drag from
    track_cells(lHandle, toggled || extended);
    l.lastClick = pressed;
    l.clikTime = now;
    return twice;
}

Cell LLastClick(ListHandle lHandle)
{
    return live(lHandle) ? (**lHandle).lastClick : Cell{-1, -1};
}

void LUpdate(RgnHandle theRgn, ListHandle lHandle)
{
    if (!live(lHandle))
        return;
    draw_cells(**lHandle, theRgn);
    // Drawn separately, since the cells' clip to the view excludes the bar.
    if ((**lHandle).listDrawing && (**lHandle).vScroll)
        Draw1Control((**lHandle).vScroll);
}

void LDraw(Cell theCell, ListHandle lHandle)
{
    if (live(lHandle))
        draw_cell(**lHandle, theCell);
}

void LActivate(Boolean act, ListHandle lHandle)
{
    if (!live(lHandle) || (**lHandle).lActive == act)
        return;
    ListRec& l = **lHandle;
    l.lActive = act;
    if (l.vScroll)
        HiliteControl(l.vScroll, act ? 0 : kControlInactivePart);
    // Selected cells change colour with the active state, so they need repainting.
    draw_cells(l, nullptr);
}

// Turning drawing on shows the bar but does not repaint the cells; LUpdate does that.
void LSetDrawingMode(Boolean drawIt, ListHandle lHandle)
{
    if (!live(lHandle))
        return;
    ListRec& l = **lHandle;
    l.listDrawing = drawIt;
    if (l.vScroll) {
        if (drawIt)
            ShowControl(l.vScroll);
        else
            (**l.vScroll).contrlVis = false;
    }
}

void LScroll(short, short dRows, ListHandle lHandle)
{
    if (live(lHandle))
        scroll_by(lHandle, dRows);
}

Boolean LWheelScroll(WindowPtr window, Point pt, short notches)
{
    for (ListHandle list : gLists) {
        const ListRec& l = **list;
        Rect area = l.rView;
        // The wheel also works while the pointer is over the bar.
        if (l.vScroll)
            UnionRect(&area, &(**l.vScroll).contrlRect, &area);
        if (!window || l.port != window || !PtInRect(pt, &area))
            continue;
        // Positive notches move towards the top: one notch gives -3 rows. The event counts as
        // handled even if the list cannot move further.
        scroll_by(list, short(-notches * kWheelRows));
        return true;
    }
    return false;
}

// Brings the first selected cell into full view by the smallest move. With top row 0 and 6 full
// rows, row 9 scrolls by 9 - 5 = 4, making it the last full row.
void LAutoScroll(ListHandle lHandle)
{
    Cell first{0, 0};
    if (!LGetSelect(true, &first, lHandle))
        return;
    const ListRec& l = **lHandle;
    if (first.v < l.visible.top)
        scroll_by(lHandle, short(first.v - l.visible.top));
    else if (first.v >= l.visible.top + full_rows(l))
        scroll_by(lHandle, short(first.v - (l.visible.top + full_rows(l) - 1)));
}

// A cell scrolled out of view still gets its rectangle; only one outside the list, or a dead
// handle, gives all zeros.
void LRect(Rect* cellRect, Cell theCell, ListHandle lHandle)
{
    if (!cellRect)
        return;
    *cellRect = live(lHandle) && in_list(**lHandle, theCell) ? cell_rect(**lHandle, theCell) : Rect{0, 0, 0, 0};
}

void ListsShutdown()
{
    // Each LDispose removes its list from gLists, which is what ends the loop.
    while (!gLists.empty())
        LDispose(gLists.back());
}
