// Data-file headers and byte order: the header checks of text and binary catalogue files, the
// appending of a line to a text file, the field decoders and checks every loader shares, and
// the end of the program for a catalogue it cannot run without.  Owns the last report of a
// file that cannot be used.  Called by the loaders of the catalogues, the state files and the
// orbit windows, and by the start-up.
#pragma once

#include "Catalogues/DamagedFiles.h"
#include "MacSrc/MYUTILS.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

// What report_bad_file says of a file whose header names another kind of file.
constexpr const char* kWrongHeader = "its header names another kind of file or another version";

// Degrees to the radian, as the program converts the angles of its data files.
constexpr double kDegreesPerRadian = 57.29577951;

// 1 when the first line of the open text file holds `type` and `version` (the file stays open
// after that line); otherwise the file is closed and the result is 0.
long verify_text_file(FILE* file, const char* path, long type, long version);
// 1 when the 6-byte header of the open file number holds `type` and `version` in either byte
// order; *swap becomes 1 for a little-endian file.  Otherwise the file is closed and 0 returned.
long verify_bin_file(long fd, const char* path, long type, long version, long* swap);
// The text catalogue at `path` opened and positioned after its header; null when it is missing
// or of another kind.
FILE* open_text_file(const char* path, long type, long version);
// As open_text_file, but a file that cannot be opened is reported by its path (unable_to_open).
FILE* open_reported_text_file(const char* path, long type, long version);
// As open_reported_text_file, and a file of another kind is reported too (report_bad_file).
FILE* open_checked_text_file(const char* path, long type, long version);
// The catalogues the program cannot run without, opened and positioned after their header (a
// binary one with *swap set for a little-endian file).  A file that cannot be opened is
// reported by its path and ends the program (through cleanup); so does a wrong header of a
// text catalogue, or of a binary one when `wrong_header_ends` is set (else only -1 comes back).
long open_essential_bin_file(const char* path, long type, long version, long* swap, bool wrong_header_ends);
FILE* open_essential_text_file(const char* path, long type, long version);
// Says why the program cannot go on (on standard error) and ends it through cleanup, with
// status 1.
void end_for_essential(const char* why);
// Ends the program for the file at `path`: `message` (shown already) goes to standard error,
// with how to build the data again when the file is one the data build makes; status 1.
void end_for_file(const char* path, const char* message);
// Reports the file with what is wrong with it (report_bad_file) and ends as end_for_file.
void end_for_bad_file(const char* path, const char* problem);
// Ends the program for an essential catalogue its loader refused: the report the loader made of
// the file (or, when it made none, one with `problem`) goes to standard error as end_for_file
// says.
void end_for_refused(const char* path, const char* problem);
// The type of a text file's header, 0 when it holds none, -1 when the file cannot be opened
// (reported).
long check_text_filetype(const char* path);
// Appends `line` (with its own line break) to the text file; 1, or 0 when it cannot be opened
// (reported).
long add_line_to_file(const char* path, const char* line);

// The 16- or 32-bit field at `p` of a file record: big-endian, little-endian when `swap`.
int16_t field_i16(const unsigned char* p, long swap);
int32_t field_i32(const unsigned char* p, long swap);

// Numbers read from a file, checked before they are narrowed to their fields.
bool fits_i16(double value);
bool fits_i32(double value);

// The next line of a text catalogue (blank lines skipped); the rest of an over-long line is
// passed over and the line reported as kLineTooLong.
Line_end read_catalogue_line(char* buffer, int size, FILE* file);
// A new block (allocation `tag`) holding at most `max_chars` characters of `text`.
char* new_text(const char* text, long max_chars, const char* tag, int kind);
// Copies at most field_size - 1 characters of `text` and a terminator into a name field.
void copy_name(char* field, const char* text, long field_size);

// The bytes of the file at the program path (the user's copy first), or none when it cannot be
// opened.
std::optional<std::string> whole_file(const char* path);
// True for a text of nothing but blanks, tabs and line ends (an empty file's among them).
bool is_blank(std::string_view text);
// True for text: no control character but tabs and line ends (Mac Roman letters are text).
bool is_plain_text(std::string_view text);
// True when the first line of the text holds `type` and `version`.
bool text_header_is(std::string_view text, long type, long version);
// What is wrong with the text data file at the program path, or none: missing, empty, of another
// kind (a first line without `type` and `version`; no header is asked for when `type` is 0) or
// damaged (bytes that are no text).
std::optional<File_problem> text_file_problem(const char* path, long type, long version);

// Tells the user (a requester with the OK button) that a data file breaks its format and is
// not used.
void report_bad_file(const char* path, const char* problem);
