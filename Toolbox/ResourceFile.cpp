// Resource-file container: a 28-byte header, a table of 20-byte entries, a name area of
// length-prefixed names and a data area, all big-endian (Resources/FORMAT.md).
#include "ResourceFile.h"

#include "BigEndian.h"

#include <set>
#include <utility>

namespace {

// Converts between a list of resource records and the bytes of a container file. Decoding checks
// that the table, name and data areas lie inside the image, then reads each table entry against
// those areas into a local list. Encoding fills the three areas in separate writers and joins them
// behind a header once their sizes are known. Both directions refuse two records with the same
// type and id, and both assign the output as their last step, so a failure leaves it as it was.
constexpr UInt32 kMagic = FourCC("VXRF");
constexpr UInt16 kVersion = 1;
constexpr size_t kHeaderSize = 28;
constexpr size_t kEntrySize = 20;
constexpr UInt32 kNoName = 0xFFFFFFFF;
constexpr UInt8 kChangedBit = 0x02;

struct Area {
    UInt64 offset;
    UInt64 length;
};

bool fits(Area area, UInt64 fileSize)
{
    // Subtracting instead of adding cannot wrap. In a 100-byte file, offset 90 with length 20
    // fails because 20 > 10, while an empty area at offset 100 fits.
    return area.offset <= fileSize && area.length <= fileSize - area.offset;
}

bool has_duplicates(std::span<const ResourceRecord> records)
{
    std::set<std::pair<ResType, SInt16>> seen;
    for (const ResourceRecord& record : records)
        if (!seen.emplace(record.type, record.id).second)
            return true;
    return false;
}

bool decode_entry(BigEndianReader& table, std::span<const UInt8> names, std::span<const UInt8> data,
                  ResourceRecord& record)
{
    record.type = table.u32();
    record.id = table.s16();
    // The encoder clears the same bit, so a stored 0x06 comes back as 0x04.
    record.attributes = table.u8() & UInt8(~kChangedBit);
    table.u8();
    UInt32 nameOffset = table.u32();
    UInt32 dataOffset = table.u32();
    UInt32 dataLength = table.u32();
    if (!table.ok())
        return false;
    if (nameOffset != kNoName) {
        // An offset equal to the size is refused too, since even an empty name needs its length
        // byte.
        if (nameOffset >= names.size())
            return false;
        BigEndianReader name(names.subspan(nameOffset));
        record.name = name.pstring();
        if (!name.ok())
            return false;
    }
    // Data offsets count from the start of the data area, not of the file.
    if (!fits(Area{dataOffset, dataLength}, data.size()))
        return false;
    auto bytes = data.subspan(dataOffset, dataLength);
    record.data.assign(bytes.begin(), bytes.end());
    return true;
}

}  // namespace

bool DecodeResourceFile(std::span<const UInt8> image, std::vector<ResourceRecord>& records)
{
    BigEndianReader header(image);
    UInt32 magic = header.u32();
    UInt16 version = header.u16();
    header.u16();
    // Held in 64 bits so that the table length cannot wrap: 0x10000000 entries take 0x140000000
    // bytes.
    UInt64 count = header.u32();
    // Values in braces are evaluated left to right, so the offset is read before the length.
    Area names{header.u32(), header.u32()};
    Area data{header.u32(), header.u32()};
    if (!header.ok() || magic != kMagic || version != kVersion)
        return false;
    Area table{kHeaderSize, count * kEntrySize};
    if (!fits(table, image.size()) || !fits(names, image.size()) || !fits(data, image.size()))
        return false;

    // Allocated only after the table is known to fit, which bounds the count by the image size.
    std::vector<ResourceRecord> decoded(count);
    BigEndianReader entries(image.subspan(table.offset, table.length));
    auto nameBytes = image.subspan(names.offset, names.length);
    auto dataBytes = image.subspan(data.offset, data.length);
    for (ResourceRecord& record : decoded)
        if (!decode_entry(entries, nameBytes, dataBytes, record))
            return false;
    if (has_duplicates(decoded))
        return false;
    records = std::move(decoded);
    return true;
}

bool EncodeResourceFile(std::span<const ResourceRecord> records, std::vector<UInt8>& image)
{
    if (has_duplicates(records))
        return false;
    BigEndianWriter table, names, data;
    for (const ResourceRecord& record : records) {
        if (record.name.size() > 255 || data.size() + record.data.size() > 0xFFFFFFF0u)
            return false;
        table.u32(record.type);
        table.s16(record.id);
        table.u8(record.attributes & UInt8(~kChangedBit));
        table.u8(0);
        if (record.name.empty()) {
            table.u32(kNoName);
        } else {
            // The offset is taken before the name is appended: after "Main" at 0, the next name
            // starts at 5.
            table.u32(UInt32(names.size()));
            names.pstring(record.name);
        }
        table.u32(UInt32(data.size()));
        table.u32(UInt32(record.data.size()));
        data.bytes(record.data);
    }
    // With two entries and 10 bytes of names, the names start at 28 + 40 = 68 and the data at 78.
    UInt64 namesOffset = kHeaderSize + table.size();
    UInt64 dataOffset = namesOffset + names.size();
    // Keeps the 32-bit casts below from losing bits.
    if (dataOffset + data.size() > 0xFFFFFFFFu)
        return false;
    BigEndianWriter file;
    file.u32(kMagic);
    file.u16(kVersion);
    file.u16(0);
    file.u32(UInt32(records.size()));
    file.u32(UInt32(namesOffset));
    file.u32(UInt32(names.size()));
    file.u32(UInt32(dataOffset));
    file.u32(UInt32(data.size()));
    file.bytes(table.data());
    file.bytes(names.data());
    file.bytes(data.data());
    image = std::move(file.data());
    return true;
}
