// The sky redraw with the real catalogues of the data folders (skipped when they are absent):
// Orion and Sirius in a 60-degree view, each star drawn where ERFA puts it in the view,
// Orion's figure joining Betelgeuse and Bellatrix, and every star of the view drawn at a date
// whose precession has turned the stars far from the cells they were filed in.
#include "SkyFixture.h"

#include "Astronomy/CatalogPrecession.h"
#include "Astronomy/Dates.h"
#include "Catalogues/FIO_SKY.h"
#include "Catalogues/INIT.h"
#include "Catalogues/LISTS.h"
#include "Toolbox/Files.h"
#include "WindowSystem/COMPLIBX_FILES.h"

#include <erfa.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

struct Named_star {
    const char* name;
    double ra_deg, dec_deg;  // J2000
};

constexpr Named_star kBetelgeuse{"Betelgeuse", 88.7929, 7.4071};
constexpr Named_star kRigel{"Rigel", 78.6345, -8.2017};
constexpr Named_star kSirius{"Sirius", 101.2871, -16.7161};
constexpr Named_star kBellatrix{"Bellatrix", 81.2828, 6.3497};

class RealSky : public SkyWindow {
protected:
    void SetUp() override
    {
        const fs::path root(VANTREL_BINARY_DIR);
        if (!fs::exists(root / "data1/ic_stars/ic_stars.bin") || !fs::exists(root / "data2/const/outlines.bin"))
            GTEST_SKIP() << "no data folders in " << root << " (run ./build.sh test)";
        SkyWindow::SetUp();
        SetDefaultFolder(root);
        init_dirsX(nullptr);
        ASSERT_GT(load_ic_stars(":data1:ic_stars:ic_stars.bin"), 10000);
        Vt_lists[kConstLinesSlot] = init_node("const. outlines", 2, 0);
        ASSERT_EQ(load_skylines(Vt_lists[kConstLinesSlot], ":data2:const:outlines.bin"), 1);
        state_.mag_limit = 63;
        state_.mag_bright_limit = 28;
        state_.center_ra = deg(90);
        state_.center_dec = deg(-5);
        set_flag(state_.flags, flag::const_lines);
    }

    void TearDown() override
    {
        if (!Ic_stars)
            return;
        free_lines(kConstLinesSlot);
        free_ic_stars(Ic_stars);
        Ic_stars = nullptr;
        SkyWindow::TearDown();
    }

    // The integer projection with its 8-bit sines, and the year from J2000 to the catalogue's
    // equinox, keep the drawn star within 2 pixels of where ERFA puts its J2000 place.
    void expected_pixel(const Named_star& star, double* x, double* y) const
    {
        SkyWindow::expected_pixel(deg(star.ra_deg), deg(star.dec_deg), x, y);
    }
};

TEST_F(RealSky, OrionAndSiriusAreDrawnWhereErfaPutsThem)
{
    clear_flag(state_.flags, flag::const_lines);
    state_.mag_limit = 40;  // the stars to magnitude 4, so that no faint one lies beside them
    ASSERT_EQ(refresh_display(&state_), 1);
    for (const Named_star& star : {kBetelgeuse, kRigel, kSirius, kBellatrix}) {
        double x = 0, y = 0;
        expected_pixel(star, &x, &y);
        const long cx = std::lround(x), cy = std::lround(y);
        EXPECT_FALSE(lit_near(cx, cy, 2).empty()) << star.name << " at " << cx << ", " << cy;
    }
    double bx = 0, by = 0, rx = 0, ry = 0;
    expected_pixel(kBetelgeuse, &bx, &by);
    expected_pixel(kRigel, &rx, &ry);
    EXPECT_LT(bx, rx) << "Betelgeuse lies east of Rigel: left of it";
    EXPECT_LT(by, ry) << "and north: above it";
}

TEST_F(RealSky, OrionsFigureJoinsBetelgeuseAndBellatrix)
{
    clear_flag(state_.flags, flag::stars);
    ASSERT_EQ(refresh_display(&state_), 1);
    double bx = 0, by = 0, lx = 0, ly = 0;
    expected_pixel(kBetelgeuse, &bx, &by);
    expected_pixel(kBellatrix, &lx, &ly);
    const long line_colour = GetNearestPaletteIndex(&gThePreferences.colors[29]);
    for (double t : {0.3, 0.5, 0.7}) {
        const long x = std::lround(bx + t * (lx - bx)), y = std::lround(by + t * (ly - by));
        bool found = false;
        for (auto [u, v] : lit_near(x, y, 2))
            found = found || pixel(u, v) == line_colour;
        EXPECT_TRUE(found) << t;
    }
}

// 3,500 years from the catalogue's equinox the stars have turned by some 50 degrees: the redraw
// draws as many as the same stars filed afresh in the cells of their new places give.
TEST_F(RealSky, FarFromTheCataloguesEquinoxEveryStarOfTheViewIsDrawn)
{
    Vt_lists[kStarsSlot] = init_node("icstars", 4, 0);
    Date_str date{};
    date.year = -1500;
    date.month = 3;
    date.day = 1;
    complete_date_info(&state_, &date);
    state_.gmt_date = date;
    for (const double field : {60.0, 20.0, 5.0}) {
        state_.field_of_view = deg(field);
        // The view box of a redraw after a change of field is not quite that of the next one.
        for (int settle = 0; settle < 2; ++settle)
            ASSERT_EQ(refresh_display(&state_), 1);
        ASSERT_FALSE(catalogues_out_of_date(&state_));
        const long drawn = state_.stars_buffered;

        Ic_cell_str** loaded = Ic_stars;
        std::vector<Ic_star_str> turned;
        for (int c = 0; c < kStarCells; ++c)
            for (int k = 0; loaded[c] && k < loaded[c]->count; ++k)
                turned.push_back(loaded[c]->stars[k]);
        use_stars(turned);
        const long refiled = refresh_display(&state_) == 1 ? state_.stars_buffered : -1;
        Ic_stars = loaded;  // the loaded catalogue is the one the fixture frees
        EXPECT_GT(drawn, 0) << field;
        EXPECT_EQ(drawn, refiled) << "field of " << field << " degrees";
    }
    free_node_chain(kStarsSlot);
}

}  // namespace
