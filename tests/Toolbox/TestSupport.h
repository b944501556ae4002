// Helpers of the Toolbox tests: the temporary folder of tests/Support, length-prefixed strings
// and whole-file reads and writes.
#pragma once

#include "Support/TempFolder.h"
#include "Toolbox/Types.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

// A length-prefixed copy of a text, for the calls that take one.
struct PString {
    explicit PString(std::string_view text)
    {
        bytes[0] = UInt8(text.size());
        for (size_t i = 0; i < text.size(); ++i)
            bytes[i + 1] = UInt8(text[i]);
    }
    operator ConstStr255Param() const { return bytes; }
    unsigned char bytes[256] = {};
};

inline std::string Text(const unsigned char* pstring)
{
    return std::string(reinterpret_cast<const char*>(pstring + 1), pstring[0]);
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<UInt8>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline void WriteText(const std::filesystem::path& path, std::string_view text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

inline std::vector<UInt8> ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<UInt8>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
