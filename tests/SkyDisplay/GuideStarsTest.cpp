// The guide-star layer of the sky redraw: drawn only at fields of 5 degrees or less and not
// while zooming, dragging or animating; its magnitude window; every region of the view read,
// however many, across right ascension 0, over a pole and in the tilted horizon view; the turn
// of the catalogue stars' precession.  The
// guide-star folder is the test's own (Support/GscFiles.h) in a scratch program folder.
#include "SkyFixture.h"

#include "Astronomy/CatalogPrecession.h"
#include "Astronomy/Projection.h"
#include "Catalogues/GSC.h"
#include "Support/GscFiles.h"
#include "Support/ScratchProgramFolder.h"

#include <algorithm>
#include <memory>
#include <set>

namespace {

constexpr Gsc_star kStar{10, 20, 40};  // at the view centre

class GuideStars : public SkyWindow {
protected:
    void SetUp() override
    {
        SkyWindow::SetUp();
        folder_ = std::make_unique<Scratch_program_folder>();
        Xoff = kWidth / 2;  // the horizon view turns about the window's centre
        Yoff = kHeight / 2;
        set_flag(state_.flags, flag::guide_stars);
        state_.mag_limit = 63;
        state_.center_ra = deg(10);
        state_.center_dec = deg(20);
        state_.field_of_view = deg(4.9);
    }

    void TearDown() override
    {
        free_gsc();
        Xoff = Yoff = 0;
        folder_.reset();
        SkyWindow::TearDown();
    }

    void use_guide_stars(const std::vector<Gsc_star>& stars, bool little = false)
    {
        free_gsc();
        for (const auto& [name, bytes] : gsc_folder(stars, little))
            folder_->put("data3/GSC/" + name, bytes);
    }

    // The pixel where the redraw's projection puts a star of the folder.
    std::pair<long, long> pixel_of(const Gsc_star& star)
    {
        std::int32_t v[3], x = 0, y = 0;
        gsc_vector(star.ra_deg, star.dec_deg, v);
        get_screen_coords_from_rect(&state_, v[0], v[1], v[2], &x, &y);
        return {x, y};
    }

    bool drawn(const Gsc_star& star)
    {
        auto [x, y] = pixel_of(star);
        return !lit_near(x, y, 1).empty();
    }

    std::unique_ptr<Scratch_program_folder> folder_;
};

// The unit vector `east_rad`, `north_rad` off the view centre along the view's east and north.
void offset_direction(double ra, double dec, double east_rad, double north_rad, std::int32_t v[3])
{
    const double c[3] = {std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)};
    const double e[3] = {-std::sin(ra), std::cos(ra), 0};
    const double n[3] = {-std::sin(dec) * std::cos(ra), -std::sin(dec) * std::sin(ra), std::cos(dec)};
    double d[3], length = 0;
    for (int k = 0; k < 3; ++k) {
        d[k] = c[k] + east_rad * e[k] + north_rad * n[k];
        length += d[k] * d[k];
    }
    for (int k = 0; k < 3; ++k)
        v[k] = std::int32_t(std::lround(d[k] / std::sqrt(length) * Sphere_radius));
}

}  // namespace

TEST_F(GuideStars, AFieldOf5Point1DegreesDrawsNoGuideStarsAnd4Point9Does)
{
    const Gsc_star star = kStar;
    struct Case {
        double field_deg;
        bool little_endian, drawn;
    } cases[] = {{5.1, false, false}, {5.0, false, true}, {4.9, false, true}, {4.9, true, true}, {1.0, false, true}};
    for (const Case& c : cases) {
        use_guide_stars({star}, c.little_endian);
        state_.field_of_view = deg(c.field_deg);
        ASSERT_EQ(refresh_display(&state_), 1);
        EXPECT_EQ(drawn(star), c.drawn) << c.field_deg << " degrees";
    }
}

TEST_F(GuideStars, NotWhileZoomingDraggingOrAnimatingNorWithoutTheStars)
{
    use_guide_stars({kStar});
    for (Flag_bit bit : {flag::zooming, flag::dragging, flag::fast_mode}) {
        set_flag(state_.flags, bit);
        ASSERT_EQ(refresh_display(&state_), 1);
        EXPECT_FALSE(drawn(kStar)) << bit.word << " " << bit.mask;
        clear_flag(state_.flags, bit);
    }
    clear_flag(state_.flags, flag::stars);
    ASSERT_EQ(refresh_display(&state_), 1);
    EXPECT_FALSE(drawn(kStar));
    set_flag(state_.flags, flag::stars);
    ASSERT_EQ(refresh_display(&state_), 1);
    EXPECT_TRUE(drawn(kStar));
}

TEST_F(GuideStars, TheBrightLimitIsDrawnAndTheFaintLimitIsNot)
{
    state_.mag_bright_limit = 40;
    state_.mag_limit = 50;
    for (auto [code, shown] : {std::pair{39, false}, {40, true}, {49, true}, {50, false}}) {
        use_guide_stars({{10, 20, code}});
        ASSERT_EQ(refresh_display(&state_), 1);
        EXPECT_EQ(drawn({10, 20, code}), shown) << code;
    }
}

TEST_F(GuideStars, EveryRegionOfTheViewIsReadHoweverManyAcrossRa0OverThePoleAndTilted)
{
    use_guide_stars({});
    dNode catalogue_head{};
    own_slot(kStarsSlot, &catalogue_head);
    struct View {
        double ra, dec, field;
        int frame;
        const char* what;
        int years_on = 0;  // from the catalogue's equinox
    } views[] = {
        {0.3, 0, 4.9, 1, "across right ascension 0"},
        {100, 60, 4.9, 1, "high in the north, where the corners reach farther in right ascension"},
        {200, -74, 4.9, 1, "in the south"},
        {45, 88.5, 4.9, 1, "the north pole in view"},
        {0, -89.99, 1.0, 1, "centred on the south pole"},
        {0, 0, 4.9, 2, "the horizon view, tilted"},
        {300, 40, 1.0, 1, "a century on, the stars precessed by 1.4 degrees", 100},
    };
    size_t most = 0;
    for (const View& view : views) {
        state_.gmt_date.jd100 = view.years_on ? Catalogue_equinox_jd100 + std::int32_t(view.years_on * 36525) : 0;
        state_.frame_mode = view.frame;
        state_.center_ra = deg(view.ra);
        state_.center_dec = deg(view.dec);
        if (view.frame == 2) {
            state_.latitude = deg(50);
            state_.center_alt = deg(40);
            state_.center_az = deg(300);
        }
        state_.field_of_view = deg(view.field);
        ASSERT_EQ(refresh_display(&state_), 1);
        std::set<std::int32_t> read;
        for (const Seg_str& seg : Segs)
            read.insert(seg.region);
        EXPECT_EQ(read.size(), Segs.size()) << view.what << ": each region once";
        // Directions over and beyond the window, every 0.05 degree: each one the window shows
        // lies in a region that was read.
        std::set<std::int32_t> needed;
        const Gsc_layout_fixture layout = fixture_layout();
        const double step = deg(0.05), reach = deg(view.field);
        double turn[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // the band files' frame to the sky's
        if (view.years_on)
            precession_matrix(Ic_prec, turn);
        for (double east = -reach; east <= reach; east += step)
            for (double north = -reach; north <= reach; north += step) {
                std::int32_t v[3], x = 0, y = 0;
                offset_direction(state_.center_ra, state_.center_dec, east, north, v);
                if (!get_screen_coords_from_rect(&state_, v[0], v[1], v[2], &x, &y) || x < 0 || x > kWidth || y < 0 ||
                    y > kHeight)
                    continue;
                std::int32_t in_files[3];
                for (int i = 0; i < 3; ++i)
                    in_files[i] = std::int32_t(std::lround(turn[0][i] * v[0] + turn[1][i] * v[1] + turn[2][i] * v[2]));
                needed.insert(fixture_region(layout, in_files));
            }
        for (std::int32_t region : needed)
            EXPECT_TRUE(read.count(region)) << view.what << ": region " << region << " was not read";
        most = std::max(most, needed.size());
    }
    EXPECT_GT(most, 20u) << "a view needs more regions than the 20 a redraw once read";
    Epochs.fill(Catalogue_equinox_jd100);
    Ic_prec = nullptr;
}

TEST_F(GuideStars, AViewOfNinetySixRegionsDrawsTheStarsOfEveryOne)
{
    // The fixture's upper row of the polar band: 24 large regions of 15 degrees, 4 columns
    // each; one star in the middle of every region, 1.2 degrees from the pole.
    std::vector<Gsc_star> stars;
    for (int column = 0; column < 96; ++column)
        stars.push_back({column * 3.75 + 1.875, 88.8, 44});
    use_guide_stars(stars);
    state_.center_ra = 0;
    state_.center_dec = deg(90);
    ASSERT_EQ(refresh_display(&state_), 1);
    EXPECT_GE(Segs.size(), 96u);
    for (const Gsc_star& star : stars)
        EXPECT_TRUE(drawn(star)) << star.ra_deg;
}

TEST_F(GuideStars, FiftyYearsOnTheGuideStarsTurnWithTheCatalogueStars)
{
    // The redraw precesses the catalogue to the date; a guide star at a catalogue star's place
    // takes the same turn, some 40' here (85 pixels), and is drawn where that star now stands.
    const Gsc_star star{10, 20, 44};
    use_guide_stars({star});
    dNode catalogue_head{};
    own_slot(kStarsSlot, &catalogue_head);
    state_.gmt_date.jd100 = Catalogue_equinox_jd100 + std::int32_t(50 * 36525);
    Prec_str turn{};
    get_prec_values(&state_.gmt_date, Catalogue_equinox_jd100, &turn);
    double ra = deg(star.ra_deg), dec = deg(star.dec_deg);
    calc_precession(&turn, &ra, &dec);
    state_.center_ra = ra;
    state_.center_dec = dec;
    ASSERT_EQ(refresh_display(&state_), 1);
    ASSERT_NE(Ic_prec, nullptr);

    std::int32_t v[3], x = 0, y = 0, x0 = 0, y0 = 0;
    gsc_vector(star.ra_deg, star.dec_deg, v);
    get_screen_coords_from_rect(&state_, v[0], v[1], v[2], &x0, &y0);
    precess_point(&v[0], &v[1], &v[2], Ic_prec);
    get_screen_coords_from_rect(&state_, v[0], v[1], v[2], &x, &y);
    ASSERT_GT(std::hypot(x - x0, y - y0), 50);
    EXPECT_FALSE(lit_near(x, y, 1).empty()) << "at the catalogue's place of date";
    EXPECT_TRUE(lit_near(x0, y0, 3).empty()) << "not at the files' equinox";
    Epochs.fill(Catalogue_equinox_jd100);
    Ic_prec = nullptr;
}
