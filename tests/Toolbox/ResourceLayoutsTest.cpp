/*
 * Checks that the resource decoders accept exactly what the encoders produce and refuse damaged
 * data. A table pairs encoded samples with their decoders, and one test feeds each decoder its
 * sample whole, cut short at every length and one byte too long. The other test alters single
 * bytes, so the size stays right and only the content is wrong.
 */
#include "Toolbox/ResourceLayouts.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Hides the differing result types behind one signature: `decode` fills a local resource, drops it
// and returns just whether decoding succeeded.
struct Layout {
    const char* what;
    std::vector<UInt8> bytes;
    std::function<bool(std::span<const UInt8>)> decode;
};

// The samples mix filled and empty texts, and enabled and disabled items, so that cuts fall inside
// different parts of a record.
std::vector<Layout> sample_layouts()
{
    MenuResource menu{130, true, "File", {{"Open", 'O', 0, 0, 0, true}, {"Sub", 0, kCheckMark, 1, 201, false}}};
    DialogItemListResource items{{{{1, 2, 3, 4}, ctrlItem + btnCtrl, "OK", 0},
                                  {{0, 0, 9, 9}, picItem, "", 197},
                                  {{5, 5, 6, 6}, userItem | itemDisable, "", 0},
                                  {{7, 7, 8, 8}, editText, "typed", 0}}};
    ColorCursorResource cursor;
    cursor.colors = {{1, 2, 3}, {4, 5, 6}};
    // Index 1 is valid only because the palette above has two colours.
    cursor.pixels[17] = 1;
    return {
        {"MENU", EncodeMenuResource(menu),
         [](auto b) {
             MenuResource r;
             return DecodeMenuResource(b, r);
         }},
        {"MBAR", EncodeMenuBarResource({{128, 129}}),
         [](auto b) {
             MenuBarResource r;
             return DecodeMenuBarResource(b, r);
         }},
        {"DLOG", EncodeDialogResource({{1, 2, 3, 4}, 4, true, true, 9, 500, "Title"}),
         [](auto b) {
             DialogResource r;
             return DecodeDialogResource(b, r);
         }},
        {"DITL", EncodeDialogItemListResource(items),
         [](auto b) {
             DialogItemListResource r;
             return DecodeDialogItemListResource(b, r);
         }},
        {"ALRT", EncodeAlertResource({{1, 2, 3, 4}, 400, 1, 2}),
         [](auto b) {
             AlertResource r;
             return DecodeAlertResource(b, r);
         }},
        {"CNTL", EncodeControlResource({{1, 2, 3, 4}, 1, 0, 9, scrollBarProc, true, 3, "t"}),
         [](auto b) {
             ControlResource r;
             return DecodeControlResource(b, r);
         }},
        {"CURS", EncodeCursorResource({}),
         [](auto b) {
             CursorResource r;
             return DecodeCursorResource(b, r);
         }},
        {"crsr", EncodeColorCursorResource(cursor),
         [](auto b) {
             ColorCursorResource r;
             return DecodeColorCursorResource(b, r);
         }},
    };
}

}  // namespace

TEST(ResourceLayouts, DecodersRefuseTruncatedOrOverlongResources)
{
    for (const Layout& layout : sample_layouts()) {
        // The whole sample must decode first; otherwise a decoder that refused everything would
        // pass the checks below.
        ASSERT_TRUE(layout.decode(layout.bytes)) << layout.what;
        // Starts at 0, so empty input must be refused as well.
        for (size_t length = 0; length < layout.bytes.size(); ++length) {
            std::vector<UInt8> cut(layout.bytes.begin(), layout.bytes.begin() + long(length));
            EXPECT_FALSE(layout.decode(cut)) << layout.what << " cut to " << length;
        }
        std::vector<UInt8> longer = layout.bytes;
        longer.push_back(0);
        EXPECT_FALSE(layout.decode(longer)) << layout.what << " with a byte more";
    }
}

TEST(ResourceLayouts, DecodersRefuseUnknownItemsAndPaletteIndexes)
{
    DialogItemListResource list{{{{0, 0, 1, 1}, userItem, "", 0}}};
    std::vector<UInt8> items = EncodeDialogItemListResource(list);
    // Offset 10 is the type byte of the first item, after the two-byte count and the eight-byte
    // rectangle.
    items[2 + 8] = 3;  // no such item kind
    DialogItemListResource decoded;
    EXPECT_FALSE(DecodeDialogItemListResource(items, decoded));

    ColorCursorResource cursor;
    cursor.colors = {{0, 0, 0}};
    std::vector<UInt8> bytes = EncodeColorCursorResource(cursor);
    ColorCursorResource decodedCursor;
    // Proves the bytes valid before the change, so the refusal below can come only from the
    // altered index.
    ASSERT_TRUE(DecodeColorCursorResource(bytes, decodedCursor));
    // The last byte belongs to the pixels. With one colour only index 0 exists, so 1 is the
    // smallest bad value.
    bytes.back() = 1;  // past the one-colour palette
    EXPECT_FALSE(DecodeColorCursorResource(bytes, decodedCursor));
}
