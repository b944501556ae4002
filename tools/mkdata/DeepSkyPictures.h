// The small pictures of the deep-sky information window, data3/sm_imgs/dso/<name>.SPI (M31.SPI,
// NGC869.SPI), and its fallback no_img.SPI: each a 160 x 160 drawing of the object as its
// record describes it (class, size, shape, position angle, magnitude) among the catalogue stars
// of its field, north up and east to the left.  An .SPI file is a 512-byte header the program
// skips, then a picture (its 10-byte header and a PNG).  Also the picture encoding the world map
// uses.  Called by the deep-sky builder; the tests drive the parts.
#pragma once

#include "DeepSky.h"
#include "GuideStars.h"
#include "Output.h"

#include "Toolbox/Types.h"

#include <string>
#include <vector>

inline constexpr int kDsoPictureSize = 160;
inline constexpr size_t kPictureHeaderBytes = 10;
inline constexpr size_t kSpiHeaderBytes = 512;

// The drawing of one object among the stars (0x00RRGGBB, row by row), and its field across in
// degrees.
std::vector<UInt32> deep_sky_picture(const DeepSkyObject& object, const std::vector<CatalogueEntry>& stars);
double deep_sky_picture_field(const DeepSkyObject& object);
// The picture shown when an object has none: an empty frame with a crossed circle.
std::vector<UInt32> missing_picture();

// The pixels as a PNG; empty (with the problem reported) when they cannot be written.
std::string png_bytes(const std::vector<UInt32>& pixels, int width, int height, Report& report);
// A picture as the program's picture handles hold it: the 10-byte header, then the PNG.
std::string picture_bytes(const std::string& png, int width, int height);
// An .SPI file of a picture.
std::string spi_file(const std::string& png, int width, int height);

// The .SPI pictures of the objects and no_img.SPI; the stars are those of the built
// data1/ic_stars/ic_stars.bin.
void add_deep_sky_pictures(DataTree& tree, const std::vector<const DeepSkyObject*>& objects, Report& report);
