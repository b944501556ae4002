// Where a run of the real program left its windows: the rectangles it saved in the preferences
// file of its user folders on quitting.
#pragma once

#include "Toolbox/ResourceFile.h"

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

// Window n's saved rectangle (top, left, bottom, right) in the preferences file's record, or
// nothing when the run saved none.
inline std::vector<int> saved_window_rect(const std::filesystem::path& folder, int n)
{
    std::ifstream in(folder / "config" / "vantrel" / "preferences.rsrc", std::ios::binary);
    std::vector<UInt8> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<ResourceRecord> records;
    if (!DecodeResourceFile(bytes, records))
        return {};
    for (const ResourceRecord& record : records) {
        const std::size_t at = std::size_t(8 + 8 * n);
        if (record.type != FourCC("pref") || record.id != 128 || record.data.size() < at + 8)
            continue;
        std::vector<int> rect;
        for (std::size_t offset = at; offset < at + 8; offset += 2)
            rect.push_back(SInt16(record.data[offset] << 8 | record.data[offset + 1]));
        return rect;
    }
    return {};
}
