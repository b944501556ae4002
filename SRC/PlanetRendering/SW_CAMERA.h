// The ray tracer's camera and the part of the screen a body, its ring and its atmosphere can
// cover: the ray model of a frame, the screen boxes, and the column chord of a sphere's
// silhouette on a sample row.  No globals.  Called by the body renderer.
#pragma once

// The ray through screen point (u, v) is P + t (D + u H + v V); u runs -1..1 left to right, v
// -1..1 top to bottom.  D, H and V are mutually perpendicular.
struct Ray_model {
    double P[3];
    double D[3];
    double H[3];
    double V[3];
};

struct Screen_box {
    double umin, umax, vmin, vmax;
};
inline constexpr Screen_box Empty_box{2, -2, 2, -2};
inline constexpr Screen_box Whole_screen{-1, 1, -1, 1};

// Q(u, v) = A + B v + Cu u + Dv v^2 + Eu u^2 + F u v, at least 0 where a ray meets the sphere.
struct Silhouette {
    double A, B, Cu, Dv, Eu, F;
};

// The silhouette divided by 2 Eu, whose row chords are -b +- sqrt(b^2 - 2q); whole_row when the
// camera is inside the sphere and every ray meets it.
struct Row_chords {
    double A, B, Cu, Dv, F;
    bool whole_row;
};

struct Column_range {
    int first, last;
};

// The ray model from a camera point, a look-at point, an up direction and the half field angles
// in degrees: direction D (unit), right step H, down step V.
void CameraModel(const double camera[3], const double look_at[3], const double up[3], double h_angle_deg,
                 double v_angle_deg, double direction[3], double right[3], double down[3]);

Silhouette silhouette_conic(const Ray_model& ray, double radius);

// The boxes of a sphere of `radius` centred at the frame's origin, clipped to the screen.
Screen_box atmosphere_box(const Ray_model& ray, double radius);
Screen_box ring_box(const Ray_model& ray, double radius);
Screen_box body_box(const Ray_model& ray, double radius);
// The smallest box holding both.
Screen_box box_union(const Screen_box& a, const Screen_box& b);
// False when the box lies wholly off the screen.
bool box_meets_screen(const Screen_box& box);

Row_chords atmosphere_chords(const Ray_model& ray, double radius);
Row_chords body_chords(const Ray_model& ray, double radius);
// The sample columns 0..xres of the chord on the row v.
Column_range row_columns(const Row_chords& chords, double v, int xres, bool atmosphere);
