// The almanac's data (see Almanac.h).
#include "Almanac.h"

#include "ToolWindows/WUWIN.h"

#include <cstdio>

namespace {

// Joins the texts of the meteor showers held here with the dates in the program's Meteor_dates and
// adds the results to the data tree as text files. The two tables meet only by row number, so a
// shower must stand in the same row of both. build_almanac compares the row counts, then formats
// one notes file for each shower and gathers their one-line summaries into a last file. The texts,
// month names and peak dates also serve the calendar builder, which picks showers by the same row
// numbers.
std::string format(const char* pattern, auto... values)
{
    // The result holds at most 1023 characters; snprintf cuts anything longer and still ends it
    // with a zero.
    char text[1024];
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}

}  // namespace

const std::vector<Meteor_shower_text>& meteor_showers()
{
    // Built at the first call and kept until the program ends, so references to it stay valid. A
    // hex escape takes in every hex digit that follows it, so \xA1 must not be followed directly
    // by a digit or by a letter from a to f.
    static const std::vector<Meteor_shower_text> kShowers = {
        {"Quadrantids", "15h20m +49\xA1", 110, 41, "the asteroid 2003 EH1",
         "A short, sharp maximum of a few hours, best after midnight when the radiant in northern Bootes climbs. "
         "Rich in faint meteors, with some bright fireballs."},
        {"Lyrids", "18h04m +34\xA1", 18, 49, "comet C/1861 G1 (Thatcher)",
         "Swift meteors from near Vega, best in the hours before dawn. The rate is usually modest, with rare "
         "outbursts of up to a hundred an hour."},
        {"eta Aquariids", "22h32m -01\xA1", 50, 66, "comet 1P/Halley",
         "Very fast meteors, many leaving trains. The radiant rises only shortly before dawn, so the shower is "
         "best seen from southern latitudes."},
        {"Southern delta Aquariids", "22h40m -16\xA1", 25, 41, "comet 96P/Machholz",
         "A long, gentle shower of slow, faint meteors, best from southern latitudes after midnight."},
        {"Perseids", "03h12m +58\xA1", 100, 59, "comet 109P/Swift-Tuttle",
         "The summer's richest shower: swift, bright meteors, often with trains, from late evening on; the "
         "rate climbs through the night as the radiant rises."},
        {"Orionids", "06h20m +16\xA1", 20, 66, "comet 1P/Halley",
         "Fast meteors from above Orion's club, best after midnight. The shower's broad maximum lasts several "
         "nights."},
        {"Northern Taurids", "03h52m +22\xA1", 5, 29, "comet 2P/Encke",
         "Few but slow, bright meteors over many weeks, with the occasional brilliant fireball; the southern "
         "branch of the same stream is at its best a month earlier."},
        {"Leonids", "10h12m +22\xA1", 15, 71, "comet 55P/Tempel-Tuttle",
         "The fastest meteors of the year, best before dawn. Every 33 years or so the shower has given storms "
         "of thousands an hour."},
        {"Geminids", "07h28m +32\xA1", 150, 35, "the asteroid 3200 Phaethon",
         "The year's richest shower: many bright, slow meteors, visible from mid-evening as the radiant near "
         "Castor is up nearly all night."},
        {"Ursids", "14h28m +75\xA1", 10, 33, "comet 8P/Tuttle",
         "A modest shower near the winter solstice from a radiant near the Little Dipper, up all night from "
         "northern latitudes."},
    };
    return kShowers;
}

const char* month_name(int month)
{
    static constexpr const char* kNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                             "July",    "August",   "September", "October", "November", "December"};
    // A month outside 1 to 12 gives January instead of reading past the array: 13 becomes 1, index
    // 0, while 12 gives index 11.
    return kNames[(month >= 1 && month <= 12 ? month : 1) - 1];
}

std::string meteor_peak_text(int row)
{
    // The row is used as an index as it stands, so the caller must keep it from 0 to Meteor_count
    // - 1.
    const Meteor_date_str& peak = Meteor_dates[row];
    return format("%d %s", peak.day, month_name(peak.month));
}

void build_almanac(DataTree& tree, Report& report)
{
    const std::vector<Meteor_shower_text>& showers = meteor_showers();
    // This must come before the loop, which uses the row of each text as an index into the
    // program's dates. On a mismatch the builder adds no file at all.
    if (showers.size() != size_t(Meteor_count)) {
        report.fail("the meteor-shower texts do not match the program's table of showers");
        return;
    }
    std::string lines;
    for (size_t row = 0; row < showers.size(); ++row) {
        const Meteor_shower_text& s = showers[row];
        const std::string peak = meteor_peak_text(int(row));
        lines +=
            format("Next meteor shower: the %s, at their best on %s, up to %d an hour\n", s.name, peak.c_str(), s.rate);
        std::string notes = format("%s\nMaximum: %s\nRadiant: %s\nRate at the maximum: up to %d meteors an hour "
                                   "under a dark sky with the radiant overhead\nSpeed: %d km/s\nParent: %s\n%s\n",
                                   s.name, peak.c_str(), s.radiant, s.rate, s.speed, s.parent, s.notes);
        // The number in the name is the row, counted from 0: the Perseids, row 4, get meteor4.dat.
        // The calendar's events name the same row in their stub, "meteor4".
        OutputFile file = text_file(format("data3/meteor/meteor%zu.dat", row), notes);
        file.contents = format("the notes of the %s: our own, from the published shower calendar", s.name);
        add_file(tree, file, report);
    }
    OutputFile table = text_file("data3/meteor/meteors.dat", lines);
    table.contents = "the what's-up line of each meteor shower: our own";
    add_file(tree, table, report);
}
