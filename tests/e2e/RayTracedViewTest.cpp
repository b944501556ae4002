// The ray-traced view in the real program: a sky saved with the viewpoint 0.3 AU from Saturn
// (ERFA's Saturn at the time of the run, the viewpoint 30 degrees from the Sun's direction
// towards Saturn's north pole), the view locked on Saturn over a 3-degree field and the
// ray-traced view on, is started again and its picture written as a PNG.  Probes round the
// middle of the sky window find the lit globe inside the radius the geometry gives, the grey
// rings beside it out to their outer radius along their long axis, and black sky beyond;
// headless and in a real window.
#include "Support/Launcher.h"
#include "Support/PngPicture.h"
#include "Support/SavedSky.h"

#include "Catalogues/STATE.h"

#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path kBuild = VANTREL_BINARY_DIR;
constexpr double kDistanceAu = 0.3;
constexpr double kFieldDeg = 3;
constexpr double kKmPerAu = 149597870.7;
// The scene draws every globe five times its size: Saturn's radius and its rings' outer radius.
constexpr double kGlobeKm = 5 * 60268.0, kRingKm = 5 * 136300.0;

// The viewpoint's heliocentric ecliptic longitude, latitude (radians) and distance (AU) now.
void viewpoint_near_saturn(double* l, double* b, double* r)
{
    const double jd = 2440587.5 + double(std::time(nullptr)) / 86400 + 69.2 / 86400;
    double pv[2][3];
    ASSERT_EQ(eraPlan94(2400000.5, jd - 2400000.5, 6, pv), 0);
    double pole[3];
    eraS2c(40.589 * ERFA_DD2R, 83.537 * ERFA_DD2R, pole);  // Saturn's north pole (IAU)
    // Unit vectors from Saturn towards the Sun and across it towards the pole.
    double saturn_au = 0, sun_dir[3], along[3], across[3], up[3], length = 0, viewpoint[3];
    eraPn(pv[0], &saturn_au, sun_dir);
    eraSxp(-1, sun_dir, sun_dir);
    eraSxp(eraPdp(pole, sun_dir), sun_dir, along);
    eraPmp(pole, along, across);
    eraPn(across, &length, up);
    for (int k = 0; k < 3; ++k)
        viewpoint[k] =
            pv[0][k] + kDistanceAu * (std::cos(30 * ERFA_DD2R) * sun_dir[k] + std::sin(30 * ERFA_DD2R) * up[k]);
    double ecliptic[3][3], v[3];
    eraEcm06(ERFA_DJ00, 0, ecliptic);
    eraRxp(ecliptic, viewpoint, v);
    double theta = 0, phi = 0;
    eraP2s(v, &theta, &phi, r);
    *l = eraAnp(theta);
    *b = phi;
}

// The sky window's content on this desktop; the picture's middle is the window's.  Probes keep
// below the toolbox palette across its top and above the status bar.
constexpr int kLeft = 5, kTop = 45, kRight = 1274, kBottom = 794, kBelowToolbox = 100, kAboveStatusBar = 770;

// The share of the directions round (cx, cy) whose point `radius` pixels out lies in the sky
// window and passes `test`, among those that lie in it.
double share(double cx, double cy, double radius, const std::function<bool(int, int)>& test)
{
    int inside = 0, hits = 0;
    constexpr int kDirections = 360;
    for (int k = 0; k < kDirections; ++k) {
        const double a = 2 * M_PI * k / kDirections;
        const int x = int(std::lround(cx + radius * std::cos(a))), y = int(std::lround(cy + radius * std::sin(a)));
        if (x < kLeft || x > kRight || y < kBelowToolbox || y > kAboveStatusBar)
            continue;
        ++inside;
        hits += test(x, y);
    }
    return inside ? double(hits) / inside : 0;
}

class RayTracedView : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override
    {
        if (!fs::exists(kBuild / "data3" / "textmaps" / "satring.dat"))
            GTEST_SKIP() << "no data folders in " << kBuild << " (run ./build.sh test)";
        if (GetParam() == Backend::window && !Virtual_display::available())
            GTEST_SKIP() << "Xvfb is not installed";
    }
    const Run_folder folder_;
};

TEST_P(RayTracedView, SaturnsGlobeAndRingsWhereTheGeometryPutsThem)
{
    const bool window = GetParam() == Backend::window;
    const fs::path misc = folder_ / "data/vantrel/data2/misc";
    fs::create_directories(misc);
    std::ofstream(misc / "st_prefs.txt") << "33 2\n0 0 0 0 0 0 0 1 0 0 0 0 0 0\n";  // save the sky on quitting
    ASSERT_EQ(run_script(kBuild, folder_, window ? "wait 120\n" : "wait 20\n", GetParam()).status, 0);
    const fs::path saved = saved_sky_file(folder_);
    std::optional<State_str> sky = read_saved_sky(saved);
    ASSERT_TRUE(sky);

    viewpoint_near_saturn(&sky->vp_l, &sky->vp_b, &sky->vp_r);
    sky->view_mode = viewing::off_earth;
    sky->field_of_view = kFieldDeg * ERFA_DD2R;
    std::memset(sky->lock_name, 0, sizeof sky->lock_name);
    std::memcpy(sky->lock_name, "Saturn", 6);
    sky->lock_index = 0;
    set_flag(sky->flags, flag::locked);
    clear_flag(sky->flags, flag::vp_attached);
    set_flag(sky->flags, flag::sw_planets_pending);
    {
        std::fstream file(saved, std::ios::in | std::ios::out | std::ios::binary);
        std::array<std::uint8_t, State_image_size> image{};
        write_state_image(*sky, image);
        file.seekp(6);
        file.write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
    }

    const fs::path shot = folder_ / "saturn.png";
    const Run_result run = run_script(
        kBuild, folder_, (window ? "wait 360\n" : "wait 180\n") + ("screenshot " + shot.string() + "\n"), GetParam());
    ASSERT_EQ(run.status, 0) << run;
    Picture picture;
    ASSERT_TRUE(read_png(shot, &picture));

    const double width = kRight - kLeft + 1;
    const double cx = kLeft + width / 2, cy = kTop + (kBottom - kTop + 1) / 2.0;
    const double px_per_tan = width / 2 / std::tan(kFieldDeg / 2 * ERFA_DD2R);
    const double distance_km = kDistanceAu * kKmPerAu;
    const double globe = px_per_tan * std::tan(std::asin(kGlobeKm / distance_km));
    const double rings = px_per_tan * kRingKm / distance_km;
    const auto lit = [&](int x, int y) { return picture.brightness(x, y) > 60; };
    const auto grey = [&](int x, int y) {
        const unsigned p = picture.pixel(x, y);
        const int r = int(p >> 16), g = int(p >> 8 & 0xFF), b = int(p & 0xFF);
        return picture.brightness(x, y) > 40 && std::abs(r - g) <= 6 && std::abs(g - b) <= 6;
    };
    const auto dark = [&](int x, int y) { return picture.brightness(x, y) < 40; };

    const unsigned middle = picture.pixel(int(cx), int(cy));
    EXPECT_GT(picture.brightness(int(cx), int(cy)), 80u) << "the lit globe in the middle";
    EXPECT_GE(middle >> 16, middle & 0xFF) << "Saturn's warm colour";
    EXPECT_GT(share(cx, cy, 0.6 * globe, lit), 0.8) << "the globe, " << globe << " px";
    EXPECT_GT(share(cx, cy, 0.8 * rings, grey), 0.04) << "the rings beside it, " << rings << " px";
    EXPECT_LT(share(cx, cy, 0.8 * rings, grey), 0.6) << "but only along their long axis";
    EXPECT_GT(share(cx, cy, 1.15 * rings, dark), 0.95) << "and black sky beyond them";
}

INSTANTIATE_TEST_SUITE_P(Backends, RayTracedView, ::testing::Values(Backend::headless, Backend::window),
                         [](const auto& info) { return info.param == Backend::window ? "Window" : "Headless"; });

}  // namespace
