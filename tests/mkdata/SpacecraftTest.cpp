// The spacecraft files read back through the program's loader and orbit code: each craft stands
// where ERFA puts the planet it flew past on the day of the flyby (within what the planets' mean
// elements leave out), its segments follow one another day by day, Voyager 1 is at its published
// distance and ecliptic latitude at the heliopause, and every trace has its 199 points from the
// Earth outwards.
#include "mkdata/Spacecraft.h"
#include "Astronomy/Dates.h"
#include "Astronomy/Orbits.h"
#include "Catalogues/FIO_ORBITS.h"
#include "Catalogues/FREE.h"
#include "Catalogues/LISTS.h"
#include "Support/TempFolders.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>
#include <map>

namespace {

// The heliocentric direction and distance of ERFA's planet np on the ecliptic of date.
void erfa_planet(double jd, int np, double v[3])
{
    double pv[2][3], to_ecliptic[3][3];
    eraPlan94(jd, 0, np, pv);
    eraEcm06(jd, 0, to_ecliptic);
    eraRxp(to_ecliptic, pv[0], v);
}

class CraftFiles : public TempFolders {
protected:
    void SetUp() override
    {
        TempFolders::SetUp();
        Report report;
        missions_ = craft_missions(report);
        ASSERT_TRUE(report.ok()) << report.errors.front();
        ASSERT_EQ(missions_.size(), 8u);
        Vt_lists[kSpacecraftSlot] = init_node("isat data", 12, 0);
    }
    void TearDown() override
    {
        free_isat_list(kSpacecraftSlot);
        TempFolders::TearDown();
    }

    // The craft loaded from its file by the program's loader: its header record.
    Orbit_str* load(const CraftFile& craft)
    {
        put(program("data2/genorbs/spccrft/" + craft.stub + ".orb"), craft_orbit_text(craft));
        return load_isat_data(Vt_lists[kSpacecraftSlot], (craft.stub + ".orb").c_str());
    }

    // The craft's heliocentric vector (AU, ecliptic of date) on a Julian date, as the program
    // computes it.
    static bool place(Orbit_str* header, double jd, double v[3])
    {
        dNode* node = Vt_lists[kSpacecraftSlot]->next;
        for (; node && node->data != header; node = node->next) {}
        Orbit_str* first = nullptr;
        Orbit_str* segment = node ? get_orbit(node, kSpacecraftSlot, std::int32_t(jd), &first) : nullptr;
        if (!segment)
            return false;
        Date_str date{};
        date.jd100 = std::int32_t(jd * 100);
        calc_hcoords(&date, segment, 0);
        eraS2c(segment->helio_l, segment->helio_b, v);
        eraSxp(segment->helio_r, v, v);
        return true;
    }

    std::vector<CraftMission> missions_;
};

TEST_F(CraftFiles, EachCraftIsAtThePlanetOnTheDayOfItsFlyby)
{
    // ERFA's planet numbers, and how far (AU) the craft may be from the planet a day before the
    // flyby: a day's flight relative to the planet (at most about 0.01 AU) and what the mean
    // elements, which leave out the planets' pull on one another, put the planet off its true
    // place (0.6 degrees at Jupiter, 1.2 at Saturn, 1.3 at Uranus, 1 at Neptune).
    const std::map<std::string, std::pair<int, double>> planets = {
        {"Venus", {2, 0.012}}, {"Earth", {3, 0.012}}, {"Jupiter", {5, 0.07}},
        {"Saturn", {6, 0.21}}, {"Uranus", {7, 0.45}}, {"Neptune", {8, 0.55}},
    };
    int flybys = 0;
    for (const CraftMission& mission : missions_) {
        Orbit_str* header = load(mission.file);
        ASSERT_NE(header, nullptr) << mission.file.name;
        EXPECT_STREQ(header->label, mission.file.name.c_str());
        for (size_t k = 1; k < mission.events.size(); ++k) {
            const CraftEvent& event = mission.events[k];
            const auto planet = planets.find(event.what);
            if (planet == planets.end() || !event.end_of_arc)
                continue;
            // A day before: still on the arc that leads there.
            double craft[3], expected[3];
            ASSERT_TRUE(place(header, event.jd - 1, craft)) << mission.file.name << " at " << event.what;
            erfa_planet(event.jd - 1, planet->second.first, expected);
            double apart[3];
            eraPmp(craft, expected, apart);
            EXPECT_LT(eraPm(apart), planet->second.second) << mission.file.name << " at " << event.what;
            ++flybys;
        }
    }
    EXPECT_EQ(flybys, 15);
}

TEST_F(CraftFiles, SegmentsFollowOneAnotherAndTracesStartAtTheEarth)
{
    for (const CraftMission& mission : missions_) {
        const std::vector<CraftSegment>& segments = mission.file.segments;
        ASSERT_FALSE(segments.empty()) << mission.file.name;
        for (size_t k = 1; k < segments.size(); ++k)
            EXPECT_EQ(segments[k].first_day, segments[k - 1].last_day + 1) << mission.file.name << " segment " << k;
        Orbit_str* header = load(mission.file);
        ASSERT_NE(header, nullptr) << mission.file.name;
        int loaded = 0;
        for (auto* s = static_cast<Orbit_str*>(header->next); s; s = static_cast<Orbit_str*>(s->next))
            ++loaded;
        EXPECT_EQ(loaded, int(segments.size())) << mission.file.name;

        put(program("data2/orbits/" + mission.file.stub + ".trc"), craft_trace_text(mission.file));
        dNode traces{};
        ASSERT_EQ(load_isat_orbital_trace(&traces, (mission.file.stub + ".orb").c_str(), mission.file.name.c_str()), 1);
        auto* trace = static_cast<Orbit_trace_str*>(traces.next->data);
        EXPECT_EQ(trace->count, 199) << mission.file.name;
        const double start_au = std::hypot(trace->x[0], trace->y[0], trace->z[0]) / Units_per_au;
        EXPECT_NEAR(start_au, 1, 0.02) << mission.file.name << " leaves from the Earth";
        free_X(trace);
        free_X(traces.next);
    }
}

// Voyager 1 crossed the heliopause on 2012 August 25 at 121.6 AU, 35 degrees north of the
// ecliptic.
TEST_F(CraftFiles, Voyager1IsAtTheHeliopauseOnItsDay)
{
    Orbit_str* voyager = load(missions_[1].file);
    ASSERT_NE(voyager, nullptr);
    ASSERT_EQ(missions_[1].file.name, "Voyager 1");
    double v[3];
    ASSERT_TRUE(place(voyager, 2456164.5, v));
    EXPECT_NEAR(eraPm(v), 121.6, 0.5);
    double lon = 0, lat = 0;
    eraC2s(v, &lon, &lat);
    EXPECT_NEAR(lat / ERFA_DD2R, 35, 1.5);
}

}  // namespace
