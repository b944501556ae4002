// The Process Manager calls: the program's own process and the end of the run (gExitHandler,
// a test's replacement of the real exit; gExitStatus).
#include "Processes.h"

#include "Resources.h"
#include "Toolbox.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Knows a single process, the program's own, and ends the run. SetExitStatus and
// SetExitToShellHandler only store globals, which ExitToShell reads when it is called, so both
// must be called before it to count.
ExitToShellProc gExitHandler = nullptr;
int gExitStatus = 0;

bool is_own_process(const ProcessSerialNumber& psn)
{
    return psn.highLongOfPSN == 0 && psn.lowLongOfPSN == kCurrentProcess;
}

}  // namespace

OSErr GetCurrentProcess(ProcessSerialNumber* psn)
{
    if (!psn)
        return paramErr;
    *psn = ProcessSerialNumber{0, kCurrentProcess};
    return noErr;
}

OSErr SetFrontProcess(const ProcessSerialNumber* psn)
{
    if (!psn)
        return paramErr;
    return is_own_process(*psn) ? OSErr(noErr) : procNotFound;
}

void ExitToShell()
{
    if (gExitHandler) {
        // The handler replaces the whole ending: the toolbox is not stopped, no resource file is
        // closed, and control goes back to the caller if it returns.
        gExitHandler();
        return;
    }
    std::string message;
    // The result outranks gExitStatus: with a stored status of 3, a failed stop still exits with
    // 1.
    bool stopped = ToolboxStop(&message);
    CloseAllResFiles();
    if (!stopped)
        std::fprintf(stderr, "vantrel: %s\n", message.c_str());
    std::fflush(nullptr);
    std::exit(stopped ? gExitStatus : 1);
}

void SetExitStatus(int status)
{
    gExitStatus = status;
}

ExitToShellProc SetExitToShellHandler(ExitToShellProc handler)
{
    ExitToShellProc previous = gExitHandler;
    gExitHandler = handler;
    return previous;
}
