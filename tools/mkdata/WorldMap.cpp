// The world map (see WorldMap.h).
#include "WorldMap.h"

#include "DeepSkyPictures.h"
#include "Format.h"
#include "PlanetMaps.h"
#include "Sources.h"

#include "Toolbox/ImageDecoding.h"
#include "Toolbox/ResourceFile.h"

#include <cstdio>
#include <span>
#include <vector>

std::string world_map_png(const std::string& picture, Report& report)
{
    DecodedImage image;
    const auto* bytes = reinterpret_cast<const UInt8*>(picture.data());
    // Both sides must be at least as large as the map, so that the averaging only ever shrinks; a
    // picture of 360 x 180 just passes, one of 359 x 180 does not.
    if (!DecodeImage(std::span<const UInt8>(bytes, picture.size()), &image) || image.width < kWorldMapWidth ||
        image.height < kWorldMapHeight) {
        report.fail("the Earth picture cannot be read, or is smaller than 360 x 180");
        return {};
    }
    return png_bytes(averaged_map(image, kWorldMapWidth, kWorldMapHeight).pixels, kWorldMapWidth, kWorldMapHeight,
                     report);
}

// Wraps the PNG in a one-record resource file, built in memory.
std::string world_map_resources(const std::string& png, Report& report)
{
    ResourceRecord record;
    record.type = FourCC("PICT");
    record.id = kWorldMapPicture;
    record.name = "world map";
    const std::string picture = picture_bytes(png, kWorldMapWidth, kWorldMapHeight);
    record.data.assign(picture.begin(), picture.end());
    std::vector<UInt8> image;
    if (!EncodeResourceFile(std::span<const ResourceRecord>(&record, 1), image)) {
        report.fail("worldmap.rsrc: the map cannot be stored in a resource file");
        return {};
    }
    return std::string(image.begin(), image.end());
}

// Stops without adding a file when the picture cannot be read or turned into a PNG; the report
// then holds the reason.
void build_world_map(DataTree& tree, Report& report)
{
    std::string picture;
    if (!read_file(source_path(tree, kEarthPicture), &picture)) {
        report.fail("cannot read " + source_path(tree, kEarthPicture));
        return;
    }
    const std::string png = world_map_png(picture, report);
    if (png.empty())
        return;
    // If the resource file cannot be encoded, the contents are empty and the file is still added,
    // but the failure is in the report, and main writes nothing when the report is not ok.
    OutputFile file = binary_file("data2/misc/worldmap.rsrc", world_map_resources(png, report));
    file.sources = {kEarthPicture};
    file.contents = strf("the location window's world map, 'PICT' %d: %d x %d pixels, one a degree", kWorldMapPicture,
                         kWorldMapWidth, kWorldMapHeight);
    add_file(tree, file, report);
}
