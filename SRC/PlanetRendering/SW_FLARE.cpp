// The lens flare.  The kernel's count is read as a signed number: a count that does not read
// as one, or is negative, is reported as an unreadable file; samples that end before the count
// end the kernel there, so no unread value is ever used.

#include "PlanetRendering/SW_FLARE.h"

#include "MacSrc/STUBS_WINCALLS.h"
#include "PlanetRendering/SW_PLANET.h"
#include "WindowSystem/COMPLIBX_FILES.h"

#include <algorithm>
#include <cstdio>

namespace {

// Spreads the light of each pixel over its neighbours in the three float planes. Flare takes the
// kernel from the handle kept in Options, or reads the flare file when there is none, and runs
// Filter over red, green and blue with one shared work buffer, stopping at the first failure.
// Errors go through fail, which sets the message and the status that Flare turns into its result.
constexpr double Faintest = 1.0 / 512;
// A weight of 0 never gives a product above Faintest, so Filter's loop, which has no count, stops
// here at the latest.
constexpr FlareSampleType Terminator{0.0, 32000, -32000};

long fail(Options* opt, const char* text)
{
    opt->message = text;
    opt->status = Sw_error;
    return 1;
}

// Reads the kernel into opt->flare_kernel, left locked; 0 or a reported failure.
long read_kernel(Options* opt, FlareSampleType** kernel)
{
    FILE* f = fopenX(opt->flare_file, "r");
    if (!f)
        return fail(opt, "Cannot open flare file.");
    long count = 0;
    if (std::fscanf(f, "%ld", &count) != 1 || count < 0) {
        std::fclose(f);
        return fail(opt, "Cannot read flare file.");
    }
    count = std::min(count, Flare_max_samples);
    // One record more than count leaves room for the Terminator even when all the samples are
    // read.
    opt->flare_kernel = GlobalAlloc(0, static_cast<long>((count + 1) * sizeof(FlareSampleType)));
    *kernel = reinterpret_cast<FlareSampleType*>(GlobalLock(opt->flare_kernel));
    if (!*kernel) {
        std::fclose(f);
        sw_release_handle(opt->flare_kernel);
        return fail(opt, "Cannot allocate flare memory.");
    }
    long n = 0;
    for (; n < count; ++n) {
        int dx = 0, dy = 0;
        double weight = 0;
        if (std::fscanf(f, "%d %d %lf", &dx, &dy, &weight) != 3)
            break;
        (*kernel)[n] = {weight, dx, dy};
    }
    std::fclose(f);
    (*kernel)[n] = Terminator;
    return 0;
}

}  // namespace

long Filter(const FlareSampleType* kernel, Handle plane, float* buffer, Options* opt)
{
    const long n = XRES * YRES;
    std::fill(buffer, buffer + n, 0.0f);
    if (!plane)
        return fail(opt, "Flare input error");
    auto* values = reinterpret_cast<float*>(GlobalLock(plane));
    if (!values)
        return fail(opt, "Flare lock error");
    for (long x = 0; x < XRES; ++x)
        for (long y = 0; y < YRES; ++y) {
            const double v = values[x + XRES * y];
            // The walk ends at the first sample too faint for this pixel, so the samples must run
            // from heavy to light. With v = 1 a weight of 0.001 ends it; with v = 4 the product
            // 0.004 is above 1/512 and it goes on.
            for (const FlareSampleType* s = kernel; v * s->weight > Faintest; ++s) {
                const long tx = x + s->dx, ty = y + s->dy;
                if (tx >= 0 && tx < XRES && ty >= 0 && ty < YRES)
                    buffer[tx + XRES * ty] += static_cast<float>(v * s->weight);
            }
        }
    // Sums gather in buffer because the plane must keep its input until every pixel is read. The
    // copy replaces that input, so a pixel keeps its own light only through a sample at offset (0,
    // 0).
    std::copy(buffer, buffer + n, values);
    GlobalUnlock(plane);
    return 0;
}

long Flare(Options* opt)
{
    if (!opt->float_planes || !opt->flare_on || !opt->flare_file || !opt->flare_file[0])
        return 0;
    FlareSampleType* kernel = nullptr;
    if (opt->flare_kernel) {
        kernel = reinterpret_cast<FlareSampleType*>(GlobalLock(opt->flare_kernel));
        // Releasing clears the handle, so the next test reads the file again.
        if (!kernel)
            sw_release_handle(opt->flare_kernel);
    }
    if (!opt->flare_kernel && read_kernel(opt, &kernel))
        return 1;
    Handle buffer = GlobalAlloc(0, static_cast<long>(XRES * YRES * sizeof(float)));
    auto* work = reinterpret_cast<float*>(GlobalLock(buffer));
    if (!buffer)
        fail(opt, "Cannot allocate flare buffer");
    else if (!work)
        fail(opt, "Cannot lock flare buffer");
    else if (Filter(kernel, hRed, work, opt) == 0 && Filter(kernel, hGreen, work, opt) == 0)
        Filter(kernel, hBlue, work, opt);
    GlobalUnlock(opt->flare_kernel);
    sw_release_handle(buffer);
    // The kernel stays allocated for the next call. An Sw_error already standing before this one
    // would also return 1.
    return opt->status == Sw_error ? 1 : 0;
}
