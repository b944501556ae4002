// The info packets (see InfoPackets.h).
#include "InfoPackets.h"

#include "Format.h"
#include "TextForms.h"

namespace {

// Builds an info packet for each body from texts held in a table: one text file per page, and one
// .inf file that names those pages in order. build_info_packets walks kPackets and add_info_packet
// does the work for one entry, converting and measuring each page before it is listed.
// info_page_file is the one source of a page's place; the page's own file and, through page_word,
// the packet's list both use it, so the two stay in step. A page that fails its check goes to the
// report and is left out of both, while the rest of the packet is still built.
constexpr int kPacketType = 28;
// Passed with the type both to header_line and to text_file in add_info_packet, so the header in
// the text and the values given for the file can't drift apart.
constexpr int kPacketVersion = 1;
// Counted in Mac Roman bytes after conversion, not in the bytes of the literals below. It is a
// size_t so that it compares with text.size() without mixing signed and unsigned.
constexpr size_t kShownText = 1023;  // the explore window shows the first 1023 bytes of a page

// Each entry gives the name, the stem and then the pages. The name goes into the .inf file's name
// and the messages, the stem into the page files' names and the packet's first line; both must be
// unique, or two packets would claim the same paths. Within a page the compiler joins neighbouring
// literals, so only a comma parts one page from the next: drop it and two pages silently become
// one. A page opens with its title and a newline, and ends without a newline because
// add_info_packet adds that. Characters outside Mac Roman make a page fail.
const std::vector<Info_packet_source> kPackets = {
    {"Mercury",
     "mercury",
     {"Mercury, the innermost planet\n"
      "Mercury is the smallest of the eight planets, 4,879 km across, little larger than our Moon. It circles "
      "the Sun at an average 57.9 million km (0.39 AU) once every 88 days, faster than any other planet.\n"
      "It turns on its axis once in 58.6 days: three turns for every two orbits, so that one solar day, from "
      "noon to noon, lasts 176 Earth days. With almost no air to hold the heat, the ground reaches 430 °C at "
      "noon and falls to about -180 °C at night.\n"
      "Mercury has no moons. Its cratered face looks like the Moon's, but its iron core fills more than half "
      "its radius.",
      "Seeing Mercury\n"
      "Mercury never strays more than about 28° from the Sun, so it is seen only in twilight: low in the west "
      "after sunset near its greatest eastern elongation, or low in the east before sunrise near its greatest "
      "western elongation. At its best it shines brighter than all but a few stars.\n"
      "About 13 times a century Mercury crosses the face of the Sun as a small black dot. The last transit "
      "was on 11 November 2019; the next comes on 13 November 2032. Never look at the Sun without a proper "
      "solar filter.",
      "Visits to Mercury\n"
      "Mariner 10 flew past Mercury three times in 1974 and 1975 and mapped almost half its surface. "
      "MESSENGER orbited it from 2011 to 2015, mapped all of it and found water ice in craters near the poles "
      "that the Sun never lights. BepiColombo, a joint European and Japanese mission launched in 2018, "
      "carries two orbiters to it."}},
    {"Venus",
     "venus",
     {"Venus, the veiled planet\n"
      "Venus is nearly the Earth's twin in size, 12,104 km across, and circles the Sun at 108 million km "
      "(0.72 AU) every 224.7 days. It turns backwards, once in 243 days, more slowly than it goes round the "
      "Sun.\n"
      "Its air is almost all carbon dioxide, 92 times as dense at the ground as ours, under clouds of "
      "sulphuric acid. The greenhouse effect keeps the surface at about 465 °C, day and night: Venus is the "
      "hottest planet, though Mercury is nearer the Sun.",
      "Seeing Venus\n"
      "After the Moon, Venus is the brightest thing in the night sky, up to magnitude -4.6: the evening star "
      "in the west after sunset or the morning star in the east before dawn, up to 47° from the Sun.\n"
      "In a small telescope it shows phases like the Moon's, as Galileo saw in 1610: a small full disc "
      "beyond the Sun, a large thin crescent when it comes between us and the Sun.\n"
      "Transits of Venus come in pairs eight years apart, more than a century between pairs. The last were in "
      "2004 and 2012; the next are in 2117 and 2125.",
      "Visits to Venus\n"
      "Mariner 2 flew past Venus in 1962, the first craft to reach another planet. The Soviet Venera 7 landed "
      "in 1970 and sent the first signals from another planet's surface; Venera 9 sent the first pictures of "
      "it in 1975. Magellan mapped nearly all of Venus by radar through the clouds from 1990 to 1994, "
      "showing volcanoes, lava plains and few craters. Venus Express studied its air from 2006 to 2014, "
      "Akatsuki from 2015."}},
    {"Earth",
     "earth",
     {"Earth, our planet\n"
      "The Earth is 12,742 km across and circles the Sun at an average 149.6 million km, one astronomical "
      "unit, once in 365.256 days. It turns once in 23 h 56 min 4 s against the stars; the Sun's day of 24 "
      "hours is a little longer because the Earth moves along its orbit meanwhile.\n"
      "It is the densest planet and the largest of the four rocky ones, the only world known to have liquid "
      "water on its surface, which covers 71 per cent of it, and life.",
      "The tilt and the seasons\n"
      "The Earth's axis is tilted 23.4° to its orbit. In June the northern half leans towards the Sun and has "
      "its summer; in December the southern half does. The distance to the Sun changes by only 3 per cent "
      "and is least in early January.\n"
      "The axis also turns slowly round like a spinning top's, once in about 26,000 years. This precession "
      "moves the equinoxes along the ecliptic and will make Vega the pole star some 12,000 years from now.",
      "The Earth seen from space\n"
      "On 24 December 1968 the crew of Apollo 8 photographed the Earth rising over the Moon's horizon. On "
      "14 February 1990 Voyager 1 looked back from about 6 billion km and caught the Earth as a pale blue dot, "
      "less than a pixel across, in a ray of scattered sunlight."}},
    {"Mars",
     "mars",
     {"Mars, the red planet\n"
      "Mars is 6,779 km across, about half the Earth's size. It circles the Sun at 228 million km (1.52 AU) "
      "in 687 days, and its day lasts 24 h 37 min. Its axis is tilted 25°, so it has seasons like ours, twice "
      "as long.\n"
      "Its red colour comes from iron oxide dust. The air is thin carbon dioxide, less than 1 per cent of the "
      "Earth's pressure. Olympus Mons, the largest volcano known, stands about 22 km high; the canyon "
      "Valles Marineris runs some 4,000 km. Two small moons, Phobos and Deimos, were found by Asaph Hall in "
      "1877.",
      "Seeing Mars\n"
      "Mars comes to opposition, opposite the Sun in our sky and nearest to us, about every 26 months. Then it "
      "is up all night and can outshine every star. Its orbit is eccentric: at the best oppositions, every 15 "
      "or 17 years, it comes within 56 million km and shows its polar caps and dark markings in a small "
      "telescope. In August 2003 it came nearer than at any time in some 60,000 years.",
      "Visits to Mars\n"
      "Mariner 4 sent the first close pictures in 1965. Viking 1 and 2 landed in 1976 and searched for life. "
      "The rovers Sojourner (1997), Spirit and Opportunity (2004), Curiosity (2012, in Gale Crater) and "
      "Perseverance (2021, in Jezero Crater) have since driven across its plains. On 19 April 2021 the "
      "helicopter Ingenuity made the first powered flight on another world."}},
    {"Jupiter",
     "jupiter",
     {"Jupiter, the giant\n"
      "Jupiter is the largest planet, 142,984 km across at the equator, with 318 times the Earth's mass: more "
      "than twice all the other planets together. It circles the Sun at 5.2 AU in 11.86 years and turns in "
      "under 10 hours, the shortest day of any planet, which flattens it at the poles.\n"
      "It is made mostly of hydrogen and helium, with no solid surface. Its clouds lie in light zones and dark "
      "belts; the Great Red Spot, a storm larger than the Earth, has been watched since the 1830s.",
      "Seeing Jupiter\n"
      "Jupiter outshines every star, up to magnitude -2.9. Binoculars held steady "
      "show its four large moons, Io, Europa, Ganymede and Callisto, found by Galileo in January 1610; night "
      "by night they change places. A small telescope shows the cloud belts, and at times a moon's black "
      "shadow crossing the planet.",
      "Visits to Jupiter\n"
      "Pioneer 10 flew past in 1973. Voyager 1 and 2 (1979) found its faint rings and the volcanoes of Io, "
      "the most active world known. Galileo orbited Jupiter from 1995 to 2003 and dropped a probe into its "
      "clouds; it found signs of an ocean under Europa's ice. Juno has orbited over the poles since 2016. "
      "Europe's Juice and NASA's Europa Clipper are on their way to the large moons. More than 90 moons are "
      "now known."}},
    {"Saturn",
     "saturn",
     {"Saturn, the ringed planet\n"
      "Saturn is 120,536 km across at the equator and circles the Sun at 9.5 AU in 29.5 years. It turns in "
      "about 10 h 33 min. Made mostly of hydrogen and helium, it is the least dense planet: on average less "
      "dense than water.\n"
      "Its rings span some 280,000 km but are mostly only tens of metres thick: countless pieces of water ice, "
      "from grains to boulders. Titan, its largest moon, is bigger than Mercury and has air thicker than the "
      "Earth's; the small moon Enceladus sprays water from an ocean under its ice. More than 140 moons are "
      "known.",
      "Seeing Saturn\n"
      "Saturn shines like a bright yellowish star. Any small telescope magnifying 25 times or more shows the "
      "rings, and Titan nearby. As Saturn goes round the Sun we see the rings from above, edge on, from "
      "below and edge on again: they turn edge on every 13 to 16 years and almost vanish, as in 2025.",
      "Visits to Saturn\n"
      "Pioneer 11 flew past in 1979, Voyager 1 in 1980 and Voyager 2 in 1981. Cassini orbited Saturn from "
      "2004 to 2017; its probe Huygens landed on Titan on 14 January 2005 and found rivers and lakes of liquid "
      "methane. Cassini ended its mission by plunging into Saturn on 15 September 2017."}},
    {"Uranus",
     "uranus",
     {"Uranus, the tilted planet\n"
      "Uranus is 51,118 km across and circles the Sun at 19.2 AU in 84 years. Its axis is tipped 98° to its "
      "orbit, so it rolls along on its side: each pole has 42 years of daylight, then 42 of night. It turns "
      "once in 17 h 14 min.\n"
      "Below its blue-green haze of hydrogen, helium and methane lies a deep mantle of water, ammonia and "
      "methane ices. Thin dark rings, found in 1977 when they dimmed a star, circle it.",
      "Finding Uranus\n"
      "William Herschel found Uranus with his telescope at Bath on 13 March 1781, the first planet discovered "
      "in modern times. At magnitude 5.7 it is at the limit of the eye under a dark sky and easy in "
      "binoculars with a chart. Herschel also found its largest moons, Titania and Oberon, in 1787; Ariel, "
      "Umbriel and Miranda followed.",
      "A visit to Uranus\n"
      "Only Voyager 2 has been there, flying past on 24 January 1986. It found ten new moons and two new rings, "
      "and photographed Miranda, a small moon with cliffs some 20 km high."}},
    {"Neptune",
     "neptune",
     {"Neptune, the farthest planet\n"
      "Neptune is 49,528 km across and circles the Sun at 30.1 AU in 164.8 years. Its blue colour comes from "
      "methane in its air, where winds blow at up to 2,000 km an hour, the fastest in the solar system.\n"
      "Its largest moon Triton goes round it backwards and has geysers of nitrogen on its frozen surface.",
      "Finding Neptune\n"
      "Neptune was found by calculation: Urbain Le Verrier worked out where an unseen planet had to be to pull "
      "Uranus off its course, and Johann Galle found it at Berlin on 23 September 1846, within a degree of the "
      "place. Triton was found 17 days later. At magnitude 7.8 Neptune needs binoculars or a telescope. In "
      "2011 it completed its first orbit since its discovery.",
      "A visit to Neptune\n"
      "Voyager 2 flew past on 25 August 1989, the only craft to visit. It saw the Great Dark Spot, a storm the "
      "size of the Earth, faint rings, and six new moons."}},
    {"Pluto",
     "pluto",
     {"Pluto, a dwarf planet\n"
      "Pluto is 2,377 km across, smaller than our Moon. It circles the Sun every 248 years on a tilted, "
      "eccentric orbit from 29.7 to 49.3 AU; from 1979 to 1999 it was nearer the Sun than Neptune. It is one "
      "of the largest bodies of the Kuiper belt beyond Neptune.\n"
      "Its moon Charon is half its size, and the two turn face to face every 6.4 days. Four small moons, "
      "Nix, Hydra, Kerberos and Styx, circle them both.",
      "Finding Pluto\n"
      "Clyde Tombaugh found Pluto on photographs taken at the Lowell Observatory, announced on 13 March 1930. "
      "It was counted the ninth planet until the International Astronomical Union made it a dwarf planet on "
      "24 August 2006. At magnitude 14 it needs a telescope of 25 cm and a good chart.",
      "A visit to Pluto\n"
      "New Horizons flew past on 14 July 2015. It found mountains of water ice, a thin blue haze and a bright "
      "heart-shaped plain of nitrogen ice, Sputnik Planitia, where the ice slowly churns."}},
    {"Sun",
     "sun",
     {"The Sun, our star\n"
      "The Sun is 1.39 million km across, 109 times the Earth, and holds 99.8 per cent of the mass of the "
      "solar system. Its surface is at about 5,500 °C, its core at some 15 million °C, where hydrogen fuses "
      "into helium and turns about four million tonnes of matter into energy every second.\n"
      "Its light takes 8 min 20 s to reach us. The Sun formed 4.6 billion years ago and is about halfway "
      "through its life as a steady star.",
      "Watching the Sun safely\n"
      "Never look at the Sun with the eye, binoculars or a telescope without a proper solar filter over the "
      "front: it blinds at once. Project it onto white card instead, or use a certified filter.\n"
      "Sunspots, cooler regions of strong magnetic field, come and go in a cycle of about 11 years. The Sun "
      "turns in about 25 days at its equator and 35 near its poles. In a total eclipse the Moon hides the "
      "bright disc and the pearly corona appears.",
      "Probes of the Sun\n"
      "SOHO has watched the Sun from a point 1.5 million km sunward of the Earth since 1996. The Solar "
      "Dynamics Observatory has filmed it without pause since 2010. Parker Solar Probe, launched in 2018, "
      "passed about 6 million km from its surface in December 2024, nearer than any craft before; Solar "
      "Orbiter, launched in 2020, views its poles."}},
    {"Moon",
     "moon",
     {"The Moon\n"
      "The Moon is 3,474 km across, a quarter of the Earth's size, and circles it at an average 384,400 km. "
      "It goes round once in 27.3 days, and from new moon to new moon in 29.5 days. It turns once in the same "
      "time, so it keeps one face to us, though its slight rocking, libration, shows 59 per cent of it over "
      "time.\n"
      "The dark maria are plains of old lava; the bright highlands are older, packed with craters. The Moon "
      "probably formed 4.5 billion years ago from the debris of a huge collision with the young Earth.",
      "Watching the Moon\n"
      "The best views are along the terminator, the line between day and night, where low sunlight casts long "
      "shadows into the craters; the full moon looks flat. Around the crescent the rest of the disc glows "
      "faintly with earthshine, sunlight reflected by the Earth. The Moon hides stars and planets as it moves, "
      "and in a lunar eclipse it turns coppery red in the Earth's shadow.",
      "Visits to the Moon\n"
      "Luna 2 reached the Moon in 1959 and Luna 3 photographed the far side. Luna 9 made the first soft "
      "landing in 1966. On 20 July 1969 Apollo 11 landed and Neil Armstrong and Buzz Aldrin walked on it; "
      "twelve people did so until 1972, bringing back 382 kg of rock. In 2019 China's Chang'e 4 made the "
      "first landing on the far side, and in 2024 Chang'e 6 brought back samples from it."}},
};

// The page's place as the packet names it: the file's place with colons, from the program folder.
std::string page_word(const Info_packet_source& packet, size_t page)
{
    // The leading colon is the classic Mac OS mark of a relative path; without it the first part
    // would be read as a volume name. The word carries no .txt, which add_info_packet adds only to
    // the name of the file it writes.
    std::string word = ":" + info_page_file(packet, page);
    // Changes the characters in place through the reference, so the length stays the same. For
    // Mercury's first page, ":data3/info/pages/mercury1" has three slashes and becomes
    // ":data3:info:pages:mercury1". A stem with a slash or a colon in it would add a folder level
    // here.
    for (char& c : word)
        if (c == '/')
            c = ':';
    return word;
}

}  // namespace

// Gives the place without an extension, since its two users need different endings: the packet's
// list takes it bare, the page's file adds .txt. A change of folder or numbering made here reaches
// both.
std::string info_page_file(const Info_packet_source& packet, size_t page)
{
    // Pages are counted from 0 in the code and from 1 in the names, so page 0 of the stem "mars"
    // is data3/info/pages/mars1. The index isn't checked against the packet's pages; a number past
    // the last one still gives a well-formed name.
    return "data3/info/pages/" + std::string(packet.stem) + std::to_string(page + 1);
}

// Hands out the table itself by reference, not a copy, so the caller must not change it and may
// keep the reference while the program runs. The table is filled during start-up, so static
// initialisers in other files should not count on finding it ready.
const std::vector<Info_packet_source>& info_packet_sources()
{
    return kPackets;
}

// Works on whatever packet it is given, in the table or not. The pages are added first and the
// .inf last, because the list of pages is complete only when each one has been checked. A packet
// without pages would still give an .inf file, holding the header and the stem alone.
void add_info_packet(DataTree& tree, const Info_packet_source& packet, Report& report)
{
    // Gathers the body of the .inf file: the stem on the first line, then one line for each
    // accepted page. With all three pages accepted Mercury's has four lines: mercury,
    // :data3:info:pages:mercury1, and the same ending in 2 and 3.
    std::string words = std::string(packet.stem) + "\n";
    for (size_t page = 0; page < packet.pages.size(); ++page) {
        // Declared inside the loop so that each page starts with an empty string and nothing of an
        // earlier page can be left in it.
        std::string text;
        // The order of the two tests matters: the conversion fills text, and only then does its
        // size mean anything. Measuring the converted text also counts a degree sign as one byte,
        // where UTF-8 takes two. A page of exactly 1023 bytes passes and one of 1024 fails; it is
        // reported, not cut short.
        if (!to_mac_roman(packet.pages[page], &text) || text.size() > kShownText) {
            // One message serves both failures, so whoever reads it has to check the page's
            // characters as well as its length. The page number is counted from 1, to match the
            // file name.
            report.fail(std::string("info packet ") + packet.name + ": page " + std::to_string(page + 1) +
                        " is not Mac Roman or longer than the window shows");
            // Skips both the list and the file, so the packet never names a page that was not
            // added. The later pages keep their numbers: if page 2 fails, the packet lists pages 1
            // and 3, with a gap in the names.
            continue;
        }
        words += page_word(packet, page) + "\n";
        // The closing newline is added after the length test, so it doesn't count towards the
        // limit: a page of 1023 bytes gives a text of 1024, and the byte past the shown part is
        // only this newline.
        OutputFile file = text_file(info_page_file(packet, page) + ".txt", text + "\n");
        // Filled in before add_file is called, so that the description is there when the file is
        // handed over.
        file.contents = std::string("a page of the info packet of ") + packet.name + ": our own";
        add_file(tree, file, report);
    }
    // The file takes the name with its capital, as in Mercury.inf, while the pages inside go by
    // the lower-case stem. The header line must come before the words. This is reached even when
    // pages have failed, so an .inf file in the tree doesn't prove that its packet is whole; the
    // report tells that.
    OutputFile file = text_file("data3/info/inf/" + std::string(packet.name) + ".inf",
                                header_line(kPacketType, kPacketVersion) + words, kPacketType, kPacketVersion);
    file.contents = std::string("the info packet of ") + packet.name + ": our own";
    add_file(tree, file, report);
}

// Adds 44 files when every page passes: eleven packets, each with three pages and one .inf file.
void build_info_packets(DataTree& tree, Report& report)
{
    // Nothing here looks at the report between packets, so one run can gather the failed pages of
    // all the bodies; the caller has to look at the report afterwards.
    for (const Info_packet_source& packet : kPackets)
        add_info_packet(tree, packet, report);
}
