// Colour tables from 'clut' resources, the picture decoders, DrawPicture and the graphics
// importers.
#include "HeadlessDesktop.h"
#include "Support/ImageFiles.h"
#include "Support/ScratchResources.h"
#include "TestSupport.h"

#include "Toolbox/GraphicsImport.h"
#include "Toolbox/ImageDecoding.h"
#include "Toolbox/Pictures.h"

namespace {

// Test data is built in memory, handed to the Toolbox as a resource, byte span, handle or file,
// and the result is compared entry by entry or pixel by pixel. Pictures come from a function of x
// and y, so the same function gives the expected colour. This helper lays out a colour table: six
// zero bytes, the highest index, then four 16-bit numbers an entry, high byte first. The highest
// index is passed apart from the entries so that a table can declare more than it holds.
std::string clut_bytes(int declared_highest, const std::vector<std::array<int, 4>>& entries)
{
    std::string out(6, '\0');
    out += char(declared_highest >> 8);
    out += char(declared_highest & 0xFF);
    for (const auto& e : entries)
        for (int v : e) {
            out += char(v >> 8);
            out += char(v & 0xFF);
        }
    return out;
}

// Pixels are 0x00RRGGBB: blue where x + y is even, as at 0,0, and red where it is odd.
std::uint32_t checker(int x, int y)
{
    return ((x + y) % 2) ? 0x00FF0000 : 0x000000FF;
}

// A smooth picture that JPEG keeps close to its colours.
std::uint32_t gradient(int x, int y)
{
    // Each channel must stay within its byte: at 40 by 24 the largest values are 39 * 4 = 156 and
    // 23 * 4 = 92. From x = 64 on, red would run over into the top byte.
    return (std::uint32_t(x * 4) << 16) | (std::uint32_t(y * 4) << 8) | 0x80;
}

// The span only borrows the bytes, so the vector must outlive it.
std::span<const UInt8> span_of(const std::vector<std::uint8_t>& bytes)
{
    return {bytes.data(), bytes.size()};
}

// The handle holds its own copy of the bytes, and the caller disposes of it.
Handle handle_of(const std::vector<std::uint8_t>& bytes)
{
    Handle h = NewHandle(Size(bytes.size()));
    std::memcpy(*h, bytes.data(), bytes.size());
    return h;
}

FSSpec spec_of(const std::filesystem::path& path)
{
    FSSpec spec;
    PathToFSSpec(path, &spec);
    return spec;
}

}  // namespace

TEST(ColorTables, GetCTableDecodesEntriesAndRefusesMalformedTables)
{
    ScratchResources resources;
    // The number declared is the highest index, not the count: 1 means two entries. The values 7
    // and 9 differ from the positions 0 and 1, so the two cannot be confused.
    resources.add(FourCC("clut"), 300, clut_bytes(1, {{7, 0xFFFF, 0, 0}, {9, 0, 0x8000, 0x1234}}));
    resources.add(FourCC("clut"), 301, clut_bytes(2, {{0, 1, 2, 3}, {1, 4, 5, 6}}));  // one entry short
    // A highest index of 256 would mean 257 entries, and none follow.
    resources.add(FourCC("clut"), 302, clut_bytes(256, {}));

    CTabHandle table = GetCTable(300);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ((**table).ctSize, 1);
    EXPECT_EQ((**table).ctTable[0].value, 7);
    EXPECT_EQ((**table).ctTable[0].rgb.red, 0xFFFF);
    EXPECT_EQ((**table).ctTable[1].rgb.green, 0x8000);
    EXPECT_EQ((**table).ctTable[1].rgb.blue, 0x1234);
    DisposeCTable(table);

    EXPECT_EQ(GetCTable(301), nullptr);
    EXPECT_EQ(GetCTable(302), nullptr);
    EXPECT_EQ(GetCTable(303), nullptr);

    // No resource was added under 40. It is 32 plus a depth of 8, the standard ramp of 256 greys
    // from white down to black.
    CTabHandle grays = GetCTable(40);
    ASSERT_NE(grays, nullptr);
    EXPECT_EQ((**grays).ctSize, 255);
    EXPECT_EQ((**grays).ctTable[0].rgb.red, 0xFFFF);
    EXPECT_EQ((**grays).ctTable[255].rgb.blue, 0);
    DisposeCTable(grays);
}

TEST(ImageDecoding, PngAndBmpDecodeExactlyAndJpegCloselyAtTheirSize)
{
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        PixelFunction pixel;
        int tolerance;
    };
    const Case cases[] = {
        {"png", PngFile(5, 3, checker), checker, 0},
        {"bmp bottom-up", BmpFile(5, 3, checker), checker, 0},
        {"bmp top-down", BmpFile(5, 3, checker, true), checker, 0},
        {"jpeg", JpegFile(40, 24, gradient), gradient, 12},
    };
    for (const Case& c : cases) {
        DecodedImage image;
        ASSERT_TRUE(DecodeImage(span_of(c.bytes), &image)) << c.what;
        // The tolerance also tells the cases apart: only the JPEG has one, and only it is 40 by
        // 24.
        int width = c.tolerance ? 40 : 5, height = c.tolerance ? 24 : 3;
        ASSERT_EQ(image.width, width) << c.what;
        ASSERT_EQ(image.height, height) << c.what;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                std::uint32_t got = image.pixels[size_t(y * width + x)], want = c.pixel(x, y);
                // The channels are compared one at a time, because a difference of whole pixels
                // would weigh red far more than blue.
                for (int shift : {0, 8, 16})
                    ASSERT_LE(std::abs(int((got >> shift) & 0xFF) - int((want >> shift) & 0xFF)), c.tolerance)
                        << c.what << " at " << x << "," << y;
            }
    }
}

TEST(ImageDecoding, IndexedBmpTakesItsColoursFromThePalette)
{
    // 2 x 2 pixels, 8 bits, two palette entries (blue, green, red, 0): red and green.
    std::vector<std::uint8_t> bmp{'B', 'M'};
    // The file size: 14 bytes of file header, 40 of information header, 8 of palette and 8 of
    // pixels, 70 in all. The pixels start after the first three, at 62.
    PutLE(bmp, 14 + 40 + 8 + 8, 4);
    PutLE(bmp, 0, 4);
    PutLE(bmp, 14 + 40 + 8, 4);
    PutLE(bmp, 40, 4);
    PutLE(bmp, 2, 4);
    PutLE(bmp, 2, 4);
    PutLE(bmp, 1, 2);
    PutLE(bmp, 8, 2);
    PutLE(bmp, 0, 4);
    PutLE(bmp, 0, 4);
    PutLE(bmp, 0, 4);
    PutLE(bmp, 0, 4);
    // Zero here would stand for the full 256 colours of 8 bits, and the palette would no longer
    // end after two entries.
    PutLE(bmp, 2, 4);  // colours used
    PutLE(bmp, 0, 4);
    // Entry 0 is red and entry 1 green, as blue comes first in each.
    bmp.insert(bmp.end(), {0, 0, 0xFF, 0, 0, 0xFF, 0, 0});
    bmp.insert(bmp.end(), {1, 0, 0, 0, 0, 1, 0, 0});  // bottom row, then top row, padded to 4
    DecodedImage image;
    ASSERT_TRUE(DecodeImage(span_of(bmp), &image));
    // The decoded rows run from the top: red, green, then green, red, although the file stores the
    // bottom row first.
    EXPECT_EQ(image.pixels, (std::vector<UInt32>{0xFF0000, 0x00FF00, 0x00FF00, 0xFF0000}));
}

TEST(ImageDecoding, DamagedOrUnknownBytesAreRefused)
{
    std::vector<std::uint8_t> png = PngFile(8, 8, checker);
    std::vector<std::uint8_t> bmp = BmpFile(8, 8, checker);
    const std::vector<std::uint8_t> cases[] = {
        {png.begin(), png.begin() + 40},  // cut inside the header
        {bmp.begin(), bmp.end() - 10},    // pixels missing
        {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '\n'},
        {},
    };
    for (const auto& bytes : cases) {
        DecodedImage image;
        // A width left over from before must be cleared by a refusal, so the image does not start
        // out empty.
        image.width = 3;
        EXPECT_FALSE(DecodeImage(span_of(bytes), &image));
        EXPECT_EQ(image.width, 0);
        EXPECT_TRUE(image.pixels.empty());
    }
}

using Pictures = HeadlessDesktop;

TEST_F(Pictures, DrawPictureScalesIntoTheRectangleWithinTheClip)
{
    // The picture is the same handle under another type, so disposing of the bytes at the end
    // releases it too.
    Handle bytes = handle_of(PictureBytes(2, 2, PngFile(2, 2, checker)));
    auto picture = reinterpret_cast<PicHandle>(bytes);
    Rect frame;
    QDGetPictureBounds(picture, &frame);
    EXPECT_TRUE(frame.top == 0 && frame.left == 0 && frame.bottom == 2 && frame.right == 2);

    TestWorld w(32, 10, 10);
    // Each source pixel fills a 2 by 2 block: 1,1 and 2,2 come from source 0,0, which is blue, and
    // 3,1 from source 1,0, which is red. The right and bottom edges are excluded, so 5,5 stays
    // white.
    Rect into{1, 1, 5, 5};
    DrawPicture(picture, &into);
    EXPECT_EQ(w.pixel(1, 1), 0x0000FFu);
    EXPECT_EQ(w.pixel(2, 2), 0x0000FFu);
    EXPECT_EQ(w.pixel(3, 1), 0xFF0000u);
    EXPECT_EQ(w.pixel(4, 4), 0x0000FFu);
    EXPECT_EQ(w.pixel(5, 5), kWhite32);

    // Neither ClipRect nor DrawPicture names a port; both work on the current one, which has to be
    // this new world.
    TestWorld clipped(32, 10, 10);
    Rect clip{0, 0, 3, 3};
    ClipRect(&clip);
    DrawPicture(picture, &into);
    EXPECT_EQ(clipped.pixel(2, 2), 0x0000FFu);
    // This point lies inside the rectangle, where the unclipped picture is blue, so only the clip
    // can have kept it white.
    EXPECT_EQ(clipped.pixel(3, 3), kWhite32);
    DisposeHandle(bytes);
}

TEST_F(Pictures, APictureWhoseImageDoesNotDecodeDrawsNothing)
{
    std::vector<std::uint8_t> text = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
    Handle bytes = handle_of(PictureBytes(4, 4, text));
    TestWorld w(32, 8, 8);
    // The whole buffer is compared, so a stray pixel outside the rectangle would be noticed as
    // well.
    std::vector<UInt8> before = w.bytes();
    Rect into{0, 0, 4, 4};
    DrawPicture(reinterpret_cast<PicHandle>(bytes), &into);
    DrawPicture(nullptr, &into);
    EXPECT_EQ(w.bytes(), before);
    DisposeHandle(bytes);
}

TEST_F(Pictures, ImportersReadImageAndPictureFilesAndRefuseOthers)
{
    TempFolder folder;
    // A picture file starts with a 512-byte header, and the picture itself follows.
    std::vector<std::uint8_t> picture_file(512, 0);
    std::vector<std::uint8_t> picture = PictureBytes(6, 4, PngFile(6, 4, checker));
    picture_file.insert(picture_file.end(), picture.begin(), picture.end());
    WriteBytes(folder / "a.png", PngFile(6, 4, checker));
    WriteBytes(folder / "a.pict", picture_file);
    // Longer than the 512-byte header, so there are bytes where a picture would begin and the
    // refusal has to come from what they hold.
    WriteText(folder / "notes.txt", std::string(2000, 'x'));

    for (const char* name : {"a.png", "a.pict"}) {
        FSSpec spec = spec_of(folder / name);
        GraphicsImportComponent importer = nullptr;
        ASSERT_EQ(GetGraphicsImporterForFile(&spec, &importer), noErr) << name;
        Rect bounds;
        GraphicsImportGetNaturalBounds(importer, &bounds);
        EXPECT_TRUE(bounds.bottom == 4 && bounds.right == 6) << name;

        TestWorld w(32, 12, 8);
        // Twice the natural 6 by 4, so each source pixel covers 2 by 2: 1,1 shows source 0,0 and
        // 2,1 shows source 1,0.
        Rect twice{0, 0, 8, 12};
        GraphicsImportSetGWorld(importer, w.world, nullptr);
        GraphicsImportSetBoundsRect(importer, &twice);
        EXPECT_EQ(GraphicsImportDraw(importer), noErr);
        EXPECT_EQ(w.pixel(1, 1), 0x0000FFu) << name;
        EXPECT_EQ(w.pixel(2, 1), 0xFF0000u) << name;
        CloseComponent(importer);
    }

    FSSpec text = spec_of(folder / "notes.txt");
    FSSpec missing = spec_of(folder / "missing.png");
    GraphicsImportComponent importer = nullptr;
    EXPECT_EQ(GetGraphicsImporterForFile(&text, &importer), cantFindHandler);
    EXPECT_NE(GetGraphicsImporterForFile(&missing, &importer), noErr);
    // Neither failure may leave an importer behind, as the caller would have nothing valid to
    // close.
    EXPECT_EQ(importer, nullptr);
}
