// A headless desktop with the window table allocated (every record empty), a State record, the
// preferences at their defaults, the program's resource file (its message box) and a scratch
// resource file to which a test adds the dialog resources (128 + n) of the windows it opens.
// The menu bar is shown, 20 pixels high.
#pragma once

#include "Catalogues/STATE.h"
#include "MacSrc/APPUTILS.h"
#include "MacSrc/PREFS.h"
#include "MacSrc/PREFS_FILE.h"
#include "Support/ScratchResources.h"
#include "Toolbox/Desktop.h"
#include "Toolbox/Files.h"
#include "Toolbox/ResourceLayouts.h"
#include "Toolbox/Toolbox.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_MAIN.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

inline DialogItemResource dialog_item(UInt8 type, Rect bounds, std::string text = "")
{
    DialogItemResource item;
    item.type = type;
    item.bounds = bounds;
    item.text = std::move(text);
    return item;
}

// The items of the test dialogs: OK, Help, an edit text, a check box, a static text, a
// scroll bar control made from 'CNTL' 128.
enum Test_item : short { kItemOK = 1, kItemHelp, kItemEdit, kItemCheck, kItemStatic, kItemScroll };

class WindowTable : public ::testing::Test {
protected:
    static constexpr short kScreenWidth = 1024;
    static constexpr short kScreenHeight = 768;

    void SetUp() override
    {
        ASSERT_TRUE(ToolboxStartHeadless(kScreenWidth, kScreenHeight));
        program_resources_ = OpenProgramResFile(VANTREL_BINARY_DIR);
        ASSERT_NE(program_resources_, -1);
        resources_ = std::make_unique<ScratchResources>();
        gRealMBarHeight = GetMBarHeight();
        gThePreferences = DefaultPreferences();
        gPrefsChanged = 0;
        gWeHaveWindow = 0;
        iAppStatus = 0;  // as before the main loop starts
        state_ = State_str{};
        State = &state_;
        for (long n = 0; n < kWindowCount; ++n) {
            records_[n] = windows_str{};
            Windows[n] = &records_[n];
        }
        ControlResource scroll;
        scroll.bounds = Rect{0, 0, 100, 16};
        scroll.procID = scrollBarProc;
        scroll.maximum = 100;
        add(FourCC("CNTL"), 128, EncodeControlResource(scroll));
    }

    void TearDown() override
    {
        for (long n = 0; n < kWindowCount; ++n) {
            if (records_[n].dialog)
                DisposeDialog(records_[n].dialog);
            else if (records_[n].window)
                DisposeWindow(records_[n].window);
            Windows[n] = nullptr;
        }
        State = nullptr;
        resources_.reset();
        CloseResFile(program_resources_);
        std::string message;
        ToolboxStop(&message);
    }

    void add(ResType type, short id, const std::vector<UInt8>& bytes)
    {
        resources_->add(type, id, std::string(bytes.begin(), bytes.end()));
    }

    static std::vector<DialogItemResource> standard_items()
    {
        std::vector<DialogItemResource> items = {dialog_item(ctrlItem + btnCtrl, {160, 200, 180, 280}, "OK"),
                                                 dialog_item(ctrlItem + btnCtrl, {160, 100, 180, 180}, "Help"),
                                                 dialog_item(editText, {20, 20, 36, 200}, "Vega"),
                                                 dialog_item(ctrlItem + chkCtrl, {50, 20, 66, 200}, "Lines"),
                                                 dialog_item(statText, {80, 20, 96, 200}, "Label"),
                                                 dialog_item(ctrlItem + resCtrl, {20, 260, 120, 276})};
        items.back().resourceID = 128;
        return items;
    }

    // Window n's dialog resource: `bounds` (global, as the resource gives them), a close box.
    void add_dialog(long n, Rect bounds = Rect{100, 100, 300, 400},
                    const std::vector<DialogItemResource>& items = standard_items())
    {
        DialogResource dialog;
        dialog.bounds = bounds;
        dialog.procID = noGrowDocProc;
        dialog.goAway = true;
        dialog.title = "Window " + std::to_string(n);
        dialog.itemsID = short(128 + n);
        add(FourCC("DLOG"), short(128 + n), EncodeDialogResource(dialog));
        DialogItemListResource list;
        list.items = items;
        add(FourCC("DITL"), short(128 + n), EncodeDialogItemListResource(list));
    }

    // The sky window as the interface start-up makes it: a document window, open.
    WindowPtr make_sky_window(Rect bounds = Rect{50, 5, 700, 1019})
    {
        WindowPtr window = NewCWindow(nullptr, &bounds, reinterpret_cast<const unsigned char*>("\x03Sky"), kTrue,
                                      documentProc, kFirstWindowOfClass, kTrue, win::sky);
        records_[win::sky].window = window;
        records_[win::sky].port = GetWindowPort(window);
        records_[win::sky].bounds = bounds;
        records_[win::sky].open = 1;
        return window;
    }

    static Rect content(long n)
    {
        Rect bounds{};
        GetWindowBounds(Windows[n]->window, kWindowContentRgn, &bounds);
        return bounds;
    }

    State_str state_{};
    windows_str records_[kWindowCount];
    short program_resources_ = -1;
    std::unique_ptr<ScratchResources> resources_;
};

// The window table bound to the program's window procedures, over a program folder and a user
// folder of the test's own (root_/program, root_/user); every window left open is closed at
// the end.
class WindowTableWithFolders : public WindowTable {
protected:
    void SetUp() override
    {
        WindowTable::SetUp();
        bind_window_procs();
        char pattern[] = "/tmp/vantrel-windows-XXXXXX";
        root_ = mkdtemp(pattern);
        std::filesystem::create_directories(root_ / "program");
        std::filesystem::create_directories(root_ / "user");
        SetDefaultFolder(root_ / "program");
        set_user_folderX((root_ / "user").c_str());
        init_dirsX(nullptr);
    }
    void TearDown() override
    {
        for (long n = 3; n < kWindowCount; ++n)
            close_windowX(State, n, 0);
        free_dirsX();
        SetDefaultFolder({});
        std::filesystem::remove_all(root_);
        WindowTable::TearDown();
    }

    std::filesystem::path root_;
};

inline bool same_rect(const Rect& a, const Rect& b)
{
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

inline std::string rect_text(const Rect& r)
{
    return std::to_string(r.top) + " " + std::to_string(r.left) + " " + std::to_string(r.bottom) + " " +
           std::to_string(r.right);
}
