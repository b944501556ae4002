// The menus of the real program, headless and in a real window under Xvfb with the SDL back
// end: menu commands chosen by the event script (Ctrl keys) change the sky — the field, the
// frame, the sky grid — and the menus, pulled down by the script, show the marks that follow;
// a sky saved as the start-up sky comes back when the program starts again; a comet loaded
// from the Load Orbits menu is unloaded by its Unload items, and Centre On > A Planet opens
// the planet window.  Where the menus
// and their items lie on the desktop is measured with the program's own resources and menu
// manager, as the program lays them out.
#include "MacSrc/STUBS_MENUS.h"
#include "Support/Launcher.h"
#include "Support/MenuPlaces.h"
#include "Support/PngPicture.h"
#include "Support/SavedWindowPlaces.h"
#include "Support/SkyPictures.h"
#include "Support/StartSky.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kBuild = VANTREL_BINARY_DIR;
constexpr short kWidth = 1280, kHeight = 800;

// The script lines that pull a bar menu down, rest the pointer on the item that opens a
// submenu, take a screenshot and close the menus again, each step `settle` after the last.
std::string look_into(const Menu_places& places, short menu, short parent_item, const fs::path& shot,
                      const std::string& settle)
{
    return "click " + at(places.title(menu)) + "\n" + settle + "move " + at(places.item(menu, parent_item)) + "\n" +
           settle + "screenshot " + shot.string() + "\nkey escape\n" + settle;
}

// An item's text drawn in black, as an item that can be chosen is (a greyed one is drawn grey).
bool enabled(const Picture& p, const Rect& item)
{
    int black = 0;
    for (int y = item.top + 2; y < item.bottom - 2; ++y)
        for (int x = item.left + 18; x < item.right - 18; ++x)
            black += p.brightness(x, y) < 60;
    return black > 10;
}

// A check mark: dark ink in the mark column at the item's left, on the light menu.
bool marked(const Picture& p, const Rect& item)
{
    int ink = 0;
    for (int y = item.top + 4; y < item.bottom - 4; ++y)
        for (int x = item.left + 3; x < item.left + 17; ++x)
            ink += p.brightness(x, y) < 100;
    return ink > 3;
}

Picture picture_of(const fs::path& path)
{
    Picture picture;
    EXPECT_TRUE(read_png(path, &picture)) << path;
    return picture;
}

// Stars of Sagittarius where ERFA puts them in the equatorial view of the default centre with
// the given field.
void expect_sagittarius(const Picture& p, const Content& c, double field)
{
    const struct {
        const char* name;
        double ra, dec;
    } stars[] = {
        {"Nunki", 283.8164, -26.2967}, {"Kaus Australis", 276.0430, -34.3846}, {"Ascella", 285.6530, -29.8801}};
    const int width = c.right - c.left + 1, height = c.bottom - c.top + 1;
    for (const auto& star : stars) {
        double x = 0, y = 0;
        expected_pixel(star.ra, star.dec, 290, -20, field, width, height, &x, &y);
        EXPECT_TRUE(bright_glyph_near(p, c.left + int(std::lround(x)), c.top + int(std::lround(y)), 3))
            << star.name << " at " << x << ", " << y << " in a " << field << "-degree field";
    }
}

class Menus : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(kBuild / "data1" / "ic_stars" / "ic_stars.bin"))
            GTEST_SKIP() << "no data folders in " << kBuild << " (run ./build.sh test)";
        give_start_sky(folder_, chart_sky());
    }
    // Both tests run headless and in a real window.
    void commands_change_the_sky_and_the_marks_follow();
    void a_saved_sky_comes_back_after_a_restart();
    void loaded_objects_are_unloaded_and_a_planet_centred();
    bool in_window(Backend backend)
    {
        backend_ = backend;
        return backend == Backend::headless || Virtual_display::available();
    }
    // The pause after a step: in a window the script runs on real ticks, so the program (slower
    // in a sanitizer build) is given time to take each step before the next.
    std::string settle() const { return backend_ == Backend::window ? "wait 60\n" : "wait 10\n"; }
    std::string start() const { return backend_ == Backend::window ? "wait 180\n" : "wait 40\n"; }
    // Runs the program on the script; in a window the script ends with the quit request.
    Run_result run(const std::string& script) { return run_script(kBuild, folder_, script, backend_); }
    const Run_folder folder_;
    Backend backend_ = Backend::headless;
};

void Menus::commands_change_the_sky_and_the_marks_follow()
{
    const Menu_places places{kWidth, kHeight, kBuild};
    ASSERT_TRUE(places.ok());
    const short kView = 130, kOrientation = 6, kExtras = 135, kMarkers = 6;
    const std::string script = start() + "key e cmd\nkey 2 cmd\n" + settle() + "screenshot " +
                               (folder_ / "equatorial.png").string() + "\n" +
                               look_into(places, kView, kOrientation, folder_ / "orientation1.png", settle()) +
                               "key h cmd\n" + settle() + "screenshot " + (folder_ / "horizon.png").string() + "\n" +
                               look_into(places, kView, kOrientation, folder_ / "orientation2.png", settle()) +
                               "key g cmd\n" + settle() + "screenshot " + (folder_ / "grid.png").string() + "\n" +
                               look_into(places, kExtras, kMarkers, folder_ / "markers.png", settle());
    Run_result result = run(script);
    ASSERT_EQ(result.status, 0) << result;

    const Picture equatorial = picture_of(folder_ / "equatorial.png");
    Content sky;
    ASSERT_TRUE(find_content(equatorial, &sky));
    expect_sagittarius(equatorial, sky, 60);

    const Rect equatorial_item = places.sub_item(kView, kOrientation, 1),
               horizon_item = places.sub_item(kView, kOrientation, 2);
    const Picture orientation1 = picture_of(folder_ / "orientation1.png");
    EXPECT_TRUE(marked(orientation1, equatorial_item));
    EXPECT_FALSE(marked(orientation1, horizon_item));

    const Picture horizon = picture_of(folder_ / "horizon.png");
    EXPECT_GT(differing(equatorial, horizon, sky), 1000) << "the horizon frame turns the sky";
    const Picture orientation2 = picture_of(folder_ / "orientation2.png");
    EXPECT_FALSE(marked(orientation2, equatorial_item));
    EXPECT_TRUE(marked(orientation2, horizon_item));

    const Picture grid = picture_of(folder_ / "grid.png");
    EXPECT_GT(lit_in(grid, sky), lit_in(horizon, sky) + 2000) << "the grid's lines";
    const Picture markers = picture_of(folder_ / "markers.png");
    for (short item = 1; item <= 7; ++item)
        EXPECT_EQ(marked(markers, places.sub_item(kExtras, kMarkers, item)), item == 4) << "Markers item " << item;
}

// 60 degrees in the equatorial frame without the constellation figures, saved as the start-up
// sky; the next start shows the same sky.
void Menus::a_saved_sky_comes_back_after_a_restart()
{
    const fs::path saved = folder_ / "saved.png", restored = folder_ / "restored.png";
    Run_result first = run(start() + "key e cmd\nkey 2 cmd\nkey l cmd\nkey s cmd\n" + settle() + "screenshot " +
                           saved.string() + "\n");
    ASSERT_EQ(first.status, 0) << first;
    EXPECT_TRUE(fs::exists(folder_ / "data" / "vantrel" / "data2" / "events" / "startup.sta"));
    Run_result second = run(start() + "screenshot " + restored.string() + "\n");
    ASSERT_EQ(second.status, 0) << second;

    const Picture before = picture_of(saved), after = picture_of(restored);
    Content sky;
    ASSERT_TRUE(find_content(before, &sky));
    expect_sagittarius(before, sky, 60);
    expect_sagittarius(after, sky, 60);
    // Both show the status bar over the window's foot, its clock moving on; the skies above it
    // are the same.
    ASSERT_GT(sky.status_bar_top, 0);
    Content above_status_bar = sky;
    above_status_bar.bottom = sky.status_bar_top - 1;
    const long area = long(sky.right - sky.left + 1) * (above_status_bar.bottom - sky.top + 1);
    EXPECT_LT(differing(before, after, above_status_bar), area / 500) << "the same sky, a few seconds later";
}

// File > Load Orbits > Comet… loads the chooser's first comet and Centre On > A Loaded Object
// can be chosen; Unload an Object… (its list's first entry) and Unload All Objects each take
// it away again and grey that item; View > Centre On > A Planet… opens the planet window, whose
// place the preferences keep.
void Menus::loaded_objects_are_unloaded_and_a_planet_centred()
{
    const Menu_places places{kWidth, kHeight, kBuild};
    ASSERT_TRUE(places.ok());
    const short kFile = 128, kLoadOrbits = 9, kComet = 2, kUnloadOne = 7, kUnloadAll = 8;
    const short kView = 130, kCentreOn = 12, kPlanet = 1, kLoadedObject = 2;
    const short kChooserDialog = 221, kChooserOpen = 1, kObjectListDialog = 158, kObjectListOk = 1;
    const auto load_comet = [&] {
        return places.choose_sub(kFile, kLoadOrbits, kComet, settle()) + "click " +
               at(places.dialog_item(kChooserDialog, kChooserOpen)) + "\n" + settle();
    };
    const auto centre_on = [&](const char* shot) {
        return look_into(places, kView, kCentreOn, folder_ / shot, settle());
    };
    const std::string script = start() + load_comet() + centre_on("loaded.png") +
                               places.choose_sub(kFile, kLoadOrbits, kUnloadOne, settle()) + "click " +
                               at(places.dialog_item(kObjectListDialog, kObjectListOk)) + "\n" + settle() +
                               centre_on("unloaded.png") + load_comet() + centre_on("loaded_again.png") +
                               places.choose_sub(kFile, kLoadOrbits, kUnloadAll, settle()) +
                               centre_on("all_unloaded.png") + places.choose_sub(kView, kCentreOn, kPlanet, settle());
    Run_result result = run(script);
    ASSERT_EQ(result.status, 0) << result;

    const Rect loaded_object = places.sub_item(kView, kCentreOn, kLoadedObject),
               opposite_point = places.sub_item(kView, kCentreOn, 4);
    for (const auto& [shot, loaded] : {std::pair{"loaded.png", true}, std::pair{"unloaded.png", false},
                                       std::pair{"loaded_again.png", true}, std::pair{"all_unloaded.png", false}}) {
        const Picture menu = picture_of(folder_ / shot);
        EXPECT_TRUE(enabled(menu, opposite_point)) << shot << ": an item that can always be chosen";
        EXPECT_EQ(enabled(menu, loaded_object), loaded) << shot;
    }
    const std::vector<int> planet_window = saved_window_rect(folder_, 82);
    ASSERT_EQ(planet_window.size(), 4u) << "the planet window was opened";
    EXPECT_GT(planet_window[2], planet_window[0]);
    EXPECT_GT(planet_window[3], planet_window[1]);
}

TEST_F(Menus, CommandsChosenByTheScriptChangeTheSkyAndTheMarksFollow)
{
    ASSERT_TRUE(in_window(Backend::headless));
    commands_change_the_sky_and_the_marks_follow();
}

TEST_F(Menus, InAWindowCommandsChosenByTheScriptChangeTheSkyAndTheMarksFollow)
{
    if (!in_window(Backend::window))
        GTEST_SKIP() << "Xvfb is not installed";
    commands_change_the_sky_and_the_marks_follow();
}

TEST_F(Menus, TheLoadOrbitsMenuUnloadsWhatItLoadedAndCentreOnOpensThePlanetWindow)
{
    ASSERT_TRUE(in_window(Backend::headless));
    loaded_objects_are_unloaded_and_a_planet_centred();
}

TEST_F(Menus, InAWindowTheLoadOrbitsMenuUnloadsWhatItLoadedAndCentreOnOpensThePlanetWindow)
{
    if (!in_window(Backend::window))
        GTEST_SKIP() << "Xvfb is not installed";
    loaded_objects_are_unloaded_and_a_planet_centred();
}

TEST_F(Menus, ASkySavedAsTheStartUpSkyComesBackAfterARestart)
{
    ASSERT_TRUE(in_window(Backend::headless));
    a_saved_sky_comes_back_after_a_restart();
}

TEST_F(Menus, InAWindowASkySavedAsTheStartUpSkyComesBackAfterARestart)
{
    if (!in_window(Backend::window))
        GTEST_SKIP() << "Xvfb is not installed";
    a_saved_sky_comes_back_after_a_restart();
}

}  // namespace
