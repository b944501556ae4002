// Every text of every dialog item list in the program's resources fits its item, measured in the
// font it is drawn in: a button's title, a check box's or radio button's title beside its mark
// (the control font), and a static text wrapped into its rectangle (the dialog's own font), so
// that no label is cut or shortened with an ellipsis.
#include "Toolbox/Controls.h"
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

class DialogTextFit : public ::testing::Test {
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
    short resources_ = -1;
    GWorldPtr world_ = nullptr;
};

TEST_F(DialogTextFit, EveryDialogTextFitsItsItem)
{
    const short count = Count1Resources(FourCC("DITL"));
    ASSERT_GT(count, 50);
    std::string all;
    for (short i = 1; i <= count; ++i) {
        Handle h = Get1IndResource(FourCC("DITL"), i);
        ASSERT_NE(h, nullptr);
        short id = 0;
        ResType type;
        Str255 name;
        GetResInfo(h, &id, &type, name);
        DialogItemListResource list;
        ASSERT_TRUE(DecodeDialogItemListResource(
            std::span<const UInt8>(reinterpret_cast<const UInt8*>(*h), size_t(GetHandleSize(h))), list))
            << id;
        all += misfits(id, list);
    }
    EXPECT_EQ(all, "");
}

}  // namespace
