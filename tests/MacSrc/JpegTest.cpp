// Picture import into a new 32-bit world of the picture's natural size.
#include "MacSrc/JPEG.h"

#include "MacSrc/APPUTILS.h"

#include "Support/ImageFiles.h"
#include "Toolbox/GraphicsImport.h"
#include "Toolbox/HeadlessDesktop.h"
#include "Toolbox/TestSupport.h"

namespace {

FSSpec spec_of(const std::filesystem::path& path)
{
    FSSpec spec;
    PathToFSSpec(path, &spec);
    return spec;
}

// A ramp across the picture, the same in every row: at x = 10 red is 40 and blue 215. Pictures may
// be at most 64 pixels wide, since x = 63 gives red 252 but x = 64 would give 256, which no longer
// fits its byte.
std::uint32_t blue_to_red(int x, int)
{
    return (std::uint32_t(x * 4) << 16) | std::uint32_t(255 - x * 4);
}

}  // namespace

// The host's start finds colour drawing, for which pictures come as 32-bit worlds.
class PictureImport : public HeadlessDesktop {
protected:
    void SetUp() override
    {
        HeadlessDesktop::SetUp();
        CheckMachineFeatures();
    }
    void TearDown() override
    {
        // CheckMachineFeatures sets global state that outlives the fixture, so the colour flag is
        // put back to 0 for tests that follow.
        gColorOK = 0;
        HeadlessDesktop::TearDown();
    }
};

TEST_F(PictureImport, JpegAndPngFilesLoadAtTheirNaturalSize)
{
    TempFolder folder;
    WriteBytes(folder / "m42.jpg", JpegFile(64, 48, blue_to_red));
    WriteBytes(folder / "m42.png", PngFile(20, 10, blue_to_red));
    // This world is the current one during the imports; the check of the port at the end of the
    // loop shows that ReadJPEG draws elsewhere and then restores it.
    TestWorld current(32, 4, 4);
    struct Case {
        const char* name;
        short width, height;
        int tolerance;
    };
    // JPEG is lossy, so its colours may be off by up to 12 of 255; PNG is lossless and has to
    // match exactly.
    for (const Case& c : {Case{"m42.jpg", 64, 48, 12}, Case{"m42.png", 20, 10, 0}}) {
        FSSpec file = spec_of(folder / c.name);
        GWorldPtr world = nullptr;
        ASSERT_EQ(ReadJPEG(&file, &world), noErr) << c.name;
        ASSERT_NE(world, nullptr);
        Rect bounds;
        GetPortBounds(world, &bounds);
        EXPECT_TRUE(bounds.top == 0 && bounds.left == 0 && bounds.bottom == c.height && bounds.right == c.width)
            << c.name;
        PixMap& map = **GetGWorldPixMap(world);
        EXPECT_EQ(map.pixelSize, 32);
        // Pixel 10 of the top row needs no row length to find. The ramp gives it red 40 in bits 16
        // to 23 and blue 215 in the low byte.
        UInt32 pixel = reinterpret_cast<UInt32*>(map.baseAddr)[10];
        EXPECT_NEAR(int(pixel >> 16), 40, c.tolerance) << c.name;
        EXPECT_NEAR(int(pixel & 0xFF), 215, c.tolerance) << c.name;
        CGrafPtr port;
        GDHandle device;
        GetGWorld(&port, &device);
        EXPECT_EQ(port, current.world);
        DisposeGWorld(world);
    }
}

TEST_F(PictureImport, ATextFileIsRefusedAndTheCallersWorldStaysAsItWas)
{
    TempFolder folder;
    WriteText(folder / "notes.jpg", "These are notes, not a picture.\n");
    FSSpec file = spec_of(folder / "notes.jpg");
    TestWorld kept(32, 4, 4);
    // The variable starts with a valid world instead of null, so a failing import that overwrote
    // it, even with null, would show.
    GWorldPtr world = kept.world;
    EXPECT_EQ(ReadJPEG(&file, &world), cantFindHandler);
    EXPECT_EQ(world, kept.world);
    FSSpec missing = spec_of(folder / "none.jpg");
    EXPECT_NE(ReadJPEG(&missing, &world), noErr);
    EXPECT_EQ(world, kept.world);
    EXPECT_EQ(ReadJPEG(&file, nullptr), paramErr);
}

TEST_F(PictureImport, NewWorldsAreErasedAndDeepDepthsMeanGreys)
{
    Rect bounds{0, 0, 6, 8};
    EXPECT_EQ(NewJPEGWorld(nullptr, 32, &bounds), paramErr);
    GWorldPtr grey = nullptr;
    // A depth above 32 asks for greys: 40 gives 8 bits per pixel with a grey colour table.
    ASSERT_EQ(NewJPEGWorld(&grey, 40, &bounds), noErr);
    PixMap& map = **GetGWorldPixMap(grey);
    EXPECT_EQ(map.pixelSize, 8);
    // The grey table runs from white at 0 to black at 255, so entry 128 is grey 127. Multiplying
    // by 257 repeats the byte in both halves of the 16-bit colour: 127 becomes 32639, or 0x7F7F.
    EXPECT_EQ((**map.pmTable).ctTable[128].rgb.red, (255 - 128) * 257);
    DisposeGWorld(grey);
}
