// The calendar files and the major-events table (see Calendar.h).
#include "Calendar.h"

#include "Almanac.h"
#include "Instants.h"
#include "MoonSeries.h"
#include "PlanetEvents.h"
#include "Planets.h"
#include "Sky.h"

#include "Astronomy/Dates.h"
#include "Astronomy/SunMoon.h"
#include "Catalogues/INIT.h"
#include "Catalogues/STATE.h"
#include "ToolWindows/MoonPhases.h"
#include "ToolWindows/WUWIN.h"
#include "WindowSystem/MISC_UTL.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <utility>

namespace {

// Computes the dated events of each year and writes them as calendar files, a table of major
// events and the texts that table names. Instants are Julian dates in UT; the searches for seasons
// and eclipses set the date in a scratch state, call the program's own astronomy on it and narrow
// down the instant. calendar_events and major_events each merge these with the meteor showers and
// sort them by time, and the text writers depend on that order. build_calendar drives it all and
// needs the planets' orbit files in the tree beforehand.
constexpr double kTwoPi = 2 * M_PI;
// Indexed by quarter of the Moon's cycle: quarter * 0.25 is the phase asked of
// moon_phase_instants, so 2 is 0.5, the full Moon.
constexpr const char* kPhaseNames[] = {"New Moon", "First quarter", "Full Moon", "Last quarter"};
// Indexed by k, where the Sun's longitude is k times 90 degrees. The notes below, the season texts
// and the file names season0.txt to season3.txt keep the same order.
constexpr const char* kSeasonNames[] = {"March equinox", "June solstice", "September equinox", "December solstice"};
constexpr const char* kSeasonNotes[] = {"Equinox", "Solstice", "Equinox", "Solstice"};
// The Moon's largest distance from the ecliptic (degrees) at a new or full Moon that still
// gives an eclipse: its shadow on the Earth, or the Earth's penumbra on it.
constexpr double kSolarLimit = 1.5;
constexpr double kLunarLimit = 1.5;

// The major events' text files of the eclipses and of the planets' events, and their texts.
constexpr const char* kSolarEclipseText = "solar_ecl.txt";
constexpr const char* kLunarEclipseText = "lunar_ecl.txt";
constexpr const char* kOppositionText = "opposition.txt";
constexpr const char* kConjunctionText = "conjunct.txt";
constexpr std::pair<const char*, const char*> kEventTexts[] = {
    {kSolarEclipseText,
     "The Moon passes in front of the Sun. Where its shadow falls the Sun is eclipsed: wholly, or as a ring of "
     "light when the Moon is too far to cover it, along a narrow track, and in part over a wide region around it. "
     "The time given is that of greatest eclipse, when the shadow's axis passes nearest the Earth's centre. Never "
     "look at the Sun without a safe solar filter."},
    {kLunarEclipseText,
     "The full Moon passes through the Earth's shadow, and the eclipse can be seen from the whole night side of "
     "the Earth. In a total eclipse the Moon turns a dark copper red; in a penumbral one it only dims a little. The "
     "time given is that of greatest eclipse, when the Moon stands nearest the axis of the shadow."},
    {kOppositionText,
     "The planet stands opposite the Sun in our sky: it rises at sunset, is highest around midnight and sets at "
     "sunrise. It is then about at its nearest to the Earth and at its brightest of the year, the best time to "
     "look at it through a telescope."},
    {kConjunctionText,
     "Two planets pass close to each other in our sky, a fine sight for the naked eye or binoculars; a telescope "
     "may show both in one field. They only line up as seen from the Earth: in space they lie far apart."},
};

std::string format(const char* pattern, auto... values)
{
    // Text beyond 511 characters is cut, so a shower's notes and the words put before them must
    // fit in that together.
    char text[512];
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}

// The words of the text in lines of at most `width` characters.
std::string wrapped(const std::string& text, size_t width)
{
    std::string out;
    // Each character measures 1, so the width counts characters. The words come back as lines
    // without their ends, and each gets its own line break.
    for (const std::string& line : wrapped_words(text, long(width), [](std::string_view l) { return long(l.size()); }))
        out += line + "\n";
    return out;
}

std::unique_ptr<State_str> scratch_state()
{
    // Each caller gets a state of its own, as the functions below overwrite its gmt_date. With a
    // time zone of 0 the dates worked out with it are in UT, as the notes say.
    auto state = std::make_unique<State_str>();
    init_state_values(state.get());
    state->latitude = 0;
    state->longitude = 0;
    state->time_zone = 0;
    return state;
}

double jd_of(int year, int month, int day)
{
    Date_str date{};
    init_date_str(&date, year, month, day, 0);
    // calc_jd counts in hundredths of a day; the division gives whole days, to which the rest of
    // the code adds hours and minutes as fractions.
    return calc_jd(&date) / 100.0;
}

Date_str date_of(State_str* state, double jd)
{
    Date_str date{};
    // Callers print the hour and minute and drop the rest, so half a minute is added first:
    // 12:34:40 becomes 12:35:10 and prints as 12:35. Just before midnight this moves the event to
    // the next day, and on 31 December to the next year.
    jd_to_calender(jd + 0.5 / 1440, &date);  // to the nearest minute
    complete_date_info(state, &date);
    return date;
}

// The apparent angular distance (radians) of the Moon from the Sun (solar) or from the axis of
// the Earth's shadow, the point opposite the Sun (lunar), at the Julian date (UT): the Moon of
// the fuller series, the program's Sun less its annual aberration (the nutation moves both alike).
double eclipse_separation(State_str* state, double jd, bool solar)
{
    constexpr double kSunAberration = 20.4955 / 3600 * M_PI / 180;
    // Not date_of, whose added half minute would shift the instant, while greatest_eclipse
    // searches to one second.
    state->gmt_date = date_to_the_second(state, jd);
    double ra = 0, dec = 0;
    // The position returned in ra and dec is not used; the call counts only through the state,
    // which geometric_sun_longitude is given afterwards, so keep this order.
    calc_sun_pos(state, &ra, &dec, nullptr, viewing::on_earth);
    // Julian centuries of 36525 days since J2000, in dynamical time and not UT; early in 2026 it
    // is about 0.26.
    const double t = (kJdEpoch1980 + dynamical_day_number(&state->gmt_date) - kJdJ2000) / 36525;
    const Moon_ecliptic_place moon = moon_ecliptic_of_date(t);
    const double sun = geometric_sun_longitude(state) - kSunAberration;
    // The remainder brings the difference into -180 to 180 degrees, so a Moon at 359 and a Sun at
    // 1 are 2 degrees apart, not 358. For a lunar eclipse half a turn is taken off to measure from
    // the point opposite the Sun.
    const double apart = std::remainder(moon.longitude - sun - (solar ? 0 : M_PI), kTwoPi);
    // The haversine formula, which stays exact for the small angles met here, where the arc cosine
    // would lose digits. The Sun and the shadow's axis lie on the ecliptic, so the cosine of their
    // latitude is 1 and drops out.
    const double half = std::sin(moon.latitude / 2), across = std::sin(apart / 2);
    return 2 * std::asin(std::sqrt(half * half + std::cos(moon.latitude) * across * across));
}

// The instant of greatest eclipse: the least of that distance within three hours of the new or
// full Moon at `syzygy`, to a second.
double greatest_eclipse(State_str* state, double syzygy, bool solar)
{
    // The Moon's path is tilted to the ecliptic, so it comes nearest somewhat before or after the
    // syzygy itself; the search covers three hours to each side.
    constexpr double kSpan = 3.0 / 24, kSecond = 1.0 / 86400;
    return least_of(syzygy - kSpan, syzygy + kSpan, kSecond,
                    [&](double jd) { return eclipse_separation(state, jd, solar); });
}

double sun_longitude(State_str* state, double jd)
{
    state->gmt_date = date_of(state, jd);
    double ra = 0, dec = 0;
    calc_sun_pos(state, &ra, &dec, nullptr, viewing::on_earth);
    // calc_sun_pos leaves the Sun's longitude, in radians, in sun_aux[0], so it must run first for
    // this date.
    return state->sun_aux[0];
}

}  // namespace

std::vector<double> season_instants(int year)
{
    auto state = scratch_state();
    std::vector<double> instants;
    constexpr int kGuessMonths[] = {3, 6, 9, 12};
    for (int k = 0; k < 4; ++k) {
        const double target = k * M_PI / 2;
        // Negative before the season's instant and positive after it. Without the remainder the
        // March equinox would fail, since the longitude drops from 360 degrees to 0 there: 359
        // must count as -1.
        auto past = [&](double jd) { return std::remainder(sun_longitude(state.get(), jd) - target, kTwoPi); };
        // The 10th to the 30th of the month holds the instant well inside. The halving relies on
        // lo lying before it and hi after it, and keeps that true at each step.
        double lo = jd_of(year, kGuessMonths[k], 10), hi = lo + 20;
        // Sixteen halvings bring the 20 days, 28800 minutes, down to about 0.44 minutes. hi is
        // then less than half a minute past the instant.
        while (hi - lo > 0.5 / 1440) {
            const double mid = (lo + hi) / 2;
            (past(mid) < 0 ? lo : hi) = mid;
        }
        instants.push_back(hi);
    }
    return instants;
}

std::vector<Eclipse> eclipses(int year)
{
    auto state = scratch_state();
    const double from = jd_of(year, 1, 1), to = jd_of(year + 1, 1, 1);
    std::vector<Eclipse> found;
    // Only a new Moon (0) can give a solar eclipse and only a full Moon (2) a lunar one.
    for (int quarter : {0, 2})
        for (double jd : moon_phase_instants(state.get(), from, to, quarter * 0.25)) {
            state->gmt_date = date_of(state.get(), jd);
            double latitude = 0;
            moon_elongation(state.get(), &latitude);
            const double limit = quarter == 0 ? kSolarLimit : kLunarLimit;
            // The latitude at the syzygy decides whether there is an eclipse; only then is the
            // longer search for its greatest moment made.
            if (std::fabs(latitude) < limit * M_PI / 180)
                found.push_back({greatest_eclipse(state.get(), jd, quarter == 0), quarter == 0});
        }
    // The loop finds all solar eclipses before the lunar ones, so the list has to be put in order
    // of time.
    std::sort(found.begin(), found.end(), [](const Eclipse& a, const Eclipse& b) { return a.jd < b.jd; });
    return found;
}

std::vector<Calendar_event> calendar_events(int year)
{
    auto state = scratch_state();
    const double from = jd_of(year, 1, 1), to = jd_of(year + 1, 1, 1);
    std::vector<Calendar_event> events;
    // A new or full Moon with an eclipse gives two events: its phase here and the eclipse below,
    // each with its own time.
    for (int quarter = 0; quarter < 4; ++quarter)
        for (double jd : moon_phase_instants(state.get(), from, to, quarter * 0.25)) {
            const Date_str d = date_of(state.get(), jd);
            events.push_back({jd, 1, 1, kPhaseNames[quarter],
                              format("%s at %d:%02d UT", kPhaseNames[quarter], d.hour, d.minute), ""});
        }
    for (const Eclipse& e : eclipses(year)) {
        const Date_str d = date_of(state.get(), e.jd);
        const char* name = e.solar ? "Solar eclipse" : "Lunar eclipse";
        events.push_back({e.jd, e.solar ? 1 : 2, 2, name,
                          format("%s, greatest at %d:%02d UT%s", name, d.hour, d.minute,
                                 e.solar ? " (seen where the Moon's shadow falls)" : " (click to see the Moon)"),
                          e.solar ? "" : "Moon"});
    }
    const std::vector<double> seasons = season_instants(year);
    for (int k = 0; k < 4; ++k) {
        const Date_str d = date_of(state.get(), seasons[size_t(k)]);
        events.push_back({seasons[size_t(k)], 3, 2, kSeasonNotes[k],
                          format("%s at %d:%02d UT", kSeasonNames[k], d.hour, d.minute), ""});
    }
    const std::vector<Meteor_shower_text>& showers = meteor_showers();
    for (int row = 0; row < Meteor_count; ++row) {
        const Meteor_date_str& peak = Meteor_dates[row];
        const Meteor_shower_text& shower = showers[size_t(row)];
        // Only the day of the maximum is known, so type 9112 marks an event for which
        // calendar_file writes no time. The stub names the notes file that build_almanac makes for
        // the same row.
        events.push_back({jd_of(year, peak.month, peak.day), 9112, 0, shower.name,
                          format("%s meteor shower at its best (click for its notes)", shower.name),
                          format("meteor%d", row)});
    }
    // calendar_file starts a month's heading whenever the month changes, so events out of order
    // would repeat headings.
    std::sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.jd < b.jd; });
    return events;
}

std::string calendar_file(int year)
{
    auto state = scratch_state();
    const std::vector<Calendar_event> events = calendar_events(year);
    // The same two numbers are passed to text_file in build_calendar; keep them alike.
    std::string text = "26 1\n";
    int month = 0;
    for (const Calendar_event& e : events) {
        const Date_str d = date_of(state.get(), e.jd);
        // Rounding to the minute can carry an event of the last half minute of December into the
        // next year; it is left out here.
        if (d.year != year)
            continue;
        // month starts at 0, which no date has, so the first event always writes its heading. A
        // month without events gets none.
        if (d.month != month) {
            month = d.month;
            text += format("month %d\n", month);
        }
        text += format("event\nday %d\n", d.day);
        // Only the hour goes here; the minutes stand in the event's text.
        if (e.type != 9112)
            text += format("time %d\n", d.hour);
        text += format("note %s\ned %s\npr %d\ntype %d\n", e.note.c_str(), e.ed.c_str(), e.pr, e.type);
        if (!e.stub.empty())
            text += format("stub %s\n", e.stub.c_str());
    }
    return text;
}

std::vector<Major_event> major_events(int year, const std::vector<Planet_event>& planets)
{
    auto state = scratch_state();
    std::vector<Major_event> events;
    auto add = [&](double jd, const std::string& file, const std::string& title) {
        const Date_str d = date_of(state.get(), jd);
        events.push_back({jd, d.month, d.day, d.year, file, title});
    };
    auto day_text = [&](double jd) {
        const Date_str d = date_of(state.get(), jd);
        return format("%d %s %d", d.day, month_name(d.month), d.year);
    };
    const std::vector<double> seasons = season_instants(year);
    for (int k = 0; k < 4; ++k)
        add(seasons[size_t(k)], format("season%d.txt", k),
            format("The %s, %s", kSeasonNames[k], day_text(seasons[size_t(k)]).c_str()));
    const std::vector<Meteor_shower_text>& showers = meteor_showers();
    // The three showers with rates of 100 or more: Quadrantids, Perseids and Geminids.
    // build_calendar writes the texts for the same rows, so change both lists together or the
    // table will name a file that is not made.
    for (int row : {0, 4, 8})
        add(jd_of(year, Meteor_dates[row].month, Meteor_dates[row].day), format("meteor%d.txt", row),
            format("The %s meteor shower, at its best on %s", showers[size_t(row)].name,
                   meteor_peak_text(row).c_str()));
    for (const Eclipse& e : eclipses(year)) {
        const Date_str d = date_of(state.get(), e.jd);
        add(e.jd, e.solar ? kSolarEclipseText : kLunarEclipseText,
            format("%s eclipse, greatest at %d:%02d UT on %s", e.solar ? "Solar" : "Lunar", d.hour, d.minute,
                   day_text(e.jd).c_str()));
    }
    for (const Planet_event& p : planets) {
        // The list covers all the calendar's years, and each call takes only its own year from it.
        if (date_of(state.get(), p.jd).year != year)
            continue;
        // Planet numbers start at 101, the first entry of Pnames. The second planet and the
        // distance are used only for a conjunction.
        if (p.kind == Planet_event::opposition)
            add(p.jd, kOppositionText, format("%s at opposition, %s", Pnames[p.planet - 101], day_text(p.jd).c_str()));
        else
            add(p.jd, kConjunctionText,
                format("%s and %s %.1f\xA1 apart, %s", Pnames[p.planet - 101], Pnames[p.other - 101], p.distance_deg,
                       day_text(p.jd).c_str()));
    }
    std::sort(events.begin(), events.end(), [](const Major_event& a, const Major_event& b) { return a.jd < b.jd; });
    return events;
}

std::string major_events_table(const std::vector<Planet_event>& planets)
{
    std::string table = "27 1\n";
    // The title goes last on the line because it contains spaces, while the fields before it have
    // none.
    for (int year = kFirstCalendarFileYear; year <= kLastCalendarFileYear; ++year)
        for (const Major_event& e : major_events(year, planets))
            table += format("%d %d %d none %s %s\n", e.month, e.day, e.year, e.file.c_str(), e.title.c_str());
    return table;
}

void build_calendar(DataTree& tree, Report& report)
{
    for (int year = kFirstCalendarFileYear; year <= kLastCalendarFileYear; ++year) {
        OutputFile file = text_file(format("data2/calendar/mnth%d.cal", year), calendar_file(year), 26, 1);
        file.contents = "the Moon's phases, equinoxes, solstices and meteor showers of the year: computed";
        add_file(tree, file, report);
    }
    const OutputFile* orbs = find_file(tree, "data2/pltorbel/plt_orbs.dat");
    const OutputFile* elements = find_file(tree, "data2/pltorbel/orbeltab.dat");
    if (!orbs || !elements) {
        // The yearly calendar files are already in the tree at this point; the table and all the
        // event texts are then left out.
        report.fail("the major events need plt_orbs.dat and orbeltab.dat");
        return;
    }
    // Computed once for the whole span of years. The two files' bytes are read here, before
    // further files are added to the tree.
    const std::vector<Planet_event> planets =
        planet_events(orbs->bytes, elements->bytes, kFirstCalendarFileYear, kLastCalendarFileYear, report);
    OutputFile events = text_file("data2/calendar/maj_evnt.tbl", major_events_table(planets), 27, 1);
    events.contents = "the major events of each year: computed seasons, eclipses, oppositions and conjunctions of "
                      "the planets, and the richest meteor showers";
    add_file(tree, events, report);
    // The names come from the constants major_events uses, so each file named in the table for an
    // eclipse, opposition or conjunction is written here.
    for (const auto& [name, text] : kEventTexts) {
        OutputFile file = text_file(std::string("data2/calendar/") + name, wrapped(text, 80));
        file.contents = "the text of a major event: our own";
        add_file(tree, file, report);
    }
    // These texts carry their own line breaks and so are not passed through wrapped.
    constexpr const char* kSeasonTexts[] = {
        "The Sun crosses the celestial equator going north: day and night are of nearly equal length\n"
        "everywhere. Spring begins in the northern hemisphere, autumn in the southern.\n",
        "The Sun stands furthest north of the equator: the longest day of the year north of the\n"
        "equator and the shortest south of it.\n",
        "The Sun crosses the celestial equator going south: day and night are of nearly equal length\n"
        "everywhere. Autumn begins in the northern hemisphere, spring in the southern.\n",
        "The Sun stands furthest south of the equator: the shortest day of the year north of the\n"
        "equator and the longest south of it.\n",
    };
    for (int k = 0; k < 4; ++k) {
        OutputFile text = text_file(format("data2/calendar/season%d.txt", k), kSeasonTexts[k]);
        text.contents = "the text of a major event: our own";
        add_file(tree, text, report);
    }
    const std::vector<Meteor_shower_text>& showers = meteor_showers();
    for (int row : {0, 4, 8}) {
        const Meteor_shower_text& s = showers[size_t(row)];
        OutputFile text = text_file(
            format("data2/calendar/meteor%d.txt", row),
            wrapped(format("Radiant %s, up to %d meteors an hour at the maximum. %s", s.radiant, s.rate, s.notes), 80));
        text.contents = "the text of a major event: our own";
        add_file(tree, text, report);
    }
}
