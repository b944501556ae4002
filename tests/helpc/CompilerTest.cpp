// The help compiler: page sources become Mac Roman text with the help styles' runs, picture
// codes and link records, and every fault of a source is refused with its file and line.
#include "helpc/HelpFiles.h"

#include "Help/HELP_PAGE.h"

#include <gtest/gtest.h>

namespace {

Help_styles test_styles()
{
    // Each style's size is 10 plus its index, so sizes run from 10 to 17 and no two are alike.
    // style_at depends on this to turn a run's size back into a style index; keep the two in step.
    Help_styles styles{};
    for (short k = 0; k < 8; ++k)
        styles[size_t(k)] = TextStyle{21, Style(k == 1 ? underline : 0), short(10 + k), RGBColor{UInt16(k), 0, 0}};
    return styles;
}

// Errors are appended to the caller's vector, so several sources can be read into one list and
// checked together. The file number becomes that of the pages' own file, which a link without a
// file number refers to.
std::vector<Page_source> read(const std::string& source, std::vector<Help_error>& errors, short file = 1)
{
    std::vector<Page_source> pages;
    ReadPageText(source, "test.page", file, test_styles(), pages, errors);
    return pages;
}

// The style index (by size) of the run holding the offset.
int style_at(const Page_source& page, size_t offset)
{
    // Stays -1 when no run starts at or before the offset, a value that no style of test_styles
    // gives.
    int style = -1;
    // There is no early exit: the last run starting at or before the offset wins, which needs the
    // runs in rising order of start.
    for (const ScrpSTElement& run : page.runs)
        if (size_t(run.scrpStartChar) <= offset)
            style = run.scrpSize - 10;
    return style;
}

TEST(HelpCompiler, MarkupBecomesStyledTextAndLinkRecords)
{
    std::vector<Help_error> errors;
    std::vector<Page_source> pages = read("% a comment\n"
                                          "@page 12 The sky window\n"
                                          "# The sky window\n"
                                          "Drag the sky with the *right* button; press `Home` to\n"
                                          "come closer. See [the zoom](14) and [a term](pop 2:7).\n"
                                          "\n"
                                          "- one\n"
                                          "- two °\n"
                                          "{left sky.pict} Beside it.\n"
                                          "@hotspot 0 1 2 3 4 -> sky-now winter.sta\n",
                                          errors);
    // The message is evaluated only when the assertion fails, so errors[0] is not touched while
    // the vector is empty.
    ASSERT_EQ(errors.size(), 0u) << errors[0].message;
    ASSERT_EQ(pages.size(), 1u);
    const Page_source& page = pages[0];
    EXPECT_EQ(page.number, 12);
    EXPECT_EQ(page.title, "The sky window");
    // Neighbouring source lines join with a space, while a blank line leaves an empty paragraph,
    // hence the doubled \r. The bytes are Mac Roman: A5 is the bullet and A1 the degree sign,
    // which the source gives in another encoding.
    const std::string text =
        "The sky window\r\rDrag the sky with the right button; press Home to come closer. See the zoom and a term.\r\r"
        "\xA5 one\r\xA5 two \xA1\r\r{ewl 0,0,docs\\images\\sky.pict}Beside it.\r";
    EXPECT_EQ(page.text, text);
    EXPECT_EQ(style_at(page, 0), kTitleStyle);
    EXPECT_EQ(style_at(page, text.find("right")), kEmphasisStyle);
    EXPECT_EQ(style_at(page, text.find("Home")), kKeyStyle);
    EXPECT_EQ(style_at(page, text.find("the zoom")), kLinkStyle);
    // The space straight after the link is already body text, so this catches a link run that ends
    // too late.
    EXPECT_EQ(style_at(page, text.find(" and a")), kBodyStyle);
    ASSERT_EQ(page.links.size(), 3u);
    // A plain (14) is a jump within the file passed to read, here 1; (pop 2:7) below has action 0
    // and names file 2, page 7 itself.
    EXPECT_EQ(page.links[0].action, 1);
    EXPECT_EQ(page.links[0].file, 1);
    EXPECT_EQ(page.links[0].page, 14);
    EXPECT_EQ(page.links[1].action, 0);
    EXPECT_EQ(page.links[1].file, 2);
    EXPECT_EQ(page.links[1].page, 7);
    EXPECT_EQ(page.links[2].start, -2) << "the hot spot comes after the text links";
    EXPECT_EQ(page.links[2].action, 2);
    EXPECT_EQ(page.links[2].page, 0) << "at the present time";
    EXPECT_EQ(page.links[2].text, "winter.sta");
    // The record keeps the bare name, though the text above carries the folder as well.
    EXPECT_EQ(page.pictures, std::vector<std::string>{"sky.pict"});
}

TEST(HelpCompiler, FaultsOfASourceAreRefusedWithTheirLine)
{
    // Each case pairs a source with the line of its first error, counted from 1, and a fragment of
    // the message, so the rest of the wording may change freely.
    const struct {
        const char* source;
        int line;
        const char* says;
    } cases[] = {
        {"Text first.\n@page 1 A\n", 1, "before the first @page"},
        {"@page 1 A\n[one](2)[two](3)\n", 2, "side by side"},
        {"@page 1 A\nSee [it](elsewhere).\n", 2, "cannot be read"},
        {"@page 1 A\nA {picture ../x.pict} here.\n", 2, "{picture NAME}"},
        {"@page 1 A\nSome *emphasis.\n", 2, "not closed"},
        {"@page 1 A\n[it](sky-colour 95 Sky)\n", 2, "cannot be read"},
        {"@page 1 A\n@hotspot 3 0 0 0 0 -> 2\n", 2, "which the page lacks"},
        {"@page A\n", 1, "@page NUMBER Title"},
    };
    for (const auto& c : cases) {
        std::vector<Help_error> errors;
        read(c.source, errors);
        // An assertion rather than an expectation, because the next lines index errors[0].
        ASSERT_FALSE(errors.empty()) << c.source;
        EXPECT_EQ(errors[0].where.line, c.line) << c.source;
        EXPECT_NE(errors[0].message.find(c.says), std::string::npos) << c.source << ": " << errors[0].message;
    }
}

TEST(HelpCompiler, LinksAcrossTheFilesMustFindTheirPages)
{
    std::vector<Help_error> errors;
    // One link for each outcome: 2 is in this file, 2:5 in the other, pop 3 makes page 3 a pop-up
    // although it has a picture, and 9 exists nowhere.
    std::vector<Page_source> pages =
        read("@page 1 A\nTo [b](2), [c](2:5), [d](pop 3) and [e](9).\n\n[f](picture map.pict)\n", errors);
    std::vector<Page_source> more = read("@page 5 C\nText.\n", errors, 2);
    std::vector<Page_source> popup = read("@page 2 B\nText.\n@page 3 D\n{left map.pict} Not for a pop-up.\n", errors);
    pages.insert(pages.end(), more.begin(), more.end());
    pages.insert(pages.end(), popup.begin(), popup.end());
    // A second copy of page 1 gives the same file and page number twice.
    pages.push_back(pages[0]);
    // Reading must leave no errors, so that whatever is found below comes from CheckHelpPages.
    ASSERT_TRUE(errors.empty());
    // The list of available pictures leaves out map.pict, which both a link on page 1 and the body
    // of page 3 use.
    CheckHelpPages(pages, {"other.pict"}, errors);
    std::vector<std::string> said;
    for (const Help_error& error : errors)
        said.push_back(error.message);
    // Searches all the messages, so the checks don't depend on the order in which faults are
    // reported.
    auto said_that = [&](const std::string& part) {
        return std::any_of(said.begin(), said.end(),
                           [&](const std::string& s) { return s.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(said_that("page 9 of help file 1")) << "a link to a page no source has";
    EXPECT_FALSE(said_that("page 5 of help file 2")) << "a page of another file";
    EXPECT_TRUE(said_that("pop-up page 3 has pictures"));
    EXPECT_TRUE(said_that("the picture map.pict")) << "a picture the build does not make";
    EXPECT_TRUE(said_that("no picture map.pict"));
    EXPECT_TRUE(said_that("is also at")) << "a page number given twice";
}

}  // namespace
