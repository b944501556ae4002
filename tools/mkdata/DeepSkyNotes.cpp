// The notes of the showpiece deep-sky objects (see DeepSkyNotes.h).  Distances are the
// rounded values of the usual references; they are meant to give a sense of scale.
#include "DeepSkyNotes.h"

#include "Format.h"

#include <set>
#include <string>

namespace {

// Pairs an object's file name with the text of its note and turns the pairs into files of the
// output tree. The builder passes its objects to add_deep_sky_notes, which looks a name up among
// them before it writes anything for it; deep_sky_notes hands out the same table for reading.
// Names must match what dso_file_name builds letter for letter, so an entry is spelled "NGC869",
// without a blank. The quoted pieces of one text are joined by the compiler: a comma between them
// would give the entry too many values, and it would not compile.
constexpr DeepSkyNote kNotes[] = {
    {"M1", "The Crab Nebula, the remnant of the supernova that Chinese and Arab\n"
           "astronomers saw in the year 1054.  At its heart spins a pulsar, a\n"
           "neutron star turning 30 times a second.  About 6,500 light years away.\n"
           "A small telescope shows an oval grey glow.\n"},
    {"M3", "A rich globular cluster of about half a million stars in Canes\n"
           "Venatici, some 34,000 light years away.  Binoculars show a fuzzy star;\n"
           "a 15 cm telescope begins to resolve its edges.\n"},
    {"M8", "The Lagoon Nebula in Sagittarius, a cloud of glowing hydrogen where\n"
           "stars are forming, with the young cluster NGC 6530 in front of it.\n"
           "About 4,100 light years away.  Visible to the naked eye from a dark\n"
           "site.\n"},
    {"M11", "The Wild Duck Cluster in Scutum, one of the richest and most compact\n"
            "open clusters, with nearly 3,000 stars.  About 6,000 light years away.\n"
            "Its bright stars form a fan like a flight of ducks.\n"},
    {"M13", "The Great Globular Cluster in Hercules, a ball of several hundred\n"
            "thousand stars about 22,000 light years away.  Just visible to the\n"
            "naked eye; a 10 cm telescope resolves its outer stars.  In 1974 a\n"
            "radio message was sent towards it from Arecibo.\n"},
    {"M16", "The Eagle Nebula in Serpens, a star-forming cloud around the young\n"
            "cluster NGC 6611.  Its dark columns of dust, the Pillars of Creation,\n"
            "are famous from space-telescope pictures.  About 7,000 light years away.\n"},
    {"M17", "The Omega or Swan Nebula in Sagittarius, one of the brightest\n"
            "star-forming regions of the Milky Way, about 5,500 light years away.\n"
            "A small telescope shows a bright bar with a hook at one end.\n"},
    {"M20", "The Trifid Nebula in Sagittarius: a red emission nebula cut in three\n"
            "by dark dust lanes, beside a blue reflection nebula.  About 4,100\n"
            "light years away.\n"},
    {"M22", "A bright globular cluster in Sagittarius, one of the nearest, about\n"
            "10,000 light years away.  Binoculars show it easily low in the\n"
            "summer sky of the northern hemisphere.\n"},
    {"M27", "The Dumbbell Nebula in Vulpecula, the first planetary nebula found\n"
            "(1764): the shell of gas thrown off by a dying star.  About 1,300\n"
            "light years away.  Binoculars show a small grey patch.\n"},
    {"M31", "The Andromeda Galaxy, the nearest large spiral galaxy, about 2.5\n"
            "million light years away, the most distant object the naked eye can\n"
            "see.  It holds about a trillion stars and is coming towards the Milky\n"
            "Way; its companions M32 and M110 lie beside it.\n"},
    {"M33", "The Triangulum Galaxy, the third large spiral of the Local Group,\n"
            "about 2.7 million light years away.  Its light is spread thin: it needs\n"
            "a dark sky and low power.\n"},
    {"M42", "The Orion Nebula, the nearest large region of star birth, about 1,350\n"
            "light years away, below the belt of Orion.  At its heart the four\n"
            "stars of the Trapezium light up the gas.  Plain to the naked eye.\n"},
    {"M44", "Praesepe, the Beehive Cluster in Cancer, an open cluster about 600\n"
            "light years away, known since antiquity as a misty patch.  Best in\n"
            "binoculars: it spans three times the width of the full Moon.\n"},
    {"M45", "The Pleiades or Seven Sisters in Taurus, the best-known open cluster,\n"
            "about 440 light years away.  Six or seven stars show to the naked eye,\n"
            "hundreds in a telescope; long exposures show blue reflection nebulae.\n"},
    {"M51", "The Whirlpool Galaxy in Canes Venatici, the first galaxy whose spiral\n"
            "arms were seen (1845), interacting with its companion NGC 5195.\n"
            "About 23 million light years away.\n"},
    {"M57", "The Ring Nebula in Lyra, a planetary nebula about 2,300 light years\n"
            "away: a glowing shell of gas around a white dwarf.  A small telescope\n"
            "shows a tiny smoke ring between Beta and Gamma Lyrae.\n"},
    {"M64", "The Black Eye Galaxy in Coma Berenices, a spiral with a dark band of\n"
            "dust in front of its bright nucleus.  About 17 million light years away.\n"},
    {"M81", "Bode's Galaxy in Ursa Major, a bright spiral about 12 million light\n"
            "years away.  M82 lies half a degree to the north: both fit in one\n"
            "low-power field.\n"},
    {"M82", "The Cigar Galaxy in Ursa Major, seen edge-on, where a close pass of\n"
            "M81 set off a burst of star formation.  About 12 million light years\n"
            "away.\n"},
    {"M87", "A giant elliptical galaxy at the heart of the Virgo Cluster, about\n"
            "54 million light years away.  Its central black hole was the first to\n"
            "be imaged (2019); a jet of gas streams from it.\n"},
    {"M97", "The Owl Nebula in Ursa Major, a faint round planetary nebula with two\n"
            "darker patches like an owl's eyes.  About 2,000 light years away.\n"},
    {"M101", "The Pinwheel Galaxy in Ursa Major, a large face-on spiral about 21\n"
             "million light years away.  Its light is faint and spread out.\n"},
    {"M104", "The Sombrero Galaxy in Virgo, seen almost edge-on, with a bright\n"
             "bulge and a dark lane of dust.  About 30 million light years away.\n"},
    {"NGC869", "H Persei, the western half of the Double Cluster in Perseus, a young\n"
               "open cluster about 7,500 light years away.  With NGC 884 it fills a\n"
               "low-power field; both show to the naked eye.\n"},
    {"NGC884", "Chi Persei, the eastern half of the Double Cluster in Perseus, with\n"
               "several red supergiants among its blue-white stars.  About 7,500\n"
               "light years away.\n"},
    {"NGC104", "47 Tucanae, the second brightest globular cluster, beside the Small\n"
               "Magellanic Cloud in the southern sky.  About 15,000 light years away.\n"},
    {"NGC5139", "Omega Centauri, the largest and brightest globular cluster of the\n"
                "Milky Way, about 10 million stars, some 17,000 light years away.  To\n"
                "the naked eye it looks like a fuzzy star.\n"},
    {"NGC253", "The Sculptor Galaxy, a bright, dusty spiral seen nearly edge-on,\n"
               "about 11 million light years away.  Easy in binoculars from the south.\n"},
    {"NGC5128", "Centaurus A, a giant elliptical galaxy crossed by a dark lane of dust,\n"
                "the remains of a spiral it swallowed; one of the strongest radio\n"
                "sources in the sky.  About 12 million light years away.\n"},
    {"NGC3372", "The Carina Nebula, a vast star-forming region four times the size of\n"
                "the Orion Nebula, around the unstable giant star Eta Carinae.  About\n"
                "7,500 light years away.\n"},
    {"NGC7293", "The Helix Nebula in Aquarius, one of the nearest planetary nebulae,\n"
                "about 650 light years away.  It is half as wide as the full Moon but\n"
                "faint: use low power and a dark sky.\n"},
    {"NGC6543", "The Cat's Eye Nebula in Draco, a bright planetary nebula with an\n"
                "intricate inner structure, about 3,300 light years away.\n"},
    {"NGC7000", "The North America Nebula in Cygnus, a large glowing cloud near Deneb\n"
                "shaped like the continent.  About 2,600 light years away.  Best with\n"
                "binoculars and a nebula filter.\n"},
};

}  // namespace

// The span takes its length from the array, so an entry added to the table shows up here with no
// count to keep in step. It owns nothing: the caller reads the table itself, not a copy.
std::span<const DeepSkyNote> deep_sky_notes()
{
    // The view stays valid after the return because the table is a namespace-scope constant that
    // lives as long as the program. Over a local array it would dangle.
    return kNotes;
}

// Works from the notes towards the objects: an object without a note passes silently, a note
// without an object is reported. With an empty object list every note would be reported and no
// file added. The pointers are dereferenced unchecked, so the caller must pass no null and keep
// the objects alive during the call.
void add_deep_sky_notes(DataTree& tree, const std::vector<const DeepSkyObject*>& objects, Report& report)
{
    // Collected first, so that the loop below needs one lookup for a note instead of a pass over
    // the objects. A name that two objects shared would be held once, which is enough because only
    // its presence is asked.
    std::set<std::string> names;
    // The picture files take their names from the same function, so the note and the picture of
    // one object share a stem: M31.cmt goes with M31.SPI.
    for (const DeepSkyObject* object : objects)
        names.insert(dso_file_name(*object));
    // The files reach the tree in table order, whatever the order of the objects.
    for (const DeepSkyNote& note : kNotes) {
        // The match is exact and case-sensitive. An object listed as Messier 42 gives "M42", so a
        // note filed under "NGC1976" would not be found, although both names mean the same nebula.
        if (!names.count(note.name)) {
            // The loop goes on after a failure, so one run names every entry that does not fit.
            // The first literal is made a std::string because two character pointers cannot be
            // added with +.
            report.fail(std::string("the notes of ") + note.name + " name no object of the deep-sky lists");
            continue;
        }
        // For the entry "M31" the path is data3/comment/dso/M31.cmt. The name goes into the path
        // unaltered, so it must hold no slash or other character that a file name cannot take.
        OutputFile file = text_file(std::string("data3/comment/dso/") + note.name + ".cmt", note.text);
        // Filled in before add_file is called, so that the file is handed over with its
        // description.
        file.contents = std::string("the notes of ") + note.name;
        // Reached only for a note whose object was found, as the branch above continues; an
        // unmatched note leaves no file in the tree.
        add_file(tree, file, report);
    }
}
