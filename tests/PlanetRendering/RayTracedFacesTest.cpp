// The face each ray-traced body turns to the Sun: the Earth, the Moon, Mars and Jupiter drawn
// from a camera on the line from the body to the Sun, with a map whose colours tell the
// longitude, against the sub-solar longitude from ERFA's places and the rotation elements of
// the IAU working group typed in here.

#include "GlobeFixture.h"

#include "Astronomy/ErfaReference.h"
#include "PlanetRendering/SW_DEFS.h"
#include "PlanetRendering/SW_PLANET.h"
#include "PlanetRendering/SW_RENDER.h"
#include "PlanetRendering/SW_VIEW.h"
#include "Support/ScratchProgramFolder.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

using namespace globe_fixture;

namespace {

constexpr long Width = 49, Height = 49;  // odd: one pixel straddles the centre
constexpr int Map_columns = 512, Map_rows = 256;

// A map whose column c lies at east longitude 360 c / 512: red and blue carry the cosine and the
// sine of the longitude about the constant green, so the longitude survives any shading.
void put_longitude_map(const Scratch_program_folder& folder)
{
    std::string r(Map_columns * Map_rows, 0), g(Map_columns * Map_rows, char(128)), b(Map_columns * Map_rows, 0);
    for (int c = 0; c < Map_columns; ++c) {
        const double longitude = 2 * M_PI * c / Map_columns;
        for (int row = 0; row < Map_rows; ++row) {
            r[c + Map_columns * row] = char(std::lround(128 + 100 * std::cos(longitude)));
            b[c + Map_columns * row] = char(std::lround(128 + 100 * std::sin(longitude)));
        }
    }
    folder.put("data3/textmaps/longitude.r", r);
    folder.put("data3/textmaps/longitude.g", g);
    folder.put("data3/textmaps/longitude.b", b);
}

// The IAU rotation elements: pole (degrees, T in Julian centuries from J2000 TDB) and prime
// meridian W (degrees, d in days).
struct Rotation {
    double ra, dec, w;
};

Rotation mars_rotation(double tt)
{
    const double d = tt - ERFA_DJ00, t = d / 36525;
    return {317.68143 - 0.1061 * t, 52.88650 - 0.0609 * t, 176.630 + 350.89198226 * d};
}

// Jupiter's clouds in System II.
Rotation jupiter_rotation(double tt)
{
    const double d = tt - ERFA_DJ00, t = d / 36525;
    return {268.056595 - 0.006499 * t, 64.495303 + 0.002413 * t, 43.3 + 870.270 * d};
}

// The Moon's leading terms (the larger periodic ones, E1 to E5).
Rotation moon_rotation(double tt)
{
    const double d = tt - ERFA_DJ00, t = d / 36525;
    const double r = M_PI / 180;
    const double e1 = (125.045 - 0.0529921 * d) * r, e2 = (250.089 - 0.1059842 * d) * r,
                 e3 = (260.008 + 13.0120009 * d) * r, e4 = (176.625 + 13.3407154 * d) * r,
                 e5 = (357.529 + 0.9856003 * d) * r;
    return {269.9949 + 0.0031 * t - 3.8787 * std::sin(e1) - 0.1204 * std::sin(e2) + 0.0700 * std::sin(e3) -
                0.0172 * std::sin(e4),
            66.5392 + 0.0130 * t + 1.5419 * std::cos(e1) + 0.0239 * std::cos(e2) - 0.0278 * std::cos(e3) +
                0.0068 * std::cos(e4),
            38.3213 + 13.17635815 * d + 3.5610 * std::sin(e1) + 0.1208 * std::sin(e2) - 0.0642 * std::sin(e3) +
                0.0158 * std::sin(e4) + 0.0252 * std::sin(e5)};
}

// East longitude (degrees) under the ICRS direction v on a body of the given rotation.
double east_longitude_under(double v[3], const Rotation& rot)
{
    double m[3][3];
    eraIr(m);
    const double r = M_PI / 180;
    eraRz((90 + rot.ra) * r, m);
    eraRx((90 - rot.dec) * r, m);
    eraRz(rot.w * r, m);
    double b[3];
    eraRxp(m, v, b);
    return eraAnp(std::atan2(b[1], b[0])) / r;
}

double angle_between_deg(double a, double b)
{
    return std::abs(std::remainder(a - b, 360.0));
}

class RayTracedFaces : public GlobeFixture {
protected:
    Scratch_program_folder folder;

    void SetUp() override
    {
        GlobeFixture::SetUp();
        put_longitude_map(folder);
        sw_set_workers(1);
    }
    void TearDown() override
    {
        // The options record lives for the run in the program; a test leaves none behind.
        if (SolarOptions) {
            sw_FreeImage(SolarOptions);
            free_X(SolarOptions);
            SolarOptions = nullptr;
        }
        sw_set_workers(0);
        GlobeFixture::TearDown();
    }

    double at_date(int year, int month, int day, int hour, int minute)
    {
        sky.ut(year, month, day, hour, minute);
        return erfa_ref::tt_of(sky.jd(), 69);
    }

    // Renders body `id` alone, from `distance` radii out on its line to the Sun, and reads the
    // longitude at the centre of its disc.
    double longitude_at_centre(long id)
    {
        init_sw_render(Width, Height);
        Options* opt = SolarOptions;
        opt->bump_on = opt->cloud_on = opt->gas_on = opt->flare_on = opt->ring_shadow_on = 0;
        opt->float_planes = 0;
        init_sw_planet_locations(sky.get());
        PlanetType* body = nullptr;
        for (ObjectType* node = SolarSystem; node; node = node->next)
            if (node->id == id)
                body = node->planet;
        std::snprintf(body->surface_map, sizeof body->surface_map, ":data3:textmaps:longitude");
        for (float* range : {body->red_range, body->green_range, body->blue_range}) {
            range[0] = 0;
            range[1] = 1;
        }
        // The body's centre in the scene is where its matrix sends the origin from.
        double centre[3];
        for (int k = 0; k < 3; ++k)
            centre[k] = -(body->matrix[0][k] * body->matrix[0][3] + body->matrix[1][k] * body->matrix[1][3] +
                          body->matrix[2][k] * body->matrix[2][3]);
        const double to_sun = std::sqrt(centre[0] * centre[0] + centre[1] * centre[1] + centre[2] * centre[2]);
        for (int k = 0; k < 3; ++k) {
            opt->eye[k] = centre[k] - centre[k] / to_sun * 10 * body->radius;
            opt->look_at[k] = centre[k];
            opt->up_point[k] = opt->eye[k];
        }
        opt->up_point[2] += 50000;
        opt->half_fov_x = opt->half_fov_y = 8;
        opt->status = Sw_ready;
        sw_Render(nullptr, nullptr, opt, SolarSystem, id);
        EXPECT_EQ(opt->status, Sw_frame_done) << opt->message;
        const long at = Width / 2 + Width * (Height / 2);
        auto byte = [at](Handle h) { return double(reinterpret_cast<unsigned char*>(*h)[at]); };
        const double r = byte(opt->red_plane), g = byte(opt->green_plane), b = byte(opt->blue_plane);
        return eraAnp(std::atan2(b - g, r - g)) * Deg;
    }
    // Puts the Earth, Mars, Jupiter and the Moon at ERFA's places for TT `tt`; gives each
    // one's direction to the Sun (ICRS).
    struct Sun_directions {
        double earth[3], mars[3], jupiter[3], moon[3];
    };
    Sun_directions place_bodies(double tt)
    {
        double earth[2][3], pvb[2][3], mars[2][3], jupiter[2][3], moon[2][3];
        eraEpv00(tt, 0, earth, pvb);
        eraPlan94(tt, 0, 4, mars);
        eraPlan94(tt, 0, 5, jupiter);
        eraMoon98(tt, 0, moon);
        place(103, to_model_frame(earth[0]));
        place(104, to_model_frame(mars[0]));
        place(105, to_model_frame(jupiter[0]));
        double moon_helio[3];
        for (int k = 0; k < 3; ++k)
            moon_helio[k] = earth[0][k] + moon[0][k];
        const Vec m = to_model_frame(moon_helio);
        sky->moon_xyz_l = {std::int32_t(m.x * Units_per_au), std::int32_t(m.y * Units_per_au),
                           std::int32_t(m.z * Units_per_au)};
        Sun_directions d{};
        for (int k = 0; k < 3; ++k) {
            d.earth[k] = -earth[0][k];
            d.mars[k] = -mars[0][k];
            d.jupiter[k] = -jupiter[0][k];
            d.moon[k] = -moon_helio[k];
        }
        return d;
    }
};

}  // namespace

// Three dates years apart and at different hours: the longitude at the centre of each lit disc
// seen from the Sun's side is the body's sub-solar longitude.  The planets' records carry no
// light time here, so each turns as at the instant itself.
TEST_F(RayTracedFaces, EachBodyTurnsItsSubSolarLongitudeToTheSun)
{
    struct Date {
        int year, month, day, hour, minute;
    };
    for (const Date c : {Date{2024, 6, 20, 20, 51}, Date{2021, 11, 3, 6, 30}, Date{2019, 2, 14, 13, 0}}) {
        const double tt = at_date(c.year, c.month, c.day, c.hour, c.minute);
        Sun_directions sun = place_bodies(tt);
        // The Earth: the Sun's right ascension less the Greenwich sidereal time.
        double sun_ra = 0, sun_dec = 0;
        eraC2s(sun.earth, &sun_ra, &sun_dec);
        struct Case {
            const char* body;
            long id;
            double expected;
        };
        const Case cases[] = {
            {"Earth", 103, eraAnp(sun_ra - eraGmst06(sky.jd(), 0, tt, 0)) * Deg},
            {"Mars", 104, east_longitude_under(sun.mars, mars_rotation(tt))},
            {"Jupiter", 105, east_longitude_under(sun.jupiter, jupiter_rotation(tt))},
            {"Moon", 2, east_longitude_under(sun.moon, moon_rotation(tt))},
        };
        for (const Case& k : cases) {
            const double seen = longitude_at_centre(k.id);
            EXPECT_LT(angle_between_deg(seen, k.expected), 2.0)
                << k.body << " " << c.year << ": " << seen << " against " << k.expected;
        }
    }
}
