// The fact pages of hover mode (see HoverFacts.h).  Figures: NASA's planetary fact sheets (NSSDCA).
#include "HoverFacts.h"

#include <string>
#include <vector>

namespace {

// Turns a table of short facts into one small text file for each body: build_hover_facts walks
// kFacts, joins the lines of an entry with newlines, names the file after the body and hands it to
// the data tree. All the wording lives in the table, so a changed figure needs no change of code.
// No state is kept from one entry to the next.
struct Hover_facts {
    // Doubles as the file name, capital letter included, so it must be unique in the table and fit
    // for a path.
    const char* body;
    std::vector<const char*> lines;
};

// Keep the lines to plain ASCII, as they are now with "degrees C" spelled out: no conversion to
// Mac Roman is made here, and ASCII bytes are the same in both encodings.
const std::vector<Hover_facts> kFacts = {
    {"Mercury",
     {"Diameter: 4,879 km", "Mean distance from the Sun: 57.9 million km (0.39 AU)", "Year: 88 days",
      "Day (noon to noon): 176 days", "Surface: -180 to 430 degrees C", "Moons: none"}},
    {"Venus",
     {"Diameter: 12,104 km", "Mean distance from the Sun: 108.2 million km (0.72 AU)", "Year: 224.7 days",
      "Turns backwards once in 243 days", "Surface: 465 degrees C under clouds of sulphuric acid", "Moons: none"}},
    {"Earth",
     {"Diameter: 12,756 km", "Mean distance from the Sun: 149.6 million km (1 AU)", "Year: 365.26 days",
      "Day: 24 hours", "Air: nitrogen 78%, oxygen 21%", "Moons: one"}},
    {"Mars",
     {"Diameter: 6,792 km", "Mean distance from the Sun: 227.9 million km (1.52 AU)", "Year: 687 days",
      "Day: 24 h 40 min", "Highest volcano: Olympus Mons, 22 km", "Moons: Phobos and Deimos"}},
    {"Jupiter",
     {"Diameter: 142,984 km at the equator", "Mean distance from the Sun: 778.6 million km (5.2 AU)",
      "Year: 11.9 years", "Day: 9 h 55 min", "Mass: 318 Earths", "The Great Red Spot is a storm larger than the Earth",
      "Moons: 95 known, four of them found by Galileo in 1610"}},
    {"Saturn",
     {"Diameter: 120,536 km at the equator", "Mean distance from the Sun: 1,433.5 million km (9.6 AU)",
      "Year: 29.5 years", "Day: 10 h 33 min", "Density: lower than water's",
      "Rings: 280,000 km across, mostly tens of metres thick", "Moons: 146 known; Titan is larger than Mercury"}},
    {"Uranus",
     {"Diameter: 51,118 km", "Mean distance from the Sun: 2,872 million km (19.2 AU)", "Year: 84 years",
      "Day: 17 h 14 min", "Its axis lies nearly in its orbit: tilted 98 degrees", "Moons: 28 known",
      "Visited by Voyager 2 in January 1986"}},
    {"Neptune",
     {"Diameter: 49,528 km", "Mean distance from the Sun: 4,495 million km (30 AU)", "Year: 165 years",
      "Day: 16 h 6 min", "Winds up to 2,000 km an hour", "Moons: 16 known; Triton orbits backwards",
      "Visited by Voyager 2 in August 1989"}},
    {"Pluto",
     {"Diameter: 2,377 km", "Mean distance from the Sun: 5,906 million km (39.5 AU)", "Year: 248 years",
      "Day: 6.4 days, turning backwards", "A dwarf planet of the Kuiper belt", "Moons: five; Charon is half its size",
      "Visited by New Horizons in July 2015"}},
    {"Sun",
     {"Diameter: 1,392,700 km, 109 Earths", "Mass: 333,000 Earths", "Surface: 5,500 degrees C",
      "Core: 15 million degrees C", "Turns once in about 25 days at its equator",
      "Light takes 8 min 20 s to reach the Earth"}},
    {"Moon",
     {"Diameter: 3,475 km", "Mean distance from the Earth: 384,400 km", "Goes round the Earth in 27.3 days",
      "From new Moon to new Moon: 29.5 days", "Always turns the same face to the Earth",
      "Twelve people walked on it, 1969 to 1972"}},
};

}  // namespace

void build_hover_facts(DataTree& tree, Report& report)
{
    for (const Hover_facts& facts : kFacts) {
        std::string text;
        // The last line gets its newline too, so Mercury's six facts give six ended lines; an
        // entry without facts would give an empty text.
        for (const char* line : facts.lines)
            text += std::string(line) + "\n";
        // The info packets put their .inf files in the same folder under the same body names; only
        // the extension keeps Mercury.txt apart from Mercury.inf.
        OutputFile file = text_file("data3/info/inf/" + std::string(facts.body) + ".txt", text);
        file.contents = std::string("hover mode's facts of ") + facts.body;
        add_file(tree, file, report);
    }
}
