// Tables and settings files of the program's own.
#include "Tables.h"

#include "Format.h"
#include "Sky.h"
#include "TextForms.h"

#include <cmath>

namespace {

constexpr int kSineLines = 361;
constexpr int kLandscapePoints = 180;

}  // namespace

std::string sine_table_file()
{
    std::string out;
    for (int line = 0; line < kSineLines; ++line) {
        for (int k = line * 5; k < line * 5 + 5; ++k) {
            double value = std::sin(k * 0.1 * kDegToRad);
            out += strf("%.15f,", std::fabs(value) < 1e-15 ? 0.0 : value);
        }
        out += '\n';
    }
    return out;
}

std::string startup_prefs_file()
{
    // Navigator, expert menus, sky tonight, kilometres, planet selector, maximised, splash,
    // save settings, quick-view profile, splash music; then the four spare zeros.
    return header_line(33, 2) + "0 1 0 1 0 0 1 1 0 0 0 0 0 0\n";
}

std::string landscape_file()
{
    // Low rolling hills: a few gentle waves, never above 6 degrees, never below the horizon.
    std::string out = header_line(6, 1);
    for (int k = 0; k < kLandscapePoints; ++k) {
        double az = k * 2.0;
        double a = az * kDegToRad;
        double altitude =
            2.2 + 1.2 * std::sin(3 * a + 0.4) + 0.8 * std::sin(7 * a + 1.9) + 0.5 * std::sin(13 * a + 4.2);
        out += strf("%.2f %.1f\n", std::fmax(0.2, altitude), az);
    }
    return out;
}

void build_tables(DataTree& tree, Report& report)
{
    OutputFile sine = text_file("data2/misc/sintable.dat", sine_table_file());
    sine.contents = "sine of 0.0 to 180.4 degrees in steps of 0.1 degree, 1805 values";
    add_file(tree, sine, report);

    OutputFile prefs = text_file("data2/misc/st_prefs.txt", startup_prefs_file(), 33, 2);
    prefs.contents = "start-up preferences: expert menus, kilometres, splash screen, save settings on exit";
    add_file(tree, prefs, report);

    OutputFile objects = text_file("data2/user/user_obj.dat", header_line(5, 1), 5, 1);
    objects.contents = "the user's own objects, none yet";
    add_file(tree, objects, report);

    OutputFile search = text_file("data2/user/usersrch.dat", header_line(13, 1), 13, 1);
    search.contents = "the user's search list, none yet";
    add_file(tree, search, report);

    OutputFile landscape = text_file("data2/lscape/ls_defau.dat", landscape_file(), 6, 1);
    landscape.contents = strf("the default landscape, a horizon of low hills in %d points", kLandscapePoints);
    add_file(tree, landscape, report);
}
