// Starting and stopping the toolbox: the program folder (gProgramFolder), the choice of the
// back end, the desktop, the event script, the quit request on SIGTERM (and the end of a run
// still busy long after it: gTerminating), the screenshot at exit (gScreenshotPath), and the
// headless start and script feeding that tests use.
#include "Toolbox.h"

#include "AppleEvents.h"
#include "Backend/Backend.h"
#include "Dialogs.h"
#include "EventInput.h"
#include "EventQueue.h"
#include "Lists.h"
#include "Menus.h"
#include "Script.h"
#include "SoundMixer.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>

namespace {

std::filesystem::path gProgramFolder;
std::string gScreenshotPath;
bool gScreenshotTaken = false;
bool gScreenshotWritten = true;
std::string gScreenshotMessage;
bool gStarted = false;
bool gHeadless = true;
struct sigaction gPreviousTermAction {};
volatile std::sig_atomic_t gTerminating = 0;
// The backstop's timer expires on a thread of its own, not through a signal: SIGALRM and the
// interval timer stay free for whoever else runs the toolbox (a fuzzing engine's time limit).
timer_t gOverdueTimer{};
bool gOverdueTimerMade = false;

void on_overdue(sigval)
{
    static const char text[] = "vantrel: still busy five seconds after SIGTERM; ended at once\n";
    [[maybe_unused]] ssize_t written = write(STDERR_FILENO, text, sizeof text - 1);
    _exit(128 + SIGTERM);
}

void make_overdue_timer()
{
    sigevent expiry{};
    expiry.sigev_notify = SIGEV_THREAD;
    expiry.sigev_notify_function = on_overdue;
    gOverdueTimerMade = timer_create(CLOCK_MONOTONIC, &expiry, &gOverdueTimer) == 0;
}

void delete_overdue_timer()
{
    if (gOverdueTimerMade)
        timer_delete(gOverdueTimer);
    gOverdueTimerMade = false;
}

// The quit request is acted on as soon as the program next looks at its input, which it does
// many times a second once it has started; a run that has not ended this long after the signal
// is stuck in work that takes no input and is ended there and then.
constexpr int kSecondsToEndAfterSignal = 5;
void on_terminate(int)
{
    InputQuitFromSignal();
    if (gTerminating)
        return;
    gTerminating = 1;
    if (gOverdueTimerMade) {
        itimerspec once{};
        once.it_value.tv_sec = kSecondsToEndAfterSignal;
        timer_settime(gOverdueTimer, 0, &once, nullptr);
    }
}

void catch_signal(int signal, void (*handler)(int), struct sigaction* previous)
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, previous);
}

std::filesystem::path find_program_folder(const std::string& root)
{
    std::error_code error;
    if (!root.empty()) {
        std::filesystem::path folder = std::filesystem::canonical(root, error);
        return error ? std::filesystem::path(root) : folder;
    }
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        return executable.parent_path();
    return std::filesystem::current_path(error);
}

bool load_script(const std::string& path, std::vector<ScriptStep>* steps, std::string* message)
{
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        *message = "the script '" + path + "' is a folder";
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        *message = "cannot read the script '" + path + "'";
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return ParseScriptText(text.str(), path, steps, message);
}

void open_backend(const ToolboxOptions& options)
{
    gHeadless = true;
    if (!options.headless) {
        std::string why;
        if (SDLBackend().open(options.width, options.height, &why)) {
            SetActiveBackend(SDLBackend());
            gHeadless = false;
            return;
        }
        std::fprintf(stderr, "vantrel: %s; running headless\n", why.c_str());
    }
    std::string unused;
    HeadlessBackend().open(options.width, options.height, &unused);
    SetActiveBackend(HeadlessBackend());
}

}  // namespace

bool ToolboxStart(const ToolboxOptions& options, std::string* message)
{
    if (gStarted) {
        *message = "the toolbox is already started";
        return false;
    }
    std::vector<ScriptStep> steps;
    if (!options.scriptPath.empty() && !load_script(options.scriptPath, &steps, message))
        return false;
    if (!options.screenshotPath.empty() && !ScreenshotCanBeWritten(options.screenshotPath, message))
        return false;
    gProgramFolder = find_program_folder(options.rootPath);
    gScreenshotPath = options.screenshotPath;
    gScreenshotTaken = false;
    gScreenshotWritten = true;
    gScreenshotMessage.clear();
    open_backend(options);
    if (!DesktopOpen(options.width, options.height)) {
        ActiveBackend().close();
        *message = "cannot make a desktop of that size";
        return false;
    }
    ResetInput();
    ResetEventServices();
    ScriptAppend(std::move(steps));
    SetQuitWhenScriptEnds(gHeadless);
    gTerminating = 0;
    make_overdue_timer();
    catch_signal(SIGTERM, on_terminate, &gPreviousTermAction);
    gStarted = true;
    return true;
}

void ToolboxTakeScreenshot()
{
    if (gScreenshotTaken || gScreenshotPath.empty())
        return;
    gScreenshotTaken = true;
    gScreenshotWritten = DesktopWritePNG(gScreenshotPath, &gScreenshotMessage);
}

void ToolboxDropScreenshot()
{
    gScreenshotTaken = true;
}

bool ToolboxStop(std::string* message)
{
    if (!gStarted)
        return true;
    ToolboxTakeScreenshot();
    bool written = gScreenshotWritten;
    if (!written)
        *message = gScreenshotMessage;
    ListsShutdown();
    DialogsShutdown();
    MenusShutdown();
    DesktopClose();
    FontsShutdown();
    CursorsShutdown();
    ScrapShutdown();
    AppleEventsShutdown();
    ActiveBackend().close();
    MixerStopAll();
    SetActiveBackend(HeadlessBackend());
    ResetInput();
    sigaction(SIGTERM, &gPreviousTermAction, nullptr);
    delete_overdue_timer();
    gStarted = false;
    return written;
}

const std::filesystem::path& ToolboxProgramFolder()
{
    return gProgramFolder;
}

bool ToolboxIsHeadless()
{
    return gHeadless;
}

bool ToolboxStartHeadless(short width, short height)
{
    ToolboxOptions options;
    options.headless = true;
    options.width = width;
    options.height = height;
    std::string message;
    if (!ToolboxStart(options, &message))
        return false;
    SetQuitWhenScriptEnds(false);
    return true;
}

bool ToolboxFeedScript(std::string_view lines, std::string* message)
{
    std::vector<ScriptStep> steps;
    if (!ParseScriptText(lines, "script", &steps, message))
        return false;
    ScriptAppend(std::move(steps));
    return true;
}

void ToolboxPostEvent(const EventRecord& event)
{
    QueuePost(event);
}

unsigned long ToolboxPresentedFrames()
{
    return ActiveBackend().presentedFrames();
}
