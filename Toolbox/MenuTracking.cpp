// Choosing from menus: MenuSelect and PopUpMenuSelect track the pointer over the bar and the
// open menus (held, or left open by a click until the next one), submenus open beside the
// item that names them; a menu cut by the desktop scrolls while the pointer rests on its
// arrows and by the wheel; a menu left open answers the arrow keys, Return and typed names;
// MenuKey finds command keys.  No globals of its own (the open menus are MenuDrawing.cpp's).
#include "MenuLayout.h"

#include "Desktop.h"
#include "EventInput.h"
#include "EventQueue.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

constexpr UInt32 kArrowScrollTicks = 3;   // an arrow the pointer rests on scrolls one item this often
constexpr int kWheelItems = 3;            // items a notch of the wheel scrolls
constexpr UInt32 kTypingPauseTicks = 60;  // a pause this long starts a new typed name

struct Tracker {
    bool barMode;        // MenuSelect: titles of the bar pull their menus down
    Point start;         // where the button went down
    bool moved;          // the pointer left start while the button was held
    std::string typed;   // the start of a name typed so far, lower case
    UInt32 typedAt = 0;  // the tick of its last character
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
    open.push_back(PlacedMenu(menu, MenuFrame(menu, Point{GetMBarHeight(), title.left})));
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
    open.push_back(PlacedMenu(sub, frame));
}

// The menu at depth now highlights item (0 for none): the menus below it close, and the
// item's submenu opens.
void highlight(size_t depth, short item)
{
    std::vector<OpenMenu>& open = OpenMenus();
    OpenMenu& menu = open[depth];
    menu.hilited = ItemChoosable(menu.menu, item) ? item : 0;
    short sub = submenu_of(menu);
    bool keepChild = depth + 1 < open.size() && sub && (**open[depth + 1].menu).menuID == sub;
    open.resize(depth + (keepChild ? 2 : 1));
    if (sub && !keepChild)
        open_submenu(depth);
    DesktopNoteChange();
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
    if (depth >= 0)
        highlight(size_t(depth), ItemAt(open[size_t(depth)], pt));
    else if (!open.empty() && !submenu_of(open.back()))
        open.back().hilited = 0;
    DesktopNoteChange();
}

// Scrolls the open menu at depth by items; the menus below it close, and the pointer
// highlights what now lies under it.
void scroll_menu(size_t depth, int items, const Tracker& tracker)
{
    std::vector<OpenMenu>& open = OpenMenus();
    if (!ScrollMenuBy(open[depth], items))
        return;
    open.resize(depth + 1);
    open[depth].hilited = 0;
    follow(CurrentInput().mouse, tracker);
}

// The tick at which the arrow under the pointer scrolls next; kForever when it is on none.
UInt32 arrow_deadline()
{
    int depth = open_menu_at(CurrentInput().mouse);
    if (depth < 0 || ScrollArrowAt(OpenMenus()[size_t(depth)], CurrentInput().mouse) == 0)
        return kForever;
    return CurrentTicks() + kArrowScrollTicks;
}

void scroll_under_arrow(const Tracker& tracker)
{
    int depth = open_menu_at(CurrentInput().mouse);
    if (depth >= 0)
        scroll_menu(size_t(depth), ScrollArrowAt(OpenMenus()[size_t(depth)], CurrentInput().mouse), tracker);
}

void turn_wheel(const EventRecord& wheel, const Tracker& tracker)
{
    int depth = open_menu_at(wheel.where);
    if (depth >= 0)
        scroll_menu(size_t(depth), -int(SInt32(wheel.message)) * kWheelItems, tracker);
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

enum class MenuInput { Nothing, Moved, Released, Pressed, Key, Wheel, ArrowTick };

// Waits for what moves the menus on: the pointer, the button, the wheel, a key (while the
// button is up) or the next step of the arrow the pointer rests on.
MenuInput wait_menu_input(bool held, EventRecord* event)
{
    const Point last = CurrentInput().mouse;
    const UInt32 deadline = arrow_deadline();
    bool ready = WaitForInputUntil(deadline, [&] {
        if (!same_point(CurrentInput().mouse, last) || QueueHasPending(wheelEvt))
            return true;
        if (held)
            return !CurrentInput().buttonDown || QueueHasPending(mouseUp);
        return QueueHasPending(mouseDown) || QueueHasPending(keyDown) || QueueHasPending(autoKey);
    });
    if (!ready)
        return deadline != kForever && !QuitRequestPending() && CurrentTicks() >= deadline ? MenuInput::ArrowTick
                                                                                           : MenuInput::Nothing;
    if (QueueRemoveFirst(wheelEvt, event))
        return MenuInput::Wheel;
    event->where = CurrentInput().mouse;
    if (held)
        return QueueRemoveFirst(mouseUp, event) || !CurrentInput().buttonDown ? MenuInput::Released : MenuInput::Moved;
    if (QueueRemoveFirst(mouseDown, event))
        return MenuInput::Pressed;
    if (QueueHasPending(keyDown) || QueueHasPending(autoKey))
        return MenuInput::Key;
    return MenuInput::Moved;
}

// Follows the pointer while the button is held; where it was released.
Point track_held(Tracker& tracker)
{
    for (;;) {
        EventRecord event;
        MenuInput input = wait_menu_input(true, &event);
        switch (input) {
        case MenuInput::Wheel: turn_wheel(event, tracker); break;
        case MenuInput::ArrowTick: scroll_under_arrow(tracker); break;
        case MenuInput::Moved:
        case MenuInput::Released:
            if (!same_point(event.where, tracker.start))
                tracker.moved = true;
            follow(event.where, tracker);
            if (input == MenuInput::Released)
                return event.where;
            break;
        default: return CurrentInput().mouse;
        }
    }
}

// The menu the keys act on: the deepest one with a highlighted item, else the deepest.
size_t key_focus()
{
    const std::vector<OpenMenu>& open = OpenMenus();
    for (size_t depth = open.size(); depth-- > 0;)
        if (open[depth].hilited)
            return depth;
    return open.size() - 1;
}

// The next choosable item from item in direction (1 down, -1 up); item itself when none.
short next_choosable(const OpenMenu& open, short item, int direction)
{
    short count = CountMenuItems(open.menu);
    short from = item ? item : direction > 0 ? 0 : short(count + 1);
    for (short i = short(from + direction); i >= 1 && i <= count; i = short(i + direction))
        if (ItemChoosable(open.menu, i))
            return i;
    return item;
}

void highlight_shown(size_t depth, short item)
{
    ScrollItemIntoView(OpenMenus()[depth], item);
    highlight(depth, item);
}

bool starts_with(std::string_view text, std::string_view typed)
{
    if (text.size() < typed.size())
        return false;
    for (size_t i = 0; i < typed.size(); ++i)
        if (std::tolower(UInt8(text[i])) != UInt8(typed[i]))
            return false;
    return true;
}

// The first choosable item whose text starts with typed; typing one letter again and again
// steps through the items that start with it.
short typed_item(const OpenMenu& open, const std::string& typed)
{
    const std::vector<MenuItemRecord>& items = (**open.menu).items;
    short count = short(items.size());
    for (short i = 1; i <= count; ++i)
        if (ItemChoosable(open.menu, i) && starts_with(items[size_t(i) - 1].text, typed))
            return i;
    if (typed.size() < 2 || typed.find_first_not_of(typed[0]) != std::string::npos)
        return 0;
    for (short k = 1; k <= count; ++k) {
        short i = short((open.hilited + k - 1) % count + 1);
        if (ItemChoosable(open.menu, i) && starts_with(items[size_t(i) - 1].text, typed.substr(0, 1)))
            return i;
    }
    return 0;
}

void type_letter(Tracker& tracker, UInt8 c)
{
    UInt32 now = CurrentTicks();
    if (now - tracker.typedAt > kTypingPauseTicks)
        tracker.typed.clear();
    tracker.typed += char(std::tolower(c));
    tracker.typedAt = now;
    size_t depth = key_focus();
    if (short item = typed_item(OpenMenus()[depth], tracker.typed))
        highlight_shown(depth, item);
}

// Into the submenu of the highlighted item, at its first choosable item.
void enter_submenu(size_t depth)
{
    if (depth + 1 < OpenMenus().size())
        highlight_shown(depth + 1, next_choosable(OpenMenus()[depth + 1], 0, 1));
}

void step_bar(Tracker& tracker, int direction)
{
    int count = int(BarMenuList().size());
    int index = 0;
    while (index < count && BarMenuList()[size_t(index)] != OpenMenus().front().menu)
        ++index;
    index = (index + direction + count) % count;
    Rect title = TitleRectOf(size_t(index));
    if (!EmptyRect(&title))
        open_bar_menu(index);
    tracker.typed.clear();
    DesktopNoteChange();
}

enum class KeyOutcome { Handled, Chosen, Cancelled };

// A key while the menus are open: the arrows move the highlight (across the bar and into and
// out of submenus too), Return or Enter chooses, Escape cancels, a letter starts or goes on
// with a typed name.  A key with the command key cancels and is left for the program.
KeyOutcome press_key(Tracker& tracker, long* choice)
{
    EventRecord key;
    if (!QueueNext(keyDownMask | autoKeyMask, false, &key) || (key.modifiers & cmdKey))
        return KeyOutcome::Cancelled;
    QueueRemoveFirst(key.what, nullptr);
    std::vector<OpenMenu>& open = OpenMenus();
    if (open.empty())
        return KeyOutcome::Cancelled;
    size_t depth = key_focus();
    UInt8 c = UInt8(key.message & charCodeMask);
    switch (c) {
    case kEscapeCharCode: return KeyOutcome::Cancelled;
    case kUpArrowCharCode:
    case kDownArrowCharCode:
        highlight_shown(depth, next_choosable(open[depth], open[depth].hilited, c == kDownArrowCharCode ? 1 : -1));
        break;
    case kRightArrowCharCode:
        if (submenu_of(open[depth]))
            enter_submenu(depth);
        else if (tracker.barMode)
            step_bar(tracker, 1);
        break;
    case kLeftArrowCharCode:
        if (depth > 0)
            highlight(depth, 0);
        else if (tracker.barMode)
            step_bar(tracker, -1);
        break;
    case kReturnCharCode:
    case kEnterCharCode:
        if (submenu_of(open[depth])) {
            enter_submenu(depth);
        } else if (open[depth].hilited) {
            *choice = choice_of((**open[depth].menu).menuID, open[depth].hilited);
            return KeyOutcome::Chosen;
        }
        break;
    default:
        if (c >= kSpaceCharCode && c != kDeleteCharCode)
            type_letter(tracker, c);
        break;
    }
    return KeyOutcome::Handled;
}

bool on_open_title(Point pt)
{
    int title = TitleAt(pt);
    return title >= 0 && !OpenMenus().empty() && OpenMenus().front().menu == BarMenuList()[size_t(title)];
}

// A menu left open by a click: hovering highlights, the wheel and the arrows scroll, keys
// move and choose, the next click chooses or cancels.
long track_sticky(Tracker& tracker)
{
    for (;;) {
        EventRecord event;
        switch (wait_menu_input(false, &event)) {
        case MenuInput::Nothing:
        case MenuInput::Released: return 0;
        case MenuInput::Key: {
            long choice = 0;
            KeyOutcome outcome = press_key(tracker, &choice);
            if (outcome != KeyOutcome::Handled)
                return choice;
            break;
        }
        case MenuInput::Wheel: turn_wheel(event, tracker); break;
        case MenuInput::ArrowTick: scroll_under_arrow(tracker); break;
        case MenuInput::Moved: follow(CurrentInput().mouse, tracker); break;
        case MenuInput::Pressed: {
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
            bool onArrow = open_menu_at(released) >= 0 &&
                           ScrollArrowAt(OpenMenus()[size_t(open_menu_at(released))], released) != 0;
            if (onArrow)
                break;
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
    Tracker tracker{true, startPt, false, {}};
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
    OpenMenus().assign(1, PlacedMenu(menu, frame));
    Tracker tracker{false, CurrentInput().mouse, false, {}};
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
