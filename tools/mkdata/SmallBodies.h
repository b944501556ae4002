// Comet and asteroid element files (.orb, type 12 version 2) and their cross-reference lists
// (cometxr.txt, astxr.txt), from the JPL small-body elements that kstars-data ships; the form of
// every cross-reference list, which the spacecraft and the saved skies use too.  Called by the
// build; the tests drive the parts.
#pragma once

#include "Output.h"

#include <string>
#include <utility>
#include <vector>

struct SmallBody {
    std::string designation;  // "1P/Halley", "C/1995 O1 (Hale-Bopp)", "1 Ceres (A801 AA)"
    bool comet = true;
    double q = 0, e = 0, a = 0;                           // AU
    double incl_deg = 0, node_deg = 0, arg_peri_deg = 0;  // J2000 ecliptic
    double perihelion_jd = 0;                             // comets
    double epoch_jd = 0, mean_anomaly_deg = 0;            // asteroids
    double absolute_magnitude = 99, diameter_km = 0;
};

// The label the program shows and centres on (at most 17 characters): a periodic comet's
// designation ("1P/Halley"), another comet's name ("Hale-Bopp", with its year and letters when
// the name is shared: "ATLAS 2019 F2", its designation alone when that is too long), an
// asteroid's name.  The file stub: at most 8
// lower-case letters and digits, unique within `taken`.
std::string body_label(const SmallBody& body, bool name_is_unique);
std::string body_stub(const SmallBody& body, std::vector<std::string>& taken);

// The element file of one body, its elements reduced to the equinox of its perihelion
// (comets) or of its epoch (asteroids).
std::string orbit_file(const SmallBody& body, const std::string& label);

// A file cross-reference list (type 34 version 1) at `path`: a line "stub title" per entry.
using Xref_entries = std::vector<std::pair<std::string, std::string>>;
OutputFile xref_list_file(const std::string& path, const Xref_entries& entries);

void build_small_bodies(DataTree& tree, Report& report);
