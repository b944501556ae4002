// Sky-chart printing: a chart printed to PDF is one page of the chosen paper and orientation with
// the legend and every word inside the margins and the page title found in its text (printed
// once); the information block's lines (signed declination, the field of the sky window's
// proportions); a track's date mark; the first print shows the page set-up, a later one only
// the print dialog; a cancelled dialog prints nothing; the projection comes back for the screen;
// a planet's globe on the chart is printed as lines, no image.
#include "ToolWindows/PrintChart.h"
#include "Astronomy/PlanetLists.h"
#include "Astronomy/Projection.h"
#include "Astronomy/SolarSystem.h"
#include "Catalogues/FIO_ORBITS.h"
#include "Catalogues/FREE.h"
#include "Catalogues/LISTS.h"
#include "Catalogues/OrbitRecord.h"
#include "Catalogues/STATE.h"
#include "PlanetRendering/PLTRNDR1.h"
#include "PrintFixture.h"
#include "Support/PdfProbe.h"
#include "ToolWindows/EntryWindows.h"
#include "ToolWindows/PrintLegend.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/GUICOREX_GUI.h"

#include <cmath>
#include <map>
#include <regex>

namespace {

namespace fs = std::filesystem;

// A word's box in PDF points (1/72 inch), with top and bottom measured downwards from the page's
// upper edge.
struct Word {
    double left, top, right, bottom;
    std::string text;
};

// Has pdftotext write its word boxes to standard output and picks them out by pattern. Output
// without a match gives an empty list, so callers check for that before looping over the words.
std::vector<Word> words_of(const fs::path& pdf)
{
    Run_result boxes = run_tool({.program = "/usr/bin/pdftotext",
                                 .arguments = {"-bbox", pdf.string(), "-"},
                                 .limit = std::chrono::milliseconds(20000)});
    // The four numbers are captured in the order of Word's fields. The text ends at the closing
    // tag's "<"; a "<" inside a word arrives as an entity and stays undecoded.
    static const std::regex word(R"re(xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)<)re");
    std::vector<Word> found;
    for (auto it = std::sregex_iterator(boxes.out.begin(), boxes.out.end(), word); it != std::sregex_iterator(); ++it)
        found.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4]), (*it)[5]});
    return found;
}

// Fixture for charts printed from a view 30 degrees wide, centred on RA 6h and declination -20. A
// test opens the sky window, chooses the paper, then prints.
class PrintChart : public PrintingWindows {
protected:
    void SetUp() override
    {
        PrintingWindows::SetUp();
        // Title points into this fixture object, so TearDown has to clear it before the object
        // goes.
        Title = title_;
        for (int line : {3, 10, 11, 20, 177})
            Mess[line] = const_cast<char*>(kLabels.at(line));
        state_.field_of_view = 30 * M_PI / 180;
        state_.frame_mode = sky_frame::equatorial;
        state_.center_ra = 90 * M_PI / 180;
        state_.center_dec = -20 * M_PI / 180;
        state_.time_format = 24;
        set_flag(state_.flags, flag::print_pens);
    }
    void TearDown() override
    {
        // These entries point at string literals: they are set to null and must not be freed.
        for (int line : {3, 10, 11, 20, 177})
            Mess[line] = nullptr;
        Title = nullptr;
        // Page_title, unlike the labels, is allocated memory, and stays allocated even when
        // printing has emptied it.
        if (Page_title) {
            free_X(Page_title);
            Page_title = nullptr;
        }
        PrintingWindows::TearDown();
    }

    // Makes the page format directly, with margins of 36 points (half an inch). Once a format
    // exists the page set-up dialog is not shown, which is why print() by default feeds answers
    // for the print and save dialogs only.
    void choose_paper(short paper, PMOrientation orientation)
    {
        ASSERT_EQ(PMCreatePageFormat(&pageFormat), noErr);
        *pageFormat = PMPageFormatRecord{paper, orientation, 36};
    }
    void print(bool page_setup = false)
    {
        // The answers are queued first, because the dialogs come up inside the printing call and
        // it returns only when they are done.
        accept_dialogs(page_setup);
        dump_screen_to_printerX(State, win::printer_page);
    }
    // The job is named by the sky window's title while the dialogs are up: the program's.
    fs::path pdf() const { return root_ / "user" / "Vantrel X.pdf"; }

    // Labels by their line number in Mess. SetUp looks them up with at(), which throws for a
    // missing number, so its list and this map must agree.
    inline static const std::map<int, const char*> kLabels = {
        {3, "Date"}, {10, "RA"}, {11, "Dec"}, {20, "Field of view"}, {177, "LST"}};
    // A writable array, since Title is not const. pdf() and the information block's check spell
    // the same text and must change with it.
    char title_[16] = "Vantrel X";
};

TEST_F(PrintChart, AChartIsOnePageOfThePaperWithLegendAndTitleInsideTheMargins)
{
    if (!have_pdf_tools())
        GTEST_SKIP() << "no pdfinfo or pdftotext (poppler-utils)";
    make_sky_window();
    // Expected sizes in points: A4 lying down is 297 by 210 mm, or 842 by 595; US Letter upright
    // is 8.5 by 11 inches, or 612 by 792.
    const struct {
        short paper;
        PMOrientation orientation;
        double width, height;
    } papers[] = {{0, kPMLandscape, 842, 595}, {1, kPMPortrait, 612, 792}};
    for (const auto& paper : papers) {
        choose_paper(paper.paper, paper.orientation);
        // Set anew for each paper, because a print leaves the title empty.
        set_page_title(State, win::page_title, const_cast<char*>("Orion in winter"), 0);
        print();
        const Pdf_facts facts = pdf_facts(pdf());
        EXPECT_EQ(facts.pages, 1);
        EXPECT_EQ(facts.width, paper.width);
        EXPECT_EQ(facts.height, paper.height);
        EXPECT_NE(facts.text.find("Orion in winter"), std::string::npos) << facts.text;
        EXPECT_STREQ(Page_title, "") << "a title is printed once";

        const std::vector<Word> words = words_of(pdf());
        ASSERT_FALSE(words.empty());
        double lowest = 0;
        // Half a point is allowed for rounding: on the 842 by 595 page words may reach 806.5 to
        // the right and 559.5 down.
        for (const Word& w : words) {
            EXPECT_GE(w.left, 36 - 0.5) << w.text;
            EXPECT_GE(w.top, 36 - 0.5) << w.text;
            EXPECT_LE(w.right, paper.width - 36 + 0.5) << w.text;
            EXPECT_LE(w.bottom, paper.height - 36 + 0.5) << w.text;
            lowest = std::max(lowest, w.bottom);
        }
        const double chart_bottom = paper.height - 36 - Legend_band_height;
        for (const char* legend : {"Galaxy", "Planet", "PlNeb", "Vantrel"}) {
            // Matches the beginning of a word, so punctuation or a longer ending after the
            // legend's text does no harm.
            auto at = std::find_if(words.begin(), words.end(), [&](const Word& w) { return w.text.find(legend) == 0; });
            ASSERT_NE(at, words.end()) << legend;
            EXPECT_GT(at->top, chart_bottom) << legend << ": in the band below the chart";
        }
        printer_controlX(State, 6, 0);
    }
}

TEST_F(PrintChart, TheInformationBlockTellsTheView)
{
    if (!have_pdf_tools())
        GTEST_SKIP() << "no pdftotext (poppler-utils)";
    // Rect is top, left, bottom, right: 800 wide and 400 high. A field 30 degrees wide is
    // therefore 30 * 400 / 800 = 15 degrees high.
    make_sky_window(Rect{50, 5, 450, 805});  // a sky window twice as wide as high
    choose_paper(0, kPMLandscape);
    print();
    const std::string text = pdf_facts(pdf()).text;
    EXPECT_TRUE(std::regex_search(text, std::regex(R"(Dec\s*:\s*-20)"))) << "a southern declination is signed\n"
                                                                         << text;
    EXPECT_NE(text.find("30.00"), std::string::npos) << text;
    EXPECT_NE(text.find("x 15.00"), std::string::npos) << "the field's height from the sky window's proportions";
    EXPECT_NE(text.find("Vantrel X"), std::string::npos) << "the program's title closes the block";
}

TEST_F(PrintChart, ATracksDateMarkPrintsMonthDayAndYear)
{
    if (!have_pdf_tools())
        GTEST_SKIP() << "no pdftotext (poppler-utils)";
    make_sky_window();
    init_buffer_lists();
    dNode* dates = Vt_lists[kDatePickSlot];
    ASSERT_NE(dates, nullptr);
    auto* block = static_cast<P_I_buff*>(dates->data);
    // A mark at (200, 150) for month 3; the last number packs year and day as year * 100 + day,
    // here 200505. It is printed as month/day/year with 2005 shortened to 5.
    block->stars[0] = P_I_star{200, 150, 3, 2005 * 100 + 5};
    choose_paper(0, kPMLandscape);
    print();
    EXPECT_NE(pdf_facts(pdf()).text.find("<3/5/5"), std::string::npos);
    // The buffers hang on the node's data, so they are freed before the node; the slot is then
    // cleared so that nothing follows a dead pointer.
    for (int slot : {kLinePickSlot, kPointPickSlot, kDatePickSlot}) {
        free_starbuffs(static_cast<P_I_buff*>(Vt_lists[slot]->data));
        free_X(Vt_lists[slot]);
        Vt_lists[slot] = nullptr;
    }
}

TEST_F(PrintChart, OnlyTheFirstPrintShowsThePageSetupAndACancelPrintsNothing)
{
    make_sky_window();
    // Printing sets up its own projection for the paper; these two values show whether the
    // screen's was restored.
    const std::int16_t xoff = Xoff, wsf = Wsf;
    feed("wait 2\nkey escape");
    dump_screen_to_printerX(State, win::printer_page);
    EXPECT_FALSE(fs::exists(pdf()));
    ASSERT_NE(pageFormat, nullptr) << "the page format stays after a cancelled page set-up";
    // This Escape meets the print dialog, as the page format now exists. The print below confirms
    // it: its two Returns are enough for the print and save dialogs.
    feed("wait 2\nkey escape");
    dump_screen_to_printerX(State, win::printer_page);
    EXPECT_FALSE(fs::exists(pdf()));
    EXPECT_TRUE(gRequesters.empty()) << "a cancel is no error";
    print();
    EXPECT_TRUE(fs::exists(pdf())) << "the print dialog came first, the page set-up not again";
    EXPECT_FALSE(win_open(win::printer_page));
    EXPECT_EQ(Xoff, xoff) << "the screen's projection is given back";
    EXPECT_EQ(Wsf, wsf);
    // A Pascal string: title[0] is the length and the text starts at title[1]. The window bears
    // another title while the dialogs are up, so this checks that its own is back.
    Str255 title{};
    GetWTitle(Windows[win::sky]->window, title);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(title + 1), title[0]), "Sky");
}

// The abort window's button asks a print to stop; outside a print nothing is stopped.
TEST_F(PrintChart, TheAbortButtonStopsOnlyAPrintThatRuns)
{
    // The press is handed straight to the window's handler, with no abort window opened.
    Message_str press{};
    press.type = message_kind::item;
    press.gadget = 110;
    process_print_abort_window(State, &press, win::print_abort);
    EXPECT_EQ(Abort_the_print_job, 1);
    EXPECT_EQ(query_print_abortX(State), 0) << "no print runs";
    // The flag is a global that the press above left set, so it is cleared by hand before the real
    // print.
    Abort_the_print_job = 0;
    make_sky_window();
    choose_paper(0, kPMLandscape);
    print();
    EXPECT_EQ(Abort_the_print_job, 0) << "a print starts unstopped";
    EXPECT_TRUE(fs::exists(pdf()));
}

// Jupiter filling a good part of a chart: the 3-D pass prints its globe as a grid of lines
// (globes on paper are never textured), so the PDF holds no image.
class PrintedGlobe : public PrintChart {
protected:
    void SetUp() override
    {
        PrintChart::SetUp();
        // Order matters: data files first, then the date, then the element lists, and last the
        // positions worked out for that date.
        put_program_file("data2/pltorbel/plt_orbs.dat", planet_fixture::planet_file());
        put_program_file("data2/pltorbel/orbeltab.dat", planet_fixture::element_table());
        init_date_str(&state_.gmt_date, 2024, 3, 10, 21);
        complete_date_info(State, &state_.gmt_date);
        init_orbit_el_lists();
        update_ss_objects(State, viewing::on_earth);
    }
    void TearDown() override
    {
        // The globes and lists are globals that would outlive this fixture, so they go before the
        // base class takes down the window table.
        free_3d_planets();
        free_orb_el_list();
        free_orb_el_tab();
        free_isat_list(kSpacecraftSlot);
        free_dso_list(kSpacecraftTracesSlot);
        PrintChart::TearDown();
    }
};

TEST_F(PrintedGlobe, AGlobeIsPrintedAsLinesAndNoImage)
{
    if (!have_pdf_tools() || !have_pdfimages())
        GTEST_SKIP() << "no pdftotext or pdfimages (poppler-utils)";
    // The search starts after the list's head node; 105 is Jupiter's id.
    const auto* jupiter = static_cast<const Orbit_str*>(find_node_by_id(Vt_lists[kPlanetsSlot]->next, 105));
    ASSERT_NE(jupiter, nullptr);
    state_.center_ra = jupiter->ra;
    state_.center_dec = jupiter->dec;
    state_.field_of_view = 0.2 * M_PI / 180;
    // With the surface flag set as well, the check for images covers a globe that is asked to show
    // its surface.
    for (Flag_bit bit : {flag::planets, flag::planets_3d, globe_flag::show_globe_surface})
        set_flag(state_.flags, bit);
    make_sky_window();
    // No screen redraw runs in this test, so the value is worked out here: 2 * tan(0.1 degrees),
    // about 0.00349.
    state_.fov_tan2 = 2 * std::tan(state_.field_of_view / 2);  // as the screen's last redraw left it
    choose_paper(0, kPMLandscape);
    print();
    // Without these checks the test would also pass if no globe were drawn, since an empty chart
    // holds no image either.
    const Planet_3d_str* globe = Planet_3d[Globe_jupiter];
    ASSERT_NE(globe, nullptr);
    EXPECT_TRUE(globe->body_flags & Body_visible);
    EXPECT_GT(globe->apparent_size, 100) << "a globe with its grid, not a point";
    EXPECT_EQ(pdf_facts(pdf()).pages, 1);
    EXPECT_TRUE(pdf_images(pdf()).empty()) << "lines and text only";
}

}  // namespace
