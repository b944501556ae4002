// The authored skies of the events folder: each is a state file the program's reader takes,
// with the switches its command copies out of it.
#include "mkdata/Skies.h"

#include "Catalogues/FIO_STATE.h"
#include "Catalogues/INIT.h"
#include "Catalogues/INIT_MESSAGES.h"
#include "Support/CatalogueLists.h"
#include "Support/TempFolders.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/FIO_STATE_WINDOWS.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <span>
#include <string>

namespace {

class AuthoredSkies : public TempFolders {
protected:
    void TearDown() override
    {
        // Mess is global and outlives the fixture; clearing the entry after the free keeps a later
        // test from meeting a stale pointer.
        free_X(Mess[9]);
        Mess[9] = nullptr;
        free_orbit_trace_lists();  // made by loading a sky off the Earth
        TempFolders::TearDown();
    }

    // The sky a quick view or the display reset takes from the file: loaded into a scratch
    // record with the flags those commands use.
    State_str loaded(const std::string& file, const std::string& bytes)
    {
        // The file goes where Dirs[kDirEvents] leads, because load_state is given that folder's
        // path and not the bytes.
        put(program("data2/events/" + file), bytes);
        State_str scratch{};
        // A load that works returns 1. EXPECT is used because the ASSERT macros can't stand in a
        // function that returns a value; after a failure the record still goes back to the caller.
        EXPECT_EQ(load_state(&scratch, (std::string(Dirs[kDirEvents]) + file).c_str(),
                             kLoadKeepTime | kLoadNoUpdate | kLoadKeepObjects),
                  1)
            << file;
        return scratch;
    }
};

// Each Flag_bit names a word of the flags and a mask within it, and a failure prints both, the
// mask in hex. Switches in neither list go unchecked, so a test must name the ones it cares about.
void expect_switches(const State_str& sky, std::initializer_list<Flag_bit> on, std::initializer_list<Flag_bit> off)
{
    for (Flag_bit bit : on)
        EXPECT_TRUE(flag_on(sky.flags, bit)) << bit.word << " " << std::hex << bit.mask;
    for (Flag_bit bit : off)
        EXPECT_FALSE(flag_on(sky.flags, bit)) << bit.word << " " << std::hex << bit.mask;
}

}  // namespace

TEST_F(AuthoredSkies, TheResetSkyIsTheStandardDisplay)
{
    const std::string bytes = reset_sky_file();
    EXPECT_EQ(bytes.size(), State_file_head_size);
    // The length of 6 is given because the first byte is zero and a plain C string would end
    // there. The state image starts right after these six bytes, which is why other tests read
    // from offset 6.
    EXPECT_EQ(bytes.substr(0, 6), std::string("\x00\x0e\x00\x01\x01\x02", 6));
    const State_str sky = loaded("reset.sta", bytes);
    expect_switches(sky,
                    {flag::stars, flag::planets, flag::labels, flag::const_lines, flag::const_names, flag::messier,
                     flag::dso_class_1, flag::horizon_line, flag::status_bar, flag::copy_to_front},
                    {flag::sky_grid, flag::local_grid, flag::landscape, flag::star_trails, flag::locked, flag::hover,
                     flag::animating, flag::guide_stars});
    EXPECT_EQ(sky.frame_mode, sky_frame::equatorial);
    EXPECT_EQ(sky.mag_limit, 63);
    // The tolerance has to cover the shorter half turn: it differs from M_PI by about 4.1e-10,
    // which at 100 degrees becomes 2.3e-10 radians, inside 1e-9.
    EXPECT_NEAR(sky.field_of_view, 100 * M_PI / 180, 1e-9);  // the program's half turn is 3.141592654
}

// The first start's sky: the horizon frame looking south, 22 degrees up, 90 degrees across,
// the landscape and the horizon line drawn; every other switch as the state record's defaults
// have it (constellation figures and names and the planets' names among them).
TEST_F(AuthoredSkies, TheFirstSkyLooksSouthOverTheLandscape)
{
    constexpr double kDeg = M_PI / 180;
    const State_str sky = loaded("default.sta", first_sky_file());
    EXPECT_EQ(sky.frame_mode, 2);
    EXPECT_EQ(sky.view_mode, 0);
    EXPECT_NEAR(sky.center_az, 180 * kDeg, 1e-9);
    EXPECT_NEAR(sky.center_alt, 22 * kDeg, 1e-9);
    EXPECT_NEAR(sky.field_of_view, 90 * kDeg, 1e-9);
    expect_switches(sky, {flag::landscape, flag::horizon_line, flag::const_lines, flag::const_names, flag::labels}, {});
    // This half reads the image straight from the bytes, without load_state, so the switches
    // compared are those written in the file. The string must stay alive while the span points
    // into it.
    const std::string bytes = first_sky_file();
    State_str others, defaults{};
    read_state_image(std::span<const std::uint8_t, State_image_size>(
                         reinterpret_cast<const std::uint8_t*>(bytes.data()) + 6, State_image_size),
                     others);
    init_state_values(&defaults);
    // With the two switches this sky adds taken out again, the words must equal the defaults bit
    // for bit. That works only while the defaults leave both switches off; if a default turns one
    // on, this comparison fails.
    for (Flag_bit bit : {flag::landscape, flag::horizon_line})
        clear_flag(others.flags, bit);
    // Words 1 to 8 are compared; word 0 is left out.
    for (int word = 1; word <= 8; ++word)
        EXPECT_EQ(others.flags.word[size_t(word)], defaults.flags.word[size_t(word)]) << "flag word " << word;
}

TEST_F(AuthoredSkies, TheQuickViewSkyLooksAlongTheHorizon)
{
    const State_str sky = loaded("qv.sta", quick_view_sky_file());
    expect_switches(sky,
                    {flag::landscape, flag::horizon_line, flag::stars, flag::planets, flag::const_lines,
                     flag::const_names, flag::star_names},
                    {flag::sky_grid, flag::local_grid, flag::star_trails, flag::locked, flag::hover});
    // The direction is not checked here, just the width and, below, the frame. The tolerance
    // leaves room for the two values of the half turn, which at 90 degrees part by about 2e-10
    // radians.
    EXPECT_NEAR(sky.field_of_view, 90 * M_PI / 180, 1e-9);  // the program's half turn is 3.141592654
    EXPECT_EQ(sky.frame_mode, sky_frame::horizon);
}

TEST_F(AuthoredSkies, TheGalileanMoonsSkyIsLockedOnJupiterAcrossAFewMinutesOfArc)
{
    const std::string bytes = galilean_moons_sky_file();
    // Must come before the read: the span takes State_image_size bytes from offset 6 on trust, so
    // a short file has to end the test here.
    ASSERT_EQ(bytes.size(), State_file_head_size);
    State_str sky;
    read_state_image(std::span<const std::uint8_t, State_image_size>(
                         reinterpret_cast<const std::uint8_t*>(bytes.data()) + 6, State_image_size),
                     sky);
    expect_switches(sky, {flag::locked, flag::planets, flag::labels}, {flag::hover, flag::landscape});
    // The lock is stored both as a name and as an index, and the two must agree on the body meant.
    EXPECT_STREQ(sky.lock_name, "Jupiter");
    EXPECT_EQ(sky.lock_index, 0);
    // 0.4 degrees is 24 minutes of arc.
    EXPECT_NEAR(sky.field_of_view, 0.4 * M_PI / 180, 1e-9);
    // The returned record is dropped on purpose; the check is the one inside loaded, that
    // load_state returns 1.
    loaded("gal_jup.sta", bytes);  // the program's reader takes it
}

TEST_F(AuthoredSkies, ThePreparedSkiesOfTheHelpLoadWithTheirViews)
{
    constexpr double kDeg = M_PI / 180;
    // One row a sky: file name, the function that writes it, switches that must be on, the frame
    // and view modes, and the field in degrees. A new prepared sky needs just a new row.
    const struct {
        const char* name;
        std::string (*file)();
        std::initializer_list<Flag_bit> on;
        short frame_mode, view_mode;
        // Kept in degrees so the rows stay readable and turned to radians at the comparison.
        // Saturn's 0.05 is 3 minutes of arc.
        double field_deg;
    } cases[] = {
        {"winter.sta", winter_sky_file, {flag::landscape, flag::star_names, flag::messier}, 2, 0, 100},
        {"summer.sta", summer_sky_file, {flag::landscape, flag::star_names, flag::messier}, 2, 0, 110},
        {"inner.sta", inner_planets_sky_file, {flag::orbits, flag::planets}, 1, 1, 60},
        {"saturn.sta", saturn_sky_file, {flag::locked, flag::planets}, 1, 0, 0.05},
    };
    for (const auto& c : cases) {
        // Adds the sky's name to failures in this pass, including those raised inside
        // expect_switches and loaded, which don't know which sky they are given.
        SCOPED_TRACE(c.name);
        const std::string bytes = c.file();
        // Guards the fixed-size read below. Being an ASSERT, it ends the whole test, so the skies
        // after a bad one are not tried.
        ASSERT_EQ(bytes.size(), State_file_head_size);
        State_str sky;
        read_state_image(std::span<const std::uint8_t, State_image_size>(
                             reinterpret_cast<const std::uint8_t*>(bytes.data()) + 6, State_image_size),
                         sky);
        // The locked Saturn sky is included here: hover must be off whether or not a sky is locked
        // on a body.
        expect_switches(sky, c.on, {flag::hover});
        EXPECT_EQ(sky.frame_mode, c.frame_mode);
        EXPECT_EQ(sky.view_mode, c.view_mode);
        EXPECT_NEAR(sky.field_of_view, c.field_deg * kDeg, 1e-9);
        loaded(c.name, bytes);  // the program's reader takes it
    }
}

TEST_F(AuthoredSkies, TheInnerPlanetsSkyLooksBackAtTheSun)
{
    const std::string bytes = inner_planets_sky_file();
    State_str sky;
    read_state_image(std::span<const std::uint8_t, State_image_size>(
                         reinterpret_cast<const std::uint8_t*>(bytes.data()) + 6, State_image_size),
                     sky);
    // From ecliptic longitude 0, latitude 60 the Sun lies at longitude 180, latitude -60.
    double v[3] = {std::cos(sky.center_dec) * std::cos(sky.center_ra),
                   std::cos(sky.center_dec) * std::sin(sky.center_ra), std::sin(sky.center_dec)};
    // The obliquity that turns the centre from equatorial to ecliptic axes, a rotation about the x
    // axis, which leaves v[0] as it is. The sky's writer must use the same value to within the
    // 1e-9 tolerance, so the two have to change together.
    const double eps = 23.4393 * M_PI / 180;
    const double z = -v[1] * std::sin(eps) + v[2] * std::cos(eps);
    const double y = v[1] * std::cos(eps) + v[2] * std::sin(eps);
    EXPECT_NEAR(std::asin(z), -60 * M_PI / 180, 1e-9);
    // At longitude 180, y is zero but for rounding, and atan2 gives +pi or -pi by its sign; fabs
    // accepts both. The vector expected is about (-0.5, 0, -0.866).
    EXPECT_NEAR(std::fabs(std::atan2(y, v[0])), M_PI, 1e-9);
    // The viewpoint itself is stored apart from the viewing direction: latitude 60 and distance 3,
    // the place from which the direction above points back to the Sun.
    EXPECT_NEAR(sky.vp_b, 60 * M_PI / 180, 1e-9);
    EXPECT_NEAR(sky.vp_r, 3.0, 1e-9);
}
