// The magnitude legend windows.  Owns window_is_small.
#include "ToolWindows/MagnitudeLegends.h"

#include "Catalogues/STATE.h"
#include "MacSrc/STUBS_CONTROLS.h"
#include "WindowSystem/COLORX.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/COMPLIBX_FONTS.h"
#include "WindowSystem/COMPLIBX_STARS.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/GUIMISCX_SURFACES.h"

// Draws a black window with a scale of star glyphs, one row for each magnitude step, in one column
// of ten or two columns of ten. The build procedure chooses the layout from the guide-star flag
// and not from the window it is given, so the open window has to be exchanged when the flag
// changes. That exchange works from the new flag value and therefore comes after the change. The
// last layout drawn is left in this variable.
std::int32_t window_is_small = 1;

namespace {

// The labels of the rows; the twentieth row (magnitude 17) has none.
constexpr const char* kLabels[20] = {"<-1",   "-1<0",  "0 < 1", "1 < 2", "2 < 3", "3 < 4", "4 < 5",
                                     "5 < 6", "6 < 7", "7 < 8", "8 < 9", "9 <10", "10<11", "11<12",
                                     "12<13", "13<14", "14<15", "15<16", " >16",  nullptr};
constexpr long kLabelColour = kLegendTextColor;
constexpr long kLabelFont = 13;
constexpr long kMonoColour = 15;
constexpr long kRowStep = 15;
constexpr long kTop = 25;

long row_colour_index(int row)
{
    // The argument is in tenths of a magnitude: row 0 gives -20 (magnitude -2), row 3 gives 10,
    // which is the row labelled "1 < 2", and row 19 gives 170.
    return mag_to_color_indexX(-20 + 10 * row);
}

void draw_label(long window, int row, long x, long y)
{
    if (kLabels[row])
        put_textX(window, kLabels[row], x, y, kLabelColour, -1, kLabelFont, 1);
}

void draw_frame(long window)
{
    Rect frame{};
    get_dlg_item_rect(window_dialog(window), 1, &frame);
    Beveled_box_attrs_str attrs;
    init_bbox_attrs(&attrs, 15, 19, 64, -1, -1, 3);
    draw_beveled_box(window, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top, &attrs);
}

void draw_two_columns(const State_str* state, long window)
{
    long x = 28, y = kTop;
    for (int row = 0; row < 20; ++row) {
        // Row 10 starts the second column at the top again; rows 0 to 9 run from y 25 to 160.
        if (row == 10) {
            x = 85;
            y = kTop;
        }
        if (state->display.color_screen)
            draw_color_star_bX(window, x, y, row_colour_index(row));
        else
            set_pensX(window, kMonoColour, -1);
        draw_label(window, row, x + 10, y + 7);
        y += kRowStep;
    }
    window_is_small = 0;
}

void draw_one_column(const State_str* state, long window)
{
    long y = kTop;
    for (int row = 0; row < 10; ++row) {
        if (state->display.color_screen) {
            // A global switch of the star drawing: it is set for this one glyph and put back to 0
            // at once, so that it does not change stars drawn elsewhere.
            gUseOrigColor = state->star_style != 3 ? 1 : 0;
            draw_color_starX(window, 18, y, row_colour_index(row));
            gUseOrigColor = 0;
        } else {
            set_pensX(window, kMonoColour, -1);
        }
        draw_label(window, row, 28, y + 7);
        y += kRowStep;
    }
    window_is_small = 1;
}

}  // namespace

void build_mag_legend_window(State_str* state, long window)
{
    DialogPtr dialog = window_dialog(window);
    if (!dialog)
        return;
    set_drmdX(window, 8);
    const RGBColor black{0, 0, 0};
    // Clearing wipes the whole window, so it has to come before the frame and the rows.
    clear_windowX(window, &black, nullptr);
    draw_frame(window);
    if (flag_on(state->flags, flag::guide_stars))
        draw_two_columns(state, window);
    else
        draw_one_column(state, window);
    UpdateDialogItems(dialog);
}

void handle_mag_legend_window(State_str* state)
{
    const bool guide_stars = flag_on(state->flags, flag::guide_stars);
    // The flag already has its new value, so the window looked for is the one of the old layout:
    // with guide stars now on, that is mag_legend. When it is not open, nothing is opened in its
    // place.
    const long shown = guide_stars ? win::mag_legend : win::gsc_legend;
    if (!win_open(shown))
        return;
    close_windowX(state, shown, 0);
    open_windowX(state, guide_stars ? win::gsc_legend : win::mag_legend, win::sky, 2, nullptr);
}
