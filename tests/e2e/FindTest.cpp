// Find in the real program: a common name typed in lower case into the Find box (Ctrl+F)
// centres the view on the object, the Ring Nebula, where ERFA's precession of its published
// J2000 place to the sky's date puts it, and flashes it: a circle shrinks round the object on
// the screen once the view has turned.  Headless and in a window.
#include "Support/Launcher.h"
#include "Support/PngPicture.h"
#include "Support/SavedSky.h"
#include "Support/SkyPictures.h"
#include "Support/StartSky.h"

#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path kBuild = VANTREL_BINARY_DIR;
constexpr int kBurst = 90;  // pictures two ticks apart while the view turns and the flash runs

class Find : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(kBuild / "data2" / "dso" / "dsonames.dat"))
            GTEST_SKIP() << "no data folders in " << kBuild << " (run ./build.sh test)";
        // The sky saved on quitting (the eighth start-up choice).
        const fs::path misc = folder_ / "data" / "vantrel" / "data2" / "misc";
        fs::create_directories(misc);
        std::ofstream(misc / "st_prefs.txt") << "33 2\n0 0 0 0 0 0 0 1 0 0 0 0 0 0\n";
        give_start_sky(folder_, chart_sky());
    }
    void find_the_ring_nebula(Backend backend);
    fs::path burst(int k) const { return folder_ / ("burst" + std::to_string(k) + ".png"); }
    const Run_folder folder_;
};

// A picture of the burst shows the flash when it differs from the settled sky only on a ring
// round the object: a few dozen pixels, none farther than the circle's first radius.
bool shows_the_flash(const Picture& frame, const Picture& settled, int cx, int cy)
{
    constexpr int kBox = 60, kFirstRadius = 21;
    long on_ring = 0, elsewhere = 0;
    for (int y = cy - kBox; y <= cy + kBox; ++y)
        for (int x = cx - kBox; x <= cx + kBox; ++x) {
            if (frame.pixel(x, y) == settled.pixel(x, y))
                continue;
            (std::hypot(x - cx, y - cy) <= kFirstRadius + 1.5 ? on_ring : elsewhere) += 1;
        }
    return on_ring >= 30 && elsewhere == 0;
}

void Find::find_the_ring_nebula(Backend backend)
{
    const bool window = backend == Backend::window;
    const std::string settle = window ? "wait 60\n" : "wait 20\n";
    std::string script =
        std::string(window ? "wait 180\n" : "wait 60\n") + "key f cmd\n" + settle + "type ring nebula\nkey return\n";
    for (int k = 0; k < kBurst; ++k)
        script += "wait 2\nscreenshot " + burst(k).string() + "\n";
    const fs::path settled_file = folder_ / "settled.png";
    script += settle + "screenshot " + settled_file.string() + "\n";
    Run_result run = run_script(kBuild, folder_, script, backend);
    ASSERT_EQ(run.status, 0) << run;

    const std::optional<State_str> sky = read_saved_sky(saved_sky_file(folder_));
    ASSERT_TRUE(sky.has_value());
    const double jd = sky->gmt_date.jd100 / 100.0;
    double precession[3][3], place[3], ra = 0, dec = 0;
    eraPmat76(jd, 0, precession);
    eraS2c((18 + 53 / 60.0 + 35.1 / 3600) * 15 * ERFA_DD2R, (33 + 1 / 60.0 + 45 / 3600.0) * ERFA_DD2R, place);
    eraRxp(precession, place, place);
    eraC2s(place, &ra, &dec);
    EXPECT_LT(eraSeps(ra, dec, sky->center_ra, sky->center_dec), 5 * ERFA_DD2R / 60) << "centred on M57";

    Picture settled;
    ASSERT_TRUE(read_png(settled_file, &settled));
    Content c;
    ASSERT_TRUE(find_content(settled, &c));
    const int cx = c.left + sky->display.center_x, cy = c.top + sky->display.center_y;
    int flashed = 0;
    for (int k = 0; k < kBurst; ++k) {
        Picture frame;
        ASSERT_TRUE(read_png(burst(k), &frame)) << k;
        flashed += shows_the_flash(frame, settled, cx, cy);
    }
    EXPECT_GE(flashed, 3) << "pictures of the flash round the centre at " << cx << ", " << cy;
}

TEST_F(Find, ACommonNameTypedInLowerCaseCentresAndFlashesTheObject)
{
    find_the_ring_nebula(Backend::headless);
}

TEST_F(Find, InAWindowACommonNameTypedInLowerCaseCentresAndFlashesTheObject)
{
    if (!Virtual_display::available())
        GTEST_SKIP() << "Xvfb is not installed";
    find_the_ring_nebula(Backend::window);
}

}  // namespace
