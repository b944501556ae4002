// The hit test of the drawn globes: which body's globe a click in the sky window lies on.

#include "PlanetRendering/PLTRNDR1.h"

#include "WindowSystem/COMPLIBX_MOUSE.h"

#include <algorithm>

long rendered_planet_at(const State_str* state, long x, long y)
{
    for (const Planet_3d_str* p : Planet_3d) {
        if (!p || p->apparent_size <= 0 || !is_planet_active(p->id))
            continue;
        const long half = std::min<long>(p->apparent_size, state->display.win_height) / 2;
        const long cx = long(p->screen_x) - p->screen_dx;
        const long cy = long(p->screen_y) - p->screen_dy;
        if (x >= cx - half && x <= cx + half && y >= cy - half && y <= cy + half)
            return p->id;
    }
    return -1;
}

long search_for_rendered_planets(State_str* state, long* x, long* y)
{
    pointer_locationX(state->display.front_win, x, y);
    return rendered_planet_at(state, *x, *y);
}
