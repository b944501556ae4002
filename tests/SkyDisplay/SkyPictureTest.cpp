// The sky redraw on a headless 600 x 400 sky window with fixture catalogues: stars at the
// pixels the projection gives (checked against ERFA), stars too faint or behind the viewer
// left out, constellation figures between their stars, a deep-sky symbol of each class, the
// landscape below the horizon, borders refusing vertex indexes outside their table, and the
// redraw's own rules (re-entry, not ready, pick chains emptied, the user's star style kept).
#include "SkyFixture.h"

#include "Astronomy/Projection.h"
#include "Catalogues/FIO_SKY.h"
#include "SkyDisplay/CatalogueLayers.h"
#include "SkyDisplay/SKYRENDE.h"
#include "SkyDisplay/STARWIN_DATE.h"
#include "Support/GscFiles.h"
#include "Support/ScratchProgramFolder.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"

#include <erfa.h>

#include <cstdlib>
#include <map>

namespace {

// The code lies between the fixture's mag_bright_limit of 1 and mag_limit of 50, so a star that
// carries it passes the default limits.
constexpr std::uint8_t kStarCode = 44;  // magnitude 6

// Adds to the window fixture the means to judge a picture: the distance in pixels at which a
// direction should land, whether a mark keeps to its place, and the true colour of a back-buffer
// pixel.
class SkyPicture : public SkyWindow {
protected:
    // The pixel offset from the window centre of a direction at `separation` from the view
    // centre, for the orthographic projection of a 60-degree field onto 600 pixels: the
    // sphere's radius times the sine of the separation, over the sphere units per pixel.
    static double offset_pixels(double separation)
    {
        // The half width in sphere units is cut to a whole number, so the window spans 2 * s + 1
        // units, as in units_per_pixel(). For 60 degrees that is about one sphere radius, so 10
        // degrees gives about 600 * 0.1736 = 104 pixels.
        const double s = std::trunc(Sphere_radius * std::sin(deg(30)));
        return Sphere_radius * std::sin(separation) / ((2 * s + 1) / kWidth);
    }

    // True when something is lit in the box of `half` pixels around (x, y) and the 8-pixel margin
    // around that box is dark. With half 2, a 21 by 21 square is searched and only its inner 5 by
    // 5 may be lit. A wholly dark square gives false.
    static bool lit_within(long x, long y, long half)
    {
        for (auto [u, v] : lit_near(x, y, half + 8))
            if (std::labs(u - x) > half || std::labs(v - y) > half)
                return false;
        return !lit_near(x, y, half).empty();
    }

    static RGBColor colour_at(long x, long y)
    {
        // GetCPixel reads from the current drawing surface, so the back buffer has to be selected
        // first. Unlike pixel(), this gives an RGB value and not a palette index, which allows a
        // comparison with a tolerance.
        set_dsurfX(2);
        RGBColor c{};
        GetCPixel(short(x), short(y), &c);
        return c;
    }

    // The two linked ends of a constellation figure. The slot that leads to them is only forgotten
    // at TearDown, so they need no heap memory.
    Line_point_str points_[2]{};
};

// One star stands at the view centre and one 10 degrees east of it. The second position is worked
// out independently through ERFA, so an error in the program's own projection cannot hide in the
// expected value.
TEST_F(SkyPicture, StarsAreDrawnAtTheirProjectedPixels)
{
    use_stars({sky_star(0, 0, kStarCode, 100001), sky_star(deg(10), 0, kStarCode, 100002)});
    ASSERT_EQ(refresh_display(&state_), 1);

    EXPECT_TRUE(lit_within(300, 200, 2));
    EXPECT_NE(pixel(300, 200), 0);

    // eraS2c turns the angles into unit vectors and eraSepp gives the angle between them. Here
    // that is 10 degrees, or about 104 pixels, so the star is expected near x = 196.
    double centre[3], star[3];
    eraS2c(0, 0, centre);
    eraS2c(deg(10), 0, star);
    const long expected_x = std::lround(300 - offset_pixels(eraSepp(centre, star)));
    // last_x holds the column of the last star drawn, so this also relies on the star at 10
    // degrees being drawn after the central one. The tolerance of one pixel covers the
    // whole-number star vectors and the rounding.
    EXPECT_NEAR(state_.display.last_x, expected_x, 1) << "ra increases to the left";
    EXPECT_TRUE(lit_within(state_.display.last_x, 200, 2));
    EXPECT_LT(state_.display.last_x, 300);
}

// Each star fails for one reason only: the first has a passing code but lies opposite the view,
// the second lies in view but its code 51 is one past the limit of 50. A stars_buffered of 0 shows
// that neither can be picked.
TEST_F(SkyPicture, FaintStarsAndStarsBehindTheViewerAreLeftOut)
{
    use_stars({sky_star(M_PI, 0, kStarCode, 100001), sky_star(deg(-10), 0, 51, 100002)});
    ASSERT_EQ(refresh_display(&state_), 1);
    EXPECT_EQ(lit_count(), 0);
    EXPECT_EQ(state_.stars_buffered, 0);

    // The same place as the star just refused, with the code lowered by one, so the magnitude
    // limit alone makes the difference.
    use_stars({sky_star(deg(-10), 0, 50, 100002)});
    ASSERT_EQ(refresh_display(&state_), 1);
    EXPECT_GT(lit_count(), 0) << "a star at the magnitude limit is drawn";
}

// The limit is exclusive for Bright_stars, while a catalogue star exactly at it is drawn. No
// catalogue is set up here and the fixture blanks the other bright entries, so any lit pixel comes
// from entry 0.
TEST_F(SkyPicture, BrightStarsStopShortOfTheMagnitudeLimit)
{
    for (const auto& [code, drawn] : {std::pair{std::uint8_t(50), false}, {std::uint8_t(49), true}}) {
        Bright_stars[0] = sky_star(0, 0, code, 100001);
        ASSERT_EQ(refresh_display(&state_), 1);
        EXPECT_EQ(lit_count() > 0, drawn) << int(code);
    }
}

TEST_F(SkyPicture, WithGuideStarsInAFieldOf5DegreesTheCatalogueStarsAreNotDrawn)
{
    // A star from each source is placed at the view centre, so a dark picture proves that both the
    // cell table and Bright_stars were passed over.
    use_stars({sky_star(0, 0, kStarCode, 100001)});
    Bright_stars[0] = sky_star(0, 0, 40, 100002);
    Scratch_program_folder folder;  // a guide-star catalogue without stars
    for (const auto& [name, bytes] : gsc_folder({}))
        folder.put("data3/GSC/" + name, bytes);
    set_flag(state_.flags, flag::guide_stars);
    // Five degrees are 0.08727 radians: 0.0872 is 4.996 degrees and 0.0873 is 5.002, so the two
    // redraws stand on either side of the boundary.
    state_.field_of_view = 0.0872;
    ASSERT_EQ(refresh_display(&state_), 1);
    EXPECT_EQ(lit_count(), 0);
    state_.field_of_view = 0.0873;
    ASSERT_EQ(refresh_display(&state_), 1);
    EXPECT_GT(lit_count(), 0);
    // TearDown does not release guide-star data, so the test does it here, while the scratch
    // folder still exists.
    free_gsc();
}

TEST_F(SkyPicture, AStarExactly30UnitsBehindTheViewPlaneIsStillDrawnButNotAPoint)
{
    // The direct drawing calls below work with the projection of the current view, so a redraw
    // sets it up first.
    ASSERT_EQ(refresh_display(&state_), 1);
    for (std::int16_t depth : {-30, -31}) {
        Ic_star_str star{};
        // The view looks along the positive x axis (RA 0, Dec 0), so x alone is the depth and the
        // star falls on the window centre, well inside the picture.
        star.x = depth;
        star.y = 0;
        star.z = 0;
        star.mag_code = kStarCode;
        // A marker value no drawing at the centre would leave. If it is still there after the
        // call, the star was refused before its column was stored.
        state_.display.last_x = -7;
        draw_ic_star_to_sky(&state_, 2, &star, 1, 1);
        EXPECT_EQ(state_.display.last_x == -7, depth == -31) << depth;
    }
    // For points and labels a depth of -30 already lies behind.
    EXPECT_EQ(draw_rect_point_to_sky(&state_, 2, -30, 0, 0, 70), 0);
    EXPECT_EQ(draw_rect_point_to_sky(&state_, 2, -29, 0, 0, 70), 1);
    EXPECT_EQ(write_text_rect(&state_, 2, -30, 0, 0, "x", 0, 0, 13, 0), 0);
}

// The two stars lie opposite each other about the view centre, so the line passes through (300,
// 200). RA grows to the left, which puts star a, at RA -12 and Dec -8, to the lower right of star
// b.
TEST_F(SkyPicture, AConstellationFigureJoinsItsStars)
{
    const Ic_star_str a = sky_star(deg(-12), deg(-8), kStarCode, 100001);
    const Ic_star_str b = sky_star(deg(12), deg(8), kStarCode, 100002);
    points_[0] = Line_point_str{a.x, a.y, a.z, &points_[1]};
    points_[1] = Line_point_str{b.x, b.y, b.z, nullptr};
    dNode figure{};
    figure.data = &points_[0];
    own_slot(kConstLinesSlot, &figure);
    set_flag(state_.flags, flag::const_lines);
    // With the stars off, the figure's line is the only thing that should light pixels, and star
    // glyphs cannot stand in for its ends.
    clear_flag(state_.flags, flag::stars);
    ASSERT_EQ(refresh_display(&state_), 1);

    std::int32_t ax = 0, ay = 0, bx = 0, by = 0;
    get_screen_coords_from_rect(&state_, a.x, a.y, a.z, &ax, &ay);
    get_screen_coords_from_rect(&state_, b.x, b.y, b.z, &bx, &by);
    ASSERT_GT(ax, bx);
    ASSERT_GT(ay, by) << "the northern star lies higher";
    const long line_colour = GetNearestPaletteIndex(&gThePreferences.colors[29]);
    // Both ends, the middle and the quarter points are sampled, each within one pixel, so a line
    // that stops short or bends away is noticed.
    for (double t : {0.0, 0.25, 0.5, 0.75, 1.0}) {
        const long x = std::lround(ax + t * (bx - ax)), y = std::lround(ay + t * (by - ay));
        bool found = false;
        for (auto [u, v] : lit_near(x, y, 1))
            found = found || pixel(u, v) == line_colour;
        EXPECT_TRUE(found) << t;
    }
    // This point lies 100 rows above the middle of the line and must stay dark.
    EXPECT_EQ(pixel(300, 100), 0);
}

// Draws four classes through the full redraw, then compares every pixel with the same symbols
// drawn directly. The list has an empty head node, then one node per class, each with its own
// buffer holding one record.
TEST_F(SkyPicture, EachDeepSkyClassShowsItsSymbolAtItsPixel)
{
    dNode head{}, classes[4]{};
    Dso_buff buffers[4]{};
    const double ra[4] = {deg(-15), deg(-5), deg(5), deg(15)};
    const std::uint8_t symbols[4] = {0, 4, 5, 6};
    head.next = &classes[0];
    for (int c = 0; c < 4; ++c) {
        const Ic_star_str v = sky_star(ra[c], 0, 0, 0);
        // Each record carries c + 1, the same number its class node gets as id. The symbols 0, 4,
        // 5 and 6 have four different colours, so a mix-up of classes changes the picture.
        buffers[c].records[0] = Dso_str{std::uint16_t(60200 + c), symbols[c], 1, std::uint16_t(c + 1), v.x, v.y, v.z};
        classes[c].id = std::uint16_t(c + 1);
        classes[c].data = &buffers[c];
        classes[c].next = c < 3 ? &classes[c + 1] : nullptr;
    }
    own_slot(kNgcSlot, &head);
    for (Flag_bit bit : {flag::ngc, flag::dso_class_1, flag::dso_class_2, flag::dso_class_3, flag::dso_class_4})
        set_flag(state_.flags, bit);
    clear_flag(state_.flags, flag::stars);
    ASSERT_EQ(refresh_display(&state_), 1);
    std::vector<long> drawn;
    // The whole back buffer is saved row by row, because the reference picture is drawn into the
    // same buffer after clearing it. The comparison loop below must run in the same order.
    for (long y = 0; y < kHeight; ++y)
        for (long x = 0; x < kWidth; ++x)
            drawn.push_back(pixel(x, y));

    // The same symbols drawn straight at the projected points moved by (-3, -3).
    RGBColor black{0, 0, 0};
    clear_windowX(2, &black, nullptr);
    for (int c = 0; c < 4; ++c) {
        const Dso_str& dso = buffers[c].records[0];
        std::int32_t x = 0, y = 0;
        ASSERT_EQ(get_screen_coords_from_rect(&state_, dso.x, dso.y, dso.z, &x, &y), 1);
        // The colour numbers lie 50 above the index into the preferences: symbol 0 gives 66 and so
        // entry 16, symbol 4 gives 67 and entry 17.
        set_rgbX(2, &gThePreferences.colors[size_t(get_dso_color(dso.symbol) - 50)], nullptr);
        draw_symbolX(2, dso.symbol, x - 3, y - 3, -1);
    }
    long differing = 0, lit = 0;
    for (long y = 0, k = 0; y < kHeight; ++y)
        for (long x = 0; x < kWidth; ++x, ++k) {
            differing += drawn[size_t(k)] != pixel(x, y);
            lit += pixel(x, y) != 0;
        }
    // Two blank pictures would also agree, so more than 16 lit pixels, four for each symbol, are
    // required as well.
    EXPECT_GT(lit, 4 * 4);
    EXPECT_EQ(differing, 0);
}

TEST_F(SkyPicture, DeepSkyColoursFollowTheSymbolType)
{
    // Pairs of symbol and colour number. The last two, 8 and -2, belong to no colour group and
    // come back unchanged.
    const long expected[][2] = {{0, 66}, {3, 66}, {1, 70}, {2, 70}, {7, 70},
                                {4, 67}, {5, 68}, {6, 69}, {8, 8},  {-2, -2}};
    for (const auto& e : expected)
        EXPECT_EQ(get_dso_color(e[0]), e[1]) << e[0];
}

// The view centre is at altitude 0, so the horizon runs along row 200. Rows 210 and 390 must show
// ground, rows 190 and 10 must stay dark, and the three columns show that the fill reaches across
// the window.
TEST_F(SkyPicture, AFlatLandscapeFillsTheLowerHalfOfTheHorizonView)
{
    use_flat_landscape();
    clear_flag(state_.flags, flag::stars);
    ASSERT_EQ(refresh_display(&state_), 1);

    const RGBColor ground = gThePreferences.colors[28];
    for (long x : {20L, 300L, 580L}) {
        for (long y : {210L, 390L}) {
            const RGBColor c = colour_at(x, y);
            // The 16-bit buffer keeps five bits for a colour channel, and 65536 / 32 = 2048 is one
            // such step, so a colour may differ from the preference by that much.
            EXPECT_NEAR(c.red, ground.red, 2048) << x << "," << y;
            EXPECT_NEAR(c.green, ground.green, 2048) << x << "," << y;
            EXPECT_NEAR(c.blue, ground.blue, 2048) << x << "," << y;
        }
        EXPECT_EQ(pixel(x, 190), 0) << x;
        EXPECT_EQ(pixel(x, 10), 0) << x;
    }
}

// Only the first of the four pairs is valid. The second names vertices that are filled in but not
// counted, the third has a negative index and the fourth one far past the table.
TEST_F(SkyPicture, BorderSegmentsOutsideTheVertexTableAreRefused)
{
    auto* borders = static_cast<Cborders_str*>(mallocX(long(sizeof(Cborders_str)), "cborders", 1));
    ASSERT_NE(borders, nullptr);
    const Ic_star_str a = sky_star(deg(-10), deg(5), 0, 0), b = sky_star(deg(10), deg(5), 0, 0);
    const Ic_star_str c = sky_star(deg(-10), deg(-5), 0, 0), d = sky_star(deg(10), deg(-5), 0, 0);
    for (const auto& [i, v] : {std::pair{0, a}, {1, b}, {2, c}, {3, d}}) {
        borders->vertices[i][0] = v.x;
        borders->vertices[i][1] = v.y;
        borders->vertices[i][2] = v.z;
    }
    // Four vertices are written but only two are declared, so the pair {2, 3} has usable
    // coordinates and would show as a line if the count were not checked.
    borders->vertex_count = 2;
    borders->pair_count = 4;
    const std::int16_t pairs[4][2] = {{0, 1}, {2, 3}, {0, -1}, {1, 30000}};
    std::copy(&pairs[0][0], &pairs[0][0] + 8, &borders->pairs[0][0]);
    dNode head{};
    head.data = borders;
    own_slot(kConstBordersSlot, &head);
    set_flag(state_.flags, flag::const_borders);
    clear_flag(state_.flags, flag::stars);
    ASSERT_EQ(refresh_display(&state_), 1);

    std::int32_t ax = 0, ay = 0;
    get_screen_coords_from_rect(&state_, a.x, a.y, a.z, &ax, &ay);
    EXPECT_NE(pixel(300, ay), 0) << "the segment of two loaded vertices";
    // The uncounted vertices mirror the first two about row 200. With the valid segment near row
    // 148, theirs would cross near row 252.
    EXPECT_EQ(lit_near(300, 2 * 200 - ay, 2).size(), 0u) << "vertices 2 and 3 are beyond the loaded count";
    // own_slot lists are forgotten, not freed, so the block allocated above is released here. No
    // redraw may follow before TearDown clears the slot.
    free_X(borders);
}

// The three conditions are broken one at a time, with the earlier ones restored, so each refusal
// has a single cause. Only when all hold does the redraw return 1 and light the star.
TEST_F(SkyPicture, NothingIsDrawnBeforeStartUpEndsOrWhileTheStateLoads)
{
    use_stars({sky_star(0, 0, kStarCode, 100001)});
    Ready_to_draw = 0;
    EXPECT_EQ(refresh_display(&state_), 0);
    Ready_to_draw = 1;
    state_.state_ready = 0;
    EXPECT_EQ(refresh_display(&state_), 0);
    records_[1].open = 0;
    state_.state_ready = 1;
    EXPECT_EQ(refresh_display(&state_), 0);
    EXPECT_EQ(lit_count(), 0);
    records_[1].open = 1;
    EXPECT_EQ(refresh_display(&state_), 1);
    EXPECT_GT(lit_count(), 0);
}

// The boundary, about 15 degrees, is itself not narrow. The flag is checked after a wide and then
// a narrow redraw, and the tangent must follow the field each time.
TEST_F(SkyPicture, ANarrowFieldBeginsBelow0262)
{
    for (const auto& [field, narrow] : {std::pair{0.262, false}, {0.2619, true}}) {
        state_.field_of_view = field;
        ASSERT_EQ(refresh_display(&state_), 1);
        EXPECT_EQ(flag_on(state_.flags, flag::narrow_field), narrow) << field;
        EXPECT_NEAR(state_.fov_tan2, 2 * std::tan(field / 2), 1e-12);
    }
}

// A state record that never had the tangent worked out (a new one, or one read with it 0) gets
// it though its field is that of the redraw before: the globes' sizes are made from it.
TEST_F(SkyPicture, ATangentOfZeroIsWorkedOutAlsoForTheFieldOfTheRedrawBefore)
{
    state_.field_of_view = 0.5;
    ASSERT_EQ(refresh_display(&state_), 1);
    // The field stays at 0.5, so nothing but the zero itself can prompt the new calculation.
    state_.fov_tan2 = 0;
    ASSERT_EQ(refresh_display(&state_), 1);
    EXPECT_NEAR(state_.fov_tan2, 2 * std::tan(0.25), 1e-12);
}

// The star chain's entries, block by block, as id -> point.
std::map<std::uint32_t, std::pair<int, int>> star_chain(const State_str& s)
{
    std::map<std::uint32_t, std::pair<int, int>> points;
    for (const P_I_buff* block = s.star_buff_head; block; block = block->next) {
        // Blocks before the current one are full, and only star_buff_cur is filled up to
        // star_buff_count. The chain must end at the current block, since a later one would be
        // read as if it were full.
        const int count = block == s.star_buff_cur ? s.star_buff_count : kPickRecords;
        for (int k = 0; k < count; ++k)
            points[block->stars[k].id] = {block->stars[k].x, block->stars[k].y};
    }
    return points;
}

// The redraw projects the catalogue's stars many at a time; each must land where the projection
// of that star alone puts it, in either frame and at any length of vector the star grid holds.
TEST_F(SkyPicture, StarsProjectedTogetherLandWhereEachAloneDoes)
{
    std::vector<Ic_star_str> stars;
    std::srand(7);
    for (std::uint32_t id = 1; id <= 4000; ++id) {
        // Taking the arcsine of an even spread from -1 to 1 scatters the stars evenly over the
        // sphere instead of crowding them at the poles. The fixed seed gives the same stars on
        // each run.
        const double ra = 2 * M_PI * std::rand() / RAND_MAX, dec = std::asin(2.0 * std::rand() / RAND_MAX - 1);
        stars.push_back(sky_star(ra, dec, kStarCode, id));
    }
    // The longest vectors the star grid's cells hold.
    for (const auto& [x, y, z] : {std::array{25599, 0, 0},
                                  {-25599, -25599, -25599},
                                  {25599, 25599, -25599},
                                  {25000, -25599, 25599},
                                  {25599, 25599, 25599}}) {
        Ic_star_str star{};
        star.x = std::int16_t(x);
        star.y = std::int16_t(y);
        star.z = std::int16_t(z);
        star.mag_code = kStarCode;
        star.id = std::uint32_t(stars.size() + 1);
        stars.push_back(star);
    }
    use_stars(stars);
    struct View {
        std::int16_t frame;
        double field_deg, ra_or_az_deg, dec_or_alt_deg, aspect;
    };
    // The views cover both frames, a field as wide as 170 degrees, centres close to the pole and
    // the zenith, and one aspect ratio other than 1.
    const View views[] = {{sky_frame::equatorial, 60, 0, 0, 1},     {sky_frame::equatorial, 100, 50, -50, 1},
                          {sky_frame::equatorial, 170, 200, 80, 1}, {sky_frame::horizon, 100, 100, 30, 1},
                          {sky_frame::horizon, 60, 250, 75, 1},     {sky_frame::horizon, 90, 10, 20, 0.8}};
    for (const View& view : views) {
        // Field times 1000 plus the first angle labels a failure with its view: 100 degrees at 50
        // shows as 100050.
        SCOPED_TRACE(view.field_deg * 1000 + view.ra_or_az_deg);
        state_.frame_mode = view.frame;
        state_.field_of_view = deg(view.field_deg);
        state_.display.aspect_ratio = view.aspect;
        if (view.frame == sky_frame::horizon) {
            state_.latitude = deg(45);
            state_.gmt_date.lst = 2.0;
            state_.center_az = deg(view.ra_or_az_deg);
            state_.center_alt = deg(view.dec_or_alt_deg);
        } else {
            state_.center_ra = deg(view.ra_or_az_deg);
            state_.center_dec = deg(view.dec_or_alt_deg);
        }
        // Latitude, sidereal time or centre have just changed, so the values derived from them
        // must be renewed before the redraw.
        set_turbo_vars(&state_, &state_.turbo);
        ASSERT_EQ(refresh_display(&state_), 1);
        const auto together = star_chain(state_);

        // Empties the pick chain by hand before the second pass. The later blocks are freed before
        // the link to them is cut, and the current block and count return to the head, so the
        // second map holds only stars drawn alone.
        free_starbuffs(state_.star_buff_head->next);
        state_.star_buff_head->next = nullptr;
        state_.star_buff_cur = state_.star_buff_head;
        state_.star_buff_count = 0;
        for (const Ic_star_str& star : stars)
            draw_ic_star_to_sky(&state_, 2, &star, 1, 0);
        const auto alone = star_chain(state_);

        EXPECT_GT(together.size(), 300u);
        // The check runs one way: each star the redraw kept must have the same point when drawn
        // alone. The minimum of 300 above keeps the loop from passing on a nearly empty chain.
        for (const auto& [id, point] : together) {
            ASSERT_TRUE(alone.contains(id)) << id;
            EXPECT_EQ(alone.at(id), point) << id;
        }
        if (view.frame == sky_frame::horizon) {
            // Without a tilt the horizon views would not exercise the rotation of the picture.
            EXPECT_NE(Isin_tilt, 0) << "the view is tilted";
        }
    }
}

// The glyphs of stars projected together are drawn in runs of their lines: the picture is the
// one the same stars drawn one at a time make, where glyphs overlap, where a code whose glyph
// is not made of coloured lines comes between them, and in either colour source.
TEST_F(SkyPicture, StarGlyphsDrawnInRunsMakeThePictureOfTheStarsDrawnOneAtATime)
{
    // The 700 stars fall in a patch of 8 by 6 degrees, about 84 by 63 pixels, so many glyphs
    // overlap. Each seventh star has code 64, the others run from 28 to 63.
    std::vector<Ic_star_str> stars;
    std::srand(11);
    for (std::uint32_t id = 1; id <= 700; ++id) {
        const double ra = deg(4) * (2.0 * std::rand() / RAND_MAX - 1);
        const double dec = deg(3) * (2.0 * std::rand() / RAND_MAX - 1);
        stars.push_back(sky_star(ra, dec, std::uint8_t(id % 7 == 0 ? 64 : 28 + id % 36), id));
    }
    std::vector<const Ic_star_str*> pointers;
    // These point into `stars`, which must not grow from here on, or the addresses would become
    // invalid.
    for (const Ic_star_str& star : stars)
        pointers.push_back(&star);
    const auto picture = [] {
        std::vector<UInt32> pixels;
        for (long v = 0; v < kHeight; ++v)
            for (long u = 0; u < kWidth; ++u)
                pixels.push_back(pixel(u, v));
        return pixels;
    };
    const RGBColor black{0, 0, 0};
    use_stars({});
    ASSERT_EQ(refresh_display(&state_), 1);  // the view's extents, which tell where a glyph reaches
    for (std::int16_t style : {3, 0}) {
        SCOPED_TRACE(style);
        state_.star_style = style;
        clear_windowX(2, &black, nullptr);
        // The array has the same order as the loop further down. Where glyphs overlap the later
        // one covers the earlier, so the pictures can agree only if runs respect that order.
        draw_ic_stars_to_sky(&state_, 2, pointers.data(), int(pointers.size()), 1, 1);
        const std::vector<UInt32> together = picture();
        EXPECT_GT(lit_count(), 1000);
        clear_windowX(2, &black, nullptr);
        for (const Ic_star_str& star : stars)
            draw_ic_star_to_sky(&state_, 2, &star, 1, 1);
        EXPECT_TRUE(picture() == together);
    }
}

TEST_F(SkyPicture, PickChainsAreEmptiedBeforeEveryRedrawAlsoInFastMode)
{
    // Leaves the chain as a busy redraw would: a second block that is current, a count of 50 and a
    // used first entry. No stars are supplied, so whatever remains afterwards is left over.
    P_I_buff* second = alloc_pi_buffer();
    ASSERT_NE(second, nullptr);
    state_.star_buff_head->next = second;
    state_.star_buff_cur = second;
    state_.star_buff_count = 50;
    state_.star_buff_head->stars[0].x = 12;
    set_flag(state_.flags, flag::fast_mode);

    ASSERT_EQ(refresh_display(&state_), 1);

    EXPECT_EQ(state_.star_buff_head->next, nullptr);
    EXPECT_EQ(state_.star_buff_cur, state_.star_buff_head);
    EXPECT_EQ(state_.star_buff_count, 0);
    // An x of -1 marks an entry without a star, so the old value 12 must not survive as a point
    // that can be picked.
    EXPECT_EQ(state_.star_buff_head->stars[0].x, -1);
}

TEST_F(SkyPicture, GuideStarsLeaveTheUsersStarStyleAsItWas)
{
    // Style 1 differs from the fixture's 3, so the check cannot pass merely because the default
    // was put back.
    state_.star_style = 1;
    set_flag(state_.flags, flag::guide_stars);
    ASSERT_EQ(refresh_display(&state_), 1);
    EXPECT_EQ(state_.star_style, 1);
}

TEST_F(SkyPicture, StarTrailsAccumulateUntilTheBackBufferIsForcedClear)
{
    use_stars({sky_star(0, 0, kStarCode, 100001)});
    ASSERT_EQ(refresh_display(&state_), 1);
    state_.clock_step_amount = 1;
    set_flag(state_.flags, flag::star_trails);
    // A frame whose catalogue is gone keeps the earlier picture while trails accumulate, and is
    // cleared when forced.
    Ic_stars = nullptr;
    state_.frame_mode = sky_frame::horizon;  // star trails are kept in the horizon frame only
    state_.center_alt = 0;
    state_.center_az = 0;
    // The unforced redraw has to come first: it must find the star still in the buffer, and after
    // the forced one there is nothing left to keep.
    for (bool forced : {false, true}) {
        if (forced)
            set_flag(state_.flags, flag::force_clear);
        ASSERT_EQ(refresh_display(&state_), 1);
        EXPECT_EQ(lit_count() > 0, !forced) << forced;
    }
}

TEST_F(SkyPicture, ANewDateRedrawsTheWholeSkyOnlyWhenTheViewDependsOnIt)
{
    struct {
        const char* what;
        Flag_bit flag;
        bool whole;
    } cases[] = {
        {"off the Earth, nothing that moves", flag::dragging, false},
        {"locked on an object", flag::locked, true},
        {"3-D planets", flag::planets_3d, true},
    };
    for (const auto& c : cases) {
        state_.view_mode = viewing::off_earth;
        // Flags are reset for each case, so one case's flag cannot cause the redraw seen in the
        // next.
        state_.flags = Flag_str{};
        set_flag(state_.flags, flag::copy_to_front);
        set_flag(state_.flags, c.flag);
        // A changed refresh_count is the sign of a full redraw. It is read just before the call,
        // so only that call is measured.
        const std::int16_t before = state_.refresh_count;
        update_display_to_new_date(&state_);
        EXPECT_EQ(state_.refresh_count != before, c.whole) << c.what;
    }
    state_.view_mode = viewing::on_earth;
    const std::int16_t before = state_.refresh_count;
    update_display_to_new_date(&state_);
    EXPECT_NE(state_.refresh_count, before) << "on the Earth the 3-D planets are always on";
}

TEST_F(SkyPicture, LabelsOutsideTheWidenedWindowAreNotDrawnButCountAsInFront)
{
    gNameColor = RGBColor{0xFFFF, 0, 0};
    gObjColor = RGBColor{0x5656, 0x5656, 0x5656};
    ASSERT_EQ(refresh_display(&state_), 1);
    const Ic_star_str centre = sky_star(0, 0, 0, 0);
    // A setup call prepares the font and colours for the labels that follow. It places no text and
    // returns 0, whatever its position.
    EXPECT_EQ(write_text_rect(&state_, 2, 0, 0, 0, "Orion", 0, 0, 13, Label_setup_only), 0);
    EXPECT_EQ(write_text_rect(&state_, 2, centre.x, centre.y, centre.z, "Orion", 5, 0, 13, Label_shadow), 1);
    EXPECT_GT(lit_count(), 0);
    // The label's column is the projected point plus the offset: 300 + 5 = 305.
    EXPECT_EQ(state_.display.last_x, 305);

    RGBColor black{0, 0, 0};
    clear_windowX(2, &black, nullptr);
    // 300 + 331 = 631 lies 31 pixels past the right edge. The result tells whether the point is in
    // front of the viewer, not whether text was drawn, and last_x is stored all the same.
    EXPECT_EQ(write_text_rect(&state_, 2, centre.x, centre.y, centre.z, "Orion", 331, 0, 13, 0), 1);
    EXPECT_EQ(lit_count(), 0);
    EXPECT_EQ(state_.display.last_x, 631);
    const Ic_star_str behind = sky_star(M_PI, 0, 0, 0);
    EXPECT_EQ(write_text_rect(&state_, 2, behind.x, behind.y, behind.z, "Orion", 0, 0, 13, 0), 0);
}

// On the sky a star name gives way where a name placed before it stands, and only there; every
// full redraw starts the label grid afresh.
TEST_F(SkyPicture, AStarNameGivesWayToANamePlacedBeforeIt)
{
    gNameColor = RGBColor{0xFFFF, 0, 0};
    gObjColor = RGBColor{0x5656, 0x5656, 0x5656};
    const Ic_star_str centre = sky_star(0, 0, 0, 0);
    // The same name at the same sky point, moved down by dy pixels. It asks for a free place,
    // while "Orion" below claims one.
    const auto star_name = [&](long dy) {
        return write_text_rect(&state_, 2, centre.x, centre.y, centre.z, "Betelgeuse", 5, dy, 13, Label_where_free);
    };
    RGBColor black{0, 0, 0};
    ASSERT_EQ(refresh_display(&state_), 1);
    clear_windowX(2, &black, nullptr);
    write_text_rect(&state_, 2, 0, 0, 0, nullptr, 0, 0, 13, Label_setup_only);
    EXPECT_EQ(write_text_rect(&state_, 2, centre.x, centre.y, centre.z, "Orion", 5, 0, 13, Label_holds_place), 1);
    // The pixel count with "Orion" alone is the measure for the next steps, because the return
    // value is 1 whether or not the name is drawn.
    const long orion = lit_count();
    ASSERT_GT(orion, 0);
    EXPECT_EQ(star_name(0), 1) << "in front of the viewer, though not drawn";
    EXPECT_EQ(lit_count(), orion);
    EXPECT_EQ(star_name(60), 1);
    EXPECT_GT(lit_count(), orion) << "three rows lower it is free";

    // "Orion" is not written again after this redraw, so the name that was refused at dy 0 must
    // now appear there. Clearing the window first makes sure that the lit pixels are its own.
    ASSERT_EQ(refresh_display(&state_), 1);
    clear_windowX(2, &black, nullptr);
    write_text_rect(&state_, 2, 0, 0, 0, nullptr, 0, 0, 13, Label_setup_only);
    star_name(0);
    EXPECT_GT(lit_count(), 0);
}

}  // namespace
