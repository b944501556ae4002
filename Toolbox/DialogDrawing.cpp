// Drawing dialogs: items (controls, static texts with the ParamText texts gParams, framed
// edit texts, icons, user items), the alert icons we draw ourselves and the default-button
// ring.  Picture items are laid out and hit but not drawn: QuickDraw has no DrawPicture yet.
#include "DialogInternals.h"

#include "ManagerLook.h"
#include "Memory.h"
#include "Resources.h"

#include <array>
#include <cstring>

namespace {

// Draws a dialog's contents, whole through DrawDialog or limited to what an update region touches
// through UpdateDialog. DrawDialogItem chooses by item kind: controls go to Draw1Control, the
// other kinds are drawn inside a look::DrawingSession on the dialog. Static texts pass through
// ParamSubstituted, which reads the strings ParamText stored in gParams, so new parameters show
// only once the text is drawn again. The alert icon and the default ring are not items;
// UpdateDialog draws them after the items, the ring last.
constexpr UInt32 kStopRed = 0xE0625A;  // the close box's red
constexpr UInt32 kNoteBlue = 0x4F86C6;
constexpr UInt32 kCautionYellow = 0xE5B94F;
// Top, left, bottom, right: a 32-pixel square, so the icon shapes are drawn at their own size
// here.
constexpr Rect kAlertIconRect{10, 20, 42, 52};

// Shared by all dialogs and kept between them. The strings start empty, so "^0" vanishes from a
// text until ParamText sets it.
std::array<std::string, 4> gParams;

// The polygon through points given in a 32-pixel square, placed in box.
void paint_shape(const Rect& box, std::initializer_list<Point> points, UInt32 hex)
{
    // While the polygon is open, MoveTo and LineTo record its outline instead of drawing; nothing
    // appears until PaintPoly.
    PolyHandle poly = OpenPoly();
    bool first = true;
    for (Point p : points) {
        // Multiplies before dividing to keep the fraction: in a box 48 wide, 9 maps to 9 * 48 / 32
        // = 13, where dividing first would give 9.
        short h = short(box.left + p.h * (box.right - box.left) / 32),
              v = short(box.top + p.v * (box.bottom - box.top) / 32);
        if (first)
            MoveTo(h, v);
        else
            LineTo(h, v);
        first = false;
    }
    ClosePoly();
    look::Fore(hex);
    PaintPoly(poly);
    KillPoly(poly);
}

// A mark (the bar and dot of "!" or "i") in a 32-pixel square placed in box.
void paint_part(const Rect& box, short top, short bottom, UInt32 hex)
{
    short w = short(box.right - box.left), h = short(box.bottom - box.top);
    // Columns 14 to 18 centre a mark 4 wide in the square. In kAlertIconRect, a bar from 7 to 20
    // covers rows 17 to 30 and columns 34 to 38, the ends excluded.
    Rect r{short(box.top + top * h / 32), short(box.left + 14 * w / 32), short(box.top + bottom * h / 32),
           short(box.left + 18 * w / 32)};
    look::Paint(r, hex);
}

void draw_alert_icon(short icon, const Rect& box)
{
    switch (icon) {
    case stopIcon:
        paint_shape(box, {{0, 9}, {0, 23}, {9, 32}, {23, 32}, {32, 23}, {32, 9}, {23, 0}, {9, 0}}, kStopRed);
        paint_part(box, 7, 20, look::kSurface);
        paint_part(box, 23, 27, look::kSurface);
        break;
    case noteIcon: {
        look::Fore(kNoteBlue);
        // The disc must come before the marks, which it would otherwise cover.
        PaintOval(&box);
        paint_part(box, 7, 11, look::kSurface);
        paint_part(box, 13, 25, look::kSurface);
        break;
    }
    case cautionIcon:
        paint_shape(box, {{30, 1}, {1, 16}, {30, 31}}, kCautionYellow);
        paint_part(box, 10, 20, look::kInk);
        paint_part(box, 23, 27, look::kInk);
        break;
    default: break;
    }
}

// 'ICON': 32 rows of 32 one-bit pixels, drawn in the ink colour on white.
void draw_icon_resource(short id, const Rect& box)
{
    Handle icon = GetResource(FourCC("ICON"), id);
    // 32 rows of 4 bytes make 128; a shorter resource is not drawn, as the copy below reads that
    // many.
    if (!icon || GetHandleSize(icon) < 128)
        return;
    std::array<char, 128> bits;
    // The bitmap points at this local copy, so it does not depend on the handle's block staying in
    // place during the drawing calls.
    std::memcpy(bits.data(), *icon, bits.size());
    BitMap map{bits.data(), 4, Rect{0, 0, 32, 32}};
    // CopyBits colours one-bit pixels with the port's foreground and background, so both are set
    // first.
    look::Fore(look::kInk);
    look::Back(look::kSurface);
    GrafPtr port;
    GetPort(&port);
    CopyBits(&map, GetPortBitMapForCopyBits(port), &map.bounds, &box, srcCopy, nullptr);
}

void draw_edit_text(DialogPtr dialog, short itemNo, const DialogItem& item)
{
    // The frame lies 3 pixels outside the item's bounds, leaving the bounds themselves to the
    // text.
    Rect frame = item.bounds;
    InsetRect(&frame, -3, -3);
    // editField counts from 0 and item numbers from 1: item 3 has the focus when editField is 2.
    bool focused = dialog->editField == itemNo - 1;
    look::Frame(frame, focused ? look::kAccent : look::kEdge);
    if (item.te)
        TEUpdate(&item.bounds, item.te);
}

void draw_static_text(const DialogItem& item)
{
    // The handle holds bare characters with its size as their length; a missing handle draws as an
    // empty text.
    std::string_view raw = item.handle && *item.handle
                               ? std::string_view(*item.handle, size_t(GetHandleSize(item.handle)))
                               : std::string_view();
    std::string text = ParamSubstituted(std::string(raw));
    look::Fore(look::kInk);
    TETextBox(text.data(), long(text.size()), &item.bounds, teFlushDefault);
}

}  // namespace

std::string ParamSubstituted(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // With "Notes" as the first parameter, "Save ^0?" becomes "Save Notes?". "^4" and a caret
        // at the end stay as they are, and inserted text is not scanned again, so a "^1" inside a
        // parameter is kept literally.
        if (text[i] == '^' && i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '3') {
            out += gParams[size_t(text[i + 1] - '0')];
            ++i;
        } else {
            out += text[i];
        }
    }
    // Cuts the result to 255 characters, the most a Str255 can hold, however long the parameters
    // made it.
    return out.substr(0, 255);
}

void ParamText(ConstStr255Param param0, ConstStr255Param param1, ConstStr255Param param2, ConstStr255Param param3)
{
    ConstStr255Param params[] = {param0, param1, param2, param3};
    // A null parameter keeps the string set earlier; an empty one clears it.
    for (size_t i = 0; i < gParams.size(); ++i)
        if (params[i])
            gParams[i] = std::string(look::PascalView(params[i]));
}

void DrawDialogItem(DialogPtr dialog, short itemNo)
{
    DialogItem* item = ItemOf(dialog, itemNo);
    if (!item || item->hidden)
        return;
    if (ControlHandle control = ItemControl(*item)) {
        Draw1Control(control);
        return;
    }
    look::DrawingSession session(dialog);
    switch (ItemKind(*item)) {
    case statText: draw_static_text(*item); break;
    case editText: draw_edit_text(dialog, itemNo, *item); break;
    case iconItem:
        // Ids in this range get the built-in icons, without looking for an 'ICON' resource of that
        // id.
        if (item->resourceID >= stopIcon && item->resourceID <= cautionIcon)
            draw_alert_icon(item->resourceID, item->bounds);
        else
            draw_icon_resource(item->resourceID, item->bounds);
        break;
    case userItem:
        // For a user item the handle field carries the address of its drawing procedure, not a
        // block of data; null draws nothing.
        if (item->handle)
            reinterpret_cast<UserItemUPP>(item->handle)(dialog, itemNo);
        break;
    default: break;
    }
}

void DrawDefaultRing(DialogPtr dialog)
{
    DialogItem* item = ItemOf(dialog, dialog->defaultItem);
    // Only a visible push button gets the ring; a default item of another kind is left without
    // one.
    if (!dialog->ringDefault || !item || item->hidden || ItemKind(*item) != ctrlItem + btnCtrl)
        return;
    look::DrawingSession session(dialog);
    Rect ring = item->bounds;
    InsetRect(&ring, -3, -3);
    PenSize(2, 2);
    look::FrameRound(ring, 14, look::kAccent);
}

void UpdateDialog(DialogPtr theDialog, RgnHandle updateRgn)
{
    // Tested before the dialog's fields are read, so a pointer to a dialog no longer live draws
    // nothing.
    if (!IsLiveDialog(theDialog))
        return;
    // A null updateRgn means everything, which is how DrawDialog uses it.
    for (ControlHandle c = theDialog->controlList; c; c = (**c).nextControl)
        if (!updateRgn || RectInRgn(&(**c).contrlRect, updateRgn))
            Draw1Control(c);
    for (short n = 1; size_t(n) <= theDialog->items.size(); ++n) {
        const DialogItem& item = theDialog->items[size_t(n) - 1];
        Rect area = item.bounds;
        // Matches the 3 pixels by which edit text frames stick out, so damage to the frame alone
        // still redraws the item.
        InsetRect(&area, -3, -3);
        // Items that are controls were drawn by the loop over controlList and would be drawn twice
        // here.
        if (!ItemControl(item) && (!updateRgn || RectInRgn(&area, updateRgn)))
            DrawDialogItem(theDialog, n);
    }
    // A negative alertIcon means the dialog has no alert icon.
    if (theDialog->alertIcon >= 0 && (!updateRgn || RectInRgn(&kAlertIconRect, updateRgn))) {
        look::DrawingSession session(theDialog);
        draw_alert_icon(theDialog->alertIcon, kAlertIconRect);
    }
    // Drawn whatever the region, and after the controls so that they cannot paint over it.
    DrawDefaultRing(theDialog);
}

void DrawDialog(DialogPtr theDialog)
{
    UpdateDialog(theDialog, nullptr);
}
