// The preferences record, its defaults and the codec of its stored form.  Owns
// gThePreferences.
#include "MacSrc/PREFS.h"

#include "Toolbox/BigEndian.h"

#include <algorithm>
#include <cassert>

namespace {

// Drawing colours 0 to 36 (0x40C onward): sky background, Moon, Sun, constellation names,
// the planets, captions, legend swatches, the start-up sky, landscape, lines and grids.
constexpr RGBColor kGeneralColors[37] = {
    {0x0000, 0x0000, 0x0000}, {0xFFFF, 0xFFFF, 0xFFFF}, {0xFFFF, 0xCCCC, 0x9999}, {0xFFFF, 0xD6D6, 0x1F1F},
    {0xDD6B, 0x08C2, 0x06A2}, {0xFFFF, 0xFFFF, 0xFFFF}, {0xFFFF, 0xFFFF, 0xFFFF}, {0x0000, 0xFFFF, 0xFFFF},
    {0xEEEE, 0x0000, 0x0000}, {0xFFFF, 0xD6D6, 0x1F21}, {0xFFFF, 0xD6D6, 0x1F21}, {0x0000, 0xFFFF, 0xFFFF},
    {0x0000, 0xFFFF, 0xFFFF}, {0x7F7F, 0x7F7F, 0x7F7F}, {0x7575, 0x0000, 0x0000}, {0xDD6B, 0x08C2, 0x06A2},
    {0xDD6B, 0x08C2, 0x06A2}, {0xDD6B, 0x08C2, 0x06A2}, {0x0000, 0xFFFF, 0x0000}, {0x0000, 0x0000, 0xD400},
    {0xFFFF, 0xD6D6, 0x1F1F}, {0x0000, 0x6666, 0x9999}, {0xEEEE, 0x0000, 0x0000}, {0x3A3A, 0x3A3A, 0x3A3A},
    {0x0000, 0x6666, 0x9999}, {0x0000, 0x0000, 0x0000}, {0x3A3A, 0x3A3A, 0x3A3A}, {0xFFFF, 0xFFFF, 0x0000},
    {0x3A3A, 0x3A3A, 0x3A3A}, {0x3333, 0x3333, 0x3333}, {0x0000, 0x7575, 0x0000}, {0x0000, 0x8888, 0xDDDD},
    {0xFFFF, 0x0000, 0x0000}, {0x5656, 0x5656, 0x5656}, {0xFFFF, 0x0000, 0x0000}, {0x7575, 0x0000, 0x0000},
    {0xFFFF, 0xD6D6, 0x1F1F},
};

// Colours 37 to 72 (0x4EA onward): the star colours, brightest class first.
constexpr RGBColor kStarColors[kPrefStarColorCount] = {
    {0xFFFF, 0xFFFF, 0xFFFF}, {0xFFFF, 0xFFFF, 0xFFFF}, {0xFFFF, 0xFFFF, 0xFFFF}, {0xFFFF, 0xFFFF, 0xFFFF},
    {0xFFFF, 0xFFFF, 0xFFFF}, {0xFFFF, 0xFFFF, 0xFFFF}, {0xFFFF, 0xFFFF, 0xFFFF}, {0xFFFF, 0xFFFF, 0xFFFF},
    {0xFFFF, 0xFFFF, 0xFFFF}, {0xFFFF, 0xFFFF, 0xFFFF}, {0xFFFF, 0xFFFF, 0xFFFF}, {0xECEC, 0xEBEB, 0xEBEB},
    {0xD4D4, 0xD4D4, 0xD4D4}, {0xA3A3, 0xA3A3, 0xA3A3}, {0x8484, 0x8484, 0x8484}, {0x6565, 0x6565, 0x6565},
    {0x4B4B, 0x4B4B, 0x4C4C}, {0x3434, 0x3434, 0x3434}, {0x2D2D, 0x2D2D, 0x2D2D}, {0x2828, 0x2828, 0x2828},
    {0x2121, 0x2121, 0x2121}, {0x1B1B, 0x1B1B, 0x1B1B}, {0x0F0F, 0x0F0F, 0x0F0F}, {0x0B0B, 0x0B0B, 0x0B0B},
    {0x0707, 0x0707, 0x0707}, {0x0707, 0x0707, 0x0707}, {0x0707, 0x0707, 0x0707}, {0x0707, 0x0707, 0x0707},
    {0x0606, 0x0606, 0x0606}, {0x0606, 0x0606, 0x0606}, {0x0606, 0x0606, 0x0606}, {0x0505, 0x0505, 0x0505},
    {0x0505, 0x0505, 0x0505}, {0x0505, 0x0505, 0x0505}, {0x0404, 0x0404, 0x0404}, {0x0404, 0x0404, 0x0404},
};

// Colours 73 to 89 (0x5C2 onward): start-up landscape, star data, reticle, drop lines, minor
// bodies, Earth's shadow, altitude lines, star names, the second grid colour, SETI@home.
constexpr RGBColor kFurtherColors[17] = {
    {0x3A3A, 0x3A3A, 0x3A3A}, {0x0000, 0x6666, 0x9999}, {0x5656, 0x5656, 0x5656}, {0x0000, 0xFFFF, 0x0000},
    {0xEEEE, 0x0000, 0x0000}, {0x0000, 0x7CD0, 0x0000}, {0xFFFF, 0xFFFF, 0xFFFF}, {0xFFFF, 0xFFFF, 0xFFFF},
    {0x9999, 0x0000, 0xFFFF}, {0xFFFF, 0x0000, 0x0000}, {0xFFFF, 0xD6D6, 0x1F1F}, {0xFFFF, 0xD6D6, 0x1F1F},
    {0xFFFF, 0x0000, 0x0000}, {0xFFFF, 0xD6D6, 0x1F1F}, {0x0000, 0xFFFF, 0x0000}, {0x0000, 0x0000, 0x0000},
    {0x0000, 0x0000, 0x0000},
};

// The help text styles (as 'styl' 5002 gives them): title, link, body, heading, note,
// emphasis, keys, caption.
constexpr Pref_text_style kTextStyles[8] = {
    {0, 24, 19, 21, 1, 0, 20, {0x1F1F, 0x3A3A, 0x6868}}, {1, 15, 12, 21, 4, 0, 12, {0x1A1A, 0x5F5F, 0xB4B4}},
    {2, 15, 12, 21, 0, 0, 12, {0x0000, 0x0000, 0x0000}}, {3, 17, 14, 21, 1, 0, 14, {0x1F1F, 0x3A3A, 0x6868}},
    {4, 12, 10, 21, 0, 0, 10, {0x5555, 0x5555, 0x5555}}, {5, 15, 12, 21, 0, 0, 12, {0x8B8B, 0x1A1A, 0x1A1A}},
    {6, 15, 12, 22, 0, 0, 12, {0x6B6B, 0x3E3E, 0x0000}}, {7, 13, 11, 20, 2, 0, 11, {0x4040, 0x4040, 0x4040}},
};

template <typename Codec, typename Color>
void walk_color(Codec& codec, Color& color)
{
    codec.u16(color.red);
    codec.u16(color.green);
    codec.u16(color.blue);
}

// The stored layout, walked once for writing and once for reading: each group of fields
// begins at the offset it is stored at.
template <typename Codec, typename Prefs>
void walk_layout(Codec& codec, Prefs& prefs)
{
    codec.at(0x000);
    codec.s16(prefs.version);
    codec.s16(prefs.landscape_choice);
    codec.u32(prefs.browser_creator);
    codec.at(0x008);
    for (auto& rect : prefs.window_rects) {
        codec.s16(rect.top);
        codec.s16(rect.left);
        codec.s16(rect.bottom);
        codec.s16(rect.right);
    }
    codec.at(0x328);
    codec.u32(prefs.reserved_328);
    codec.at(0x32C);
    for (auto& byte : prefs.browser_name)
        codec.u8(byte);
    codec.at(0x36C);
    for (auto& style : prefs.text_styles) {
        codec.s32(style.start);
        codec.s16(style.height);
        codec.s16(style.ascent);
        codec.s16(style.font);
        codec.u8(style.face);
        codec.u8(style.filler);
        codec.s16(style.size);
        walk_color(codec, style.color);
    }
    codec.at(0x40C);
    for (auto& color : prefs.colors)
        walk_color(codec, color);
    codec.at(0x628);
    codec.s16(prefs.seti_options[0]);
    codec.s16(prefs.seti_options[1]);
    codec.at(kPrefStructSize);
}

// The two codecs walk_layout drives: the writer appends, the reader fills the fields in.
class Pref_writer : public BigEndianWriter {
public:
    void at(size_t offset) const
    {
        assert(offset == size());
        (void)offset;
    }
};

class Pref_reader {
public:
    explicit Pref_reader(std::span<const UInt8, kPrefStructSize> image) : in_(image) {}
    void at(size_t offset) const
    {
        assert(offset == in_.offset());
        (void)offset;
    }
    void u8(UInt8& value) { value = in_.u8(); }
    void u16(UInt16& value) { value = in_.u16(); }
    void u32(UInt32& value) { value = in_.u32(); }
    void s16(SInt16& value) { value = in_.s16(); }
    void s32(SInt32& value) { value = in_.s32(); }

private:
    BigEndianReader in_;
};

}  // namespace

PrefStruct gThePreferences = DefaultPreferences();

PrefStruct DefaultPreferences()
{
    PrefStruct prefs{};
    prefs.version = kPrefVersion;
    prefs.browser_creator = FourCC("    ");
    for (int i = 0; i < 8; ++i)
        prefs.text_styles[size_t(i)] = kTextStyles[i];
    int k = 0;
    for (const RGBColor& color : kGeneralColors)
        prefs.colors[size_t(k++)] = color;
    for (const RGBColor& color : kStarColors)
        prefs.colors[size_t(k++)] = color;
    for (const RGBColor& color : kFurtherColors)
        prefs.colors[size_t(k++)] = color;
    prefs.seti_options = {1, 1};
    return prefs;
}

Pref_image EncodePreferences(const PrefStruct& prefs)
{
    Pref_writer writer;
    walk_layout(writer, prefs);
    Pref_image image{};
    std::copy(writer.data().begin(), writer.data().end(), image.begin());
    return image;
}

PrefStruct DecodePreferences(std::span<const UInt8, kPrefStructSize> image)
{
    PrefStruct prefs{};
    Pref_reader reader(image);
    walk_layout(reader, prefs);
    return prefs;
}
