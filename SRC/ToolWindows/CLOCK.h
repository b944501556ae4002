// The clock control window (window 40): the size of the clock step, an amount from a pop-up
// (menu 608) or a picture slider and a unit from a second pop-up (menu 609), kept in the
// state's clock_step_choice, clock_step_amount and clock_step_unit; and single steps of the date
// backward and forward.  Owns the pop-ups' choices and the slider's value, range, drag offset and
// pictures (PICT 198 the track, 199 the knob).  Bound into the window table; opened by the clock
// menu, the toolbox and the movie control window.
#pragma once

#include "Toolbox/Dialogs.h"
#include "Toolbox/Pictures.h"

#include <cstdint>

struct State_str;
struct Message_str;

// The items of window 40.
enum Clock_item : short {
    kClockClose = 1,
    kClockHelp = 2,
    kClockAmount = 3,
    kClockUnit = 4,
    kClockTrackBack = 8,
    kClockStepBack = 9,
    kClockNoChoice = 10,
    kClockStepForward = 11,
    kClockTrackForward = 12,
    kClockSlider = 17,
    kClockSlower = 18,
    kClockFaster = 19,
    kClockAmountText = 20,
};

extern short gClockIncMenuChoice;
extern short gClockStepMenuChoice;
extern std::int16_t SliderValue;
extern std::int16_t MinSlider;
extern std::int16_t MaxSlider;
extern std::int16_t SliderExtra;
extern PicHandle SliderBackgroundPict;
extern PicHandle SliderControlPict;

// The step amount of a slider value (the value up to 25, then 5 x value - 100) and back.
long amount_from_slider(long value);
long slider_from_amount(long amount);

void init_clock_control_windowX(State_str* state, long win);
void build_clock_control_window(State_str* state, long win);
void close_clock_control_windowX(State_str* state, long win);
long process_clock_control_window(State_str* state, Message_str* message, long win);
long process_clock_items(State_str* state, Message_str* message, long win);
void DrawClockIncPopup(DialogPtr dialog, short item);
void DrawClockStepPopup(DialogPtr dialog, short item);
// The slider: drawn at its value (and drag offset); a press on the track moves the knob there, a
// drag of the knob moves it while the button is held.  The value, or 0 for an event that is not
// a press in the slider.
void DrawASliderControl(DialogPtr dialog, short item);
short FilterASlider(EventRecord* event, short item, void* filter, short* item_hit);

// The actions of the window's items on the state; the pop-ups, the slider and the picture
// buttons are tracked by the host first.
void clock_item_action(State_str* state, short item);
// The amount pop-up's choice taken (its number becomes the step amount), the unit pop-up's, the
// slider's value.
void clock_amount_chosen(State_str* state);
void clock_unit_chosen(State_str* state);
void clock_slider_moved(State_str* state, long value);
