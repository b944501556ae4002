// The resource-file container of the stand-in: the one codec of its bytes, used by the
// Resource Manager to read and write files and by tools/rescomp to write the program's file.
// The layout is documented in Resources/FORMAT.md.  No globals.
#pragma once

#include "Types.h"

#include <span>
#include <string>
#include <vector>

struct ResourceRecord {
    ResType type = 0;
    SInt16 id = 0;
    UInt8 attributes = 0;  // as stored: the changed bit (resChanged) is never kept
    std::string name;      // Mac Roman, at most 255 bytes
    std::vector<UInt8> data;
};

// Checks every offset and length before it is used.  False for a truncated or corrupt file,
// or one that holds a type and id twice; `records` is then unchanged.
bool DecodeResourceFile(std::span<const UInt8> image, std::vector<ResourceRecord>& records);

// False when the records cannot be stored (a name over 255 bytes, a type and id twice, or
// more data than 32-bit offsets reach).
bool EncodeResourceFile(std::span<const ResourceRecord> records, std::vector<UInt8>& image);
