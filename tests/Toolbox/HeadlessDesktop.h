// A headless desktop for each test, offscreen worlds to draw into, and pixel readers.
#pragma once

#include "Toolbox/Toolbox.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

// Starts the Toolbox afresh for each test and stops it after. A fixture that overrides SetUp calls
// this one first, and one that overrides TearDown calls this one last, while its windows can still
// be disposed.
class HeadlessDesktop : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(ToolboxStartHeadless(640, 480)); }
    void TearDown() override
    {
        std::string message;
        ToolboxStop(&message);
    }

    // A bad script fails the test, but ASSERT_TRUE leaves only this function, so the caller goes
    // on.
    static void feed(const std::string& lines)
    {
        std::string message;
        ASSERT_TRUE(ToolboxFeedScript(lines, &message)) << message;
    }
};

// An offscreen world made current for the duration of a test block.
struct TestWorld {
    GWorldPtr world = nullptr;
    CGrafPtr savedPort = nullptr;
    GDHandle savedDevice = nullptr;

    TestWorld(short depth, short width, short height)
    {
        Rect bounds{0, 0, height, width};
        GetGWorld(&savedPort, &savedDevice);
        EXPECT_EQ(NewGWorld(&world, depth, &bounds, nullptr, nullptr, 0), noErr);
        SetGWorld(world, nullptr);
    }
    ~TestWorld()
    {
        // The old port comes back before the world is disposed, so the current port is not left
        // pointing at freed memory. Nested worlds must therefore end in reverse order, as scopes
        // do.
        SetGWorld(savedPort, savedDevice);
        DisposeGWorld(world);
    }
    // A copy would dispose the same world twice.
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    PixMap& map() const { return **GetGWorldPixMap(world); }
    long row_bytes() const { return GetPixRowBytes(GetGWorldPixMap(world)); }
    UInt32 pixel(int h, int v) const
    {
        // Rows are stepped by their stored length, which may exceed the visible width. The cast
        // then makes h count pixels: at 16 bits, h = 3 reads bytes 6 and 7. Neither coordinate is
        // range checked.
        const UInt8* row = reinterpret_cast<const UInt8*>(map().baseAddr) + long(v) * row_bytes();
        switch (map().pixelSize) {
        case 8: return row[h];
        case 16: return reinterpret_cast<const UInt16*>(row)[h];
        default: return reinterpret_cast<const UInt32*>(row)[h];
        }
    }
    void set_pixel(int h, int v, UInt32 value)
    {
        UInt8* row = reinterpret_cast<UInt8*>(map().baseAddr) + long(v) * row_bytes();
        switch (map().pixelSize) {
        case 8: row[h] = UInt8(value); break;
        case 16: reinterpret_cast<UInt16*>(row)[h] = UInt16(value); break;
        default: reinterpret_cast<UInt32*>(row)[h] = value; break;
        }
    }
    std::vector<UInt8> bytes() const
    {
        const UInt8* base = reinterpret_cast<const UInt8*>(map().baseAddr);
        // Whole rows are copied, any padding at their ends included.
        long size = row_bytes() * (map().bounds.bottom - map().bounds.top);
        return std::vector<UInt8>(base, base + size);
    }
};

inline Str255* pascal(const char* text, Str255* buffer)
{
    // The length has to fit one byte, so the text may be at most 255 bytes long.
    size_t length = std::strlen(text);
    (*buffer)[0] = UInt8(length);
    std::memcpy(*buffer + 1, text, length);
    return buffer;
}

constexpr UInt32 kWhite32 = 0x00FFFFFF;
constexpr UInt32 kBlack32 = 0x00000000;
