// The planet table over a planet list of the fixture's own (records whose heliocentric places a
// test sets, or takes from ERFA), with the global State at a date; the table is freed after
// each test.  Places for the 3-D frame: ecliptic of J2000, y axis reversed, 20-mile units.
#pragma once

#include "Astronomy/SkyState.h"
#include "Catalogues/LISTS.h"
#include "Catalogues/OrbitRecord.h"
#include "PlanetRendering/PLTRNDR1.h"
#include "SkyDisplay/GEN_3D.h"

#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace globe_fixture {

inline constexpr double Units_per_au = 4647781.5;
inline constexpr double Deg = 57.29577951308232;

struct Vec {
    double x, y, z;
};

inline double dot(Vec a, Vec b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vec unit(Vec v)
{
    const double n = std::sqrt(dot(v, v));
    return {v.x / n, v.y / n, v.z / n};
}
inline Vec minus(Vec a, Vec b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

// A J2000 equatorial vector on the ecliptic of J2000 with the y axis reversed.
inline Vec to_model_frame(const double v[3])
{
    const double eps = eraObl80(ERFA_DJ00, 0);
    const double y = std::cos(eps) * v[1] + std::sin(eps) * v[2];
    const double z = -std::sin(eps) * v[1] + std::cos(eps) * v[2];
    return {v[0], -y, z};
}

// ERFA's heliocentric place (AU) of a planet (1 Mercury .. 8 Neptune, 3 the Earth) at a TT date.
inline Vec heliocentric(int planet, double tt)
{
    double pv[2][3];
    if (planet == 3) {
        double pvb[2][3];
        eraEpv00(tt, 0, pv, pvb);
    } else {
        eraPlan94(tt, 0, planet, pv);
    }
    return to_model_frame(pv[0]);
}

}  // namespace globe_fixture

class GlobeFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        head_.id = 0;
        Vt_lists[kPlanetsSlot] = &head_;
        dNode* last = &head_;
        for (int n = 0; n < 9; ++n) {
            Orbit_str& o = planets_[n];
            o.id = std::uint16_t(101 + n);
            o.enabled = 1;
            o.kind = 1;
            o.helio_r = 1;
            o.prev = last;
            last->next = &o;
            last = &o;
        }
        sky.at(0, 0).ut(2000, 1, 1, 12);
        init_ecliptic_rotation();
        init_3d_planets(sky.get());
        // The projection a pass sets up before it projects, kept from this test's sky and not
        // from an earlier test's.
        off_earth_screen_coords2(sky.get(), 0, 0, 0, nullptr, nullptr, Oe2_setup, nullptr);
    }

    void TearDown() override
    {
        free_3d_planets();
        Vt_lists[kPlanetsSlot] = nullptr;
    }

    Orbit_str& planet(int id) { return planets_[id - 101]; }

    // Puts a planet's record at a heliocentric place in the model frame (AU).
    void place(int id, globe_fixture::Vec p)
    {
        Orbit_str& o = planet(id);
        o.helio_r = std::sqrt(globe_fixture::dot(p, p));
        o.helio_l = std::atan2(-p.y, p.x);
        o.helio_b = std::asin(p.z / o.helio_r);
    }

    // The viewer at a heliocentric place (AU, model frame) looking at a place.
    void view_from(globe_fixture::Vec viewer, globe_fixture::Vec target, double field_deg, int width, int height)
    {
        sky->view_mode = viewing::off_earth;
        sky->vp_r = std::sqrt(globe_fixture::dot(viewer, viewer));
        sky->vp_l = std::atan2(-viewer.y, viewer.x);
        sky->vp_b = std::asin(viewer.z / sky->vp_r);
        // The direction to the target on the equator of J2000 (the view's own obliquity).
        const globe_fixture::Vec d = globe_fixture::unit(globe_fixture::minus(target, viewer));
        const double eps = 0.4091386;
        const double ye = -d.y;
        const double y = std::cos(eps) * ye - std::sin(eps) * d.z;
        const double z = std::sin(eps) * ye + std::cos(eps) * d.z;
        sky->center_ra = std::atan2(y, d.x);
        sky->center_dec = std::asin(z);
        sky->field_of_view = field_deg / globe_fixture::Deg;
        sky->fov_tan2 = 2 * std::tan(sky->field_of_view / 2);
        sky->display.win_width = std::int16_t(width);
        sky->display.win_height = std::int16_t(height);
        sky->display.aspect_ratio = 1.0;
        initviewpoint(sky.get(), Viewp);
    }

    SkyState sky;

private:
    dNode head_{};
    std::array<Orbit_str, 9> planets_{};
};
