// Random input over every menu and window of the real program: a script of a few thousand
// actions drawn at a fixed seed (menu choices from every menu and submenu of the expert bar,
// clicks, double clicks and drags anywhere on the desktop, keys with and without modifiers,
// typing), played headless.  Whatever the actions leave open (menus, modal dialogs and the
// windows opened from them, held buttons), the run must end by itself once the script is
// exhausted, with status 0 and, in the sanitizer build, no report.  Other seeds can be tried
// with VANTREL_RANDOM_SEED=N.
#include "Support/Launcher.h"
#include "Support/MenuPlaces.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kBuild = VANTREL_BINARY_DIR;
constexpr short kWidth = 1280, kHeight = 800;
constexpr int kActions = 3000;
// Two seeds whose runs never ended while a modal loop passed the quit on to other windows.
constexpr std::uint32_t kSeeds[] = {1, 2038};
// The sky window's title bar and grow box on the desktop, where a drag would move the sky away
// or shrink it.
constexpr unsigned kSkyTitleTop = 20, kSkyTitleBottom = 46, kSkyGrowLeft = 1258, kSkyGrowTop = 778;
// The start-up controls' Quit button, with a margin, at the foot of the desktop.
constexpr unsigned kQuitLeft = 285, kQuitRight = 392, kQuitTop = 750;

// One menu choice the actions draw from: an item of a bar menu, or of the submenu it opens.
struct Choice {
    short menu, item, sub_item;  // sub_item 0: the bar menu's own item
};

// An item that would end the run early or hand something to the desktop is left out.
bool left_out(const std::string& text)
{
    return text == "Quit" || text == "Expert Menus" || text.find("Browser") != std::string::npos;
}

// Every enabled command of the expert bar, its submenus' items included.
std::vector<Choice> every_choice()
{
    std::vector<Choice> choices;
    for (MenuHandle menu : BarMenuList()) {
        const MenuInfo& bar = **menu;
        for (size_t i = 0; i < bar.items.size(); ++i) {
            const MenuItemRecord& item = bar.items[i];
            if (item.text.starts_with("-") || left_out(item.text))
                continue;
            const short place = short(i + 1);
            MenuHandle sub = item.submenuID ? GetMenuHandle(item.submenuID) : nullptr;
            if (!sub) {
                choices.push_back({bar.menuID, place, 0});
                continue;
            }
            for (size_t k = 0; k < (**sub).items.size(); ++k)
                if (!(**sub).items[k].text.starts_with("-"))
                    choices.push_back({bar.menuID, place, short(k + 1)});
        }
    }
    return choices;
}

// The actions of one seed.  Draws use the generator's raw values, so that a seed gives the same
// script with every standard library.
class Random_script {
public:
    Random_script(std::uint32_t seed, const Menu_places& places) : random_(seed), places_(places) {}

    std::string actions(int count)
    {
        const std::vector<Choice> choices = every_choice();
        std::string script = "wait 60\n";
        for (int n = 0; n < count; ++n) {
            const unsigned kind = below(100);
            if (kind < 20)
                script += choose(choices[below(unsigned(choices.size()))]);
            else if (kind < 50)
                script += "click " + point() + "\n";
            else if (kind < 58)
                script += "dblclick " + point() + "\n";
            else if (kind < 68)
                script += "drag " + drag_start() + " " + point() + " " + std::to_string(1 + below(15)) + "\n";
            else if (kind < 94)
                script += key();
            else
                script += "type " + text() + "\n";
            if (below(10) < 6)
                script += "wait " + std::to_string(below(16)) + "\n";
        }
        return script + "wait 30\n";
    }

private:
    unsigned below(unsigned n) { return unsigned(random_() % n); }

    template <typename Allowed>
    std::string point_where(Allowed allowed)
    {
        for (;;) {
            const unsigned x = below(kWidth), y = below(kHeight);
            if (allowed(x, y))
                return std::to_string(x) + " " + std::to_string(y);
        }
    }

    // The start-up controls' Quit button would end the run early.
    static bool on_quit_button(unsigned x, unsigned y) { return x >= kQuitLeft && x < kQuitRight && y >= kQuitTop; }
    // A drag from the sky window's title bar or grow box would move the sky away or shrink it.
    static bool on_sky_frame(unsigned x, unsigned y)
    {
        return (y >= kSkyTitleTop && y < kSkyTitleBottom) || (x >= kSkyGrowLeft && y >= kSkyGrowTop);
    }

    std::string point()
    {
        return point_where([](unsigned x, unsigned y) { return !on_quit_button(x, y); });
    }
    std::string drag_start()
    {
        return point_where([](unsigned x, unsigned y) { return !on_quit_button(x, y) && !on_sky_frame(x, y); });
    }

    std::string choose(const Choice& c)
    {
        const std::string settle = "wait " + std::to_string(below(4)) + "\n";
        return c.sub_item ? places_.choose_sub(c.menu, c.item, c.sub_item, settle)
                          : places_.choose(c.menu, c.item, settle);
    }

    // A key the script can name ('#' would start a comment), with modifiers now and then;
    // command-Q would quit before the script is done.
    std::string key()
    {
        static const char* const named[] = {"left",     "right",  "up",     "down",  "home", "end",   "pageup",
                                            "pagedown", "escape", "return", "enter", "tab",  "delete"};
        static const std::string characters = "abcdefghijklmnoprstuvwxyz0123456789=+-.,;[]'/`";
        std::string line = "key ";
        if (below(3) == 0)
            line += named[below(std::size(named))];
        else
            line += characters[below(unsigned(characters.size()))];
        for (const char* modifier : {"shift", "cmd", "option"})
            if (below(8) == 0)
                line += std::string(" ") + modifier;
        return line + "\n";
    }

    std::string text()
    {
        static const std::string characters = "abcdefghijklmnopqrstuvwxyz0123456789 -:.";
        std::string t(1, characters[below(26)]);  // a letter: a text of blanks would be none
        for (unsigned n = below(12); n > 0; --n)
            t += characters[below(unsigned(characters.size()))];
        return t;
    }

    std::mt19937 random_;
    const Menu_places& places_;
};

std::vector<std::uint32_t> seeds()
{
    if (const char* chosen = std::getenv("VANTREL_RANDOM_SEED"))
        return {std::uint32_t(std::strtoul(chosen, nullptr, 10))};
    return {std::begin(kSeeds), std::end(kSeeds)};
}

}  // namespace

TEST(RandomInput, EveryRunOfRandomActionsEndsByItselfWithoutAReport)
{
    if (!fs::exists(kBuild / "data1" / "ic_stars" / "ic_stars.txt"))
        GTEST_SKIP() << "no data folders in " << kBuild << " (run ./build.sh test)";
    for (std::uint32_t seed : seeds()) {
        const Run_folder folder;
        {
            const Menu_places places{kWidth, kHeight, kBuild};
            ASSERT_TRUE(places.ok());
            std::ofstream(folder / "run.script") << Random_script(seed, places).actions(kActions);
        }
        const Run_result run = launch({.arguments = {"--root", kBuild.string(), "--size", "1280x800", "--script",
                                                     (folder / "run.script").string()},
                                       .folder = folder,
                                       .limit = std::chrono::minutes(10)});
        EXPECT_EQ(run.status, 0) << "seed " << seed << ": " << run;
        EXPECT_EQ(run.err.find("runtime error"), std::string::npos) << "seed " << seed << ": " << run.err;
    }
}
