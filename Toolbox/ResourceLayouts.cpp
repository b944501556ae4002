// Decoders and encoders of the manager resources, field by field and big-endian, in the order
// Resources/FORMAT.md lists the fields.
#include "ResourceLayouts.h"

#include "BigEndian.h"

namespace {

// Translates each manager resource between its bytes and a plain record, with the encoder writing
// the fields in the order the decoder reads them. A decoder fills a local record and lets the
// reader collect any failure. It assigns the caller's record only after complete() finds that the
// bytes were used up exactly, so a refused resource leaves that record unchanged. Encoders check
// nothing and rely on the caller for text lengths, counts and palette indexes. Dialog items vary
// in shape, and payload_of decides for both directions what follows the type byte.
enum class ItemPayload { none, text, resourceID, invalid };

ItemPayload payload_of(UInt8 type)
{
    // The disable bit does not affect the payload: 132 is 128 + 4, so a disabled button still
    // carries text. Type 7, which is 4 + 3, carries a resource id.
    switch (type & UInt8(~itemDisable)) {
    case userItem: return ItemPayload::none;
    case ctrlItem + btnCtrl:
    case ctrlItem + chkCtrl:
    case ctrlItem + radCtrl:
    case statText:
    case editText: return ItemPayload::text;
    case ctrlItem + resCtrl:
    case iconItem:
    case picItem: return ItemPayload::resourceID;
    // Sums that name no kind end here, such as 12, and make the item list decoder fail.
    default: return ItemPayload::invalid;
    }
}

Rect read_rect(BigEndianReader& in)
{
    // Fields are read in separate statements because their order in the bytes matters: top, left,
    // bottom, right, 8 bytes in all.
    Rect r;
    r.top = in.s16();
    r.left = in.s16();
    r.bottom = in.s16();
    r.right = in.s16();
    return r;
}

void write_rect(BigEndianWriter& out, const Rect& r)
{
    out.s16(r.top);
    out.s16(r.left);
    out.s16(r.bottom);
    out.s16(r.right);
}

// A decoder succeeds only when every field was there and nothing is left over.
bool complete(const BigEndianReader& in)
{
    // Leftover bytes count as failure, so a wrong count or length inside the resource is caught
    // even when each read succeeded.
    return in.ok() && in.at_end();
}

void read_cursor(BigEndianReader& in, CursorResource& cursor)
{
    // The image is 32 bytes, the mask another 32 and the hot spot 4, so this part is 68 bytes
    // long.
    for (UInt16& row : cursor.data)
        row = in.u16();
    for (UInt16& row : cursor.mask)
        row = in.u16();
    // The vertical coordinate comes first, in the bytes as in the writer.
    cursor.hotSpot.v = in.s16();
    cursor.hotSpot.h = in.s16();
}

void write_cursor(BigEndianWriter& out, const CursorResource& cursor)
{
    for (UInt16 row : cursor.data)
        out.u16(row);
    for (UInt16 row : cursor.mask)
        out.u16(row);
    out.s16(cursor.hotSpot.v);
    out.s16(cursor.hotSpot.h);
}

}  // namespace

bool DecodeMenuResource(std::span<const UInt8> bytes, MenuResource& menu)
{
    BigEndianReader in(bytes);
    MenuResource decoded;
    decoded.menuID = in.s16();
    // Only bit 0 counts here: 3 reads as enabled and 2 as disabled. The dialog and control flags
    // instead take any nonzero byte as true.
    decoded.enabled = (in.u8() & 1) != 0;
    decoded.title = in.pstring();
    UInt16 count = in.u16();
    // Testing ok() ends the loop soon after the bytes run out, so a false count of 65535 does not
    // build that many items. An incomplete last item may be pushed, but complete() then rejects
    // the whole menu.
    for (UInt16 i = 0; i < count && in.ok(); ++i) {
        MenuItemResource item;
        item.text = in.pstring();
        item.key = in.u8();
        item.mark = in.u8();
        item.style = in.u8();
        item.enabled = (in.u8() & 1) != 0;
        item.submenuID = in.s16();
        decoded.items.push_back(std::move(item));
    }
    if (!complete(in))
        return false;
    menu = std::move(decoded);
    return true;
}

std::vector<UInt8> EncodeMenuResource(const MenuResource& menu)
{
    BigEndianWriter out;
    out.s16(menu.menuID);
    out.u8(menu.enabled ? 1 : 0);
    out.pstring(menu.title);
    // The count field has 16 bits, so this cast depends on the caller's limit on the number of
    // items.
    out.u16(UInt16(menu.items.size()));
    for (const MenuItemResource& item : menu.items) {
        out.pstring(item.text);
        out.u8(item.key);
        out.u8(item.mark);
        out.u8(item.style);
        out.u8(item.enabled ? 1 : 0);
        out.s16(item.submenuID);
    }
    return std::move(out.data());
}

bool DecodeMenuBarResource(std::span<const UInt8> bytes, MenuBarResource& bar)
{
    BigEndianReader in(bytes);
    MenuBarResource decoded;
    // A bar with three menus takes 2 + 3 * 2 = 8 bytes.
    UInt16 count = in.u16();
    for (UInt16 i = 0; i < count && in.ok(); ++i)
        decoded.menuIDs.push_back(in.s16());
    if (!complete(in))
        return false;
    bar = std::move(decoded);
    return true;
}

std::vector<UInt8> EncodeMenuBarResource(const MenuBarResource& bar)
{
    BigEndianWriter out;
    out.u16(UInt16(bar.menuIDs.size()));
    for (SInt16 id : bar.menuIDs)
        out.s16(id);
    return std::move(out.data());
}

bool DecodeDialogResource(std::span<const UInt8> bytes, DialogResource& dialog)
{
    BigEndianReader in(bytes);
    DialogResource decoded;
    // The fields before the title take 18 bytes, so a dialog with an empty title is 19 bytes long,
    // counting the length byte.
    decoded.bounds = read_rect(in);
    decoded.procID = in.s16();
    // Any nonzero byte is true and the encoder writes 1, so a flag stored as 5 is written back as
    // 1.
    decoded.visible = in.u8() != 0;
    decoded.goAway = in.u8() != 0;
    decoded.refCon = in.s32();
    decoded.itemsID = in.s16();
    decoded.title = in.pstring();
    if (!complete(in))
        return false;
    dialog = std::move(decoded);
    return true;
}

std::vector<UInt8> EncodeDialogResource(const DialogResource& dialog)
{
    BigEndianWriter out;
    write_rect(out, dialog.bounds);
    out.s16(dialog.procID);
    out.u8(dialog.visible ? 1 : 0);
    out.u8(dialog.goAway ? 1 : 0);
    out.s32(dialog.refCon);
    out.s16(dialog.itemsID);
    out.pstring(dialog.title);
    return std::move(out.data());
}

bool DecodeDialogItemListResource(std::span<const UInt8> bytes, DialogItemListResource& list)
{
    BigEndianReader in(bytes);
    DialogItemListResource decoded;
    UInt16 count = in.u16();
    for (UInt16 i = 0; i < count && in.ok(); ++i) {
        DialogItemResource item;
        item.bounds = read_rect(in);
        item.type = in.u8();
        // The type decides how many bytes follow, so it must be read first. A button titled "OK"
        // takes 8 + 1 + 3 = 12 bytes, a user item only 9.
        switch (payload_of(item.type)) {
        case ItemPayload::text: item.text = in.pstring(); break;
        case ItemPayload::resourceID: item.resourceID = in.s16(); break;
        case ItemPayload::none: break;
        // Without a known payload the start of the next item cannot be found, so decoding stops at
        // once.
        case ItemPayload::invalid: return false;
        }
        decoded.items.push_back(std::move(item));
    }
    if (!complete(in))
        return false;
    list = std::move(decoded);
    return true;
}

std::vector<UInt8> EncodeDialogItemListResource(const DialogItemListResource& list)
{
    BigEndianWriter out;
    out.u16(UInt16(list.items.size()));
    for (const DialogItemResource& item : list.items) {
        write_rect(out, item.bounds);
        out.u8(item.type);
        // Only the field that the type uses is written; text set on an icon item, for example, is
        // dropped.
        if (payload_of(item.type) == ItemPayload::text)
            out.pstring(item.text);
        else if (payload_of(item.type) == ItemPayload::resourceID)
            out.s16(item.resourceID);
    }
    return std::move(out.data());
}

bool DecodeAlertResource(std::span<const UInt8> bytes, AlertResource& alert)
{
    BigEndianReader in(bytes);
    AlertResource decoded;
    // An alert has no variable part: 8 bytes of bounds and three 16-bit numbers make exactly 14
    // bytes.
    decoded.bounds = read_rect(in);
    decoded.itemsID = in.s16();
    decoded.defaultItem = in.s16();
    decoded.cancelItem = in.s16();
    if (!complete(in))
        return false;
    alert = decoded;
    return true;
}

std::vector<UInt8> EncodeAlertResource(const AlertResource& alert)
{
    BigEndianWriter out;
    write_rect(out, alert.bounds);
    out.s16(alert.itemsID);
    out.s16(alert.defaultItem);
    out.s16(alert.cancelItem);
    return std::move(out.data());
}

bool DecodeControlResource(std::span<const UInt8> bytes, ControlResource& control)
{
    BigEndianReader in(bytes);
    ControlResource decoded;
    decoded.bounds = read_rect(in);
    decoded.value = in.s16();
    decoded.minimum = in.s16();
    decoded.maximum = in.s16();
    decoded.procID = in.s16();
    decoded.visible = in.u8() != 0;
    // This byte is skipped and the encoder writes it as 0. It puts refCon at offset 18 and the
    // title at 22, so both sides must keep it.
    in.u8();
    decoded.refCon = in.s32();
    decoded.title = in.pstring();
    if (!complete(in))
        return false;
    control = std::move(decoded);
    return true;
}

std::vector<UInt8> EncodeControlResource(const ControlResource& control)
{
    BigEndianWriter out;
    write_rect(out, control.bounds);
    out.s16(control.value);
    out.s16(control.minimum);
    out.s16(control.maximum);
    out.s16(control.procID);
    out.u8(control.visible ? 1 : 0);
    out.u8(0);
    out.s32(control.refCon);
    out.pstring(control.title);
    return std::move(out.data());
}

bool DecodeCursorResource(std::span<const UInt8> bytes, CursorResource& cursor)
{
    BigEndianReader in(bytes);
    CursorResource decoded;
    // Only a resource of exactly 68 bytes passes the check that follows.
    read_cursor(in, decoded);
    if (!complete(in))
        return false;
    cursor = decoded;
    return true;
}

std::vector<UInt8> EncodeCursorResource(const CursorResource& cursor)
{
    BigEndianWriter out;
    write_cursor(out, cursor);
    return std::move(out.data());
}

bool DecodeColorCursorResource(std::span<const UInt8> bytes, ColorCursorResource& cursor)
{
    BigEndianReader in(bytes);
    ColorCursorResource decoded;
    read_cursor(in, decoded.mono);
    UInt16 count = in.u16();
    // Pixels are one-byte indexes, so no more than 256 colors can be reached, and with no colors
    // no index would be valid.
    if (count < 1 || count > 256)
        return false;
    for (UInt16 i = 0; i < count && in.ok(); ++i) {
        RGBColor color;
        color.red = in.u16();
        color.green = in.u16();
        color.blue = in.u16();
        decoded.colors.push_back(color);
    }
    for (UInt8& pixel : decoded.pixels) {
        pixel = in.u8();
        // Keeps every index inside the palette, so drawing code can look colors up directly. With
        // 4 colors, index 4 is refused; with 256, no byte can fail.
        if (pixel >= count)
            return false;
    }
    // The loop over pixels does not test ok(), so missing pixel bytes are caught here. With 4
    // colors the full length is 68 + 2 + 24 + 256 = 350 bytes.
    if (!complete(in))
        return false;
    cursor = std::move(decoded);
    return true;
}

std::vector<UInt8> EncodeColorCursorResource(const ColorCursorResource& cursor)
{
    BigEndianWriter out;
    write_cursor(out, cursor.mono);
    out.u16(UInt16(cursor.colors.size()));
    for (const RGBColor& color : cursor.colors) {
        out.u16(color.red);
        out.u16(color.green);
        out.u16(color.blue);
    }
    // The pixel count is fixed at 256, so it is not stored.
    for (UInt8 pixel : cursor.pixels)
        out.u8(pixel);
    return std::move(out.data());
}
