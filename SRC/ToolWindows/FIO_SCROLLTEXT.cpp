// The scrolling text pane (see FIO_SCROLLTEXT.h).  No globals.
#include "ToolWindows/FIO_SCROLLTEXT.h"

#include "MacSrc/MYUTILS.h"
#include "MacSrc/STUBS_CONTROLS.h"
#include "MacSrc/STUBS_ITEMS.h"
#include "ToolWindows/ExploreWindow.h"
#include "Toolbox/Controls.h"
#include "Toolbox/Debug.h"
#include "Toolbox/QuickDraw.h"
#include "Toolbox/TextEdit.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/COMPLIBX_FONTS.h"
#include "WindowSystem/COMPLIBX_TEXT.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUIMISCX_TEXTVIEW.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Puts the beginning of a text file into a text-edit record and fits a scroll bar to it.
// load_scroll_textX reads the file before it touches the dialog, so a failed read changes nothing
// on screen. It then makes the record and the bar if they are missing, empties the record and
// inserts the new text. Both handles and the line height are globals that outlive the call, so a
// later load works on what an earlier one left, scroll position included.
constexpr long kBufferSize = 1024;
constexpr long kPaneFont = 23;

// The beginning of the file, terminated; empty when it cannot be read.
bool read_beginning(const char* path, std::vector<char>* text)
{
    FILE* file = fopenX(path, "r");
    if (!file)
        return false;
    // The buffer is zeroed and the read stops one byte short of its end, so the text is terminated
    // whether the file is shorter or longer than 1023 bytes.
    text->assign(size_t(kBufferSize), 0);
    std::fread(text->data(), 1, size_t(kBufferSize - 1), file);
    // A short count alone is no failure: a small or empty file ends early, and an empty one gives
    // an empty pane.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return !failed;
}

}  // namespace

long load_scroll_textX(long win, long item, const char* path, long, long)
{
    DialogPtr dialog = window_dialog(win);
    std::vector<char> text;
    if (!dialog || !path || !read_beginning(path, &text))
        return 0;
    StrTrim2(text.data());
    NewlineToCR(text.data());
    In_dialog_port in_port(dialog);
    LoadIndexedFont(kPaneFont);
    const RGBColor black{0, 0, 0};
    RGBForeColor(&black);
    Rect area = dialog_item_box(dialog, short(item));
    InsetRect(&area, 2, 2);
    if (!ExploreTEHandle) {
        ExploreTEHandle = TENew(&area, &area);
        if (ExploreTEHandle)
            TEAutoView(kTrue, ExploreTEHandle);
        else
            DebugCStr("ExploreTEHandle not created");
    }
    if (!ExploreScrollHandle) {
        static const unsigned char kNoTitle[] = "";
        Rect bar = dialog_item_box(dialog, short(item + 1));
        ExploreScrollHandle = NewControl(GetDialogWindow(dialog), &bar, kNoTitle, kTrue, 0, 0, 10, scrollBarProc, 0);
        if (!ExploreScrollHandle)
            DebugCStr("ExploreScrollHandle not created");
    }
    if (ExploreTEHandle) {
        // Undoes the scrolling of the old text before it is replaced: with the bar at 3 and a line
        // height of 12 the text moves down 36 pixels, back to the top. It needs the old bar value
        // and line height, so it must come before the bar is fitted again.
        if (ExploreScrollHandle)
            TEScroll(0, short(GetControlValue(ExploreScrollHandle) * ExploreLineHeight), ExploreTEHandle);
        // 32767 is the most characters a text-edit record holds, so this selects the whole old
        // text for the delete.
        TESetSelect(0, 32767, ExploreTEHandle);
        TEDelete(ExploreTEHandle);
        TEInsert(text.data(), long(std::strlen(text.data())), ExploreTEHandle);
        TECalText(ExploreTEHandle);
    }
    // A height of 0 leaves the previous line height standing.
    if (const long height = fit_text_scroll_barX(dialog, area, ExploreTEHandle, ExploreScrollHandle))
        ExploreLineHeight = std::int16_t(height);
    return 1;
}
