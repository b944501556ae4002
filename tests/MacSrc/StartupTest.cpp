// The host's start (patch files, frame greys, the program's process, the program folder) and
// the opening of addresses and documents through Apple events to the desktop's opener.
#include "MacSrc/APPUTILS.h"
#include "MacSrc/APPUTILS_AEVENTS.h"
#include "MacSrc/APPUTILS_CLIPBOARD.h"
#include "Support/ScopedGlobal.h"
#include "Support/TempFolders.h"
#include "Toolbox/LaunchServices.h"
#include "Toolbox/Processes.h"
#include "Toolbox/Toolbox.h"

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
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
    const Scoped_environment no_opener("PATH", (work() / "empty").string());
    EXPECT_EQ(SendSimple(FourCC("MOSS"), nullptr, "https://example.org/"), 0);
}

// The web and document commands go through the Apple Event Manager: the receiver every
// application stands for is the desktop's opener, a send with the idle routine reports the
// opener's refusal from the reply, and a descriptor disposed of is left a null one.
TEST_F(HostStart, SendsReachTheOpenerThroughAppleEvents)
{
    FakeOpener refusing(work() / "bin", 1);
    AEAddressDesc opener{typeNull, {}};
    ASSERT_EQ(FindReciever(FourCC("MOSS"), nullptr, &opener), noErr);
    EXPECT_EQ(opener.descriptorType, typeProcessSerialNumber);
    AppleEvent event{};
    ASSERT_EQ(
        AECreateAppleEvent(FourCC("GURL"), FourCC("GURL"), &opener, kAutoGenerateReturnID, kAnyTransactionID, &event),
        noErr);
    const char* address = "https://example.org/";
    AEPutParamPtr(&event, keyDirectObject, typeChar, address, Size(std::strlen(address)));
    EXPECT_EQ(MoreAESendEventNoReturnValue(idleProc, &event), kLSUnknownErr) << "the reply's error number";
    EXPECT_EQ(MoreAESendEventNoReturnValue(nullptr, &event), kLSUnknownErr) << "the send's own status";
    EXPECT_EQ(refusing.arguments(), std::string(address) + "\n");

    AEAddressDesc elsewhere{typeProcessSerialNumber, std::vector<UInt8>(8, 0)};
    event.target = elsewhere;
    EXPECT_EQ(MoreAESendEventNoReturnValue(nullptr, &event), procNotFound);

    MoreAEDisposeDesc(&opener);
    EXPECT_EQ(opener.descriptorType, typeNull);
    EXPECT_TRUE(opener.data.empty());
    testing::internal::CaptureStderr();
    MoreAEDisposeDesc(nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "MoreAssertQ failure: desc != nil\n");

    const Scoped_environment no_opener("PATH", (work() / "nowhere").string());
    EXPECT_EQ(FindReciever(FourCC("MOSS"), nullptr, &opener), fnfErr);
}

TEST_F(HostStart, TheOpenApplicationEventIsDeclinedAndTheIdleRoutineKeepsWaiting)
{
    AppleEvent open{kCoreEventClass, kAEOpenApplication, {}};
    EXPECT_EQ(HandleOpenApp(&open, nullptr, 0), errAEEventNotHandled);

    struct Case {
        UInt16 what;
        UInt32 message;
        long sleep;
        Boolean background;
    } cases[] = {
        {nullEvent, 0, 0, 0},
        {osEvt, UInt32(suspendResumeMessage) << 24, 5, 1},
        {osEvt, (UInt32(suspendResumeMessage) << 24) | resumeFlag, 5, 0},
    };
    for (const Case& c : cases) {
        EventRecord event{};
        event.what = c.what;
        event.message = c.message;
        long sleep = 5;
        EXPECT_FALSE(idleProc(&event, &sleep, nullptr));
        EXPECT_EQ(sleep, c.sleep);
        EXPECT_EQ(inBackground, c.background);
    }
}

// The program folder is the folder of the program's resource file, found by its name from the
// end of the file's path; without the file the folder tables start from the default folder.
TEST_F(HostStart, TheProgramFolderIsWhereItsResourceFileIs)
{
    std::string message;
    ToolboxStop(&message);
    ToolboxOptions options;
    options.headless = true;
    options.rootPath = program("").string();
    ASSERT_TRUE(ToolboxStart(options, &message)) << message;
    GetVTPaths();
    EXPECT_EQ(gAPPaths[0], 0) << "no resource file yet";
    put(program(kProgramResFileName), "");
    std::filesystem::path found;
    GetResourceBundlePath(&found);
    EXPECT_EQ(found, std::filesystem::canonical(program("")) / kProgramResFileName);
    GetVTPaths();
    std::string folder(reinterpret_cast<const char*>(gAPPaths + 1), gAPPaths[0]);
    EXPECT_EQ(folder, std::filesystem::canonical(program("")).string() + "/");

    EXPECT_EQ(_WEBlockCmp("vantrel", "vantrex", 6), 1);
    EXPECT_EQ(_WEBlockCmp("vantrel", "vantrex", 7), 0);
    EXPECT_EQ(_WEBlockCmp("a", "b", -3), 1) << "a negative length counts as none";
    gAPPaths[0] = 0;
}
