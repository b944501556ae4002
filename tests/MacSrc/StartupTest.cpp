// The host's start (patch files, frame greys, the program's process) and the opening of
// addresses and documents through the desktop's opener.
#include "MacSrc/APPUTILS.h"
#include "MacSrc/APPUTILS_AEVENTS.h"
#include "Support/ScopedGlobal.h"
#include "Support/TempFolders.h"
#include "Toolbox/Toolbox.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

class HostStart : public TempFolders {
protected:
    void SetUp() override
    {
        TempFolders::SetUp();
        ASSERT_TRUE(ToolboxStartHeadless(320, 240));
    }
    void TearDown() override
    {
        for (short& file : gPatchResFile) {
            if (file != -1)
                CloseResFile(file);
            file = -1;
        }
        std::string message;
        ToolboxStop(&message);
        TempFolders::TearDown();
    }
};

// A PATH holding only a fake xdg-open that writes its arguments, one a line, and exits with
// `status`; restored when the object goes.
class FakeOpener {
public:
    FakeOpener(const std::filesystem::path& folder, int status)
        : folder_(folder), path_("PATH", folder.string() + ":/bin:/usr/bin")
    {
        std::filesystem::create_directories(folder_);
        std::ofstream(folder_ / "xdg-open")
            << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" << (folder_ / "args").string() << "\"\nexit " << status << "\n";
        chmod((folder_ / "xdg-open").c_str(), 0755);
    }
    std::string arguments() const
    {
        std::ifstream in(folder_ / "args");
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path folder_;
    Scoped_environment path_;
};

}  // namespace

TEST_F(HostStart, OnlyThePatchFilesPresentAreOpened)
{
    FSSpec spec;
    PathToFSSpec(program("patch3.res"), &spec);
    FSpCreateResFile(&spec, FourCC("vtsp"), FourCC("rsrc"), smSystemScript);
    InitToolBox(nullptr);
    for (int n = 0; n < kPatchResFileCount; ++n) {
        if (n == 3)
            EXPECT_NE(gPatchResFile[n], -1);
        else
            EXPECT_EQ(gPatchResFile[n], -1) << n;
    }
    EXPECT_EQ(gStandardFrame.red, 0xAAAA);
    EXPECT_EQ(gMyProcessNumber.lowLongOfPSN, kCurrentProcess);
    EXPECT_EQ(gRealMBarHeight, 20);
    EXPECT_EQ(gDefaultTextColors, nullptr);  // no help styles in these resources
}

TEST_F(HostStart, AddressesReachTheOpenerAsOneArgumentWithoutAShell)
{
    FakeOpener opener(work() / "bin", 0);
    const char* address = "https://example.org/a b?x=1;touch $HOME/pwned&y=`id`";
    EXPECT_EQ(SendSimple(FourCC("MOSS"), nullptr, address), 1);
    EXPECT_EQ(opener.arguments(), std::string(address) + "\n");
    EXPECT_EQ(SendSimple(FourCC("MOSS"), nullptr, "--help"), 0);

    put(program("docs/guide.html"), "<html></html>");
    FSSpec guide;
    PathToFSSpec(program("docs/guide.html"), &guide);
    EXPECT_EQ(MoreFEOpenFile(&guide), noErr);
    EXPECT_EQ(opener.arguments(), program("docs/guide.html").string() + "\n");
    FSSpec missing;
    PathToFSSpec(program("docs/none.html"), &missing);
    EXPECT_EQ(MoreFEOpenFile(&missing), fnfErr);
}

TEST_F(HostStart, NoOpenerOrARefusalSendsNothing)
{
    {
        FakeOpener refusing(work() / "refusing", 1);
        EXPECT_EQ(SendSimple(FourCC("MOSS"), nullptr, "https://example.org/"), 0);
    }
    std::filesystem::create_directories(work() / "empty");
    const char* path = std::getenv("PATH");
    std::string saved = path ? path : "";
    setenv("PATH", (work() / "empty").c_str(), 1);
    EXPECT_EQ(SendSimple(FourCC("MOSS"), nullptr, "https://example.org/"), 0);
    setenv("PATH", saved.c_str(), 1);
}
