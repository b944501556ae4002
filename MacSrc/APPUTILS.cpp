// The host's start with the machine's features, the quit box and the menu-bar switch.  Owns
// the host globals of APPUTILS.h.
#include "MacSrc/APPUTILS.h"

#include "MacSrc/APPUTILS_AEVENTS.h"
#include "MacSrc/APPUTILS_BOXES.h"
#include "MacSrc/APPUTILS_CLIPBOARD.h"
#include "MacSrc/GRAPHICS.h"
#include "MacSrc/MYUTILS_WRAPPERS.h"
#include "MacSrc/SOUNDLIB.h"
#include "MacSrc/STUBS_CONTROLS.h"
#include "Toolbox/Debug.h"
#include "Toolbox/Desktop.h"
#include "Toolbox/Events.h"
#include "Toolbox/Files.h"
#include "Toolbox/Memory.h"
#include "Toolbox/Toolbox.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Brings the host up in one pass: InitToolBox calls the other start-up routines and fills the
// globals defined here. GetVTPaths takes the file path that GetResourceBundlePath finds and cuts
// it down to its folder. PostQuitMessage drives a modal box through the Host_box functions and
// falls back to a debug message when the box cannot be made. The two menu-bar functions share
// gMBarHidden, so calling either one twice in a row has no further effect.
Boolean inBackground = 0;
Boolean gMBarHidden = 0;
short gRealMBarHeight = 0;
RGBColor gLightFrame{}, gStandardFrame{}, gDarkFrame{};
// The ten values are written out by hand: were kPatchResFileCount raised above ten, the added
// entries would start at 0 instead of -1.
short gPatchResFile[kPatchResFileCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
Handle gDefaultTextColors = nullptr;
Handle gReplaceTextColors = nullptr;
ProcessSerialNumber gMyProcessNumber{};
ControlActionUPP gActionGlueRD = nullptr;
UInt8 gColorOK = 0;
UInt8 gMoviesOK = 0;
UInt8 gFastFPU = 1;
UInt8 gStereoOK = 1;
UInt8 gSixteenBitOK = 1;
UInt8 hasAppleTalk = 0;
UInt8 gFadeOK = 0;
Str255 gAPPaths = {0};

namespace {

constexpr UInt16 kAllButDiskAndSystemEvents = 0x7F7F;
constexpr short kDefaultTextStyles = 5002;
constexpr short kReplaceTextStyles = 5003;
constexpr short kQuitBox = 305;

void report_memory()
{
    long free_bytes = FreeMem();
    // Holding the mouse button down during the start brings up the report even when memory is
    // ample.
    if (free_bytes >= kPreferredMemory && !StillDown())
        return;
    char text[100];
    std::snprintf(text, sizeof text, "Memory available = %ld, prefer %ld minimum", free_bytes, kPreferredMemory);
    DebugCStr(text);
}

RGBColor grey(UInt16 level)
{
    return RGBColor{level, level, level};
}

// Draws rand() as many times as the clock's seconds modulo 100, so that its sequence differs
// from run to run.
void stir_random_numbers()
{
    // A clock value ending in 42 discards 42 numbers, and one ending in 00 discards none; the cost
    // is at most 99 calls.
    UInt32 seconds = 0;
    GetDateTime(&seconds);
    for (UInt32 i = 0; i < seconds % 100; ++i)
        std::rand();
}

Handle detached_styles(short id)
{
    Handle styles = MyGetResource(FourCC("styl"), id, 0, __FILE__, __LINE__, 0);
    // Once detached, the handle no longer belongs to the resource file, so closing that file does
    // not take the styles away.
    if (styles)
        MyDetachResource(styles, __FILE__, __LINE__);
    return styles;
}

}  // namespace

void CheckMachineFeatures()
{
    gColorOK = 1;
    gMoviesOK = 1;
    gFastFPU = 1;
    gStereoOK = 1;
    gSixteenBitOK = 1;
    hasAppleTalk = 0;
    gFadeOK = 0;
}

void GetResourceBundlePath(std::filesystem::path* url)
{
    std::filesystem::path file = ToolboxProgramFolder() / kProgramResFileName;
    // With an error code passed in, a failed look at the disk counts as "not a regular file" and
    // gives the empty path; the other overload would throw.
    std::error_code error;
    *url = std::filesystem::is_regular_file(file, error) ? file : std::filesystem::path();
}

void GetVTPaths()
{
    gAPPaths[0] = 0;
    std::filesystem::path resources;
    GetResourceBundlePath(&resources);
    const std::string path = resources.string();
    const std::string name = kProgramResFileName;
    // The file's name is looked for from the end of the path, its first character left out.
    for (long at = long(path.size()) - long(name.size()); at > 0; --at)
        if (_WEBlockCmp(path.data() + at, name.data(), long(name.size()))) {
            if (at <= 255) {
                // For a path of 20 characters ending in a name of 8, the match is at 12: the
                // length byte becomes 12 and characters 0 to 11 follow it. An empty path never
                // enters the loop, so the length stays 0.
                gAPPaths[0] = UInt8(at);
                std::memcpy(gAPPaths + 1, path.data(), size_t(at));
            }
            return;
        }
}

void InitToolBox(char*)
{
    InitAEHandlers();
    inBackground = 0;
    CheckMachineFeatures();
    gMBarHidden = 0;
    gRealMBarHeight = GetMBarHeight();
    InitModelessDialogs();
    report_memory();
    InitSounds();
    // Clicks and keys made while the program was starting are dropped; the mask leaves bits 7 and
    // 15 clear, so disk and system events (suspend and resume) stay queued.
    FlushEvents(kAllButDiskAndSystemEvents, 0);
    LoadColorTables();
    gLightFrame = grey(0xDDDD);
    gStandardFrame = grey(0xAAAA);
    gDarkFrame = grey(0x5555);
    stir_random_numbers();
    OpenPatchResFiles(DefaultFolder(), gPatchResFile);
    gDefaultTextColors = detached_styles(kDefaultTextStyles);
    gReplaceTextColors = detached_styles(kReplaceTextStyles);
    GetCurrentProcess(&gMyProcessNumber);
    GetVTPaths();
}

void InitModelessDialogs()
{
    gActionGlueRD = ActionGlue;
}

void PostQuitMessage(const char* text, int number)
{
    Host_box box;
    if (!open_host_box(kQuitBox, &box)) {
        char line[300];
        // The text is cut at 250 characters so that the line number after it always fits in the
        // buffer.
        std::snprintf(line, sizeof line, "%.250s, line %d", text ? text : "", number);
        DebugCStr(line);
        return;
    }
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", number);
    set_host_box_text(box, 3, text);
    set_host_box_text(box, 4, digits);
    SetDialogDefaultItem(box.dialog, 1);
    // Only item 1 ends the box by a click, but run_host_box also returns on a pending quit request
    // or when its loop cannot run.
    run_host_box(box, [](short item) { return item == 1; });
    close_host_box(&box);
}

void HideVTMenuBar()
{
    if (gMBarHidden)
        return;
    HideMenuBar();
    gMBarHidden = 1;
}

void ShowVTMenuBar()
{
    if (!gMBarHidden)
        return;
    gMBarHidden = 0;
    ShowMenuBar();
}
