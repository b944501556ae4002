/*
 * Loads orbit files of planets, comets, asteroids and spacecraft, and the traces drawn for them,
 * and compares the stored elements with values worked out here. The loaders turn degrees into
 * radians, derive elements that a file leaves at 0 and hang the results in the slots of Vt_lists.
 * A slot needs a head node from init_node before a list can be loaded into it. Refused files must
 * return 0 or null, and several tests also look for the file's name on standard error.
 */
#include "Catalogues/FIO_ORBITS.h"

#include "Astronomy/Dates.h"
#include "Catalogues/FREE.h"
#include "Catalogues/STATE.h"
#include "Support/BoxProbe.h"
#include "Support/Bytes.h"
#include "Support/ScopedGlobal.h"
#include "Support/TempFolders.h"
#include "Toolbox/Resources.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/GUIMISCX_LISTS.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Degrees in a radian: dividing by it turns the degrees of a file into the radians of an
// Orbit_str.
constexpr double kDeg = 57.29577951;
constexpr double kTwoPi = 6.283185307;

// The elements are one line of twelve numbers. The 70 on the second line comes back as the trace
// colour and the third line as the label.
std::string comet_file(const std::string& elements)
{
    return "12 2\n70\nTest Comet\n0\n2024 3 1.5\n" + elements + "\n";
}

}  // namespace

class Orbits : public TempFolders {
protected:
    // Runs after every test although each fills only some of the lists, so these functions must
    // accept empty slots and a null object.
    void TearDown() override
    {
        free_orb_el_list();
        free_orb_el_tab();
        free_isat_list(kSpacecraftSlot);
        free_dso_list(kSpacecraftTracesSlot);
        free_dso_list(kPlanetTracesSlot);
        free_lv_listX(0, 8, 0);  // the objects window's list, made by loading a spacecraft
        free_orbit_str(object_);
        TempFolders::TearDown();
    }

    // Loads a comet file made from the elements and returns the object, or null when it is
    // refused. The fixture keeps ownership either way, and the next call frees the previous
    // object, so a pointer from an earlier call must not be used after it.
    Orbit_str* comet(const std::string& elements)
    {
        put(program("data2/genorbs/comets/c.orb"), comet_file(elements));
        free_orbit_str(object_);
        object_ = static_cast<Orbit_str*>(mallocX(long(sizeof(Orbit_str)), "gss list", 1));
        return load_gen_orb_data(object_, Dirs[kDirComets], "c.orb") ? object_ : nullptr;
    }

    Orbit_str* object_ = nullptr;
};

TEST_F(Orbits, PlanetElementsAreConvertedAndDerived)
{
    // A planet takes two lines: name, identifier, glyph and the first elements, then the
    // inclination, the node, two more values and the trace colour.
    put(program("data2/pltorbel/plt_orbs.dat"),
        "7 3\n"
        "Mercury 101 30 0.24085 231.2973 77.1442 0.205627 0.387098\n7.0044 47.1459 6.74 1.0e-3 61\n"
        "Earth 103 31 1.00004 98.8334 102.5853 0.016718 1.0\n0 0 0 0 62\n");
    Vt_lists[kPlanetsSlot] = init_node("planet data", 3, 0);
    ASSERT_EQ(build_orb_el_list(Vt_lists[kPlanetsSlot], ":data2:pltorbel:plt_orbs.dat"), 1);
    auto* mercury = static_cast<Orbit_str*>(Vt_lists[kPlanetsSlot]->next);
    ASSERT_NE(mercury, nullptr);
    EXPECT_STREQ(mercury->name, "Mercury");
    EXPECT_STREQ(mercury->label, "Mercury");
    EXPECT_EQ(mercury->id, 101 & 0xFF);
    EXPECT_EQ(mercury->full_id, 101);
    EXPECT_EQ(mercury->kind, 1);
    EXPECT_EQ(mercury->glyph, 30);
    EXPECT_EQ(mercury->trace_colour, 61);
    EXPECT_EQ(mercury->list_slot, kPlanetsSlot);
    EXPECT_NEAR(mercury->peri_long, 77.1442 / kDeg, 1e-12);
    EXPECT_NEAR(mercury->node, 47.1459 / kDeg, 1e-12);
    double e = 0.205627;
    // Coefficients of the equation of the centre up to the third power of e; 1.083333 is 13/12.
    // For Mercury, with e = 0.205627, they come to about 0.40908, 0.05285 and 0.00942.
    EXPECT_NEAR(mercury->eoc1, 2 * e - e * e * e / 4, 1e-15);
    EXPECT_NEAR(mercury->eoc2, 1.25 * e * e, 1e-15);
    EXPECT_NEAR(mercury->eoc3, 1.083333 * e * e * e, 1e-15);
    EXPECT_NEAR(mercury->sin_incl, std::sin(7.0044 / kDeg), 1e-15);
    // The mean anomaly at the epoch is the longitude at the epoch less that of the perihelion:
    // 231.2973 - 77.1442 = 154.1531 degrees.
    EXPECT_NEAR(mercury->mean_anom_epoch, (231.2973 - 77.1442) / kDeg, 1e-12);
    auto* earth = static_cast<Orbit_str*>(mercury->next);
    ASSERT_NE(earth, nullptr);
    EXPECT_EQ(earth->prev, mercury);
    EXPECT_EQ(earth->next, nullptr);
}

TEST_F(Orbits, PlanetFilesThatEndEarlyOrBreakTheirFormat)
{
    Vt_lists[kPlanetsSlot] = init_node("planet data", 3, 0);
    // Without a final line end the body is dropped, but the file still counts as read: the result
    // is 1 with an empty list.
    put(program("p.dat"), "7 3\nMercury 101 30 0.24 231 77 0.2 0.38\n7 47 6.7 1e-3 61");
    EXPECT_EQ(build_orb_el_list(Vt_lists[kPlanetsSlot], ":p.dat"), 1);
    EXPECT_EQ(Vt_lists[kPlanetsSlot]->next, nullptr) << "a last body without its line end is not used";

    testing::internal::CaptureStderr();
    put(program("p.dat"), "7 3\nMercury 101 30 0.24 231 77 0.2 0.38\n7 47 6.7 oops 61\n");
    EXPECT_EQ(build_orb_el_list(Vt_lists[kPlanetsSlot], ":p.dat"), 0);
    put(program("p.dat"), "7 3\nMercury 70000 30 0.24 231 77 0.2 0.38\n7 47 6.7 1 61\n");
    EXPECT_EQ(build_orb_el_list(Vt_lists[kPlanetsSlot], ":p.dat"), 0) << "an identifier beyond 16 bits";
    put(program("p.dat"), "7 3\nAVeryLongPlanetNameIndeed 101 30 0.24 231 77 0.2 0.38\n7 47 6.7 1 61\n");
    EXPECT_EQ(build_orb_el_list(Vt_lists[kPlanetsSlot], ":p.dat"), 0) << "a name longer than 18 characters";
    // One capture spans the three refusals, so this shows that the file was named at least once,
    // not in each case.
    EXPECT_NE(testing::internal::GetCapturedStderr().find("p.dat"), std::string::npos);

    // The header is right in type but has version 2 where planet files need 3.
    put(program("p.dat"), "7 2\n");
    EXPECT_EQ(build_orb_el_list(Vt_lists[kPlanetsSlot], ":p.dat"), 0);
    EXPECT_EQ(build_orb_el_list(nullptr, ":p.dat"), 0);
}

TEST_F(Orbits, ElementPolynomialsLeaveTheEarthAtZero)
{
    // The file holds seven planets and no Earth, while the table has a row for it. The first two
    // planets go to rows 0 and 1 and the other five to rows 3 to 7. c0 is set to the planet's
    // place in the file and c1 to the element's number, so a misplaced row or column shows.
    std::string table;
    for (int planet = 0; planet < 7; ++planet) {
        table += "planet " + std::to_string(planet) + "\n";
        for (int element = 0; element < 6; ++element)
            table += std::to_string(planet) + " " + std::to_string(element) + " 0.5 -1e-6 \n";
        table += "end\n";
    }
    put(program("data2/pltorbel/orbeltab.dat"), table);
    ASSERT_EQ(build_orb_el_tab(Oet, ":data2:pltorbel:orbeltab.dat"), 1);
    EXPECT_EQ(Oet[0][0]->c0, 0);
    EXPECT_EQ(Oet[1][5]->c1, 5);
    for (int element = 0; element < 6; ++element)
        EXPECT_EQ(Oet[2][element]->c0 + Oet[2][element]->c1 + Oet[2][element]->c2, 0) << "the Earth's row";
    // Row 3 holds 2, the place in the file, which proves the shift by one after the Earth.
    EXPECT_EQ(Oet[3][2]->c0, 2) << "Mars, the third planet of the file";
    EXPECT_EQ(Oet[7][4]->c3, -1e-6);
    EXPECT_EQ(build_orb_el_tab(Oet, ":data2:pltorbel:none.dat"), 0);
}

TEST_F(Orbits, ACometKeepsItsElementsAndDerivesTheMissingOnes)
{
    // epoch, peri long, node, period, a, e, i, q, n, M, arg peri, perihelion jd100
    Orbit_str* c = comet("2024.5 100 50 0 0 0.5 10 1 0 0 30 246000000");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->kind, 2) << "a comet when the mean anomaly is 0";
    EXPECT_STREQ(c->label, "Test Comet");
    EXPECT_STREQ(c->file, "c.orb");
    EXPECT_EQ(c->trace_colour, 70);
    EXPECT_EQ(c->list_slot, kGenObjectsSlot);
    EXPECT_EQ(c->peri_time, 246000000);
    EXPECT_NEAR(c->peri_long, 100 / kDeg, 1e-12);
    EXPECT_NEAR(c->epoch_long, 100 / kDeg, 1e-12);
    // With a given as 0 the axis follows from the perihelion distance: q / (1 - e) = 1 / 0.5 = 2.
    // The daily motion is then 0.985609 / 2^1.5, about 0.3485 degrees, and the period 360 / 0.3485
    // days, about 2.83 years.
    EXPECT_DOUBLE_EQ(c->axis, 2.0);
    double n = 0.985609 / std::pow(2.0, 1.5) / kDeg;
    EXPECT_NEAR(c->daily_motion, n, 1e-15);
    EXPECT_NEAR(c->period, kTwoPi / n / 365.2422, 1e-9);

    // With e = 1 the divisor 1 - e is 0, so the axis cannot be derived from q.
    c = comet("2024.5 100 50 0 0 1 10 0.5 0 0 30 246000000");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->axis, 0) << "a parabola keeps a, n and the period at 0";
    EXPECT_EQ(c->daily_motion, 0);
    EXPECT_EQ(c->period, 0);
}

TEST_F(Orbits, AnAsteroidIsShiftedToItsPerihelion)
{
    // M = 10 degrees, n = 0.25 degrees a day, a = 2.7, e = 0.1, node 80, arg peri 300.
    Orbit_str* a = comet("2020.0 0 80 4.4 2.7 0.1 5 0 0.25 10 300 0");
    // The mean anomaly of 10 degrees makes this an asteroid, and the perihelion longitude, 0 in
    // the file, is rebuilt from the argument and the node: 300 + 80 = 380, which wraps to 20
    // degrees.
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->kind, 3);
    double peri_long = std::fmod((300 + 80) / kDeg, kTwoPi);
    EXPECT_NEAR(a->peri_long, peri_long, 1e-9);
    // Days since the perihelion: 10 / 0.25 = 40. The epoch moves back by them to about 2019.8905,
    // and the mean anomaly becomes 0 there.
    double t = (10 / kDeg) / (0.25 / kDeg);
    EXPECT_NEAR(a->epoch_year, 2020.0 - t / 365.2422, 1e-9);
    EXPECT_EQ(a->mean_anom, 0);
    // In 40 days a body with a period of 4.4 years moves 40 * 0.0172 / 4.4 = 0.1564 radians, or
    // 8.96 degrees. The longitude is 10 + 20 - 8.96 = 21.04 degrees, which leaves a mean anomaly
    // at the epoch of 1.04.
    double epoch_long = std::fmod(10 / kDeg + peri_long + t * -0.0172 / 4.4, kTwoPi);
    EXPECT_NEAR(a->epoch_long, epoch_long, 1e-9);
    EXPECT_NEAR(a->mean_anom_epoch, epoch_long - peri_long, 1e-9);
}

TEST_F(Orbits, BrokenElementFilesAreRefused)
{
    testing::internal::CaptureStderr();
    EXPECT_EQ(comet("2024.5 100 50 0 0 0.5 10 1 0 0 30"), nullptr) << "eleven values";
    EXPECT_EQ(comet("2024.5 100 50 0 0 0.5 10 1 0 0 30 99999999999"), nullptr) << "a date beyond 32 bits";
    // Both a and q are 0, so there is nothing to derive the size of the orbit from.
    EXPECT_EQ(comet("2024.5 100 50 0 0 0.5 10 0 0 0 30 1"), nullptr) << "no size";
    EXPECT_EQ(comet("2024.5 inf 50 0 0 0.5 10 1 0 0 30 1"), nullptr);
    // Ends the capture and drops its text; the messages themselves are not checked here.
    testing::internal::GetCapturedStderr();
    // Type 18 heads the spacecraft files, so a comet loader must turn it away even with the right
    // version.
    put(program("data2/genorbs/comets/x.orb"), "18 2\nname\n");
    Orbit_str other{};
    EXPECT_EQ(load_gen_orb_data(&other, Dirs[kDirComets], "x.orb"), 0) << "another kind of file";
    EXPECT_EQ(load_gen_orb_data(&other, Dirs[kDirComets], "none.orb"), 0);
}

TEST_F(Orbits, ACraftThatStartsLaterOffersToMoveTheDateToItsOrbit)
{
    put(program("data2/genorbs/spccrft/probe.dat"),
        "18 2\nDeep Probe\n2024.0 2460310.5 2460310 2460400 1.2 0.2 3 40 60 10\n");
    ASSERT_TRUE(ToolboxStartHeadless(800, 600));
    short resources = OpenProgramResFile(VANTREL_BINARY_DIR);
    ASSERT_NE(resources, -1);
    gProbe = Box_probe{};
    gProbe.click_item = 1;  // yes
    gPreviousFilter = SetEventFilter(probe_boxes);
    State_str state{};
    const Scoped_global<State_str*> global_state(State, &state);
    // June 2023 lies before the craft's first day, which is what brings up the question.
    set_date(State, 2023, 6, 1, 12, 0);
    Vt_lists[kSpacecraftSlot] = init_node("isat data", 12, 0);
    ASSERT_NE(load_isat_data(Vt_lists[kSpacecraftSlot], "probe.dat"), nullptr);
    EXPECT_EQ(gProbe.boxes, 1);
    // The first day, JD 2460310, is 2023 December 31 (at noon); 90 days later: 2024 March 30.
    EXPECT_EQ(state.local_date.year, 2024);
    EXPECT_EQ(state.local_date.month, 3);
    EXPECT_EQ(state.local_date.day, 30);

    gProbe = Box_probe{};
    // The craft has to be unloaded first, as a second load of the same one returns null. Freeing
    // also removes the head node, so a new one is made.
    free_isat_list(kSpacecraftSlot);
    Vt_lists[kSpacecraftSlot] = init_node("isat data", 12, 0);
    load_isat_data(Vt_lists[kSpacecraftSlot], "probe.dat");
    EXPECT_EQ(gProbe.boxes, 0) << "the date now lies within the craft's orbit";

    // The filter goes back before the toolbox stops, so that later tests do not meet this probe.
    SetEventFilter(gPreviousFilter);
    CloseResFile(resources);
    std::string message;
    ToolboxStop(&message);
}

TEST_F(Orbits, SpacecraftSegmentsEndAtARepeatedFirstDay)
{
    // The second segment may begin on the day the first one ends, 2460400. The third begins on
    // that day again instead of later, which ends the list.
    put(program("data2/genorbs/spccrft/probe.dat"), "18 2\nDeep Probe\n"
                                                    "2024.0 2460310.5 2460310 2460400 1.2 0.2 3 40 60 10\n"
                                                    "2024.3 2460400.5 2460400 2460500 1.5 0.3 4 41 61 20\n"
                                                    "2024.6 2460500.5 2460400 2460600 1.6 0.3 4 41 61 20\n");
    Vt_lists[kSpacecraftSlot] = init_node("isat data", 12, 0);
    Orbit_str* header = load_isat_data(Vt_lists[kSpacecraftSlot], "probe.dat");
    ASSERT_NE(header, nullptr);
    // The craft's own record comes first and holds no orbit: its first day is -1, and the segments
    // follow it through next.
    EXPECT_EQ(header->first_jd, -1);
    EXPECT_STREQ(header->label, "Deep Probe");
    dNode* craft = Vt_lists[kSpacecraftSlot]->next;
    ASSERT_NE(craft, nullptr);
    EXPECT_EQ(craft->data, header);
    EXPECT_STREQ(craft->name, "Deep Probe");
    EXPECT_STREQ(craft->file, "probe.dat");
    auto* first = static_cast<Orbit_str*>(header->next);
    ASSERT_NE(first, nullptr);
    auto* second = static_cast<Orbit_str*>(first->next);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->next, nullptr) << "the third segment repeats the second's first day";
    EXPECT_EQ(first->first_jd, 2460310);
    EXPECT_EQ(first->last_jd, 2460400);
    // Hundredths of a day: 2460310.5 * 100.
    EXPECT_EQ(first->peri_time, 246031050);
    EXPECT_EQ(first->glyph, 13);
    EXPECT_EQ(first->trace_colour, 70);
    EXPECT_EQ(first->screen_x, -1000);
    EXPECT_NEAR(first->peri_dist, 1.2 * 0.8, 1e-12);
    EXPECT_NEAR(first->mean_anom0, 10 / kDeg, 1e-12);
    EXPECT_EQ(first->mean_anom, 0);
    // With a = 1.2 the daily motion is 0.985609 / 1.3145, about 0.7498 degrees. The 10 degrees of
    // mean anomaly then take 13.34 days, which moves the epoch back to about 2023.9635; the
    // anomaly read from the file survives in mean_anom0.
    double n = 0.985609 / (1.2 * std::sqrt(1.2)) / kDeg;
    EXPECT_NEAR(first->period, kTwoPi / n / 365.2422, 1e-9);
    EXPECT_NEAR(first->epoch_year, 2024.0 - (10 / kDeg / n) / 365.2422, 1e-9);

    EXPECT_EQ(load_isat_data(Vt_lists[kSpacecraftSlot], "probe.dat"), nullptr) << "loaded once";
    EXPECT_EQ(Vt_lists[kSpacecraftSlot]->next->next, nullptr);
}

TEST_F(Orbits, SpacecraftFilesMustHoldTheirSegments)
{
    Vt_lists[kSpacecraftSlot] = init_node("isat data", 12, 0);
    // The eighth value of the segment is a letter, so the craft is refused after its name and
    // first numbers were read.
    put(program("data2/genorbs/spccrft/bad.dat"), "18 2\nBad\n2024.0 2460310.5 2460310 2460400 1.2 0.2 3 x\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(load_isat_data(Vt_lists[kSpacecraftSlot], "bad.dat"), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("bad.dat"), std::string::npos);
    EXPECT_EQ(Vt_lists[kSpacecraftSlot]->next, nullptr) << "nothing of a refused craft stays";
    EXPECT_EQ(load_isat_data(Vt_lists[kSpacecraftSlot], "missing.dat"), nullptr);
}

TEST_F(Orbits, SpacecraftTracesCountTheirPoints)
{
    // A last point without its line end is not counted, the same rule as for the last planet of an
    // element file.
    struct Case {
        std::string points;
        int count;
    } cases[] = {
        {"1 2 3\n4 5 6\n7 8 9\n", 3},
        {"1 2 3\n4 5 6\n7 8 9", 2},
        {"", 0},
    };
    std::string many;
    for (int i = 0; i < 250; ++i)
        many += std::to_string(i) + " 0 0\n";
    for (const Case& c : cases) {
        Vt_lists[kSpacecraftTracesSlot] = init_node("isat data", 15, 0);
        put(program("data2/orbits/probe.trc"), "19 1\n" + c.points);
        // The craft's file is given as probe.dat, but the points come from probe.trc in the orbits
        // folder: the loader exchanges the ending.
        ASSERT_EQ(load_isat_orbital_trace(Vt_lists[kSpacecraftTracesSlot], "probe.dat", "Deep Probe"), 1);
        dNode* node = Vt_lists[kSpacecraftTracesSlot]->next;
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->type, 15);
        auto* trace = static_cast<Orbit_trace_str*>(node->data);
        EXPECT_EQ(trace->count, c.count) << c.points;
        EXPECT_EQ(trace->colour, 11);
        EXPECT_EQ(trace->kind, 0);
        EXPECT_EQ(load_isat_orbital_trace(Vt_lists[kSpacecraftTracesSlot], "probe.dat", "Deep Probe"), 0)
            << "a trace of that name exists";
        // Needed before the next case, since a trace under the same name would be refused.
        free_dso_list(kSpacecraftTracesSlot);
    }
    Vt_lists[kSpacecraftTracesSlot] = init_node("isat data", 15, 0);
    // Point i has i as its x, so a stored value tells which line it came from. The 250 points are
    // more than a trace takes in, and the count stops at 199.
    put(program("data2/orbits/probe.trc"), "19 1\n" + many);
    ASSERT_EQ(load_isat_orbital_trace(Vt_lists[kSpacecraftTracesSlot], "probe.dat", "Deep Probe"), 1);
    auto* trace = static_cast<Orbit_trace_str*>(Vt_lists[kSpacecraftTracesSlot]->next->data);
    EXPECT_EQ(trace->count, 199);
    EXPECT_EQ(trace->x[199], 199);
}

TEST_F(Orbits, PlanetTracesInEitherByteOrder)
{
    for (bool little : {false, true}) {
        Bytes file{little};
        file.header(11, 1);
        // The file holds all x first, then all y, then all z, 100 values each. The millions tell
        // the axis, the added i the index, and the changing sign checks negative numbers in both
        // byte orders: y[1] = -2000000 + 1 and z[99] = -3000000 + 99.
        for (int axis = 0; axis < 3; ++axis)
            for (int i = 0; i < 100; ++i)
                file.i32((axis + 1) * 1000000L * (i % 2 ? -1 : 1) + i);
        put(program("data2/orbits/mars.orb"), file.data);
        Vt_lists[kPlanetTracesSlot] = init_node("orbital trace", 11, 0);
        // A planet trace goes into the given node itself, not into a new node behind the head as a
        // spacecraft trace does.
        dNode* node = Vt_lists[kPlanetTracesSlot];
        ASSERT_EQ(load_orbital_trace(node, kDirOrbits, "mars.orb"), 1);
        auto* trace = static_cast<Orbit_trace_str*>(node->data);
        EXPECT_STREQ(node->name, "mars.orb");
        EXPECT_EQ(trace->count, 100);
        EXPECT_EQ(trace->colour, 70);
        EXPECT_EQ(trace->kind, 1);
        EXPECT_EQ(trace->x[0], 1000000);
        EXPECT_EQ(trace->y[1], -1999999);
        EXPECT_EQ(trace->z[99], -2999901);
        free_dso_list(kPlanetTracesSlot);
    }
    Bytes short_file;
    short_file.header(11, 1).i32(5).i32(6);
    put(program("data2/orbits/venus.orb"), short_file.data);
    Vt_lists[kPlanetTracesSlot] = init_node("orbital trace", 11, 0);
    testing::internal::CaptureStderr();
    // A file that ends early still loads: the message is written, the two values it has are kept,
    // and the result is 1.
    EXPECT_EQ(load_orbital_trace(Vt_lists[kPlanetTracesSlot], kDirOrbits, "venus.orb"), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Not enough data in venus.orb"), std::string::npos);
    EXPECT_EQ(static_cast<Orbit_trace_str*>(Vt_lists[kPlanetTracesSlot]->data)->x[1], 6);
    EXPECT_EQ(load_orbital_trace(Vt_lists[kPlanetTracesSlot], kDirOrbits, "none.orb"), 0);
}

TEST_F(Orbits, ANewObjectFileIsLoadedByItsTypeAndComputed)
{
    put(program("data2/pltorbel/plt_orbs.dat"), "7 3\nEarth 103 64 1.0 100.46 102.94 0.0167 1.0\n0 0 0 0 70\n");
    put(program("data2/genorbs/spccrft/probe.dat"),
        "18 2\nDeep Probe\n2024.0 2460310.5 2460310 2460900 1.2 0.2 3 40 60 10\n");
    put(program("data2/orbits/probe.trc"), "19 1\n1 2 3\n4 5 6\n");
    put(program("data2/genorbs/spccrft/other.dat"), "13 1\n");
    State_str state{};
    const Scoped_global<State_str*> global_state(State, &state);
    // JD 2460370.5, between the craft's first day 2460310 and its last 2460900, so one segment
    // covers the date.
    set_date(State, 2024, 3, 1, 0, 0);
    Vt_lists[kPlanetsSlot] = init_node("planet data", 3, 0);
    build_orb_el_list(Vt_lists[kPlanetsSlot], ":data2:pltorbel:plt_orbs.dat");
    Vt_lists[kSpacecraftSlot] = init_node("isat data", 12, 0);
    Vt_lists[kSpacecraftTracesSlot] = init_node("isat data", 15, 0);

    // The header's type 13 belongs to no kind of orbit file used here; the object count must stay
    // as it was.
    EXPECT_EQ(load_new_ss_object(State, Dirs[kDirSpacecraft], "other.dat"), nullptr);
    EXPECT_EQ(state.gen_object_count, 0);

    Orbit_str* craft = load_new_ss_object(State, Dirs[kDirSpacecraft], "probe.dat");
    ASSERT_NE(craft, nullptr);
    EXPECT_STREQ(craft->label, "Deep Probe");
    EXPECT_EQ(state.gen_object_count, 1);
    // Loading the craft brought in its trace as well, listed under the craft's name and not the
    // file's.
    dNode* trace = Vt_lists[kSpacecraftTracesSlot]->next;
    ASSERT_NE(trace, nullptr);
    EXPECT_STREQ(trace->name, "Deep Probe");
    // The segment of the date was computed: the craft lies between its perihelion and aphelion.
    auto* segment = static_cast<Orbit_str*>(craft->next);
    // The limits are a(1 - e) = 0.96 and a(1 + e) = 1.44, with a little room for rounding. A
    // segment that was never computed would most likely fall outside them.
    EXPECT_GE(segment->helio_r, 1.2 * 0.8 - 1e-9);
    EXPECT_LE(segment->helio_r, 1.2 * 1.2 + 1e-9);
}
