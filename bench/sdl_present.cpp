// The real program in a real window: SDL on the X display that DISPLAY names (under Xvfb: run
// the bench inside xvfb-run, README of bench/), with the program's data (build/data1 ...) and
// user folders of its own.  Each run is
// a process of its own, started afresh from the same state: this program again with
// --run-program, which runs the program's own code (vantrel::main) as the executable does and
// samples it from a thread of its own.
// - BM_StartUp: from the process's start to the first presentation of the first sky, and the
//   process's peak resident memory.
// - BM_DragTheSky: a 5-second control-drag across the sky through the program's input (the
//   event script, one pointer step a tick), which pans the view and redraws the sky at every
//   step: presented frames a second, the CPU time of the whole process (every thread, the
//   display libraries' included) per presented frame, and the share of one core it kept busy.
// Run by hand: build/bench/bench_sdl_present
#include "Toolbox/Processes.h"
#include "Toolbox/Toolbox.h"
#include "WindowSystem/GUICOREX_MAIN.h"
#include "WindowSystem/INIT_STARTUP.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kSettleTicks = 120;  // the start-up's first sky, before the drag
constexpr int kDragTicks = 300;    // 5 seconds
constexpr const char* kRunProgram = "--run-program";

double monotonic_seconds()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double process_cpu_seconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// What a run sends back.
struct Figures {
    double first_sky_ms = 0;  // from the process's start
    double frames_per_s = 0;
    double cpu_ms_per_frame = 0;
    double cpu_share = 0;  // of one core
};

struct Sample {
    double wall;  // seconds since the process started
    double cpu;   // process CPU seconds
    unsigned long frames;
    bool ready;  // the start-up has allowed drawing: the first sky is being drawn
};

// Start-up allows drawing just before it draws the first sky: the first presentation after
// that shows it.
double first_sky_seconds(const std::vector<Sample>& samples)
{
    for (size_t i = 0; i < samples.size(); ++i)
        if (samples[i].ready) {
            for (size_t j = i; j < samples.size(); ++j)
                if (samples[j].frames > samples[i].frames)
                    return samples[j].wall;
            break;
        }
    return 0;
}

// Frames, CPU and wall time between the samples nearest the drag's start and end.
void measure_drag(const std::vector<Sample>& samples, double script_start, Figures* figures)
{
    const double start = script_start + kSettleTicks / 60.0, end = script_start + (kSettleTicks + kDragTicks) / 60.0;
    Sample first = samples.front(), last = samples.back();
    for (const Sample& s : samples) {
        if (s.wall <= start)
            first = s;
        if (s.wall <= end)
            last = s;
    }
    const double seconds = last.wall - first.wall, frames = double(last.frames - first.frames);
    figures->frames_per_s = seconds > 0 ? frames / seconds : 0;
    figures->cpu_ms_per_frame = frames > 0 ? (last.cpu - first.cpu) * 1000 / frames : 0;
    figures->cpu_share = seconds > 0 ? (last.cpu - first.cpu) / seconds : 0;
}

// The child: the program with the script, sampled every quarter of a millisecond until the first
// sky is on the screen, for the start-up's time, and every ten milliseconds after it, so that the
// sampler's own waking costs the drag's figures next to nothing.  The program runs until its
// script quits it, through cleanup and ExitToShell, which then returns.
int run_program(int argc, char** argv)
{
    if (argc != 8)
        return 2;
    const int results = std::atoi(argv[2]);
    ToolboxOptions options;
    options.rootPath = VANTREL_BINARY_DIR;
    options.scriptPath = argv[3];
    options.width = short(std::atoi(argv[4]));
    options.height = short(std::atoi(argv[5]));
    const double started = std::atof(argv[6]);
    const bool drag = std::strcmp(argv[7], "drag") == 0;
    std::string message;
    if (!ToolboxStart(options, &message)) {
        std::fprintf(stderr, "bench: %s\n", message.c_str());
        return 2;
    }
    const double script_start = monotonic_seconds() - started;
    SetExitToShellHandler([] {});
    std::vector<Sample> samples;
    samples.reserve(100000);
    std::atomic<bool> running{true};
    std::thread sampler([&] {
        size_t first_ready = 0;  // one past the first ready sample's index
        while (running) {
            // The program writes the flag as one aligned 16-bit store: this read sees either value.
            const bool ready = std::atomic_ref<std::int16_t>(Ready_to_draw).load(std::memory_order_relaxed) != 0;
            samples.push_back(
                Sample{monotonic_seconds() - started, process_cpu_seconds(), ToolboxPresentedFrames(), ready});
            if (ready && first_ready == 0)
                first_ready = samples.size();
            const bool sky_shown = first_ready > 0 && samples.back().frames > samples[first_ready - 1].frames;
            std::this_thread::sleep_for(std::chrono::microseconds(sky_shown ? 10000 : 250));
        }
    });
    vantrel::main();
    running = false;
    sampler.join();
    ToolboxStop(&message);
    Figures figures;
    figures.first_sky_ms = first_sky_seconds(samples) * 1000;
    if (drag)
        measure_drag(samples, script_start, &figures);
    [[maybe_unused]] ssize_t sent = write(results, &figures, sizeof figures);
    return 0;
}

// One run of the program in a process of its own with fresh user folders: its figures, and its
// peak resident memory in MiB.
bool run_once(const std::string& script, short width, short height, bool drag, Figures* figures, double* peak_mib)
{
    char pattern[] = "/tmp/vantrel-bench-XXXXXX";
    const fs::path folder = mkdtemp(pattern);
    fs::create_directories(folder / "data/vantrel/data2/misc");
    std::ofstream(folder / "data/vantrel/data2/misc/doot.txt") << "seen";
    std::ofstream(folder / "run.script") << script;
    int results[2];
    if (pipe(results) != 0)
        return false;
    const std::string fd = std::to_string(results[1]), path = (folder / "run.script").string();
    const std::string w = std::to_string(width), h = std::to_string(height);
    char started[32];
    std::snprintf(started, sizeof started, "%.9f", monotonic_seconds());
    const pid_t child = fork();
    if (child == 0) {
        close(results[0]);
        setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
        execl("/proc/self/exe", "bench_sdl_present", kRunProgram, fd.c_str(), path.c_str(), w.c_str(), h.c_str(),
              started, drag ? "drag" : "start", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(results[1]);
    const bool got = read(results[0], figures, sizeof *figures) == ssize_t(sizeof *figures);
    close(results[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    *peak_mib = double(usage.ru_maxrss) / 1024;
    fs::remove_all(folder);
    return got;
}

bool ready_to_run(benchmark::State& state)
{
    if (!fs::exists(fs::path(VANTREL_BINARY_DIR) / "data1/ic_stars/ic_stars.bin")) {
        state.SkipWithError("no data folders (run ./build.sh data)");
        return false;
    }
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY: run it on a display, or under xvfb-run (bench/README.md)");
        return false;
    }
    return true;
}

// From the process's start to the first sky on the screen, at 1280 x 800.
void BM_StartUp(benchmark::State& state)
{
    if (!ready_to_run(state))
        return;
    Figures figures;
    double peak = 0;
    for (auto _ : state)
        if (!run_once("wait 60\nquit\n", 1280, 800, false, &figures, &peak) || figures.first_sky_ms <= 0)
            state.SkipWithError("the program's run gave no first sky");
    state.counters["first_sky_ms"] = figures.first_sky_ms;
    state.counters["peak_rss_MiB"] = peak;
}

// A control-drag from 30 % to 70 % of the width and from 40 % to 60 % of the height.
void BM_DragTheSky(benchmark::State& state)
{
    if (!ready_to_run(state))
        return;
    const short w = short(state.range(0)), h = short(state.range(1));
    const std::string drag = "wait " + std::to_string(kSettleTicks) + "\ndrag " + std::to_string(w * 3 / 10) + " " +
                             std::to_string(h * 4 / 10) + " " + std::to_string(w * 7 / 10) + " " +
                             std::to_string(h * 6 / 10) + " " + std::to_string(kDragTicks) +
                             " control\nwait 30\nquit\n";
    Figures figures;
    double peak = 0;
    for (auto _ : state)
        if (!run_once(drag, w, h, true, &figures, &peak))
            state.SkipWithError("the program's run gave no figures");
    state.counters["frames_per_s"] = figures.frames_per_s;
    state.counters["cpu_ms_per_frame"] = figures.cpu_ms_per_frame;
    state.counters["cpu_share"] = figures.cpu_share;
}

}  // namespace

BENCHMARK(BM_StartUp)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragTheSky)
    ->ArgNames({"w", "h"})
    ->Args({1280, 800})
    ->Args({3840, 2160})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], kRunProgram) == 0)
        return run_program(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
