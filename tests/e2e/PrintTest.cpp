// Printing from the real program's menus, driven by the event script: File > Page Setup with
// Landscape chosen, then File > Print Sky through the print and save dialogs, saves the sky
// chart as a PDF in the user's folder: one landscape A4 page with the program's title in its
// legend band; headless and in a real window under Xvfb with the SDL back end.
#include "Support/Launcher.h"
#include "Support/MenuPlaces.h"
#include "Support/PdfProbe.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path kBuild = VANTREL_BINARY_DIR;
constexpr short kWidth = 1280, kHeight = 800;
constexpr short kFileMenu = 128, kPageSetupItem = 1, kPrintSkyItem = 3;
// The page set-up dialog (380 x 200) is centred across the desktop and a third of the way
// down; its Landscape button (item 7) has its middle 286 right and 59 down from the corner.
constexpr short kLandscapeX = (kWidth - 380) / 2 + 286, kLandscapeY = (kHeight - 200) / 3 + 59;

class Print : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(kBuild / "data1" / "ic_stars") || !fs::exists(kBuild / "data2" / "misc" / "messages.txt"))
            GTEST_SKIP() << "no data folders in " << kBuild << " (run ./build.sh test)";
        if (!have_pdf_tools())
            GTEST_SKIP() << "no pdfinfo or pdftotext (poppler-utils)";
    }

    void print_a_landscape_chart(Backend backend)
    {
        const Menu_places places{kWidth, kHeight, kBuild};
        ASSERT_TRUE(places.ok());
        const std::string settle = backend == Backend::window ? "wait 60\n" : "wait 20\n";
        const std::string script = std::string(backend == Backend::window ? "wait 180\n" : "wait 40\n") +
                                   places.choose(kFileMenu, kPageSetupItem, settle) + settle + "click " +
                                   std::to_string(kLandscapeX) + " " + std::to_string(kLandscapeY) + "\n" + settle +
                                   "key return\n" + settle + places.choose(kFileMenu, kPrintSkyItem, settle) + settle +
                                   "key return\n" + settle + "key return\n" + settle + "wait 60\n";
        const Run_folder folder;
        const Run_result run = run_script(kBuild, folder, script, backend);
        ASSERT_EQ(run.status, 0) << run;
        const fs::path pdf = folder / "data" / "vantrel" / "Vantrel X.pdf";
        ASSERT_TRUE(fs::exists(pdf)) << "the chart saved among the user's files\n" << run;
        const Pdf_facts facts = pdf_facts(pdf);
        EXPECT_EQ(facts.pages, 1);
        EXPECT_EQ(facts.width, 842) << "A4 turned to landscape";
        EXPECT_EQ(facts.height, 595);
        EXPECT_NE(facts.text.find("Vantrel X"), std::string::npos) << "the legend's title line\n" << facts.text;
        EXPECT_NE(facts.text.find("Field of view"), std::string::npos);
    }
};

TEST_F(Print, PageSetupAndPrintSkySaveALandscapeChart)
{
    print_a_landscape_chart(Backend::headless);
}

TEST_F(Print, InAWindowPageSetupAndPrintSkySaveALandscapeChart)
{
    if (!Virtual_display::available())
        GTEST_SKIP() << "no virtual display (Xvfb)";
    print_a_landscape_chart(Backend::window);
}

}  // namespace
