// Data-file headers and byte order, the checks the loaders share, and the end of the program
// when an essential catalogue cannot be read.  Owns the last file report (gLastReport), which
// the end of a start names.
#include "Catalogues/FIO.h"

#include "Catalogues/DamagedFiles.h"
#include "Catalogues/INIT.h"
#include "Catalogues/Requests.h"
#include "Catalogues/STATE.h"
#include "Toolbox/Files.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/GUICOREX_MAIN.h"
#include "WindowSystem/GUICOREX_NUMBERS.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace {

constexpr int kHeaderLine = 80;
// The type sits in bytes 0-1 and the version in bytes 4-5; verify_bin_file reads bytes 2-3 but
// does not look at them.
constexpr long kBinaryHeader = 6;

// One message about an unusable file, kept with its path so that end_for_refused can tell whether
// the report belongs to the file it is ending for.
struct File_report {
    std::string path;
    std::string text;
};
File_report gLastReport;

// The path is cut at 200 characters and the problem at 150; with the 27 fixed characters that
// makes at most 377, so the closing full stop always fits in the 400-byte buffer.
std::string bad_file_text(const char* path, const char* problem)
{
    char text[400];
    std::snprintf(text, sizeof text, "The file %.200s cannot be used: %.150s.", path, problem);
    return text;
}

void end_for_unopened(const char* path)
{
    unable_to_open(path);
    end_for_file(path, unable_to_open_text(path).c_str());
}

}  // namespace

// A failed check closes the stream, so a caller must drop its pointer then; the openers below do
// so by returning null.
long verify_text_file(FILE* file, const char*, long type, long version)
{
    char line[kHeaderLine];
    long file_type = -1;
    long file_version = -1;
    if (freadToEOL(line, kHeaderLine, file) && std::sscanf(line, "%ld %ld", &file_type, &file_version) == 2 &&
        file_type == type && file_version == version)
        return 1;
    std::fclose(file);
    return 0;
}

// The big-endian reading is tried first, and only a type that does not match brings on the swapped
// one. Type 11 stored little-endian as 0B 00 first reads as 2816, so *swap becomes 1 and the
// second reading gives 11. A wrong version alone does not cause a second try. *swap can be 1 on
// failure too, so it has a meaning only with a result of 1.
long verify_bin_file(long fd, const char*, long type, long version, long* swap)
{
    *swap = 0;
    unsigned char header[kBinaryHeader];
    bool complete = readX(fd, header, kBinaryHeader) == kBinaryHeader;
    long file_type = field_i16(header, 0);
    long file_version = field_i16(header + 4, 0);
    if (file_type != type) {
        *swap = 1;
        file_type = field_i16(header, 1);
        file_version = field_i16(header + 4, 1);
    }
    if (complete && file_type == type && file_version == version)
        return 1;
    closeX(fd);
    return 0;
}

FILE* open_reported_text_file(const char* path, long type, long version)
{
    FILE* file = fopenX(path, "r");
    if (!file) {
        unable_to_open(path);
        return nullptr;
    }
    return verify_text_file(file, path, type, version) ? file : nullptr;
}

// A null stream has two causes, told apart by whether the file exists: a missing one was already
// reported by the opener, so only a file that is there is reported for its header.
FILE* open_checked_text_file(const char* path, long type, long version)
{
    FILE* file = open_reported_text_file(path, type, version);
    if (!file && file_existsX(nullptr, nullptr, path))
        report_bad_file(path, kWrongHeader);
    return file;
}

FILE* open_text_file(const char* path, long type, long version)
{
    FILE* file = fopenX(path, "r");
    return file && verify_text_file(file, path, type, version) ? file : nullptr;
}

long open_essential_bin_file(const char* path, long type, long version, long* swap, bool wrong_header_ends)
{
    long fd = openfileX(path, 0, nullptr, FourCC("VTST"));
    if (fd < 0) {
        end_for_unopened(path);
        return -1;
    }
    // On failure verify_bin_file has closed the file number, so nothing is left to close on the
    // ways out below.
    if (verify_bin_file(fd, path, type, version, swap))
        return fd;
    if (wrong_header_ends)
        end_for_bad_file(path, kWrongHeader);
    return -1;
}

FILE* open_essential_text_file(const char* path, long type, long version)
{
    FILE* file = fopenX(path, "r");
    if (!file) {
        end_for_unopened(path);
        return nullptr;
    }
    if (verify_text_file(file, path, type, version))
        return file;
    end_for_bad_file(path, kWrongHeader);
    return nullptr;
}

void end_for_essential(const char* why)
{
    end_for_failure(why);
}

// The build hint is added to a copy of the message, so what goes to the end of the program can be
// longer than what the user saw in the requester.
void end_for_file(const char* path, const char* message)
{
    std::string text = message;
    if (made_by_data_build(path))
        text = text + " " + kRebuildHint;
    end_for_failure(text.c_str());
}

void end_for_bad_file(const char* path, const char* problem)
{
    report_bad_file(path, problem);
    end_for_file(path, bad_file_text(path, problem).c_str());
}

// Only the last report is remembered, and it is matched by the exact path text, so the caller must
// spell the path as the loader did. On a match the loader's own words are used and no second
// requester appears; otherwise the text is made from `problem` and shown here.
void end_for_refused(const char* path, const char* problem)
{
    const std::string text = gLastReport.path == path ? gLastReport.text : bad_file_text(path, problem);
    if (gLastReport.path != path)
        error_requesterX(State, text.c_str(), nullptr, kRequesterOkOnly, win::sky);
    end_for_file(path, text.c_str());
}

long check_text_filetype(const char* path)
{
    FILE* file = fopenX(path, "r");
    if (!file) {
        unable_to_open(path);
        return -1;
    }
    long type = 0;
    long version = 0;
    char line[kHeaderLine];
    // sscanf may have stored a type before it failed on the version: a first line "12 abc" leaves
    // 12 behind, so the type is put back to 0.
    if (!freadToEOL(line, kHeaderLine, file) || std::sscanf(line, "%ld %ld", &type, &version) != 2)
        type = 0;
    std::fclose(file);
    return type;
}

long add_line_to_file(const char* path, const char* line)
{
    FILE* file = fopenX(path, "a");
    if (!file) {
        unable_to_open(path);
        return 0;
    }
    std::fputs(line, file);
    // The line may still be in the stream's buffer until the close, so a write that fails at that
    // point also gives 0.
    return std::fclose(file) == 0 ? 1 : 0;
}

// Bytes 01 02 give 258, or 513 with `swap`; FF FE gives -2, the sign coming from the final
// narrowing to 16 bits.
int16_t field_i16(const unsigned char* p, long swap)
{
    unsigned value = swap ? unsigned(p[0]) | unsigned(p[1]) << 8 : unsigned(p[0]) << 8 | unsigned(p[1]);
    return static_cast<int16_t>(value);
}

// The highest byte is taken first: p[0] normally, p[3] with `swap`. The shifts are done unsigned
// so that a top bit of 1 does not overflow a signed value.
int32_t field_i32(const unsigned char* p, long swap)
{
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value = value << 8 | p[swap ? 3 - i : i];
    return static_cast<int32_t>(value);
}

// The bounds are open and one beyond the 16-bit range because narrowing drops the fraction:
// 32767.9 still becomes 32767, while 32768 is refused. NaN and the infinities fail too.
bool fits_i16(double value)
{
    return std::isfinite(value) && value > -32769.0 && value < 32768.0;
}

bool fits_i32(double value)
{
    return std::isfinite(value) && value > -2147483649.0 && value < 2147483648.0;
}

Line_end read_catalogue_line(char* buffer, int size, FILE* file)
{
    Line_end end = read_text_line(buffer, size, file);
    if (end == kLineTooLong) {
        // Without this the tail of an over-long line would come back as the next line. It stops at
        // the first line-end character, so the line feed of a CR LF pair is left for the next
        // read.
        int c = std::fgetc(file);
        while (c != EOF && c != '\r' && c != '\n')
            c = std::fgetc(file);
    }
    return end;
}

// `text` need not be terminated if it holds `max_chars` characters. Only the characters are
// written; the extra last byte stays as mallocX delivers it. The result is null when there is no
// block.
char* new_text(const char* text, long max_chars, const char* tag, int kind)
{
    size_t length = strnlen(text, size_t(max_chars));
    auto* block = static_cast<char*>(mallocX(long(length) + 1, tag, kind));
    if (block)
        std::memcpy(block, text, length);
    return block;
}

void copy_name(char* field, const char* text, long field_size)
{
    std::snprintf(field, size_t(field_size), "%s", text);
}

// Opened in binary mode so that line ends and odd bytes reach the checks below unchanged. A read
// error ends the loop just as the end of the file does, and what was read until then is returned.
std::optional<std::string> whole_file(const char* path)
{
    FILE* stream = fopenX(path, "rb");
    if (!stream)
        return std::nullopt;
    std::string text;
    char block[4096];
    for (size_t n; (n = std::fread(block, 1, sizeof block, stream)) > 0;)
        text.append(block, n);
    std::fclose(stream);
    return text;
}

bool is_blank(std::string_view text)
{
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

bool is_plain_text(std::string_view text)
{
    return std::none_of(text.begin(), text.end(), [](char c) {
        // Where char is signed, the Mac Roman letters from 0x80 up would be negative and count as
        // control characters without this cast.
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && c != '\t' && c != '\r' && c != '\n') || byte == 0x7F;
    });
}

// The order of the tests decides the answer: a file of blanks is empty rather than of the wrong
// kind, and one with control bytes is damaged whatever its header says.
std::optional<File_problem> text_file_problem(const char* path, long type, long version)
{
    const std::optional<std::string> text = whole_file(path);
    if (!text)
        return File_problem::missing;
    if (is_blank(*text))
        return File_problem::empty;
    if (!is_plain_text(*text))
        return File_problem::damaged;
    if (type != 0 && !text_header_is(*text, type, version))
        return File_problem::wrong_kind;
    return std::nullopt;
}

bool text_header_is(std::string_view text, long type, long version)
{
    const std::string first(text.substr(0, text.find_first_of("\r\n")));
    long file_type = 0, file_version = 0;
    // sscanf stops at a zero byte, so a header followed by one and then other bytes would pass
    // without this test.
    return first.find('\0') == std::string::npos &&
           std::sscanf(first.c_str(), "%ld %ld", &file_type, &file_version) == 2 && file_type == type &&
           file_version == version;
}

void report_bad_file(const char* path, const char* problem)
{
    // Stored before the requester is shown, since the requester uses the stored text and
    // end_for_refused looks here later.
    gLastReport = File_report{path, bad_file_text(path, problem)};
    error_requesterX(State, gLastReport.text.c_str(), nullptr, kRequesterOkOnly, win::sky);
}
