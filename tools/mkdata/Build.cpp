// Runs the builders in order and adds the record of sources.
#include "Build.h"

#include "Almanac.h"
#include "Bridge.h"
#include "Calendar.h"
#include "Cities.h"
#include "Constellations.h"
#include "DeepSky.h"
#include "Flybys.h"
#include "GuideStars.h"
#include "HoverFacts.h"
#include "InfoPackets.h"
#include "InfoPictures.h"
#include "Messages.h"
#include "MoonMap.h"
#include "Objects3d.h"
#include "PlanetMoons.h"
#include "Planets.h"
#include "RayTraceMaps.h"
#include "Skies.h"
#include "SmallBodies.h"
#include "Sounds.h"
#include "Sources.h"
#include "Spacecraft.h"
#include "Splash.h"
#include "Stars.h"
#include "SurfaceFeatures.h"
#include "Tables.h"
#include "TextureMaps.h"
#include "Traces.h"
#include "Verses.h"
#include "WorldMap.h"

// Builds the whole tree in memory: the sources are registered first, then each builder adds its
// files to the same tree and notes its failures in the shared report. A failure does not stop the
// run here; the caller gets the tree in any case and has to look at the report.
DataTree build_data_tree(const std::string& cache, Report& report)
{
    DataTree tree;
    register_sources(tree, cache);
    build_stars(tree, report);
    build_guide_stars(tree, report);
    build_constellations(tree, report);
    build_deep_sky(tree, report);
    build_planets(tree, report);
    build_planet_moons(tree, report);
    build_traces(tree, report);
    build_spacecraft(tree, report);
    build_flybys(tree, report);
    build_small_bodies(tree, report);
    build_cities(tree, report);
    build_world_map(tree, report);
    build_ray_trace_maps(tree, report);
    build_texture_maps(tree, report);
    build_tables(tree, report);
    build_objects_3d(tree, report);
    build_messages(tree, report);
    build_sounds(tree, report);
    build_splash(tree, report);
    build_verses(tree, report);
    build_bridge(tree, report);
    build_skies(tree, report);
    build_almanac(tree, report);
    // Looks up plt_orbs.dat and orbeltab.dat in the tree, so they must have been added before this
    // call.
    build_calendar(tree, report);
    build_info_packets(tree, report);
    build_info_pictures(tree, report);
    build_hover_facts(tree, report);
    build_surface_features(tree, report);
    build_moon_map(tree, report);
    check_tree(tree, report);
    // Added empty first, so that the tree already has this entry when sources_text reads it. The
    // text then goes into the last entry, so no other file may be added in between.
    OutputFile sources = text_file("data/SOURCES", "");
    sources.contents = "this file";
    add_file(tree, sources, report);
    tree.files.back().bytes = sources_text(tree);
    return tree;
}
