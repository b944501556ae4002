// The source table of mkdata.
#include "Sources.h"

#include "Format.h"

namespace {

// Keeps the origin, licence and credit of mkdata's inputs in one constant table and copies it into
// the sources map of a DataTree. Lookups then go through the tree by key and not through the
// table, so register_sources has to run on a tree before source_path or read_json_source is asked
// for anything. A source with no path, whether unknown or typed into the program, comes back as an
// empty string. The JSON reader builds on the same lookup and turns its failures into a report
// entry and a false return.
struct SourceRow {
    // Has to be unique in the table: rows are stored by key in table order, so a second row with
    // the same key would silently replace the first.
    const char* key;
    // May be several levels deep, as in the npm rows. An empty string marks a row of typed-in
    // values, and this field alone decides that: with it empty, the row gets no path whatever the
    // file field says.
    const char* folder;  // inside the cache
    // Written without a leading slash, because the join supplies one. Rows from Debian packages
    // keep the installed layout under usr/share, while the npm rows start at the package's own
    // data folder.
    const char* file;    // inside the package
    // Descriptive text that plays no part in finding the file. For typed-in values it names the
    // mkdata source file that holds them.
    const char* package;
    // Belongs to the single file and not to its package: rows from stellarium-data alone carry
    // GPL-2+, CC-BY-4.0, public domain and other terms. A new row therefore needs its own licence
    // looked up, not copied from its neighbour.
    const char* licence;
    const char* credit;
};

// These labels are shared so that all rows of one package quote the same version. The cache folder
// is a separate string in each row, without the version, so changing a label does not move any
// path; after a package update the file paths in the rows need checking on their own.
const char* const kKstars = "kstars-data 5:3.6.2-2 (Debian package)";
const char* const kStellarium = "stellarium-data 0.22.2-1 (Debian package)";
const char* const kD3 = "d3-celestial 0.7.35 (npm package)";
const char* const kXplanet = "xplanet-images 1.3.1-3 (Debian package)";
const char* const kMarble = "marble-qt-data 4:22.12.3-1 (Debian package)";
const char* const kTycho2 = "astrometry-data-tycho2-07-littleendian 2-4 (Debian package)";

// Fields are matched by position, and neighbouring string literals join into one. A long credit
// split over lines needs its space inside the quotes, and a comma lost between two fields would
// merge them, shift the rest and leave credit null. The order of the rows does not matter to
// lookups. The array takes its size from the rows, so adding one needs no count changed, but a key
// declared in the header without a row here still compiles and resolves to an empty path.
const SourceRow kRows[] = {
    {kNamedStars, "kstars-data", "usr/share/kstars/namedstars.dat", kKstars, "GPL-2+",
     "KStars star catalogue, from the Hipparcos and Tycho catalogues (ESA, public domain)"},
    {kUnnamedStars, "kstars-data", "usr/share/kstars/unnamedstars.dat", kKstars, "GPL-2+",
     "KStars star catalogue, from the Hipparcos and Tycho catalogues (ESA, public domain)"},
    {kOpenNgc, "kstars-data", "usr/share/kstars/OpenNGC.kscat", kKstars, "CC-BY-SA-4.0",
     "OpenNGC by Mattia Verga, as packed by KStars"},
    {kCityDb, "kstars-data", "usr/share/kstars/citydb.sqlite", kKstars, "GPL-2+", "KStars city database"},
    {kComets, "kstars-data", "usr/share/kstars/comets.dat", kKstars, "GPL-2+",
     "NASA/JPL Small-Body Database, as packed by KStars"},
    {kAsteroids, "kstars-data", "usr/share/kstars/asteroids.dat", kKstars, "GPL-2+",
     "NASA/JPL Small-Body Database, as packed by KStars"},
    {kCrossId, "stellarium-data", "usr/share/stellarium/stars/default/cross-id.dat", kStellarium, "GPL-2+",
     "Stellarium cross-identification of the HIP, SAO, HD and HR catalogues"},
    {kVariableStars, "stellarium-data", "usr/share/stellarium/stars/default/gcvs_hip_part.dat", kStellarium, "GPL-2+",
     "the General Catalogue of Variable Stars (N. N. Samus et al., Sternberg Astronomical Institute), its "
     "Hipparcos stars as packed by Stellarium: variable types, magnitude ranges and periods"},
    {kDoubleStars, "stellarium-data", "usr/share/stellarium/stars/default/wds_hip_part.dat", kStellarium, "GPL-2+",
     "the Washington Double Star Catalog (B. D. Mason et al., US Naval Observatory), its Hipparcos stars as "
     "packed by Stellarium: separations"},
    {kSpectralTypes, "stellarium-data", "usr/share/stellarium/stars/default/stars_hip_sp_0v0_4.cat", kStellarium,
     "GPL-2+", "the spectral types of the Hipparcos catalogue (ESA), as listed by Stellarium"},
    {kHipStars[0], "stellarium-data", "usr/share/stellarium/stars/default/stars_0_0v0_8.cat", kStellarium, "GPL-2+",
     "the Hipparcos catalogue (ESA) as packed by Stellarium: HIP numbers and their spectral types"},
    {kHipStars[1], "stellarium-data", "usr/share/stellarium/stars/default/stars_1_0v0_8.cat", kStellarium, "GPL-2+",
     "the Hipparcos catalogue (ESA) as packed by Stellarium: HIP numbers and their spectral types"},
    {kHipStars[2], "stellarium-data", "usr/share/stellarium/stars/default/stars_2_0v0_8.cat", kStellarium, "GPL-2+",
     "the Hipparcos catalogue (ESA) as packed by Stellarium: HIP numbers and their spectral types"},
    {kTychoIndex, "astrometry-data-tycho2-07-littleendian", "usr/share/astrometry/index-tycho2-07.littleendian.fits",
     kTycho2, "BSD-2-Clause",
     "the Tycho-2 Catalogue (E. Hog et al., Astron. Astrophys. 355, L27, 2000; ESA), as an astrometric index "
     "of the astrometry.net project packed by Debian: star positions and VT magnitudes only"},
    {kStarNames, "npm/node_modules/d3-celestial", "data/starnames.json", kD3, "BSD-3-Clause",
     "d3-celestial by Olaf Frohn (star names and designations)"},
    {kConstellationLines, "npm/node_modules/d3-celestial", "data/constellations.lines.json", kD3, "BSD-3-Clause",
     "d3-celestial by Olaf Frohn (constellation figures)"},
    {kConstellationBorders, "npm/node_modules/d3-celestial", "data/constellations.borders.json", kD3, "BSD-3-Clause",
     "d3-celestial by Olaf Frohn, from the IAU constellation boundaries (Delporte 1930)"},
    {kConstellations, "npm/node_modules/d3-celestial", "data/constellations.json", kD3, "BSD-3-Clause",
     "d3-celestial by Olaf Frohn (constellation names and label places)"},
    {kMessier, "npm/node_modules/d3-celestial", "data/messier.json", kD3, "BSD-3-Clause",
     "d3-celestial by Olaf Frohn (the Messier catalogue)"},
    {kDsoDetails, "npm/node_modules/d3-celestial", "data/dsos.14.json", kD3, "BSD-3-Clause",
     "d3-celestial by Olaf Frohn (deep-sky morphology)"},
    {kPlanetElements, "", "", "published tables typed into tools/mkdata/Planets.cpp", "public facts",
     "mean elements of the planets: J. L. Simon et al., Astron. Astrophys. 282, 663 (1994), as tabulated "
     "by J. Meeus, Astronomical Algorithms (1998) table 31.A; Pluto: E. M. Standish, Keplerian elements "
     "for approximate positions of the major planets (JPL); radii: IAU WGCCRE 2015"},
    {kEarthPicture, "xplanet-images", "usr/share/xplanet/images/earth.jpg", kXplanet,
     "NASA imagery, not copyrighted (credit NASA)",
     "NASA Visible Earth: the Blue Marble Earth, as packed by xplanet-images"},
    {kMercuryMap, "stellarium-data", "usr/share/stellarium/textures/mercury.png", kStellarium, "CC-BY-4.0",
     "the Mercury map of Stellarium, from NASA MESSENGER imagery, processed by Oleg Pluton"},
    {kVenusMap, "stellarium-data", "usr/share/stellarium/textures/venus.png", kStellarium, "CC-BY-4.0",
     "the Venus cloud map of Stellarium, processed by Oleg Pluton"},
    {kEarthClouds, "stellarium-data", "usr/share/stellarium/textures/earth-clouds.png", kStellarium,
     "NASA imagery, free of licensing fees (credit NASA); cloud texturing GPL-2+",
     "the cloud map of Stellarium: NASA Visible Earth imagery with cloud texturing from Celestia"},
    {kMarsMap, "stellarium-data", "usr/share/stellarium/textures/mars.png", kStellarium,
     "JPL image use policy (any purpose, credit NASA/JPL)",
     "the Mars map of Stellarium, from the planetary maps of David Seal (NASA/JPL)"},
    {kJupiterMap, "stellarium-data", "usr/share/stellarium/textures/jupiter.png", kStellarium,
     "free for use in rendering (as its author states)",
     "the Jupiter map of Stellarium, by James Hastings-Trew from Cassini data"},
    {kSaturnMap, "stellarium-data", "usr/share/stellarium/textures/saturn.png", kStellarium, "CC-BY-4.0",
     "the Saturn map of Stellarium, processed by Oleg Pluton"},
    {kSaturnRings, "stellarium-data", "usr/share/stellarium/textures/saturn_rings_radial.png", kStellarium, "GPL-2+",
     "the radial profile of Saturn's rings of Stellarium (the Stellarium team)"},
    {kUranusMap, "stellarium-data", "usr/share/stellarium/textures/uranus.png", kStellarium, "CC-BY-4.0",
     "the Uranus map of Stellarium, processed by Oleg Pluton"},
    {kNeptuneMap, "stellarium-data", "usr/share/stellarium/textures/neptune.png", kStellarium, "CC-BY-4.0",
     "the Neptune map of Stellarium, processed by Oleg Pluton"},
    {kPlutoMap, "stellarium-data", "usr/share/stellarium/textures/pluto.png", kStellarium, "CC-BY-4.0",
     "the Pluto map of Stellarium, by Kexitt, processed by Oleg Pluton"},
    {kSunMap, "stellarium-data", "usr/share/stellarium/textures/sun.png", kStellarium, "GPL-2+",
     "the Sun map of Stellarium, from Celestia"},
    {kMoonMap, "stellarium-data", "usr/share/stellarium/textures/moon.png", kStellarium, "public domain",
     "the Moon map of Stellarium, from USGS Astrogeology and Clementine data"},
    {kEarthNightPicture, "xplanet-images", "usr/share/xplanet/images/night.jpg", kXplanet,
     "NASA imagery, not copyrighted (credit NASA)",
     "NASA Visible Earth: the Earth's city lights at night, as packed by xplanet-images"},
    {kSurfaceFeatures, "", "", "published coordinates typed into tools/mkdata/SurfaceFeatures.cpp", "public facts",
     "planetographic latitudes and east longitudes of the IAU Working Group for Planetary System Nomenclature "
     "(Gazetteer of Planetary Nomenclature); landing sites, observatories and launch sites as published"},
    {kEarthReliefWest, "marble-qt-data", "usr/share/marble/data/maps/earth/srtm/0/000000/000000_000000.jpg", kMarble,
     "public domain (SRTM, NASA)",
     "the western half of the coarsest level of Marble's SRTM relief (NASA Shuttle Radar Topography Mission)"},
    {kEarthReliefEast, "marble-qt-data", "usr/share/marble/data/maps/earth/srtm/0/000000/000000_000001.jpg", kMarble,
     "public domain (SRTM, NASA)",
     "the eastern half of the coarsest level of Marble's SRTM relief (NASA Shuttle Radar Topography Mission)"},
    {kRingStructure, "", "", "published ring structure typed into tools/mkdata/RayTraceMaps.cpp", "public facts",
     "radii and typical normal optical depths of the rings, rounded: Saturn from the Voyager and Cassini "
     "occultations as summarised by J. N. Cuzzi et al., Ring particle composition and size distribution, in Saturn "
     "from Cassini-Huygens (Springer, 2009); Uranus from R. G. French et al., Uranian ring orbits from Earth-based "
     "and Voyager occultation observations (Icarus 73, 1988); Neptune from the Voyager results as reviewed by "
     "I. de Pater et al., The rings of Neptune, in Planetary Ring Systems (Cambridge, 2018)"},
    {kObservatories, "", "", "published coordinates typed into tools/mkdata/Cities.cpp", "public facts",
     "observatory positions as published by the observatories"},
    {kEncounters, "", "", "published values typed into tools/mkdata/Flybys.cpp", "public facts",
     "the Voyagers' closest approaches to the giant planets (time and distance from the planet's centre) as "
     "published by NASA/JPL and the NSSDCA; the planets' masses: IAU 2015 nominal values"},
    {kNearbyStars, "", "", "published positions and parallaxes typed into tools/mkdata/Objects3d.cpp", "public facts",
     "the stars within about 15 light years: the RECONS list of the nearest stars (T. J. Henry et al., Research "
     "Consortium On Nearby Stars, Georgia State University); parallaxes from Gaia DR3 (Gaia Collaboration, "
     "A&A 674, A1, 2023), the Hipparcos new reduction (F. van Leeuwen, A&A 474, 653, 2007) for Sirius, "
     "Procyon, Epsilon Eridani, Epsilon Indi and Tau Ceti, and Alpha Centauri A and B from G. Soderhjelm, "
     "A&A 341, 121 (1999); positions of J2000 from SIMBAD (CDS, Strasbourg)"},
};

}  // namespace

// Only builds strings and never looks at the disk, so a file absent from the cache goes unnoticed
// until a reader tries to open it. Calling it again with another cache folder overwrites the
// entries of these keys and leaves other entries of the map alone.
void register_sources(DataTree& tree, const std::string& cache)
{
    for (const SourceRow& row : kRows) {
        Source source;
        source.key = row.key;
        source.package = row.package;
        source.file = row.file;
        // The test reads the first character of folder, which is the terminating zero for typed-in
        // values. With cache "/c", the Messier row gives
        // "/c/npm/node_modules/d3-celestial/data/messier.json", while the observatories row gives
        // "" instead of a meaningless "/c//". The cache should come without a trailing slash, and
        // must not be empty, or the paths would start at the root of the file system.
        source.path = *row.folder ? cache + "/" + row.folder + "/" + row.file : "";
        source.licence = row.licence;
        source.credit = row.credit;
        tree.sources[row.key] = source;
    }
}

// An unregistered key and a typed-in source both give "", so a caller cannot tell them apart from
// the result.
std::string source_path(const DataTree& tree, const std::string& key)
{
    // Uses find because the tree is const here and a lookup must not add an entry, as the map's
    // operator[] would for a mistyped key.
    auto it = tree.sources.find(key);
    return it == tree.sources.end() ? "" : it->second.path;
}

// Works in two stages, reading and then parsing, and the first failure ends it with one report
// entry. Callers must go by the return value and not by the content of root: a failed read leaves
// it untouched, but a failed parse has already been given it.
bool read_json_source(const DataTree& tree, const std::string& key, JsonValue* root, Report& report)
{
    std::string text, error;
    if (!read_file(source_path(tree, key), &text)) {
        // The message names the path and not the key. If it ends right after "cannot read ", the
        // path was empty, which points to a key that is unregistered or has no file.
        report.fail("cannot read " + source_path(tree, key));
        return false;
    }
    if (!parse_json(text, root, &error)) {
        // Puts the parser's own text after the path, since that text is given only the file's
        // contents to work from and cannot say which file was at fault.
        report.fail(source_path(tree, key) + ": " + error);
        return false;
    }
    return true;
}
