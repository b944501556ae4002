// The SETI@home layer (see SETIHOME.h).  Owns the slit, the label, the history and gLoaded.
#include "ToolWindows/SETIHOME.h"

#include "Astronomy/Angles.h"
#include "Astronomy/Projection.h"
#include "Catalogues/INIT.h"
#include "Catalogues/STATE.h"
#include "MacSrc/GRAPHICS.h"
#include "MacSrc/MYUTILS.h"
#include "MacSrc/PREFS.h"
#include "SkyDisplay/STARWIN.h"
#include "SkyDisplay/ViewGeometry.h"
#include "ToolWindows/SETIHOME_VALUES.h"
#include "Toolbox/Resources.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/COMPLIBX_FONTS.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

// Loads a slit position from the client's state file and draws it, with earlier positions, on the
// sky chart. The first display calls setiAtHome_load, which reads hours and degrees, converts the
// globals to radians, puts the start at the front of the history, adds the log's positions behind
// it and saves if the history changed. Drawing then works from the globals until setiAtHome_forget
// clears them. While no state file opens, gLoaded stays 0 and each display tries again. The two
// history vectors are parallel: entry i of both makes one position.
float gStartRA = 0, gStartDec = 0;
float gEndRA = 0, gEndDec = 0;
float gCenterRA = 0, gCenterDec = 0;
std::string gLabel;
// Despite the name, load enters slit starts here, in radians, not centres. The newest start is put
// at entry 0, and positions from the log go to the end.
std::vector<float> gPreviousCenterRA;
std::vector<float> gPreviousCenterDec;
std::int16_t gLoaded = 0;

namespace {

constexpr int kLineSize = 60;
constexpr int kStateLines = 30;  // only the first lines of the state file are looked at
constexpr int kLongKey = 8;
constexpr int kShortKey = 6;
constexpr double kDiamondField = 0.3490658504176445;   // 20 degrees
constexpr double kCircleSlit = 0.0034906585041764447;  // 0.2 degrees
constexpr long kDiamondSize = 10;
constexpr long kLabelDx = 25, kLabelDy = 6;
constexpr long kLabelFont = 17;
constexpr long kEarlierDiameter = 3;
constexpr long kCircleByDiameter = 8, kOutlineOnly = 2;
constexpr long kFancyFrom = 50, kFancyTo = 10;

std::string string_312(short item)
{
    // This is a Pascal string: byte 0 holds the length and the characters follow from byte 1.
    Str255 text{};
    GetIndString(text, kSetiStrings, item);
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

// A colon path of list 312 joined to a host folder ending in "/"; empty without a folder or name.
std::string joined(const std::string& folder, short item)
{
    std::string name = string_312(item);
    if (folder.empty() || name.empty())
        return {};
    // Colons separate folders in classic Mac paths: with folder "/u/" the name "a:b" gives
    // "/u/a/b".
    std::replace(name.begin(), name.end(), ':', '/');
    return folder + name;
}

std::string user_folder()
{
    const char* folder = user_folderX();
    return folder && folder[0] ? std::string(folder) + "/" : std::string();
}

// The folder that holds the user's folder, ending in "/".
std::string folder_above(const std::string& user)
{
    if (user.empty())
        return {};
    // The first parent_path only strips the trailing slash: "/a/b/" becomes "/a/b", then "/a", and
    // is returned as "/a/". For "/b/" the result is the root, which already ends in a slash and
    // gets no second one.
    const std::filesystem::path above = std::filesystem::path(user).parent_path().parent_path();
    return above == above.root_path() ? above.string() : above.string() + "/";
}

// The client's state file: the user's folder with string 1, then with string 9, the root of the
// file system with string 10, the folder above the user's folder with string 11.
std::FILE* open_state_file()
{
    const std::string user = user_folder();
    const std::string places[] = {joined(user, seti_string::state_file), joined(user, seti_string::state_file_2),
                                  joined("/", seti_string::state_file_root),
                                  joined(folder_above(user), seti_string::state_file_above)};
    // The first place that opens wins, and the caller closes the file. Without a user folder three
    // of the four paths are empty, so at most the root one is tried.
    for (const std::string& place : places)
        if (!place.empty())
            if (std::FILE* file = fopenX(place.c_str(), "r"))
                return file;
    return nullptr;
}

// A key longer than count matters only up to there. In a shorter key the terminator is compared
// too, so the line must then equal the key.
bool starts_with_key(const char* line, const std::string& key, int count)
{
    return std::strncmp(line, key.c_str(), size_t(count)) == 0;
}

// The number that begins at `text`; none for a missing place or a value that is not a finite
// float.
std::optional<float> number_at(const char* text)
{
    if (!text)
        return std::nullopt;
    // strtod stops at the first character that does not belong to the number and gives 0 where no
    // number begins, so such text counts as a found 0. The test comes after the narrowing to
    // float, which turns away values such as 1e39 that only a double can hold.
    const double value = std::strtod(text, nullptr);
    const float single = float(value);
    if (!std::isfinite(single))
        return std::nullopt;
    return single;
}

void take(float* value, std::optional<float> found)
{
    if (found)
        *value = *found;
}

// Of the first 30 lines, the first key each line begins with gives its value; values that no
// line gives keep what they held.
void read_state_file(std::FILE* file)
{
    const std::string start_ra = string_312(seti_string::start_ra_key);
    const std::string start_dec = string_312(seti_string::start_dec_key);
    const std::string end_ra = string_312(seti_string::end_ra_key);
    const std::string end_dec = string_312(seti_string::end_dec_key);
    char line[kLineSize];
    // The globals receive the file's hours and degrees here; slit_to_radians must follow before
    // anything is projected.
    for (int n = 0; n < kStateLines && ReadLine(line, kLineSize, file); ++n) {
        if (starts_with_key(line, start_ra, kLongKey))
            take(&gStartRA, setiAtHome_getValue(line));
        else if (starts_with_key(line, start_dec, kLongKey))
            take(&gStartDec, setiAtHome_getValue(line));
        else if (starts_with_key(line, end_ra, kShortKey))
            take(&gEndRA, setiAtHome_getValue(line));
        else if (starts_with_key(line, end_dec, kShortKey))
            take(&gEndDec, setiAtHome_getValue(line));
    }
}

// A value times 1000, truncated toward zero: positions that agree to this are the same.
std::int32_t thousandths(double value)
{
    // 12.3456 gives 12345. How close two positions must be depends on the unit passed in: hours
    // and degrees in merge_log, radians in enter_current_start.
    return truncated_pixel<std::int32_t>(value * 1000);
}

struct Mark {
    std::int32_t ra, dec;
    bool operator==(const Mark&) const = default;
};

float ra_radians(double hours)
{
    // An hour is 15 degrees, so 6 hours give 90 degrees, or 1.5708 radians.
    return float(hours * 15 / Deg_per_rad);
}

float dec_radians(double degrees)
{
    return float(degrees / Deg_per_rad);
}

// The midpoint of the slit's right ascensions, the short way round across 0 hours.
float mid_ra(float start, float end)
{
    // In hours, 23 and 2 average to 12.5, on the far side of the sky. They differ by more than 12,
    // so half a turn is added, giving 24.5, and the wrap brings that to 0.5.
    float mid = (start + end) * 0.5f;
    if (std::fabs(end - start) > float(Pi))
        mid += float(Pi);
    if (mid >= float(Two_pi))
        mid -= float(Two_pi);
    return mid;
}

// Converts the globals in place, so it must run once for each read of the state file: a second run
// would scale radians again. The centres come last because mid_ra expects radians.
void slit_to_radians()
{
    gStartRA = ra_radians(gStartRA);
    gEndRA = ra_radians(gEndRA);
    gStartDec = dec_radians(gStartDec);
    gEndDec = dec_radians(gEndDec);
    gCenterRA = mid_ra(gStartRA, gEndRA);
    gCenterDec = (gStartDec + gEndDec) * 0.5f;
}

// The current start at the front of the history, unless entry 0 holds it already; true when
// entered.
bool enter_current_start()
{
    // Only entry 0 is compared, so a return to an older position enters it again. Both sides are
    // in radians, where a thousandth is about 0.057 degrees.
    if (!gPreviousCenterRA.empty() && Mark{thousandths(gStartRA), thousandths(gStartDec)} ==
                                          Mark{thousandths(gPreviousCenterRA[0]), thousandths(gPreviousCenterDec[0])})
        return false;
    // Both vectors take the new entry at the same place, which keeps their indices paired.
    gPreviousCenterRA.insert(gPreviousCenterRA.begin(), gStartRA);
    gPreviousCenterDec.insert(gPreviousCenterDec.begin(), gStartDec);
    return true;
}

bool in_history(float ra, float dec)
{
    // Exact equality serves here because the same hours and degrees convert to the same floats
    // each time; a position that differs in the last bit counts as new.
    for (size_t i = 0; i < gPreviousCenterRA.size(); ++i)
        if (gPreviousCenterRA[i] == ra && gPreviousCenterDec[i] == dec)
            return true;
    return false;
}

// Every position line of the log, unless it is the current slit (`current`: its start in
// thousandths of hours and degrees) or a position the history holds exactly, is appended;
// true when any was.
bool merge_log(std::FILE* log, Mark current)
{
    const std::string key = string_312(seti_string::log_key);
    bool appended = false;
    char line[kLineSize];
    while (ReadLine(line, kLineSize, log)) {
        // Leading spaces are skipped for the key test only; the values are found by the '>' and
        // ',' of the whole line.
        const char* text = line + std::strspn(line, " ");
        if (!starts_with_key(text, key, kLongKey))
            continue;
        const std::optional<float> hours = setiAtHome_getValue1(line);
        const std::optional<float> degrees = setiAtHome_getValue2(line);
        // This comparison needs hours and degrees, the units of `current`, so it comes before the
        // conversion.
        if (!hours || !degrees || Mark{thousandths(*hours), thousandths(*degrees)} == current)
            continue;
        const float ra = ra_radians(*hours), dec = dec_radians(*degrees);
        if (in_history(ra, dec))
            continue;
        // Appending leaves entry 0 to the current start. in_history also sees what this loop has
        // added, so a position repeated in the log enters once.
        gPreviousCenterRA.push_back(ra);
        gPreviousCenterDec.push_back(dec);
        appended = true;
    }
    return appended;
}

bool project(State_str* state, float ra, float dec, std::int32_t* x, std::int32_t* y)
{
    get_screen_coords(state, ra, dec, x, y);
    // One coordinate equal to Not_on_screen is enough to reject the point; callers must not draw
    // at x and y after a false result.
    return *x != Not_on_screen && *y != Not_on_screen;
}

void use_colour(long surface, int colour)
{
    set_rgbX(surface, &gThePreferences.colors[size_t(colour)], nullptr);
}

bool option_on(int option)
{
    return gThePreferences.seti_options[size_t(option)] != 0;
}

void draw_label(long surface, std::int32_t x, std::int32_t y)
{
    if (!gLabel.empty())
        put_textX(surface, gLabel.c_str(), x + kLabelDx, y + kLabelDy, -1, -1, kLabelFont, 0);
}

void draw_marks_of_slit(State_str* state, long surface)
{
    std::int32_t x = 0, y = 0;
    // The centre decides for the whole group: when it is off the screen, slit, label and diamond
    // are all left out.
    if (!project(state, gCenterRA, gCenterDec, &x, &y))
        return;
    use_colour(surface, kSetiSlitColor);
    setiAtHome_drawSlit(state, surface, -1);
    use_colour(surface, kSetiMarkerColor);
    draw_label(surface, x, y);
    // A field 30 degrees wide gets the diamond, one of 10 degrees does not.
    if (state->field_of_view > kDiamondField)
        draw_diamond(surface, x, y, kDiamondSize, -1, 0);
}

// Entry 0, the current start, is drawn as the slit, never here.
void draw_earlier_positions(State_str* state, long surface)
{
    for (size_t i = 1; i < gPreviousCenterRA.size(); ++i) {
        std::int32_t x = 0, y = 0;
        if (!project(state, gPreviousCenterRA[i], gPreviousCenterDec[i], &x, &y))
            continue;
        use_colour(surface, kSetiSlitColor);
        draw_circleX(surface, x, y, kEarlierDiameter, -1, 0, kCircleByDiameter | kOutlineOnly, 1);
        use_colour(surface, kSetiMarkerColor);
        if (state->field_of_view > kDiamondField)
            draw_diamond(surface, x, y, kDiamondSize, -1, 0);
    }
}

}  // namespace

bool ReadLine(char* buffer, int size, std::FILE* stream)
{
    int c = std::fgetc(stream);
    // End of file counts only before the first character, so an empty line returns true with an
    // empty buffer, and a last line without a line end is still delivered.
    if (c == EOF) {
        buffer[0] = 0;
        return false;
    }
    int stored = 0;
    while (c != EOF && c != '\n' && c != '\r' && stored < size - 1) {
        buffer[stored++] = char(c);
        c = std::fgetc(stream);
    }
    if (c == '\r') {
        // A line feed after a carriage return belongs to the same line end and is swallowed; any
        // other character starts the next line and is pushed back.
        const int next = std::fgetc(stream);
        if (next != '\n' && next != EOF)
            std::ungetc(next, stream);
    }
    buffer[stored] = 0;
    return true;
}

std::optional<float> setiAtHome_getValue(const char* line)
{
    // The last '=' counts, so "a=b=2.5" gives 2.5.
    const char* equals = std::strrchr(line, '=');
    return number_at(equals ? equals + 1 : nullptr);
}

std::optional<float> setiAtHome_getValue1(const char* line)
{
    const char* bracket = std::strchr(line, '>');
    return number_at(bracket ? bracket + 1 : nullptr);
}

std::optional<float> setiAtHome_getValue2(const char* line)
{
    const char* comma = std::strchr(line, ',');
    // Skips the comma and one character after it: in "> 12.5, -3.25" the number begins at the
    // minus sign. Checking comma[1] keeps comma + 2 from passing the terminator.
    return number_at(comma && comma[1] ? comma + 2 : nullptr);
}

std::int16_t setiAtHome_load(State_str*)
{
    if (gLabel.empty())
        gLabel = string_312(seti_string::label);
    LoadSETISavedValues();
    std::FILE* state_file = open_state_file();
    if (!state_file)
        return 0;
    read_state_file(state_file);
    std::fclose(state_file);
    gLoaded = 1;
    // Taken before slit_to_radians, while the globals still hold the units that merge_log compares
    // in.
    const Mark current{thousandths(gStartRA), thousandths(gStartDec)};
    slit_to_radians();
    bool changed = enter_current_start();
    const std::string log_path = joined(user_folder(), seti_string::log_file);
    if (std::FILE* log = log_path.empty() ? nullptr : fopenX(log_path.c_str(), "r")) {
        // merge_log stands first on purpose: behind `changed ||` it would be skipped whenever the
        // start had just been entered.
        changed = merge_log(log, current) || changed;
        std::fclose(log);
    }
    if (changed)
        SaveSETISavedValues();
    return gLoaded;
}

void setiAtHome_display(State_str* state, long surface)
{
    if (!gLoaded && !setiAtHome_load(state))
        return;
    // A start of exactly 0, 0 is treated as no slit, and nothing is drawn for it.
    if (option_on(kSetiShowCurrent) && (gStartRA != 0 || gStartDec != 0))
        draw_marks_of_slit(state, surface);
    if (option_on(kSetiShowPrevious))
        draw_earlier_positions(state, surface);
}

void setiAtHome_drawSlit(State_str* state, long surface, long colour)
{
    std::int32_t x[4] = {}, y[4] = {};
    // The corners run round the rectangle, so each one joins the next and corner 3 closes back to
    // corner 0.
    const bool shown[4] = {
        project(state, gEndRA, gStartDec, &x[0], &y[0]), project(state, gEndRA, gEndDec, &x[1], &y[1]),
        project(state, gStartRA, gEndDec, &x[2], &y[2]), project(state, gStartRA, gStartDec, &x[3], &y[3])};
    // At least one corner at the start's right ascension must be on the screen, or nothing is
    // drawn.
    if (!shown[2] && !shown[3])
        return;
    if (gStartRA == gEndRA) {
        // Equal right ascensions leave no rectangle, so a circle 0.2 degrees across stands for it.
        // In a 10-degree field on a window 820 wide, 0.02 * 820 = 16.4 gives a diameter of 16. The
        // field of view must not be 0.
        const long diameter =
            truncated_pixel<long>(float(kCircleSlit / state->field_of_view) * float(state->display.win_width));
        draw_circleX(surface, x[0], y[0], diameter, colour, 0, kCircleByDiameter | kOutlineOnly, 1);
        return;
    }
    for (int from = 0; from < 4; ++from) {
        const int to = (from + 1) % 4;
        // A side needs both its ends on the screen, so an off-screen marker value never becomes a
        // line's end.
        if (shown[from] && shown[to])
            draw_lineX(surface, x[from], y[from], x[to], y[to], colour, 0);
    }
}

void setiAtHome_forget()
{
    // Returns everything to its state before the first load; the emptied label makes the next load
    // fetch its text again.
    gStartRA = gStartDec = gEndRA = gEndDec = gCenterRA = gCenterDec = 0;
    gLabel.clear();
    gPreviousCenterRA.clear();
    gPreviousCenterDec.clear();
    gLoaded = 0;
}

void setiAtHome_fancyDisplay(State_str* state, long surface)
{
    if (!gLoaded && !setiAtHome_load(state))
        return;
    // The view turns to the slit's start before anything is projected, since screen places depend
    // on it. The state is settled and the chart redrawn only when set_lookangle returns true, and
    // before the marks, which would otherwise be painted over.
    if (set_lookangle(state, gStartRA, gStartDec, state->field_of_view)) {
        consistify_state(state);
        refresh_display(state);
    }
    std::int32_t x = 0, y = 0;
    if (!project(state, gCenterRA, gCenterDec, &x, &y))
        return;
    use_colour(surface, kSetiSlitColor);
    setiAtHome_drawSlit(state, surface, -1);
    // The display options and the field's width are not consulted here. The shrinking diamond ends
    // at size 10, the size of the one drawn last in the marker colour.
    draw_shrinking_diamond(surface, x, y, kFancyFrom, kFancyTo, -1);
    use_colour(surface, kSetiMarkerColor);
    draw_label(surface, x, y);
    draw_diamond(surface, x, y, kDiamondSize, -1, 0);
}
