// The solar-system update over the planet, comet and spacecraft lists, the viewpoint following
// the Earth, and the eclipse test at Dallas on 2024 April 8.
#include "Astronomy/SolarSystem.h"

#include "Astronomy/CatalogPrecession.h"
#include "Astronomy/Frames.h"
#include "Astronomy/Orbits.h"
#include "Astronomy/Projection.h"
#include "Catalogues/FIO_STARS.h"
#include "Catalogues/INIT.h"
#include "ErfaReference.h"
#include "PlanetLists.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr double Arcmin = ERFA_DD2R / 60;
constexpr Flag_bit Eclipse_view{2, 0x0100};

}  // namespace

// A comet list (slot 19) with one asteroid and a spacecraft list (slot 28) with one craft of
// two segments, beside the planets.
class SolarSystem : public PlanetLists {
protected:
    void SetUp() override
    {
        PlanetLists::SetUp();
        gen_head_.next = &asteroid_;
        asteroid_.prev = &gen_head_;
        asteroid_.kind = Asteroid_orbit;
        asteroid_.enabled = 1;
        asteroid_.axis = 2.0;
        asteroid_.period = std::pow(2.0, 1.5);
        asteroid_.epoch_year = 2024.0;
        Vt_lists[kGenObjectsSlot] = &gen_head_;

        header_.first_jd = -1;
        header_.next = &segment_;
        segment_.kind = Spacecraft_segment;
        segment_.enabled = 1;
        segment_.peri_dist = 1.1;
        segment_.first_jd = 2460400;
        segment_.last_jd = 2460420;
        segment_.peri_time = 246040000;
        craft_.data = &header_;
        craft_.prev = Vt_lists[kSpacecraftSlot];
        Vt_lists[kSpacecraftSlot]->next = &craft_;
        sky.at(32.7767, -96.797, 5);
    }

    void TearDown() override
    {
        Vt_lists[kGenObjectsSlot] = nullptr;
        Vt_lists[kSpacecraftSlot]->next = nullptr;
        PlanetLists::TearDown();
    }

    dNode gen_head_{};
    Orbit_str asteroid_{};
    dNode craft_{};
    Orbit_str header_{};
    Orbit_str segment_{};
};

// Every list is brought to the date: the planets (Mars against ERFA), the asteroid on its
// circle, the craft on its segment, the Sun and the Moon; the viewpoint follows the Earth.
TEST_F(SolarSystem, UpdateBringsEveryBodyToTheDate)
{
    sky.ut(2024, 4, 8, 18, 42);
    update_ss_objects(sky.get(), viewing::on_earth);

    const Orbit_str* mars = planet(104);
    EXPECT_LT(erfa_ref::separation(erfa_ref::planet(sky.jd(), 4), mars->ra, mars->dec), 15 * Arcmin);
    EXPECT_GT(mars->distance, 1.0);
    EXPECT_LT(erfa_ref::separation(erfa_ref::sun(sky.jd()), sky->sun_ra, sky->sun_dec), 3 * Arcmin);
    const erfa_ref::Place moon = erfa_ref::topocentric_moon(sky.jd(), 32.7767 * ERFA_DD2R, -96.797 * ERFA_DD2R, 0);
    EXPECT_LT(erfa_ref::separation(moon, sky->moon_ra, sky->moon_dec), 4 * Arcmin);

    const Orbit_str* earth = planet(Earth_id);
    EXPECT_EQ(sky->vp_l, earth->helio_l);
    EXPECT_EQ(sky->vp_b, earth->helio_b);
    EXPECT_EQ(sky->vp_r, earth->helio_r);

    // 2024 January 0.0 to April 8 18:42 is 99.779 days of a 2.83-year period.
    EXPECT_NEAR(asteroid_.helio_l, 99.7792 * 0.017202791 / std::pow(2.0, 1.5), 1e-5);
    EXPECT_NEAR(asteroid_.helio_r, 2.0, 1e-12);
    const double dx = 2 * std::cos(asteroid_.helio_l) - earth->helio_r * std::cos(earth->helio_l);
    const double dy = 2 * std::sin(asteroid_.helio_l) - earth->helio_r * std::sin(earth->helio_l);
    EXPECT_NEAR(asteroid_.distance, std::hypot(dx, dy), 1e-5);
    EXPECT_NEAR(asteroid_.light_time, asteroid_.distance * 0.1386, 1e-12);

    EXPECT_NEAR(segment_.helio_r, 1.1, 1e-12);
    EXPECT_GT(segment_.distance, 0);
}

// A craft whose segments do not cover the day keeps its place; a hidden body is computed only
// while the viewpoint is attached, and then not by the heliocentric driver.
TEST_F(SolarSystem, OnlyEnabledOrAttachedBodiesWithAValidSegmentMove)
{
    sky.ut(2024, 6, 1);
    segment_.helio_r = 7;
    asteroid_.enabled = 0;
    asteroid_.helio_r = 9;
    update_ss_objects(sky.get(), viewing::on_earth);
    EXPECT_EQ(segment_.helio_r, 7);
    EXPECT_EQ(asteroid_.helio_r, 9);

    calc_all_hcoords(sky.get(), kGenObjectsSlot, 1);
    EXPECT_EQ(asteroid_.helio_r, 9);
    set_flag(sky->flags, flag::vp_attached);
    calc_all_hcoords(sky.get(), kGenObjectsSlot, 1);
    EXPECT_EQ(asteroid_.helio_r, 9);
    calc_all_ss_locations(sky.get(), kGenObjectsSlot, 1, viewing::on_earth);
    EXPECT_NEAR(asteroid_.helio_r, 2.0, 1e-12);
}

// Off the Earth the viewpoint stays and the eclipse view bit is not touched; on the Earth the
// bit goes when the Moon's picture is on and there is no total eclipse.
TEST_F(SolarSystem, ViewpointAndEclipseViewOnAndOffTheEarth)
{
    sky.ut(2024, 6, 1);
    set_flag(sky->flags, flag::moon_image);
    set_flag(sky->flags, Eclipse_view);
    sky->view_mode = viewing::off_earth;
    sky->vp_l = 1;
    sky->vp_b = 0.5;
    sky->vp_r = 30;
    update_ss_objects(sky.get(), viewing::off_earth);
    EXPECT_EQ(sky->vp_r, 30);
    EXPECT_TRUE(flag_on(sky->flags, Eclipse_view));

    sky->view_mode = viewing::on_earth;
    update_ss_objects(sky.get(), viewing::on_earth);
    EXPECT_EQ(sky->vp_r, planet(Earth_id)->helio_r);
    EXPECT_FALSE(flag_on(sky->flags, Eclipse_view));
}

// consistify_state on the Earth copies the Earth's heliocentric place into the viewpoint.
TEST_F(SolarSystem, ConsistentStateOnTheEarthHasTheViewpointAtTheEarth)
{
    Orbit_str* earth = planet(Earth_id);
    earth->helio_l = 2.5;
    earth->helio_b = 0.0001;
    earth->helio_r = 1.0123;
    consistify_state(sky.get());
    EXPECT_EQ(sky->vp_l, 2.5);
    EXPECT_EQ(sky->vp_b, 0.0001);
    EXPECT_EQ(sky->vp_r, 1.0123);
    sky->view_mode = viewing::off_earth;
    earth->helio_r = 2;
    consistify_state(sky.get());
    EXPECT_EQ(sky->vp_r, 1.0123);
}

// Dallas, 2024 April 8: total at 18:42 UT, partial at 18:34 UT (totality began at 18:40:43; the
// test's 1.8' limit on the centres and the Moon theory's 1' let it begin a few minutes early),
// nothing a month later at the next new Moon nor at the full Moon between.
TEST(Eclipse, TotalAndPartialAtDallas)
{
    SkyState sky;
    sky.at(32.7767, -96.797, 5);
    struct Case {
        int month, day, hour, minute;
        std::int32_t expected;
    };
    for (const Case c : {Case{4, 8, 18, 42, 1}, Case{4, 8, 18, 34, -1}, Case{4, 23, 23, 49, 0}, Case{5, 8, 3, 22, 0}}) {
        sky.ut(2024, c.month, c.day, c.hour, c.minute);
        update_ss_objects(sky.get(), viewing::on_earth);
        EXPECT_EQ(hey_we_got_totality_dude(sky.get()), c.expected) << c.month << "-" << c.day << " " << c.hour;
    }
}

TEST(Eclipse, SeparationAndPhaseLimits)
{
    SkyState sky;
    struct Case {
        double phase, sun_ra, moon_ra, d_dec;
        std::int32_t expected;
    };
    const double turn = 2 * ERFA_DPI;
    for (const Case c :
         {Case{0.0, 1.0, 1.0005, 0.0005, -1}, Case{0.97, 1.0, 1.0002, 0.0002, 1}, Case{0.5, 1.0, 1.0, 0, 0},
          Case{0.06, 1.0, 1.0, 0, 0}, Case{0.01, 0.0001, turn - 0.0002, 0.0001, 1}, Case{0.01, 1.0, 1.01, 0, 0}}) {
        sky->moon_phase = c.phase;
        sky->sun_ra = c.sun_ra;
        sky->moon_ra = c.moon_ra;
        sky->sun_dec = 0.1;
        sky->moon_dec = 0.1 + c.d_dec;
        EXPECT_EQ(hey_we_got_totality_dude(sky.get()), c.expected) << c.phase << " " << c.moon_ra;
    }
}

// Right after a jump of the date the inner planets' distances use the Earth of the new date, and
// so does the Sun's size: against ERFA's geometric distance (with the previous date's Earth,
// Mercury came out 32 % and Venus 63 % off after this jump).
TEST_F(SolarSystem, DistancesRightAfterAJumpUseTheNewEarth)
{
    sky.at(0, 0).ut(2024, 1, 1);
    update_ss_objects(sky.get(), viewing::on_earth);
    sky.ut(2024, 7, 15);
    update_ss_objects(sky.get(), viewing::on_earth);
    double pvh[2][3], pvb[2][3];
    erfa_ref::earth(sky.jd(), pvh, pvb);
    for (const auto& [id, tolerance] : {std::pair{101, 0.01}, std::pair{102, 0.02}}) {
        double pv[2][3], v[3];
        eraPlan94(sky.jd(), 0, id - 100, pv);
        eraPvmpv(pv, pvh, pv);
        eraCp(pv[0], v);
        const double reference = eraPm(v);
        EXPECT_NEAR(planet(id)->distance / reference, 1, tolerance) << id;
    }
    EXPECT_NEAR(sky->sun_size, 0.533128 * ERFA_DD2R / eraPm(pvh[0]), 0.003 * sky->sun_size);
}

// Venus occulted Regulus on 1959 July 7 about 14:30 UT.  The sky redraw's precession brings the
// catalogue star (held at its equinox of 2001.0) to the date of the planets, so both are drawn on
// the same pixel of a 30-degree view 800 pixels wide (2.3' a pixel); left at the catalogue's
// equinox the star would lie 15 pixels away.
TEST_F(PlanetLists, VenusOnRegulusIn1959IsDrawnOnTheSamePixel)
{
    // Regulus at J2000, turned to the catalogue's equinox with ERFA's IAU 1976 precession.
    double regulus[3], at_equinox[3], to_equinox[3][3];
    eraS2c((10 + 8 / 60.0 + 22.31 / 3600) * 15 * ERFA_DD2R, (11 + 58 / 60.0 + 1.9 / 3600) * ERFA_DD2R, regulus);
    eraPmat76(Catalogue_equinox_jd100 / 100.0, 0, to_equinox);
    eraRxp(to_equinox, regulus, at_equinox);
    Ic_star_str star{};
    star.x = std::int16_t(std::lround(at_equinox[0] * Sphere_radius));
    star.y = std::int16_t(std::lround(at_equinox[1] * Sphere_radius));
    star.z = std::int16_t(std::lround(at_equinox[2] * Sphere_radius));
    Ic_cell_str cell{1, 0, &star};
    std::vector<Ic_cell_str*> cells(kStarCells, nullptr);
    cells[0] = &cell;
    Ic_stars = cells.data();
    dNode star_head{};
    Vt_lists[kStarsSlot] = &star_head;
    const Ic_star_str at_catalogue_equinox = star;

    sky.at(0, 0).ut(1959, 7, 7, 14, 30);
    update_ss_objects(sky.get(), viewing::on_earth);
    ASSERT_EQ(catalogues_out_of_date(sky.get()), 1);
    precess_stuff(sky.get(), 1);

    State_str& s = *sky.get();
    Display_str& d = s.display;
    d.aspect_ratio = 1.0;
    d.win_width = 800;
    d.win_height = 600;
    d.center_x = Xoff = 400;
    d.center_y = Yoff = 300;
    s.field_of_view = 30 * ERFA_DD2R;
    d.scale_y = d.scale_x = (2 * std::trunc(Sphere_radius * std::sin(s.field_of_view / 2)) + 1) / d.win_width;
    Ie2_Y = Sef = 0;
    d.z_offset = 0;
    Initextents[11] = 0;
    rect_to_sphere(star.x, star.y, star.z, &s.center_ra, &s.center_dec);
    set_turbo_vars(&s, &s.turbo);
    set_flag(s.flags, flag::narrow_field);
    const Orbit_str* venus = planet(102);
    std::int32_t venus_x = 0, venus_y = 0, star_x = 0, star_y = 0, old_x = 0, old_y = 0;
    ASSERT_EQ(get_screen_coords(&s, venus->ra, venus->dec, &venus_x, &venus_y), 1);
    get_screen_coords_from_rect(&s, star.x, star.y, star.z, &star_x, &star_y);
    get_screen_coords_from_rect(&s, at_catalogue_equinox.x, at_catalogue_equinox.y, at_catalogue_equinox.z, &old_x,
                                &old_y);
    EXPECT_LE(std::abs(venus_x - star_x), 1);
    EXPECT_LE(std::abs(venus_y - star_y), 1);
    EXPECT_GT(std::hypot(double(old_x - star_x), double(old_y - star_y)), 10);

    Vt_lists[kStarsSlot] = nullptr;
    Ic_stars = nullptr;
    Ic_prec = nullptr;
    Epochs.fill(Catalogue_equinox_jd100);
}
