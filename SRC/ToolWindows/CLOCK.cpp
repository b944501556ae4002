// The clock control window (see CLOCK.h).  Owns the pop-ups' choices and the slider's state.
#include "ToolWindows/CLOCK.h"

#include "Astronomy/Dates.h"
#include "Catalogues/STATE.h"
#include "MacSrc/STUBS_CONTROLS.h"
#include "MacSrc/STUBS_ITEMS.h"
#include "MacSrc/STUBS_PICTBUTTONS.h"
#include "SkyDisplay/STARWIN_DATE.h"
#include "SkyDisplay/TimeLapseTracking.h"
#include "Toolbox/Debug.h"
#include "Toolbox/Events.h"
#include "Toolbox/Menus.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/MAKEWINX.h"

#include <algorithm>
#include <cstdlib>
#include <string>

// Keeps one time step, an amount and a unit, in agreement between the state, two pop-ups and a
// hand-drawn slider, and moves the date by it. A choice in the amount pop-up sets the amount and
// then the slider; the slider and the arrows set the amount and then look for a matching pop-up
// entry. SliderValue is a position, not an amount, and amount_from_slider and slider_from_amount
// convert between the two. The step buttons change the date once through step_date, while the
// tracking buttons hand the same step to advance_track.
short gClockIncMenuChoice = 1;
short gClockStepMenuChoice = 1;
std::int16_t SliderValue = 1;
std::int16_t MinSlider = 1;
std::int16_t MaxSlider = 40;
// Pixels the knob is dragged away from the place of SliderValue; FilterASlider sets it back to 0
// when the drag ends.
std::int16_t SliderExtra = 0;
// Both pictures are loaded at the first need and then kept; closing the window leaves them loaded.
PicHandle SliderBackgroundPict = nullptr;
PicHandle SliderControlPict = nullptr;

namespace {

constexpr long kWindow = win::clock_control;
constexpr short kTrackPicture = 198;
constexpr short kKnobPicture = 199;
constexpr short kAmountEntries = 7;
constexpr std::int16_t kArrowLow = 2, kArrowHigh = 99;
constexpr short kPictureButtons[] = {kClockTrackBack, kClockStepBack, kClockNoChoice, kClockStepForward,
                                     kClockTrackForward};
constexpr short kDownLines[] = {14, 16};
constexpr short kAcrossLines[] = {13, 15};

bool load_slider_pictures()
{
    if (!SliderBackgroundPict && !(SliderBackgroundPict = GetPicture(kTrackPicture)))
        DebugCStr("Can't load Slider Background in DrawASliderControl");
    if (!SliderControlPict && !(SliderControlPict = GetPicture(kKnobPicture)))
        DebugCStr("Can't load Slider Knob in DrawASliderControl");
    // The track alone is enough to draw the slider, so a missing knob does not count here;
    // FilterASlider tests for the knob itself.
    return SliderBackgroundPict != nullptr;
}

short picture_width(PicHandle picture)
{
    Rect frame{};
    QDGetPictureBounds(picture, &frame);
    return short(frame.right - frame.left);
}

short picture_height(PicHandle picture)
{
    Rect frame{};
    QDGetPictureBounds(picture, &frame);
    return short(frame.bottom - frame.top);
}

// Half the knob's width: the pixels between two values.
short knob_step()
{
    // At least 1, because positions are found by dividing by this step.
    return short(std::max(1, picture_width(SliderControlPict) / 2));
}

// The value an offset from the knob's place stands for: rounded to the nearest step, within
// the slider's range.
long value_with_offset(long value, long offset, long step)
{
    // Half a step is added with the sign of the offset because integer division cuts towards zero.
    // With a step of 8, an offset of 13 gives 17 / 8 = 2 places up, -13 gives 2 places down, and
    // -3 none.
    const long half = offset >= 0 ? step / 2 : -step / 2;
    return std::clamp<long>(value + (offset + half) / step, MinSlider, MaxSlider);
}

// The number an entry of the amount pop-up begins with.
long entry_amount(short entry)
{
    Str255 text{};
    if (!gClockIncMenuHdl)
        return 0;
    GetMenuItemText(gClockIncMenuHdl, entry, text);
    // A Pascal string: the length is in byte 0 and the text begins at byte 1. atol stops at the
    // first character that is not part of the number, so an entry beginning with 15 gives 15
    // whatever words follow, and one without a number gives 0.
    return std::atol(std::string(reinterpret_cast<const char*>(text + 1), text[0]).c_str());
}

void redraw_popup(short item)
{
    if (DialogPtr dialog = window_dialog(kWindow))
        item == kClockAmount ? DrawClockIncPopup(dialog, item) : DrawClockStepPopup(dialog, item);
}

void redraw_slider()
{
    if (DialogPtr dialog = window_dialog(kWindow))
        DrawASliderControl(dialog, kClockSlider);
}

// After a change of the slider: the pop-up shows the entry of the new amount, or none.
void resync_amount_popup(State_str* state)
{
    // Choice 0 stands for no entry and remains if the loop finds no equal amount; otherwise the
    // first match wins. The state's copy is set alongside, since init_clock_control_windowX
    // restores the pop-up from it.
    gClockIncMenuChoice = 0;
    state->clock_step_choice = 0;
    for (short entry = 1; entry <= kAmountEntries; ++entry)
        if (entry_amount(entry) == state->clock_step_amount) {
            gClockIncMenuChoice = entry;
            state->clock_step_choice = entry;
            break;
        }
    redraw_popup(kClockAmount);
}

void step_date(State_str* state, int direction)
{
    // The direction is 1 or -1, so stepping back adds a negative amount of the same unit.
    add_to_time(&state->gmt_date, direction * state->clock_step_amount, state->clock_step_unit);
    update_display_to_new_date(state);
}

void arrow(State_str* state, int direction)
{
    // The lower arrow acts from position 2 upwards, so it stops at 1.
    if (direction < 0 ? SliderValue < kArrowLow : SliderValue > kArrowHigh)
        return;
    SliderValue = std::int16_t(SliderValue + direction);
    // The amount has to be set before resync_amount_popup, which compares the entries with it.
    state->clock_step_amount = std::int16_t(amount_from_slider(SliderValue));
    redraw_slider();
    resync_amount_popup(state);
}

}  // namespace

// Positions up to 25 are the amount itself; above that each place is worth five: 26 gives 30, 27
// gives 35 and 40 gives 100.
long amount_from_slider(long value)
{
    return value <= 25 ? value : 5 * value - 100;
}

// The inverse, rounding up to a place that exists: 30 gives position 26, and so does 27, which
// reads back as 30. 100 gives 74 / 5 + 26 = 40, the end of the slider.
long slider_from_amount(long amount)
{
    return amount <= 25 ? amount : (amount - 26) / 5 + 26;
}

void DrawClockIncPopup(DialogPtr dialog, short item)
{
    DrawPopup(dialog, item, kClockIncMenu, gClockIncMenuChoice, gClockIncMenuHdl);
}

void DrawClockStepPopup(DialogPtr dialog, short item)
{
    DrawPopup(dialog, item, kClockStepMenu, gClockStepMenuChoice, gClockStepMenuHdl);
}

// Drawn straight into the dialog, clipped to the slider's item.
void DrawASliderControl(DialogPtr dialog, short item)
{
    // Without the track picture nothing is drawn and the amount field is left as it is.
    if (!dialog || !load_slider_pictures())
        return;
    In_dialog_port in_port(dialog);
    RGBColor back{};
    GetBackColor(&back);
    const Rect box = dialog_item_box(dialog, item);
    const Rect track{box.top, box.left, short(box.top + picture_height(SliderBackgroundPict)),
                     short(box.left + picture_width(SliderBackgroundPict))};
    ClipRect(&box);
    RGBBackColor(&back);
    EraseRect(&track);
    DrawPicture(SliderBackgroundPict, &track);
    const RGBColor black{0, 0, 0};
    RGBForeColor(&black);
    MoveTo(short(box.left + 17), short(box.bottom - 1));
    LineTo(short(box.left + 21), short(box.bottom - 1));
    const short step = knob_step();
    if (SliderControlPict) {
        // Holds the knob on its track during a drag: from position 38, an offset of five steps is
        // cut to two, so the knob stops at 40. The cut offset stays in SliderExtra, where
        // FilterASlider reads it on release.
        if (SliderValue * step + SliderExtra > step * MaxSlider)
            SliderExtra = std::int16_t(step * (MaxSlider - SliderValue));
        if (SliderValue * step + SliderExtra < step * MinSlider)
            SliderExtra = std::int16_t(step * (MinSlider - SliderValue));
        // Position 1 lies at the left edge, hence the minus 1: with a step of 8, position 5 is
        // drawn 32 pixels in.
        const short left = short(box.left + SliderExtra + step * (SliderValue - 1));
        const short top =
            short(box.top + (picture_height(SliderBackgroundPict) - picture_height(SliderControlPict)) / 2);
        const Rect knob{top, left, short(top + picture_height(SliderControlPict)),
                        short(left + picture_width(SliderControlPict))};
        DrawPicture(SliderControlPict, &knob);
    }
    const Rect everything{-32767, -32767, 32767, 32767};
    // The clip is opened to the widest rectangle again, as anything drawn later in this port would
    // otherwise be cut to the slider.
    ClipRect(&everything);
    RGBBackColor(&back);
    // In mid-drag the field shows the amount that letting go would give, by the same rounding as
    // FilterASlider: position 5 with a step of 8 and an offset of 13 shows position 7.
    const long shown = SliderExtra == 0 ? SliderValue : value_with_offset(SliderValue, SliderExtra, step);
    // The field is addressed by the clock window's number, so it is written only when this
    // dialog's window carries that number.
    if (GetWRefCon(GetDialogWindow(dialog)) == kWindow)
        set_int_edit_valueX(kWindow, kClockAmountText, amount_from_slider(shown));
}

// Returns 0 for an event it does not take. A press on the slider is followed here until the button
// is released, and item_hit is set only when a position was chosen.
short FilterASlider(EventRecord* event, short item, void*, short* item_hit)
{
    DialogPtr dialog = window_dialog(kWindow);
    if (!dialog || !event || event->what != mouseDown)
        return 0;
    In_dialog_port in_port(dialog);
    const Rect box = dialog_item_box(dialog, item);
    Point press = event->where;
    // The event gives the press in screen coordinates, while the item's box is in those of the
    // dialog.
    GlobalToLocal(&press);
    if (!PtInRect(press, &box))
        return 0;
    if (!SliderBackgroundPict && !SliderControlPict)
        return 1;
    if (!load_slider_pictures() || !SliderControlPict)
        return 0;
    const short step = knob_step();
    // The same place as in DrawASliderControl; the two formulas must change together or the knob
    // could not be caught where it is seen.
    const short knob_left = short(box.left + step * (SliderValue - 1));
    const bool on_knob = press.h >= knob_left && press.h < knob_left + picture_width(SliderControlPict);
    if (!on_knob) {
        // A press beside the knob jumps there at once. With a step of 8, a press 60 pixels in
        // gives 56 / 8 + 1 = 8. At the left edge the division cuts to 0, so the result is not
        // below 1; only the upper end needs a cap.
        SliderValue = std::int16_t(std::min<long>((press.h - box.left - step / 2) / step + 1, MaxSlider));
        DrawASliderControl(dialog, item);
        *item_hit = item;
        return SliderValue;
    }
    short last_inside = 0;
    bool inside = true;
    Point mouse = press;
    // SliderValue keeps its old position throughout the drag and only SliderExtra follows the
    // mouse, which is what lets a release outside the box undo the move.
    while (StillDown()) {
        GetMouse(&mouse);
        const bool now_inside = PtInRect(mouse, &box);
        if (now_inside) {
            // Redraws only when the offset has changed or the mouse has just come back into the
            // box, not at each turn of the loop.
            if (short offset = short(mouse.h - press.h); offset != SliderExtra || !inside) {
                SliderExtra = offset;
                last_inside = offset;
                DrawASliderControl(dialog, item);
            }
        } else if (inside) {
            // On leaving the box the knob waits at its last place inside.
            SliderExtra = last_inside;
            DrawASliderControl(dialog, item);
        }
        inside = now_inside;
    }
    // Released outside, the old position stands and item_hit is left alone.
    if (PtInRect(mouse, &box)) {
        SliderValue = std::int16_t(value_with_offset(SliderValue, SliderExtra, step));
        *item_hit = item;
    }
    // Cleared before the redraw, so that the knob settles on the exact place of its position and
    // the field shows the final amount.
    SliderExtra = 0;
    DrawASliderControl(dialog, item);
    return SliderValue;
}

void init_clock_control_windowX(State_str* state, long win)
{
    gClockIncMenuChoice = state->clock_step_choice;
    // Units count from 0 and pop-up entries from 1: unit 2 is entry 3. clock_unit_chosen takes the
    // 1 off again.
    gClockStepMenuChoice = short(state->clock_step_unit + 1);
    // An amount of 60 puts the slider at 34 / 5 + 26 = 32, which reads back as 60.
    SliderValue = std::int16_t(slider_from_amount(state->clock_step_amount));
    set_int_edit_valueX(win, kClockAmountText, state->clock_step_amount);
}

void build_clock_control_window(State_str*, long win)
{
    DialogPtr dialog = window_dialog(win);
    if (!dialog)
        return;
    // The dialog's own items come first; lines, buttons, slider and pop-ups are then drawn over
    // them by hand.
    UpdateDialogItems(dialog);
    Draw3DLines(dialog, kDownLines, kAcrossLines);
    for (short item : kPictureButtons)
        DrawUserSpecial(dialog, item, kButtonUp);
    highlight_buttonX(win, kClockClose);
    DrawASliderControl(dialog, kClockSlider);
    DrawClockIncPopup(dialog, kClockAmount);
    DrawClockStepPopup(dialog, kClockUnit);
}

void close_clock_control_windowX(State_str*, long)
{
    for (MenuHandle* menu : {&gClockIncMenuHdl, &gClockStepMenuHdl}) {
        if (*menu)
            DisposeMenu(*menu);
        *menu = nullptr;
    }
}

void clock_amount_chosen(State_str* state)
{
    // Reads the choice from gClockIncMenuChoice, so the caller must store it there first, as
    // process_clock_items does.
    state->clock_step_choice = gClockIncMenuChoice;
    state->clock_step_amount = std::int16_t(entry_amount(gClockIncMenuChoice));
    SliderValue = std::int16_t(slider_from_amount(state->clock_step_amount));
    redraw_slider();
}

void clock_unit_chosen(State_str* state)
{
    state->clock_step_unit = std::int16_t(gClockStepMenuChoice - 1);
}

void clock_slider_moved(State_str* state, long value)
{
    // Positions start at 1; 0 is what FilterASlider returns for an event it did not take.
    if (value == 0)
        return;
    state->clock_step_amount = std::int16_t(amount_from_slider(value));
    // Only the pop-up needs redrawing, because FilterASlider has already drawn the slider.
    resync_amount_popup(state);
}

// Time-lapse tracking (items 8 and 12) comes with the tracking mode; the help button (item 2)
// opens its page by the help buttons' route (Help/HelpButtons.h) before this handler.
void clock_item_action(State_str* state, short item)
{
    switch (item) {
    case kClockClose: close_windowX(state, kWindow, 0); break;
    case kClockStepBack: step_date(state, -1); break;
    case kClockStepForward: step_date(state, +1); break;
    // Backward tracking is the same call with the amount negated; the unit has no sign.
    case kClockTrackBack: advance_track(state, -state->clock_step_amount, state->clock_step_unit); break;
    case kClockTrackForward: advance_track(state, state->clock_step_amount, state->clock_step_unit); break;
    case kClockNoChoice: state->clock_step_choice = 0; break;
    case kClockSlower: arrow(state, -1); break;
    case kClockFaster: arrow(state, +1); break;
    default: break;
    }
}

long process_clock_items(State_str* state, Message_str* message, long win)
{
    switch (message->gadget) {
    case kClockAmount:
        gClockIncMenuChoice = short(message->combo_value);
        clock_amount_chosen(state);
        break;
    case kClockUnit:
        gClockStepMenuChoice = short(message->combo_value);
        clock_unit_chosen(state);
        break;
    case kClockStepBack:
    case kClockStepForward:
    case kClockTrackBack:
    case kClockTrackForward:
        state->clock_step_amount = std::int16_t(entry_amount(gClockIncMenuChoice));
        clock_item_action(state, message->gadget);
        break;
    case kCloseBoxGadget: close_windowX(state, win, 0); break;
    default: break;
    }
    return 1;
}

long process_clock_control_window(State_str* state, Message_str* message, long win)
{
    // The common window handling goes first, and the clock sees only what that leaves over: item
    // hits and changed values. The result is 1 either way.
    if (!process_window_basics(state, message, win, 0) &&
        (message->type == message_kind::item || message->type == message_kind::value_changed))
        process_clock_items(state, message, win);
    return 1;
}
