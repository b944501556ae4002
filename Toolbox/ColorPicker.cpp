// The colour picker: the picker running (gPicker, one at a time), its sliders (whose action
// procedure steps them live), number fields and swatches.
#include "ColorPicker.h"

#include "Desktop.h"
#include "DialogInternals.h"
#include "ManagerLook.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

namespace {

// Item numbers of the dialog that GetNewDialog loads by kColorPickerDialogID; they have to agree
// with its item list, since ItemOf results are used without a null check.
enum : short { kOKItem = 1, kCancelItem, kPromptItem, kNewSwatchItem, kOldSwatchItem };
// Both arrays are indexed by channel in the order of Picker::value: channel 1, green, has slider
// item 10 and field item 11.
constexpr std::array<short, 3> kSliderItems = {7, 10, 13};
constexpr std::array<short, 3> kFieldItems = {8, 11, 14};
constexpr short kPageStep = 16;

struct Picker {
    DialogPtr dialog;
    std::array<short, 3> value;  // red, green, blue, 0 to 255
    RGBColor original;
};

// Points at a local of GetColor, so it is set only while that call runs. The swatch and slider
// procedures receive no context argument and find the picker through it.
Picker* gPicker = nullptr;

ControlHandle slider(DialogPtr dialog, size_t channel)
{
    return ItemControl(*ItemOf(dialog, kSliderItems[channel]));
}

RGBColor current_color(const Picker& picker)
{
    // Multiplying by 257 repeats the byte in both halves, so 255 becomes 65535 and 128 becomes
    // 0x8080; the high byte gives the channel back.
    return RGBColor{UInt16(picker.value[0] * 257), UInt16(picker.value[1] * 257), UInt16(picker.value[2] * 257)};
}

void paint_swatch(DialogPtr dialog, short itemNo)
{
    // open_picker installs this procedure before GetColor sets gPicker, so a draw in between
    // paints nothing.
    if (!gPicker)
        return;
    Rect box = ItemOf(dialog, itemNo)->bounds;
    RGBColor color = itemNo == kNewSwatchItem ? current_color(*gPicker) : gPicker->original;
    RGBForeColor(&color);
    PaintRect(&box);
    look::Frame(box, look::kEdge);
}

void redraw_new_swatch(DialogPtr dialog)
{
    look::DrawingSession session(dialog);
    paint_swatch(dialog, kNewSwatchItem);
}

void show_field(DialogPtr dialog, size_t channel)
{
    std::string text = std::to_string(gPicker->value[channel]);
    Str255 p;
    p[0] = UInt8(text.size());
    std::memcpy(p + 1, text.data(), text.size());
    SetDialogItemText(ItemOf(dialog, kFieldItems[channel])->handle, p);
}

// Sliders, fields and the starting colour all change a channel here, which keeps value, slider,
// field and new swatch in step. Without rewriteField the text stays as typed.
void set_channel(DialogPtr dialog, size_t channel, int value, bool rewriteField)
{
    gPicker->value[channel] = short(std::clamp(value, 0, 255));
    SetControlValue(slider(dialog, channel), gPicker->value[channel]);
    if (rewriteField)
        show_field(dialog, channel);
    redraw_new_swatch(dialog);
}

void slider_action(ControlHandle control, short part)
{
    if (!gPicker)
        return;
    DialogPtr dialog = gPicker->dialog;
    for (size_t channel = 0; channel < kSliderItems.size(); ++channel) {
        if (slider(dialog, channel) != control)
            continue;
        int value = GetControlValue(control);
        // Parts other than the arrows and page areas give step 0 and take the slider's value as it
        // stands. A page up from 10 gives -6, which set_channel clamps to 0.
        int step = part == kControlUpButtonPart     ? -1
                   : part == kControlDownButtonPart ? 1
                   : part == kControlPageUpPart     ? -kPageStep
                   : part == kControlPageDownPart   ? kPageStep
                                                    : 0;
        set_channel(dialog, channel, value + step, true);
    }
}

// A number field was typed into: its digits give the channel (kept within 0 ... 255).
void field_changed(DialogPtr dialog, size_t channel)
{
    Str255 p;
    GetDialogItemText(ItemOf(dialog, kFieldItems[channel])->handle, p);
    int value = 0;
    bool digitsOnly = true;
    for (int i = 1; i <= p[0]; ++i) {
        if (p[i] < '0' || p[i] > '9') {
            digitsOnly = false;
            continue;
        }
        // The cap at 999 keeps a long run of digits from overflowing, yet stays above 255 so that
        // the excess is still noticed below.
        value = std::min(value * 10 + (p[i] - '0'), 999);
    }
    // The field is rewritten only when its text cannot stand: "12a" becomes 12 and "300" becomes
    // 255. An empty field counts as 0 but stays empty, so the user can clear it and type anew.
    set_channel(dialog, channel, value, !digitsOnly || value > 255);
}

DialogPtr open_picker(Point where, ConstStr255Param prompt)
{
    DialogPtr dialog = GetNewDialog(kColorPickerDialogID, nullptr, kFirstWindowOfClass);
    if (!dialog)
        return nullptr;
    if (prompt)
        SetDialogItemText(ItemOf(dialog, kPromptItem)->handle, prompt);
    // For a user item the handle argument carries the drawing procedure.
    for (short itemNo : {kNewSwatchItem, kOldSwatchItem})
        SetDialogItem(dialog, itemNo, userItem | itemDisable, reinterpret_cast<Handle>(paint_swatch), nullptr);
    for (size_t channel = 0; channel < kSliderItems.size(); ++channel)
        SetControlAction(slider(dialog, channel), slider_action);
    short width = short(dialog->portRect.right - dialog->portRect.left);
    short height = short(dialog->portRect.bottom - dialog->portRect.top);
    // A point of (0, 0) asks for the default place: centred across, with a third of the spare
    // height above, but at least 30 pixels below the menu bar.
    if (where.h == 0 && where.v == 0)
        where = Point{short(std::max(GetMBarHeight() + 30, (DesktopHeight() - height) / 3)),
                      short(std::max(0, (DesktopWidth() - width) / 2))};
    MoveWindow(dialog, where.h, where.v, false);
    return dialog;
}

}  // namespace

// Returns true only for OK; otherwise outColor is left untouched. Channels are kept as 8 bits, so
// even an unchanged red of 0x1234 comes back as 0x1212.
Boolean GetColor(Point where, ConstStr255Param prompt, const RGBColor* inColor, RGBColor* outColor)
{
    if (!inColor || !outColor)
        return false;
    GrafPtr saved;
    GetPort(&saved);
    DialogPtr dialog = open_picker(where, prompt);
    if (!dialog)
        return false;
    Picker picker{dialog, {short(inColor->red >> 8), short(inColor->green >> 8), short(inColor->blue >> 8)}, *inColor};
    // Must come before the loop below, because set_channel writes through gPicker.
    gPicker = &picker;
    for (size_t channel = 0; channel < kSliderItems.size(); ++channel)
        set_channel(dialog, channel, picker.value[channel], true);
    SelectDialogItemText(dialog, kFieldItems[0], 0, kTEMaxLength);
    SetDialogDefaultItem(dialog, kOKItem);
    ShowWindow(dialog);
    SelectWindow(dialog);
    SetPort(dialog);
    DrawDialog(dialog);
    short item = 0;
    while (item != kOKItem && item != kCancelItem) {
        ModalDialog(nullptr, &item);
        for (size_t channel = 0; channel < kFieldItems.size(); ++channel)
            if (item == kFieldItems[channel])
                field_changed(dialog, channel);
            else if (item == kSliderItems[channel])
                set_channel(dialog, channel, GetControlValue(slider(dialog, channel)), true);
    }
    if (item == kOKItem)
        *outColor = current_color(picker);
    // Cleared before the dialog goes, so that a late callback finds no picker.
    gPicker = nullptr;
    DisposeDialog(dialog);
    SetPort(saved);
    return item == kOKItem;
}
