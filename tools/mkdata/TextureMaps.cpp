// The globes' texture maps (see TextureMaps.h).
#include "TextureMaps.h"

#include "Format.h"
#include "PlanetMaps.h"
#include "Sources.h"

#include "Toolbox/ResourceFile.h"

#include <algorithm>
#include <cmath>
#include <span>

#ifndef MKDATA_PROGRAM_RESOURCES
#error "MKDATA_PROGRAM_RESOURCES names the program's compiled resource file"
#endif

namespace {

constexpr short kFirstTexturePalette = 130;
constexpr int kFirstLevelWidth = 128;  // the map of level 1; each level doubles it

struct GlobeMap {
    const char* stub;
    const char* source;
    // Index into the three texture palettes, so 1 means the colour table with resource number 131.
    int palette;
    bool clouds;      // also written with clouds (cloud digit 1)
    int width_scale;  // 2 for the bodies whose maps are worth twice the columns
};

const GlobeMap kGlobeMaps[] = {
    {"merc", kMercuryMap, 0, false, 1}, {"ven", kVenusMap, 1, true, 1},     {"erth", kEarthPicture, 0, true, 2},
    {"mars", kMarsMap, 0, false, 1},    {"jup", kJupiterMap, 0, false, 1},  {"sat", kSaturnMap, 1, false, 1},
    {"ura", kUranusMap, 2, false, 1},   {"nept", kNeptuneMap, 2, false, 1}, {"plut", kPlutoMap, 0, false, 1},
    {"sun", kSunMap, 0, false, 1},      {"moon", kMoonMap, 0, false, 2},
};

// Saturn's ring map: columns around the rings, rows across them from the outer edge (top) to
// the inner (bottom) of the rings the globes draw; the source profile spans 70000-140000 km.
constexpr int kRingWidth = 64, kRingHeight = 128;
constexpr double kRingInnerKm = 74400, kRingOuterKm = 140500;
constexpr double kProfileInnerKm = 70000, kProfileOuterKm = 140000;
// Ring parts whose opacity, out of 255, is below this become the clear texel 0.
constexpr int kClearBelowOpacity = 64;

UInt32 channel(UInt32 rgb, int shift)
{
    return rgb >> shift & 0xFF;
}

// Rounds and clamps each channel before packing, so a colour brightened past 255 saturates instead
// of spilling into the channel above it.
UInt32 rgb_of(double r, double g, double b)
{
    const auto c = [](double v) { return UInt32(std::clamp(std::lround(v), 0L, 255L)); };
    return c(r) << 16 | c(g) << 8 | c(b);
}

std::vector<UInt8> quantised(const DecodedImage& map, TexelQuantiser& quantiser)
{
    std::vector<UInt8> texels(map.pixels.size());
    std::transform(map.pixels.begin(), map.pixels.end(), texels.begin(), [&](UInt32 p) { return quantiser.texel(p); });
    return texels;
}

// White clouds laid over the surface, as bright as the cloud map is.
DecodedImage clouded(const DecodedImage& surface, const DecodedImage& clouds)
{
    DecodedImage out = surface;
    for (size_t i = 0; i < out.pixels.size(); ++i) {
        // The green channel alone stands for the cloud's brightness. Cloud 0 keeps the surface and
        // 255 gives white; a surface value of 100 under cloud 51 becomes 100 + 155 × 0.2 = 131.
        // Pixels are paired by index, so both maps must have the same size.
        const double c = double(channel(clouds.pixels[i], 8)) / 255.0;
        const UInt32 p = out.pixels[i];
        const auto over = [c](UInt32 v) { return double(v) + (255.0 - double(v)) * c; };
        out.pixels[i] = rgb_of(over(channel(p, 16)), over(channel(p, 8)), over(channel(p, 0)));
    }
    return out;
}

void add_map(DataTree& tree, const std::string& name, const std::vector<UInt8>& texels, int width, int height,
             const TexturePalette& palette, std::vector<std::string> sources, std::string contents, Report& report)
{
    OutputFile file = binary_file("data3/textmaps/" + name + ".pcx", pcx_bytes(texels, width, height, palette));
    file.sources = std::move(sources);
    file.contents = strf("%s, %d x %d texels", contents.c_str(), width, height);
    add_file(tree, file, report);
}

void build_globe_maps(DataTree& tree, const std::array<TexturePalette, 3>& palettes, Report& report)
{
    // One quantiser serves all the bodies that share a palette, so a colour met on one map needs
    // no new search on the next. Each keeps a reference to its palette, which must outlive it.
    std::array<TexelQuantiser, 3> quantisers = {TexelQuantiser(palettes[0]), TexelQuantiser(palettes[1]),
                                                TexelQuantiser(palettes[2])};
    DecodedImage clouds;
    // Without the cloud map no globe map is written at all, whereas a body whose own source fails
    // is skipped below and the others go on.
    if (!read_map_source(tree, kEarthClouds, 256, 128, &clouds, report))
        return;
    for (const GlobeMap& body : kGlobeMaps) {
        DecodedImage source;
        if (!read_map_source(tree, body.source, 256, 128, &source, report))
            continue;
        for (int level = 1; level <= 3; ++level) {
            // The product is taken before the shift: the Earth at level 3 is 128 × 2 << 2 = 1024
            // columns by 512 rows, a body of scale 1 is 512 by 256.
            const int width = kFirstLevelWidth * body.width_scale << (level - 1), height = width / 2;
            // Each level is averaged straight from the source, not from the level before it, so
            // rounding does not build up.
            const DecodedImage map = averaged_map(source, width, height);
            const TexturePalette& palette = palettes[size_t(body.palette)];
            TexelQuantiser& quantiser = quantisers[size_t(body.palette)];
            add_map(tree, strf("%s_0_%d", body.stub, level), quantised(globe_oriented(map), quantiser), width, height,
                    palette, {body.source}, strf("the globe's map, level of detail %d", level), report);
            if (!body.clouds)
                continue;
            // Venus's map is its cloud deck already; the Earth's gets the cloud map over it.
            const bool earth = std::string(body.source) == kEarthPicture;
            // The clouds go on before the map is turned, while both maps still have the source
            // layout, and are first averaged to the surface's size so that their pixels match.
            const DecodedImage with_clouds = earth ? clouded(map, averaged_map(clouds, width, height)) : map;
            std::vector<std::string> sources = {body.source};
            if (earth)
                sources.push_back(kEarthClouds);
            add_map(tree, strf("%s_1_%d", body.stub, level), quantised(globe_oriented(with_clouds), quantiser), width,
                    height, palette, sources, strf("the globe's map with clouds, level of detail %d", level), report);
        }
    }
    DecodedImage night;
    if (!read_map_source(tree, kEarthNightPicture, 1024, 512, &night, report))
        return;
    add_map(tree, "ee_0_3", quantised(globe_oriented(averaged_map(night, 1024, 512)), quantisers[0]), 1024, 512,
            palettes[0], {kEarthNightPicture}, "the hidden picture on Mercury's globe", report);
}

// Samples the ring profile once per row and repeats that texel across all columns, since the rings
// look the same all the way round.
void build_ring_map(DataTree& tree, const TexturePalette& palette, Report& report)
{
    DecodedImage profile;
    std::vector<UInt8> opacity;
    if (!read_map_opacity(tree, kSaturnRings, &profile, &opacity, report))
        return;
    TexelQuantiser quantiser(palette);
    std::vector<UInt8> texels(size_t(kRingWidth * kRingHeight));
    for (int row = 0; row < kRingHeight; ++row) {
        // Distance at the middle of the row, falling from the outer edge: row 0 lies at about
        // 140242 km and row 127 at about 74658 km.
        const double km = kRingOuterKm - (row + 0.5) / kRingHeight * (kRingOuterKm - kRingInnerKm);
        // Row 0 lies beyond the profile's outer end at 140000 km, so the clamp gives it the last
        // column instead of reading past the end.
        const int x = std::clamp(int((km - kProfileInnerKm) / (kProfileOuterKm - kProfileInnerKm) * profile.width), 0,
                                 profile.width - 1);
        const UInt32 p = profile.pixels[size_t(x)];
        const int a = opacity[size_t(x)];
        // Denser ring parts are brighter; the gaps are clear.
        const double gain = (0.45 + 0.55 * a / 255.0) * 255.0 / 140.0;
        // At full opacity the gain is 255 / 140, about 1.82, so a channel of 140 reaches 255 and
        // anything brighter is held there by rgb_of. At opacity 64 the gain is about 1.07.
        const UInt8 texel =
            a < kClearBelowOpacity
                ? 0
                : quantiser.texel(rgb_of(channel(p, 16) * gain, channel(p, 8) * gain, channel(p, 0) * gain));
        std::fill_n(texels.begin() + row * kRingWidth, kRingWidth, texel);
    }
    add_map(tree, "satring", texels, kRingWidth, kRingHeight, palette, {kSaturnRings},
            "Saturn's rings from the outer edge (top) to the inner", report);
}

}  // namespace

// Each table is read as an 8-byte head, with the entry count less one at byte 6, followed by
// 8-byte entries of index, red, green and blue, 16 bits each and high byte first. On failure the
// palettes already read stay filled, so callers must heed the result.
bool read_texture_palettes(const std::string& resource_file, std::array<TexturePalette, 3>* palettes, Report& report)
{
    std::string bytes;
    std::vector<ResourceRecord> records;
    if (!read_file(resource_file, &bytes) ||
        !DecodeResourceFile(std::span<const UInt8>(reinterpret_cast<const UInt8*>(bytes.data()), bytes.size()),
                            records)) {
        report.fail("cannot read the program's resource file " + resource_file);
        return false;
    }
    for (int n = 0; n < 3; ++n) {
        const auto it = std::find_if(records.begin(), records.end(), [n](const ResourceRecord& r) {
            return r.type == FourCC("clut") && r.id == kFirstTexturePalette + n;
        });
        TexturePalette& palette = (*palettes)[size_t(n)];
        // Indices that the table does not list stay black.
        palette.fill(0);
        if (it == records.end() || it->data.size() < 8) {
            report.fail(strf("%s has no colour table %d", resource_file.c_str(), kFirstTexturePalette + n));
            return false;
        }
        const std::vector<UInt8>& d = it->data;
        const auto u16 = [&d](size_t at) { return UInt32(d[at] << 8 | d[at + 1]); };
        // The stored number is one less than the count, so 255 means 256 entries and -1 means
        // none.
        const size_t count = size_t(SInt16(u16(6))) + 1;
        // The second condition stops at the last whole entry, so a table shorter than its count
        // claims is never read past its end.
        for (size_t e = 0; e < count && 8 + 8 * e + 8 <= d.size(); ++e) {
            const size_t at = 8 + 8 * e;
            const UInt32 index = u16(at);
            // Only the high byte of each 16-bit channel is kept, so 0xFFFF becomes 0xFF. An entry
            // with an index above 255 has no place in the palette and is passed over.
            if (index < 256)
                palette[index] = (u16(at + 2) >> 8) << 16 | (u16(at + 4) >> 8) << 8 | u16(at + 6) >> 8;
        }
    }
    return true;
}

UInt8 TexelQuantiser::texel(UInt32 rgb)
{
    // Six bits from each channel make an 18-bit key, which is why the table has 1 << 18 places.
    // The two sizes must change together.
    const size_t key = size_t(rgb >> 18 & 0x3F) << 12 | size_t(rgb >> 10 & 0x3F) << 6 | size_t(rgb >> 2 & 0x3F);
    // This is a reference into the table, so assigning to it in the loop below is what stores the
    // answer. Zero can mark an unknown colour because the search starts at entry 1.
    UInt8& known = nearest_[key];
    if (known)
        return known;
    // The search starts from the centre of the six-bit cell, not from the colour itself: 0x80 to
    // 0x83 all become 0x82. The answer therefore does not depend on which colour of the cell came
    // first.
    const auto centre = [rgb](int shift) { return long(channel(rgb, shift) & 0xFC) | 2; };
    const long r = centre(16), g = centre(8), b = centre(0);
    long best = -1;
    for (int i = 1; i < 255; ++i) {
        const long dr = long(channel(palette_[size_t(i)], 16)) - r, dg = long(channel(palette_[size_t(i)], 8)) - g,
                   db = long(channel(palette_[size_t(i)], 0)) - b;
        // Squared distance with green weighted most and red least. The strict comparison below
        // keeps the lowest index when two entries are equally near.
        const long d = 2 * dr * dr + 4 * dg * dg + 3 * db * db;
        if (best < 0 || d < best) {
            best = d;
            known = UInt8(i);
        }
    }
    return known;
}

DecodedImage globe_oriented(const DecodedImage& map)
{
    // Column u of the globe's map shows west longitude (width - 1 - u) x 360 / width, whose
    // centre the source map holds at column u + 1 + width / 2 (wrapping round).
    DecodedImage out = map;
    const int w = map.width;
    // With 256 columns, column 255 takes source column 384 % 256 = 128, column 0 takes 129 and
    // column 127 wraps round to 0.
    for (int y = 0; y < map.height; ++y)
        for (int u = 0; u < w; ++u)
            out.pixels[size_t(y * w + u)] = map.pixels[size_t(y * w + (u + 1 + w / 2) % w)];
    return out;
}

std::string pcx_bytes(const std::vector<UInt8>& texels, int width, int height, const TexturePalette& palette)
{
    std::string out;
    put_u8(out, 10);  // manufacturer
    put_u8(out, 5);   // version
    put_u8(out, 1);   // run-length encoding
    put_u8(out, 8);   // bits per pixel
    put_le16(out, 0);
    put_le16(out, 0);
    // The picture's bounds are inclusive, so 1024 columns are written as 1023.
    put_le16(out, width - 1);
    put_le16(out, height - 1);
    put_le16(out, 72);
    put_le16(out, 72);
    out.append(48, '\0');  // 16-colour palette
    put_u8(out, 0);        // reserved
    put_u8(out, 1);        // planes
    put_le16(out, width);  // bytes per line: the texels of a row, as the globes read them
    put_le16(out, 1);      // colour palette
    // Fills the header up to its fixed 128 bytes. This counts from the start of the string, so
    // nothing may be put before the header and the texels must come after this step.
    out.append(128 - out.size(), '\0');
    for (int y = 0; y < height; ++y) {
        const UInt8* row = &texels[size_t(y) * size_t(width)];
        for (int x = 0; x < width;) {
            // A run ends with its row, so that each row can be decoded by itself, and at 63, the
            // largest count that the low six bits of a count byte hold.
            int run = 1;
            while (x + run < width && run < 63 && row[x + run] == row[x])
                ++run;
            // A byte with its top two bits set is read as a count, so even a single texel of 0xC0
            // or more needs one: 0xC5 is written C1 C5. Three texels of 0x10 become C3 10, while a
            // single 0x10 stands alone.
            if (run > 1 || row[x] >= 0xC0)
                put_u8(out, 0xC0 | run);
            put_u8(out, row[x]);
            x += run;
        }
    }
    put_u8(out, 12);  // the 256-colour palette follows
    for (UInt32 c : palette) {
        put_u8(out, int(channel(c, 16)));
        put_u8(out, int(channel(c, 8)));
        put_u8(out, int(channel(c, 0)));
    }
    return out;
}

// The palettes come first because every map needs them. The ring map shares palette 1 with
// Saturn's globe and is still tried when the globe maps stop early.
void build_texture_maps(DataTree& tree, Report& report)
{
    std::array<TexturePalette, 3> palettes;
    if (!read_texture_palettes(MKDATA_PROGRAM_RESOURCES, &palettes, report))
        return;
    build_globe_maps(tree, palettes, report);
    build_ring_map(tree, palettes[1], report);
}
