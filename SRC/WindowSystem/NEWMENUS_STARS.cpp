// The Stars submenu's handlers (see NEWMENUS_STARS.h).
#include "WindowSystem/NEWMENUS_STARS.h"

#include "Catalogues/GSC.h"
#include "Catalogues/INIT_MESSAGES.h"
#include "Catalogues/STATE.h"
#include "MacSrc/STUBS_MENUS.h"
#include "SkyDisplay/STARWIN.h"
#include "WindowSystem/ERRORX.h"
#include "WindowSystem/MISC_UTL.h"
#include "WindowSystem/NEWMENUS_LAYERS.h"
#include "WindowSystem/NEWMENUS_STATE.h"

namespace {

constexpr int kGuideStarsRefusedLine = 226;
constexpr std::int16_t kEveryMagnitude = 63;
constexpr std::uint16_t kRealisticColours = 0xdc03;  // Colours item 3, the star style 3
constexpr short kGuideStarsItem = 2;

}  // namespace

void process_show_gsc_stars(State_str* state, std::uint16_t)
{
    state->flags.word[flag::guide_stars.word] ^= flag::guide_stars.mask;
    const bool shown = flag_on(state->flags, flag::guide_stars);
    if (shown && state->field_of_view > kGscMaxField) {
        error_requesterX(state, message_line(kGuideStarsRefusedLine), nullptr, kRequesterOkOnly, 1);
        clear_flag(state->flags, flag::guide_stars);
    } else {
        zz(1);
        if (shown) {
            state->mag_limit = kEveryMagnitude;
            state->mag_limit_max = kEveryMagnitude;
        } else {
            state->star_style = 3;
            process_colormap_menu(state, kRealisticColours);
        }
        refresh_display(state);
        zz(0);
    }
    menu_toggleX(StarsSubMenu, kGuideStarsItem, flag_on(state->flags, flag::guide_stars) ? 1 : 0);
}
