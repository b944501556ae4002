// Text in changing colours (see STUBS_TEXTEFFECTS.h).  No globals of its own.
#include "MacSrc/STUBS_TEXTEFFECTS.h"

#include "MacSrc/GRAPHICS.h"

#include "Toolbox/Events.h"
#include "Toolbox/Fonts.h"
#include "Toolbox/QuickDraw.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/COMPLIBX_FONTS.h"
#include <utility>

namespace {

// Draws in the window's port and puts back the port and the background colour it found.
template <typename Draw>
void in_window(long window, Draw draw)
{
    CGrafPtr port = port_of_surfaceX(window);
    if (!port)
        return;
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPort(port);
    RGBColor back{};
    GetBackColor(&back);
    draw();
    RGBBackColor(&back);
    SetPort(saved);
}

// The colour of this step, and the state the step leaves.
long next_colour(FXtext_str* fx)
{
    const long colour = fx->state ? fx->off_colour : fx->on_colour;
    fx->state = fx->state ? 0 : 1;
    return colour;
}

}  // namespace

void put_slow_text(long window, FXtext_str* fx, long, long)
{
    in_window(window, [&] {
        const long colour = next_colour(fx);
        set_fontX(window, fx->font);  // the halo in the text's own font
        RGBForeColor(ResolveColor(fx->halo_colour));
        RGBBackColor(ResolveColor(fx->halo_colour));
        for (auto [dx, dy] : {std::pair{-1, -1}, {-1, 1}, {1, -1}, {1, 1}})
            TextOut(nullptr, fx->x + dx, fx->y + dy, fx->text, 0);
        RGBForeColor(ResolveColor(colour));
        TextOut(nullptr, fx->x, fx->y, fx->text, 0);
    });
}

void toggle_text(long window, FXtext_str* fx, long)
{
    in_window(window, [&] {
        const bool off = fx->state != 0;
        const long colour = next_colour(fx);
        if (gUseObjColor)
            RGBForeColor(off ? &gNameColor : &gObjColor);
        else
            RGBForeColor(ResolveColor(colour));
        RGBBackColor(ResolveColor(fx->halo_colour));
        set_fontX(window, fx->font);
        // Copied on the halo colour whatever mode the window's last drawing left (a mark drawn
        // in exclusive-or would otherwise invert the text instead of colouring it).
        GrafPtr port = nullptr;
        GetPort(&port);
        const short mode = port ? port->txMode : short(srcOr);
        TextMode(srcCopy);
        TextOut(nullptr, fx->x, fx->y, fx->text, 0);
        TextMode(mode);
    });
}

// The blinking text has the sky's black about it.
void flash_text(long window, const char* text, long x, long y, long on_colour, long off_colour, long font,
                long delay_ticks, long count)
{
    FXtext_str fx{0, x, y, on_colour, off_colour, 0, font, text, 0, 0};
    toggle_text(window, &fx, -1);
    for (long i = 0; i < count * 2 - 2; ++i) {
        UInt32 end = 0;
        Delay(UInt32(delay_ticks), &end);
        toggle_text(window, &fx, -1);
    }
}
