// Field readers for the tests of the binary data files, and a whole-file reader.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// Loads a file unchanged into a string and decodes signed big- or little-endian integers from it;
// offsets must lie inside the string, as nothing checks them.
inline std::string read_all(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline int16_t be16(const std::string& b, size_t at)
{
    // Without uint8_t a negative char would sign-extend and overwrite the other byte.
    return int16_t(uint8_t(b[at]) << 8 | uint8_t(b[at + 1]));
}
inline int16_t le16(const std::string& b, size_t at)
{
    return int16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8);
}
inline int32_t le32(const std::string& b, size_t at)
{
    return int32_t(uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
                   uint32_t(uint8_t(b[at + 3])) << 24);
}
