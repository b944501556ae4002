// Decoding the picture formats the stand-in reads (PNG through libpng, JPEG through
// libjpeg-turbo, uncompressed BMP through our own reader) into 32-bit pixels, and wrapping such
// pixels as a PixMap that CopyBits can read.  No globals.  Used by the Picture calls and the
// graphics importer.
#pragma once

#include "QuickDraw.h"

#include <span>
#include <vector>

enum class ImageFormat { unknown, png, jpeg, bmp };

// Pictures larger than this (either side) are refused: a 32-bit pixel map's rows hold at most
// 16383 bytes.
constexpr int kMaxImageSide = 4095;

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<UInt32> pixels;  // 0x00RRGGBB, row after row, top row first
};

// The format the bytes begin with (by their signature).
ImageFormat SniffImageFormat(std::span<const UInt8> bytes);

// Decodes a whole image; false, with `image` emptied, for an unknown format, damaged data or a
// picture over kMaxImageSide.
bool DecodeImage(std::span<const UInt8> bytes, DecodedImage* image);

// A 32-bit direct PixMap over the image's pixels with bounds (0, 0, height, width), valid while
// the image lives and is not resized.
PixMap PixMapOfImage(DecodedImage& image);
