// Pictures loaded by name from picture files (a 512-byte header, then the picture) and drawn
// into rectangles: at their own size, stretched, centred and framed.
#include "DrawingFixture.h"
#include "Support/ImageFiles.h"

#include "MacSrc/MYUTILS.h"
#include "ToolWindows/FSI.h"
#include "Toolbox/Memory.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/IMAGEX.h"

#include <fstream>

namespace fs = std::filesystem;

namespace {

// What read_pixelX gives back for a pixel drawn from 0xFF0000; kGreen is the same for 0x00FF00.
constexpr long kRed = 67;
constexpr long kGreen = 68;

// Red above, green below, as 0xRRGGBB. At height 4, rows 0 and 1 are red and rows 2 and 3 green,
// so a test can tell which part of the picture landed where.
std::uint32_t two_halves(int, int y, int height)
{
    return y < height / 2 ? 0xFF0000 : 0x00FF00;
}

}  // namespace

// Gives each test drawing surfaces and a private program and user folder, so that pictures can be
// loaded by name from files the test itself has written.
class Images : public DrawingSurfaces {
protected:
    void SetUp() override
    {
        start(32);
        // mkdtemp overwrites the X characters in place, so the pattern has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/vantrel-images-XXXXXX";
        root_ = mkdtemp(pattern);
        fs::create_directories(root_ / "program" / "data3");
        fs::create_directories(root_ / "user");
        SetDefaultFolder(root_ / "program");
        set_user_folderX((root_ / "user").c_str());
        init_dirsX(nullptr);
    }
    // Takes the folders down before the drawing surfaces, the reverse of SetUp, and clears the
    // default folder because it outlives the test.
    void TearDown() override
    {
        free_dirsX();
        SetDefaultFolder({});
        fs::remove_all(root_);
        DrawingSurfaces::TearDown();
    }

    // A picture file in data3: the 512-byte header, then `picture`.
    void put_picture_file(const std::string& name, const std::vector<std::uint8_t>& picture) const
    {
        // The filler is not zero, so a loader that took header bytes for the picture would report
        // a wrong size.
        std::vector<std::uint8_t> bytes(512, 0x55);
        bytes.insert(bytes.end(), picture.begin(), picture.end());
        std::ofstream(root_ / "program" / "data3" / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    // Nests three layers: the file header, a picture of the given size, and the PNG data inside
    // that picture.
    void put_png_picture(const std::string& name, int width, int height, const PixelFunction& pixel) const
    {
        put_picture_file(name, PictureBytes(width, height, PngFile(width, height, pixel)));
    }

    fs::path root_;
};

TEST_F(Images, APictureFileGivesThePictureAfterItsHeader)
{
    // PictureBytes puts 10 bytes before the data, a 2-byte size and an 8-byte frame, so 78 bytes
    // of data make 88. The handle's size must be the same 88, without the 512 of the file header.
    std::vector<std::uint8_t> picture = PictureBytes(6, 4, std::vector<std::uint8_t>(78, 0xAA));
    ASSERT_EQ(picture.size(), 88u);
    put_picture_file("small.pict", picture);
    Image_str* image = load_imageX(":data3:small.pict", 0);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(GetHandleSize(reinterpret_cast<Handle>(image->picture)), 88);
    EXPECT_EQ(image->width, 6);
    EXPECT_EQ(image->height, 4);
    EXPECT_EQ(image->x_scale, 1.0);
    EXPECT_EQ(image->y_scale, 1.0);
    EXPECT_EQ(image->pasted, 0);
    EXPECT_EQ(image->last_left, 0);
    free_imageX(image);
    free_imageX(nullptr);
}

TEST_F(Images, ShortOrMissingFilesGiveNothingOrTheFallbackPicture)
{
    // Only the 512-byte header is written, which leaves no bytes for a picture.
    put_picture_file("empty.pict", {});
    EXPECT_EQ(load_imageX(":data3:empty.pict", 0), nullptr);
    EXPECT_EQ(load_imageX(":data3:missing.pict", 0), nullptr);
    EXPECT_EQ(load_imageX(nullptr, 0), nullptr);
    // The second argument asks for the built-in picture when the file yields none; its 120 by 90
    // size identifies it.
    Image_str* fallback = load_imageX(":data3:missing.pict", 1);
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->width, 120);
    EXPECT_EQ(fallback->height, 90);
    free_imageX(fallback);
    Image_str* again = load_imageX(":data3:empty.pict", 1);  // the resource was detached, not lost
    ASSERT_NE(again, nullptr);
    free_imageX(again);
}

TEST_F(Images, ABitmapNameIsAlsoFoundWithTheOtherSuffix)
{
    // Stored under .SBM but asked for as .BMP below; the width of 3 shows that this very file was
    // found.
    put_png_picture("moon.SBM", 3, 3, [](int, int) { return 0xFF0000u; });
    Image_str* image = load_imageX(":data3:moon.BMP", 0);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 3);
    free_imageX(image);
}

TEST_F(Images, CentringMovesThePictureAndKeepsTheRectanglesSize)
{
    put_png_picture("wide.pict", 100, 20, [](int, int) { return 0xFF0000u; });
    // Rect lists top, left, bottom, right, whereas read_pixelX takes x before y.
    Rect rect{10, 20, 50, 320};  // 300 wide, 40 high
    // The picture is 100 wide in 300, so the left edge moves from 20 to 20 + (300 - 100) / 2 =
    // 120. It is 20 high in 40, so it covers rows 20 to 39. The pixels below probe both sides of
    // those edges.
    ASSERT_EQ(load_and_show_image_rectX(2, ":data3:wide.pict", &rect, 16 | 1), 1);
    EXPECT_EQ(rect.left, 120);
    EXPECT_EQ(rect.right - rect.left, 300);
    EXPECT_EQ(rect.bottom - rect.top, 40);
    EXPECT_EQ(read_pixelX(2, 119, 30), 0);
    EXPECT_EQ(read_pixelX(2, 120, 30), kRed);
    EXPECT_EQ(read_pixelX(2, 199, 39), kRed);
    EXPECT_EQ(read_pixelX(2, 150, 19), 0);
    EXPECT_EQ(read_pixelX(2, 150, 40), 0);
}

TEST_F(Images, ATallerPictureShowsItsBottomRowsAtItsOwnSize)
{
    put_png_picture("tall.pict", 10, 40, [](int x, int y) { return two_halves(x, y, 40); });
    // Without centring, the picture's foot sits on the rectangle's foot: picture rows 20 to 39
    // land on y 5 to 24, and green begins at row 20.
    Rect rect{5, 5, 25, 15};  // 20 high: the 20 bottom rows, all green
    ASSERT_EQ(load_and_show_image_rectX(2, ":data3:tall.pict", &rect, 1), 1);
    EXPECT_EQ(read_pixelX(2, 6, 5), kGreen);
    EXPECT_EQ(read_pixelX(2, 6, 24), kGreen);
    EXPECT_EQ(read_pixelX(2, 6, 25), 0);  // clipped to the rectangle
    EXPECT_EQ(read_pixelX(2, 6, 4), 0);
}

TEST_F(Images, StretchingFillsTheRectangle)
{
    put_png_picture("halves.pict", 4, 4, [](int x, int y) { return two_halves(x, y, 4); });
    // The rectangle is 20 wide and 40 high, so each of the four picture rows covers 10 lines: red
    // on y 10 to 29, green on 30 to 49.
    Rect rect{10, 10, 50, 30};
    ASSERT_EQ(load_and_show_image_rectX(2, ":data3:halves.pict", &rect, 2), 1);
    EXPECT_EQ(read_pixelX(2, 10, 10), kRed);
    EXPECT_EQ(read_pixelX(2, 29, 29), kRed);
    EXPECT_EQ(read_pixelX(2, 29, 30), kGreen);
    EXPECT_EQ(read_pixelX(2, 10, 49), kGreen);
    EXPECT_EQ(read_pixelX(2, 30, 49), 0);
}

TEST_F(Images, TheFrameIsDrawnEvenWhenThePictureIsMissing)
{
    Rect rect{20, 20, 40, 60};
    // The call returns 0 because no picture was drawn, yet the frame still appears. It lies
    // outside the rectangle, as the pixels at 18 and at 62, 42 show.
    EXPECT_EQ(load_and_show_image_rectX(2, ":data3:missing.pict", &rect, 4 | 1), 0);
    EXPECT_EQ(read_pixelX(2, 18, 18), 19);  // sunken: the top-left edge takes the dark grey
    EXPECT_EQ(read_pixelX(2, 62, 42), 15);
    EXPECT_EQ(read_pixelX(2, 16, 16), 0);
    EXPECT_EQ(read_pixelX(2, 63, 43), 0);
}

TEST_F(Images, PalettesComeOnlyFromWellFormedBitmapHeaders)
{
    std::vector<UInt8> header(40, 0);
    // The first field is the header's own length, low byte first. A table of 256 colours at 4
    // bytes each would need 1024 bytes after these 40, so the given length must be checked before
    // the table is read.
    header[0] = 40;
    header[14] = 8;  // 8 bits: 256 colours, whose table is not there
    EXPECT_EQ(MakePalette(header.data(), long(header.size())), 0);
    // A header that declares a length of 12 is refused as well, although 40 bytes are there.
    header[0] = 12;
    EXPECT_EQ(MakePalette(header.data(), long(header.size())), 0);
    EXPECT_EQ(MakePalette(nullptr, 0), 0);
}

// Every picture loaded by name may be an image file (JPEG, PNG, BMP) without a picture header:
// it becomes a picture of the image's own size.
TEST_F(Images, AJpegFileLoadsByNameAsAPictureOfItsOwnSize)
{
    const std::vector<std::uint8_t> jpeg = JpegFile(24, 16, [](int x, int y) { return two_halves(x, y, 16); });
    std::ofstream(root_ / "program" / "data3" / "sky.jpg", std::ios::binary)
        .write(reinterpret_cast<const char*>(jpeg.data()), std::streamsize(jpeg.size()));
    Image_str* image = load_imageX(":data3:sky.jpg", 0);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 24);
    EXPECT_EQ(image->height, 16);
    // The image file is kept whole inside the picture, behind the same 10 bytes of size and frame.
    EXPECT_EQ(GetHandleSize(reinterpret_cast<Handle>(image->picture)), long(10 + jpeg.size()));
    free_imageX(image);
}

// The picture finder: behind the prefix, behind the program folder, and only then behind the
// alternate folder, which it reports; files that are missing or not images give nothing.
TEST_F(Images, ThePictureFinderLooksBehindThePrefixTheProgramAndTheAlternateFolder)
{
    const std::vector<std::uint8_t> png = PngFile(5, 3, [](int, int) { return 0x0000FFu; });
    // Creates the parent folder too, because SetUp does not make "elsewhere".
    auto write = [&](const fs::path& path, const std::vector<std::uint8_t>& bytes) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    };
    write(root_ / "program" / "data3" / "a.png", png);
    write(root_ / "program" / "b.png", png);
    write(root_ / "elsewhere" / "c.png", png);
    // A second a.png here would be reported as found through the alternate folder if that folder
    // were searched too early.
    write(root_ / "elsewhere" / "a.png", png);
    // The suffix promises an image but the bytes are plain text, so the contents have to decide.
    write(root_ / "program" / "data3" / "note.png", {'n', 'o', 't', 'e'});
    const std::string elsewhere = (root_ / "elsewhere").string() + "/";
    const struct {
        const char* name;
        const char* prefix;
        bool found;
        short through_alternate;
    } cases[] = {
        {"a.png", ":data3:", true, 0},  // also behind the alternate folder, which is not needed
        {"b.png", nullptr, true, 0},    // behind the program folder
        {"c.png", ":data3:", true, 1},  // only behind the alternate folder
        {"d.png", ":data3:", false, 0}, {"note.png", ":data3:", false, 0}, {"", ":data3:", false, 0},
    };
    for (const auto& c : cases) {
        // The finder takes Pascal strings, with the length in the first byte, hence the
        // conversion.
        Str255 name{}, prefix{};
        Copy2Pstr(c.name, name);
        if (c.prefix)
            Copy2Pstr(c.prefix, prefix);
        // Starts at -1, so an expected 0 proves that the call sets the flag even when it finds
        // nothing.
        short found = -1;
        PicHandle picture = GetThePicture(name, c.prefix ? prefix : nullptr, elsewhere.c_str(), &found);
        EXPECT_EQ(picture != nullptr, c.found) << c.name;
        EXPECT_EQ(found, c.through_alternate) << c.name;
        if (picture) {
            Rect frame;
            QDGetPictureBounds(picture, &frame);
            EXPECT_EQ(frame.right, 5) << c.name;
            EXPECT_EQ(frame.bottom, 3) << c.name;
            // The finder hands the picture over to its caller, who has to release it.
            KillPicture(picture);
        }
    }
    Str255 name{};
    Copy2Pstr("c.png", name);
    EXPECT_EQ(GetThePicture(name, nullptr, nullptr, nullptr), nullptr) << "no alternate folder";
}
