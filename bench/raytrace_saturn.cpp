// One ray-traced pass of Saturn with its rings and their shadows filling most of an 800 x 600
// frame, on one core.  Saturn's surface map is left out (the built data are not needed); its
// ring profile is a flat one written to a temporary folder.

#include "MacSrc/STUBS_WINCALLS.h"
#include "PlanetRendering/SW_PLANET.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

constexpr long Width = 800, Height = 600;

void BM_SaturnWithRings(benchmark::State& state)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vt-bench-ring";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "satring.dat") << "1 1\n0 0.0 0\n0.45 0.0 0\n0.46 0.8 0.2\n0.7 0.9 0.3\n0.75 0.1 0\n"
                                             "0.8 0.6 0.2\n1 0.6 0\n";
    Options opt{};
    sw_SolarInit(Width, Height, &opt, Sw_init_options | Sw_init_bodies);
    std::snprintf(Saturn->ring_map, sizeof Saturn->ring_map, "%s", (folder / "satring").c_str());
    Saturn->surface_map[0] = 0;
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
    XRES = Width;
    YRES = Height;
    for (Handle* h : {&opt.red_plane, &opt.green_plane, &opt.blue_plane})
        *h = GlobalAlloc(0, Width * Height);
    ObjectType* node = &Objects[7];
    for (auto _ : state) {
        for (Handle h : {opt.red_plane, opt.green_plane, opt.blue_plane})
            std::memset(*h, 0, Width * Height);
        opt.status = Sw_rendering;
        benchmark::DoNotOptimize(RenderPlanet(nullptr, nullptr, node, &opt));
    }
    for (Handle* h : {&opt.red_plane, &opt.green_plane, &opt.blue_plane})
        sw_release_handle(*h);
    sw_release_handle(Saturn->ring_profile);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaturnWithRings)->Unit(benchmark::kMillisecond);

}  // namespace
