// A body's ring in a ray-tracing pass: the corner rays met with the ring plane, the body's
// shadow on the ring, and the grey ring pixel of four corners weighted by the mean opacity of
// the ring table over the pixel's radial footprint.  No globals.  Called by the body renderer.
#pragma once

#include "PlanetRendering/SW_DEFS.h"

struct Ray_model;

struct Ring_sample {
    double table_position;  // radius x 3999 / ring_outer
    double depth;           // -1 none
    float x, y, z;          // ring frame, z = 0
    float brightness;
};

struct Ring_pass {
    const PlanetType* planet;
    const Options* opt;
    const Ray_model* ray;  // ring frame
    double sun[3];         // unit direction to the Sun, ring frame
    const float* table;
    int xres;
};

struct Ring_pixel {
    double depth;  // -1 none
    double weight;
    double grey;      // 0..1, every channel
    double point[3];  // mean hit, ring frame
};

// The ring frame's unit direction to the Sun from the Sun's place in the body frame (zero when
// that place is the ring's centre).
void ring_sun_direction(const PlanetType* planet, const double body_sun_point[3], double out[3]);

// Samples columns first..last of the row at v into `row` (indexed by column).
void sample_ring_row(const Ring_pass& pass, double v, int first, int last, Ring_sample* row);

// The pixel of the corners upper left, lower left, upper right, lower right.
Ring_pixel ring_pixel(const Ring_pass& pass, const Ring_sample* const corners[4]);
