// The off-Earth overlay on a headless 600 x 400 sky window: from 10 AU above the ecliptic pole
// the Earth's orbit is the circle the perspective gives around the Sun, a spacecraft's path is
// left open where an ellipse is closed, the AU grid spans ten steps a side at the step chosen,
// the drop lines stand upright when the ecliptic is seen edge-on; and the traces of elliptic,
// parabolic and hyperbolic objects against the two-body motion solved here.
#include "SkyFixture.h"

#include "Astronomy/OffEarthGeometry.h"
#include "Astronomy/Orbits.h"
#include "Catalogues/FIO_ORBITS.h"
#include "SkyDisplay/GeneralObjects.h"
#include "SkyDisplay/OffEarthProjection.h"

#include <erfa.h>
#include <erfam.h>

#include <cstring>

namespace {

constexpr double kAu = 4647781.5;         // position units to the AU
constexpr double kGauss = 0.01720209895;  // k, AU^1.5 per day

long shown(long palette_index)
{
    return GetNearestPaletteIndex(ResolveSysColor(short(palette_index)));
}

// A trace node of the test's own with its buffer.
struct Test_trace {
    dNode node{};
    Orbit_trace_str trace{};
};

// `count` points round a circle of `radius_au` about the Sun, tilted `tilt_deg` about the x axis.
void circle(Test_trace& t, double radius_au, double tilt_deg, int count, std::int16_t kind)
{
    t.node.data = &t.trace;
    t.trace.shown = 1;
    t.trace.kind = kind;
    t.trace.count = std::int16_t(count);
    for (int k = 0; k < count; ++k) {
        const double a = 2 * M_PI * k / count;
        const double y = radius_au * std::sin(a);
        t.trace.x[k] = std::int32_t(radius_au * std::cos(a) * kAu);
        t.trace.y[k] = std::int32_t(y * std::cos(deg(tilt_deg)) * kAu);
        t.trace.z[k] = std::int32_t(y * std::sin(deg(tilt_deg)) * kAu);
    }
}

class OffEarthView : public SkyWindow {
protected:
    void SetUp() override
    {
        SkyWindow::SetUp();
        clear_flag(state_.flags, flag::stars);
        state_.view_mode = viewing::off_earth;
        // The Earth's orbit is the planet list's head; the other lists have their placeholders.
        earth_.node.id = 103;
        std::strcpy(earth_.node.name, "earth.orb");
        circle(earth_, 1.0, 0, kTracePoints, 1);
        Vt_lists[kPlanetTracesSlot] = &earth_.node;
        objects_.data = &objects_placeholder_;
        own_slot(kGenTracesSlot, &objects_);
        own_slot(kSpacecraftTracesSlot, &craft_);
        set_flag(state_.flags, flag::orbits);
    }

    // The viewpoint at ecliptic longitude and latitude (degrees) and distance (AU), looking at
    // the Sun with the field given.
    void look_from(double l_deg, double b_deg, double r_au, double field_deg)
    {
        state_.vp_l = deg(l_deg);
        state_.vp_b = deg(b_deg);
        state_.vp_r = r_au;
        state_.field_of_view = deg(field_deg);
        state_.fov_tan2 = 2 * std::tan(state_.field_of_view / 2);
        get_oev_lookangle(&state_, 0, 0, 0, &state_.center_ra, &state_.center_dec);
    }

    // Pixels of the perspective per unit of a direction's offset from the line of sight.
    double pixels_per_unit_offset() const { return kWidth / state_.fov_tan2; }

    static std::vector<std::pair<long, long>> pixels_of(long colour)
    {
        std::vector<std::pair<long, long>> found;
        for (long v = 0; v < kHeight; ++v)
            for (long u = 0; u < kWidth; ++u)
                if (pixel(u, v) == colour)
                    found.emplace_back(u, v);
        return found;
    }

    static double farthest_from_centre(const std::vector<std::pair<long, long>>& found)
    {
        double far = 0;
        for (auto [u, v] : found)
            far = std::max(far, std::hypot(u - kWidth / 2.0, v - kHeight / 2.0));
        return far;
    }

    Test_trace earth_;
    dNode objects_{}, craft_{};
    Orbit_trace_str objects_placeholder_{};
};

TEST_F(OffEarthView, FromAboveThePoleTheEarthsOrbitIsACircleAboutTheSun)
{
    look_from(0, 90, 10, 30);
    set_flag(state_.flags, flag::sun_image);
    ASSERT_EQ(refresh_display(&state_), 1);

    // A point 1 AU from the Sun seen from 10 AU straight above it: its direction is 1/sqrt(101)
    // off the line of sight.
    const double radius = pixels_per_unit_offset() / std::sqrt(101.0);
    const auto orbit = pixels_of(shown(12));
    ASSERT_GT(orbit.size(), 500u);
    // Within the pixel the projection truncates to and the pixel of the line drawn.
    double sum_x = 0, sum_y = 0, sum_r = 0;
    std::array<bool, 36> sectors{};
    for (auto [u, v] : orbit) {
        const double dx = u - kWidth / 2.0, dy = v - kHeight / 2.0;
        EXPECT_NEAR(std::hypot(dx, dy), radius, 2) << u << ", " << v;
        sum_r += std::hypot(dx, dy);
        sum_x += u;
        sum_y += v;
        sectors[size_t(std::fmod(std::atan2(dy, dx) + 2 * M_PI, 2 * M_PI) / (2 * M_PI) * 36)] = true;
    }
    EXPECT_NEAR(sum_r / double(orbit.size()), radius, 1);
    EXPECT_NEAR(sum_x / double(orbit.size()), kWidth / 2.0, 0.7) << "centred on the Sun";
    EXPECT_NEAR(sum_y / double(orbit.size()), kHeight / 2.0, 0.7);
    for (size_t s = 0; s < sectors.size(); ++s)
        EXPECT_TRUE(sectors[s]) << "the circle is whole: sector " << s * 10 << " degrees";
    EXPECT_NE(pixel(kWidth / 2, kHeight / 2), 0) << "the Sun at the centre";
}

TEST_F(OffEarthView, AnEllipseIsClosedAndASpacecraftsPathIsLeftOpen)
{
    look_from(0, 90, 10, 30);
    Test_trace path;
    circle(path, 2.0, 0, 40, 0);
    std::strcpy(path.node.name, "Probe");
    path.node.prev = &craft_;
    craft_.next = &path.node;
    circle(earth_, 1.0, 0, 40, 1);
    ASSERT_EQ(refresh_display(&state_), 1);
    craft_.next = nullptr;

    // The gap of each trace lies between the last point drawn and the first: the planets' orbits
    // are drawn through every second point, the paths through every point.
    const struct {
        const Test_trace* t;
        int last;
        long colour;
        bool joined;
    } cases[] = {{&earth_, 38, shown(12), true}, {&path, 39, shown(65), false}};
    for (const auto& c : cases) {
        const Orbit_trace_str& t = c.t->trace;
        Long_point_str mid{(t.x[c.last] + t.x[0]) / 2, (t.y[c.last] + t.y[0]) / 2, 0};
        std::int32_t x = 0, y = 0;
        off_earth_screen_coords(&state_, 1, &mid, nullptr, &x, &y, Oe_first_point);
        bool lit = false;
        for (auto [u, v] : lit_near(x, y, 1))
            lit = lit || pixel(u, v) == c.colour;
        EXPECT_EQ(lit, c.joined) << c.t->node.name;
    }
}

TEST_F(OffEarthView, TheAuGridSpansTenStepsASideAtTheStepChosen)
{
    clear_flag(state_.flags, flag::orbits);
    set_flag(state_.flags, flag::au_grid);
    for (double step : {1.0, 2.0}) {
        state_.au_grid_step = step;
        look_from(0, 90, 40, 60);
        RGBColor black{0, 0, 0};
        clear_windowX(2, &black, nullptr);
        ASSERT_EQ(refresh_display(&state_), 1);
        // The +x axis from the Sun out to 5 steps, and the grid's corners 5 steps out on both axes.
        const double axis = pixels_per_unit_offset() * std::sin(std::atan(5 * step / 40));
        const double corner = pixels_per_unit_offset() * std::sin(std::atan(5 * step * std::sqrt(2.0) / 40));
        EXPECT_NEAR(farthest_from_centre(pixels_of(shown(69))), axis, 1.5) << step << " AU";
        EXPECT_NEAR(farthest_from_centre(pixels_of(shown(11))), corner, 1.5) << step << " AU";
    }
}

TEST_F(OffEarthView, DropLinesStandUprightWhenTheEclipticIsSeenEdgeOn)
{
    // From the ecliptic at longitude 270 the Sun lies at longitude 90, where the ecliptic's pole
    // is due north: every line perpendicular to the ecliptic is a column of the window.
    look_from(270, 0, 5, 60);
    set_flag(state_.flags, flag::orbit_drop_lines);
    earth_.trace.shown = 0;
    Test_trace comet;
    circle(comet, 2.0, 30, 8, 1);
    comet.trace.colour = 30;
    std::strcpy(comet.node.name, "Comet");
    comet.node.prev = &objects_;
    objects_.next = &comet.node;
    ASSERT_EQ(refresh_display(&state_), 1);
    objects_.next = nullptr;

    int feet = 0;
    const long line = shown(12);
    for (long colour : {shown(67), shown(68)}) {
        for (auto [fx, fy] : pixels_of(colour)) {
            if (pixel(fx, fy - 1) == colour)
                continue;  // a foot is two pixels high: take its top one
            ++feet;
            long top = fy, bottom = fy + 1;
            while (top > 0 && pixel(fx, top - 1) == line)
                --top;
            while (bottom + 1 < kHeight && pixel(fx, bottom + 1) == line)
                ++bottom;
            EXPECT_GT(bottom - top, 10) << "the line runs down its column from the orbit";
            for (long v = top; v <= bottom; ++v)
                for (long u : {fx - 1, fx + 1})
                    EXPECT_NE(pixel(u, v), line) << "beside the line at " << u << ", " << v;
        }
    }
    EXPECT_EQ(feet, 4) << "every second of 8 points";
}

TEST_F(OffEarthView, AViewerAtTheSunsCentreSeesInPerspectiveAndTheWindowTestSaysWhatIsInside)
{
    // From the Sun's centre toward the equinox (the zero vector's direction, right ascension 0).
    look_from(0, 0, 0, 60);
    EXPECT_NEAR(eraAnpm(state_.center_ra), 0, 1e-9);
    EXPECT_EQ(state_.center_dec, 0);
    const double epsilon = 0.4091386;
    const struct {
        double l_deg, b_deg;
        bool inside;
    } cases[] = {{10, 0, true}, {-20, 5, true}, {0, 10, true}, {70, 0, false}};
    for (const auto& c : cases) {
        double p[3], rot[3][3], eq[3];
        eraS2c(deg(c.l_deg), deg(c.b_deg), p);
        eraIr(rot);
        eraRx(-epsilon, rot);
        eraRxp(rot, p, eq);
        Long_point_str point{std::int32_t(p[0] * kAu), std::int32_t(-p[1] * kAu), std::int32_t(p[2] * kAu)};
        std::int32_t x = 0, y = 0;
        const long inside = off_earth_screen_coords(&state_, 1, &point, nullptr, &x, &y, Oe_first_point | Oe_clip_test);
        EXPECT_EQ(inside, c.inside ? 1 : 0) << c.l_deg;
        // East is to the left, north up; offsets are the unit direction's components.
        EXPECT_NEAR(x, kWidth / 2 - eq[1] * pixels_per_unit_offset(), 1) << c.l_deg;
        EXPECT_NEAR(y, kHeight / 2 - eq[2] * pixels_per_unit_offset(), 1) << c.l_deg;
    }
}

// The two-body place of an open orbit (e >= 1) about the Sun at `days` from perihelion: the
// parabola by Barker's cubic in closed form, the hyperbola by Newton's method on e sinh H - H.
double open_orbit_radius(double q, double e, double days)
{
    if (e == 1) {
        const double w = 3 * kGauss * days / std::sqrt(2 * q * q * q);
        const double root = std::sqrt(w * w / 4 + 1);
        const double s = std::cbrt(w / 2 + root) + std::cbrt(w / 2 - root);
        return q * (1 + s * s);
    }
    const double a = q / (e - 1);
    const double m = kGauss * days / std::sqrt(a * a * a);
    double h = std::asinh(m / e);
    for (int i = 0; i < 50; ++i)
        h -= (e * std::sinh(h) - h - m) / (e * std::cosh(h) - 1);
    return a * (e * std::cosh(h) - 1);
}

class OrbitTrace : public ::testing::Test {
protected:
    void SetUp() override
    {
        trace_.node.data = &trace_.trace;
        body_.peri_dist = 0.8;
        body_.peri_time = 246000000;
        body_.incl = deg(40);
        body_.sin_incl = std::sin(body_.incl);
        body_.node = deg(60);
        body_.peri_long = deg(100);
        body_.trace_colour = 33;
    }

    double radius(int k) const
    {
        return std::sqrt(double(trace_.trace.x[k]) * trace_.trace.x[k] + double(trace_.trace.y[k]) * trace_.trace.y[k] +
                         double(trace_.trace.z[k]) * trace_.trace.z[k]) /
               kAu;
    }

    Orbit_str body_{};
    Test_trace trace_;
};

TEST_F(OrbitTrace, AnOpenOrbitRunsFrom1096DaysBeforeTo1061Point8DaysAfterPerihelion)
{
    // The parabola of the Part, and a hyperbola, which the trace follows over the same days
    // (its whole path at one place would draw nothing).
    for (double e : {1.0, 1.3}) {
        body_.ecc = e;
        build_gen_orb_trace(nullptr, &trace_.node, &body_);
        EXPECT_EQ(trace_.trace.kind, e == 1 ? 2 : 3);
        EXPECT_EQ(trace_.trace.count, 100);
        EXPECT_EQ(trace_.trace.colour, 33);
        EXPECT_NEAR(radius(0), open_orbit_radius(0.8, e, -1096), 1e-5) << e;
        EXPECT_NEAR(radius(50), 0.8, 1e-5) << "perihelion, after 30 steps of 34.2, 10 of 5 and 10 of 2 days";
        EXPECT_NEAR(radius(99), open_orbit_radius(0.8, e, 1061.8), 1e-5) << e;
        // Densest at perihelion: the 2-day steps there are the shortest chords.
        const auto chord = [&](int k) {
            return std::hypot(double(trace_.trace.x[k + 1] - trace_.trace.x[k]),
                              double(trace_.trace.y[k + 1] - trace_.trace.y[k]),
                              double(trace_.trace.z[k + 1] - trace_.trace.z[k]));
        };
        EXPECT_LT(chord(50), chord(35));
        EXPECT_LT(chord(35), chord(10));
    }
}

TEST_F(OrbitTrace, AnEllipseIsTracedOnceRoundFromPerihelion)
{
    body_.ecc = 0.6;
    body_.axis = 2.0;
    build_gen_orb_trace(nullptr, &trace_.node, &body_);
    EXPECT_EQ(trace_.trace.kind, 1);
    EXPECT_NEAR(radius(0), 0.8, 1e-5);
    EXPECT_NEAR(radius(50), 3.2, 1e-5) << "aphelion half-way";
    EXPECT_NEAR(radius(99), radius(1), 1e-5) << "one step short of perihelion again";
    // The points lie in the orbit's plane: inclination 40 degrees to the ecliptic, node at 60.
    const double normal[3] = {std::sin(body_.incl) * std::sin(body_.node), std::sin(body_.incl) * std::cos(body_.node),
                              std::cos(body_.incl)};
    for (int k = 0; k < 100; ++k)
        EXPECT_NEAR((trace_.trace.x[k] * normal[0] + trace_.trace.y[k] * normal[1] + trace_.trace.z[k] * normal[2]) /
                        kAu,
                    0, 1e-6)
            << k;
}

TEST_F(OrbitTrace, EccentricitiesNextToOneGiveFinitePointsAndNoHang)
{
    for (double e : {0.9999999, 1.0000001, 25.0}) {
        body_.ecc = e;
        body_.axis = e < 1 ? body_.peri_dist / (1 - e) : 0;
        build_gen_orb_trace(nullptr, &trace_.node, &body_);
        EXPECT_NEAR(radius(e < 1 ? 0 : 50), 0.8, 1e-4) << e;
        // A point that came out of a NaN would lie at the Sun: every point lies beyond perihelion.
        for (int k = 0; k < 100; ++k)
            EXPECT_GT(radius(k), 0.8 - 1e-4) << e << " point " << k;
    }
    build_gen_orb_trace(nullptr, nullptr, &body_);  // no node: nothing
}

}  // namespace
