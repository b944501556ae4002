// Pop-up menus longer than the desktop in the real program, driven by the event script: the
// Europe list of the place window is chosen from by typing a city's first letters (London,
// far below the desktop's bottom), and the constellation list of Find > A Constellation… by
// resting the pointer on the menu's bottom arrow until its last item comes up (Vulpecula), and
// by typing (Orion); the place saved and the sky's new centre say what was chosen.  Headless
// and in a real window.
#include "Support/Launcher.h"
#include "Support/MenuPlaces.h"
#include "Support/SavedSky.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path kBuild = VANTREL_BINARY_DIR;
constexpr short kWidth = 1280, kHeight = 800;
constexpr short kStars = 132, kFind = 4, kAConstellation = 1;
constexpr double kDeg = 1 / 57.29577951;  // the program's degrees to the radian

// Desktop pixels: the date window's "Place…" and "Save place", the place window's Europe button
// and OK (the windows open where their dialogs put them), the list window's pop-up menu, its
// bottom arrow on the 800-pixel desktop and its OK.
const std::string kPlaceButton = "544 339", kSavePlace = "268 392";
const std::string kEurope = "710 482", kPlaceOK = "876 558";
const std::string kListPopUp = "280 158", kBottomArrow = "200 791", kListOK = "383 209";

class LongMenus : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(kBuild / "data2" / "user" / "location.dat"))
            GTEST_SKIP() << "no data folders in " << kBuild << " (run ./build.sh test)";
    }
    Run_result run(const std::string& script, Backend backend)
    {
        const fs::path misc = folder_ / "data/vantrel/data2/misc";
        fs::create_directories(misc);
        std::ofstream(misc / "st_prefs.txt") << "33 2\r0 0 0 0 0 0 0 1 0 0 0 0 0 0";  // save the sky on quitting
        return run_script(kBuild, folder_, script, backend);
    }
    void pick_london(Backend backend);
    void pick_constellations(Backend backend);
    const Run_folder folder_;
};

void LongMenus::pick_london(Backend backend)
{
    const std::string settle = backend == Backend::window ? "wait 60\n" : "wait 20\n";
    const std::string script = "wait 40\nkey d cmd\n" + settle + "click " + kPlaceButton + "\n" + settle + "click " +
                               kEurope + "\n" + settle + "click " + kListPopUp + "\n" + settle + "type lond\n" +
                               settle + "key return\n" + settle + "click " + kListOK + "\n" + settle + "click " +
                               kPlaceOK + "\n" + settle + "click " + kSavePlace + "\n" + settle;
    const Run_result result = run(script, backend);
    ASSERT_EQ(result.status, 0) << result;
    std::ifstream place(folder_ / "data/vantrel/data2/user/location.dat");
    double latitude = 0, longitude = -1;
    ASSERT_TRUE(place >> latitude >> longitude) << "location.dat saved";
    EXPECT_NEAR(latitude, 51.5, 0.1) << "London";
    EXPECT_NEAR(longitude, 0.12, 0.1);
}

void LongMenus::pick_constellations(Backend backend)
{
    const bool window = backend == Backend::window;
    Menu_places places(kWidth, kHeight, kBuild);
    ASSERT_TRUE(places.ok());
    const std::string settle = window ? "wait 60\n" : "wait 20\n";
    struct Case {
        std::string how;
        double ra_deg, dec_deg;  // about the middle of the constellation
        const char* name;
    };
    const Case cases[] = {
        {"move " + kBottomArrow + "\nwait 400\nclick " + kBottomArrow + "\n", 305, 24, "Vulpecula, the last"},
        {"type ori\n" + settle + "key return\n", 85, 5, "Orion"},
    };
    for (const Case& c : cases) {
        const std::string script = "wait 40\n" + places.choose_sub(kStars, kFind, kAConstellation, settle) + "click " +
                                   kListPopUp + "\n" + settle + c.how + settle + "click " + kListOK + "\n" +
                                   (window ? "wait 180\n" : "wait 60\n");
        const Run_result result = run(script, backend);
        ASSERT_EQ(result.status, 0) << result;
        const std::optional<State_str> sky = read_saved_sky(saved_sky_file(folder_));
        ASSERT_TRUE(sky) << "the sky saved on quitting";
        EXPECT_NEAR(sky->center_ra, c.ra_deg * kDeg, 12 * kDeg) << "centred on " << c.name;
        EXPECT_NEAR(sky->center_dec, c.dec_deg * kDeg, 12 * kDeg) << c.name;
    }
}

TEST_F(LongMenus, TypingACitysFirstLettersPicksLondonFromTheEuropeList)
{
    pick_london(Backend::headless);
}

TEST_F(LongMenus, InAWindowTypingACitysFirstLettersPicksLondonFromTheEuropeList)
{
    if (!Virtual_display::available())
        GTEST_SKIP() << "no virtual display";
    pick_london(Backend::window);
}

TEST_F(LongMenus, TheBottomArrowAndTypingPickFromTheConstellationList)
{
    pick_constellations(Backend::headless);
}

TEST_F(LongMenus, InAWindowTheBottomArrowAndTypingPickFromTheConstellationList)
{
    if (!Virtual_display::available())
        GTEST_SKIP() << "no virtual display";
    pick_constellations(Backend::window);
}

}  // namespace
