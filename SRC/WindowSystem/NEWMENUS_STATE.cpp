// The menu state (see NEWMENUS_STATE.h).  No globals.
#include "WindowSystem/NEWMENUS_STATE.h"

#include "Catalogues/STATE.h"
#include "MacSrc/APPUTILS_CLIPBOARD.h"
#include "MacSrc/STUBS_EVENTS.h"
#include "MacSrc/STUBS_MENUS.h"
#include "MacSrc/VTGAME.h"
#include "ToolWindows/FSI.h"
#include "ToolWindows/SETIHOME.h"
#include "Toolbox/Resources.h"
#include "WindowSystem/IMAGEX.h"
#include "WindowSystem/NEWMENUS.h"
#include "WindowSystem/NEWMENUS_SETTINGS.h"

#include <cstdint>

namespace {

// Brings the menus into line with the state, and offers guarded calls with which other code
// checks, enables or greys single items. consistify_menusX does the full pass: it greys what
// cannot run, sets the marks, sets the enabled states and then adjusts two special items. The
// later steps cannot undo the first, because menu_enableX refuses a command that is not wired.
// Marks and enabled states are worked out afresh from the state and a few globals, and nothing is
// remembered here.
constexpr short kSystemTexts = 309;
constexpr short kCloseFrontText = 3;
constexpr short kCloseAllText = 4;
constexpr long kExpertBarKind = 5;
constexpr long kSimpleBarKind = 6;
constexpr short kCopyItem = 4;
constexpr short kPasteItem = 5;
constexpr short kAutomaticPrecessionItem = 1;

// The ids of every menu whose variable may hold a menu.
constexpr short kMenuIds[] = {1,   128, 129, 130, 131, 132, 133, 135, 136, 137, 138, 139, 200, 201,
                              202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 212, 213, 214, 215,
                              216, 217, 218, 219, 220, 221, 222, 223, 224, 225, 226, 227, 228, 229};

bool is_separator(const MenuItemRecord& item)
{
    // The test for empty text must come first, since front() may not be called on an empty string.
    return !item.text.empty() && item.text.front() == '-';
}

// The command an item carries: menu x 256 + item; 0 for lines and the items that open submenus.
std::uint16_t command_of(MenuHandle menu, short item)
{
    // Items count from 1 and the vector from 0. There is no range check, so callers must pass an
    // item that exists.
    const MenuItemRecord& record = (**menu).items[size_t(item) - 1];
    if (is_separator(record) || record.submenuID)
        return 0;
    // Menu 210 is 0xd2, so its item 3 gives 0xd203. The menu id has to fit in eight bits.
    return std::uint16_t(std::uint16_t((**menu).menuID) << 8 | std::uint16_t(item));
}

bool item_exists(MenuHandle menu, short item)
{
    // The null test comes first, so a menu that is not there is never counted.
    return menu && item >= 1 && item <= CountMenuItems(menu);
}

// The commands this build does not carry out yet are greyed, and so is an item that opens a
// submenu the current bar leaves out.
void grey_what_cannot_run()
{
    for (short id : kMenuIds) {
        MenuHandle menu = *menu_variable(id);
        // A variable may hold no menu at the moment; such ids are skipped.
        if (!menu)
            continue;
        for (short item = 1; size_t(item) <= (**menu).items.size(); ++item) {
            const MenuItemRecord& record = (**menu).items[size_t(item) - 1];
            std::uint16_t command = command_of(menu, item);
            // There are three cases: a command runs if it is wired, an item that opens a submenu
            // runs if that submenu can be found, and a line counts as running so that it is left
            // alone.
            const bool runs =
                command ? menu_command_wired(command) : !record.submenuID || GetMenuHandle(record.submenuID);
            if (!runs)
                DisableMenuItem(menu, UInt16(item));
            else if (record.submenuID)
                EnableMenuItem(menu, UInt16(item));
        }
    }
}

struct Flag_mark {
    // The address of the menu variable and not the handle, so that marking uses whichever menu the
    // variable holds at that time.
    MenuHandle* menu;
    short item;
    Flag_bit bit;
};

// The items checked exactly while their switch is on.
const Flag_mark kFlagMarks[] = {
    {&AnimationPrefsSubMenu, 1, flag::drop_lines},
    {&AnimationPrefsSubMenu, 3, flag::track_lines},
    {&AnimationPrefsSubMenu, 4, flag::track_dots},
    {&AnimationPrefsSubMenu, 2, flag::track_dates},
    {&ConstellationsSubMenu, 2, flag::const_names},
    {&ConstellationsSubMenu, 3, flag::const_lines},
    {&ConstellationsSubMenu, 1, flag::const_borders},
    {&PlanetsMenu, 5, flag::labels},
    {&NamesSubMenu, 2, flag::star_names},
    {&PrefsMenu, 6, flag::status_bar},
    {&PrefsMenu, 4, flag::sound_effects},
    {&MarkersSubMenu, 1, flag::crosshair},
    {&FileMenu, 5, flag::expert_menus},
    {&PlanetRenderingSubMenu, 6, flag::sw_planets_pending},
    {&NamesSubMenu, 1, flag::object_labels},
    {&GalaxiesSubMenu, 1, flag::messier},
    {&GalaxiesSubMenu, 2, flag::ngc},
    {&MarkersSubMenu, 2, flag::ecliptic_line},
    {&MarkersSubMenu, 3, flag::equator_line},
    {&MarkersSubMenu, 5, flag::horizon_line},
    {&MarkersSubMenu, 4, flag::sky_grid},
    {&MarkersSubMenu, 7, flag::local_grid},
    {&MarkersSubMenu, 6, flag::altitude_lines},
    {&ExtrasMenu, 3, flag::earth_shadow},
    {&StarsSubMenu, 3, flag::proper_motion},
    {&ExtrasMenu, 10, flag::twinkle},
    {&ExpertMenu, 8, flag::user_objects},
    {&ExtrasMenu, 8, flag::star_trails},
    {&PlanetRenderingSubMenu, 2, Flag_bit{7, 0x0010}},
    {&PlanetRenderingSubMenu, 1, Flag_bit{7, 0x0020}},
    {&PlanetRenderingSubMenu, 4, Flag_bit{7, 0x0004}},
    {&PlanetRenderingSubMenu, 3, Flag_bit{7, 0x0001}},
    {&PrefsMenu, 7, flag::toolbox},
    {&StarsSubMenu, 2, flag::guide_stars},
    {&ExtrasMenu, 4, flag::landscape},
};

// Of the items first to last, only the one numbered `chosen` is checked (none when none is).
void mark_one_of(MenuHandle menu, short first, short last, long chosen)
{
    // The whole range is visited, so the former choice loses its mark; a number outside the range
    // clears them all.
    for (short item = first; item <= last; ++item)
        menu_toggleX(menu, item, item == chosen ? 1 : 0);
}

void set_marks(const State_str* state)
{
    for (const Flag_mark& mark : kFlagMarks)
        menu_toggleX(*mark.menu, mark.item, flag_on(state->flags, mark.bit) ? 1 : 0);
    mark_one_of(ColorsSubMenu, 1, 3, state->star_style);
    mark_clock_items(state);
    menu_toggleX(ExtrasMenu, 11, gTheGameIsAFoot ? 1 : 0);
    menu_toggleX(DistanceUnitsSubMenu, 2, flag_on(state->flags, flag::units_km) ? 1 : 0);
    menu_toggleX(DistanceUnitsSubMenu, 1, flag_on(state->flags, flag::units_km) ? 0 : 1);
    // Either of the two switches is enough to tick the item.
    const bool reticle = flag_on(state->flags, flag::reticle_click) || flag_on(state->flags, flag::reticle);
    menu_toggleX(ObservingSubMenu, 3, reticle ? 1 : 0);
    // Two calls share one mode and step over item 12. Mode 14 clears items 1 to 11 in the first
    // call and ticks item 14 in the second.
    mark_one_of(DataSubMenu, 1, 11, state->star_data_mode);
    mark_one_of(DataSubMenu, 13, 15, state->star_data_mode);
}

void enable_if(MenuHandle menu, short item, bool on)
{
    // A request to enable can be declined by menu_enableX, so a true `on` does not promise an
    // enabled item.
    on ? menu_enableX(menu, item) : menu_disableX(menu, item);
}

void enable_range(MenuHandle menu, short first, short last, bool on)
{
    for (short item = first; item <= last; ++item)
        enable_if(menu, item, on);
}

void enable_for_mode(const State_str* state)
{
    const bool hover = flag_on(state->flags, flag::hover);
    enable_if(HoverSubMenu, 16, hover);
    enable_if(HoverSubMenu, 14, hover);
    // Hovering greys Tools items 1 and 3, but leaving it enables item 1 alone. Item 3 depends on
    // the frame and was settled by set_menus_to_mode just before.
    if (hover) {
        menu_disableX(ToolsMenu, 3);
        menu_disableX(ToolsMenu, 1);
    } else {
        check_offX(HoverSubMenu, 14);
        menu_enableX(ToolsMenu, 1);
    }
    const bool rendering = flag_on(state->flags, flag::sw_planets_pending);
    enable_if(PlanetRenderingSubMenu, 4, !rendering);
    enable_if(PlanetRenderingSubMenu, 2, !rendering);
}

void enable_for_view(const State_str* state)
{
    // In any other view mode the items stay as they are.
    if (state->view_mode != viewing::on_earth && state->view_mode != viewing::off_earth)
        return;
    const bool on_earth = state->view_mode == viewing::on_earth;
    enable_if(PrefsMenu, 8, !on_earth);
    enable_if(ViewpointSubMenu, 1, !on_earth);
    enable_if(ExtrasMenu, 3, on_earth);
    enable_if(MarkersSubMenu, 5, on_earth);
    enable_if(MarkersSubMenu, 7, on_earth);
    enable_if(ModeSubMenu, 2, on_earth);
    enable_if(ExtrasMenu, 10, on_earth);
    enable_range(QuickviewSubMenu, 1, 9, on_earth);
    enable_range(PrecessionSubMenu, 2, 3, on_earth);
    // These two are greyed away from the Earth but not enabled on it, because there the frame
    // decides, through set_menus_to_mode.
    if (!on_earth) {
        menu_disableX(ExtrasMenu, 4);
        menu_disableX(ExtrasMenu, 8);
    }
}

void set_enabled_states(const State_str* state)
{
    enable_if(ExpertMenu, 7, gLoaded != 0);  // the SETI@home window, once the layer has read something
    enable_range(ColorsSubMenu, 1, 3, !flag_on(state->flags, flag::guide_stars));
    // Must run before the two calls below, which may grey items that the frame alone would allow.
    set_menus_to_mode(state->frame_mode);
    enable_for_mode(state);
    enable_for_view(state);
    enable_if(CenterSubMenu, 2, state->gen_object_count != 0);
    enable_if(EditMenu, kCopyItem, theimage && theimage->picture);
    enable_if(EditMenu, kPasteItem, clipboard_has_picture());
}

// The Windows item closes the front window, or every window while Alt is held.
void set_close_text()
{
    if (!SystemSubMenu)
        return;
    Str255 text{};
    GetIndString(text, kSystemTexts, (curEvent.modifiers & optionKey) ? kCloseAllText : kCloseFrontText);
    // The first byte of a Pascal string is its length. When no text was found it is 0 and the item
    // keeps its present wording.
    if (text[0])
        SetMenuItemText(SystemSubMenu, 1, text);
}

// The catalogues always follow the date (the sky redraw precesses them when the date lies more
// than a year from their equinox, so that stars and the bodies of date share one frame): the
// automatic precession item stays ticked and cannot be switched off.
void show_precession_always_automatic()
{
    menu_toggleX(PrecessionSubMenu, kAutomaticPrecessionItem, 1);
    menu_disableX(PrecessionSubMenu, kAutomaticPrecessionItem);
}

}  // namespace

void check_onX(MenuHandle menu, short item)
{
    if (item_exists(menu, item))
        CheckMenuItem(menu, item, true);
}

void check_offX(MenuHandle menu, short item)
{
    if (item_exists(menu, item))
        CheckMenuItem(menu, item, false);
}

void check_on_offX(MenuHandle menu, short item, long on)
{
    // Exactly 1 checks the item; any other value, 2 or -1 included, takes the mark away.
    on == 1 ? check_onX(menu, item) : check_offX(menu, item);
}

void menu_toggleX(MenuHandle menu, short item, long on)
{
    if (!menu)
        return;
    check_on_offX(menu, item, on);
}

void menu_enableX(MenuHandle menu, short item)
{
    if (!item_exists(menu, item))
        return;
    std::uint16_t command = command_of(menu, item);
    // Lines and items that open submenus have command 0 and are enabled as asked. An unwired
    // command stays grey whoever asks.
    if (command == 0 || menu_command_wired(command))
        EnableMenuItem(menu, UInt16(item));
}

void menu_disableX(MenuHandle menu, short item)
{
    if (item_exists(menu, item))
        DisableMenuItem(menu, UInt16(item));
}

void set_menuX(long, long kind)
{
    // A kind other than 5 or 6 leaves the bar in place, but the menus are still brought into line
    // with the global State.
    if (kind == kExpertBarKind)
        SetMenu(kExpertMenuBar);
    else if (kind == kSimpleBarKind)
        SetMenu(kSimpleMenuBar);
    consistify_menusX(State);
}

void set_menus_to_mode(long frame_mode)
{
    // For any other frame nothing is changed.
    if (frame_mode != sky_frame::equatorial && frame_mode != sky_frame::horizon)
        return;
    const bool horizon = frame_mode == sky_frame::horizon;
    // The landscape, the altitude lines and star trails are offered in the horizon frame, Tools
    // item 3 in the equatorial one.
    enable_if(ExtrasMenu, 4, horizon);
    enable_if(MarkersSubMenu, 6, horizon);
    enable_if(ExtrasMenu, 8, horizon);
    enable_if(ToolsMenu, 3, !horizon);
    menu_toggleX(ModeSubMenu, 1, horizon ? 0 : 1);
    menu_toggleX(ModeSubMenu, 2, horizon ? 1 : 0);
}

void consistify_menusX(State_str* state)
{
    // Without a state there is nothing to work the marks out from, so the menus are left as they
    // are.
    if (!state)
        return;
    grey_what_cannot_run();
    set_marks(state);
    set_enabled_states(state);
    show_precession_always_automatic();
    set_close_text();
}
