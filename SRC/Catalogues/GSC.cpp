// The guide-star catalogue (see GSC.h): the region formula, the index and file-map loaders, the
// regions of the view and the streaming of their stars to the screen.  Owns Lrg_reg, Sm_reg,
// Filemap, Segs and the set of files whose problem was already told this run.
#include "Catalogues/GSC.h"

#include "Astronomy/CatalogPrecession.h"
#include "Astronomy/Frames.h"
#include "Astronomy/Projection.h"
#include "Catalogues/FIO.h"
#include "Catalogues/Requests.h"
#include "Catalogues/STATE.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>

Lrg_reg_str* Lrg_reg = nullptr;
Sm_reg_str* Sm_reg = nullptr;
std::uint32_t* Filemap = nullptr;
const std::int16_t Dec_strip_index[kGscBandsPerHemisphere] = {0,    730,  1500, 2230, 3000, 3730,
                                                              4500, 5230, 6000, 6730, 7500, 8230};
std::vector<Seg_str> Segs;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegree = kPi / 180;
// The view is sampled every degree; no region of the layouts mkdata writes is narrower.
constexpr double kSampleStep = kDegree;
// Beyond the window's corners: the rounding of the stars' 16-bit vectors and of the view.
constexpr double kViewMargin = 0.05 * kDegree;
constexpr int kChunkStars = 50;
constexpr long kLargeIndexBytes = kGscBands * 4;
constexpr long kSmallIndexBytes = kGscLargeRegions * 4;
constexpr long kFilemapBytes = kGscRegions * 4;
// A star of a band file lies on the star sphere: its rounded components leave it within this
// many units of the radius.
constexpr long long kSphereSlack = 2;

std::set<std::string> Told;

std::string gsc_path(const char* name)
{
    return std::string(Dirs[kDirGsc]) + name;
}

// A problem of one file is told the first time it is met in a run, then only skipped.
bool first_telling(const std::string& path)
{
    return Told.insert(path).second;
}

void tell_unopened(const std::string& name)
{
    if (first_telling(name))
        unable_to_open(name.c_str());
}

void tell_broken(const std::string& path, const char* problem)
{
    if (first_telling(path))
        report_bad_file(path.c_str(), problem);
}

long open_gsc_file(const std::string& path)
{
    return openfileX(path.c_str(), 0, nullptr, FourCC("VTST"));
}

// Size of an open numbered file, the mark left at the start.
long file_size(long fd)
{
    lseekX(fd, 0, 0);
    return lseekX(fd, 0, -1);
}

// One index file: its header, then `bytes` bytes into `out` (with the file's byte order in
// *swap).  False after telling what is wrong.
bool read_index_file(const char* name, long type, unsigned char* out, long bytes, long* swap)
{
    const std::string path = gsc_path(name);
    const long fd = open_gsc_file(path);
    if (fd < 0) {
        tell_unopened(name);
        return false;
    }
    if (!verify_bin_file(fd, path.c_str(), type, 1, swap)) {
        tell_broken(path, "its header names another kind of file or another version");
        return false;
    }
    const bool whole = readX(fd, out, bytes) == bytes;
    closeX(fd);
    if (!whole)
        tell_broken(path, "it is cut short");
    return whole;
}

template <typename Record>
Record* keep_block(Record* block, const Record* records, int count, const char* tag)
{
    if (!block)
        block = static_cast<Record*>(mallocX(long(sizeof(Record)) * count, tag, 0));
    if (block)
        std::copy(records, records + count, block);
    return block;
}

// The turn from the band files' equinox (the catalogue's) to the frame the catalogue stars are
// drawn in, the precession the sky redraw gave them; none while they keep the files' equinox.
struct Sky_frame {
    bool turned = false;
    double m[3][3] = {};
};

Sky_frame catalogue_frame()
{
    Sky_frame frame;
    frame.turned = Ic_prec && Epochs[0] != Catalogue_equinox_jd100;
    if (frame.turned)
        precession_matrix(Ic_prec, frame.m);
    return frame;
}

// The view centre in the band files' frame (the inverse turn, by the transposed matrix).
void centre_in_files(const State_str* state, double* ra, double* dec)
{
    *ra = state->center_ra;
    *dec = state->center_dec;
    const Sky_frame frame = catalogue_frame();
    if (!frame.turned)
        return;
    const double v[3] = {std::cos(*dec) * std::cos(*ra), std::cos(*dec) * std::sin(*ra), std::sin(*dec)};
    double w[3] = {};
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k)
            w[i] += frame.m[k][i] * v[k];
    *ra = std::atan2(w[1], w[0]);
    *dec = std::atan2(w[2], std::hypot(w[0], w[1]));
}

struct Sky_box {
    double dec_low, dec_high;  // radians
    double ra_low, ra_high;    // radians, ra_low may be negative
};

// The angle from the view centre to the farthest corner of the window: the projection puts a
// direction at its distance from the centre, in sphere units, from the centre pixel.
double view_radius(const State_str* state)
{
    const Display_str& d = state->display;
    const double dx = std::max<double>(d.center_x, d.win_width - d.center_x) + 1;
    const double dy = std::max<double>(d.center_y, d.win_height - d.center_y) + 1;
    const double across = std::hypot(std::abs(Ie2_Y) + dx * d.scale_y, std::abs(d.z_offset) + dy * d.scale_x);
    return std::asin(std::min(1.0, across / Sphere_radius));
}

// Declinations and right ascensions of the cap that holds the window.  A cap that reaches a
// pole holds every right ascension.
Sky_box view_box(const State_str* state)
{
    const double radius = view_radius(state) + kViewMargin;
    double ra = 0, dec = 0;
    centre_in_files(state, &ra, &dec);
    Sky_box box{dec - radius, dec + radius, 0, 2 * kPi};
    if (box.dec_high >= kPi / 2 || box.dec_low <= -kPi / 2) {
        box.dec_high = std::min(box.dec_high, kPi / 2);
        box.dec_low = std::max(box.dec_low, -kPi / 2);
        return box;
    }
    const double half = std::asin(std::min(1.0, std::sin(radius) / std::cos(dec)));
    box.ra_low = ra - half;
    box.ra_high = ra + half;
    return box;
}

// Calls visit(v) for v = from, from + step, ... and for `to` itself, so that a region whose
// edge lies between the last step and the end is not passed over.
template <typename Visit>
void for_each_sample(double from, double to, Visit visit)
{
    for (double v = from; v < to; v += kSampleStep)
        visit(v);
    visit(to);
}

bool on_sphere(std::int16_t x, std::int16_t y, std::int16_t z)
{
    const long long length2 = 1LL * x * x + 1LL * y * y + 1LL * z * z;
    constexpr long long low = (Sphere_radius - kSphereSlack) * (Sphere_radius - kSphereSlack);
    constexpr long long high = (Sphere_radius + kSphereSlack) * (Sphere_radius + kSphereSlack);
    return length2 >= low && length2 <= high;
}

// Streams `count` stars from the mark of the open band file to `visit`, 50 at a time, each
// turned by `frame`; null, or what is wrong with the file.
const char* stream_region_stars(const State_str* state, const Sky_frame& frame, long fd, long swap, long count,
                                Gsc_star_visit visit, void* context)
{
    unsigned char chunk[kChunkStars * kGscStarBytes];
    while (count > 0) {
        const long want = std::min<long>(count, kChunkStars);
        const long got = readX(fd, chunk, want * kGscStarBytes) / kGscStarBytes;
        if (got < want)
            return "a region holds fewer stars than it counts";
        for (long k = 0; k < got; ++k) {
            const unsigned char* star = chunk + k * kGscStarBytes;
            const std::int16_t x = field_i16(star, swap), y = field_i16(star + 2, swap), z = field_i16(star + 4, swap);
            if (!on_sphere(x, y, z))
                return "a star lies off the star sphere";
            const long code = star[6];
            if (code < state->mag_bright_limit || code >= state->mag_limit)
                continue;
            std::int32_t v[3] = {x, y, z};
            if (frame.turned) {
                for (int i = 0; i < 3; ++i)
                    v[i] = std::int32_t(std::lround(frame.m[i][0] * x + frame.m[i][1] * y + frame.m[i][2] * z));
            }
            visit(context, v, code);
        }
        count -= got;
    }
    return nullptr;
}

}  // namespace

int gsc_band(double dec_deg)
{
    const double size = std::min(std::fabs(dec_deg), 90.0);
    const int band = std::min(int(size / kGscBandDeg), kGscBandsPerHemisphere - 1);
    return dec_deg < 0 ? kGscBandsPerHemisphere + band : band;
}

void gsc_band_file_name(int band, char name[16])
{
    const int b = std::clamp(band, 0, kGscBands - 1);
    std::snprintf(name, 16, "%c%04d.gsc", b < kGscBandsPerHemisphere ? 'N' : 'S',
                  int(Dec_strip_index[b % kGscBandsPerHemisphere]));
}

std::int32_t gsc_region(const Lrg_reg_str* large, const Sm_reg_str* small, double ra_deg, double dec_deg)
{
    if (!large || !small || !std::isfinite(ra_deg) || !std::isfinite(dec_deg))
        return -1;
    double ra = std::fmod(ra_deg, 360.0);
    if (ra < 0)
        ra += 360.0;
    const int band = gsc_band(dec_deg);
    const int band_count = large[band].count;
    if (band_count < 1)
        return -1;
    // Positions within the band as fractions of whole large regions, then of small ones.
    const double along = band_count * ra / 360.0;
    const int k = std::clamp(int(along), 0, band_count - 1);
    const long large_region = long(k) + large[band].start;
    if (large_region < 1 || large_region > kGscLargeRegions)
        return -1;
    const Sm_reg_str& cell = small[large_region - 1];
    const int m = cell.n;
    if (m < 1)
        return -1;
    const double up = std::min(std::fabs(dec_deg), 90.0) / kGscBandDeg - (band % kGscBandsPerHemisphere);
    const int row = std::clamp(int(m * up), 0, m - 1);
    const int column = std::clamp(int(m * (along - k)), 0, m - 1);
    const long region = long(row) * m + column + cell.first;
    return region >= 1 && region <= kGscRegions ? std::int32_t(region) : -1;
}

const char* gsc_large_index_problem(const Lrg_reg_str* large)
{
    for (int b = 0; b < kGscBands; ++b) {
        const long count = large[b].count, start = large[b].start;
        if (count < 1 || start < 1 || start + count - 1 > kGscLargeRegions)
            return "a declination band names large regions the index does not hold";
    }
    return nullptr;
}

const char* gsc_small_index_problem(const Sm_reg_str* small)
{
    for (int l = 0; l < kGscLargeRegions; ++l) {
        const long first = small[l].first, n = small[l].n;
        if (n < 1 || first < 1 || first + n * n - 1 > kGscRegions)
            return "a large region names small regions outside the catalogue";
    }
    return nullptr;
}

long load_gsc_index()
{
    unsigned char bytes[kSmallIndexBytes];
    long swap = 0;
    Lrg_reg_str large[kGscBands];
    if (!read_index_file("large.idx", 21, bytes, kLargeIndexBytes, &swap))
        return 0;
    for (int b = 0; b < kGscBands; ++b)
        large[b] = {field_i16(bytes + 4 * b, swap), field_i16(bytes + 4 * b + 2, swap)};
    if (const char* problem = gsc_large_index_problem(large)) {
        tell_broken(gsc_path("large.idx"), problem);
        return 0;
    }
    Sm_reg_str small[kGscLargeRegions];
    if (!read_index_file("small.idx", 22, bytes, kSmallIndexBytes, &swap))
        return 0;
    for (int l = 0; l < kGscLargeRegions; ++l)
        small[l] = {field_i16(bytes + 4 * l, swap), field_i16(bytes + 4 * l + 2, swap)};
    if (const char* problem = gsc_small_index_problem(small)) {
        tell_broken(gsc_path("small.idx"), problem);
        return 0;
    }
    Lrg_reg = keep_block(Lrg_reg, large, kGscBands, "gsc seg");
    Sm_reg = keep_block(Sm_reg, small, kGscLargeRegions, "gsc seg");
    return Lrg_reg && Sm_reg;
}

long load_filemap()
{
    const std::string path = gsc_path("filemap.idx");
    const long fd = open_gsc_file(path);
    if (fd < 0) {
        tell_unopened(path);
        return 0;
    }
    std::vector<unsigned char> bytes(kFilemapBytes);
    const bool whole = readX(fd, bytes.data(), kFilemapBytes) == kFilemapBytes;
    closeX(fd);
    if (!whole) {
        tell_broken(path, "it is cut short");
        return 0;
    }
    if (!Filemap)
        Filemap = static_cast<std::uint32_t*>(mallocX(kFilemapBytes, "gsc filemap", 0));
    if (!Filemap)
        return 0;
    for (int r = 0; r < kGscRegions; ++r)
        Filemap[r] = std::uint32_t(field_i32(bytes.data() + 4 * r, 1));
    return 1;
}

std::int32_t find_gsc_segment(double ra, double dec)
{
    return gsc_region(Lrg_reg, Sm_reg, ra / kDegree, dec / kDegree);
}

long build_segment_array(State_str* state)
{
    if (!Lrg_reg && !load_gsc_index())
        return 0;
    Segs.clear();
    std::bitset<kGscRegions + 1> found;
    const Sky_box box = view_box(state);
    for_each_sample(box.ra_low, box.ra_high, [&](double ra) {
        for_each_sample(box.dec_low, box.dec_high, [&](double dec) {
            const std::int32_t region = find_gsc_segment(ra, dec);
            if (region < 0 || found[size_t(region)])
                return;
            found[size_t(region)] = true;
            Segs.push_back(Seg_str{region, dec});
        });
    });
    return 1;
}

long stream_gsc_region(State_str* state, long region, double dec, Gsc_star_visit visit, void* context)
{
    if (!Filemap || region < 1 || region > kGscRegions)
        return 1;
    char name[16];
    gsc_band_file_name(gsc_band(dec / kDegree), name);
    const std::string path = gsc_path(name);
    const long fd = open_gsc_file(path);
    if (fd < 0) {
        tell_unopened(path);
        return 0;
    }
    long swap = 0;
    if (!verify_bin_file(fd, path.c_str(), 15, 1, &swap)) {
        tell_broken(path, "its header names another kind of file or another version");
        return 1;
    }
    if (query_print_abortX(state)) {
        closeX(fd);
        return 0;
    }
    const long size = file_size(fd);
    const long offset = long(Filemap[region - 1]);
    unsigned char header[kGscRegionHeaderBytes];
    const bool has_header = offset + kGscRegionHeaderBytes <= size && lseekX(fd, offset, -1) >= 0 &&
                            readX(fd, header, kGscRegionHeaderBytes) == kGscRegionHeaderBytes;
    const long count = has_header ? field_i16(header + 2, swap) : -1;
    const char* problem = nullptr;
    if (count < 0 || offset + kGscRegionHeaderBytes + count * kGscStarBytes > size)
        problem = "a region lies outside the file or counts more stars than it holds";
    else
        problem = stream_region_stars(state, catalogue_frame(), fd, swap, count, visit, context);
    closeX(fd);
    if (problem)
        tell_broken(path, problem);
    return 1;
}

void free_gsc()
{
    free_X(Lrg_reg);
    free_X(Sm_reg);
    free_X(Filemap);
    Lrg_reg = nullptr;
    Sm_reg = nullptr;
    Filemap = nullptr;
    Segs.clear();
    Told.clear();
}
