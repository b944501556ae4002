// The Movie Toolbox: movies written sample by sample are read back, by FFmpeg directly and by
// the Toolbox's own reader, with their size, rate, frames and pictures; a replaced file stays
// whole until the new one is complete; files that are not movies are refused; a controller
// plays a movie to its end on the tick clock, steps and follows its slider.
#include "Toolbox/Movies.h"
#include "HeadlessDesktop.h"
#include "Support/Launcher.h"
#include "Support/MovieProbe.h"
#include "Support/MovieWriter.h"
#include "Toolbox/Events.h"
#include "Toolbox/Files.h"
#include "Toolbox/Memory.h"
#include "Toolbox/MovieInternal.h"
#include "Toolbox/QDOffscreen.h"
#include "Toolbox/Windows.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class Movies : public HeadlessDesktop {
protected:
    void SetUp() override
    {
        HeadlessDesktop::SetUp();
        ASSERT_EQ(EnterMovies(), noErr);
    }
    Run_folder folder_;
};

}  // namespace

TEST_F(Movies, WrittenMoviesOpenInFfmpegWithTheirSizeRateAndFrames)
{
    struct Case {
        const char* name;
        int w, h;
        TimeValue duration;
        const char* codec;
        double tolerance;  // mean channel difference allowed against the frames written
    };
    const Case cases[] = {
        {"even.mp4", 160, 120, 50, "h264", 4.0},   // 12 frames a second
        {"even.mov", 240, 180, 10, "h264", 4.0},   // 60 a second
        {"odd.mov", 161, 121, 150, "qtrle", 0.0},  // no H.264 at an odd size: lossless
        {"odd.mkv", 99, 75, 20, "ffv1", 0.0},     {"odd.mp4", 99, 75, 20, "mpeg4", 6.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = folder_ / c.name;
        ASSERT_EQ(write_movie(path, c.w, c.h, 10, c.duration), noErr);
        Probed_movie probed;
        ASSERT_TRUE(probe_movie(path, &probed));
        EXPECT_EQ(probed.codec, c.codec);
        EXPECT_EQ(probed.width, c.w);
        EXPECT_EQ(probed.height, c.h);
        EXPECT_NEAR(probed.frame_rate, 600.0 / c.duration, 0.01);
        ASSERT_EQ(probed.frames.size(), 10u);
        for (int k : {0, 5, 9})
            EXPECT_LE(mean_channel_difference(probed.frames[size_t(k)], test_frame(k, c.w, c.h)), c.tolerance) << k;
    }
    // Only the movies are left: no file a recording wrote on the way.
    EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(folder_)), fs::directory_iterator()), 5);
}

TEST_F(Movies, TheToolboxReadsBackEveryFrameAtItsTime)
{
    const fs::path path = folder_ / "read.mov";
    ASSERT_EQ(write_movie(path, 161, 121, 7, 50), noErr);
    const FSSpec spec = spec_of(path);
    short file = 0;
    ASSERT_EQ(OpenMovieFile(&spec, &file, fsRdPerm), noErr);
    Movie movie = nullptr;
    ASSERT_EQ(NewMovieFromFile(&movie, file, nullptr, nullptr, newMovieActive, nullptr), noErr);
    CloseMovieFile(file);
    Rect box{};
    GetMovieBox(movie, &box);
    EXPECT_EQ(box.right, 161);
    EXPECT_EQ(box.bottom, 121);
    EXPECT_EQ(GetMovieFrameCount(movie), 7);
    EXPECT_EQ(GetMovieTimeScale(movie), 600);
    EXPECT_EQ(GetMovieDuration(movie), 350);
    // Forward, backward and skipping: each frame is the one written, exactly (lossless).
    for (long k : {0L, 1L, 6L, 2L, 2L, 5L}) {
        ASSERT_TRUE(DecodeMovieFrame(movie, k)) << k;
        EXPECT_EQ(GetMovieTime(movie, nullptr), 50 * k);
        EXPECT_EQ(movie->pixels, test_frame(int(k), 161, 121)) << k;
    }
    EXPECT_FALSE(DecodeMovieFrame(movie, 7));
    DisposeMovie(movie);
}

TEST_F(Movies, AFileIsReplacedOnlyByAMovieThatWasCompleted)
{
    const fs::path path = folder_ / "kept.mov";
    std::ofstream(path) << "the old file";
    const FSSpec spec = spec_of(path);
    short file = 0;
    Movie movie = nullptr;
    EXPECT_EQ(CreateMovieFile(&spec, FourCC("vtsp"), smSystemScript, 0, &file, &movie), dupFNErr);

    // Abandoned half-way: the old file stays and nothing else is left beside it.
    ASSERT_EQ(write_movie(path, 160, 120, 3, 50, false), noErr);
    std::ifstream in(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the old file");
    EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(folder_)), fs::directory_iterator()), 1);

    ASSERT_EQ(write_movie(path, 160, 120, 3, 50), noErr);
    Probed_movie probed;
    EXPECT_TRUE(probe_movie(path, &probed));
    EXPECT_EQ(probed.frames.size(), 3u);
}

TEST_F(Movies, WhatCannotBeAMovieIsRefused)
{
    const fs::path good = folder_ / "good.mov";
    ASSERT_EQ(write_movie(good, 160, 120, 4, 50), noErr);
    std::ifstream in(good, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    std::ofstream(folder_ / "cut.mov", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    std::ofstream(folder_ / "noise.mov", std::ios::binary) << std::string(5000, '\x5a');
    std::ofstream(folder_ / "empty.mov", std::ios::binary);
    for (const char* name : {"cut.mov", "noise.mov", "empty.mov"}) {
        SCOPED_TRACE(name);
        const FSSpec spec = spec_of(folder_ / name);
        short file = 0;
        ASSERT_EQ(OpenMovieFile(&spec, &file, fsRdPerm), noErr);
        Movie movie = nullptr;
        EXPECT_EQ(NewMovieFromFile(&movie, file, nullptr, nullptr, newMovieActive, nullptr), invalidMovie);
        EXPECT_EQ(movie, nullptr);
        CloseMovieFile(file);
    }
    const FSSpec missing = spec_of(folder_ / "missing.mov");
    short file = 0;
    EXPECT_EQ(OpenMovieFile(&missing, &file, fsRdPerm), fnfErr);
    const FSSpec folder = spec_of(folder_);
    Movie movie = nullptr;
    EXPECT_EQ(CreateMovieFile(&folder, 0, smSystemScript, createMovieFileDeleteCurFile, &file, &movie), bdNamErr);
}

TEST_F(Movies, AControllerPlaysToTheEndStepsAndFollowsItsSlider)
{
    const fs::path path = folder_ / "play.mov";
    ASSERT_EQ(write_movie(path, 161, 121, 6, 60), noErr);  // a frame each 6 ticks
    const FSSpec spec = spec_of(path);
    short file = 0;
    ASSERT_EQ(OpenMovieFile(&spec, &file, fsRdPerm), noErr);
    Movie movie = nullptr;
    ASSERT_EQ(NewMovieFromFile(&movie, file, nullptr, nullptr, newMovieActive, nullptr), noErr);
    CloseMovieFile(file);
    Rect bounds{40, 40, 40 + 121 + 16, 40 + 161};
    WindowPtr window = NewCWindow(nullptr, &bounds, reinterpret_cast<const unsigned char*>("\x04play"), kTrue,
                                  noGrowDocProc, reinterpret_cast<WindowPtr>(-1), kTrue, 0);
    Rect box{};
    GetMovieBox(movie, &box);
    MovieController mc = NewMovieController(movie, &box, mcTopLeftMovie);
    ASSERT_NE(mc, nullptr);
    ASSERT_EQ(MCSetControllerPort(mc, GetWindowPort(window)), noErr);
    Rect whole{};
    MCGetControllerBoundsRect(mc, &whole);
    EXPECT_EQ(whole.bottom, 121 + 16);
    EXPECT_EQ(whole.right, 161);

    ASSERT_EQ(MCDoAction(mc, mcActionPrerollAndPlay, reinterpret_cast<void*>(intptr_t(fixed1))), noErr);
    long flags = 0;
    MCGetControllerInfo(mc, &flags);
    EXPECT_TRUE(flags & mcInfoIsPlaying);
    EventRecord idle{};
    UInt32 start = TickCount();
    TimeValue last_seen = -1;
    int frames_seen = 0;
    while (TickCount() - start < 120) {
        MCIsPlayerEvent(mc, &idle);
        if (GetMovieTime(movie, nullptr) != last_seen) {
            last_seen = GetMovieTime(movie, nullptr);
            ++frames_seen;
        }
    }
    MCGetControllerInfo(mc, &flags);
    EXPECT_FALSE(flags & mcInfoIsPlaying) << "stopped at the end";
    EXPECT_EQ(GetMovieTime(movie, nullptr), 300) << "on its last frame";
    EXPECT_EQ(frames_seen, 6) << "every frame shown in turn";
    // The window shows the last frame: the moving block's place of frame 5 is white.
    CGrafPtr port = GetWindowPort(window);
    SetPort(port);
    RGBColor seen{};
    GetCPixel(8 * 5 + 8, 20, &seen);
    EXPECT_EQ(seen.red >> 8, 255);
    GetCPixel(8 * 0 + 8, 20, &seen);
    EXPECT_LT(seen.red >> 8, 255) << "no longer frame 0";

    MCDoAction(mc, mcActionStep, reinterpret_cast<void*>(intptr_t(-2)));
    EXPECT_EQ(GetMovieTime(movie, nullptr), 180);
    MCDoAction(mc, mcActionStep, reinterpret_cast<void*>(intptr_t(9)));
    EXPECT_EQ(GetMovieTime(movie, nullptr), 300) << "steps stop at the last frame";

    // A press at the slider's left end goes back to the start; playing again from the end
    // starts over.
    Rect content{};
    GetWindowBounds(window, kWindowContentRgn, &content);
    feed("press " + std::to_string(content.left + 62) + " " + std::to_string(content.top + 121 + 8) +
         "\nwait 1\nrelease " + std::to_string(content.left + 62) + " " + std::to_string(content.top + 121 + 8));
    EventRecord event{};
    while (!GetNextEvent(mDownMask, &event)) {}
    EXPECT_EQ(MCIsPlayerEvent(mc, &event), 1);
    EXPECT_EQ(GetMovieTime(movie, nullptr), 0);

    DisposeMovieController(mc);
    DisposeWindow(window);
    DisposeMovie(movie);
}
