// The ray tracer's map planes and ring tables, read through the program's colon paths.  A map
// shorter than a plane repeats its last byte (an empty one gives 0); a ring profile that ends
// before its extent keeps its last record to the edge.  A missing file's message names it.

#include "PlanetRendering/SW_MAPS.h"

#include "MacSrc/STUBS_WINCALLS.h"
#include "WindowSystem/COMPLIBX_FILES.h"

#include <cstdio>
#include <string>

namespace {

// Loads a body's map planes and ring profile into memory handles and hands out locked pointers.
// LoadImages and LoadRing first try to lock what an earlier call left in the handles, and read the
// files only when that fails. Output pointers are set only on success, so a caller can tell from a
// null pointer that there is nothing to unlock. Errors go through one shared string whose text the
// options point to.
std::string Last_error;

long fail(Options* opt, const char* text, const std::string& file = {})
{
    Last_error = file.empty() ? text : std::string(text) + " (" + file + ")";
    // The options receive a pointer, not a copy, so the text has to outlive this call. The next
    // failure rewrites the string and the earlier pointer must no longer be used.
    opt->message = Last_error.c_str();
    opt->status = Sw_error;
    return 1;
}

// Locks a handle kept from before; a handle that can no longer be locked is released.
unsigned char* relock(Handle& h)
{
    auto* p = reinterpret_cast<unsigned char*>(GlobalLock(h));
    if (!p)
        sw_release_handle(h);
    return p;
}

// Reads a whole plane; the rest of a short file repeats the last byte read.
bool read_plane(const std::string& path, unsigned char* plane)
{
    FILE* f = fopenX(path.c_str(), "rb");
    if (!f)
        return false;
    // Bytes beyond Map_bytes are ignored. A short or empty file still counts as success; only a
    // file that cannot be opened fails.
    const std::size_t got = std::fread(plane, 1, Map_bytes, f);
    std::fclose(f);
    const unsigned char last = got ? plane[got - 1] : 0;
    for (long k = static_cast<long>(got); k < Map_bytes; ++k)
        plane[k] = last;
    return true;
}

struct Plane_group {
    const char* base;
    Handle* handles;
    const char* no_memory;
    const char* no_file;
};

// The three planes ".r", ".g", ".b" of a surface or cloud map into out[0..2].
long load_group(Options* opt, const Plane_group& g, unsigned char* out[3])
{
    if (g.handles[0]) {
        bool kept = true;
        // relock stands before the && so that all three planes are tried even after one fails. A
        // group is reused whole or not at all: one lost plane releases the three and reads them
        // again.
        for (int k = 0; k < 3; ++k)
            kept = (out[k] = relock(g.handles[k])) && kept;
        if (kept)
            return 0;
        for (int k = 0; k < 3; ++k)
            sw_release_handle(g.handles[k]);
    }
    // All planes are allocated before a file is opened, so a lack of memory is reported before any
    // reading. Either failure releases the whole group, since a set handle 0 would otherwise be
    // taken for a loaded group on the next call.
    for (int k = 0; k < 3; ++k) {
        g.handles[k] = GlobalAlloc(0, Map_bytes);
        out[k] = reinterpret_cast<unsigned char*>(GlobalLock(g.handles[k]));
        if (!out[k]) {
            for (int j = 0; j < 3; ++j)
                sw_release_handle(g.handles[j]);
            return fail(opt, g.no_memory);
        }
    }
    static const char* const extensions[3] = {".r", ".g", ".b"};
    for (int k = 0; k < 3; ++k) {
        const std::string path = std::string(g.base) + extensions[k];
        if (!read_plane(path, out[k])) {
            for (int j = 0; j < 3; ++j)
                sw_release_handle(g.handles[j]);
            return fail(opt, g.no_file, path);
        }
    }
    return 0;
}

long load_relief(PlanetType* p, Options* opt, unsigned char** bump)
{
    if (p->bump_plane && (*bump = relock(p->bump_plane)))
        return 0;
    p->bump_plane = GlobalAlloc(0, Map_bytes);
    *bump = reinterpret_cast<unsigned char*>(GlobalLock(p->bump_plane));
    if (!*bump) {
        sw_release_handle(p->bump_plane);
        return fail(opt, "Not enough memory for planet bump map.");
    }
    const std::string path = std::string(p->bump_map) + ".w";
    if (!read_plane(path, *bump)) {
        // The pointer is cleared along with the handle because the caller unlocks the relief plane
        // whenever this pointer is set.
        sw_release_handle(p->bump_plane);
        *bump = nullptr;
        return fail(opt, "Cannot open bump file for planet!", path);
    }
    return 0;
}

struct Ring_record {
    double r = 0, a = 0, b = 0;
};

// Fills the table from an open profile: the running sum of the opacity per entry.
void fill_ring_table(FILE* f, float* t)
{
    double extent = 0, divisor = 0;
    // An unreadable header makes the extent 0: the loop below is skipped and the whole table
    // becomes 0.
    if (std::fscanf(f, "%lf %lf", &extent, &divisor) != 2)
        extent = 0;
    if (divisor == 0)
        divisor = 1e-7;
    Ring_record previous, current;
    // A failed read may already have overwritten part of the record, so the last complete one is
    // put back. With no record at all that is the zero record.
    bool ended = std::fscanf(f, "%lf %lf %lf", &current.r, &current.a, &current.b) != 3;
    if (ended)
        current = previous;
    double phase = 0.37326, x = 0;
    int i = 0;
    t[0] = 0;
    // x normally reaches the extent at entry 3999. The index test stops the loop at entry 4000 if
    // rounding leaves x just below the extent.
    while (x < extent && i != Ring_entries - 1) {
        ++i;
        x = extent * i / Ring_edge_entry;
        // The file is read forwards only, so radii must ascend. After this loop x lies between the
        // two records, or the file has ended and both are the same.
        while (!ended && current.r < x) {
            previous = current;
            ended = std::fscanf(f, "%lf %lf %lf", &current.r, &current.a, &current.b) != 3;
            if (ended)
                current = previous;
        }
        double a = current.a, b = current.b;
        // Interpolates between the records. The first one is approached from zero at radius 0:
        // with r 10 and a 2, x = 5 gives a = 1. Equal radii, as after the end of the file, skip
        // the division and use the record as it is.
        if (current.r > previous.r) {
            const double f_x = (x - previous.r) / (current.r - previous.r);
            a = previous.a + (current.a - previous.a) * f_x;
            b = previous.b + (current.b - previous.b) * f_x;
        }
        // The phase stays between 0 and 1, so the step varies between a - b and a + b. The first
        // phase, 0.37326, with a 1 and b 0.5 gives 0.87326. The sequence starts from a fixed
        // value, so the same file gives the same table each time.
        const double step = a + 2 * b * (phase - 0.5);
        phase += 0.61821037487478;
        if (phase > 1)
            phase -= 1;
        t[i] = static_cast<float>(t[i - 1] + step / divisor);
    }
    for (int k = i + 1; k < Ring_entries; ++k)
        t[k] = t[i];
}

}  // namespace

long LoadImages(PlanetType* planet, Options* opt, unsigned char** sRed, unsigned char** sGreen, unsigned char** sBlue,
                unsigned char** cRed, unsigned char** cGreen, unsigned char** cBlue, unsigned char** bump)
{
    if (planet->surface_map[0] && opt->surface_on) {
        unsigned char* planes[3] = {};
        const Plane_group g{planet->surface_map, planet->surface_planes, "Not enough memory for planet surface map.",
                            "Cannot open surface file for planet!"};
        if (load_group(opt, g, planes))
            return 1;
        *sRed = planes[0];
        *sGreen = planes[1];
        *sBlue = planes[2];
    }
    if (planet->cloud_map[0] && opt->cloud_on) {
        unsigned char* planes[3] = {};
        const Plane_group g{planet->cloud_map, planet->cloud_planes, "Not enough memory for planet cloud map.",
                            "Cannot open cloud file for planet!"};
        if (load_group(opt, g, planes))
            return 1;
        *cRed = planes[0];
        *cGreen = planes[1];
        *cBlue = planes[2];
    }
    // Relief comes last, so a failure here leaves the surface and cloud pointers set for the
    // caller to unlock.
    if (planet->bump_map[0] && planet->bump_scale != 0 && opt->bump_on)
        return load_relief(planet, opt, bump);
    return 0;
}

long LoadRing(PlanetType* planet, Options* opt, float** table)
{
    if (planet->ring_outer <= 0)
        return 0;
    if (planet->ring_profile) {
        if (auto* t = reinterpret_cast<float*>(GlobalLock(planet->ring_profile))) {
            *table = t;
            return 0;
        }
        sw_release_handle(planet->ring_profile);
    }
    planet->ring_profile = GlobalAlloc(0, Ring_entries * sizeof(float));
    auto* t = reinterpret_cast<float*>(GlobalLock(planet->ring_profile));
    if (!t) {
        sw_release_handle(planet->ring_profile);
        return fail(opt, "Not enough memory for planet rings.");
    }
    const std::string path = std::string(planet->ring_map) + ".dat";
    FILE* f = fopenX(path.c_str(), "rb");
    if (!f) {
        sw_release_handle(planet->ring_profile);
        return fail(opt, "Cannot open ring file for planet!", path);
    }
    // The table is filled completely before the caller's pointer is set; on the failure paths
    // above that pointer keeps its old value.
    fill_ring_table(f, t);
    std::fclose(f);
    *table = t;
    return 0;
}
