// Graphics importers: the file's bytes are read and decoded when the importer is made, so a
// file that no decoder reads is refused there.  No globals.
#include "GraphicsImport.h"

#include "ImageDecoding.h"
#include "Pictures.h"
#include "QDOffscreen.h"

#include <fstream>
#include <iterator>
#include <new>
#include <system_error>
#include <vector>

// Turns an image or picture file into decoded pixels held by an importer, then draws them scaled
// into a port. Making an importer reads the file, decodes its bytes and sets the bounds to the
// image's own size. The caller then sets a port, which drawing requires, and may change the
// bounds. The caller owns the importer until CloseComponent deletes it.
struct GraphicsImporter {
    DecodedImage image;
    CGrafPtr port = nullptr;
    GDHandle device = nullptr;
    Rect bounds{};
};

namespace {

constexpr size_t kPictureFileHeaderSize = 512;

OSErr read_file(const FSSpec& file, std::vector<UInt8>* bytes)
{
    std::filesystem::path path;
    OSErr status = FSSpecToPath(file, path);
    if (status != noErr)
        return status;
    std::error_code error;
    auto size = std::filesystem::file_size(path, error);
    if (error)
        return fnfErr;
    // The size is checked before a byte is read, so an oversized file costs no memory; one of
    // exactly 64 MiB still passes.
    if (size > UInt64(kMaxImportFileSize))
        return cantFindHandler;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return fnfErr;
    bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return in.bad() ? ioErr : noErr;
}

// An image file decodes as it is; a picture file after its 512-byte header and picture header.
bool decode_file(std::span<const UInt8> bytes, DecodedImage* image)
{
    if (SniffImageFormat(bytes) != ImageFormat::unknown)
        return DecodeImage(bytes, image);
    // The strict comparison below leaves at least one byte after both headers, so subspan never
    // starts past the end.
    size_t image_at = kPictureFileHeaderSize + size_t(kPictureHeaderSize);
    return bytes.size() > image_at && DecodeImage(bytes.subspan(image_at), image);
}

}  // namespace

OSErr GetGraphicsImporterForFile(const FSSpec* file, GraphicsImportComponent* importer)
{
    if (!file || !importer)
        return paramErr;
    std::vector<UInt8> bytes;
    OSErr status = read_file(*file, &bytes);
    if (status != noErr)
        return status;
    auto* made = new (std::nothrow) GraphicsImporter;
    if (!made)
        return memFullErr;
    // The caller's pointer is written only after decoding succeeds, so on failure it keeps its old
    // value.
    if (!decode_file(bytes, &made->image)) {
        delete made;
        return cantFindHandler;
    }
    made->bounds = Rect{0, 0, short(made->image.height), short(made->image.width)};
    *importer = made;
    return noErr;
}

// Answers from the image, not the bounds field, so GraphicsImportSetBoundsRect does not change the
// result.
ComponentResult GraphicsImportGetNaturalBounds(GraphicsImportComponent importer, Rect* naturalBounds)
{
    if (!importer || !naturalBounds)
        return paramErr;
    *naturalBounds = Rect{0, 0, short(importer->image.height), short(importer->image.width)};
    return noErr;
}

// The importer does not own the port. Null is accepted here, but GraphicsImportDraw then returns
// paramErr.
ComponentResult GraphicsImportSetGWorld(GraphicsImportComponent importer, CGrafPtr port, GDHandle device)
{
    if (!importer)
        return paramErr;
    importer->port = port;
    importer->device = device;
    return noErr;
}

ComponentResult GraphicsImportSetBoundsRect(GraphicsImportComponent importer, const Rect* bounds)
{
    if (!importer || !bounds)
        return paramErr;
    importer->bounds = *bounds;
    return noErr;
}

ComponentResult GraphicsImportDraw(GraphicsImportComponent importer)
{
    if (!importer || !importer->port)
        return paramErr;
    CGrafPtr savedPort;
    GDHandle savedDevice;
    GetGWorld(&savedPort, &savedDevice);
    SetGWorld(importer->port, importer->device);
    // The map points at the importer's own pixels, which drawing leaves unchanged, so one importer
    // can draw repeatedly.
    PixMap source = PixMapOfImage(importer->image);
    CopyBits(&source, GetPortBitMapForCopyBits(importer->port), &source.bounds, &importer->bounds, srcCopy, nullptr);
    SetGWorld(savedPort, savedDevice);
    return noErr;
}

OSErr CloseComponent(GraphicsImportComponent importer)
{
    delete importer;
    return noErr;
}
