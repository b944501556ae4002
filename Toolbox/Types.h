// Basic types of the platform stand-in: fixed-width integers, points, rectangles, colours,
// handles, length-prefixed strings and result codes, shared by every Toolbox module and by
// the host layer above it.
#pragma once

#include <cstddef>
#include <cstdint>

using SInt8 = std::int8_t;
using UInt8 = std::uint8_t;
using SInt16 = std::int16_t;
using UInt16 = std::uint16_t;
using SInt32 = std::int32_t;
using UInt32 = std::uint32_t;
using SInt64 = std::int64_t;
using UInt64 = std::uint64_t;
using Boolean = unsigned char;
using OSErr = SInt16;
using OSStatus = SInt32;
using Size = long;
using Ptr = char*;
using Handle = Ptr*;
using ProcPtr = void (*)();
using OSType = UInt32;
using ResType = OSType;
using Byte = UInt8;
using Style = unsigned char;
using StringPtr = unsigned char*;
using ConstStringPtr = const unsigned char*;
using Str255 = unsigned char[256];
using Str63 = unsigned char[64];
using Str31 = unsigned char[32];
using Str15 = unsigned char[16];
using ConstStr255Param = const unsigned char*;

constexpr Boolean kTrue = 1;
constexpr Boolean kFalse = 0;

// Four-character codes, 'abcd' in the order the characters are written.
constexpr OSType FourCC(const char (&code)[5])
{
    return (OSType(UInt8(code[0])) << 24) | (OSType(UInt8(code[1])) << 16) | (OSType(UInt8(code[2])) << 8) |
           OSType(UInt8(code[3]));
}

struct Point {
    short v;
    short h;
};

struct Rect {
    short top;
    short left;
    short bottom;
    short right;
};

struct RGBColor {
    unsigned short red;
    unsigned short green;
    unsigned short blue;
};

// Result codes reported by the stand-in's calls.
enum : OSErr {
    noErr = 0,
    userCanceledErr = -128,
    paramErr = -50,
    memFullErr = -108,
    nilHandleErr = -109,
    memWZErr = -111,
    dirFulErr = -33,
    dskFulErr = -34,
    nsvErr = -35,
    ioErr = -36,
    bdNamErr = -37,
    fnOpnErr = -38,
    eofErr = -39,
    posErr = -40,
    tmfoErr = -42,
    fnfErr = -43,
    wPrErr = -44,
    fLckdErr = -45,
    dupFNErr = -48,
    opWrErr = -49,
    permErr = -54,
    wrPermErr = -61,
    dirNFErr = -120,
    resNotFound = -192,
    resFNotFound = -193,
    addResFailed = -194,
    rmvResFailed = -196,
    resAttrErr = -198,
    mapReadErr = -199,
};
