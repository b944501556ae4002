// The surface features of the globes: a feature's place on the turned globe against the
// viewer's direction and ERFA's Sun, and which features get a marker, a pick entry and a label
// at which size of globe and with which label switches.

#include "GlobeFixture.h"

#include "Astronomy/ErfaReference.h"
#include "Catalogues/FIO_SKY.h"
#include "Catalogues/FREE.h"
#include "MacSrc/GRAPHICS.h"
#include "Toolbox/Resources.h"
#include "Toolbox/Toolbox.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUIMISCX_SURFACES.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

using namespace globe_fixture;

namespace {

constexpr int Width = 800, Height = 600;

// Row vector times m, as the globes are turned.
Vec turned(Vec v, const double m[3][3])
{
    return {v.x * m[0][0] + v.y * m[1][0] + v.z * m[2][0], v.x * m[0][1] + v.y * m[1][1] + v.z * m[2][1],
            v.x * m[0][2] + v.y * m[1][2] + v.z * m[2][2]};
}

// The model-frame direction of the place at west longitude and latitude (radians) on the globe.
Vec on_globe(const Planet_3d_str* p, double west, double latitude)
{
    const Vec body{std::cos(latitude) * std::cos(west), std::cos(latitude) * std::sin(west), std::sin(latitude)};
    return turned(turned(body, p->spin_matrix), p->tilt_matrix);
}

class SurfaceLabels : public GlobeFixture {
protected:
    void SetUp() override
    {
        GlobeFixture::SetUp();
        sky.at(0, 0).ut(2021, 11, 3, 6, 30);
        tt_ = erfa_ref::tt_of(sky.jd(), 69);
        earth_ = heliocentric(3, tt_);
        place(103, earth_);
        generate_and_tilt_globe(Globe_earth);
    }

    // The Earth seen from `au` along the model-frame direction d, placed for the frame; its
    // centre's pixel.
    void look_along(Vec d, double au, long* cx, long* cy)
    {
        const Vec u = unit(d);
        view_from({earth_.x + u.x * au, earth_.y + u.y * au, earth_.z + u.z * au}, earth_, 20, Width, Height);
        make_3d_planet(sky.get(), Globe_earth);
        const Planet_3d_str* p = Planet_3d[Globe_earth];
        ASSERT_TRUE(p->body_flags & Body_visible);
        off_earth_screen_coords2(sky.get(), 0, 0, 0, nullptr, nullptr, Oe2_setup, &p->view_position);
        off_earth_screen_coords2(sky.get(), p->view_position.x, p->view_position.y, p->view_position.z, cx, cy,
                                 Oe2_project, nullptr);
    }

    double tt_ = 0;
    Vec earth_{};
};

TEST_F(SurfaceLabels, AFeatureFacingTheViewerIsAtTheGlobesCentreAndItsAntipodeIsHidden)
{
    const Planet_3d_str* p = Planet_3d[Globe_earth];
    struct Case {
        double west_deg, latitude_deg;
    };
    for (const Case c : {Case{30, 20}, Case{-120, -45}, Case{180, 60}}) {
        const double west = c.west_deg / Deg, latitude = c.latitude_deg / Deg;
        long cx = 0, cy = 0, x = -1, y = -1;
        look_along(on_globe(p, west, latitude), 0.002, &cx, &cy);
        ASSERT_EQ(map_point_to_globe_space(sky.get(), Globe_earth, west, latitude, &x, &y, nullptr), 1);
        EXPECT_NEAR(x, cx, 1) << c.west_deg;
        EXPECT_NEAR(y, cy, 1) << c.west_deg;
        x = y = -1;
        EXPECT_EQ(map_point_to_globe_space(sky.get(), Globe_earth, west + M_PI, -latitude, &x, &y, nullptr), 0);
        EXPECT_EQ(x, -1) << "a hidden point leaves the outputs alone";
    }
}

TEST_F(SurfaceLabels, AFeatureAtErfasSubSolarPointFacesTheSun)
{
    // Seen from the Sun's side, the sub-solar point lies at the globe's centre (to the degree
    // of the spin test, a few pixels on a globe some 300 pixels across).
    double pvh[2][3], pvb[2][3];
    eraEpv00(tt_, 0, pvh, pvb);
    double ra = 0, dec = 0;
    eraC2s(pvh[0], &ra, &dec);
    const double west = eraAnp(eraGmst06(sky.jd(), 0, tt_, 0) - (ra + M_PI)), latitude = -dec;
    long cx = 0, cy = 0, x = 0, y = 0;
    look_along({-earth_.x, -earth_.y, -earth_.z}, 0.002, &cx, &cy);
    const Planet_3d_str* p = Planet_3d[Globe_earth];
    ASSERT_GT(p->apparent_size, 200);
    ASSERT_EQ(map_point_to_globe_space(sky.get(), Globe_earth, west, latitude, &x, &y, nullptr), 1);
    const double allowed = p->apparent_size / 2.0 * std::sin(1.2 / Deg) + 1;
    EXPECT_LT(std::hypot(double(x - cx), double(y - cy)), allowed) << x << "," << y << " centre " << cx << "," << cy;
}

// A back buffer to draw the markers and labels into, and the pick buffer.
class FeatureDrawing : public SurfaceLabels {
protected:
    void SetUp() override
    {
        SurfaceLabels::SetUp();
        ASSERT_TRUE(ToolboxStartHeadless(1024, 768));
        resources_ = OpenProgramResFile(VANTREL_BINARY_DIR);
        ASSERT_NE(resources_, -1);
        LoadColorTables();
        Rect bounds{0, 0, Height, Width};
        ASSERT_EQ(NewGWorld(&back_, 16, &bounds, nullptr, nullptr, 0), noErr);
        record_.port = back_;
        record_.open = 1;
        Windows[2] = &record_;
        sky->object_buff_head = sky->object_buff_cur = alloc_pi_buffer();
        free_planet_labels(Globe_earth);  // the test's own list takes its place
    }

    void TearDown() override
    {
        Planet_features[Globe_earth] = nullptr;
        free_starbuffs(sky->object_buff_head);
        sky->object_buff_head = sky->object_buff_cur = nullptr;
        SurfaceLabels::TearDown();
        Windows[2] = nullptr;
        DisposeGWorld(back_);
        DisposeCTable(gSysColors);
        DisposeCTable(gOffColors);
        gSysColors = gOffColors = nullptr;
        CloseResFile(resources_);
        std::string message;
        ToolboxStop(&message);
    }

    std::set<long> picked() const
    {
        std::set<long> ids;
        for (int k = 0; k < sky->object_buff_count; ++k)
            ids.insert(long(sky->object_buff_head->stars[k].id));
        return ids;
    }

    long pixels_of(long colour, long left, long top, long right, long bottom) const
    {
        long n = 0;
        for (long y = top; y <= bottom; ++y)
            for (long x = left; x <= right; ++x)
                n += read_pixelX(2, x, y) == colour;
        return n;
    }

    GWorldPtr back_ = nullptr;
    windows_str record_{};
    short resources_ = -1;
};

TEST_F(FeatureDrawing, MarkersFromThirtyFivePixelsLabelsFromOneHundredThirtyAndOnlyTheClassesSwitchedOn)
{
    const Planet_3d_str* planet = Planet_3d[Globe_earth];
    const double west = 40 / Deg, latitude = 10 / Deg;
    long cx = 0, cy = 0;
    look_along(on_globe(planet, west, latitude), 0.002, &cx, &cy);
    const auto feature = [&](std::uint16_t flags, std::int16_t id, double dwest_deg, const char* text) {
        Feature_label_str f{};
        f.feature_flags = flags;
        f.feature_id = id;
        f.feature_longitude = std::int16_t(std::lround(40 * 10 + dwest_deg * 10));
        f.feature_latitude = 100;
        f.text = const_cast<char*>(text);
        f.label_dx = 30;
        f.colour = 7;
        return f;
    };
    // A named feature with a marker at the centre, an extra-class one, a marker with a hidden
    // text, a named one without marker, a marked one on the far side, and the closing record.
    Feature_label_str features[] = {feature(0x09, 10001, 0, "Alpha"),   feature(0x0C, 10002, -30, "Beta"),
                                    feature(0x0A, 10003, 30, ";Gamma"), feature(0x01, 10004, -40, "Delta"),
                                    feature(0x09, 10005, 180, "Far"),   Feature_label_str{}};
    for (size_t k = 0; k + 1 < std::size(features); ++k)
        features[k].next = &features[k + 1];
    Planet_features[Globe_earth] = &features[0];

    struct Case {
        std::int16_t size;
        bool named, extra;
        std::set<long> picked;
        bool label;
    };
    const Case cases[] = {{34, true, true, {}, false},
                          {35, true, false, {10001, 10003}, false},
                          {129, true, true, {10001, 10002, 10003}, false},
                          {130, true, false, {10001, 10003}, true},
                          {200, false, true, {10002}, false},
                          {200, false, false, {}, false}};
    for (const Case& c : cases) {
        const RGBColor black{0, 0, 0};
        clear_windowX(2, &black, nullptr);
        sky->object_buff_count = 0;
        sky->object_buff_cur = sky->object_buff_head;
        for (const auto& [on, bit] :
             {std::pair{c.named, globe_flag::feature_labels}, std::pair{c.extra, globe_flag::feature_labels_extra}}) {
            if (on)
                set_flag(sky->flags, bit);
            else
                clear_flag(sky->flags, bit);
        }
        Planet_3d[Globe_earth]->apparent_size = c.size;
        draw_planet_labels(sky.get(), 2, Globe_earth);
        EXPECT_EQ(picked(), c.picked) << "size " << c.size;
        // Alpha's label starts 30 pixels right of its marker.
        const long label = pixels_of(7, cx + 28, cy - 12, cx + 70, cy + 4);
        EXPECT_EQ(label > 5, c.label) << "size " << c.size << ": " << label << " label pixels";
        EXPECT_EQ(pixels_of(7, cx - 3, cy - 3, cx + 3, cy + 3) > 0, c.picked.contains(10001)) << c.size;
    }

    // A body without the labels switch of its own draws none of them.
    Planet_3d[Globe_earth]->body_flags &= ~Body_has_labels;
    sky->object_buff_count = 0;
    draw_planet_labels(sky.get(), 2, Globe_earth);
    EXPECT_TRUE(picked().empty());
    Planet_3d[Globe_earth]->body_flags |= Body_has_labels;
}

}  // namespace
