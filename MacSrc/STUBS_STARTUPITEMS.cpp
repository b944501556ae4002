// The host's handlers of the sky-tonight windows.  No globals.
#include "MacSrc/STUBS_STARTUPITEMS.h"

#include "Catalogues/FIO_SKY.h"
#include "Catalogues/INIT_MESSAGES.h"
#include "Catalogues/LISTS.h"
#include "Catalogues/STATE.h"
#include "MacSrc/PREFS.h"
#include "MacSrc/PREFS_FILE.h"
#include "MacSrc/STUBS_CONTROLS.h"
#include "MacSrc/STUBS_DIALOGS.h"
#include "MacSrc/STUBS_PICTBUTTONS.h"
#include "SkyDisplay/SKY2NITE.h"
#include "Toolbox/Menus.h"
#include "Toolbox/Resources.h"
#include "Toolbox/Sound.h"
#include "Toolbox/TextUtils.h"
#include "Toolbox/Windows.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/GUIMISCX_FILES.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Ticks run at about sixty a second, so a press becomes a long one after roughly a second and a
// half.
constexpr UInt32 kLongPressTicks = 90;
constexpr short kLandscapeMenu = 619;
constexpr short kLandscapeTexts = 311;
constexpr short kMenuPrompts = 308;
constexpr short kImportPrompt = 5;
constexpr short kExportName = 6;
constexpr short kExportPrompt = 7;
constexpr int kChooseFileLine = 319;
// Both a finished drag and an import overwrite this one file, so each replaces whatever custom
// landscape was there before.
constexpr const char* kCustomLandscape = ":data2:lscape:ls_custom.dat";
// Profiles are held in thousandths of a radian and written out in degrees: 1000 becomes
// 57.29577951.
constexpr double kDegreesPerMilliradian = 57.29577951 / 1000.0;
constexpr short kBeepTicks = 10;

// These are positions in the landscape menu, counted from 1. The stored landscape_choice is one
// lower, 0 for kStandard and 1 for kCustom, so the first two must stay in this order.
enum : short { kStandard = 1, kCustom, kImport, kExport };

DialogPtr sky_dialog()
{
    return window_dialog(win::startup_sky);
}

void redraw_panorama()
{
    build_startup_sky_window(State, win::startup_sky);
}

// The import calls this even when the custom landscape is already chosen, because
// init_landscape_list has to run again once the file behind that choice has changed.
void use_landscape(SInt16 choice)
{
    gThePreferences.landscape_choice = choice;
    gPrefsChanged = 1;
    init_landscape_list();
}

std::string text_of_list(short list, short index)
{
    // A Pascal string: byte 0 holds the length and the characters start at byte 1, so the copy
    // relies on the length and not on a terminator.
    Str255 text{};
    GetIndString(text, list, index);
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

// The landscape of the current kind as profile file text: the header line, then a line per
// point up to and including the one that ends the profile, at most 180.
std::string profile_text(const Landscape_point_str* profile)
{
    std::string text = "6 1\r";
    for (int k = 0; k < kLandscapePoints; ++k) {
        char line[64];
        // Altitude comes first, then azimuth: 500 and 1000 milliradians give 28.647890 57.295780.
        // Lines end in a carriage return alone.
        std::snprintf(line, sizeof line, "%lf %lf\r", profile[k].altitude_mrad * kDegreesPerMilliradian,
                      profile[k].azimuth_mrad * kDegreesPerMilliradian);
        text += line;
        if (profile[k].azimuth_mrad < 0)
            break;
    }
    return text;
}

// Searches from the entry after the list's first node for the one whose id is the current
// landscape_kind. The result is the node's own data, not a copy, and is null without a state, a
// list or a matching node, so callers must test it.
const Landscape_point_str* current_profile()
{
    if (!State || !Vt_lists[kLandscapeSlot])
        return nullptr;
    const dNode* node = find_node_by_id(Vt_lists[kLandscapeSlot]->next, State->landscape_kind);
    return node ? static_cast<const Landscape_point_str*>(node->data) : nullptr;
}

bool write_file(const char* path, const std::string& bytes, OSType type)
{
    const long file = openfileX(path, kOpenWrite | kOpenCreate | kOpenEmpty, nullptr, type);
    if (file < 0)
        return false;
    // Success needs the full length written and a close that returns 0, so an error that shows up
    // only on closing is reported too. A short write goes to abandon_fileX in place of the normal
    // close.
    const bool written = writeX(file, bytes.data(), long(bytes.size())) == long(bytes.size());
    if (!written) {
        abandon_fileX(file);
        return false;
    }
    return closeX(file) == 0;
}

void import_entry()
{
    Str255 prompt{};
    GetIndString(prompt, kMenuPrompts, kImportPrompt);
    char path[256] = "";
    // The conditions run in order: the landscape switches to custom only after a file was picked
    // and its copy succeeded. A cancelled or failed import leaves the preference alone, yet the
    // panorama is still redrawn.
    if (get_file_nameX(win::startup_sky, prompt, Dirs[kDirMovies], path, nullptr, "*.scp",
                       message_line(kChooseFileLine), 0) &&
        import_landscape(path))
        use_landscape(1);
    redraw_panorama();
}

void export_entry()
{
    // Without a landscape list there is nothing to export, so it beeps before asking for a file
    // name.
    if (!Vt_lists[kLandscapeSlot]) {
        SysBeep(kBeepTicks);
        return;
    }
    // The buffer goes in holding the suggested name and is then used as the path to write.
    char path[256] = "";
    std::snprintf(path, sizeof path, "%s", text_of_list(kMenuPrompts, kExportName).c_str());
    if (put_file_nameX(win::startup_sky, text_of_list(kMenuPrompts, kExportPrompt).c_str(), Dirs[kDirEvents], path,
                       "*.scp", nullptr))
        export_landscape(path);
    redraw_panorama();
}

void landscape_menu(const EventRecord* event)
{
    MenuHandle menu = NewMenu(kLandscapeMenu, reinterpret_cast<const unsigned char*>("\0"));
    if (!menu)
        return;
    for (short k = 1; k <= 4; ++k) {
        // The item is added with a one-space placeholder and named afterwards, since AppendMenu
        // reads some punctuation as item settings while SetMenuItemText takes the text literally.
        AppendMenu(menu, reinterpret_cast<const unsigned char*>("\001 "));
        Str255 text{};
        GetIndString(text, kLandscapeTexts, k);
        SetMenuItemText(menu, k, text);
    }
    // The current landscape's item is passed in as the choice, so dismissing the menu without a
    // change, or picking that same item again, does nothing below.
    const short marked = short(gThePreferences.landscape_choice + 1);
    short choice = marked;
    Point where = event->where;
    SetPort(GetWindowPort(window_host(win::startup_sky)));
    GlobalToLocal(&where);
    // The popup is anchored to a one-pixel box at the pointer, in the window's local coordinates.
    const Rect box{where.v, where.h, short(where.v + 1), short(where.h + 1)};
    TrackPopup(&box, kLandscapeMenu, &choice, menu);
    DisposeMenu(menu);
    if (choice != marked)
        choose_landscape_entry(choice);
}

}  // namespace

// A press on a button of the strip acts at once, whichever of the two windows was in front.
void DoStartupControlsContent(EventRecord* event, DialogPtr dialog)
{
    if (event->what != mouseDown) {
        pass_filtered_item(event, dialog, DoStartupControlsItem);
        return;
    }
    // GlobalToLocal converts for the current port, so the dialog's port has to be set first.
    SetPort(GetDialogPort(dialog));
    Point where = event->where;
    GlobalToLocal(&where);
    // FindDialogItem counts from 0 and gives -1 for no item; adding 1 yields the item number, with
    // 0 for a press between buttons.
    const short item = short(FindDialogItem(dialog, where) + 1);
    if (item > 0)
        DoStartupControlsItem(event, item);
}

void DoStartupControlsItem(EventRecord*, short item)
{
    DialogPtr dialog = window_dialog(win::startup_controls);
    if (dialog && TrackUserSpecial(dialog, item, 0))
        startup_controls_action(State, item);
}

void DoStartupSkyContent(EventRecord* event, WindowPtr window)
{
    if (!(event->modifiers & optionKey)) {
        if (event->what == mouseDown)
            DoStartupSkyItem(event, 1);  // the panorama is one item
        else if (DialogPtr dialog = sky_dialog())
            pass_filtered_item(event, dialog, DoStartupSkyItem);
        return;
    }
    SetPort(GetWindowPort(window));
    Rect content = window_content_rect(window);
    // Moves the content rectangle to the origin so that it matches the local pointer position: one
    // starting at left 100, top 50 then starts at 0, 0.
    OffsetRect(&content, short(-content.left), short(-content.top));
    Point where = event->where;
    GlobalToLocal(&where);
    // No azimuth precedes the first point, so -1 stands in for it and reaches
    // ReplaceLandscapeCoord as -1000.
    double previous = -1;
    // The body runs before the button is tested, so even a quick press sets one point. Each pass
    // hands over the previous azimuth along with the new point.
    do {
        double azimuth = 0, altitude = 0;
        xy_to_coords_skywin(where.h, where.v, &content, &azimuth, &altitude, Direction);
        // Angles are passed as whole milliradians with the fraction cut off: 1.5708 becomes 1570.
        ReplaceLandscapeCoord(std::int16_t(azimuth * 1000), std::int16_t(previous * 1000),
                              std::int16_t(altitude * 1000));
        redraw_panorama();
        previous = azimuth;
        GetMouse(&where);
    } while (Button());
    // The preference is set directly, not through use_landscape, which would run
    // init_landscape_list before the drawn profile is saved below.
    if (gThePreferences.landscape_choice == 0) {
        gThePreferences.landscape_choice = 1;
        gPrefsChanged = 1;
    }
    if (const Landscape_point_str* profile = current_profile())
        write_file(kCustomLandscape, profile_text(profile), FourCC("????"));
}

void DoStartupSkyItem(EventRecord* event, short)
{
    // Waits until the button is released or the time is up, sleeping a tick between looks. Whether
    // the button is still down afterwards decides between a short click and the menu.
    const UInt32 until = TickCount() + kLongPressTicks;
    while (Button() && TickCount() <= until) {
        UInt32 ticks = 0;
        Delay(1, &ticks);
    }
    if (!Button()) {
        cycle_startup_sky_switches();
        redraw_panorama();
        return;
    }
    landscape_menu(event);
}

void choose_landscape_entry(short entry)
{
    switch (entry) {
    case kStandard:
    case kCustom:
        use_landscape(SInt16(entry - 1));
        redraw_panorama();
        break;
    case kImport: import_entry(); break;
    case kExport: export_entry(); break;
    default: break;
    }
}

bool import_landscape(const char* source)
{
    std::ifstream in(source ? source : "", std::ios::binary);
    if (!in) {
        SysBeep(kBeepTicks);
        return false;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The source is read whole before the custom file is opened for writing, so an empty or
    // unreadable one leaves the old landscape in place.
    if (bytes.empty() || in.bad())
        return false;
    return write_file(kCustomLandscape, bytes, FourCC("????"));
}

bool export_landscape(const char* path)
{
    const Landscape_point_str* profile = current_profile();
    // With no current profile the result is false and no file is created.
    return profile && write_file(path, profile_text(profile), FourCC("LScp"));
}
