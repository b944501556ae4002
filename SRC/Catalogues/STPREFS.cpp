// Start-up preferences file st_prefs.txt: a header line (type 33, version 2) and one line of
// fourteen numbers, the ten choices then four zeros.  Owns Startup_prefs.
#include "Catalogues/STPREFS.h"

#include "Catalogues/FIO.h"
#include "WindowSystem/COMPLIBX_FILES.h"

#include <cstdio>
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

int column(Startup_prefs_str prefs, int i)
{
    return (prefs & kColumns[i]) ? 1 : 0;
}

}  // namespace

long load_startup_prefs(Startup_prefs_str* prefs)
{
    std::string path = prefs_path();
    FILE* file = open_reported_text_file(path.c_str(), kPrefsType, kPrefsVersion);
    if (!file)
        return 0;
    int v[kChoices];
    int got = std::fscanf(file, "%d %d %d %d %d %d %d %d %d %d", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7],
                          &v[8], &v[9]);
    std::fclose(file);
    if (got != kChoices) {
        report_bad_file(path.c_str(), "it does not hold the ten choices");
        return 0;
    }
    Startup_prefs_str word = *prefs;
    for (int i = 0; i < kChoices; ++i)
        word = (v[i] & 1) ? Startup_prefs_str(word | kColumns[i]) : Startup_prefs_str(word & ~kColumns[i]);
    *prefs = word;
    return 1;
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
