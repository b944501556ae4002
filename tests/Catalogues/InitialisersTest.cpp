#include "Catalogues/LISTS.h"

#include "Astronomy/CatalogPrecession.h"
#include "Catalogues/FIO_SKY.h"
#include "Catalogues/FIO_STARS.h"
#include "Catalogues/FREE.h"
#include "Catalogues/OrbitRecord.h"
#include "Catalogues/STATE.h"
#include "MacSrc/APPUTILS.h"
#include "MacSrc/SOUNDLIB.h"
#include "MacSrc/STUBS_MENUS.h"
#include "MacSrc/STUBS_PRINTING.h"
#include "Support/Bytes.h"
#include "Support/CatalogueLists.h"
#include "Support/MessageTables.h"
#include "Support/ScopedGlobal.h"
#include "Support/ScratchResources.h"
#include "Support/SoundList.h"
#include "Support/TempFolders.h"
#include "Support/Waves.h"
#include "Toolbox/Events.h"
#include "Toolbox/Resources.h"
#include "Toolbox/Toolbox.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/GUICOREX_GUI.h"
#include "WindowSystem/GUICOREX_MAIN.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/GUIMISCX_LISTS.h"
#include "WindowSystem/INIT_STARTUP.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

namespace {

std::string one_star_catalogue()
{
    Bytes file;
    file.header(1, 1);
    for (int k = 0; k < kStarCells; ++k)
        file.i16(k == ic_star_cell(0, 0, 23936) ? 1 : 0).i16(0).i32(0);
    file.i16(0).i16(0).i16(23936).i16(0).u8(20).u8(0).u8(0).u8(0);
    return file.data;
}

// Mars first, then the other eight planets: the program needs all nine.
std::string nine_planets()
{
    std::string file = "7 3\nMars 104 33 1.88 293 336 0.093 1.52\n1.85 49.5 9.3 0 64\n";
    const char* others[] = {"Mercury 101", "Venus 102",  "Earth 103",   "Jupiter 105",
                            "Saturn 106",  "Uranus 107", "Neptune 108", "Pluto 109"};
    for (const char* planet : others)
        file += std::string(planet) + " 33 1.88 293 336 0.093 1.52\n1.85 49.5 9.3 0 64\n";
    return file;
}

// A deep-sky class file of one object of catalogue 6 with the number.
std::string one_object(int number)
{
    return Bytes{}.header(9, 1).i16(0).u8(16).u8(6).i16(std::int16_t(number)).i16(1).i16(2).i16(3).data;
}

}  // namespace

class Initialisers : public TempFolders {
protected:
    void SetUp() override
    {
        TempFolders::SetUp();
        state_ = std::make_unique<State_str>();
        State = state_.get();
        put(program("data1/ic_stars/ic_stars.bin"), one_star_catalogue());
        put(program("data2/const/outlines.bin"), Bytes{}.header(2, 1).u8(1).u8(3).raw("Ori").i16(1).i16(2).i16(3).data);
        put(program("data2/const/cborders.dat"), "29 1\n0 5.30 0\n-1 0 0\n0 0\n");
        put(program("data2/pltorbel/plt_orbs.dat"), nine_planets());
        put(program("data2/const/cnames.dat"), "5 1\n 1 0530 0 1 Orion\n");
        put(program("data2/misc/starnmes.dat"), "5 1\n 2 0514 -8 2 Rigel\n");
        put(program("data2/user/na_loc.dat"), "15 1\n 40:45 73:58 5 New York\n");
        put(program("data2/user/user_obj.dat"), "5 1\n 30001 1200 10 4 Mine\n");
        put(program("data2/user/usersrch.dat"), "13 1\n1200 10 2 Mine\n");
        put(program("data2/dso/galsrch.dat"), "13 1\n0042 41 3 M31\n");
        put(program("data2/dso/messgala.bin"), one_object(31));
        for (const char* file : {"messpneb.bin", "messsclu.bin", "messbneb.bin", "dso_pneb.bin", "dso_gala.bin",
                                 "dso_sclu.bin", "dso_bneb.bin"})
            put(program(std::string("data2/dso/") + file), one_object(1));
        put(program("data2/lscape/ls_defau.dat"), "6 1\n0 0\n");
    }

    void TearDown() override
    {
        free_catalogue_lists();
        State = nullptr;
        TempFolders::TearDown();
    }

    std::unique_ptr<State_str> state_;
};

TEST_F(Initialisers, FillTheirSlotsWithTheirLists)
{
    std::strcpy(State->user_obj_file, "user_obj.dat");
    init_catalogue_lists(State);

    EXPECT_STREQ(Vt_lists[kStarsSlot]->name, "icstars");
    EXPECT_EQ(State->ic_star_count, 1);
    EXPECT_STREQ(Vt_lists[kConstLinesSlot]->name, "Ori");
    EXPECT_EQ(static_cast<Cborders_str*>(Vt_lists[kConstBordersSlot]->data)->vertex_count, 1);
    EXPECT_STREQ(static_cast<Orbit_str*>(Vt_lists[kPlanetsSlot]->next)->label, "Mars");
    EXPECT_EQ(Vt_lists[kSpacecraftSlot]->type, 12);
    EXPECT_EQ(Vt_lists[kSpacecraftTracesSlot]->type, 15);
    EXPECT_STREQ(static_cast<Sky_text_buff*>(Vt_lists[kConstNamesSlot]->data)->records[0].text, "Orion");
    EXPECT_STREQ(static_cast<Sky_text_buff*>(Vt_lists[kStarNamesSlot]->data)->records[0].text, "Rigel");
    EXPECT_EQ(static_cast<Sky_text_buff*>(Vt_lists[kUserObjectsSlot]->data)->records[0].id, 30001);
    EXPECT_STREQ(static_cast<Search_str*>(Vt_lists[kGalaxySearchSlot]->data)->next->name, "M31");
    EXPECT_EQ(Vt_lists[kCitiesSlot]->id, 4);
    EXPECT_EQ(static_cast<Dso_buff*>(Vt_lists[kMessierSlot]->next->next->data)->records[0].id, 60001)
        << "after the one planetary nebula";
    EXPECT_EQ(Dso_ids[5], 60201) << "after the one planetary nebula of the NGC list at 60200";
    EXPECT_EQ(static_cast<Landscape_point_str*>(Vt_lists[kLandscapeSlot]->next->data)[1].azimuth_mrad, kLandscapeEnd);
}

TEST_F(Initialisers, AUserObjectFileThatLeavesItsFolderIsNotRead)
{
    std::strcpy(State->user_obj_file, "../../x.dat");
    testing::internal::CaptureStderr();
    init_user_lists(State);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("leaves its folder"), std::string::npos);
    EXPECT_EQ(static_cast<Sky_text_buff*>(Vt_lists[kUserObjectsSlot]->data)->records[0].id, 0);
}

// The whole start-up on the small catalogues, with the program's resources and a preferences
// folder of the test's own: every list in its slot, the default sky for the computer's date,
// and the marks that let the sky be drawn.  The state and the preferences word are the
// program's own blocks, as shut-down frees them.
class StartUp : public Initialisers {
protected:
    void SetUp() override
    {
        Initialisers::SetUp();
        put(program("data2/misc/messages.txt"), "AM\nPM\n");
        put(program("data2/user/location.dat"), "51.4769 0.0005 0 0");
        std::string sines;
        for (int line = 0; line < 361; ++line)
            sines += "0,0,0,0,0,\n";
        put(program("data2/misc/sintable.dat"), sines);
        std::string polynomials;
        for (int planet = 0; planet < 7; ++planet)
            polynomials += "planet\n0 0 0 0\n0 0 0 0\n0 0 0 0\n0 0 0 0\n0 0 0 0\n0 0 0 0\nend\n";
        put(program("data2/pltorbel/orbeltab.dat"), polynomials);
        for (const char* cities : {"sa_loc.dat", "eu_loc.dat", "as_loc.dat", "af_loc.dat", "pa_loc.dat", "obs_loc.dat"})
            put(program(std::string("data2/user/") + cities), "15 1\n");
        config_home_.emplace("XDG_CONFIG_HOME", user("config").string());
        ASSERT_TRUE(ToolboxStartHeadless(800, 600));
        program_resources_ = OpenProgramResFile(VANTREL_BINARY_DIR);
        ASSERT_NE(program_resources_, -1);
        gColorOK = 1;
    }

    void TearDown() override
    {
        CloseResFile(program_resources_);
        dispose_menu_bars();  // the start-up's menus go with the toolbox: forget them first
        std::string message;
        ToolboxStop(&message);
        config_home_.reset();
        Initialisers::TearDown();
    }

    void start()
    {
        State = new (mallocX(long(sizeof(State_str)), "State", 0)) State_str{};
        Prefs = static_cast<std::int16_t*>(mallocX(2, "Prefs", 0));
        init_stuff(State);
    }

    // Shut-down frees the state, the lists and the message table; the label tables and the
    // sound list stay for the end of the process.
    void stop()
    {
        Close_Printing();
        close_guiX();
        free_message_tables();
        close_sound_list();
    }

private:
    std::optional<Scoped_environment> config_home_;
    short program_resources_ = -1;
};

TEST_F(StartUp, LoadsEveryListAndStartsFromTheDefaultSky)
{
    Epochs.fill(0);
    const std::time_t before = std::time(nullptr);
    start();

    EXPECT_STREQ(Mess[1], "PM");
    EXPECT_EQ(State->ic_star_count, 1);
    EXPECT_STREQ(static_cast<Orbit_str*>(Vt_lists[kPlanetsSlot]->next)->label, "Mars");
    EXPECT_STREQ(static_cast<Sky_text_buff*>(Vt_lists[kConstNamesSlot]->data)->records[0].text, "Orion");
    EXPECT_EQ(static_cast<Sky_text_buff*>(Vt_lists[kUserObjectsSlot]->data)->records[0].id, 30001);
    EXPECT_NE(Vt_lists[kDatePickSlot], nullptr);
    EXPECT_EQ(Vt_lists[kLandscapeSlot], nullptr) << "built when first needed";
    // The list views offer the names of the lists they were made from.
    struct View {
        int list;
        std::vector<std::string> texts;
    };
    const std::vector<std::string> bodies = {"Sun",     "Moon",   "Mars",   "Mercury", "Venus", "Earth",
                                             "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto"};
    std::vector<std::string> without_earth = bodies;
    std::erase(without_earth, "Earth");
    for (const View& view : {View{0, {"Orion"}}, View{2, bodies}, View{3, bodies}, View{20, without_earth},
                             View{9, {"Mine"}}, View{19, {"M31"}}, View{10, {"New York"}}}) {
        std::vector<std::string> texts;
        for (Text_link_str* link = Lv_list[view.list] ? Lv_list[view.list]->next : nullptr; link; link = link->next)
            texts.push_back(link->text);
        EXPECT_EQ(texts, view.texts) << "list view " << view.list;
    }
    EXPECT_NE(Trig_table, nullptr);
    // The first sky brings the catalogues to the date when it lies more than a year from their
    // equinox; every list is at one of the two.
    const std::int32_t date = State->gmt_date.jd100;
    const bool moved = std::abs(double(date) - Catalogue_equinox_jd100) > 36525;
    EXPECT_EQ(Epochs[kStarsSlot], moved ? date : Catalogue_equinox_jd100);
    for (std::int32_t epoch : Epochs)
        EXPECT_TRUE(epoch == Catalogue_equinox_jd100 || epoch == date) << epoch;

    EXPECT_EQ(State->frame_mode, sky_frame::equatorial);
    EXPECT_NEAR(State->center_ra / Deg_to_rad, 290.0, 1e-9);  // 19 h 20 min
    EXPECT_NEAR(State->center_dec / Deg_to_rad, -20.0, 1e-9);
    EXPECT_NEAR(State->field_of_view / Deg_to_rad, 100.0, 1e-9);
    EXPECT_EQ(State->prefs_ptr, Prefs);
    EXPECT_EQ(*Prefs, 18);
    EXPECT_EQ(Gui_active, 1);
    EXPECT_TRUE(win_open(1));
    EXPECT_EQ(State->state_ready, 1);
    EXPECT_EQ(State->refresh_count, 1) << "the first frame";
    EXPECT_EQ(Ready_to_draw, 1);

    // The date is the computer's clock read as local time: within a day of the clock's instant.
    const double clock_jd = 2440587.5 + double(before) / 86400.0;
    EXPECT_NEAR(State->gmt_date.jd100 / 100.0, clock_jd, 1.0);
    stop();
}

// With the splash shown, start-up lets the start-up sound end (a mouse press or a key cuts it
// short); without the splash it does not wait.
TEST_F(StartUp, WaitsForTheSplashSoundOnlyWithTheSplash)
{
    // Longer than the rest of the start-up takes on the virtual clock; the press falls within.
    constexpr UInt32 kSoundTicks = 1200;
    struct Case {
        const char* prefs;
        const char* script;
        bool waits_to_the_end;
        short still_playing;
    } cases[] = {
        {"33 2\n0 0 0 0 0 0 0 0 0 0\n", "", false, 1},
        {"33 2\n0 0 0 0 0 0 1 0 0 0\n", "", true, 0},
        {"33 2\n0 0 0 0 0 0 1 0 0 0\n", "wait 600\npress 10 10\n", false, 0},
        {"33 2\n0 0 0 0 0 0 1 0 0 0\n", "wait 600\nkey a\n", false, 0},
    };
    ScratchResources sounds;
    sounds.add(FourCC("snd "), 128, silence(6000, 120000));
    InitSounds();
    for (const Case& c : cases) {
        put(program("data2/misc/st_prefs.txt"), c.prefs);
        if (c.script[0]) {
            std::string message;
            ASSERT_TRUE(ToolboxFeedScript(c.script, &message)) << message;
        }
        ASSERT_EQ(PlaySnd(128, nullptr, 0), 1);
        const UInt32 before = TickCount();
        start();
        const UInt32 elapsed = TickCount() - before;
        EXPECT_EQ(elapsed >= kSoundTicks, c.waits_to_the_end) << c.prefs << c.script << elapsed;
        EXPECT_EQ(CheckSoundsDone(), c.still_playing) << c.prefs << c.script;
        StopAllNoise();
        CheckSoundsDone();
        stop();
    }
}
