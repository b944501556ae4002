// The message table.  Every entry stands at the line number the program reads it from; the
// texts are ASCII, so they are the same in Mac Roman.
#include "Messages.h"

#include "Format.h"

#include <map>

namespace {

const std::map<int, const char*>& message_texts()
{
    // Built on the first call and kept for later ones. Gaps are allowed: there is no key 2, so the
    // file's third line is a single space. Equal texts under different keys are separate messages,
    // as "Date" at 3, 135 and 212, and removing one as a duplicate would blank its line. A key
    // entered twice gives no error, since std::map keeps one entry for a key and drops the other.
    // A text must not contain a line break, which would push each later message down a line.
    static const std::map<int, const char*> kTexts = {
        {0, "AM"}, {1, "PM"}, {3, "Date"}, {4, "Longitude"}, {5, "Latitude"}, {6, "deg"}, {7, "Distance"},
        {8, "AU"}, {9, "km"}, {10, "RA"}, {11, "Dec"}, {12, "Altitude"}, {13, "Azimuth"}, {14, "East"},
        {15, "West"}, {16, "North"}, {17, "South"}, {18, "Latitude"}, {19, "Longitude"}, {20, "Field of view"},
        {21, "Could not find"}, {22, "The year must lie between -4713 and 9999."},
        {23, "The month must lie between 1 and 12."}, {24, "That day does not exist in this month."},
        {25, "The minutes must lie between 0 and 59."}, {26, "This value is out of range:"}, {28, "Rise"},
        {29, "Set"}, {30, "Light time"}, {31, "Diameter"}, {32, "Does not rise"}, {33, "Does not set"},
        {34, "Noon"}, {35, "Midnight"}, {36, "Phase"},
        // Spectral peculiarities.
        {37, "emission lines"}, {38, "metallic lines"}, {39, "strong lines"}, {40, "weak lines"},
        {41, "shell star"}, {42, "variable spectrum"}, {43, "composite spectrum"},
        // Variable-star types.
        {44, "Classical Cepheid"}, {45, "Type II Cepheid"}, {46, "RR Lyrae"}, {47, "RR Lyrae (ab)"},
        {48, "RR Lyrae (c)"}, {49, "Mira (long period)"}, {50, "Semiregular"}, {51, "Slow irregular"},
        {52, "Delta Scuti"}, {53, "Beta Cephei"}, {54, "RV Tauri"}, {55, "Alpha Cygni"},
        {56, "Pulsating white dwarf"}, {57, "Irregular"}, {58, "Eruptive"}, {59, "Flare star"},
        {60, "Gamma Cassiopeiae"}, {61, "R Coronae Borealis"}, {62, "Orion variable"}, {63, "S Doradus"},
        {64, "Rotating"}, {65, "RS Canum Venaticorum"}, {66, "Alpha2 Canum Venaticorum"},
        {67, "Eclipsing binary"}, {68, "Eclipsing (Algol)"}, {69, "Eclipsing (Beta Lyrae)"},
        {70, "Eclipsing (W Ursae Majoris)"}, {71, "Ellipsoidal"}, {72, "Cataclysmic"}, {73, "Nova"},
        {74, "Recurrent nova"}, {75, "Dwarf nova"}, {76, "Supernova"},
        {77, "Name"}, {78, "h m"}, {79, "Magnitude"}, {80, "Size"}, {81, "Find a star"}, {82, "Naked eye"},
        {83, "Surface brightness"}, {84, "Star"}, {85, "light years"}, {86, "Class"},
        {88, "Colour index B-V"}, {89, "Blue magnitude"}, {90, "Proper motion RA"}, {91, "Proper motion Dec"},
        {92, "Peculiarity"}, {93, "Absolute magnitude"}, {96, "Period (days)"}, {98, "Separation"},
        {99, "Magnitude"}, {100, "arcmin"}, {101, "Mag"}, {102, "HIP"}, {103, "HD"}, {104, "SAO"}, {105, "AD"},
        {106, "BC"}, {107, "Recording frame"}, {108, "Globular cluster"}, {109, "Open cluster"},
        {110, "Bright nebula"}, {111, "Planetary nebula"}, {112, "Galaxy"}, {113, "Elliptical galaxy"},
        {114, "Spiral galaxy"}, {115, "North"}, {116, "East"}, {117, "South"}, {118, "West"},
        {123, "Memory request refused:"}, {124, "bytes asked for (code"}, {125, ")"}, {126, "Out of memory:"},
        {132, "Please choose an object first."}, {133, "Not known to vary"}, {135, "Date"},
        {136, "This file is not a saved sky state."}, {139, "Viewpoint preferences"}, {140, "Not a known double"},
        {142, "Set the viewpoint"}, {143, "not known"}, {144, "Constellations"}, {150, "Aim the view"},
        {152, "Centre on an object"}, {155, "cities"}, {156, "Notes"}, {157, "Designation"},
        {158, "Lock the view on"}, {159, "Double"}, {160, "Absolute mag"}, {161, "Spectrum"},
        {162, "Variable"}, {163, "HIP"}, {164, "HD"}, {166, "Universal time"}, {172, "Starting up, please wait"},
        {177, "Sidereal time"}, {178, "Start date"}, {179, "End date"},
        {180, "The end date lies before the start date."}, {181, "The step must lie between 1 and 1000 days."},
        {182, "from"}, {183, "to"}, {184, "From Sun"}, {185, "Ephemeris of"}, {186, "Transit"}, {190, "Toolbox"},
        {191, "Unload an object"}, {192, "Load an orbit"}, {194, "is up all day"}, {195, "stays below the horizon"},
        {197, "Open cluster"}, {198, "Bright nebula"}, {199, "Planetary nebula"}, {200, "Type"},
        {201, "Transit"}, {202, "Sunrise"}, {203, "Sunset"}, {204, "Moonrise"}, {205, "Moonset"},
        {206, "Observing from"}, {207, "magnitude limit"}, {208, "Nebulae"}, {209, "Star clusters"},
        {210, "Galaxies"}, {211, "Observing plan for"}, {212, "Date"}, {213, "Julian date"},
        {214, "Day of the year"}, {215, "Computer clock"}, {216, "Cannot open the file"}, {217, "Size"},
        {220, "is switched off"}, {221, "switch it on to find it"},
        {224, "Vantrel X needs a display of thousands of colours or more."}, {225, "Moon phases of"},
        {226, "Guide stars can be shown only in a field of view of 5 degrees or less."}, {227, "Vantrel X"},
        {228, "Title of printed charts"},
        {230, "Welcome to Vantrel X! The sky shown is the sky of your place and time; set your place under Location."},
        {231, "Full"}, {232, "Gibbous"}, {233, "Quarter"}, {234, "Crescent"}, {235, "From Sun"},
        {237, "Whole window"}, {243, "days."}, {244, "No events in the next"}, {253, "Star names"},
        {254, "Constellation names"}, {255, "North and Central America"}, {256, "South America"},
        {257, "Europe"}, {258, "Africa"}, {259, "Asia"}, {260, "Australia and the Pacific"},
        {261, "Observatories"}, {266, "Events"}, {267, "Going to"}, {268, "Recording the movie"}, {269, "None"},
        {270, "Ready"}, {272, "Please open a movie file first."}, {273, "Other objects"}, {275, "Distance"},
        {276, "Time to closest approach"}, {277, "Save the sky as an event"},
        {278, "This craft's orbit starts after the current date. Go to its start?"},
        {279, "Delete the movie file as well?"}, {280, "Nearby stars"}, {285, "Time since closest approach"},
        {286, "Install an event"}, {287, "Rendering"}, {298, "go on"}, {299, "This leaves"}, {300, "hover mode"},
        {302, "Esc stops"}, {303, "Preparing the picture"}, {305, "Choose an object"}, {307, "h:m"},
        {308, "Planet globes in movies need a display of thousands of colours."},
        {309, "Add the view to the search list"}, {310, "Please check that the data folders are complete."},
        {311, "Save the movie as"}, {312, "Load an event"}, {313, "You are standing on"},
        {314, "This works only in the view from off the Earth."},
        {316, "The orbit needs a year other than 0 and an eccentricity from 0 to 1."},
        {317, "Run the clock in real time from now?"}, {318, "Play a movie"}, {319, "Choose a file"},
        {320, "Comets and asteroids"}, {324, "Open an orbit file"}, {325, "Delete this entry and its file?"},
        {326, "Install an event"}, {327, "Choose a stored event"},
        {328, "Hover mode cannot circle a listed object."}, {329, "(none loaded)"},
        {330, "Guide stars are drawn in the realistic star style."}, {331, "Latitude"}, {332, "Longitude"},
        {333, "Distance"}, {334, "could not be loaded."}, {335, "Not enough memory for the picture."},
        {336, "Please check that the disk has room and can be written."}, {337, "Cannot save the file"}};
    // Returned by reference to the static map, so callers share one table and nothing is copied.
    return kTexts;
}

} // namespace

// Builds the whole file in memory and sets *lines to the number of lines written; `lines` must not
// be null. Key 0 becomes the first line, "AM", and key 337 the last, "Cannot save the file", which
// makes 338 lines.
std::string messages_file(int* lines)
{
    const auto& texts = message_texts();
    // A std::map is sorted by key, so its last entry has the largest line number wherever it
    // stands in the list above. This needs at least one entry in the table.
    int last = texts.rbegin()->first;
    std::string out;
    // Counts line numbers, not entries, and includes `last`; stepping through the map itself would
    // close the gaps and shift the messages after them.
    for (int k = 0; k <= last; ++k) {
        // find() leaves the table as it is when a number is absent; the map is const, so
        // operator[] could not be used here.
        auto it = texts.find(k);
        out += it == texts.end() ? std::string(" ") : std::string(it->second);
        // The last line is ended as well, so the number of line breaks equals the count given back
        // in *lines.
        out += '\n';
    }
    *lines = last + 1;
    // The text is returned by value, while the count goes back through the pointer.
    return out;
}

// Adds data2/misc/messages.txt to the tree. The content comes wholly from the table above, so no
// source file is read.
void build_messages(DataTree& tree, Report& report)
{
    int lines = 0;
    // messages_file() fills in `lines` during this statement, so the description and the size
    // check have to come after it.
    OutputFile file = text_file("data2/misc/messages.txt", messages_file(&lines));
    // The count includes the filler lines, so it is larger than the number of entries in the
    // table.
    file.contents = strf("the message table, %d lines (a single space where no text is needed)", lines);
    // A count equal to the table's size still fits. The count follows from the largest key alone:
    // one new entry at 400 would make 401 lines, however few texts were added, so the size has to
    // be kept in step with the highest number used.
    if (lines > kMessageTableSize)
        report.fail("messages.txt has more lines than the table holds");
    add_file(tree, file, report);
}
