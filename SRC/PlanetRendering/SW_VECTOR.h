// Small helpers on the ray tracer's 3-vectors of doubles.  No globals.
#pragma once

inline double dot3(const double a[3], const double b[3])
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

inline void cross3(const double a[3], const double b[3], double out[3])
{
    const double x = a[1] * b[2] - a[2] * b[1];
    const double y = a[2] * b[0] - a[0] * b[2];
    const double z = a[0] * b[1] - a[1] * b[0];
    out[0] = x;
    out[1] = y;
    out[2] = z;
}

// out = a + u b + v c.
inline void ray_direction(const double a[3], double u, const double b[3], double v, const double c[3], double out[3])
{
    for (int k = 0; k < 3; ++k)
        out[k] = a[k] + u * b[k] + v * c[k];
}
