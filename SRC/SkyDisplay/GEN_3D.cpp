// The wire-frame engine (see GEN_3D.h): object files, Q15 matrices, projection and line
// drawing.  No globals.
#include "SkyDisplay/GEN_3D.h"

#include "Astronomy/Angles.h"
#include "Astronomy/Frames.h"
#include "Catalogues/FIO.h"
#include "MacSrc/GRAPHICS.h"
#include "MacSrc/MYUTILS.h"
#include "SkyDisplay/STARWIN_MOUSE.h"
#include "Toolbox/Events.h"
#include "Toolbox/QuickDraw.h"
#include "WindowSystem/COLORX.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/COMPLIBX_FONTS.h"
#include "WindowSystem/COMPLIBX_MOUSE.h"
#include "WindowSystem/ERRORX.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/GUIMISCX_SURFACES.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// Reads wire-frame objects from text files, turns them with integer matrices and draws them as
// lines. A file is read line by line into a model, each line handled according to the section
// heading above it; finishing the model adds its offset and makes the working arrays. From then on
// data goes from the model to the transformed points, and from there to cached screen points.
// After an object or the viewpoint moves, the next draw must clear that cache, because labels and
// later passes read the same screen points. The last functions keep an off-screen map and follow a
// mouse drag.
constexpr int kObjectLine = 150;  // lines of at most 149 characters
constexpr int kListLine = 48;     // list lines of at most 47
// Pixels of screen offset for a point whose sideways offset equals its depth.
constexpr double kFocal = 140.0;
constexpr std::int32_t kMaxCoordinate = 65535;
constexpr long kNearColour = 66, kFarColour = 65, kTextBack = 64;

enum class Section { none, sphere, mag, color1, color2, vertex, stars, conn, colors, centroid, offset };

// Only the start of the heading is compared, so "stars" matches "sta". No prefix in the table
// begins another, so their order does not matter. Lines under an unknown heading are skipped until
// the next known one.
Section section_of(const char* name)
{
    static const struct {
        const char* prefix;
        Section section;
    } kSections[] = {{"sphere", Section::sphere}, {"mag", Section::mag},       {"color1", Section::color1},
                     {"color2", Section::color2}, {"vertex", Section::vertex}, {"sta", Section::stars},
                     {"conn", Section::conn},     {"colors", Section::colors}, {"centroid", Section::centroid},
                     {"offset", Section::offset}};
    for (const auto& entry : kSections)
        if (std::strncmp(name, entry.prefix, std::strlen(entry.prefix)) == 0)
            return entry.section;
    return Section::none;
}

// What the reader keeps between lines of one file.
struct Object_reader {
    // The reader only borrows the object, so it must not outlive it.
    Object_3d_str& object;
    const char* path;
    Section section = Section::none;
    bool spherical = false;
    // Longitudes are in hours and are multiplied by 15: 6 hours become 90 degrees.
    bool hours = false;
    // Applied as each vertex or star is read, so it affects only the lines below the one that sets
    // it.
    double scale = 1.0;
    // Stays empty when an object is refused by its header alone; the refusal is then not reported.
    std::string problem;
};

bool in_range(const Long_point_str& p)
{
    return std::abs(p.x) <= kMaxCoordinate && std::abs(p.y) <= kMaxCoordinate && std::abs(p.z) <= kMaxCoordinate;
}

// Checks the coordinates after scaling but before the object's offset is added. False makes the
// caller give up the whole object.
bool add_vertex(Object_reader& r, const Long_point_str& p)
{
    if (r.object.model.size() >= std::size_t(kMaxVertices3d)) {
        r.problem = "it holds more than 300 vertices";
        return false;
    }
    if (!in_range(p)) {
        r.problem = "a vertex lies beyond 65535 units";
        return false;
    }
    r.object.model.push_back(p);
    return true;
}

std::int32_t scaled(std::int32_t value, double scale)
{
    return trunc_to_i32(value * scale);
}

// A line without three numbers is skipped and the reading goes on; only a failed add_vertex
// refuses the object.
bool read_vertex(Object_reader& r, const char* line)
{
    Long_point_str p;
    if (r.spherical) {
        float radius = 0, lon = 0, lat = 0;
        if (std::sscanf(line, "%f %f %f", &radius, &lon, &lat) != 3)
            return true;
        if (r.hours)
            lon *= 15;
        sphere_to_rect(lon / kDegreesPerRadian, lat / kDegreesPerRadian, trunc_to_i32(radius), &p.x, &p.y, &p.z);
    } else {
        long x = 0, y = 0, z = 0;
        if (std::sscanf(line, "%ld %ld %ld", &x, &y, &z) != 3)
            return true;
        p = {std::int32_t(x), std::int32_t(y), std::int32_t(z)};
    }
    // The scale is applied to the rectangular coordinates, after the conversion from spherical
    // ones; read_star scales the distance before it converts.
    p = {scaled(p.x, r.scale), scaled(p.y, r.scale), scaled(p.z, r.scale)};
    return add_vertex(r, p);
}

// The star arrays are made by the first star line (the colours also by a colour line).
void make_star_arrays(Object_3d_str& o)
{
    // Made at full size, not at the current vertex count, because a colour line may name a vertex
    // that has not been read yet. finish_object cuts the arrays to the real count.
    if (o.vertex_colours.empty())
        o.vertex_colours.assign(kMaxVertices3d, 0);
    if (o.first_names.empty()) {
        o.first_names.assign(kMaxVertices3d, "");
        o.second_names.assign(kMaxVertices3d, "");
        o.distances.assign(kMaxVertices3d, 0);
    }
}

std::string name_part(std::string_view text)
{
    return std::string(text.substr(0, kMaxName3d));
}

// "distance longitude latitude magnitude-or-colour name": a star at its place, its colour a
// star-magnitude colour (below 1000) or the palette index value - 1000, its name split at its
// last "/" into the first and the second name.
bool read_star(Object_reader& r, const char* line)
{
    float distance = 0, lon = 0, lat = 0, value = 0;
    int used = 0;
    // The %n stores where the name begins and is not counted in the result, so four is a complete
    // match.
    if (std::sscanf(line, "%f %f %f %f %n", &distance, &lon, &lat, &value, &used) < 4)
        return true;
    if (r.hours)
        lon *= 15;
    const float scaled_distance = distance * float(r.scale);
    Long_point_str p;
    sphere_to_rect(lon / kDegreesPerRadian, lat / kDegreesPerRadian, trunc_to_i32(scaled_distance), &p.x, &p.y, &p.z);
    if (!add_vertex(r, p))
        return false;
    Object_3d_str& o = r.object;
    make_star_arrays(o);
    // The star just added is the last vertex, and its names, colour and distance must share that
    // index.
    const std::size_t i = o.model.size() - 1;
    // A value of 2.5 is passed on as 25, in tenths of a magnitude; 1012 gives palette index 12.
    o.vertex_colours[i] =
        std::uint8_t(value < 1000 ? mag_to_color_indexX(trunc_to_i32(value * 10)) : trunc_to_i32(value - 1000));
    std::string_view name(line + used);
    // The cut to 30 characters comes before the search for the slash, so a slash further on does
    // not split the name.
    name = name.substr(0, 30);
    const std::size_t slash = name.rfind('/');
    // Without a slash the position is npos, and the whole text becomes the first name.
    o.first_names[i] = name_part(name.substr(0, slash));
    o.second_names[i] = slash == std::string_view::npos ? "" : name_part(name.substr(slash + 1));
    o.distances[i] = trunc_to_i32(scaled_distance);
    ++o.colour_entries;
    return true;
}

// Vertex numbers count from 0, in the order the vertices and stars are read. A repeated line
// overwrites the colour but still adds to colour_entries.
bool read_colour(Object_reader& r, const char* line)
{
    int vertex = 0, colour = 0;
    if (std::sscanf(line, "%d %d", &vertex, &colour) != 2)
        return true;
    if (vertex < 0 || vertex >= kMaxVertices3d) {
        r.problem = "a colour line names a vertex beyond 300";
        return false;
    }
    if (r.object.vertex_colours.empty())
        r.object.vertex_colours.assign(kMaxVertices3d, 0);
    r.object.vertex_colours[vertex] = std::uint8_t(colour);
    ++r.object.colour_entries;
    return true;
}

// The point is written only when all three numbers are read, so a bad line leaves the earlier
// value in place.
bool read_point(const char* line, Long_point_str* p)
{
    long x = 0, y = 0, z = 0;
    if (std::sscanf(line, "%ld %ld %ld", &x, &y, &z) != 3)
        return false;
    *p = {std::int32_t(x), std::int32_t(y), std::int32_t(z)};
    return true;
}

// False means a limit was passed and the object is to be refused. Lines that cannot be parsed
// return true and change nothing.
bool read_data_line(Object_reader& r, const char* line)
{
    Object_3d_str& o = r.object;
    switch (r.section) {
    case Section::sphere: {
        long value = 0;
        if (std::sscanf(line, "%ld", &value) == 1) {
            r.spherical = true;
            // Any integer under this heading selects spherical coordinates, and a 1 also selects
            // hours. Neither is switched off again by a later line.
            r.hours = r.hours || value == 1;
        }
        return true;
    }
    case Section::mag: std::sscanf(line, "%lf", &r.scale); return true;
    case Section::color1: std::sscanf(line, "%hd", &o.colour1); return true;
    case Section::color2: std::sscanf(line, "%hd", &o.colour2); return true;
    case Section::vertex: return read_vertex(r, line);
    case Section::stars: return read_star(r, line);
    case Section::conn: {
        std::int16_t values[kMaxConnections3d];
        long count = 0;
        // The capacity is what remains for the whole object, so the limit holds across several
        // connection lines. An overfull line adds none of its entries.
        if (!getintdata(line, values, &count, kMaxConnections3d - long(o.connections.size()))) {
            r.problem = "it holds more than 500 connection entries";
            return false;
        }
        o.connections.insert(o.connections.end(), values, values + count);
        return true;
    }
    case Section::colors: return read_colour(r, line);
    case Section::centroid: read_point(line, &o.position); return true;
    case Section::offset: read_point(line, &o.offset); return true;
    case Section::none: return true;
    }
    return true;
}

// "&" then two integers: the object is refused unless the first is 1 or the second 0.
bool header_accepts(Object_reader& r, const char* line)
{
    if (line[0] != '&')
        return true;
    long first = 0, second = 0;
    if (std::sscanf(line + 1, "%ld %ld", &first, &second) != 2) {
        r.problem = "its first line begins with \"&\" without two numbers";
        return false;
    }
    return first == 1 || second == 0;
}

// Must run once, after the last line, since the offset and the vertex count are known only then.
void finish_object(Object_3d_str& o)
{
    const std::size_t n = o.model.size();
    for (Long_point_str& p : o.model) {
        p.x += o.offset.x;
        p.y += o.offset.y;
        p.z += o.offset.z;
    }
    o.position.x += o.offset.x;
    o.position.y += o.offset.y;
    o.position.z += o.offset.z;
    // Lets the object be drawn unturned before the first transform_obj.
    o.transformed = o.model;
    o.screen.assign(n, Screen_point_str{});
    identity_mat_int(o.matrix);
    if (!o.vertex_colours.empty())
        o.vertex_colours.resize(n);
    if (!o.first_names.empty()) {
        o.first_names.resize(n);
        o.second_names.resize(n);
        o.distances.resize(n);
    }
}

// Multiplies by a fraction with 15 binary places: 1000 times 16384, which stands for one half,
// gives 500. The product is formed in 64 bits because it can exceed 32.
std::int32_t product_q15(std::int32_t a, std::int32_t b)
{
    return std::int32_t((std::int64_t(a) * b) >> 15);
}

// Projects a vertex on first use and then reuses the result. `absolute` therefore counts only for
// the call that fills the entry; a later call with the other value gets the point already stored.
Screen_point_str cached_point(const Viewpoint_str* vp, Object_3d_str* o, const Long_point_str& d, long vertex,
                              bool absolute)
{
    Screen_point_str& cached = o->screen[vertex];
    if (cached.x == kNotProjected) {
        const Long_point_str& t = o->transformed[vertex];
        cached = project_3d_point(vp, d.x + t.x, d.y + t.y, d.z + t.z, absolute);
    }
    return cached;
}

bool strictly_inside(const Viewpoint_str* vp, const Screen_point_str& p)
{
    return p.x > 0 && p.x < vp->width && p.y > 0 && p.y < vp->height;
}

}  // namespace

// Skips to the next digit, minus or point, reads an integer and leaves the position after the
// whole run of such characters. "12.5" thus gives 12 with the ".5" passed over. With no number
// left it returns 0 and moves to the end.
std::int16_t getint(const char* text, long* position, long length)
{
    long i = *position;
    while (i < length && !(std::isdigit((unsigned char)text[i]) || text[i] == '-' || text[i] == '.'))
        ++i;
    const long start = i;
    const bool negative = i < length && text[i] == '-';
    if (negative)
        ++i;
    long value = 0;
    while (i < length && std::isdigit((unsigned char)text[i])) {
        // Keeping 16 bits stops a long number from overflowing; 40000 comes back as -25536.
        value = (value * 10 + (text[i] - '0')) & 0xFFFF;
        ++i;
    }
    i = start;
    while (i < length && (std::isdigit((unsigned char)text[i]) || text[i] == '-' || text[i] == '.'))
        ++i;
    *position = i;
    return std::int16_t(std::uint16_t(negative ? -value : value));
}

long getintdata(const char* text, std::int16_t* values, long* count, long capacity)
{
    const long length = long(std::strlen(text));
    long position = 0, stored = 0;
    // Stopping one short of the end keeps a single trailing separator from being stored as a zero.
    while (position < length - 1) {
        if (stored >= capacity)
            return 0;
        // Values are added after those already counted in *count, which the caller must set first.
        values[(*count)++] = getint(text, &position, length);
        ++stored;
    }
    return 1;
}

// Does not close the file; that is left to the caller. Returns null for a refused object, while a
// file without any lines gives an empty one.
std::unique_ptr<Object_3d_str> read_object_3d(std::FILE* file, const char* path)
{
    auto object = std::make_unique<Object_3d_str>();
    Object_reader reader{.object = *object, .path = path, .problem = {}};
    char line[kObjectLine];
    bool first = true, refused = false;
    for (;;) {
        const Line_end end = read_catalogue_line(line, sizeof line, file);
        if (end == kNoLine)
            break;
        if (first) {
            first = false;
            if (!header_accepts(reader, line)) {
                refused = true;
                break;
            }
            // The first line is consumed as a header whatever it holds, so data placed there is
            // not read.
            continue;
        }
        // A line that begins with a blank counts as a comment, so data and headings must start in
        // the first column.
        if (line[0] == ';' || line[0] == ' ' || line[0] == '\t' || line[0] == 0)
            continue;
        if (line[0] == '#') {
            reader.section = section_of(line + 1);
            continue;
        }
        if (!read_data_line(reader, line)) {
            refused = true;
            break;
        }
    }
    if (!reader.problem.empty())
        report_bad_file(path, reader.problem.c_str());
    if (refused)
        return nullptr;
    finish_object(*object);
    return object;
}

// The caller owns the result. Null means the name leads out of the folder, the file cannot be
// opened or its content was refused.
std::unique_ptr<Object_3d_str> buildobject(const char* file_name)
{
    if (!name_stays_in_folderX(file_name))
        return nullptr;
    const std::string path = std::string(Dirs[kDirObjects3d]) + file_name;
    std::FILE* file = fopenX(path.c_str(), "r");
    if (!file) {
        unable_to_open(path.c_str());
        return nullptr;
    }
    auto object = read_object_3d(file, path.c_str());
    std::fclose(file);
    return object;
}

long initobjlist(const char* list_file_name, Object_list_3d& list)
{
    const std::string path = std::string(Dirs[kDirObjects3d]) + list_file_name;
    std::FILE* file = fopenX(path.c_str(), "r");
    if (!file)
        return 0;
    // Emptied only after the list file has opened, so a failure keeps the old objects. Slots
    // beyond the end of a short list stay null.
    for (auto& entry : list)
        entry.reset();
    char line[kListLine];
    for (auto& entry : list) {
        if (read_catalogue_line(line, sizeof line, file) == kNoLine)
            break;
        // A name that fails leaves its slot null, so slot numbers still match the lines of the
        // list.
        entry = buildobject(line);
    }
    std::fclose(file);
    return 1;
}

void identity_mat_int(Int_matrix3& m)
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m[i][j] = i == j ? kQ15One : 0;
}

void mult_int_matrices(const Int_matrix3& a, const Int_matrix3& b, Int_matrix3& c)
{
    // The result is built apart because c may be the same matrix as a or b, as in the rotations
    // below.
    Int_matrix3 out{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            std::int64_t sum = 0;
            for (int k = 0; k < 3; ++k)
                sum += std::int64_t(a[i][k]) * b[k][j];
            // Shifting once after the 64-bit sum loses less than shifting each product.
            out[i][j] = std::int32_t(sum >> 15);
        }
    c = out;
}

// Points are row vectors, so putting the new rotation on the left applies it before those already
// in m, about the object's own axis. A positive angle, in radians, turns x towards y.
void rotate_on_Z_int(Int_matrix3& m, double angle)
{
    const std::int32_t c = trunc_to_i32(std::cos(angle) * kQ15One), s = trunc_to_i32(std::sin(angle) * kQ15One);
    const Int_matrix3 r{{{c, s, 0}, {-s, c, 0}, {0, 0, kQ15One}}};
    mult_int_matrices(r, m, m);
}

// As rotate_on_Z_int, but a positive angle turns x towards z.
void rotate_on_Y_int(Int_matrix3& m, double angle)
{
    const std::int32_t c = trunc_to_i32(std::cos(angle) * kQ15One), s = trunc_to_i32(std::sin(angle) * kQ15One);
    const Int_matrix3 r{{{c, 0, s}, {0, kQ15One, 0}, {-s, 0, c}}};
    mult_int_matrices(r, m, m);
}

// A scale of 0 leaves the point unscaled. `in` and `out` may be the same point, since the result
// is gathered in a local copy first.
void transform_3d_point_int(const Long_point_str& in, Long_point_str& out, long scale, const Int_matrix3& m)
{
    Long_point_str p = in;
    if (scale != 0)
        p = {std::int32_t(p.x * scale), std::int32_t(p.y * scale), std::int32_t(p.z * scale)};
    Long_point_str r;
    std::int32_t* const dst[3] = {&r.x, &r.y, &r.z};
    for (int j = 0; j < 3; ++j)
        *dst[j] = product_q15(p.x, m[0][j]) + product_q15(p.y, m[1][j]) + product_q15(p.z, m[2][j]);
    out = r;
}

// Flag 1 starts again from the model; flag 2 turns the points already transformed, so its effect
// builds up from call to call. Flag 1 wins if both are set. The cached screen points are not
// touched, so the next draw needs kClearProjected.
void transform_obj(Object_3d_str* object, const Viewpoint_str*, long scale, long flags)
{
    if (!object)
        return;
    const std::size_t n = object->model.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (flags & 1)
            transform_3d_point_int(object->model[i], object->transformed[i], scale, object->matrix);
        else if (flags & 2)
            transform_3d_point_int(object->transformed[i], object->transformed[i], scale, object->matrix);
    }
}

void init_gen_3d_viewpoint(Viewpoint_str* vp, long width, long height)
{
    vp->initialised = 1;
    vp->eye = {};
    vp->spare[0] = vp->spare[1] = {};
    vp->angle[0] = vp->angle[1] = vp->angle[2] = 0;
    vp->view_angle = 25.0;
    vp->perspective = 211;
    vp->centre_x = std::int16_t(width / 2);
    vp->centre_y = std::int16_t(height / 2);
    vp->width = std::int16_t(width);
    vp->height = std::int16_t(height);
}

// X is the depth, positive Y goes left and positive Z goes up. With the centre at 320, 240, the
// point 1400, 100, 50 has a factor of 0.1 and lands on 310, 235.
Screen_point_str project_3d_point(const Viewpoint_str* vp, std::int32_t X, std::int32_t Y, std::int32_t Z,
                                  bool absolute)
{
    // Avoids a division by zero for a point level with the eye.
    if (X == 0)
        X = 1;
    double f = kFocal / X;
    // For a point behind the eye the factor would be negative and mirror it through the centre;
    // the absolute value keeps it on its own side.
    if (absolute)
        f = std::fabs(f);
    return {trunc_to_i32(vp->centre_x - f * Y), trunc_to_i32(vp->centre_y - f * Z)};
}

// Each neighbouring pair in the connection list is a possible line. A negative entry ends one run
// and starts the next at the vertex of its absolute value: 0 1 -5 6 draws 0 to 1, then 5 to 6 in
// the next group.
void draw_3d_vector_object(long surface, const Viewpoint_str* vp, Object_3d_str* o, long flags)
{
    if (!o || !vp)
        return;
    const Long_point_str d{o->position.x - vp->eye.x, o->position.y - vp->eye.y, o->position.z - vp->eye.z};
    if (flags & kClearProjected)
        for (Screen_point_str& p : o->screen)
            p.x = kNotProjected;
    const long last = long(o->model.size()) - 1;
    std::uint32_t group = 1;
    for (std::size_t k = 0; k + 1 < o->connections.size(); ++k) {
        const long e = o->connections[k], t = o->connections[k + 1];
        if (t < 0 || t > last) {
            // Each out-of-range end moves on to the next bit of group_mask, so a group can be
            // hidden by clearing its bit. After 32 moves the bit is gone and nothing further is
            // drawn.
            group <<= 1;
            continue;
        }
        const long start = std::labs(e);
        // An entry past the last vertex draws nothing as a start either, so it only separates two
        // runs.
        if ((group & o->group_mask) == 0 || start > last)
            continue;
        const Screen_point_str from = cached_point(vp, o, d, start, e < 0);
        const Screen_point_str to = cached_point(vp, o, d, t, false);
        // One end beyond the object's centre is enough to make the line far. The two flags let a
        // caller draw the halves separately, with something else between them.
        const bool far = o->transformed[start].x > 0 || o->transformed[t].x > 0;
        const bool enabled = far ? (flags & kDrawFar) != 0 : (flags & kDrawNear) != 0;
        // A line with either end behind the eye is dropped whole, not clipped.
        if (d.x + o->transformed[start].x < 0 || d.x + o->transformed[t].x < 0 || !enabled)
            continue;
        // The 999 limit applies only when an end lies outside the window, so a line wholly inside
        // a wider window is kept.
        const bool inside = strictly_inside(vp, from) && strictly_inside(vp, to);
        if (!inside && (std::abs(to.x) > 999 || std::abs(to.y) > 999))
            continue;
        move_toX(surface, from.x, from.y);
        line_toX(surface, to.x, to.y, far ? o->colour2 : o->colour1, 0);
    }
}

// Uses the screen point left by the last draw, so the object must be drawn first. A vertex at x =
// 0 is labelled as far here, though a line between two such vertices is drawn as near.
void write_text_on_point(long surface, const Viewpoint_str* vp, const char* text, long vertex, const Object_3d_str* o,
                         long near_font, long far_font)
{
    if (!o || vertex < 0 || vertex >= long(o->screen.size()))
        return;
    const Screen_point_str& p = o->screen[vertex];
    if (!strictly_inside(vp, p))
        return;
    const bool near = o->transformed[vertex].x < 0;
    put_textX(surface, text, p.x, p.y, near ? kNearColour : kFarColour, kTextBack, near ? near_font : far_font, 1);
}

// Places an extra point as if it belonged to the object, without using the cache. It is turned but
// not scaled, so it must be given at the size of the transformed object. Returns 1 on the far
// side, else 0.
long attach_point_to_object(const Viewpoint_str* vp, const Object_3d_str* o, const Long_point_str& point, long* x,
                            long* y)
{
    Long_point_str t;
    transform_3d_point_int(point, t, 0, o->matrix);
    const Screen_point_str p = project_3d_point(vp, o->position.x - vp->eye.x + t.x, o->position.y - vp->eye.y + t.y,
                                                o->position.z - vp->eye.z + t.z, false);
    *x = p.x;
    *y = p.y;
    return t.x > 0 ? 1 : 0;
}

// An existing map is kept whatever its size, so a change of size needs release_3d_map first.
void make_3d_map(GWorldPtr* map, long width, long height)
{
    if (!*map && width > 0 && height > 0)
        *map = create_off_screen_bitmapX(win::sky, width, height, GetDeviceCaps(nullptr, 3));
}

void release_3d_map(GWorldPtr* map)
{
    if (*map)
        DisposeGWorld(*map);
    *map = nullptr;
}

void copy_3d_map(GWorldPtr map, long win, long left, long top, long width, long height)
{
    const windows_str* record = window_record(win);
    if (!map || !record || !record->window)
        return;
    GrafPtr saved = nullptr;
    GetPort(&saved);
    CGrafPtr port = GetWindowPort(record->window);
    SetPort(port);
    BitBlt(GetDC(port), left, top, width, height, GetGWorldPixMap(map), 0, 0, srcCopy);
    // The caller's drawing port is put back, since the copy had to select the window's own.
    SetPort(saved);
}

// Calls `step` with the movement since the previous position, not since the start of the drag, and
// leaves it out when the pointer has not moved. Returns when the button is released.
void follow_3d_drag(long win, const std::function<void(long code, long dx, long dy)>& step)
{
    long last_x = 0, last_y = 0;
    pointer_locationX(win, &last_x, &last_y);
    for (;;) {
        Point at{};
        MouseTrackingResult result = kMouseTrackingMouseDown;
        TrackMouseLocation(nullptr, &at, &result);
        // A release is tested first, so the drag ends without asking left_mouse_draggedX again.
        const long code = result == kMouseTrackingMouseUp ? 0 : left_mouse_draggedX(win);
        if (code == 0)
            break;
        long x = 0, y = 0;
        pointer_locationX(win, &x, &y);
        if (x != last_x || y != last_y)
            step(code, x - last_x, y - last_y);
        last_x = x;
        last_y = y;
    }
    dump_messageX(win, 2);
    unconstrain_mouseX();
    Mouse_op = 0;
}
