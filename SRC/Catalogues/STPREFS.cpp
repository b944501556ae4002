// Start-up preferences file st_prefs.txt: a header line (type 33, version 2) and one line of
// fourteen numbers, the ten choices then four zeros.  Owns Startup_prefs.
#include "Catalogues/STPREFS.h"

#include "Catalogues/DamagedFiles.h"
#include "Catalogues/FIO.h"
#include "Catalogues/Requests.h"
#include "WindowSystem/COMPLIBX_FILES.h"

#include <cstdio>
#include <optional>
#include <string>

Startup_prefs_str Startup_prefs = 0;

namespace {

constexpr long kPrefsType = 33;
constexpr long kPrefsVersion = 2;
constexpr int kChoices = 10;

// The choices in the order of the file's columns.
constexpr Startup_prefs_str kColumns[kChoices] = {
    kPrefNavigator, kPrefExpertMenus, kPrefSkyTonight,   kPrefKilometres, kPrefPlanetSelector,
    kPrefMaximised, kPrefSplash,      kPrefSaveSettings, kPrefQuickView,  kPrefSplashMusic,
};

std::string prefs_path()
{
    return std::string(Dirs[kDirMisc]) + "st_prefs.txt";
}

// The ten choices of the file's text into *word (each number's lowest bit; the other bits of the
// word keep their value), or what is wrong with the text: nothing in it, another header, not ten
// numbers.
std::optional<File_problem> read_choices(const std::string& text, Startup_prefs_str* word)
{
    if (is_blank(text))
        return File_problem::empty;
    const size_t line_end = text.find_first_of("\r\n");
    if (!is_plain_text(text) || line_end == std::string::npos || !text_header_is(text, kPrefsType, kPrefsVersion))
        return File_problem::wrong_kind;
    int v[kChoices];
    if (std::sscanf(text.c_str() + line_end, "%d %d %d %d %d %d %d %d %d %d", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5],
                    &v[6], &v[7], &v[8], &v[9]) != kChoices)
        return File_problem::damaged;
    for (int i = 0; i < kChoices; ++i)
        *word = (v[i] & 1) ? Startup_prefs_str(*word | kColumns[i]) : Startup_prefs_str(*word & ~kColumns[i]);
    return std::nullopt;
}

int column(Startup_prefs_str prefs, int i)
{
    return (prefs & kColumns[i]) ? 1 : 0;
}

}  // namespace

long load_startup_prefs(Startup_prefs_str* prefs)
{
    const std::string path = prefs_path();
    // A damaged copy of the user's is set aside, and the copy installed with the program read.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const std::optional<std::string> text = whole_file(path.c_str());
        if (!text) {
            if (attempt == 0)
                unable_to_open(path.c_str());
            return 0;
        }
        Startup_prefs_str word = *prefs;
        const std::optional<File_problem> problem = read_choices(*text, &word);
        if (!problem) {
            *prefs = word;
            return 1;
        }
        const File_outcome outcome = installed_copy_or(path.c_str(), File_outcome::standard_settings);
        if (set_aside_damaged_file(path.c_str(), *problem, outcome).empty())
            return 0;
    }
    return 0;
}

long write_startup_prefs(Startup_prefs_str prefs)
{
    FILE* file = fopenX(prefs_path().c_str(), "w");
    if (!file)
        return 0;
    std::fprintf(file, "%ld %ld\r", kPrefsType, kPrefsVersion);
    std::fprintf(file, "%d %d %d %d %d %d %d %d %d %d %d %d %d %d", column(prefs, 0), column(prefs, 1),
                 column(prefs, 2), column(prefs, 3), column(prefs, 4), column(prefs, 5), column(prefs, 6),
                 column(prefs, 7), column(prefs, 8), column(prefs, 9), 0, 0, 0, 0);
    return std::fclose(file) == 0 ? 1 : 0;
}
