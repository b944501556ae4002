// The sky redraw on the headless desktop with the data folders (build/data1 ... data3), timed up
// to the desktop's composite that a window would show (the redraw into the back buffer, its copy
// to the sky window with the foreground marks, and the desktop composited):
// - the default layers (the state's defaults) and every layer (below, each switch checked to
//   stay on and to change the picture), at 800 x 600, 1280 x 800, 1920 x 1080 and 3840 x 2160
//   and fields of 1, 5, 30, 60, 100 and 180 degrees;
// - one redraw as a pan drag makes it;
// - the view from off the Earth with every orbit and every object of the data folders;
// - the guide stars at 1 and 4.9 degrees, and a textured Jupiter and Saturn 400 pixels across.
// Every case starts from the same state.  Run by hand: build/bench/bench_sky_redraw (README of
// bench/ says how to run it on one core).
#include "Astronomy/Dates.h"
#include "Astronomy/Frames.h"
#include "Astronomy/OffEarthGeometry.h"
#include "Astronomy/Orbits.h"
#include "Astronomy/Projection.h"
#include "Astronomy/SolarSystem.h"
#include "Catalogues/FIO_ORBITS.h"
#include "Catalogues/FIO_SKY.h"
#include "Catalogues/GSC.h"
#include "Catalogues/INIT.h"
#include "Catalogues/LISTS.h"
#include "Catalogues/STATE.h"
#include "MacSrc/GRAPHICS.h"
#include "MacSrc/PREFS.h"
#include "MacSrc/STUBS_STATUSBAR.h"
#include "PlanetRendering/PLTRNDR1.h"
#include "PlanetRendering/VELL_API.h"
#include "SkyDisplay/GeneralObjects.h"
#include "SkyDisplay/STARWIN.h"
#include "SkyDisplay/SkyMarks.h"
#include "ToolWindows/LoadSpacecraftWindow.h"
#include "Toolbox/Files.h"
#include "Toolbox/Resources.h"
#include "Toolbox/Toolbox.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_STATUS.h"
#include "WindowSystem/INIT_STARTUP.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr double kDegree = 3.141592653589793 / 180;
constexpr double kGuideStarField = 5 * kDegree;
// The view of "every layer": south-east, 25 degrees up, with the Moon, the Earth's shadow, the
// horizon and the landscape.
constexpr double kEveryAz = 160 * kDegree, kEveryAlt = 25 * kDegree;

// The layers of "every layer" with their switches; the guide stars only where the program
// allows them (fields of 5 degrees or less), the 3-D planets are always on from the Earth.  The
// proper-motion vectors (a line from every star shown) are a study overlay of the Stars menu,
// as the star data are: they are timed on their own (BM_SkyRedrawWithProperMotion).
const std::array kEveryLayer{
    flag::sky_grid,     flag::local_grid,   flag::ecliptic_line, flag::equator_line, flag::altitude_lines,
    flag::horizon_line, flag::landscape,    flag::const_lines,   flag::const_names,  flag::const_borders,
    flag::star_names,   flag::stars,        flag::ngc,           flag::messier,      flag::user_objects,
    flag::planets,      flag::minor_bodies, flag::labels,        flag::sun_image,    flag::moon_image,
    flag::earth_shadow, flag::reticle,      flag::crosshair,     flag::status_bar,   flag::object_labels,
};
// Switches that refine a layer above rather than draw one of their own.
const std::array kEveryLayerDetail{flag::user_points, flag::user_labels, flag::dso_class_1,    flag::dso_class_2,
                                   flag::dso_class_3, flag::dso_class_4, flag::dso_full_detail};

enum class Layers { defaults, every };

struct Sky_bench {
    State_str state{};
    State_str reference{};  // what every case starts from
    windows_str records[3]{};
    WindowPtr window = nullptr;
    GWorldPtr back = nullptr;
    short width = 0, height = 0;
    std::filesystem::path user_folder;

    Sky_bench()
    {
        const std::filesystem::path root(VANTREL_BINARY_DIR);
        if (!std::filesystem::exists(root / "data1/ic_stars/ic_stars.bin")) {
            std::fprintf(stderr, "no data folders in %s (run ./build.sh data)\n", VANTREL_BINARY_DIR);
            std::exit(1);
        }
        ToolboxStartHeadless(1280, 800);
        OpenProgramResFile(VANTREL_BINARY_DIR);
        LoadColorTables();
        gThePreferences = DefaultPreferences();
        SetDefaultFolder(root);
        init_dirsX(nullptr);
        State = &state;
        init_state_str(&state);
        // 2024 June 21 at 22h UT from 45 degrees north, 0 east: the full Moon low in the south
        // with the Earth's shadow beside it, the summer Milky Way, Saturn rising.
        state.gmt_date.year = 2024;
        state.gmt_date.month = 6;
        state.gmt_date.day = 21;
        state.gmt_date.hour = 22;
        state.latitude = 45 * kDegree;
        state.longitude = 0;
        set_turbo_vars(&state, &state.turbo);
        complete_date_info(&state, &state.gmt_date);
        write_user_objects();
        init_lists(&state);
        std::fprintf(stderr, "%d catalogue stars\n", int(state.ic_star_count));
        state.state_ready = 1;
        Ready_to_draw = 1;
        update_ss_objects(&state, viewing::on_earth);
        reference = state;
    }

    ~Sky_bench() { std::filesystem::remove_all(user_folder); }

    // A user folder of the bench's own whose user objects lie in the view of "every layer".
    void write_user_objects()
    {
        user_folder = std::filesystem::temp_directory_path() / ("vantrel-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(user_folder / "data2/user");
        double ra = 0, dec = 0;
        hor_to_ceq(&state, state.latitude, kEveryAlt, kEveryAz, &ra, &dec);
        std::FILE* file = std::fopen((user_folder / "data2/user/user_obj.dat").c_str(), "w");
        std::fprintf(file, "5 1\n");
        for (int k = 0; k < 3; ++k) {
            const double hours = std::fmod(ra / kDegree / 15 + 0.4 * (k - 1) + 24, 24);
            const double hhmm = std::trunc(hours) * 100 + (hours - std::trunc(hours)) * 60;
            std::fprintf(file, "%d %.3f %.3f 1 Bench object %d\n", k + 1, hhmm, dec / kDegree + 4 * (k - 1), k + 1);
        }
        std::fclose(file);
        set_user_folderX(user_folder.c_str());
    }

    // The state every case starts from, the layers, the sky window's size and the field.
    void start_case(Layers layers, short w, short h, double field_deg)
    {
        state = reference;
        update_ss_objects(&state, viewing::on_earth);
        if (layers == Layers::every) {
            for (Flag_bit bit : kEveryLayer)
                set_flag(state.flags, bit);
            for (Flag_bit bit : kEveryLayerDetail)
                set_flag(state.flags, bit);
            if (field_deg * kDegree <= kGuideStarField) {
                set_flag(state.flags, flag::guide_stars);
                state.mag_limit = state.mag_limit_max = 63;
            }
            state.frame_mode = sky_frame::horizon;
            state.center_az = kEveryAz;
            state.center_alt = kEveryAlt;
        } else {
            state.center_ra = 290 * kDegree;
            state.center_dec = -20 * kDegree;
        }
        state.field_of_view = field_deg * kDegree;
        use_size(w, h);
    }

    void use_size(short w, short h)
    {
        if (w == width && h == height)
            return;
        if (window)
            DisposeWindow(window);
        if (back)
            DisposeGWorld(back);
        // The desktop of a screen that holds the window, its frame and the status bar.
        DesktopResize(short(w + 40), short(h + 100));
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
        Xoff = d.center_x;  // the horizon frame turns the picture about the window's centre
        Yoff = d.center_y;
        d.front_win = 1;
        d.draw_win = 2;
        d.screen_depth = 16;
        d.screen_width = w;
        reference.display = d;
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

    // One frame as a window shows it: the redraw, then the desktop composited.  Not inlined, so
    // that an instruction count can be taken of it alone (README).
    [[gnu::noinline]] long frame()
    {
        const long drawn = refresh_display(&state);
        DesktopComposite();
        return drawn;
    }

    // The desktop after a frame; the status bar, which keeps what was drawn on it, is painted
    // over first so that a layer drawn there shows as changed only when it draws.
    std::vector<UInt32> picture()
    {
        SetPort(GetWindowPort(SBwptr));
        PaintRect(&GetWindowPort(SBwptr)->portRect);
        frame();
        const UInt32* pixels = DesktopPixels();
        return std::vector<UInt32>(pixels, pixels + size_t(DesktopWidth()) * size_t(DesktopHeight()));
    }
};

Sky_bench& bench()
{
    static Sky_bench b;
    return b;
}

// Every comet and asteroid of the data folders and the spacecraft; the number loaded.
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

// The reticle where a click with the reticle switch puts it: at the pointer, here the centre
// of the view last drawn.
void place_reticle_at_centre(Sky_bench& b)
{
    b.frame();
    std::string message;
    ToolboxFeedScript("move " + std::to_string(20 + b.width / 2) + " " + std::to_string(40 + b.height / 2), &message);
    EventRecord event;
    EventAvail(everyEvent, &event);
    process_reticle(&b.state, 1, 1);
}

void unload_every_object(State_str& state)
{
    unload_all_gen_ss_objects(&state, kGenObjectsSlot);
    unload_all_gen_ss_objects(&state, kSpacecraftSlot);
}

// Each switch of "every layer" stays on through the redraw and changes the picture: a layer that
// the redraw turns off, or that has nothing to draw in the view, is reported and fails the run.
// The Sun is below the horizon in that view: its picture is checked with the view on the Sun.
bool every_layer_is_drawn(Sky_bench& b)
{
    b.start_case(Layers::every, 1280, 800, 100);
    load_every_object(b.state);
    place_reticle_at_centre(b);
    const std::vector<UInt32> all = b.picture();
    bool good = true;
    for (Flag_bit bit : kEveryLayer) {
        if (bit.word == flag::sun_image.word && bit.mask == flag::sun_image.mask)
            continue;
        if (!flag_on(b.state.flags, bit)) {
            std::fprintf(stderr, "layer (word %d, mask 0x%04x) is turned off by the redraw\n", bit.word, bit.mask);
            good = false;
            continue;
        }
        clear_flag(b.state.flags, bit);
        const bool changed = b.picture() != all;
        set_flag(b.state.flags, bit);
        if (!changed) {
            std::fprintf(stderr, "layer (word %d, mask 0x%04x) draws nothing in the view\n", bit.word, bit.mask);
            good = false;
        }
    }
    b.state.frame_mode = sky_frame::equatorial;
    b.state.center_ra = b.state.sun_ra;
    b.state.center_dec = b.state.sun_dec;
    const std::vector<UInt32> sun = b.picture();
    clear_flag(b.state.flags, flag::sun_image);
    if (b.picture() == sun) {
        std::fprintf(stderr, "the Sun's picture draws nothing with the view on the Sun\n");
        good = false;
    }
    unload_every_object(b.state);
    return good;
}

void BM_SkyRedraw(benchmark::State& run)
{
    Sky_bench& b = bench();
    const Layers layers = run.range(0) ? Layers::every : Layers::defaults;
    static const bool checked = every_layer_is_drawn(b);
    if (layers == Layers::every && !checked) {
        run.SkipWithError("a layer of 'every layer' draws nothing (see above)");
        return;
    }
    b.start_case(layers, short(run.range(1)), short(run.range(2)), double(run.range(3)));
    if (layers == Layers::every)
        load_every_object(b.state);
    for (auto _ : run)
        benchmark::DoNotOptimize(b.frame());
    if (layers == Layers::every)
        unload_every_object(b.state);
}

// Every layer and the proper-motion vectors of the stars shown.
void BM_SkyRedrawWithProperMotion(benchmark::State& run)
{
    Sky_bench& b = bench();
    b.start_case(Layers::every, short(run.range(0)), short(run.range(1)), 100);
    load_every_object(b.state);
    set_flag(b.state.flags, flag::proper_motion);
    for (auto _ : run)
        benchmark::DoNotOptimize(b.frame());
    unload_every_object(b.state);
}

// One redraw as a pan drag makes it: mag_limit 40, the dragging flag on, the centre moving.
void BM_SkyRedrawDuringDrag(benchmark::State& run)
{
    Sky_bench& b = bench();
    b.start_case(Layers::defaults, short(run.range(0)), short(run.range(1)), 100);
    b.state.mag_limit = 40;
    set_flag(b.state.flags, flag::dragging);
    for (auto _ : run) {
        b.state.center_ra += 0.001;
        benchmark::DoNotOptimize(b.frame());
    }
}

// A redraw with the guide stars on (every star to the guide stars' limit), the field in tenths
// of a degree: the start-up view's centre lies in the Milky Way, among the densest regions.
void BM_SkyRedrawWithGuideStars(benchmark::State& run)
{
    Sky_bench& b = bench();
    b.start_case(Layers::defaults, short(run.range(0)), short(run.range(1)), double(run.range(2)) / 10);
    b.state.mag_limit = 63;
    set_flag(b.state.flags, flag::guide_stars);
    for (auto _ : run)
        benchmark::DoNotOptimize(b.frame());
    run.counters["regions"] = double(Segs.size());
}

// The view centred on a planet (its id the third argument) with the 3-D planets and their moons
// on, the field narrowed until its textured globe is 400 pixels across.
void BM_SkyRedrawWithTexturedGlobe(benchmark::State& run)
{
    Sky_bench& b = bench();
    b.start_case(Layers::defaults, short(run.range(0)), short(run.range(1)), 1);
    const long id = long(run.range(2));
    const Orbit_str* body = find_planet(int(id));
    if (!body) {
        run.SkipWithError("no such planet");
        return;
    }
    b.state.center_ra = body->ra;
    b.state.center_dec = body->dec;
    b.state.field_of_view = 0.01 * kDegree;
    for (Flag_bit bit : {flag::planets_3d, globe_flag::show_globe_surface, globe_flag::show_moons})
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
        benchmark::DoNotOptimize(b.frame());
    run.counters["diameter"] = globe ? globe->apparent_size : 0;
    run.counters["textured"] = Vell_planets[index] && Vell_planets[index]->pixels ? 1 : 0;
}

// The view from 10 AU above the ecliptic pole looking at the Sun with a 30-degree field, with
// the orbits of the planets and of every object loaded, the AU grid and the drop lines from the
// orbits and from the bodies.
void BM_OffEarthRedraw(benchmark::State& run)
{
    Sky_bench& b = bench();
    b.start_case(Layers::defaults, short(run.range(0)), short(run.range(1)), 30);
    State_str& s = b.state;
    const int objects = load_every_object(s);
    s.view_mode = viewing::off_earth;
    s.vp_l = 0;
    s.vp_b = 90 * kDegree;
    s.vp_r = 10;
    get_oev_lookangle(&s, 0, 0, 0, &s.center_ra, &s.center_dec);
    for (Flag_bit bit : {flag::orbits, flag::au_grid, flag::orbit_drop_lines, flag::drop_lines, flag::minor_bodies})
        set_flag(s.flags, bit);
    update_ss_objects(&s, viewing::off_earth);
    for (auto _ : run)
        benchmark::DoNotOptimize(b.frame());
    run.counters["objects"] = objects;
    unload_every_object(s);
}

void sizes_and_fields(benchmark::internal::Benchmark* bm)
{
    bm->ArgNames({"every", "w", "h", "field"});
    for (int every : {0, 1})
        for (auto [w, h] : {std::pair{800, 600}, std::pair{1280, 800}, std::pair{1920, 1080}, std::pair{3840, 2160}})
            for (int field : {1, 5, 30, 60, 100, 180})
                bm->Args({every, w, h, field});
}

}  // namespace

BENCHMARK(BM_SkyRedraw)->Apply(sizes_and_fields)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SkyRedrawWithProperMotion)->ArgNames({"w", "h"})->Args({1280, 800})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SkyRedrawDuringDrag)
    ->ArgNames({"w", "h"})
    ->Args({1280, 800})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OffEarthRedraw)
    ->ArgNames({"w", "h"})
    ->Args({1280, 800})
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SkyRedrawWithGuideStars)
    ->ArgNames({"w", "h", "field_tenths"})
    ->Args({1280, 800, 10})
    ->Args({1280, 800, 49})
    ->Args({1920, 1080, 49})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SkyRedrawWithTexturedGlobe)
    ->ArgNames({"w", "h", "planet"})
    ->Args({1280, 800, 105})
    ->Args({1280, 800, 106})
    ->Unit(benchmark::kMillisecond);
