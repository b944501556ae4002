// Precession of the catalogues: Polaris and Vega over a century against IAU 1976 (ERFA), every
// kind of catalogue list precessed in place and back, in table-trigonometry mode as well, the
// epochs of the lists, yearly steps without compounded rounding and the redraw's trigger.
#include "Astronomy/CatalogPrecession.h"

#include "Astronomy/Angles.h"
#include "Catalogues/FIO_STARS.h"
#include "Catalogues/LISTS.h"
#include "SkyState.h"
#include "Support/ScopedGlobal.h"

#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace {

constexpr double Arcsec = ERFA_DAS2R;

std::int32_t jd100(double jd)
{
    return std::int32_t(std::lround(jd * 100));
}

// IAU 1976 precession of a vector from one Julian date to another.
void iau_precession(double from_jd, double to_jd, const double in[3], double out[3])
{
    double from[3][3], to[3][3], at_j2000[3];
    eraPmat76(from_jd, 0, from);
    eraPmat76(to_jd, 0, to);
    double v[3] = {in[0], in[1], in[2]};
    eraTrxp(from, v, at_j2000);
    eraRxp(to, at_j2000, out);
}

// One record of every kind of list, at known star-sphere vectors.
class CatalogueLists : public ::testing::Test {
protected:
    static constexpr std::array<std::array<std::int16_t, 3>, 3> Vectors{
        {{0, 0, 23936}, {-4000, 13000, 19700}, {23000, -6000, -2400}}};

    void SetUp() override
    {
        sky.ut(2000, 1, 1, 12);
        cells.assign(kStarCells, nullptr);
        Ic_stars = cells.data();
        cells[0] = &cell;
        cell.count = 3;
        cell.stars = stars.data();
        for (int k = 0; k < 3; ++k) {
            set(stars[k], k);
            set(Bright_stars[k], k);
            set(texts.records[k], k);
            texts.records[k].text = text;
            set(dso.records[k], k);
            dso.records[k].id = std::uint16_t(60000 + k);
            set(sod.records[k], k);
            sod.records[k].used = 1;
            set(points[k], k);
        }
        points[0].next = &points[1];
        star_head.data = nullptr;
        lines_head.data = &points[0];
        figure.data = &points[2];
        lines_head.next = &figure;
        text_head.data = &texts;
        dso_head.next = &dso_node;
        dso_node.data = &dso;
        sod_head.next = &sod_node;
        sod_node.data = &sod;
        Vt_lists[kStarsSlot] = &star_head;
        Vt_lists[kConstLinesSlot] = &lines_head;
        Vt_lists[kStarNamesSlot] = &text_head;
        Vt_lists[kNgcSlot] = &dso_head;
        Vt_lists[1] = &sod_head;
        Epochs.fill(jd100(2451545.0));
    }

    void TearDown() override
    {
        for (int slot : {int(kStarsSlot), int(kConstLinesSlot), int(kStarNamesSlot), int(kNgcSlot), 1})
            Vt_lists[slot] = nullptr;
        Ic_stars = nullptr;
        Ic_prec = nullptr;
        for (Ic_star_str& star : Bright_stars)
            star = Ic_star_str{};
        Epochs.fill(Catalogue_equinox_jd100);
    }

    template <typename Record>
    static void set(Record& r, int k)
    {
        const auto& v = Vectors[std::size_t(k)];
        r.x = v[0];
        r.y = v[1];
        r.z = v[2];
    }

    // The records of every list as x, y, z triples.
    std::vector<std::array<std::int16_t, 3>> records() const
    {
        std::vector<std::array<std::int16_t, 3>> all;
        auto add = [&all](const auto& r) { all.push_back({r.x, r.y, r.z}); };
        for (std::size_t k = 0; k < 3; ++k) {
            add(stars[k]);
            add(Bright_stars[k]);
            add(texts.records[k]);
            add(dso.records[k]);
            add(sod.records[k]);
            add(points[k]);
        }
        return all;
    }

    SkyState sky;
    std::vector<Ic_cell_str*> cells;
    Ic_cell_str cell{};
    std::array<Ic_star_str, 3> stars{};
    char text[6] = "label";
    Sky_text_buff texts{};
    Dso_buff dso{};
    Sod_buff sod{};
    std::array<Line_point_str, 3> points{};
    dNode star_head{}, lines_head{}, figure{}, text_head{}, dso_head{}, dso_node{}, sod_head{}, sod_node{};
};

}  // namespace

// Newcomb's angles in tropical centuries from any start against IAU 1976: forward and backward
// over a century, and from 1850 (before 1900, where an unsigned start used to wrap).
TEST(CatalogPrecession, PolarisAndVegaOverACenturyFollowIau1976)
{
    struct Star {
        const char* name;
        double ra, dec;
    };
    const Star stars[] = {
        {"Polaris", (2 + 31 / 60.0 + 49.09 / 3600) * 15 * ERFA_DD2R, (89 + 15 / 60.0 + 50.8 / 3600) * ERFA_DD2R},
        {"Vega", (18 + 36 / 60.0 + 56.34 / 3600) * 15 * ERFA_DD2R, (38 + 47 / 60.0 + 1.3 / 3600) * ERFA_DD2R}};
    struct Span {
        double from_jd, to_jd;
    };
    const Span spans[] = {
        {2451545.0, 2488070.0}, {2451545.0, 2415020.0}, {2396758.0, 2433282.5}, {2451910.0, 2488434.0}};
    for (const Star& star : stars)
        for (const Span& span : spans) {
            Date_str target;
            target.jd100 = jd100(span.to_jd);
            Prec_str prec{};
            get_prec_values(&target, jd100(span.from_jd), &prec);
            double ra = star.ra, dec = star.dec;
            calc_precession(&prec, &ra, &dec);
            double v[3], ref[3];
            eraS2c(star.ra, star.dec, v);
            iau_precession(span.from_jd, span.to_jd, v, ref);
            double ref_ra = 0, ref_dec = 0;
            eraC2s(ref, &ref_ra, &ref_dec);
            EXPECT_LT(eraSeps(ra, dec, ref_ra, ref_dec), 2 * Arcsec)
                << star.name << " " << span.from_jd << " to " << span.to_jd;
            EXPECT_GE(ra, 0);
            EXPECT_LT(ra, 2 * ERFA_DPI);
        }
}

// Every list of both groups is turned to 2100 within a unit of the IAU 1976 rotation of its
// records (the pole too), the lists' epochs follow, and the way back restores every record.
TEST_F(CatalogueLists, EveryListIsPrecessedAndBack)
{
    const auto before = records();
    sky.ut(2100, 1, 1, 12);
    precess_stuff(sky.get(), 1);
    const auto after = records();
    for (std::size_t k = 0; k < after.size(); ++k) {
        const auto& start = before[k];
        double v[3] = {double(start[0]), double(start[1]), double(start[2])}, ref[3];
        iau_precession(2451545.0, 2488070.0, v, ref);
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(after[k][std::size_t(axis)], ref[axis], 1.0) << "record " << k << " axis " << axis;
    }
    for (int slot : {int(kStarsSlot), int(kConstLinesSlot), int(kStarNamesSlot), int(kNgcSlot), 1})
        EXPECT_EQ(Epochs[std::size_t(slot)], sky->gmt_date.jd100) << slot;
    for (int headless : {int(kMessierSlot), int(kConstNamesSlot)})
        EXPECT_EQ(Epochs[std::size_t(headless)], jd100(2451545.0)) << headless;

    sky.ut(2000, 1, 1, 12);
    precess_stuff(sky.get(), 1);
    const auto back = records();
    for (std::size_t k = 0; k < back.size(); ++k)
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(back[k][std::size_t(axis)], before[k][std::size_t(axis)], 1) << "record " << k;
}

// A second run to the same date changes nothing, and the table trigonometry of the display does
// not reach the catalogues: both modes give the same records.
TEST_F(CatalogueLists, SameDateTwiceAndTableTrigonometryChangeNothing)
{
    std::vector<double> table(Trig_table_size);
    for (int k = 0; k < Trig_table_size; ++k)
        table[std::size_t(k)] = std::sin(k * 0.1 * ERFA_DD2R);
    std::vector<std::array<std::int16_t, 3>> with_table;
    {
        const Scoped_global<double*> trig(Trig_table, table.data());
        sky->math_flags = 0x0001;
        sky.ut(2150, 6, 1);
        precess_stuff(sky.get(), 2);
        with_table = records();
        precess_stuff(sky.get(), 2);
        EXPECT_EQ(records(), with_table);
    }

    sky->math_flags = 0;
    sky.ut(2000, 1, 1, 12);
    precess_stuff(sky.get(), 2);
    sky.ut(2150, 6, 1);
    precess_stuff(sky.get(), 2);
    EXPECT_EQ(records(), with_table);
}

// Stepping the date year by year over two centuries precesses every time from the records as
// first seen: the records stay within a unit of the IAU 1976 rotation from 2000 (compounding the
// 16-bit rounding of each step would drift by several units), and the way back gives the
// records exactly as loaded.
TEST_F(CatalogueLists, YearlyStepsDoNotCompoundTheRounding)
{
    const auto before = records();
    for (int year = 2001; year <= 2200; ++year) {
        sky.ut(year, 1, 1, 12);
        precess_stuff(sky.get(), 1);
    }
    const auto after = records();
    const double to_jd = 2444238.5 + sky->gmt_date.day_number;
    for (std::size_t k = 0; k < after.size(); ++k) {
        const auto& start = before[k];
        double v[3] = {double(start[0]), double(start[1]), double(start[2])}, ref[3];
        iau_precession(2451545.0, to_jd, v, ref);
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(after[k][std::size_t(axis)], ref[axis], 1.0) << "record " << k << " axis " << axis;
    }
    sky.ut(2000, 1, 1, 12);
    precess_stuff(sky.get(), 1);
    EXPECT_EQ(records(), before);
}

// Records that no longer hold what the last precession wrote (a list loaded anew) become the
// base, at the list's epoch.
TEST_F(CatalogueLists, ReloadedRecordsBecomeTheBase)
{
    sky.ut(2100, 1, 1, 12);
    precess_stuff(sky.get(), 2);
    set(dso.records[0], 1);  // the list is loaded again at the equinox of 2000
    Epochs[kNgcSlot] = jd100(2451545.0);
    sky.ut(2000, 1, 1, 12);
    precess_stuff(sky.get(), 2);
    EXPECT_EQ(dso.records[0].x, Vectors[1][0]);
    EXPECT_EQ(dso.records[0].y, Vectors[1][1]);
    EXPECT_EQ(dso.records[0].z, Vectors[1][2]);
}

// The sky redraw precesses the catalogues once the date is more than a year from the stars'
// equinox, either way (it used to wait for 200 years, leaving the stars up to 2.7 degrees from
// the bodies of date).
TEST(CatalogPrecession, CataloguesAreDueAfterAYear)
{
    SkyState sky;
    struct Step {
        int year, month;
        std::int32_t expected;
    };
    Epochs[kStarsSlot] = jd100(2451545.0);
    for (const Step s :
         {Step{2000, 6, 0}, Step{2000, 12, 0}, Step{2001, 3, 1}, Step{1998, 12, 1}, Step{1999, 3, 0}, Step{1801, 1, 1}})
        EXPECT_EQ(catalogues_out_of_date(sky.ut(s.year, s.month, 1).get()), s.expected) << s.year << "-" << s.month;
    Epochs[kStarsSlot] = Catalogue_equinox_jd100;
}
