// The surface features of the globes: for Venus, the Earth, Mars, Jupiter and the Moon a label
// file data2/misc/*labl.txt (type 32) with each feature's place and label, and for every feature
// but the observer's home an info packet named by its short name.  Places are planetographic
// latitude and east longitude from published values (the IAU's gazetteer of planetary
// nomenclature, the observatories and missions); the texts are our own.  Called by the build.
#pragma once

#include "Output.h"

#include <string>
#include <vector>

struct Surface_feature {
    int flags;                        // 0x01 regions, 0x02 craters and mountains, 0x04 sites; 0x08 a marker
    int number;                       // the pick number (the program adds 10000)
    int colour;                       // palette index of the label, its line and marker
    double east_longitude, latitude;  // degrees
    int label_dx, label_dy;           // pixels from the feature to its label
    const char* code;                 // short name, at most 8 letters: the info packet's name
    const char* label;                // at most 24 characters
    const char* text;                 // the info packet's page; null for the home marker
};

struct Feature_file {
    const char* file;
    const char* body;  // the globe's name, as its info packet is named
    std::vector<Surface_feature> features;
};

const std::vector<Feature_file>& surface_feature_files();

// Where the one page of a feature's info packet lies, without the ending each of its files adds.
std::string feature_page_file(const Surface_feature& feature);

void build_surface_features(DataTree& tree, Report& report);
