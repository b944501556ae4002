// Fonts: font numbers and names, the DejaVu faces loaded through FreeType (gFreeType, the
// faces and their sizes), the glyph cache (gStyles: each style's monochrome bitmaps and
// metrics, rendered once), the text settings of the current port and the measuring calls.
// Drawing is in TextDrawing.cpp.
#include "FontGlyphs.h"

#include "MacRoman.h"
#include "QDPorts.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H

#include <algorithm>
#include <array>
#include <bitset>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

namespace {

enum Family { kSans, kSerif, kMono, kFamilyCount };

struct FontName {
    short number;
    Family family;
    const char* names[7];  // the first is the font's own name
};

const FontName kFontNames[] = {
    {0, kSans, {"System"}},
    {1, kSans, {"Application"}},
    {2, kSerif, {"New York"}},
    {3, kSans, {"Geneva"}},
    {4, kMono, {"Monaco"}},
    {20, kSerif, {"DejaVu Serif", "Serif", "Times", "Times New Roman", "Palatino"}},
    {21, kSans, {"DejaVu Sans", "Sans", "Helvetica", "Arial", "Lucida Grande", "Chicago", "Charcoal"}},
    {22, kMono, {"DejaVu Sans Mono", "Mono", "Monospace", "Courier", "Courier New"}},
};

// Face files by family, then plain, bold, italic, bold italic.
const char* const kFaceFiles[kFamilyCount][4] = {
    {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"},
    {"DejaVuSerif.ttf", "DejaVuSerif-Bold.ttf", "DejaVuSerif-Italic.ttf", "DejaVuSerif-BoldItalic.ttf"},
    {"DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf", "DejaVuSansMono-Oblique.ttf", "DejaVuSansMono-BoldOblique.ttf"},
};

constexpr short kDefaultSize = 12;

struct LoadedFace {
    FT_Face face = nullptr;
    bool tried = false;
    std::map<short, FT_Size> sizes;
};

// The glyphs of one style as they are rendered, the advances of those measured but not drawn,
// and its metrics once known.
struct StyleGlyphs {
    std::array<Glyph, 256> glyphs{};
    std::bitset<256> rendered;
    std::array<short, 256> advances{};
    std::bitset<256> measured_advance;
    FontInfo metrics{0, 0, 0, 0};
    bool measured = false;
};

FT_Library gFreeType = nullptr;
bool gFreeTypeFailed = false;
LoadedFace gFaces[kFamilyCount][4];
std::unordered_map<UInt64, std::unique_ptr<StyleGlyphs>> gStyles;
// The style asked for last: a string asks for the same style once a character.
UInt64 gLastStyleKey = 0;
StyleGlyphs* gLastStyle = nullptr;
UInt32 gGeneration = 0;
const Glyph kEmptyGlyph{};

Family family_of(short font)
{
    for (const FontName& entry : kFontNames)
        if (entry.number == font)
            return entry.family;
    return kSans;
}

int variant_of(Style face)
{
    return ((face & bold) ? 1 : 0) + ((face & italic) ? 2 : 0);
}

std::string face_path(Family family, int variant)
{
    return std::string(VANTREL_FONT_DIR) + "/" + kFaceFiles[family][variant];
}

FT_Face load_face(Family family, int variant)
{
    LoadedFace& slot = gFaces[family][variant];
    if (slot.tried)
        return slot.face;
    slot.tried = true;
    if (!gFreeType && !gFreeTypeFailed && FT_Init_FreeType(&gFreeType) != 0) {
        gFreeTypeFailed = true;
        std::fprintf(stderr, "vantrel: the font renderer could not start; text is not drawn\n");
    }
    if (!gFreeType)
        return nullptr;
    std::string path = face_path(family, variant);
    if (FT_New_Face(gFreeType, path.c_str(), 0, &slot.face) != 0) {
        slot.face = nullptr;
        std::fprintf(stderr, "vantrel: cannot load the font %s\n", path.c_str());
    }
    return slot.face;
}

// The face of a style at its size, made the face's active size; null when it cannot load.
FT_Face sized_face(const GlyphStyle& style)
{
    Family family = family_of(style.font);
    int variant = variant_of(style.face);
    FT_Face face = load_face(family, variant);
    if (!face)
        return nullptr;
    std::map<short, FT_Size>& sizes = gFaces[family][variant].sizes;
    auto found = sizes.find(style.size);
    if (found == sizes.end()) {
        FT_Size size = nullptr;
        if (FT_New_Size(face, &size) != 0)
            return nullptr;
        FT_Activate_Size(size);
        if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(style.size)) != 0) {
            FT_Done_Size(size);
            return nullptr;
        }
        found = sizes.emplace(style.size, size).first;
    }
    FT_Activate_Size(found->second);
    return face;
}

int spacing_of(Style face)
{
    return ((face & extend) ? 1 : 0) - ((face & condense) ? 1 : 0);
}

// The character loaded into the face's glyph slot, hinted for monochrome drawing, and rendered
// when asked; null when it cannot be.
FT_GlyphSlot load_glyph(const GlyphStyle& style, UInt8 c, bool render)
{
    FT_Face face = sized_face(style);
    const FT_Int32 flags = FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME | (render ? FT_LOAD_RENDER : 0);
    if (!face || FT_Load_Char(face, MacRomanToUnicode(c), flags) != 0)
        return nullptr;
    return face->glyph;
}

short advance_of(FT_GlyphSlot slot, const GlyphStyle& style)
{
    const long advance = ((slot->advance.x + 32) >> 6) + spacing_of(style.face);
    return short(advance < 0 ? 0 : advance);
}

Glyph render_glyph(const GlyphStyle& style, UInt8 c)
{
    Glyph glyph{};
    FT_GlyphSlot slot = load_glyph(style, c, true);
    if (!slot)
        return glyph;
    glyph.advance = advance_of(slot, style);
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO || bitmap.width == 0 || bitmap.rows == 0)
        return glyph;
    glyph.left = short(slot->bitmap_left);
    glyph.top = short(slot->bitmap_top);
    glyph.width = short(bitmap.width);
    glyph.rows = short(bitmap.rows);
    size_t pitch = (bitmap.width + 7) / 8;
    glyph.bits.resize(pitch * bitmap.rows);
    for (unsigned row = 0; row < bitmap.rows; ++row)
        std::memcpy(&glyph.bits[row * pitch], bitmap.buffer + long(row) * bitmap.pitch, pitch);
    return glyph;
}

bool names_match(ConstStr255Param pascal, const char* name)
{
    size_t length = std::strlen(name);
    if (pascal[0] != length)
        return false;
    for (size_t i = 0; i < length; ++i)
        if (std::tolower(pascal[i + 1]) != std::tolower(UInt8(name[i])))
            return false;
    return true;
}

}  // namespace

GlyphStyle GlyphStyleOf(short font, Style face, short size)
{
    return GlyphStyle{font, face, size <= 0 ? kDefaultSize : std::min(size, kLargestTextSize)};
}

GlyphStyle CurrentTextStyle()
{
    CGrafPtr port = CurrentPort();
    return port ? GlyphStyleOf(port->txFont, port->txFace, port->txSize) : GlyphStyleOf(0, 0, kDefaultSize);
}

namespace {

StyleGlyphs& glyphs_of(const GlyphStyle& style)
{
    const UInt64 key = (UInt64(UInt16(style.font)) << 32) | (UInt64(style.face) << 16) | UInt64(UInt16(style.size));
    if (!gLastStyle || key != gLastStyleKey) {
        std::unique_ptr<StyleGlyphs>& slot = gStyles[key];
        if (!slot)
            slot = std::make_unique<StyleGlyphs>();
        gLastStyle = slot.get();
        gLastStyleKey = key;
    }
    return *gLastStyle;
}

}  // namespace

const Glyph& GlyphFor(const GlyphStyle& style, UInt8 c)
{
    StyleGlyphs& set = glyphs_of(style);
    if (!set.rendered[c]) {
        if (gFreeTypeFailed)
            return kEmptyGlyph;
        set.glyphs[c] = render_glyph(style, c);
        set.rendered.set(c);
    }
    return set.glyphs[c];
}

namespace {

[[gnu::noinline]] short measure_advance(StyleGlyphs& set, const GlyphStyle& style, UInt8 c)
{
    FT_GlyphSlot slot = gFreeTypeFailed ? nullptr : load_glyph(style, c, false);
    set.advances[c] = slot ? advance_of(slot, style) : 0;
    set.measured_advance.set(c);
    return set.advances[c];
}

// Inline, with the font's measuring out of line: a label's width is asked for a character at a
// time, and all but the first asking find the advance kept.
inline short advance_in(StyleGlyphs& set, const GlyphStyle& style, UInt8 c)
{
    if (set.rendered[c])
        return set.glyphs[c].advance;
    return set.measured_advance[c] ? set.advances[c] : measure_advance(set, style, c);
}

}  // namespace

short AdvanceFor(const GlyphStyle& style, UInt8 c)
{
    return advance_in(glyphs_of(style), style, c);
}

UInt32 GlyphsGeneration()
{
    return gGeneration;
}

std::string FontFilePath(const GlyphStyle& style)
{
    return face_path(family_of(style.font), variant_of(style.face));
}

FontInfo MetricsFor(const GlyphStyle& style)
{
    StyleGlyphs& set = glyphs_of(style);
    if (set.measured)
        return set.metrics;
    FontInfo info{0, 0, 0, 0};
    FT_Face face = sized_face(style);
    if (!face)
        return info;
    const FT_Size_Metrics& metrics = face->size->metrics;
    info.ascent = short((metrics.ascender + 32) >> 6);
    info.descent = short((-metrics.descender + 32) >> 6);
    info.widMax = short(((metrics.max_advance + 32) >> 6) + spacing_of(style.face));
    short height = short((metrics.height + 32) >> 6);
    info.leading = short(height > info.ascent + info.descent ? height - info.ascent - info.descent : 0);
    set.metrics = info;
    set.measured = true;
    return info;
}

void TextFont(short font)
{
    if (CGrafPtr port = CurrentPort())
        port->txFont = font;
}

void TextFace(short face)
{
    if (CGrafPtr port = CurrentPort())
        port->txFace = Style(face);
}

void TextSize(short size)
{
    if (CGrafPtr port = CurrentPort())
        port->txSize = size;
}

void TextMode(short mode)
{
    if (CGrafPtr port = CurrentPort())
        port->txMode = mode;
}

short TextWidth(const void* textBuf, short firstByte, short byteCount)
{
    if (!textBuf || byteCount <= 0)
        return 0;
    GlyphStyle style = CurrentTextStyle();
    StyleGlyphs& set = glyphs_of(style);
    const UInt8* text = static_cast<const UInt8*>(textBuf) + firstByte;
    int width = 0;
    for (short i = 0; i < byteCount; ++i)
        width += advance_in(set, style, text[i]);
    return short(width > 32767 ? 32767 : width);
}

short CharWidth(short ch)
{
    UInt8 c = UInt8(ch);
    return TextWidth(&c, 0, 1);
}

short StringWidth(ConstStr255Param s)
{
    return s ? TextWidth(s, 1, s[0]) : 0;
}

void GetFontInfo(FontInfo* info)
{
    if (info)
        *info = MetricsFor(CurrentTextStyle());
}

void GetFNum(ConstStr255Param name, short* familyID)
{
    if (!familyID)
        return;
    *familyID = 0;
    if (!name)
        return;
    for (const FontName& entry : kFontNames)
        for (const char* alias : entry.names)
            if (alias && names_match(name, alias)) {
                *familyID = entry.number;
                return;
            }
}

void GetFontName(short familyID, Str255 name)
{
    if (!name)
        return;
    name[0] = 0;
    for (const FontName& entry : kFontNames)
        if (entry.number == familyID) {
            size_t length = std::strlen(entry.names[0]);
            name[0] = UInt8(length);
            std::memcpy(name + 1, entry.names[0], length);
            return;
        }
}

void FontsShutdown()
{
    gStyles.clear();
    gLastStyle = nullptr;
    ++gGeneration;
    for (auto& family : gFaces)
        for (LoadedFace& slot : family) {
            if (slot.face)
                FT_Done_Face(slot.face);
            slot = LoadedFace{};
        }
    if (gFreeType)
        FT_Done_FreeType(gFreeType);
    gFreeType = nullptr;
    gFreeTypeFailed = false;
}
