// Style scraps in their stored layout: a big-endian i16 run count, then 20 bytes a run, read
// and written field by field (the 'styl' resources of help pages and the scrap's 'styl'
// flavour have this layout).  No globals.
#include "BigEndian.h"
#include "Memory.h"
#include "TextEdit.h"

#include <algorithm>
#include <cstring>

namespace {

// Reads and writes style runs directly in a handle's bytes. Access to a stored run goes through
// run_bytes, which answers an empty span for a missing handle or an index out of range, so the
// public calls fail instead of reaching outside the block. Creating and changing a run share
// write_run, which keeps their layouts the same.
constexpr size_t kHeaderBytes = 2;
constexpr size_t kRunBytes = 20;

std::span<UInt8> bytes_of(StScrpHandle scrap)
{
    if (!scrap || !*scrap)
        return {};
    // The span points into the handle's own block, so it must not be used after the handle is
    // resized or disposed of.
    return std::span<UInt8>(reinterpret_cast<UInt8*>(*scrap), size_t(std::max(GetHandleSize(scrap), Size(0))));
}

std::span<UInt8> run_bytes(StScrpHandle scrap, short index)
{
    if (index < 0 || index >= StyleScrapRunCount(scrap))
        return {};
    return bytes_of(scrap).subspan(kHeaderBytes + size_t(index) * kRunBytes, kRunBytes);
}

void write_run(BigEndianWriter& out, const ScrpSTElement& run)
{
    out.s32(run.scrpStartChar);
    out.s16(run.scrpHeight);
    out.s16(run.scrpAscent);
    out.s16(run.scrpFont);
    out.u8(run.scrpFace);
    // A filler byte after the one-byte face, skipped again when reading; it brings the run to 4 +
    // 3 × 2 + 2 + 2 + 6 = 20 bytes.
    out.u8(0);
    out.s16(run.scrpSize);
    out.u16(run.scrpColor.red);
    out.u16(run.scrpColor.green);
    out.u16(run.scrpColor.blue);
}

}  // namespace

short StyleScrapRunCount(StScrpHandle scrap)
{
    std::span<UInt8> bytes = bytes_of(scrap);
    if (bytes.size() < kHeaderBytes)
        return 0;
    BigEndianReader in(bytes);
    long stored = in.s16();
    long held = long((bytes.size() - kHeaderBytes) / kRunBytes);
    // The stored count is limited to the runs the block can hold: 50 bytes hold (50 - 2) / 20 = 2,
    // so a stored 5 answers 2, and a negative count answers 0.
    return short(std::clamp(stored, 0L, held));
}

bool GetStyleScrapRun(StScrpHandle scrap, short index, ScrpSTElement* run)
{
    std::span<UInt8> bytes = run_bytes(scrap, index);
    if (bytes.empty() || !run)
        return false;
    BigEndianReader in(bytes);
    run->scrpStartChar = in.s32();
    run->scrpHeight = in.s16();
    run->scrpAscent = in.s16();
    run->scrpFont = in.s16();
    run->scrpFace = in.u8();
    in.u8();
    run->scrpSize = in.s16();
    run->scrpColor.red = in.u16();
    run->scrpColor.green = in.u16();
    run->scrpColor.blue = in.u16();
    return in.at_end();
}

bool SetStyleScrapRun(StScrpHandle scrap, short index, const ScrpSTElement& run)
{
    std::span<UInt8> bytes = run_bytes(scrap, index);
    // Only a run already counted can be replaced; the count itself stays as it is.
    if (bytes.empty())
        return false;
    BigEndianWriter out;
    write_run(out, run);
    std::memcpy(bytes.data(), out.data().data(), kRunBytes);
    return true;
}

StScrpHandle NewStyleScrap(std::span<const ScrpSTElement> runs)
{
    if (runs.size() > size_t(kTEMaxLength))
        return nullptr;
    BigEndianWriter out;
    out.s16(SInt16(runs.size()));
    for (const ScrpSTElement& run : runs)
        write_run(out, run);
    Handle scrap = nullptr;
    // PtrToHand copies the bytes into a new handle, which the caller then owns.
    if (PtrToHand(out.data().data(), &scrap, Size(out.size())) != noErr)
        return nullptr;
    return scrap;
}
