// The star catalogue builder: selection, the ic_stars.bin layout, the star data records, and
// the precession to the catalogue equinox checked against ERFA.
#include "mkdata/Stars.h"
#include "mkdata/Bytes.h"
#include "mkdata/Sky.h"

#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

// Runs made-up and real stars through select_stars and then through the writers that use its
// result: ic_stars_bin for the catalogue, star_data_record for single records and faint_star_files
// for the files by hour. The fields are read back from the written bytes at fixed offsets and
// compared with the input or with values worked out here. Places are checked after precession, so
// they are compared with the selected star's ra and dec, in radians, and not with the degrees put
// in. The small coding functions for cells, designations, spectra and magnitudes are tested
// directly.
StarInput star_at(double ra_deg, double dec_deg, double magnitude, int hd = 0)
{
    StarInput s;
    s.ra_deg = ra_deg;
    s.dec_deg = dec_deg;
    s.magnitude = magnitude;
    s.hd = hd;
    return s;
}

}  // namespace

TEST(Stars, MoreCandidatesThanTheFileHoldsKeepTheBrightest)
{
    std::vector<StarInput> candidates;
    // 7919 and 40000 have no common factor, so the remainders run through 0 to 39999 once each. No
    // two magnitudes are equal, and the expected order is therefore unique.
    for (int i = 0; i < 40000; ++i)  // magnitudes shuffled over -1.5 .. 8.5
        candidates.push_back(
            star_at((i * 37 % 3600) / 10.0, (i * 53 % 1700) / 10.0 - 85, -1.5 + (i * 7919 % 40000) / 4000.0));
    // In tenths plus 20 this would be 320, while a byte ends at 255.
    candidates.push_back(star_at(10, 10, 30.0));  // beyond what the magnitude byte holds
    std::vector<CatalogueStar> kept = select_stars(candidates, kMaxCatalogueStars);
    ASSERT_EQ(kept.size(), kMaxCatalogueStars);
    for (size_t i = 1; i < kept.size(); ++i)
        ASSERT_LE(kept[i - 1].input.magnitude, kept[i].input.magnitude);
    std::vector<double> magnitudes;
    for (const StarInput& c : candidates)
        magnitudes.push_back(c.magnitude);
    std::sort(magnitudes.begin(), magnitudes.end());
    for (size_t i = 0; i < kept.size(); ++i)
        ASSERT_EQ(kept[i].input.magnitude, magnitudes[i]);  // exactly the brightest ones
}

TEST(Stars, CatalogueFileHoldsCellsAndStarsAsTheLoaderReadsThem)
{
    std::vector<CatalogueStar> stars =
        select_stars({star_at(101.2875, -16.7161, -1.46), star_at(0, 90, 2.0), star_at(180, -30, 5.04)}, 10);
    std::string file = ic_stars_bin(stars);
    // A 6-byte header, 1000 cells of 8 bytes and 12 bytes for each star: 8042 bytes here.
    ASSERT_EQ(file.size(), 6u + 8000u + 12u * 3u);
    EXPECT_EQ(be16(file, 0), 1);
    EXPECT_EQ(be16(file, 4), 1);
    int total = 0;
    // Each cell starts with its number of stars, so the counts must add up to the three stars
    // written.
    for (int cell = 0; cell < 1000; ++cell)
        total += be16(file, 6 + 8 * size_t(cell));
    EXPECT_EQ(total, 3);
    for (size_t n = 0; n < stars.size(); ++n) {
        size_t at = 6 + 8000 + 12 * n;
        int x = be16(file, at), y = be16(file, at + 2), z = be16(file, at + 4);
        EXPECT_GT(be16(file, 6 + 8 * size_t(star_cell(SphereVector{int16_t(x), int16_t(y), int16_t(z)}))), 0);
        EXPECT_EQ(uint8_t(file[at + 8]), stars[n].magnitude_tenths + 20);
        // The vector points at the star within one unit of the sphere.
        Vec3 u = unit_vector(stars[n].ra, stars[n].dec);
        // Rounding can lift the cosine just above 1, where acos gives NaN; fmin prevents that. The
        // vector is divided by its own length because its whole-number components do not lie
        // exactly on the sphere.
        double angle = std::acos(
            std::fmin(1.0, (u.x * x + u.y * y + u.z * z) / std::sqrt(double(x) * x + double(y) * y + double(z) * z)));
        EXPECT_LT(angle, 1.0 / kSphereRadius);
    }
    EXPECT_EQ(uint8_t(file[6 + 8000 + 8]), 5);  // Sirius: -1.5 in tenths + 20
}

TEST(Stars, CellNumbersFollowTheTruncatingGrid)
{
    // Only x changes here, and only the hundreds digit moves: 8, 0 and 4. Truncation towards zero
    // leaves -5000 with the same digit as 0, so the cells around the middle reach to both sides of
    // it.
    EXPECT_EQ(star_cell(SphereVector{23936, 0, 0}), 844);
    EXPECT_EQ(star_cell(SphereVector{-23936, 0, 0}), 44);
    EXPECT_EQ(star_cell(SphereVector{-5000, 0, 0}), 444);
}

TEST(Stars, CataloguePlaceIsJ2000PrecessedToTheCatalogueEquinox)
{
    double rp[3][3];
    // ERFA takes the date in two parts whose sum counts; splitting off 2400000.5 keeps more digits
    // of the day.
    eraPmat76(2400000.5, kJdCatalogue - 2400000.5, rp);
    const double places[][2] = {{101.2875, -16.7161}, {37.95, 89.26}, {279.2347, 38.7837}, {0.0, 0.0}, {350, -80}};
    for (const auto& p : places) {
        double ra = 0, dec = 0;
        catalogue_place(p[0], p[1], 0, 0, &ra, &dec);
        double v[3], w[3];
        eraS2c(p[0] * ERFA_DD2R, p[1] * ERFA_DD2R, v);
        eraRxp(rp, v, w);
        double era_ra = 0, era_dec = 0;
        eraC2s(w, &era_ra, &era_dec);
        // Adding 1 before eraAnp and taking it off afterwards moves the wrap away from zero, so a
        // tiny negative difference does not turn into almost a full circle. The tolerance grows
        // with 1 / cos(dec) because meridians close up towards the poles: at 89.26 degrees it is
        // about 8e-8.
        EXPECT_NEAR(eraAnp(ra - era_ra + 1.0) - 1.0, 0.0, 1e-9 / std::cos(dec));
        EXPECT_NEAR(dec, era_dec, 1e-9);
    }
}

TEST(Stars, ProperMotionIsCarriedToTheCatalogueEpoch)
{
    // Barnard's star moves 10.3"/yr north; the catalogue epoch is one year after J2000.
    double ra0 = 0, dec0 = 0, ra1 = 0, dec1 = 0;
    // Both places are precessed alike, so their difference leaves the proper motion: 10.328 x 365
    // / 365.25, about 10.32 arcseconds.
    catalogue_place(269.4521, 4.6934, 0, 0, &ra0, &dec0);
    catalogue_place(269.4521, 4.6934, -798.6, 10328.1, &ra1, &dec1);
    EXPECT_NEAR((dec1 - dec0) / ERFA_DAS2R, 10.328 * 365.0 / 365.25, 0.05);
}

TEST(Stars, DataRecordFieldsStandAtTheirOffsets)
{
    StarInput in = star_at(101.2875, -16.7161, -1.44, 48915);
    in.pm_ra_cosdec_mas = -546.0;
    in.pm_dec_mas = -1223.1;
    in.parallax_mas = 379.2;
    in.b_v = 0.01;
    in.spectral[0] = 'A';
    in.spectral[1] = '1';
    CatalogueStar star = select_stars({in}, 1)[0];
    // These three are set by hand after the selection, and star_data_record takes them from the
    // star.
    star.hip = 32349;
    star.sao = 151881;
    star.designation = designation_bytes(StarName{"Sirius", "α", "9", "CMa", 32349});
    std::string r = star_data_record(star);
    ASSERT_EQ(r.size(), 68u);
    EXPECT_EQ(le32(r, 0), 48915);
    EXPECT_EQ(le32(r, 4), 32349);
    EXPECT_EQ(le32(r, 8), 151881);
    // The field is 10 bytes, filled up with blanks. The Greek letter is used although a number and
    // a proper name are given too.
    EXPECT_EQ(r.substr(12, 10), std::string("\x84 CMa     "));
    EXPECT_NEAR(le32(r, 22) / 1000.0, star.ra / ERFA_DD2R, 0.001);
    EXPECT_NEAR(le32(r, 26) / 1000.0, star.dec / ERFA_DD2R, 0.001);
    // Motions as coordinate rates: the RA motion divided by cos(dec), in 1e-8 degree per year.
    EXPECT_NEAR(le32(r, 30), -546.0 / std::cos(-16.7161 * ERFA_DD2R) / 3.6e6 * 1e8, 1);
    // 3.6e6 milliarcseconds make a degree, so -1223.1 comes out near -33975.
    EXPECT_NEAR(le32(r, 34), -1223.1 / 3.6e6 * 1e8, 1);
    EXPECT_EQ(le16(r, 42), -144);
    EXPECT_EQ(le16(r, 44), 1);
    EXPECT_EQ(le16(r, 46), 210);
    EXPECT_EQ(int8_t(r[48]), 50);       // luminosity class unknown
    EXPECT_NEAR(le32(r, 54), 2637, 1);  // 1/1000 parsec
    // The absolute magnitude in hundredths, from the parallax in arcseconds: -1.44 + 5 - 2.11 is
    // about 1.45. The distance above is 1000 / 379.2 = 2.637 parsecs.
    EXPECT_NEAR(le16(r, 52) / 100.0, -1.44 + 5 + 5 * std::log10(0.3792), 0.01);
    EXPECT_EQ(le16(r, 58), 0);
}

TEST(Stars, FaintStarFilesHoldEachStarInItsHourSouthToNorth)
{
    std::vector<StarInput> candidates;
    // The HD numbers 1000 to 1299 are unique, which lets each record be traced back to its star
    // below.
    for (int i = 0; i < 300; ++i)
        candidates.push_back(star_at((i * 97 % 3600) / 10.0, (i * 61 % 1700) / 10.0 - 85, 8 + i / 100.0, 1000 + i));
    const std::vector<CatalogueStar> faint = select_stars(candidates, candidates.size());
    const std::vector<std::string> files = faint_star_files(faint);
    ASSERT_EQ(files.size(), size_t(kFaintStarFiles));
    size_t records = 0;
    for (size_t n = 0; n < files.size(); ++n) {
        const std::string& file = files[n];
        ASSERT_EQ((file.size() - 6) % 68, 0u) << n;
        for (size_t r = 0; 6 + 68 * r < file.size(); ++r, ++records) {
            const std::string record = file.substr(6 + 68 * r, 68);
            // The record holds thousandths of a degree, and 15 degrees make an hour. File n must
            // hold the hours from n up to, but not including, n + 1.
            const double ra_hours = le32(record, 22) / 1000.0 / 15.0;
            EXPECT_GE(ra_hours, double(n)) << n << "/" << r;
            EXPECT_LT(ra_hours, double(n + 1)) << n << "/" << r;
            if (r > 0) {
                EXPECT_GE(le32(record, 26), le32(file, 6 + 68 * (r - 1) + 26)) << "south to north";
            }
            const auto star = std::find_if(faint.begin(), faint.end(),
                                           [&](const CatalogueStar& s) { return s.input.hd == le32(record, 0); });
            ASSERT_NE(star, faint.end());
            EXPECT_EQ(record, star_data_record(*star));
        }
    }
    EXPECT_EQ(records, faint.size()) << "every star once";
}

TEST(Stars, DesignationsAndSpectralCodes)
{
    // The literal is split because a hex escape takes in as many hex digits as follow, and the 1
    // would become part of it.
    EXPECT_EQ(designation_bytes(StarName{"", "α1", "", "Cen", 0}), "\x84"
                                                                   "1 Cen");
    EXPECT_EQ(designation_bytes(StarName{"", "ω", "", "Sco", 0}), "\x9b Sco");
    EXPECT_EQ(designation_bytes(StarName{"", "", "58", "Ori", 0}), "58 Ori");
    EXPECT_EQ(designation_bytes(StarName{"", "c", "", "Ori", 0}), "c Ori");
    // A proper name alone makes no designation, even with a constellation.
    EXPECT_EQ(designation_bytes(StarName{"Name", "", "", "Ori", 0}), "");
    struct Case {
        const char* spectral;
        int code;
    };
    // The letter gives the hundreds and the digit the tens: K2 is 500 + 20 and O9 is 0 + 90. An M
    // without a digit gets 77 in place of the tens, and a blank type or a D gives 0.
    for (const Case& c : {Case{"A0", 200}, Case{"K2", 520}, Case{"O9", 90}, Case{"M ", 677}, Case{"C5", 950},
                          Case{"D5", 0}, Case{"  ", 0}})
        EXPECT_EQ(spectral_code(c.spectral), c.code) << c.spectral;
}

TEST(Stars, MagnitudeCodeRoundsToTheHalfMagnitude)
{
    struct Case {
        int tenths, code;
    };
    // The code is 32 plus the tenths divided by 5 and rounded: 27 gives 5.4, so 37, and 28 gives
    // 5.6, so 38. The extremes stop at 28 and 63.
    for (const Case& c :
         {Case{-15, 29}, Case{27, 37}, Case{28, 38}, Case{-14, 29}, Case{0, 32}, Case{-200, 28}, Case{400, 63}})
        EXPECT_EQ(magnitude_code(c.tenths), c.code) << c.tenths;
}
