// Line reader, length-prefixed strings, text converters, rnd and byte swapping of the host layer.
// No globals.  Called from every subsystem.
#include "MacSrc/MYUTILS.h"

#include "Toolbox/Events.h"

#include <algorithm>
#include <cstring>

namespace {

// Takes an int so that EOF from fgetc can be passed in directly; it matches neither character.
bool is_line_end(int c)
{
    return c == '\r' || c == '\n';
}

bool is_escape(const char* text, long pos, int delimiter)
{
    // `pos` is the index of the letter, not of the backslash, so position 0 can never be an
    // escape.
    if (pos < 1 || text[pos - 1] != '\\')
        return false;
    return (delimiter == 13 && text[pos] == 'r') || (delimiter == 10 && text[pos] == 'n');
}

void reverse_bytes(void* p, int count)
{
    auto* bytes = static_cast<unsigned char*>(p);
    std::reverse(bytes, bytes + count);
}

}  // namespace

Line_end read_text_line(char* buffer, int size, FILE* file)
{
    // Without room for even the terminator the buffer is left untouched; a size of 1 gives an
    // empty string. Neither case reads from the file.
    if (size < 1)
        return kNoLine;
    buffer[0] = 0;
    if (size < 2)
        return kNoLine;
    int c = std::fgetc(file);
    // Skips blank lines and also the LF of a CR LF pair, whose CR ended the line before.
    while (is_line_end(c))
        c = std::fgetc(file);
    if (c == EOF)
        return kNoLine;
    int stored = 0;
    while (c != EOF && !is_line_end(c)) {
        // Tested only after the loop has ruled out a line end, so a line of exactly size - 1
        // characters still ends normally. With size 4, "abcdef" comes back as "abc" and then
        // "def".
        if (stored == size - 1) {
            // The character that did not fit starts the next line.
            std::ungetc(c, file);
            buffer[stored] = 0;
            return kLineTooLong;
        }
        buffer[stored++] = char(c);
        c = std::fgetc(file);
    }
    buffer[stored] = 0;
    return c == EOF ? kLineAtEof : kLineBreak;
}

char* freadToEOL(char* buffer, int size, FILE* file)
{
    // A line that is too long also returns the buffer, so its remainder arrives as the next line.
    return read_text_line(buffer, size, file) == kNoLine ? nullptr : buffer;
}

StringPtr CopyPstr(ConstStr255Param src, StringPtr dst)
{
    std::memmove(dst, src, size_t(src[0]) + 1);
    return dst;
}

void Copy2Pstr(const char* src, StringPtr dst)
{
    size_t length = strnlen(src, 255);
    std::memmove(dst + 1, src, length);
    // Written after the move, so the text survives when `src` and `dst` are the same buffer.
    dst[0] = static_cast<unsigned char>(length);
}

char* Copy2Cstr(ConstStr255Param src, char* dst)
{
    // Read first, because an in-place conversion overwrites the length byte.
    size_t length = src[0];
    std::memmove(dst, src + 1, length);
    dst[length] = 0;
    return dst;
}

StringPtr CatPstr(ConstStr255Param src, StringPtr dst)
{
    // With 250 characters in `dst` and 10 in `src`, only 5 are added.
    size_t added = std::min<size_t>(src[0], 255u - dst[0]);
    std::memmove(dst + 1 + dst[0], src + 1, added);
    dst[0] = static_cast<unsigned char>(dst[0] + added);
    return dst;
}

StringPtr CatCtoPstr(const char* src, StringPtr dst)
{
    size_t added = strnlen(src, 255u - dst[0]);
    std::memmove(dst + 1 + dst[0], src, added);
    dst[0] = static_cast<unsigned char>(dst[0] + added);
    return dst;
}

long CopyTextFromTo(const char* src, char* dst, long start, int open, int close, long dst_size)
{
    if (dst_size < 1)
        return long(std::strlen(src)) + 1;
    dst[0] = 0;
    long length = long(std::strlen(src));
    long pos = std::max(start, 0L);
    while (pos < length && !(src[pos] == char(open) || is_escape(src, pos, open)))
        ++pos;
    if (pos >= length)
        return length + 1;
    long copied = 0;
    for (++pos; pos < length; ++pos) {
        if (src[pos] == char(close) || is_escape(src, pos, close))
            break;
        // When `dst` is full the scan still goes on to the closing delimiter, so the returned
        // position does not depend on dst_size.
        if (copied < dst_size - 1)
            dst[copied++] = src[pos];
    }
    // A closing escape is recognised at its letter, when its backslash has already been copied;
    // this takes it off again.
    if (copied > 0 && dst[copied - 1] == '\\')
        --copied;
    dst[copied] = 0;
    return pos;
}

void NewlineToCR(char* text)
{
    if (!text)
        return;
    // Works in place because each replacement keeps the length. A CR written here is not turned
    // into a blank, since the index has already moved on.
    for (long i = 0; text[i]; ++i) {
        char c = text[i];
        if (c == '\r')
            text[i] = ' ';
        else if (c == '\n')
            text[i] = '\r';
        else if (i > 0 && text[i - 1] == '\\' && (c == 'r' || c == 'n')) {
            text[i - 1] = ' ';
            text[i] = c == 'r' ? ' ' : '\r';
        }
    }
}

long rnd(UInt16 n)
{
    // The cast maps the signed result of Random to 0 to 65535. For n = 6 the largest product is
    // 393210, and its upper half is 5; even n = 65535 fits 32 bits.
    UInt32 r = UInt16(Random());
    return long((UInt32(n) * r) >> 16);
}

void SwapShort(void* p, long flag)
{
    if (flag)
        reverse_bytes(p, 2);
}

void SwapLong(void* p, long flag)
{
    if (flag)
        reverse_bytes(p, 4);
}

void SwapDouble(void* p, long flag)
{
    if (flag)
        reverse_bytes(p, 8);
}

void SwapByte(void* p, long flag)
{
    if (!flag)
        return;
    auto* byte = static_cast<unsigned char*>(p);
    unsigned char reversed = 0;
    // Bit 0 goes to bit 7 and so on, so 0x06 becomes 0x60.
    for (int bit = 0; bit < 8; ++bit)
        if (*byte & (1u << bit))
            reversed |= static_cast<unsigned char>(0x80u >> bit);
    *byte = reversed;
}
