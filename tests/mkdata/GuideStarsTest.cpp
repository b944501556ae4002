// The guide-star builder: the FITS reader and the files it refuses, the Tycho-2 index decoded
// in either byte order, the region layout, the merge with the star catalogue, and a star of a
// made index drawn by the program where ERFA puts it.
#include "mkdata/GuideStars.h"

#include "SkyDisplay/SkyFixture.h"
#include "Support/ScratchProgramFolder.h"
#include "mkdata/Fits.h"
#include "mkdata/Loaded.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <memory>
#include <numeric>
#include <sstream>

namespace {

// A FITS file written card by card: each unit's header padded to whole blocks with blanks,
// its data with zeros.
struct Fits_writer {
    // The finished units, whole blocks each. `header` gathers the cards of the unit in hand and
    // moves here when unit() closes it.
    std::string bytes;
    std::string header;

    Fits_writer& card(const std::string& keyword, const std::string& value)
    {
        // The keyword fills eight columns, "= " the next two, and the value starts in the
        // eleventh. The last resize pads the card with blanks, and would cut a longer one, so that
        // cards stay aligned.
        std::string c = keyword;
        c.resize(8, ' ');
        c += "= " + value;
        c.resize(kFitsCard, ' ');
        header += c;
        return *this;
    }
    Fits_writer& text(const std::string& value) { return card_raw(value); }
    // For cards without a value, such as END, or text that must go in as it stands.
    Fits_writer& card_raw(std::string c)
    {
        c.resize(kFitsCard, ' ');
        header += c;
        return *this;
    }
    // Ends the header with END and appends the data.
    Fits_writer& unit(const std::string& data)
    {
        // The order matters: END, the blanks up to a whole block, then the data and its zeros.
        // `bytes` holds whole blocks before the data is added, so padding its total length pads
        // the data; empty data adds no block. Clearing `header` lets the next unit start afresh.
        card_raw("END");
        while (header.size() % kFitsBlock)
            header += ' ';
        bytes += header;
        header.clear();
        bytes += data;
        while (bytes.size() % kFitsBlock)
            bytes += '\0';
        return *this;
    }
    Fits_writer& primary(const std::string& endian = "'04:03:02:01'")
    {
        // A primary unit without data. An empty `endian` leaves the card out, which the refusal
        // test uses.
        card("SIMPLE", "T").card("BITPIX", "8").card("NAXIS", "0");
        if (!endian.empty())
            card("ENDIAN", endian + " / how 0x01020304 is stored");
        return unit("");
    }
    // A binary table of one column.
    Fits_writer& table(const std::string& name, const std::string& tform, long long row_bytes, long long rows,
                       const std::string& data, const std::vector<std::pair<std::string, std::string>>& extra = {})
    {
        // The mandatory keywords stand in the order the reader insists on. Row size and row count
        // are written as given and not derived from `data`, so a caller must keep the three in
        // step.
        card("XTENSION", "'BINTABLE'").card("BITPIX", "8").card("NAXIS", "2");
        card("NAXIS1", std::to_string(row_bytes)).card("NAXIS2", std::to_string(rows));
        card("PCOUNT", "0").card("GCOUNT", "1").card("TFIELDS", "1");
        card("TFORM1", "'" + tform + "'").card("TTYPE1", "'" + name + "'");
        for (const auto& [key, value] : extra)
            card(key, value);
        return unit(data);
    }
};

// The lowest `bytes` bytes of the value, least significant first when `little`: 0x01020304 in four
// bytes gives 04 03 02 01, otherwise 01 02 03 04.
std::string ordered(std::uint64_t value, int bytes, bool little)
{
    std::string out;
    for (int k = 0; k < bytes; ++k)
        out += char(value >> 8 * (little ? k : bytes - 1 - k));
    return out;
}

struct Index_input {
    double x, y, z;  // a unit vector of the J2000 equator
    float vt;
};

// An index of the stars in the form of the Tycho-2 index files: the kd-tree arrays in the
// order `little` chooses, the magnitudes big-endian.
std::string index_file(const std::vector<Index_input>& stars, bool little, const std::string& endian)
{
    // Maps -1 to 0 and 1 to 4294967295, the whole range of an unsigned 32-bit integer, so a
    // component of a unit vector cannot overflow it.
    const double scale = 2147483647.5;  // 32-bit steps over the box from -1 to 1
    // Seven doubles: the low corner of the box, its high corner and the scale, which the decoder
    // needs to turn the integers back into coordinates.
    std::string range;
    for (double v : {-1.0, -1.0, -1.0, 1.0, 1.0, 1.0, scale})
        range += ordered(std::bit_cast<std::uint64_t>(v), 8, little);
    std::string data, magnitudes;
    for (const Index_input& s : stars) {
        for (double c : {s.x, s.y, s.z})
            data += ordered(std::uint64_t(std::llround((c + 1) * scale)), 4, little);
        // The magnitudes are an ordinary FITS column, big-endian by the standard, and so do not
        // follow `little`.
        magnitudes += ordered(std::bit_cast<std::uint32_t>(s.vt), 4, false);
    }
    const long long n = static_cast<long long>(stars.size());
    Fits_writer f;
    f.primary(endian);
    // This table has no rows; its facts are in the keywords: the number of stars, the dimensions
    // and the type of the data.
    f.table("kdtree_header_stars", "0A", 0, 0, "",
            {{"KDT_NDAT", std::to_string(n)}, {"KDT_NDIM", "3"}, {"KDT_DATA", "'u32'"}});
    f.table("kdtree_range_stars", "8A", 8, 7, range);
    f.table("kdtree_data_stars", "12A", 12, n, data);
    f.table("MAG_VT", "1E", 4, n, magnitudes);
    return f.bytes;
}

Index_input input_at(double ra_deg, double dec_deg, float vt)
{
    double v[3];
    eraS2c(ra_deg * ERFA_DD2R, dec_deg * ERFA_DD2R, v);
    return {v[0], v[1], v[2], vt};
}

// Runs the decoder on bytes held in memory. The length goes along because the FITS reader checks
// the sizes it finds in the headers against it.
bool decode(const std::string& bytes, std::vector<IndexStar>* stars, std::string* error)
{
    std::istringstream in(bytes);
    return decode_tycho_index(in, static_cast<long long>(bytes.size()), stars, error);
}

}  // namespace

TEST(Fits, UnitsAreSizedByTheirMandatoryKeywords)
{
    Fits_writer f;
    f.primary().table("MAG_VT", "1E", 4, 1000, std::string(4000, '\1'));
    // The third unit has two columns: a 4-byte integer and two characters, six bytes a row and
    // twelve for the two rows. The blanks after 2A, inside the quotes, must not count.
    f.card("XTENSION", "'BINTABLE'").card("BITPIX", "8").card("NAXIS", "2").card("NAXIS1", "6").card("NAXIS2", "2");
    f.card("PCOUNT", "0").card("GCOUNT", "1").card("TFIELDS", "2").card("TFORM1", "'1J'").card("TFORM2", "'2A  '");
    f.card("TTYPE2", "'it''s'").unit(std::string(12, 'x'));
    std::istringstream in(f.bytes);
    std::vector<FitsHdu> units;
    std::string error;
    ASSERT_TRUE(read_fits_units(in, static_cast<long long>(f.bytes.size()), &units, &error)) << error;
    ASSERT_EQ(units.size(), 3u);
    // Block 0 is the primary header and block 1 the table's header, so its data starts at block 2.
    // That data fills blocks 2 and 3, the next header is block 4, and the last data starts at
    // block 5.
    EXPECT_EQ(units[1].data_offset, 2 * kFitsBlock);
    EXPECT_EQ(units[1].data_bytes, 4000);
    EXPECT_EQ(units[2].data_offset, 5 * kFitsBlock) << "the 4000 data bytes take two blocks";
    FitsTable table;
    ASSERT_TRUE(fits_binary_table(units[2], &table, &error)) << error;
    ASSERT_EQ(table.columns.size(), 2u);
    EXPECT_EQ(table.columns[1].name, "it's") << "a doubled quote is a quote";
    EXPECT_EQ(table.columns[1].offset, 4);
    EXPECT_EQ(table.columns[1].width, 2);
    // The result points into `units`, so it is good for as long as that vector is left unchanged.
    EXPECT_EQ(find_fits_table(units, "it's", &table), &units[2]);
}

TEST(Fits, FilesThatBreakTheFormatAreRefusedWithWhatIsWrong)
{
    const std::string good = Fits_writer().primary().table("x", "4A", 4, 3, "abcdefghijkl").bytes;
    // A primary unit, then an extension with the cards given after XTENSION.
    auto extension = [](const std::vector<std::pair<std::string, std::string>>& cards) {
        // The cards are written as given and no data follows, so any data size they claim reaches
        // beyond the file.
        Fits_writer f;
        f.primary().card("XTENSION", "'BINTABLE'");
        for (const auto& [key, value] : cards)
            f.card(key, value);
        return f.unit("").bytes;
    };
    // Takes the bare cards and pads them to a block by hand, since unit() would add the END card
    // that must be missing here.
    std::string unended = Fits_writer().card("SIMPLE", "T").card("BITPIX", "8").card("NAXIS", "0").header;
    unended.resize(size_t(kFitsBlock), ' ');
    std::string accented = good;
    // Column 75 of the XTENSION card is in the blanks behind its value, so the card stays valid
    // except for this one byte.
    accented[size_t(kFitsBlock) + 75] = char(0xE9);
    // The sizes are chosen so that each file passes the earlier checks. An extension file is two
    // blocks, 5760 bytes: 4000 bytes of data would fit that total but not behind the headers,
    // while 4 bytes times 5000 groups is more than the whole file.
    struct Case {
        std::string bytes;
        const char* part;  // of the message
    } cases[] = {
        {good.substr(0, good.size() - 1), "2880-byte blocks"},
        {good.substr(0, 2 * size_t(kFitsBlock)), "past the end of the file"},
        {unended, "no END card"},
        {accented, "printable ASCII"},
        {"SIMPLE  = F" + good.substr(11), "SIMPLE is not T"},
        {Fits_writer().card("BITPIX", "8").unit("").bytes, "SIMPLE in its place"},
        {extension({{"BITPIX", "8"}, {"NAXIS", "2"}, {"NAXIS1", "-4"}}), "NAXIS1 = -4"},
        {extension({{"BITPIX", "8"}, {"NAXIS", "2"}, {"NAXIS1", "4"}, {"NAXIS2", "1e3"}}), "NAXIS2 = 1e3"},
        {extension({{"BITPIX", "8"}, {"NAXIS", "1"}, {"NAXIS1", "4"}, {"GCOUNT", "1"}}), "PCOUNT in its place"},
        {extension({{"BITPIX", "12"}, {"NAXIS", "0"}}), "BITPIX = 12"},
        {extension({{"BITPIX", "8"}, {"NAXIS", "1"}, {"NAXIS1", "4000"}, {"PCOUNT", "0"}, {"GCOUNT", "1"}}),
         "past the end of the file"},
        {extension({{"BITPIX", "8"}, {"NAXIS", "1"}, {"NAXIS1", "4"}, {"PCOUNT", "0"}, {"GCOUNT", "5000"}}),
         "larger than the file"},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.bytes);
        std::vector<FitsHdu> units;
        std::string error;
        EXPECT_FALSE(read_fits_units(in, static_cast<long long>(c.bytes.size()), &units, &error)) << c.part;
        EXPECT_NE(error.find(c.part), std::string::npos) << c.part << ": " << error;
    }
    // A table whose columns do not fill its rows.
    std::istringstream in(good);
    std::vector<FitsHdu> units;
    std::string error;
    ASSERT_TRUE(read_fits_units(in, static_cast<long long>(good.size()), &units, &error)) << error;
    // The rows are four bytes long. 3A fills three of them and 2J needs eight, 4Z names no known
    // type, and A2 has its count behind the letter.
    for (const char* tform : {"3A", "2J", "4Z", "A2"}) {
        // A copy, so that each form is tried on an otherwise sound unit.
        FitsHdu unit = units[1];
        unit.values["TFORM1"] = tform;
        FitsTable table;
        EXPECT_FALSE(fits_binary_table(unit, &table, &error)) << tform;
    }
}

TEST(TychoIndex, StarsAndMagnitudesComeBackInEitherByteOrder)
{
    // An ordinary place, the pole itself, and a star just short of 360 degrees of right ascension
    // near the other pole.
    const std::vector<Index_input> stars{input_at(83.82, -5.39, 6.73f), input_at(0, 90, 11.9f),
                                         input_at(359.999, -89.5, 0.137f)};
    for (auto [little, endian] : {std::pair{true, "'04:03:02:01'"}, {false, "'01:02:03:04'"}}) {
        std::vector<IndexStar> decoded;
        std::string error;
        ASSERT_TRUE(decode(index_file(stars, little, endian), &decoded, &error)) << error;
        ASSERT_EQ(decoded.size(), stars.size());
        for (size_t k = 0; k < stars.size(); ++k) {
            double expected[3] = {stars[k].x, stars[k].y, stars[k].z};
            double got[3] = {decoded[k].j2000.x, decoded[k].j2000.y, decoded[k].j2000.z};
            // A step of the 32-bit integers is about 4.7e-10, so rounding by half a step on three
            // axes moves a star by 4e-10 radian at most. The magnitude is stored as its exact
            // float bits, and widening it to double changes nothing, so it is compared for
            // equality.
            EXPECT_LT(eraSepp(expected, got), 1e-9) << k << " little " << little;
            EXPECT_EQ(decoded[k].vt, double(stars[k].vt));
        }
    }
}

TEST(TychoIndex, AnIndexThatCannotBeReadAsOneIsRefused)
{
    const std::vector<Index_input> stars{input_at(10, 10, 9.0f), input_at(20, 20, 10.0f)};
    std::string wrong_kind = index_file(stars, true, "'04:03:02:01'");
    // Both replacements keep the length of the text, so cards and blocks stay aligned and the file
    // is still sound FITS; the index reader has to find the fault itself.
    wrong_kind.replace(wrong_kind.find("'u32'"), 5, "'u16'");
    std::string short_magnitudes = index_file(stars, true, "'04:03:02:01'");
    // rfind reaches the last table written, MAG_VT, which then claims one magnitude for two stars.
    // Its data takes one block either way.
    short_magnitudes.replace(short_magnitudes.rfind("NAXIS2  = 2"), 11, "NAXIS2  = 1");
    struct Case {
        std::string bytes;
        const char* part;
    } cases[] = {
        {index_file(stars, true, ""), "ENDIAN"},
        {index_file(stars, true, "'1234'"), "ENDIAN"},
        {wrong_kind, "32-bit integer unit vectors"},
        {short_magnitudes, "MAG_VT"},
        {index_file({input_at(10, 10, 99.0f)}, true, "'04:03:02:01'"), "star 1"},
        {index_file(stars, false, "'04:03:02:01'"), "star 1"},  // big-endian arrays said to be little
    };
    for (const Case& c : cases) {
        std::vector<IndexStar> decoded;
        std::string error;
        EXPECT_FALSE(decode(c.bytes, &decoded, &error)) << c.part;
        // The messages count stars from 1: the file with a single star reports it as star 1.
        EXPECT_NE(error.find(c.part), std::string::npos) << c.part << ": " << error;
    }
}

TEST(GuideStarLayout, BandsAndRegionsAddUpToTheCatalogueAndNoneIsNarrowerThanTheSampling)
{
    const std::array<int, kGscBandsPerHemisphere> bands = large_regions_per_band();
    // The counts are for one hemisphere, listed from the equator's band to the polar cap.
    EXPECT_EQ(std::accumulate(bands.begin(), bands.end(), 0), 366);
    EXPECT_EQ(bands.front(), 48) << "the equator's band";
    EXPECT_EQ(bands.back(), 3) << "the polar cap";
    std::vector<long> stars(kGscLargeRegions);
    // Made star counts in scattered order: 0, 919, 838, 757 and so on. 7919 shares no factor with
    // 1000, so the first thousand values all differ and one region is clearly the richest.
    for (size_t l = 0; l < stars.size(); ++l)
        stars[l] = long(l * 7919 % 1000);
    const GscLayout layout = gsc_layout(stars);
    // These two return null when they find nothing wrong, and otherwise the text of the problem.
    EXPECT_EQ(gsc_large_index_problem(layout.large.data()), nullptr);
    EXPECT_EQ(gsc_small_index_problem(layout.small.data()), nullptr);
    // Large regions and regions are both numbered from 1 without gaps, so each start must equal
    // the running count. The array of large regions is indexed from 0, hence l - 1 below.
    int next_large = 1, next_region = 1, cut_4 = 0;
    for (int b = 0; b < kGscBands; ++b) {
        const Lrg_reg_str& band = layout.large[size_t(b)];
        EXPECT_EQ(band.start, next_large) << "band " << b << " follows the one before";
        next_large += band.count;
        for (int l = band.start; l < band.start + band.count; ++l) {
            const Sm_reg_str& cell = layout.small[size_t(l - 1)];
            EXPECT_EQ(cell.first, next_region) << l;
            // A large region cut n by n takes n * n numbers; one cut by 4 takes 16.
            next_region += cell.n * cell.n;
            cut_4 += cell.n == 4;
            // The equator's band has 48 large regions of 7.5 degrees, and even the cut by 4 leaves
            // 1.875 degrees of right ascension.
            EXPECT_GE(360.0 / band.count / cell.n, 1.0) << "band " << b << ": wider than a degree of ra";
            EXPECT_GE(kGscBandDeg / cell.n, 1.0);
        }
    }
    // After the last band both counters stand one past the last number in use.
    EXPECT_EQ(next_large - 1, kGscLargeRegions);
    EXPECT_EQ(next_region - 1, kGscRegions);
    EXPECT_EQ(cut_4, 422);
    const size_t richest = size_t(std::max_element(stars.begin(), stars.end()) - stars.begin());
    EXPECT_EQ(layout.small[richest].n, 4) << "the richest large region has the finest cut";
}

TEST(GuideStarMerge, EachStarOfTheSkyIsKeptOnceAtTheCataloguePlace)
{
    // A catalogue star as the builder holds it: the direction at the catalogue equinox, rounded to
    // steps of 1/23936. A step is about 8.6 arcseconds, so the separations in the cases below must
    // stand well clear of the match limits.
    auto entry = [](double ra, double dec, int tenths) {
        CatalogueEntry e;
        double p[3];
        catalogue_direction(ra, dec, 0, 0, p);
        e.vector = SphereVector{std::int16_t(std::lround(p[0] * 23936)), std::int16_t(std::lround(p[1] * 23936)),
                                std::int16_t(std::lround(p[2] * 23936))};
        e.magnitude_tenths = tenths;
        e.code = magnitude_code(tenths);
        return e;
    };
    // An index star keeps its J2000 direction in full precision. The merge has to bring it to the
    // catalogue equinox before the two kinds can be compared.
    auto index_star = [](double ra, double dec, double vt) {
        IndexStar s;
        double v[3];
        eraS2c(ra * ERFA_DD2R, dec * ERFA_DD2R, v);
        s.j2000 = Vec3{v[0], v[1], v[2]};
        s.vt = vt;
        return s;
    };
    // In degrees, the unit both helpers take.
    const double arcsec = 1.0 / 3600;
    const std::vector<IndexStar> index{
        index_star(10, 10 + 10 * arcsec, 5.3),  // 10" from catalogue star 0, 0.3 fainter: the same star
        index_star(20, 20, 7.0),                // 2 magnitudes off catalogue star 1: another star
        index_star(30, 30 + 80 * arcsec, 6.0),  // 80" from catalogue star 2: another star
        index_star(50, 50, 11.0),               // no catalogue star near
    };
    const std::vector<CatalogueEntry> catalogue{entry(10, 10, 50), entry(20, 20, 50), entry(30, 30, 60),
                                                entry(40, 40, 40), entry(40, 40, 40)};
    MergeCounts counts;
    const std::vector<GuideStar> stars = merge_guide_stars(index, catalogue, &counts);
    EXPECT_EQ(counts.matched, 1u);
    EXPECT_EQ(counts.added, 3u);
    EXPECT_EQ(counts.repeated, 1u) << "catalogue star 4 repeats star 3";
    // Five catalogue stars less the repeated one leave four, and three of the four index stars are
    // added. The matched index star adds nothing.
    ASSERT_EQ(stars.size(), 3u + 4u);
    // Compares vector and code exactly, so for a matched pair it shows that the catalogue's place
    // and magnitude are kept and not those of the index.
    auto kept_at = [&](const SphereVector& v, int code) {
        return std::count_if(stars.begin(), stars.end(), [&](const GuideStar& s) {
            return s.vector.x == v.x && s.vector.y == v.y && s.vector.z == v.z && s.code == code;
        });
    };
    for (size_t k = 0; k < 4; ++k)
        EXPECT_EQ(kept_at(catalogue[k].vector, catalogue[k].code), 1) << "catalogue star " << k;
    EXPECT_EQ(std::count_if(stars.begin(), stars.end(), [](const GuideStar& s) { return s.code == 54; }), 1)
        << "the index star of magnitude 11 stays, at code 32 + 22";
}

class GuideStarRoundTrip : public SkyWindow {
protected:
    // The window comes first and the folder after it; TearDown undoes them in reverse, freeing the
    // guide stars before the folder they were read from goes.
    void SetUp() override
    {
        SkyWindow::SetUp();
        folder_ = std::make_unique<Scratch_program_folder>();
    }
    void TearDown() override
    {
        free_gsc();
        folder_.reset();
        SkyWindow::TearDown();
    }
    // A pointer, so that the folder is made in SetUp and removed in TearDown, within the life of
    // the window, and not along with the fixture object.
    std::unique_ptr<Scratch_program_folder> folder_;
};

TEST_F(GuideStarRoundTrip, AStarOfTheIndexIsDrawnWhereErfaPutsIt)
{
    // A star of magnitude 9 in a 1-degree field, seen at the catalogue equinox: the year of
    // precession from J2000 moves it by about 50" (8 pixels here), so only the precessed place
    // is the right one.  The 16-bit star vector and the projection's whole sphere units keep
    // it within 2 units (3 pixels) of that place.
    const double ra = 83.82, dec = -5.39;
    std::vector<IndexStar> index(1);
    double v[3];
    eraS2c(ra * ERFA_DD2R, dec * ERFA_DD2R, v);
    index[0].j2000 = Vec3{v[0], v[1], v[2]};
    index[0].vt = 9.0;
    MergeCounts counts;
    // With an empty catalogue there is nothing to match, so the star reaches the files as an added
    // one.
    const std::vector<GuideStar> stars = merge_guide_stars(index, {}, &counts);
    Report report;
    const std::vector<OutputFile> files = gsc_files(gsc_layout({}), stars, report);
    ASSERT_TRUE(report.ok());
    // The files must be in place before refresh_display, which draws from them.
    for (const OutputFile& file : files)
        folder_->put(file.path, file.bytes);

    // The view is centred a little east and south of the star, which puts it right of and above
    // the middle. A mirrored or swapped axis would then show, and the star is still well within
    // the half degree to each edge.
    state_.center_ra = (ra + 0.2) * ERFA_DD2R;
    state_.center_dec = (dec - 0.1) * ERFA_DD2R;
    state_.field_of_view = 1.0 * ERFA_DD2R;
    state_.mag_limit = 63;
    set_flag(state_.flags, flag::guide_stars);
    ASSERT_EQ(refresh_display(&state_), 1);

    // The orthographic view of the state: offsets along its east and north axes in pixels.
    auto pixel = [&](double p[3], double* x, double* y) {
        // Unit vectors pointing east and north at the centre of the view. The dot product of a
        // star's direction with each gives its offset in the orthographic projection, in units of
        // the sphere's radius.
        const double ra0 = state_.center_ra, dec0 = state_.center_dec;
        double east[3] = {-std::sin(ra0), std::cos(ra0), 0};
        double north[3] = {-std::sin(dec0) * std::cos(ra0), -std::sin(dec0) * std::sin(ra0), std::cos(dec0)};
        // Half the field in whole sphere units, cut as the projection works in whole units. The
        // window spans s units on both sides of the centre and the centre itself, 2 * s + 1 in
        // all.
        const double s = std::trunc(Sphere_radius * std::sin(state_.field_of_view / 2));
        const double units_per_pixel = (2 * s + 1) / kWidth;
        *x = kWidth / 2 - Sphere_radius * eraPdp(p, east) / units_per_pixel;
        *y = kHeight / 2 - Sphere_radius * eraPdp(p, north) / units_per_pixel;
    };
    double at_equinox[3], x = 0, y = 0, x2000 = 0, y2000 = 0;
    // The same star twice: precessed to the catalogue equinox, and `v` still at J2000.
    catalogue_direction(ra, dec, 0, 0, at_equinox);
    pixel(at_equinox, &x, &y);
    pixel(v, &x2000, &y2000);
    // More than 6 pixels apart, the search areas of radius 3 and 1 below cannot overlap, so the
    // light of one star cannot count for both places.
    ASSERT_GT(std::hypot(x - x2000, y - y2000), 6) << "the test tells the two places apart";
    EXPECT_FALSE(lit_near(std::lround(x), std::lround(y), 3).empty()) << x << ", " << y;
    EXPECT_TRUE(lit_near(std::lround(x2000), std::lround(y2000), 1).empty()) << "not at the J2000 place";
}
