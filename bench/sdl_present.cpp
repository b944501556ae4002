// The real program in a real window: a 5-second scripted drag (the sky window by its title bar,
// and a zoom box across the sky; one pointer step a tick) at 1280 x 800 on an X server without
// a GPU (an Xvfb of its own when no DISPLAY is set), with the program's data (build/data1 ...)
// and user folders of its own.  Reports the frames presented a second during the drag, the CPU
// time of the whole process (every thread, the display libraries' included) per presented
// frame, and the share of one core it kept busy.
// Run by hand: ./build/bench/bench_sdl_present
#include "Toolbox/Processes.h"
#include "Toolbox/Toolbox.h"
#include "WindowSystem/GUICOREX_MAIN.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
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

// An X server of the benchmark's own, for a run with no display: its number, or empty.
std::string start_xvfb(pid_t* server)
{
    int ready[2];
    if (pipe(ready) != 0)
        return {};
    *server = fork();
    if (*server == 0) {
        int null = open("/dev/null", O_RDWR);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        std::string fd = std::to_string(ready[1]);
        execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x1200x24", "-nolisten", "tcp",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(ready[1]);
    std::string number;
    pollfd fd{ready[0], POLLIN, 0};
    char c = 0;
    while (poll(&fd, 1, 10000) > 0 && read(ready[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(ready[0]);
    return number.empty() ? std::string() : ":" + number;
}

double process_cpu_seconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

struct Sample {
    double wall;  // seconds since the toolbox started
    double cpu;   // process CPU seconds
    unsigned long frames;
};

// The samples nearest the drag's start and end.
std::pair<Sample, Sample> drag_window(const std::vector<Sample>& samples)
{
    const double start = kSettleTicks / 60.0, end = (kSettleTicks + kDragTicks) / 60.0;
    Sample first = samples.front(), last = samples.back();
    for (const Sample& s : samples) {
        if (s.wall <= start)
            first = s;
        if (s.wall <= end)
            last = s;
    }
    return {first, last};
}

struct Figures {
    double frames_per_s = 0;
    double cpu_ms_per_frame = 0;
    double cpu_share = 0;  // of one core
};

// The program's run with the drag: started, sampled every 10 ms from a thread of its own, and
// measured over the drag.  The run ends through cleanup and ExitToShell, which then returns.
Figures run_program(const fs::path& folder, const std::string& drag)
{
    std::ofstream(folder / "drag.script") << "wait " << kSettleTicks << "\n"
                                          << drag << " " << kDragTicks << "\nwait 30\nquit\n";
    ToolboxOptions options;
    options.rootPath = VANTREL_BINARY_DIR;
    options.scriptPath = (folder / "drag.script").string();
    std::string message;
    if (!ToolboxStart(options, &message))
        return {};
    SetExitToShellHandler([] {});
    std::vector<Sample> samples;
    std::atomic<bool> running{true};
    const auto started = std::chrono::steady_clock::now();
    std::thread sampler([&] {
        while (running) {
            double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            samples.push_back(Sample{wall, process_cpu_seconds(), ToolboxPresentedFrames()});
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    vantrel::main();
    running = false;
    sampler.join();
    ToolboxStop(&message);
    auto [first, last] = drag_window(samples);
    const double seconds = last.wall - first.wall, frames = double(last.frames - first.frames);
    return Figures{frames / seconds, frames > 0 ? (last.cpu - first.cpu) * 1000 / frames : 0,
                   (last.cpu - first.cpu) / seconds};
}

// Each run in a process of its own (the program runs once a process), its figures sent back
// through a pipe.
void drag_in_a_real_window(benchmark::State& state, const std::string& drag)
{
    const fs::path root(VANTREL_BINARY_DIR);
    if (!fs::exists(root / "data1/ic_stars/ic_stars.bin")) {
        state.SkipWithError("no data folders (run ./build.sh test)");
        return;
    }
    pid_t server = -1;
    if (!std::getenv("DISPLAY")) {
        std::string display = start_xvfb(&server);
        if (display.empty()) {
            state.SkipWithError("no DISPLAY and Xvfb did not start");
            return;
        }
        setenv("DISPLAY", display.c_str(), 1);
    }
    char pattern[] = "/tmp/vantrel-bench-XXXXXX";
    const fs::path folder = mkdtemp(pattern);
    fs::create_directories(folder / "data/vantrel/data2/misc");
    std::ofstream(folder / "data/vantrel/data2/misc/doot.txt") << "seen";
    setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    Figures figures;
    for (auto _ : state) {
        int results[2];
        if (pipe(results) != 0)
            break;
        pid_t child = fork();
        if (child == 0) {
            close(results[0]);
            Figures measured = run_program(folder, drag);
            [[maybe_unused]] ssize_t sent = write(results[1], &measured, sizeof measured);
            _exit(0);
        }
        close(results[1]);
        if (read(results[0], &figures, sizeof figures) != ssize_t(sizeof figures))
            state.SkipWithError("the program's run gave no figures");
        close(results[0]);
        waitpid(child, nullptr, 0);
        unsetenv("DISPLAY");
    }
    if (server > 0) {
        kill(server, SIGTERM);
        waitpid(server, nullptr, 0);
    }
    fs::remove_all(folder);
    state.counters["frames_per_s"] = figures.frames_per_s;
    state.counters["cpu_ms_per_frame"] = figures.cpu_ms_per_frame;
    state.counters["cpu_share"] = figures.cpu_share;
}

// The sky window by its title bar: its outline follows every step of the pointer.
void BM_DragTheSkyWindow(benchmark::State& state)
{
    drag_in_a_real_window(state, "drag 640 34 940 234");
}

// A zoom box across the sky: the box is drawn again at every second step of the pointer.
void BM_DragAZoomBox(benchmark::State& state)
{
    drag_in_a_real_window(state, "drag 300 200 1100 700");
}

}  // namespace

BENCHMARK(BM_DragTheSkyWindow)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_DragAZoomBox)->Iterations(1)->Unit(benchmark::kSecond);
