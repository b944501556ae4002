// Printing: the page format's paper and page rectangles by size and orientation, margins kept
// on the paper; documents written as PDF files of the chosen size with the pages of the range
// asked for and the drawing's text where it was drawn; a PDF that cannot be written fails and
// keeps the old file; a cancelled document writes nothing; the page set-up and print dialogs run
// by script lines (layouts from the program's resource file); pictures on a page go into the PDF
// with their own detail up to 300 pixels an inch, the text beside them staying text.
#include "HeadlessDesktop.h"
#include "TestSupport.h"

#include "Support/ImageFiles.h"
#include "Support/PdfProbe.h"
#include "Toolbox/Memory.h"
#include "Toolbox/Pictures.h"
#include "Toolbox/Printing.h"
#include "Toolbox/Resources.h"

#include <unistd.h>

#include <regex>

namespace {

// Prints small documents into PDF files in a temporary folder and checks the results by reading
// the files back. The fixture opens one print session per test and points its settings at out.pdf,
// and the tests then change the format or settings before printing. A document runs through begin
// document, begin page, drawing into the page's port, end page and end document, and the session's
// return codes are checked along the way. The dialog tests add the program's resource file and
// queue scripted keystrokes before each dialog call, since that call returns only once the dialog
// is finished.
class Printing : public HeadlessDesktop {
protected:
    void SetUp() override
    {
        HeadlessDesktop::SetUp();
        ASSERT_EQ(PMCreateSession(&session_), noErr);
        settings_.pdf = folder_ / "out.pdf";
    }
    void TearDown() override
    {
        // Released before the desktop it was created under goes down, the reverse of the order in
        // SetUp.
        PMRelease(session_);
        HeadlessDesktop::TearDown();
    }

    // A document of `pages` pages, each with "Page N" drawn at (x, y) of the page port.
    OSStatus print_pages(int pages, short x = 40, short y = 60)
    {
        // Every page is drawn whatever range the settings ask for, so leaving pages out is the
        // session's work. An error stops the loop, but the document is still ended, and the first
        // error is returned ahead of the one from ending.
        OSStatus err = PMSessionBeginDocument(session_, &settings_, &format_);
        for (int n = 1; err == noErr && n <= pages; ++n) {
            err = PMSessionBeginPage(session_, &format_, nullptr);
            GrafPtr page = nullptr;
            if (err == noErr)
                err = PMSessionGetGraphicsContext(session_, &page);
            if (err != noErr)
                break;
            TextSize(12);
            MoveTo(x, y);
            const std::string text = "Page " + std::to_string(n);
            DrawText(text.data(), 0, short(text.size()));
            // A Rect is given as top, left, bottom, right: this frame is 190 wide and 40 high.
            Rect box{10, 10, 50, 200};
            FrameRect(&box);
            err = PMSessionEndPage(session_);
        }
        OSStatus end = PMSessionEndDocument(session_);
        return err != noErr ? err : end;
    }

    TempFolder folder_;
    PMPrintSession session_ = nullptr;
    PMPageFormatRecord format_{};
    PMPrintSettingsRecord settings_{};
};

TEST_F(Printing, ThePageLiesInsideTheMarginsOfThePaperTurnedAsAsked)
{
    // Rectangles are measured from the page's corner, so the paper starts at minus the margin.
    // Paper 0 is 595 by 842 points: with a margin of 36 its portrait bottom is 842 - 36 = 806, and
    // the page is 842 - 72 = 770 high. Landscape swaps the two sides, and a margin of 0 makes both
    // rectangles the same.
    const struct {
        short paper;
        PMOrientation orientation;
        short margin;
        PMRect paper_rect, page_rect;
    } cases[] = {
        {0, kPMPortrait, 36, {-36, -36, 806, 559}, {0, 0, 770, 523}},
        {0, kPMLandscape, 36, {-36, -36, 559, 806}, {0, 0, 523, 770}},
        {1, kPMLandscape, 0, {0, 0, 612, 792}, {0, 0, 612, 792}},
        {4, kPMPortrait, 72, {-72, -72, 523, 348}, {0, 0, 451, 276}},
    };
    for (const auto& c : cases) {
        const PMPageFormatRecord format{c.paper, c.orientation, c.margin};
        PMRect paper{}, page{};
        // The cast only meets the parameter's type. The record is a const object, so these calls
        // may read it but must not write to it.
        ASSERT_EQ(PMGetAdjustedPaperRect(const_cast<PMPageFormat>(&format), &paper), noErr);
        ASSERT_EQ(PMGetAdjustedPageRect(const_cast<PMPageFormat>(&format), &page), noErr);
        for (auto [got, want] : {std::pair{paper, c.paper_rect}, std::pair{page, c.page_rect}}) {
            EXPECT_EQ(got.top, want.top) << PMPaperSizes()[size_t(c.paper)].name;
            EXPECT_EQ(got.left, want.left);
            EXPECT_EQ(got.bottom, want.bottom);
            EXPECT_EQ(got.right, want.right);
        }
    }
    // Margins of 400 on both sides exceed the 595 points of width, so validation must lower the
    // margin and report the change. The expected value is 523 / 2, which whole-number division
    // makes 261.
    PMPageFormatRecord wide{0, kPMPortrait, 400};
    Boolean changed = false;
    ASSERT_EQ(PMSessionValidatePageFormat(session_, &wide, &changed), noErr);
    EXPECT_TRUE(changed);
    EXPECT_EQ(wide.margin, (595 - 72) / 2) << "an inch of paper is left inside margins too wide";
}

TEST_F(Printing, ADocumentIsAPdfOfThePaperWithThePagesOfTheRangeAndItsText)
{
    if (!have_pdf_tools())
        GTEST_SKIP() << "no pdfinfo or pdftotext (poppler-utils)";
    // Paper 1 is 612 by 792 points upright, so landscape must give a PDF 792 wide and 612 high.
    format_ = PMPageFormatRecord{1, kPMLandscape, 36};
    settings_.firstPage = 2;
    settings_.lastPage = 3;
    settings_.jobName = "Three pages";
    ASSERT_EQ(print_pages(4), noErr);
    // Four pages are drawn but only 2 and 3 are in the range, so the session counts two.
    EXPECT_EQ(PMSessionPagesDone(session_), 2);
    const Pdf_facts facts = pdf_facts(folder_ / "out.pdf");
    EXPECT_EQ(facts.pages, 2);
    EXPECT_EQ(facts.width, 792);
    EXPECT_EQ(facts.height, 612);
    EXPECT_EQ(facts.text.find("Page 1"), std::string::npos) << facts.text;
    EXPECT_NE(facts.text.find("Page 2"), std::string::npos) << facts.text;
    EXPECT_NE(facts.text.find("Page 3"), std::string::npos);
    EXPECT_EQ(facts.text.find("Page 4"), std::string::npos);
}

TEST_F(Printing, TextStandsWhereItWasDrawnOnThePagePlusTheMargin)
{
    if (!have_pdf_tools())
        GTEST_SKIP() << "no pdftotext (poppler-utils)";
    format_ = PMPageFormatRecord{0, kPMPortrait, 50};
    ASSERT_EQ(print_pages(1, 100, 200), noErr);
    // The final "-" sends the word boxes to standard output, where the pattern below searches
    // them.
    Run_result boxes = run_tool({.program = "/usr/bin/pdftotext",
                                 .arguments = {"-bbox", (folder_ / "out.pdf").string(), "-"},
                                 .limit = std::chrono::milliseconds(20000)});
    std::smatch m;
    // The raw string needs its own delimiter because the pattern contains a parenthesis followed
    // by a quote, which would end a plain one. The groups are left, top, right and bottom of the
    // word "Page"; the number after it is a separate word.
    const std::regex word(R"re(xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">Page<)re");
    ASSERT_TRUE(std::regex_search(boxes.out, m, word)) << boxes.out;
    // Drawn at x 100 and y 200 with a margin of 50, the word should start at 150 and have its
    // baseline at 250. Its box must therefore begin above 250 and reach below 245.
    EXPECT_NEAR(std::stod(m[1]), 150, 1.5) << "left edge: the margin plus x";
    EXPECT_LT(std::stod(m[2]), 250);
    EXPECT_GT(std::stod(m[4]), 245) << "the baseline at the margin plus y";
}

TEST_F(Printing, AFailedOrCancelledDocumentLeavesTheOldFile)
{
    WriteText(folder_ / "out.pdf", "old");
    // The parent folder does not exist, and printing must fail rather than create it.
    settings_.pdf = folder_ / "missing" / "out.pdf";
    EXPECT_EQ(print_pages(1), kPMNotWritten);
    settings_.pdf = folder_ / "out.pdf";
    std::filesystem::permissions(folder_.path(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // A superuser can write despite the permission bits, so this attempt is made only when the
    // folder really refuses writing.
    if (::access(folder_.path().c_str(), W_OK) != 0) {
        EXPECT_EQ(print_pages(1), kPMNotWritten) << "a folder that cannot be written";
    }
    // Write permission has to return before the steps below and before the folder's entries can be
    // removed.
    std::filesystem::permissions(folder_.path(), std::filesystem::perms::owner_all);
    EXPECT_EQ(ReadBytes(folder_ / "out.pdf"), (std::vector<UInt8>{'o', 'l', 'd'}));
    // Holds even when the read-only attempt was skipped, since the missing folder already caused
    // the same error.
    EXPECT_EQ(PMSessionError(session_), kPMNotWritten);
    EXPECT_FALSE(PMErrorText(kPMNotWritten).empty());

    // The same session must be able to start a new document after a failed one. This one is
    // cancelled with its page still open.
    ASSERT_EQ(PMSessionBeginDocument(session_, &settings_, &format_), noErr);
    ASSERT_EQ(PMSessionBeginPage(session_, &format_, nullptr), noErr);
    EXPECT_EQ(PMSessionCancelDocument(session_), noErr);
    EXPECT_EQ(ReadBytes(folder_ / "out.pdf"), (std::vector<UInt8>{'o', 'l', 'd'})) << "nothing written";
    EXPECT_EQ(PMSessionEndDocument(session_), kPMOutOfScope) << "the document is gone";
    EXPECT_EQ(PMSessionBeginPage(session_, &format_, nullptr), kPMOutOfScope) << "a page outside a document";
}

TEST_F(Printing, PicturesKeepTheirDetailUpTo300PixelsAnInchAndTextStaysText)
{
    if (!have_pdf_tools() || !have_pdfimages())
        GTEST_SKIP() << "no pdftotext or pdfimages (poppler-utils)";
    // Each pixel tells its place: red and green the low bytes of x and y, blue their high bits.
    const auto place = [](int x, int y) {
        // For example x = 1199, y = 600 gives 0xAF5842: low bytes AF and 58, then high parts 4 and
        // 2. Values stay distinct up to 4096 pixels a side, so a shifted or swapped pixel shows.
        return std::uint32_t((x & 255) << 16 | (y & 255) << 8 | (x >> 8) << 4 | y >> 8);
    };
    // Pictures placed two inches square (144 points), one clipped to its left half.
    const struct {
        // The expected size follows from the two inches: 600 pixels make 300 an inch, 1200 would
        // make 600 and are halved, and 144 make 72. The last clip shows 72 of the 144 points
        // across, hence 300 pixels wide but still 600 high.
        int side;
        Rect at, clip;
        int width, height, ppi;
        const char* what;
    } cases[] = {
        {600, {20, 20, 164, 164}, {20, 20, 164, 164}, 600, 600, 300, "300 pixels an inch of its own"},
        {1200, {20, 200, 164, 344}, {20, 200, 164, 344}, 600, 600, 300, "a finer picture comes down to 300"},
        {144, {200, 20, 344, 164}, {200, 20, 344, 164}, 144, 144, 72, "a picture of screen pixels keeps them"},
        {600, {200, 200, 344, 344}, {200, 200, 344, 272}, 300, 600, 300, "clipped: the part that shows"},
    };
    ASSERT_EQ(PMSessionBeginDocument(session_, &settings_, &format_), noErr);
    ASSERT_EQ(PMSessionBeginPage(session_, &format_, nullptr), noErr);
    for (const auto& c : cases) {
        Handle picture = NewHandle(0);
        const std::vector<std::uint8_t> bytes = PictureBytes(c.side, c.side, PngFile(c.side, c.side, place));
        SetHandleSize(picture, Size(bytes.size()));
        // The handle is dereferenced only after the resize, because resizing may move its block.
        std::memcpy(*picture, bytes.data(), bytes.size());
        ClipRect(&c.clip);
        DrawPicture(reinterpret_cast<PicHandle>(picture), &c.at);
        // The picture is disposed of while the document is still open, so drawing must not leave
        // the document depending on this handle.
        DisposeHandle(picture);
    }
    Rect page{0, 0, 500, 500};
    // The last picture's clip ends at 344 down and would hide the text at 400, so the clip is
    // widened first.
    ClipRect(&page);
    TextSize(12);
    MoveTo(20, 400);
    DrawText("Winter sky", 0, 10);
    FrameRect(&page);
    ASSERT_EQ(PMSessionEndDocument(session_), noErr);

    const std::filesystem::path pdf = folder_ / "out.pdf";
    EXPECT_NE(pdf_facts(pdf).text.find("Winter sky"), std::string::npos);
    const std::vector<Pdf_image> images = pdf_images(pdf);
    // Images are matched to cases by index, so they must be listed in the order drawn. An extra
    // one would mean text or the frame had become pixels.
    ASSERT_EQ(images.size(), std::size(cases)) << "the pictures, and nothing else, as images";
    for (size_t k = 0; k < images.size(); ++k) {
        const auto& c = cases[k];
        EXPECT_EQ(images[k].width, c.width) << c.what;
        EXPECT_EQ(images[k].height, c.height) << c.what;
        EXPECT_EQ(images[k].x_ppi, c.ppi) << c.what;
        EXPECT_EQ(images[k].y_ppi, c.ppi) << c.what;
        const std::vector<std::uint32_t> pixels = pdf_image_pixels(pdf, int(k), folder_.path());
        ASSERT_EQ(pixels.size(), size_t(c.width) * c.height) << c.what;
        // Picture pixels per PDF pixel: 1200 * 72 / (144 * 300) = 2 for the finer picture and 1
        // for the others. Reduction must therefore pick every second pixel without blending. The
        // clipped picture needs no offset, as its left half starts at column 0.
        const int step = c.side * 72 / (144 * c.ppi);
        long wrong = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                wrong += pixels[size_t(y) * c.width + x] != place(x * step, y * step);
        EXPECT_EQ(wrong, 0) << c.what << ": every pixel the picture's own at its place";
    }
    std::cout << "PDF of four pictures: " << std::filesystem::file_size(pdf) << " bytes\n";
}

class PrintDialogs : public Printing {
protected:
    void SetUp() override
    {
        Printing::SetUp();
        resources_ = OpenProgramResFile(VANTREL_BINARY_DIR);
        ASSERT_NE(resources_, -1);
    }
    void TearDown() override
    {
        // Closed before the base class takes down the desktop, the reverse of SetUp.
        CloseResFile(resources_);
        Printing::TearDown();
    }
    short resources_ = -1;
};

TEST_F(PrintDialogs, PageSetupTakesTheMarginsTypedAndACancelChangesNothing)
{
    Boolean accepted = false;
    // The margin is typed in millimetres and stored in points: 25.4 mm is one inch, or 72 points.
    feed("wait 2\ntype 25.4\nwait 2\nkey return");
    ASSERT_EQ(PMSessionPageSetupDialog(session_, &format_, &accepted), noErr);
    EXPECT_TRUE(accepted);
    EXPECT_EQ(format_.margin, 72);

    feed("wait 2\ntype 5\nwait 2\nkey escape");
    ASSERT_EQ(PMSessionPageSetupDialog(session_, &format_, &accepted), noErr);
    EXPECT_FALSE(accepted);
    EXPECT_EQ(format_.margin, 72);

    // 400 mm is about 1134 points, more than the paper holds. Return is refused, so the script
    // needs the final escape for the call to return at all.
    feed("wait 2\ntype 400\nwait 2\nkey return\nwait 2\nkey escape");
    ASSERT_EQ(PMSessionPageSetupDialog(session_, &format_, &accepted), noErr);
    EXPECT_FALSE(accepted) << "a margin leaving no paper keeps the dialog up";
    EXPECT_EQ(FrontWindow(), nullptr);
}

TEST_F(PrintDialogs, PrintingToPdfAsksForTheFileInTheFolderOfTheLastOne)
{
    Boolean accepted = false;
    // The first return accepts the print dialog with two copies, and the second accepts the save
    // dialog that follows it.
    feed("wait 2\ntype 2\nwait 2\nkey return\nwait 4\nkey return");
    ASSERT_EQ(PMSessionPrintDialog(session_, &settings_, &format_, &accepted), noErr);
    EXPECT_TRUE(accepted);
    EXPECT_EQ(settings_.copies, 2);
    EXPECT_TRUE(settings_.printer.empty()) << "headless: Save as PDF";
    // The folder offered comes from the path SetUp put in the settings.
    EXPECT_EQ(settings_.pdf.parent_path(), folder_.path());
    EXPECT_EQ(settings_.pdf.extension(), ".pdf");

    // Here the print dialog is accepted but the save dialog is escaped, which must count as
    // cancelling the whole and leave the earlier path in place.
    feed("wait 2\nkey return\nwait 4\nkey escape");
    const PMPrintSettingsRecord before = settings_;
    ASSERT_EQ(PMSessionPrintDialog(session_, &settings_, &format_, &accepted), noErr);
    EXPECT_FALSE(accepted) << "the save dialog cancelled";
    EXPECT_EQ(settings_.pdf, before.pdf);
}

}  // namespace
