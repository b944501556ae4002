// Printing help pages to PDF: a short page on one printed page, a long one on as many pages as
// its lines need unless the last page asked for comes first, pages broken between whole lines,
// and the print made from the page's top whatever the window's scroll position.
#include "Help/HELP_PRINT.h"

#include "HelpFixture.h"

#include <regex>

namespace {

class Print : public HelpTest {
protected:
    int pages_in(const std::filesystem::path& pdf)
    {
        std::ifstream in(pdf, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        if (bytes.rfind("%PDF-", 0) != 0)
            return -1;
        static const std::regex kPage(R"(/Type\s*/Page[^s])");
        return int(std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), kPage), std::sregex_iterator()));
    }

    void show_lines(int lines)
    {
        std::string text;
        for (int line = 0; line < lines; ++line)
            text += "Line " + std::to_string(line) + "\r";
        write_help_file("orvel.hlp", {page(3, "Lines", {{text}})});
        show_helpX(3, 1, nullptr, 1);
    }

    std::filesystem::path pdf() const { return root_ / "out.pdf"; }
};

TEST_F(Print, AShortPagePrintsOnOnePage)
{
    show_lines(5);
    EXPECT_EQ(print_help_page(pdf(), 9999, PrintPaper{}), 1);
    EXPECT_EQ(pages_in(pdf()), 1);
}

TEST_F(Print, ALongPageTakesThePagesItsLinesNeedUpToTheLastAskedFor)
{
    const PrintPaper paper{};
    show_lines(120);
    const short line = (**HelpTEHandle).lineHeights[0];
    const int per_page = (paper.height - 2 * paper.margin - 4) / line;
    const int lines = (**HelpTEHandle).nLines;
    const int needed = (lines + per_page - 1) / per_page;
    EXPECT_GE(needed, 3);
    EXPECT_EQ(print_help_page(pdf(), 9999, paper), needed);
    EXPECT_EQ(pages_in(pdf()), needed);
    EXPECT_EQ(print_help_page(pdf(), 2, paper), 2) << "the last page of the print dialog";
    EXPECT_EQ(pages_in(pdf()), 2);
}

TEST_F(Print, APrintBeginsAtThePagesTopWhereverTheWindowIsScrolled)
{
    show_lines(120);
    ASSERT_EQ(print_help_page(pdf(), 1, PrintPaper{}), 1);
    EXPECT_EQ(helpPrintScroll, 0);
    HelpScrollAction(0, 40);
    ASSERT_EQ(print_help_page(pdf(), 1, PrintPaper{}), 1);
    EXPECT_EQ(helpPrintScroll, 0) << "the first printed page shows the first lines";
    EXPECT_EQ(print_help_page(pdf(), 3, PrintPaper{}), 3);
    EXPECT_GT(helpPrintScroll, 0);
    EXPECT_EQ(helpPrintScroll % (**HelpTEHandle).lineHeights[0], 0) << "pages break between whole lines";
}

TEST_F(Print, APdfThatCannotBeWrittenIsReported)
{
    show_lines(5);
    EXPECT_EQ(print_help_page(root_ / "no" / "such" / "folder" / "out.pdf", 1, PrintPaper{}), -1);
    close_help_windows();
    EXPECT_EQ(print_help_page(pdf(), 1, PrintPaper{}), -1) << "no page to print";
}

}  // namespace
