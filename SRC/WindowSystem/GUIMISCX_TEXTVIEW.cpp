// The text viewer, window 15.  Owns TextTEHandle, TextScrollHandle and TextLineHeight.
#include "WindowSystem/GUIMISCX_TEXTVIEW.h"

#include "MacSrc/STUBS_CONTROLS.h"
#include "MacSrc/STUBS_ITEMS.h"
#include "Toolbox/Debug.h"
#include "Toolbox/Dialogs.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/COMPLIBX_FONTS.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/COMPLIBX_TEXT.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/GUIMISCX_LISTS.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// Reads a short text file, normalises its line ends and shows it in a TextEdit record with a
// matching scroll bar. The order in display_scroll_textX matters: the file is read before an old
// viewer closes, the window opens before the text and bar take their places from its items, and
// the bar is fitted last because it measures the finished text. The drawing, scrolling and closing
// procedures find the text and bar through the globals here, so there is one viewer at a time.
TEHandle TextTEHandle = nullptr;
ControlHandle TextScrollHandle = nullptr;
std::int16_t TextLineHeight = 0;

namespace {

constexpr long kViewer = win::text_viewer;
constexpr long kBufferSize = 4096;  // at most 4095 characters and the terminating zero
constexpr short kOkItem = 1;
constexpr short kTextItem = 2;
constexpr short kScrollItem = 3;
constexpr short kTextInset = 2;
constexpr long kInterfaceFont = 23;
constexpr short kTextFont = 22;  // the fixed-width face
constexpr short kTextSize = 12;
constexpr short kFirstMaximum = 10;

Rect text_area(DialogPtr dialog)
{
    Rect area = dialog_item_box(dialog, kTextItem);
    InsetRect(&area, kTextInset, kTextInset);
    return area;
}

// Line feeds become carriage returns; a carriage return and line feed become one.
void to_carriage_returns(char* text)
{
    // Converting in place works because each pass writes one character after reading one or two,
    // so out never overtakes in. "a\r\nb\n" becomes "a\rb\r".
    char* out = text;
    for (const char* in = text; *in; ++in) {
        if (*in == '\r' && in[1] == '\n')
            ++in;
        *out++ = *in == '\n' ? '\r' : *in;
    }
    *out = 0;
}

// The file's first 4095 bytes, zero-terminated, in a new block; null when it cannot be read.
char* read_text(const char* path)
{
    FILE* file = fopenX(path, "rb");
    if (!file)
        return nullptr;
    // The terminator relies on the block arriving zeroed: fread fills at most 4095 of its 4096
    // bytes and nothing here writes a zero after them.
    auto* text = static_cast<char*>(mallocX(kBufferSize, "text viewer", 1));
    // The byte count from fread is ignored, since a file shorter than the buffer is normal; only a
    // read error rejects it. An empty file gives an empty string.
    bool read = text && (std::fread(text, 1, kBufferSize - 1, file), !std::ferror(file));
    std::fclose(file);
    if (!read) {
        free_X(text);
        return nullptr;
    }
    return text;
}

void close_if_open(State_str* state)
{
    if (win_open(kViewer))
        close_text_viewerX(state);
}

void make_text(DialogPtr dialog, const char* text)
{
    Rect area = text_area(dialog);
    TextTEHandle = TEStyleNew(&area, &area);
    if (!TextTEHandle) {
        DebugCStr("TextTEHandle not created");
        return;
    }
    TEAutoView(kTrue, TextTEHandle);
    long length = long(std::strlen(text));
    TESetText(text, length, TextTEHandle);
    // TESetStyle works on the selection, so the whole text is selected first and the selection is
    // collapsed to the start afterwards.
    TESetSelect(0, length, TextTEHandle);
    TextStyle fixed{kTextFont, 0, kTextSize, RGBColor{0, 0, 0}};
    // Only font and size are applied; the face and colour in the record are ignored under these
    // mode flags.
    TESetStyle(doFont | doSize, &fixed, kFalse, TextTEHandle);
    TESetSelect(0, 0, TextTEHandle);
}

void make_scroll_bar(DialogPtr dialog)
{
    static const unsigned char kNoTitle[] = "";
    Rect bar = dialog_item_box(dialog, kScrollItem);
    // The range 0 to 10 is provisional: fit_scroll_bar sets the real one once the text can be
    // measured.
    TextScrollHandle =
        NewControl(GetDialogWindow(dialog), &bar, kNoTitle, kTrue, 0, 0, kFirstMaximum, scrollBarProc, 0);
    if (!TextScrollHandle)
        DebugCStr("TextScrollHandle not created");
}

void fit_scroll_bar(DialogPtr dialog)
{
    const long height = fit_text_scroll_barX(dialog, text_area(dialog), TextTEHandle, TextScrollHandle);
    if (height > 0)
        TextLineHeight = std::int16_t(height);
}

}  // namespace

long fit_text_scroll_barX(DialogPtr dialog, const Rect& area, TEHandle text, ControlHandle bar)
{
    // Erasing comes before the null checks, so the pane is cleared even when there is no text or
    // bar.
    Rect erased = area;
    EraseRect(&erased);
    InvalWindowRect(GetDialogWindow(dialog), &erased);
    if (!text || !bar)
        return 0;
    const long line_height = TEGetHeight(1, 1, text);
    if (line_height <= 0)
        return 0;
    // With a 300-pixel area and 15-pixel lines, 20 lines fit; a text of 50 lines gets a maximum of
    // 30 and a page step of 19. A text of 12 lines gets 0 for both.
    long visible = (area.bottom - area.top) / line_height;
    long total = TEGetHeight((**text).nLines, 1, text) / line_height;
    visible = std::min(visible, total);
    short maximum = short(std::max(0L, total - visible));
    SetControlMinimum(bar, 0);
    SetControlMaximum(bar, maximum);
    SetControlValue(bar, 0);
    // The page step is capped at the maximum: 25 lines with 20 visible give a step of 5, not 19.
    SetControlReference(bar, std::min<long>(std::max(0L, visible - 1), maximum));
    HiliteControl(bar, 0);
    return line_height;
}

long display_scroll_textX(State_str* state, long, long, long, const char* path, void*, const char* title, long)
{
    char* text = read_text(path);
    if (!text) {
        close_if_open(state);
        return 0;
    }
    StrTrim2(text);
    to_carriage_returns(text);
    // Closing first lets the close procedure dispose of the old text and bar before their globals
    // are overwritten.
    close_if_open(state);
    if (open_windowX(state, kViewer, win::sky, 2, title) == 0) {
        free_X(text);
        return 0;
    }
    DialogPtr dialog = Windows[kViewer]->dialog;
    // A new TextEdit record takes its port and starting style from the current port, so port, font
    // and colour are set before make_text.
    SetPort(GetDialogPort(dialog));
    LoadIndexedFont(kInterfaceFont);
    static const RGBColor kBlack{0, 0, 0};
    RGBForeColor(&kBlack);
    make_text(dialog, text);
    make_scroll_bar(dialog);
    fit_scroll_bar(dialog);
    // TESetText has copied the characters, so the buffer can go.
    free_X(text);
    return 1;
}

void draw_text_paneX(DialogPtr dialog, short item, TEHandle text, ControlHandle scroll, short default_item)
{
    SetPort(GetDialogPort(dialog));
    PenNormal();
    Rect frame = dialog_item_box(dialog, item);
    FrameRect(&frame);
    if (text) {
        Rect area = frame;
        InsetRect(&area, kTextInset, kTextInset);
        TEUpdate(&area, text);
    }
    if (scroll)
        Draw1Control(scroll);
    // GetPortVisibleRegion fills a region the caller allocates, hence the NewRgn and DisposeRgn
    // pair.
    RgnHandle visible = NewRgn();
    GetPortVisibleRegion(GetDialogPort(dialog), visible);
    UpdateDialog(dialog, visible);
    DisposeRgn(visible);
    OutlineButton(dialog, default_item);
}

void build_text_windowX(State_str*, long n)
{
    windows_str* record = window_record(n);
    if (!record || !record->dialog || !win_open(n))
        return;
    draw_text_paneX(record->dialog, kTextItem, TextTEHandle, TextScrollHandle, kOkItem);
}

long process_text_window(State_str* state, Message_str* message, long n)
{
    process_common_messages(state, message, n);
    bool close_request = message->type == message_kind::window && message->sub == kCloseRequest;
    if (close_request || message->gadget == kOkItem) {
        // The topic is read before the window closes, and only a value from 0 to kListViews - 1 is
        // taken as a list index.
        if (windows_str* record = window_record(n); record && record->topic >= 0 && record->topic < kListViews)
            free_lv_listX(n, record->topic, 0);
        close_windowX(state, n, 0);
    }
    return 1;
}

void TextScrollAction(short old_value, short new_value)
{
    // Moving the bar from 3 to 5 with 15-pixel lines scrolls by -30, which moves the text up.
    if (TextTEHandle && old_value != new_value)
        TEScroll(0, short((old_value - new_value) * TextLineHeight), TextTEHandle);
}

void close_text_windowX(State_str*, long)
{
    if (TextScrollHandle)
        DisposeControl(TextScrollHandle);
    if (TextTEHandle)
        TEDispose(TextTEHandle);
    // With both cleared, a second close does nothing, and TextScrollAction and draw_text_paneX
    // skip the missing text.
    TextScrollHandle = nullptr;
    TextTEHandle = nullptr;
}

void close_text_viewerX(State_str* state)
{
    close_windowX(state, kViewer, 0);
}
