// Builds the bytes of a binary data file in either byte order, field by field.
#pragma once

#include <cstdint>
#include <string>

struct Bytes {
    explicit Bytes(bool little = false) : little_endian(little) {}

    bool little_endian;
    std::string data;

    Bytes& u8(int v)
    {
        data += char(uint8_t(v));
        return *this;
    }
    Bytes& i16(int v)
    {
        uint16_t u = uint16_t(v);
        return little_endian ? u8(u & 0xFF).u8(u >> 8) : u8(u >> 8).u8(u & 0xFF);
    }
    Bytes& i32(long v)
    {
        uint32_t u = uint32_t(v);
        return little_endian ? i16(int(u & 0xFFFF)).i16(int(u >> 16)) : i16(int(u >> 16)).i16(int(u & 0xFFFF));
    }
    Bytes& raw(const std::string& bytes)
    {
        data += bytes;
        return *this;
    }
    // The 6-byte header of the program's binary files.
    Bytes& header(int type, int version) { return i16(type).i16(0).i16(version); }
};
