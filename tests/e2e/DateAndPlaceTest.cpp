// The date and time window and the place window of the real program, driven by the event
// script: Ctrl+D opens the date window, its year arrow goes back two years, "Place…" opens the
// place window, whose latitude arrow goes up two degrees, OK takes the place, "Save place"
// applies it all and keeps the place in location.dat, OK closes.  The sky saved on quitting
// (startup.sta) holds the new year and place, and its local sidereal time is ERFA's for its
// instant and place; headless and in a real window.
#include "Support/Launcher.h"

#include "Catalogues/STATE.h"

#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kBuild = VANTREL_BINARY_DIR;
constexpr double kDeg = 1 / 57.29577951;  // the program's degrees to the radian

// Desktop pixels of the items clicked: the date window opens where its dialog puts its content,
// at (120, 80); the place window is centred, its content at (348, 256).
const char* const kScript = "wait 30\n"
                            "key d cmd\n"
                            "wait 20\n"
                            "click 472 144\nwait 20\n"  // the year one back, twice
                            "click 472 144\nwait 20\n"
                            "click 544 289\nwait 30\n"  // Place…
                            "click 792 295\nwait 20\n"  // the latitude one degree north, twice
                            "click 792 295\nwait 20\n"
                            "click 876 558\nwait 20\n"   // OK of the place window
                            "click 268 342\nwait 20\n"   // Save place
                            "click 544 342\nwait 30\n";  // OK

class DateAndPlace : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(kBuild / "data2" / "user" / "location.dat"))
            GTEST_SKIP() << "no data folders in " << kBuild << " (run ./build.sh test)";
    }
    void step_date_and_place(Backend backend);
};

std::vector<std::uint8_t> read_all(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void DateAndPlace::step_date_and_place(Backend backend)
{
    const TempFolder folder;
    const fs::path misc = folder / "data/vantrel/data2/misc";
    fs::create_directories(misc);
    std::ofstream(misc / "st_prefs.txt") << "33 2\r0 0 0 0 0 0 0 1 0 0 0 0 0 0";  // save the sky on quitting
    std::ofstream(folder / "run.script") << kScript << (backend == Backend::window ? "quit\n" : "");
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    const Run_result run =
        launch({.arguments = {"--root", kBuild.string(), "--script", (folder / "run.script").string()},
                .folder = folder,
                .backend = backend,
                .limit = std::chrono::seconds(120)});
    ASSERT_EQ(run.status, 0) << run;

    // The data's place is Greenwich, 51 deg 28 min north: two degrees on, with the window's
    // step of 0.001 degree away from the equator.
    std::ifstream place(folder / "data/vantrel/data2/user/location.dat");
    double latitude = 0, longitude = -1, zone = -99;
    int dst = -1;
    ASSERT_TRUE(place >> latitude >> longitude >> zone >> dst) << "location.dat saved";
    EXPECT_NEAR(latitude, 53 + 28 / 60.0 + 0.001, 1e-6);
    EXPECT_NEAR(longitude, 0, 1e-9);
    EXPECT_DOUBLE_EQ(zone, 0);

    const std::vector<std::uint8_t> file = read_all(folder / "data/vantrel/data2/events/startup.sta");
    ASSERT_GE(file.size(), 6 + State_image_size) << "the sky saved on quitting";
    State_str sky;
    read_state_image(std::span<const std::uint8_t, State_image_size>(file.data() + 6, State_image_size), sky);
    EXPECT_EQ(sky.gmt_date.year, utc.tm_year + 1900 - 2);
    EXPECT_NEAR(sky.latitude, (53 + 28 / 60.0 + 0.001) * kDeg, 1e-9);

    const Date_str& d = sky.gmt_date;
    double utc1 = 0, utc2 = 0, tai1 = 0, tai2 = 0, tt1 = 0, tt2 = 0;
    ASSERT_EQ(eraDtf2d("UTC", d.year, d.month, d.day, d.hour, d.minute, d.seconds, &utc1, &utc2), 0);
    eraUtctai(utc1, utc2, &tai1, &tai2);
    eraTaitt(tai1, tai2, &tt1, &tt2);
    const double lst = eraAnp(eraGmst06(utc1, utc2, tt1, tt2) - sky.longitude);
    // Within two seconds of time: the program's sidereal time is a low-precision formula, and in
    // a window the running clock moves the date's seconds between two computations of it (a
    // wrong place or zone would be off by minutes).
    EXPECT_LT(std::fabs(eraAnpm(d.lst - lst)), 30 * ERFA_DAS2R) << d.lst << " vs ERFA " << lst;
}

TEST_F(DateAndPlace, TheArrowsOfBothWindowsSetTheSkysDateAndPlace)
{
    step_date_and_place(Backend::headless);
}

TEST_F(DateAndPlace, InARealWindowTheArrowsSetTheSkysDateAndPlace)
{
    if (!Virtual_display::available())
        GTEST_SKIP() << "no virtual display";
    step_date_and_place(Backend::window);
}

}  // namespace
