// The Sun's disc, the Moon's phase and the Earth's shadow on a headless 600 x 400 sky window:
// the Sun and the Moon as large as they are seen in the field (held at the size of a 30-degree
// field beyond it), the Moon's lit part on the side and of the width its phase gives, and the
// Earth's shadow of the lunar eclipse of 2022 November 8 where ERFA puts the point opposite the
// Sun at the Moon's distance, with the Moon inside the umbra.
#include "SkyFixture.h"

#include "Astronomy/Angles.h"
#include "Astronomy/DateFixture.h"
#include "Astronomy/ErfaReference.h"
#include "Astronomy/SunMoon.h"
#include "SkyDisplay/CatalogueLayers.h"
#include "SkyDisplay/MoonPhase.h"
#include "SkyDisplay/SKYRENDE_SUN.h"

#include <cstdlib>

namespace {

constexpr double kMoonMeanDistanceAu = 384401.0 / 149597870.0;

class SunMoonShadow : public SkyWindow {
protected:
    void SetUp() override
    {
        SkyWindow::SetUp();
        clear_flag(state_.flags, flag::stars);
        ASSERT_EQ(refresh_display(&state_), 1);
        clear_back_buffer();
    }

    static void clear_back_buffer(RGBColor colour = RGBColor{0, 0, 0}) { clear_windowX(2, &colour, nullptr); }

    static long preference_index(int k) { return GetNearestPaletteIndex(&gThePreferences.colors[size_t(k)]); }

    void use_big_sun_moon(bool big)
    {
        if (big)
            set_flag(state_.flags, flag::big_sun_moon);
        else
            clear_flag(state_.flags, flag::big_sun_moon);
    }

    // The first and last lit pixel of row y, or -1, -1.
    static std::pair<long, long> lit_span(long y, long window = 2)
    {
        long first = -1, last = -1;
        for (long x = 0; x < kWidth; ++x) {
            if (read_pixelX(window, x, y) == 0)
                continue;
            if (first < 0)
                first = x;
            last = x;
        }
        return {first, last};
    }
};

TEST_F(SunMoonShadow, TheSunIsAsLargeAsItIsSeenUpToA30DegreeField)
{
    struct {
        double field_deg;
        bool big;
        double sized_as_deg;
    } cases[] = {{10, false, 10}, {30, false, 30}, {90, false, 30}, {90, true, 15}, {5, true, 15}};
    for (const auto& c : cases) {
        clear_back_buffer();
        state_.field_of_view = deg(c.field_deg);
        use_big_sun_moon(c.big);
        draw_algo_sun(&state_, 2, 300, 200, 0);
        // The Sun is about 0.533 degrees across.
        const double radius = 0.5 * 0.533 * kWidth / c.sized_as_deg;
        EXPECT_NEAR(state_.sun_drawn, radius, 1) << c.field_deg << (c.big ? " big" : "");
        EXPECT_EQ(Misc[2], 2 * state_.sun_drawn);
        const auto [first, last] = lit_span(200);
        EXPECT_EQ(first, 300 - state_.sun_drawn) << c.field_deg;
        EXPECT_EQ(last, 300 + state_.sun_drawn - 1) << c.field_deg;
        EXPECT_EQ(pixel(300, 200), preference_index(2));
    }
}

TEST_F(SunMoonShadow, ASunOffTheScreenIsNotDrawnAndOneAtMinus100IsOnlySized)
{
    Misc[2] = -5;
    state_.sun_drawn = -5;
    draw_algo_sun(&state_, 2, -1000, 200, 0);
    EXPECT_EQ(Misc[2], -5);
    EXPECT_EQ(state_.sun_drawn, -5);
    draw_algo_sun(&state_, 2, -100, 200, 0);
    EXPECT_GT(Misc[2], 0);
    EXPECT_EQ(Misc[2], 2 * state_.sun_drawn);
    EXPECT_EQ(lit_count(), 0);
}

TEST_F(SunMoonShadow, TheMoonIsAsLargeAsItIsSeenUpToA30DegreeField)
{
    struct {
        double field_deg;
        bool big;
        double sized_as_deg;
    } cases[] = {{10, false, 10}, {30, false, 30}, {90, false, 30}, {90, true, 15}};
    for (const auto& c : cases) {
        clear_back_buffer();
        state_.field_of_view = deg(c.field_deg);
        use_big_sun_moon(c.big);
        draw_algo_moonX(&state_, 2, 300, 200, 0.5, kMoonMeanDistanceAu, 2, 0);
        // At its mean distance the Moon is 0.5181 degrees across.
        const double radius = 0.5 * 0.5181 * kWidth / c.sized_as_deg;
        EXPECT_NEAR(Misc[5], 2 * radius, 2) << c.field_deg << (c.big ? " big" : "");
        const auto [first, last] = lit_span(200);
        EXPECT_NEAR(last - first + 1, Misc[5], 1) << c.field_deg;
    }
    // A distance of 0 draws the Moon one radian across; flag bit 0 forces a radius of 5.
    state_.field_of_view = deg(30);
    clear_flag(state_.flags, flag::big_sun_moon);
    draw_algo_moonX(&state_, 2, 300, 200, 0.5, 0, 2, 0);
    EXPECT_EQ(Misc[5], 2 * long(1.0 * kWidth / deg(30) * 0.5));
    draw_algo_moonX(&state_, 2, 300, 200, 0.5, 0, 3, 0);
    EXPECT_EQ(Misc[5], 10);
}

TEST_F(SunMoonShadow, TheMoonIsLitOnTheSideAndOverTheWidthItsPhaseGives)
{
    constexpr long r = 50;
    const long lit = preference_index(1), dark = preference_index(26);
    state_.moon_phase = 0.5;  // no solar eclipse: the outline is drawn
    struct {
        double phase;
        bool right;  // the lit side: a waxing Moon is lit on the right
    } cases[] = {{0.1, true},   {0.2, true},  {0.3, true},  {0.45, true},
                 {0.55, false}, {0.7, false}, {0.8, false}, {0.9, false}};
    for (const auto& c : cases) {
        clear_back_buffer();
        draw_algo_moonX(&state_, 2, 300, 200, c.phase, kMoonMeanDistanceAu, 2, r);
        // The illuminated fraction of the disc at the elongation of the phase.
        const double width = r * (1 - std::cos(2 * M_PI * c.phase));
        long lit_pixels = 0;
        for (long x = 300 - r; x < 300 + r; ++x)
            lit_pixels += pixel(x, 200) == lit;
        // The outline adds a pixel on the dark side.
        EXPECT_NEAR(lit_pixels - 1, width, 3) << c.phase;
        const long edge = c.right ? 300 + r - 3 : 300 - r + 3;
        EXPECT_EQ(pixel(edge, 200), lit) << c.phase;
        EXPECT_EQ(pixel(2 * 300 - edge, 200), dark) << c.phase;
    }
    for (const auto& [phase, inner] : {std::pair{0.5, lit}, {0.02, dark}, {0.01, dark}, {0.99, dark}}) {
        clear_back_buffer();
        draw_algo_moonX(&state_, 2, 300, 200, phase, kMoonMeanDistanceAu, 2, r);
        for (long x : {260L, 300L, 340L})
            EXPECT_EQ(pixel(x, 200), inner) << phase << " at " << x;
        EXPECT_EQ(pixel(300 + r - 1, 200), lit) << "the outline, at " << phase;
    }
}

TEST_F(SunMoonShadow, DuringATotalSolarEclipseTheMoonHasNoOutline)
{
    constexpr long r = 30;
    state_.moon_phase = 0.0;
    state_.sun_ra = state_.moon_ra = 1.0;
    state_.sun_dec = state_.moon_dec = 0.2;
    for (double moon_dec : {0.2, 0.25}) {
        clear_back_buffer();
        state_.moon_dec = moon_dec;
        draw_algo_moonX(&state_, 2, 300, 200, 0.0, kMoonMeanDistanceAu, 2, r);
        EXPECT_EQ(pixel(300 + r - 1, 200) == preference_index(1), moon_dec != 0.2) << moon_dec;
    }
}

TEST_F(SunMoonShadow, TheRedrawDrawsTheSunAndTheMoonEachUnderItsPictureFlag)
{
    state_.sun_ra = deg(-10);
    state_.moon_ra = deg(10);
    state_.moon_dist = kMoonMeanDistanceAu;
    state_.moon_phase = 0.5;
    set_flag(state_.flags, flag::planets);
    for (const auto& [sun, moon] : {std::pair{true, true}, {true, false}, {false, true}}) {
        if (sun)
            set_flag(state_.flags, flag::sun_image);
        else
            clear_flag(state_.flags, flag::sun_image);
        if (moon)
            set_flag(state_.flags, flag::moon_image);
        else
            clear_flag(state_.flags, flag::moon_image);
        ASSERT_EQ(refresh_display(&state_), 1);
        std::int32_t sx = 0, sy = 0, mx = 0, my = 0;
        get_screen_coords(&state_, state_.sun_ra, 0, &sx, &sy);
        get_screen_coords(&state_, state_.moon_ra, 0, &mx, &my);
        EXPECT_EQ(Misc[0], sx);
        EXPECT_EQ(Misc[3], mx);
        EXPECT_EQ(read_pixelX(1, sx, sy) == GetNearestPaletteIndex(&gThePreferences.colors[2]), sun) << sun;
        EXPECT_EQ(read_pixelX(1, mx, my) == GetNearestPaletteIndex(&gThePreferences.colors[1]), moon) << moon;
    }
}

// The total lunar eclipse of 2022 November 8, greatest at 10:59 UT, seen from 40 degrees north
// and 100 degrees west.
class LunarEclipse : public SunMoonShadow {
protected:
    void SetUp() override
    {
        SunMoonShadow::SetUp();
        observe_from(40, -100, make_date(2022, 11, 8, 10, 59));
        calc_sun_pos(&state_, &state_.sun_ra, &state_.sun_dec, &state_.sun_size, viewing::on_earth);
        calc_moon_pos_jm(&state_, &state_.gmt_date, &state_.moon_ra, &state_.moon_dec, &state_.moon_phase);
        state_.center_ra = eraAnp(state_.sun_ra + M_PI);
        state_.center_dec = -state_.sun_dec;
        state_.field_of_view = deg(10);
        jd_ = erfa_ref::Day_number_jd + state_.gmt_date.day_number;
    }

    // ERFA's point opposite the Sun at the Moon's distance, seen from the observer.
    erfa_ref::Place shadow_axis() const
    {
        const erfa_ref::Place sun = erfa_ref::sun(jd_);
        double moon[3], o[3], axis[3];
        erfa_ref::moon_vector(jd_, moon);
        erfa_ref::observer(jd_, deg(40), deg(-100), 0, o);
        eraS2p(eraAnp(sun.ra + M_PI), -sun.dec, eraPm(moon), axis);
        for (int k = 0; k < 3; ++k)
            axis[k] -= o[k];
        return erfa_ref::place_of(axis);
    }

    // The box of the pixels of the shadow's colour.
    struct Box {
        long left = kWidth, top = kHeight, right = -1, bottom = -1;
    };
    template <typename Is_shadow>
    static Box shadow_box(Is_shadow is_shadow)
    {
        Box b;
        for (long y = 0; y < kHeight; ++y)
            for (long x = 0; x < kWidth; ++x)
                if (is_shadow(x, y)) {
                    b.left = std::min(b.left, x);
                    b.right = std::max(b.right, x);
                    b.top = std::min(b.top, y);
                    b.bottom = std::max(b.bottom, y);
                }
        return b;
    }

    // Black on a white picture (palette index 0 reads back as black and white alike).
    static bool black_at(long x, long y)
    {
        set_dsurfX(2);
        RGBColor c{};
        GetCPixel(short(x), short(y), &c);
        return c.red < 0x8000 && c.green < 0x8000 && c.blue < 0x8000;
    }

    double jd_ = 0;
};

TEST_F(LunarEclipse, TheShadowLiesOppositeTheSunAtTheMoonsDistanceWithTheMoonInsideTheUmbra)
{
    set_flag(state_.flags, flag::earth_shadow);
    ASSERT_EQ(refresh_display(&state_), 1);
    const long colour = preference_index(82);
    const Box box = shadow_box([&](long x, long y) { return read_pixelX(1, x, y) == colour; });
    ASSERT_GE(box.right, 0);
    const double cx = 0.5 * (box.left + box.right), cy = 0.5 * (box.top + box.bottom);
    double ex = 0, ey = 0;
    const erfa_ref::Place axis = shadow_axis();
    expected_pixel(axis.ra, axis.dec, &ex, &ey);
    // 3 pixels are 3 arc minutes: the Sun's and the Moon's theories and the integer projection.
    EXPECT_NEAR(cx, ex, 3);
    EXPECT_NEAR(cy, ey, 3);

    const double px_per_deg = kWidth / 10.0;
    const double penumbra_deg = 0.5 * (box.right - box.left) / px_per_deg;
    EXPECT_GT(penumbra_deg, 1.1);
    EXPECT_LT(penumbra_deg, 1.35);
    // The umbra: the inner circle along the row through the centre.
    long inner = -1;
    for (long x = std::lround(cx) + 2; x < box.right - 1 && inner < 0; ++x)
        if (read_pixelX(1, x, std::lround(cy)) == colour)
            inner = x;
    ASSERT_GT(inner, 0);
    const double umbra_deg = (inner - cx) / px_per_deg;
    EXPECT_GT(umbra_deg, 0.6);
    EXPECT_LT(umbra_deg, 0.8);

    double mx = 0, my = 0;
    const erfa_ref::Place moon = erfa_ref::topocentric_moon(jd_, deg(40), deg(-100), 0);
    expected_pixel(moon.ra, moon.dec, &mx, &my);
    const double moon_radius_px = 0.5 * 0.5181 * px_per_deg * kMoonMeanDistanceAu / moon.dist_au;
    EXPECT_LT(std::hypot(mx - cx, my - cy) + moon_radius_px, inner - cx) << "the Moon wholly in the umbra";
}

TEST_F(LunarEclipse, AShadowIsErasedWhereItWasDrawnAndOnlyWhenOneWasDrawn)
{
    ASSERT_EQ(refresh_display(&state_), 1);
    clear_back_buffer();
    const long colour = preference_index(82);
    draw_earths_shadow(&state_, 2, 67, 1);
    ASSERT_GE(shadow_box([&](long x, long y) { return pixel(x, y) == colour; }).right, 0);
    draw_earths_shadow(&state_, 2, 67, 2);
    EXPECT_EQ(lit_count(), 0);

    // Looking at the Sun the shadow's centre lies behind the viewer: nothing is drawn, and the
    // erasure then leaves the picture alone.
    state_.center_ra = state_.sun_ra;
    state_.center_dec = state_.sun_dec;
    ASSERT_EQ(refresh_display(&state_), 1);
    const RGBColor white{0xFFFF, 0xFFFF, 0xFFFF};
    clear_back_buffer(white);
    draw_earths_shadow(&state_, 2, 67, 1);
    draw_earths_shadow(&state_, 2, 67, 2);
    EXPECT_EQ(shadow_box(black_at).right, -1);
}

TEST_F(LunarEclipse, AShadowOfTheSkysColourIsStippledDarkerTowardItsCentre)
{
    gThePreferences.colors[82] = gThePreferences.colors[0];
    ASSERT_EQ(refresh_display(&state_), 1);
    const RGBColor white{0xFFFF, 0xFFFF, 0xFFFF};
    clear_back_buffer(white);
    draw_earths_shadow(&state_, 2, 67, 1);
    gThePreferences = DefaultPreferences();
    const Box box = shadow_box(black_at);
    ASSERT_GE(box.right, 0);
    const double cx = 0.5 * (box.left + box.right), cy = 0.5 * (box.top + box.bottom);
    const double rp = 0.5 * (box.right - box.left);
    // The share of darkened pixels in rings from the centre outward.
    auto share = [&](double from, double to) {
        long dark = 0, all = 0;
        for (long y = box.top; y <= box.bottom; ++y)
            for (long x = box.left; x <= box.right; ++x) {
                const double d = std::hypot(x - cx, y - cy);
                if (d < from * rp || d >= to * rp)
                    continue;
                ++all;
                dark += black_at(x, y);
            }
        return all ? double(dark) / all : 0.0;
    };
    const double centre = share(0.05, 0.5), middle = share(0.75, 0.85), edge = share(0.92, 1.0);
    EXPECT_GT(centre, middle);
    EXPECT_GT(middle, edge);
    EXPECT_GT(centre, 3 * edge);
    EXPECT_GT(edge, 0.0);
    EXPECT_EQ(share(1.05, 1.4), 0.0);
}

}  // namespace
