// Hover mode on a headless sky window, with Jupiter at ERFA's place for a date: entering puts
// the viewpoint at the chosen distance and angles from the planet (longitude 0 towards the
// Sun), the view locked on it, and the viewpoint follows the planet as time runs; leaving
// ends all that and leaves the viewpoint where it is; the automatic orbit's ellipses; the Sun
// keeps the AU grid; the distance the arrival text gives; a fact page that cannot be typed.
#include "PlanetListSky.h"

#include "Astronomy/Orbits.h"
#include "Catalogues/DamagedFiles.h"
#include "SkyDisplay/HoverMode.h"
#include "SkyDisplay/STARWIN.h"
#include "Support/ScopedGlobal.h"
#include "Support/ScratchProgramFolder.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"

#include <cstring>
#include <optional>
#include <string>

namespace {

constexpr int kSun = 9;
constexpr double kJupiterRadiusKm = 71492;
constexpr double kJuly2020 = 2459044.5, kAugust2020 = 2459075.5;  // 14th, 0h

struct Vec {
    double x, y, z;
};
Vec minus(Vec a, Vec b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
double dot(Vec a, Vec b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
double length(Vec a)
{
    return std::sqrt(dot(a, a));
}
// A heliocentric place (AU) of ecliptic longitude l, latitude b and distance r.
Vec place_of(double l, double b, double r)
{
    return {r * std::cos(b) * std::cos(l), r * std::cos(b) * std::sin(l), r * std::sin(b)};
}

class Hover : public PlanetListSky {
protected:
    void SetUp() override
    {
        PlanetListSky::SetUp();
        put_jupiter_at(kJuly2020);
    }
    Vec jupiter() const
    {
        const Orbit_str& j = planets_[kJupiter];
        return place_of(j.helio_l, j.helio_b, j.helio_r);
    }
    Vec viewpoint() const { return place_of(state_.vp_l, state_.vp_b, state_.vp_r); }
};

TEST_F(Hover, EnteringPutsTheViewpointAtTheAnglesAndDistanceFromJupiter)
{
    const double lon = deg(30), lat = deg(30);
    go_into_hover_mode(&state_, kJupiter, lon, lat, 10);
    EXPECT_TRUE(flag_on(state_.flags, flag::hover) && flag_on(state_.flags, flag::hover_active));
    EXPECT_TRUE(flag_on(state_.flags, flag::locked));
    EXPECT_EQ(state_.lock_index, 0);
    EXPECT_STREQ(state_.lock_name, "Jupiter");
    EXPECT_FALSE(flag_on(state_.flags, flag::orbits) || flag_on(state_.flags, flag::au_grid));
    EXPECT_NEAR(state_.field_of_view, deg(45), 1e-12);
    ASSERT_EQ(refresh_display(&state_), 1);

    // (10 + 1) radii from the centre, enlarged five times as the globes are; the radius is taken
    // in units of 32 km (20 miles).
    const Vec offset = minus(viewpoint(), jupiter());
    const double expected_au = 11 * std::trunc(kJupiterRadiusKm / 32) * 5 / Units_per_au;
    EXPECT_NEAR(length(offset), expected_au, expected_au * 1e-3);
    EXPECT_NEAR(offset.z / length(offset), std::sin(lat), 2e-3) << "the latitude over the ecliptic";
    // Longitude 0 points from Jupiter to the Sun: the offset's direction in the ecliptic plane is
    // 30 degrees from the Sun's.
    const Vec sun = minus(Vec{0, 0, 0}, jupiter());
    const double in_plane = std::acos(dot(Vec{offset.x, offset.y, 0}, Vec{sun.x, sun.y, 0}) /
                                      (std::hypot(offset.x, offset.y) * std::hypot(sun.x, sun.y)));
    EXPECT_NEAR(in_plane, lon, deg(0.2));

    // A month later the viewpoint is by Jupiter again, at the same distance.
    put_jupiter_at(kAugust2020);
    ASSERT_EQ(refresh_display(&state_), 1);
    EXPECT_NEAR(length(minus(viewpoint(), jupiter())), expected_au, expected_au * 1e-3);
}

TEST_F(Hover, LeavingEndsTheModeAndLeavesTheViewpointWhereItIs)
{
    go_into_hover_mode(&state_, kJupiter, deg(30), deg(30), 10);
    set_flag(state_.flags, flag::hover_orbit);
    start_hover_orbit(&state_);
    ASSERT_EQ(refresh_display(&state_), 1);
    const Vec held = viewpoint();
    exit_hover_mode(&state_);
    for (Flag_bit bit : {flag::hover, flag::hover_active, flag::locked, flag::hover_orbit})
        EXPECT_FALSE(flag_on(state_.flags, bit));
    EXPECT_EQ(gTimerOn[5], 0) << "the orbit's timer stopped";
    EXPECT_EQ(state_.vp_name[0], 0);
    // The next redraws no longer follow the planet: the viewpoint stays.
    put_jupiter_at(kAugust2020);
    ASSERT_EQ(refresh_display(&state_), 1);
    EXPECT_NEAR(length(minus(viewpoint(), held)), 0, 1e-9);
    EXPECT_EQ(state_.view_mode, viewing::off_earth);
}

TEST_F(Hover, OnlyTheSunKeepsTheGridAndTheOrbits)
{
    for (long body : {long(kSun), long(kJupiter), 10L}) {
        set_flag(state_.flags, flag::au_grid);
        set_flag(state_.flags, flag::orbits);
        go_into_hover_mode(&state_, body, 0, 0, body == kSun ? 50 : 10);
        EXPECT_EQ(flag_on(state_.flags, flag::au_grid), body == kSun) << body;
        EXPECT_EQ(flag_on(state_.flags, flag::orbits), body == kSun) << body;
        exit_hover_mode(&state_);
    }
    // 50 AU from the Sun's centre, however large the Sun.
    go_into_hover_mode(&state_, kSun, deg(30), deg(30), 50);
    EXPECT_EQ(place_hover_position(&state_, kSun, -1, deg(30), deg(30)), 0);
    EXPECT_NEAR(state_.vp_r, 50 * 149597870.0 * 0.03125 / Units_per_au, 1e-6);
    EXPECT_NEAR(state_.vp_b, deg(30), 1e-3);
}

TEST_F(Hover, ABodyWithoutAnOrbitIsNotPlaced)
{
    planets_[kJupiter].prev->next = planets_[kJupiter].next;  // Jupiter out of the list
    state_.vp_r = 3;
    EXPECT_EQ(place_hover_position(&state_, kJupiter, -1, 0, 0), -1);
    EXPECT_EQ(place_hover_position(&state_, 11, -1, 0, 0), -1);
    EXPECT_DOUBLE_EQ(state_.vp_r, 3);
}

TEST_F(Hover, TheAutomaticOrbitsEllipses)
{
    struct Case {
        std::int16_t shape;
        double start, closest, farthest;
    };
    // The present distance is the closest point of the circle and of e = 0.4; the long ellipse
    // (0.7) takes it as its semi-major axis, and never comes nearer than 5 radii.
    const Case cases[] = {{0, 10, 10, 10}, {1, 10, 10, 10 * 1.4 / 0.6}, {2, 20, 0.3 * 20, 20 * 1.7}, {2, 10, 5, 17}};
    for (const Case& c : cases) {
        go_into_hover_mode(&state_, kJupiter, 0, deg(20), c.start);
        Orbit_shape_index = c.shape;
        Orbit_increment_index = 0;
        set_flag(state_.flags, flag::hover_orbit);
        orbit(&state_, 1);
        double low = 1e9, high = 0;
        for (int step = 0; step < 360; ++step) {
            orbit(&state_, 2);
            low = std::min(low, state_.hover_distance);
            high = std::max(high, state_.hover_distance);
            EXPECT_LE(std::fabs(state_.hover_lat), deg(20) + 1e-9);
        }
        EXPECT_NEAR(low, c.closest, 1e-3 * c.closest) << "shape " << c.shape << " from " << c.start;
        EXPECT_NEAR(high, c.farthest, 1e-3 * c.farthest) << "shape " << c.shape << " from " << c.start;
        exit_hover_mode(&state_);
    }
    Orbit_shape_index = Orbit_increment_index = 1;
}

TEST_F(Hover, TheArrivalDistanceIsFromTheSurfaceOrFromTheSunsCentre)
{
    set_flag(state_.flags, flag::units_km);
    go_into_hover_mode(&state_, kJupiter, 0, 0, 10);
    EXPECT_NEAR(hover_distance_km(&state_), 10 * kJupiterRadiusKm, 1000);
    go_into_hover_mode(&state_, kSun, 0, 0, 50);
    EXPECT_NEAR(hover_distance_km(&state_), 50 * 149597870.0, 1);
}

// A fact page that is missing, empty or no text is said once, naming it, and not typed; a sound
// one is typed and says nothing.
TEST_F(Hover, AFactPageThatCannotBeTypedIsSaidOnce)
{
    const Scratch_program_folder folder;
    const Scoped_global<std::uint8_t> box_drawn(gShowHover, 0);
    const struct {
        const char* what;
        std::optional<std::string> bytes;
        const char* said;
    } cases[] = {
        {"sound", "Largest of the planets\n", nullptr},
        {"missing", std::nullopt, "Jupiter.txt"},
        {"empty", "", "Jupiter.txt"},
        {"zeroed", std::string(40, '\0'), "Jupiter.txt"},
    };
    state_.hover_index = kJupiter;
    for (const auto& c : cases) {
        forget_said_files();
        std::filesystem::remove(folder.root / "data3/info/inf/Jupiter.txt");
        if (c.bytes)
            folder.put("data3/info/inf/Jupiter.txt", *c.bytes);
        testing::internal::CaptureStderr();
        show_hover_info(&state_, win::sky);
        show_hover_info(&state_, win::sky);
        const std::string err = testing::internal::GetCapturedStderr();
        if (!c.said) {
            EXPECT_EQ(err.find("vantrel: "), std::string::npos) << c.what << ": " << err;
            continue;
        }
        EXPECT_NE(err.find("vantrel: "), std::string::npos) << c.what;
        EXPECT_EQ(err.find("vantrel: "), err.rfind("vantrel: ")) << c.what << ": said once: " << err;
        EXPECT_NE(err.find(c.said), std::string::npos) << c.what << ": " << err;
    }
}

}  // namespace
