// One ray-traced frame of Saturn with its surface map, its rings and their shadows filling most
// of an 800 x 600 frame, through the frame renderer with the built data (./build.sh test builds
// them): on one thread (the speed of one core) and on one thread per core.

#include "PlanetRendering/SW_PLANET.h"
#include "PlanetRendering/SW_RENDER.h"
#include "Toolbox/Files.h"
#include "WindowSystem/COMPLIBX_FILES.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

constexpr long Width = 800, Height = 600;
const std::filesystem::path Program = VANTREL_BINARY_DIR;

// Saturn 9,000,000 units out on x, the camera 70,000 units short of it and 12,000 above its
// equator's plane, a 40-degree field across.
void place_saturn(Options& opt)
{
    IdentityMatrix(Saturn->matrix);
    OffsetMatrix(Saturn->matrix, -9000000, 0, 0);
    RotateMatrixX(Saturn->matrix, -0.4091386);
    RotateMatrixZ(Saturn->matrix, Saturn->pole_z_angle);
    RotateMatrixY(Saturn->matrix, Saturn->pole_y_angle);
    const double eye[3] = {9000000 - 70000, 0, 12000}, at[3] = {9000000, 0, 0};
    for (int k = 0; k < 3; ++k) {
        opt.eye[k] = eye[k];
        opt.look_at[k] = at[k];
        opt.up_point[k] = eye[k];
    }
    opt.up_point[2] += 50000;
    opt.half_fov_x = 20;
    opt.half_fov_y = 20.0 * Height / Width / 0.95;
}

void BM_SaturnFrame(benchmark::State& state)
{
    if (!std::filesystem::exists(Program / "data3/textmaps/saturns.r")) {
        state.SkipWithError("no built data: run ./build.sh test first");
        return;
    }
    SetDefaultFolder(Program);
    init_dirsX(nullptr);
    Options opt{};
    sw_SolarInit(Width, Height, &opt, Sw_init_options | Sw_init_bodies);
    place_saturn(opt);
    sw_set_workers(state.range(0));
    for (auto _ : state) {
        opt.status = Sw_ready;
        sw_Render(nullptr, nullptr, &opt, SolarSystem, 106);
        if (opt.status != Sw_frame_done) {
            state.SkipWithError(opt.message);
            break;
        }
    }
    state.counters["pixels/s"] =
        benchmark::Counter(double(Width * Height), benchmark::Counter::kIsIterationInvariantRate);
    sw_set_workers(0);
    sw_FreeImage(&opt);
    sw_release_handle(Saturn->ring_profile);
    free_dirsX();
    SetDefaultFolder({});
}
BENCHMARK(BM_SaturnFrame)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
