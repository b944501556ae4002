// The help's pictures: a picture file of the program's form (a 512-byte header, then the
// picture: its 10-byte picture header and the image, here a PNG) made from a part of a screenshot scaled down, and the diagrams the pages show,
// drawn here.  Made by the build into docs/images/.
#pragma once

#include "Toolbox/ImageDecoding.h"

#include <filesystem>
#include <string>

// The rectangle (top, left, bottom, right; clipped to the image) scaled to `width` pixels
// across, each pixel the average of those it covers.
DecodedImage ScaledPart(const DecodedImage& image, Rect part, int width);
// The orbits of Mercury, Venus, the Earth and Mars round the Sun seen from above, each planet on
// its orbit, on the dark sky: `size` pixels square.
DecodedImage InnerPlanetsDiagram(int size);
// Writes the image as a picture file, replacing the file only when all of it was written.
bool WriteHelpPicture(const std::filesystem::path& path, const DecodedImage& image, std::string* message);
