// Scrap Manager: flavours, stale references, and the text exchanged with the window system's
// clipboard (through a stand-in back end that records it).
#include "HeadlessDesktop.h"
#include "Toolbox/Backend/Backend.h"

#include <string>
#include <vector>

namespace {

using Scrap = HeadlessDesktop;

// Asks for the size first, then fetches that many bytes. Any error from the size call gives an
// empty vector, so a stale reference and a missing flavour look alike; tests that need the
// difference check the error directly.
std::vector<UInt8> flavor_data(ScrapRef scrap, ScrapFlavorType type)
{
    Size size = 0;
    if (GetScrapFlavorSize(scrap, type, &size) != noErr)
        return {};
    std::vector<UInt8> data(static_cast<size_t>(size));
    GetScrapFlavorData(scrap, type, &size, data.data());
    return data;
}

TEST_F(Scrap, FlavoursArePutAndGotUntilTheNextClear)
{
    ASSERT_EQ(ClearCurrentScrap(), noErr);
    ScrapRef scrap = nullptr;
    ASSERT_EQ(GetCurrentScrap(&scrap), noErr);
    const std::vector<UInt8> picture{0, 10, 0, 0, 0, 0, 0, 2, 0, 3};
    EXPECT_EQ(PutScrapFlavor(scrap, kScrapFlavorTypeText, kScrapFlavorMaskNone, 4, "Vega"), noErr);
    EXPECT_EQ(
        PutScrapFlavor(scrap, kScrapFlavorTypePicture, kScrapFlavorMaskNone, Size(picture.size()), picture.data()),
        noErr);
    // A flavour can be put once per clear. The refused "Sun" must not disturb "Vega", which is
    // read back below.
    EXPECT_EQ(PutScrapFlavor(scrap, kScrapFlavorTypeText, kScrapFlavorMaskNone, 3, "Sun"), duplicateScrapFlavorErr);
    EXPECT_EQ(PutScrapFlavor(scrap, FourCC("snd "), kScrapFlavorMaskNone, -1, "x"), paramErr);
    EXPECT_EQ(PutScrapFlavor(scrap, FourCC("snd "), kScrapFlavorMaskNone, 4, nullptr), paramErr);

    EXPECT_EQ(flavor_data(scrap, kScrapFlavorTypeText), (std::vector<UInt8>{'V', 'e', 'g', 'a'}));
    EXPECT_EQ(flavor_data(scrap, kScrapFlavorTypePicture), picture);
    Size size = 0;
    EXPECT_EQ(GetScrapFlavorSize(scrap, FourCC("styl"), &size), scrapFlavorNotFoundErr);
    char two[2] = {};
    // The size works both ways: the buffer's capacity goes in and the number of bytes copied comes
    // out. Here two of the four bytes of "Vega" arrive, without an error.
    size = 2;
    EXPECT_EQ(GetScrapFlavorData(scrap, kScrapFlavorTypeText, &size, two), noErr);
    EXPECT_EQ(size, 2) << "no more than the buffer holds";
    EXPECT_EQ(std::string(two, 2), "Ve");

    ClearCurrentScrap();
    EXPECT_EQ(GetScrapFlavorSize(scrap, kScrapFlavorTypeText, &size), badScrapRefErr) << "stale after a clear";
    EXPECT_EQ(PutScrapFlavor(scrap, kScrapFlavorTypeText, kScrapFlavorMaskNone, 1, "x"), badScrapRefErr);
    ScrapRef fresh = nullptr;
    GetCurrentScrap(&fresh);
    EXPECT_EQ(GetScrapFlavorSize(fresh, kScrapFlavorTypePicture, &size), scrapFlavorNotFoundErr);
}

// A window system whose clipboard is a string the test can read and change.
std::string gClipboard;
void set_clipboard(const std::string& utf8)
{
    gClipboard = utf8;
}
bool get_clipboard(std::string* utf8)
{
    *utf8 = gClipboard;
    return true;
}

TEST_F(Scrap, TextTravelsToAndFromTheClipboardAsUtf8WithLineFeeds)
{
    // Starts from the headless back end and replaces just the two clipboard functions, so
    // everything else behaves as in the other tests.
    Backend withClipboard = HeadlessBackend();
    withClipboard.setClipboardText = set_clipboard;
    withClipboard.getClipboardText = get_clipboard;
    SetActiveBackend(withClipboard);
    gClipboard = "before";

    ClearCurrentScrap();
    EXPECT_EQ(gClipboard, "") << "a clear takes the clipboard";
    ScrapRef scrap = nullptr;
    GetCurrentScrap(&scrap);
    // The text goes out at once, converted on the way: the five bytes become six, as 0xA1 takes
    // two in UTF-8 and the return becomes a line feed.
    PutScrapFlavor(scrap, kScrapFlavorTypeText, kScrapFlavorMaskNone, 5, "12\xA1\r5");
    EXPECT_EQ(gClipboard, "12\xC2\xB0\n5") << "Mac Roman 0xA1 is the degree sign";
    ScrapRef same = nullptr;
    GetCurrentScrap(&same);
    EXPECT_EQ(same, scrap) << "the clipboard still holds our text";

    // On the way in, Omega becomes 0xBD, CR LF and a lone LF each become one return, and the check
    // mark, which Mac Roman lacks, becomes a question mark. The changed clipboard also makes the
    // old reference stale.
    gClipboard = "\xCE\xA9 Cen\r\nline\n\xE2\x9C\x93";  // another program copies: Omega, CR LF, LF, a check mark
    ScrapRef theirs = nullptr;
    GetCurrentScrap(&theirs);
    EXPECT_NE(theirs, scrap);
    EXPECT_EQ(flavor_data(theirs, kScrapFlavorTypeText),
              (std::vector<UInt8>{0xBD, ' ', 'C', 'e', 'n', '\r', 'l', 'i', 'n', 'e', '\r', '?'}));
    Size size = 0;
    EXPECT_EQ(GetScrapFlavorSize(scrap, kScrapFlavorTypeText, &size), badScrapRefErr);

    ClearCurrentScrap();
    GetCurrentScrap(&scrap);
    PutScrapFlavor(scrap, kScrapFlavorTypePicture, kScrapFlavorMaskNone, 1, "p");
    GetCurrentScrap(&same);
    EXPECT_EQ(same, scrap) << "a picture alone keeps the scrap; the cleared clipboard has not changed";
    // Puts the plain back end back, so that later tests do not reach gClipboard through these
    // functions.
    SetActiveBackend(HeadlessBackend());
}

}  // namespace
