// Big-endian byte streams for the stored layouts of the stand-in (resource files and the
// resource data the managers decode).  The reader checks every read against the end of its
// bytes and stays failed after the first overrun; the writer appends.  No globals.
#pragma once

#include "Types.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class BigEndianReader {
public:
    explicit BigEndianReader(std::span<const UInt8> bytes) : bytes_(bytes) {}

    bool ok() const { return ok_; }
    bool at_end() const { return ok_ && offset_ == bytes_.size(); }
    size_t offset() const { return offset_; }

    UInt8 u8() { return UInt8(take(1)); }
    UInt16 u16() { return UInt16(take(2)); }
    UInt32 u32() { return UInt32(take(4)); }
    SInt16 s16() { return SInt16(u16()); }
    SInt32 s32() { return SInt32(u32()); }

    // A length byte followed by that many bytes.
    std::string pstring()
    {
        size_t length = u8();
        return text(length);
    }

    std::string text(size_t length)
    {
        if (!ok_ || length > bytes_.size() - offset_) {
            ok_ = false;
            return {};
        }
        std::string out(reinterpret_cast<const char*>(bytes_.data() + offset_), length);
        offset_ += length;
        return out;
    }

    void skip(size_t count) { text(count); }

private:
    UInt32 take(size_t width)
    {
        if (!ok_ || width > bytes_.size() - offset_) {
            ok_ = false;
            return 0;
        }
        UInt32 value = 0;
        for (size_t i = 0; i < width; ++i)
            value = (value << 8) | bytes_[offset_ + i];
        offset_ += width;
        return value;
    }

    std::span<const UInt8> bytes_;
    size_t offset_ = 0;
    bool ok_ = true;
};

class BigEndianWriter {
public:
    void u8(UInt8 value) { bytes_.push_back(value); }
    void u16(UInt16 value)
    {
        u8(UInt8(value >> 8));
        u8(UInt8(value));
    }
    void u32(UInt32 value)
    {
        u16(UInt16(value >> 16));
        u16(UInt16(value));
    }
    void s16(SInt16 value) { u16(UInt16(value)); }
    void s32(SInt32 value) { u32(UInt32(value)); }

    // A length byte and the text; the caller keeps texts within 255 bytes.
    void pstring(std::string_view text)
    {
        u8(UInt8(text.size()));
        bytes(text);
    }
    void bytes(std::string_view text) { bytes_.insert(bytes_.end(), text.begin(), text.end()); }
    void bytes(std::span<const UInt8> data) { bytes_.insert(bytes_.end(), data.begin(), data.end()); }
    void zeros(size_t count) { bytes_.insert(bytes_.end(), count, 0); }

    size_t size() const { return bytes_.size(); }
    std::vector<UInt8>& data() { return bytes_; }

private:
    std::vector<UInt8> bytes_;
};
