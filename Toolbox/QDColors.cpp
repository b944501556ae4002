// Colours and pixel values: the standard colour table, nearest-entry search, the cache of
// inverse tables (gInverseCache, a few entries keyed by the tables' colours), conversions
// between RGB colours and the pixels of each depth, and the public colour-table calls.
#include "QDColors.h"

#include "Memory.h"

#include <cstring>
#include <memory>
#include <vector>

namespace {

// Turns colours into pixel values and back, with colour tables as the link for 8-bit maps. A map
// without a table of its own falls back on the standard one, built once. NearestColorIndex
// searches a table entry by entry; InverseTableFor runs that search for every 5-5-5 colour and
// keeps the results in gInverseCache, so later lookups are a single index. Tables made or changed
// here draw their seeds from one shared counter.
struct InverseEntry {
    std::array<RGBColor, 256> colors;
    short highest;
    std::array<UInt8, 32768> inverse;
};

// Entries are held by pointer, so a returned inverse table stays put while the vector shifts,
// until its entry is dropped.
std::vector<std::unique_ptr<InverseEntry>> gInverseCache;
constexpr size_t kInverseCacheSize = 8;
SInt32 gNextSeed = 1024;

UInt16 ramp_level(int step)
{
    static const UInt8 kLevels[10] = {0xEE, 0xDD, 0xBB, 0xAA, 0x88, 0x77, 0x55, 0x44, 0x22, 0x11};
    return UInt16(kLevels[step] * 257);
}

// Compares the colours themselves and not the seed, so a table edited without CTabChanged still
// misses the stale entry.
bool same_colors(const InverseEntry& entry, const ColorTable& table)
{
    if (entry.highest != table.ctSize)
        return false;
    for (int i = 0; i <= table.ctSize; ++i) {
        const RGBColor& a = entry.colors[i];
        const RGBColor& b = table.ctTable[i].rgb;
        if (a.red != b.red || a.green != b.green || a.blue != b.blue)
            return false;
    }
    return true;
}

}  // namespace

void FillStandardColors(ColorTable& table)
{
    table.ctFlags = 0;
    table.ctSize = 255;
    int index = 0;
    for (int r = 5; r >= 0; --r)
        for (int g = 5; g >= 0; --g)
            for (int b = 5; b >= 0; --b) {
                // Black is left out of the cube, which therefore fills entries 0 to 214; the four
                // ramps of ten take 215 to 254.
                if (r == 0 && g == 0 && b == 0)
                    continue;
                table.ctTable[index].rgb = RGBColor{UInt16(r * 0x3333), UInt16(g * 0x3333), UInt16(b * 0x3333)};
                ++index;
            }
    for (int channel = 0; channel < 4; ++channel)
        for (int step = 0; step < 10; ++step) {
            UInt16 level = ramp_level(step);
            RGBColor& c = table.ctTable[index++].rgb;
            c = RGBColor{0, 0, 0};
            if (channel == 0 || channel == 3)
                c.red = level;
            if (channel == 1 || channel == 3)
                c.green = level;
            if (channel == 2 || channel == 3)
                c.blue = level;
        }
    // The index has reached 255 here (215 + 40), the last entry.
    table.ctTable[index].rgb = RGBColor{0, 0, 0};
    for (int i = 0; i < 256; ++i)
        table.ctTable[i].value = short(i);
}

const ColorTable& StandardColorTable()
{
    static const ColorTable table = [] {
        ColorTable t{};
        t.ctSeed = 8;
        FillStandardColors(t);
        return t;
    }();
    return table;
}

const ColorTable& TableOf(const PixMap& map)
{
    if (map.pmTable && *map.pmTable)
        return **map.pmTable;
    return StandardColorTable();
}

bool SameColors(const ColorTable& a, const ColorTable& b)
{
    if (a.ctSize != b.ctSize)
        return false;
    for (int i = 0; i <= a.ctSize && i < 256; ++i)
        if (std::memcmp(&a.ctTable[i].rgb, &b.ctTable[i].rgb, sizeof(RGBColor)) != 0)
            return false;
    return true;
}

UInt8 NearestColorIndex(const ColorTable& table, const RGBColor& color)
{
    int best = 0;
    SInt64 bestDistance = INT64_MAX;
    int highest = table.ctSize < 0 ? 0 : (table.ctSize > 255 ? 255 : table.ctSize);
    for (int i = 0; i <= highest; ++i) {
        const RGBColor& c = table.ctTable[i].rgb;
        // The sums need 64 bits: one channel's difference can be 65535, whose square is
        // 4294836225.
        SInt64 dr = SInt64(c.red) - color.red, dg = SInt64(c.green) - color.green, db = SInt64(c.blue) - color.blue;
        SInt64 distance = dr * dr + dg * dg + db * db;
        // Strictly less, so of equally near entries the lowest index wins.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return UInt8(best);
}

const std::array<UInt8, 32768>& InverseTableFor(const ColorTable& table)
{
    for (size_t i = 0; i < gInverseCache.size(); ++i) {
        if (same_colors(*gInverseCache[i], table)) {
            // A hit trades places with the front entry, which keeps tables in use away from the
            // end, where entries are dropped.
            if (i != 0)
                std::swap(gInverseCache[i], gInverseCache[0]);
            return gInverseCache[0]->inverse;
        }
    }
    auto entry = std::make_unique<InverseEntry>();
    entry->highest = table.ctSize;
    for (int i = 0; i < 256; ++i)
        entry->colors[i] = i <= table.ctSize ? table.ctTable[i].rgb : RGBColor{0, 0, 0};
    // The key is the 0RRRRRGGGGGBBBBB pixel itself. This is up to 256 comparisons for each of
    // 32768 keys, the cost the cache spares.
    for (UInt32 key = 0; key < 32768; ++key)
        entry->inverse[key] = NearestColorIndex(table, ColorFromRGB888(Expand555(UInt16(key))));
    // Dropping the last entry frees its array, so a reference returned for that table earlier must
    // not be kept across calls.
    if (gInverseCache.size() >= kInverseCacheSize)
        gInverseCache.pop_back();
    gInverseCache.insert(gInverseCache.begin(), std::move(entry));
    return gInverseCache[0]->inverse;
}

RGBColor ColorFromPixel(const PixMap& map, UInt32 pixel)
{
    switch (map.pixelSize) {
    case 8: {
        const ColorTable& table = TableOf(map);
        // An index past the table's last entry reads as black.
        return pixel <= UInt32(table.ctSize) ? table.ctTable[pixel].rgb : RGBColor{0, 0, 0};
    }
    case 16: return ColorFromRGB888(Expand555(UInt16(pixel)));
    default: return ColorFromRGB888(pixel & 0x00FFFFFF);
    }
}

CTabHandle NewColorTable(short highestEntry)
{
    auto table = reinterpret_cast<CTabHandle>(NewHandleClear(sizeof(ColorTable)));
    if (!table)
        return nullptr;
    // All 256 standard colours are filled in first, then ctSize is cut down: a highest entry of 15
    // leaves the first 16 in use.
    FillStandardColors(**table);
    (**table).ctSize = highestEntry < 0 ? 0 : (highestEntry > 255 ? 255 : highestEntry);
    (**table).ctSeed = gNextSeed++;
    return table;
}

void DisposeCTable(CTabHandle table)
{
    if (table)
        DisposeHandle(reinterpret_cast<Handle>(table));
}

// To be called after editing a table's colours, so that whoever compares seeds sees a new one.
void CTabChanged(CTabHandle table)
{
    if (table && *table)
        (**table).ctSeed = gNextSeed++;
}
