// Small shared routines of the portable core.  No globals.
#include "WindowSystem/MISC_UTL.h"
#include "SkyDisplay/SKY2NITE.h"
#include "WindowSystem/GUICOREX.h"

#include "Catalogues/INIT_MESSAGES.h"
#include "Catalogues/STATE.h"
#include "MacSrc/PREFS_FILE.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/ERRORX.h"
#include "WindowSystem/GUICOREX_CURSORS.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Gathers helpers for copying files, building unused file names, trimming text in place, wrapping
// words and testing points and ranges, plus the greeting of a first start. Most stand alone; the
// file-name functions share name_base, both file copies share copy_blocks, and several text
// trimmers share keep_only. The trimmers write into the caller's buffer, and some also cut the
// text at a fixed length. Two functions keep state between calls: is_point_inside_window remembers
// its bounds, and check_if_first_time remembers that it has run.
constexpr long kCopyBlock = 500;
constexpr size_t kShortText = 20;
constexpr size_t kLongText = 255;
// Exclusive end, so the counters run from 0000 to 0998.
constexpr int kNameCounterEnd = 999;

bool is_letter(char c)
{
    // The cast is needed because the ctype functions are undefined for negative values, which a
    // plain char above 127 can have.
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}
bool is_letter_or_digit(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}
bool is_printable(char c)
{
    return std::isprint(static_cast<unsigned char>(c)) != 0;
}

// Keeps, among the first `limit` characters, those that `keep` accepts.
template <typename Keep>
void keep_only(char* text, size_t limit, Keep keep)
{
    // out never passes in, so the text can be compacted in its own buffer. Whatever lies beyond
    // the limit is cut off, even if keep would accept it.
    size_t out = 0;
    for (size_t in = 0; in < limit && text[in]; ++in)
        if (keep(text[in]))
            text[out++] = text[in];
    text[out] = 0;
}

// Moves blocks with read() and write() until read() gives nothing; false when a write fell short.
template <typename Read, typename Write>
bool copy_blocks(Read read, Write write)
{
    char block[kCopyBlock];
    for (long got = read(block); got > 0; got = read(block))
        if (write(block, got) != got)
            return false;
    return true;
}

// A candidate is taken when it fits the caller's buffer and no file of that name exists.
bool take_if_free(const std::string& name, const char* folder, char* out, long size)
{
    // The comparison leaves room for the terminator: a 12-character name needs a size of at least
    // 13.
    if (long(name.size()) >= size || file_existsX(nullptr, folder, name.c_str()))
        return false;
    std::memcpy(out, name.c_str(), name.size() + 1);
    return true;
}

// The first 50 characters of the name, cut to 20 without blanks, without extension, letters
// and digits only.
std::string name_base(const char* name)
{
    char base[51];
    std::snprintf(base, sizeof base, "%s", name);
    // The extension has to go before the non-alphanumeric characters, since losing the dot would
    // leave its letters in the name. "My Sky.v2.txt" becomes "MySky.v2.txt", then "MySky.v2", then
    // "MySkyv2".
    strip_blanks(base);
    strip_ext(base);
    strip_non_alnum(base);
    return base;
}

std::string every_second_character(const std::string& base)
{
    std::string shortened;
    // Takes characters 0, 2, 4 and so on, at most eight: "Andromeda" gives "Adoea".
    for (size_t i = 0; i < base.size() && shortened.size() < 8; i += 2)
        shortened += base[i];
    return shortened;
}

}  // namespace

long copy_bin_file(const char* from, const char* to)
{
    long source = openfileX(from, 0, nullptr, FourCC("VTST"));
    if (source < 0)
        return 0;
    long copy = openfileX(to, kOpenCreate | kOpenEmpty | kOpenWrite, nullptr, FourCC("VTST"));
    if (copy < 0) {
        closeX(source);
        return 0;
    }
    bool copied = copy_blocks([&](char* block) { return readX(source, block, kCopyBlock); },
                              [&](const char* block, long n) { return writeX(copy, block, n); });
    closeX(source);
    // The result of closing counts too, as a write error may only show up there. On failure the
    // partly written copy stays on disk.
    bool closed = closeX(copy) == noErr;
    return copied && closed ? 1 : 0;
}

// Opens nothing and leaves the long behind the pointer unset, so a caller must not read it.
long OpenDir(const char*, long*)
{
    return 0;
}

long CloseDir(long)
{
    return 1;
}

long copy_text_file(const char* from, const char* to)
{
    if (!file_existsX(nullptr, nullptr, from))
        return 0;
    FILE* source = fopenX(from, "rb");
    if (!source)
        return 0;
    // The target is emptied only once the source is open, so a missing source leaves an existing
    // target as it was.
    FILE* copy = fopenX(to, "wb");
    if (!copy) {
        std::fclose(source);
        return 0;
    }
    bool copied = copy_blocks([&](char* block) { return long(std::fread(block, 1, kCopyBlock, source)); },
                              [&](const char* block, long n) { return long(std::fwrite(block, 1, size_t(n), copy)); });
    // fread gives 0 both at the end of the file and on an error; ferror tells them apart and must
    // be asked before the close.
    bool read_all = !std::ferror(source);
    std::fclose(source);
    bool closed = std::fclose(copy) == 0;
    return copied && read_all && closed ? 1 : 0;
}

long add_extension(char* name, const char* ext)
{
    // A dot anywhere counts as an extension, even one in a folder name. Otherwise the buffer needs
    // room for ext and the terminator.
    if (std::strchr(name, '.'))
        return 0;
    std::strcat(name, ext);
    return 1;
}

char* strip_ext(char* name)
{
    // Only the part from the last dot goes: "a.b.c" becomes "a.b".
    if (char* dot = std::strrchr(name, '.'))
        *dot = 0;
    return name;
}

const char* get_filename_from_path(const char* path)
{
    // Paths use the colon as separator. The result points into the caller's path and is empty when
    // the path ends with a colon.
    const char* colon = std::strrchr(path, ':');
    return colon ? colon + 1 : path;
}

char* dupe_string(const char* text)
{
    if (!text)
        return nullptr;
    size_t length = std::strlen(text);
    // The caller owns the copy, which has room for the terminator and one spare byte.
    auto* copy = static_cast<char*>(mallocX(long(length) + 2, "text", 0));
    if (copy)
        std::memcpy(copy, text, length + 1);
    return copy;
}

long unique_name(const char* name, char* out, const char* ext, const char* folder, long size)
{
    std::string base = name_base(name);
    if (base.empty())
        return 0;
    std::string shortened = every_second_character(base);
    // For "Andromeda" and ".dat" the tries are "Andromed.dat", "Adoea.dat", then "Adoe0000.dat" up
    // to "Adoe0998.dat". out is written only when a name is taken.
    if (take_if_free(base.substr(0, 8) + ext, folder, out, size) || take_if_free(shortened + ext, folder, out, size))
        return 1;
    for (int n = 0; n < kNameCounterEnd; ++n) {
        char counter[8];
        std::snprintf(counter, sizeof counter, "%04d", n);
        if (take_if_free(shortened.substr(0, 4) + counter + ext, folder, out, size))
            return 1;
    }
    return 0;
}

long name_makes_file_name(const char* name)
{
    // Uses the same reduction as unique_name, so a name made only of punctuation is refused here
    // as it would be there.
    return name && !name_base(name).empty() ? 1 : 0;
}

void strip_blanks(char* text)
{
    keep_only(text, kShortText, [](char c) { return c != ' '; });
}

void strip_numbers(char* text)
{
    // Keeps letters only, so blanks and punctuation go along with the digits, and the text is cut
    // at 20 characters.
    keep_only(text, kShortText, is_letter);
}

void strip_non_alnum(char* text)
{
    keep_only(text, kLongText, is_letter_or_digit);
}

void strip_crud(char* text, long max)
{
    // A negative max becomes 0, which empties the text; converted straight to size_t it would turn
    // into a huge limit.
    keep_only(text, max < 0 ? 0 : std::min(size_t(max), kLongText), is_printable);
}

char* strip_char(char* text, char c)
{
    // Cuts the text at the first c and returns the place of the cut, or null when c does not
    // occur.
    char* found = std::strchr(text, c);
    if (found)
        *found = 0;
    return found;
}

void strip_lf(char* text, long max)
{
    // The loop carries on after a replaced line feed, so "a\nb\nc" becomes three terminated pieces
    // in the same buffer.
    for (long i = 0; i < max && text[i]; ++i)
        if (text[i] == '\n')
            text[i] = 0;
}

char* strip_leading_blanks(char* text)
{
    while (*text == ' ')
        ++text;
    // The result points into the caller's text, so it must not be freed by itself; null means
    // nothing but blanks.
    return *text ? text : nullptr;
}

void clean_buff(char* buffer, long n)
{
    // Runs over exactly n bytes and turns zero bytes into blanks too, so n must stop short of a
    // terminator that is to survive.
    for (long i = 0; i < n; ++i)
        if (!is_letter_or_digit(buffer[i]))
            buffer[i] = ' ';
}

std::vector<std::string> wrapped_words(std::string_view text, long width,
                                       const std::function<long(std::string_view)>& measure)
{
    std::vector<std::string> lines;
    std::string line;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view word = text.substr(start, end - start);
        std::string longer = line.empty() ? std::string(word) : line + " " + std::string(word);
        // A word too wide by itself still gets a line of its own, as an empty line accepts
        // anything. With a width of 10 and a measure that counts characters, "the big red sky"
        // gives "the big" and "red sky".
        if (!line.empty() && measure(longer) > width) {
            lines.push_back(line);
            line = std::string(word);
        } else {
            line = std::move(longer);
        }
        start = end + 1;
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

// All four edges count as inside; note the argument order, right and bottom before left and top.
long is_point_in_rect_int(long x, long y, long right, long bottom, long left, long top)
{
    return left <= x && x <= right && top <= y && y <= bottom;
}

long is_point_in_cone(const State_str* state, long x, long y, long z)
{
    // The region tested is a box between the state's three pairs of limits, limits included.
    return state->range_xmin <= x && x <= state->range_xmax && state->range_ymin <= y && y <= state->range_ymax &&
           state->range_zmin <= z && z <= state->range_zmax;
}

long is_point_inside_window(long n, long x, long y, long margin, long flags)
{
    // Kept between calls so that many points can be tested after one lookup. Without flag 1 the
    // bounds of the last refresh apply, whatever n is; the initial ones, ending at -1, contain no
    // point.
    static Rect bounds{0, 0, -1, -1};
    if (flags & 1) {
        Win_specs specs{};
        get_window_specsX(&specs, n, 2);
        // Rect takes top, left, bottom, right: a 640 x 480 window with margin 10 accepts x from
        // -10 to 650 and y from -10 to 490.
        bounds = Rect{short(-margin), short(-margin), short(specs.height + margin), short(specs.width + margin)};
    }
    return is_point_in_rect_int(x, y, bounds.right, bounds.bottom, bounds.left, bounds.top);
}

long is_line_inside_window(long n, long x1, long y1, long x2, long y2, long margin, long flags)
{
    const long first = is_point_inside_window(n, x1, y1, margin, flags);
    const long second = is_point_inside_window(n, x2, y2, margin, flags);
    // With both ends in the rectangle the whole line is inside; a line that crosses the window
    // with its ends outside gives 0.
    return first && second;
}

long ranges_overlap(double a1, double a2, double b1, double b2)
{
    auto inside = [](double v, double low, double high) { return low <= v && v <= high; };
    // Each range must be given low end first. Touching counts, as with 1 to 3 and 3 to 5, and the
    // last two tests catch a second range lying wholly within the first.
    return inside(a1, b1, b2) || inside(a2, b1, b2) || inside(b1, a1, a2) || inside(b2, a1, a2);
}

// The values go in Rect's field order, top, left, bottom, right, which differs from the Toolbox
// SetRect.
void set_rect(Rect* rect, short a, short b, short c, short d)
{
    *rect = Rect{a, b, c, d};
}

void zz(long on)
{
    // Values other than 1 and 0 leave the pointer alone.
    if (on == 1)
        change_pointerX(win::sky, pointer::busy);
    else if (on == 0)
        change_pointerX(win::sky, pointer::arrow);
}

long check_if_first_time(State_str* state)
{
    constexpr const char* kMarkerName = "doot.txt";
    constexpr const char* kMarkerText = "macintosh rulze!";
    constexpr int kGreeting = 230;
    static bool proc_loc = false;
    // Stops a second entry while the windows below are being opened. After a full greeting the
    // flag stays set, so later calls in the same run return 0.
    if (proc_loc)
        return 0;
    proc_loc = true;
    if (file_existsX(Devs[0], Dirs[kDirMisc], kMarkerName) || !gIsFirstTime) {
        proc_loc = false;
        return 0;
    }
    error_requesterX(state, message_line(kGreeting), nullptr, kRequesterOkOnly, win::sky);
    build_startup_controls_window(state, win::startup_controls);
    // Over the splash, which stays up until the user leaves the date and place window.
    open_windowX(state, win::when_where, win::splash, open_flag::centre | 2, nullptr);
    // The path is joined without a separator, so the folder text has to end with one.
    const std::string marker = std::string(Dirs[kDirMisc]) + kMarkerName;
    long file = openfileX(marker.c_str(), kOpenCreate | kOpenEmpty | kOpenWrite, nullptr, FourCC("TEXT"));
    // If the marker cannot be created the function still returns 1, and a later run will not find
    // it.
    if (file >= 0) {
        writeX(file, kMarkerText, long(std::strlen(kMarkerText)));
        closeX(file);
    }
    return 1;
}
