// The load-spacecraft window (see LoadSpacecraftWindow.h).  Owns Craft.
#include "ToolWindows/LoadSpacecraftWindow.h"

#include "Catalogues/FIO_ORBITS.h"
#include "Catalogues/LISTS.h"
#include "Catalogues/STATE.h"
#include "MacSrc/STUBS_CONTROLS.h"
#include "MacSrc/STUBS_PICTBUTTONS.h"
#include "SkyDisplay/GeneralObjects.h"
#include "SkyDisplay/STARWIN.h"
#include "Toolbox/Dialogs.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"

// Carries the loaded state of a fixed set of spacecraft into check boxes and back. The init
// procedure ticks the boxes from the spacecraft list; OK compares each box with that list and
// loads or unloads where they differ. A box finds its loaded craft by its title but its orbit file
// by its position, so the boxes must stand in the order of these names.
const char* const Craft[kCraftCount] = {"galileo.orb", "voyager1.orb", "voyager2.orb", "pionr10.orb",
                                        "pionr11.orb", "ulysses.orb",  "giotto.orb",   "near.orb"};

namespace {

constexpr long kTitleSize = 20;
constexpr short kDownLines[] = {14, 15};
constexpr short kAcrossLines[] = {12, 13};

struct Box_title {
    char text[kTitleSize] = {};
};

Box_title title_of(long win, short item)
{
    // The text starts out zeroed, so a title that is not filled in reads as empty.
    Box_title title;
    get_item_textX(win, item, title.text, kTitleSize);
    return title;
}

// The loaded craft whose name begins with the box's title, or null.
dNode* loaded_craft(const Box_title& title)
{
    // The search starts behind the list's head node. An empty title is refused first, because
    // names are matched by their beginning and an empty one would fit any craft.
    dNode* head = Vt_lists[kSpacecraftSlot];
    return title.text[0] && head ? find_node_by_name(head->next, title.text) : nullptr;
}

}  // namespace

void init_load_spacecraft_window(State_str*, long win)
{
    if (!win_open(win))
        return;
    for (short item = kCraftFirstBox; item <= kCraftLastBox; ++item)
        set_checkbox_itemX(win, item, loaded_craft(title_of(win, item)) ? 1 : 0);
}

void build_load_spacecraft_window(State_str*, long win)
{
    DialogPtr dialog = window_dialog(win);
    if (!dialog)
        return;
    UpdateDialogItems(dialog);
    Draw3DLines(dialog, kDownLines, kAcrossLines);
    highlight_buttonX(win, kCraftOk);
}

// A ticked craft that is loaded already stays as it is: loading it again would only be refused.
void process_load_spacecraft_checkboxes(State_str* state, long win)
{
    for (short item = kCraftFirstBox; item <= kCraftLastBox; ++item) {
        // Looked up afresh for each box, since loads and unloads for earlier boxes change the
        // list.
        dNode* loaded = loaded_craft(title_of(win, item));
        if (get_checkbox_stateX(win, item)) {
            // Box 5 loads Craft[0], galileo.orb, and box 11 loads Craft[6], giotto.orb.
            if (!loaded)
                load_new_ss_object(state, Dirs[kDirSpacecraft], Craft[item - kCraftFirstBox]);
        } else if (loaded) {
            // Unloads by the craft's full name from the list, not by the title, which may be just
            // its beginning.
            unload_gen_ss_object(state, win, loaded->name);
        }
    }
}

void load_spacecraft_item_action(State_str* state, short item)
{
    if (item == kCraftOk) {
        // The boxes are read while the window is still open, and the sky is redrawn once after the
        // whole set rather than per craft.
        process_load_spacecraft_checkboxes(state, win::load_spacecraft);
        refresh_display(state);
        close_windowX(state, win::load_spacecraft, 1);
    } else if (item == kCraftCancel) {
        close_windowX(state, win::load_spacecraft, 1);
    }
}

long process_load_spacecraft_window(State_str* state, Message_str* message, long win)
{
    if (process_window_basics(state, message, win, 1))
        return 1;
    // The close box acts like Cancel: the boxes are not applied.
    if (message->gadget == kCloseBoxGadget)
        close_windowX(state, win, 1);
    else
        load_spacecraft_item_action(state, message->gadget);
    return 1;
}
