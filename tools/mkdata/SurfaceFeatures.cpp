// The globes' surface features (see SurfaceFeatures.h).
#include "SurfaceFeatures.h"

#include "Format.h"
#include "InfoPackets.h"
#include "Sources.h"
#include "TextForms.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <string>

namespace {

// Turns a built-in table of places on five globes into label files and info packets for the
// program's data tree. The build walks the table once: for each globe it starts a text with a
// header line, adds one line per feature, passes on the feature's page if it has one, and stores
// the finished label file last. The short name links the two outputs, since it stands in the label
// line and, in lower case, gives the stem of the packet's files. The build and the page lookup
// must therefore derive that stem in the same way. The table is constant and shared, so callers
// who read it see the same rows that are built.
constexpr int kLabelType = 32;
// Type and version go out twice for each label file, once in its header line and once to
// text_file. Taking both from these constants keeps the two in agreement.
constexpr int kLabelVersion = 1;
// Counted by strlen, so without the closing null: a name of exactly eight characters such as
// GREENWIC still passes. This is why longer names in the table are cut short.
constexpr size_t kShortNameChars = 8;
// Also counted by strlen, which counts bytes, so an accented letter in UTF-8 would use up two or
// more. The longest labels in the table now are North Equatorial Belt and South Equatorial Belt
// with 21, which leaves three to spare.
constexpr size_t kLabelChars = 24;  // what the globes read of a label

// Each kind already includes the marker bit, so every feature in the table has a marker. In the
// label files the values appear in decimal: 9 for a region, 10 for a crater and 12 for a site.
// kCrater also serves for single mountains and for the Great Red Spot.
constexpr int kRegion = 0x01 | 0x08, kCrater = 0x02 | 0x08, kSite = 0x04 | 0x08;
// The colour is chosen row by row and does not follow from the kind. Features of kind kCrater are
// orange on the Moon, red on Jupiter and yellow elsewhere; sites are cyan except for the red home
// marker.
constexpr int kYellow = 7, kCyan = 5, kOrange = 8, kRed = 2;

// Rows are filled by position, and longitude comes before latitude; swapping the two still
// compiles. West may be written as a negative longitude (Kepler, -38.0) or counted on past 180
// (Olympus Mons, 226.2), and nothing here converts one to the other. Numbers start at 1 in each
// file and are not repeated within it. Short names must differ across all globes, because a packet
// is named without its globe. A text is a title line, a newline and one paragraph; its pieces are
// joined as they stand, so a piece that ends between words needs its trailing space.
const std::vector<Feature_file> kFiles = {
    {"venslabl.txt",
     "Venus",
     {
         {kCrater, 1, kYellow, 3.3, 65.2, 8, 4, "MAXWELLM", "Maxwell Montes",
          "Maxwell Montes\nThe highest mountains of Venus rise some 11 km above the planet's mean radius, on the "
          "eastern edge of Ishtar Terra. They were found by radar from the Arecibo Observatory and mapped by the "
          "Pioneer Venus orbiter and by Magellan. They are named after the physicist James Clerk Maxwell: besides "
          "Alpha and Beta Regio they are the only feature of Venus not named after a woman or a goddess."},
         {kRegion, 2, kYellow, 27.5, 70.4, 8, 14, "ISHTAR", "Ishtar Terra",
          "Ishtar Terra\nOne of the two highland continents of Venus, about the size of Australia, near the north "
          "pole. Its western part is the high plateau Lakshmi Planum, ringed by mountain belts; Maxwell Montes "
          "lies at its eastern end. It is named after the Babylonian goddess of love."},
         {kRegion, 3, kYellow, 104.8, -5.8, 8, 4, "APHRODIT", "Aphrodite Terra",
          "Aphrodite Terra\nThe largest highland of Venus stretches some 10,000 km along the equator, about the "
          "size of Africa. Its ridges and deep rift valleys show that the crust here has been pulled apart and "
          "pushed together. It is named after the Greek goddess of love."},
         {kRegion, 4, kYellow, 282.8, 25.3, 8, 4, "BETAREGI", "Beta Regio",
          "Beta Regio\nA highland of volcanoes and rift valleys, with the great shield volcano Theia Mons at its "
          "heart. It was one of the first features seen by radar from the Earth, in the 1960s, and is named with "
          "a letter of the Greek alphabet, as Alpha Regio is."},
         {kRegion, 5, kYellow, 4.8, -22.0, 8, 4, "ALPHAREG", "Alpha Regio",
          "Alpha Regio\nA highland of tightly folded, ridged ground some 1,300 km across, south of the equator. "
          "It was the first feature of Venus to be found by radar from the Earth, in 1963. Its crumpled terrain, "
          "called tessera, is among the oldest ground on the planet."},
         {kRegion, 6, kYellow, 339.3, 68.6, 8, 4, "LAKSHMIP", "Lakshmi Planum",
          "Lakshmi Planum\nA high volcanic plateau in western Ishtar Terra, about 4 km above the mean radius, "
          "ringed by the mountain belts Danu, Akna and Freyja Montes and the higher Maxwell Montes. It is named "
          "after the Hindu goddess of good fortune."},
     }},
    {"moonlabl.txt",
     "Moon",
     {
         {kRegion, 1, kYellow, 31.4, 8.5, 8, 4, "TRANQUIL", "Mare Tranquillitatis",
          "Mare Tranquillitatis\nThe Sea of Tranquillity is a plain of dark lava some 870 km across on the Moon's "
          "eastern half as we see it. Apollo 11 landed on its south-western edge on 20 July 1969. Its slightly "
          "blue tint comes from lava rich in titanium."},
         {kRegion, 2, kYellow, 17.5, 28.0, 8, 4, "SERENITA", "Mare Serenitatis",
          "Mare Serenitatis\nThe Sea of Serenity is a round lava plain about 670 km across, north-west of Mare "
          "Tranquillitatis. Apollo 17, the last crewed landing, came down in the Taurus-Littrow valley on its "
          "eastern edge in December 1972."},
         {kRegion, 3, kYellow, -15.6, 32.8, 8, 4, "IMBRIUM", "Mare Imbrium",
          "Mare Imbrium\nThe Sea of Showers, 1,150 km across, fills one of the largest impact basins of the "
          "Moon, formed some 3.9 billion years ago and later flooded by lava. The Apennine, Caucasus and Alpine "
          "mountains ring it; Apollo 15 landed at its edge near Hadley Rille in 1971."},
         {kRegion, 4, kYellow, 59.1, 17.0, 8, 4, "CRISIUM", "Mare Crisium",
          "Mare Crisium\nThe Sea of Crises is an oval lava plain about 550 km across near the Moon's eastern "
          "limb, easy to see with the eye as a dark spot apart from the other maria. The Soviet Luna 24 brought "
          "back soil from it in 1976."},
         {kRegion, 5, kYellow, -57.4, 18.4, 8, 4, "PROCELLA", "Oceanus Procellarum",
          "Oceanus Procellarum\nThe Ocean of Storms is the largest mare, some 2,500 km from north to south along "
          "the Moon's western side. Luna 9 made the first soft landing there in 1966; Surveyor 3 (1967) and "
          "Apollo 12 (1969) landed in it too; Chang'e 5 took samples from its north in 2020."},
         {kRegion, 6, kYellow, -16.6, -21.3, 8, 4, "NUBIUM", "Mare Nubium",
          "Mare Nubium\nThe Sea of Clouds lies south of Oceanus Procellarum. On its eastern shore runs Rupes "
          "Recta, the Straight Wall, a fault about 110 km long that casts a dark shadow a day after first "
          "quarter."},
         {kRegion, 7, kYellow, 51.3, -7.8, 8, 4, "FECUNDIT", "Mare Fecunditatis",
          "Mare Fecunditatis\nThe Sea of Fertility lies south of Mare Crisium. The Soviet Luna 16 landed on it in "
          "September 1970 and brought back 101 grams of soil, the first sample returned by a robot craft. The "
          "twin craters Messier and Messier A, with their two bright rays, lie in it."},
         {kCrater, 8, kOrange, -20.1, 9.6, 8, 4, "COPERNIC", "Copernicus",
          "Copernicus\nA crater 93 km across and 3.8 km deep, about 800 million years old, with terraced walls and "
          "a group of central peaks. Its bright rays spread across the surrounding maria. It is named after "
          "Nicolaus Copernicus, who put the Sun at the centre of the planets' orbits."},
         {kCrater, 9, kOrange, -11.4, -43.3, 8, 4, "TYCHO", "Tycho",
          "Tycho\nA young crater 85 km across in the southern highlands, only about 108 million years old. Its "
          "rays, the longest on the Moon, stretch for over 1,500 km and make it the most striking crater near "
          "full moon. Surveyor 7 landed on its rim in 1968. It is named after Tycho Brahe."},
         {kCrater, 10, kOrange, -38.0, 8.1, 8, 4, "KEPLER", "Kepler",
          "Kepler\nA bright crater 31 km across in Oceanus Procellarum, with a system of rays. It is named after "
          "Johannes Kepler, who found that the planets move on ellipses."},
         {kCrater, 11, kOrange, -9.3, 51.6, 8, 4, "PLATO", "Plato",
          "Plato\nA crater 101 km across with a flat, dark floor of lava, on the northern shore of Mare Imbrium. "
          "Its smooth floor, one of the darkest spots on the Moon, is easy to find in a small telescope. It is "
          "named after the Greek philosopher."},
         {kCrater, 12, kOrange, -47.4, 23.7, 8, 4, "ARISTARC", "Aristarchus",
          "Aristarchus\nThe brightest large crater of the Moon, 40 km across, on the Aristarchus Plateau. It is "
          "young and reflects so much light that it can be seen on the part of the Moon lit only by earthshine. "
          "It is named after Aristarchus of Samos, who first put the Sun at the centre of the world."},
         {kCrater, 13, kOrange, -14.4, -58.4, 8, 4, "CLAVIUS", "Clavius",
          "Clavius\nOne of the largest craters of the near side, 225 km across, in the southern highlands, with a "
          "curved chain of smaller craters across its floor. In 2020 the airborne observatory SOFIA found traces "
          "of water molecules in its sunlit ground."},
         {kSite, 14, kCyan, 23.5, 0.7, -60, 14, "APOLLO11", "Apollo 11",
          "Apollo 11\nOn 20 July 1969 the lunar module Eagle landed here in Mare Tranquillitatis with Neil "
          "Armstrong and Buzz Aldrin, while Michael Collins orbited in Columbia. They spent 21 hours on the "
          "surface and brought back 21.5 kg of rock and soil. The place is called Statio Tranquillitatis."},
         {kSite, 15, kCyan, 30.8, 20.2, 8, 14, "APOLLO17", "Apollo 17",
          "Apollo 17\nThe last crewed landing on the Moon, in the Taurus-Littrow valley on 11 December 1972. "
          "Eugene Cernan and Harrison Schmitt, the only geologist to walk on the Moon, drove their rover 35 km "
          "and brought back some 110 kg of samples, among them orange glass beads from old fire fountains."},
     }},
    {"marslabl.txt",
     "Mars",
     {
         {kCrater, 1, kYellow, 226.2, 18.65, 8, 4, "OLYMPUSM", "Olympus Mons",
          "Olympus Mons\nThe largest volcano known in the solar system: a shield some 600 km across whose summit "
          "stands about 22 km above the mean level of Mars, ringed by cliffs up "
          "to 8 km high. Its summit holds a caldera of several collapsed craters about 80 km across."},
         {kRegion, 2, kYellow, 300.8, -13.9, 8, 4, "MARINERI", "Valles Marineris",
          "Valles Marineris\nA system of canyons over 4,000 km long, up to 200 km wide and 7 km deep, along the "
          "equator east of Tharsis: on the Earth it would reach across North America. It is named after Mariner "
          "9, which found it in 1971 and 1972."},
         {kRegion, 3, kYellow, 70.5, -42.4, 8, 4, "HELLAS", "Hellas Planitia",
          "Hellas Planitia\nThe floor of one of the largest impact basins in the solar system, some 2,300 km "
          "across and over 7 km deep, in the southern highlands. The air pressure at its bottom is the highest on "
          "Mars; frost and dust clouds often fill it, so that it looks bright in a telescope."},
         {kRegion, 4, kYellow, 69.5, 8.4, 8, 4, "SYRTISMA", "Syrtis Major",
          "Syrtis Major\nThe darkest large marking of Mars, a volcanic plain of dark basalt sloping down to the "
          "east. Christiaan Huygens drew it in 1659, the first feature seen on another planet's surface, and "
          "timed the day of Mars by it."},
         {kCrater, 5, kYellow, 147.2, 25.0, 8, 4, "ELYSIUMM", "Elysium Mons",
          "Elysium Mons\nThe highest volcano of the Elysium region, rising some 12.6 km above the plains to its "
          "north-west. The region is the second-largest volcanic area of Mars after Tharsis."},
         {kCrater, 6, kYellow, 239.9, -8.3, 8, 14, "ARSIAMON", "Arsia Mons",
          "Arsia Mons\nThe southernmost of the three great volcanoes of the Tharsis ridge, about 18 km high, with a "
          "summit caldera some 110 km across, larger than any other on Mars. Clouds of water ice often form over "
          "it in the afternoon."},
         {kRegion, 7, kYellow, 316.0, -49.7, 8, 4, "ARGYRE", "Argyre Planitia",
          "Argyre Planitia\nThe plain inside a large impact basin about 1,800 km across in the southern "
          "highlands, ringed by mountains. In winter frost makes it look bright, and early observers took it for a "
          "snowfield."},
         {kRegion, 8, kYellow, 117.5, 46.7, 8, 4, "UTOPIA", "Utopia Planitia",
          "Utopia Planitia\nA vast plain in the northern lowlands, the largest known impact basin of Mars, some "
          "3,300 km across. Viking 2 landed on it on 3 September 1976, and China's rover Zhurong in May 2021. "
          "Radar has found thick ice under its ground."},
         {kRegion, 9, kYellow, 338.0, 46.7, 8, 4, "ACIDALIA", "Acidalia Planitia",
          "Acidalia Planitia\nA dark plain of the northern lowlands between the Tharsis volcanoes and Arabia "
          "Terra, easy to see in a telescope as the dark Mare Acidalium. The northern plains around it are among "
          "the flattest ground known in the solar system."},
         {kSite, 10, kCyan, 137.8, -5.4, 8, 4, "GALE", "Gale Crater",
          "Gale Crater\nA crater 154 km across with a mountain of layered rock, Aeolis Mons, in its middle. The "
          "rover Curiosity landed here on 6 August 2012 and found that the crater once held lakes of fresh water "
          "in which life could have lived."},
         {kSite, 11, kCyan, 77.6, 18.4, 8, 4, "JEZERO", "Jezero Crater",
          "Jezero Crater\nA crater 45 km across that held a lake some 3.5 billion years ago, with the delta of an "
          "old river on its western side. The rover Perseverance landed here on 18 February 2021 to gather rock "
          "samples for a return to the Earth; the helicopter Ingenuity flew above it 72 times."},
         {kSite, 12, kCyan, 312.0, 22.3, 8, 4, "VIKING1", "Viking 1",
          "Viking 1\nThe first craft to land safely on Mars and work there, on 20 July 1976 in Chryse Planitia. "
          "It sent pictures and weather reports for over six years and tested the soil for life; the results "
          "are still debated."},
     }},
    {"juplabl.txt",
     "Jupiter",
     {
         {kCrater, 1, kRed, -50.0, -22.0, 8, 4, "GREATRED", "Great Red Spot",
          "The Great Red Spot\nA storm larger than the Earth in Jupiter's southern tropics, turning "
          "anticlockwise once in about six days. It has been watched since at least 1831 and may be the spot "
          "Giovanni Cassini saw in 1665. Over the last century it has shrunk from about 40,000 km long to some "
          "15,000 km. It drifts in longitude; its place here is that of about 2025."},
         {kRegion, 2, kYellow, 0.0, 15.0, 8, 4, "NEB", "North Equatorial Belt",
          "The North Equatorial Belt\nThe darkest and most constant of Jupiter's belts, just north of the "
          "equator: a band of warmer, sinking air below the bright clouds of ammonia ice. Small telescopes show "
          "it at once; now and then it brightens and darkens again over months."},
         {kRegion, 3, kYellow, 180.0, -15.0, 8, 4, "SEB", "South Equatorial Belt",
          "The South Equatorial Belt\nThe broad dark belt north of the Great Red Spot. Every few years it fades "
          "almost to white, as in 2010, and then revives in a burst of dark outbreaks that spread round the "
          "planet within weeks."},
         {kRegion, 4, kYellow, 90.0, 0.0, 8, 4, "EQZONE", "Equatorial Zone",
          "The Equatorial Zone\nThe bright zone across Jupiter's equator, where rising air builds high white "
          "clouds of ammonia ice. Its clouds go round some five minutes faster than those of the rest of the "
          "planet: astronomers time it by System I, the rest by System II."},
     }},
    {"erthlabl.txt",
     "Earth",
     {
         {kSite, 1, kRed, 0.0, 0.0, 8, 4, "HOME", "Home", nullptr},
         {kSite, 2, kCyan, -155.5, 19.8, 8, 4, "MAUNAKEA", "Mauna Kea",
          "Mauna Kea Observatories\nThe summit of Mauna Kea on Hawaii, 4,205 m high, above most of the "
          "atmosphere's water vapour, holds some of the largest telescopes in the world: the two 10 m Keck "
          "telescopes, Subaru, Gemini North and the radio dishes of the Submillimeter Array."},
         {kSite, 3, kCyan, -70.4, -24.6, 8, 4, "PARANAL", "Paranal",
          "Paranal Observatory\nThe Very Large Telescope of the European Southern Observatory stands on Cerro "
          "Paranal, 2,635 m high in the Atacama Desert of Chile, one of the driest places on the Earth: four "
          "telescopes of 8.2 m that can work together. The Extremely Large Telescope is being built nearby."},
         {kSite, 4, kCyan, 0.0, 51.5, 8, 4, "GREENWIC", "Greenwich",
          "The Royal Observatory, Greenwich\nFounded by King Charles II in 1675 to find longitude at sea. Since "
          "1884 the meridian through its Airy transit circle has been the prime meridian of the world, longitude "
          "0, and Greenwich Mean Time the basis of the world's time zones."},
         {kSite, 5, kCyan, -80.6, 28.6, 8, 4, "KENNEDY", "Kennedy Space Center",
          "Kennedy Space Center\nNASA's launch site on Merritt Island, Florida, beside Cape Canaveral. The Apollo "
          "flights to the Moon left from its Launch Complex 39, as did the Space Shuttle from 1981 to 2011; the "
          "Artemis missions to the Moon leave from it too."},
         {kSite, 6, kCyan, 63.3, 45.9, 8, 4, "BAIKONUR", "Baikonur",
          "Baikonur Cosmodrome\nThe launch site in the steppe of Kazakhstan from which Sputnik 1, the first "
          "satellite, went up on 4 October 1957, and Yuri Gagarin, the first person in space, on 12 April 1961. "
          "Crews still fly from it to the International Space Station."},
         {kCrater, 7, kYellow, 86.9, 28.0, 8, 4, "EVEREST", "Mount Everest",
          "Mount Everest\nThe highest mountain above sea level, 8,849 m, on the border of Nepal and China in the "
          "Himalaya. Edmund Hillary and Tenzing Norgay first reached its summit on 29 May 1953."},
         {kCrater, 8, kYellow, -111.0, 35.0, 8, 4, "METEORCR", "Meteor Crater",
          "Meteor Crater\nA crater 1.2 km across and 170 m deep in the desert of Arizona, made some 50,000 years "
          "ago by an iron meteorite about 50 m across. It was the first crater on the Earth shown to come from an "
          "impact, and Apollo astronauts trained in it."},
         {kCrater, 9, kYellow, -89.5, 21.4, 8, 4, "CHICXULU", "Chicxulub",
          "The Chicxulub crater\nA crater some 180 km across buried under the Yucatan peninsula of Mexico. The "
          "impact of an asteroid about 10 km across that made it, 66 million years ago, is held to have ended the "
          "age of the dinosaurs."},
     }},
};

// Makes one line of a label file, ended by a newline. The label goes last because it is the one
// field that may hold spaces, so the fields before it can still be counted by their spaces; a
// short name must not contain any. Olympus Mons, for example, gives "10 1 7 226 19 0 8 4 OLYMPUSM
// Olympus Mons".
std::string feature_line(const Surface_feature& f)
{
    // Places are written in whole degrees, so a marker can be up to half a degree off in each
    // direction. lround takes halves away from zero: Greenwich's latitude 51.5 becomes 52 and
    // Mauna Kea's longitude -155.5 becomes -156. It returns a long, hence %ld. The sixth field is
    // the same 0 for every feature.
    return strf("%d %d %d %ld %ld 0 %d %d %s %s\n", f.flags, f.number, f.colour, std::lround(f.east_longitude),
                std::lround(f.latitude), f.label_dx, f.label_dy, f.code, f.label);
}

// Gives the stem of a packet's files from its short name: APOLLO11 becomes apollo11, the digits
// staying as they are. The code must not be null, since a std::string cannot be built from a null
// pointer.
std::string lower(const char* code)
{
    // Works on a copy, because the codes in the table are string literals and must not be written
    // to.
    std::string out(code);
    // The cast to unsigned char matters where char is signed: tolower is undefined for negative
    // values other than EOF, which a letter outside ASCII would give.
    for (char& c : out)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

// Hands out the table itself, not a copy, so the reference holds for as long as the program runs
// and callers cannot change the rows. It must not be called while another source file's globals
// are being initialised, as the table may not have been built yet.
const std::vector<Feature_file>& surface_feature_files()
{
    return kFiles;
}

// Finds the path without building anything: it makes a short-lived packet source with the same
// code and stem as the build uses, but with no pages in it. It gives a name for the home marker
// too, although no packet is built for that one, so a caller has to check the feature's text
// first.
std::string feature_page_file(const Surface_feature& feature)
{
    // Owns the characters that c_str() points to, so it must stay alive and unchanged until the
    // call below has returned.
    const std::string stem = lower(feature.code);
    // Page 0 is the only one to ask for, because the build gives each packet a single text.
    return info_page_file(Info_packet_source{feature.code, stem.c_str(), {}}, 0);
}

// Adds to the caller's tree, globe by globe in table order. The packets of a globe go in while its
// lines are being gathered, and its label file follows once the last line is there. The table
// yields five label files with 46 features in all, and 45 packets, as the home marker has none.
void build_surface_features(DataTree& tree, Report& report)
{
    for (const Feature_file& list : kFiles) {
        // Started afresh for each globe, so that no lines carry over from the one before, and with
        // the header first because the features are appended after it.
        std::string lines = header_line(kLabelType, kLabelVersion);
        for (const Surface_feature& f : list.features) {
            // Runs before the test for a text, so the home marker is checked as well. One message
            // covers both limits and names the file and the short name, which is enough to find
            // the row. Nothing in this branch skips the feature or shortens its name.
            if (std::strlen(f.code) > kShortNameChars || std::strlen(f.label) > kLabelChars)
                report.fail(strf("%s: the short name or the label of %s is too long to be read", list.file, f.code));
            // Must stay ahead of the test for a text: a feature without a page still needs its
            // label on the globe.
            lines += feature_line(f);
            // Tests for a null pointer, not for an empty text: a row with "" would still get a
            // packet. Home on the Earth is the only row with null.
            if (!f.text)
                continue;
            // The same derivation as in feature_page_file. If one changes, the other has to
            // follow, or the paths given there no longer match the files made here.
            const std::string stem = lower(f.code);
            // The list holds just this one text, title line included, which makes it the page that
            // feature_page_file asks for by index 0.
            add_info_packet(tree, Info_packet_source{f.code, stem.c_str(), {f.text}}, report);
        }
        // Made only after the inner loop, when the lines are complete. The table holds bare file
        // names, so the folder is put in front here.
        OutputFile file = text_file(std::string("data2/misc/") + list.file, lines, kLabelType, kLabelVersion);
        // The assignment replaces the whole list, leaving this as the label file's only source
        // entry.
        file.sources = {kSurfaceFeatures};
        // Counts every row, including one without a packet: the Earth's file is described as
        // having 9 features though only 8 of them have a page. %zu matches the size_t that size()
        // returns.
        file.contents = strf("%zu surface features of a globe: places from the IAU's gazetteer of planetary "
                             "nomenclature and published sites",
                             list.features.size());
        // Comes last so that the file already carries its sources and description when it is
        // handed over.
        add_file(tree, file, report);
    }
}
