// The picture windows and the picture finder.  Owns Fsi_image and theimage.
#include "ToolWindows/FSI.h"

#include "Catalogues/STATE.h"
#include "MacSrc/MYUTILS.h"
#include "MacSrc/STUBS_CONTROLS.h"
#include "MacSrc/STUBS_DIALOGS.h"
#include "Toolbox/Dialogs.h"
#include "Toolbox/ImageDecoding.h"
#include "Toolbox/Memory.h"
#include "WindowSystem/COLORX.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/GUIMISCX_SURFACES.h"
#include "WindowSystem/IMAGEX.h"
#include "WindowSystem/NEWMENUS_STATE.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

// Shows one held picture at its own size and turns image files into picture handles. theimage is
// the held picture and Fsi_image the name it is loaded by; its pasted field decides which of them
// counts. With pasted at 0, show_fsi_pixX frees the picture and loads it again by name; otherwise
// it draws what is held. set_fsi_imageX clears the field to force a reload, while keep_picture
// sets it and blanks the name. GetThePicture stands apart from this state: it searches folders for
// a file and wraps its bytes in a picture header.
char* Fsi_image = nullptr;
Image_str* theimage = nullptr;

namespace {

std::string c_string(ConstStr255Param text)
{
    // The first byte is the length and the text follows it; a null string gives an empty one, so a
    // missing prefix adds nothing to a path.
    return text ? std::string(reinterpret_cast<const char*>(text + 1), text[0]) : std::string();
}

// The program folder's path with every ':' after its first character and before its last
// written as '/'.
std::string with_slashes(std::string path)
{
    // For example ":a:b.jpg" becomes ":a/b.jpg". Testing i + 1 against the size, rather than i
    // against size - 1, keeps an empty path from wrapping round to a huge limit.
    for (size_t i = 1; i + 1 < path.size(); ++i)
        if (path[i] == ':')
            path[i] = '/';
    return path;
}

std::optional<std::filesystem::path> first_existing(const std::vector<std::string>& paths)
{
    // The order of the paths is their priority: the first that exists wins.
    for (const std::string& path : paths)
        if (std::optional<std::filesystem::path> file = existing_host_file(path.c_str()))
            return file;
    return std::nullopt;
}

// The file's image under a picture header of its size: null when it is not an image.
PicHandle picture_of_file(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return nullptr;
    const std::vector<UInt8> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The decoding serves to prove that the file is an image and to get its size. The pixels are
    // dropped, and the handle gets the file's own encoded bytes.
    DecodedImage image;
    if (bytes.empty() || !DecodeImage(bytes, &image))
        return nullptr;
    Handle picture = NewHandle(long(kPictureHeaderSize + bytes.size()));
    if (!picture)
        return nullptr;
    auto* at = reinterpret_cast<UInt8*>(*picture);
    const long size = long(kPictureHeaderSize + bytes.size());
    // The fields are the size, of which the low 16 bits are kept, then top, left, bottom and
    // right. With the top left at 0, 0 an image 640 wide and 480 high has bottom 480 and right
    // 640.
    const short header[5] = {short(size & 0xFFFF), 0, 0, short(image.height), short(image.width)};
    // Written high byte first whatever the host's byte order: 480 is stored as 01 E0.
    for (int i = 0; i < 5; ++i) {
        at[2 * i] = UInt8(UInt16(header[i]) >> 8);
        at[2 * i + 1] = UInt8(UInt16(header[i]) & 0xFF);
    }
    std::memcpy(at + kPictureHeaderSize, bytes.data(), bytes.size());
    return reinterpret_cast<PicHandle>(picture);
}

}  // namespace

PicHandle GetThePicture(ConstStr255Param name, ConstStr255Param prefix, const char* alternate, short* found)
{
    if (found)
        *found = 0;
    const std::string file_name = c_string(name);
    if (file_name.empty())
        return nullptr;
    // Without Devs the program folder is empty and the name is tried by itself.
    const std::string program = Devs ? std::string(Devs[0]) : std::string();
    std::optional<std::filesystem::path> file =
        first_existing({c_string(prefix) + file_name, program + file_name, with_slashes(program + file_name)});
    // The alternate folder is tried when no file exists at the first three paths. A file that
    // exists there but is no image does not set the search going again.
    if (!file && alternate) {
        file = existing_host_file((std::string(alternate) + file_name).c_str());
        if (file && found)
            *found = 1;
    }
    PicHandle picture = file ? picture_of_file(*file) : nullptr;
    // Takes back the 1 set above when the alternate file turned out not to be an image.
    if (!picture && found)
        *found = 0;
    return picture;
}

namespace {

constexpr long kFsiNameSize = 256;

void ensure_name()
{
    // The buffer is allocated once and reused for later names. If that fails the pointer stays
    // null, which is why its users test it.
    if (!Fsi_image) {
        Fsi_image = static_cast<char*>(mallocX(kFsiNameSize, "fsi image", 0));
        if (Fsi_image)
            Fsi_image[0] = 0;
    }
}

void forget_name()
{
    if (Fsi_image)
        Fsi_image[0] = 0;
}

// The held picture drawn at its own size at the window's top left.
void draw_held_picture(long window)
{
    set_window_cliprectX(window, 0, 0, theimage->width, theimage->height);
    dib_NoPalBlt(nullptr, 0, 0, theimage->width, theimage->height, theimage->picture, 0, 0);
    unset_window_cliprectX(window);
}

}  // namespace

void set_fsi_imageX(const char* name)
{
    ensure_name();
    if (!Fsi_image)
        return;
    // A null name is stored as an empty one, and a longer name is cut to 255 characters.
    std::snprintf(Fsi_image, kFsiNameSize, "%s", name ? name : "");
    // Must come before the redraw, which would otherwise draw the held picture again instead of
    // loading the new name.
    if (theimage)
        theimage->pasted = 0;
    if (win_open(win::image + gFSIFull))
        refresh_window(State, win::image + gFSIFull);
}

// A redraw reloads the picture by its name.  The window is hidden only when that fails, sized
// only when its size changes and shown and selected only when it is not already in front: each
// of those posts a new update or activation, and at every redraw they would never end.
long show_fsi_pixX(State_str* state, long window, const char* name, void*)
{
    WindowPtr host = window_host(window);
    // Only a picture that can be loaded again by name is dropped; a pasted one has no file to come
    // back from.
    if (theimage && theimage->pasted == 0) {
        free_imageX(theimage);
        theimage = nullptr;
        consistify_menusX(state);
    }
    // A failed load leaves theimage null, so no freed picture is left behind for a later redraw.
    if (!theimage && !(theimage = load_imageX(name, 0))) {
        if (host)
            HideWindow(host);
        return 0;
    }
    if (host) {
        Win_specs size{};
        get_window_specsX(&size, window, 2);
        if (size.width != theimage->width || size.height != theimage->height)
            set_window_specsX(window, -1, -1, theimage->width, theimage->height, nullptr);
        if (!IsWindowVisible(host) || FrontWindow() != host) {
            restore_windowX(window);
            activate_windowX(window);
        }
        draw_held_picture(window);
    }
    consistify_menusX(state);
    // Also reached when the window has no host: the picture is then loaded and held but not drawn.
    return 1;
}

long show_picture_file(State_str* state, const char* path, const char* title, long flags)
{
    const long window = win::image + gFSIFull;
    // The name is set before the window opens, because build_fsi_window loads the picture by it.
    // The call below shows it once more to learn whether that worked.
    set_fsi_imageX(path);
    open_windowX(state, window, win::sky, flags, title);
    return Fsi_image && Fsi_image[0] && show_fsi_pixX(state, window, Fsi_image, nullptr) ? 1 : 0;
}

bool keep_picture(State_str* state, long window, PicHandle picture)
{
    auto* image = static_cast<Image_str*>(mallocX(sizeof(Image_str), "image struct", 0));
    if (!image) {
        // The picture belongs to this function from the call on, so it is disposed of here and the
        // caller must not use it after a false result.
        KillPicture(picture);
        return false;
    }
    Rect frame{};
    QDGetPictureBounds(picture, &frame);
    *image = Image_str{};
    image->picture = picture;
    image->width = short(frame.right - frame.left);
    image->height = short(frame.bottom - frame.top);
    image->x_scale = image->y_scale = 1.0;
    // Together with the blank name this keeps show_fsi_pixX from freeing the picture;
    // build_fsi_window still draws it, as it tests theimage too.
    image->pasted = 1;
    theimage = image;
    forget_name();
    if (WindowPtr host = window_host(window)) {
        SizeWindow(host, image->width, image->height, kTrue);
        ShowWindow(host);
        SelectWindow(host);
    }
    consistify_menusX(state);
    return true;
}

void build_fsi_window(State_str* state, long window)
{
    DialogRecord* dialog = window_dialog(window);
    if (!dialog || !win_open(window))
        return;
    UpdateDialogItems(dialog);
    static const RGBColor kBlack{0, 0, 0};
    // Blackens the window first, so that nothing old shows if the picture cannot be loaded.
    clear_windowX(window, &kBlack, &kBlack);
    if ((Fsi_image && Fsi_image[0]) || theimage)
        show_fsi_pixX(state, window, Fsi_image, nullptr);
}

void init_fsi_window(State_str*, long)
{
    ensure_name();
}

long process_fsi_window(State_str* state, Message_str* message, long window)
{
    switch (message->type) {
    case message_kind::mouse:
        // Leaving by a double click also closes the screen, which a close request does not do.
        if (message->sub == kButtonEvent && message->clicks == kDoubleClick) {
            close_windowX(state, window, 1);
            forget_name();
            close_screenX(state);
            restore_colormapX();
        }
        break;
    case message_kind::window:
        if (message->sub == kCloseRequest) {
            close_windowX(state, window, 0);
            forget_name();
            restore_colormapX();
        } else if (message->sub == kRepaint) {
            refresh_window(state, window);
        }
        break;
    case message_kind::menu: process_main_menus(state, message); break;
    default: break;
    }
    return 1;
}
