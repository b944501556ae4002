// The files the program goes on without (see DamagedFiles.h).  Owns gSaid, the files said
// this run.
#include "Catalogues/DamagedFiles.h"

#include "Catalogues/INIT_MESSAGES.h"
#include "Catalogues/Requests.h"
#include "Catalogues/STATE.h"
#include "Toolbox/Files.h"
#include "Toolbox/MacRoman.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/GUICOREX_NUMBERS.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int kCouldNotUseLine = 321;
constexpr int kSetAsideLine = 322;
constexpr int kHelpRebuildLine = 349;

std::set<std::string> gSaid;

bool is_host_path(const char* path)
{
    return path[0] == '/';
}

// The program path as a path below the program folder ("data2/misc/st_prefs.txt").
std::string relative_path(const char* path)
{
    std::string relative = path[0] == ':' ? path + 1 : path;
    std::replace(relative.begin(), relative.end(), ':', '/');
    return relative;
}

// What a read of the path opens: the host file, or the user's copy before the program's.
std::optional<fs::path> file_read(const char* path)
{
    std::error_code error;
    if (is_host_path(path))
        return fs::exists(fs::symlink_status(path, error)) ? std::optional<fs::path>(path) : std::nullopt;
    return existing_host_file(path);
}

// A host path given as such, or a file in the user's folder, is the user's own.
bool is_users_own(const char* path, const fs::path& file)
{
    if (is_host_path(path))
        return true;
    const std::string user = user_folderX();
    return !user.empty() && file.string().compare(0, user.size() + 1, user + "/") == 0;
}

std::string line_text(int line)
{
    return MacRomanToUtf8(message_line(line));
}

// A help file of a source build (one whose data build left data/SOURCES), which the build
// compiles into the docs folder.
bool help_file_of_source_build(const char* path)
{
    std::error_code error;
    return relative_path(path).rfind("docs/", 0) == 0 && fs::exists(DefaultFolder() / "data" / "SOURCES", error);
}

// How to build the file of the program path again, when the build makes it; else nothing.
std::string rebuild_hint(const char* path)
{
    if (made_by_data_build(path))
        return kRebuildHint;
    return help_file_of_source_build(path) ? line_text(kHelpRebuildLine) : std::string();
}

// "Could not use FILE (what is wrong). It was set aside as ASIDE. What happens instead. How to
// build it again."
std::string said_text(const std::string& file, const fs::path& aside, File_problem problem, File_outcome outcome,
                      const std::string& hint)
{
    std::string text = line_text(kCouldNotUseLine) + " " + file + " (" + line_text(int(problem)) + ").";
    if (!aside.empty())
        text += " " + line_text(kSetAsideLine) + " " + aside.string() + ".";
    text += " " + line_text(int(outcome));
    if (!hint.empty())
        text += " " + hint;
    return text;
}

// Says the text once for the file: on standard error and in a requester.  False when said before.
bool say_once(const std::string& file, const std::string& text)
{
    if (!gSaid.insert(file).second)
        return false;
    std::fprintf(stderr, "vantrel: %s\n", text.c_str());
    error_requesterX(State, Utf8ToMacRomanLossy(text).c_str(), nullptr, kRequesterOkOnly, win::sky);
    return true;
}

}  // namespace

bool made_by_data_build(const char* path)
{
    const std::string relative = relative_path(path);
    std::error_code error;
    if (user_folderX()[0] && fs::exists(fs::path(user_folderX()) / relative, error))
        return false;
    std::ifstream sources(DefaultFolder() / "data" / "SOURCES");
    const std::string entry = relative + ":";
    std::string line;
    while (std::getline(sources, line))
        if (line.compare(0, entry.size(), entry) == 0)
            return true;
    return false;
}

fs::path set_aside_damaged_file(const char* path, File_problem problem, File_outcome outcome)
{
    if (!path || !path[0])
        return {};
    const std::optional<fs::path> file = file_read(path);
    if (!file)
        return {};
    if (!is_users_own(path, *file)) {
        say_once(file->string(), said_text(file->string(), {}, problem, outcome, rebuild_hint(path)));
        return {};
    }
    if (gSaid.count(file->string()))
        return {};
    const fs::path aside = SetAsideDamagedFile(*file);
    say_once(file->string(), said_text(file->string(), aside, problem, outcome, {}));
    // A name set aside may be used again by a file that replaces it and is damaged in turn.
    if (!aside.empty())
        gSaid.erase(file->string());
    return aside;
}

File_outcome installed_copy_or(const char* path, File_outcome otherwise)
{
    const std::optional<fs::path> file = path && path[0] ? file_read(path) : std::nullopt;
    if (!file || is_host_path(path) || !is_users_own(path, *file))
        return otherwise;
    std::error_code error;
    return fs::is_regular_file(DefaultFolder() / relative_path(path), error) ? File_outcome::installed_copy : otherwise;
}

bool report_unusable_data_file(const char* path, File_problem problem, File_outcome outcome)
{
    if (!path || !path[0])
        return false;
    const std::optional<fs::path> file = file_read(path);
    const std::string shown = file ? file->string() : relative_path(path);
    return say_once(shown, said_text(shown, {}, problem, outcome, rebuild_hint(path)));
}

void forget_said_files()
{
    gSaid.clear();
}
