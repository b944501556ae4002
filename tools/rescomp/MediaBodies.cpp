// Body compilers of pictures ('PICT', 'BigB', 'EgPc': a picture header before the PNG or JPEG file)
// and sounds ('snd ': the WAV file as it is).
#include "Bodies.h"

#include "Toolbox/BigEndian.h"
#include "Toolbox/MacRoman.h"

#include <optional>

namespace {

struct PixelSize {
    long width;
    long height;
};

// Reads the fixed start of a PNG: signature, chunk length (passed over), the IHDR name, width,
// height. The braces below make the two reads happen from left to right, so width is read first,
// as stored.
std::optional<PixelSize> png_size(std::span<const UInt8> bytes)
{
    static const UInt8 kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    BigEndianReader in(bytes);
    for (UInt8 expected : kSignature)
        if (in.u8() != expected)
            return std::nullopt;
    in.u32();
    if (in.u32() != FourCC("IHDR"))
        return std::nullopt;
    PixelSize size{long(in.u32()), long(in.u32())};
    // Checked once after the reads, so a file cut off within the header gives no size.
    return in.ok() ? std::optional<PixelSize>(size) : std::nullopt;
}

// The size from the first frame header (SOF0 to SOF15 but for the DHT, JPG and DAC markers).
std::optional<PixelSize> jpeg_size(std::span<const UInt8> bytes)
{
    BigEndianReader in(bytes);
    if (in.u16() != 0xFFD8)
        return std::nullopt;
    while (in.ok()) {
        if (in.u8() != 0xFF)
            return std::nullopt;
        UInt8 marker = in.u8();
        // These markers stand alone, with no length and no data after them.
        if (marker == 0xFF || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue;
        UInt16 length = in.u16();
        // The length counts its own two bytes; a smaller value would wrap around in the
        // subtraction for the skip below. A segment of length 16 has 14 bytes left to skip.
        if (length < 2)
            return std::nullopt;
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            // A frame header holds the sample precision, then the height, then the width, the
            // other way round from PNG.
            in.u8();
            long height = in.u16();
            long width = in.u16();
            return in.ok() ? std::optional<PixelSize>(PixelSize{width, height}) : std::nullopt;
        }
        in.skip(length - 2u);
    }
    return std::nullopt;
}

// `where` is set only once a file has been read, so callers take an empty one to mean that there
// is nothing to check and the error is already recorded. With two good lines the last file is
// returned, along with an error.
std::vector<UInt8> media_file(const ResourceSource& source, Diagnostics& diagnostics, std::string_view keyword,
                              std::string& where)
{
    std::vector<UInt8> bytes;
    int files = 0;
    ForEachBodyLine(source, diagnostics, [&](Cursor& c) {
        if (!c.take(keyword))
            c.fail("expected '" + std::string(keyword) + "' and a file name");
        std::filesystem::path path = source.folder / MacRomanToUtf8(c.string("the file name", 1024));
        bytes = ReadBinaryFile(path, c.file(), c.line());
        where = path.string();
        ++files;
    });
    if (files != 1)
        ReportAtHeader(source, diagnostics, "needs exactly one '" + std::string(keyword) + "' line");
    return bytes;
}

}  // namespace

std::vector<UInt8> CompilePicture(const ResourceSource& source, Diagnostics& diagnostics)
{
    std::string where;
    std::vector<UInt8> image = media_file(source, diagnostics, "picture", where);
    if (where.empty())
        return {};
    std::optional<PixelSize> size = png_size(image);
    if (!size)
        size = jpeg_size(image);
    // The sides go into signed 16-bit fields below, hence the limit of 32767.
    if (!size || size->width < 1 || size->height < 1 || size->width > 32767 || size->height > 32767) {
        ReportAtHeader(source, diagnostics, where + " is not a PNG or JPEG picture of at most 32767 pixels a side");
        return {};
    }
    BigEndianWriter out;
    // Ten bytes of header: a size word, then top, left, bottom and right. The size word keeps only
    // the low 16 bits: an image of 70000 bytes gives 70010 - 65536 = 4474, so it cannot serve as
    // the length of larger pictures.
    out.u16(UInt16(10 + image.size()));
    out.s16(0);
    out.s16(0);
    out.s16(SInt16(size->height));
    out.s16(SInt16(size->width));
    out.bytes(image);
    return std::move(out.data());
}

std::vector<UInt8> CompileSound(const ResourceSource& source, Diagnostics& diagnostics)
{
    std::string where;
    std::vector<UInt8> wave = media_file(source, diagnostics, "sound", where);
    if (where.empty())
        return {};
    // Checks only the first twelve bytes, "RIFF", a size that is passed over, and "WAVE". A file
    // that fails is still returned, with the error recorded at the header.
    BigEndianReader in(wave);
    UInt32 riff = in.u32();
    in.u32();
    UInt32 format = in.u32();
    if (!in.ok() || riff != FourCC("RIFF") || format != FourCC("WAVE"))
        ReportAtHeader(source, diagnostics, where + " is not a WAV file");
    return wave;
}
