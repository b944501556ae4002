// The planet orbit traces mkdata writes (the checks are in TraceChecks.h; the built data folders
// are checked with the other built files), the build's determinism and its refusals.
#include "mkdata/Traces.h"
#include "Support/ExitGuard.h"
#include "Support/TempFolders.h"
#include "mkdata/Bytes.h"
#include "mkdata/TraceChecks.h"

class Traces : public TempFolders {};

TEST_F(Traces, NineFilesLoadAndLieOnTheirPlanetsEllipses)
{
    Report report;
    std::vector<TraceFile> files = planet_trace_files(plt_orbs_file(), report);
    ASSERT_TRUE(report.ok()) << report.errors.front();
    ASSERT_EQ(files.size(), 9u);
    for (size_t k = 0; k < files.size(); ++k) {
        EXPECT_EQ(files[k].path, std::string("data2/orbits/") + kTraceFileNames[k]);
        ASSERT_EQ(files[k].bytes.size(), 6u + 3 * 4 * kTracePoints);
        EXPECT_EQ(be16(files[k].bytes, 0), 11);
        EXPECT_EQ(be16(files[k].bytes, 4), 1);
        put(program(files[k].path), files[k].bytes);
    }
    expect_traces_load_and_follow(plt_orbs_file());
}

TEST(TraceBuild, IsDeterministicAndRefusesAnIncompletePlanetList)
{
    Report report;
    std::vector<TraceFile> first = planet_trace_files(plt_orbs_file(), report);
    std::vector<TraceFile> again = planet_trace_files(plt_orbs_file(), report);
    ASSERT_EQ(first.size(), again.size());
    for (size_t k = 0; k < first.size(); ++k)
        EXPECT_EQ(first[k].bytes, again[k].bytes) << first[k].path;
    EXPECT_TRUE(report.ok());

    // Without its last body (Pluto) and with a broken one: reported, and no file at all.
    std::string orbs = plt_orbs_file();
    std::string without_pluto = orbs.substr(0, orbs.rfind("Pluto"));
    std::string broken = orbs;
    broken.replace(broken.find("Mars 104"), 8, "Mars 99");
    for (const std::string& text : {without_pluto, broken, std::string("7 2\n")}) {
        Report bad;
        EXPECT_TRUE(planet_trace_files(text, bad).empty());
        EXPECT_FALSE(bad.ok());
    }
}
