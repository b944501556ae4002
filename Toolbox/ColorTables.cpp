// Colour tables from 'clut' resources: GetCTable decodes the stored layout of Resources/FORMAT.md
// (i32 seed, u16 flags, i16 entry count - 1, then 8-byte entries of value and colour) into a new
// table.  No globals.  Called by the host's start-up and by the palette code.
#include "QuickDraw.h"

#include "BigEndian.h"
#include "Resources.h"

namespace {

constexpr short kGrayTableID = 40;

CTabHandle gray_table()
{
    CTabHandle table = NewColorTable(255);
    if (!table)
        return nullptr;
    for (int i = 0; i < 256; ++i) {
        auto level = UInt16((255 - i) * 257);
        (**table).ctTable[i] = ColorSpec{short(i), RGBColor{level, level, level}};
    }
    return table;
}

// Every entry is read before the table is made: a table is all there or not at all.
CTabHandle decode_color_table(std::span<const UInt8> bytes)
{
    BigEndianReader in(bytes);
    in.s32();
    in.u16();
    short highest = in.s16();
    if (!in.ok() || highest < 0 || highest > 255)
        return nullptr;
    ColorSpec entries[256];
    for (int i = 0; i <= highest; ++i) {
        entries[i].value = in.s16();
        entries[i].rgb.red = in.u16();
        entries[i].rgb.green = in.u16();
        entries[i].rgb.blue = in.u16();
    }
    if (!in.at_end())
        return nullptr;
    CTabHandle table = NewColorTable(highest);
    if (!table)
        return nullptr;
    for (int i = 0; i <= highest; ++i)
        (**table).ctTable[i] = entries[i];
    return table;
}

}  // namespace

CTabHandle GetCTable(short ctID)
{
    Handle resource = GetResource(FourCC("clut"), ctID);
    if (resource)
        return decode_color_table(HandleBytes(resource));
    return ctID == kGrayTableID ? gray_table() : nullptr;
}
