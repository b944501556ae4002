// The status bar's panes and the visibility of the status bar and the toolbox.  Owns
// sbaritems, TBwptr and gSBColor.
#include "WindowSystem/GUICOREX_STATUS.h"

#include "MacSrc/STUBS_STATUSBAR.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"

// Lays out the status bar's panes and shows or hides the status bar and toolbox. The display
// functions all end in show or HideWindow and ignore a null window, so they may be called before
// either window exists.
statusbaritem sbaritems[kStatusBarItems] = {};
WindowPtr TBwptr = nullptr;
short gSBColor = kStatusBarColor;

namespace {

constexpr long kWideBar = 799;  // a sky window wider than this has the wide panes
constexpr short kWidePanes[kStatusBarItems - 1] = {195, 80, 200, 160};
constexpr short kNarrowPanes[kStatusBarItems - 1] = {160, 60, 140, 120};
constexpr long kWideBarHeight = 20;
constexpr long kNarrowBarHeight = 18;
constexpr long kBarMargin = 15;

void show(WindowPtr window)
{
    if (!window)
        return;
    ShowWindow(window);
    // With the splash window open the window becomes visible but is not selected, which keeps the
    // splash in front.
    if (!win_open(win::splash))
        SelectWindow(window);
}

void set_shown(WindowPtr window, long on)
{
    if (on)
        show(window);
    else if (window)
        HideWindow(window);
}

}  // namespace

void SetStatusBarLimits(statusbaritem* items, long client_width, long* height)
{
    bool wide = client_width > kWideBar;
    const short* panes = wide ? kWidePanes : kNarrowPanes;
    long rest = client_width - kBarMargin;
    for (int i = 0; i < kStatusBarItems - 1; ++i) {
        // The last pane takes what the fixed ones leave. At 1024 pixels that is 1024 - 15 - 635 =
        // 374; at 640 the narrow set applies and leaves 640 - 15 - 480 = 145.
        items[i].width = panes[i];
        rest -= panes[i];
    }
    items[kStatusBarItems - 1].width = short(rest);
    *height = wide ? kWideBarHeight : kNarrowBarHeight;
}

void init_toolbarX(long)
{
    TBwptr = _tbCreateToolBox();
}

void show_statusbarX()
{
    show(SBwptr);
}

void show_toolboxX()
{
    show(TBwptr);
}

void set_statusbarX(long on)
{
    set_shown(SBwptr, on);
}

void set_toolboxX(long on)
{
    set_shown(TBwptr, on);
}
