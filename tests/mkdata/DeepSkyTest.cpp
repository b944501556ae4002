// Deep-sky selection, the two record forms and the names Find looks up.
#include "mkdata/DeepSky.h"
#include "mkdata/Bytes.h"
#include "mkdata/Sky.h"
#include "mkdata/TextForms.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The class is left at its default. The names test relies on that when it expects IC 4703 to be
// listed under kGalaxies.
DeepSkyObject object(int catalogue, int number, double magnitude)
{
    DeepSkyObject o;
    o.catalogue = catalogue;
    o.number = number;
    o.magnitude = magnitude;
    return o;
}

}  // namespace

TEST(DeepSky, TheBrightestAreKeptInCatalogueOrder)
{
    // The three brightest are IC 1 at 8.0 and the two at 9.0, IC 5 and NGC 20; magnitudes 12 and
    // 15 drop out. The survivors are then put in catalogue order, so the brightest of them does
    // not come first.
    std::vector<DeepSkyObject> candidates = {object(kCatalogueIc, 5, 9.0), object(kCatalogueNgc, 300, 12.0),
                                             object(kCatalogueNgc, 20, 9.0), object(kCatalogueNgc, 7, 15.0),
                                             object(kCatalogueIc, 1, 8.0)};
    std::vector<DeepSkyObject> kept = brightest_objects(candidates, 3);
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0].number, 20);  // NGC before IC, by number
    EXPECT_EQ(kept[1].number, 1);
    EXPECT_EQ(kept[2].number, 5);
}

TEST(DeepSky, KindsGiveClassAndSymbol)
{
    struct Case {
        const char* kind;
        DsoClass object_class;
        int symbol;
    };
    for (const Case& c :
         {Case{"s", kGalaxies, 1}, Case{"e", kGalaxies, 2}, Case{"gg", kGalaxies, 7}, Case{"pn", kPlanetaryNebulae, 6},
          Case{"gc", kStarClusters, 3}, Case{"oc", kStarClusters, 4}, Case{"snr", kBrightNebulae, 5}}) {
        // Reset for each kind, so a result left from the case before cannot satisfy the checks.
        DsoClass object_class{};
        int symbol = 0;
        ASSERT_TRUE(classify_kind(c.kind, &object_class, &symbol)) << c.kind;
        EXPECT_EQ(object_class, c.object_class) << c.kind;
        EXPECT_EQ(symbol, c.symbol) << c.kind;
    }
    DsoClass object_class{};
    int symbol = 0;
    EXPECT_FALSE(classify_kind("dn", &object_class, &symbol));  // dark nebulae are not drawn
}

TEST(DeepSky, ClassAndDataRecordsHoldTheObjectAtTheCatalogueEquinox)
{
    DeepSkyObject m31 = object(kCatalogueMessier, 31, 3.44);
    m31.ra_deg = 10.684792;
    m31.dec_deg = 41.269056;
    m31.symbol = 1;
    m31.major_arcmin = 177.83;
    m31.minor_arcmin = 69.66;
    m31.morphology = "SAb";
    std::string sky = dso_class_file({m31});
    ASSERT_EQ(sky.size(), 18u);
    EXPECT_EQ(be16(sky, 0), 9);
    EXPECT_EQ(uint8_t(sky[8]), 1);
    EXPECT_EQ(uint8_t(sky[9]), kCatalogueMessier);
    EXPECT_EQ(be16(sky, 10), 31);
    std::string data = dso_data_file({m31});
    // Six bytes come before the records, and one record takes 28. The offsets into `r` below count
    // from the start of the record.
    ASSERT_EQ(data.size(), 6u + 28u);
    EXPECT_EQ(be16(data, 0), 10);
    std::string r = data.substr(6);
    EXPECT_EQ(be16(r, 0), 31);
    double rp[3][3], v[3], w[3], ra = 0, dec = 0;
    // The expected place is worked out apart from the code under test: the IAU 1976 precession
    // matrix from J2000 to the catalogue equinox, applied to the object's direction. ERFA takes
    // the date as two parts that add up to kJdCatalogue.
    eraPmat76(2400000.5, kJdCatalogue - 2400000.5, rp);
    eraS2c(m31.ra_deg * kDegToRad, m31.dec_deg * kDegToRad, v);
    eraRxp(rp, v, w);
    eraC2s(w, &ra, &dec);
    // Right ascension is stored in steps of 1/2000 radian and declination in steps of 1/5000, and
    // half a step is the most that rounding may cost. A full turn comes to about 12566 steps,
    // within 16 bits. eraAnp is needed because eraC2s may return a negative angle.
    EXPECT_NEAR(be16(r, 2) / 2000.0, eraAnp(ra), 0.5 / 2000);
    EXPECT_NEAR(be16(r, 4) / 5000.0, dec, 0.5 / 5000);
    // The magnitude in tenths: 3.44 becomes 34.
    EXPECT_EQ(be16(r, 6), 34);
    EXPECT_EQ(r[10], kCatalogueMessier);
    // The axes are rounded to whole arcminutes, 177.83 to 178 and 69.66 to 70. Both texts are read
    // up to their terminating zero.
    EXPECT_EQ(std::string(r.data() + 11), "178x70'");
    EXPECT_EQ(std::string(r.data() + 20), "SAb");
    EXPECT_EQ(r[26], 1);  // seen with the naked eye
}

TEST(DeepSky, NamesAreTakenFromLongNamesAsUsersTypeThem)
{
    struct Case {
        const char* long_name;
        std::vector<std::string> names;
    };
    // The long name is split at commas, catalogue designations and a leading "the" are dropped,
    // and an acute accent or a curly quote becomes the plain apostrophe found on a keyboard. A
    // text of designations alone yields no names.
    const Case cases[] = {
        {"Beehive, Praesepe Cluster, NGC 2632", {"Beehive", "Praesepe Cluster"}},
        {"the Witch Head Nebula", {"Witch Head Nebula"}},
        {"Bode\xC2\xB4s Galaxy", {"Bode's Galaxy"}},
        {"Cat\xE2\x80\x99s Eye Galaxy", {"Cat's Eye Galaxy"}},
        {"PGC 2789, UGC 123", {}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(names_of(c.long_name), c.names) << c.long_name;
}

// Every name that fits a text-list line, once: a name two objects share stays with the first,
// whatever its case; one longer than a line holds is left out.
TEST(DeepSky, TheNamesListHoldsEachNameOnceAtItsObject)
{
    DeepSkyObject m16 = object(kCatalogueMessier, 16, 6.0), ic4703 = object(kCatalogueIc, 4703, 6.6);
    m16.ra_deg = 274.7;
    m16.dec_deg = -13.8;
    m16.object_class = kBrightNebulae;
    m16.search_names = {"Eagle Nebula", "NGC6611", "A name far too long for a line"};
    ic4703.search_names = {"eagle nebula", "Star Queen"};
    size_t count = 0;
    Report report;
    const std::string file = dso_names_file({&m16, &ic4703}, &count, report);
    EXPECT_TRUE(report.ok());
    EXPECT_EQ(count, 3u);
    double ra = 0, dec = 0, ic_ra = 0, ic_dec = 0;
    catalogue_place(m16.ra_deg, m16.dec_deg, 0, 0, &ra, &dec);
    catalogue_place(ic4703.ra_deg, ic4703.dec_deg, 0, 0, &ic_ra, &ic_dec);
    EXPECT_EQ(file, "5 1\n" + text_list_line(1, ra, dec, kBrightNebulae, "Eagle Nebula", report) +
                        text_list_line(2, ra, dec, kBrightNebulae, "NGC6611", report) +
                        text_list_line(3, ic_ra, ic_dec, kGalaxies, "Star Queen", report));
}
