// A recording and the ray tracer's stopped frames: a frame stopped while recording becomes the
// movie's last frame and ends the recording once, and a frame stopped before the recording
// began does not end it.
#include "ToolWindowTable.h"

#include "Catalogues/STATE.h"
#include "MacSrc/APPUTILS.h"
#include "PlanetRendering/SW_PLANET.h"
#include "PlanetRendering/SW_RENDER.h"
#include "Support/ScopedGlobal.h"
#include "ToolWindows/MovieControlWindow.h"
#include "WindowSystem/GUICOREX.h"

#include <cstring>

namespace {

class MovieAbort : public ToolWindowTable {
protected:
    void TearDown() override
    {
        if (win_open(win::movie))
            process_movie_control_buttons(State, win::movie, kAnimDone, nullptr);
        sw_status(0);
        ToolWindowTable::TearDown();
    }
    // Window 34, a new movie under the name the save dialog proposes, recording.
    void start_recording()
    {
        ASSERT_NE(open_windowX(State, win::movie, 1, 0, nullptr), 0);
        feed("wait 2\nkey return");
        process_movie_control_buttons(State, win::movie, kAnimNewMovie, nullptr);
        ASSERT_NE(Movie_file, -1) << "the movie file is open";
        process_movie_control_buttons(State, win::movie, kAnimRecord, nullptr);
        ASSERT_TRUE(recording());
    }
    bool recording() const { return flag_on(State->flags, flag::animating); }
    const Scoped_global<UInt8> colour_{gColorOK, 1};  // frames are recorded from full-depth worlds
};

TEST_F(MovieAbort, AFrameStoppedWhileRecordingIsTheLastFrameOfTheMovie)
{
    start_recording();
    process_movie_control_buttons(State, win::movie, kAnimAddFrame, nullptr);
    ASSERT_TRUE(recording());

    // A body that cannot be drawn stops the ray tracer's frame, as Escape does.
    Options opt{};
    sw_SolarInit(120, 90, &opt, Sw_init_options);
    opt.status = Sw_ready;
    PlanetType body{};
    InitPlanet(&body);
    body.radius = 3000;
    IdentityMatrix(body.matrix);
    OffsetMatrix(body.matrix, -40000, 0, 0);
    std::strcpy(body.surface_map, ":data3:textmaps:absent");
    ObjectType node{nullptr, &body, "Jupiter", 1, 105};
    const double eye[3] = {1, 0, 0}, at[3] = {1000, 0, 0}, up[3] = {1, 0, 50000};
    for (int k = 0; k < 3; ++k) {
        opt.eye[k] = eye[k];
        opt.look_at[k] = at[k];
        opt.up_point[k] = up[k];
    }
    opt.half_fov_x = 10;
    opt.half_fov_y = 7.5;
    sw_Render(nullptr, nullptr, &opt, &node, 0);
    sw_FreeImage(&opt);

    EXPECT_EQ(sw_status(-1), kRenderingStopped);
    EXPECT_FALSE(recording());
    EXPECT_EQ(Frame_counter, 2) << "the stopped frame added once, and nothing after it";
    EXPECT_EQ(Movie_file, -1) << "the movie is complete";
    EXPECT_TRUE(win_open(win::movie_test)) << "the window of the movie just made";
}

TEST_F(MovieAbort, AFrameStoppedBeforeTheRecordingDoesNotEndIt)
{
    sw_status(kRenderingStopped);
    start_recording();
    for (int frame = 0; frame < 3; ++frame)
        process_movie_control_buttons(State, win::movie, kAnimAddFrame, nullptr);
    EXPECT_TRUE(recording());
    EXPECT_EQ(Frame_counter, 3);
}

}  // namespace
