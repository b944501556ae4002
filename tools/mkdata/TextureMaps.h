// The texture maps of the globes in data3/textmaps: each body's surface map quantised into the
// colour ramps of its texture palette (texel = ramp x 16 + brightness, 0 clear), turned so that
// the last column holds the prime meridian and west longitude grows to the left, at three
// levels of detail (and with clouds for Venus and the Earth), plus Saturn's rings and the hidden
// picture; written as 8-bit run-length PCX pictures.  Called by the build; the tests drive the
// parts.
#pragma once

#include "Output.h"

#include "Toolbox/ImageDecoding.h"

#include <array>
#include <string>
#include <vector>

// The colours of a texture palette (clut 130 + number), 0x00RRGGBB.
using TexturePalette = std::array<UInt32, 256>;

// The three texture palettes of the program's resource file; false (with the problem
// reported) when the file or one of the tables cannot be read.
bool read_texture_palettes(const std::string& resource_file, std::array<TexturePalette, 3>* palettes, Report& report);

// Remembers, for every colour it has met, the nearest palette entry 1 to 254 (never 0, the
// clear texel, nor 255, which the globes leave white).
class TexelQuantiser {
public:
    explicit TexelQuantiser(const TexturePalette& palette) : palette_(palette), nearest_(1 << 18, 0) {}
    UInt8 texel(UInt32 rgb);

private:
    const TexturePalette& palette_;
    std::vector<UInt8> nearest_;  // by the colour's top six bits of each channel; 0 = not yet known
};

// The map turned from a source map's layout (180 degrees west at the left edge) into the
// globes' (the prime meridian in the last column, west longitude growing to the left).
DecodedImage globe_oriented(const DecodedImage& map);

// An 8-bit run-length PCX picture (version 5, one plane) of width x height texels, with the
// palette as its 256-colour block.
std::string pcx_bytes(const std::vector<UInt8>& texels, int width, int height, const TexturePalette& palette);

void build_texture_maps(DataTree& tree, Report& report);
