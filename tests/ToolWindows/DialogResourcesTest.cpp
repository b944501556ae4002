// Every dialog of the program's resources as it opens.  Every text of every item list fits its
// item, measured in the font it is drawn in: a button's title, a check box's or radio button's
// title beside its mark (the control font), and a static text wrapped into its rectangle (the
// dialog's own font), so that no label is cut or shortened with an ellipsis.  And a window that
// opens where its resource puts it opens on the default desktop, clear of the menu bar and of
// the toolbox at the sky window's top-left corner.
#include "Toolbox/Controls.h"
#include "Toolbox/Desktop.h"
#include "Toolbox/Dialogs.h"
#include "Toolbox/Fonts.h"
#include "Toolbox/ManagerLook.h"
#include "Toolbox/QDOffscreen.h"
#include "Toolbox/QuickDraw.h"
#include "Toolbox/ResourceLayouts.h"
#include "Toolbox/Resources.h"
#include "Toolbox/TextEdit.h"
#include "Toolbox/Toolbox.h"

#include <gtest/gtest.h>

#include <span>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The rooms the Control Manager leaves a title: a push button's inside less 4 pixels a side; a
// check box or radio button what lies right of its mark.
constexpr int kButtonMargins = 8;
constexpr int kMarkIndent = 18;

int width_of(const std::string& text)
{
    Str255 s;
    s[0] = UInt8(std::min<size_t>(text.size(), 255));
    std::copy_n(text.begin(), s[0], s + 1);
    return StringWidth(s);
}

// The lines a static text wraps into in the dialog's font, and their height.
struct Wrapped {
    int height = 0;
    int widest = 0;
};

Wrapped wrapped(const std::string& text, const Rect& box)
{
    TEHandle te = TENew(&box, &box);
    TESetText(text.data(), long(text.size()), te);
    Wrapped w;
    for (short line = 0; line < (**te).nLines; ++line) {
        w.height += (**te).lineHeight > 0 ? (**te).lineHeight : (**te).lineHeights[size_t(line)];
        const short from = (**te).lineStarts[size_t(line)], to = (**te).lineStarts[size_t(line) + 1];
        std::string piece = text.substr(size_t(from), size_t(to - from));
        while (!piece.empty() && (piece.back() == ' ' || piece.back() == '\r'))
            piece.pop_back();
        w.widest = std::max(w.widest, width_of(piece));
    }
    TEDispose(te);
    return w;
}

// What does not fit in one item list, a line for each item.
std::string misfits(short id, const DialogItemListResource& list)
{
    std::ostringstream out;
    for (size_t n = 0; n < list.items.size(); ++n) {
        const DialogItemResource& item = list.items[n];
        const Rect& r = item.bounds;
        const int width = r.right - r.left, height = r.bottom - r.top;
        const UInt8 kind = item.type & ~itemDisable;
        if (item.text.empty() || item.text.find('^') != std::string::npos)  // filled in as it opens
            continue;
        const std::string where = "DITL " + std::to_string(id) + " item " + std::to_string(n + 1) + " \"" +
                                  item.text + "\": ";
        if (kind == ctrlItem + btnCtrl || kind == ctrlItem + chkCtrl || kind == ctrlItem + radCtrl) {
            TextFont(look::kFont);
            TextSize(look::kSize);
            const int room = width - (kind == ctrlItem + btnCtrl ? kButtonMargins : kMarkIndent);
            if (width_of(item.text) > room)
                out << where << width_of(item.text) << " pixels wide in " << room << "\n";
        } else if (kind == statText) {
            TextFont(systemFont);
            TextSize(0);
            const Wrapped w = wrapped(item.text, r);
            if (w.height > height || w.widest > width)
                out << where << w.widest << " x " << w.height << " pixels in " << width << " x " << height << "\n";
        }
    }
    return out.str();
}

class DialogResources : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ToolboxStartHeadless(1280, 800));
        resources_ = OpenProgramResFile(VANTREL_BINARY_DIR);
        ASSERT_NE(resources_, -1);
        const Rect bounds{0, 0, 100, 100};
        ASSERT_EQ(NewGWorld(&world_, 32, &bounds, nullptr, nullptr, 0), noErr);
        SetGWorld(world_, nullptr);
    }
    void TearDown() override
    {
        if (world_)
            DisposeGWorld(world_);
        CloseResFile(resources_);
        std::string message;
        ToolboxStop(&message);
    }
    // The ids of every resource of that type in the program's file.
    static std::vector<short> ids_of(ResType type)
    {
        std::vector<short> ids;
        for (short i = 1; i <= Count1Resources(type); ++i) {
            short id = 0;
            ResType found;
            Str255 name;
            GetResInfo(Get1IndResource(type, i), &id, &found, name);
            ids.push_back(id);
        }
        return ids;
    }
    // The frame, title bar included, of dialog `id` where its resource puts it.
    static Rect frame_of(short id)
    {
        Rect frame{};
        if (DialogPtr dialog = GetNewDialog(id, nullptr, kFirstWindowOfClass)) {
            GetWindowBounds(GetDialogWindow(dialog), kWindowStructureRgn, &frame);
            DisposeDialog(dialog);
        }
        return frame;
    }
    short resources_ = -1;
    GWorldPtr world_ = nullptr;
};

TEST_F(DialogResources, EveryDialogTextFitsItsItem)
{
    const std::vector<short> ids = ids_of(FourCC("DITL"));
    ASSERT_GT(ids.size(), 50u);
    std::string all;
    for (short id : ids) {
        Handle h = Get1Resource(FourCC("DITL"), id);
        ASSERT_NE(h, nullptr);
        DialogItemListResource list;
        ASSERT_TRUE(DecodeDialogItemListResource(
            std::span<const UInt8>(reinterpret_cast<const UInt8*>(*h), size_t(GetHandleSize(h))), list))
            << id;
        all += misfits(id, list);
    }
    EXPECT_EQ(all, "");
}

// The windows that open where their resources put them (when they have no saved place) open on
// the 1280 x 800 desktop below the menu bar and leave the toolbox, which stands at the sky
// window's top-left corner, uncovered.  The toolbox itself, the windows at the desktop's corner
// that the program places or centres as they open, and the file, print and colour dialogs, which
// are centred, are left out.
TEST_F(DialogResources, EveryWindowOpensClearOfTheToolbox)
{
    constexpr short kToolbox = 179, kFirstCentredDialog = 30000;
    const Rect toolbox = frame_of(kToolbox);
    ASSERT_LT(toolbox.top, toolbox.bottom);
    const Rect desktop{GetMBarHeight(), 0, DesktopHeight(), DesktopWidth()};
    std::string misplaced;
    for (short id : ids_of(FourCC("DLOG"))) {
        const Rect frame = frame_of(id);
        const bool placed_by_program = (frame.top <= desktop.top && frame.left <= 0) || id >= kFirstCentredDialog;
        if (id == kToolbox || placed_by_program)
            continue;
        Rect meet;
        const bool inside = frame.top >= desktop.top && frame.left >= 0 && frame.bottom <= desktop.bottom &&
                            frame.right <= desktop.right;
        if (!inside || SectRect(&frame, &toolbox, &meet))
            misplaced += "DLOG " + std::to_string(id) + " at " + std::to_string(frame.left) + ", " +
                         std::to_string(frame.top) + (inside ? " covers the toolbox\n" : " is off the desktop\n");
    }
    EXPECT_EQ(misplaced, "");
}

}  // namespace
