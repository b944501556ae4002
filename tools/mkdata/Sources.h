// The public catalogue files mkdata reads, where fetch-sources.sh leaves them in the cache, and
// their licences and credits for data/SOURCES.  Used by main and by every reader.
#pragma once

#include "Json.h"
#include "Output.h"

#include <string>

// Source keys.
inline constexpr const char* kNamedStars = "kstars.namedstars";
inline constexpr const char* kUnnamedStars = "kstars.unnamedstars";
inline constexpr const char* kOpenNgc = "kstars.openngc";
inline constexpr const char* kCityDb = "kstars.citydb";
inline constexpr const char* kComets = "kstars.comets";
inline constexpr const char* kAsteroids = "kstars.asteroids";
inline constexpr const char* kCrossId = "stellarium.cross-id";
inline constexpr const char* kVariableStars = "stellarium.gcvs";
inline constexpr const char* kDoubleStars = "stellarium.wds";
inline constexpr const char* kSpectralTypes = "stellarium.spectral-types";
inline constexpr const char* kHipStars[] = {"stellarium.hip-stars-0", "stellarium.hip-stars-1",
                                            "stellarium.hip-stars-2"};
inline constexpr const char* kTychoIndex = "tycho2.index";
inline constexpr const char* kStarNames = "d3-celestial.starnames";
inline constexpr const char* kConstellationLines = "d3-celestial.lines";
inline constexpr const char* kConstellationBorders = "d3-celestial.borders";
inline constexpr const char* kConstellations = "d3-celestial.constellations";
inline constexpr const char* kMessier = "d3-celestial.messier";
inline constexpr const char* kDsoDetails = "d3-celestial.dsos";
inline constexpr const char* kPlanetElements = "mean-elements";
inline constexpr const char* kObservatories = "observatories";
inline constexpr const char* kNearbyStars = "nearby-stars";
inline constexpr const char* kEarthPicture = "xplanet.earth";
inline constexpr const char* kEncounters = "encounters";
inline constexpr const char* kSurfaceFeatures = "surface-features";
inline constexpr const char* kEarthNightPicture = "xplanet.night";
// The surface maps of the bodies (equirectangular, north up, longitude 180 degrees west at the
// left edge), of the Earth's clouds and of Saturn's rings (across the rings, inner edge left).
inline constexpr const char* kMercuryMap = "stellarium.mercury";
inline constexpr const char* kVenusMap = "stellarium.venus";
inline constexpr const char* kEarthClouds = "stellarium.earth-clouds";
inline constexpr const char* kMarsMap = "stellarium.mars";
inline constexpr const char* kJupiterMap = "stellarium.jupiter";
inline constexpr const char* kSaturnMap = "stellarium.saturn";
inline constexpr const char* kSaturnRings = "stellarium.saturn-rings";
inline constexpr const char* kUranusMap = "stellarium.uranus";
inline constexpr const char* kNeptuneMap = "stellarium.neptune";
inline constexpr const char* kPlutoMap = "stellarium.pluto";
inline constexpr const char* kSunMap = "stellarium.sun";
inline constexpr const char* kMoonMap = "stellarium.moon";
// The two halves of the coarsest level of the Earth's SRTM relief, and the ring structure typed in.
inline constexpr const char* kEarthReliefWest = "marble.srtm-west";
inline constexpr const char* kEarthReliefEast = "marble.srtm-east";
inline constexpr const char* kRingStructure = "ring-structure";

// Registers every source in `tree` with its path inside `cache` (the folder fetch-sources.sh
// printed).  Tables of published values typed into mkdata are sources too (no file).
void register_sources(DataTree& tree, const std::string& cache);

// The full path of a source's file in the cache.
std::string source_path(const DataTree& tree, const std::string& key);

// Reads and parses a JSON source; false (with the problem reported) when it cannot.
bool read_json_source(const DataTree& tree, const std::string& key, JsonValue* root, Report& report);
