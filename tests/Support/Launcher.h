// Runs a program as a child process for the tests: the real planetarium (launch) or a build tool
// (run_tool).  The program gets an argument vector, never a shell command line; every run has a
// time limit and its own folders; its standard output and standard error are captured.  A run
// still going at its limit (a box waiting for an answer, a loop that never ends) is stopped with
// its whole process group and fails the current test, so that it cannot hang the suite.
#pragma once

#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

struct Run_result {
    int status = -1;         // the exit status; -1 when a signal ended the run
    int signal = 0;          // the signal that ended it, or 0
    bool timed_out = false;  // stopped at its time limit
    std::string out;         // standard output
    std::string err;         // standard error
};

inline std::ostream& operator<<(std::ostream& os, const Run_result& run)
{
    if (run.timed_out)
        os << "stopped at its time limit";
    else if (run.signal != 0)
        os << "ended by signal " << run.signal;
    else
        os << "exit status " << run.status;
    return os << "\n--- standard output:\n" << run.out << "--- standard error:\n" << run.err;
}

// What to run: the program, its arguments, changes to the inherited environment (a value to
// set, or none to remove the variable), the working folder (empty: the test's) and the limit.
struct Command {
    std::filesystem::path program{};
    std::vector<std::string> arguments{};
    std::map<std::string, std::optional<std::string>> environment{};
    std::filesystem::path folder{};
    std::chrono::milliseconds limit{60000};
};

// One running child in a process group of its own.  The destructor stops a child still running.
class Child_process {
public:
    explicit Child_process(const Command& command)
        : limit_(command.limit), deadline_(std::chrono::steady_clock::now() + command.limit),
          what_(command.program.filename().string())
    {
        std::vector<std::string> argv_text{command.program.string()};
        argv_text.insert(argv_text.end(), command.arguments.begin(), command.arguments.end());
        std::vector<std::string> env_text = environment_with(command.environment);
        std::vector<char*> argv = pointers(argv_text), envp = pointers(env_text);
        int out[2], err[2];
        if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
            ADD_FAILURE() << "cannot make the pipes for " << what_;
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            setpgid(0, 0);
            dup2(out[1], STDOUT_FILENO);
            dup2(err[1], STDERR_FILENO);
            int null = open("/dev/null", O_RDONLY);
            dup2(null, STDIN_FILENO);
            if (!command.folder.empty() && chdir(command.folder.c_str()) != 0)
                _exit(126);
            execve(argv[0], argv.data(), envp.data());
            _exit(127);
        }
        if (pid_ > 0)
            setpgid(pid_, pid_);
        else
            ADD_FAILURE() << "cannot start " << what_;
        close(out[1]);
        close(err[1]);
        out_fd_ = out[0];
        err_fd_ = err[0];
    }

    Child_process(const Child_process&) = delete;
    Child_process& operator=(const Child_process&) = delete;

    ~Child_process()
    {
        if (running())
            stop();
        close_pipes();
    }

    pid_t pid() const { return pid_; }
    bool running() const { return pid_ > 0 && !ended_; }

    void send(int signal) const
    {
        if (running())
            kill(pid_, signal);
    }

    // Takes in the child's output until `ready` holds (true), the child ends or `within` has
    // passed (false).
    bool wait_until(const std::function<bool()>& ready, std::chrono::milliseconds within)
    {
        const auto until = std::min(deadline_, std::chrono::steady_clock::now() + within);
        while (!ready()) {
            if (!running() || std::chrono::steady_clock::now() >= until)
                return ready();
            pump(10);
            reap();
        }
        return true;
    }

    // Waits for the end, up to the time limit counted from the start.  A child still running
    // then is killed with its process group, and the test fails.
    Run_result finish()
    {
        while (running() && std::chrono::steady_clock::now() < deadline_) {
            pump(10);
            reap();
        }
        if (running()) {
            stop();
            result_.timed_out = true;
            ADD_FAILURE() << what_ << " did not end within its limit of " << limit_.count()
                          << " ms and was stopped (is it waiting on a box?)\n"
                          << result_;
        }
        close_pipes();
        return result_;
    }

private:
    static std::vector<std::string> environment_with(const std::map<std::string, std::optional<std::string>>& changes)
    {
        std::vector<std::string> env;
        for (char** e = environ; *e != nullptr; ++e) {
            std::string entry = *e;
            if (!changes.contains(entry.substr(0, entry.find('='))))
                env.push_back(entry);
        }
        for (const auto& [name, value] : changes)
            if (value)
                env.push_back(name + "=" + *value);
        return env;
    }

    static std::vector<char*> pointers(std::vector<std::string>& texts)
    {
        std::vector<char*> list;
        for (std::string& t : texts)
            list.push_back(t.data());
        list.push_back(nullptr);
        return list;
    }

    // Reads what the pipes hold, waiting up to `timeout_ms` for the first of it; true when
    // something was read or a pipe ended.
    bool pump(int timeout_ms)
    {
        pollfd fds[2] = {{out_fd_, POLLIN, 0}, {err_fd_, POLLIN, 0}};
        if (poll(fds, 2, timeout_ms) <= 0)
            return false;
        if ((fds[0].revents & (POLLIN | POLLHUP)) != 0)
            read_from(out_fd_, result_.out);
        if ((fds[1].revents & (POLLIN | POLLHUP)) != 0)
            read_from(err_fd_, result_.err);
        return true;
    }

    static void read_from(int& fd, std::string& text)
    {
        char buffer[4096];
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0) {
            text.append(buffer, size_t(n));
            return;
        }
        close(fd);
        fd = -1;
    }

    void reap()
    {
        int status = 0;
        if (pid_ <= 0 || ended_ || waitpid(pid_, &status, WNOHANG) != pid_)
            return;
        ended_ = true;
        if (WIFEXITED(status))
            result_.status = WEXITSTATUS(status);
        else if (WIFSIGNALED(status))
            result_.signal = WTERMSIG(status);
        drain();
    }

    // Whatever the child wrote before it ended is in the pipes; a process it left behind may
    // hold them open, so take what is there and do not wait for their end.
    void drain()
    {
        while ((out_fd_ >= 0 || err_fd_ >= 0) && pump(0)) {}
    }

    void stop()
    {
        kill(-pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        ended_ = true;
        result_.signal = SIGKILL;
        drain();
    }

    void close_pipes()
    {
        for (int* fd : {&out_fd_, &err_fd_})
            if (*fd >= 0) {
                close(*fd);
                *fd = -1;
            }
    }

    std::chrono::milliseconds limit_;
    std::chrono::steady_clock::time_point deadline_;
    std::string what_;
    pid_t pid_ = -1;
    bool ended_ = false;
    int out_fd_ = -1, err_fd_ = -1;
    Run_result result_;
};

inline Run_result run_tool(const Command& command)
{
    return Child_process(command).finish();
}

// An X server of its own for a run in a real window: Xvfb on the first free display, 1600 x 1200
// at 24 bits, stopped with the object.
class Virtual_display {
public:
    static bool available() { return access("/usr/bin/Xvfb", X_OK) == 0; }

    Virtual_display()
    {
        int ready[2];
        if (pipe(ready) != 0)
            return;
        fcntl(ready[0], F_SETFD, FD_CLOEXEC);
        pid_ = fork();
        if (pid_ == 0) {
            setpgid(0, 0);
            int null = open("/dev/null", O_RDWR);
            dup2(null, STDIN_FILENO);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
            std::string fd = std::to_string(ready[1]);
            execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x1200x24", "-nolisten", "tcp",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ready[1]);
        // Xvfb writes the display's number once it takes connections.
        std::string number;
        pollfd fd{ready[0], POLLIN, 0};
        char c = 0;
        while (poll(&fd, 1, 10000) > 0 && read(ready[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(ready[0]);
        if (!number.empty())
            name_ = ":" + number;
        else
            ADD_FAILURE() << "Xvfb did not start";
    }

    Virtual_display(const Virtual_display&) = delete;
    Virtual_display& operator=(const Virtual_display&) = delete;

    ~Virtual_display()
    {
        if (pid_ <= 0)
            return;
        kill(-pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }

    // ":N", or empty when the server did not start.
    const std::string& name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};

// The folder of a test's runs (its user folders, scripts and pictures): a TempFolder.
using Run_folder = TempFolder;

// The first-run greeting is marked as seen in a user data folder, so that no run waits on its
// box (the greeting has tests of its own).
inline void mark_greeting_seen(const std::filesystem::path& data_home)
{
    const std::filesystem::path misc = data_home / "vantrel" / "data2" / "misc";
    std::filesystem::create_directories(misc);
    std::ofstream(misc / "doot.txt") << "seen";
}

// In a namespace of its own: the program linked into the tests has a Backend of its own.
namespace launcher {
enum class Backend {
    headless,  // --headless, no display in the environment
    window,    // the SDL back end in a window on a virtual display of the run's own
    none,      // no back-end option and no display: for runs that end before they draw
};
}  // namespace launcher
using launcher::Backend;

// A run of the real program.  Its user folders are `folder`/data and `folder`/config (created,
// with the greeting seen unless `first_run`); it runs in `folder`.
struct Launch {
    std::vector<std::string> arguments{};
    std::filesystem::path folder{};
    Backend backend = Backend::headless;
    bool first_run = false;
    std::chrono::milliseconds limit{60000};
    std::filesystem::path program = VANTREL_EXE;
};

// A started run of the real program, for tests that act on it while it runs (a signal, a file it
// writes); finish() waits for its end within its limit.
class Launched {
public:
    explicit Launched(const Launch& launch)
    {
        Command command{launch.program, {}, {}, launch.folder, launch.limit};
        std::filesystem::create_directories(launch.folder);
        if (!launch.first_run)
            mark_greeting_seen(launch.folder / "data");
        command.environment["XDG_DATA_HOME"] = (launch.folder / "data").string();
        command.environment["XDG_CONFIG_HOME"] = (launch.folder / "config").string();
        command.environment["WAYLAND_DISPLAY"] = std::nullopt;
        command.environment["DISPLAY"] = std::nullopt;
        if (launch.backend == Backend::headless)
            command.arguments.push_back("--headless");
        if (launch.backend == Backend::window) {
            display_.emplace();
            command.environment["DISPLAY"] = display_->name();
            // The display libraries that SDL loads and unloads at exit leave allocations that
            // the leak checker of a sanitizer build cannot attribute; the rest is checked.
            command.environment["ASAN_OPTIONS"] = "detect_leaks=0:abort_on_error=1";
        }
        command.arguments.insert(command.arguments.end(), launch.arguments.begin(), launch.arguments.end());
        child_.emplace(command);
    }

    Child_process& child() { return *child_; }
    Run_result finish() { return child_->finish(); }
    // The run's X display (":N") in a window, else empty.
    std::string display_name() const { return display_ ? display_->name() : std::string(); }

private:
    std::optional<Virtual_display> display_;  // outlives the child: declared first
    std::optional<Child_process> child_;
};

inline Run_result launch(const Launch& run)
{
    return Launched(run).finish();
}

// A run of the real program over the program folder `root` on a 1280 x 800 desktop, driven by
// the event script, which is written into `folder` and ends with the quit request (a run in a
// window does not end with its script).
inline Run_result run_script(const std::filesystem::path& root, const std::filesystem::path& folder,
                             const std::string& script, Backend backend)
{
    std::ofstream(folder / "run.script") << script << "quit\n";
    return launch(
        {.arguments = {"--root", root.string(), "--size", "1280x800", "--script", (folder / "run.script").string()},
         .folder = folder,
         .backend = backend});
}
