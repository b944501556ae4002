// The bridge's pictures against the layout that names them: every picture record of the
// program's 'gDis' 128 names a file the data build drew into GAME, at the record's size, with the
// key colour round its shape (but the grill's bar); every drawn picture is named; every element
// the layout places has a picture but the viewscreen.
#include "mkdata/Bridge.h"
#include "MacSrc/VTGAME.h"
#include "Support/PngPicture.h"
#include "Toolbox/BigEndian.h"
#include "Toolbox/Resources.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path kBuild = VANTREL_BINARY_DIR;

// The element is the record's position in 'gDis', counted from 0; the tests compare it with the
// bridge constants.
struct Named_picture {
    long element;
    short width, height;
};

// Get1Resource looks only in the current resource file, so the file is selected first. A missing
// resource gives an empty vector, which the callers' size checks then report.
std::vector<UInt8> resource(short file, ResType type, short id)
{
    UseResFile(file);
    Handle h = Get1Resource(type, id);
    if (!h)
        return {};
    const std::span<const UInt8> bytes = HandleBytes(h);
    // The bytes are copied out because the span points into the handle's memory, which
    // ReleaseResource gives up.
    std::vector<UInt8> copy(bytes.begin(), bytes.end());
    ReleaseResource(h);
    return copy;
}

// The file names the layout's picture records give, with their element and size.
std::map<std::string, Named_picture> named_pictures()
{
    std::map<std::string, Named_picture> named;
    const short file = OpenProgramResFile(kBuild);
    EXPECT_NE(file, -1);
    const std::vector<UInt8> layout = resource(file, FourCC("gDis"), 128);
    EXPECT_EQ(layout.size(), 20u * 56) << "twenty elements";
    for (size_t n = 0; n < layout.size() / 56; ++n) {
        BigEndianReader element(std::span<const UInt8>(layout).subspan(n * 56, 56));
        // The 'gImg' id sits at bytes 34 and 35 of the 56-byte element, and the record count at
        // bytes 36 to 39.
        element.skip(34);
        const short id = element.s16();
        const long count = element.s32();
        if (count == 0)
            continue;
        const std::vector<UInt8> records = resource(file, FourCC("gImg"), id);
        EXPECT_GE(records.size(), size_t(count) * 52) << "element " << n << ", 'gImg' " << id;
        // The size expectation above doesn't stop the test, so the second condition keeps the
        // reads in range: with a count of 2 but only 100 bytes, just the record at 0 to 51 is
        // read.
        for (size_t i = 0; i < size_t(count) && (i + 1) * 52 <= records.size(); ++i) {
            BigEndianReader in(std::span<const UInt8>(records).subspan(i * 52, 52));
            in.skip(4);
            // The rectangle is stored top, left, bottom, right: 10, 20, 110, 220 would give a
            // width of 200 and a height of 100.
            const short top = in.s16(), left = in.s16(), bottom = in.s16(), right = in.s16();
            EXPECT_EQ(in.u16(), 0xFFFF) << "magenta key, element " << n;
            EXPECT_EQ(in.u16(), 0) << "magenta key, element " << n;
            EXPECT_EQ(in.u16(), 0xFFFF) << "magenta key, element " << n;
            // A length byte comes first, then that many characters.
            const std::string name = in.text(in.u8());
            // Keyed by file name, so if a name occurs twice the later record's element and size
            // replace the earlier ones.
            named[name] = Named_picture{long(n), short(right - left), short(bottom - top)};
        }
    }
    CloseResFile(file);
    return named;
}

}  // namespace

TEST(BridgePictures, EachPictureTheLayoutNamesIsBuiltAtItsSizeWithTheKeyColourRoundItsShape)
{
    if (!fs::exists(kBuild / "GAME"))
        GTEST_SKIP() << "no GAME folder in " << kBuild << " (run ./build.sh test)";
    const std::map<std::string, Named_picture> named = named_pictures();
    // With an empty map the loop below would pass without checking a picture.
    ASSERT_FALSE(named.empty());
    for (const auto& [name, want] : named) {
        Picture picture;
        ASSERT_TRUE(read_png(kBuild / "GAME" / name, &picture)) << name;
        EXPECT_EQ(picture.width, want.width) << name;
        EXPECT_EQ(picture.height, want.height) << name;
        long key = 0;
        // Each comparison adds 0 or 1, giving the number of pixels in the key colour.
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                key += picture.pixel(x, y) == kBridgeKeyColour;
        if (want.element != bridge::front_grill) {  // a bar as wide as the viewscreen
            EXPECT_GT(key, 0) << name << ": the bands show round its shape";
        }
        // Exactly half is already too many: a picture of 200 by 100 must have fewer than 10000 key
        // pixels. The grill is held to this as well.
        EXPECT_LT(key, long(picture.width) * picture.height / 2) << name << ": mostly drawn";
    }
    std::set<std::string> drawn;
    for (const Bridge_picture& p : bridge_pictures())
        drawn.insert(p.name);
    std::set<std::string> names;
    for (const auto& entry : named)
        names.insert(entry.first);
    // Comparing whole sets works both ways: it also fails for a named picture that bridge_pictures
    // lacks, even if a file of that name lies in GAME.
    EXPECT_EQ(drawn, names) << "every drawn picture is named by the layout";

    // Built from the map's values, so an element counts only if at least one file name is still
    // recorded under it.
    std::set<long> with_pictures;
    for (const auto& entry : named)
        with_pictures.insert(entry.second.element);
    for (long placed : {bridge::front_grill, bridge::communications_panel, bridge::communications_chair,
                        bridge::science_panel, bridge::science_chair, bridge::navigation_weapons,
                        bridge::navigation_chair, bridge::weapons_chair, bridge::captains_chair})
        EXPECT_TRUE(with_pictures.count(placed)) << "element " << placed;
    EXPECT_FALSE(with_pictures.count(bridge::viewscreen)) << "the sky shows through the viewscreen";
}
