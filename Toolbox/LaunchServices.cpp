// Opening addresses and documents through xdg-open.  No globals.
#include "LaunchServices.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

extern char** environ;

OSStatus LSOpenLocation(const char* addressOrPath)
{
    if (!addressOrPath || !addressOrPath[0] || addressOrPath[0] == '-')
        return paramErr;
    char program[] = "xdg-open";
    char* argv[] = {program, const_cast<char*>(addressOrPath), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, program, nullptr, nullptr, argv, environ) != 0)
        return kLSApplicationNotFoundErr;
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return kLSUnknownErr;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127)
        return kLSApplicationNotFoundErr;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? noErr : kLSUnknownErr;
}
