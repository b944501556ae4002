// Printing help pages: a short page on one printed page, a long one on as many pages as its
// lines need unless the print dialog's last page comes first, pages broken between whole lines,
// the print made from the page's top whatever the window's scroll position, the text found in
// the PDF, a page's picture printed as an image of its own pixels; a PDF that cannot be written is
// a failure of the session.
#include "Help/HELP_PRINT.h"

#include "HelpFixture.h"
#include "Support/PdfProbe.h"

#include <algorithm>

namespace {

class Print : public HelpTest {
protected:
    void SetUp() override
    {
        HelpTest::SetUp();
        ASSERT_EQ(PMCreateSession(&session_), noErr);
        settings_.pdf = pdf();
    }
    void TearDown() override
    {
        PMRelease(session_);
        HelpTest::TearDown();
    }

    void show_lines(int lines)
    {
        std::string text;
        for (int line = 0; line < lines; ++line)
            text += "Line " + std::to_string(line) + "\r";
        write_help_file("orvel.hlp", {page(3, "Lines", {{text}})});
        show_helpX(3, 1, nullptr, 1);
    }

    int print(UInt32 last_page)
    {
        settings_.lastPage = last_page;
        return print_help_page(session_, &format_, &settings_);
    }

    std::filesystem::path pdf() const { return root_ / "out.pdf"; }
    PMPrintSession session_ = nullptr;
    PMPageFormatRecord format_{};
    PMPrintSettingsRecord settings_{};
};

TEST_F(Print, AShortPagePrintsOnOnePageWithItsText)
{
    show_lines(5);
    EXPECT_EQ(print(9999), 1);
    if (!have_pdf_tools())
        GTEST_SKIP() << "no pdfinfo or pdftotext (poppler-utils)";
    const Pdf_facts facts = pdf_facts(pdf());
    EXPECT_EQ(facts.pages, 1);
    EXPECT_NE(facts.text.find("Line 4"), std::string::npos) << facts.text;
}

TEST_F(Print, ALongPageTakesThePagesItsLinesNeedUpToTheLastAskedFor)
{
    show_lines(120);
    PMRect page{};
    ASSERT_EQ(PMGetAdjustedPageRect(&format_, &page), noErr);
    const short line = (**HelpTEHandle).lineHeights[0];
    const int per_page = int(page.bottom - page.top - 4) / line;
    const int lines = (**HelpTEHandle).nLines;
    const int needed = (lines + per_page - 1) / per_page;
    EXPECT_GE(needed, 3);
    EXPECT_EQ(print(9999), needed);
    EXPECT_EQ(PMSessionPagesDone(session_), needed);
    EXPECT_EQ(print(2), 2) << "the last page of the print dialog";
    if (have_pdf_tools()) {
        EXPECT_EQ(pdf_facts(pdf()).pages, 2);
    }
}

TEST_F(Print, APrintBeginsAtThePagesTopWhereverTheWindowIsScrolled)
{
    show_lines(120);
    ASSERT_EQ(print(1), 1);
    EXPECT_EQ(helpPrintScroll, 0);
    HelpScrollAction(0, 40);
    ASSERT_EQ(print(1), 1);
    EXPECT_EQ(helpPrintScroll, 0) << "the first printed page shows the first lines";
    EXPECT_EQ(print(3), 3);
    EXPECT_GT(helpPrintScroll, 0);
    EXPECT_EQ(helpPrintScroll % (**HelpTEHandle).lineHeights[0], 0) << "pages break between whole lines";
}

// A help picture has only its screen pixels, one a point: that many go into the PDF.
TEST_F(Print, APagesPictureIsPrintedAsAnImageOfItsPixelsBesideTheText)
{
    write_picture("star.pict", 40, 30);
    write_help_file("orvel.hlp", {page(3, "Pictures", {{"A {bmc star.pict} bright star.\r"}})});
    show_helpX(3, 1, nullptr, 1);
    ASSERT_EQ(print(9999), 1);
    if (!have_pdf_tools() || !have_pdfimages())
        GTEST_SKIP() << "no pdftotext or pdfimages (poppler-utils)";
    EXPECT_NE(pdf_facts(pdf()).text.find("bright star."), std::string::npos);
    const std::vector<Pdf_image> images = pdf_images(pdf());
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].width, 40);
    EXPECT_EQ(images[0].height, 30);
    EXPECT_EQ(images[0].x_ppi, 72);
    const std::vector<std::uint32_t> pixels = pdf_image_pixels(pdf(), 0, root_);
    ASSERT_EQ(pixels.size(), 40u * 30u);
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0x336699u), long(pixels.size())) << "the picture's colour";
}

TEST_F(Print, APdfThatCannotBeWrittenIsReported)
{
    show_lines(5);
    settings_.pdf = root_ / "no" / "such" / "folder" / "out.pdf";
    EXPECT_EQ(print(1), -1);
    EXPECT_EQ(PMSessionError(session_), kPMNotWritten);
    settings_.pdf = pdf();
    close_help_windows();
    EXPECT_EQ(print(1), -1) << "no page to print";
}

}  // namespace
