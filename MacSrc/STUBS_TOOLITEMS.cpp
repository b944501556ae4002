// Host handlers of the time, place and tool windows.  Owns gAboutWhoClicks.
#include "MacSrc/STUBS_TOOLITEMS.h"

#include "Catalogues/STATE.h"
#include "MacSrc/MYUTILS.h"
#include "MacSrc/MYUTILS_WRAPPERS.h"
#include "MacSrc/STUBS_CONTROLS.h"
#include "MacSrc/STUBS_DIALOGS.h"
#include "MacSrc/STUBS_PICTBUTTONS.h"
#include "MacSrc/STUBS_WINDOWS.h"
#include "ToolWindows/CLOCK.h"
#include "ToolWindows/DateTimeWindow.h"
#include "ToolWindows/EntryWindows.h"
#include "ToolWindows/FSI.h"
#include "ToolWindows/LoadSpacecraftWindow.h"
#include "ToolWindows/LocationWindow.h"
#include "ToolWindows/NewOrbitWindow.h"
#include "ToolWindows/SETIHOME_WINDOW.h"
#include "ToolWindows/ShowMagWindow.h"
#include "ToolWindows/StarSearchWindow.h"
#include "ToolWindows/ToolboxWindow.h"
#include "ToolWindows/ViewpointWindows.h"
#include "Toolbox/Resources.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/IMAGEX.h"
#include "WindowSystem/MAKEWINX.h"

namespace {

// The spin function of each arrow of the date and time window.
struct Arrow {
    // The arrow's item number in its dialog, compared with the pressed item.
    short item;
    // The number handed to TrackUserSpecialWithFunction in place of running the window's ordinary
    // item action.
    short function;
};
constexpr Arrow kDateArrows[] = {{kWwMinuteLater, 39}, {kWwMinuteEarlier, 40}, {kWwDayLater, 41},
                                 {kWwDayEarlier, 42},  {kWwYearLater, 43},     {kWwYearEarlier, 44}};
// The location window needs no table: its arrows have consecutive item numbers and consecutive
// functions starting here.
constexpr short kFirstLocationFunction = 31;
constexpr Arrow kOrbitArrows[] = {
    {kOrbYearLater, 9}, {kOrbYearEarlier, 10}, {kOrbMonthLater, 11}, {kOrbMonthEarlier, 12}};
constexpr Arrow kMagArrows[] = {{kMagUp, 13}, {kMagDown, 14}};

constexpr short kAboutWhoText = 3;
constexpr short kPlainClicks = 10;  // clicks on the text before its pictures show
constexpr long kAboutPictureFlags = 2;
constexpr short kResourceRetries = 3;

// One of the about pictures ('EgPc'), at random, in the picture window, titled with the
// resource's name (stored with each character's code one higher).
void show_about_picture()
{
    const ResType type = FourCC("EgPc");
    const short count = CountResources(type);
    if (count <= 0)
        return;
    // Resource indexes start at 1, hence the added one.
    const short index = short(rnd(UInt16(count)) + 1);
    Handle resource = MyGetIndResource(type, index, kResourceRetries, __FILE__, __LINE__, 0);
    if (!resource)
        return;
    short id = 0;
    ResType found = 0;
    Str255 name{};
    // The name has to be read before DetachResource below, after which the handle no longer
    // belongs to a resource that could be looked up.
    GetResInfo(resource, &id, &found, name);
    // Undoes the shift of the stored name, so Bcd reads Abc. Byte 0 is the length and is left as
    // it is.
    for (int i = 1; i <= name[0]; ++i)
        --name[i];
    char title[256];
    Copy2Cstr(name, title);
    // Once detached, the handle is no longer the resource file's to release, so it can be handed
    // to keep_picture as a picture of its own.
    DetachResource(resource);
    const long window = win::image + gFSIFull;
    // The previous image is freed and its pointer cleared before the window is closed or reopened,
    // so nothing after this point can reach freed memory through theimage.
    if (theimage) {
        free_imageX(theimage);
        theimage = nullptr;
    }
    // A window that is already open is closed first, so the one opened next carries the new
    // picture's title.
    if (win_open(window))
        close_windowX(State, window, 0);
    open_windowX(State, window, win::sky, kAboutPictureFlags, title);
    keep_picture(State, window, reinterpret_cast<PicHandle>(resource));
}

}  // namespace

// DoAboutWhoItem only ever raises this count, so closing the about window there does not start it
// again from 0.
short gAboutWhoClicks = 0;

// Items take one of three routes: arrows are tracked with their spin function, the month is a
// popup, and whatever is left goes to ww_item_action. The first two return early, so
// ww_item_action never sees them.
void DoWhenWhereItem(EventRecord*, short item)
{
    DialogPtr dialog = window_dialog(win::when_where);
    if (!dialog)
        return;
    for (const Arrow& arrow : kDateArrows)
        if (arrow.item == item) {
            TrackUserSpecialWithFunction(dialog, item, 0, arrow.function);
            return;
        }
    if (item == kWwMonth) {
        // DoPopup writes the pick straight into gWWMenuChoice, so the old value is kept to redraw
        // the popup only when it changed.
        const short before = gWWMenuChoice;
        DoPopup(dialog, kWwMonth, kWWMonthMenu, &gWWMenuChoice, gWWMenuHdl);
        if (gWWMenuChoice != before)
            DrawWWMonthPopup(dialog, kWwMonth);
        return;
    }
    ww_item_action(State, item);
}

void DoWhenWhereContent(EventRecord* event, DialogPtr dialog)
{
    // The window's item handler is passed along as a callback, the pattern shared by the other
    // content handlers here except the toolbox's.
    pass_filtered_item(event, dialog, DoWhenWhereItem);
}

void DoLocationItem(EventRecord* event, short item)
{
    DialogPtr dialog = window_dialog(win::location);
    if (!dialog)
        return;
    if (item >= kLocFirstArrow && item <= kLocLastArrow) {
        // The function follows from the arrow's place: the third one, kLocFirstArrow + 2, gets 31
        // + 2 = 33.
        TrackUserSpecialWithFunction(dialog, item, 0, short(kFirstLocationFunction + item - kLocFirstArrow));
        return;
    }
    // The item action also wants the press position in local coordinates. Without an event it gets
    // 0, 0.
    Point where{};
    if (event) {
        where = event->where;
        // GlobalToLocal works on the current port, so this object has to exist before the
        // conversion.
        In_dialog_port in_port(dialog);
        GlobalToLocal(&where);
    }
    loc_item_action(State, item, where.h, where.v);
}

void DoLocationContent(EventRecord* event, DialogPtr dialog)
{
    pass_filtered_item(event, dialog, DoLocationItem);
}

void DoClockItem(EventRecord* event, short item)
{
    DialogPtr dialog = window_dialog(win::clock_control);
    // Items numbered above kClockFaster are ignored, so the order of the clock's item numbers
    // matters.
    if (!dialog || item > kClockFaster)
        return;
    // The popups and the slider finish inside their cases and return. Only the tracked buttons and
    // the items under default go on to clock_item_action at the end.
    switch (item) {
    case kClockAmount: {
        const short before = gClockIncMenuChoice;
        DoPopup(dialog, item, kClockIncMenu, &gClockIncMenuChoice, gClockIncMenuHdl);
        // The new amount is drawn and then reported to the clock; picking the same entry again
        // does neither.
        if (gClockIncMenuChoice != before) {
            DrawClockIncPopup(dialog, item);
            clock_amount_chosen(State);
        }
        return;
    }
    case kClockUnit: {
        const short before = gClockStepMenuChoice;
        DoPopup(dialog, item, kClockStepMenu, &gClockStepMenuChoice, gClockStepMenuHdl);
        if (gClockStepMenuChoice != before) {
            DrawClockStepPopup(dialog, item);
            clock_unit_chosen(State);
        }
        return;
    }
    case kClockSlider: {
        short hit = 0;
        // The slider is tracked from the original event, and the value that comes back goes
        // directly to the clock.
        clock_slider_moved(State, FilterASlider(event, item, nullptr, &hit));
        return;
    }
    case kClockTrackBack:
    case kClockStepBack:
    case kClockNoChoice:
    case kClockStepForward:
    case kClockTrackForward:
        // When tracking returns false the button's action is skipped.
        if (!TrackUserSpecial(dialog, item, 0))
            return;
        break;
    default: break;
    }
    clock_item_action(State, item);
}

void DoClockContent(EventRecord* event, DialogPtr dialog)
{
    pass_filtered_item(event, dialog, DoClockItem);
}

// With the option key held a press drags the palette.
void DoToolboxItem(EventRecord* event, short item)
{
    DialogPtr dialog = window_dialog(win::toolbox);
    if (!dialog)
        return;
    // Tested here as well as in DoToolboxContent, so the palette also drags when this handler is
    // called directly. The event may be null, which counts as no key held.
    if (event && (event->modifiers & optionKey)) {
        DoDrag(GetDialogWindow(dialog));
        return;
    }
    // The range is checked first, so items beyond the buttons are neither tracked nor acted on.
    if (item >= 1 && item <= kToolboxButtons && TrackUserSpecial(dialog, item, 0))
        tbox_button_action(State, item, 1);
}

// The palette takes its presses itself (the dialog routing hands them over unfiltered).
void DoToolboxContent(EventRecord* event, DialogPtr dialog)
{
    if (!event || !dialog || event->what != mouseDown)
        return;
    // The drag is decided before any item is looked up, so the palette can also be dragged by a
    // spot where no button lies.
    if (event->modifiers & optionKey) {
        DoDrag(GetDialogWindow(dialog));
        return;
    }
    Point where = event->where;
    {
        // The inner block limits in_port to the conversion, so it is gone before DoToolboxItem
        // starts tracking.
        In_dialog_port in_port(dialog);
        GlobalToLocal(&where);
    }
    // FindDialogItem counts from 0 and gives -1 when nothing was hit; after adding 1 a miss is 0
    // and is dropped.
    if (short item = short(FindDialogItem(dialog, where) + 1); item >= 1)
        DoToolboxItem(event, item);
}

void DoSetViewpointItem(EventRecord*, short item)
{
    if (window_dialog(win::set_viewpoint))
        set_vp_item_action(State, item);
}

void DoSetViewpointContent(EventRecord* event, DialogPtr dialog)
{
    pass_filtered_item(event, dialog, DoSetViewpointItem);
}

void DoVPPrefsItem(EventRecord*, short item)
{
    // Static, so switches changed by one click are still there when a later click on OK or Apply
    // hands them to apply_vp_prefs. begin_vp_prefs_click sees this copy at the start of each
    // click.
    static Vp_prefs_work work;
    DialogPtr dialog = window_dialog(win::viewpoint_prefs);
    if (!dialog)
        return;
    begin_vp_prefs_click(State, work);
    switch (item) {
    case kVpPrefsOrbits:
    case kVpPrefsOrbitLines:
    case kVpPrefsBodyLines:
    case kVpPrefsGrid: {
        // DoCheckbox works through a short, so the switch is copied out, offered for change and
        // then stored back in the working copy.
        short check = vp_prefs_switch(work, item) ? 1 : 0;
        DoCheckbox(dialog, item, &check);
        set_vp_prefs_switch(win::viewpoint_prefs, work, item, check != 0);
        break;
    }
    case kVpPrefsGridStep: {
        const short before = gVPPrefsMenuChoice;
        DoPopup(dialog, item, kVPPrefsMenu, &gVPPrefsMenuChoice, gVPPrefsMenuHdl);
        if (gVPPrefsMenuChoice != before) {
            DrawVPPrefsPopup(dialog, item);
            // Menu entries count from 1 and the grid size from 0, so the third entry gives 2. It
            // takes effect at the pick, without waiting for OK or Apply.
            Gridsize = gVPPrefsMenuChoice - 1;
        }
        break;
    }
    case kVpPrefsOk:
    case kVpPrefsApply: apply_vp_prefs(State, win::viewpoint_prefs, work, item); break;
    default: break;
    }
}

void DoVPPrefsContent(EventRecord* event, DialogPtr dialog)
{
    pass_filtered_item(event, dialog, DoVPPrefsItem);
}

void DoLoadSpacecraftItem(EventRecord*, short item)
{
    DialogPtr dialog = window_dialog(win::load_spacecraft);
    if (!dialog)
        return;
    if (item >= kCraftFirstBox && item <= kCraftLastBox) {
        // The boxes only change their own check mark here and never reach
        // load_spacecraft_item_action.
        short check = GetControl(dialog, item);
        DoCheckbox(dialog, item, &check);
        return;
    }
    load_spacecraft_item_action(State, item);
}

void DoLoadSpacecraftContent(EventRecord* event, DialogPtr dialog)
{
    pass_filtered_item(event, dialog, DoLoadSpacecraftItem);
}

void DoStarCenterItem(EventRecord*, short item)
{
    // The action runs only while the window's dialog exists, so a late event for a closed window
    // does nothing.
    if (window_dialog(win::star_search))
        ssearch_item_action(State, item);
}

void DoStarCenterContent(EventRecord* event, DialogPtr dialog)
{
    pass_filtered_item(event, dialog, DoStarCenterItem);
}

void DoEnterItem(EventRecord*, short item)
{
    // The entry windows share entry_item_action, and the window number is what tells it whose item
    // was pressed. Each handler must therefore pass its own.
    entry_item_action(State, win::enter, item);
}
void DoEnterContent(EventRecord* event, DialogPtr dialog)
{
    pass_filtered_item(event, dialog, DoEnterItem);
}
void DoAddItem(EventRecord*, short item)
{
    entry_item_action(State, win::add_object, item);
}
void DoAddContent(EventRecord* event, DialogPtr dialog)
{
    pass_filtered_item(event, dialog, DoAddItem);
}
void DoPageTitleItem(EventRecord*, short item)
{
    entry_item_action(State, win::page_title, item);
}
void DoPageTitleContent(EventRecord* event, DialogPtr dialog)
{
    pass_filtered_item(event, dialog, DoPageTitleItem);
}
void DoSaveEventItem(EventRecord*, short item)
{
    entry_item_action(State, win::save_event, item);
}
void DoSaveEventContent(EventRecord* event, DialogPtr dialog)
{
    pass_filtered_item(event, dialog, DoSaveEventItem);
}
void DoInstallEventItem(EventRecord*, short item)
{
    entry_item_action(State, win::install_event, item);
}
void DoInstallEventContent(EventRecord* event, DialogPtr dialog)
{
    pass_filtered_item(event, dialog, DoInstallEventItem);
}
void DoAboutItem(EventRecord*, short item)
{
    entry_item_action(State, win::about, item);
}
void DoAboutContent(EventRecord* event, DialogPtr dialog)
{
    pass_filtered_item(event, dialog, DoAboutItem);
}
void DoAboutWhoItem(EventRecord*, short item)
{
    if (!window_dialog(win::about_who))
        return;
    // The counter is raised after the item test, so only clicks on the text count. The first ten
    // show nothing; the eleventh and each one after it bring up a picture.
    if (item == kEntryOk)
        close_windowX(State, win::about_who, 1);
    else if (item == kAboutWhoText && ++gAboutWhoClicks > kPlainClicks)
        show_about_picture();
}
void DoAboutWhoContent(EventRecord* event, DialogPtr dialog)
{
    pass_filtered_item(event, dialog, DoAboutWhoItem);
}

void DoSETIItem(EventRecord*, short item)
{
    if (window_dialog(win::seti))
        seti_item_action(State, item);
}

void DoSETIContent(EventRecord* event, DialogPtr dialog)
{
    pass_filtered_item(event, dialog, DoSETIItem);
}

void DoNewOrbitItem(EventRecord*, short item)
{
    DialogPtr dialog = window_dialog(win::new_orbit);
    if (!dialog)
        return;
    // An arrow returns as soon as it is found, so it reaches neither the popups nor
    // new_orbit_item_action.
    for (const Arrow& arrow : kOrbitArrows)
        if (arrow.item == item) {
            TrackUserSpecialWithFunction(dialog, item, 0, arrow.function);
            return;
        }
    if (item == kOrbColour || item == kOrbSizeKind) {
        // Both popups run through the same code, and this flag picks the choice variable, menu,
        // handle and drawing function. All four must be picked by the same flag, or one popup
        // would change the other's value.
        const bool colour = item == kOrbColour;
        short* choice = colour ? &gOrbitColorMenuChoice : &gOrbitSizeMenuChoice;
        // The choice is changed through the pointer, so its old value is saved to tell whether a
        // redraw is needed.
        const short before = *choice;
        DoPopup(dialog, item, colour ? kOrbitColorMenu : kOrbitSizeMenu, choice,
                colour ? gOrbitColorMenuHdl : gOrbitSizeMenuHdl);
        if (*choice != before)
            (colour ? DrawOrbitColorPopup : DrawOrbitSizePopup)(dialog, item);
        return;
    }
    new_orbit_item_action(State, item);
}

void DoNewOrbitContent(EventRecord* event, DialogPtr dialog)
{
    pass_filtered_item(event, dialog, DoNewOrbitItem);
}

void DoShowMagItem(EventRecord*, short item)
{
    DialogPtr dialog = window_dialog(win::show_mag);
    if (!dialog)
        return;
    // Worked out afresh from Stars_mag on every press, before an arrow or an item action runs, so
    // both start from a matching value. A magnitude of 7 gives 7 * 2 + 32 = 46, and a fraction in
    // the result is cut off.
    Stars_gsc_mag = long(Stars_mag * 2 + 32);
    for (const Arrow& arrow : kMagArrows)
        if (arrow.item == item) {
            TrackUserSpecialWithFunction(dialog, item, 0, arrow.function);
            return;
        }
    show_mag_item_action(State, item);
}

void DoShowMagContent(EventRecord* event, DialogPtr dialog)
{
    pass_filtered_item(event, dialog, DoShowMagItem);
}
