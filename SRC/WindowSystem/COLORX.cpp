// Palette and colours: the drawing colour table's interface colours and star ramps, the
// reference palettes, the logical palette and the star-colour index of a magnitude.  Owns
// ColorPalette, ColorPalette_reinitialized, Pal_state and the caches of mag_to_color_indexX and
// load_ref_paletteX.
#include "WindowSystem/COLORX.h"

#include "Catalogues/STATE.h"
#include "MacSrc/APPUTILS.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_MAIN.h"
#include "WindowSystem/GUIMISCX_SURFACES.h"

#include <algorithm>
#include <cstring>

// Fills the shared colour table gSysColors with interface and star colours, and a separate
// reference table, gOffColors, with numbered palettes. set_all_colorsX goes through the open
// windows, sets the interface colours and then the star map for each, and announces the change
// once at the end; all these writes go through set_entry. init_color_arrayX has to run first,
// because set_all_colorsX does nothing while ColorPalette is null. mag_to_color_indexX and
// color_index_to_magX translate between magnitudes in tenths and the star entries.
LOGPALETTE* ColorPalette = nullptr;
short ColorPalette_reinitialized = 0;
short Pal_state = 1;

namespace {

constexpr long kButtonFace = 22;
constexpr long kLogicalPaletteVersion = 768;
// Five degrees, in radians.
constexpr double kGuideStarFieldRad = 0.08726646260441112;
constexpr short kFirstReferencePalette = 130;
constexpr short kBaseReferenceTable = 129;

struct Interface_color {
    long index;
    RGBColor rgb;
};

// The interface colours of scheme 0 (entries 20 and 21 are not set here).
constexpr Interface_color kInterfaceColors[] = {
    {10, {65535, 52428, 39321}},
    {11, {15000, 15000, 15000}},
    {12, {22000, 22000, 22000}},
    {13, {65535, 0, 65535}},
    {14, {65535, 65535, 0}},
    {15, {65535, 65535, 65535}},
    {16, {0, 13107, 26214}},
    {17, {0, 34952, 56797}},
    {18, {14000, 14000, 24000}},
    {19, {32600, 32600, 32600}},
    {22, {41287, 41287, 41287}},
    {23, {49151, 49151, 49151}},
    {24, {55000, 55000, 55000}},
    {25, {0, 30000, 0}},
    {26, {30000, 0, 0}},
    {27, {30000, 0, 30000}},
    {64, {0, 0, 0}},
    {65, {0, 26214, 39321}},
    {66, {0, 65535, 65535}},
    {67, {65535, 0, 0}},
    {68, {0, 65535, 0}},
    {69, {0, 5000, 65535}},
    {70, {65535, 55000, 8000}},
    {71, {32000, 32000, 0}},
    {72, {0, 0, 0}},
    {73, {13107, 13107, 13107}},
};

struct Gray_ramp {
    long start, end, first, last;
};

// The ramps of each grey star map, in the order they are applied: where two share an entry,
// the later one wins.
constexpr Gray_ramp kMap1[] = {
    {16000, 2048, 52, 63}, {41000, 16000, 44, 52}, {65535, 40000, 38, 44}, {65535, 65535, 28, 38}};
// The order matters here. A start of 65536 is masked to 0, so the third ramp first makes entry 38
// black; the last ramp, whose step comes out as 0, then sets entries 28 to 40 to full white.
constexpr Gray_ramp kMap3[] = {
    {2048, 1024, 56, 63}, {10048, 1024, 48, 56}, {65536, 10048, 38, 48}, {65535, 65536, 28, 40}};
constexpr Gray_ramp kMap10[] = {{65535, 4096, 48, 63}, {65535, 65535, 28, 48}};

struct Color_run {
    long first, last;
    RGBColor rgb;
};

// Star map 2, in colours; entry 63 keeps its colour.
constexpr Color_run kMap2[] = {
    {28, 33, {49152, 61440, 49152}}, {34, 35, {61440, 28672, 61440}}, {36, 37, {40960, 45056, 8192}},
    {38, 39, {16000, 36864, 49152}}, {40, 41, {53248, 24576, 24576}}, {42, 43, {28672, 0, 8192}},
    {44, 45, {15000, 28672, 28672}}, {46, 62, {4096, 16000, 16000}},
};

long gLastMagnitude = 0;
long gLastIndex = 0;
// Needed because 0 is a real magnitude: without the flag, a first call with 0 would match the
// initial value and return index 0, which was never worked out.
bool gMagnitudeCached = false;

short gCurrentPalette = 0;
// The palette that an identifier of -1 brings back. Since load_ref_paletteX swaps the two on the
// way, asking for -1 again and again alternates between the last two palettes.
short gPreviousPalette = 0;

// Writes are dropped silently while the table does not exist or when the index is outside 0 to
// 255, so callers need no check of their own.
void set_entry(long index, const RGBColor& rgb)
{
    if (gSysColors && *gSysColors && index >= 0 && index < 256)
        (**gSysColors).ctTable[index].rgb = rgb;
}

RGBColor button_face()
{
    // The system gives 8 bits a channel and the table holds 16, so each value moves to the high
    // byte: 240 becomes 61440, and 255 becomes 65280, not 65535.
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    return RGBColor{UInt16(GetRValue(face) << 8), UInt16(GetGValue(face) << 8), UInt16(GetBValue(face) << 8)};
}

template <size_t N>
void apply_ramps(long window, const Gray_ramp (&ramps)[N])
{
    for (const Gray_ramp& ramp : ramps)
        set_gray_rampX(window, ramp.start, ramp.end, ramp.first, ramp.last);
}

// Every window whose colours follow the state: the back buffer, then each open window but the
// printer page (window 2 counts as open while its world exists).
template <typename Each>
void for_each_colored_window(Each each)
{
    if (windows_str* back = window_record(win::back_buffer); back && back->port)
        each(win::back_buffer);
    for (long n = 0; n < kWindowCount; ++n) {
        windows_str* record = window_record(n);
        // The back buffer was already served above, and is left out here so that it is not handled
        // twice.
        if (n != win::printer_page && n != win::back_buffer && record && record->open)
            each(n);
    }
}

}  // namespace

// A second call changes nothing while the palette exists. If the memory cannot be had,
// ColorPalette stays null and set_all_colorsX goes on doing nothing.
void init_color_arrayX()
{
    if (ColorPalette)
        return;
    ColorPalette = static_cast<LOGPALETTE*>(mallocX(sizeof(LOGPALETTE), "pallette", 0));
    if (!ColorPalette)
        return;
    ColorPalette->palVersion = kLogicalPaletteVersion;
    ColorPalette->palNumEntries = 256;
    for (PALETTEENTRY& entry : ColorPalette->palPalEntry)
        entry = PALETTEENTRY{0, 0, 0, 3};
    ColorPalette_reinitialized = 1;
}

void delete_colorsX(State_str*)
{
    free_X(ColorPalette);
    // Cleared so that init_color_arrayX can make a new palette later and no one uses the freed
    // block.
    ColorPalette = nullptr;
    set_brushX(win::current_surface, -1);
}

void set_all_colorsX(State_str* state, long scheme, long map)
{
    if (!ColorPalette)
        return;
    // With guide stars on and a field narrower than five degrees, the caller's choice of star map
    // is overridden.
    if (flag_on(state->flags, flag::guide_stars) && state->field_of_view < kGuideStarFieldRad)
        map = kGuideStarMap;
    for_each_colored_window([&](long window) {
        set_if_colorsX(state, scheme, window);
        set_star_colorsX(state, map, window);
    });
    CTabChanged(gSysColors);
}

void set_if_colorsX(State_str*, long scheme, long window)
{
    if (window == win::printer_page)
        return;
    if (scheme == 0)
        for (const Interface_color& color : kInterfaceColors)
            set_entry(color.index, color.rgb);
    // Comes after the scheme's colours, which also set entry 22: the system's button face has to
    // win. With a scheme other than 0 this is the one entry written.
    set_entry(kButtonFace, button_face());
}

// A map number without a case leaves the star entries as they were.
void set_star_colorsX(State_str*, long map, long window)
{
    if (window == win::printer_page)
        return;
    switch (map) {
    case 1: apply_ramps(window, kMap1); break;
    case 2:
        for (const Color_run& run : kMap2)
            for (long i = run.first; i <= run.last; ++i)
                set_entry(i, run.rgb);
        break;
    case 3: apply_ramps(window, kMap3); break;
    case kGuideStarMap: apply_ramps(window, kMap10); break;
    default: break;
    }
}

void set_gray_rampX(long, long start, long end, long first, long last)
{
    if (last < first)
        return;
    long level = start;
    // Divides by the number of entries, not by the gaps between them, so the ramp stops short of
    // `end`. From 41000 to 16000 over entries 44 to 52 the step is -25000 / 9 = -2777, and entry
    // 52 gets 41000 - 8 * 2777 = 18784.
    long step = (end - start) / (last - first + 1);
    for (long i = first; i <= last; ++i) {
        auto grey = UInt16(level & 0xFFFF);
        set_entry(i, RGBColor{grey, grey, grey});
        level = std::clamp(level + step, 0L, 65535L);
    }
}

long mag_to_color_indexX(long magnitude_tenths)
{
    if (gMagnitudeCached && magnitude_tenths == gLastMagnitude)
        return gLastIndex;
    long rounded = magnitude_tenths;
    long remainder = magnitude_tenths % 5;
    // Rounds to the nearest half magnitude before the division, which cuts towards zero. 12 gives
    // 12 / 5 + 32 = 34; 13 becomes 18 and gives 35; -13 becomes -18 and gives 29. The result is
    // then held within the star entries.
    if (remainder > 2 || remainder < -2)
        rounded += magnitude_tenths < 0 ? -5 : 5;
    long index = std::clamp(rounded / 5 + 32, kFirstStarColor, kLastStarColor);
    gLastMagnitude = magnitude_tenths;
    gLastIndex = index;
    gMagnitudeCached = true;
    return index;
}

long color_index_to_magX(long index)
{
    // The inverse without the rounding: index 35 gives 15 tenths, the middle of the magnitudes
    // that lead to it.
    return index * 5 - 160;
}

long load_ref_paletteX(long, long first, long last, long id, const char*)
{
    // Entries 0 and 255 of the reference table are never overwritten, whatever range is asked for.
    first = std::max(first, 1L);
    last = std::min(last, 254L);
    if (!gOffColors) {
        gOffColors = GetCTable(kBaseReferenceTable);
        if (!gOffColors)
            return 0;
    }
    if (id == -1)
        id = gPreviousPalette;
    gPreviousPalette = gCurrentPalette;
    gCurrentPalette = short(id);
    CTabHandle palette = GetCTable(short(kFirstReferencePalette + id));
    RenumberColorTable(gOffColors);
    ColorTable& reference = **gOffColors;
    // A palette that cannot be loaded leaves the reference colours alone, yet its identifier has
    // been recorded and the call still returns 1.
    if (palette) {
        // ctSize is the index of the table's last entry, not the number of entries, so the loop
        // includes it.
        long highest = std::min<long>(last, (**palette).ctSize);
        for (long i = first; i <= highest; ++i)
            reference.ctTable[i].rgb = (**palette).ctTable[i].rgb;
        DisposeCTable(palette);
    }
    CTabChanged(gOffColors);
    // The stand-in's screen is 32 bits deep: its device never takes the reference colours, and
    // the screen's palette never changes.
    release_back_lockX();
    return 1;
}

void consistify_palette(State_str* state)
{
    // Starts at entry 74, just above the last of the interface colours, 73.
    load_ref_paletteX(win::sky, 74, 240, state->vell_palette, Dirs ? Dirs[kDirPalettes] : nullptr);
}

long get_pal_state()
{
    return Pal_state;
}

long is_system_colorX()
{
    return gColorOK ? 1 : 0;
}

long is_window_colorX(long window)
{
    return window == win::printer_page ? 0 : 1;
}

void restore_colormapX() {}

void set_system_colorsX() {}

void fade_screen(long mode, double, long, long)
{
    // Nothing is faded: the call comes down to a repaint, left out for mode 2 and until the main
    // loop has started.
    if (mode != 2 && gLoopStarted)
        repaint_after_palette_change();
}
