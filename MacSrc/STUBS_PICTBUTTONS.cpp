// Picture buttons, spin functions and engraved lines.  No globals.
#include "MacSrc/STUBS_PICTBUTTONS.h"

#include "Astronomy/AngleText.h"
#include "Astronomy/Dates.h"
#include "Catalogues/INIT_MESSAGES.h"
#include "MacSrc/APPUTILS.h"
#include "MacSrc/STUBS_CONTROLS.h"
#include "MacSrc/STUBS_EVENTS.h"
#include "MacSrc/STUBS_ITEMS.h"
#include "ToolWindows/DateTimeWindow.h"
#include "ToolWindows/PlanningGuide.h"
#include "Toolbox/BigEndian.h"
#include "Toolbox/Debug.h"
#include "Toolbox/Memory.h"
#include "Toolbox/Pictures.h"
#include "Toolbox/Resources.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"

#include <span>

namespace {

// The tracking passes take only the release: other events (updates, keys) stay queued for the
// program, and a pending update cannot keep the release from being seen.
constexpr UInt16 kReleaseOnly = mUpMask;
// The resource id is the window number plus this base: the aim panel, window 18, has its table at
// id 146.
constexpr short kPictureTableBase = 128;
constexpr long kRecordBytes = 8;
// The drawn frame is two rings wide whatever the table says; the table's bevel value sets the
// picture's inset and, when 0, leaves the frame out.
constexpr short kFrameWidth = 2;
// A tick is a sixtieth of a second, so the first repeat comes after a third of a second, which
// leaves time for a single click to make a single step.
constexpr UInt32 kFirstRepeatTicks = 20;
constexpr UInt32 kSlowRepeatTicks = 8;
constexpr UInt32 kFastRepeatTicks = 2;
// At 8 ticks each, 31 slow passes last at least 248 ticks, about four seconds, before the fast
// rate begins.
constexpr int kSlowPasses = 31;
constexpr RGBColor kBlack{0, 0, 0};
constexpr RGBColor kEngravedGrey{55000, 55000, 55000};

struct Button_record {
    short bevel = 0;
    // Indexed directly by the button state, so the order up, pressed, third must stay that of the
    // state constants.
    short pictures[3] = {};
};

// The item's record of the window's 'Pic#' table; false without one.
bool button_record(DialogPtr dialog, short item, Button_record* record)
{
    long window = GetWRefCon(GetDialogWindow(dialog));
    Handle table = GetResource(FourCC("Pic#"), short(window + kPictureTableBase));
    // Items count from 1; item 0 would give an offset of -8, which turns into a huge size_t in the
    // skip below.
    if (!table || item < 1)
        return false;
    std::span<const UInt8> bytes(reinterpret_cast<const UInt8*>(*table), size_t(GetHandleSize(table)));
    BigEndianReader reader(bytes);
    // Item 3, for example, starts at byte 16, after the records of items 1 and 2.
    reader.skip(size_t(kRecordBytes * (item - 1)));
    record->bevel = reader.s16();
    for (short& picture : record->pictures)
        picture = reader.s16();
    // The record may already be partly written when this is false, so a caller may use it only
    // after true.
    return reader.ok();
}

void line(short h1, short v1, short h2, short v2)
{
    MoveTo(h1, v1);
    LineTo(h2, v2);
}

// The position of an event in the current port, and whether the button is up by then.
Point local_point(Point global)
{
    // The conversion uses the current port, so the caller must have set the dialog's port first,
    // as both tracking functions do.
    GlobalToLocal(&global);
    return global;
}

bool is_release(const EventRecord& event)
{
    // In an event record btnState is set while the button is up, so a null event carrying it also
    // tells of a release, even if the mouseUp itself was never seen.
    return event.what == mouseUp || (event.what == nullEvent && (event.modifiers & btnState));
}

// Records the pointer as a press in curEvent and returns the press.
EventRecord record_press()
{
    Point mouse;
    GetMouse(&mouse);
    // GetMouse answers in the current port's coordinates while an event's `where` is global, so
    // the point is converted before it is stored.
    LocalToGlobal(&mouse);
    curEvent.what = mouseDown;
    curEvent.where = mouse;
    // This is a copy of curEvent; its fields other than `what` and `where` are still those of the
    // last event.
    return curEvent;
}

// Waits `ticks` ticks or until the button is released; true, with the release in *event.
bool released_within(UInt32 ticks, EventRecord* event)
{
    UInt32 start = TickCount();
    // Elapsed time is an unsigned difference, which stays right when the tick counter wraps. Each
    // wait asks only for what is left: with 8 ticks wanted and 3 gone, it waits 5.
    for (UInt32 now = start; now - start < ticks;) {
        // The event is examined even when the call returns false, because a null event can still
        // show that the button is up.
        if (WaitNextEvent(mUpMask, event, ticks - (now - start), nullptr) || is_release(*event))
            return true;
        UInt32 later = event->when;
        // The event's own time serves as the clock; if it has not moved on, TickCount is asked
        // instead so that the loop advances.
        if (later == now)
            later = TickCount();
        now = later;
    }
    return false;
}

// Spin functions on number fields: window, item, the step and the limit it stops at.
struct Number_spin {
    short function;
    long window;
    short item;
    short step;
    long limit;
};
// Functions 23 to 28, 39 to 41 and 43 have no row because PerformFunction handles them itself;
// their steps are more than adding 1 to one field. Whether the odd number goes up or down differs
// from field to field, so the sign must be read from the row.
constexpr Number_spin kNumberSpins[] = {
    {1, win::aim_panel, 13, +1, 23},     {2, win::aim_panel, 13, -1, 0},    {3, win::aim_panel, 14, -1, 0},
    {4, win::aim_panel, 14, +1, 59},     {5, win::aim_panel, 15, +1, 90},   {6, win::aim_panel, 15, -1, -90},
    {7, win::aim_panel, 16, -1, 0},      {8, win::aim_panel, 16, +1, 59},   {9, win::new_orbit, 14, +1, 10000},
    {10, win::new_orbit, 14, -1, -4713}, {11, win::new_orbit, 17, +1, 12},  {12, win::new_orbit, 17, -1, 1},
    {13, win::show_mag, 6, +1, 16},      {14, win::show_mag, 6, -1, -2},    {15, win::ephemeris, 6, +1, 12},
    {16, win::ephemeris, 6, -1, 1},      {17, win::ephemeris, 7, +1, 9999}, {18, win::ephemeris, 7, -1, -4713},
    {19, win::ephemeris, 9, +1, 12},     {20, win::ephemeris, 9, -1, 1},    {21, win::ephemeris, 10, +1, 9999},
    {22, win::ephemeris, 10, -1, -4713}, {29, win::planning, 12, +1, 14},   {30, win::planning, 12, -1, -2},
    {31, win::location, 12, +1, 90},     {32, win::location, 12, -1, -90},  {33, win::location, 13, +1, 180},
    {34, win::location, 13, -1, -180},   {35, win::location, 14, +1, 59},   {36, win::location, 14, -1, 0},
    {37, win::location, 15, +1, 59},     {38, win::location, 15, -1, 0},    {42, win::when_where, 15, -1, 1},
    {44, win::when_where, 18, -1, 0},
};
constexpr short kLastFunction = 44;
constexpr short kDayLater = 23, kDayEarlier = 24;
constexpr short kPlanningTimeFirst = 25, kPlanningTimeLast = 28;
constexpr short kWwMinuteLaterFunction = 39, kWwMinuteEarlierFunction = 40, kWwDayLaterFunction = 41,
                kWwYearLaterFunction = 43;
constexpr short kPlanningDateItem = 9;
constexpr std::int16_t kLastYear = 9999, kFirstYear = -4713;

std::int16_t month_length(std::int16_t year, std::int16_t month)
{
    // Months is indexed from 0, so the month must be 1 to 12; step_date checks this before it
    // calls.
    return month == 2 && leap_year_check(year) ? 29 : Months[month - 1].days;
}

// The year after or before; the calendar wraps from 9999 to -4713 and back, and there is no year 0.
std::int16_t next_year(std::int16_t year, int step)
{
    // The sum is an int so that it can pass the limits before it is tested. Year 1 stepped back
    // gives 0 and then -1; 9999 stepped on gives 10000 and so -4713.
    int next = year + step;
    if (next == 0)
        next += step;
    if (next > kLastYear)
        return kFirstYear;
    if (next < kFirstYear)
        return kLastYear;
    return std::int16_t(next);
}

// One day later or earlier in the planning guide's date field.
void step_date(int step)
{
    windows_str* record = window_record(win::planning);
    Date_str date;
    // With the window closed, or a date the field's reader does not accept, the field is left as
    // it is.
    if (!record || !record->dialog || !get_date_from_itemX(win::planning, kPlanningDateItem, &date))
        return;
    // Keeps a month outside 1 to 12 from reaching the Months table in month_length.
    if (date.month < 1 || date.month > 12)
        return;
    // The day is changed inside the condition, and only in the branch that matches the step's
    // sign. 31 December 9999 becomes day 32, then the 1st, then month 13 becomes January and the
    // year wraps to -4713.
    if (step > 0 && ++date.day > month_length(date.year, date.month)) {
        date.day = 1;
        if (++date.month > 12) {
            date.month = 1;
            date.year = next_year(date.year, 1);
        }
    } else if (step < 0 && --date.day < 1) {
        if (--date.month < 1) {
            date.month = 12;
            date.year = next_year(date.year, -1);
        }
        // The length is taken after the month and year have moved: 1 March 2023 goes to day 0,
        // then February, then day 28.
        date.day = month_length(date.year, date.month);
    }
    char text[Angle_text_size];
    get_date_str(&date, text, Mode_ut_24);
    SetDlgEditText(record->dialog, kPlanningDateItem, text);
}

void step_number(const Number_spin& spin)
{
    windows_str* record = window_record(spin.window);
    if (!record || !record->dialog)
        return;
    // Stepping starts from 0 if the read leaves the value untouched.
    long value = 0;
    IntGetDlgEditValue(record->dialog, spin.item, &value);
    // Only the limit in the direction of the step is tested. With a limit of 23 and step +1, 22
    // becomes 23, while 23 or 40 stays as it is; -5 may still step up to -4. Nothing carries over
    // into a neighbouring field.
    bool within = spin.step > 0 ? value < spin.limit : value > spin.limit;
    if (within)
        IntSetDlgEditValue(record->dialog, spin.item, value + spin.step);
}

}  // namespace

void DrawShadowRect(const Rect* rect, short state, short width)
{
    // Swapping the two colours is all that separates raised from sunken, so every state except up
    // looks pressed in.
    const RGBColor& top_left = state == kButtonUp ? gLightFrame : gDarkFrame;
    const RGBColor& bottom_right = state == kButtonUp ? gDarkFrame : gLightFrame;
    for (short k = 0; k < width; ++k) {
        // A rectangle's right and bottom edges lie just outside its pixels, hence the extra 1:
        // with right at 20, the rings use columns 19 and 18. The lines start at the outer edge
        // rather than at the ring's corner, so the right and bottom lines, drawn later, cover the
        // ends of the top and left ones and make the stepped corners.
        short right = short(rect->right - k - 1), bottom = short(rect->bottom - k - 1);
        RGBForeColor(&top_left);
        line(rect->left, short(rect->top + k), right, short(rect->top + k));
        line(short(rect->left + k), rect->top, short(rect->left + k), bottom);
        RGBForeColor(&bottom_right);
        line(right, rect->top, right, bottom);
        line(rect->left, bottom, right, bottom);
    }
}

void DrawUserSpecial(DialogPtr dialog, short item, short state)
{
    Button_record button;
    if (!button_record(dialog, item, &button))
        return;
    In_dialog_port in_port(dialog);
    RGBColor background;
    // Taken once the dialog's port is current and before the picture is drawn, since playing a
    // picture may change the port's colours.
    GetBackColor(&background);
    Rect box = dialog_item_box(dialog, item);
    Rect inner = box;
    InsetRect(&inner, button.bevel, button.bevel);
    // A state outside the three, or an id of 0, leaves the old pixels inside the frame alone; only
    // an id whose picture cannot be loaded erases them.
    short picture = state >= kButtonUp && state <= kButtonThird ? button.pictures[state] : 0;
    if (picture != 0) {
        if (PicHandle image = GetPicture(picture))
            DrawPicture(image, &inner);
        else
            EraseRect(&inner);
    }
    if (button.bevel != 0)
        DrawShadowRect(&box, state, kFrameWidth);
    RGBBackColor(&background);
    RGBForeColor(&kBlack);
}

short TrackUserSpecial(DialogPtr dialog, short item, short)
{
    In_dialog_port in_port(dialog);
    Rect box = dialog_item_box(dialog, item);
    EventRecord event = record_press();
    DrawUserSpecial(dialog, item, kButtonPressed);
    bool over = true;
    // The first pass judges the recorded press itself and cannot end the loop; later passes fetch
    // an event first.
    for (bool first = true;; first = false) {
        // The result is ignored on purpose: a null event also carries the pointer position and the
        // button state, which is all the loop needs.
        if (!first)
            GetNextEvent(kReleaseOnly, &event);
        bool now = PtInRect(local_point(event.where), &box);
        // Redrawing only when the pointer crosses the edge keeps the button from flickering while
        // it is held.
        if (now != over)
            DrawUserSpecial(dialog, item, now ? kButtonPressed : kButtonUp);
        over = now;
        if (!first && is_release(event))
            break;
    }
    // When the release falls outside, the last crossing has already drawn the button up.
    if (over)
        DrawUserSpecial(dialog, item, kButtonUp);
    return over ? 1 : 0;
}

short TrackUserSpecialWithFunction(DialogPtr dialog, short item, short, short function)
{
    In_dialog_port in_port(dialog);
    Rect box = dialog_item_box(dialog, item);
    // Only the change to curEvent matters here; the loop below gets its own events.
    record_press();
    DrawUserSpecial(dialog, item, kButtonPressed);
    PerformFunction(function);
    EventRecord event;
    // A quick release counts as a click wherever the pointer is by then, so the box is not tested.
    if (released_within(kFirstRepeatTicks, &event)) {
        DrawUserSpecial(dialog, item, kButtonUp);
        return 1;
    }
    bool over = true;
    bool released = false;
    for (int passes = 0;;) {
        // Once the wait has taken the release off the queue, fetching again would overwrite it;
        // one last pass runs with that event's position instead.
        if (!released) {
            GetNextEvent(kReleaseOnly, &event);
            released = is_release(event);
        }
        bool now = PtInRect(local_point(event.where), &box);
        // The function needs the pointer inside on this pass and the one before, so coming back
        // into the box only redraws the button, and repeating resumes a pass later.
        if (now && over)
            PerformFunction(function);
        else if (now)
            DrawUserSpecial(dialog, item, kButtonPressed);
        else if (over)
            DrawUserSpecial(dialog, item, kButtonUp);
        over = now;
        if (released)
            break;
        ++passes;
        released = released_within(passes <= kSlowPasses ? kSlowRepeatTicks : kFastRepeatTicks, &event);
    }
    if (over)
        DrawUserSpecial(dialog, item, kButtonUp);
    return over ? 1 : 0;
}

void PerformFunction(short function)
{
    switch (function) {
    case kWwMinuteLaterFunction: ww_time_step(1); return;
    case kWwMinuteEarlierFunction: ww_time_step(-1); return;
    case kWwDayLaterFunction: ww_next_day(); return;
    case kWwYearLaterFunction: ww_next_year(); return;
    default: break;
    }
    if (function >= kPlanningTimeFirst && function <= kPlanningTimeLast) {
        const short index = short(function - kPlanningTimeFirst);
        // Functions 25 and 26 step the start later and earlier, 27 and 28 do the same for the end:
        // function 27 has index 2, giving kPlanEnd and +1.
        step_planning_time(index < 2 ? kPlanStart : kPlanEnd, index % 2 == 0 ? 1 : -1);
        return;
    }
    if (function == kDayLater || function == kDayEarlier) {
        step_date(function == kDayLater ? 1 : -1);
        return;
    }
    for (const Number_spin& spin : kNumberSpins)
        if (spin.function == function) {
            step_number(spin);
            return;
        }
    // A number within the range but without a row passes silently; the message is for numbers
    // outside it.
    if (function < 1 || function > kLastFunction)
        DebugCStr("Don't know this function");
}

void Draw3DVerticalLine(DialogPtr dialog, short item)
{
    In_dialog_port in_port(dialog);
    Rect box = dialog_item_box(dialog, item);
    RGBForeColor(&kBlack);
    line(box.left, box.top, box.left, box.bottom);
    RGBForeColor(&kEngravedGrey);
    line(short(box.left + 1), box.top, short(box.left + 1), box.bottom);
    RGBForeColor(&kBlack);
}

void Draw3DHorizontalLine(DialogPtr dialog, short item)
{
    In_dialog_port in_port(dialog);
    Rect box = dialog_item_box(dialog, item);
    RGBForeColor(&kBlack);
    line(box.left, box.top, box.right, box.top);
    RGBForeColor(&kEngravedGrey);
    line(short(box.left + 1), short(box.top + 1), short(box.right - 1), short(box.top + 1));
    RGBForeColor(&kBlack);
}

// Since the across lines come last, they cover the down lines where the two cross.
void Draw3DLines(DialogPtr dialog, std::span<const short> down, std::span<const short> across)
{
    for (short item : down)
        Draw3DVerticalLine(dialog, item);
    for (short item : across)
        Draw3DHorizontalLine(dialog, item);
}
