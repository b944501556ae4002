// Constellation figures, borders and names.
#include "Constellations.h"

#include "Format.h"
#include "Json.h"
#include "Sources.h"
#include "TextForms.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace {

// Turns the three constellation JSON sources into the figure, border and name files.
// build_constellations reads all three before it writes anything, then makes the names first,
// because the figures look up their names by the same ids. Star atlas points pass through
// catalogue_place and come out in radians; figures store them as sphere vectors, borders as
// rounded minutes and degrees. Borders go through make_borders, which merges and thins them, and
// then through borders_file. Apart from a failed read, problems go to the report and the run
// carries on.
constexpr size_t kMaxFigurePoints = 127;
constexpr size_t kMaxFigureName = 40;

// Works from the stored, rounded coordinates, so the offsets measured in make_borders are those of
// the points written to the file. 1440 minutes make the full circle: 360 minutes give a quarter
// turn.
Vec3 vertex_vector(const BorderVertex& v)
{
    return unit_vector(v.ra_minutes / 1440.0 * 2 * kPi, v.dec_deg * kDegToRad);
}

// Angular distance of `p` from the great circle through `a` and `b`.
double off_great_circle(const Vec3& p, const Vec3& a, const Vec3& b)
{
    // The normal of the plane through both points. For a unit vector `p`, its dot product with the
    // normal over the normal's length is the sine of the distance sought.
    Vec3 n{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    double length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    // Equal or opposite points fix no single great circle and would lead to a division by zero.
    // The 0 returned makes such a vertex among the first to be removed.
    if (length < 1e-12)
        return 0;
    return std::fabs(std::asin((p.x * n.x + p.y * n.y + p.z * n.z) / length));
}

// A [lon, lat] point of the star atlas (degrees, longitude -180..180) at the catalogue equinox.
void atlas_place(const JsonValue& point, double* ra, double* dec)
{
    double lon = point[size_t(0)].as_number(), lat = point[size_t(1)].as_number();
    // West longitudes are folded into 0..360 first: -90 becomes 270.
    catalogue_place(lon < 0 ? lon + 360.0 : lon, lat, 0, 0, ra, dec);
}

}  // namespace

Borders make_borders(const std::vector<std::vector<std::pair<double, double>>>& lines, size_t max_vertices,
                     size_t max_pairs)
{
    Borders out;
    // Keyed by whole minute and declination in 1/10000 degree, as integers, so that points of
    // different lines that round to the same place share one vertex index.
    std::map<std::pair<int, long>, int> index_of;
    std::set<std::pair<int, int>> pairs;
    std::vector<std::pair<int, int>> ordered;
    std::set<int> line_ends;
    for (const auto& line : lines) {
        int previous = -1;
        for (size_t k = 0; k < line.size(); ++k) {
            double ra = 0, dec = 0;
            catalogue_place(line[k].first, line[k].second, 0, 0, &ra, &dec);
            // A right ascension just below the full circle rounds to 1440; the remainder brings it
            // back to 0.
            int minutes = int(std::lround(ra / (2 * kPi) * 1440.0)) % 1440;
            long dec_key = std::lround(dec / kDegToRad * 10000.0);
            auto [it, added] = index_of.emplace(std::make_pair(minutes, dec_key), int(out.vertices.size()));
            if (added)
                out.vertices.push_back(BorderVertex{minutes, dec_key / 10000.0});
            int current = it->second;
            if (k == 0 || k + 1 == line.size())
                line_ends.insert(current);
            // Neighbouring points can merge into one vertex after rounding; they give no segment.
            // The ordered key ignores direction, so a border traced both ways by two
            // constellations is stored once, in the direction met first.
            if (previous >= 0 && previous != current) {
                auto key = std::minmax(previous, current);
                if (pairs.insert(key).second)
                    ordered.push_back({previous, current});
            }
            previous = current;
        }
    }

    // Remove the least visible vertices until both tables fit.
    std::vector<bool> removed(out.vertices.size(), false);
    int removed_count = 0;
    double largest_offset = 0;
    size_t vertex_count = out.vertices.size();
    while (vertex_count > max_vertices || ordered.size() > max_pairs) {
        // Rebuilt on each pass, because removing a segment shifts the indexes of those behind it.
        std::vector<std::vector<int>> touching(out.vertices.size());
        for (size_t s = 0; s < ordered.size(); ++s) {
            touching[size_t(ordered[s].first)].push_back(int(s));
            touching[size_t(ordered[s].second)].push_back(int(s));
        }
        int best = -1;
        double best_offset = 0;
        int best_a = 0, best_b = 0;
        for (size_t v = 0; v < out.vertices.size(); ++v) {
            // A vertex with exactly two segments can be replaced by one straight segment; one with
            // three or more is a crossing that holds several borders together.
            if (removed[v] || line_ends.count(int(v)) || touching[v].size() != 2)
                continue;
            const auto& s0 = ordered[size_t(touching[v][0])];
            const auto& s1 = ordered[size_t(touching[v][1])];
            int a = s0.first == int(v) ? s0.second : s0.first;
            int b = s1.first == int(v) ? s1.second : s1.first;
            // When the neighbours are already joined, the replacement would repeat an existing
            // pair, so the vertex stays.
            if (a == b || pairs.count(std::minmax(a, b)))
                continue;
            double offset = off_great_circle(vertex_vector(out.vertices[v]), vertex_vector(out.vertices[size_t(a)]),
                                             vertex_vector(out.vertices[size_t(b)]));
            // The strict comparison lets the earliest vertex win a tie, which keeps the result
            // repeatable.
            if (best < 0 || offset < best_offset) {
                best = int(v);
                best_offset = offset;
                best_a = a;
                best_b = b;
            }
        }
        if (best < 0)
            break;  // nothing left that can go; the caller reports the sizes
        // The higher index is erased and the lower one overwritten, so the erase cannot move the
        // slot still needed. With segments 4 and 9, 9 goes and 4 becomes the joined segment. Both
        // old keys must leave `pairs` while `ordered` still holds their ends.
        int first = std::max(touching[size_t(best)][0], touching[size_t(best)][1]);
        int second = std::min(touching[size_t(best)][0], touching[size_t(best)][1]);
        pairs.erase(std::minmax(ordered[size_t(first)].first, ordered[size_t(first)].second));
        pairs.erase(std::minmax(ordered[size_t(second)].first, ordered[size_t(second)].second));
        ordered.erase(ordered.begin() + first);
        ordered[size_t(second)] = {best_a, best_b};
        pairs.insert(std::minmax(best_a, best_b));
        removed[size_t(best)] = true;
        --vertex_count;
        ++removed_count;
        // The offset is taken from the neighbours left at this pass, which may themselves be the
        // result of earlier removals.
        largest_offset = std::max(largest_offset, best_offset);
    }

    // Renumber the vertices that are left, in their first order.
    std::vector<int> new_index(out.vertices.size(), -1);
    Borders compact;
    compact.removed = removed_count;
    compact.largest_offset_deg = largest_offset / kDegToRad;
    for (size_t v = 0; v < out.vertices.size(); ++v)
        if (!removed[v]) {
            new_index[v] = int(compact.vertices.size());
            compact.vertices.push_back(out.vertices[v]);
        }
    // No pair can meet a -1 here: a removed vertex had just two segments, and both were replaced.
    for (const auto& [a, b] : ordered)
        compact.pairs.push_back({new_index[size_t(a)], new_index[size_t(b)]});
    return compact;
}

std::string borders_file(const Borders& borders)
{
    std::string out = header_line(29, 1);
    for (size_t i = 0; i < borders.vertices.size(); ++i) {
        const BorderVertex& v = borders.vertices[i];
        // The right ascension is written as hours, a point and two digits of minutes, not as a
        // decimal fraction: 754 minutes become 12.34.
        out += strf(" %zu %d.%02d %.4f\n", i, v.ra_minutes / 60, v.ra_minutes % 60, v.dec_deg);
    }
    // An index of -1 cannot belong to a vertex, so it marks the end of the vertices here and of
    // the pairs below.
    out += " -1 0 0\n";
    for (const auto& [a, b] : borders.pairs)
        out += strf(" %d %d\n", a, b);
    out += " -1 -1\n";
    return out;
}

std::string outlines_file(const std::vector<Figure>& figures)
{
    std::string out = binary_header(2, 1);
    for (const Figure& figure : figures) {
        // Point count and name length take one byte each, and the name has no terminator, so a
        // reader needs both to find the next figure. build_constellations keeps them within 127
        // points and 40 characters.
        put_u8(out, int(figure.points.size()));
        put_u8(out, int(figure.name.size()));
        out += figure.name;
        for (const SphereVector& p : figure.points) {
            put_be16(out, p.x);
            put_be16(out, p.y);
            put_be16(out, p.z);
        }
    }
    return out;
}

void build_constellations(DataTree& tree, Report& report)
{
    JsonValue names, lines, borders;
    if (!read_json_source(tree, kConstellations, &names, report) ||
        !read_json_source(tree, kConstellationLines, &lines, report) ||
        !read_json_source(tree, kConstellationBorders, &borders, report))
        return;

    // Names and label places; the figures are named after them.
    std::map<std::string, std::string> full_name;
    std::string name_list = header_line(5, 1);
    long id = 0;
    for (const JsonValue& feature : names["features"].items) {
        std::string name;
        if (!to_mac_roman(feature["properties"]["name"].as_text(), &name)) {
            // A skipped name also lowers the count checked below and leaves the figures of this id
            // without a name.
            report.fail("constellation name not in Mac Roman: " + feature["properties"]["name"].as_text());
            continue;
        }
        std::string abbreviation = feature["id"].as_text();
        // If an id comes twice, the figures take its first name, while both names still go into
        // the list.
        if (!full_name.count(abbreviation))
            full_name[abbreviation] = name;
        double ra = 0, dec = 0;
        atlas_place(feature["geometry"]["coordinates"], &ra, &dec);
        int code = feature["properties"]["rank"].as_text() == "1" ? 70 : 71;  // 70: the major constellations
        name_list += text_list_line(++id, ra, dec, code, name, report);
    }
    if (id != 89)
        report.fail(strf("%ld constellation names, expected 88 with Serpens in two parts", id));

    std::vector<Figure> figures;
    for (const JsonValue& feature : lines["features"].items) {
        // An unknown id yields an empty string here, which the next test refuses.
        std::string name = full_name[feature["id"].as_text()];
        if (name.empty() || name.size() > kMaxFigureName) {
            report.fail("constellation figure without a usable name: " + feature["id"].as_text());
            continue;
        }
        for (const JsonValue& line : feature["geometry"]["coordinates"].items) {
            std::vector<SphereVector> points;
            for (const JsonValue& point : line.items) {
                double ra = 0, dec = 0;
                atlas_place(point, &ra, &dec);
                points.push_back(sphere_vector(ra, dec));
            }
            // Long lines go into several figures that share their joining point.
            for (size_t start = 0; start + 1 < points.size(); start += kMaxFigurePoints - 1) {
                size_t end = std::min(points.size(), start + kMaxFigurePoints);
                figures.push_back(
                    Figure{name, std::vector<SphereVector>(points.begin() + long(start), points.begin() + long(end))});
            }
        }
    }

    std::vector<std::vector<std::pair<double, double>>> border_lines;
    for (const JsonValue& feature : borders["features"].items)
        for (const JsonValue& line : feature["geometry"]["coordinates"].items) {
            std::vector<std::pair<double, double>> points;
            for (const JsonValue& point : line.items) {
                double lon = point[size_t(0)].as_number();
                // Left in the source's own equinox, since make_borders calls catalogue_place
                // itself; doing it here too would apply it twice.
                points.push_back({lon < 0 ? lon + 360.0 : lon, point[size_t(1)].as_number()});
            }
            border_lines.push_back(points);
        }
    Borders table = make_borders(border_lines, kMaxBorderVertices, kMaxBorderPairs);
    // make_borders stops early when no vertex may go, so the sizes have to be checked again.
    if (table.vertices.size() > kMaxBorderVertices || table.pairs.size() > kMaxBorderPairs)
        report.fail(strf("borders do not fit: %zu vertices, %zu pairs", table.vertices.size(), table.pairs.size()));

    OutputFile outlines = binary_file("data2/const/outlines.bin", outlines_file(figures));
    outlines.sources = {kConstellationLines, kConstellations};
    outlines.contents = strf("%zu constellation figures", figures.size());
    add_file(tree, outlines, report);

    OutputFile border_file = text_file("data2/const/cborders.dat", borders_file(table), 29, 1);
    border_file.sources = {kConstellationBorders};
    border_file.contents = strf("%zu border vertices and %zu border segments (%d vertices left out to fit, "
                                "each at most %.2f degrees off the line of its neighbours)",
                                table.vertices.size(), table.pairs.size(), table.removed, table.largest_offset_deg);
    add_file(tree, border_file, report);

    OutputFile name_file = text_file("data2/const/cnames.dat", name_list, 5, 1);
    name_file.sources = {kConstellations};
    name_file.contents = strf("%ld constellation names at their label places", id);
    add_file(tree, name_file, report);
}
