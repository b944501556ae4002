// Loaders of the sky catalogues other than the stars and the orbits: the deep-sky class files
// of the Messier and NGC lists, the constellation figures and borders, the landscape horizon,
// the text lists (constellation and star names, user objects), the search lists, the city
// lists, the planets' surface-feature labels and the sine table.  Owns Catalogs, Dso_ids,
// User_search_list and Planet_features.  Called by the list initialisers and by the commands
// that reload a list.
#pragma once

#include "Catalogues/LISTS.h"

#include <cstdint>

constexpr int kCatalogCount = 10;
extern const char* const Catalogs[kCatalogCount];

constexpr int kDsoIdCount = 15;
constexpr long kDsoUnloadedId = 10000000;
constexpr long kFirstMessierId = 60000;
constexpr long kFirstNgcId = 60200;
extern long Dso_ids[kDsoIdCount];

constexpr int kUserSearchEntries = 100;
extern void* User_search_list[kUserSearchEntries];

// The constellation borders: vertices on the star sphere and pairs of vertex indexes.
constexpr int kBorderVertexRoom = 1610;
constexpr int kBorderVertices = 690;
constexpr int kBorderPairs = 750;
struct Cborders_str {
    int16_t vertex_count;
    int16_t pair_count;
    int16_t vertices[kBorderVertexRoom][3];
    int16_t pairs[kBorderPairs][2];
};

// The horizon profile: altitude and azimuth in milliradians; {-100, -100} ends a short profile.
constexpr int kLandscapePoints = 180;
constexpr int16_t kLandscapeEnd = -100;
struct Landscape_point_str {
    int16_t altitude_mrad;
    int16_t azimuth_mrad;
};

// A surface feature of a planet globe; an all-zero record ends each list.
struct Feature_label_str {
    Feature_label_str* next;
    uint16_t feature_flags;
    int16_t feature_id;         // 10000 + the feature's number
    int16_t feature_longitude;  // tenths of a degree, west positive
    int16_t feature_latitude;   // tenths of a degree
    int16_t longitude_offset;   // tenths of a degree
    char* text;
    char short_name[9];          // at most 8 characters
    int16_t label_dx, label_dy;  // pixels
    int16_t colour;
};

constexpr int kFeatureLists = 15;
extern Feature_label_str* Planet_features[kFeatureLists];

void init_dso_lists();
long load_dso_list(dNode* node, int slot, const char* folder, const char* file, long first_id);
long load_skylines(dNode* node, const char* path);
long load_cborders(dNode* node, const char* path);
void init_landscape_list();
long load_landscape(dNode* node, const char* path);
long load_text_list(dNode* node, const char* path);
long load_search_list(dNode* node, const char* path);
// A null path reads the built-in city list from the 'EgPl' resources 138 to 145 (this build's
// resource file holds none, so that list stays empty).
long load_cities_list(dNode* node, const char* path);
void load_planet_labels(long planet, const char* file);
long load_trig_table();
