// The almanac's day and month pages (see Almanac.h).
#include "Almanac.h"

#include "Astronomy/Dates.h"
#include "Astronomy/SunMoon.h"
#include "Catalogues/INIT.h"
#include "Catalogues/STATE.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

namespace {

// Builds page source text for the days, the months and the meteor showers from authored texts and
// computed sky events. AlmanacPages parses the texts, reporting and skipping bad lines, gets the
// events from SkyEvents and appends the pages to one stream. SkyEvents samples the Moon's phase
// and the Sun's longitude at fixed steps and bisects where a target is passed. The astronomy calls
// share a State_str that set_jd moves from instant to instant, so it must be set before a position
// is read.
constexpr double kPi = 3.14159265358979323846;
constexpr double kDegree = kPi / 180;
// The base of the day pages, not a page: 1 January is 1001 and 31 December 1365. 29 February comes
// after them at 1366, so the other dates keep one number in common and leap years.
constexpr int kFirstDayPage = 1000;
constexpr int kLeapDayPage = 1366;
constexpr int kShowersPage = 485;
constexpr const char* kMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};
// Indexed by month - 1 and not in calendar order: February is 476, March 474. Headings and links
// both read it, so they change together.
constexpr int kMonthPages[12] = {473, 476, 474, 478, 479, 477, 480, 481, 482, 484, 486, 483};
// February has 29 so that 02-29 is accepted and gets a page; day_of_year counts 28 instead.
constexpr int kMonthDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The Sun's constellation from the date it enters it (the boundaries of the International
// Astronomical Union, about the year 2000; a date may shift by a day from year to year).
struct Sun_entry {
    int month, day;
    const char* constellation;
};
// Must stay in ascending date order, as sun_constellation keeps the last entry not later than the
// date.
constexpr Sun_entry kSunEntries[] = {
    {1, 20, "Capricornus"}, {2, 16, "Aquarius"},   {3, 12, "Pisces"},       {4, 19, "Aries"}, {5, 14, "Taurus"},
    {6, 21, "Gemini"},      {7, 21, "Cancer"},     {8, 10, "Leo"},          {9, 16, "Virgo"}, {10, 31, "Libra"},
    {11, 23, "Scorpius"},   {11, 30, "Ophiuchus"}, {12, 18, "Sagittarius"},
};

// A state for the theories: the Greenwich meridian, universal time.
State_str theory_state()
{
    State_str state{};
    init_state_values(&state);
    state.latitude = 0;
    state.longitude = 0;
    state.time_zone = 0;
    return state;
}

void set_jd(State_str& state, double jd)
{
    // complete_date_info works on the date just written, so it must come second. The state stays
    // at this instant until the next call.
    jd_to_calender(jd, &state.gmt_date);
    complete_date_info(&state, &state.gmt_date);
}

double julian_date(int year, int month, int day, double hour = 0)
{
    Date_str date{};
    init_date_str(&date, year, month, day, int(hour));
    date.minute = std::int16_t((hour - int(hour)) * 60);
    date.ut_hours = calc_gmt(&date);
    // Divided by 100 to give days, the unit of the steps and searches below.
    return calc_jd(&date) / 100.0;
}

double moon_phase(State_str& state, double jd)
{
    set_jd(state, jd);
    double ra = 0, dec = 0, phase = 0;
    calc_moon_pos_jm(&state, &state.gmt_date, &ra, &dec, &phase);
    return phase;
}

// The Sun's apparent ecliptic longitude (radians) and distance (AU).
std::pair<double, double> sun_place(State_str& state, double jd)
{
    set_jd(state, jd);
    double ra = 0, dec = 0;
    calc_sun_pos(&state, &ra, &dec, nullptr, viewing::on_earth);
    return {state.sun_aux[0], state.sun_aux[1]};
}

double sun_declination(State_str& state, double jd)
{
    set_jd(state, jd);
    double ra = 0, dec = 0;
    calc_sun_pos(&state, &ra, &dec, nullptr, viewing::on_earth);
    return dec;
}

// The signed difference of two fractions of a turn, in -0.5 .. 0.5.
double turn_difference(double a, double b)
{
    // d lies between -1 and 1, so one shift is enough. For a = 0.02 and b = 0.98 it is -0.96,
    // which becomes 0.04: a is just ahead of b across the wrap. Exactly 0.5 becomes -0.5.
    double d = std::fmod(a - b, 1.0);
    if (d < -0.5)
        d += 1;
    if (d >= 0.5)
        d -= 1;
    return d;
}

// The instant in [a, b] where f, negative at a and not at b, reaches 0.
template <typename F>
double crossing(double a, double b, F f)
{
    // Bisection keeps f negative at a and not negative at b, so the crossing stays between them.
    // Thirty halvings bring a quarter of a day, 21600 seconds, down to about 0.00002 seconds.
    for (int k = 0; k < 30; ++k) {
        double middle = (a + b) / 2;
        (f(middle) < 0 ? a : b) = middle;
    }
    return (a + b) / 2;
}

// The phase is sampled four times a day and gains about 0.25 / 29.5 = 0.008 of a turn per step, so
// a step passes at most one quarter. An event exactly at `first` is not found, as it needs a
// negative sample before it.
void moon_phases(State_str& state, double first, double last, std::vector<Sky_event>& events)
{
    constexpr double kStep = 0.25;
    const Sky_event::Kind kinds[4] = {Sky_event::new_moon, Sky_event::first_quarter, Sky_event::full_moon,
                                      Sky_event::last_quarter};
    double before = moon_phase(state, first);
    for (double jd = first + kStep; jd <= last; jd += kStep) {
        double now = moon_phase(state, jd);
        for (int k = 0; k < 4; ++k) {
            double target = k * 0.25;
            // A sample exactly on the target counts here and not again in the next step, where
            // `before` gives 0. Half a turn away the difference jumps from 0.5 to -0.5, the other
            // way round, and gives no event. The last test refuses samples a quarter turn or more
            // apart, some thirty times a normal step.
            if (turn_difference(before, target) < 0 && turn_difference(now, target) >= 0 &&
                std::fabs(turn_difference(now, before)) < 0.25) {
                double at =
                    crossing(jd - kStep, jd, [&](double t) { return turn_difference(moon_phase(state, t), target); });
                events.push_back({kinds[k], at});
            }
        }
        before = now;
    }
}

// The search of moon_phases on the Sun's longitude, where a quarter turn is 90 degrees. The Sun
// moves about 1/365 of a turn a day, so daily steps are fine enough.
void seasons(State_str& state, double first, double last, std::vector<Sky_event>& events)
{
    const Sky_event::Kind kinds[4] = {Sky_event::march_equinox, Sky_event::june_solstice, Sky_event::september_equinox,
                                      Sky_event::december_solstice};
    auto turn = [&](double jd) { return sun_place(state, jd).first / (2 * kPi); };
    double before = turn(first);
    for (double jd = first + 1; jd <= last; jd += 1) {
        double now = turn(jd);
        for (int k = 0; k < 4; ++k) {
            double target = k * 0.25;
            if (turn_difference(before, target) < 0 && turn_difference(now, target) >= 0) {
                double at = crossing(jd - 1, jd, [&](double t) { return turn_difference(turn(t), target); });
                events.push_back({kinds[k], at});
            }
        }
        before = now;
    }
}

struct Calendar_day {
    int year, month, day, hour, minute;
};

// The calendar hour nearest the instant: the theories give the Moon's phases to within half an
// hour or so, the seasons to a few minutes.
Calendar_day calendar_of(double jd)
{
    Date_str date{};
    // Adding half an hour and dropping the minutes rounds to the hour: 14:40 becomes 15:10, then
    // 15:00. The date moves too, 23:40 giving hour 0 of the next day; day and month pages both use
    // this and so agree on the date.
    jd_to_calender(jd + 0.5 / 24, &date);
    return {date.year, date.month, date.day, date.hour, 0};
}

// Text of the page sources: markup characters are escaped.
std::string plain(std::string_view text)
{
    std::string out;
    for (char c : text) {
        if (c == '[' || c == ']' || c == '*' || c == '`' || c == '{' || c == '}' || c == '\\')
            out += '\\';
        out += c;
    }
    return out;
}

std::string day_title(int month, int day)
{
    return std::to_string(day) + " " + kMonthNames[month - 1];
}

std::string ordinal(int day)
{
    const char* suffix = (day % 10 == 1 && day != 11)   ? "st"
                         : (day % 10 == 2 && day != 12) ? "nd"
                         : (day % 10 == 3 && day != 13) ? "rd"
                                                        : "th";
    return std::to_string(day) + suffix;
}

std::string clock_text(const Calendar_day& at)
{
    char text[24];
    std::snprintf(text, sizeof text, "about %02d:00 UT", at.hour);
    return text;
}

struct Anniversary {
    int month, day;
    int year;  // negative before the Christian era
    std::string text;
};

struct Shower {
    std::string name;
    int first_month, first_day, peak_month, peak_day, last_month, last_day;
    std::string rate, parent;
};

// Month and day may be written even when the result is false. The month is checked before it
// indexes kMonthDays; 02-29 passes, 02-30 does not, and text after the day is not looked at.
bool read_month_day(const std::string& text, int* month, int* day)
{
    return std::sscanf(text.c_str(), "%d-%d", month, day) == 2 && *month >= 1 && *month <= 12 && *day >= 1 &&
           *day <= kMonthDays[*month - 1];
}

// Empty lines are kept so that the readers' counts match the source's line numbers. A carriage
// return at the end is cut, so Windows line ends read the same.
std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::vector<Anniversary> read_anniversaries(const std::string& text, std::vector<Help_error>& errors)
{
    std::vector<Anniversary> found;
    int number = 0;
    for (const std::string& line : lines_of(text)) {
        ++number;
        if (line.empty() || line[0] == '%')
            continue;
        Anniversary a{};
        int used = 0;
        // %n stores the number of characters read and is not counted in the result, so 3 means a
        // date and a year, and the rest of the line starts right after the year.
        bool good = std::sscanf(line.c_str(), "%d-%d %d%n", &a.month, &a.day, &a.year, &used) == 3 && a.month >= 1 &&
                    a.month <= 12 && a.day >= 1 && a.day <= kMonthDays[a.month - 1];
        std::string rest = good ? line.substr(size_t(used)) : std::string();
        // In "05-20 44 BC a comet" the rest is " BC a comet": the year becomes -44, and dropping
        // three characters leaves the text behind its space.
        if (rest.rfind(" BC ", 0) == 0) {
            a.year = -a.year;
            rest = rest.substr(3);
        }
        size_t start = rest.find_first_not_of(' ');
        if (!good || start == std::string::npos) {
            errors.push_back({{"anniversaries", number}, "an anniversary is: MM-DD YEAR [BC] text"});
            continue;
        }
        a.text = rest.substr(start);
        found.push_back(a);
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const Anniversary& x, const Anniversary& y) { return x.year < y.year; });
    return found;
}

std::vector<Shower> read_showers(const std::string& text, std::vector<Help_error>& errors)
{
    std::vector<Shower> found;
    int number = 0;
    for (const std::string& line : lines_of(text)) {
        ++number;
        if (line.empty() || line[0] == '%')
            continue;
        std::vector<std::string> fields;
        std::istringstream in(line);
        // getline gives no field after a final bar, so an empty parent leaves five fields and the
        // line is refused; an empty rate between bars still counts.
        for (std::string field; std::getline(in, field, '|');)
            fields.push_back(field);
        Shower s;
        // The size is tested first because the fields are indexed next. The numbers in `s` start
        // unset and are used only if the three dates were read.
        bool good = fields.size() == 6 && read_month_day(fields[1], &s.first_month, &s.first_day) &&
                    read_month_day(fields[2], &s.peak_month, &s.peak_day) &&
                    read_month_day(fields[3], &s.last_month, &s.last_day);
        if (!good) {
            errors.push_back({{"showers", number}, "a shower is: name|first MM-DD|peak MM-DD|last MM-DD|rate|parent"});
            continue;
        }
        s.name = fields[0];
        s.rate = fields[4];
        s.parent = fields[5];
        found.push_back(s);
    }
    return found;
}

int day_of_year(int month, int day)
{
    int count = day;
    for (int m = 1; m < month; ++m)
        count += m == 2 ? 28 : kMonthDays[m - 1];
    return count;
}

bool within(int month, int day, int first_month, int first_day, int last_month, int last_day)
{
    // When a > b the period crosses the new year. For 28 December to 12 January, a = 1228 and b =
    // 112: 5 January (105) is inside by d <= b, while 1 December (1201) meets neither test.
    int d = month * 100 + day, a = first_month * 100 + first_day, b = last_month * 100 + last_day;
    return a <= b ? (d >= a && d <= b) : (d >= a || d <= b);
}

const char* sun_constellation(int month, int day)
{
    // Starting from the last entry serves the days before the first: 10 January is 110, below 120,
    // so it stays Sagittarius.
    const char* here = kSunEntries[std::size(kSunEntries) - 1].constellation;
    for (const Sun_entry& entry : kSunEntries)
        if (month * 100 + day >= entry.month * 100 + entry.day)
            here = entry.constellation;
    return here;
}

// Hours from sunrise to sunset at a latitude for the Sun's declination (the Sun's upper edge on
// the horizon, refraction included); 0 or 24 when it does not rise or does not set.
double day_hours(double latitude_deg, double declination)
{
    const double phi = latitude_deg * kDegree;
    // The cosine of the hour angle at which the Sun's centre is 0.8333 degrees below the horizon.
    // With latitude and declination 0 it is about -0.0145, or 90.83 degrees, giving 2 * 90.83 / 15
    // = 12.11 hours.
    const double cos_h =
        (std::sin(-0.8333 * kDegree) - std::sin(phi) * std::sin(declination)) / (std::cos(phi) * std::cos(declination));
    // acos has no value outside -1 .. 1, so the days without sunrise or sunset are taken out
    // first.
    if (cos_h >= 1)
        return 0;
    if (cos_h <= -1)
        return 24;
    return 2 * std::acos(cos_h) / kDegree / 15;
}

std::string day_length_text(double latitude_deg, double declination)
{
    double hours = day_hours(latitude_deg, declination);
    if (hours <= 0)
        return "the Sun does not rise";
    if (hours >= 24)
        return "the Sun does not set";
    // Rounded before the split: 12.9999 hours gives 780 minutes and "13 h 0 min", not 12 h 60 min.
    int minutes = int(std::lround(hours * 60));
    return std::to_string(minutes / 60) + " h " + std::to_string(minutes % 60) + " min of daylight";
}

std::string event_text(const Sky_event& event, const Calendar_day& at)
{
    switch (event.kind) {
    case Sky_event::new_moon: return "new moon at " + clock_text(at);
    case Sky_event::first_quarter: return "the Moon at first quarter at " + clock_text(at);
    case Sky_event::full_moon: return "full moon at " + clock_text(at);
    case Sky_event::last_quarter: return "the Moon at last quarter at " + clock_text(at);
    case Sky_event::march_equinox:
        return "the March equinox at " + clock_text(at) + ": spring begins in the north, autumn in the south";
    case Sky_event::june_solstice:
        return "the June solstice at " + clock_text(at) + ": the longest day in the north, the shortest in the south";
    case Sky_event::september_equinox:
        return "the September equinox at " + clock_text(at) + ": autumn begins in the north, spring in the south";
    case Sky_event::december_solstice:
        return "the December solstice at " + clock_text(at) +
               ": the shortest day in the north, the longest in the south";
    }
    return {};
}

const char* short_event(Sky_event::Kind kind)
{
    switch (kind) {
    case Sky_event::new_moon: return "new moon";
    case Sky_event::first_quarter: return "first quarter";
    case Sky_event::full_moon: return "full moon";
    case Sky_event::last_quarter: return "last quarter";
    case Sky_event::march_equinox:
    case Sky_event::september_equinox: return "equinox";
    case Sky_event::june_solstice:
    case Sky_event::december_solstice: return "solstice";
    }
    return "";
}

std::string year_text(int year)
{
    return year < 0 ? std::to_string(-year) + " BC" : std::to_string(year);
}

struct Day {
    int month, day;
};

// The days in calendar order, 29 February between 28 February and 1 March.
std::vector<Day> calendar_days()
{
    std::vector<Day> days;
    for (int month = 1; month <= 12; ++month)
        for (int day = 1; day <= kMonthDays[month - 1]; ++day)
            days.push_back({month, day});
    return days;
}

void write_day(std::ostringstream& out, const Day& day, const Day& before, const Day& after,
               const std::vector<Anniversary>& anniversaries, const std::vector<Shower>& showers,
               const std::vector<Sky_event>& events, State_str& state)
{
    out << "@page " << DayPage(day.month, day.day) << " " << day_title(day.month, day.day) << "\n";
    out << "# " << day_title(day.month, day.day) << "\n";
    bool any = false;
    for (const Anniversary& a : anniversaries) {
        if (a.month != day.month || a.day != day.day)
            continue;
        if (!any)
            out << "## On this day\n";
        any = true;
        out << "- " << year_text(a.year) << ": " << plain(a.text) << "\n";
    }
    if (any)
        out << "\n";

    // The Sun's figures come from one sample year. 29 February exists only in a leap year, hence
    // 2028; other days use 2027, a common year.
    const int reference_year = (day.month == 2 && day.day == 29) ? 2028 : 2027;
    const double declination = sun_declination(state, julian_date(reference_year, day.month, day.day, 12));
    char where[200];
    std::snprintf(where, sizeof where, "The Sun stands in %s, %.0f° %s of the celestial equator.",
                  sun_constellation(day.month, day.day), std::fabs(declination / kDegree),
                  declination < 0 ? "south" : "north");
    out << "## The sky\n"
        << where << " At 50° north there are " << day_length_text(50, declination) << ", at 35° south "
        << day_length_text(-35, declination) << ".\n\n";
    for (const Shower& s : showers) {
        if (!within(day.month, day.day, s.first_month, s.first_day, s.last_month, s.last_day))
            continue;
        if (s.peak_month == day.month && s.peak_day == day.day)
            out << "- The **" << plain(s.name) << "** are at their peak, with up to " << plain(s.rate)
                << " meteors an hour under a dark sky; they come from " << plain(s.parent) << ".\n";
        else
            out << "- The " << plain(s.name) << " are active; they peak on " << day_title(s.peak_month, s.peak_day)
                << ".\n";
    }
    // Holds pointers into `events`, which outlives the list. As the events are in time order, the
    // lines come out by year.
    std::vector<std::pair<Calendar_day, const Sky_event*>> today;
    for (const Sky_event& e : events) {
        Calendar_day at = calendar_of(e.jd);
        if (at.month == day.month && at.day == day.day)
            today.push_back({at, &e});
    }
    if (!today.empty()) {
        out << "\n## On this date in the years ahead\n";
        for (const auto& [at, e] : today)
            out << "- " << at.year << ": " << event_text(*e, at) << "\n";
    }
    out << "\nThe day before: [" << day_title(before.month, before.day) << "](" << DayPage(before.month, before.day)
        << "); the day after: [" << day_title(after.month, after.day) << "](" << DayPage(after.month, after.day)
        << "). The month: [" << kMonthNames[day.month - 1] << "](" << kMonthPages[day.month - 1] << ").\n\n";
}

std::map<int, std::string> month_texts(const std::string& text, std::vector<Help_error>& errors)
{
    std::map<int, std::string> texts;
    int current = 0, number = 0;
    for (const std::string& line : lines_of(text)) {
        ++number;
        int month = 0;
        if (line.rfind("@month", 0) == 0) {
            if (std::sscanf(line.c_str(), "@month %d", &month) != 1 || month < 1 || month > 12)
                errors.push_back({{"months", number}, "a month begins with: @month N"});
            // A heading without a number leaves 0 here, so its lines are skipped. Those under a
            // number like 13 are kept in the map, but AlmanacPages asks only for 1 to 12.
            current = month;
            continue;
        }
        if (current)
            texts[current] += line + "\n";
    }
    return texts;
}

// The authored text goes out as it is, markup included, while shower names and rates pass through
// plain. A shower is listed in the month of its peak alone.
void write_month(std::ostringstream& out, int month, const std::string& text, const std::vector<Shower>& showers,
                 const std::vector<Sky_event>& events, int first_year, int last_year)
{
    out << "@page " << kMonthPages[month - 1] << " " << kMonthNames[month - 1] << "\n";
    out << "# " << kMonthNames[month - 1] << "\n" << text << "\n";
    bool any_shower = false;
    for (const Shower& s : showers) {
        if (s.peak_month != month)
            continue;
        if (!any_shower)
            out << "## Meteor showers\n";
        any_shower = true;
        out << "- The " << plain(s.name) << ", at their peak on [" << day_title(s.peak_month, s.peak_day) << "]("
            << DayPage(s.peak_month, s.peak_day) << "), with up to " << plain(s.rate) << " meteors an hour.\n";
    }
    out << "\n## The Moon and the seasons, " << first_year << " to " << last_year << "\n";
    for (int year = first_year; year <= last_year; ++year) {
        std::string line;
        for (const Sky_event& e : events) {
            Calendar_day at = calendar_of(e.jd);
            // Compared after rounding: an event in the last half hour of a month is listed under
            // the next, as on the day pages.
            if (at.year != year || at.month != month)
                continue;
            line += std::string(line.empty() ? "" : ", ") + short_event(e.kind) + " on the " + ordinal(at.day);
        }
        if (!line.empty())
            out << "- " << year << ": " << line << "\n";
    }
    out << "\nThe day's page gives each to the nearest hour of universal time. The first day of the month: ["
        << day_title(month, 1) << "](" << DayPage(month, 1) << ").\n\n";
}

// The year's meteor showers, in the order of their peaks.
void write_showers(std::ostringstream& out, std::vector<Shower> showers)
{
    std::sort(showers.begin(), showers.end(), [](const Shower& a, const Shower& b) {
        return a.peak_month * 100 + a.peak_day < b.peak_month * 100 + b.peak_day;
    });
    out << "@page " << kShowersPage << " The meteor showers\n# The meteor showers\n";
    out << "A [meteor shower](pop 741) comes on the same nights each year, when the Earth crosses the dust a comet has "
           "left along its orbit. The rates are the most meteors an hour a watcher could see under a dark sky with the "
           "shower's [radiant](pop 742) overhead: fewer in practice, and far fewer with the Moon up.\n\n";
    for (const Shower& s : showers)
        out << "- The **" << plain(s.name) << "**: from " << day_title(s.first_month, s.first_day) << " to "
            << day_title(s.last_month, s.last_day) << ", at their peak on [" << day_title(s.peak_month, s.peak_day)
            << "](" << DayPage(s.peak_month, s.peak_day) << "), up to " << plain(s.rate) << " an hour; from "
            << plain(s.parent) << ".\n";
    out << "\nSee also [comets and meteors](249).\n\n";
}

}  // namespace

int DayPage(int month, int day)
{
    // Must come before the sum, which would give 29 February 1060, the page of 1 March.
    if (month == 2 && day == 29)
        return kLeapDayPage;
    return kFirstDayPage + day_of_year(month, day);
}

std::vector<Sky_event> SkyEvents(int first_year, int last_year)
{
    State_str state = theory_state();
    // Ending at 1 January of the following year covers the last year in full. If last_year is
    // below first_year, the search loops do not run and the result is empty.
    const double first = julian_date(first_year, 1, 1), last = julian_date(last_year + 1, 1, 1);
    std::vector<Sky_event> events;
    moon_phases(state, first, last, events);
    seasons(state, first, last, events);
    // The seasons were appended after the Moon's phases; the sort merges them into the time order
    // that the page writers count on.
    std::sort(events.begin(), events.end(), [](const Sky_event& a, const Sky_event& b) { return a.jd < b.jd; });
    return events;
}

std::string AlmanacPages(const Almanac_sources& sources, std::vector<Help_error>& errors)
{
    const std::vector<Anniversary> anniversaries = read_anniversaries(sources.anniversaries, errors);
    const std::vector<Shower> showers = read_showers(sources.showers, errors);
    const std::map<int, std::string> months = month_texts(sources.months, errors);
    const std::vector<Sky_event> events = SkyEvents(sources.first_year, sources.last_year);
    State_str state = theory_state();
    std::ostringstream out;
    out << "% Made by helpc almanac from the anniversaries, the meteor showers and the months.\n\n";
    const std::vector<Day> days = calendar_days();
    for (size_t k = 0; k < days.size(); ++k) {
        // Adding the size before subtracting 1 keeps the unsigned index from wrapping: k = 0 gives
        // 365, 31 December. Likewise 31 December is followed by index 0, 1 January.
        const Day& before = days[(k + days.size() - 1) % days.size()];
        const Day& after = days[(k + 1) % days.size()];
        write_day(out, days[k], before, after, anniversaries, showers, events, state);
    }
    for (int month = 1; month <= 12; ++month) {
        auto text = months.find(month);
        if (text == months.end())
            errors.push_back({{"months", 0}, std::string("no text for ") + kMonthNames[month - 1]});
        write_month(out, month, text == months.end() ? std::string() : text->second, showers, events,
                    sources.first_year, sources.last_year);
    }
    write_showers(out, showers);
    return out.str();
}
