// Star glyphs by star-colour index, built from the drawing primitives.  No globals.
#include "WindowSystem/COMPLIBX_STARS.h"

#include "Catalogues/STATE.h"
#include "MacSrc/GRAPHICS.h"
#include "MacSrc/PREFS.h"
#include "WindowSystem/COLORX.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/GUICOREX.h"

#include <algorithm>

namespace {

constexpr long kBlack = 64;
constexpr long kKeep = -1;
constexpr long kCopyMode = 8;
constexpr long kFilledByRadius = 4 | 1;
constexpr long kOutlineByRadius = 4 | 2;
constexpr long kFilledByDiameter = 8 | 1;
constexpr long kOutlineByDiameter = 8 | 2;

// The preference star colour of an index (entry index - 28); indexes outside 28..63, for which
// the preferences hold none, take the nearest end.
RGBColor preference_star_color(long index)
{
    long entry = std::clamp(index, kFirstStarColor, kLastStarColor) - kFirstStarColor;
    return gThePreferences.colors[size_t(kPrefFirstStarColor + entry)];
}

// The colour S(part) of the active source for one part of a glyph: with gUseOrigColor the
// glyph's own palette index (28 for the glyphs 28-37), else with gUseObjColor gObjColor, else
// the preference colour of `part`.
RGBColor star_color(long glyph, long part)
{
    if (gUseOrigColor)
        return *ResolveColor(glyph >= kFirstStarColor && glyph < 38 ? kFirstStarColor : glyph);
    if (gUseObjColor)
        return gObjColor;
    // `part` matters only here: under either switch every line of a glyph gets the same colour, so
    // the centre no longer stands out from the cross.
    return preference_star_color(part);
}

void select_preference_color(long surface, long part)
{
    RGBColor colour = preference_star_color(part);
    set_rgbX(surface, &colour, nullptr);
}

// The lines of the glyphs: the cross, (x, y - 1) to (x, y + 2) and (x + 1, y) to (x - 2, y), and
// the point, the two pixels (x, y) and (x, y + 1).
struct Glyph_line {
    long x1, y1, x2, y2;
};

Glyph_line vertical_of(long x, long y)
{
    return {x, y - 1, x, y + 2};
}

Glyph_line horizontal_of(long x, long y)
{
    return {x + 1, y, x - 2, y};
}

Glyph_line point_of(long x, long y)
{
    return {x, y, x, y + 1};
}

void draw_glyph_line(long surface, const Glyph_line& line, long colour, long mode)
{
    draw_lineX(surface, line.x1, line.y1, line.x2, line.y2, colour, mode);
}

void cross_vertical(long surface, long x, long y, long colour, long mode)
{
    draw_glyph_line(surface, vertical_of(x, y), colour, mode);
}

void cross_horizontal(long surface, long x, long y, long colour, long mode)
{
    draw_glyph_line(surface, horizontal_of(x, y), colour, mode);
}

void cross(long surface, long x, long y, long colour, long mode)
{
    cross_vertical(surface, x, y, colour, mode);
    cross_horizontal(surface, x, y, colour, mode);
}

// A point in the current colours.
void point(long surface, long x, long y)
{
    draw_glyph_line(surface, point_of(x, y), kKeep, kKeep);
}

void pixel(long surface, long x, long y)
{
    draw_lineX(surface, x, y, x, y, kKeep, kKeep);
}

struct Cross_colors {
    long vertical, horizontal;
};

// The parts of the colour glyphs 32-37: the cross's two lines, then the centre in S(28).
Cross_colors colored_cross(long index)
{
    // Callers pass 32 to 37 and each pair shares its colours: 36-37 take 42 and 44, 34-35 take 40
    // and 42, 32-33 take 40 and 38.
    if (index >= 36)
        return {42, 44};
    if (index >= 34)
        return {40, 42};
    return {40, 38};
}

// The filled disc of the guide-star glyphs 31-44: 4 pixels across for 43-44, one more for
// each brighter pair.
long guide_disc_diameter(long index)
{
    // The integer division joins the indexes in pairs: 44 and 43 give 4, 42 and 41 give 5, and 31
    // gives 4 + 13 / 2 = 10.
    return 4 + (44 - index) / 2;
}

long printer_disc_diameter(long index, long extra)
{
    // Grows by two pixels a pair, so the diameter stays even when `extra` is 0 or 2: 43 and 42
    // give 4, 41 gives 6, 28 gives 4 + 2 * 7 = 18.
    return 4 + 2 * ((43 - index) / 2) + extra;
}

// The shapes of monochrome form a by code, in palette colour `colour`, copy mode.
void mono_shape(long surface, long x, long y, long code, long colour)
{
    // The tests run from the faintest code down, so each branch relies on the ones above it having
    // failed. A larger code gives a smaller mark, from one pixel at 44 to a ringed disc below 30.
    if (code >= 44) {
        draw_pointX(surface, x, y, colour, kCopyMode);
    } else if (code >= 42) {
        draw_pointX(surface, x, y, colour, kCopyMode);
        draw_pointX(surface, x + 1, y, colour, kCopyMode);
    } else if (code >= 36) {
        // Codes 40-41 give 2 by 2 pixels, 38-39 give 3 wide by 2 high, and 36-37 give 3 by 3.
        long width = code >= 40 ? 2 : 3, height = code >= 38 ? 2 : 3;
        draw_rectX(surface, x, y, width, height, colour);
    } else if (code >= 30) {
        long radius = code >= 34 ? 2 : (code >= 32 ? 3 : 4);
        draw_circleX(surface, x, y, radius, colour, kCopyMode, kFilledByRadius, 1);
    } else {
        draw_circleX(surface, x, y, 4, colour, kCopyMode, kFilledByRadius, 1);
        draw_circleX(surface, x, y, 6, colour, kCopyMode, kOutlineByRadius, 1);
    }
}

}  // namespace

// `lines` must have room for Color_star_lines entries. The order of the entries matters: later
// lines are drawn over earlier ones, so the centre point goes last to show on top of the cross.
int color_star_linesX(long x, long y, long index, Coloured_line* lines)
{
    if (index < kFirstStarColor || index > kLastStarColor)
        return 0;
    int count = 0;
    auto add = [&](const Glyph_line& line, long part) {
        // Point holds the vertical coordinate first, hence y before x. The coordinates are
        // narrowed to short, so they must fit in 16 bits.
        lines[count++] = Coloured_line{Point{short(line.y1), short(line.x1)}, Point{short(line.y2), short(line.x2)},
                                       star_color(index, part)};
    };
    // From 38 on the glyph is the bare point, and its own index chooses the preference colour; the
    // brighter glyphs name fixed parts instead.
    if (index >= 38) {
        add(point_of(x, y), index);
    } else if (index >= 32) {
        Cross_colors parts = colored_cross(index);
        add(vertical_of(x, y), parts.vertical);
        add(horizontal_of(x, y), parts.horizontal);
        add(point_of(x, y), kFirstStarColor);
    } else if (index >= 30) {
        add(vertical_of(x, y), kFirstStarColor);
        add(horizontal_of(x, y), kFirstStarColor);
        add(point_of(x, y), kFirstStarColor);
    } else {
        // Glyphs 28 and 29 get a vertical one pixel longer at each end and no separate centre,
        // since both lines already have the colour of part 28. This is the two-line case.
        add(Glyph_line{x, y - 2, x, y + 3}, kFirstStarColor);
        add(horizontal_of(x, y), kFirstStarColor);
    }
    return count;
}

void draw_color_starX(long surface, long x, long y, long index)
{
    Coloured_line lines[Color_star_lines];
    // A count of 0 means an index outside the star colours; it falls through to a plain cross and
    // point in a single pen colour.
    if (const int count = color_star_linesX(x, y, index, lines)) {
        draw_coloured_linesX(surface, lines, count);
        return;
    }
    // The same precedence as in star_color: the object colour applies only while the original
    // colours are off. Otherwise the index goes to set_pensX as a palette colour.
    if (gUseObjColor && !gUseOrigColor)
        set_rgbX(surface, &gObjColor, nullptr);
    else
        set_pensX(surface, index, kKeep);
    cross(surface, x, y, kKeep, kKeep);
    point(surface, x, y);
}

void draw_color_star_bX(long surface, long x, long y, long index)
{
    // The lines below are drawn with kKeep for their mode, so copy mode has to be set before any
    // of them.
    set_drmdX(surface, kCopyMode);
    if (index >= 57) {
        // The colour is taken three steps towards the bright end: 57 uses the colour of 54, and 63
        // that of 60.
        select_preference_color(surface, index - 3);
        point(surface, x, y);
    } else if (index >= 55) {
        select_preference_color(surface, 50);
        point(surface, x, y);
    } else if (index >= 53) {
        select_preference_color(surface, kFirstStarColor);
        point(surface, x, y);
    } else if (index >= 51) {
        select_preference_color(surface, 56);
        cross_vertical(surface, x, y, kKeep, kKeep);
        select_preference_color(surface, 50);
        point(surface, x, y);
    } else if (index >= 47) {
        // 47-48 have a cross in colour 48 with a centre in 46; 49-50 have a cross in 56 with a
        // centre in 48. The point follows the cross so that its colour shows.
        bool fainter = index >= 49;
        select_preference_color(surface, fainter ? 56 : 48);
        cross(surface, x, y, kKeep, kKeep);
        select_preference_color(surface, fainter ? 48 : 46);
        point(surface, x, y);
    } else if (index >= 45) {
        select_preference_color(surface, kFirstStarColor);
        cross(surface, x, y, kKeep, kKeep);
        select_preference_color(surface, 48);
        draw_circleX(surface, x, y, 5, kKeep, kCopyMode, kOutlineByDiameter, 1);
        // The ring left colour 48 in the pen, so the colour of 28 is selected again before the
        // centre pixel.
        select_preference_color(surface, kFirstStarColor);
        pixel(surface, x, y);
    } else if (index >= 31) {
        long diameter = guide_disc_diameter(index);
        select_preference_color(surface, kFirstStarColor);
        draw_circleX(surface, x, y, diameter, kKeep, kCopyMode, kFilledByDiameter, 1);
        select_preference_color(surface, 48);
        // The ring is 4 wider than the disc, two pixels on each side: index 44 has a disc of 4 in
        // a ring of 8, index 31 a disc of 10 in a ring of 14.
        draw_circleX(surface, x, y, diameter + 4, kKeep, kCopyMode, kOutlineByDiameter, 1);
    } else if (index >= kFirstStarColor) {
        select_preference_color(surface, kFirstStarColor);
        draw_circleX(surface, x, y, 11, kKeep, kCopyMode, kFilledByDiameter, 1);
        draw_circleX(surface, x, y, 15, kKeep, kCopyMode, kOutlineByDiameter, 1);
    } else {
        select_preference_color(surface, kFirstStarColor);
        cross(surface, x, y, kKeep, kKeep);
        point(surface, x, y);
    }
}

void draw_mono_starX(long surface, long x, long y, long index, long style)
{
    // The printer page is tested first. There the guide-star flag picks the form, and `style` has
    // an effect only through draw_printer_starX, so style 3 does not give form b on paper.
    if (surface == win::printer_page) {
        if (State && flag_on(State->flags, flag::guide_stars))
            draw_gsc_printer_starX(surface, x, y, index);
        else
            draw_printer_starX(surface, x, y, index, style);
        return;
    }
    if (style == 3)
        draw_mono_star_bX(surface, x, y, index);
    else if (style == kGuideStarMap)
        draw_gsc_printer_starX(surface, x, y, index);
    else
        draw_mono_star_aX(surface, x, y, index);
}

void draw_mono_star_aX(long surface, long x, long y, long index)
{
    set_drmdX(surface, kCopyMode);
    // The index serves as both shape code and palette colour; form b passes the two separately.
    mono_shape(surface, x, y, index, index);
}

// Form b is form a two codes fainter from 28 on; below 28 a small cross, below 1 nothing.
void draw_mono_star_bX(long surface, long x, long y, long index)
{
    set_drmdX(surface, kCopyMode);
    if (index >= kFirstStarColor) {
        // Only the shape moves, not the colour: index 42 becomes the single pixel of code 44,
        // still in colour 42. As 28 becomes 30, the ringed disc does not occur in this form.
        mono_shape(surface, x, y, index + 2, index);
    } else if (index >= 1) {
        draw_lineX(surface, x, y - 1, x, y + 1, index, kCopyMode);
        draw_lineX(surface, x - 1, y, x + 1, y, index, kCopyMode);
    }
}

long draw_printer_starX(long surface, long x, long y, long index, long style)
{
    // Style 1 adds two pixels to the discs of 28 to 43; the fainter marks and the circle below 28
    // keep their size.
    long extra = style == 1 ? 2 : 0;
    bool round_faint = State && State->star_style == 1;
    // 46 to 49 are single pixels unless the state's star_style is 1, which makes 46-47 discs of 2
    // and 48-49 discs of 1. With no state loaded they are pixels.
    if (index >= 50 || (index >= 46 && index < 50 && !round_faint)) {
        draw_pointX(surface, x, y, kBlack, kCopyMode);
    } else if (index >= 48) {
        draw_circleX(surface, x, y, 1, kBlack, kCopyMode, kFilledByDiameter, 1);
    } else if (index >= 44) {
        draw_circleX(surface, x, y, 2, kBlack, kCopyMode, kFilledByDiameter, 1);
    } else if (index >= kFirstStarColor) {
        draw_circleX(surface, x, y, printer_disc_diameter(index, extra), kBlack, kCopyMode, kFilledByDiameter, 1);
    } else {
        draw_circleX(surface, x, y, 5, kBlack, kCopyMode, kOutlineByDiameter, 1);
    }
    return 1;
}

long draw_gsc_printer_starX(long surface, long x, long y, long index)
{
    if (index < kFirstStarColor) {
        draw_circleX(surface, x, y, 21, kBlack, kCopyMode, kOutlineByDiameter, 1);
        return 1;
    }
    // 28 gives 35 / 2 = 17 and 61 gives 1; 62 and above would come to 0 or less, so the diameter
    // is held at 1.
    long diameter = std::max(1L, (63 - index) / 2);
    draw_circleX(surface, x, y, diameter, kBlack, kCopyMode, kFilledByDiameter, 1);
    // The ring starts at index 43, with a disc of 10 in a ring of 14; 44 gives 9 and has none. At
    // 28 the ring is 21 across, the size of the open circle used below 28.
    if (diameter > 9)
        draw_circleX(surface, x, y, diameter + 4, kBlack, kCopyMode, kOutlineByDiameter, 1);
    return 1;
}
