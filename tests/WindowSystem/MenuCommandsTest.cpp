// The menu-command dispatcher on a headless sky window with the expert bar up (MenuFixture.h):
// every command code this build carries out, as tables of code -> the switch, field, window or
// mark it changes; the codes that carry no command change nothing.
#include "WindowSystem/NEWMENUS.h"

#include "Astronomy/RiseSet.h"
#include "Catalogues/INIT_MESSAGES.h"
#include "Catalogues/Search.h"
#include "MacSrc/STUBS_LISTITEMS.h"
#include "MacSrc/STUBS_WINCALLS.h"
#include "PlanetRendering/SW_DEFS.h"
#include "SkyDisplay/CatalogueLayers.h"
#include "SkyDisplay/GeneralObjects.h"
#include "Support/InkContrast.h"
#include "Support/ScopedGlobal.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/MenuFixture.h"

#include "SkyDisplay/SearchCentring.h"
#include "Support/ScratchProgramFolder.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

// A switch command inverts its switch (and only the listed companions besides), the item's
// mark follows, and the same command again puts the switches back.
TEST_F(MenuCommands, SwitchCommandsFlipTheirSwitchAndTheMarkFollows)
{
    const Flag_bit none{0, 0};
    const struct {
        std::uint16_t code;
        Flag_bit bit;
        short menu, item;
        Flag_bit companion;  // set or cleared with it, or none
        Flag_bit companion2;
    } cases[] = {
        {0x8305, flag::labels, 131, 5, none, none},
        {0x8703, flag::earth_shadow, 135, 3, none, none},
        {0x8704, flag::landscape, 135, 4, flag::landscape_loaded, none},
        {0x870a, flag::twinkle, 135, 10, none, none},
        {0x8904, flag::sound_effects, 137, 4, none, none},
        {0x8906, flag::status_bar, 137, 6, none, none},
        {0x8907, flag::toolbox, 137, 7, none, none},
        {0x8a08, flag::user_objects, 138, 8, flag::user_points, flag::user_labels},
        {0xd201, flag::const_borders, 210, 1, none, none},
        {0xd202, flag::const_names, 210, 2, none, none},
        {0xd203, flag::const_lines, 210, 3, none, none},
        {0xd301, flag::messier, 211, 1, none, none},
        {0xd302, flag::ngc, 211, 2, none, none},
        {0xd401, flag::object_labels, 212, 1, none, none},
        {0xd402, flag::star_names, 212, 2, none, none},
        {0xd601, flag::crosshair, 214, 1, none, none},
        {0xd602, flag::ecliptic_line, 214, 2, none, none},
        {0xd603, flag::equator_line, 214, 3, none, none},
        {0xd604, flag::sky_grid, 214, 4, none, none},
        {0xd605, flag::horizon_line, 214, 5, none, none},
        {0xd606, flag::altitude_lines, 214, 6, none, none},
        {0xd607, flag::local_grid, 214, 7, none, none},
        {0xdb01, flag::drop_lines, 219, 1, none, none},
        {0xdb02, flag::track_dates, 219, 2, none, none},
        {0xdb03, flag::track_lines, 219, 3, none, none},
        {0xdb04, flag::track_dots, 219, 4, none, none},
        {0xe201, Flag_bit{7, 0x0020}, 226, 1, none, none},
        {0xe202, Flag_bit{7, 0x0010}, 226, 2, none, none},
        {0xe203, Flag_bit{7, 0x0001}, 226, 3, none, none},
        {0xe204, Flag_bit{7, 0x0004}, 226, 4, Flag_bit{7, 0x0002}, none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.code);
        Flag_str free = Flag_str{};
        free.word[c.companion.word] |= c.companion.mask;
        free.word[c.companion2.word] |= c.companion2.mask;
        const Flag_str before = state_.flags;
        const bool was_on = flag_on(before, c.bit);
        run(c.code);
        for (size_t w = 1; w < before.word.size(); ++w) {
            const std::uint16_t expected = w == size_t(c.bit.word) ? c.bit.mask : 0;
            EXPECT_EQ((state_.flags.word[w] ^ before.word[w]) & ~free.word[w], expected) << "word " << w;
        }
        EXPECT_EQ(flag_on(state_.flags, c.bit), !was_on);
        EXPECT_EQ(checked(c.menu, c.item), !was_on);
        run(c.code);
        for (size_t w = 1; w < before.word.size(); ++w)
            EXPECT_EQ(state_.flags.word[w] & ~free.word[w], before.word[w] & ~free.word[w]) << "word " << w;
        EXPECT_EQ(checked(c.menu, c.item), was_on);
    }
}

// The equator crosses the southern sky 50 degrees up at 40 degrees north; the altitude scale
// runs up the middle.  Switched on, each is drawn into the sky as it stands.
TEST_F(MenuCommands, AReferenceLineSwitchedOnIsDrawnAtOnce)
{
    for (std::uint16_t code : {std::uint16_t(0xd603), std::uint16_t(0xd606)}) {
        refresh_display(&state_);
        const long before = lit_count();
        run(code);
        EXPECT_GT(lit_count(), before + 50) << std::hex << code;
        run(code);
        EXPECT_EQ(lit_count(), before) << "off again: the sky is drawn without it";
    }
}

// The crosshair is drawn on the window at once: a ring of 12 pixels around the centre.
TEST_F(MenuCommands, TheCrosshairIsDrawnAtOnceRoundTheCentre)
{
    refresh_display(&state_);
    ASSERT_EQ(read_pixelX(1, kWidth / 2 + 12, kHeight / 2), 0);
    run(0xd601);
    EXPECT_NE(read_pixelX(1, kWidth / 2 + 12, kHeight / 2), 0);
}

TEST_F(MenuCommands, ZoomAndFieldCommandsSetTheFieldOfView)
{
    const struct {
        std::uint16_t code;
        double degrees;
    } cases[] = {
        {0xcc01, 120}, {0xcc02, 60}, {0xcc03, 7},  {0xcc04, 2},   {0xcd01, 0.01}, {0xcd02, 0.1}, {0xcd03, 1},
        {0xcd04, 3},   {0xcd05, 5},  {0xcd06, 10}, {0xcd07, 15},  {0xcd08, 20},   {0xcd09, 30},  {0xcd0a, 45},
        {0xcd0b, 60},  {0xcd0c, 75}, {0xcd0d, 90}, {0xcd0e, 120}, {0xcd0f, 180},
    };
    for (const auto& c : cases) {
        run(c.code);
        EXPECT_NEAR(state_.field_of_view, c.degrees * M_PI / 180, 1e-9) << std::hex << c.code;
    }
    run(0xcd01);
    EXPECT_NEAR(state_.field_of_view, 0.000174533, 1e-9);
}

TEST_F(MenuCommands, TheOrientationCommandsSetTheFrameAndTheirMarks)
{
    run(0xca01);
    EXPECT_EQ(state_.frame_mode, sky_frame::equatorial);
    EXPECT_TRUE(checked(202, 1));
    EXPECT_FALSE(checked(202, 2));
    EXPECT_FALSE(IsMenuItemEnabled(ExtrasMenu, 4)) << "no landscape in the equatorial frame";
    EXPECT_FALSE(IsMenuItemEnabled(MarkersSubMenu, 6));
    EXPECT_FALSE(IsMenuItemEnabled(ExtrasMenu, 8));
    run(0xca02);
    EXPECT_EQ(state_.frame_mode, sky_frame::horizon);
    EXPECT_FALSE(checked(202, 1));
    EXPECT_TRUE(checked(202, 2));
    EXPECT_TRUE(IsMenuItemEnabled(ExtrasMenu, 4));
    EXPECT_TRUE(IsMenuItemEnabled(MarkersSubMenu, 6));
    EXPECT_TRUE(IsMenuItemEnabled(ExtrasMenu, 8));
}

TEST_F(MenuCommands, QuickViewsFaceTheirAzimuthFifteenDegreesUpFromTheEarth)
{
    const struct {
        std::uint16_t code;
        double azimuth, altitude, field;
    } cases[] = {
        {0xc901, 0, 90, 180},  {0xc902, 0, 15, 90},   {0xc903, 45, 15, 90},
        {0xc904, 90, 15, 90},  {0xc905, 135, 15, 90}, {0xc906, 180, 15, 90},
        {0xc907, 235, 15, 90}, {0xc908, 270, 15, 90}, {0xc909, 325, 15, 90},
    };
    for (const auto& c : cases) {
        state_.frame_mode = sky_frame::equatorial;
        state_.view_mode = viewing::on_earth;
        state_.field_of_view = 33 * kDegree;
        run(c.code);
        EXPECT_EQ(state_.frame_mode, sky_frame::horizon) << std::hex << c.code;
        EXPECT_EQ(state_.view_mode, viewing::on_earth);
        EXPECT_NEAR(state_.center_az, c.azimuth * M_PI / 180, 1e-9) << std::hex << c.code;
        EXPECT_NEAR(state_.center_alt, c.altitude * M_PI / 180, 1e-9) << std::hex << c.code;
        EXPECT_NEAR(state_.field_of_view, c.field * M_PI / 180, 1e-9) << std::hex << c.code;
        EXPECT_NEAR(state_.saved_fov, 33 * kDegree, 1e-12) << "the field before is kept";
        EXPECT_TRUE(checked(202, 2));
    }
}

TEST_F(MenuCommands, TheStarDataCommandsChooseOneModeAndMarkOnlyIt)
{
    for (int item = 1; item <= 15; ++item) {
        if (item == 12)
            continue;
        run(std::uint16_t(0xe500 + item));
        EXPECT_EQ(state_.star_data_mode, item);
        for (short n = 1; n <= 15; ++n) {
            if (n != 12) {
                EXPECT_EQ(checked(229, n), n == item) << "mode " << item << ", item " << n;
            }
        }
    }
}

TEST_F(MenuCommands, StarColoursChooseTheMapAndMarkOnlyIt)
{
    for (int map = 1; map <= 3; ++map) {
        run(std::uint16_t(0xdc00 + map));
        EXPECT_EQ(state_.star_style, map);
        for (short n = 1; n <= 3; ++n)
            EXPECT_EQ(checked(220, n), n == map);
    }
}

TEST_F(MenuCommands, TheDistanceUnitsSwitchTheUnitWordAndTheMarks)
{
    const struct {
        std::uint16_t code;
        bool kilometres;
        long word;  // of the extra strings
    } cases[] = {{0xdd02, true, 19}, {0xdd01, false, 20}};
    for (const auto& c : cases) {
        run(c.code);
        EXPECT_EQ(flag_on(state_.flags, flag::units_km), c.kilometres);
        EXPECT_EQ(checked(221, 2), c.kilometres);
        EXPECT_EQ(checked(221, 1), !c.kilometres);
        char word[256] = {};
        LoadExtraString(c.word, word);
        EXPECT_STREQ(message_line(9), word);
    }
}

TEST_F(MenuCommands, TheClockStopsRunsAndMarksItsMode)
{
    run(0xd803);
    EXPECT_TRUE(flag_on(state_.flags, flag::clock_stopped));
    EXPECT_TRUE(checked(216, 3));
    EXPECT_FALSE(checked(216, 4)) << "a stopped clock marks neither running mode";
    EXPECT_FALSE(checked(216, 5));
    run(0xd804);
    EXPECT_EQ(state_.clock_mode, 1);
    EXPECT_FALSE(flag_on(state_.flags, flag::clock_stopped));
    EXPECT_TRUE(checked(216, 4));
    EXPECT_FALSE(checked(216, 3));
    run(0xd803);
    run(0xd805);  // the question whether to take the computer's time ends unanswered headless
    EXPECT_EQ(state_.clock_mode, 4);
    EXPECT_FALSE(flag_on(state_.flags, flag::clock_stopped));
    EXPECT_TRUE(checked(216, 5));
}

TEST_F(MenuCommands, TheClockStepsADayEitherWay)
{
    const std::int32_t jd100 = state_.gmt_date.jd100;
    run(0xd807);
    EXPECT_EQ(state_.gmt_date.jd100, jd100 + 100);
    EXPECT_EQ(state_.local_date.day, 22);
    run(0xd809);
    run(0xd809);
    EXPECT_EQ(state_.gmt_date.jd100, jd100 - 100);
    EXPECT_EQ(state_.local_date.day, 20);
}

// New York on the longest day: sunset comes after midnight universal time, so the jump to it
// keeps the local day and moves the universal date to the next day.
TEST_F(MenuCommands, SunriseAndSunsetAreTodaysOnTheLocalCalendar)
{
    for (std::uint16_t code : {std::uint16_t(0xd80b), std::uint16_t(0xd80c)}) {
        set_date(&state_, 2024, 6, 21, 12, 0);
        double rise = 0, set = 0;
        calc_sun_rise_set(&state_, &rise, &set);
        run(code);
        const double expected = std::fmod((code == 0xd80b ? rise : set) - 5 + 24, 24);
        const Date_str& local = state_.local_date;
        EXPECT_EQ(local.year, 2024);
        EXPECT_EQ(local.month, 6);
        EXPECT_EQ(local.day, 21);
        EXPECT_NEAR(local.hour + local.minute / 60.0, expected, 1.0 / 60) << std::hex << code;
    }
    EXPECT_EQ(state_.gmt_date.day, 22) << "the evening's sunset is 22 June in universal time";
}

TEST_F(MenuCommands, ExpertMenusTwiceReturnTheBarAndTheMark)
{
    run(0x8005);
    EXPECT_FALSE(flag_on(state_.flags, flag::expert_menus));
    EXPECT_EQ(ExtrasMenu, nullptr);
    EXPECT_FALSE(checked(128, 5));
    run(0x8005);
    EXPECT_TRUE(flag_on(state_.flags, flag::expert_menus));
    EXPECT_NE(ExtrasMenu, nullptr);
    EXPECT_TRUE(checked(128, 5));
}

TEST_F(MenuCommands, StartupPreferencesOpenTheirWindow)
{
    run(0x8006);
    EXPECT_EQ(win_open(win::startup_prefs), 1);
}

TEST_F(MenuCommands, TheDeepSkyLegendShowsEachSymbolInItsColourLegiblyNamedAndClosesOnClose)
{
    char name[] = "Galaxy";
    std::vector<std::unique_ptr<Scoped_global<char*>>> names;
    for (int line = 108; line <= 112; ++line)
        names.push_back(std::make_unique<Scoped_global<char*>>(Mess[line], name));
    run(0xd303);
    ASSERT_EQ(win_open(win::dso_legend), 1);
    refresh_window(&state_, win::dso_legend);
    for (int k = 0; k < 5; ++k) {
        bool found = false;
        for (long y = 24 + 15 * k - 4; y <= 24 + 15 * k + 4; ++y)
            for (long x = 21; x <= 29; ++x)
                found = found || read_pixelX(win::dso_legend, x, y) == get_dso_color(3 + k);
        EXPECT_TRUE(found) << "the symbol of type " << 3 + k;
    }
    EXPECT_GE(ink_contrast(win::dso_legend, 36, 14, 128, 94), 7) << "the symbols' names, on the black box";
    DoDSOLegendItem(nullptr, 1);
    EXPECT_EQ(win_open(win::dso_legend), 0);
}

TEST_F(MenuCommands, CloseWindowClosesTheFrontToolWindowOrWithAltEveryOne)
{
    SelectWindow(window_);
    run(0xd701);
    EXPECT_EQ(win_open(win::sky), 1) << "the sky window in front: nothing closes";

    run(0x8006);
    ASSERT_EQ(win_open(win::startup_prefs), 1);
    run(0xd701);
    EXPECT_EQ(win_open(win::startup_prefs), 0);

    run(0x8006);
    curEvent.modifiers = optionKey;
    SelectWindow(window_);
    run(0xd701);
    EXPECT_EQ(win_open(win::startup_prefs), 0) << "with Alt every window but the sky's";
    EXPECT_EQ(win_open(win::sky), 1);
}

// Star trails draw only the stars (the landscape and horizon line as they were) and keep the
// back buffer; off, every switch comes back and the buffer is cleared.
TEST_F(MenuCommands, StarTrailsKeepTheSwitchesAndGiveThemBackWithAClearSky)
{
    set_flag(state_.flags, flag::const_lines);
    set_flag(state_.flags, flag::horizon_line);
    const Flag_str before = state_.flags;
    run(0x8708);
    Flag_str trails{};
    // The view from the Earth always keeps its planets as globes.
    for (Flag_bit bit : {flag::stars, flag::copy_to_front, flag::horizon_line, flag::star_trails, flag::planets_3d})
        set_flag(trails, bit);
    EXPECT_EQ(state_.flags.word, trails.word);
    EXPECT_TRUE(checked(135, 8));
    ASSERT_NE(switches_before_trails(), nullptr);
    EXPECT_EQ(switches_before_trails()->flags.word, before.word) << "what a save in the meantime stores";

    const RGBColor grey{0x8000, 0x8000, 0x8000};
    clear_windowX(2, &grey, nullptr);
    run(0x8708);
    EXPECT_EQ(state_.flags.word, before.word);
    EXPECT_FALSE(checked(135, 8));
    EXPECT_EQ(pixel(5, 5), 0) << "the trails are wiped";
    EXPECT_EQ(switches_before_trails(), nullptr);
}

// Turning to the equatorial frame, where star trails cannot be switched off, ends them first.
TEST_F(MenuCommands, TheEquatorialFrameEndsStarTrailsWithTheSwitchesBack)
{
    set_flag(state_.flags, flag::const_lines);
    const Flag_str before = state_.flags;
    run(0x8708);
    run(0xca01);
    EXPECT_TRUE(flag_on(state_.flags, flag::const_lines));
    EXPECT_FALSE(flag_on(state_.flags, flag::star_trails));
    EXPECT_EQ(state_.flags.word[6], before.word[6]);
    EXPECT_EQ(switches_before_trails(), nullptr);
}

// Switched on, the reticle is shown at once and the next click places it; switched off, whether
// placed yet or not, nothing of it stays and its mark goes.
TEST_F(MenuCommands, TheReticleIsShownAtOnceAndGoesOffAtOnce)
{
    for (bool placed : {false, true}) {
        run(0xe103);
        EXPECT_TRUE(flag_on(state_.flags, flag::reticle));
        EXPECT_TRUE(flag_on(state_.flags, flag::reticle_click));
        EXPECT_TRUE(checked(225, 3));
        if (placed)
            clear_flag(state_.flags, flag::reticle_click);
        run(0xe103);
        EXPECT_FALSE(flag_on(state_.flags, flag::reticle)) << placed;
        EXPECT_FALSE(flag_on(state_.flags, flag::reticle_click)) << placed;
        EXPECT_FALSE(checked(225, 3)) << placed;
    }
}

TEST_F(MenuCommands, ReleasingTheLockClearsIt)
{
    set_flag(state_.flags, flag::locked);
    run(0xdf02);
    EXPECT_FALSE(flag_on(state_.flags, flag::locked));
}

TEST_F(MenuCommands, QuitAsksTheMainLoopToShutDown)
{
    run(0x800c);
    EXPECT_EQ(Quit, 1);
}

// Codes of no command and items that only open submenus or lines.
TEST_F(MenuCommands, CodesOfNoCommandChangeNothing)
{
    const std::uint16_t codes[] = {0x850a, 0x8802, 0x800a, 0x0000, 0xffff, 0xe50c,
                                   0xd802, 0xd806, 0x8101, 0x8104, 0x8b02, 0xd304};
    const auto before = image_of(state_);
    for (std::uint16_t code : codes) {
        run(code);
        EXPECT_EQ(image_of(state_), before) << std::hex << code;
        for (long n = 3; n < kWindowCount; ++n)
            EXPECT_EQ(win_open(n), 0) << std::hex << code << " opened window " << std::dec << n;
    }
    EXPECT_EQ(Quit, 0);
}

// Centre On > A Planet opens the planet window; the list of loaded objects (window 30) takes
// the action of the command chosen, centring or unloading, even when it is open for the other.
TEST_F(MenuCommands, ThePlanetWindowAndTheListsOfLoadedObjects)
{
    run(0xce01);
    EXPECT_EQ(win_open(win::planet_center), 1);
    run(0xce02);
    ASSERT_EQ(win_open(win::center_other), 1);
    EXPECT_EQ(Windows[win::center_other]->action, center_object_userproc);
    run(0xcf07);
    ASSERT_EQ(win_open(win::center_other), 1);
    EXPECT_EQ(Windows[win::center_other]->action, unload_gen_ss_object);
    run(0xce02);
    EXPECT_EQ(Windows[win::center_other]->action, center_object_userproc);
}

// The ray-traced view is for the sky off the Earth; on the Earth it only says so.  Off it, a
// frame whose maps are missing leaves the mode again.
TEST_F(MenuCommands, TheRayTracedViewIsForTheSkyOffTheEarth)
{
    const Scratch_program_folder no_maps;
    const auto before = image_of(state_);
    run(0xe206);
    EXPECT_EQ(image_of(state_), before);

    state_.view_mode = viewing::off_earth;
    run(0xe206);
    EXPECT_FALSE(flag_on(state_.flags, flag::sw_planets_pending));
    EXPECT_EQ(sw_status(-1), 2);
    sw_status(0);
}

TEST_F(MenuCommands, MenuMessagesAndFakedSelectionsRunTheSameCommands)
{
    fake_menu_selection(&state_, 0xcc02);
    EXPECT_NEAR(state_.field_of_view, 60 * M_PI / 180, 1e-9);
    Message_str message{};
    message.type = message_kind::menu;
    message.command = 0xcc04;
    process_main_menus(&state_, &message);
    EXPECT_NEAR(state_.field_of_view, 2 * M_PI / 180, 1e-9);
}

// Only the codes listed carry a command; the table the menus grey by.
TEST_F(MenuCommands, TheWiredCodesAreThoseThatRun)
{
    for (std::uint16_t code : {0x8005, 0x8305, 0xc901, 0xc909, 0xcd0f, 0xe402, 0xe50d, 0xe50f, 0x8b02, 0x800c, 0x0101,
                               0x8002, 0x820d, 0x8701, 0x8705, 0xc804, 0xc805, 0xd105, 0xd106, 0xd801, 0xde01, 0xde02,
                               0xe403, 0x8201, 0x8b01, 0x8205, 0xe101, 0xd902, 0x8001, 0x8003, 0xce01, 0xcf07, 0xcf08})
        EXPECT_TRUE(menu_command_wired(code)) << std::hex << code;
    for (std::uint16_t code : {0x850a, 0xe50c, 0xc90a, 0xcd10, 0xce03, 0xcf06, 0xd103})
        EXPECT_FALSE(menu_command_wired(code)) << std::hex << code;
}

}  // namespace

// The wheel's zoom steps: the Degrees submenu's fields, from a field on a step or between two,
// and no further than its ends.
TEST(DegreeSteps, TheFieldStepsAlongTheDegreesSubmenu)
{
    constexpr double kDeg = 1 / 57.29577951;
    struct Case {
        double from;  // degrees
        int steps;
        double to;
    };
    const Case cases[] = {
        {100, -1, 90}, {100, 1, 120},   {90, -1, 75},     {90, 1, 120},    {90, -3, 45},
        {60, 2, 90},   {0.1, -1, 0.01}, {0.01, -1, 0.01}, {180, 1, 180},   {120, 1, 180},
        {2, -1, 1},    {2, 1, 3},       {60, 0, 60},      {90.05, -1, 75}, {179.9, 1, 179.9},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(degree_step_field(c.from * kDeg, c.steps) / kDeg, c.to, 1e-9) << c.from << " by " << c.steps;
}
