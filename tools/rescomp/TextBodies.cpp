// Body compilers of the string, text, style, font-table, colour-table, help-link and raw
// types, each writing exactly the layout its reader expects (Resources/FORMAT.md).
#include "Bodies.h"

#include "Toolbox/BigEndian.h"
#include "Toolbox/MacRoman.h"

namespace {

constexpr size_t kTextLimit = 32767;

std::filesystem::path source_file(const ResourceSource& source, Cursor& cursor)
{
    return source.folder / MacRomanToUtf8(cursor.string("a file name", 1024));
}

// The single string of a one-string resource.
std::string only_string(const ResourceSource& source, Diagnostics& diagnostics, size_t maximumLength)
{
    std::vector<std::string> strings;
    ForEachBodyLine(source, diagnostics, [&](Cursor& c) { strings.push_back(c.string("the text", maximumLength)); });
    if (strings.size() != 1)
        ReportAtHeader(source, diagnostics, "needs exactly one string, has " + std::to_string(strings.size()));
    return strings.empty() ? std::string() : strings.front();
}

// An entry index written before an entry: it must follow the previous one; the entries it skips
// are left empty.  Returns the index the entry gets.
long next_index(Cursor& c, long previous, long first)
{
    if (!c.next_is_integer())
        return previous + 1;
    long index = c.integer("the entry number", first, 32767);
    if (index <= previous)
        c.fail("entry " + std::to_string(index) + " comes after entry " + std::to_string(previous));
    return index;
}

void write_color(BigEndianWriter& out, const RGBColor& color)
{
    out.u16(color.red);
    out.u16(color.green);
    out.u16(color.blue);
}

}  // namespace

std::vector<UInt8> CompileString(const ResourceSource& source, Diagnostics& diagnostics)
{
    BigEndianWriter out;
    out.pstring(only_string(source, diagnostics, 255));
    return std::move(out.data());
}

std::vector<UInt8> CompileStringList(const ResourceSource& source, Diagnostics& diagnostics)
{
    std::vector<std::string> entries;
    ForEachBodyLine(source, diagnostics, [&](Cursor& c) {
        long index = next_index(c, long(entries.size()), 1);
        std::string text = c.string("the string", 255);
        entries.resize(size_t(index - 1));
        entries.push_back(text);
    });
    BigEndianWriter out;
    out.s16(SInt16(entries.size()));
    for (const std::string& entry : entries)
        out.pstring(entry);
    return std::move(out.data());
}

std::vector<UInt8> CompileText(const ResourceSource& source, Diagnostics& diagnostics)
{
    std::string text;
    ForEachBodyLine(source, diagnostics, [&](Cursor& c) {
        if (c.take("file"))
            text += ReadTextFileAsMacRoman(source_file(source, c), c.file(), c.line());
        else
            text += c.string("the text", kTextLimit);
        if (text.size() > kTextLimit)
            c.fail("the text grows past " + std::to_string(kTextLimit) + " bytes");
    });
    return std::vector<UInt8>(text.begin(), text.end());
}

// 'styl': i16 run count, then 20-byte runs.
std::vector<UInt8> CompileStyles(const ResourceSource& source, Diagnostics& diagnostics)
{
    BigEndianWriter runs;
    long count = 0, lastStart = -1;
    ForEachBodyLine(source, diagnostics, [&](Cursor& c) {
        if (!c.take("run"))
            c.fail("expected 'run'");
        long start = c.integer("the first character", 0, 0x7FFFFFFF);
        if (start <= lastStart)
            c.fail("runs must start at increasing characters");
        SInt16 height = 0, ascent = 0, font = 0, size = 0;
        Style face = 0;
        RGBColor color{0, 0, 0};
        while (!c.at_end()) {
            if (c.take("height"))
                height = c.int16("the line height");
            else if (c.take("ascent"))
                ascent = c.int16("the ascent");
            else if (c.take("font"))
                font = c.int16("the font number");
            else if (c.take("size"))
                size = c.int16("the size");
            else if (c.take("face"))
                face = c.faces();
            else if (c.take("color"))
                color = c.colour();
            else
                c.fail("unknown run field '" + c.word("a run field") + "'");
        }
        runs.s32(SInt32(start));
        runs.s16(height);
        runs.s16(ascent);
        runs.s16(font);
        runs.u8(face);
        runs.u8(0);
        runs.s16(size);
        write_color(runs, color);
        lastStart = start;
        ++count;
    });
    BigEndianWriter out;
    out.s16(SInt16(count));
    out.bytes(runs.data());
    return std::move(out.data());
}

// 'spPm': every byte of the verse and of its terminating zero raised by one.
std::vector<UInt8> CompileShiftedVerse(const ResourceSource& source, Diagnostics& diagnostics)
{
    std::string verse = only_string(source, diagnostics, 63);
    std::vector<UInt8> out;
    for (char c : verse) {
        if (UInt8(c) == 0xFF || c == 0) {
            ReportAtHeader(source, diagnostics, "a verse cannot hold the bytes 0x00 or 0xFF");
            break;
        }
        out.push_back(UInt8(UInt8(c) + 1));
    }
    out.push_back(1);
    return out;
}

// 'FnSp': 68-byte entries of i16 face, i16 size and a 64-byte length-prefixed name.
std::vector<UInt8> CompileFontTable(const ResourceSource& source, Diagnostics& diagnostics)
{
    struct Entry {
        Style face = 0;
        SInt16 size = 0;
        std::string name;
    };
    std::vector<Entry> entries;
    ForEachBodyLine(source, diagnostics, [&](Cursor& c) {
        long index = next_index(c, long(entries.size()) - 1, 0);
        Entry entry;
        entry.name = c.string("the font name", 63);
        entry.size = SInt16(c.integer("the point size", 1, 32767));
        if (!c.at_end())
            entry.face = c.faces();
        entries.resize(size_t(index));
        entries.push_back(entry);
    });
    BigEndianWriter out;
    for (const Entry& entry : entries) {
        out.s16(entry.face);
        out.s16(entry.size);
        out.pstring(entry.name);
        out.zeros(63 - entry.name.size());
    }
    return std::move(out.data());
}

// 'clut': i32 seed, u16 flags, i16 entry count - 1, then 8-byte entries of value and colour.
std::vector<UInt8> CompileColorTable(const ResourceSource& source, Diagnostics& diagnostics)
{
    BigEndianWriter entries;
    long count = 0;
    ForEachBodyLine(source, diagnostics, [&](Cursor& c) {
        if (count == 256)
            c.fail("a colour table holds at most 256 entries");
        SInt16 value = SInt16(c.integer("the entry's value", 0, 32767));
        RGBColor color = c.colour();
        entries.s16(value);
        write_color(entries, color);
        ++count;
    });
    if (count == 0)
        ReportAtHeader(source, diagnostics, "a colour table needs at least one entry");
    BigEndianWriter out;
    out.s32(0);
    out.u16(0);
    out.s16(SInt16(count - 1));
    out.bytes(entries.data());
    return std::move(out.data());
}

// 'HypL': 82-byte link records.
std::vector<UInt8> CompileHyperLinks(const ResourceSource& source, Diagnostics& diagnostics)
{
    BigEndianWriter out;
    ForEachBodyLine(source, diagnostics, [&](Cursor& c) {
        if (!c.take("link"))
            c.fail("expected 'link'");
        SInt16 start = 0, end = 0, action = 0, file = 0, page = 0;
        Rect spot{0, 0, 0, 0};
        std::string text;
        while (!c.at_end()) {
            if (c.take("start"))
                start = c.int16("the start");
            else if (c.take("end"))
                end = c.int16("the end");
            else if (c.take("action"))
                action = c.int16("the action");
            else if (c.take("file"))
                file = c.int16("the file");
            else if (c.take("page"))
                page = c.int16("the page");
            else if (c.take("rect"))
                spot = c.rect();
            else if (c.take("text"))
                text = c.string("the link text", 63);
            else
                c.fail("unknown link field '" + c.word("a link field") + "'");
        }
        for (SInt16 field : {start, end, action, file, page, spot.top, spot.left, spot.bottom, spot.right})
            out.s16(field);
        out.pstring(text);
        out.zeros(63 - text.size());
    });
    return std::move(out.data());
}

std::vector<UInt8> CompileRawData(const ResourceSource& source, Diagnostics& diagnostics)
{
    BigEndianWriter out;
    ForEachBodyLine(source, diagnostics, [&](Cursor& c) {
        if (c.take("file")) {
            out.bytes(ReadBinaryFile(source_file(source, c), c.file(), c.line()));
        } else if (c.take("int16")) {
            do
                out.s16(c.int16("a 16-bit value"));
            while (!c.at_end());
        } else if (c.take("hex")) {
            std::string digits;
            for (char ch : c.string("hexadecimal bytes", 65535))
                if (ch != ' ')
                    digits += ch;
            if (digits.size() % 2 != 0 || digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
                c.fail("hex data needs pairs of hexadecimal digits");
            for (size_t i = 0; i < digits.size(); i += 2)
                out.u8(UInt8(std::stoi(digits.substr(i, 2), nullptr, 16)));
        } else {
            c.fail("expected 'hex', 'int16' or 'file' for raw data");
        }
    });
    return std::move(out.data());
}
