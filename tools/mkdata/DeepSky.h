// The deep-sky files: the eight class files of the Messier and NGC lists (12-byte records for
// the sky), their 28-byte data records for the information window (same order), the galaxies
// search list galsrch.dat and the names list dsonames.dat that Find looks up, with the notes
// and pictures of the deep-sky window.  Called by the build; the tests drive the parts.
#pragma once

#include "Output.h"

#include <string>
#include <vector>

constexpr size_t kMessierObjects = 109;  // identifiers 60000-60108
constexpr size_t kNgcObjects = 1976;     // identifiers 60200-62175
constexpr int kMaxSearchEntries = 100;

enum DsoClass { kGalaxies = 1, kPlanetaryNebulae = 2, kStarClusters = 3, kBrightNebulae = 4 };

// Catalogue indexes of the program's prefix table.
constexpr int kCatalogueNgc = 1, kCatalogueIc = 3, kCatalogueMessier = 6;

struct DeepSkyObject {
    int catalogue = 0;  // kCatalogueNgc, kCatalogueIc or kCatalogueMessier
    int number = 0;
    DsoClass object_class = kGalaxies;
    int symbol = 0;                  // deep-sky symbol and colour code of the sky drawing
    double ra_deg = 0, dec_deg = 0;  // J2000
    double magnitude = 0;
    double major_arcmin = 0, minor_arcmin = 0;  // 0 when not known
    double position_angle = 0;                  // degrees from north through east; 0 when not known
    std::string morphology;                     // Mac Roman, may be empty
    std::string common_name;                    // Mac Roman, may be empty
    // Every name Find knows the object by besides its own number, Mac Roman: its common names
    // and, for a Messier object, its NGC or IC number written without a blank ("NGC1976").
    std::vector<std::string> search_names;
    std::string kind;  // the source's object kind ("s", "e", "gc", "oc", "pn", ...)
};

// The class and symbol of an object of the star atlas kind `kind`; false for kinds the
// program's lists do not take (stars, dark nebulae).
bool classify_kind(const std::string& kind, DsoClass* object_class, int* symbol);

// The NGC and IC objects the list keeps: the brightest `count`, ties by catalogue and number.
std::vector<DeepSkyObject> brightest_objects(std::vector<DeepSkyObject> candidates, size_t count);

// The name the program gives the object's notes and picture files: "M31", "NGC869", "IC434".
std::string dso_file_name(const DeepSkyObject& object);

// Class file (type 9) and data file (type 10) of the objects of one class, in the given order.
std::string dso_class_file(const std::vector<DeepSkyObject>& objects);
std::string dso_data_file(const std::vector<DeepSkyObject>& objects);
std::string dso_data_record(const DeepSkyObject& object);  // 28 bytes, big-endian 16-bit fields

// The proper names of an OpenNGC long name ("Beehive, Praesepe Cluster, NGC 2632" gives Beehive
// and Praesepe Cluster), without a leading "the" and with typed apostrophes, in Mac Roman.
std::vector<std::string> names_of(const std::string& long_name);

// The names list (type 5 text list): a line for each search name of each object that fits a
// line, at the object's place, its class as the code; the names counted in `count`.
std::string dso_names_file(const std::vector<const DeepSkyObject*>& objects, size_t* count, Report& report);

void build_deep_sky(DataTree& tree, Report& report);
