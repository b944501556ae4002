// Recording the animated sky into a movie with the real program, driven by the event script:
// File → Movies → Record a Movie… opens the movie window, New Movie… saves sky.mp4 in the
// user's movies folder, Record starts the clock stepping with a frame per step, at every pass
// of the loop, Escape ends the recording after the next frame, and the window of the movie
// just made plays it.  The file, read back with FFmpeg apart from the program, holds the
// frames of the chosen size and rate, and its last frame is the sky the screenshot shows once
// the recording has ended.
#include "Support/Launcher.h"
#include "Support/MenuPlaces.h"
#include "Support/MovieProbe.h"
#include "Support/PngPicture.h"
#include "Support/SkyPictures.h"
#include "Support/StartSky.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kBuild = VANTREL_BINARY_DIR;
constexpr short kWidth = 1280, kHeight = 800;
constexpr short kFileMenu = 128, kMoviesItem = 10, kRecordItem = 2;
constexpr short kMovieDialog = 162, kNewMovie = 4, kRecord = 5;
constexpr short kMovieTestDialog = 211, kPlay = 3, kClose = 1;
constexpr int kAreaWidth = 480, kAreaHeight = 360;  // the size the movie window starts with
// The mean channel difference below which two pictures of the area show the same sky: the
// codec's losses stay far below it, a step of the clock that brings a planet in goes above.
constexpr double kSameSky = 0.3;

// The recorded area's pixels in a screenshot: the area centred in the sky window's content.
std::vector<std::uint32_t> area_of(const Picture& p, const Content& c)
{
    const int left = c.left + (c.right - c.left + 1 - kAreaWidth) / 2;
    const int top = c.top + (c.bottom - c.top + 1 - kAreaHeight) / 2;
    std::vector<std::uint32_t> pixels;
    for (int y = top; y < top + kAreaHeight; ++y)
        for (int x = left; x < left + kAreaWidth; ++x)
            pixels.push_back(p.pixel(x, y));
    return pixels;
}

// The rows of two pictures of the recorded area from `first_row` on.
double difference_below(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, int first_row)
{
    const auto from = ptrdiff_t(first_row) * kAreaWidth;
    return mean_channel_difference({a.begin() + from, a.end()}, {b.begin() + from, b.end()});
}

std::vector<fs::path> movies_in(const fs::path& folder)
{
    std::vector<fs::path> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.path().stem() == "sky" && (entry.path().extension() == ".mp4" || entry.path().extension() == ".mov"))
            found.push_back(entry.path());
    return found;
}

// The movie window lies on the desktop where the movie's first pixel is drawn: (10, 50).
std::vector<std::uint32_t> played_of(const Picture& p)
{
    std::vector<std::uint32_t> pixels;
    for (int y = 50; y < 50 + kAreaHeight; ++y)
        for (int x = 10; x < 10 + kAreaWidth; ++x)
            pixels.push_back(p.pixel(x, y));
    return pixels;
}

class Movie : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(kBuild / "data1" / "ic_stars" / "ic_stars.bin"))
            GTEST_SKIP() << "no data folders in " << kBuild << " (run ./build.sh test)";
        give_start_sky(folder_, chart_sky());
    }
    void record_and_play(Backend backend, int ticks, size_t least_frames);
    const Run_folder folder_;
};

// Records the animated sky for `ticks` ticks and plays the movie; in a window the script runs
// on real ticks and ends with the quit request.
void Movie::record_and_play(Backend backend, int ticks, size_t least_frames)
{
    std::string script = backend == Backend::window ? "wait 180\n" : "wait 40\n";
    const std::string settle = backend == Backend::window ? "wait 60\n" : "wait 20\n";
    {
        const Menu_places places{kWidth, kHeight, kBuild};
        ASSERT_TRUE(places.ok());
        script += places.choose_sub(kFileMenu, kMoviesItem, kRecordItem, settle);
        script += "click " + at(places.dialog_item(kMovieDialog, kNewMovie)) + "\n" + settle + "key return\n" + settle;
        // Escape ends the recording with the next frame.
        script += "wait 300\nclick " + at(places.dialog_item(kMovieDialog, kRecord)) + "\nwait " +
                  std::to_string(ticks) + "\nkey escape\nwait 60\nscreenshot " + (folder_ / "last.png").string() + "\n";
        // Played at 12 frames a second, a movie of up to 120 frames has ended within 15 seconds.
        script += "click " + at(places.dialog_item(kMovieTestDialog, kPlay)) + "\nwait 900\nscreenshot " +
                  (folder_ / "played.png").string() + "\n";
        script += backend == Backend::window ? "quit\n" : "";
    }
    std::ofstream(folder_ / "run.script") << script;
    const Run_result run = launch(
        {.arguments = {"--root", kBuild.string(), "--size", "1280x800", "--script", (folder_ / "run.script").string()},
         .folder = folder_,
         .backend = backend,
         .limit = std::chrono::seconds(180)});
    ASSERT_EQ(run.status, 0) << run;

    const std::vector<fs::path> movies = movies_in(folder_);
    ASSERT_EQ(movies.size(), 1u) << "one movie saved in the run's folders";
    Probed_movie movie;
    ASSERT_TRUE(probe_movie(movies[0], &movie)) << movies[0];
    EXPECT_EQ(movie.width, kAreaWidth);
    EXPECT_EQ(movie.height, kAreaHeight);
    EXPECT_NEAR(movie.frame_rate, 12.0, 0.01) << "frames of five sixtieths of a second";
    ASSERT_GE(movie.frames.size(), least_frames);
    ASSERT_LE(movie.frames.size(), 120u) << "the movie had time to play to its end";

    Picture last, played;
    ASSERT_TRUE(read_png(folder_ / "last.png", &last));
    ASSERT_TRUE(read_png(folder_ / "played.png", &played));
    Content content;
    ASSERT_TRUE(find_content(last, &content));
    const std::vector<std::uint32_t> last_sky = area_of(last, content);
    // Once the recording has ended the movie window and the window of the movie just made
    // cover the area's top; the rows below them are the sky of the last step.
    EXPECT_LT(difference_below(movie.frames.back(), last_sky, kAreaHeight / 2), kSameSky);
    EXPECT_LT(mean_channel_difference(movie.frames.back(), played_of(played)), kSameSky)
        << "the movie played to its last frame";
    // Over the steps the Sun moves through the area.
    if (movie.frames.size() >= 20) {
        EXPECT_GT(mean_channel_difference(movie.frames.front(), movie.frames.back()), 2 * kSameSky);
    }
}

// Two seconds of the headless clock make a frame at every pass of the loop that steps the
// clock, many a second, not one every few seconds.
TEST_F(Movie, TheAnimatedSkyIsRecordedFrameByFrameAndPlaysToItsEnd)
{
    record_and_play(Backend::headless, 120, 20);
}

// A second of recording in a real window gives its first frame and the one Escape asks for.
TEST_F(Movie, AShortRecordingInARealWindowUnderXvfb)
{
    if (!Virtual_display::available())
        GTEST_SKIP() << "no Xvfb";
    record_and_play(Backend::window, 60, 2);
}

}  // namespace
