// Printing control: a job through the page set-up and print dialogs (answered by script lines)
// on surface 48, report lines placed one below the other with a page break that hands the line
// back to the caller, the job's end saving the PDF and releasing the page format and settings;
// commands that change nothing, a cancelled dialog, and a print that fails, reported.
#include "PrintFixture.h"
#include "Support/PdfProbe.h"
#include "WindowSystem/COMPLIBX_FONTS.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"

namespace {

namespace fs = std::filesystem;

// line_height() and the printed lines must use the same font, because the expected positions are
// worked out from its height.
constexpr long kReportFont = 19;

class PrintControl : public PrintingWindows {
protected:
    fs::path pdf() const { return root_ / "user" / "Sky.pdf"; }
    // Measures on the printer page's window, so it can be called only while a job has that window
    // open.
    static long line_height()
    {
        long h = 0;
        set_fontX(win::printer_page, kReportFont);
        get_text_extentsX(win::printer_page, nullptr, nullptr, &h);
        return h;
    }
};

TEST_F(PrintControl, CommandsWithoutAJobChangeNothing)
{
    for (long command : {0L, 2L, 3L, 5L, 7L, 40L})
        EXPECT_EQ(printer_controlX(State, command, 0), 1) << command;
    EXPECT_EQ(printer_selected, 0);
    EXPECT_FALSE(win_open(win::printer_page));
    EXPECT_EQ(pageFormat, nullptr);
    EXPECT_FALSE(fs::exists(pdf()));
    // The flag alone pretends that a job is running, with no dialogs and no print settings behind
    // it.
    printer_selected = 1;
    printer_controlX(State, 3, 0);
    EXPECT_EQ(printer_selected, 0) << "a next page without print settings only ends the job";
}

TEST_F(PrintControl, LinesGoDownThePageAndALineThatDoesNotFitIsHandedBack)
{
    accept_dialogs(true);
    ASSERT_EQ(printer_controlX(State, 1, 1), 0);
    EXPECT_EQ(printer_selected, 1);
    EXPECT_TRUE(win_open(win::printer_page));
    Win_specs page{};
    // The accepted page set-up gives upright A4, less 36 points on each side: 523 by 770.
    get_printer_rectX(&page);
    EXPECT_EQ(page.width, 595 - 72);
    EXPECT_EQ(page.height, 842 - 72);
    EXPECT_EQ(Page_print.page_height, 842 - 72);

    const long h = line_height();
    ASSERT_GT(h, 0);
    EXPECT_EQ(dump_textX(-1, "First line\r", kReportFont), 1);
    // A line moves y down by its height plus a fifth, in whole numbers: a height of 12 gives 2 +
    // 12 = 14, and 28 after two lines. The CR or LF at the end adds nothing.
    EXPECT_EQ(Page_print.y, h / 5 + h);
    EXPECT_EQ(dump_textX(-1, "Second line\n", kReportFont), 1);
    EXPECT_EQ(Page_print.y, 2 * (h / 5 + h));
    int printed = 2;
    long result = 1;
    // Any result but 1 means the page was full and the line was not printed, so it is not counted.
    while ((result = dump_textX(-1, "A line of the report", kReportFont)) == 1)
        ++printed;
    // With a height of 12 and a page of 770 this is 758 / 14, cut to 54 lines.
    EXPECT_EQ(printed, int((Page_print.page_height - h) / (h / 5 + h))) << "as many lines as the page holds";
    EXPECT_EQ(Page_print.lines, 0);
    EXPECT_EQ(Page_print.y, 0);
    EXPECT_EQ(dump_textX(-1, "Last line", kReportFont), 1) << "the caller writes it again on the new page";
    EXPECT_EQ(Page_print.y, h / 5 + h);

    EXPECT_EQ(printer_controlX(State, 2, 1), 1);
    EXPECT_EQ(printer_selected, 0);
    EXPECT_FALSE(win_open(win::printer_page));
    EXPECT_EQ(pageFormat, nullptr) << "the job's end releases the page format";
    EXPECT_EQ(print_settings(State), nullptr);
    ASSERT_TRUE(fs::exists(pdf()));
    // The skip comes after the checks that need no PDF tools, so those run everywhere.
    if (!have_pdf_tools())
        GTEST_SKIP() << "no pdfinfo or pdftotext (poppler-utils)";
    const Pdf_facts facts = pdf_facts(pdf());
    EXPECT_EQ(facts.pages, 2);
    EXPECT_NE(facts.text.find("First line"), std::string::npos) << facts.text;
    EXPECT_NE(facts.text.find("Last line"), std::string::npos);
}

TEST_F(PrintControl, ACancelledPrintDialogStartsNoJobAndKeepsThePageFormat)
{
    // Return accepts the page set-up, then Escape cancels the print dialog.
    feed("wait 2\nkey return\nwait 2\nkey escape");
    EXPECT_EQ(printer_controlX(State, 1, 1), kPMCancel);
    EXPECT_EQ(printer_selected, 0);
    EXPECT_FALSE(win_open(win::printer_page));
    ASSERT_NE(pageFormat, nullptr);
    EXPECT_TRUE(gRequesters.empty()) << "a cancel is not an error";
    const PMPageFormat kept = pageFormat;
    accept_dialogs(false);
    ASSERT_EQ(printer_controlX(State, 1, 1), 0) << "the page set-up is not shown again";
    EXPECT_EQ(pageFormat, kept);
}

TEST_F(PrintControl, APrintThatCannotStartIsReported)
{
    ASSERT_EQ(PMCreatePageFormat(&pageFormat), noErr);
    // The margin counts on both sides: a sheet 595 points wide would keep 595 - 800 = -205.
    pageFormat->margin = 400;  // no paper left inside the margins
    accept_dialogs(false);
    EXPECT_EQ(printer_controlX(State, 1, 1), kPMInvalidPageFormat);
    // The event filter stored the requester's text and clicked its button while the call above was
    // still running.
    ASSERT_EQ(gRequesters.size(), 1u);
    EXPECT_NE(gRequesters[0].find("make the margins smaller"), std::string::npos) << gRequesters[0];
    EXPECT_EQ(printer_selected, 0);
    EXPECT_FALSE(win_open(win::printer_page));

    PostPrintingErrors(kPMCancel);
    PostPrintingErrors(noErr);
    EXPECT_EQ(gRequesters.size(), 1u) << "neither a cancel nor success is reported";
}

}  // namespace
