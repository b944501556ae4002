// The menu commands that keep and restore skies and views, on the menu fixture with folders of
// the test's own: saving the start-up, quick-view and reset skies (the user's switches while
// star trails run), the display reset and the quick views' profile, the lock on the Sun and
// the Moon (also after a state load), and the precession commands' groups.
#include "WindowSystem/NEWMENUS_VIEW.h"

#include "Astronomy/CatalogPrecession.h"
#include "Catalogues/FIO_STATE.h"
#include "Catalogues/LISTS.h"
#include "Catalogues/STPREFS.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/FIO_STATE_WINDOWS.h"
#include "WindowSystem/MenuFixture.h"

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

class MenuSkies : public MenuCommands {
protected:
    void SetUp() override
    {
        MenuCommands::SetUp();
        char pattern[] = "/tmp/vantrel-skies-XXXXXX";
        root_ = mkdtemp(pattern);
        fs::create_directories(root_ / "program");
        SetDefaultFolder(root_ / "program");
        set_user_folderX((root_ / "user").c_str());
        init_dirsX(nullptr);
        saved_prefs_ = Startup_prefs;
    }
    void TearDown() override
    {
        Startup_prefs = saved_prefs_;
        free_dirsX();
        set_user_folderX(nullptr);
        SetDefaultFolder({});
        fs::remove_all(root_);
        MenuCommands::TearDown();
    }
    static std::string events(const char* name) { return std::string(Dirs[kDirEvents]) + name; }
    // The switches of a saved sky, read into a copy of the live record with the switches
    // `into` (the ones a load keeps come from there).
    Flag_str saved_switches(const char* name) { return saved_switches(name, state_.flags); }
    Flag_str saved_switches(const char* name, const Flag_str& into)
    {
        State_str copy = state_;
        copy.flags = into;
        EXPECT_EQ(load_state(&copy, events(name).c_str(), kLoadKeepTime | kLoadNoUpdate | kLoadKeepObjects), 1);
        return copy.flags;
    }
    // A sky whose switches differ from the live ones: constellation figures and names, the
    // equator, no stars; and a narrow field.
    void save_other_sky(const char* name)
    {
        State_str other = state_;
        other.flags = Flag_str{};
        for (Flag_bit bit : {flag::const_lines, flag::const_names, flag::equator_line, flag::planets_3d})
            set_flag(other.flags, bit);
        other.field_of_view = 20 * kDegree;
        ASSERT_EQ(save_state(&other, events(name).c_str()), 1);
    }
    fs::path root_;
    Startup_prefs_str saved_prefs_ = 0;
};

TEST_F(MenuSkies, TheSaveCommandsWriteTheirSkyIntoTheEventsFolder)
{
    set_flag(state_.flags, flag::messier);
    const struct {
        std::uint16_t code;
        const char* file;
    } cases[] = {{0xc807, "startup.sta"}, {0xc808, "qv.sta"}, {0xc809, "reset.sta"}};
    for (const auto& c : cases) {
        run(c.code);
        EXPECT_TRUE(fs::exists(root_ / "user" / "data2" / "events" / c.file)) << c.file;
        EXPECT_EQ(saved_switches(c.file).word, state_.flags.word) << c.file;
    }
}

TEST_F(MenuSkies, ASaveDuringStarTrailsKeepsTheUsersSwitches)
{
    set_flag(state_.flags, flag::const_lines);
    const Flag_str users = state_.flags;
    run(0x8708);
    run(0xc807);
    EXPECT_EQ(saved_switches("startup.sta", users).word, users.word);
    EXPECT_TRUE(flag_on(state_.flags, flag::star_trails)) << "the trails go on";
}

TEST_F(MenuSkies, TheResetTakesTheSavedSwitchesButKeepsTheUsersOwn)
{
    save_other_sky("reset.sta");
    for (Flag_bit bit : {flag::status_bar, flag::auto_precess, flag::track_images, flag::messier, flag::toolbox})
        set_flag(state_.flags, bit);
    run(0x8209);
    for (Flag_bit bit : {flag::const_lines, flag::const_names, flag::equator_line})
        EXPECT_TRUE(flag_on(state_.flags, bit));
    EXPECT_FALSE(flag_on(state_.flags, flag::messier));
    EXPECT_FALSE(flag_on(state_.flags, flag::stars));
    for (Flag_bit bit : {flag::status_bar, flag::auto_precess, flag::track_images, flag::expert_menus})
        EXPECT_TRUE(flag_on(state_.flags, bit)) << "kept from the live sky";
    EXPECT_TRUE(flag_on(state_.flags, flag::toolbox)) << "the toolbox shown stays shown and its menu mark with it";
    EXPECT_NEAR(state_.field_of_view, 60 * kDegree, 1e-9) << "the reset changes switches only";
}

TEST_F(MenuSkies, AResetWithoutItsSkyChangesNoSwitch)
{
    const Flag_str before = state_.flags;
    run(0x8209);
    EXPECT_EQ(state_.flags.word, before.word);
}

TEST_F(MenuSkies, QuickViewsTakeTheProfilesSwitchesAndFieldFromTheEquatorialFrameOnly)
{
    save_other_sky("qv.sta");
    Startup_prefs = Startup_prefs_str(Startup_prefs | kPrefQuickView);
    set_flag(state_.flags, flag::status_bar);
    set_flag(state_.flags, flag::messier);

    run(0xc904);  // in the horizon frame: the profile is not read
    EXPECT_TRUE(flag_on(state_.flags, flag::messier));
    EXPECT_NEAR(state_.field_of_view, 90 * kDegree, 1e-9);

    state_.frame_mode = sky_frame::equatorial;
    run(0xc904);
    EXPECT_TRUE(flag_on(state_.flags, flag::const_lines));
    EXPECT_FALSE(flag_on(state_.flags, flag::messier));
    EXPECT_TRUE(flag_on(state_.flags, flag::status_bar)) << "the user's own switch";
    EXPECT_NEAR(state_.field_of_view, 20 * kDegree, 1e-9) << "the profile's field";
    EXPECT_EQ(state_.frame_mode, sky_frame::horizon);

    Startup_prefs = Startup_prefs_str(Startup_prefs & ~kPrefQuickView);
    state_.frame_mode = sky_frame::equatorial;
    set_flag(state_.flags, flag::messier);
    run(0xc904);
    EXPECT_TRUE(flag_on(state_.flags, flag::messier)) << "without the preference the profile is not read";
}

TEST_F(MenuSkies, TheViewLocksOnTheSunOrTheMoonByNameAndNothingElseUnknown)
{
    const struct {
        const char* name;
        long result;
        std::int16_t index;
    } cases[] = {{"Moon", 1, 2}, {"Sun", 1, 1}, {"Vulcan", 0, -1}};
    for (const auto& c : cases) {
        char name[20] = {};
        std::snprintf(name, sizeof name, "%s", c.name);
        clear_flag(state_.flags, flag::locked);
        EXPECT_EQ(set_lock_object(&state_, win::lock_view, name), c.result) << c.name;
        EXPECT_EQ(state_.lock_index, c.index) << c.name;
        EXPECT_EQ(flag_on(state_.flags, flag::locked), c.result == 1) << c.name;
    }
    EXPECT_EQ(set_lock_object(&state_, win::lock_view, nullptr), 0);
    state_.moon_ra = 1.0;
    state_.moon_dec = 0.2;
    char moon[] = "Moon";
    set_lock_object(&state_, win::lock_view, moon);
    EXPECT_NEAR(state_.center_ra, 1.0, 1e-9) << "the view turns to the Moon";
    EXPECT_STREQ(state_.lock_name, "Moon");
}

TEST_F(MenuSkies, ASavedLockOnTheMoonComesBackLocked)
{
    char moon[] = "Moon";
    set_lock_object(&state_, win::lock_view, moon);
    ASSERT_EQ(save_state(&state_, events("locked.sta").c_str()), 1);
    clear_flag(state_.flags, flag::locked);
    state_.lock_index = -1;
    ASSERT_EQ(load_state(&state_, events("locked.sta").c_str(), kLoadKeepTime), 1);
    EXPECT_TRUE(flag_on(state_.flags, flag::locked));
    EXPECT_EQ(state_.lock_index, 2);
}

// The body the viewpoint rode on, hidden meanwhile, is shown again on the way back.
TEST_F(MenuSkies, BackToTheEarthDetachesTheViewpointAndShowsItsBodyAgain)
{
    state_.view_mode = viewing::off_earth;
    set_flag(state_.flags, flag::vp_attached);
    clear_flag(state_.flags, flag::moon_image);
    std::snprintf(state_.vp_name, sizeof state_.vp_name, "Moon");
    run(0xcb01);
    EXPECT_EQ(state_.view_mode, viewing::on_earth);
    EXPECT_FALSE(flag_on(state_.flags, flag::vp_attached));
    EXPECT_STREQ(state_.vp_name, "");
    EXPECT_TRUE(flag_on(state_.flags, flag::moon_image)) << "the Moon shown again";
}

// Within a year of the catalogue's equinox the redraw leaves the stars alone: 0xe302 precesses
// them to the date, 0xe303 (the constellations and user objects) does not, and 0xe301, the
// always-ticked automatic precession, changes nothing.
TEST_F(MenuSkies, ThePrecessionCommandsPrecessTheirGroup)
{
    dNode stars{};
    own_slot(kStarsSlot, &stars);
    Epochs.fill(Catalogue_equinox_jd100);
    use_stars({sky_star(deg(90), deg(30), 40, 100001)});
    set_date(&state_, 2001, 11, 20, 0, 0);
    const Ic_star_str before = stars_[0];
    auto star = [&] { return Ic_stars[ic_star_cell(before.x, before.y, before.z)]->stars[0]; };
    run(0xe303);
    EXPECT_EQ(star().x, before.x);
    EXPECT_EQ(star().z, before.z);
    EXPECT_EQ(Epochs[kStarsSlot], Catalogue_equinox_jd100);
    run(0xe302);
    EXPECT_NE(star().x, before.x) << "about 45 arcseconds of precession";
    EXPECT_EQ(Epochs[kStarsSlot], state_.gmt_date.jd100);

    const Flag_str switches = state_.flags;
    run(0xe301);
    EXPECT_EQ(state_.flags.word, switches.word) << "automatic precession is no switch";
    EXPECT_TRUE(checked(227, 1));
}

}  // namespace
