// The authored skies of the events folder: each is a state file the program's reader takes,
// with the switches its command copies out of it.
#include "mkdata/Skies.h"

#include "Catalogues/FIO_STATE.h"
#include "Catalogues/INIT_MESSAGES.h"
#include "Support/TempFolders.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"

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
        free_X(Mess[9]);
        Mess[9] = nullptr;
        TempFolders::TearDown();
    }

    // The sky a quick view or the display reset takes from the file: loaded into a scratch
    // record with the flags those commands use.
    State_str loaded(const std::string& file, const std::string& bytes)
    {
        put(program("data2/events/" + file), bytes);
        State_str scratch{};
        EXPECT_EQ(load_state(&scratch, (std::string(Dirs[kDirEvents]) + file).c_str(),
                             kLoadKeepTime | kLoadNoUpdate | kLoadKeepObjects),
                  1)
            << file;
        return scratch;
    }
};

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
    EXPECT_EQ(bytes.substr(0, 6), std::string("\x00\x0e\x00\x01\x01\x02", 6));
    const State_str sky = loaded("reset.sta", bytes);
    expect_switches(sky,
                    {flag::stars, flag::planets, flag::labels, flag::const_lines, flag::const_names, flag::messier,
                     flag::dso_class_1, flag::horizon_line, flag::status_bar, flag::toolbox, flag::copy_to_front},
                    {flag::sky_grid, flag::local_grid, flag::landscape, flag::star_trails, flag::locked, flag::hover,
                     flag::animating, flag::guide_stars});
    EXPECT_EQ(sky.frame_mode, 1);
    EXPECT_EQ(sky.mag_limit, 63);
    EXPECT_NEAR(sky.field_of_view, 100 * M_PI / 180, 1e-9);  // the program's half turn is 3.141592654
}

TEST_F(AuthoredSkies, TheQuickViewSkyLooksAlongTheHorizon)
{
    const State_str sky = loaded("qv.sta", quick_view_sky_file());
    expect_switches(sky,
                    {flag::landscape, flag::horizon_line, flag::stars, flag::planets, flag::const_lines,
                     flag::const_names, flag::star_names},
                    {flag::sky_grid, flag::local_grid, flag::star_trails, flag::locked, flag::hover});
    EXPECT_NEAR(sky.field_of_view, 90 * M_PI / 180, 1e-9);  // the program's half turn is 3.141592654
    EXPECT_EQ(sky.frame_mode, 2);
}

TEST_F(AuthoredSkies, TheGalileanMoonsSkyIsLockedOnJupiterAcrossAFewMinutesOfArc)
{
    const std::string bytes = galilean_moons_sky_file();
    ASSERT_EQ(bytes.size(), State_file_head_size);
    State_str sky;
    read_state_image(std::span<const std::uint8_t, State_image_size>(
                         reinterpret_cast<const std::uint8_t*>(bytes.data()) + 6, State_image_size),
                     sky);
    expect_switches(sky, {flag::locked, flag::planets, flag::labels}, {flag::hover, flag::landscape});
    EXPECT_STREQ(sky.lock_name, "Jupiter");
    EXPECT_EQ(sky.lock_index, 0);
    EXPECT_NEAR(sky.field_of_view, 0.4 * M_PI / 180, 1e-9);
    loaded("gal_jup.sta", bytes);  // the program's reader takes it
}
