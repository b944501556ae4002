// Bridge mode (see VTGAME.h).  Owns gTheGameIsAFoot, the bridge window and back buffer, the
// loaded layout and pictures (theGamePics) and the layout's rectangles.
#include "MacSrc/VTGAME.h"

#include "Catalogues/DamagedFiles.h"
#include "Catalogues/STATE.h"
#include "MacSrc/APPUTILS.h"
#include "MacSrc/GRAPHICS.h"
#include "MacSrc/GRAPHICS_COMPOSITE.h"
#include "MacSrc/JPEG.h"
#include "MacSrc/MYUTILS.h"
#include "MacSrc/MYUTILS_WRAPPERS.h"
#include "SkyDisplay/STARWIN_WINDOW.h"
#include "Toolbox/BigEndian.h"
#include "Toolbox/Debug.h"
#include "Toolbox/MacRoman.h"
#include "Toolbox/Resources.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_GUI.h"
#include "WindowSystem/GUICOREX_STATUS.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/NEWMENUS.h"
#include "WindowSystem/SOUNDX.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Replaces the normal sky window by a bridge window with the sky set into its viewscreen, and puts
// the normal one back on leaving. StartGame remembers the old place and bars, opens the bridge,
// loads the pictures, works out the rectangles, paints the back buffer and then makes the sky
// window again; StopGame reverses this, and a resize is a stop followed by a start. The first
// picture of an element gives its size, and the layout writes its place back into that same
// picture, where drawing finds it. Element rectangles are local to the bridge's content, while
// ggamewindowrect and gstarwindowglobalrect are in screen coordinates.
Boolean gTheGameIsAFoot = 0;
WindowPtr gGameWindow = nullptr;
CGrafPtr gGamePort = nullptr;
GDHandle gGameDevice = nullptr;
GWorldPtr gGameBackWindow = nullptr;
Rect ggamewindowrect{};
Rect gstarwindowglobalrect{};
// Written by StartGame before the sky window is closed and read by StopGame to put it back; the
// two flags below serve the bars in the same way.
Rect gRememberStarWindowRect{};
Boolean gRememberStatusBar = 0;
Boolean gRememberToolbar = 0;
RGBColor gameForeColor{};
RGBColor gameBackColor{};
Rect gblackrect{}, ggreyrect{}, gviewscreenrect{};
Rect gfrontgrillrect{}, gcommunicationspanelrect{}, gcommunicationschairrect{}, gsciencepanelrect{},
    gsciencechairrect{}, gnavigationweaponsrect{}, gnavigationchairrect{}, gweaponschairrect{}, gcaptainschairrect{};

namespace {

constexpr ResType kLayoutType = FourCC("gDis");
constexpr short kLayoutID = 128;
constexpr ResType kPicturesType = FourCC("gImg");
// The step from one layout record to the next. LoadGamePics reads 40 of the bytes: 34 skipped, 2
// for the resource number and 4 for the picture count.
constexpr size_t kElementBytes = 56;
// 4 bytes skipped, 8 of rectangle, 6 of colour, 1 of name length and 33 of name make 52.
constexpr size_t kPictureBytes = 52;
constexpr size_t kPictureNameMax = 33;
constexpr const char* kGameTitle = "The Vantrel Game";
constexpr const char* kGameFolder = "GAME";
constexpr UInt32 kBridgeRefCon = 1000;
constexpr long kClickSound = 37;
constexpr std::uint16_t kStatusBarCommand = 0x8906;
constexpr std::uint16_t kToolbarCommand = 0x8907;
constexpr short kTitleRoom = 20;
constexpr short kChairGap = 10;
constexpr short kChairDrop = 100;
constexpr short kChairInset = 35;
constexpr short kPanelRise = 50;
constexpr short kSideChairDrop = 30;
constexpr short kSideChairLeft = 8;
constexpr short kGrillOverlap = 7;
constexpr short kGrillRise = 14;
constexpr RGBColor kBlack{0, 0, 0};
constexpr RGBColor kDeck{0x8000, 0x8000, 0x8000};
// The viewscreen frame's rings, from the outside in.
constexpr UInt16 kFrameGreys[kViewscreenFrame] = {0x7000, 0x8000, 0x9000, 0xA000, 0xB000,
                                                  0xB000, 0xA000, 0x9000, 0x8000, 0x7000};

// One picture of an element: its world (none when its file was not read), its rectangle (the
// picture's bounds once read, then the element's place), its key colour and file name.
struct Game_picture {
    // Not freed with the struct: UnloadGamePics disposes of it, so dropping the list by another
    // route would lose the memory.
    GWorldPtr world = nullptr;
    Rect rect{};
    RGBColor key{};
    std::string name;
};

// An element of the layout; the first of its pictures is the one laid out and drawn.
struct Game_element {
    std::vector<Game_picture> pictures;
};

// No value means not loaded yet. Once loaded, the list outlives StopGame, so opening the bridge
// again or resizing it does not read the files a second time.
std::optional<std::vector<Game_element>> theGamePics;

// The rectangles that SetGameRects empties when there is no layout.
Rect* const kPlacedRects[] = {&gfrontgrillrect,
                              &gcommunicationspanelrect,
                              &gcommunicationschairrect,
                              &gsciencepanelrect,
                              &gsciencechairrect,
                              &gnavigationweaponsrect,
                              &gnavigationchairrect,
                              &gweaponschairrect,
                              &gcaptainschairrect,
                              &gviewscreenrect,
                              &gblackrect,
                              &ggreyrect};

short width_of(const Rect& r)
{
    return short(r.right - r.left);
}

short height_of(const Rect& r)
{
    return short(r.bottom - r.top);
}

// The bytes of a resource, copied out of it, so that they stay when its file closes; none when
// it is missing.
std::optional<std::vector<UInt8>> resource_bytes(ResType type, short id)
{
    Handle resource = MyGetResource(type, id, 0, __FILE__, __LINE__, 0);
    if (!resource)
        return std::nullopt;
    const std::span<const UInt8> bytes = HandleBytes(resource);
    std::vector<UInt8> copy(bytes.begin(), bytes.end());
    MyReleaseResource(resource, __FILE__, __LINE__);
    return copy;
}

// The picture file `name` of the GAME folder beside the program, read into a new world; null
// when its name would leave the folder, or when it is missing or cannot be read (said once: the
// bridge goes on without it).
GWorldPtr read_picture(const std::string& name)
{
    if (name.empty() || name == "." || name == ".." || name.find_first_of("/:") != std::string::npos)
        return nullptr;
    char app[256];
    Copy2Cstr(gAPPaths, app);
    // An empty program path falls back on the default folder.
    const std::filesystem::path folder = app[0] ? std::filesystem::path(app) : DefaultFolder();
    // The name is stored in the Mac character set and is converted, so that accented letters match
    // the file's name on disk.
    const std::filesystem::path file = folder / kGameFolder / MacRomanToUtf8(name);
    FSSpec spec;
    GWorldPtr world = nullptr;
    if (PathToFSSpec(file, &spec) == noErr && ReadJPEG(&spec, &world) == noErr)
        return world;
    std::error_code error;
    // A file that exists but could not be read is reported as damaged, otherwise as missing. The
    // error argument keeps the existence test from throwing.
    report_unusable_data_file((std::string(":") + kGameFolder + ":" + name).c_str(),
                              std::filesystem::exists(file, error) ? File_problem::damaged : File_problem::missing,
                              File_outcome::goes_on_without);
    return nullptr;
}

// The picture records of a 'gImg' resource, as many as the element counts and the resource
// holds.
std::vector<Game_picture> load_pictures(short id, long count)
{
    std::vector<Game_picture> pictures;
    // A missing resource becomes an empty list of bytes, and the loop below then does not run.
    const std::vector<UInt8> bytes = resource_bytes(kPicturesType, id).value_or(std::vector<UInt8>());
    // A record cut short at the end is left out: with a count of 3 and 120 bytes, the records
    // ending at 52 and 104 are read, and the third would need 156.
    for (long i = 0; i < count && (size_t(i) + 1) * kPictureBytes <= bytes.size(); ++i) {
        BigEndianReader in(std::span<const UInt8>(bytes).subspan(size_t(i) * kPictureBytes, kPictureBytes));
        in.skip(4);
        Game_picture picture;
        // The fields are read in the order they are stored. Braces guarantee evaluation from left
        // to right; the arguments of a function call would not.
        picture.rect = Rect{in.s16(), in.s16(), in.s16(), in.s16()};
        picture.key = RGBColor{in.u16(), in.u16(), in.u16()};
        // The name starts at byte 19 of the record, so 33 characters just reach its end at 52; a
        // larger length byte is cut to that.
        const size_t length = std::min<size_t>(in.u8(), kPictureNameMax);
        picture.name = in.text(length);
        picture.world = read_picture(picture.name);
        // The bounds of the picture as read replace the stored rectangle. When the file could not
        // be read the stored one stays, so the element still has a size to be laid out with.
        if (picture.world)
            GetPortBounds(picture.world, &picture.rect);
        pictures.push_back(std::move(picture));
    }
    return pictures;
}

Game_picture* first_picture(long n)
{
    // Null stands for three cases: nothing loaded, no such element, or an element without
    // pictures.
    if (!theGamePics || n < 0 || n >= long(theGamePics->size()) || (*theGamePics)[size_t(n)].pictures.empty())
        return nullptr;
    return &(*theGamePics)[size_t(n)].pictures.front();
}

// Element n's rectangle moved to (left, top), stored, and kept in its global.
Rect place(long n, Rect* global, short left, short top)
{
    // The size is kept and the corner moves. For an element without a picture the rectangle is
    // empty, and its global becomes a zero-size one at the wanted corner.
    Rect r{};
    GetGameRectangle(n, &r);
    OffsetRect(&r, short(left - r.left), short(top - r.top));
    SetGameRectangle(n, &r);
    *global = r;
    return r;
}

// The element's size, for a placement that depends on it.
Rect size_of(long n)
{
    Rect r{};
    GetGameRectangle(n, &r);
    return r;
}

// Places the elements from the bottom centre upwards and outwards, for content w wide and h high.
// The order matters, since later steps read globals set by earlier ones: captain's chair, console,
// side panels, then the grill between them.
void lay_out_elements(short w, short h)
{
    using namespace bridge;
    const short cx = short(w / 2);
    Rect r = size_of(captains_chair);
    // Centred on the bottom edge: in content of 800 x 700, a chair of 100 x 80 goes to left 350,
    // top 620.
    place(captains_chair, &gcaptainschairrect, short(cx - width_of(r) / 2), short(h - height_of(r)));
    r = size_of(navigation_weapons);
    // The console is centred too and ends 10 above the chair: with the chair's top at 620 and a
    // console 200 high, its top is 410.
    place(navigation_weapons, &gnavigationweaponsrect, short(cx - width_of(r) / 2),
          short(gcaptainschairrect.top - kChairGap - height_of(r)));
    const Rect console = gnavigationweaponsrect;
    // The two front chairs stand 35 in from the console's sides and 100 below its top; with the
    // console's top at 410, their tops are at 510.
    place(navigation_chair, &gnavigationchairrect, short(console.left + kChairInset), short(console.top + kChairDrop));
    r = size_of(weapons_chair);
    place(weapons_chair, &gweaponschairrect, short(console.right - kChairInset - width_of(r)),
          short(console.top + kChairDrop));
    r = size_of(communications_panel);
    // The height cancels out, so both side panels end 50 below the console's top whatever their
    // size: at 460 for a console top of 410.
    place(communications_panel, &gcommunicationspanelrect, 0, short(console.top + kPanelRise - height_of(r)));
    r = size_of(communications_chair);
    // The side chairs are set by their bottoms, 30 below the panel's: at 490 for a panel ending at
    // 460.
    place(communications_chair, &gcommunicationschairrect, kSideChairLeft,
          short(gcommunicationspanelrect.bottom + kSideChairDrop - height_of(r)));
    r = size_of(science_panel);
    place(science_panel, &gsciencepanelrect, short(w - width_of(r)), short(console.top + kPanelRise - height_of(r)));
    r = size_of(science_chair);
    place(science_chair, &gsciencechairrect, short(w - width_of(r)),
          short(gsciencepanelrect.bottom + kSideChairDrop - height_of(r)));
    r = size_of(front_grill);
    // The grill starts 7 pixels inside the left panel and ends 14 above that panel's bottom.
    Rect grill = place(front_grill, &gfrontgrillrect, short(gcommunicationspanelrect.right - kGrillOverlap),
                       short(gcommunicationspanelrect.bottom - kGrillRise - height_of(r)));
    // The right edge is stretched or cut to reach 7 pixels into the right panel, whatever the
    // picture's own width. This comes after place(), so the result has to be stored again in both
    // the element and the global.
    grill.right = short(gsciencepanelrect.left + kGrillOverlap);
    SetGameRectangle(front_grill, &grill);
    gfrontgrillrect = grill;
}

void lay_out_bands(short w, short h)
{
    // The viewscreen fills the space above the grill and shares its left and right edges, so it
    // needs both the grill and the science panel placed first.
    gviewscreenrect = Rect{0, short(gcommunicationspanelrect.right - kGrillOverlap), gfrontgrillrect.top,
                           short(gsciencepanelrect.left + kGrillOverlap)};
    SetGameRectangle(bridge::viewscreen, &gviewscreenrect);
    // Black above the grill's top and grey below it together cover the content. With that top at
    // 300 and a height of 700, they run from 0 to 300 and from 300 to 700.
    gblackrect = Rect{0, 0, gfrontgrillrect.top, w};
    ggreyrect = Rect{gfrontgrillrect.top, 0, h, w};
}

void toggle_bar(std::uint16_t command)
{
    // The command flips the bar's state, so a caller has to know the present state; a second call
    // undoes the first.
    process_new_menus(State, command, 0, 0);
}

// A bar counts as shown when its switch is on and its window is up: before the bar is first
// put up its switch can be on, and toggling it back on when the bridge closes would show a bar
// that was not there.
Boolean bar_shown(Flag_bit bit, WindowPtr bar)
{
    return flag_on(State->flags, bit) && bar && IsWindowVisible(bar) ? 1 : 0;
}

// The sky window made again at `place` (global content), framed unless bridge mode is on, and
// kept in window 1's record as an open window.
void recreate_sky_window(const Rect& place)
{
    windows_str* sky = window_record(win::sky);
    if (!sky)
        return;
    sky->window = CreateWindow(Title ? Title : "", Title, 0, place.left, place.top, width_of(place), height_of(place),
                               nullptr, 0, 0, nullptr);
    // The place is recorded even when no window could be made, so code that reads the bounds still
    // gets the intended ones.
    sky->bounds = place;
    if (sky->window) {
        sky->open = 1;
        SetWRefCon(sky->window, win::sky);
        sky->dialog = nullptr;
        sky->port = GetWindowPort(sky->window);
        sky->device = GetWindowDevice(sky->window);
        // The status bar lies over the sky window's bottom and stays in front of it.
        if (SBwptr)
            SetWindowParent(SBwptr, sky->window);
    }
    sky->process = process_star_window;
}

// Picks the given rectangle, else the last one used, else the screen below the menu bar with room
// for a title. A place that is too small grows to the right and downwards, and its top-left corner
// stays.
Rect bridge_place(const Rect* r)
{
    Rect place{};
    if (r) {
        place = *r;
    } else if (!EmptyRect(&ggamewindowrect)) {
        place = ggamewindowrect;
    } else {
        place = Rect{short(gRealMBarHeight + kTitleRoom), 0, short(GetDeviceCaps(nullptr, 1)),
                     short(GetDeviceCaps(nullptr, 0))};
    }
    if (width_of(place) < kMinBridgeWidth)
        place.right = short(place.left + kMinBridgeWidth);
    if (height_of(place) < kMinBridgeHeight)
        place.bottom = short(place.top + kMinBridgeHeight);
    return place;
}

void open_bridge_window(const Rect& place)
{
    gGameWindow = CreateWindow(kGameTitle, kGameTitle, 0, place.left, place.top, width_of(place), height_of(place),
                               nullptr, 0, 0, nullptr);
    // Without a window there is no back buffer either, and StartGame then skips the painting.
    if (!gGameWindow)
        return;
    gGamePort = GetWindowPort(gGameWindow);
    gGameDevice = GetWindowDevice(gGameWindow);
    SetWRefCon(gGameWindow, kBridgeRefCon);
    gameForeColor = RGBColor{0xFFFF, 0xFFFF, 0xFFFF};
    gameBackColor = RGBColor{32000, 32000, 32000};
    set_rgbX(win::bridge, &gameForeColor, &gameBackColor);
    // The buffer is made for the content size at this moment, so a new window size needs a new
    // buffer; the stop and start of a resize provide it.
    Win_specs specs{};
    get_window_specsX(&specs, win::bridge, 1);
    gGameBackWindow = CreateCompatibleBitmap(nullptr, specs.width, specs.height, 32);
}

void close_bridge_window()
{
    if (gGameWindow)
        MyCloseWindow(gGameWindow, __FILE__, __LINE__);
    gGameWindow = nullptr;
    gGamePort = nullptr;
    gGameDevice = nullptr;
    if (gGameBackWindow)
        MyDisposeGWorld(&gGameBackWindow, __FILE__, __LINE__);
}

}  // namespace

void StartGame(const Rect* r)
{
    windows_str* sky = window_record(win::sky);
    // Read before the sky window is closed, since its record is written over with the viewscreen's
    // place further down.
    if (sky)
        gRememberStarWindowRect = sky->bounds;
    // The bars are examined before the calls below close or toggle them.
    gRememberToolbar = bar_shown(flag::toolbox, TBwptr);
    gRememberStatusBar = bar_shown(flag::status_bar, SBwptr);
    close_windowX(State, win::sky, 0);
    // Only a bar found showing is toggled, because the command would switch a hidden one on.
    if (gRememberStatusBar)
        toggle_bar(kStatusBarCommand);
    if (gRememberToolbar)
        toggle_bar(kToolbarCommand);
    ggamewindowrect = bridge_place(r);
    open_bridge_window(ggamewindowrect);
    // The pictures come first because the layout takes its sizes from them, and the rectangles
    // come before the painting that uses them.
    LoadGamePics();
    SetGameRects();
    if (gGameBackWindow)
        build_game_window();
    // Set before the sky window is made, so that it comes without a frame inside the viewscreen.
    gTheGameIsAFoot = 1;
    recreate_sky_window(gstarwindowglobalrect);
    process_window_resizeX(State);
    // The sky window's place in the preferences stays the one it had before the bridge.
    saved_window_rect(win::sky) = gRememberStarWindowRect;
    open_star_window(State);
}

void StopGame()
{
    close_windowX(State, win::sky, 0);
    close_bridge_window();
    // Cleared before the sky window is made again, so that it gets its normal frame back.
    gTheGameIsAFoot = 0;
    recreate_sky_window(gRememberStarWindowRect);
    process_window_resizeX(State);
    open_star_window(State);
    // StartGame switched off just the bars it remembered as showing, so toggling these same ones
    // restores the earlier state.
    if (gRememberStatusBar)
        toggle_bar(kStatusBarCommand);
    if (gRememberToolbar)
        toggle_bar(kToolbarCommand);
}

void process_game_window_resize()
{
    // The new bounds are read first, because StopGame closes the window they come from.
    if (gGameWindow)
        GetWindowBounds(gGameWindow, kWindowContentRgn, &ggamewindowrect);
    // This writes the remembered place back into the sky's record, from which StartGame takes it
    // again, so a resize does not replace it with the viewscreen's.
    StopGame();
    // The argument is the very global that StartGame assigns; bridge_place returns a copy, so
    // reading and writing do not mix.
    StartGame(&ggamewindowrect);
}

long LoadGamePics()
{
    if (theGamePics)
        return 1;
    const std::optional<std::vector<UInt8>> layout = resource_bytes(kLayoutType, kLayoutID);
    // Nothing is stored on this path, so a later call tries again.
    if (!layout)
        return 0;
    // Whole records count and a remainder is dropped: 130 bytes give 2 elements.
    std::vector<Game_element> elements(layout->size() / kElementBytes);
    for (size_t n = 0; n < elements.size(); ++n) {
        BigEndianReader in(std::span<const UInt8>(*layout).subspan(n * kElementBytes, kElementBytes));
        in.skip(34);
        const short pictures_id = in.s16();
        const long count = in.s32();
        // An element with a count of zero or less stays in the list without pictures, so the
        // elements after it keep their numbers.
        if (count > 0)
            elements[n].pictures = load_pictures(pictures_id, count);
    }
    theGamePics = std::move(elements);
    return 1;
}

void UnloadGamePics()
{
    if (theGamePics)
        for (Game_element& element : *theGamePics)
            for (Game_picture& picture : element.pictures)
                if (picture.world)
                    MyDisposeGWorld(&picture.world, __FILE__, __LINE__);
    // The worlds have been disposed of above, since the list does not free them. Without a value,
    // the next LoadGamePics reads the files again.
    theGamePics.reset();
    close_bridge_window();
}

void GetGameRectangle(long n, Rect* r)
{
    const Game_picture* picture = first_picture(n);
    *r = picture ? picture->rect : Rect{};
}

void SetGameRectangle(long n, const Rect* r)
{
    if (!theGamePics)
        return;
    // A negative edge is reported but still stored, so an element may lie partly outside the
    // content.
    if (r->left < 0)
        DebugCStr("This rectangle is too far left");
    if (r->top < 0)
        DebugCStr("This rectangle is too far up");
    if (Game_picture* picture = first_picture(n))
        picture->rect = *r;
}

void SetGameRects()
{
    // Without a window the last known rectangle is used.
    if (gGameWindow)
        GetWindowBounds(gGameWindow, kWindowContentRgn, &ggamewindowrect);
    if (!theGamePics)
        for (Rect* r : kPlacedRects)
            *r = Rect{};
    const short w = width_of(ggamewindowrect), h = height_of(ggamewindowrect);
    lay_out_elements(w, h);
    lay_out_bands(w, h);
    // From the content to the screen: a viewscreen at left 120, top 0 with a frame of 10, in a
    // bridge at left 0, top 42, puts the sky at left 130, top 52.
    gstarwindowglobalrect = gviewscreenrect;
    InsetRect(&gstarwindowglobalrect, kViewscreenFrame, kViewscreenFrame);
    OffsetRect(&gstarwindowglobalrect, ggamewindowrect.left, ggamewindowrect.top);
}

void build_game_window()
{
    CGrafPtr saved_port = nullptr;
    GDHandle saved_device = nullptr;
    // The current port and device are saved here and put back after the painting, so the caller
    // goes on drawing where it was.
    GetGWorld(&saved_port, &saved_device);
    SetGWorld(gGameBackWindow, nullptr);
    RGBForeColor(&kBlack);
    PaintRect(&gblackrect);
    RGBForeColor(&kDeck);
    PaintRect(&ggreyrect);
    DrawViewscreenBorder(&gviewscreenrect);
    // The pictures go on after the bands and the frame, so they cover these where they overlap.
    CopyShipRectsOffscreen();
    SetGWorld(saved_port, saved_device);
    SetPort(gGamePort);
    copy_gamebackwin_to_gamewin(nullptr);
    // The sky window lies over the viewscreen and has to be in front of the bridge to be seen.
    bring_window_to_topX(win::sky);
}

void DrawViewscreenBorder(const Rect* r)
{
    // Works on a copy, so the caller's rectangle is unchanged. Each ring is one pixel wide, and
    // the next starts one pixel further in on all four sides.
    Rect ring = *r;
    for (UInt16 grey : kFrameGreys) {
        const RGBColor colour{grey, grey, grey};
        RGBForeColor(&colour);
        FrameRect(&ring);
        InsetRect(&ring, 1, 1);
    }
}

void CopyShipRectsOffscreen()
{
    if (!theGamePics)
        return;
    // Goes by element number, so where two pictures overlap the later element lies on top.
    for (long n = 0; n < long(theGamePics->size()); ++n) {
        const Game_picture* picture = first_picture(n);
        if (!picture || !picture->world)
            continue;
        // The source is the element's rectangle moved to the picture's corner. Source and target
        // thus have the same size, and nothing is scaled.
        Rect source = picture->rect;
        OffsetRect(&source, short(-source.left), short(-source.top));
        CopyOffscreentoOffscreen(picture->world, gGameBackWindow, &source, &picture->rect, 0, 0, kCompositeRectangle,
                                 composite::keep, &picture->key, nullptr, composite::copy, nullptr, nullptr);
    }
}

void copy_gamebackwin_to_gamewin(const Rect* r)
{
    if (!gGamePort || !gGameBackWindow)
        return;
    // Only the width and height are taken from this rectangle; the copy starts at the top-left
    // corner of both buffer and window.
    const Rect& size = r ? *r : ggamewindowrect;
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPort(gGamePort);
    BitBlt(GetDC(gGamePort), 0, 0, width_of(size), height_of(size), GetDC(gGameBackWindow), 0, 0, 0);
    SetPort(saved);
}

void DoGameContent(EventRecord*, WindowPtr)
{
    play_sound_idX(kClickSound);
    // A click on the bridge may bring its window forward, so the sky is put back on top of it.
    bring_window_to_topX(win::sky);
}
