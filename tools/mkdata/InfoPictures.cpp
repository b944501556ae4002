// The pages' small pictures (see InfoPictures.h).  Each pixel is the mean of 3 x 3 samples, so
// that the limb and the rings' edges come out smooth.
#include "InfoPictures.h"

#include "DeepSkyPictures.h"
#include "Format.h"
#include "InfoPackets.h"
#include "PlanetMaps.h"
#include "Sky.h"
#include "Sources.h"
#include "SurfaceFeatures.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int N = kInfoPictureSize;
constexpr int kSamples = 3;  // a side
constexpr int kMapWidth = 512, kMapHeight = 256;
constexpr double kPageTurnDeg = 120.0;
constexpr double kSideLightDeg = 60.0;  // the second page's phase
constexpr double kShadeExponent = 0.5;  // softer than Lambert, so the full disc is not flat grey
constexpr double kSunLimbDarkening = 0.6;
constexpr double kDiscMargin = 0.97;  // of the half width, so the limb is not cut
constexpr double kMarkerRadius = 6.0;
constexpr UInt32 kMarkerColour = 0xFFD040;
// Saturn's equatorial radius and the span of the ring profile.
constexpr double kSaturnRadiusKm = 60268, kRingInnerKm = 70000, kRingOuterKm = 140000;

struct Colour {
    double r = 0, g = 0, b = 0;
};

Colour colour_of(UInt32 rgb)
{
    return {double(rgb >> 16 & 0xFF), double(rgb >> 8 & 0xFF), double(rgb & 0xFF)};
}

Colour scaled(Colour c, double by)
{
    return {c.r * by, c.g * by, c.b * by};
}

Colour mixed(Colour under, Colour over, double opacity)
{
    return {under.r + (over.r - under.r) * opacity, under.g + (over.g - under.g) * opacity,
            under.b + (over.b - under.b) * opacity};
}

// The brightness of the globe's point with the outward normal (x, y, z) in the view (x right,
// y up, z towards the viewer).
double shade(const Globe_view& view, double x, double z)
{
    if (view.shines)
        return 1.0 - kSunLimbDarkening * (1.0 - std::sqrt(z));
    const double phase = view.phase_deg * kDegToRad;
    const double lit = x * std::sin(phase) + z * std::cos(phase);
    return lit > 0 ? std::pow(lit, kShadeExponent) : 0.0;
}

// The globe's colour at a point of the unit disc; false off the disc.  `depth` is the point's z.
bool globe_sample(const DecodedImage& map, const Globe_view& view, double x, double y, Colour* colour, double* depth)
{
    const double rr = x * x + y * y;
    if (rr > 1.0)
        return false;
    const double z = std::sqrt(1.0 - rr), tilt = view.tilt_deg * kDegToRad;
    // The view turned about its x axis by the tilt gives the body's axes (Y to the north pole).
    const double Y = y * std::cos(tilt) + z * std::sin(tilt), Z = -y * std::sin(tilt) + z * std::cos(tilt);
    const double lat = std::asin(std::clamp(Y, -1.0, 1.0)) / kDegToRad;
    const double lon = view.central_longitude_deg + std::atan2(x, Z) / kDegToRad;
    *colour = scaled(colour_of(map_colour_at(map, lat, lon)), shade(view, x, z));
    *depth = z;
    return true;
}

// Where the line of sight through (x, y) meets the ring plane: the ring's colour and opacity
// there and its depth; false where it meets no ring.
bool ring_sample(const Ring_profile& rings, const Globe_view& view, double x, double y, Colour* colour, double* opacity,
                 double* depth)
{
    const double tilt = view.tilt_deg * kDegToRad;
    if (std::sin(tilt) <= 0 || rings.colours.width < 1)
        return false;
    const double Z = -y / std::sin(tilt);
    const double radius = std::hypot(x, Z) * kSaturnRadiusKm;
    if (radius < kRingInnerKm || radius > kRingOuterKm)
        return false;
    const int column = std::min(int((radius - kRingInnerKm) / (kRingOuterKm - kRingInnerKm) * rings.colours.width),
                                rings.colours.width - 1);
    *colour = colour_of(rings.colours.pixels[size_t(column)]);
    *opacity = rings.opacity[size_t(column)] / 255.0;
    *depth = Z * std::cos(tilt);
    return true;
}

Colour sample(const DecodedImage& map, const Globe_view& view, const Ring_profile* rings, double x, double y)
{
    Colour globe, ring;
    double globe_depth = 0, ring_depth = 0, opacity = 0;
    const bool on_globe = globe_sample(map, view, x, y, &globe, &globe_depth);
    const bool on_ring = rings && ring_sample(*rings, view, x, y, &ring, &opacity, &ring_depth);
    if (on_ring && (!on_globe || ring_depth > globe_depth))
        return mixed(on_globe ? globe : Colour{}, ring, opacity);
    return on_globe ? globe : Colour{};
}

UInt32 pixel_of(Colour c)
{
    const auto byte = [](double v) { return UInt32(std::clamp(std::lround(v), 0L, 255L)); };
    return byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

// How each packet's body is drawn: its map, the latitude turned towards the viewer and the
// longitude the first page faces; the Sun shines, Saturn has its rings.
struct Body_picture {
    const char* packet;
    const char* map;
    double tilt_deg;
    double first_longitude_deg;
};

constexpr Body_picture kBodies[] = {
    {"Mercury", kMercuryMap, 0, 0}, {"Venus", kVenusMap, 0, 0},     {"Earth", kEarthPicture, 23, 10},
    {"Mars", kMarsMap, 25, 0},      {"Jupiter", kJupiterMap, 3, 0}, {"Saturn", kSaturnMap, 20, 0},
    {"Uranus", kUranusMap, 60, 0},  {"Neptune", kNeptuneMap, 0, 0}, {"Pluto", kPlutoMap, 0, 175},
    {"Sun", kSunMap, 0, 0},         {"Moon", kMoonMap, 0, 0},
};

const Body_picture* body_picture(const char* packet)
{
    for (const Body_picture& body : kBodies)
        if (std::strcmp(body.packet, packet) == 0)
            return &body;
    return nullptr;
}

Globe_view page_view(const Body_picture& body, size_t page)
{
    const bool sun = std::strcmp(body.packet, "Sun") == 0;
    return {body.tilt_deg, body.first_longitude_deg + kPageTurnDeg * double(page),
            page == 1 && !sun ? kSideLightDeg : 0.0, sun};
}

// A ring round the picture's centre, where a feature's page turns its feature.
void mark_centre(DecodedImage& picture)
{
    const double centre = (N - 1) / 2.0;
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const double r = std::hypot(x - centre, y - centre);
            if (r >= kMarkerRadius - 0.75 && r <= kMarkerRadius + 0.75)
                picture.pixels[size_t(y) * N + size_t(x)] = kMarkerColour;
        }
}

void add_picture(DataTree& tree, const std::string& page_file, const DecodedImage& picture,
                 std::vector<std::string> sources, const std::string& contents, Report& report)
{
    const std::string png = png_bytes(picture.pixels, picture.width, picture.height, report);
    if (png.empty())
        return;
    OutputFile file = binary_file(page_file + ".SPI", spi_file(png, picture.width, picture.height));
    file.sources = std::move(sources);
    file.contents = contents + strf(", %d x %d", N, N);
    add_file(tree, std::move(file), report);
}

// The body's map, at the size the pictures draw from; false (reported) when it cannot be read.
bool body_map(const DataTree& tree, const char* name, const Body_picture** body, DecodedImage* map, Report& report)
{
    *body = body_picture(name);
    if (!*body) {
        report.fail(std::string("no picture is drawn for the pages of ") + name);
        return false;
    }
    if (!read_map_source(tree, (*body)->map, kMapWidth / 2, kMapHeight / 2, map, report))
        return false;
    *map = averaged_map(*map, kMapWidth, kMapHeight);
    return true;
}

void add_packet_pictures(DataTree& tree, const Info_packet_source& packet, const Ring_profile& rings, Report& report)
{
    const Body_picture* body = nullptr;
    DecodedImage map;
    if (!body_map(tree, packet.name, &body, &map, report))
        return;
    const bool ringed = std::strcmp(body->map, kSaturnMap) == 0;
    std::vector<std::string> sources = {body->map};
    if (ringed)
        sources.push_back(kSaturnRings);
    for (size_t page = 0; page < packet.pages.size(); ++page)
        add_picture(tree, info_page_file(packet, page),
                    globe_picture(map, page_view(*body, page), ringed ? &rings : nullptr), sources,
                    strf("the small picture of page %zu of the info packet of %s: its globe", page + 1, packet.name),
                    report);
}

// Each feature's page shows its globe turned to put the feature at the centre, marked.
void add_feature_pictures(DataTree& tree, const Feature_file& list, Report& report)
{
    const Body_picture* body = nullptr;
    DecodedImage map;
    if (!body_map(tree, list.body, &body, &map, report))
        return;
    for (const Surface_feature& feature : list.features) {
        if (!feature.text)
            continue;
        DecodedImage picture = globe_picture(map, {feature.latitude, feature.east_longitude, 0.0, false}, nullptr);
        mark_centre(picture);
        add_picture(
            tree, feature_page_file(feature), picture, {body->map, kSurfaceFeatures},
            strf("the small picture of the info packet of %s: %s's globe turned to it", feature.label, list.body),
            report);
    }
}

}  // namespace

DecodedImage globe_picture(const DecodedImage& map, const Globe_view& view, const Ring_profile* rings)
{
    const double outer = rings ? kRingOuterKm / kSaturnRadiusKm : 1.0;
    const double pixels_per_radius = N / 2.0 * kDiscMargin / outer, centre = N / 2.0;
    DecodedImage picture{N, N, std::vector<UInt32>(size_t(N) * N, 0)};
    for (int py = 0; py < N; ++py)
        for (int px = 0; px < N; ++px) {
            Colour sum;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const double x = (px + (sx + 0.5) / kSamples - centre) / pixels_per_radius;
                    const double y = (centre - py - (sy + 0.5) / kSamples) / pixels_per_radius;
                    const Colour c = sample(map, view, rings, x, y);
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
                }
            picture.pixels[size_t(py) * N + size_t(px)] = pixel_of(scaled(sum, 1.0 / (kSamples * kSamples)));
        }
    return picture;
}

void build_info_pictures(DataTree& tree, Report& report)
{
    Ring_profile rings;
    if (!read_map_opacity(tree, kSaturnRings, &rings.colours, &rings.opacity, report))
        return;
    for (const Info_packet_source& packet : info_packet_sources())
        add_packet_pictures(tree, packet, rings, report);
    for (const Feature_file& list : surface_feature_files())
        add_feature_pictures(tree, list, report);
}
