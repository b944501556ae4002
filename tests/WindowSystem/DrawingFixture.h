// A headless desktop with the program's resource file open (its colour tables loaded into
// gSysColors and gOffColors, its font table), a State record, and a back buffer as window 2
// of the window table, for the drawing tests; pixels read back as palette indexes.
#pragma once

#include "Catalogues/STATE.h"
#include "MacSrc/GRAPHICS.h"
#include "Toolbox/Resources.h"
#include "Toolbox/Toolbox.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUIMISCX_SURFACES.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

class DrawingSurfaces : public ::testing::Test {
protected:
    static constexpr short kWidth = 200;
    static constexpr short kHeight = 150;

    void SetUp() override { start(16); }

    void start(short back_buffer_depth)
    {
        ASSERT_TRUE(ToolboxStartHeadless(640, 480));
        resources_ = OpenProgramResFile(VANTREL_BINARY_DIR);
        ASSERT_NE(resources_, -1);
        LoadColorTables();
        ASSERT_NE(gSysColors, nullptr);
        State = &state_;
        state_.display.win_width = kWidth;
        state_.display.win_height = kHeight;
        state_.display.screen_depth = 32;
        state_.star_style = 3;
        Rect bounds{0, 0, kHeight, kWidth};
        ASSERT_EQ(NewGWorld(&back_, back_buffer_depth, &bounds, nullptr, nullptr, 0), noErr);
        records_[2].port = back_;
        records_[2].open = 1;
        Windows[2] = &records_[2];
        clear(0);
    }

    void TearDown() override
    {
        for (long n = 0; n < kWindowCount; ++n) {
            if (Windows[n] == &records_[n] && records_[n].window)
                DisposeWindow(records_[n].window);
            Windows[n] = nullptr;
        }
        DisposeGWorld(back_);
        DisposeCTable(gSysColors);
        DisposeCTable(gOffColors);
        gSysColors = gOffColors = nullptr;
        CloseResFile(resources_);
        State = nullptr;
        std::string message;
        ToolboxStop(&message);
    }

    // Window n of the table as an open document window of the given content size.
    WindowPtr open_window(long n, short width, short height)
    {
        Rect bounds{50, 50, short(50 + height), short(50 + width)};
        WindowPtr window = NewCWindow(nullptr, &bounds, reinterpret_cast<const unsigned char*>("\x04test"), kTrue,
                                      documentProc, kFirstWindowOfClass, kFalse, 0);
        records_[n].window = window;
        records_[n].port = GetWindowPort(window);
        records_[n].open = 1;
        Windows[n] = &records_[n];
        return window;
    }

    // Fills the back buffer with a palette colour.
    static void clear(long index)
    {
        RGBColor colour = *ResolveColor(index);
        clear_windowX(2, &colour, nullptr);
    }

    // The back buffer's palette indexes over the area as characters: '.' for the background 0,
    // the legend's character for its indexes, '?' for anything else.
    static std::string picture(long left, long top, long width, long height, const std::map<long, char>& legend)
    {
        std::string text;
        for (long y = top; y < top + height; ++y) {
            for (long x = left; x < left + width; ++x) {
                long index = read_pixelX(2, x, y);
                auto found = legend.find(index);
                text += index == 0 ? '.' : (found != legend.end() ? found->second : '?');
            }
            text += '\n';
        }
        return text;
    }

    // The same with '#' for the one ink index.
    static std::string picture(long left, long top, long width, long height, long ink)
    {
        return picture(left, top, width, height, {{ink, '#'}});
    }

    std::vector<UInt8> back_bytes() const
    {
        PixMapHandle map = GetGWorldPixMap(back_);
        const auto* base = reinterpret_cast<const UInt8*>((**map).baseAddr);
        return std::vector<UInt8>(base, base + GetPixRowBytes(map) * kHeight);
    }

    State_str state_;
    windows_str records_[kWindowCount];
    GWorldPtr back_ = nullptr;
    short resources_ = -1;
};

// Rows of a mask as one text, for readable comparisons.
inline std::string join(const std::vector<std::string>& rows)
{
    std::string text;
    for (const std::string& row : rows)
        text += row + "\n";
    return text;
}
