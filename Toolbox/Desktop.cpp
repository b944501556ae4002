// The virtual desktop: the framebuffer (gFramebuffer) with its port (gDesktopPort) and the
// main screen device (gMainDevice), the menu bar's state and hooks, the overlay hook,
// compositing of windows and frames, screenshots, the gray region and the cursor.
#include "Desktop.h"

#include "Backend/Backend.h"
#include "PngWriter.h"
#include "QDCopyBits.h"
#include "QDPorts.h"
#include "QDRegions.h"
#include "WindowEvents.h"
#include "WindowFrames.h"

#include <unistd.h>

#include <filesystem>
#include <vector>

namespace {

constexpr short kMenuBarHeight = 20;
constexpr UInt32 kDesktopColor = 0x1F242B;
constexpr UInt32 kMenuBarColor = 0xECEFF4;
constexpr UInt32 kMenuBarLineColor = 0xB5BCC6;

std::vector<UInt32> gFramebuffer;
short gWidth = 0, gHeight = 0;
CGrafPort gDesktopPort{};
bool gOpen = false;
GDevice gMainDevice{};
GDevice* gMainDeviceMaster = &gMainDevice;
bool gMenuBarShown = true;
bool gChanged = true;
MenuBarDrawProc gMenuBarHook = nullptr;
DesktopOverlayProc gOverlayHook = nullptr;
RgnHandle gGrayRgn = nullptr;

void paint(const Rect& r, UInt32 hex)
{
    RGBColor color{UInt16(((hex >> 16) & 0xFF) * 257), UInt16(((hex >> 8) & 0xFF) * 257), UInt16((hex & 0xFF) * 257)};
    RGBForeColor(&color);
    PaintRect(&r);
}

Rect desktop_rect()
{
    return Rect{0, 0, gHeight, gWidth};
}

void attach_framebuffer()
{
    Rect bounds = desktop_rect();
    PixMap& map = **gDesktopPort.portPixMap;
    map.baseAddr = reinterpret_cast<Ptr>(gFramebuffer.data());
    map.bounds = bounds;
    map.rowBytes = short((long(gWidth) * 4) | kPixMapFlag);
    gDesktopPort.portRect = bounds;
    RectRgn(gDesktopPort.visRgn, &bounds);
    gMainDevice.gdRect = bounds;
}

void composite_window(WindowPtr window, const Region& screen)
{
    DrawWindowFrame(window, PressedCloseBox() == window);
    Rect content = ContentRectOf(window);
    Region area, clipped;
    RegionSetRect(area, content);
    RegionCombine(area, screen, RegionOp::Intersect, clipped);
    CopyPixelArea(**window->portPixMap, **gDesktopPort.portPixMap, window->portRect, content, srcCopy, clipped);
    DrawGrowGrip(window);
}

void draw_menu_bar()
{
    Rect bar{0, 0, kMenuBarHeight, gWidth};
    paint(bar, kMenuBarColor);
    Rect line{short(kMenuBarHeight - 1), 0, kMenuBarHeight, gWidth};
    paint(line, kMenuBarLineColor);
    if (gMenuBarHook) {
        ClipRect(&bar);
        gMenuBarHook(&gDesktopPort, &bar);
        Rect all = desktop_rect();
        ClipRect(&all);
    }
}

}  // namespace

bool DesktopOpen(short width, short height)
{
    if (width <= 0 || height <= 0)
        return false;
    gWidth = width;
    gHeight = height;
    gFramebuffer.assign(size_t(width) * size_t(height), kDesktopColor);
    Rect bounds = desktop_rect();
    PixMapHandle map = NewPixMapOver(reinterpret_cast<Ptr>(gFramebuffer.data()), long(width) * 4, 32, bounds);
    InitPortRecord(gDesktopPort, map, bounds, kPortKindDesktop);
    gMainDevice = GDevice{};
    gMainDevice.gdPMap = map;
    gMainDevice.gdRect = bounds;
    gMainDevice.gdFlags = (1L << mainScreen) | (1L << screenDevice) | (1L << screenActive);
    gMainDevice.gdNextGD = nullptr;
    gMenuBarShown = true;
    gChanged = true;
    gOpen = true;
    SetCurrentPortAndDevice(&gDesktopPort, &gMainDeviceMaster);
    return true;
}

bool DesktopResize(short width, short height)
{
    if (!gOpen || width <= 0 || height <= 0)
        return false;
    if (width == gWidth && height == gHeight)
        return true;
    gWidth = width;
    gHeight = height;
    gFramebuffer.assign(size_t(width) * size_t(height), kDesktopColor);
    attach_framebuffer();
    gChanged = true;
    return true;
}

void DesktopClose()
{
    if (!gOpen)
        return;
    CloseAllWindows();
    PixMapHandle map = gDesktopPort.portPixMap;
    ReleasePortRecord(gDesktopPort);
    DisposePixMapOver(map);
    gDesktopPort = CGrafPort{};
    gMainDevice = GDevice{};
    DisposeRgn(gGrayRgn);
    gGrayRgn = nullptr;
    gFramebuffer.clear();
    gFramebuffer.shrink_to_fit();
    gWidth = gHeight = 0;
    gMenuBarHook = nullptr;
    gOverlayHook = nullptr;
    gOpen = false;
    SetCurrentPortAndDevice(nullptr, nullptr);
}

void DesktopComposite()
{
    if (!gOpen)
        return;
    CGrafPtr savedPort = CurrentPort();
    GDHandle savedDevice = CurrentDevice();
    SetCurrentPortAndDevice(&gDesktopPort, &gMainDeviceMaster);
    Rect all = desktop_rect();
    ClipRect(&all);
    PenNormal();
    paint(all, kDesktopColor);
    Region screen;
    RegionSetRect(screen, all);
    for (WindowPtr window : VisibleWindowsBackToFront())
        composite_window(window, screen);
    if (gMenuBarShown)
        draw_menu_bar();
    if (gOverlayHook)
        gOverlayHook(&gDesktopPort);
    Rect outline;
    if (TrackingOutline(&outline))
        DrawTrackingOutline(outline);
    SetCurrentPortAndDevice(savedPort, savedDevice);
    gChanged = false;
}

void DesktopNoteChange()
{
    gChanged = true;
}

bool DesktopChanged()
{
    return gChanged;
}

const UInt32* DesktopPixels()
{
    return gFramebuffer.data();
}

short DesktopWidth()
{
    return gWidth;
}

short DesktopHeight()
{
    return gHeight;
}

bool DesktopWritePNG(const std::string& path, std::string* message)
{
    if (!gOpen) {
        *message = "there is no desktop to write";
        return false;
    }
    DesktopComposite();
    return WritePNG(path, gFramebuffer.data(), gWidth, gHeight, message);
}

bool ScreenshotCanBeWritten(const std::string& path, std::string* message)
{
    std::filesystem::path file(path);
    std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    std::error_code error;
    const char* why = nullptr;
    if (std::filesystem::is_directory(file, error))
        why = "it is a folder";
    else if (!std::filesystem::is_directory(folder, error))
        why = "its folder does not exist";
    else if (::access(folder.c_str(), W_OK | X_OK) != 0)
        why = "its folder cannot be written";
    if (why)
        *message = "cannot write the screenshot '" + path + "': " + why;
    return why == nullptr;
}

MenuBarDrawProc SetMenuBarDrawHook(MenuBarDrawProc hook)
{
    MenuBarDrawProc previous = gMenuBarHook;
    gMenuBarHook = hook;
    gChanged = true;
    return previous;
}

DesktopOverlayProc SetDesktopOverlayHook(DesktopOverlayProc hook)
{
    DesktopOverlayProc previous = gOverlayHook;
    gOverlayHook = hook;
    gChanged = true;
    return previous;
}

short GetMBarHeight()
{
    return gMenuBarShown ? kMenuBarHeight : 0;
}

void HideMenuBar()
{
    gMenuBarShown = false;
    gChanged = true;
}

void ShowMenuBar()
{
    gMenuBarShown = true;
    gChanged = true;
}

Boolean IsMenuBarVisible()
{
    return gMenuBarShown;
}

RgnHandle GetGrayRgn()
{
    if (!gGrayRgn)
        gGrayRgn = NewRgn();
    SetRectRgn(gGrayRgn, 0, gMenuBarShown ? kMenuBarHeight : 0, gWidth, gHeight);
    return gGrayRgn;
}

CGrafPtr GetDesktopPort()
{
    return gOpen ? &gDesktopPort : nullptr;
}

void SetDesktopCursor(const DesktopCursor* cursor)
{
    ActiveBackend().setCursor(cursor);
}

GDHandle GetMainDevice()
{
    return gOpen ? &gMainDeviceMaster : nullptr;
}

GDHandle GetDeviceList()
{
    return GetMainDevice();
}

GDHandle GetNextDevice(GDHandle)
{
    return nullptr;
}

Boolean TestDeviceAttribute(GDHandle device, short attribute)
{
    return device && *device && attribute >= 0 && attribute < 32 && ((**device).gdFlags & (1L << attribute)) != 0;
}
