// The viewer of a 3-D view, shared by the wire-frame views and the 3-D planets, and the
// wire-frame engine of the navigator and the nearby-star map: objects read from the text object
// files of the 3-D object folder, turned by Q15 integer matrices (32768 stands for 1.0), placed
// before the viewer and projected with a focal length of 140 pixels.  No globals: the object
// lists belong to their views.  Called by NAV and STARS_3D.
#pragma once

#include "Astronomy/Dates.h"
#include "Toolbox/QDOffscreen.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct Viewpoint_str {
    std::int16_t initialised = 0;  // 1 once an initialiser filled the record
    Long_point_str spare[2];
    double cos0 = 0, sin0 = 0, cos1 = 0, sin1 = 0, cos2 = 0, sin2 = 0;
    double angle[3] = {};          // roll, minus the centre's declination, minus its right ascension
    std::int16_t perspective = 0;  // perspective scale
    double view_angle = 0;         // degrees in the wire-frame views, the field of view for the planets
    Long_point_str viewer;         // heliocentric, 20-mile units
    Long_point_str eye;            // the viewer in the rotated view frame
    std::int16_t centre_x = 0, centre_y = 0;
    std::int16_t width = 0, height = 0;
};

inline constexpr int kMaxVertices3d = 300;
inline constexpr int kMaxConnections3d = 500;
inline constexpr int kMaxName3d = 34;
inline constexpr int kObjectListSize = 20;
inline constexpr std::int32_t kQ15One = 32768;
inline constexpr std::int32_t kNotProjected = -999;

using Int_matrix3 = std::array<std::array<std::int32_t, 3>, 3>;

struct Screen_point_str {
    std::int32_t x = kNotProjected;
    std::int32_t y = 0;
};

// One wire-frame object.  The view frame has x along the line of sight (away from the viewer),
// y to the left and z up; a transformed vertex with x > 0 lies on the object's far half.
// Connections: -k starts a stroke at vertex k, k >= 0 continues it; every stroke after the
// first (and every entry above the last vertex) begins the next stroke group.
struct Object_3d_str {
    Long_point_str position;  // the object's centre in view space
    std::vector<Long_point_str> model;
    std::vector<Long_point_str> transformed;
    std::vector<Screen_point_str> screen;  // projection cache
    Long_point_str offset;
    std::int16_t colour1 = 1;                  // lines on the near half, stars without their own colour
    std::int16_t colour2 = 0;                  // lines that reach the far half
    std::vector<std::uint8_t> vertex_colours;  // empty, or one palette index per vertex
    std::vector<std::string> first_names;      // empty, or one per vertex ("" for none)
    std::vector<std::string> second_names;
    std::vector<std::int32_t> distances;  // empty, or the star's radius per vertex
    Int_matrix3 matrix{};
    std::uint32_t group_mask = 0xFFFFFFFFu;
    std::vector<std::int16_t> connections;
    std::int16_t colour_entries = 0;  // star lines plus colour lines read
};

using Object_list_3d = std::array<std::unique_ptr<Object_3d_str>, kObjectListSize>;

enum Draw_3d_flags : long {
    kDrawFar = 4,         // segments that reach the far half, in colour 2
    kDrawNear = 8,        // segments on the near half, in colour 1
    kClearProjected = 16  // first drawing after a transform
};

// 0 when the list file of the 3-D object folder cannot be opened (the list is left as it
// was); else 1 with entry i built from line i (at most 20 lines; null where a file was
// refused).
long initobjlist(const char* list_file_name, Object_list_3d& list);
// The object of a file of the 3-D object folder, or null (said to the user) when the file is
// missing, its header refuses it or it breaks the format: more than 300 vertices or 500
// connection entries, a colour for a vertex beyond them, a coordinate beyond +-65535.
std::unique_ptr<Object_3d_str> buildobject(const char* file_name);
// The same from an open file; `path` names it in a report.
std::unique_ptr<Object_3d_str> read_object_3d(std::FILE* file, const char* path);

// The integer at or after *position of `text` (sign and digits; "." or a lone "-" give 0),
// truncated to 16 bits; *position is left after the number and the digits, "." and "-" that
// follow it.
std::int16_t getint(const char* text, long* position, long length);
// Appends the integers of `text` to values from index *count on (at most `capacity`).
// Returns 0 when they do not fit.
long getintdata(const char* text, std::int16_t* values, long* count, long capacity);

void identity_mat_int(Int_matrix3& m);
// c = a x b; c may be a or b.
void mult_int_matrices(const Int_matrix3& a, const Int_matrix3& b, Int_matrix3& c);
// m = R x m, angle in radians: the new turn acts on a point before those already in m.
void rotate_on_Z_int(Int_matrix3& m, double angle);
void rotate_on_Y_int(Int_matrix3& m, double angle);
// out = in x m (a row vector), each product shifted separately; a scale not 0 multiplies the
// input first.
void transform_3d_point_int(const Long_point_str& in, Long_point_str& out, long scale, const Int_matrix3& m);
// flags 1: the model vertices by the matrix into the transformed ones; 2: the transformed ones
// again, in place.
void transform_obj(Object_3d_str* object, const Viewpoint_str* viewpoint, long scale, long flags);
// The wire-frame viewer: eye at the origin, view angle 25 degrees, perspective 211, the centre in
// the middle of width x height.
void init_gen_3d_viewpoint(Viewpoint_str* viewpoint, long width, long height);
// The object's enabled strokes on the surface (flags: Draw_3d_flags).
void draw_3d_vector_object(long surface, const Viewpoint_str* viewpoint, Object_3d_str* object, long flags);
// The text at the vertex's cached screen point when inside the drawing area: colour 66 and
// the near font on the near half, colour 65 and the far font on the far half.
void write_text_on_point(long surface, const Viewpoint_str* viewpoint, const char* text, long vertex,
                         const Object_3d_str* object, long near_font, long far_font);
// The point of the object's model frame turned by its matrix, placed at its position and
// projected into x, y; 1 when it lies on the far half.
long attach_point_to_object(const Viewpoint_str* viewpoint, const Object_3d_str* object, const Long_point_str& point,
                            long* x, long* y);
// The screen point of view-frame point (X, Y, Z) (X = 0 taken as 1); `absolute` uses |140 / X|.
Screen_point_str project_3d_point(const Viewpoint_str* viewpoint, std::int32_t X, std::int32_t Y, std::int32_t Z,
                                  bool absolute);

// The off-screen surface of a map, made at the screen's depth when missing (and the size is not
// empty), and released.
void make_3d_map(GWorldPtr* map, long width, long height);
void release_3d_map(GWorldPtr* map);
// Copies the map into window `win` at (left, top).
void copy_3d_map(GWorldPtr map, long win, long left, long top, long width, long height);
// Follows the mouse in window `win` until the button is released: `step` gets the drag code
// (left_mouse_draggedX: 5 plain, 7 option, 4 command) and the pointer's move in pixels for every
// move; then the queued mouse messages are dropped and Mouse_op cleared.
void follow_3d_drag(long win, const std::function<void(long code, long dx, long dy)>& step);
