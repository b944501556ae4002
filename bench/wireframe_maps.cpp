// The wire-frame maps drawn off screen with the objects of the data folders (build/data2/obj_3d):
// the navigator's celestial globe with its view cone and its horizon dome (240 x 200, the map
// item's size; the navigator redraws after every sky redraw), and the nearby-star map
// (334 x 354) at its first range.  Run by hand: build/bench/bench_wireframe_maps
#include "Catalogues/INIT.h"
#include "Catalogues/STATE.h"
#include "MacSrc/GRAPHICS.h"
#include "MacSrc/PREFS.h"
#include "SkyDisplay/NAV.h"
#include "SkyDisplay/STARS_3D.h"
#include "Toolbox/Files.h"
#include "Toolbox/Resources.h"
#include "Toolbox/Toolbox.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/GUICOREX.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

struct Maps_bench {
    State_str state{};
    Viewpoint_str nav{}, stars{};

    Maps_bench()
    {
        const std::filesystem::path root(VANTREL_BINARY_DIR);
        if (!std::filesystem::exists(root / "data2/obj_3d/globe.obj")) {
            std::fprintf(stderr, "no data folders in %s (run ./build.sh test)\n", VANTREL_BINARY_DIR);
            std::exit(1);
        }
        ToolboxStartHeadless(1280, 800);
        OpenProgramResFile(VANTREL_BINARY_DIR);
        LoadColorTables();
        gThePreferences = DefaultPreferences();
        SetDefaultFolder(root);
        init_dirsX(nullptr);
        State = &state;
        init_state_values(&state);
        state.latitude = 0.8;
        set_turbo_vars(&state, &state.turbo);
        display_map_init(&state, win::navigator);
        initobjlist("stars_3d.txt", Stars_3d_objlist);
        make_3d_map(&where_bmap, 240, 200);
        make_3d_map(&stars_3d_bmap, 334, 354);
        init_gen_3d_viewpoint(&nav, 240, 200);
        init_gen_3d_viewpoint(&stars, 334, 354);
    }
};

Maps_bench& maps()
{
    static Maps_bench bench;
    return bench;
}

void BM_NavigatorGlobe(benchmark::State& run)
{
    Maps_bench& b = maps();
    double spin = 0;
    for (auto _ : run) {
        display_equatorial_map(&b.state, win::where_map, &b.nav, 0.7, spin);
        spin += 0.01;
    }
}

void BM_NavigatorDome(benchmark::State& run)
{
    Maps_bench& b = maps();
    for (auto _ : run)
        display_local_map(&b.state, win::where_map, &b.nav, 0.7, 0.3);
}

void BM_NearbyStars(benchmark::State& run)
{
    Maps_bench& b = maps();
    Stars_3D_labels = 1;
    for (auto _ : run)
        display_stars_3d(&b.state, win::stars_3d_map, &b.stars, 0.35, 0.52);
}

}  // namespace

BENCHMARK(BM_NavigatorGlobe)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NavigatorDome)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NearbyStars)->Unit(benchmark::kMicrosecond);
