// The panorama's verses, surprise pictures and meteors (see SKY2NITE_EGGS.h).  Owns poem_id,
// the surprise choices and the meteor.
#include "SkyDisplay/SKY2NITE_EGGS.h"

#include "Astronomy/Dates.h"
#include "Catalogues/FREE.h"
#include "Catalogues/INIT_MESSAGES.h"
#include "Catalogues/STATE.h"
#include "MacSrc/MYUTILS.h"
#include "MacSrc/MYUTILS_WRAPPERS.h"
#include "MacSrc/PREFS.h"
#include "Toolbox/Desktop.h"
#include "Toolbox/Events.h"
#include "Toolbox/Memory.h"
#include "Toolbox/Pictures.h"
#include "Toolbox/Resources.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/COMPLIBX_FONTS.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// Picks and draws the verse and the dated or placed surprise pictures of the panorama, and moves a
// one-pixel meteor across it. poem_id links the parts: -1 means no verse chosen, 0 and up is the
// number of a verse file, and anything below -1 is the negated id of a special verse.
// draw_sky_eggs runs the checks, which may set a special verse, and place_poem must follow it to
// draw the result or a random choice. Picture choices are kept across redraws until reset_sky_eggs
// clears them, while CheckMeteor is called by itself, a step at a time.
std::int32_t poem_id = -1;
// Offsets from the first picture id of each range; -1 means not chosen yet.
std::int16_t gUFOId = -1, gLightningId = -1, gFireworksId = -1;
std::int16_t gDinosaurId[10] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
std::int16_t gDinosaurX[10] = {}, gDinosaurY[10] = {};
std::int16_t gFlyingDinoId = -1, gFlyingDinoX = 0, gFlyingDinoY = 0;
std::uint8_t gMeteorFalling = 0;
std::int16_t gMeteorX = 0, gMeteorY = 0, gMeteorAddX = 0, gMeteorAddY = 0;
// The colour that was under the meteor before it was drawn, put back when it moves on or goes out.
RGBColor gMeteorPix{};

namespace {

constexpr ResType kBigPicture = FourCC("BigB");
constexpr ResType kSpecialVerse = FourCC("spPm");
constexpr long kKnownVerses = 34;  // poem0.txt to poem33.txt are always there
constexpr long kMaxVerseLines = 60;
constexpr int kSpecialVerseBytes = 64;
constexpr long kRandomMax = 2147483647;
constexpr long kTextMode = 1;
constexpr long kPointMode = 8;
constexpr int kTries = 25;
constexpr int kFlyingTries = 10;

constexpr short kSanta = 197, kMouse = 198, kFireworks = 220, kLightning = 350, kUfo = 450, kDinosaurs = 550,
                kFlyingDinosaurs = 650;

struct Local_time {
    int year, month, day, hour;
};

// Without a State the fields are all 0, and month 0 matches none of the date tests.
Local_time local_now()
{
    Date_str local{};
    if (State)
        gmt_to_loc_date(&State->gmt_date, &local, State->time_zone);
    return {local.year, local.month, local.day, local.hour};
}

Win_specs panorama_size()
{
    Win_specs specs{};
    get_window_specsX(&specs, win::startup_sky, 2);
    return specs;
}

void pen(long surface, int k)
{
    set_rgbX(surface, &gThePreferences.colors[size_t(k)], nullptr);
}

PicHandle big_picture(short id)
{
    return reinterpret_cast<PicHandle>(GetResource(kBigPicture, id));
}

Rect frame_of(PicHandle picture)
{
    Rect frame{};
    QDGetPictureBounds(picture, &frame);
    return frame;
}

// Draws 'BigB' `id` at its own size with its top left at (left, top); nothing when it is missing.
void draw_big_picture(long surface, short id, long left, long top)
{
    PicHandle picture = big_picture(id);
    if (!picture)
        return;
    const Rect frame = frame_of(picture);
    // Only the picture's width and height are used, since its frame need not start at (0, 0).
    const Rect box{short(top), short(left), short(top + frame.bottom - frame.top),
                   short(left + frame.right - frame.left)};
    set_dsurfX(surface);
    DrawPicture(picture, &box);
}

// The offset of an existing picture first + k, k from rnd(range), in at most `tries` tries;
// `missing` after as many failures.
std::int16_t pick(short first, long range, int tries, std::int16_t missing)
{
    for (int t = 0; t < tries; ++t) {
        // The numbers in a range may have gaps, so a random offset is accepted only if its picture
        // exists.
        const long k = rnd(UInt16(range));
        if (big_picture(short(first + k)))
            return std::int16_t(k);
    }
    return missing;
}

// The picture first + choice, its left centred across the panorama and its bottom `above`
// pixels over the panorama's bottom edge.
void draw_centred(long surface, short id, long above)
{
    PicHandle picture = big_picture(id);
    if (!picture)
        return;
    const Rect frame = frame_of(picture);
    const Win_specs size = panorama_size();
    const long width = frame.right - frame.left, height = frame.bottom - frame.top;
    // A picture 200 wide and 100 high, in a panorama of 800 by 500 with `above` 35, is placed at
    // left 300 and top 365.
    draw_big_picture(surface, id, size.width / 2 - width / 2, size.height - above - height);
}

// A picture of the range from `first`, chosen once, centred across the panorama.
void centred_surprise(long surface, short first, std::int16_t* choice, long above)
{
    set_drmdX(surface, kTextMode);
    // Chosen only after a reset, so the picture does not change at every redraw. If all the tries
    // fail, offset 0 is stored and the search is not repeated; a missing first picture then simply
    // draws nothing.
    if (*choice == -1)
        *choice = pick(first, 100, kTries, 0);
    draw_centred(surface, short(first + *choice), above);
}

bool in_range(double value, double low, double high)
{
    return value >= low && value <= high;
}

// The lines of the chosen verse in `lines`; their count.
long load_verse(char** lines)
{
    if (poem_id >= 0) {
        char path[512];
        std::snprintf(path, sizeof path, "%spoem%ld.txt", Dirs ? Dirs[kDirMisc] : "", long(poem_id));
        // A negative result from the loading counts as no lines.
        return std::max(0L, load_text_array(path, lines, kMaxVerseLines));
    }
    if (poem_id < -1) {
        char text[kSpecialVerseBytes];
        // The sign only marks the kind of verse: -133 asks for resource 133.
        special_verse(short(-poem_id), text);
        if (!text[0])
            return 0;
        // The line is allocated, with room for the terminator, because place_poem releases every
        // verse through free_text_array, whether it came from a file or a resource.
        lines[0] = static_cast<char*>(mallocX(long(std::strlen(text)) + 1, "special verse", 0));
        if (!lines[0])
            return 0;
        std::strcpy(lines[0], text);
        return 1;
    }
    return 0;
}

void choose_verse()
{
    const double r = double(std::rand());  // 0 to RAND_MAX, 2147483647 here
    long n = kKnownVerses;
    // Counts extra verse files that follow without a gap: with poem34.txt and poem35.txt present
    // and poem36.txt missing, n becomes 36, and a random value at half its range gives verse 18.
    // Without the directories n stays at 34.
    while (Dirs) {
        char name[32];
        std::snprintf(name, sizeof name, "poem%ld.txt", n);
        if (!file_existsX(nullptr, Dirs[kDirMisc], name))
            break;
        ++n;
    }
    poem_id = std::int32_t(double(n) * (r / double(kRandomMax)));
}

struct Date_verse {
    int month, day, hour;  // hour -1: any
    std::int32_t verse;
};

constexpr Date_verse kDateVerses[] = {
    {8, 13, 12, -131}, {5, 12, -1, -129}, {4, 29, 8, -130}, {1, 31, 22, -136}, {8, 7, 16, -137},
};

void date_verses()
{
    const Local_time t = local_now();
    // An hour is matched as a whole, so 12 covers 12:00 to 12:59, and -1 covers the full day. No
    // two entries share a date, so at most one applies.
    for (const Date_verse& v : kDateVerses)
        if (t.month == v.month && t.day == v.day && (v.hour < 0 || t.hour == v.hour))
            poem_id = v.verse;
}

}  // namespace

// The positions need no reset, as they are written again whenever a new picture is chosen. A
// falling meteor is left alone.
void reset_sky_eggs()
{
    poem_id = -1;
    gUFOId = gLightningId = gFireworksId = -1;
    std::fill(std::begin(gDinosaurId), std::end(gDinosaurId), std::int16_t(-1));
    gFlyingDinoId = -1;
}

void draw_sky_eggs(State_str*, long surface)
{
    // A special verse from the last drawing is dropped, because the panorama's date may have
    // changed since; a file verse stays. The checks below then set it again where it still
    // applies, and date_verses comes last, so its verse wins over theirs.
    if (poem_id < -1)
        poem_id = -1;
    CheckSanta(surface);
    CheckFireworks(surface);
    CheckLightning(surface);
    CheckMouse(surface);
    CheckUFO(surface);
    CheckDinosaur(surface);
    date_verses();
}

void special_verse(short id, char out[64])
{
    // Set first, so a missing resource yields an empty text, which load_verse takes as no verse.
    out[0] = 0;
    Handle verse = MyGetResource(kSpecialVerse, id, 0, __FILE__, __LINE__, 1);
    if (!verse)
        return;
    // Once detached, the handle belongs to this function and can be disposed of below; a handle
    // still held by the Resource Manager must not be.
    DetachResource(verse);
    decode_special_verse(reinterpret_cast<const unsigned char*>(*verse), GetHandleSize(verse), out);
    DisposeHandle(verse);
}

void decode_special_verse(const unsigned char* bytes, long size, char out[64])
{
    int length = 0;
    // Each stored byte is one above its character, so 73, 106, 0 reads "Hi". A byte of 0 or 1 ends
    // the text, and so does the 63rd character, which leaves room for the terminator.
    while (length < size && length < kSpecialVerseBytes - 1 && bytes[length] > 1) {
        out[length] = char(bytes[length] - 1);
        ++length;
    }
    out[length] = 0;
}

void place_poem(long surface, long x, long y, long, long font, long mode, long alignment)
{
    if (poem_id == -1)
        choose_verse();
    set_fontX(surface, font);
    char* lines[kMaxVerseLines + 1] = {};
    const long count = load_verse(lines);
    long average = 0, h = 0;
    get_text_extentsX(surface, nullptr, &average, &h);
    // With a negative alignment y is the bottom of the block: 4 lines of height 15 at y 500 start
    // at 440.
    if (alignment < 0)
        y -= count * h;
    const RGBColor& shadow = gThePreferences.colors[25];
    const RGBColor& ink = gThePreferences.colors[24];
    for (long i = 0; i < count; ++i) {
        // A missing line is skipped but keeps its row, as the position comes from i.
        if (!lines[i])
            continue;
        const long line_y = y + i * h;
        set_rgbX(surface, &shadow, nullptr);
        // Four copies shifted one pixel along the diagonals form an outline, and the ink goes on
        // top, so the verse stays legible over stars and landscape.
        for (const auto& [dx, dy] : {std::pair{-1, -1}, {-1, 1}, {1, 1}, {1, -1}})
            put_textX(surface, lines[i], x + dx, line_y + dy, -1, -1, font, mode);
        set_rgbX(surface, &ink, nullptr);
        put_textX(surface, lines[i], x, line_y, -1, -1, font, mode);
    }
    free_text_array(lines, count);
}

void CheckSanta(long surface)
{
    const Local_time t = local_now();
    // Hours 0 to 4, so the picture lasts until 4:59 local time.
    if (t.year > 0 && t.month == 12 && t.day == 25 && t.hour <= 4) {
        set_drmdX(surface, kTextMode);
        draw_big_picture(surface, kSanta, 40, 150);
        poem_id = -133;
    }
}

void CheckFireworks(long surface)
{
    const Local_time t = local_now();
    // The angles are in radians: longitudes of about 57.3 to 163.9 degrees and latitudes of about
    // 23.4 to 70.2. It shows from 21:00, and from the year 1776. State is tested first because the
    // other terms read it.
    if (!State || !in_range(State->longitude, 1.0, 2.86) || !in_range(State->latitude, 0.408, 1.225) ||
        t.year <= 1775 || t.month != 7 || t.day != 4 || t.hour <= 20)
        return;
    centred_surprise(surface, kFireworks, &gFireworksId, 35);
    poem_id = -134;
}

void CheckLightning(long surface)
{
    const Local_time t = local_now();
    if (t.month != 7 || t.day != 18 || t.hour != 15)
        return;
    centred_surprise(surface, kLightning, &gLightningId, 5);
    poem_id = -128;
}

void CheckMouse(long surface)
{
    const Local_time t = local_now();
    if (t.year == 1955 && t.month == 7 && t.day == 17) {
        set_drmdX(surface, kTextMode);
        draw_big_picture(surface, kMouse, 40, 150);
        poem_id = -135;
    }
}

void CheckUFO(long surface)
{
    // Depends on the place alone, a box about 1.15 degrees on each side, at any date; it sets no
    // verse of its own.
    if (!State || !in_range(State->longitude, 1.8141, 1.8341) || !in_range(State->latitude, 0.5729, 0.5929))
        return;
    centred_surprise(surface, kUfo, &gUFOId, 105);
}

void CheckDinosaur(long surface)
{
    const Local_time t = local_now();
    if (t.month != 12 || t.day != 27 || t.hour != 10)
        return;
    set_drmdX(surface, kTextMode);
    const Win_specs size = panorama_size();
    // The first entry tells whether the group has been chosen; later redraws reuse the stored
    // pictures and places.
    if (gDinosaurId[0] == -1) {
        const long n = rnd(10) + 1;
        for (long d = 0; d < n; ++d) {
            const std::int16_t k = pick(kDinosaurs, 100, kTries, -1);
            if (k < 0)
                continue;
            const Rect frame = frame_of(big_picture(short(kDinosaurs + k)));
            gDinosaurId[d] = k;
            // The range is the free width beside the picture, so it does not run over the right
            // edge; it is at least 1 even when the picture is wider than the panorama.
            gDinosaurX[d] = std::int16_t(rnd(UInt16(std::max(1, size.width - (frame.right - frame.left)))));
            gDinosaurY[d] = std::int16_t(size.height - (frame.bottom - frame.top));
        }
    }
    for (int d = 0; d < 10; ++d)
        if (gDinosaurId[d] >= 0)
            draw_big_picture(surface, short(kDinosaurs + gDinosaurId[d]), gDinosaurX[d], gDinosaurY[d]);
    if (gFlyingDinoId == -1) {
        gFlyingDinoId = pick(kFlyingDinosaurs, 50, kFlyingTries, -1);
        // After ten failures 0 is stored in place of -1, so the search is not made again at the
        // next redraw.
        if (gFlyingDinoId < 0) {
            gFlyingDinoId = 0;
        } else {
            const Rect frame = frame_of(big_picture(short(kFlyingDinosaurs + gFlyingDinoId)));
            gFlyingDinoX = std::int16_t(rnd(UInt16(std::max(1, size.width - (frame.right - frame.left)))));
            gFlyingDinoY = std::int16_t(size.height - (frame.bottom - frame.top) - rnd(100) - 120);
        }
    }
    draw_big_picture(surface, short(kFlyingDinosaurs + gFlyingDinoId), gFlyingDinoX, gFlyingDinoY);
    poem_id = -132;
}

void CheckMeteor(long window)
{
    static UInt32 last_step = 0;
    const Local_time t = local_now();
    // The date and hour only govern the start; a meteor already falling goes on after the hour has
    // passed.
    if (!gMeteorFalling && !(t.month == 4 && t.day == 29 && t.hour == 8))
        return;
    set_drmdX(window, kTextMode);
    if (!gMeteorFalling) {
        if (rnd(100) > 4)
            return;
        gMeteorX = std::int16_t(rnd(UInt16(std::max<short>(1, panorama_size().width))));
        gMeteorY = std::int16_t(20 + rnd(20));
        gMeteorAddX = std::int16_t(rnd(100) <= 49 ? rnd(10) : -rnd(10));
        gMeteorAddY = std::int16_t(4 + rnd(6));
        set_dsurfX(window);
        // The pixel must be read before the point is drawn, or the meteor's own colour would be
        // saved and left behind as a trail.
        GetCPixel(gMeteorX, gMeteorY, &gMeteorPix);
        pen(window, 37);
        draw_pointX(window, gMeteorX, gMeteorY, -1, kPointMode);
        last_step = TickCount();
        gMeteorFalling = 1;
        DesktopNoteChange();
        return;
    }
    // At most one step per tick, however often this is called.
    if (TickCount() == last_step)
        return;
    // The old place is restored before the chance to end, so a meteor that goes out leaves no dot.
    set_rgbX(window, &gMeteorPix, nullptr);
    draw_pointX(window, gMeteorX, gMeteorY, -1, kPointMode);
    if (rnd(100) <= 2) {
        gMeteorFalling = 0;
        return;
    }
    gMeteorX = std::int16_t(gMeteorX + gMeteorAddX);
    gMeteorY = std::int16_t(gMeteorY + gMeteorAddY);
    set_dsurfX(window);
    // The sideways step may go either way, while y grows at each step. The new place is read
    // before it is painted, for the next call to restore.
    GetCPixel(gMeteorX, gMeteorY, &gMeteorPix);
    pen(window, 37);
    draw_pointX(window, gMeteorX, gMeteorY, -1, kPointMode);
    last_step = TickCount();
    DesktopNoteChange();
}
