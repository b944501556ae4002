// The start-up preferences window.  Owns the shared check states.
#include "WindowSystem/StartupPrefsWindow.h"

#include "Catalogues/STATE.h"
#include "Catalogues/STPREFS.h"
#include "MacSrc/STUBS_CONTROLS.h"
#include "MacSrc/STUBS_PICTBUTTONS.h"
#include "Toolbox/Dialogs.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/ERRORX.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/NEWMENUS_SETTINGS.h"

#include <string>

// Connects the window's check boxes to bits of Startup_prefs through one table, kChoices, which
// the lookup, load and save code all walk. Opening copies the bits into the boxes and the shared
// check states; OK reads the boxes back into the bits and writes the file. Saving asks the window
// for each box and does not consult the shared states, so it must happen while the window is still
// open.
short stprefs_nav_on_check = 0;
short stprefs_expert_mode_on_check = 0;
short stprefs_sky_tonight_on_check = 0;
short stprefs_planet_selector_on_check = 0;
short stprefs_use_km_check = 0;
short stprefs_open_maximized_check = 0;
short stprefs_save_settings_check = 0;
short stprefs_use_qv_profile_check = 0;
short stprefs_splash_music_check = 0;
short stprefs_show_splash_check = 0;

namespace {

// One row per check box: its dialog item, its preference bit and the shared state that mirrors it.
// A choice added as a row is loaded, saved and looked up without further code.
struct Choice_item {
    short item;
    Startup_prefs_str bit;
    short* check;
};
const Choice_item kChoices[] = {
    {kStprefsNavigator, kPrefNavigator, &stprefs_nav_on_check},
    {kStprefsExpertMenus, kPrefExpertMenus, &stprefs_expert_mode_on_check},
    {kStprefsSkyTonight, kPrefSkyTonight, &stprefs_sky_tonight_on_check},
    {kStprefsKilometres, kPrefKilometres, &stprefs_use_km_check},
    {kStprefsPlanetSelector, kPrefPlanetSelector, &stprefs_planet_selector_on_check},
    {kStprefsMaximised, kPrefMaximised, &stprefs_open_maximized_check},
    {kStprefsSaveSettings, kPrefSaveSettings, &stprefs_save_settings_check},
    {kStprefsQuickView, kPrefQuickView, &stprefs_use_qv_profile_check},
    {kStprefsSplashMusic, kPrefSplashMusic, &stprefs_splash_music_check},
};

constexpr short kOkItem = 1;
constexpr short kAcrossLines[] = {13, 15};
constexpr short kDownLines[] = {14, 16};

}  // namespace

short* startup_prefs_check(short item)
{
    for (const Choice_item& choice : kChoices)
        if (choice.item == item)
            return choice.check;
    return nullptr;
}

void save_startup_prefs(State_str* state, long window)
{
    // Starting from the current value keeps the bits that no row of kChoices covers; each pass
    // then sets or clears just its own bit.
    Startup_prefs_str prefs = Startup_prefs;
    for (const Choice_item& choice : kChoices)
        prefs = get_checkbox_stateX(window, choice.item) ? Startup_prefs_str(prefs | choice.bit)
                                                         : Startup_prefs_str(prefs & ~choice.bit);
    Startup_prefs = Startup_prefs_str(prefs | kPrefSplash);
    // Tests the updated Startup_prefs, so it has to follow the assignment above.
    if (!(Startup_prefs & kPrefKilometres))
        process_units_menu(state, 0xdd01);
    // The new choices are already in force in memory, so a failed write is reported but does not
    // undo them.
    if (!write_startup_prefs(Startup_prefs))
        unable_to_save((std::string(Dirs[kDirMisc]) + "st_prefs.txt").c_str());
}

void init_startup_prefs_window(State_str*, long window)
{
    for (const Choice_item& choice : kChoices) {
        *choice.check = (Startup_prefs & choice.bit) ? 1 : 0;
        set_checkbox_itemX(window, choice.item, *choice.check);
    }
    // The splash bit has no row in kChoices and so no box to set; only its shared state is filled
    // in.
    stprefs_show_splash_check = (Startup_prefs & kPrefSplash) ? 1 : 0;
}

void build_startup_prefs_window(State_str*, long window)
{
    windows_str* record = window_record(window);
    if (!record || !record->dialog)
        return;
    DialogPtr dialog = record->dialog;
    UpdateDialogItems(dialog);
    Draw3DLines(dialog, kDownLines, kAcrossLines);
    highlight_buttonX(window, kOkItem);
}

long process_startup_prefs_window(State_str* state, Message_str* message, long window)
{
    if (process_window_basics(state, message, window, 0))
        return 1;
    // Runs before the gadget tests, so a gadget that the shortcut stores in the message is acted
    // on in this same call.
    if (message->type == message_kind::key)
        handle_kbd_shortcutX(window, message, 1);
    if (message->gadget == kOkItem) {
        // Saving comes first because it reads the boxes of the window that the next line closes.
        save_startup_prefs(state, window);
        close_windowX(state, window, 0);
    } else if (message->gadget == kCloseBoxGadget) {
        close_windowX(state, window, 0);
    }
    return 1;
}
