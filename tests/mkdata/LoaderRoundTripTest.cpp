// Round trip of small data folders made by mkdata's own writers through the program's own
// loaders, as start-up calls them: each list comes back with what was written, positions at
// their ERFA places, and the destructors leave nothing behind (AddressSanitizer's leak check).
#include "mkdata/Loaded.h"

#include "Catalogues/FIO_ORBITS.h"
#include "Catalogues/STATE.h"
#include "Catalogues/STPREFS.h"
#include "Support/CatalogueLists.h"
#include "Support/TempFolders.h"
#include "mkdata/Cities.h"
#include "mkdata/Constellations.h"
#include "mkdata/DeepSky.h"
#include "mkdata/Planets.h"
#include "mkdata/SmallBodyCases.h"
#include "mkdata/Stars.h"
#include "mkdata/Tables.h"
#include "mkdata/TextForms.h"

#include <cstring>
#include <map>
#include <memory>

namespace {

// Angles are in degrees and proper motions in mas a year, the right-ascension one already
// multiplied by cos dec. A star given without motions stands still between J2000 and the catalogue
// epoch.
StarInput star(double ra_deg, double dec_deg, double magnitude, int hd, double pm_ra = 0, double pm_dec = 0)
{
    StarInput s;
    s.ra_deg = ra_deg;
    s.dec_deg = dec_deg;
    s.magnitude = magnitude;
    s.hd = hd;
    s.pm_ra_cosdec_mas = pm_ra;
    s.pm_dec_mas = pm_dec;
    return s;
}

// The tests lean on this table's shape: Sirius must be the first star selected, since the name
// test reads loaded star 0 as Sirius, and exactly one entry may be too faint, since the expected
// count is the table's size less one.
const std::vector<StarInput> kStarInputs = {
    star(101.2875, -16.7161, -1.46, 48915, -546.01, -1223.07),  // Sirius
    star(37.9546, 89.2641, 1.98, 8890, 44.48, -11.85),          // Polaris, by the pole
    star(269.4521, 4.6934, 9.54, 0, -798.6, 10328.1),           // Barnard's star, the fastest
    star(359.9990, -0.0100, 6.0, 1),                            // just before 0h
    star(10.0, -89.99, 5.5, 2),                                 // by the south pole
    star(77.6493, 0.0, 6.0, 3),                                 // x on a cell boundary
    star(200.0, 30.0, 24.0, 4),                                 // too faint for the file
};

// The class and symbol come from classify_kind, the rest from the arguments, so a row states its
// kind once and the class that decides its file follows from it.
DeepSkyObject dso(int catalogue, int number, const char* kind, double ra_deg, double dec_deg, double magnitude)
{
    DeepSkyObject o;
    o.catalogue = catalogue;
    o.number = number;
    o.kind = kind;
    EXPECT_TRUE(classify_kind(kind, &o.object_class, &o.symbol)) << kind;
    o.ra_deg = ra_deg;
    o.dec_deg = dec_deg;
    o.magnitude = magnitude;
    return o;
}

// The classes are mixed on purpose of the identifier check, which counts by class file and not by
// row: M57 takes kFirstMessierId, the galaxies M31 and M32 the next two, then M13 and M42.
const std::vector<DeepSkyObject> kMessier = {
    dso(kCatalogueMessier, 57, "pn", 283.3963, 33.0292, 8.8), dso(kCatalogueMessier, 31, "s", 10.6848, 41.2691, 3.44),
    dso(kCatalogueMessier, 32, "e", 10.6743, 40.8652, 8.1), dso(kCatalogueMessier, 13, "gc", 250.4235, 36.4613, 5.8),
    dso(kCatalogueMessier, 42, "bn", 83.8221, -5.3911, 4.0)};
// IC 2602 shares the star cluster file with NGC 104, so the catalogue has to be kept with each
// record and can't be taken from the file it stands in.
const std::vector<DeepSkyObject> kNgc = {
    dso(kCatalogueNgc, 7293, "pn", 337.4107, -20.8372, 7.6), dso(kCatalogueNgc, 253, "s", 11.8880, -25.2883, 7.1),
    dso(kCatalogueNgc, 104, "gc", 6.0236, -72.0813, 4.0), dso(kCatalogueIc, 2602, "oc", 160.74, -64.40, 1.9),
    dso(kCatalogueNgc, 2070, "bn", 84.6765, -69.1008, 8.0)};

// The class files in the order the identifiers count through them.
const std::pair<DsoClass, const char*> kClassFiles[] = {
    {kPlanetaryNebulae, "pneb"}, {kGalaxies, "gala"}, {kStarClusters, "sclu"}, {kBrightNebulae, "bneb"}};

// Keeps the order of the input, and gives an empty vector for a class without members. The writer
// and the comparison both call it, which is why member k here is also record k in the files.
std::vector<DeepSkyObject> of_class(const std::vector<DeepSkyObject>& objects, DsoClass c)
{
    std::vector<DeepSkyObject> out;
    for (const DeepSkyObject& o : objects)
        if (o.object_class == c)
            out.push_back(o);
    return out;
}

// The place is in degrees and becomes radians when written. An id must not be 0, because
// text_records takes a record with id 0 as the end of the list.
struct Label {
    long id;
    double ra_deg, dec_deg;
    int code;
    std::string name;
};
const std::vector<Label> kConstellationNames = {{1, 12.0, 37.0, 70, "Andromeda"},
                                                {2, 359.9999, -0.5, 71, "A name of 23 characters"},
                                                {3, 330.0, -89.9, 71, "Octans"}};

// A city with the list file it is written to; several places may name the same file.
struct Place {
    const char* file;
    City city;
};
// Longitudes and zones are positive to the east here, the opposite of the loaded records. Pairs on
// either side of Greenwich and of the equator check that the sign survives when the whole degrees
// are 0, as for London at -0.1276.
const std::vector<Place> kCities = {{"na_loc.dat", {"New York", 40.7128, -74.0060, -5}},
                                    {"sa_loc.dat", {"Quito", -0.2186, -78.5097, -5}},
                                    {"eu_loc.dat", {"London", 51.5072, -0.1276, 0}},
                                    {"eu_loc.dat", {"Greenwich east", 51.48, 0.25, 0}},
                                    {"as_loc.dat", {"Tokyo", 35.6895, 139.6917, 9}},
                                    {"af_loc.dat", {"Libreville", 0.3901, 9.4544, 1}},
                                    {"af_loc.dat", {"Nairobi", -1.2864, 36.8172, 3}},
                                    {"pa_loc.dat", {"Sydney", -33.8688, 151.2093, 10}},
                                    {"pa_loc.dat", {"A name of 23 characters", -45.0, -170.5, -12}},
                                    {"obs_loc.dat", {"Paranal", -24.6272, -70.405, -4}}};
// The city lists by node identifier of slot 24.
const std::pair<int, const char*> kCityListIds[] = {{4, "na_loc.dat"},  {5, "sa_loc.dat"}, {8, "eu_loc.dat"},
                                                    {6, "as_loc.dat"},  {7, "af_loc.dat"}, {9, "pa_loc.dat"},
                                                    {10, "obs_loc.dat"}};

// Mean motion in degrees a day at an axis of 1 au; dividing by a to the power 1.5 gives that of
// another orbit. For a = 4 it is 0.985609 / 8 = 0.1232 degrees a day, a period of about 2922 days
// or 8 years.
constexpr double kGaussDegreesPerDay = 0.985609;

}  // namespace

// Writes the small tree and loads it afresh for each test. The inputs stay in the fixture as the
// expected values, while most of the loaded data is reached through the program's globals, such as
// State and Vt_lists, so these have to be released before the next test begins.
class LoaderRoundTrip : public TempFolders {
protected:
    // The order matters: the base class sets up the folders the files go into, State must point at
    // a live object before the lists are initialised, and the files must exist before a loader
    // looks for them. Results are stored here and judged in the tests.
    void SetUp() override
    {
        TempFolders::SetUp();
        state_ = std::make_unique<State_str>();
        State = state_.get();
        // The same name is installed under data2/user by write_small_tree, so the two must change
        // together.
        std::strcpy(State->user_obj_file, "user_obj.dat");
        write_small_tree();
        // Capture starts after the writing, so complaints_ holds just what the loaders print. It
        // has to be ended by GetCapturedStderr before another capture can start.
        testing::internal::CaptureStderr();
        init_catalogue_lists(State);
        trig_loaded_ = load_trig_table();
        prefs_loaded_ = load_startup_prefs(&prefs_);
        comet_ = load_orbit(Dirs[kDirComets], "halebopp.orb");
        asteroid_ = load_orbit(Dirs[kDirAsteroids], "ceres.orb");
        complaints_ = testing::internal::GetCapturedStderr();
    }

    // The lists are freed while State still points at its object. State is then cleared, because
    // state_ is destroyed with the fixture and the global would otherwise dangle into the next
    // test.
    void TearDown() override
    {
        free_orbit_str(comet_);
        free_orbit_str(asteroid_);
        free_catalogue_lists();
        State = nullptr;
        TempFolders::TearDown();
    }

    void install(const std::string& path, const std::string& bytes) const { put(program(path), bytes); }

    // Fills the program's folders through mkdata's writers, which share one report. What the tests
    // compare with later, stars_ and borders_, is the very data handed to the writers.
    void write_small_tree()
    {
        Report report;
        // The star of magnitude 24 drops out here, so index n in stars_ is the index of record n
        // in the files, not of row n in kStarInputs.
        stars_ = select_stars(kStarInputs, kMaxCatalogueStars);
        // Names must be attached before star_names_file runs, as that writer takes them from
        // stars_. The key 48915 is the HD number given to Sirius in kStarInputs.
        identify_stars(stars_, {}, {{48915, StarName{"Sirius", "α", "9", "CMa", 32349}}}, {});
        install("data1/ic_stars/ic_stars.bin", ic_stars_bin(stars_));
        install("data1/ic_stars/ic_stars.txt", ic_stars_txt(stars_));
        size_t names = 0;
        install("data2/misc/starnmes.dat", star_names_file(stars_, &names, report));

        std::string cnames = header_line(5, 1);
        for (const Label& l : kConstellationNames)
            cnames += text_list_line(l.id, l.ra_deg * kDegToRad, l.dec_deg * kDegToRad, l.code, l.name, report);
        install("data2/const/cnames.dat", cnames);
        install("data2/const/outlines.bin", outlines_file(figures()));
        // The first line crosses 0h, from 359.9 to 0.3 degrees, and the second starts at the
        // vertex where the first ends, so wrapping and a shared corner are both covered.
        borders_ = make_borders({{{359.9, -10.0}, {0.3, -10.0}, {0.3, 5.0}}, {{0.3, 5.0}, {30.0, 5.0}}}, 689, 750);
        install("data2/const/cborders.dat", borders_file(borders_));

        // Two prefixes times four classes make eight sets of members. Each set goes to a .bin and
        // a .txt from the same vector, which keeps data record k in step with object k.
        for (const char* prefix : {"mess", "dso_"})
            for (const auto& [object_class, part] : kClassFiles) {
                std::vector<DeepSkyObject> members = of_class(prefix[0] == 'm' ? kMessier : kNgc, object_class);
                std::string path = std::string("data2/dso/") + prefix + part;
                install(path + ".bin", dso_class_file(members));
                install(path + ".txt", dso_data_file(members));
            }
        // The right ascension is 0.7 hours, times 15 for degrees and then turned into radians; the
        // search test expects these same numbers back.
        install("data2/dso/galsrch.dat", header_line(13, 1) + search_list_line(0.7 * kDegToRad * 15, 41.27 * kDegToRad,
                                                                               3.0, "M31 Andromeda Galaxy", report));

        install("data2/pltorbel/plt_orbs.dat", plt_orbs_file());
        install("data2/pltorbel/orbeltab.dat", orbeltab_file());
        install("data2/genorbs/comets/halebopp.orb", orbit_file(hale_bopp(), "Hale-Bopp"));
        install("data2/genorbs/asteroid/ceres.orb", orbit_file(ceres(), "Ceres"));

        // Each list file gets its header first, so a file to which no city is assigned would still
        // be written as a valid empty list. Cities are then appended in the order of kCities,
        // which the city test relies on.
        std::map<std::string, std::string> lists;
        for (const auto& [id, file] : kCityListIds)
            lists[file] = header_line(15, 1);
        for (const Place& p : kCities)
            lists[p.file] += city_line(p.city);
        for (const auto& [file, text] : lists)
            install(std::string("data2/user/") + file, text);

        install("data2/misc/sintable.dat", sine_table_file());
        install("data2/misc/st_prefs.txt", startup_prefs_file());
        // A header with no records after it: the user lists have to load as empty.
        install("data2/user/user_obj.dat", header_line(5, 1));
        install("data2/user/usersrch.dat", header_line(13, 1));
        install("data2/lscape/ls_defau.dat", landscape_file());
        // One check after the last writer covers all that used the report. ASSERT_TRUE returns
        // from the function it stands in, so this has to stay a void function.
        ASSERT_TRUE(report.ok()) << report.errors.front();
    }

    // Orion's belt and shoulders, and a figure of the most points under the longest name.
    static std::vector<Figure> figures()
    {
        // The second name is exactly 40 characters long, and the figure test compares it after
        // cutting to kNodeNameLength - 1.
        std::vector<Figure> out = {{"Orion", {}}, {"A figure named with forty characters ...", {}}};
        for (const auto& [ra, dec] : figure_places(0))
            out[0].points.push_back(catalogue_vector(ra, dec));
        for (const auto& [ra, dec] : figure_places(1))
            out[1].points.push_back(catalogue_vector(ra, dec));
        return out;
    }

    // J2000 places in degrees, used both to write the figures and to check them. Any figure but 0
    // gives 127 points about 2.83 degrees apart in right ascension, with declinations swinging
    // between -80 and -40; the first point isn't repeated at the end.
    static std::vector<std::pair<double, double>> figure_places(int figure)
    {
        if (figure == 0)
            return {{88.7929, 7.4071}, {81.2828, 6.3497}, {83.0017, -0.2991}};
        std::vector<std::pair<double, double>> circle;
        for (int k = 0; k < 127; ++k)
            circle.push_back({k * 360.0 / 127, -60 + 20 * std::sin(k * 0.3)});
        return circle;
    }

    // Goes through mkdata's own precession with no proper motion. The figure test starts from the
    // same degrees but uses ERFA, so the two routes check each other.
    static SphereVector catalogue_vector(double ra_deg, double dec_deg)
    {
        double ra = 0, dec = 0;
        catalogue_place(ra_deg, dec_deg, 0, 0, &ra, &dec);
        return sphere_vector(ra, dec);
    }

    // The caller owns the result and releases it with free_orbit_str. If the load fails, the
    // partly filled orbit is freed here and null comes back, which the tests see as a failed load.
    static Orbit_str* load_orbit(const char* folder, const char* file)
    {
        auto* o = static_cast<Orbit_str*>(mallocX(long(sizeof(Orbit_str)), "test orbit", 0));
        if (o && !load_gen_orb_data(o, folder, file)) {
            free_orbit_str(o);
            return nullptr;
        }
        return o;
    }

    // Owns the object that the global State points to, so it must outlive the use of the loaded
    // lists.
    std::unique_ptr<State_str> state_;
    // The selected and identified stars in file order; entry n is what loaded star n must match.
    std::vector<CatalogueStar> stars_;
    Borders borders_;
    long trig_loaded_ = 0, prefs_loaded_ = 0;
    Startup_prefs_str prefs_ = 0;
    // Both orbits belong to the fixture, not to the catalogue lists, and are freed separately in
    // TearDown; null means the file did not load.
    Orbit_str* comet_ = nullptr;
    Orbit_str* asteroid_ = nullptr;
    std::string complaints_;
};

// Judges what SetUp recorded. The text is compared with an empty string, so a failure prints the
// loaders' own messages.
TEST_F(LoaderRoundTrip, EveryFileLoadsWithoutComplaint)
{
    EXPECT_EQ(complaints_, "");
    EXPECT_EQ(trig_loaded_, 1);
    EXPECT_EQ(prefs_loaded_, 1);
    EXPECT_NE(comet_, nullptr);
    EXPECT_NE(asteroid_, nullptr);
}

// The expected inputs are taken from stars_ and not from kStarInputs, because the comparison goes
// by place in the file: seven rows go in and six stars come out.
TEST_F(LoaderRoundTrip, StarsComeBackInTheirCellsAndRecordNDescribesStarN)
{
    std::vector<StarInput> selected;
    for (const CatalogueStar& s : stars_)
        selected.push_back(s.input);
    ASSERT_EQ(selected.size(), kStarInputs.size() - 1);  // all but the one too faint
    EXPECT_EQ(State->ic_star_count, long(selected.size()));
    expect_star_round_trip(loaded_stars(selected.size()), selected, contents(program("data1/ic_stars/ic_stars.txt")));

    // The star-name list is keyed by HD number and lies on the star of that number.
    std::vector<Sky_text_str> names = text_records(Vt_lists[kStarNamesSlot]);
    // One name was handed to identify_stars, so one record is expected; an unnamed star must not
    // leave an entry.
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].id, 48915);
    EXPECT_STREQ(names[0].text, "Sirius");
    Ic_star_str sirius = loaded_stars(selected.size())[0].star;
    // The list keeps a coarser place than the star file, so 3 sphere units are allowed, about 26
    // seconds of arc.
    EXPECT_LT(std::hypot(names[0].x - sirius.x, names[0].y - sirius.y, names[0].z - sirius.z), 3.0);
}

// The identifier runs on through the four class files of a catalogue without starting again, so a
// record lost or added in one file shifts the rest and shows at once.
TEST_F(LoaderRoundTrip, DeepSkyObjectsTakeTheirIdentifiersInFileOrder)
{
    for (int slot : {kMessierSlot, kNgcSlot}) {
        const std::vector<DeepSkyObject>& objects = slot == kMessierSlot ? kMessier : kNgc;
        const char* prefix = slot == kMessierSlot ? "mess" : "dso_";
        long id = slot == kMessierSlot ? kFirstMessierId : kFirstNgcId;
        // The first node of the slot is passed over; the class nodes follow it in the order of
        // kClassFiles.
        const dNode* node = Vt_lists[slot]->next;
        for (const auto& [object_class, part] : kClassFiles) {
            ASSERT_NE(node, nullptr);
            EXPECT_EQ(node->kind, object_class);
            std::vector<DeepSkyObject> members = of_class(objects, object_class);
            std::vector<Dso_str> loaded = dso_records(node);
            std::string data = contents(program(std::string("data2/dso/") + prefix + part + ".txt"));
            ASSERT_EQ(loaded.size(), members.size()) << prefix << part;
            for (size_t k = 0; k < members.size(); ++k) {
                const DeepSkyObject& o = members[k];
                const Dso_str& d = loaded[k];
                EXPECT_EQ(d.id, id++);
                EXPECT_EQ(d.catalog, o.catalogue);
                EXPECT_EQ(d.number, o.number);
                EXPECT_EQ(d.symbol, o.symbol);
                double p[3], ra = 0, dec = 0;
                catalogue_direction(o.ra_deg, o.dec_deg, 0, 0, p);
                EXPECT_LT(angle_to(p, d.x, d.y, d.z), kSphereUnit) << Catalogs[d.catalog] << d.number;
                // Data record k of the class describes object k.
                size_t at = 6 + 28 * k;
                EXPECT_EQ(be16(data, at), o.number);
                EXPECT_EQ(data[at + 10], o.catalogue);
                // eraC2s gives a right ascension from -pi to pi, so eraAnp below brings it to 0..2
                // pi like the stored one. That is kept in units of 1/2000 radian and the
                // declination in 1/5000; half a unit is the rounding allowed.
                eraC2s(p, &ra, &dec);
                EXPECT_NEAR(uint16_t(be16(data, at + 2)) / 2000.0, eraAnp(ra), 0.5 / 2000);
                EXPECT_NEAR(be16(data, at + 4) / 5000.0, dec, 0.5 / 5000);
            }
            node = node->next;
        }
        // The chain must end after the fourth class.
        EXPECT_EQ(node, nullptr);
    }
    // Entries 4 and 8 bound the NGC identifiers: the first one, and one past the last, here five
    // further on.
    EXPECT_EQ(Dso_ids[4], kFirstNgcId);
    EXPECT_EQ(Dso_ids[8], kFirstNgcId + long(kNgc.size()));
}

// Unlike the deep-sky and planet slots, the figures begin at the slot's first node. Borders are
// compared by vertex and then by index pair, so both orders must survive the round trip.
TEST_F(LoaderRoundTrip, ConstellationFiguresBordersAndNames)
{
    std::vector<Figure> written = figures();
    const dNode* figure = Vt_lists[kConstLinesSlot];
    for (size_t f = 0; f < written.size(); ++f, figure = figure->next) {
        ASSERT_NE(figure, nullptr);
        EXPECT_EQ(std::string(figure->name), written[f].name.substr(0, kNodeNameLength - 1));
        std::vector<const Line_point_str*> points = figure_points(figure);
        std::vector<std::pair<double, double>> places = figure_places(int(f));
        ASSERT_EQ(points.size(), places.size());
        for (size_t k = 0; k < points.size(); ++k) {
            double p[3];
            catalogue_direction(places[k].first, places[k].second, 0, 0, p);
            EXPECT_LT(angle_to(p, points[k]->x, points[k]->y, points[k]->z), kSphereUnit) << f << " " << k;
        }
    }
    EXPECT_EQ(figure, nullptr) << "no figure node after the last figure";

    const auto* b = static_cast<const Cborders_str*>(Vt_lists[kConstBordersSlot]->data);
    ASSERT_EQ(size_t(b->vertex_count), borders_.vertices.size());
    ASSERT_EQ(size_t(b->pair_count), borders_.pairs.size());
    for (size_t v = 0; v < borders_.vertices.size(); ++v) {
        const BorderVertex& w = borders_.vertices[v];
        // A minute of right ascension is a quarter of a degree, so 359.9 degrees is 1439.6
        // minutes.
        EXPECT_LT(angle_to_place(w.ra_minutes * 0.25 * ERFA_DD2R, w.dec_deg * ERFA_DD2R, b->vertices[v][0],
                                 b->vertices[v][1], b->vertices[v][2]),
                  2 * kSphereUnit)
            << v;
    }
    for (size_t k = 0; k < borders_.pairs.size(); ++k) {
        // The pairs are indices into the vertex list, so they mean the same in the loaded data
        // just because the vertices were checked in order above.
        EXPECT_EQ(b->pairs[k][0], borders_.pairs[k].first);
        EXPECT_EQ(b->pairs[k][1], borders_.pairs[k].second);
    }

    std::vector<Sky_text_str> names = text_records(Vt_lists[kConstNamesSlot]);
    ASSERT_EQ(names.size(), kConstellationNames.size());
    for (size_t k = 0; k < names.size(); ++k) {
        const Label& l = kConstellationNames[k];
        EXPECT_EQ(names[k].id, l.id);
        EXPECT_EQ(names[k].code, l.code);
        EXPECT_EQ(names[k].text, l.name);
        // The right ascension goes through hours and minutes to 0.01 minute.
        EXPECT_LT(angle_to_place(l.ra_deg * ERFA_DD2R, l.dec_deg * ERFA_DD2R, names[k].x, names[k].y, names[k].z),
                  3 * kSphereUnit)
            << l.name;
    }
}

// A list is found by its node identifier and not by position. Its cities are expected in the order
// of kCities, filtered by file name.
TEST_F(LoaderRoundTrip, CityListsKeepEveryCityWithItsPlaceAndZone)
{
    for (const auto& [id, file] : kCityListIds) {
        std::vector<const City*> written;
        for (const Place& p : kCities)
            if (std::strcmp(p.file, file) == 0)
                written.push_back(&p.city);
        // Must stop the loop's test on a missing list, since city_records reads the node's data
        // straight away.
        ASSERT_NE(city_list(id), nullptr) << file;
        std::vector<City_str> loaded = city_records(city_list(id));
        ASSERT_EQ(loaded.size(), written.size()) << file;
        for (size_t k = 0; k < loaded.size(); ++k) {
            const City& c = *written[k];
            EXPECT_STREQ(loaded[k].name, c.name.c_str());
            // Degrees and minutes; longitude and zone west positive.
            EXPECT_NEAR(loaded[k].latitude * ERFA_DR2D, c.latitude_deg, 0.5 / 60) << c.name;
            // London's -0.1276 degrees is 7.66 minutes west, kept as +8 minutes or 0.1333 degrees;
            // the difference stays under the half minute allowed.
            EXPECT_NEAR(loaded[k].longitude * ERFA_DR2D, -c.longitude_deg, 0.5 / 60) << c.name;
            EXPECT_EQ(loaded[k].time_zone, -c.zone_hours_east) << c.name;
        }
    }
}

// Checks the planets twice: the Earth's position as an outcome of its prepared elements, then the
// coefficients of the table against the ones they were written from.
TEST_F(LoaderRoundTrip, PlanetElementsPlaceTheEarthAndFillTheTable)
{
    std::vector<const Orbit_str*> bodies;
    for (const dNode* n = Vt_lists[kPlanetsSlot]->next; n; n = n->next)
        bodies.push_back(static_cast<const Orbit_str*>(n));
    ASSERT_EQ(bodies.size(), 9u) << "Mercury to Pluto, the last body included";
    const char* const names[] = {"Mercury", "Venus",  "Earth",   "Mars", "Jupiter",
                                 "Saturn",  "Uranus", "Neptune", "Pluto"};
    for (size_t k = 0; k < bodies.size(); ++k) {
        // Identifiers run from 101 for Mercury to 109 for Pluto, with the Earth at 103; less 101
        // they are also the row numbers of Oet used below.
        EXPECT_EQ(bodies[k]->full_id, 101 + int(k));
        EXPECT_STREQ(bodies[k]->label, names[k]);
    }
    // The Earth at the elements' epoch, 1980 January 0.0, by the equation of centre the loader
    // prepares, against ERFA's ephemeris (ecliptic of date).
    const Orbit_str* earth = bodies[2];
    double M = earth->mean_anom_epoch;
    // Mean anomaly plus the three sine terms gives the true anomaly, and adding the longitude of
    // perihelion gives the heliocentric ecliptic longitude.
    double longitude = M + earth->eoc1 * std::sin(M) + earth->eoc2 * std::sin(2 * M) + earth->eoc3 * std::sin(3 * M) +
                       earth->peri_long;
    double pvh[2][3], pvb[2][3], rm[3][3], ecl[3], lon = 0, lat = 0;
    eraEpv00(kJdEpoch1980, 0, pvh, pvb);
    eraEcm06(kJdEpoch1980, 0, rm);
    // pvh[0] is the Earth's position as seen from the Sun, the same sense as the longitude above;
    // the matrix turns it to the ecliptic of date before it is compared.
    eraRxp(rm, pvh[0], ecl);
    eraC2s(ecl, &lon, &lat);
    // eraAnpm brings the difference to within half a turn of 0, so longitudes on either side of 0
    // don't appear to be 360 degrees apart.
    EXPECT_LT(std::fabs(eraAnpm(longitude - lon)) * ERFA_DR2D, 0.02);

    // The columns of the element table: mean longitude, axis, eccentricity, inclination,
    // argument of perihelion, node; the Earth's row stays 0.
    for (const MeanElements& p : planet_mean_elements()) {
        Cubic argument;
        // The argument of perihelion is its longitude less that of the node, taken coefficient by
        // coefficient, since the difference of two cubics is a cubic.
        for (size_t c = 0; c < 4; ++c)
            argument[c] = p.peri[c] - p.node[c];
        const Cubic* columns[] = {&p.L, &p.a, &p.e, &p.i, &argument, &p.node};
        for (int column = 0; column < kOetElements; ++column) {
            const Orb_el_tab_str* row = Oet[p.id - 101][column];
            ASSERT_NE(row, nullptr);
            Cubic expected = p.id == 103 ? Cubic{0, 0, 0, 0} : cubic_from_1900(*columns[column]);
            double got[] = {row->c0, row->c1, row->c2, row->c3};
            // The tolerance is relative for coefficients above 1 and absolute below, so a large
            // mean-longitude rate and a zero term can share one check.
            for (size_t c = 0; c < 4; ++c)
                EXPECT_NEAR(got[c], expected[c], 1e-9 * std::fmax(1.0, std::fabs(expected[c])))
                    << p.name << " column " << column;
        }
    }
}

// The comet is checked from its perihelion distance and eccentricity, the asteroid from its axis
// and mean anomaly.
TEST_F(LoaderRoundTrip, CometAndAsteroidFilesGiveTheirOrbits)
{
    ASSERT_NE(comet_, nullptr);
    ASSERT_NE(asteroid_, nullptr);
    SmallBody c = hale_bopp(), a = ceres();
    EXPECT_EQ(comet_->kind, 2);
    EXPECT_STREQ(comet_->label, "Hale-Bopp");
    EXPECT_STREQ(comet_->file, "halebopp.orb");
    // Perihelion times are kept as whole hundredths of a day: JD 2450000.5 would be 245000050.
    EXPECT_EQ(comet_->peri_time, std::lround(c.perihelion_jd * 100));
    EXPECT_NEAR(comet_->peri_dist, c.q, 1e-8);
    EXPECT_NEAR(comet_->ecc, c.e, 1e-8);
    // Dividing by 1 - e, small for so long an orbit, magnifies the rounding of q and e, hence a
    // looser tolerance than theirs.
    EXPECT_NEAR(comet_->axis, c.q / (1 - c.e), 1e-4);
    EXPECT_NEAR(comet_->daily_motion, kGaussDegreesPerDay / std::pow(c.a, 1.5) * ERFA_DD2R, 1e-12);
    // Precession from J2000 moves an orbit's angles by well under a tenth of a degree.
    EXPECT_NEAR(comet_->incl * ERFA_DR2D, c.incl_deg, 0.1);

    EXPECT_EQ(asteroid_->kind, 3);
    EXPECT_STREQ(asteroid_->label, "Ceres");
    EXPECT_NEAR(asteroid_->axis, a.a, 1e-8);
    EXPECT_NEAR(asteroid_->peri_dist, a.q, 1e-8);
    EXPECT_NEAR(asteroid_->incl * ERFA_DR2D, a.incl_deg, 0.1);
    EXPECT_NEAR(asteroid_->peri_long, eraAnp(asteroid_->arg_peri + asteroid_->node), 1e-12);
    // The file's last field is the next perihelion passage after the epoch; the loader moves
    // the epoch back to the passage before it, a whole number of periods earlier.
    double n = kGaussDegreesPerDay / std::pow(a.a, 1.5);
    // The mean anomaly less 360 is negative, so the passage falls after the epoch: at 90 degrees
    // and 0.2 degrees a day it would be 270 / 0.2 = 1350 days later.
    double perihelion_jd = a.epoch_jd - (a.mean_anomaly_deg - 360) / n;
    EXPECT_NEAR(asteroid_->peri_time / 100.0, perihelion_jd, 0.01);
    EXPECT_NEAR(asteroid_->period, 360 / n / 365.2422, 1e-6);
    // std::remainder gives the distance to the nearest multiple of the period, so the check holds
    // whichever whole number of periods the epoch was moved by.
    EXPECT_NEAR(std::remainder(asteroid_->epoch_year - decimal_year(perihelion_jd), asteroid_->period), 0.0, 0.01);
    // With the epoch at a perihelion passage the mean anomaly there is 0.
    EXPECT_EQ(asteroid_->mean_anom, 0.0);
}

TEST_F(LoaderRoundTrip, TablesLandscapeSearchAndUserLists)
{
    ASSERT_NE(Trig_table, nullptr);
    // The table steps by a tenth of a degree, so entry 300 is the sine of 30 degrees.
    for (int k = 0; k < Trig_table_size; ++k)
        ASSERT_NEAR(Trig_table[k], std::sin(k * 0.1 * ERFA_DD2R), 1e-15) << k;
    EXPECT_EQ(prefs_, kPrefExpertMenus | kPrefKilometres | kPrefSplash | kPrefSaveSettings);

    const auto* profile = static_cast<const Landscape_point_str*>(Vt_lists[kLandscapeSlot]->next->data);
    for (int k = 0; k < kLandscapePoints; ++k) {
        // Points lie 2 degrees apart, and the cast cuts off the fraction: point 1 is 34.9
        // milliradians and is kept as 34.
        EXPECT_EQ(profile[k].azimuth_mrad, int16_t(k * 2.0 / 57.29577951 * 1000)) << k;
        EXPECT_GT(profile[k].altitude_mrad, 0) << k;
        EXPECT_LT(profile[k].altitude_mrad, 6 * ERFA_DD2R * 1000) << k;
    }

    std::vector<const Search_str*> galaxies = search_records(Vt_lists[kGalaxySearchSlot]);
    ASSERT_EQ(galaxies.size(), 1u);
    EXPECT_STREQ(galaxies[0]->name, "M31 Andromeda Galaxy");
    // The allowance is 0.005 minute of right ascension in radians, half of the 0.01 minute the
    // file keeps.
    EXPECT_NEAR(galaxies[0]->ra, 0.7 * 15 * ERFA_DD2R, 0.005 / 60 * 15 * ERFA_DD2R);
    EXPECT_NEAR(galaxies[0]->dec, 41.27 * ERFA_DD2R, 1e-6);
    EXPECT_NEAR(galaxies[0]->fov, 3.0 * ERFA_DD2R, 1e-6);

    // A file with just a header must not leave a stray record behind.
    EXPECT_TRUE(search_records(Vt_lists[kUserSearchSlot]).empty());
    EXPECT_TRUE(text_records(Vt_lists[kUserObjectsSlot]).empty());
}
