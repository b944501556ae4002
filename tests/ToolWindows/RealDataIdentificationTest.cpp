// Identification on the real data folders of the build (skipped when they are absent): the sky
// drawn with the whole star catalogue around Sirius, a click on its pixel opens the star
// window with the catalogue's values, Algol's with its variability, spectrum and companion; a
// click on Jupiter opens its planet window with the distance ERFA gives.
#include "InfoWindowTable.h"

#include "Astronomy/Dates.h"
#include "Astronomy/ErfaReference.h"
#include "Astronomy/Orbits.h"
#include "Astronomy/SolarSystem.h"
#include "Catalogues/FIO_SKY.h"
#include "Catalogues/FIO_STARS.h"
#include "Catalogues/FREE.h"
#include "Catalogues/INIT_MESSAGES.h"
#include "Catalogues/OrbitRecord.h"
#include "Support/MessageTables.h"
#include "ToolWindows/PI_PLANET.h"
#include "ToolWindows/PI_STAR.h"
#include "ToolWindows/PI_STARDATA.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;

class RealDataIdentification : public InfoWindowTable {
protected:
    void SetUp() override
    {
        const fs::path build(VANTREL_BINARY_DIR);
        if (!fs::exists(build / "data1/ic_stars/ic_stars.txt") || !fs::exists(build / "data2/misc/starnmes.dat"))
            GTEST_SKIP() << "no data folders in " << build << " (run ./build.sh test)";
        InfoWindowTable::SetUp();
        for (auto& [line, text] : lines_)
            Mess[line] = nullptr;
        lines_.clear();
        for (Month_str& month : Months) {  // init_messages fills them again
            free_X(month.name);
            month.name = nullptr;
        }
        SetDefaultFolder(build);
        init_messages();
        state_.ic_star_count = std::int16_t(load_ic_stars(":data1:ic_stars:ic_stars.bin"));
        ASSERT_GT(state_.ic_star_count, 10000);
        Vt_lists[kStarNamesSlot] = init_node("star names", 5, 0);
        ASSERT_GT(load_text_list(Vt_lists[kStarNamesSlot], ":data2:misc:starnmes.dat"), 0);
        state_.mag_limit = 63;
        set_flag(state_.flags, flag::stars);
        place_at(deg(45));
        set_date(&state_, 2001, 1, 1, 0, 0);  // the catalogue's equinox: nothing is precessed
    }
    void TearDown() override
    {
        if (!Ic_stars)
            return;
        if (Vt_lists[kPlanetsSlot]) {
            free_orb_el_list();
            for (int slot : {kSpacecraftSlot, kSpacecraftTracesSlot, kPlanetTracesSlot, kGenTracesSlot,
                             kSecondTracesSlot, kSecondObjectsSlot, kGenObjectsSlot})
                free_dso_list(slot);
        }
        free_skytext(kStarNamesSlot);
        // The redraws' globes read the real surface-feature lists: later tests bring their own.
        for (long n = 0; n < kFeatureLists; ++n)
            free_planet_labels(n);
        free_ic_stars(Ic_stars);
        Ic_stars = nullptr;
        free_message_tables();
        InfoWindowTable::TearDown();
    }
    static std::string item(short n) { return text_of(win::star_data, n); }
};

TEST_F(RealDataIdentification, ClickingSiriusOpensItsStarWindow)
{
    // The view centred on Sirius's catalogue place (J2000): its glyph lies at the window's
    // centre, within the 2 pixels the pixel search looks around.
    state_.center_ra = deg(101.28715533);
    state_.center_dec = deg(-16.71611586);
    ASSERT_EQ(refresh_display(State), 1);
    point_at(kSkyWidth / 2, kSkyHeight / 2);
    ASSERT_EQ(id_object(State), 1);
    ASSERT_TRUE(win_open(win::star_data));
    refresh_window(State, win::star_data);
    // The catalogue's visual magnitude of Sirius is Hipparcos's -1.44.
    EXPECT_EQ(title_of(win::star_data), "Sirius (ALF CMa), Magnitude -1.44");
    EXPECT_EQ(item(76), "48915");
    EXPECT_EQ(item(61), "6h 45m");
    EXPECT_EQ(item(62), "-16\xA1"
                        "43'");
    EXPECT_EQ(Object_MN, object_kind::bright_star);
}

TEST_F(RealDataIdentification, ClickingJupiterOpensItsPlanetWindowWithTheDistanceErfaGives)
{
    // 2020 August 1, 21:36 UT, from 50 degrees north and 10 degrees east.
    place_at(deg(50));
    state_.longitude = deg(-10);
    set_date(&state_, 2020, 8, 1, 21, 36);
    init_orbit_el_lists();
    update_ss_objects(&state_, viewing::on_earth);
    const Orbit_str* jupiter = find_planet(105);
    ASSERT_NE(jupiter, nullptr);
    clear_flag(state_.flags, flag::stars);
    set_flag(state_.flags, flag::planets);
    state_.field_of_view = deg(30);
    state_.center_ra = jupiter->ra;
    state_.center_dec = jupiter->dec;
    ASSERT_EQ(refresh_display(State), 1);
    point_at(jupiter->screen_x + 1, jupiter->screen_y);
    ASSERT_EQ(id_object(State), 1);
    ASSERT_TRUE(win_open(win::planet_data));
    EXPECT_EQ(title_of(win::planet_data), "Jupiter");
    const double jd = erfa_ref::Day_number_jd + state_.gmt_date.day_number;
    const double shown = std::atof(text_of(win::planet_data, 46).c_str());
    EXPECT_NEAR(shown, erfa_ref::planet(jd, 5).dist_au, 0.001) << text_of(win::planet_data, 46);
}

TEST_F(RealDataIdentification, ClickingAlgolShowsItsVariabilitySpectrumAndCompanion)
{
    state_.center_ra = deg(47.04221857);
    state_.center_dec = deg(40.95564667);
    ASSERT_EQ(refresh_display(State), 1);
    point_at(kSkyWidth / 2, kSkyHeight / 2);
    ASSERT_EQ(id_object(State), 1);
    refresh_window(State, win::star_data);
    EXPECT_EQ(item(76), "19356");
    EXPECT_EQ(item(69), message_line(68)) << "an eclipsing binary of the Algol type";
    EXPECT_EQ(item(70), "1.27 mag");
    EXPECT_EQ(item(71), "2.87");
    EXPECT_EQ(item(80), "B8 V");
    EXPECT_EQ(item(72).rfind("1.14", 0), 0u) << item(72) << ": 68.6 arcseconds";
}

TEST_F(RealDataIdentification, AFaintStarsIdReadsItsRecordFromTheFileOfItsHour)
{
    Star_pi_txt_str first{}, second{};
    get_star_data(0, nullptr, kStarReaderPrepare);
    ASSERT_EQ(get_star_data(kFirstFaintStarId + 5, &first, kStarReaderRead), 1) << "record 0 of sod5.txt";
    ASSERT_EQ(get_star_data(kFirstFaintStarId + 1000 + 5, &second, kStarReaderRead), 1) << "record 1";
    for (const Star_pi_txt_str& record : {first, second}) {
        EXPECT_EQ(record.ra_mdeg / 15000, 5);
        EXPECT_GT(record.magnitude, 600) << "beyond the catalogue";
    }
    EXPECT_LE(first.dec_mdeg, second.dec_mdeg) << "south to north";
    get_star_data(0, nullptr, kStarReaderClose);
}

}  // namespace
