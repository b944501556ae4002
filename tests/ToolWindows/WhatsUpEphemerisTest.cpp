// The what's-up window and the ephemeris from the program's dialogs: the planets above the
// horizon and their rise and set, the next meteor shower, the rise and set of a constellation's
// centre against ERFA, the report's rows against ERFA, the refusals of the ephemeris fields and
// its file written anew only when the whole table is.
#include "AlmanacWindows.h"
#include "PrintFixture.h"

#include "Astronomy/AngleText.h"
#include "Astronomy/Frames.h"
#include "Astronomy/ErfaReference.h"
#include "Astronomy/RiseSet.h"
#include "Catalogues/OrbitRecord.h"
#include "MacSrc/GRAPHICS.h"
#include "Support/PdfProbe.h"
#include "Support/ScopedGlobal.h"
#include "ToolWindows/EPHEM.h"
#include "ToolWindows/WUWIN.h"
#include "WindowSystem/GUIMISCX_LISTS.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "Toolbox/QuickDraw.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

namespace {

constexpr double kArcmin = ERFA_DD2R / 60;
// A body's table: the title, a blank line, three heading lines and a blank line, then the rows.
constexpr size_t kFirstRow = 6;

Orbit_str* planet(int id)
{
    return static_cast<Orbit_str*>(find_node_by_id(Vt_lists[kPlanetsSlot]->next, id));
}

std::string clock(double ut_hours, double zone)
{
    char text[Angle_text_size];
    decimal_time_to_hhmm(ut_hours, text, nullptr, 24, zone);
    return text;
}

std::vector<std::string> lines_of(const std::string& text, char end)
{
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line, end))
        lines.push_back(line);
    return lines;
}

class WhatsUp : public AlmanacWindows {
protected:
    void SetUp() override
    {
        AlmanacWindows::SetUp();
        put_program_file("data3/meteor/meteors.dat", "Quadrantids, 4 January\nLyrids, 22 April\neta Aquariids\n"
                                                     "delta Aquariids\nPerseids\nOrionids\nTaurids\nLeonids\n"
                                                     "Geminids, 14 December\nUrsids, 22 December\n");
        ASSERT_EQ(open_windowX(State, win::whats_up, 1, 2, nullptr), 1);
    }
};

// 2024-03-10 21:00 UT at 51.5 N on the Greenwich meridian: the planets ERFA puts above the
// horizon carry the mark, the others not, and each shows the engine's rise and set of its
// place for that date in local time (zone 5 h west: rise 11.5 h UT reads 6:30).
TEST_F(WhatsUp, MarksThePlanetsAboveTheHorizonWithTheirRiseAndSet)
{
    at(51.5, 0, 5);
    update_ss_objects(State, viewing::on_earth);
    build_wu_window(State, win::whats_up);
    const double tt = erfa_ref::tt_of(jd(), 69.2);
    struct Body {
        int id, erfa;
        const char* name;
    };
    for (const Body& b : {Body{101, 1, "Mercury"}, Body{102, 2, "Venus"}, Body{104, 4, "Mars"}, Body{105, 5, "Jupiter"},
                          Body{106, 6, "Saturn"}, Body{107, 7, "Uranus"}, Body{108, 8, "Neptune"}}) {
        const std::string line = text_of(win::whats_up, short(b.id - 93));
        const double alt = erfa_ref::altitude(jd(), state_.latitude, 0, erfa_ref::planet(tt, b.erfa));
        ASSERT_GT(std::fabs(alt), 0.5 * ERFA_DD2R) << b.name << ": too near the horizon to tell";
        EXPECT_EQ(line.rfind(alt > 0 ? "*" : " ", 0), 0u) << line;
        EXPECT_NE(line.find(b.name), std::string::npos) << line;
        Orbit_str* body = planet(b.id);
        double rise = 0, set = 0, rise_az = 0, set_az = 0;
        calc_rise_set(State, body->ra, body->dec, &rise, &set, &rise_az, &set_az);
        ASSERT_GT(rise, -1000) << b.name;
        ASSERT_LT(rise, 1000) << b.name;
        EXPECT_NE(line.find(clock(rise, 5)), std::string::npos) << line << " rise " << clock(rise, 5);
        EXPECT_NE(line.find(clock(set, 5)), std::string::npos) << line << " set " << clock(set, 5);
    }
    EXPECT_EQ(clock(11.5, 5), "6:30");
    EXPECT_EQ(text_of(win::whats_up, kWuSun).rfind(" Sun", 0), 0u) << "the Sun has set at 21 h UT";
}

// London just after sunset on the eve of the March equinox: the Sun's declination and altitude
// both lie between -1 and 0 degrees and keep their minus sign, rounded to the minute from ERFA's
// (measured: 0.17 and 0.02 arcminutes off).
TEST_F(WhatsUp, TheSunJustBelowTheHorizonAndTheEquatorKeepsItsMinusSigns)
{
    at(51.5, 0, 0);
    ut(2024, 3, 19, 18, 10);
    update_ss_objects(State, viewing::on_earth);
    build_wu_window(State, win::whats_up);
    const std::string line = text_of(win::whats_up, kWuSun);
    const double tt = erfa_ref::tt_of(jd(), 69.2);
    const erfa_ref::Place sun = erfa_ref::sun(tt);
    const double alt_deg = erfa_ref::altitude(jd(), state_.latitude, 0, sun) / ERFA_DD2R;
    const double dec_deg = sun.dec / ERFA_DD2R;
    ASSERT_LT(alt_deg, -0.1);
    ASSERT_GT(alt_deg, -0.9);
    ASSERT_LT(dec_deg, -0.1);
    ASSERT_GT(dec_deg, -0.9);
    int dec_m = -1, alt_m = -1;
    // The name and the right ascension's hours and minutes come first.
    ASSERT_EQ(std::sscanf(line.c_str(), "%*s %*s %*s -0\xA1%d' -0\xA1%d'", &dec_m, &alt_m), 2) << line;
    // Refraction aside: the engine's altitude is geometric, as ERFA's here.
    EXPECT_NEAR(dec_m, -dec_deg * 60, 0.6) << line;
    EXPECT_NEAR(alt_m, -alt_deg * 60, 0.6) << line;
}

// The Moon's line gives its age in the month, not its lit fraction: ERFA's elongation of the
// Moon from the Sun over a full turn (measured: 0.0011 off with the rounding), five days after
// the new Moon of 2024-03-10 0.19 of the month while 31 % of its disc is lit.
TEST_F(WhatsUp, TheMoonsLineGivesItsAgeInTheMonth)
{
    ut(2024, 3, 15, 9);
    update_ss_objects(State, viewing::on_earth);
    build_wu_window(State, win::whats_up);
    const std::string line = text_of(win::whats_up, kWuMoon);
    const size_t at = line.find("age ");
    ASSERT_NE(at, std::string::npos) << line;
    const double age = std::atof(line.c_str() + at + 4);
    const double tt = erfa_ref::tt_of(jd(), 69.2);
    double sun[3], moon[3], sun_lon = 0, moon_lon = 0, lat = 0;
    eraS2c(erfa_ref::sun(tt).ra, erfa_ref::sun(tt).dec, sun);
    erfa_ref::moon_vector(tt, moon);
    erfa_ref::ecliptic_of_date(tt, sun, &sun_lon, &lat);
    erfa_ref::ecliptic_of_date(tt, moon, &moon_lon, &lat);
    EXPECT_NEAR(age, eraAnp(moon_lon - sun_lon) / ERFA_D2PI, 0.006) << line;
    EXPECT_NE(line.find("of the month"), std::string::npos) << line;
}

TEST_F(WhatsUp, TheNextMeteorShowerIsTheFirstWhosePeakHasNotEnded)
{
    struct Case {
        double day_number;
        int row;
    };
    for (const Case& c : {Case{0.5, 0}, Case{5.0, 0}, Case{5.0001, 1}, Case{113.0, 1}, Case{113.001, 2}, Case{357.0, 9},
                          Case{357.2, 0}, Case{365.9, 0}})
        EXPECT_EQ(next_meteor_shower(c.day_number), c.row) << c.day_number;

    ut(2024, 12, 23, 0, 30);  // day number 358.02 of a leap year
    build_wu_window(State, win::whats_up);
    EXPECT_EQ(state_.meteor_shower, 0);
    EXPECT_EQ(text_of(win::whats_up, kWuMeteorLine), "Quadrantids, 4 January");
    ut(2023, 4, 21, 12);
    build_wu_window(State, win::whats_up);
    EXPECT_EQ(state_.meteor_shower, 1);
    EXPECT_EQ(text_of(win::whats_up, kWuMeteorLine), "Lyrids, 22 April");
}

// Each shower's day is the one on which ERFA's Sun reaches the solar longitude (J2000) of its
// maximum in the International Meteor Organization's calendar: within half a day of it in every
// year from 2020 to 2031 (measured: 10 hours at most, the leap years' swing), and its day
// number is the end of that day in a common year.
TEST(MeteorShowers, ThePeaksAreTheMeteorOrganizationsMaxima)
{
    constexpr double kImoLongitude[Meteor_count] = {283.15, 32.32, 45.5, 127, 140.0, 208, 230, 235.27, 262.2, 270.7};
    auto sun_longitude = [](double tt) {
        double pvh[2][3], pvb[2][3];
        erfa_ref::earth(tt, pvh, pvb);
        double ecliptic[3][3], v[3];
        eraIr(ecliptic);
        eraRx(eraObl80(ERFA_DJ00, 0), ecliptic);
        eraRxp(ecliptic, pvh[0], v);
        return eraAnp(std::atan2(-v[1], -v[0]));
    };
    for (int row = 0; row < Meteor_count; ++row) {
        const Meteor_date_str& peak = Meteor_dates[row];
        double jd0 = 0, jd1 = 0;
        eraCal2jd(2023, peak.month, peak.day, &jd0, &jd1);
        const double doy = jd0 + jd1 - 2459945.5;  // from 2023 January 1, a common year
        EXPECT_EQ(peak.day_number, doy + 2) << row;
        for (int year = 2020; year <= 2031; ++year) {
            eraCal2jd(year, peak.month, peak.day, &jd0, &jd1);
            const double day_start = jd0 + jd1;
            double lo = day_start - 3, hi = day_start + 3;
            const double target = kImoLongitude[row] * ERFA_DD2R;
            for (int k = 0; k < 50; ++k) {
                const double mid = (lo + hi) / 2;
                (eraAnpm(sun_longitude(erfa_ref::tt_of(mid, 69.2)) - target) < 0 ? lo : hi) = mid;
            }
            EXPECT_GT(lo, day_start - 0.5) << row << " " << year;
            EXPECT_LT(lo, day_start + 1.5) << row << " " << year;
        }
    }
}

TEST_F(WhatsUp, ABodyNoListHoldsGivesNoLine)
{
    EXPECT_EQ(get_planet_wu_data(State, 777), nullptr);
    char* line = get_planet_wu_data(State, 104);
    ASSERT_NE(line, nullptr);
    EXPECT_NE(std::string(line).find("Mars"), std::string::npos);
    free_X(line);
}

// The constellation names of a test's own (the list in slot 14 and the list view made from it)
// and the message-table lines of the rise and set texts.
class ConstellationRiseSet : public WhatsUp {
protected:
    struct Constellation {
        const char* name;
        double ra_deg, dec_deg;  // the centre
    };
    static constexpr Constellation kConstellations[] = {{"Orion", 85, 3},      {"Scorpius", 253, -27},
                                                        {"Ursa Minor", 225, 77}, {"Crux", 187, -60},
                                                        {"Cassiopeia", 15, 62}};

    void SetUp() override
    {
        WhatsUp::SetUp();
        LoadColorTables();
        ASSERT_NE(gSysColors, nullptr);
        for (const auto& [line, text] : std::map<int, const char*>{
                 {13, "Azimuth"}, {28, "Rise"}, {29, "Set"}, {32, "Does not rise"}, {33, "Does not set"},
                 {132, "Please choose an object first."}, {144, "Constellations"}})
            Mess[line] = const_cast<char*>(text);
        for (int k = 0; k < int(std::size(kConstellations)); ++k) {
            const Constellation& c = kConstellations[k];
            std::int32_t x = 0, y = 0, z = 0;
            sphere_to_rect(c.ra_deg * ERFA_DD2R, c.dec_deg * ERFA_DD2R, Sphere_radius, &x, &y, &z);
            names_.records[k] = Sky_text_str{k + 1, 0, std::int16_t(x), std::int16_t(y), std::int16_t(z),
                                             const_cast<char*>(c.name)};  // identifier 0 ends the list
        }
        names_node_.type = 5;
        names_node_.data = &names_;
        Vt_lists[kConstNamesSlot] = &names_node_;
        create_lv_listX(kConstNamesSlot, 0, 0);
    }
    void TearDown() override
    {
        free_lv_listX(0, 0, 0);
        Vt_lists[kConstNamesSlot] = nullptr;
        for (int line : {13, 28, 29, 32, 33, 132, 144})
            Mess[line] = nullptr;
        DisposeCTable(gSysColors);
        DisposeCTable(gOffColors);
        gSysColors = gOffColors = nullptr;
        WhatsUp::TearDown();
    }

    // The minutes of the local clock time in a line "Rise: 6:30,  Azimuth: ...".
    static int clock_minutes(const std::string& line)
    {
        int hours = -1, minutes = -1;
        const size_t colon = line.find(": ");
        if (colon == std::string::npos || std::sscanf(line.c_str() + colon + 2, "%d:%d", &hours, &minutes) != 2)
            return -1;
        return hours * 60 + minutes;
    }
    // ERFA's rise and set (local minutes of the state's UT day) of a fixed place of date, the
    // horizon lowered by 34' of refraction; -1 for an event the day does not have.
    std::pair<int, int> erfa_rise_set(double ra_deg, double dec_deg) const
    {
        const erfa_ref::Place place{ra_deg * ERFA_DD2R, dec_deg * ERFA_DD2R, 0};
        const double day_start = std::floor(jd() - 0.5) + 0.5, lowered = 34.0 / 60 * ERFA_DD2R;
        const auto height = [&](double ut) {
            return erfa_ref::altitude(ut, state_.latitude, -state_.longitude, place) + lowered;
        };
        int events[2] = {-1, -1};  // rise, set
        const double step = 1.0 / 1440;
        for (double ut = day_start; ut < day_start + 1; ut += step) {
            const bool rising = height(ut) <= 0 && height(ut + step) > 0,
                       setting = height(ut) > 0 && height(ut + step) <= 0;
            if (!rising && !setting)
                continue;
            double lo = ut, hi = ut + step;
            for (int k = 0; k < 30; ++k)
                ((height((lo + hi) / 2) > 0) == rising ? hi : lo) = (lo + hi) / 2;
            const double local_hours = std::fmod((lo - day_start) * 24 - state_.time_zone + 48, 24);
            events[rising ? 0 : 1] = int(std::lround(local_hours * 60)) % 1440;
        }
        return {events[0], events[1]};
    }
    static std::string title_of(long n)
    {
        Str255 title{};
        GetWTitle(Windows[n]->window, title);
        return std::string(reinterpret_cast<const char*>(title + 1), title[0]);
    }
    // Dark pixels of window 26 in a band of rows of its text box.
    static int ink_in_rows(int top, int bottom)
    {
        SetPort(GetDialogPort(Windows[win::constellation_rise_set]->dialog));
        int ink = 0;
        for (int y = top; y <= bottom; ++y)
            for (int x = 20; x < 180; ++x) {
                RGBColor c{};
                GetCPixel(short(x), short(y), &c);
                ink += c.red + c.green + c.blue < 3 * 0x8000;
            }
        return ink;
    }

    Sky_text_buff names_{};
    dNode names_node_{};
};

// The constellation's centre rises and sets when ERFA's place of it crosses the horizon (34'
// of refraction), to the minute of the text; a centre that stays up or below says so in words
// on the second line alone.  At London, Cape Town, Quito and Sydney on 2024-03-10.
TEST_F(ConstellationRiseSet, TheCentreRisesAndSetsWhenErfaSays)
{
    struct Case {
        const char* name;
        double latitude, east_longitude, zone;
        const char* words;  // for a centre that never crosses the horizon
    };
    for (const Case& c : {Case{"Orion", 51.5, 0, 0, nullptr}, Case{"Scorpius", -33.92, 18.42, -2, nullptr},
                          Case{"Cassiopeia", -0.18, -78.47, 5, nullptr}, Case{"Ursa Minor", 51.5, 0, 0, "Does not set"},
                          Case{"Crux", 51.5, 0, 0, "Does not rise"}, Case{"Crux", -33.87, 151.21, -10, "Does not set"}}) {
        SCOPED_TRACE(std::string(c.name) + " at latitude " + std::to_string(c.latitude));
        at(c.latitude, c.east_longitude, c.zone);
        ut(2024, 3, 10, 12);
        char first[256], second[256];
        const long rises_and_sets = constellation_rise_set_lines(State, c.name, first, second);
        if (c.words) {
            EXPECT_EQ(rises_and_sets, 0);
            EXPECT_EQ(std::string(first), c.words);
        } else {
            ASSERT_EQ(rises_and_sets, 1) << first;
            double ra = 0, dec = 0;
            for (const Constellation& k : kConstellations)
                if (std::string(k.name) == c.name)
                    ra = k.ra_deg, dec = k.dec_deg;
            const auto [rise, set] = erfa_rise_set(ra, dec);
            ASSERT_GE(rise, 0);
            ASSERT_GE(set, 0);
            // The text shows whole minutes: within one of ERFA's instant.
            EXPECT_NEAR(clock_minutes(first), rise, 1) << first;
            EXPECT_NEAR(clock_minutes(second), set, 1) << second;
        }
        EXPECT_EQ(const_rise_set(State, 0, const_cast<char*>(c.name), 0), 1);
        ASSERT_TRUE(win_open(win::constellation_rise_set));
        EXPECT_EQ(title_of(win::constellation_rise_set), c.name);
        EXPECT_EQ(ink_in_rows(8, 20) > 20, c.words == nullptr) << "the first line";
        EXPECT_GT(ink_in_rows(30, 42), 20) << "the second line";
        close_windowX(State, win::constellation_rise_set, 1);
    }
}

// Item 111 of the host's what's-up handler offers the constellation names; the one picked
// opens its rise and set, and the window's OK closes it.  A name of two characters or fewer,
// or one the names do not hold, is refused with a message and opens nothing.
TEST_F(ConstellationRiseSet, TheWhatsUpButtonListsTheConstellationsForTheirRiseAndSet)
{
    click(win::whats_up, kWuConstellations);
    ASSERT_TRUE(win_open(win::list));
    EXPECT_EQ(title_of(win::list), "Constellations");
    EXPECT_EQ(size_lv_listX(0), 5);
    click(win::list, 1);
    ASSERT_TRUE(win_open(win::constellation_rise_set));
    EXPECT_EQ(title_of(win::constellation_rise_set), "Orion");
    click(win::constellation_rise_set, 1);
    EXPECT_FALSE(win_open(win::constellation_rise_set));

    for (const char* name : {"Or", "", "Andromeda"}) {
        gProbe = Box_probe{};
        EXPECT_EQ(const_rise_set(State, 0, const_cast<char*>(name), 0), 0) << name;
        EXPECT_EQ(gProbe.text, "Please choose an object first.") << name;
        EXPECT_FALSE(win_open(win::constellation_rise_set)) << name;
    }
}

class Ephemeris : public AlmanacWindows {
protected:
    void SetUp() override
    {
        AlmanacWindows::SetUp();
        ASSERT_EQ(open_windowX(State, win::ephemeris, 1, 2, nullptr), 1);
        std::snprintf(Ephem_object, sizeof Ephem_object, "Mars");
    }
    void fields(const char* start_month, const char* start_year, const char* step, const char* end_month,
                const char* end_year)
    {
        set_text(win::ephemeris, kEphemStartMonth, start_month);
        set_text(win::ephemeris, kEphemStartYear, start_year);
        set_text(win::ephemeris, kEphemStep, step);
        set_text(win::ephemeris, kEphemEndMonth, end_month);
        set_text(win::ephemeris, kEphemEndYear, end_year);
    }
    // The table written to a file of the user folder, as its text.
    std::string table(long* result)
    {
        const long file = openfileX(":table.txt", 0x605, nullptr, FourCC("TEXT"));
        EXPECT_GE(file, 0);
        *result = dump_ephemeris(file);
        closeX(file);
        return user_file("table.txt");
    }
};

// Mars every 3 days through March 2024: dates at 0 h UT, right ascension and declination within
// half a minute, their rounding, of ERFA's apparent place (measured: 0.45 minutes of time and
// 0.52 arcminutes at most); the title and heading lines once, written as UTF-8 text with LF line
// ends (the degree sign is U+00B0).
TEST_F(Ephemeris, MarsRowsFollowErfa)
{
    fields("3", "2024", "3", "march", "2024");
    long result = 0;
    const std::string text = table(&result);
    ASSERT_EQ(result, 1);
    EXPECT_EQ(text.find('\r'), std::string::npos);
    const std::vector<std::string> lines = lines_of(text, '\n');
    ASSERT_EQ(lines.size(), kFirstRow + 11u) << text;  // days 1..31 by 3
    EXPECT_NE(lines[0].find("Mars"), std::string::npos);
    for (int row = 0; row < 11; ++row) {
        const std::string& line = lines[kFirstRow + size_t(row)];
        const int day = 1 + 3 * row;
        int d = 0, year = 0, ra_h = 0, ra_m = 0, dec_d = 0, dec_m = 0;
        ASSERT_EQ(
            std::sscanf(line.c_str(), "Mar. %d, %d : %dh %dm %d\xC2\xB0%d'", &d, &year, &ra_h, &ra_m, &dec_d, &dec_m),
            6)
            << line;
        EXPECT_EQ(d, day);
        const double ut_jd = 2460370.5 + (day - 1);  // 2024-03-01 0 h UT
        const erfa_ref::Place ref = erfa_ref::planet(erfa_ref::tt_of(ut_jd, 69.2), 4);
        const double ra_minutes = ref.ra / ERFA_DD2R * 4, text_minutes = ra_h * 60 + ra_m;
        EXPECT_NEAR(text_minutes, ra_minutes, 0.55) << line;
        const double dec_text = (std::abs(dec_d) + dec_m / 60.0) * (line.find("-") != std::string::npos ? -1 : 1);
        EXPECT_NEAR(dec_text, ref.dec / ERFA_DD2R, 0.6 * kArcmin / ERFA_DD2R) << line;
    }
}

// Every row is Mars at its own instant, whatever the sky's date (2024-03-10 21h) and the step:
// its distance and heliocentric distance, longitude and latitude against ERFA's geometric places on the
// ecliptic of date (measured: 0.005 AU and 0.008 degree at most, the table's last digit); on
// 2024-04-01 2.091 AU.
TEST_F(Ephemeris, EveryRowIsComputedForItsOwnDate)
{
    struct Case {
        const char *step, *end_month;
        int step_days;
    };
    for (const Case& c : {Case{"1", "4", 1}, Case{"10", "6", 10}, Case{"30", "12", 30}}) {
        fields("4", "2024", c.step, c.end_month, "2024");
        long result = 0;
        const std::vector<std::string> lines = lines_of(table(&result), '\n');
        ASSERT_EQ(result, 1);
        ASSERT_GT(lines.size(), 7u);
        for (size_t i = kFirstRow; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            double longitude = 0, latitude = 0, r = 0, distance = 0;
            ASSERT_EQ(std::sscanf(line.c_str() + line.find('\'') + 1, "%lf %lf %lf %lf", &longitude, &latitude, &r,
                                  &distance),
                      4)
                << line;
            const double ut_jd = 2460401.5 + double(i - kFirstRow) * c.step_days;  // from 2024-04-01 0 h UT
            const double tt = erfa_ref::tt_of(ut_jd, 69.2);
            double mars[2][3], earth_h[2][3], earth_b[2][3];
            eraPlan94(tt, 0, 4, mars);
            erfa_ref::earth(tt, earth_h, earth_b);
            double from_earth[3];
            eraPmp(mars[0], earth_h[0], from_earth);
            double ecliptic[3][3];
            eraEcm06(tt, 0, ecliptic);
            double helio[3];
            eraRxp(ecliptic, mars[0], helio);
            double ref_lon = 0, ref_lat = 0;
            eraC2s(helio, &ref_lon, &ref_lat);
            EXPECT_NEAR(distance, eraPm(from_earth), 0.006) << c.step << ": " << line;
            EXPECT_NEAR(r, eraPm(mars[0]), 0.006) << c.step << ": " << line;
            EXPECT_NEAR(longitude, eraAnp(ref_lon) / ERFA_DD2R, 0.01) << c.step << ": " << line;
            EXPECT_NEAR(latitude, ref_lat / ERFA_DD2R, 0.01) << c.step << ": " << line;
        }
        if (c.step_days == 1) {
            EXPECT_NEAR(std::atof(lines[kFirstRow].substr(lines[kFirstRow].rfind(' ')).c_str()), 2.091, 0.006)
                << lines[kFirstRow];
        }
    }
}

TEST_F(Ephemeris, RefusedFieldsAreSaidAndWriteNothing)
{
    struct Case {
        const char *start_month, *start_year, *step, *end_month, *end_year;
        bool said;
    };
    const Case refused[] = {
        {"13", "2024", "1", "3", "2024", true},     {"3", "-4714", "1", "3", "2024", true},
        {"smarch", "2024", "1", "3", "2024", true}, {"3", "2024", "1001", "3", "2024", true},
        {"3", "2024", "-3", "3", "2024", true},     {"3", "2024", "1", "2", "2024", true},
        {"3", "2024", "1", "12", "2023", true},
    };
    for (const Case& c : refused) {
        gProbe = Box_probe{};
        fields(c.start_month, c.start_year, c.step, c.end_month, c.end_year);
        long result = -1;
        EXPECT_EQ(table(&result), "") << c.start_month << " " << c.step;
        EXPECT_EQ(result, 0);
        EXPECT_EQ(gProbe.boxes, 1) << c.start_month << " " << c.step;
    }
    gProbe = Box_probe{};
    Ephem_object[0] = 0;
    fields("3", "2024", "1", "3", "2024");
    save_ephemeris(State);
    EXPECT_EQ(gProbe.boxes, 1) << "no body chosen: said before any file dialog";
}

TEST_F(Ephemeris, StepsAndMonthLengthsGiveTheDaysOfTheTable)
{
    struct Case {
        const char *month, *step;
        std::vector<int> days;
    };
    const Case cases[] = {
        {"2", "7", {1, 8, 15, 22}},    // February of a leap year stops on the 28th
        {"1", "8", {1, 9, 17, 25}},    // by whole days
        {"1", "0", {}},                // empty or 0: step 1, every day
        {"april", "10", {1, 11, 21}},  // a month by its name
    };
    for (const Case& c : cases) {
        fields(c.month, "2024", c.step, c.month, "2024");
        long result = 0;
        const std::vector<std::string> lines = lines_of(table(&result), '\n');
        ASSERT_EQ(result, 1) << c.month;
        std::vector<int> days;
        for (size_t i = kFirstRow; i < lines.size(); ++i)
            days.push_back(std::atoi(lines[i].c_str() + lines[i].find(' ')));
        if (c.days.empty())
            EXPECT_EQ(days.size(), 31u);
        else
            EXPECT_EQ(days, c.days) << c.month << " step " << c.step;
    }
}

// A file being written anew that is given up leaves the old one as it was.
TEST_F(Ephemeris, AnAbandonedFileKeepsTheOldOne)
{
    fields("3", "2024", "1", "3", "2024");
    long result = 0;
    const std::string first = table(&result);
    ASSERT_EQ(result, 1);
    const long file = openfileX(":table.txt", 0x605, nullptr, FourCC("TEXT"));
    ASSERT_GE(file, 0);
    writeX(file, "partial", 7);
    EXPECT_EQ(abandon_fileX(file), noErr);
    EXPECT_EQ(user_file("table.txt"), first);
    for (const auto& entry : std::filesystem::directory_iterator(root_ / "user"))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST_F(Ephemeris, TheObserversOwnBodyIsRefused)
{
    gProbe = Box_probe{};
    char earth[] = "Earth";
    EXPECT_EQ(get_ephem_object(State, 0, earth, 0), 0);
    EXPECT_EQ(Ephem_object[0], 0);
    EXPECT_EQ(gProbe.boxes, 1);
    char mars[] = "Mars";
    EXPECT_EQ(get_ephem_object(State, 0, mars, 0), 1);
    EXPECT_STREQ(Ephem_object, "Mars");
    close_windowX(State, win::ephemeris, 0);
    EXPECT_EQ(Ephem_object[0], 0) << "a closed window forgets the body";
}

// Printed reports: the what's-up report on one page with the planets' and the Sun's lines, and
// a long ephemeris on as many pages as it needs with its headings again at the top of each.
class PrintedReports : public Ephemeris {
protected:
    void SetUp() override
    {
        Ephemeris::SetUp();
        ASSERT_EQ(Initialize_Printing(), 1);
        Mess[10] = const_cast<char*>("Right-ascension");
        SetEventFilter(gPreviousFilter);
        gPreviousFilter = SetEventFilter(watch_requesters);
        gRequesters.clear();
    }
    void TearDown() override
    {
        Mess[10] = nullptr;
        printer_controlX(State, 6, 0);
        Close_Printing();
        Ephemeris::TearDown();
    }
    // The PDF saved in the user folder (named by the window in front).
    std::filesystem::path printed_pdf()
    {
        for (const auto& entry : std::filesystem::directory_iterator(root_ / "user"))
            if (entry.path().extension() == ".pdf")
                return entry.path();
        ADD_FAILURE() << "no PDF saved";
        return {};
    }
    // Its text, each run of blanks read as one (the columns of a fixed-pitch table come out as
    // wide as they are printed); empty without poppler's tools.
    std::string printed()
    {
        const std::filesystem::path pdf = printed_pdf();
        std::string text = have_pdf_tools() && !pdf.empty() ? pdf_facts(pdf).text : std::string();
        text.erase(std::unique(text.begin(), text.end(), [](char a, char b) { return a == ' ' && b == ' '; }),
                   text.end());
        return text;
    }
    // Every printed line ends inside the page.
    void expect_lines_inside_the_page()
    {
        const std::filesystem::path pdf = printed_pdf();
        const Pdf_rightmost far = pdf_rightmost_word(pdf);
        EXPECT_GT(far.right, 0);
        EXPECT_LT(far.right, pdf_facts(pdf).width) << far.word;
    }
};

TEST_F(PrintedReports, AnEphemerisRepeatsItsHeadingsOnEveryPage)
{
    fields("1", "2024", "1", "april", "2024");
    accept_print_dialogs(true);
    process_ephem_buttons(State, kEphemPrint, win::ephemeris);
    EXPECT_TRUE(gRequesters.empty());
    const std::string text = printed();
    if (text.empty())
        GTEST_SKIP() << "no pdftotext (poppler-utils)";
    const std::vector<std::string> pages = lines_of(text, '\f');
    ASSERT_GE(pages.size(), 2u) << "121 rows take more than a page";
    for (const std::string& page : pages) {
        if (page.find("2024") != std::string::npos) {
            EXPECT_NE(page.find("Right-ascension"), std::string::npos) << page;
        }
    }
    EXPECT_NE(text.find("Apr. 30, 2024"), std::string::npos) << "no row is lost at a page break";
    EXPECT_NE(text.find("Jan. 1, 2024"), std::string::npos);
    expect_lines_inside_the_page();
}

TEST_F(PrintedReports, WhatsUpPrintsThePlanetsAndTheSun)
{
    ASSERT_EQ(open_windowX(State, win::whats_up, 1, 2, nullptr), 1);
    accept_print_dialogs(true);
    wu_item_action(State, kWuPrint);
    EXPECT_FALSE(flag_on(state_.flags, flag::print_pens));
    const std::string text = printed();
    if (text.empty())
        GTEST_SKIP() << "no pdftotext (poppler-utils)";
    for (const char* body : {"Mars", "Jupiter", "Sun"})
        EXPECT_NE(text.find(body), std::string::npos) << body << "\n" << text;
    expect_lines_inside_the_page();  // the Moon's the longest
}

// The report's columns stand under their headings: each heading word ends where the values of
// its column end, in the planets' lines and the Sun's, also in the polar night, where notes
// stand for the rise and set; in the fixed-pitch font of the window.  The headings stand
// apart.
TEST_F(WhatsUp, TheColumnsStandUnderTheirHeadings)
{
    const std::pair<int, const char*> headings[] = {{77, "Name"},    {10, "RA"},   {11, "Dec"}, {12, "Altitude"},
                                                    {13, "Azimuth"}, {28, "Rise"}, {29, "Set"}, {8, "AU"},
                                                    {217, "Light"},  {186, "Diameter"}};
    std::vector<std::unique_ptr<Scoped_global<char*>>> kept;
    for (const auto& [line, text] : headings)
        kept.push_back(std::make_unique<Scoped_global<char*>>(Mess[line], const_cast<char*>(text)));
    // Where a heading word or a value ends: the last character before a space, the end, or a
    // signed declination or altitude that follows without a space.
    const auto ends = [](const std::string& line) {
        std::vector<size_t> at;
        for (size_t i = 0; i < line.size(); ++i)
            if (line[i] != ' ' && (i + 1 == line.size() || std::strchr(" -+", line[i + 1])))
                at.push_back(i);
        return at;
    };
    const struct {
        double latitude;
        int month;
        bool sun_rises;
    } skies[] = {{51.5, 3, true}, {78, 12, false}};
    for (const auto& sky : skies) {
        at(sky.latitude, 0, 0);
        ut(2024, sky.month, 15, 9);
        update_ss_objects(State, viewing::on_earth);
        build_wu_window(State, win::whats_up);
        const std::string heading = text_of(win::whats_up, kWuHeadings), mars = text_of(win::whats_up, 11);
        const std::string sun = text_of(win::whats_up, kWuSun);
        ASSERT_FALSE(mars.empty());
        EXPECT_EQ(heading.find("DecAltitude"), std::string::npos) << heading;
        EXPECT_EQ(heading.find("AltitudeAzimuth"), std::string::npos) << heading;
        EXPECT_EQ(sun.find("never rises") != std::string::npos, !sky.sun_rises) << sun;
        for (const std::string& line : {mars, sun}) {
            const bool noted = line.find("never rises") != std::string::npos || line.find("up all day") != std::string::npos;
            const std::vector<size_t> values = ends(line);
            for (const char* word : {"RA", "Dec", "Altitude", "Azimuth", "Rise", "Set", "AU", "Light"}) {
                if (noted && (std::strcmp(word, "Rise") == 0 || std::strcmp(word, "Set") == 0))
                    continue;
                const size_t end = heading.find(word) + std::strlen(word) - 1;
                EXPECT_NE(std::find(values.begin(), values.end(), end), values.end())
                    << word << "\n" << heading << "\n" << line;
            }
        }
    }
    GrafPtr port = nullptr;
    GetPort(&port);
    set_dsurfX(win::whats_up);
    EXPECT_EQ(CharWidth('i'), CharWidth('M')) << "a fixed-pitch font";
    SetPort(port);
}

}  // namespace
