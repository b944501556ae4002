// Writing 32-bit pictures as PNG files.
#pragma once

#include "Types.h"

#include <string>

// Writes width x height pixels (0x00RRGGBB, row by row) as an 8-bit RGB PNG in a replacing write
// (Files.h), so a failed write leaves any old file; false with a message on failure.
bool WritePNG(const std::string& path, const UInt32* pixels, int width, int height, std::string* message);
// The same picture as the bytes of a PNG file; empty when it cannot be encoded.
std::string EncodePNG(const UInt32* pixels, int width, int height);
