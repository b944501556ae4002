// What was found of two buffers (gFound: the back buffer's and the spare's, whichever way round
// they are), and the value the copies' source was last painted over wholly with (gPainted).
#include "QDCleanChunks.h"

#include "QDCopyBits.h"
#include "QDPorts.h"
#include "QDRaster.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

const void* gFoundBuffers[2] = {nullptr, nullptr};

namespace {

// A chunk is what the widening takes at once: 16 pixels, 32 bytes of the buffer.
constexpr int kChunk = 16;

struct Found_chunks {
    UInt16 value = 0;
    int width = 0, rows = 0, words = 0;  // of the pixels; words a row
    std::vector<UInt64> clean;           // a bit for each chunk found to be all `value`
    Rect looked{};                       // the pixels a window holds, from the map's top left
};

Found_chunks gFound[2];  // of gFoundBuffers[k]
const PixMap* gPaintedMap = nullptr;
UInt16 gPaintedValue = 0;
int gFinding = -1;  // the record of the map last begun with

int width_of(const PixMap& map)
{
    return map.bounds.right - map.bounds.left;
}

int height_of(const PixMap& map)
{
    return map.bounds.bottom - map.bounds.top;
}

UInt16* row_of(const PixMap& map, int row)
{
    return reinterpret_cast<UInt16*>(map.baseAddr + long(row) * GetPixMapRowBytes(map));
}

int found_for(const void* buffer)
{
    for (int k = 0; k < 2; ++k)
        if (buffer && gFoundBuffers[k] == buffer)
            return k;
    return -1;
}

using Chunk = UInt16 __attribute__((vector_size(2 * kChunk)));

// The row's chunks that are not marked clean painted `value`, a chunk at a time: the drawn chunks
// of a row of sky lie in short runs between clean ones, which cost more to find than to store.
// Only whole chunks are ever found clean: the pixels past the last are always painted.
void paint_unclean(UInt16* row, const UInt64* clean, int words, int width, UInt16 value)
{
    const Chunk chunk = Chunk{} + value;
    const int whole = width / kChunk;
    for (int word = 0; word < words && word * 64 < whole; ++word) {
        const int first = word * 64, inWord = std::min(64, whole - first);
        UInt64 unclean = ~clean[word] & FirstBitsOfWord(inWord);
        for (; unclean != 0; unclean &= unclean - 1)
            std::memcpy(row + (first + std::countr_zero(unclean)) * kChunk, &chunk, sizeof chunk);
    }
    std::fill(row + whole * kChunk, row + width, value);
}

}  // namespace

void ForgetFoundChunks(const void* buffer)
{
    const int k = found_for(buffer);
    if (k < 0)
        return;
    gFoundBuffers[k] = nullptr;
    if (gFinding == k)
        gFinding = -1;
}

void PaintWholeMap(PixMap& map, UInt16 value)
{
    const int k = found_for(map.baseAddr), width = width_of(map), rows = height_of(map);
    const bool found = k >= 0 && gFound[k].value == value && gFound[k].width == width && gFound[k].rows == rows;
    for (int row = 0; row < rows; ++row)
        if (found)
            paint_unclean(row_of(map, row), &gFound[k].clean[size_t(row) * size_t(gFound[k].words)], gFound[k].words,
                          width, value);
        else
            FillPixels(reinterpret_cast<UInt8*>(row_of(map, row)), size_t(width), 2, value);
    ForgetFoundChunks(map.baseAddr);
    gPaintedMap = &map;
    gPaintedValue = value;
}

bool BeginFindingClean(const PixMap& map, const Rect& held)
{
    gFinding = -1;
    if (&map != gPaintedMap || (held.left - map.bounds.left) % (kChunk * 64) != 0)
        return false;
    ForgetFoundChunks(map.baseAddr);
    // The record of a buffer that is neither the map's nor the spare's is the one to take.
    const int k = gFoundBuffers[0] == nullptr ? 0 : 1;
    Found_chunks& found = gFound[k];
    found.value = gPaintedValue;
    found.width = width_of(map);
    found.rows = height_of(map);
    found.words = (found.width / kChunk + 63) / 64;
    found.clean.assign(size_t(found.words) * size_t(found.rows), 0);
    found.looked = held;
    OffsetRect(&found.looked, short(-map.bounds.left), short(-map.bounds.top));
    gFoundBuffers[k] = map.baseAddr;
    gFinding = k;
    return true;
}

bool WidenRowFindingClean(const PixMap& map, int row, UInt32* to, UInt64* shown)
{
    if (gFinding < 0 || gFoundBuffers[gFinding] != map.baseAddr)
        return false;
    Found_chunks& found = gFound[gFinding];
    const int at = found.looked.top + row, left = found.looked.left;
    WidenPixelsFinding(row_of(map, at) + left, to, found.looked.right - left, found.value,
                       &found.clean[size_t(at) * size_t(found.words) + size_t(left / (kChunk * 64))], shown);
    return true;
}

bool FindingClean(const PixMap& map, UInt16* value)
{
    if (gFinding < 0 || gFoundBuffers[gFinding] != map.baseAddr)
        return false;
    *value = gFound[gFinding].value;
    return true;
}
