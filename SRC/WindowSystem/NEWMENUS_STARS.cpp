// The Stars submenu's handlers (see NEWMENUS_STARS.h).
#include "WindowSystem/NEWMENUS_STARS.h"

#include "Catalogues/GSC.h"
#include "Catalogues/INIT_MESSAGES.h"
#include "Catalogues/STATE.h"
#include "SkyDisplay/STARWIN.h"
#include "WindowSystem/ERRORX.h"
#include "WindowSystem/MISC_UTL.h"

namespace {

constexpr int kGuideStarsRefusedLine = 226;
constexpr std::int16_t kEveryMagnitude = 63;

}  // namespace

void process_show_gsc_stars(State_str* state, long)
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
        }
        refresh_display(state);
        zz(0);
    }
}
