// Choosing from menus: MenuSelect and PopUpMenuSelect track the pointer over the bar and the
// open menus (held, or left open by a click until the next one), submenus open beside the
// item that names them; MenuKey finds command keys.  No globals of its own (the open menus
// are MenuDrawing.cpp's).
#include "MenuLayout.h"

#include "Desktop.h"
#include "EventInput.h"
#include "EventQueue.h"

#include <algorithm>
#include <cctype>

namespace {

struct Tracker {
    bool barMode;  // MenuSelect: titles of the bar pull their menus down
    Point start;   // where the button went down
    bool moved;    // the pointer left start while the button was held
};

bool same_point(Point a, Point b)
{
    return a.h == b.h && a.v == b.v;
}

long choice_of(short menuID, short item)
{
    return long(SInt32((UInt32(UInt16(menuID)) << 16) | UInt16(item)));
}

void close_menus()
{
    OpenMenus().clear();
    DesktopNoteChange();
}

void open_bar_menu(int index)
{
    std::vector<OpenMenu>& open = OpenMenus();
    open.clear();
    MenuHandle menu = BarMenuList()[size_t(index)];
    Rect title = TitleRectOf(size_t(index));
    Rect frame = KeptOnDesktop(MenuFrame(menu, Point{GetMBarHeight(), title.left}));
    open.push_back(OpenMenu{menu, frame, 0});
    HilitedTitle() = (**menu).menuID;
}

// The deepest open menu under pt, as an index; -1 for none.
int open_menu_at(Point pt)
{
    const std::vector<OpenMenu>& open = OpenMenus();
    for (int depth = int(open.size()) - 1; depth >= 0; --depth)
        if (PtInRect(pt, &open[size_t(depth)].frame))
            return depth;
    return -1;
}

short submenu_of(const OpenMenu& open)
{
    return open.hilited ? (**open.menu).items[size_t(open.hilited) - 1].submenuID : 0;
}

void open_submenu(size_t depth)
{
    std::vector<OpenMenu>& open = OpenMenus();
    MenuHandle sub = GetMenuHandle(submenu_of(open[depth]));
    if (!sub || std::any_of(open.begin(), open.end(), [&](const OpenMenu& o) { return o.menu == sub; }))
        return;
    const OpenMenu& parent = open[depth];
    Rect item = ItemRect(parent, parent.hilited);
    short top = short(item.top - ItemTop(sub, 1));
    Rect frame = MenuFrame(sub, Point{top, short(parent.frame.right - 2)});
    if (frame.right > DesktopWidth())
        OffsetRect(&frame, short(parent.frame.left + 2 - frame.right), 0);
    open.push_back(OpenMenu{sub, KeptOnDesktop(frame), 0});
}

// Brings the open menus and highlights in line with the pointer at pt.
void follow(Point pt, const Tracker& tracker)
{
    std::vector<OpenMenu>& open = OpenMenus();
    if (tracker.barMode) {
        int title = TitleAt(pt);
        if (title >= 0 && (open.empty() || open.front().menu != BarMenuList()[size_t(title)]))
            open_bar_menu(title);
    }
    int depth = open_menu_at(pt);
    if (depth >= 0) {
        OpenMenu& menu = open[size_t(depth)];
        short item = ItemAt(menu, pt);
        menu.hilited = ItemChoosable(menu.menu, item) ? item : 0;
        short sub = submenu_of(menu);
        bool keepChild = size_t(depth) + 1 < open.size() && sub && (**open[size_t(depth) + 1].menu).menuID == sub;
        open.resize(size_t(depth) + (keepChild ? 2 : 1));
        if (sub && !keepChild)
            open_submenu(size_t(depth));
    } else if (!open.empty() && !submenu_of(open.back())) {
        open.back().hilited = 0;
    }
    DesktopNoteChange();
}

long choice_at(Point pt)
{
    int depth = open_menu_at(pt);
    if (depth < 0)
        return 0;
    const OpenMenu& open = OpenMenus()[size_t(depth)];
    short item = ItemAt(open, pt);
    if (!ItemChoosable(open.menu, item) || (**open.menu).items[size_t(item) - 1].submenuID)
        return 0;
    return choice_of((**open.menu).menuID, item);
}

// Follows the pointer while the button is held; where it was released.
Point track_held(Tracker& tracker)
{
    for (;;) {
        Point pt;
        MouseTrackingResult result = TrackMouseGlobal(&pt);
        if (!same_point(pt, tracker.start))
            tracker.moved = true;
        follow(pt, tracker);
        if (result == kMouseTrackingMouseUp)
            return pt;
    }
}

enum class StickyInput { Nothing, Moved, Pressed, Key };

// With the button up, waits for the pointer to move, a press or a key.
StickyInput wait_sticky(EventRecord* event)
{
    Point last = CurrentInput().mouse;
    bool ready = WaitForInputUntil(kForever, [&] {
        return !same_point(CurrentInput().mouse, last) || QueueHasPending(mouseDown) || QueueHasPending(keyDown);
    });
    if (!ready)
        return StickyInput::Nothing;
    if (QueueRemoveFirst(mouseDown, event))
        return StickyInput::Pressed;
    if (QueueHasPending(keyDown))
        return StickyInput::Key;
    return StickyInput::Moved;
}

bool on_open_title(Point pt)
{
    int title = TitleAt(pt);
    return title >= 0 && !OpenMenus().empty() && OpenMenus().front().menu == BarMenuList()[size_t(title)];
}

// A menu left open by a click: hovering highlights, the next click chooses or cancels.
long track_sticky(Tracker& tracker)
{
    for (;;) {
        EventRecord event;
        switch (wait_sticky(&event)) {
        case StickyInput::Nothing: return 0;
        case StickyInput::Key:
            if (EventRecord key; QueueNext(keyDownMask, false, &key) && (key.message & charCodeMask) == kEscapeCharCode)
                QueueRemoveFirst(keyDown, nullptr);
            return 0;
        case StickyInput::Moved: follow(CurrentInput().mouse, tracker); break;
        case StickyInput::Pressed: {
            Point pt = event.where;
            bool onTitle = tracker.barMode && TitleAt(pt) >= 0;
            if (open_menu_at(pt) < 0 && !onTitle)
                return 0;
            bool closing = on_open_title(pt);
            tracker.start = pt;
            tracker.moved = false;
            follow(pt, tracker);
            Point released = track_held(tracker);
            if (QuitRequestPending())
                return 0;
            long choice = choice_at(released);
            if (choice || closing || tracker.moved || !onTitle)
                return choice;
            break;
        }
        }
    }
}

long track(Tracker& tracker)
{
    follow(tracker.start, tracker);
    Point released = track_held(tracker);
    if (QuitRequestPending())
        return 0;
    long choice = choice_at(released);
    bool sticky = !tracker.moved && (tracker.barMode ? TitleAt(released) >= 0 : true);
    if (!sticky || OpenMenus().empty())
        return choice;
    return track_sticky(tracker);
}

bool key_matches(const MenuItemRecord& item, UInt8 key)
{
    return item.key && std::toupper(item.key) == key && item.enabled && item.text != "-";
}

// The bar menu whose items lead to the menu with this id, directly or through one submenu.
short bar_owner_of(short menuID)
{
    for (MenuHandle top : BarMenuList())
        for (const MenuItemRecord& item : (**top).items) {
            if (item.submenuID == menuID)
                return (**top).menuID;
            if (MenuHandle middle = item.submenuID ? GetMenuHandle(item.submenuID) : nullptr)
                for (const MenuItemRecord& inner : (**middle).items)
                    if (inner.submenuID == menuID)
                        return (**top).menuID;
        }
    return 0;
}

}  // namespace

long MenuSelect(Point startPt)
{
    if (!GetDesktopPort())
        return 0;
    EnsureMenuHooks();
    Tracker tracker{true, startPt, false};
    long choice = track(tracker);
    close_menus();
    if (choice == 0)
        HiliteMenu(0);
    return choice;
}

long PopUpMenuSelect(MenuHandle menu, short top, short left, short popUpItem)
{
    if (!IsLiveMenu(menu) || !GetDesktopPort())
        return 0;
    EnsureMenuHooks();
    short item = std::clamp<short>(popUpItem, 1, std::max<short>(1, CountMenuItems(menu)));
    Rect frame = MenuFrame(menu, Point{short(top - ItemTop(menu, item)), short(left - 1)});
    OpenMenus().assign(1, OpenMenu{menu, KeptOnDesktop(frame), 0});
    Tracker tracker{false, CurrentInput().mouse, false};
    long choice = track(tracker);
    close_menus();
    return choice;
}

long MenuKey(short ch)
{
    UInt8 key = UInt8(std::toupper(UInt8(ch)));
    for (const std::vector<MenuHandle>* list : {&BarMenuList(), &HierMenuList()})
        for (MenuHandle menu : *list) {
            if (!(**menu).enabled)
                continue;
            const std::vector<MenuItemRecord>& items = (**menu).items;
            for (size_t i = 0; i < items.size(); ++i)
                if (key_matches(items[i], key)) {
                    short id = (**menu).menuID;
                    HiliteMenu(list == &BarMenuList() ? id : bar_owner_of(id));
                    return choice_of(id, short(i + 1));
                }
        }
    return 0;
}
