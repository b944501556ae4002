// The planning guide from the program's dialog: the plan's sections in their order, the deep-sky
// objects the span, the horizon and the magnitude limit let through (a span across midnight
// included), and a refused plan that writes nothing and keeps an old file.
#include "AlmanacWindows.h"
#include "PrintFixture.h"
#include "Support/PdfProbe.h"

#include "ToolWindows/PlanningGuide.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Stores the low 16 bits of v, high byte first. Negative values come out in two's complement:
// declination -70 is scaled to -6109 in record() and becomes the bytes E8 23.
std::string be16(int v)
{
    return {char((v >> 8) & 0xFF), char(v & 0xFF)};
}

// A deep-sky record: number, place (hours, degrees) and magnitude, Messier catalogue.
std::string record(int number, double ra_hours, double dec_degrees, double magnitude)
{
    // Angles are scaled radians and the magnitude is in tenths, rounded to fit signed 16-bit
    // fields: 20 hours is 300 degrees or 5.236 radians, and times 2000 that gives 10472.
    std::string r = be16(number) + be16(int(std::lround(ra_hours * 15 * M_PI / 180 * 2000))) +
                    be16(int(std::lround(dec_degrees * M_PI / 180 * 5000))) + be16(int(std::lround(magnitude * 10))) +
                    be16(0);
    r += char(6);
    // The fields above take 11 bytes; zeros fill the record up to its fixed length of 28.
    r.resize(28, '\0');
    return r;
}

class PlanningGuide : public AlmanacWindows {
protected:
    void SetUp() override
    {
        AlmanacWindows::SetUp();
        std::string galaxies = be16(10) + be16(0) + be16(1);
        // At latitude 51.5 a declination above 90 - 51.5 = 38.5 never sets; at 69.07 the lowest
        // altitude is about 30.6 degrees.
        galaxies += record(81, 9.93, 69.07, 6.9);    // circumpolar at 51.5 N
        galaxies += record(901, 12.67, -11.6, 8.0);  // up in the evening, at the limit
        galaxies += record(902, 12.67, -11.6, 8.1);  // the same, 0.1 fainter
        // Its highest altitude is 90 - 51.5 - 70 = -31.5 degrees, so its brightness must not let
        // it in.
        galaxies += record(903, 12.67, -70.0, 5.0);  // never rises
        galaxies += record(904, 20.0, 0.0, 5.0);     // up only after the span
        galaxies += record(905, 17.0, -20.0, 6.0);   // rises about 1:30, before the span ends at 2:00
        put_program_file("data2/dso/messgala.txt", galaxies);
        ASSERT_EQ(open_windowX(State, win::planning, 1, 2, nullptr), 1);
        set_text(win::planning, kPlanDate, "march 10 2024");
        set_text(win::planning, kPlanStart, "8:00pm");
        set_text(win::planning, kPlanEnd, "2:00am");
        // The limit is inclusive: 901 at 8.0 is expected in the plan, 902 at 8.1 is not.
        set_text(win::planning, kPlanMagnitude, "8");
    }
    // Returns what plan.txt holds after the attempt, with the writer's own result in *result. The
    // file is closed or abandoned before it is read; after a refusal the text returned is the
    // former plan's.
    std::string plan(long* result)
    {
        const long file = openfileX(":plan.txt", 0x605, nullptr, FourCC("TEXT"));
        EXPECT_GE(file, 0);
        *result = dump_planning_dataX(State, file);
        if (*result)
            closeX(file);
        else
            abandon_fileX(file);
        return user_file("plan.txt");
    }
};

TEST_F(PlanningGuide, TheSectionsAndObjectsComeInTheirOrder)
{
    long result = 0;
    const std::string text = plan(&result);
    ASSERT_EQ(result, 1);
    EXPECT_EQ(text.find('\r'), std::string::npos) << "lines end with LF";
    std::vector<size_t> at;
    for (const char* word : {"Jupiter", "Uranus", ">>  <<", "M81 ", "M901", "M905"})
        at.push_back(text.find(word));
    // A missing word gives npos, the largest size_t, which would pass the order check if it came
    // last, so presence is asserted first.
    for (size_t i = 0; i < at.size(); ++i)
        ASSERT_NE(at[i], std::string::npos) << i << "\n" << text;
    for (size_t i = 1; i < at.size(); ++i)
        EXPECT_LT(at[i - 1], at[i]) << i << "\n" << text;
    EXPECT_EQ(text.find("Earth"), std::string::npos);
    for (const char* left_out : {"M902", "M903", "M904"})
        EXPECT_EQ(text.find(left_out), std::string::npos) << left_out << "\n" << text;
    const size_t m81 = text.find("M81 ");
    EXPECT_NE(text.find("<", m81), std::string::npos) << "a circumpolar object has no times";
    // The mark must come before the next line feed, or one on a later object's line would count
    // for M81.
    EXPECT_LT(text.find("<", m81), text.find('\n', m81));
}

// The Print button prints the same plan through the print dialogs, each line inside the page.
TEST_F(PlanningGuide, ThePrintedPlanHoldsThePlanetsAndObjects)
{
    ASSERT_EQ(Initialize_Printing(), 1);
    accept_print_dialogs(true);
    print_planning_data(State);
    fs::path pdf;
    for (const auto& entry : fs::directory_iterator(root_ / "user"))
        if (entry.path().extension() == ".pdf")
            pdf = entry.path();
    // Printing is shut down before the checks that can leave the test early by a failure or a
    // skip.
    printer_controlX(State, 6, 0);
    Close_Printing();
    ASSERT_FALSE(pdf.empty()) << "no PDF saved";
    if (!have_pdf_tools())
        GTEST_SKIP() << "no pdftotext (poppler-utils)";
    const std::string text = pdf_facts(pdf).text;
    for (const char* word : {"Jupiter", "Uranus", "M81", "M905"})
        EXPECT_NE(text.find(word), std::string::npos) << word << "\n" << text;
    // If the word reaching farthest right ends before the paper's edge, all the others do too.
    const Pdf_rightmost far = pdf_rightmost_word(pdf);
    EXPECT_LT(far.right, pdf_facts(pdf).width) << far.word << ": every line ends inside the page";
}

TEST_F(PlanningGuide, UntickedSectionsLeaveTheHeaderAndThePlanetHeadings)
{
    // The loop relies on the section checkboxes having consecutive item numbers.
    for (long item = kPlanPlanets; item <= kPlanClusters; ++item)
        set_checkbox_itemX(win::planning, item, 0);
    long result = 0;
    const std::string text = plan(&result);
    ASSERT_EQ(result, 1);
    EXPECT_EQ(text.find("M81"), std::string::npos);
    EXPECT_EQ(text.find("Jupiter"), std::string::npos);
    EXPECT_NE(text.find(std::string(75, '-')), std::string::npos);
}

TEST_F(PlanningGuide, ARefusedPlanWritesNothingAndKeepsTheOldFile)
{
    long result = 0;
    const std::string old = plan(&result);
    ASSERT_EQ(result, 1);
    // An empty date, an unknown month, a day the month lacks and a year too large. The probe is
    // reset for each, so exactly one message box is expected per refusal.
    for (const char* date : {"", "smarch 10 2024", "february 30 2023", "march 10 10001"}) {
        gProbe = Box_probe{};
        set_text(win::planning, kPlanDate, date);
        EXPECT_EQ(plan(&result), old) << date;
        EXPECT_EQ(result, 0) << date;
        EXPECT_EQ(gProbe.boxes, 1) << date;
    }
}

TEST_F(PlanningGuide, TheTimeArrowsGoRoundTheClock)
{
    // Minute 1439 of the day plus one wraps to 0, and back again; noon less one minute also has to
    // change pm to am.
    set_text(win::planning, kPlanStart, "11:59pm");
    step_planning_time(kPlanStart, 1);
    EXPECT_EQ(text_of(win::planning, kPlanStart), "12:00am");
    step_planning_time(kPlanStart, -1);
    EXPECT_EQ(text_of(win::planning, kPlanStart), "11:59pm");
    set_text(win::planning, kPlanEnd, "12:00pm");
    step_planning_time(kPlanEnd, -1);
    EXPECT_EQ(text_of(win::planning, kPlanEnd), "11:59am");
}

}  // namespace
