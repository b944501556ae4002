// The virtual desktop: the framebuffer (gPixels: the back end's memory, else gOwnPixels) with
// its port (gDesktopPort) and the
// main screen device (gMainDevice), the menu bar's state and hooks, the overlay hook, what
// changed since the last composite (gWholeChanged, gChangedArea, gDrawnPorts), compositing of
// windows and frames, screenshots, the gray region and the cursor.
#include "Desktop.h"

#include "Backend/Backend.h"
#include "Memory.h"
#include "PngWriter.h"
#include "QDCopyBits.h"
#include "QDHeldPixels.h"
#include "QDPorts.h"
#include "QDRegions.h"
#include "WindowEvents.h"
#include "WindowFrames.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <vector>

namespace {

constexpr short kMenuBarHeight = 20;
constexpr UInt32 kDesktopColor = 0x1F242B;
constexpr UInt32 kMenuBarColor = 0xECEFF4;
constexpr UInt32 kMenuBarLineColor = 0xB5BCC6;

struct Free_pixels {
    void operator()(UInt32* pixels) const { std::free(pixels); }
};
std::unique_ptr<UInt32[], Free_pixels> gOwnPixels;  // the framebuffer while the back end gives none
UInt32* gPixels = nullptr;                          // the framebuffer in use
short gWidth = 0, gHeight = 0;
CGrafPort gDesktopPort{};
bool gOpen = false;
GDevice gMainDevice{};
GDevice* gMainDeviceMaster = &gMainDevice;
bool gMenuBarShown = true;
bool gChanged = true;               // something changed since the last composite
bool gWholeChanged = true;          // ... which must composite the whole desktop
Rect gChangedArea{};                // global
std::vector<CGrafPtr> gDrawnPorts;  // the windows drawn into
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
    ForgetShownPixels();
    Rect bounds = desktop_rect();
    PixMap& map = **gDesktopPort.portPixMap;
    map.baseAddr = reinterpret_cast<Ptr>(gPixels);
    map.bounds = bounds;
    map.rowBytes = short((long(gWidth) * 4) | kPixMapFlag);
    gDesktopPort.portRect = bounds;
    RectRgn(gDesktopPort.visRgn, &bounds);
    gMainDevice.gdRect = bounds;
}

// The desktop's own framebuffer, as the desktop background.
void use_own_pixels()
{
    ForgetShownPixels();
    const size_t count = size_t(gWidth) * size_t(gHeight);
    gOwnPixels.reset();  // the old let go first: a frame of 30 MB need not be held twice
    gOwnPixels.reset(static_cast<UInt32*>(NewPixelMemory(count * sizeof(UInt32))));
    if (!gOwnPixels)
        throw std::bad_alloc();
    std::fill_n(gOwnPixels.get(), count, kDesktopColor);
    gPixels = gOwnPixels.get();
}

// The memory to composite into: the back end's when it gives some (the desktop's own is then
// let go), else the desktop's own; a change of memory composites everything again.
void choose_framebuffer()
{
    UInt32* memory = ActiveBackend().framebuffer(gWidth, gHeight);
    if (memory == gPixels || (!memory && gPixels == gOwnPixels.get()))
        return;
    if (memory) {
        gPixels = memory;
        gOwnPixels.reset();
    } else {
        use_own_pixels();
    }
    attach_framebuffer();
    DesktopNoteChange();
}

bool contains(const Rect& outer, const Rect& inner)
{
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

// The window within `area`, whose region is `screen`: its frame, its content and its grow grip.
// An area inside the content meets nothing of the frame around it, whose rows are then not
// walked at all.
void composite_window(WindowPtr window, const Rect& area, const Region& screen)
{
    Rect content = ContentRectOf(window);
    if (!contains(content, area))
        DrawWindowFrame(window, PressedCloseBox() == window);
    Region within, clipped;
    RegionSetRect(within, content);
    RegionCombine(within, screen, RegionOp::Intersect, clipped);
    CopyShownPixels(**window->portPixMap, **gDesktopPort.portPixMap, window->portRect, content, clipped);
    DrawGrowGrip(window);
}

Rect menu_bar_rect()
{
    return Rect{0, 0, kMenuBarHeight, gWidth};
}

void draw_menu_bar(const Rect& area)
{
    Rect bar = menu_bar_rect();
    paint(bar, kMenuBarColor);
    Rect line{short(kMenuBarHeight - 1), 0, kMenuBarHeight, gWidth};
    paint(line, kMenuBarLineColor);
    if (gMenuBarHook) {
        Rect drawn;
        SectRect(&bar, &area, &drawn);
        ClipRect(&drawn);
        gMenuBarHook(&gDesktopPort, &bar);
        ClipRect(&area);
    }
}

// Composites the area (global, within the desktop): the windows from the frontmost one whose
// content covers it wholly (or, when none does, the background and every window) that reach
// into it, then the menu bar where the area meets it, the overlay and the tracking outline, all
// drawn within the area.
void composite_area(const Rect& area)
{
    ClipRect(&area);
    const std::vector<WindowPtr> windows = VisibleWindowsBackToFront();
    size_t first = windows.size();
    while (first > 0 && !contains(ContentRectOf(windows[first - 1]), area))
        --first;
    if (first == 0)
        paint(area, kDesktopColor);
    else
        --first;
    Region screen;
    RegionSetRect(screen, area);
    for (size_t k = first; k < windows.size(); ++k) {
        Rect structure = StructureRectOf(windows[k]), meeting;
        if (SectRect(&structure, &area, &meeting))
            composite_window(windows[k], area, screen);
    }
    Rect bar = menu_bar_rect(), meeting;
    if (gMenuBarShown && SectRect(&bar, &area, &meeting))
        draw_menu_bar(area);
    if (gOverlayHook)
        gOverlayHook(&gDesktopPort);
    Rect outline;
    if (TrackingOutline(&outline))
        DrawTrackingOutline(outline);
}

// What changed since the last composite, within the desktop: the content of each window drawn
// into and the areas noted, or all of it.
std::vector<Rect> changed_areas()
{
    const Rect all = desktop_rect();
    if (gWholeChanged)
        return {all};
    std::vector<Rect> areas;
    auto add = [&](const Rect& area) {
        Rect within;
        if (SectRect(&area, &all, &within))
            areas.push_back(within);
    };
    add(gChangedArea);
    for (CGrafPtr port : gDrawnPorts)
        if (static_cast<WindowPtr>(port)->visible)
            add(ContentRectOf(static_cast<WindowPtr>(port)));
    return areas;
}

}  // namespace

bool DesktopOpen(short width, short height)
{
    if (width <= 0 || height <= 0)
        return false;
    gWidth = width;
    gHeight = height;
    use_own_pixels();
    Rect bounds = desktop_rect();
    PixMapHandle map = NewPixMapOver(reinterpret_cast<Ptr>(gPixels), long(width) * 4, 32, bounds);
    InitPortRecord(gDesktopPort, map, bounds, kPortKindDesktop);
    gMainDevice = GDevice{};
    gMainDevice.gdPMap = map;
    gMainDevice.gdRect = bounds;
    gMainDevice.gdFlags = (1L << mainScreen) | (1L << screenDevice) | (1L << screenActive);
    gMainDevice.gdNextGD = nullptr;
    gMenuBarShown = true;
    DesktopNoteChange();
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
    use_own_pixels();
    attach_framebuffer();
    DesktopNoteChange();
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
    gOwnPixels.reset();
    gPixels = nullptr;
    ForgetShownPixels();
    gWidth = gHeight = 0;
    gMenuBarHook = nullptr;
    gOverlayHook = nullptr;
    gOpen = false;
    SetCurrentPortAndDevice(nullptr, nullptr);
}

Rect DesktopComposite()
{
    if (!gOpen)
        return Rect{};
    choose_framebuffer();
    if (!gChanged)
        return Rect{};
    Rect composited{};
    CGrafPtr savedPort = CurrentPort();
    GDHandle savedDevice = CurrentDevice();
    SetCurrentPortAndDevice(&gDesktopPort, &gMainDeviceMaster);
    PenNormal();
    for (const Rect& area : changed_areas()) {
        composite_area(area);
        if (EmptyRect(&composited))
            composited = area;
        else
            UnionRect(&composited, &area, &composited);
    }
    Rect all = desktop_rect();
    ClipRect(&all);
    SetCurrentPortAndDevice(savedPort, savedDevice);
    gChanged = gWholeChanged = false;
    gChangedArea = Rect{};
    gDrawnPorts.clear();
    return composited;
}

void QDFlushPortBuffer(CGrafPtr, RgnHandle)
{
    ActiveBackend().flush();
}

void DesktopNoteChange()
{
    gChanged = gWholeChanged = true;
    gDrawnPorts.clear();
}

void DesktopNoteChangeIn(const Rect& area)
{
    gChanged = true;
    if (gWholeChanged || EmptyRect(&area))
        return;
    if (EmptyRect(&gChangedArea))
        gChangedArea = area;
    else
        UnionRect(&gChangedArea, &area, &gChangedArea);
}

void DesktopNoteDrawnIn(CGrafPtr port)
{
    if (!port || port->portKind == kPortKindOffscreen)
        return;
    gChanged = true;
    if (gWholeChanged)
        return;
    if (port->portKind != kPortKindWindow) {
        DesktopNoteChange();
        return;
    }
    if (gDrawnPorts.empty() || gDrawnPorts.back() != port) {
        if (std::find(gDrawnPorts.begin(), gDrawnPorts.end(), port) == gDrawnPorts.end())
            gDrawnPorts.push_back(port);
    }
}

void DesktopNoteDrawnInMap(const PixMap& map)
{
    if (gOpen && &map == *gDesktopPort.portPixMap) {
        DesktopNoteChange();
        return;
    }
    for (WindowPtr window = GetWindowList(); window; window = window->nextWindow)
        if (window->portPixMap && &map == *window->portPixMap) {
            DesktopNoteDrawnIn(window);
            return;
        }
}

bool DesktopChanged()
{
    return gChanged;
}

const UInt32* DesktopPixels()
{
    return gPixels;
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
    return WritePNG(path, gPixels, gWidth, gHeight, message);
}

bool DesktopWritePNGPart(const std::string& path, const Rect& area, std::string* message)
{
    if (!gOpen) {
        *message = "there is no desktop to write";
        return false;
    }
    const int left = std::max<int>(area.left, 0), top = std::max<int>(area.top, 0);
    const int right = std::min<int>(area.right, gWidth), bottom = std::min<int>(area.bottom, gHeight);
    if (right <= left || bottom <= top) {
        *message = "cannot write the screenshot '" + path + "': the part lies off the desktop";
        return false;
    }
    DesktopComposite();
    std::vector<UInt32> part;
    part.reserve(size_t(right - left) * size_t(bottom - top));
    for (int y = top; y < bottom; ++y)
        part.insert(part.end(), gPixels + size_t(y) * size_t(gWidth) + size_t(left),
                    gPixels + size_t(y) * size_t(gWidth) + size_t(right));
    return WritePNG(path, part.data(), right - left, bottom - top, message);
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
    DesktopNoteChangeIn(menu_bar_rect());
    return previous;
}

DesktopOverlayProc SetDesktopOverlayHook(DesktopOverlayProc hook)
{
    DesktopOverlayProc previous = gOverlayHook;
    gOverlayHook = hook;
    DesktopNoteChange();
    return previous;
}

short GetMBarHeight()
{
    return gMenuBarShown ? kMenuBarHeight : 0;
}

void HideMenuBar()
{
    gMenuBarShown = false;
    DesktopNoteChange();
}

void ShowMenuBar()
{
    gMenuBarShown = true;
    DesktopNoteChange();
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
