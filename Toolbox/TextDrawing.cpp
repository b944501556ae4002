// Drawing text in the current port: the glyphs of a string are gathered into one 1-bit mask
// (so every pixel is painted once, which keeps exclusive-or text exact) and painted with
// the port's text mode and colours; srcCopy also paints the background of the text's box.
// The masks of the strings drawn last are kept (gMasks): the sky draws the same labels frame
// after frame.
#include "FontGlyphs.h"
#include "PrintRecording.h"
#include "QDPorts.h"
#include "QDRaster.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

struct TextMask {
    int left, top, width, rows;
    std::vector<UInt8> bits;  // rows of pitch_of(mask) bytes
};

// Rows of whole 64-bit words: a row is painted from a word read at once.
size_t pitch_of(const TextMask& mask)
{
    return size_t(mask.width + 63) / 64 * 8;
}

void set_bit(TextMask& mask, int h, int v)
{
    int x = h - mask.left, y = v - mask.top;
    if (x < 0 || x >= mask.width || y < 0 || y >= mask.rows)
        return;
    mask.bits[size_t(y) * pitch_of(mask) + size_t(x >> 3)] |= UInt8(0x80 >> (x & 7));
}

// ORs the glyph's bitmap into the mask with its top-left pixel at (x, y) of the mask, a byte at
// a time; the glyph lies inside the mask.
void blit_glyph(TextMask& mask, const Glyph& glyph, int x, int y)
{
    const size_t pitch = pitch_of(mask), glyphPitch = size_t(glyph.width + 7) / 8;
    const int shift = x & 7;
    const UInt8 lastByte = UInt8(glyph.width & 7 ? 0xFF << (8 - (glyph.width & 7)) : 0xFF);
    for (int row = 0; row < glyph.rows; ++row) {
        UInt8* to = &mask.bits[size_t(y + row) * pitch + size_t(x >> 3)];
        const size_t room = pitch - size_t(x >> 3);
        const UInt8* from = &glyph.bits[size_t(row) * glyphPitch];
        for (size_t k = 0; k < glyphPitch; ++k) {
            const UInt8 byte = k + 1 == glyphPitch ? UInt8(from[k] & lastByte) : from[k];
            to[k] |= UInt8(byte >> shift);
            if (shift && k + 1 < room)
                to[k + 1] |= UInt8(byte << (8 - shift));
        }
    }
}

// The box the text covers (its cells from ascent to descent, and every glyph's ink), cleared.
void make_mask(const GlyphStyle& style, const UInt8* text, int count, Point pen, int* advance, TextMask& mask)
{
    FontInfo metrics = MetricsFor(style);
    int left = pen.h, right = pen.h, top = pen.v - metrics.ascent, bottom = pen.v + metrics.descent;
    int h = pen.h;
    for (int i = 0; i < count; ++i) {
        const Glyph& glyph = GlyphFor(style, text[i]);
        if (glyph.width > 0) {
            left = std::min(left, h + glyph.left);
            right = std::max(right, h + glyph.left + glyph.width);
            top = std::min(top, pen.v - glyph.top);
            bottom = std::max(bottom, pen.v - glyph.top + glyph.rows);
        }
        h += glyph.advance;
    }
    right = std::max(right, h);
    *advance = h - pen.h;
    mask.left = left;
    mask.top = top;
    mask.width = right - left;
    mask.rows = bottom - top;
    mask.bits.assign(pitch_of(mask) * size_t(std::max(mask.rows, 0)), 0);
}

void ink_glyphs(TextMask& mask, const GlyphStyle& style, const UInt8* text, int count, Point pen)
{
    int h = pen.h;
    for (int i = 0; i < count; ++i) {
        const Glyph& glyph = GlyphFor(style, text[i]);
        if (glyph.width > 0 && glyph.rows > 0)
            blit_glyph(mask, glyph, h + glyph.left - mask.left, pen.v - glyph.top - mask.top);
        h += glyph.advance;
    }
    if (style.face & underline)
        for (int x = pen.h; x < h; ++x)
            set_bit(mask, x, pen.v + 1);
}

// A string's mask with the pen at (0, 0), and how far the string moves the pen.
struct String_mask {
    TextMask mask;
    int advance;
    std::pair<const std::string, String_mask>* next = nullptr;  // the mask asked for after this one last
};

constexpr size_t kKeptMasks = 4096;  // more than the labels of a sky with every layer
using Kept_masks = std::unordered_map<std::string, String_mask>;
Kept_masks gMasks;
Kept_masks::value_type* gLastAsked = nullptr;
UInt32 gMasksGeneration = 0;  // of the glyphs the masks were made of

Kept_masks::value_type& made_mask(const GlyphStyle& style, const UInt8* text, int count, const std::string& key)
{
    if (gMasks.size() >= kKeptMasks) {
        gMasks.clear();
        gLastAsked = nullptr;
    }
    gMasks.reserve(kKeptMasks);
    auto& made = *gMasks.emplace(key, String_mask{}).first;
    make_mask(style, text, count, Point{0, 0}, &made.second.advance, made.second.mask);
    ink_glyphs(made.second.mask, style, text, count, Point{0, 0});
    return made;
}

// The sky draws its labels in the same order frame after frame: the mask asked for last and the one
// asked for after it the last time are tried before the table, whose entries lie all over the
// memory.
const String_mask& mask_of(const GlyphStyle& style, const UInt8* text, int count)
{
    if (gMasksGeneration != GlyphsGeneration()) {
        gMasks.clear();
        gLastAsked = nullptr;
        gMasksGeneration = GlyphsGeneration();
    }
    // Made in place: the sky asks for a thousand labels a frame.
    static std::string key;
    constexpr size_t kStyleBytes = sizeof style.font + sizeof style.face + sizeof style.size;
    key.resize(kStyleBytes + size_t(count));
    char* at = key.data();
    std::memcpy(at, &style.font, sizeof style.font);
    std::memcpy(at + sizeof style.font, &style.face, sizeof style.face);
    std::memcpy(at + sizeof style.font + sizeof style.face, &style.size, sizeof style.size);
    std::memcpy(at + kStyleBytes, text, size_t(count));
    if (gLastAsked && gLastAsked->first == key)
        return gLastAsked->second;  // a shadowed label's second string
    Kept_masks::value_type* asked = gLastAsked ? gLastAsked->second.next : nullptr;
    if (!asked || asked->first != key) {
        const auto found = gMasks.find(key);
        asked = found != gMasks.end() ? &*found : &made_mask(style, text, count, key);
        if (gLastAsked)
            gLastAsked->second.next = asked;
    }
    gLastAsked = asked;
    return asked->second;
}

// Whether the mask at (left, top) meets the port's clip: many labels of the sky lie past its
// window's edges, and such a label is drawn nowhere.
bool meets_clip(CGrafPtr port, int top, int left, const TextMask& mask)
{
    if (!port->portPixMap || !*port->portPixMap)
        return true;
    const Rect& box = EffectiveClip(port).rgnBBox;
    return left < box.right && left + mask.width > box.left && top < box.bottom && top + mask.rows > box.top;
}

void draw_text(const UInt8* text, int count)
{
    CGrafPtr port = CurrentPort();
    if (!port || !text || count <= 0)
        return;
    GlyphStyle style = CurrentTextStyle();
    const String_mask& made = mask_of(style, text, count);
    const TextMask& mask = made.mask;
    const Point pen = port->pnLoc;
    const int top = pen.v + mask.top, left = pen.h + mask.left;
    Pattern black;
    GetQDGlobalsBlack(&black);
    DrawContext dc;
    if (!port->polyRecording && (IsRecordedPort(port) || meets_clip(port, top, left, mask)) &&
        BeginDrawing(dc, black, port->txMode)) {
        PaintMask(dc, top, left, mask.width, mask.rows, mask.bits.data(), pitch_of(mask));
        if (IsRecordedPort(port))
            RecordText(dc, style, text, count, pen,
                       Rect{short(top), short(left), short(top + mask.rows), short(left + mask.width)});
    }
    port->pnLoc.h = short(pen.h + made.advance);
}

}  // namespace

void DrawChar(short ch)
{
    UInt8 c = UInt8(ch);
    draw_text(&c, 1);
}

void DrawString(ConstStr255Param s)
{
    if (s)
        draw_text(s + 1, s[0]);
}

void DrawText(const void* textBuf, short firstByte, short byteCount)
{
    if (textBuf)
        draw_text(static_cast<const UInt8*>(textBuf) + firstByte, byteCount);
}
