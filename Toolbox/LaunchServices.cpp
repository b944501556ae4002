// Opening addresses and documents through xdg-open, and finding it on the PATH.  No globals.
#include "LaunchServices.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

// Runs xdg-open as a child process and turns the way it ended into a status code. LSOpenLocation
// is the plain blocking form of LSOpenLocationWhile, which can poll instead and run a callback
// between polls. LSOpenerAvailable searches separately and starts nothing.
extern char** environ;

OSStatus LSOpenLocation(const char* addressOrPath)
{
    return LSOpenLocationWhile(addressOrPath, nullptr);
}

OSStatus LSOpenLocationWhile(const char* addressOrPath, const std::function<void()>& meanwhile)
{
    if (!addressOrPath || !addressOrPath[0] || addressOrPath[0] == '-')
        return paramErr;
    char program[] = "xdg-open";
    char* argv[] = {program, const_cast<char*>(addressOrPath), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, program, nullptr, nullptr, argv, environ) != 0)
        return kLSApplicationNotFoundErr;
    int status = 0;
    for (;;) {
        // Without a callback waitpid blocks; with one it returns 0 while the child runs, so
        // meanwhile is never empty when called below. An interrupted wait is simply retried.
        pid_t ended = waitpid(child, &status, meanwhile ? WNOHANG : 0);
        if (ended == child)
            break;
        if (ended < 0 && errno != EINTR)
            return kLSUnknownErr;
        if (ended == 0)
            meanwhile();
    }
    // Exit status 127 is the usual sign of a command that could not be found.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127)
        return kLSApplicationNotFoundErr;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? noErr : kLSUnknownErr;
}

bool LSOpenerAvailable()
{
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "";
    for (size_t start = 0; start <= folders.size();) {
        size_t end = folders.find(':', start);
        std::string folder = folders.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Empty entries are skipped: "/usr/bin::/bin" tests two folders.
        if (!folder.empty() && ::access((folder + "/xdg-open").c_str(), X_OK) == 0)
            return true;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return false;
}
