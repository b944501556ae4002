// The user folders of a run of the real program below `folder` ("data" and "config"), as the
// environment assignments that begin its shell command.  The first-run greeting is marked as
// seen in them, so that no run waits on its box (the greeting has a test of its own).
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

inline void mark_greeting_seen(const std::filesystem::path& data_home)
{
    const std::filesystem::path misc = data_home / "vantrel" / "data2" / "misc";
    std::filesystem::create_directories(misc);
    std::ofstream(misc / "doot.txt") << "seen";
}

inline std::string user_folders(const std::filesystem::path& folder)
{
    mark_greeting_seen(folder / "data");
    return "XDG_DATA_HOME='" + (folder / "data").string() + "' XDG_CONFIG_HOME='" + (folder / "config").string() + "' ";
}
