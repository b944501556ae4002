// The planets' oppositions and conjunctions (see PlanetEvents.h).  The element files are read
// back through the program's loaders into the planet list (slot 5) and the element table Oet,
// which the planet code reads, and freed again; the bodies are placed day by day as the
// solar-system update places them, and each event is refined to the minute.
#include "PlanetEvents.h"

#include "Instants.h"

#include "Astronomy/Dates.h"
#include "Astronomy/Orbits.h"
#include "Astronomy/SolarSystem.h"
#include "Catalogues/FIO_ORBITS.h"
#include "Catalogues/FREE.h"
#include "Catalogues/INIT.h"
#include "Catalogues/LISTS.h"
#include "Catalogues/OrbitRecord.h"
#include "Catalogues/STATE.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace {

// Finds events by sampling the sky once a day and then refining each candidate. planet_events
// loads the element texts into the program's global tables, fills a vector of daily Places and
// passes it to the two finders. These look for a sign change or a local minimum between samples,
// then call places_at again at finer instants. Each such call overwrites the shared state and
// planet list, so results are copied into a Places before the next one. Loaded_planets must
// outlive all of this. Angles are in radians until an event's distance is stored.
constexpr double kTwoPi = 2 * M_PI;
constexpr double kDegree = M_PI / 180;
constexpr double kMinute = 1.0 / 1440;
constexpr std::array<int, 5> kBright = {101, 102, 104, 105, 106};  // Mercury, Venus, Mars, Jupiter, Saturn
constexpr std::array<int, 3> kOpposing = {104, 105, 106};
// Daily places can stand this far (degrees) above a fast pair's least distance between them.
constexpr double kSampledMargin = 2.0;

// The planet list and the element table loaded from the build's files while this lives.
class Loaded_planets {
public:
    Loaded_planets(const std::string& plt_orbs, const std::string& orbeltab, Report& report)
    {
        if (Vt_lists[kPlanetsSlot]) {
            report.fail("the planets' events: the planet list is taken");
            return;
        }
        // Both files vanish when the constructor returns, so the loaders must finish reading them
        // here.
        const TemporaryFile orbs_file(plt_orbs), table_file(orbeltab);
        Vt_lists[kPlanetsSlot] = init_node("planet data", 3, 0);
        // The chain stops at the first failure, so a loader never gets an empty path or a missing
        // list head.
        loaded_ = Vt_lists[kPlanetsSlot] && !orbs_file.path().empty() && !table_file.path().empty() &&
                  build_orb_el_list(Vt_lists[kPlanetsSlot], orbs_file.path().c_str()) == 1 &&
                  build_orb_el_tab(Oet, table_file.path().c_str()) == 1;
        // places_at uses what find_planet returns without testing it, so every body it needs must
        // be present before loading counts as done.
        for (int id : kBright)
            loaded_ = loaded_ && find_planet(id) && find_planet(Earth_id);
        if (!loaded_)
            report.fail("the planets' events: the program's loaders refuse plt_orbs.dat or orbeltab.dat");
    }
    ~Loaded_planets()
    {
        free_orb_el_list();
        free_orb_el_tab();
    }
    // A copy would free the same global tables a second time.
    Loaded_planets(const Loaded_planets&) = delete;
    Loaded_planets& operator=(const Loaded_planets&) = delete;
    bool loaded() const { return loaded_; }

private:
    bool loaded_ = false;
};

// Where the bodies stand at one instant.
struct Places {
    double earth_l = 0;
    double sun_ra = 0, sun_dec = 0;
    // Entry k belongs to kBright[k]; the finders carry such positions, not identifiers.
    std::array<double, kBright.size()> helio_l{}, ra{}, dec{};
};

// Gives 5, one past the end, for an identifier not in kBright; callers pass only members of
// kOpposing, which are all in it.
size_t index_of(int id)
{
    return size_t(std::find(kBright.begin(), kBright.end(), id) - kBright.begin());
}

Places places_at(State_str* state, double jd)
{
    state->gmt_date = date_to_the_second(state, jd);
    // The Earth and Sun are placed for this instant before any planet, so that all the places
    // copied below belong to the same moment.
    place_earth_and_sun(state, 0);
    Places p;
    p.earth_l = find_planet(Earth_id)->helio_l;
    p.sun_ra = state->sun_ra;
    p.sun_dec = state->sun_dec;
    for (size_t k = 0; k < kBright.size(); ++k) {
        Orbit_str* planet = find_planet(kBright[k]);
        place_body(state, planet, 1, 0);
        p.helio_l[k] = planet->helio_l;
        p.ra[k] = planet->ra;
        p.dec[k] = planet->dec;
    }
    return p;
}

// The haversine form keeps its precision for the small separations that matter here. Rounding can
// push the root just above 1, where asin gives NaN, hence the min.
double angle_between(double ra1, double dec1, double ra2, double dec2)
{
    const double a = std::sin((dec2 - dec1) / 2), b = std::sin((ra2 - ra1) / 2);
    return 2 * std::asin(std::min(1.0, std::sqrt(a * a + std::cos(dec1) * std::cos(dec2) * b * b)));
}

// How far the Earth stands past the planet in heliocentric longitude: 0 at opposition.
double past_opposition(const Places& p, size_t k)
{
    // The remainder lies between -π and π. As the Earth overtakes an outer planet it climbs
    // through 0 at opposition, and on the far side of the Sun it jumps from about π to -π.
    return std::remainder(p.earth_l - p.helio_l[k], kTwoPi);
}

double apart(const Places& p, size_t a, size_t b)
{
    return angle_between(p.ra[a], p.dec[a], p.ra[b], p.dec[b]);
}

double from_sun(const Places& p, size_t k)
{
    return angle_between(p.ra[k], p.dec[k], p.sun_ra, p.sun_dec);
}

// Bisection that needs a negative value at `lo` and zero or more at `hi`, and keeps it so. A
// one-day span takes 12 halvings to fall below half a minute (1/4096 against 1/2880 day).
double opposition_between(State_str* state, double lo, double hi, size_t k)
{
    while (hi - lo > kMinute / 2) {
        const double mid = (lo + hi) / 2;
        (past_opposition(places_at(state, mid), k) < 0 ? lo : hi) = mid;
    }
    return hi;
}

double jd_of_year(int year)
{
    Date_str date{};
    init_date_str(&date, year, 1, 1, 0);
    // calc_jd's result is in hundredths of a day here, so 100 turns it into days.
    return calc_jd(&date) / 100.0;
}

void find_oppositions(State_str* state, const std::vector<Places>& days, double first, double from, double to,
                      std::vector<Planet_event>& events)
{
    for (int id : kOpposing) {
        const size_t k = index_of(id);
        for (size_t day = 1; day < days.size(); ++day) {
            const double before = past_opposition(days[day - 1], k), after = past_opposition(days[day], k);
            // Only a rise through 0 counts. The limit of 1 radian rejects a wrap between -π and π,
            // which changes the value by almost 2π in one day.
            if (before < 0 && after >= 0 && after - before < 1) {
                const double jd = opposition_between(state, first + double(day - 1), first + double(day), k);
                if (jd >= from && jd < to)
                    events.push_back({jd, Planet_event::opposition, id, 0, 0});
            }
        }
    }
}

void find_conjunctions(State_str* state, const std::vector<Places>& days, double first, double from, double to,
                       std::vector<Planet_event>& events)
{
    for (size_t a = 0; a < kBright.size(); ++a)
        for (size_t b = a + 1; b < kBright.size(); ++b)
            for (size_t day = 1; day + 1 < days.size(); ++day) {
                const double here = apart(days[day], a, b);
                // Strict on one side only, so two equal lowest days give one candidate, the
                // second. The margin lets a sampled distance of up to 3 degrees through, because a
                // fast pair may come within 1 degree between samples.
                if (here > apart(days[day - 1], a, b) || here >= apart(days[day + 1], a, b) ||
                    here > (kConjunctionDeg + kSampledMargin) * kDegree)
                    continue;
                // The least distance lies somewhere between the two neighbouring days, on either
                // side of the sampled one.
                const double jd = least_of(first + double(day - 1), first + double(day + 1), kMinute,
                                           [&](double t) { return apart(places_at(state, t), a, b); });
                const Places p = places_at(state, jd);
                const double distance = apart(p, a, b);
                // The real limits are applied at the refined instant. The end of the span is
                // excluded, so adjoining year ranges never both report an event.
                if (jd >= from && jd < to && distance < kConjunctionDeg * kDegree &&
                    from_sun(p, a) >= kConjunctionSunDeg * kDegree && from_sun(p, b) >= kConjunctionSunDeg * kDegree)
                    events.push_back({jd, Planet_event::conjunction, kBright[a], kBright[b], distance / kDegree});
            }
}

}  // namespace

std::vector<Planet_event> planet_events(const std::string& plt_orbs, const std::string& orbeltab, int first_year,
                                        int last_year, Report& report)
{
    std::vector<Planet_event> events;
    const Loaded_planets planets(plt_orbs, orbeltab, report);
    if (!planets.loaded())
        return events;
    auto state = std::make_unique<State_str>();
    init_state_values(state.get());
    state->latitude = state->longitude = state->time_zone = 0;
    const double from = jd_of_year(first_year), to = jd_of_year(last_year + 1);
    // Two spare days at each end give events near the limits a sample on both sides. days[n]
    // stands for first + n, which the finders rely on to turn an index back into a date.
    const double first = from - 2;
    std::vector<Places> days;
    for (double jd = first; jd <= to + 2; jd += 1)
        days.push_back(places_at(state.get(), jd));
    find_oppositions(state.get(), days, first, from, to, events);
    find_conjunctions(state.get(), days, first, from, to, events);
    // The finders append planet by planet and pair by pair, so time order has to be made here.
    std::sort(events.begin(), events.end(), [](const Planet_event& x, const Planet_event& y) { return x.jd < y.jd; });
    return events;
}
