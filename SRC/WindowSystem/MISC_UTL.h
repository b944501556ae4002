// Small shared routines of the portable core: copying files, file names and extensions,
// unique short file names in a folder, trimming and filtering texts in place, texts wrapped into
// lines, and point, range and box tests.  No globals.  Called throughout the core.
#pragma once

#include "Toolbox/Types.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct State_str;

// Copies the binary file `from` to `to` (created or replaced, type 'VTST') in blocks of 500
// bytes; 1 when copied, 0 when either file cannot be opened or the copy failed (an existing
// `to` then stays as it was).
long copy_bin_file(const char* from, const char* to);
// Copies the text file `from` to `to` (created or replaced) as it stands, line ends included;
// 1 when copied, 0 when `from` does not exist, either file cannot be opened or the copy failed.
long copy_text_file(const char* from, const char* to);
// The folder look-up pair of the file layer.  This host looks folders up by path only, so
// OpenDir finds none: 0, `out` unchanged; CloseDir does nothing and returns 1.
long OpenDir(const char* path, long* out);
long CloseDir(long ref);

// Appends `ext` when `name` has no dot: 1, else 0 (the name unchanged).
long add_extension(char* name, const char* ext);
// Cuts `name` at its last dot; returns `name`.
char* strip_ext(char* name);
// The part of `path` after its last colon (the whole path when it has none).
const char* get_filename_from_path(const char* path);
// A new copy of the text (tag "text", two bytes longer than the text); null for null.
char* dupe_string(const char* text);
// A file name not yet present in `folder`, made from `name` and `ext`, into `out` (a buffer of
// `size` bytes): 1, or 0 when the name makes none (name_makes_file_name) or every candidate is
// taken or too long (`out` unchanged).
// Candidates: the name's first 8 letters and digits, then every second one of them, then the
// first 4 of those with a counter 0000 to 0998; the name is cut to 20 characters before its
// extension is removed.
long unique_name(const char* name, char* out, const char* ext, const char* folder, long size);
// 1 when unique_name can make a file name of `name`: within its first 20 characters, blanks not
// counted, a letter or a digit stands before its last dot.  A name of dots and signs alone would
// make a hidden file (".sta").
long name_makes_file_name(const char* name);

// The text strippers work in place and keep the text zero-terminated.
// Cuts to 20 characters, then removes every blank.
void strip_blanks(char* text);
// Cuts to 20 characters, then keeps only letters.
void strip_numbers(char* text);
// Keeps only the letters and digits among the first 255 characters.
void strip_non_alnum(char* text);
// Keeps only the printable characters among the first min(max, 255).
void strip_crud(char* text, long max);
// Cuts the text at the first `c`: that position, or null when `c` is not in the text.
char* strip_char(char* text, char c);
// Ends the text at the first line feed among its first `max` characters.
void strip_lf(char* text, long max);
// The first character that is not a blank; null when the text is empty or all blanks.
char* strip_leading_blanks(char* text);
// Replaces each of the first n characters that is not a letter or digit by a blank.
void clean_buff(char* buffer, long n);
// The words of a text (split at blanks) in lines whose `measure` (pixels, characters) stays
// within `width`; a word wider than that stands alone on its line.
std::vector<std::string> wrapped_words(std::string_view text, long width,
                                       const std::function<long(std::string_view)>& measure);

// 1 when left <= x <= right and top <= y <= bottom.
long is_point_in_rect_int(long x, long y, long right, long bottom, long left, long top);
// 1 when the point lies in the state's view-cone box (range_xmin .. range_zmax), bounds included.
long is_point_in_cone(const State_str* state, long x, long y, long z);
// 1 when (x, y) lies within the bounds kept by the last call with flag 1.  A call with flag 1
// first takes window n's client area (get_window_specsX) widened by `margin` pixels on every
// side.  Drawing loops call it once with flag 1, then for each point.
long is_point_inside_window(long n, long x, long y, long margin, long flags);
// 1 when both end points pass is_point_inside_window with the same flags.
long is_line_inside_window(long n, long x1, long y1, long x2, long y2, long margin, long flags);
// 1 when the closed ranges [a1, a2] and [b1, b2] overlap: an end of one lies in the other.
long ranges_overlap(double a1, double a2, double b1, double b2);
// Stores a, b, c, d into the rectangle in this order (top, left, bottom, right).
void set_rect(Rect* rect, short a, short b, short c, short d);

// 1 shows the busy pointer, 0 the arrow; any other value leaves the pointer as it is.
void zz(long on);
// The first-run greeting: on the first run (no marker file in the program's misc folder and a
// preferences file that had to be made) shows the welcome message and writes the marker; 1 then,
// else 0.  Acts once per run.
long check_if_first_time(State_str* state);
