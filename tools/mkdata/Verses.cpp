/*
 * Turns a table of short verses held in memory into numbered text files of the data tree. The
 * table is one shared list; the builder walks it in order, joins the lines of each entry into one
 * text and adds a file for it. The position in the list is the only source of the file number, so
 * the order of the entries is part of the output.
 */
#include "Verses.h"

#include "Format.h"

#include <string>
#include <vector>

namespace {

// One verse a file; the lines of each, our own.
const std::vector<std::vector<const char*>>& verses()
{
    // Built once, on the first call, and handed out by reference afterwards. Each inner list is
    // one verse, and its place gives the file number: the entry about the Dipper is the seventh,
    // so it becomes poem6.txt. An entry put in the middle renumbers all those after it, while one
    // added at the end becomes poem34.txt and leaves the others as they are.
    static const std::vector<std::vector<const char*>> kVerses = {
        {"The day is done, the blue turns deep,", "and one by one the old lights keep."},
        {"Look low in the west when the Sun has gone:", "the first bright point is a world of its own."},
        {"Each star you see has sent its light", "across the years to reach tonight."},
        {"The Moon will wax, the Moon will wane,", "and every month begin again."},
        {"Above the roofs the same stars turn", "that shepherds watched, and sailors learned."},
        {"No two nights are quite the same:", "the planets wander, each by name."},
        {"Find the Dipper, follow its rim,", "and the Pole Star waits, however dim."},
        {"A hush, a field, a patient eye:", "that is all it takes to read the sky."},
        {"The Milky Way, a river pale,", "is our own galaxy seen edge-on, without fail."},
        {"Let your eyes grow used to the dark;", "faint stars appear, spark by spark."},
        {"The Earth rolls east, the stars go west,", "the sky's slow wheel that never rests."},
        {"A winter night, the air is clear:", "Orion's belt is shining here."},
        {"Summer brings the Swan in flight,", "her long neck stretched across the night."},
        {"What looks like one may well be two:", "a pair of stars in orbit true."},
        {"The planets keep near one great road,", "the ecliptic, where the Sun once strode."},
        {"A smudge of light, a faint grey blur:", "a galaxy of suns, a million more."},
        {"Jupiter rises, steady and bright,", "with four small moons that dance all night."},
        {"Saturn moves slowly, ringed and gold,", "a patient world, serene and old."},
        {"Red Mars returns each other year,", "a spark of rust, now far, now near."},
        {"Venus blazes at dusk or dawn,", "brightest of all, then swiftly gone."},
        {"The tail of a comet points away", "from the Sun that lights it night and day."},
        {"Count the Pleiades, one to seven;", "a tiny dipper set in heaven."},
        {"A shooting star is only sand", "that burns up high above the land."},
        {"The autumn square of Pegasus", "rides high and wide above us."},
        {"Spring brings the Lion, bold and wide,", "with a bright heart upon his side."},
        {"The Scorpion's heart is fiery red,", "low in the south where summer's spread."},
        {"When the crescent Moon is young and thin,", "see the dark part, earthlit, within."},
        {"The stars are there by day as well,", "just drowned in blue, as far as we can tell."},
        {"A star that twinkles is low and small;", "a planet shines and hardly twinkles at all."},
        {"Light leaves the Sun and, eight minutes on,", "it warms your face, and then it's gone."},
        {"Far past the planets, cold and deep,", "the comets in their long orbits sleep."},
        {"The Moon shows one face, night by night,", "and turns it to us, held in sight."},
        {"Andromeda, a faint grey flame:", "its light set out two and a half million years ago."},
        {"So close your book and step outside:", "the sky tonight is open wide."},
    };
    return kVerses;
}

}  // namespace

void build_verses(DataTree& tree, Report& report)
{
    const auto& all = verses();
    for (size_t k = 0; k < all.size(); ++k) {
        std::string text;
        // The newline follows the last line too, so a verse of two lines gives a text with two
        // newlines and no unfinished last line.
        for (const char* line : all[k])
            text += std::string(line) + "\n";
        OutputFile file = text_file(strf("data2/misc/poem%zu.txt", k), text);
        // This describes the file and is not its text, which text_file was given above.
        file.contents = strf("verse %zu of the sky-tonight panorama, our own", k);
        add_file(tree, file, report);
    }
}
