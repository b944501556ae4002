// The scratch folder of a fuzz harness process, under /tmp and named after the process.
#pragma once

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzz_program {

// A folder of this process's own under /tmp, named after it; the folders of harness processes
// that have gone (ended by a fault, whose folder stayed) are removed first.
inline std::filesystem::path make_scratch_folder()
{
    const std::string prefix = "vantrel-fuzz-";
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator("/tmp", ignored)) {
        const std::string name = entry.path().filename().string();
        const long pid = name.starts_with(prefix) ? std::atol(name.c_str() + prefix.size()) : 0;
        if (pid > 0 && kill(pid_t(pid), 0) != 0 && errno == ESRCH)
            std::filesystem::remove_all(entry.path(), ignored);
    }
    std::string pattern = "/tmp/" + prefix + std::to_string(getpid()) + "-XXXXXX";
    return mkdtemp(pattern.data());
}

}  // namespace fuzz_program
