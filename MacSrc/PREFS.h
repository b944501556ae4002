// The preferences record PrefStruct and the one record of the run, gThePreferences, holding
// the built-in defaults until the preferences file is read (its changed mark gPrefsChanged is
// kept by the preferences file code, PREFS_FILE.h).  The stored form is 1580 bytes,
// big-endian, at the offsets noted on the fields; it is written and read field by field by the
// preferences file code, never as this struct.  Read by the drawing code and the window layer
// all over the program.
#pragma once

#include "Toolbox/Types.h"

#include <array>
#include <span>

constexpr long kPrefStructSize = 1580;
constexpr short kPrefVersion = 5;
constexpr int kPrefWindowCount = 100;
constexpr int kPrefColorCount = 90;
// Drawing colour k of the preferences is colors[k]; the 36 star colours, brightest class
// first, are colors[kPrefFirstStarColor ...].
constexpr int kPrefFirstStarColor = 37;
constexpr int kPrefStarColorCount = 36;
// The SETI@home layer: seti_options[kSetiShowCurrent] draws the slit, [kSetiShowPrevious] the
// earlier positions; colors[kSetiSlitColor] is the slit's and the circles', colors[kSetiMarkerColor]
// the label's and the diamonds'.
constexpr int kSetiShowCurrent = 0;
constexpr int kSetiShowPrevious = 1;
constexpr int kSetiSlitColor = 86;
constexpr int kSetiMarkerColor = 87;

// A help text style (the style scrap's element, 20 bytes stored).
struct Pref_text_style {
    SInt32 start;
    SInt16 height;
    SInt16 ascent;
    SInt16 font;
    UInt8 face;
    UInt8 filler;
    SInt16 size;
    RGBColor color;
};

struct PrefStruct {
    SInt16 version;                                   // 0x000
    SInt16 landscape_choice;                          // 0x002: 0 default landscape, else custom
    OSType browser_creator;                           // 0x004
    std::array<Rect, kPrefWindowCount> window_rects;  // 0x008: window n's saved place
    UInt32 reserved_328;                              // 0x328
    Str63 browser_name;                               // 0x32C
    std::array<Pref_text_style, 8> text_styles;       // 0x36C
    std::array<RGBColor, kPrefColorCount> colors;     // 0x40C: drawing colour k at 0x40C + 6k
    std::array<SInt16, 2> seti_options;               // 0x628
};

extern PrefStruct gThePreferences;

// The defaults of the record.
PrefStruct DefaultPreferences();

// The stored form: 1580 bytes, big-endian, at the offsets noted on the fields.
using Pref_image = std::array<UInt8, kPrefStructSize>;
Pref_image EncodePreferences(const PrefStruct& prefs);
PrefStruct DecodePreferences(std::span<const UInt8, kPrefStructSize> image);
