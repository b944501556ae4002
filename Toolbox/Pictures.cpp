// Picture calls: the header read big-endian from the handle's bytes, the image decoded on each
// DrawPicture and copied through CopyBits.  No globals.
#include "Pictures.h"

#include "BigEndian.h"
#include "ImageDecoding.h"
#include "Memory.h"
#include "QDPorts.h"
#include "Resources.h"

namespace {

std::span<const UInt8> picture_bytes(PicHandle picture)
{
    return HandleBytes(reinterpret_cast<Handle>(picture));
}

}  // namespace

PicHandle GetPicture(short pictureID)
{
    return reinterpret_cast<PicHandle>(GetResource(FourCC("PICT"), pictureID));
}

void KillPicture(PicHandle picture)
{
    if (picture)
        DisposeHandle(reinterpret_cast<Handle>(picture));
}

Rect* QDGetPictureBounds(PicHandle picture, Rect* frame)
{
    *frame = Rect{0, 0, 0, 0};
    // The header is a 16-bit size, skipped here, and four 16-bit coordinates: 2 + 4 * 2 = 10
    // bytes. The frame is set only if all of them could be read, and otherwise stays empty.
    BigEndianReader in(picture_bytes(picture));
    in.u16();
    Rect read;
    read.top = in.s16();
    read.left = in.s16();
    read.bottom = in.s16();
    read.right = in.s16();
    if (in.ok())
        *frame = read;
    return frame;
}

void DrawPicture(PicHandle picture, const Rect* dstRect)
{
    std::span<const UInt8> bytes = picture_bytes(picture);
    CGrafPtr port = CurrentPort();
    // A handle with the header alone has no image to decode, hence "less than or equal".
    if (!dstRect || !port || bytes.size() <= size_t(kPictureHeaderSize))
        return;
    DecodedImage image;
    if (!DecodeImage(bytes.subspan(kPictureHeaderSize), &image))
        return;
    // Scaling goes from the decoded image's own bounds to dstRect. The frame in the header plays
    // no part in it.
    PixMap source = PixMapOfImage(image);
    CopyBits(&source, GetPortBitMapForCopyBits(port), &source.bounds, dstRect, srcCopy, nullptr);
}
