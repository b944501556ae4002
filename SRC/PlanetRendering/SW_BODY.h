// The body's own samples in a ray-tracing pass: the corner rays met with the body's sphere, the
// surface colour, relief, clouds and ring shadow at each hit, and the shaded body pixel built
// from four corners.  No globals.  Called by the body renderer; its pixels go to compositing.
#pragma once

#include "PlanetRendering/SW_CAMERA.h"
#include "PlanetRendering/SW_DEFS.h"

struct Body_sample {
    double depth;          // ray parameter of the hit; -1 none
    double point[3];       // body frame, raised by the relief
    float cloud_light[3];  // 0..255 scale
    float cloud_opacity;
    float ring_transmission;  // 1 unshadowed
    float surface[3];         // red, green, blue on the 0..255 scale
};

// The maps of one pass, null when not in use, and the ring table of a body with rings.
struct Body_maps {
    const unsigned char* sRed;
    const unsigned char* sGreen;
    const unsigned char* sBlue;
    const unsigned char* cRed;
    const unsigned char* bump;
    const float* ring_table;
};

struct Body_pass {
    const PlanetType* planet;
    const Options* opt;
    Ray_model ray;       // body frame
    double sun[3];       // unit direction to the Sun, body frame
    double ring_sun[3];  // the same in the ring frame
    Body_maps maps;
    int xres;
};

struct Body_pixel {
    double depth;      // mean over the hitting corners; -1 none
    double coverage;   // hitting corners / 4
    double colour[3];  // 0..1 scale, brighter possible
    double point[3];   // mean surface point, body frame
};

inline constexpr double Sample_none = -1.0;

// The angle of (x, y) from +x toward +y, in [0, 2 pi).
double atan3(double x, double y);

// Samples columns `cols` of the row at v into `row` (indexed by column).
void sample_body_row(const Body_pass& pass, double v, Column_range cols, Body_sample* row);

// The pixel of the corners upper left, lower left, upper right, lower right.
Body_pixel body_pixel(const Body_pass& pass, const Body_sample* const corners[4]);
