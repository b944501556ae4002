// The movable modal loops of the real program against the windows that come and go meanwhile:
// a star window opened from inside the constellation quiz and taken down by the quit, the
// toolbox closed for the quiz and opened again after it, and the aim panel's map pressed before
// the panel was first drawn.  Each run must end by itself with status 0; in the sanitizer build
// a use of a window after it went, or an overflow, ends it otherwise.
#include "Support/Launcher.h"
#include "Support/MenuPlaces.h"
#include "Support/PngPicture.h"
#include "Support/SkyPictures.h"
#include "Support/StartSky.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path kBuild = VANTREL_BINARY_DIR;
constexpr short kWidth = 1280, kHeight = 800;
constexpr short kTools = 136, kAimPanelItem = 1, kQuizItem = 3;
constexpr short kPreferences = 137, kToolboxItem = 7;
constexpr short kQuizDialog = 141, kQuizDone = 2;
constexpr short kAimDialog = 146, kAimMap = 26;
// The aim panel's content, where its dialog places it: the drag ends at its bottom-right corner.
constexpr Point kAimCorner{344, 712};
// The toolbox's row of buttons under the menu bar, and the star window's frame, as their dialogs
// place them.
constexpr Content kToolboxRow{20, 74, 620, 96};
constexpr Content kStarWindow{660, 70, 1236, 462};

// Sabik (eta Ophiuchi), a bright star of the default start-up view: RA 290, Dec -20, 100 degrees
// across the sky window.
constexpr double kStarRa = 257.5945, kStarDec = -15.7249;

// No sanitizer spoke (a normal build never does).
bool no_report(const Run_result& run)
{
    return run.err.find("AddressSanitizer") == std::string::npos && run.err.find("runtime error") == std::string::npos;
}

class ModalLoops : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(kBuild / "data1" / "ic_stars" / "ic_stars.txt"))
            GTEST_SKIP() << "no data folders in " << kBuild << " (run ./build.sh test)";
        give_start_sky(folder_, chart_sky());
    }
    // The run's script ends without a quit: the exhausted script sends the quit request.
    Run_result run(const std::string& script)
    {
        std::ofstream(folder_ / "run.script") << script;
        return launch({.arguments = {"--root", kBuild.string(), "--size", "1280x800", "--script",
                                     (folder_ / "run.script").string()},
                       .folder = folder_,
                       .limit = std::chrono::seconds(120)});
    }
    std::string shot(const char* name) const { return "screenshot " + (folder_ / name).string() + "\n"; }
    Picture picture(const char* name) const
    {
        Picture p;
        EXPECT_TRUE(read_png(folder_ / name, &p)) << name;
        return p;
    }
    const Run_folder folder_;
};

}  // namespace

// The star window opened by a click in the sky while the quiz runs is the front dialog when the
// quit request comes: the quiz's loop ends as cancelled and the program quits, the star window
// never used once it is gone.
TEST_F(ModalLoops, TheQuitEndsTheQuizWithAStarWindowOpenedFromIt)
{
    const Menu_places places{kWidth, kHeight, kBuild};
    ASSERT_TRUE(places.ok());
    ASSERT_EQ(run("wait 30\n" + shot("probe.png")).status, 0);
    Content sky;
    ASSERT_TRUE(find_content(picture("probe.png"), &sky));
    double x = 0, y = 0;
    expected_pixel(kStarRa, kStarDec, 290, -20, 100, sky.right - sky.left + 1, sky.bottom - sky.top + 1, &x, &y);
    const std::string star =
        std::to_string(sky.left + int(std::lround(x))) + " " + std::to_string(sky.top + int(std::lround(y)));

    const std::string settle = "wait 20\n";
    // The identification's shrinking diamond lasts 40 ticks before the star's window opens.
    const Run_result result = run("wait 30\n" + places.choose(kTools, kQuizItem, settle) + shot("quiz.png") + "click " +
                                  star + "\nwait 60\n" + shot("star.png"));
    EXPECT_EQ(result.status, 0) << result;
    EXPECT_FALSE(result.timed_out);
    EXPECT_TRUE(no_report(result)) << result.err;
    EXPECT_GT(differing(picture("quiz.png"), picture("star.png"), kStarWindow), 100000)
        << "the click opened the star's window over the sky";
}

// The quiz closes the shown toolbox and opens it again when done: the toolbox switch then hides
// and shows the toolbox that is there, not the one the quiz closed.
TEST_F(ModalLoops, TheToolboxSwitchWorksOnTheToolboxTheQuizOpenedAgain)
{
    const Menu_places places{kWidth, kHeight, kBuild};
    ASSERT_TRUE(places.ok());
    const std::string settle = "wait 20\n";
    const Run_result result =
        run("wait 30\n" + places.choose(kTools, kQuizItem, settle) + "click " +
            at(places.dialog_item(kQuizDialog, kQuizDone)) + "\n" + settle + shot("after-quiz.png") +
            places.choose(kPreferences, kToolboxItem, settle) + shot("hidden.png") +
            places.choose(kPreferences, kToolboxItem, settle) + shot("shown.png"));
    EXPECT_EQ(result.status, 0) << result;
    EXPECT_FALSE(result.timed_out);
    EXPECT_TRUE(no_report(result)) << result.err;
    const long buttons = light_in(picture("after-quiz.png"), kToolboxRow);
    EXPECT_GT(buttons, 2000) << "the toolbox is back after the quiz";
    EXPECT_LT(light_in(picture("hidden.png"), kToolboxRow), buttons / 10) << "the switch hid it";
    EXPECT_EQ(light_in(picture("shown.png"), kToolboxRow), buttons) << "the switch showed it again";
}

// A press in the aim panel's map in the tick the panel opens, before it is first drawn, aims
// inside the sky; dragged on to the panel's corner the aim stops at the map's edge.
TEST_F(ModalLoops, APressInTheAimPanelBeforeItIsDrawnAimsInsideTheSky)
{
    const Menu_places places{kWidth, kHeight, kBuild};
    ASSERT_TRUE(places.ok());
    const Run_result result =
        run("wait 30\n" + places.choose(kTools, kAimPanelItem, "") + "drag " +
            at(places.dialog_item(kAimDialog, kAimMap)) + " " + at(kAimCorner) + " 10\nwait 20\n" + shot("aimed.png"));
    EXPECT_EQ(result.status, 0) << result;
    EXPECT_FALSE(result.timed_out);
    EXPECT_TRUE(no_report(result)) << result.err;
    const Picture aimed = picture("aimed.png");
    Content sky;
    ASSERT_TRUE(find_content(aimed, &sky));
    EXPECT_GT(lit_in(aimed, Content{sky.left, kAimCorner.v + 20, sky.right, sky.bottom - 30}), 5000)
        << "stars and figures below the panel";
}
