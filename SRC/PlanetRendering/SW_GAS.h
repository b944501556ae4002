// The atmosphere of a body in the ray tracer and the compositing of a pixel's layers into the
// image planes: the glow and extinction of a stretch of gas, the atmosphere samples of a row,
// and the far-to-near order of body, ring and gas.  No globals.  Called by the body renderer.
#pragma once

#include "PlanetRendering/SW_BODY.h"
#include "PlanetRendering/SW_RING.h"

struct Gas_sample {
    double near_depth;  // -1: the ray misses the sphere or it lies behind the camera
    double far_depth;
    float entry[3];  // atmosphere frame
    float exit[3];
};

// The image planes of a frame, red, green, blue: floats on the 0..1 scale or bytes.
struct Image_planes {
    float* f[3];
    unsigned char* b[3];
    bool floats;
};

// One pixel's layers: the body and ring pixels, and what the atmosphere needs to place them.
struct Pixel_layers {
    Body_pixel body;
    Ring_pixel ring;
    bool has_ring;
};

// The colour and the per-channel opacity of the gas between two atmosphere-frame points.
void RadialGas(const double from[3], const double to[3], const GasInfo& gas, float& red, float& green, float& blue,
               float& opacity_red, float& opacity_green, float& opacity_blue);

// Samples columns `cols` of the row at v; ray is the atmosphere frame's model.
void sample_gas_row(const Ray_model& ray, double radius, double v, Column_range cols, int xres, Gas_sample* row);

// One layer of colour k (0..1) and weight alpha into pixel `index`.
void composite_layer(const Image_planes& planes, long index, const double k[3], double alpha);

// The body and ring layers of a pixel far to near, each only above the blend limit.
void composite_plain(const Image_planes& planes, long index, const Pixel_layers& layers, double blend_limit);

// The layers of a pixel with the body's atmosphere, from its four corner samples.
void composite_with_gas(const Image_planes& planes, long index, const Pixel_layers& layers,
                        const Gas_sample* const corners[4], const PlanetType& planet, double blend_limit);
