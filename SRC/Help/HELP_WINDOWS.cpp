// The help windows.  Owns gHelpCheckEnabled and helpimage.
#include "Help/HELP_WINDOWS.h"

#include "Catalogues/STATE.h"
#include "Help/HELP.h"
#include "Help/HELP_LAYOUT.h"
#include "Help/HELP_LINKS.h"
#include "Help/HELP_PAGE.h"
#include "MacSrc/MYUTILS.h"
#include "MacSrc/STUBS_CONTROLS.h"
#include "MacSrc/STUBS_DIALOGS.h"
#include "MacSrc/STUBS_ITEMS.h"
#include "Toolbox/Pictures.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_CURSORS.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/GUIMISCX_SURFACES.h"
#include "WindowSystem/IMAGEX.h"

#include <string>

// Builds, refreshes, scrolls and closes the help window, its pop-up and the picture window. The
// two text windows share one drawing routine, build_text_window, and differ only in the text
// record and in the callable run between text and dialog items. The content handlers let
// FilterModeless find the item and pass it on to the item handlers. The picture window's
// procedures share helpimage, which is null while no picture is held, so each of them tests it
// first.
Boolean gHelpCheckEnabled = 0;
Image_str* helpimage = nullptr;

namespace {

constexpr int kVolumePrefix = 8;
constexpr RGBColor kBlack{0, 0, 0};

// Draws the frame of the text item, the text and the dialog's own items, then the ring of the
// default button; `more` draws what lies between text and items.
template <typename More>
void build_text_window(long window, TEHandle te, More more)
{
    DialogPtr dialog = window_dialog(window);
    if (!dialog || !win_open(window))
        return;
    SetPort(GetDialogPort(dialog));
    PenMode(patCopy);
    TextMode(srcOr);
    // The pen is saved after PenMode, so SetPenState later brings back patCopy with the rest;
    // PenNormal in between gives the frame a plain one-pixel black line.
    PenState pen;
    GetPenState(&pen);
    PenNormal();
    Rect frame = dialog_item_box(dialog, kHelpText);
    FrameRect(&frame);
    SetPenState(&pen);
    if (te) {
        Rect area = help_text_rect(window);
        TEUpdate(&area, te);
    }
    // Runs before UpdateDialog, so the dialog's items are drawn after whatever the callable puts
    // over the text.
    more();
    // The region is a copy owned here and has to be disposed of once the dialog is updated.
    RgnHandle visible = NewRgn();
    GetPortVisibleRegion(GetDialogPort(dialog), visible);
    UpdateDialog(dialog, visible);
    DisposeRgn(visible);
    highlight_buttonX(window, kHelpClose);
}

std::string pascal_text(const unsigned char* name)
{
    // The first byte is the length: the bytes 3, a, b, c give "abc". A null name gives an empty
    // string.
    return name ? std::string(reinterpret_cast<const char*>(name + 1), name[0]) : std::string();
}

std::string help_picture_path(const std::string& name)
{
    std::string folder = std::string(":") + Dirs[kDirDocs] + kHelpImagesFolder;
    if (file_existsX(nullptr, nullptr, (folder + name).c_str()))
        return folder + name;
    // Reached when the relative path finds no file. This second path is not tested here, so the
    // caller has to cope with a picture that does not load.
    return std::string(Devs[kVolumePrefix]) + folder + name;
}

void forget_help_picture()
{
    if (helpimage)
        free_imageX(helpimage);
    // Cleared after the release, so that a second call, from the close procedure or from the next
    // picture, frees nothing twice.
    helpimage = nullptr;
}

}  // namespace

void build_help_window(State_str*, long window)
{
    build_text_window(window, HelpTEHandle, [window] {
        DrawHelpPictures();
        if (win_open(win::edit_help))
            ShowHyperLinks();
        if (HelpScrollHandle)
            Draw1Control(HelpScrollHandle);
        CheckHelpButtons(window);
    });
}

void init_help_window(State_str*, long)
{
    show_check_mode_items();
}

void show_check_mode_items()
{
    // Relies on the four items having consecutive numbers in Help_item.
    for (short item = kHelpNextPage; item <= kHelpGoTo; ++item)
        hide_gadgetX(win::help, item, gHelpCheckEnabled ? 1 : 0);
}

void build_help_popup_window(State_str*, long window)
{
    build_text_window(window, HelpTEPopupHandle, [window] { CheckHelpPopupButtons(window); });
}

void build_help_pict_window(State_str*, long window)
{
    if (!win_open(window))
        return;
    clear_windowX(window, &kBlack, &kBlack);
    if (helpimage && helpimage->picture) {
        // Rect takes top, left, bottom, right, hence height before width: a picture 300 wide and
        // 200 high gives {0, 0, 200, 300}.
        Rect whole{0, 0, helpimage->height, helpimage->width};
        DrawPicture(helpimage->picture, &whole);
    }
}

void init_help_pict_window(State_str*, long) {}

void close_help_windowX(State_str*, long)
{
    release_help_page();
}

void close_help_popup_windowX(State_str*, long)
{
    release_help_popup_page();
}

void close_help_pict_windowX(State_str*, long)
{
    forget_help_picture();
}

void close_help_windows()
{
    close_windowX(State, win::help_picture, 0);
    close_windowX(State, win::help_popup, 0);
    close_windowX(State, win::help, 0);
    change_pointerX(win::sky, pointer::arrow);
}

long show_help_pictX(unsigned char* name)
{
    std::string file = pascal_text(name);
    // Both tables are indexed while the path is built, so they must exist; a name the folder check
    // refuses ends here, before any window is opened.
    if (!Dirs || !Devs || !name_stays_in_folderX(file.c_str()))
        return 0;
    std::string path = help_picture_path(file);
    open_windowX(State, win::help_picture, win::sky, 2, path.c_str());
    WindowPtr window = window_host(win::help_picture);
    if (!window)
        return 0;
    // With a picture already held, the window is hidden while the next one is loaded and the size
    // changes; ShowWindow brings it back.
    if (helpimage) {
        forget_help_picture();
        HideWindow(window);
    }
    helpimage = load_imageX(path.c_str(), 1);
    if (!helpimage)
        return 0;
    SizeWindow(window, helpimage->width, helpimage->height, kTrue);
    ShowWindow(window);
    SelectWindow(window);
    refresh_window(State, win::help_picture);
    return 0;
}

void HelpScrollAction(short old_value, short new_value)
{
    if (!HelpTEHandle || old_value == new_value)
        return;
    // Old minus new, as a negative distance moves the text up: from value 10 to 13 with lines of
    // 12 pixels the text moves by -36.
    TEPinScroll(0, short((old_value - new_value) * HelpLineHeight), HelpTEHandle);
    DrawHelpPictures();
    if (win_open(win::edit_help))
        ShowHyperLinks();
}

void DoHelpContent(EventRecord* event, DialogPtr dialog)
{
    short item = 0;
    if (FilterModeless(dialog, event, &item))
        DoHelpItem(event, item);
}

void DoHelpPopupContent(EventRecord* event, DialogPtr dialog)
{
    short item = 0;
    if (FilterModeless(dialog, event, &item))
        DoHelpPopupItem(event, item);
}
