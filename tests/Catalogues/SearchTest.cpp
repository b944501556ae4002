// Search by name and centring: the order of the combined search (star names before user
// objects, Messier before NGC, the Sun's and the Moon's names), the second try in lower case,
// the messages for an unknown name and for the body the observer stands on, the antipode, the
// body the viewpoint is attached to, the star-data file search, and Sirius found in the real
// star names where ERFA puts it.
#include "SkyDisplay/SkyFixture.h"

#include "Astronomy/Frames.h"
#include "Catalogues/FIO_ORBITS.h"
#include "Catalogues/FIO_SKY.h"
#include "Catalogues/Search.h"
#include "SkyDisplay/SearchCentring.h"
#include "Support/BoxProbe.h"
#include "Support/CatalogueLists.h"
#include "Support/StarRecords.h"
#include "Support/TempFolders.h"
#include "Toolbox/Files.h"
#include "WindowSystem/COMPLIBX_FILES.h"

#include <erfa.h>
#include <erfam.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

constexpr double kArcmin = M_PI / 180 / 60;

Sky_text_str text_record(std::int32_t id, double ra, double dec, const char* text)
{
    Sky_text_str record{};
    std::int32_t x = 0, y = 0, z = 0;
    sphere_to_rect(ra, dec, Sphere_radius, &x, &y, &z);
    record.id = id;
    record.x = std::int16_t(x);
    record.y = std::int16_t(y);
    record.z = std::int16_t(z);
    record.text = const_cast<char*>(text);
    return record;
}

Dso_str dso_record(std::uint16_t id, std::uint8_t catalog, std::uint16_t number, double ra, double dec)
{
    Dso_str dso{};
    std::int32_t x = 0, y = 0, z = 0;
    sphere_to_rect(ra, dec, Sphere_radius, &x, &y, &z);
    dso.id = id;
    dso.catalog = catalog;
    dso.number = number;
    dso.x = std::int16_t(x);
    dso.y = std::int16_t(y);
    dso.z = std::int16_t(z);
    return dso;
}

class Search : public SkyWindow {
protected:
    void SetUp() override
    {
        SkyWindow::SetUp();
        gProbe = Box_probe{};
        gPreviousFilter = SetEventFilter(probe_boxes);
        star_names_.records[0] = text_record(1, deg(101.3), deg(-16.7), "Sirius");
        user_objects_.records[0] = text_record(1, deg(10), deg(10), "Sirius");
        user_objects_.records[1] = text_record(2, deg(20), deg(20), "Home base");
        own_text_list(kStarNamesSlot, star_names_node_, star_names_);
        own_text_list(kUserObjectsSlot, user_objects_node_, user_objects_);
        messier_.records[0] = dso_record(60031, 6, 31, deg(10.7), deg(41.3));
        ngc_.records[0] = dso_record(60300, 1, 224, deg(30), deg(30));  // apart from M31 on purpose
        own_dso_list(kMessierSlot, messier_head_, messier_class_, messier_);
        own_dso_list(kNgcSlot, ngc_head_, ngc_class_, ngc_);
        search_head_.next = &search_entry_;
        search_entry_ = Search_str{const_cast<char*>("my spot"), deg(50), deg(-5), deg(2), nullptr};
        search_node_.data = &search_head_;
        own_slot(kUserSearchSlot, &search_node_);
        state_.sun_ra = deg(150);
        state_.sun_dec = deg(12);
        state_.moon_ra = deg(250);
        state_.moon_dec = deg(-20);
    }
    void TearDown() override
    {
        SetEventFilter(gPreviousFilter);
        SkyWindow::TearDown();
    }

    void own_text_list(int slot, dNode& node, Sky_text_buff& buffer)
    {
        node.data = &buffer;
        own_slot(slot, &node);
    }
    void own_dso_list(int slot, dNode& head, dNode& class_node, Dso_buff& buffer)
    {
        head.next = &class_node;
        class_node.data = &buffer;
        own_slot(slot, &head);
    }

    // The place the combined search gives, in degrees; RA -1000 when nothing was found.
    std::pair<double, double> place_of(const char* name)
    {
        double ra = 0, dec = 0, fov = 0;
        search_for_object(&state_, name, &ra, &dec, &fov);
        return {ra < 0 ? ra : ra * 180 / M_PI, dec * 180 / M_PI};
    }

    dNode star_names_node_{}, user_objects_node_{}, messier_head_{}, messier_class_{}, ngc_head_{}, ngc_class_{};
    dNode search_node_{};
    Sky_text_buff star_names_{}, user_objects_{};
    Dso_buff messier_{}, ngc_{};
    Search_str search_head_{}, search_entry_{};
};

TEST_F(Search, TheCombinedSearchTakesEachNameFromTheFirstListThatHoldsIt)
{
    struct Case {
        const char* name;
        double ra_deg, dec_deg;
    };
    const Case cases[] = {
        {"Sirius", 101.3, -16.7},  // the star names come before the user objects
        {"sirius", 101.3, -16.7},  // text lists are matched whatever the case
        {"Home*", 20, 20},         // a trailing star asks for a prefix
        {"M31", 10.7, 41.3},       // the Messier list before the NGC list
        {"ngc224", 30, 30},       {"Sun", 150, 12},   {"sun", 150, 12},
        {"Sunday", 150, 12},      {"Moon", 250, -20}, {"my spot", 50, -5},  // the user search list, exactly as written
        {"My spot", -1000, 0},    {"Juno", -1000, 0},  // looked for among the loaded bodies, of which there are none
        {"Vega", -1000, 0},
    };
    for (const Case& c : cases) {
        auto [ra, dec] = place_of(c.name);
        EXPECT_NEAR(ra, c.ra_deg, 0.05) << c.name;
        EXPECT_NEAR(dec, c.dec_deg, 0.05) << c.name;
    }
}

TEST_F(Search, CentringTurnsTheViewAndTakesTheSearchListsField)
{
    char name[] = "MY SPOT";  // found only when lower-cased
    EXPECT_EQ(center_object(&state_, 2, name, 0), 1);
    EXPECT_NEAR(state_.center_ra, deg(50), 1e-9);
    EXPECT_NEAR(state_.center_dec, deg(-5), 1e-9);
    EXPECT_NEAR(state_.field_of_view, deg(2), 1e-9);

    char star[] = "Sirius";
    EXPECT_EQ(center_object(&state_, 2, star, 0), 1);
    EXPECT_NEAR(state_.field_of_view, deg(2), 1e-9) << "a text list keeps the field";
    EXPECT_NEAR(state_.center_ra, deg(101.3), deg(0.05));
    EXPECT_EQ(gProbe.boxes, 0);
}

TEST_F(Search, AnUnknownNameIsSaidAndLeavesTheView)
{
    state_.center_ra = deg(40);
    char name[] = "Xyzzy";
    EXPECT_EQ(center_object(&state_, 2, name, 0), 0);
    EXPECT_EQ(gProbe.boxes, 1);
    EXPECT_NE(gProbe.text.find("Xyzzy"), std::string::npos) << gProbe.text;
    EXPECT_DOUBLE_EQ(state_.center_ra, deg(40));

    EXPECT_EQ(center_object(&state_, 2, name, kCenterSilent), 0);
    EXPECT_EQ(gProbe.boxes, 1) << "the silent flag shows nothing";
    for (char* blank : {const_cast<char*>(""), const_cast<char*>(" Sirius")})
        EXPECT_EQ(center_object(&state_, 2, blank, 0), 0);
    EXPECT_EQ(center_object(&state_, 2, nullptr, 0), 0);
    EXPECT_EQ(gProbe.boxes, 1) << "empty and blank-led names are not looked for";
}

TEST_F(Search, TheObserversOwnBodyIsNotCentred)
{
    char earth[] = "earth";
    EXPECT_EQ(center_object(&state_, 2, earth, 0), 0);
    EXPECT_EQ(gProbe.boxes, 1);
    EXPECT_NE(gProbe.text.find("earth"), std::string::npos);
}

TEST_F(Search, TheAntipodeOfTwoHoursPlusThirtyIsFourteenHoursMinusThirty)
{
    state_.center_ra = 2 * M_PI / 12;
    state_.center_dec = deg(30);
    center_antipode(&state_);
    EXPECT_NEAR(state_.center_ra, 14 * M_PI / 12, 1e-9);
    EXPECT_NEAR(state_.center_dec, deg(-30), 1e-9);
}

TEST_F(Search, OnlyTheSunsAndTheMoonsOwnNamesStandForThemOffTheEarth)
{
    state_.view_mode = viewing::off_earth;
    set_flag(state_.flags, flag::vp_attached);
    struct Case {
        const char* vp_name;
        long id;
        const char* name;
    };
    const Case cases[] = {{"Moon", 2, "Moon"}, {"moon", 2, "Moon"}, {"Sun", 1, "Sun"}, {"Noon", -1, ""},
                          {"Boone", -1, ""},   {"Gun", -1, ""},     {"Run", -1, ""}};
    for (const Case& c : cases) {
        std::memset(state_.vp_name, 0, sizeof state_.vp_name);
        std::strcpy(state_.vp_name, c.vp_name);
        char name[20] = {};
        EXPECT_EQ(what_object_are_we_on(&state_, name), c.id) << c.vp_name;
        EXPECT_STREQ(name, c.name) << c.vp_name;
    }
    clear_flag(state_.flags, flag::vp_attached);
    EXPECT_EQ(what_object_are_we_on(&state_, nullptr), -1);
    state_.view_mode = viewing::on_earth;
    EXPECT_EQ(what_object_are_we_on(&state_, nullptr), 103);
    EXPECT_EQ(are_we_on_object(&state_, "EARTH"), 1);
    EXPECT_EQ(are_we_on_object(&state_, "Mars"), 0);
}

// A star-data file of 68-byte little-endian records after a 6-byte header.
class StarSearch : public Search {
protected:
    void SetUp() override
    {
        Search::SetUp();
        char pattern[] = "/tmp/vantrel-starsearch-XXXXXX";
        folder_ = mkdtemp(pattern);
        SetDefaultFolder(folder_);
        init_dirsX(nullptr);
    }
    void TearDown() override
    {
        free_dirsX();
        SetDefaultFolder({});
        fs::remove_all(folder_);
        Search::TearDown();
    }
    void write_file(const std::string& records)
    {
        std::ofstream(folder_ / "stars.txt", std::ios::binary) << std::string(6, '\0') << records;
    }
    fs::path folder_;
};

TEST_F(StarSearch, StarsAreFoundByDesignationHdOrSaoNumber)
{
    std::string records;
    for (int i = 0; i < 6; ++i)  // the sought stars lie in the second block of five
        records += star_record(1000 + i, 2000 + i, "        ", 10 + i, 0);
    records += star_record(48915, 151881, "9 CMa", 101.287, -16.716);
    records += star_record(39801, 113271, "58 Ori", 88.793, 7.407);
    write_file(records);
    struct Case {
        const char* text;
        long mode;
        double ra_deg;  // 0: not found
    };
    const Case cases[] = {
        {"48915", kStarByHd, 101.287},  {"113271", kStarBySao, 88.793}, {"58 ori", kStarByName, 88.793},
        {"9cma", kStarByName, 101.287}, {"cma", kStarByName, 101.287},  {"HD", kStarByHd, 0},
        {"12345", kStarByHd, 0},        {"", kStarByName, 0},
    };
    for (const Case& c : cases) {
        state_.center_ra = 0;
        long found = search_for_star_id(&state_, 57, c.text, c.mode, ":stars.txt", 1);
        EXPECT_EQ(found, c.ra_deg != 0 ? 1 : 0) << c.text;
        if (c.ra_deg != 0) {
            EXPECT_NEAR(state_.center_ra, deg(c.ra_deg), 1e-6) << c.text;
        }
    }
}

TEST_F(StarSearch, ARecordCutShortAtTheEndIsNotReadAsAStar)
{
    write_file(star_record(1, 1, "1 Aql", 10, 0) + star_record(777, 888, "2 Aql", 20, 0).substr(0, 40));
    EXPECT_EQ(search_for_star_id(&state_, 57, "777", kStarByHd, ":stars.txt", 1), 0);
    EXPECT_EQ(search_for_star_id(&state_, 57, "1", kStarByHd, ":stars.txt", 1), 1);
}

// The real names lists, the deep-sky lists and the catalogue stars' data file of the built
// data.  The catalogues hold places at the equinox of JD 2451910.0: a centre is taken back to
// J2000 with ERFA's precession before it is compared with an object's J2000 place.
class RealStarNames : public SkyWindow {
protected:
    void SetUp() override
    {
        const fs::path root(VANTREL_BINARY_DIR);
        if (!fs::exists(root / "data2/misc/messages.txt"))
            GTEST_SKIP() << "no data folders in " << root << " (run ./build.sh test)";
        SkyWindow::SetUp();
        SetDefaultFolder(root);
        init_dirsX(nullptr);
        init_text_lists();
        init_dso_lists();
        ASSERT_NE(Vt_lists[kStarNamesSlot], nullptr);
    }
    void TearDown() override
    {
        if (!Vt_lists[kStarNamesSlot])
            return;
        for (int slot : {kConstNamesSlot, kStarNamesSlot, kUserObjectsSlot, kDsoNamesSlot})
            free_skytext(slot);
        free_entire_dso_list(kMessierSlot);
        free_entire_dso_list(kNgcSlot);
        free_city_lists();
        free_dirsX();
        SkyWindow::TearDown();
    }

    // The distance of the view's centre from a J2000 place (hours, degrees), in radians.
    double centre_from(double ra_hours, double dec_deg) const
    {
        constexpr double kCatalogueEquinox = 2451910.0;
        double rp[3][3], to_j2000[3][3];
        eraPmat76(ERFA_DJM0, kCatalogueEquinox - ERFA_DJM0, rp);
        eraTr(rp, to_j2000);
        double at_equinox[3], j2000[3], ra = 0, dec = 0;
        eraS2c(state_.center_ra, state_.center_dec, at_equinox);
        eraRxp(to_j2000, at_equinox, j2000);
        eraC2s(j2000, &ra, &dec);
        return eraSeps(ra, dec, ra_hours * 15 * ERFA_DD2R, dec_deg * ERFA_DD2R);
    }
};

TEST_F(RealStarNames, SiriusIsCentredWithinAnArcminuteOfItsPlace)
{
    for (const char* typed : {"Sirius", "sirius"}) {
        char name[16];
        std::strcpy(name, typed);
        state_.center_ra = state_.center_dec = 0;
        ASSERT_EQ(center_object(&state_, 2, name, 0), 1) << typed;
        EXPECT_LT(centre_from(6 + 45.1 / 60, -(16 + 43.0 / 60)), kArcmin) << typed;
    }
}

// The names a user types into Find: common names of deep-sky objects, proper names of stars and
// catalogue numbers with or without a blank, in any case; each centres the view within a few
// minutes of arc of the object's published J2000 place.
TEST_F(RealStarNames, FindTakesCommonNamesAndCatalogueNumbers)
{
    struct Case {
        const char* typed;
        double ra_hours, dec_deg;
    };
    auto hms = [](double h, double m, double s) { return h + m / 60 + s / 3600; };
    auto dms = [](double d, double m, double s) { return (d < 0 ? -1 : 1) * (std::fabs(d) + m / 60 + s / 3600); };
    const Case cases[] = {
        {"Pleiades", hms(3, 47, 24), dms(24, 7, 0)},
        {"Andromeda Galaxy", hms(0, 42, 44), dms(41, 16, 9)},
        {"ORION NEBULA", hms(5, 35, 17), dms(-5, 23, 28)},
        {"beehive", hms(8, 40, 24), dms(19, 40, 0)},
        {"Praesepe", hms(8, 40, 24), dms(19, 40, 0)},
        {"Ring Nebula", hms(18, 53, 35), dms(33, 1, 45)},
        {"Whirlpool Galaxy", hms(13, 29, 53), dms(47, 11, 43)},
        {"Crab Nebula", hms(5, 34, 32), dms(22, 0, 52)},
        {"Omega Centauri", hms(13, 26, 47), dms(-47, 28, 46)},
        {"North America Nebula", hms(20, 59, 17), dms(44, 31, 44)},
        {"Ptolemy's Cluster", hms(17, 53, 51), dms(-34, 47, 34)},
        {"NGC 7000", hms(20, 59, 17), dms(44, 31, 44)},
        {"ngc7000", hms(20, 59, 17), dms(44, 31, 44)},
        {"M 31", hms(0, 42, 44), dms(41, 16, 9)},
        {"m31", hms(0, 42, 44), dms(41, 16, 9)},
        {"NGC 224", hms(0, 42, 44), dms(41, 16, 9)},  // M31's NGC number, though the NGC list leaves it to M31
        {"ic 434", hms(5, 41, 0), dms(-2, 27, 0)},
        {"Betelgeuse", hms(5, 55, 10), dms(7, 24, 25)},
        {"POLARIS", hms(2, 31, 49), dms(89, 15, 51)},
        {"HD 48915", hms(6, 45, 9), dms(-16, 42, 58)},
        {"hd48915", hms(6, 45, 9), dms(-16, 42, 58)},
        {"SAO 151881", hms(6, 45, 9), dms(-16, 42, 58)},
    };
    for (const Case& c : cases) {
        char name[32];
        std::strcpy(name, c.typed);
        state_.center_ra = state_.center_dec = 0;
        ASSERT_EQ(center_object(&state_, 2, name, kCenterSilent), 1) << c.typed;
        EXPECT_LT(centre_from(c.ra_hours, c.dec_deg), 5 * kArcmin) << c.typed;
    }
    for (const char* unknown : {"Ring", "NGC 99999", "HD 999999", "M 31 x", "Andromeda Galaxies"}) {
        char name[32];
        std::strcpy(name, unknown);
        EXPECT_EQ(center_object(&state_, 2, name, kCenterSilent), 0) << unknown;
    }
}

}  // namespace
