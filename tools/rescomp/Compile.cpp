// Resource headers: TYPE ID ["name"] [attributes] {, then body lines up to a line holding
// only }.  The compilers of the types are listed here.
#include "Compile.h"

#include "Bodies.h"

#include <algorithm>
#include <map>
#include <string>

namespace {

// Packs a word of up to four characters into a type code, first character in the highest byte.
// Shorter words are filled with spaces, so STR gives 'STR ' (0x53545220) and snd gives 'snd ', the
// forms listed in BodyCompilerFor.
ResType type_from_word(Cursor& c)
{
    std::string word = c.word("the resource type");
    if (word.size() > 4)
        c.fail("the resource type '" + word + "' is longer than four characters");
    word.resize(4, ' ');
    // The step through UInt8 keeps a character of 0x80 or above from being sign-extended into the
    // bytes beside it.
    return (ResType(UInt8(word[0])) << 24) | (ResType(UInt8(word[1])) << 16) | (ResType(UInt8(word[2])) << 8) |
           ResType(UInt8(word[3]));
}

// The reverse of type_from_word, in quotes for messages; padding spaces are kept, as in 'STR '.
std::string type_text(ResType type)
{
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8)
        text += char((type >> shift) & 0xFF);
    return "'" + text + "'";
}

// Reads attribute words up to and including the open brace and joins their bits, so order and
// repeats do not matter: "purgeable preload {" gives 32 | 4 = 36. read_header has already checked
// that the line ends with a brace, so the loop has one to find.
UInt8 attributes_of(Cursor& c)
{
    static const std::map<std::string_view, UInt8> kAttributes = {
        {"sysheap", 64}, {"purgeable", 32}, {"locked", 16}, {"protected", 8}, {"preload", 4},
    };
    UInt8 attributes = 0;
    while (!c.take_open_brace()) {
        std::string word = c.word("an attribute or '{'");
        auto found = kAttributes.find(word);
        if (found == kAttributes.end())
            c.fail("unknown attribute '" + word + "'; known: sysheap, purgeable, locked, protected, preload");
        attributes |= found->second;
    }
    return attributes;
}

bool is_close_line(const SourceLine& line)
{
    return line.tokens.size() == 1 && line.tokens[0].kind == Token::close_brace;
}

// Reads the header; the open brace must end the line.
void read_header(Cursor& c, const SourceLine& line, ResourceSource& source, ResourceRecord& record)
{
    if (line.tokens.empty() || line.tokens.back().kind != Token::open_brace)
        c.fail("a resource starts with a line TYPE ID [\"name\"] [attributes] {");
    record.type = source.type = type_from_word(c);
    record.id = source.id = c.int16("the resource id");
    if (c.next_is_string())
        record.name = c.string("the resource name", 255);
    record.attributes = attributes_of(c);
    c.end();
}

// Compiles the resources of one file's lines, one after the other.
void compile_lines(const std::filesystem::path& path, const std::vector<SourceLine>& lines,
                   std::vector<ResourceRecord>& records, std::vector<SourceLocation>& definedAt,
                   Diagnostics& diagnostics)
{
    // The index moves on by whole resources: header, body lines, closing line. `records` and
    // `definedAt` grow together, so the same index in both means the same resource.
    std::string shown = path.string();
    for (size_t at = 0; at < lines.size();) {
        const SourceLine& header = lines[at++];
        ResourceSource source;
        source.file = shown;
        source.folder = path.parent_path();
        source.line = header.number;
        ResourceRecord record;
        bool headerOk = true;
        try {
            Cursor c(shown, header);
            read_header(c, header, source, record);
        } catch (const CompileError& error) {
            diagnostics.add(error);
            headerOk = false;
        }
        // Without an open brace there is no body to pass over, so the next line is tried as a
        // header. With one, the body is still collected below and then dropped; otherwise each of
        // its lines would be reported as a bad header.
        if (!headerOk && header.tokens.back().kind != Token::open_brace)
            continue;
        while (at < lines.size() && !is_close_line(lines[at]))
            source.body.push_back(lines[at++]);
        // With no closing line the body has taken in the rest of the file, so nothing is left to
        // compile.
        if (at == lines.size()) {
            diagnostics.add({shown, header.number, "this resource has no closing '}' line"});
            return;
        }
        ++at;
        if (!headerOk)
            continue;
        // Compiled before the check for duplicates, so errors in a duplicate's body are reported
        // as well. A body with errors does not keep its record out of `records`; the errors show
        // only in `diagnostics`.
        record.data = BodyCompilerFor(source.type)(source, diagnostics);
        // `records` may already hold resources of files compiled earlier, so a clash between two
        // files is found too. The first definition stays and the later one is dropped.
        for (size_t i = 0; i < records.size(); ++i) {
            if (records[i].type == record.type && records[i].id == record.id) {
                diagnostics.add({shown, header.number,
                                 type_text(record.type) + " " + std::to_string(record.id) + " is already defined at " +
                                     definedAt[i].file + ":" + std::to_string(definedAt[i].line)});
                headerOk = false;
                break;
            }
        }
        if (headerOk) {
            records.push_back(std::move(record));
            definedAt.push_back({shown, header.number});
        }
    }
}

}  // namespace

BodyCompiler BodyCompilerFor(ResType type)
{
    static const std::map<ResType, BodyCompiler> kCompilers = {
        {FourCC("STR "), CompileString},       {FourCC("STR#"), CompileStringList},
        {FourCC("TEXT"), CompileText},         {FourCC("styl"), CompileStyles},
        {FourCC("spPm"), CompileShiftedVerse}, {FourCC("FnSp"), CompileFontTable},
        {FourCC("clut"), CompileColorTable},   {FourCC("HypL"), CompileHyperLinks},
        {FourCC("MENU"), CompileMenu},         {FourCC("MBAR"), CompileMenuBar},
        {FourCC("DLOG"), CompileDialog},       {FourCC("DITL"), CompileDialogItems},
        {FourCC("ALRT"), CompileAlert},        {FourCC("CNTL"), CompileControl},
        {FourCC("CURS"), CompileCursor},       {FourCC("crsr"), CompileColorCursor},
        {FourCC("PICT"), CompilePicture},      {FourCC("BigB"), CompilePicture},
        {FourCC("EgPc"), CompilePicture},      {FourCC("snd "), CompileSound},
    };
    auto found = kCompilers.find(type);
    return found != kCompilers.end() ? found->second : CompileRawData;
}

void ReportAtHeader(const ResourceSource& source, Diagnostics& diagnostics, const std::string& message)
{
    // The message continues a sentence that starts with the resource, as in "'DLOG' 128 needs a
    // 'rect' line", so callers pass it without a subject.
    diagnostics.add(
        {source.file, source.line, type_text(source.type) + " " + std::to_string(source.id) + " " + message});
}

void CompileSourceFile(const std::filesystem::path& path, std::vector<ResourceRecord>& records,
                       std::vector<SourceLocation>& definedAt, Diagnostics& diagnostics)
{
    std::string shown = path.string();
    std::vector<SourceLine> lines;
    size_t firstError = diagnostics.errors.size();
    if (!ReadSourceLines(path, shown, lines, diagnostics))
        return;
    compile_lines(path, lines, records, definedAt, diagnostics);
    std::stable_sort(diagnostics.errors.begin() + long(firstError), diagnostics.errors.end(),
                     [](const CompileError& a, const CompileError& b) { return a.line < b.line; });
}
