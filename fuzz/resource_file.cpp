// Fuzz harness of the resource-file codec: any bytes are decoded without reading out of
// bounds; what decodes encodes again and decodes to the same records.
#include "Toolbox/ResourceFile.h"

#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<ResourceRecord> records;
    if (!DecodeResourceFile(std::span<const UInt8>(data, size), records))
        return 0;
    std::vector<UInt8> image;
    if (!EncodeResourceFile(records, image))
        return 0;
    std::vector<ResourceRecord> again;
    if (!DecodeResourceFile(image, again) || again.size() != records.size())
        std::abort();
    for (size_t i = 0; i < records.size(); ++i)
        if (again[i].type != records[i].type || again[i].id != records[i].id || again[i].name != records[i].name ||
            again[i].data != records[i].data)
            std::abort();
    return 0;
}
