// The ray tracer's data (see RayTraceMaps.h).
#include "RayTraceMaps.h"

#include "Format.h"
#include "PlanetMaps.h"
#include "Sources.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

// File names are appended straight to this string, so the closing slash has to stay.
constexpr const char* kFolder = "data3/textmaps/";
// 512 x 256 gives 131072, the length colour_planes, uniform_plane, brightness_plane and
// cloud_plane all give their results; their loops index the pixels and the plane with the same k,
// so both must have this size.
constexpr size_t kPlaneBytes = size_t(kPlaneWidth) * size_t(kPlaneHeight);

// Takes the pixel as 0xRRGGBB; the shift binds tighter than the mask, so `p >> 16 & 0xFF` is the
// red byte. The weights add up to 1, which keeps grey levels unchanged and white at 255, while
// pure green 0x00FF00 gives 150.45, rounded to 150.
unsigned brightness_of(UInt32 p)
{
    return unsigned(std::lround(0.30 * (p >> 16 & 0xFF) + 0.59 * (p >> 8 & 0xFF) + 0.11 * (p & 0xFF)));
}

// The name must already carry its extension. Bytes, sources and description are taken by value and
// moved on, so a caller can pass a temporary without a copy or keep its own string by passing it
// plainly.
void add_plane(DataTree& tree, const std::string& name, std::string bytes, std::vector<std::string> sources,
               std::string contents, Report& report)
{
    OutputFile file = binary_file(kFolder + name, std::move(bytes));
    file.sources = std::move(sources);
    file.contents = std::move(contents);
    add_file(tree, file, report);
}

// Writes three files from one base name, so "suns" becomes suns.r, suns.g and suns.b. `planes`
// must hold at least three entries in the order red, green, blue, as colour_planes returns them;
// they are indexed without a check.
void add_colour_map(DataTree& tree, const std::string& base, const std::vector<std::string>& planes,
                    const std::vector<std::string>& sources, const std::string& what, Report& report)
{
    static const char* const channels[3] = {"red", "green", "blue"};
    static const char* const extensions[3] = {".r", ".g", ".b"};
    for (int c = 0; c < 3; ++c)
        add_plane(tree, base + extensions[c], planes[size_t(c)], sources,
                  strf("the ray tracer's %s: the %s plane, 512 x 256 bytes, north at the top, east to the right, the "
                       "prime meridian at the last column",
                       what.c_str(), channels[c]),
                  report);
}

// Surface maps taken straight from a picture: base name, source, what it shows.
struct Surface_map {
    const char* base;
    const char* source;
    const char* what;
};

const Surface_map kSurfaces[] = {
    {"suns", kSunMap, "map of the Sun"},
    {"mercury", kMercuryMap, "map of Mercury"},
    {"venuss", kVenusMap, "map of Venus with its clouds"},
    {"earths", kEarthPicture, "map of the Earth's surface"},
    {"moonc", kMoonMap, "map of the Moon"},
    {"marss", kMarsMap, "map of Mars"},
    {"jupiters", kJupiterMap, "map of Jupiter"},
    {"saturns", kSaturnMap, "map of Saturn's globe"},
    {"neptune", kNeptuneMap, "map of Neptune"},
    {"plutos", kPlutoMap, "map of Pluto"},
};

// The extent goes both into the first line of the file and into the description, so the two cannot
// disagree. The records are written in the order given.
void add_ring(DataTree& tree, const char* base, double extent, const std::vector<Ring_record>& records,
              const char* what, Report& report)
{
    OutputFile file = text_file(std::string(kFolder) + base + ".dat", ring_profile_text(extent, records));
    file.sources = {kRingStructure};
    file.contents = strf("the ray tracer's ring profile of %s: the extent (%.0f km, drawn at the scene's outer ring "
                         "radius), the divisor 1, then radius (km), opacity 1 - exp(-optical depth) and scatter",
                         what, extent);
    add_file(tree, file, report);
}

// Unlike add_colour_map this takes the full file name, ".w" included, since a relief map is a
// single plane.
void add_relief(DataTree& tree, const char* name, std::string bytes, std::vector<std::string> sources, const char* how,
                Report& report)
{
    add_plane(tree, name, std::move(bytes), std::move(sources),
              strf("the ray tracer's relief map: 512 x 256 height bytes, %s", how), report);
}

// The two tiles of the coarsest level of the SRTM relief, west and east halves side by side.
bool earth_heights(const DataTree& tree, DecodedImage* out, Report& report)
{
    // Both halves are read and compared before `out` is touched, so a false return leaves the
    // caller's image as it was.
    DecodedImage west, east;
    if (!read_map_source(tree, kEarthReliefWest, 1, 1, &west, report) ||
        !read_map_source(tree, kEarthReliefEast, 1, 1, &east, report))
        return false;
    // The rows are joined one to one, so the heights must agree; the widths may differ, as they
    // are simply added.
    if (west.height != east.height) {
        report.fail("the two halves of the Earth's relief differ in height");
        return false;
    }
    out->width = west.width + east.width;
    out->height = west.height;
    out->pixels.resize(size_t(out->width) * size_t(out->height));
    // Row y of the result is row y of the west half followed by row y of the east half. With
    // halves 256 wide, row 1 would start at pixel 512 and its eastern part at 768.
    for (int y = 0; y < out->height; ++y) {
        std::copy_n(west.pixels.begin() + long(y) * west.width, west.width, out->pixels.begin() + long(y) * out->width);
        std::copy_n(east.pixels.begin() + long(y) * east.width, east.width,
                    out->pixels.begin() + long(y) * out->width + west.width);
    }
    return true;
}

// The picture at 512 x 256 with its columns turned half a turn: the source maps have 180
// degrees west at their left edge, the planes (like the globes' texture maps, whose spin the
// scene shares) the prime meridian at their last column.
std::vector<UInt32> plane_pixels(const DecodedImage& image)
{
    const std::vector<UInt32> map = averaged_map(image, kPlaneWidth, kPlaneHeight).pixels;
    std::vector<UInt32> out(map.size());
    // Output column x reads source column (x + 257) mod 512. Column 0 takes 257, just east of the
    // prime meridian; 254 takes 511; 255 wraps to 0, at 180 degrees west; and 511 takes 256, where
    // the prime meridian lies. Without the extra 1 the meridian would land in the first column
    // instead of the last.
    for (size_t y = 0; y < size_t(kPlaneHeight); ++y)
        for (size_t x = 0; x < size_t(kPlaneWidth); ++x)
            out[y * kPlaneWidth + x] = map[y * kPlaneWidth + (x + kPlaneWidth / 2 + 1) % kPlaneWidth];
    return out;
}

}  // namespace

std::vector<std::string> colour_planes(const DecodedImage& image)
{
    const std::vector<UInt32> pixels = plane_pixels(image);
    std::vector<std::string> planes(3, std::string(kPlaneBytes, '\0'));
    for (size_t k = 0; k < kPlaneBytes; ++k) {
        planes[0][k] = char(pixels[k] >> 16 & 0xFF);
        planes[1][k] = char(pixels[k] >> 8 & 0xFF);
        planes[2][k] = char(pixels[k] & 0xFF);
    }
    return planes;
}

std::string uniform_plane(unsigned char value)
{
    return std::string(kPlaneBytes, char(value));
}

// Goes through the same half turn as colour_planes, so a relief map lines up column by column with
// the colour map of the same body.
std::string brightness_plane(const DecodedImage& image, bool invert)
{
    const std::vector<UInt32> pixels = plane_pixels(image);
    std::string plane(kPlaneBytes, '\0');
    for (size_t k = 0; k < kPlaneBytes; ++k) {
        // The limit keeps v within a byte, so the unsigned 255 - v below cannot wrap round.
        // Inverted, a brightness of 40 becomes 215.
        const unsigned v = std::min(brightness_of(pixels[k]), 255u);
        plane[k] = char(invert ? 255 - v : v);
    }
    return plane;
}

// Both pictures pass through plane_pixels, so index k means the same place on the Earth in each.
std::string cloud_plane(const DecodedImage& cloudy, const DecodedImage& ground)
{
    // Small differences between the two pictures' ground are not clouds.
    constexpr int kGroundMargin = 12;
    const std::vector<UInt32> sky = plane_pixels(cloudy);
    const std::vector<UInt32> land = plane_pixels(ground);
    std::string plane(kPlaneBytes, '\0');
    for (size_t k = 0; k < kPlaneBytes; ++k) {
        const int c = int(brightness_of(sky[k])), g = int(brightness_of(land[k])) + kGroundMargin;
        // The span from g to white is stretched to 0..255 in whole numbers. Ground of 88 gives g =
        // 100, and a sky of 178 gives 78 * 255 / 155 = 128; a sky of 255 gives 255. The test for g
        // >= 255 comes first because the divisor would otherwise be zero or negative, so ground of
        // 243 or brighter yields no cloud.
        const int v = c <= g || g >= 255 ? 0 : (c - g) * 255 / (255 - g);
        plane[k] = char(std::clamp(v, 0, 255));
    }
    return plane;
}

// An optical depth of 0 prints as 0.0000, 0.8 as 0.5507 and 3.0 as 0.9502. Four decimals are
// needed for Neptune's faintest rings, whose depth of 0.0001 would print as zero with fewer.
std::string ring_profile_text(double extent_km, const std::vector<Ring_record>& records)
{
    std::string text = strf("%.0f 1\n", extent_km);
    for (const Ring_record& r : records)
        text += strf("%.1f %.4f %.3f\n", r.radius_km, 1 - std::exp(-r.optical_depth), r.scatter);
    return text;
}

// Saturn's C, B and A rings with the Cassini division and the Huygens, Encke and Keeler gaps:
// region edges in km and typical normal optical depths (rounded).  Two records at one radius
// make a sharp edge.
const std::vector<Ring_record>& saturn_rings()
{
    // Radii never decrease, and at a shared radius the inner side's record comes first: at 91980
    // the depth steps from 0.15 to 0.8. A gap is a pair of zero records, as from 117680 to 118185.
    // The last radius is the extent that build_ray_trace_maps passes for Saturn.
    static const std::vector<Ring_record> rings = {
        {74490, 0, 0},       {74490, 0.05, 0.02}, {84000, 0.08, 0.02},  {87000, 0.15, 0.03},  {90600, 0.1, 0.02},
        {91980, 0.15, 0.02}, {91980, 0.8, 0.08},  {99000, 1.2, 0.08},   {104000, 2.5, 0.05},  {110000, 3.0, 0.05},
        {115000, 2.0, 0.08}, {117580, 1.5, 0.08}, {117580, 0.05, 0.02}, {117680, 0.05, 0.02}, {117680, 0, 0},
        {118185, 0, 0},      {118185, 0.1, 0.02}, {120900, 0.1, 0.02},  {122050, 0.3, 0.04},  {122050, 0.5, 0.05},
        {124000, 0.7, 0.05}, {128000, 0.6, 0.05}, {133423, 0.5, 0.05},  {133423, 0, 0},       {133745, 0, 0},
        {133745, 0.5, 0.05}, {136485, 0.4, 0.04}, {136485, 0, 0},       {136527, 0, 0},       {136527, 0.35, 0.03},
        {136775, 0.3, 0.02}, {136775, 0, 0},
    };
    return rings;
}

namespace {

// A narrow ring: a band of one optical depth, sharp at both edges.
void narrow(std::vector<Ring_record>& rings, double radius, double width, double tau)
{
    // Appends four records, with depth 0 outside each edge and `tau` inside. A radius of 51149 and
    // a width of 58 give edges at 51120 and 51178. Calls must go outwards and bands must not
    // overlap, or the radii would run backwards.
    rings.push_back({radius - width / 2, 0, 0});
    rings.push_back({radius - width / 2, tau, 0});
    rings.push_back({radius + width / 2, tau, 0});
    rings.push_back({radius + width / 2, 0, 0});
}

}  // namespace

// Uranus's rings 6, 5, 4, alpha, beta, eta, gamma, delta, lambda and epsilon: radius, width,
// typical optical depth.
const std::vector<Ring_record>& uranus_rings()
{
    static const std::vector<Ring_record> rings = [] {
        std::vector<Ring_record> r;
        const std::tuple<double, double, double> list[] = {
            {41837, 1.5, 0.3}, {42234, 2, 0.5}, {42571, 2, 0.3}, {44718, 7, 0.35}, {45661, 8, 0.25},
            {47176, 1.6, 0.2}, {47627, 3, 1.5}, {48300, 5, 0.4}, {50024, 2, 0.1},  {51149, 58, 1.0},
        };
        // The list runs outwards, which keeps the joined records in order of radius.
        for (const auto& [radius, width, tau] : list)
            narrow(r, radius, width, tau);
        return r;
    }();
    return rings;
}

// Neptune's Galle, Le Verrier, Lassell, Arago and Adams rings.
const std::vector<Ring_record>& neptune_rings()
{
    static const std::vector<Ring_record> rings = [] {
        std::vector<Ring_record> r;
        narrow(r, 41900, 2000, 0.0001);
        narrow(r, 53200, 113, 0.002);
        // A faint sheet fills the space between two narrow rings. It starts half a kilometre
        // beyond the outer edge of the ring before it (53200 + 56.5 = 53256.5) and ends at 57150,
        // the inner edge of the next (57200 - 50), so these three records must stay between the
        // two calls.
        r.push_back({53257, 0.00015, 0});
        r.push_back({57150, 0.00015, 0});
        r.push_back({57150, 0, 0});
        narrow(r, 57200, 100, 0.0001);
        narrow(r, 62932, 50, 0.004);
        return r;
    }();
    return rings;
}

// The list holds 1 + 4 * 60 + 64 = 305 samples, and the count in the first line is taken from the
// list itself, so it follows a change to either loop.
std::string flare_text()
{
    struct Sample {
        int dx, dy;
        double weight;
    };
    std::vector<Sample> samples = {{0, 0, 1.0}};
    // Four spikes along the rows and columns, fading outwards.
    for (int k = 1; k <= 60; ++k) {
        // The weight falls from about 0.110 one pixel out to about 0.0008 at 60.
        const double w = 0.12 * std::exp(-k / 12.0);
        for (const auto& [dx, dy] : {std::pair{k, 0}, std::pair{-k, 0}, std::pair{0, k}, std::pair{0, -k}})
            samples.push_back({dx, dy, w});
    }
    // A faint halo 24 pixels out, seen only round the brightest pixels.
    for (int k = 0; k < 64; ++k) {
        // The 64 points lie some 2.4 pixels apart on the circle before rounding. Those on the
        // axes, such as (24, 0), also occur in the spikes; they stay as separate samples and are
        // not merged.
        const double a = 2 * M_PI * k / 64;
        samples.push_back({int(std::lround(24 * std::cos(a))), int(std::lround(24 * std::sin(a))), 0.004});
    }
    // The halo's 0.004 falls between the spikes' steps 40 and 41, so the sort places it inside the
    // spikes' samples. Being stable, it keeps equal weights in the order they were added, so the
    // file comes out the same on each build.
    std::stable_sort(samples.begin(), samples.end(),
                     [](const Sample& a, const Sample& b) { return a.weight > b.weight; });
    std::string text = strf("%zu\n", samples.size());
    for (const Sample& s : samples)
        text += strf("%d %d %.6f\n", s.dx, s.dy, s.weight);
    return text;
}

// Pictures become planes and planes become files, then the ring profiles and the flare follow,
// which need no picture. Each source is read on its own, so a failed read skips the maps that
// depend on it and the rest are still built.
void build_ray_trace_maps(DataTree& tree, Report& report)
{
    DecodedImage picture;
    for (const Surface_map& map : kSurfaces)
        if (read_map_source(tree, map.source, 1, 1, &picture, report))
            add_colour_map(tree, map.base, colour_planes(picture), {map.source}, map.what, report);

    // The source list is empty because the three planes come from constants, not from a picture.
    add_colour_map(tree, "venus_nc", {uniform_plane(150), uniform_plane(125), uniform_plane(95)}, {},
                   "Venus without its clouds: one plain colour, as no map of its surface is among the sources", report);

    DecodedImage cloudy, ground;
    // Both pictures are needed; if the first cannot be read, the second is not tried.
    if (read_map_source(tree, kEarthClouds, 1, 1, &cloudy, report) &&
        read_map_source(tree, kEarthPicture, 1, 1, &ground, report)) {
        const std::string clouds = cloud_plane(cloudy, ground);
        add_colour_map(tree, "earthc", {clouds, clouds, clouds}, {kEarthClouds, kEarthPicture},
                       "cloud map of the Earth (opacity in the red plane; green and blue the same): how far each "
                       "pixel of the cloudy Earth goes from the cloudless Earth's brightness towards white",
                       report);
    }

    DecodedImage heights;
    if (earth_heights(tree, &heights, report))
        add_relief(tree, "earthh.w", brightness_plane(heights, false), {kEarthReliefWest, kEarthReliefEast},
                   "the Earth's heights from the coarsest level of the SRTM relief, its grey levels as they are",
                   report);
    if (read_map_source(tree, kMoonMap, 1, 1, &picture, report))
        add_relief(tree, "moonb.w", brightness_plane(picture, false), {kMoonMap},
                   "derived from the Moon's albedo map, no relief map being public in the sources: the brightness "
                   "taken as height, so the bright highlands stand above the dark maria",
                   report);
    // Inverted here, unlike the Moon: the scale's negative sign turns the heights over again, so
    // dark ground must carry the larger bytes.
    if (read_map_source(tree, kMarsMap, 1, 1, &picture, report))
        add_relief(tree, "marsh.w", brightness_plane(picture, true), {kMarsMap},
                   "derived from Mars's albedo map, no relief map being public in the sources: 255 less the "
                   "brightness (the scene's relief scale for Mars is negative, so bright regions stand higher)",
                   report);

    add_ring(tree, "satring", 136775, saturn_rings(), "Saturn (the C, B and A rings, the Cassini division and gaps)",
             report);
    // The extents of Uranus and Neptune lie a little beyond their last records, 51178 and 62957
    // km; an extent below the last record would cut across the outermost ring.
    add_ring(tree, "uraring", 51200, uranus_rings(), "Uranus (rings 6 to epsilon)", report);
    add_ring(tree, "neptring", 63000, neptune_rings(), "Neptune (Galle to Adams)", report);

    OutputFile flare = text_file(std::string(kFolder) + "flare.dat", flare_text());
    flare.contents = "the ray tracer's lens-flare kernel (ours): the count, then column and row offset and weight of "
                     "each sample, strongest first: the pixel itself, four fading spikes and a faint halo";
    add_file(tree, flare, report);
}
