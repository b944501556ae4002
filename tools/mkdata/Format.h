// Byte and text helpers of mkdata: printf into strings, big- and little-endian field writers,
// and the UTF-8 to Mac Roman conversion of every text the program shows.  Used by all builders.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

std::string strf(const char* format, ...) __attribute__((format(printf, 1, 2)));

void put_u8(std::string& out, int value);
void put_be16(std::string& out, int value);
void put_be32(std::string& out, int32_t value);
void put_le16(std::string& out, int value);
void put_le32(std::string& out, int32_t value);

// The 6-byte header of a binary data file: type, an unused word, version; big-endian as the
// program's own files are, or little-endian.
std::string binary_header(int type, int version);
std::string binary_header_le(int type, int version);

// Mac Roman bytes of a UTF-8 text.  Letters that Mac Roman lacks are written without their
// accent where that is a plain letter (ő → o); any other character makes the result fail.
bool to_mac_roman(std::string_view utf8, std::string* out);

// Reads a whole file; false when it cannot be read.
bool read_file(const std::string& path, std::string* out);

std::string trim(std::string_view text);
