// The guide-star layout, merge and files (see GuideStars.h).
#include "GuideStars.h"

#include "Format.h"
#include "Sources.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <set>
#include <tuple>

namespace {

// 366 with the 732 large regions; both hemispheres are cut alike.
constexpr int kHemisphereLargeRegions = kGscLargeRegions / 2;
// The mix of cuts that makes the 9537 small regions of 732 large ones.
constexpr int kFinest = 422, kMiddle = 309, kCoarsest = 1;
static_assert(kFinest + kMiddle + kCoarsest == kGscLargeRegions);
// 422 * 16 + 309 * 9 + 1 * 4 = 6752 + 2781 + 4 = 9537. A change to one count has to keep both
// sums, or the build stops here.
static_assert(kFinest * 16 + kMiddle * 9 + kCoarsest * 4 == kGscRegions);
constexpr int kMaxRegionStars = 32767;  // a region counts its stars in 16 bits
// The whole sphere in square degrees, used only for the average density in the description.
constexpr double kSkySquareDegrees = 41252.96;
constexpr const char* kFolder = "data3/GSC/";

// Cells of the grid that finds the index stars near a catalogue star: 0.0005 of the unit
// vector's components, about 100 arcseconds.
constexpr double kCellsPerUnit = 2000;
// Components from -1 to 1 fall in cells 0 to 4000, so 4001 is the smallest base that keeps the
// three cell numbers apart in one key.
constexpr std::int64_t kCellSpan = 4001;

// -1 gives cell 0, 0 gives 2000, 0.25 gives 2500 and 1 gives 4000. floor keeps values just below
// -1, which a search near the edge asks for, in cell -1 and out of cell 0.
std::int64_t cell_of(double component)
{
    return std::int64_t(std::floor((component + 1) * kCellsPerUnit));
}

// Keys run up to about 6.4e10, beyond 32 bits. A search cell of -1 shares its key with cell 4000
// of the row before, so near() may hand over a star from far away; the angle test in
// merge_guide_stars drops it.
std::int64_t cell_key(std::int64_t x, std::int64_t y, std::int64_t z)
{
    return (x * kCellSpan + y) * kCellSpan + z;
}

// In radians. The arc tangent of cross over dot product stays exact for the tiny angles compared
// here, where the cosine is so close to 1 that an arc cosine would lose most digits. The vectors
// need not have unit length.
double angle_between(const Vec3& a, const Vec3& b)
{
    const Vec3 c{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    return std::atan2(std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z), a.x * b.x + a.y * b.y + a.z * b.z);
}

// The components become doubles before they are multiplied, so the squares cannot overflow an
// integer. v must not be the zero vector, which has no direction.
Vec3 unit_of(const SphereVector& v)
{
    const double length = std::sqrt(double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z);
    return Vec3{v.x / length, v.y / length, v.z / length};
}

// Goes through right ascension and declination because sphere_vector builds the stored form from
// angles.
SphereVector sphere_vector_of(const Vec3& v)
{
    double ra = 0, dec = 0;
    vector_to_angles(v, &ra, &dec);
    return sphere_vector(ra, dec);
}

// Index stars sorted by grid cell, for the neighbourhood of a catalogue star.
struct Star_grid {
    // Pairs of cell key and the star's position in the vector given to the constructor. That
    // position is what visit receives, so the caller's vector must keep its order.
    std::vector<std::pair<std::int64_t, std::uint32_t>> cells;

    explicit Star_grid(const std::vector<Vec3>& stars)
    {
        cells.reserve(stars.size());
        for (std::uint32_t k = 0; k < stars.size(); ++k)
            cells.emplace_back(cell_key(cell_of(stars[k].x), cell_of(stars[k].y), cell_of(stars[k].z)), k);
        // Sorting puts the stars of one cell next to each other, which the search in near() relies
        // on.
        std::sort(cells.begin(), cells.end());
    }

    // Calls visit(k) for every star of the cells that the ball of `radius` around u meets.
    template <typename Visit>
    void near(const Vec3& u, double radius, Visit visit) const
    {
        // Covers the box around the ball, so visit also gets stars outside the radius and has to
        // test the distance itself. An angle in radians may serve as radius: the straight line
        // between two unit vectors is never longer than the angle, so no star within it is missed.
        for (std::int64_t x = cell_of(u.x - radius); x <= cell_of(u.x + radius); ++x)
            for (std::int64_t y = cell_of(u.y - radius); y <= cell_of(u.y + radius); ++y)
                for (std::int64_t z = cell_of(u.z - radius); z <= cell_of(u.z + radius); ++z) {
                    const std::int64_t key = cell_key(x, y, z);
                    // Index 0 is the lowest possible second member, so this lands on the first
                    // star of the cell, or on a later cell when this one is empty.
                    auto it = std::lower_bound(cells.begin(), cells.end(), std::pair{key, std::uint32_t(0)});
                    for (; it != cells.end() && it->first == key; ++it)
                        visit(it->second);
                }
    }
};

// The first region of a large region and its last.
std::pair<int, int> regions_of_large(const GscLayout& layout, int large_region)
{
    const Sm_reg_str& cell = layout.small[size_t(large_region - 1)];
    return {cell.first, cell.first + cell.n * cell.n - 1};
}

std::string band_span(int band)
{
    // Bands count from the equator towards the pole in both hemispheres: with 12 bands of 7.5
    // degrees, band 1 is +7.5 to +15.0 and band 13 is -7.5 to -15.0.
    const double low = kGscBandDeg * (band % kGscBandsPerHemisphere);
    const char* sign = band < kGscBandsPerHemisphere ? "+" : "-";
    return strf("declination %s%.1f to %s%.1f degrees", sign, low, sign, low + kGscBandDeg);
}

}  // namespace

// Shares the large regions of one hemisphere among its bands by area, with the largest-remainder
// method: every band gets the whole part of its quota, and the regions left over go one each to
// the bands with the largest fractions. The counts therefore add up to exactly 366.
std::array<int, kGscBandsPerHemisphere> large_regions_per_band()
{
    std::array<int, kGscBandsPerHemisphere> counts{};
    std::array<double, kGscBandsPerHemisphere> rest{};
    int given = 0;
    for (int b = 0; b < kGscBandsPerHemisphere; ++b) {
        // The area of a band between two declinations goes with the difference of their sines, and
        // over a hemisphere these differences add up to 1. The equator band has 0.1305 * 366 =
        // 47.77, so 47 and a large remainder, which makes it 48; the polar band has 3.13 and stays
        // at 3.
        const double area = std::sin((b + 1) * kGscBandDeg * kDegToRad) - std::sin(b * kGscBandDeg * kDegToRad);
        const double quota = kHemisphereLargeRegions * area;
        counts[size_t(b)] = int(quota);
        rest[size_t(b)] = quota - counts[size_t(b)];
        given += counts[size_t(b)];
    }
    std::array<int, kGscBandsPerHemisphere> order{};
    std::iota(order.begin(), order.end(), 0);
    // Equal remainders keep their order, so the band nearer the equator goes first and the result
    // is the same on every run.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return rest[size_t(a)] > rest[size_t(b)]; });
    // Fewer regions are missing than there are bands, because each fraction is below 1, so k stays
    // inside order.
    for (int k = 0; given < kHemisphereLargeRegions; ++k, ++given)
        ++counts[size_t(order[size_t(k)])];
    return counts;
}

// The layout before any cutting: each large region is a single small region with its own number.
// With it guide_star_region returns the number of the large region, which is how build_guide_stars
// counts stars before the cuts are known.
GscLayout large_region_layout()
{
    const std::array<int, kGscBandsPerHemisphere> counts = large_regions_per_band();
    GscLayout layout;
    int start = 1;
    for (int b = 0; b < kGscBands; ++b) {
        // Southern bands take the counts of the northern ones, while start runs on: the south
        // begins at large region 367.
        const int count = counts[size_t(b % kGscBandsPerHemisphere)];
        layout.large[size_t(b)] = {std::int16_t(count), std::int16_t(start)};
        start += count;
    }
    for (int l = 1; l <= kGscLargeRegions; ++l)
        layout.small[size_t(l - 1)] = {std::int16_t(l), 1};
    return layout;
}

// Cuts the large regions by rank and not by star count, so the number of regions is 9537 for any
// input. The vector is indexed by large region number less 1; regions beyond its end count as
// having no stars.
GscLayout gsc_layout(const std::vector<long>& stars_per_large_region)
{
    GscLayout layout = large_region_layout();
    std::vector<int> richest(kGscLargeRegions);
    std::iota(richest.begin(), richest.end(), 0);
    auto stars = [&](int l) {
        return size_t(l) < stars_per_large_region.size() ? stars_per_large_region[size_t(l)] : 0;
    };
    // Ties keep the lower region number first, so the same stars give the same cuts.
    std::stable_sort(richest.begin(), richest.end(), [&](int a, int b) { return stars(a) > stars(b); });
    std::array<int, kGscLargeRegions> cut{};
    for (int rank = 0; rank < kGscLargeRegions; ++rank)
        cut[size_t(richest[size_t(rank)])] = rank < kFinest ? 4 : rank < kFinest + kMiddle ? 3 : 2;
    // Numbers follow the order of the large regions, not their rank, so the small regions of a
    // band stay consecutive, as gsc_files needs. Cuts of 4, 3 and 4 start at 1, 17 and 26.
    int first = 1;
    for (int l = 0; l < kGscLargeRegions; ++l) {
        layout.small[size_t(l)] = {std::int16_t(first), std::int16_t(cut[size_t(l)])};
        first += cut[size_t(l)] * cut[size_t(l)];
    }
    return layout;
}

// Reads back the star records of ic_stars.bin. A size that does not fit leaves *stars as it was; a
// file with no records after the fixed part gives true and an empty list.
bool catalogue_entries(const std::string& bin, std::vector<CatalogueEntry>* stars)
{
    constexpr size_t kStarsStart = 6 + 8000, kRecord = 12;
    // The first test must come first: the subtraction is unsigned and would wrap for a shorter
    // file.
    if (bin.size() < kStarsStart || (bin.size() - kStarsStart) % kRecord != 0)
        return false;
    stars->clear();
    // The bytes go through uint8_t because char may be signed, and a low byte of 0x80 or more
    // would then overwrite the high one. The outer cast restores the sign: FF FE gives -2.
    auto be16 = [&](size_t at) { return std::int16_t(std::uint8_t(bin[at]) << 8 | std::uint8_t(bin[at + 1])); };
    for (size_t at = kStarsStart; at < bin.size(); at += kRecord) {
        CatalogueEntry star;
        star.vector = SphereVector{be16(at), be16(at + 2), be16(at + 4)};
        // The byte holds tenths of a magnitude raised by 20, which leaves room for bright stars:
        // 85 is magnitude 6.5 and 5 is -1.5.
        star.magnitude_tenths = int(std::uint8_t(bin[at + 8])) - 20;
        star.code = magnitude_code(star.magnitude_tenths);
        stars->push_back(star);
    }
    return true;
}

// Joins both star lists without drawing a star twice. Every distinct catalogue entry goes out with
// its own place and magnitude; an index star goes out only if no entry claimed it. The result has
// the remaining index stars first, then the catalogue.
std::vector<GuideStar> merge_guide_stars(const std::vector<IndexStar>& index,
                                         const std::vector<CatalogueEntry>& catalogue, MergeCounts* counts)
{
    // The catalogue's vectors refer to this equinox and the index to J2000, so the index is turned
    // first; compared as they stand, the same star would lie at two places.
    const Mat3 precession = precession_from_j2000(kJdCatalogue);
    std::vector<Vec3> at_equinox;
    at_equinox.reserve(index.size());
    for (const IndexStar& star : index)
        at_equinox.push_back(apply(precession, star.j2000));
    const Star_grid grid(at_equinox);
    std::vector<bool> taken(index.size(), false);
    *counts = MergeCounts{index.size(), 0, 0, 0};
    std::vector<CatalogueEntry> once;
    std::set<std::tuple<int, int, int, int>> seen;
    for (const CatalogueEntry& entry : catalogue) {
        // The key uses the magnitude code, not the tenths, so entries at one place that share a
        // code count as one star, and the first of them is kept.
        if (seen.insert({entry.vector.x, entry.vector.y, entry.vector.z, entry.code}).second)
            once.push_back(entry);
        else
            ++counts->repeated;
    }
    for (const CatalogueEntry& entry : once) {
        const Vec3 u = unit_of(entry.vector);
        const double magnitude = entry.magnitude_tenths / 10.0;
        long best = -1;
        double best_angle = kMatchRadius;
        grid.near(u, kMatchRadius, [&](std::uint32_t k) {
            const double angle = angle_between(u, at_equinox[k]);
            // best_angle shrinks with each hit, so the nearest star of fitting brightness wins. A
            // star already taken is passed over: one index star can stand for one entry only, and
            // entries earlier in the catalogue choose first.
            if (!taken[k] && angle <= best_angle && std::fabs(index[k].vt - magnitude) <= kMatchMagnitudes) {
                best = long(k);
                best_angle = angle;
            }
        });
        if (best >= 0) {
            taken[size_t(best)] = true;
            ++counts->matched;
        } else {
            // Counts only; the entry itself is written by the last loop, matched or not.
            ++counts->added;
        }
    }
    std::vector<GuideStar> stars;
    // The exact final size: 5 index stars, 3 entries and 2 matches give 5 - 2 + 3 = 6.
    stars.reserve(index.size() - counts->matched + once.size());
    // Index magnitudes are rounded to tenths before coding, to the same unit as the catalogue's:
    // 10.46 becomes 105.
    for (size_t k = 0; k < index.size(); ++k)
        if (!taken[k])
            stars.push_back(
                GuideStar{sphere_vector_of(at_equinox[k]), magnitude_code(int(std::lround(index[k].vt * 10)))});
    for (const CatalogueEntry& entry : once)
        stars.push_back(GuideStar{entry.vector, entry.code});
    return stars;
}

// The number of the region in the given layout, counted from 1; callers take a value below 1 as no
// region. vector_to_angles gives radians and gsc_region wants degrees, hence the divisions.
std::int32_t guide_star_region(const GscLayout& layout, const SphereVector& v)
{
    double ra = 0, dec = 0;
    vector_to_angles(Vec3{double(v.x), double(v.y), double(v.z)}, &ra, &dec);
    return gsc_region(layout.large.data(), layout.small.data(), ra / kDegToRad, dec / kDegToRad);
}

// Places every star, sorts by region, then writes one file per band and the three index files. The
// layout must be the one the index files describe, as region numbers mean nothing without it. Any
// failure is reported and gives an empty list, so no partial set gets out.
std::vector<OutputFile> gsc_files(const GscLayout& layout, const std::vector<GuideStar>& stars, Report& report)
{
    std::vector<std::pair<std::int32_t, GuideStar>> placed;
    placed.reserve(stars.size());
    for (const GuideStar& star : stars) {
        const std::int32_t region = guide_star_region(layout, star.vector);
        if (region < 1) {
            report.fail("a guide star falls in no region of the layout");
            return {};
        }
        placed.emplace_back(region, star);
    }
    // Region by region, the faintest first, so that the brighter glyphs are drawn over them.
    std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second.code > b.second.code;
    });
    // first_of[r] is where region r starts in placed. The extra entry after the last region stays
    // at placed.size(), so first_of[r + 1] - first_of[r] also works for region 9537.
    std::vector<size_t> first_of(kGscRegions + 2, placed.size());
    // Walking backwards lets the earliest star of a region write last, which leaves its position.
    for (size_t k = placed.size(); k-- > 0;)
        first_of[size_t(placed[k].first)] = k;
    // A region without stars takes the start of the next one, so its count is 0. With 2 stars in
    // region 1, none in 2 and 1 in 3, the starts are 0, 2, 2 and the counts 2, 0, 1. It has to run
    // downwards, as each entry needs the finished one above it.
    for (int r = kGscRegions; r >= 1; --r)
        first_of[size_t(r)] = std::min(first_of[size_t(r)], first_of[size_t(r + 1)]);

    std::vector<OutputFile> files;
    std::string filemap;
    for (int band = 0; band < kGscBands; ++band) {
        const Lrg_reg_str& large = layout.large[size_t(band)];
        // The large regions of a band are consecutive and so are their small regions, so the first
        // of one and the last of the other bound the band.
        const int low = regions_of_large(layout, large.start).first;
        const int high = regions_of_large(layout, large.start + large.count - 1).second;
        std::string bytes = binary_header(15, 1);
        for (int r = low; r <= high; ++r) {
            const size_t count = first_of[size_t(r + 1)] - first_of[size_t(r)];
            if (count > kMaxRegionStars) {
                report.fail(strf("guide-star region %d holds %zu stars, more than a region can count", r, count));
                return {};
            }
            // Taken before the region is written, so it points at the region's number. The first
            // region of a band file is at 6, after the header; with 10 stars it takes 4 + 10 * 7 =
            // 74 bytes and the next starts at 80. Entries are appended in region order across the
            // bands, which puts region r at entry r - 1.
            put_le32(filemap, int32_t(bytes.size()));
            put_be16(bytes, r);
            // Written even for an empty region, so that every region has an offset and a count to
            // read.
            put_be16(bytes, int(count));
            for (size_t k = first_of[size_t(r)]; k < first_of[size_t(r + 1)]; ++k) {
                const GuideStar& star = placed[k].second;
                put_be16(bytes, star.vector.x);
                put_be16(bytes, star.vector.y);
                put_be16(bytes, star.vector.z);
                put_u8(bytes, star.code);
            }
        }
        char name[16];
        gsc_band_file_name(band, name);
        OutputFile file = binary_file(std::string(kFolder) + name, bytes);
        file.contents = strf("%zu guide stars of %s, regions %d to %d",
                             first_of[size_t(high + 1)] - first_of[size_t(low)], band_span(band).c_str(), low, high);
        files.push_back(file);
    }
    std::string large = binary_header(21, 1), small = binary_header(22, 1);
    for (const Lrg_reg_str& band : layout.large) {
        put_be16(large, band.count);
        put_be16(large, band.start);
    }
    for (const Sm_reg_str& cell : layout.small) {
        put_be16(small, cell.first);
        put_be16(small, cell.n);
    }
    OutputFile large_file = binary_file(std::string(kFolder) + "large.idx", large);
    large_file.contents =
        "the 24 declination bands of 7.5 degrees of the guide stars, N0000 to N8230 then S0000 to S8230, each cut "
        "along right ascension into large regions in proportion to its area (366 a hemisphere, rounded by largest "
        "remainders: 48 at the equator to 3 at the pole)";
    OutputFile small_file = binary_file(std::string(kFolder) + "small.idx", small);
    small_file.contents =
        "each of the 732 large regions cut into n x n small regions by the stars it holds: the 422 richest 4 x 4, "
        "the next 309 3 x 3, the poorest 2 x 2, which makes the 9537 regions, numbered band by band in the order "
        "of large.idx; no region is narrower than 1.875 degrees of right ascension or declination";
    OutputFile map_file = binary_file(std::string(kFolder) + "filemap.idx", filemap);
    map_file.contents =
        "the offset of each of the 9537 regions in its band file, little-endian, region r at entry r - 1";
    // The index files go in front of the band files.
    files.insert(files.begin(), {large_file, small_file, map_file});
    return files;
}

// Needs ic_stars.bin in the tree already, so the star catalogue has to be built first. Either
// missing input is reported and ends the build of the guide stars with nothing added.
void build_guide_stars(DataTree& tree, Report& report)
{
    const OutputFile* catalogue_file = find_file(tree, "data1/ic_stars/ic_stars.bin");
    std::vector<CatalogueEntry> catalogue;
    if (!catalogue_file || !catalogue_entries(catalogue_file->bytes, &catalogue)) {
        report.fail("the guide stars need the star catalogue ic_stars.bin");
        return;
    }
    std::vector<IndexStar> index;
    std::string error;
    if (!read_tycho_index(source_path(tree, kTychoIndex), &index, &error)) {
        report.fail(source_path(tree, kTychoIndex) + ": " + error);
        return;
    }
    MergeCounts counts;
    const std::vector<GuideStar> stars = merge_guide_stars(index, catalogue, &counts);

    // Two passes are needed because the cuts depend on the counts: the merged stars are counted
    // per uncut large region here, and gsc_layout then cuts by those counts.
    const GscLayout large_only = large_region_layout();
    std::vector<long> per_large(kGscLargeRegions, 0);
    for (const GuideStar& star : stars) {
        const std::int32_t l = guide_star_region(large_only, star.vector);
        // A star in no region is left uncounted here; gsc_files is the one that reports such a
        // star.
        if (l >= 1)
            ++per_large[size_t(l - 1)];
    }
    std::vector<OutputFile> files = gsc_files(gsc_layout(per_large), stars, report);
    // gsc_files has already reported why, so there is nothing to add.
    if (files.empty())
        return;

    std::vector<double> vt;
    for (const IndexStar& star : index)
        vt.push_back(star.vt);
    // Sorted for the range and the 99% limit in the text below: with 1000 stars the limit is entry
    // int(0.99 * 999) = 989. front() and back() need at least one index star.
    std::sort(vt.begin(), vt.end());
    const std::string origin =
        strf("%zu stars of the Tycho-2 astrometric index, which its makers thinned to the brightest few of every "
             "small patch of sky (%.0f stars a square degree on average, VT %.1f to %.1f, 99%% brighter than %.1f), "
             "at epoch J2000 (its brightest stars at epoch 1991.25) and without proper motions, precessed to the "
             "catalogue equinox JD 2451910.0; %zu of them are catalogue stars of ic_stars.bin and take its place "
             "and magnitude, and the %zu other catalogue stars are added (a match: within %.0f arcseconds and %.1f "
             "magnitudes; %zu entries the catalogue repeats at one place and magnitude are taken once), so that "
             "every star is drawn once",
             counts.index_stars, counts.index_stars / kSkySquareDegrees, vt.front(), vt.back(),
             vt[size_t(0.99 * double(vt.size() - 1))], counts.matched, counts.added, kMatchRadius / kDegToRad * 3600,
             kMatchMagnitudes, counts.repeated);
    for (OutputFile& file : files) {
        // The band limits are the layout's own; the cuts and everything after follow the stars.
        if (!file.path.ends_with("large.idx"))
            file.sources = {kTychoIndex, kNamedStars, kUnnamedStars};
        // The long account of the stars goes with this one file and speaks for all the band files.
        if (file.path.ends_with("filemap.idx"))
            file.contents += "; the band files hold " + origin;
        add_file(tree, file, report);
    }
}
