// The median cut (see MEDIAN.h).

#include "PlanetRendering/MEDIAN.h"

#include "MacSrc/GRAPHICS.h"
#include "MacSrc/STUBS_WINCALLS.h"
#include "Toolbox/QuickDraw.h"
#include "WindowSystem/GUICOREX_GUI.h"
#include "WindowSystem/GUICOREX_MAIN.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

// Reduces a picture's colours to a small palette. median_cut counts the pixels by key, lists the
// keys in use and puts them all in one box, which is then split again and again. A box is a run of
// the shared list, so a split sorts and divides its own run and leaves the others alone. InvMap
// averages the boxes and install writes the result into the colour tables. longdim hands the sort
// component to compare_median, since qsort passes no context; it must be set before each sort, and
// two cuts must not run at once.
int longdim = 0;

namespace {

constexpr long Keys = 32768;
constexpr int First_entry = 64;

// The box to split: the lowest level under 255 among boxes of more than one key, the first
// such box on ties; -1 when none is left.
long box_to_split(const std::vector<CUBE_T>& boxes)
{
    long chosen = -1;
    for (size_t k = 0; k < boxes.size(); ++k) {
        const CUBE_T& b = boxes[k];
        if (b.lower == b.upper || b.level >= 255)
            continue;
        // The strict comparison keeps the earlier box on a tie: levels 2, 1, 1 choose index 1.
        if (chosen < 0 || b.level < boxes[static_cast<size_t>(chosen)].level)
            chosen = static_cast<long>(k);
    }
    return chosen;
}

// Red when its extent is the largest, then green, then blue; ties go to the later component.
int longest_side(const CUBE_T& b)
{
    const int r = b.rmax - b.rmin, g = b.gmax - b.gmin, bl = b.bmax - b.bmin;
    int dim = 0;
    // The three tests are not chained with else, so the last one that holds wins: extents 40, 40
    // and 8 give green.
    if (r >= g && r >= bl)
        dim = 0;
    if (g >= r && g >= bl)
        dim = 1;
    if (bl >= r && bl >= g)
        dim = 2;
    return dim;
}

void split(std::vector<CUBE_T>& boxes, long which, const std::uint32_t* histogram, std::int32_t* list)
{
    CUBE_T box = boxes[static_cast<size_t>(which)];
    longdim = longest_side(box);
    std::qsort(list + box.lower, static_cast<size_t>(box.upper - box.lower + 1), sizeof(std::int32_t), compare_median);
    const std::uint32_t half = box.count / 2;
    long i = box.lower;
    std::uint32_t sum = 0;
    // Stops at half the pixels but leaves at least one entry for the upper box. Counts 5, 1, 1, 3
    // have half 5, so the first entry alone forms the lower box; with counts 1 and 9 the walk ends
    // after the first entry although half is not reached.
    while (i <= box.upper - 1 && sum < half) {
        sum += histogram[list[i]];
        ++i;
    }
    CUBE_T upper = box;
    upper.lower = static_cast<std::int16_t>(i);
    upper.count = box.count - sum;
    upper.level = box.level + 1;
    box.upper = static_cast<std::int16_t>(i - 1);
    box.count = sum;
    box.level += 1;
    // Both parts need new limits, because the next choice of a longest side reads them.
    Shrink(&box, list);
    Shrink(&upper, list);
    boxes[static_cast<size_t>(which)] = box;
    boxes.push_back(upper);
}

void install(const RGBColor* palette, long boxes)
{
    if (boxes < 1 || !gOffColors)
        return;
    ColorTable& table = **gOffColors;
    for (int k = 0; k < 256; ++k)
        table.ctTable[k].value = static_cast<short>(k);
    for (long k = 0; k < boxes && First_entry + k < 256; ++k) {
        RGBColor& c = table.ctTable[First_entry + k].rgb;
        // Times 257 repeats the byte in both halves of the 16-bit component: 248 becomes 63736,
        // and 0 stays 0.
        c.red = static_cast<unsigned short>(palette[k].red * 257);
        c.green = static_cast<unsigned short>(palette[k].green * 257);
        c.blue = static_cast<unsigned short>(palette[k].blue * 257);
    }
    CTabChanged(gOffColors);
    GDHandle saved = GetGDevice();
    GDHandle main = GetMainDevice();
    SetGDevice(main);
    PixMapHandle map = main ? (*main)->gdPMap : nullptr;
    CTabHandle screen = map ? (*map)->pmTable : nullptr;
    // ctSize is the number of entries less one, so 192 boxes need at least 255; a smaller table
    // would be written past its end.
    if (Device_depth == 8 && screen && (*screen)->ctSize >= First_entry + boxes - 1) {
        for (long k = 0; k < boxes; ++k)
            (*screen)->ctTable[First_entry + k] = table.ctTable[First_entry + k];
        CTabChanged(screen);
        gPaletteChanged = 1;
    }
    SetGDevice(saved);
}

}  // namespace

int compare_median(const void* a, const void* b)
{
    const auto ka = static_cast<std::uint32_t>(*static_cast<const std::int32_t*>(a));
    const auto kb = static_cast<std::uint32_t>(*static_cast<const std::int32_t*>(b));
    // Both components are made int before the subtraction, as an unsigned difference would wrap
    // where a negative result is meant.
    return static_cast<int>(key_component(ka, longdim)) - static_cast<int>(key_component(kb, longdim));
}

void Shrink(CUBE_T* box, const std::int32_t* list)
{
    // The limits start reversed, so the first entry sets both ends of every component.
    unsigned char lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
    for (long i = box->lower; i <= box->upper; ++i)
        for (int c = 0; c < 3; ++c) {
            const auto v = static_cast<unsigned char>(key_component(static_cast<std::uint32_t>(list[i]), c));
            lo[c] = std::min(lo[c], v);
            hi[c] = std::max(hi[c], v);
        }
    box->rmin = lo[0];
    box->rmax = hi[0];
    box->gmin = lo[1];
    box->gmax = hi[1];
    box->bmin = lo[2];
    box->bmax = hi[2];
}

void InvMap(const std::uint32_t* histogram, const std::int32_t* list, RGBColor* palette, const CUBE_T* boxes,
            long count)
{
    for (long k = 0; k < count; ++k) {
        const CUBE_T& b = boxes[k];
        float sum[3] = {0, 0, 0};
        for (long i = b.lower; i <= b.upper; ++i) {
            const auto key = static_cast<std::uint32_t>(list[i]);
            for (int c = 0; c < 3; ++c)
                sum[c] += static_cast<float>(key_component(key, c)) * static_cast<float>(histogram[key]);
        }
        // Avoids a division by zero for a box without pixels, whose sums are zero and whose colour
        // is then black.
        const float n = b.count > 0 ? static_cast<float>(b.count) : 1.0f;
        // The mean is cut to a whole number and stays on the 0 to 248 scale; install widens it.
        // Three pixels of red 0 and one of red 80 give 20.
        palette[k].red = static_cast<unsigned short>(sum[0] / n);
        palette[k].green = static_cast<unsigned short>(sum[1] / n);
        palette[k].blue = static_cast<unsigned short>(sum[2] / n);
    }
}

long median_cut(const IMAGE_COLOR_DATA* data, long n, RGBColor* palette)
{
    if (!data->red || !data->green || !data->blue || n < 1)
        return 0;
    std::vector<std::uint32_t> histogram(Keys, 0);
    const auto* r = reinterpret_cast<const unsigned char*>(GlobalLock(data->red));
    const auto* g = reinterpret_cast<const unsigned char*>(GlobalLock(data->green));
    const auto* b = reinterpret_cast<const unsigned char*>(GlobalLock(data->blue));
    // The planes are read as width times height bytes with no padding between rows.
    if (r && g && b)
        for (long k = 0; k < data->width * data->height; ++k)
            ++histogram[colour_key(r[k], g[k], b[k])];
    // Every plane is unlocked whether or not the count ran; from here the pointers are only tested
    // for null, not read.
    for (Handle h : {data->red, data->green, data->blue})
        GlobalUnlock(h);
    if (!r || !g || !b)
        return 0;

    std::vector<std::int32_t> list;
    std::uint32_t total = 0;
    for (long key = 0; key < Keys; ++key)
        if (histogram[static_cast<size_t>(key)]) {
            list.push_back(static_cast<std::int32_t>(key));
            total += histogram[static_cast<size_t>(key)];
        }
    std::vector<CUBE_T> boxes;
    boxes.reserve(static_cast<size_t>(n));
    boxes.push_back(CUBE_T{0, static_cast<std::int16_t>(list.size() - 1), total, 0, 0, 0, 0, 0, 0, 0});
    Shrink(&boxes[0], list.data());
    while (static_cast<long>(boxes.size()) < n) {
        // The cut ends early when no box can be divided: a picture with three different keys gives
        // at most three boxes, however large n is.
        const long which = box_to_split(boxes);
        if (which < 0)
            break;
        split(boxes, which, histogram.data(), list.data());
    }
    InvMap(histogram.data(), list.data(), palette, boxes.data(), static_cast<long>(boxes.size()));
    return static_cast<long>(boxes.size());
}

void CreateImagePalette(const IMAGE_COLOR_DATA* data, long n)
{
    // At least one element, so that n of zero or less still makes a valid vector; median_cut then
    // returns 0 and install leaves the tables alone.
    std::vector<RGBColor> palette(static_cast<size_t>(std::max(n, 1L)));
    install(palette.data(), median_cut(data, n, palette.data()));
}
