// Reading the sky window out of the program's screenshots: its content area, the pixel where
// ERFA puts a star in the orthographic view the program draws, and a bright glyph near a pixel.
#pragma once

#include "Support/PngPicture.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>
#include <ctime>

inline bool black(const Picture& p, int x, int y)
{
    return p.pixel(x, y) == 0;
}

inline bool bright(const Picture& p, int x, int y)
{
    return p.brightness(x, y) > 150;
}

// The sky window's content: the black area around the desktop's middle, found by walking out
// from a black pixel near the middle row to the first non-black runs of the frame.  A status
// bar lies over the content's foot: the content reaches down to the bar's bottom, and
// `status_bar_top` is the bar's first row (0 without).
struct Content {
    int left = 0, top = 0, right = 0, bottom = 0;
    int status_bar_top = 0;
};

// The pixels of the box that are lit, that are light (brighter than 200, as a dialog's ground),
// and that differ between two pictures.
inline long lit_in(const Picture& p, const Content& c)
{
    long lit = 0;
    for (int y = c.top; y <= c.bottom; ++y)
        for (int x = c.left; x <= c.right; ++x)
            lit += !black(p, x, y);
    return lit;
}
inline long light_in(const Picture& p, const Content& c)
{
    long light = 0;
    for (int y = c.top; y <= c.bottom; ++y)
        for (int x = c.left; x <= c.right; ++x)
            light += p.brightness(x, y) > 200;
    return light;
}
inline long differing(const Picture& a, const Picture& b, const Content& c)
{
    long count = 0;
    for (int y = c.top; y <= c.bottom; ++y)
        for (int x = c.left; x <= c.right; ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

inline bool find_content(const Picture& p, Content* c)
{
    auto black_run = [&](int x, int y, int dx, int dy) {
        for (int k = 0; k < 3; ++k)
            if (!black(p, x + k * dx, y + k * dy))
                return false;
        return true;
    };
    const int y = p.height / 2, x = p.width / 2;
    c->left = 0;
    while (c->left < p.width - 3 && !black_run(c->left, y, 1, 0))
        ++c->left;
    c->right = p.width - 1;
    while (c->right > 3 && !black_run(c->right, y, -1, 0))
        --c->right;
    c->top = 0;
    while (c->top < p.height - 3 && !black_run(x, c->top, 0, 1))
        ++c->top;
    c->bottom = p.height - 1;
    while (c->bottom > 3 && !black_run(x, c->bottom, 0, -1))
        --c->bottom;
    // The bar: a line at its top, then its grey ground down to the content's foot.
    constexpr unsigned bar_ground = 0xAAAAAA;
    int bar_row = c->bottom + 2;
    if (bar_row < p.height && p.pixel(c->left + 1, bar_row) == bar_ground) {
        while (bar_row + 1 < p.height && p.pixel(c->left + 1, bar_row + 1) == bar_ground)
            ++bar_row;
        c->status_bar_top = c->bottom + 1;
        c->bottom = bar_row;
    }
    return c->right - c->left > 600 && c->bottom - c->top > 300;
}

// The window pixel of a J2000 place, precessed to today (the program starts at the system's
// date and draws the stars of date), in the orthographic view centred on ra0, dec0 (degrees)
// with a field of `field` degrees across `width` pixels.
inline void expected_pixel(double ra, double dec, double ra0, double dec0, double field, int width, int height,
                           double* x, double* y)
{
    double p[3], precession[3][3];
    eraS2c(ra * ERFA_DD2R, dec * ERFA_DD2R, p);
    eraPmat76(2440587.5 + double(std::time(nullptr)) / 86400, 0, precession);
    eraRxp(precession, p, p);
    const double a = ra0 * ERFA_DD2R, d = dec0 * ERFA_DD2R;
    double east[3] = {-std::sin(a), std::cos(a), 0};
    double north[3] = {-std::sin(d) * std::cos(a), -std::sin(d) * std::sin(a), std::cos(d)};
    const double radius = 23936;
    const double s = std::trunc(radius * std::sin(field / 2 * ERFA_DD2R));
    const double units_per_pixel = (2 * s + 1) / width;
    *x = width / 2 - radius * eraPdp(p, east) / units_per_pixel;
    *y = height / 2 - radius * eraPdp(p, north) / units_per_pixel;
}

// A bright star's glyph lies within `half` pixels: a pixel brighter than the faint stars and the
// figure lines, whose colours stay below half intensity.
inline bool bright_glyph_near(const Picture& p, int x, int y, int half)
{
    for (int v = y - half; v <= y + half; ++v)
        for (int u = x - half; u <= x + half; ++u)
            if (u >= 0 && v >= 0 && u < p.width && v < p.height && bright(p, u, v))
                return true;
    return false;
}
