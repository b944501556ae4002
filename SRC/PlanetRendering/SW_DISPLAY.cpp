// The picture display (see SW_DISPLAY.h).

#include "PlanetRendering/SW_DISPLAY.h"

#include "Catalogues/INIT_MESSAGES.h"
#include "MacSrc/STUBS_WINCALLS.h"
#include "PlanetRendering/MEDIAN.h"
#include "Toolbox/QuickDraw.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_GUI.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"

namespace {

// Puts the byte planes of SolarOptions on a surface, one lit pixel at a time, and empties them as
// it goes. The planes must all lock or nothing is drawn; on screens with few colours a palette is
// made from them, and then the rows are drawn from the bottom up. Because drawing clears the
// planes, a second call shows nothing until they are refilled.
constexpr int Display_message = 303;
constexpr long Palette_colours = 160;

bool few_colours()
{
    return Device_depth > 0 && Device_depth <= 8;
}

}  // namespace

void sw_DisplayImage(void*, void*, Options*, long surface, long x0, long y0)
{
    Options* opt = SolarOptions;
    if (!opt)
        return;
    // Red, green, blue, though Options lists blue before green; the colour built below relies on
    // this order.
    Handle handles[3] = {opt->red_plane, opt->green_plane, opt->blue_plane};
    unsigned char* planes[3] = {nullptr, nullptr, nullptr};
    bool locked = true;
    for (int c = 0; c < 3; ++c) {
        planes[c] = handles[c] ? reinterpret_cast<unsigned char*>(GlobalLock(handles[c])) : nullptr;
        locked = locked && planes[c];
    }
    if (!locked) {
        for (int c = 0; c < 3; ++c)
            if (planes[c])
                GlobalUnlock(handles[c]);
        return;
    }
    const long width = opt->width, height = opt->height, n = width * height;
    // Blanks the top left and bottom right pixels, so they are not drawn. With n at 0, p[n - 1]
    // would lie outside the plane.
    if (n > 0)
        for (unsigned char* p : planes)
            p[0] = p[n - 1] = 0;
    set_dsurfX(surface);
    set_drmdX(surface, 0);
    const bool palette = few_colours();
    const char* text = message_line(Display_message);
    if (palette) {
        const IMAGE_COLOR_DATA data{width, height, handles[0], handles[1], handles[2]};
        // Must precede the loop, which zeroes the planes passed here.
        CreateImagePalette(&data, Palette_colours);
        set_progress_itemX(win::progress, 2, 0, text);
    }
    long finished = 0;
    for (long row = height - 1; row >= 0; --row, ++finished) {
        bool drew = false;
        for (long column = width - 1; column >= 0; --column) {
            const long k = column + width * row;
            if (!planes[0][k] && !planes[1][k] && !planes[2][k])
                continue;
            // The factor 257 spreads a byte over the full 16 bits: 255 becomes 65535 and 0 stays
            // 0.
            const RGBColor colour{static_cast<unsigned short>(planes[0][k] * 257),
                                  static_cast<unsigned short>(planes[1][k] * 257),
                                  static_cast<unsigned short>(planes[2][k] * 257)};
            RGBForeColor(&colour);
            MoveTo(static_cast<short>(x0 + column), static_cast<short>(y0 + row));
            LineTo(static_cast<short>(x0 + column), static_cast<short>(y0 + row));
            planes[0][k] = planes[1][k] = planes[2][k] = 0;
            drew = true;
        }
        // finished does not yet count this row: with height 200, 50 rows done give 100 - 100 x 150
        // / 200 = 25.
        if (palette && drew)
            set_progress_itemX(win::progress, 2, 100 - 100 * (height - finished) / height, text);
    }
    for (Handle h : handles)
        GlobalUnlock(h);
}
