// The full sky redraw on the headless desktop with the real star catalogue, constellation
// figures and names and planets of the data folders (build/data1, build/data2) and every layer
// on (grids and reference lines, the solar system with its names, the Sun, the Moon and the
// Earth's shadow, the status bar, reticle and crosshair): the start-up view (state defaults:
// RA 290, Dec -20, a 100-degree field, every star) and a 60-degree view, at 1280 x 800 and
// 1920 x 1080, one redraw during a pan drag, and redraws with the guide stars (data3) at 1 and
// 4.9 degrees; and the view from off the Earth with every orbit and every object of the data
// folders loaded; and the redraw with Jupiter or Saturn as a textured globe 400 pixels across
// (the texture maps of data3).  Run by hand: build/bench/bench_sky_redraw
#include "Astronomy/Dates.h"
#include "Astronomy/Orbits.h"
#include "Astronomy/SolarSystem.h"
#include "Catalogues/FIO_ORBITS.h"
#include "Catalogues/FIO_SKY.h"
#include "Catalogues/FIO_STARS.h"
#include "Catalogues/GSC.h"
#include "Catalogues/INIT.h"
#include "Catalogues/INIT_STARTUP.h"
#include "Catalogues/LISTS.h"
#include "Catalogues/STATE.h"
#include "MacSrc/GRAPHICS.h"
#include "MacSrc/PREFS.h"
#include "MacSrc/STUBS_STATUSBAR.h"
#include "PlanetRendering/PLTRNDR1.h"
#include "PlanetRendering/VELL_API.h"
#include "SkyDisplay/OffEarthOverlay.h"
#include "SkyDisplay/STARWIN.h"
#include "ToolWindows/LoadSpacecraftWindow.h"
#include "Toolbox/Files.h"
#include "Toolbox/Resources.h"
#include "Toolbox/Toolbox.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_STATUS.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

constexpr double kDegree = 3.141592653589793 / 180;

struct Sky_bench {
    State_str state{};
    windows_str records[3]{};
    WindowPtr window = nullptr;
    GWorldPtr back = nullptr;
    short width = 0, height = 0;

    Sky_bench()
    {
        const std::filesystem::path root(VANTREL_BINARY_DIR);
        if (!std::filesystem::exists(root / "data1/ic_stars/ic_stars.bin")) {
            std::fprintf(stderr, "no data folders in %s (run ./build.sh test)\n", VANTREL_BINARY_DIR);
            std::exit(1);
        }
        ToolboxStartHeadless(2000, 1200);
        OpenProgramResFile(VANTREL_BINARY_DIR);
        LoadColorTables();
        gThePreferences = DefaultPreferences();
        SetDefaultFolder(root);
        init_dirsX(nullptr);
        State = &state;
        init_state_str(&state);
        init_star_lists(&state);
        init_line_lists();
        init_text_lists();
        std::fprintf(stderr, "%d catalogue stars\n", int(state.ic_star_count));
        state.state_ready = 1;
        Ready_to_draw = 1;
        state.star_buff_head = state.star_buff_cur = alloc_pi_buffer();
        state.object_buff_head = state.object_buff_cur = alloc_pi_buffer();
        // The solar system of 2024 June 1 from 45 degrees north: the planets, the Sun, the Moon.
        state.gmt_date.year = 2024;
        state.gmt_date.month = 6;
        state.gmt_date.day = 1;
        state.gmt_date.hour = 21;
        state.latitude = 45 * kDegree;
        set_turbo_vars(&state, &state.turbo);
        complete_date_info(&state, &state.gmt_date);
        init_orbit_el_lists();
        update_ss_objects(&state, 0);
        // Every layer of the sky on.
        for (Flag_bit bit : {flag::stars, flag::const_lines, flag::const_names, flag::sky_grid, flag::local_grid,
                             flag::ecliptic_line, flag::equator_line, flag::altitude_lines, flag::horizon_line,
                             flag::planets, flag::minor_bodies, flag::labels, flag::sun_image, flag::moon_image,
                             flag::status_bar, flag::earth_shadow, flag::reticle, flag::crosshair})
            set_flag(state.flags, bit);
    }

    void use_size(short w, short h)
    {
        if (w == width && h == height)
            return;
        if (window)
            DisposeWindow(window);
        if (back)
            DisposeGWorld(back);
        Rect bounds{40, 20, short(40 + h), short(20 + w)};
        window = NewCWindow(nullptr, &bounds, reinterpret_cast<const unsigned char*>("\x03sky"), kTrue, documentProc,
                            kFirstWindowOfClass, kFalse, 0);
        records[1] = windows_str{};
        records[1].window = window;
        records[1].port = GetWindowPort(window);
        records[1].open = 1;
        Windows[1] = &records[1];
        Rect area{0, 0, h, w};
        NewGWorld(&back, 16, &area, nullptr, nullptr, 0);
        records[2] = windows_str{};
        records[2].port = back;
        records[2].open = 1;
        Windows[2] = &records[2];
        Display_str& d = state.display;
        d.aspect_ratio = 1;
        d.win_width = w;
        d.win_height = h;
        d.win_aspect = double(w) / h;
        d.center_x = short(w / 2);
        d.center_y = short(h / 2);
        d.front_win = 1;
        d.draw_win = 2;
        d.screen_depth = 16;
        d.screen_width = w;
        // The status bar below the sky window, as the interface start-up makes it.
        if (SBwptr)
            DisposeWindow(SBwptr);
        long bar_height = 25;
        SetStatusBarLimits(sbaritems, w - 16, &bar_height);
        SBwptr = _tbCreateStatusBar(nullptr, 0, 20, 40 + h, w - 16, bar_height, sbaritems, 5);
        ShowWindow(SBwptr);
        width = w;
        height = h;
    }

    void view(double field_deg)
    {
        state.center_ra = 290 * kDegree;
        state.center_dec = -20 * kDegree;
        state.field_of_view = field_deg * kDegree;
    }
};

Sky_bench& bench()
{
    static Sky_bench b;
    return b;
}

void BM_SkyRedraw(benchmark::State& run)
{
    Sky_bench& b = bench();
    b.use_size(short(run.range(0)), short(run.range(1)));
    b.view(double(run.range(2)));
    for (auto _ : run)
        benchmark::DoNotOptimize(refresh_display(&b.state));
}

// One redraw as a pan drag makes it: mag_limit 40, the dragging flag on.
void BM_SkyRedrawDuringDrag(benchmark::State& run)
{
    Sky_bench& b = bench();
    b.use_size(short(run.range(0)), short(run.range(1)));
    b.view(double(run.range(2)));
    const std::int16_t mag_limit = b.state.mag_limit;
    b.state.mag_limit = 40;
    set_flag(b.state.flags, flag::dragging);
    for (auto _ : run) {
        b.state.center_ra += 0.001;
        benchmark::DoNotOptimize(refresh_display(&b.state));
    }
    clear_flag(b.state.flags, flag::dragging);
    b.state.mag_limit = mag_limit;
}

// A redraw with the guide stars on (every star to the guide stars' limit), the field in tenths
// of a degree: the start-up view's centre lies in the Milky Way, among the densest regions.
void BM_SkyRedrawWithGuideStars(benchmark::State& run)
{
    Sky_bench& b = bench();
    b.use_size(short(run.range(0)), short(run.range(1)));
    b.view(double(run.range(2)) / 10);
    const std::int16_t mag_limit = b.state.mag_limit;
    b.state.mag_limit = 63;
    set_flag(b.state.flags, flag::guide_stars);
    for (auto _ : run)
        benchmark::DoNotOptimize(refresh_display(&b.state));
    run.counters["regions"] = double(Segs.size());
    clear_flag(b.state.flags, flag::guide_stars);
    b.state.mag_limit = mag_limit;
}

// The view centred on a planet (its id the third argument) with the 3-D planets and their moons
// on, the field narrowed until its textured globe is 400 pixels across.
void BM_SkyRedrawWithTexturedGlobe(benchmark::State& run)
{
    Sky_bench& b = bench();
    b.use_size(short(run.range(0)), short(run.range(1)));
    const long id = long(run.range(2));
    const Orbit_str* body = find_planet(int(id));
    if (!body) {
        run.SkipWithError("no such planet");
        return;
    }
    b.state.center_ra = body->ra;
    b.state.center_dec = body->dec;
    b.state.field_of_view = 0.01 * kDegree;
    const std::array kGlobes{flag::planets_3d, globe_flag::show_globe_surface, globe_flag::show_moons};
    for (Flag_bit bit : kGlobes)
        set_flag(b.state.flags, bit);
    const Planet_3d_str* globe = nullptr;
    long index = 0;
    for (int k = 0; k < 4; ++k) {
        refresh_display(&b.state);
        globe = get_3d_attrs(id, &index);
        if (globe && globe->apparent_size > 0)
            b.state.field_of_view *= globe->apparent_size / 400.0;
    }
    for (auto _ : run)
        benchmark::DoNotOptimize(refresh_display(&b.state));
    run.counters["diameter"] = globe ? globe->apparent_size : 0;
    run.counters["textured"] = Vell_planets[index] && Vell_planets[index]->pixels ? 1 : 0;
    for (Flag_bit bit : kGlobes)
        clear_flag(b.state.flags, bit);
}

// Every comet and asteroid of the data folders and the eight spacecraft; the number loaded.
int load_every_object(State_str& state)
{
    init_orbit_trace_lists();
    int loaded = 0;
    const std::filesystem::path root(VANTREL_BINARY_DIR);
    for (const auto& [folder, index] :
         {std::pair{"data2/genorbs/comets", kDirComets}, std::pair{"data2/genorbs/asteroid", kDirAsteroids}})
        for (const auto& entry : std::filesystem::directory_iterator(root / folder))
            loaded += load_new_ss_object(&state, Dirs[index], entry.path().filename().c_str()) != nullptr;
    for (const char* craft : Craft)
        loaded += load_new_ss_object(&state, Dirs[kDirSpacecraft], craft) != nullptr;
    return loaded;
}

// The view from 10 AU above the ecliptic pole looking at the Sun with a 30-degree field, with
// the orbits of the planets and of every object loaded, the AU grid and the drop lines from the
// orbits and from the bodies.
void BM_OffEarthRedraw(benchmark::State& run)
{
    Sky_bench& b = bench();
    static const int objects = load_every_object(b.state);
    b.use_size(short(run.range(0)), short(run.range(1)));
    State_str& s = b.state;
    s.view_mode = 1;
    s.vp_l = 0;
    s.vp_b = 90 * kDegree;
    s.vp_r = 10;
    s.field_of_view = 30 * kDegree;
    get_oev_lookangle(&s, 0, 0, 0, &s.center_ra, &s.center_dec);
    const std::array kOverlay{flag::orbits, flag::au_grid, flag::orbit_drop_lines, flag::drop_lines};
    for (Flag_bit bit : kOverlay)
        set_flag(s.flags, bit);
    update_ss_objects(&s, 1);
    for (auto _ : run)
        benchmark::DoNotOptimize(refresh_display(&s));
    run.counters["objects"] = objects;
    for (Flag_bit bit : kOverlay)
        clear_flag(s.flags, bit);
    s.view_mode = 0;
    update_ss_objects(&s, 0);
}

}  // namespace

BENCHMARK(BM_OffEarthRedraw)
    ->ArgNames({"w", "h"})
    ->Args({1280, 800})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SkyRedraw)
    ->ArgNames({"w", "h", "field"})
    ->Args({1280, 800, 100})
    ->Args({1280, 800, 60})
    ->Args({1920, 1080, 100})
    ->Args({1920, 1080, 60})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SkyRedrawWithTexturedGlobe)
    ->ArgNames({"w", "h", "planet"})
    ->Args({1280, 800, 105})
    ->Args({1280, 800, 106})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SkyRedrawDuringDrag)->ArgNames({"w", "h", "field"})->Args({1280, 800, 100})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SkyRedrawWithGuideStars)
    ->ArgNames({"w", "h", "field_tenths"})
    ->Args({1280, 800, 10})
    ->Args({1280, 800, 49})
    ->Args({1920, 1080, 49})
    ->Unit(benchmark::kMillisecond);
