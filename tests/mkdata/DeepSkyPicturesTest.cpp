// The deep-sky window's pictures and notes and the planet moons' descriptions: a field star
// drawn where the gnomonic projection of ERFA puts it, north up and east left; the object's
// glow centred and lying along its position angle; the .SPI form read back by the program's
// picture loader; every note naming an object of the lists; the moon files in their form.
#include "mkdata/DeepSkyPictures.h"
#include "mkdata/DeepSkyNotes.h"
#include "mkdata/PlanetMoons.h"
#include "mkdata/Sky.h"

#include "WindowSystem/IMAGEX.h"

#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

namespace {

// The pictures are square, N pixels on a side, so the edge between pixels at N / 2.0 is the centre
// the tests measure from.
constexpr int N = kDsoPictureSize;

// Builds an object with just the fields the pictures need. Catalogue and number are a fixed M99,
// and the magnitude stays at its default; a minor axis or position angle of 0 is what a call
// without them passes.
DeepSkyObject object_at(double ra_deg, double dec_deg, DsoClass object_class, const char* kind, double major,
                        double minor = 0, double position_angle = 0)
{
    DeepSkyObject o;
    o.catalogue = kCatalogueMessier;
    o.number = 99;
    o.object_class = object_class;
    o.kind = kind;
    o.ra_deg = ra_deg;
    o.dec_deg = dec_deg;
    o.major_arcmin = major;
    o.minor_arcmin = minor;
    o.position_angle = position_angle;
    return o;
}

// Brightness as the sum of the three 8-bit channels, 0 for black to 765 for white. The rows are
// stored top to bottom, N pixels each. Nothing checks x and y, so callers must keep them within 0
// to N - 1.
int level(const std::vector<UInt32>& pixels, int x, int y)
{
    const UInt32 p = pixels[size_t(y * N + x)];
    return int((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF));
}

}  // namespace

TEST(DeepSkyPictures, AFieldStarStandsWhereTheGnomonicProjectionPutsIt)
{
    // A small elliptical galaxy in the smallest field: the star's neighbourhood stays dark.
    const DeepSkyObject o = object_at(337.41, -20.84, kGalaxies, "e", 0.5);
    // The offset in right ascension shrinks with the cosine of the declination: 0.06 degrees
    // becomes about 0.056 on the sky. In a field of 0.2 degrees that puts the star some 0.28 N
    // left of the centre and 0.2 N above it, well inside the picture.
    const double star_ra = 337.41 + 0.06, star_dec = -20.84 + 0.04;  // north-east of the object
    CatalogueEntry star;
    star.vector = sphere_vector(star_ra * kDegToRad, star_dec * kDegToRad);
    star.magnitude_tenths = 80;
    const std::vector<UInt32> pixels = deep_sky_picture(o, {star});

    double xi = 0, eta = 0;
    // ERFA gives the tangent-plane coordinates in radians, xi growing east and eta north, and
    // returns 0 when the star can be projected. A nonzero status would leave no usable place to
    // compare with.
    ASSERT_EQ(
        eraTpxes(star_ra * ERFA_DD2R, star_dec * ERFA_DD2R, o.ra_deg * ERFA_DD2R, o.dec_deg * ERFA_DD2R, &xi, &eta), 0);
    const double pixels_per_radian = N / (deep_sky_picture_field(o) * ERFA_DD2R);
    // Both offsets are subtracted: east is drawn to the left, and rows are counted downwards while
    // eta grows upwards.
    const double want_x = N / 2.0 - xi * pixels_per_radian, want_y = N / 2.0 - eta * pixels_per_radian;
    ASSERT_LT(want_x, N / 2.0) << "east is to the left";
    ASSERT_LT(want_y, N / 2.0) << "north is up";
    // The centroid of the light around the brightest pixel away from the galaxy: the star's centre.
    int peak_x = 0, peak_y = 0;
    // The scan starts with pixel (0, 0) as the best so far and replaces it with strictly brighter
    // ones. Pixels within 30 of the centre are passed over, since the galaxy's core could outshine
    // the star.
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x)
            if (std::hypot(x + 0.5 - N / 2.0, y + 0.5 - N / 2.0) > 30 &&
                level(pixels, x, y) > level(pixels, peak_x, peak_y))
                peak_x = x, peak_y = y;
    // The darkest level in the 17 by 17 box around the peak is taken as sky. Without subtracting
    // it, an even background would pull the centroid towards the middle of the box.
    int ground = level(pixels, peak_x, peak_y);
    for (int y = peak_y - 8; y <= peak_y + 8; ++y)
        for (int x = peak_x - 8; x <= peak_x + 8; ++x)
            ground = std::min(ground, level(pixels, x, y));
    double sum = 0, sum_x = 0, sum_y = 0;
    for (int y = peak_y - 8; y <= peak_y + 8; ++y)
        for (int x = peak_x - 8; x <= peak_x + 8; ++x) {
            const int light = level(pixels, x, y) - ground;
            sum += light;
            // Pixel centres lie at half units, the same convention as want_x, where N / 2.0 falls
            // between two pixels. Leaving out the 0.5 would shift the result by half a pixel.
            sum_x += light * (x + 0.5);
            sum_y += light * (y + 0.5);
        }
    // Guards the divisions below: a box of one even level has no light above the ground and would
    // give 0 / 0.
    ASSERT_GT(sum, 0);
    // Within the 16-bit vector's rounding (4 arcseconds, a pixel in this 12-arcminute field).
    EXPECT_NEAR(sum_x / sum, want_x, 1.0);
    EXPECT_NEAR(sum_y / sum, want_y, 1.0);
}

TEST(DeepSkyPictures, EachClassGlowsAtTheCentreAndAGalaxyLiesAlongItsPositionAngle)
{
    // The first entry must stay the galaxy at position angle 90, as the end of the test uses
    // objects[0] again. The empty star list passed below means that the light measured comes from
    // the object and its background.
    const DeepSkyObject objects[] = {
        object_at(10, 41, kGalaxies, "s", 20, 5, 90),         object_at(250, 36, kStarClusters, "gc", 16),
        object_at(130, 20, kStarClusters, "oc", 60),          object_at(283, 33, kPlanetaryNebulae, "pn", 1.3),
        object_at(270, -24, kBrightNebulae, "bn", 45, 30, 0), object_at(83, 22, kBrightNebulae, "snr", 8, 4, 0),
    };
    for (const DeepSkyObject& o : objects) {
        const std::vector<UInt32> pixels = deep_sky_picture(o, {});
        long inner = 0, corners = 0;
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x) {
                // The inner disc reaches a quarter of the side. A corner lies 0.707 N from the
                // centre, so the limit of 0.68 N picks out just the tips of the corners; the ring
                // between the two is not judged.
                const double r = std::hypot(x + 0.5 - N / 2.0, y + 0.5 - N / 2.0);
                if (r < N / 4.0)
                    inner += level(pixels, x, y);
                else if (r > N * 0.68)
                    corners += level(pixels, x, y);
            }
        // 12750 in all, about as much as 17 fully white pixels, so a few stray bright pixels do
        // not pass for a glow.
        EXPECT_GT(inner, 50 * 255) << o.kind;
        EXPECT_EQ(corners, 0) << o.kind << ": the corners stay dark sky";
    }
    // Position angle 90: the major axis runs east-west, across the picture.
    const std::vector<UInt32> galaxy = deep_sky_picture(objects[0], {});
    // Half the major axis is 10 arcminutes, turned into pixels by the field in arcminutes. The
    // samples lie half of that, 5 arcminutes, from the centre: east-west this is inside the
    // 10-arcminute half axis, north-south it is twice the 2.5-arcminute minor half axis, hence the
    // threefold difference.
    const int half_major = int(20.0 / 2 * N / (deep_sky_picture_field(objects[0]) * 60));
    EXPECT_GT(level(galaxy, N / 2 - half_major / 2, N / 2), 3 * level(galaxy, N / 2, N / 2 - half_major / 2));
}

TEST(DeepSkyPictures, AnSpiFileIsReadBackByTheProgramsPictureLoader)
{
    Report report;
    const std::string png = png_bytes(missing_picture(), N, N, report);
    ASSERT_TRUE(report.ok());
    const std::string file = spi_file(png, N, N);
    // The file is the two headers followed directly by the PNG, with nothing after it, so the PNG
    // signature must stand right behind the headers.
    ASSERT_EQ(file.size(), kSpiHeaderBytes + kPictureHeaderBytes + png.size());
    EXPECT_EQ(file.compare(kSpiHeaderBytes + kPictureHeaderBytes, 4, "\x89PNG"), 0);
    const auto path = std::filesystem::temp_directory_path() / "vantrel-no_img-test.SPI";
    // The stream is a temporary that closes at the end of this statement, so the bytes are on file
    // before the loader opens it.
    std::ofstream(path, std::ios::binary) << file;
    Image_str* image = load_imageX(path.c_str(), 0);
    // Removed before the checks, because a failing ASSERT leaves the test at once and would leave
    // the file behind.
    std::filesystem::remove(path);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, N);
    EXPECT_EQ(image->height, N);
    free_imageX(image);
}

TEST(DeepSkyNotes, NotesNameObjectsOfTheListsAndKeepShortLines)
{
    std::vector<DeepSkyObject> objects;
    for (const DeepSkyNote& note : deep_sky_notes()) {
        DeepSkyObject o;
        // The number starts after one letter for Messier and after three for NGC: "M31" gives 31
        // and "NGC7000" gives 7000. Building the name again from the number must return the same
        // text, which catches leading zeros, blanks and suffixes.
        const bool messier = note.name[0] == 'M';
        o.catalogue = messier ? kCatalogueMessier : kCatalogueNgc;
        o.number = std::atoi(note.name + (messier ? 1 : 3));
        ASSERT_EQ(dso_file_name(o), note.name);
        objects.push_back(o);
        std::string text = note.text;
        ASSERT_EQ(text.back(), '\n') << note.name;
        // Measures each line without its newline, in bytes. The check above that the text ends in
        // a newline makes sure the last line is measured too.
        for (size_t from = 0, end; (end = text.find('\n', from)) != std::string::npos; from = end + 1)
            EXPECT_LE(end - from, 72u) << note.name;
    }
    // Holds pointers into `objects`, so they are taken after that vector has its final size; a
    // later push_back could move the elements.
    std::vector<const DeepSkyObject*> listed;
    for (const DeepSkyObject& o : objects)
        listed.push_back(&o);
    DataTree tree;
    Report report;
    add_deep_sky_notes(tree, listed, report);
    EXPECT_TRUE(report.ok());
    EXPECT_EQ(tree.files.size(), deep_sky_notes().size());
    EXPECT_NE(find_file(tree, "data3/comment/dso/M31.cmt"), nullptr);

    listed.erase(listed.begin());  // the first note's object left out of the lists
    DataTree second;
    Report refused;
    add_deep_sky_notes(second, listed, refused);
    // One object missing from the lists must give one error, and that error must name the note
    // concerned.
    ASSERT_EQ(refused.errors.size(), 1u);
    EXPECT_NE(refused.errors[0].find(deep_sky_notes()[0].name), std::string::npos);
}

TEST(PlanetMoons, OneFileForEveryMoonOfThePlanetsInTheWindowsForm)
{
    const std::set<int> ids = {200, 201, 202, 203, 220, 221, 222, 223, 224, 225, 226, 227,
                               228, 240, 241, 242, 243, 244, 250, 251, 260, 261, 270};
    // Compared as sets, so the order of the table does not matter, while a missing moon and an
    // extra one both fail.
    std::set<int> described;
    for (const PlanetMoonFacts& moon : planet_moon_facts())
        described.insert(moon.id);
    EXPECT_EQ(described, ids);
    const PlanetMoonFacts& io = planet_moon_facts()[0];
    EXPECT_EQ(planet_moon_text(io), "Io\nPlanet: Jupiter\nDiscovered: 1610, Galileo Galilei\nDiameter: 3,643 km\n"
                                    "Orbit radius: 421,700 km\nPeriod: 1.769 days\n");
    for (const PlanetMoonFacts& moon : planet_moon_facts()) {
        const std::string text = planet_moon_text(moon);
        size_t lines = 0, colons = 0;
        // The first line is the bare name and the other five are a label and its value, which
        // gives six newlines and five colons. A colon inside a value would break the second count.
        for (char c : text)
            lines += c == '\n', colons += c == ':';
        EXPECT_EQ(lines, 6u) << moon.name;
        EXPECT_EQ(colons, 5u) << moon.name << ": one label and one colon a field";
    }
    DataTree tree;
    Report report;
    build_planet_moons(tree, report);
    EXPECT_TRUE(report.ok());
    EXPECT_NE(find_file(tree, "data2/pmoons/270.txt"), nullptr);
}
