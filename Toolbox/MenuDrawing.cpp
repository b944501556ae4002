// Menu geometry and drawing: where titles, menus and items lie (metrics in MenuLayout.h),
// the menu bar's titles drawn through the desktop's bar hook and the open menus
// (gOpenMenus) drawn through its overlay hook (gHooksInstalled, gPreviousOverlay).
#include "ManagerLook.h"
#include "MenuLayout.h"

#include "Desktop.h"
#include "ResourceLayouts.h"

#include <algorithm>
#include <cctype>

namespace {

// Rectangles are worked out afresh from the menu records and these metrics whenever something is
// drawn or hit-tested, so both agree on where things lie. A menu's full frame comes from
// MenuFrame; PlacedMenu fits it to the desktop and turns what doesn't fit into a scroll range.
// From then on the frame and scroll offset of the OpenMenu decide which items show and where the
// scroll arrows stand. The desktop calls draw_bar and draw_overlay once EnsureMenuHooks has
// installed them, and the overlay paints whatever gOpenMenus holds at that moment. Item numbers
// start at 1, with 0 meaning none.
constexpr short kTitleFirstLeft = 8;
constexpr short kTitlePadding = 10;
constexpr short kItemHeight = 20;
constexpr short kSeparatorHeight = 8;
constexpr short kPadding = 3;
constexpr short kMarkColumn = 20;
constexpr short kTextGap = 12;
constexpr short kRightPadding = 10;
constexpr short kArrowWidth = 8;
constexpr short kMinimumWidth = 100;
constexpr short kShadowWidth = 2;
constexpr short kScrollArrowHeight = 16;

std::vector<OpenMenu> gOpenMenus;
bool gHooksInstalled = false;
DesktopOverlayProc gPreviousOverlay = nullptr;

bool is_separator(const MenuItemRecord& item)
{
    return item.text == "-";
}

short item_height(const MenuItemRecord& item)
{
    return is_separator(item) ? kSeparatorHeight : kItemHeight;
}

std::string key_label(UInt8 key)
{
    return std::string("Ctrl+") + char(std::toupper(key));
}

// Measures in the menu font on the desktop port.
short text_width(std::string_view text, Style face)
{
    // Without a desktop port there is nothing to measure with, and the width is 0. The session
    // puts the port's font settings back, so measuring in the middle of drawing doesn't disturb
    // the text being drawn.
    CGrafPtr desktop = GetDesktopPort();
    if (!desktop || text.empty())
        return 0;
    look::DrawingSession session(desktop);
    TextFont(look::kFont);
    TextSize(look::kSize);
    TextFace(face);
    // TextWidth takes a short count, hence the cap at 32767.
    return TextWidth(text.data(), 0, short(std::min<size_t>(text.size(), 32767)));
}

void use_menu_font(Style face)
{
    TextFont(look::kFont);
    TextSize(look::kSize);
    TextFace(face);
}

void draw_check(short left, short midV, UInt32 ink)
{
    look::Fore(ink);
    PenSize(2, 2);
    MoveTo(left, short(midV));
    LineTo(short(left + 3), short(midV + 3));
    LineTo(short(left + 9), short(midV - 4));
    PenSize(1, 1);
}

void draw_arrow(short right, short midV, UInt32 ink)
{
    look::Fore(ink);
    // Four columns, 8, 6, 4 and 2 pixels high from left to right, form a triangle pointing right.
    for (short i = 0; i < 4; ++i) {
        MoveTo(short(right - kArrowWidth + i), short(midV - 4 + i));
        LineTo(short(right - kArrowWidth + i), short(midV + 3 - i));
    }
}

// number must be from 1 to the item count. Expects a session on the desktop port, with the clip
// already set to the menu's item area.
void draw_item(const OpenMenu& open, short number)
{
    const MenuInfo& menu = **open.menu;
    const MenuItemRecord& item = menu.items[size_t(number) - 1];
    Rect r = ItemRect(open, number);
    if (is_separator(item)) {
        short v = short((r.top + r.bottom) / 2);
        Rect line{v, short(r.left + 6), short(v + 1), short(r.right - 6)};
        look::Paint(line, look::kBorder);
        return;
    }
    bool choosable = ItemChoosable(open.menu, number);
    // A disabled item isn't lit even when it is the hilited one.
    bool lit = choosable && open.hilited == number;
    if (lit)
        look::Paint(r, look::kSelection);
    UInt32 ink = lit ? look::kInkOnDark : choosable ? look::kInk : look::kInkDisabled;
    short midV = short((r.top + r.bottom) / 2);
    use_menu_font(normal);
    if (item.mark == kCheckMark) {
        draw_check(short(r.left + 6), midV, ink);
    } else if (item.mark) {
        std::string mark(1, char(item.mark));
        look::TextInBox(mark, Rect{r.top, r.left, r.bottom, short(r.left + kMarkColumn)}, look::Align::Centre, ink);
    }
    // The item's rectangle starts 1 pixel inside the frame, so taking 1 off puts the text
    // kMarkColumn pixels from the frame's edge, as MenuFrame reckons it.
    Rect textBox{r.top, short(r.left + kMarkColumn - 1), r.bottom, short(r.right - kRightPadding)};
    if (item.key) {
        look::TextInBox(key_label(item.key), textBox, look::Align::Right, ink);
        // The name gives up the key label's width plus 6 pixels, so a long name is cut with an
        // ellipsis before it reaches the label.
        textBox.right = short(textBox.right - text_width(key_label(item.key), normal) - kTextGap / 2);
    } else if (item.submenuID) {
        draw_arrow(short(r.right - kRightPadding + 4), midV, ink);
    }
    // The item's own style applies to its name; the mark and key label above were drawn plain.
    use_menu_font(item.style);
    look::TextInBox(item.text, textBox, look::Align::Left, ink);
}

short scroll_limit(const OpenMenu& open)
{
    // The largest scroll offset: a menu 500 high in a frame of 300 can scroll by 200, and one that
    // fits by 0.
    return short(std::max(0, open.height - (open.frame.bottom - open.frame.top)));
}

// The strip for direction -1 (top) or 1 (bottom). It is empty when there is nothing further that
// way, which both drawing and hit-testing take as no arrow.
Rect arrow_strip(const OpenMenu& open, int direction)
{
    const Rect& f = open.frame;
    bool shown = direction < 0 ? open.scroll > 0 : open.scroll < scroll_limit(open);
    if (!shown)
        return Rect{0, 0, 0, 0};
    return direction < 0
               ? Rect{short(f.top + 1), short(f.left + 1), short(f.top + 1 + kScrollArrowHeight), short(f.right - 1)}
               : Rect{short(f.bottom - 1 - kScrollArrowHeight), short(f.left + 1), short(f.bottom - 1),
                      short(f.right - 1)};
}

// Inside the border, less the scroll arrows' strips: where the items show.
Rect item_area(const OpenMenu& open)
{
    Rect area = open.frame;
    InsetRect(&area, 1, 1);
    if (open.scroll > 0)
        area.top = short(area.top + kScrollArrowHeight);
    if (open.scroll < scroll_limit(open))
        area.bottom = short(area.bottom - kScrollArrowHeight);
    return area;
}

void draw_scroll_arrow(const Rect& strip, int direction)
{
    if (EmptyRect(&strip))
        return;
    look::Paint(strip, look::kMenuSurface);
    look::Fore(look::kInk);
    short midH = short((strip.left + strip.right) / 2);
    // The tip lies 3 pixels from the middle towards the direction, and each further row steps back
    // and widens by a pixel on both sides.
    short tip = short((strip.top + strip.bottom) / 2 + (direction < 0 ? -3 : 3));
    for (short i = 0; i < 4; ++i) {
        short v = short(tip - direction * i);
        MoveTo(short(midH - i), v);
        LineTo(short(midH + i), v);
    }
}

void draw_open_menu(const OpenMenu& open)
{
    Rect shadow = open.frame;
    OffsetRect(&shadow, kShadowWidth, kShadowWidth);
    look::Paint(shadow, look::kShadow);
    look::Paint(open.frame, look::kMenuSurface);
    look::Frame(open.frame, look::kBorder);
    Rect area = item_area(open);
    // Partly scrolled items would otherwise paint over the border and the arrow strips.
    ClipRect(&area);
    for (short number = 1; size_t(number) <= (**open.menu).items.size(); ++number) {
        Rect r = ItemRect(open, number);
        // Items run downwards, so once one starts below the area the rest do too.
        if (r.top >= area.bottom)
            break;
        if (r.bottom > area.top)
            draw_item(open, number);
    }
    // The arrow strips lie outside the item area, and the next open menu's shadow and frame lie
    // elsewhere again, so the clip is widened before going on.
    Rect all{0, 0, DesktopHeight(), DesktopWidth()};
    ClipRect(&all);
    draw_scroll_arrow(arrow_strip(open, -1), -1);
    draw_scroll_arrow(arrow_strip(open, 1), 1);
}

void draw_bar(CGrafPtr desktop, const Rect*)
{
    look::DrawingSession session(desktop);
    use_menu_font(normal);
    const std::vector<MenuHandle>& bar = BarMenuList();
    for (size_t i = 0; i < bar.size(); ++i) {
        // An empty rectangle means this title no longer fits; TitleRectOf gives the same for those
        // after it, so drawing stops.
        Rect title = TitleRectOf(i);
        if (EmptyRect(&title))
            break;
        const MenuInfo& menu = **bar[i];
        bool lit = menu.menuID == HilitedTitle();
        if (lit)
            look::Paint(title, look::kSelection);
        UInt32 ink = lit ? look::kInkOnDark : menu.enabled ? look::kInk : look::kInkDisabled;
        look::TextInBox(menu.title, title, look::Align::Centre, ink);
    }
}

void draw_overlay(CGrafPtr desktop)
{
    // The earlier overlay is drawn first, so open menus lie above it.
    if (gPreviousOverlay)
        gPreviousOverlay(desktop);
    if (gOpenMenus.empty())
        return;
    look::DrawingSession session(desktop);
    Rect all{0, 0, DesktopHeight(), DesktopWidth()};
    ClipRect(&all);
    // Drawn in list order, so a later menu covers an earlier one where they overlap.
    for (const OpenMenu& open : gOpenMenus)
        draw_open_menu(open);
}

}  // namespace

// Does nothing until the desktop port exists, so it can be called repeatedly. The flag matters: a
// second installation could record draw_overlay as its own predecessor, and it would then call
// itself without end.
void EnsureMenuHooks()
{
    if (gHooksInstalled || !GetDesktopPort())
        return;
    SetMenuBarDrawHook(draw_bar);
    gPreviousOverlay = SetDesktopOverlayHook(draw_overlay);
    gHooksInstalled = true;
}

// Resets only the state kept here and leaves the desktop's hooks alone; the next EnsureMenuHooks
// installs them again.
void ForgetMenuHooks()
{
    gHooksInstalled = false;
    gPreviousOverlay = nullptr;
}

// The list itself, not a copy: changes to it show at the next overlay drawing. Adding or removing
// menus can invalidate references to its elements.
std::vector<OpenMenu>& OpenMenus()
{
    return gOpenMenus;
}

Rect TitleRectOf(size_t barIndex)
{
    const std::vector<MenuHandle>& bar = BarMenuList();
    short height = GetMBarHeight();
    if (barIndex >= bar.size() || height == 0)
        return Rect{0, 0, 0, 0};
    int left = kTitleFirstLeft;
    // Needs no end test, since barIndex was checked against the size above. A title 30 wide takes
    // 50 with its padding, so the first spans 8 to 58 and the second starts at 58.
    for (size_t i = 0;; ++i) {
        int width = text_width((**bar[i]).title, normal) + 2 * kTitlePadding;
        if (left + width > DesktopWidth())
            return Rect{0, 0, 0, 0};
        // One pixel short of the bar's height, which leaves its bottom line uncovered when a title
        // is lit.
        if (i == barIndex)
            return Rect{0, short(left), short(height - 1), short(left + width)};
        left += width;
    }
}

int TitleAt(Point pt)
{
    if (pt.v < 0 || pt.v >= GetMBarHeight())
        return -1;
    for (size_t i = 0; i < BarMenuList().size(); ++i) {
        Rect title = TitleRectOf(i);
        if (EmptyRect(&title))
            break;
        if (pt.h >= title.left && pt.h < title.right)
            return int(i);
    }
    return -1;
}

// The whole menu at topLeft, even where it runs off the desktop; PlacedMenu fits it in. Two items
// and a separator give 8 + 20 + 20 + 8 = 56 high.
Rect MenuFrame(MenuHandle menu, Point topLeft)
{
    int width = kMinimumWidth;
    int height = 2 + 2 * kPadding;
    for (const MenuItemRecord& item : (**menu).items) {
        height += item_height(item);
        if (is_separator(item))
            continue;
        int extra = item.key         ? kTextGap + text_width(key_label(item.key), normal)
                    : item.submenuID ? kTextGap + kArrowWidth
                                     : 0;
        // A plain name 60 wide needs 2 + 20 + 60 + 10 + 12 = 104; with a key label 40 wide it
        // needs 52 more.
        width = std::max(width, 2 + kMarkColumn + text_width(item.text, item.style) + extra + kRightPadding + kTextGap);
    }
    return Rect{topLeft.v, topLeft.h, short(topLeft.v + height), short(topLeft.h + width)};
}

// Measured from the unscrolled frame's top, border and padding included: item 1 is at 4, and item
// 3 after an item and a separator is at 4 + 20 + 8 = 32.
short ItemTop(MenuHandle menu, short item)
{
    int top = 1 + kPadding;
    const std::vector<MenuItemRecord>& items = (**menu).items;
    for (size_t i = 0; i + 1 < size_t(item) && i < items.size(); ++i)
        top += item_height(items[i]);
    return short(top);
}

// In desktop coordinates, after scrolling; it may lie partly or wholly outside the frame. item
// must exist, since its record is read for the height.
Rect ItemRect(const OpenMenu& open, short item)
{
    short top = short(open.frame.top + ItemTop(open.menu, item) - open.scroll);
    short height = item_height((**open.menu).items[size_t(item) - 1]);
    return Rect{top, short(open.frame.left + 1), short(top + height), short(open.frame.right - 1)};
}

short ItemAt(const OpenMenu& open, Point pt)
{
    Rect area = item_area(open);
    // Keeps a press on a scroll arrow or the border from reaching an item scrolled beneath it.
    // Separators and disabled items are still reported; ItemChoosable sorts them out.
    if (!PtInRect(pt, &area))
        return 0;
    for (short number = 1; size_t(number) <= (**open.menu).items.size(); ++number) {
        Rect r = ItemRect(open, number);
        if (pt.v >= r.top && pt.v < r.bottom)
            return number;
    }
    return 0;
}

bool ItemChoosable(MenuHandle menu, short item)
{
    // The menu is checked to be live before the handle is followed.
    if (!IsLiveMenu(menu) || item < 1 || size_t(item) > (**menu).items.size())
        return false;
    const MenuItemRecord& record = (**menu).items[size_t(item) - 1];
    return (**menu).enabled && record.enabled && !is_separator(record);
}

OpenMenu PlacedMenu(MenuHandle menu, Rect whole)
{
    short dh = 0;
    if (whole.right + kShadowWidth > DesktopWidth())
        dh = short(DesktopWidth() - kShadowWidth - whole.right);
    // Tested second, so a menu wider than the desktop shows its left edge and runs off at the
    // right.
    if (whole.left + dh < 0)
        dh = short(-whole.left);
    OffsetRect(&whole, dh, 0);
    const int roomTop = GetMBarHeight(), roomBottom = DesktopHeight() - kShadowWidth;
    const int height = whole.bottom - whole.top;
    const int shown = std::max(0, std::min(height, roomBottom - roomTop));
    // On a desktop 480 high with a bar of 20 the room is 20 to 478, so a menu 300 high asked for
    // at 300 moves up to 178. The inner max keeps clamp's bounds in order when there is no room.
    const int top = std::clamp<int>(whole.top, roomTop, std::max(roomTop, roomBottom - shown));
    OpenMenu open{menu, Rect{short(top), whole.left, short(top + shown), whole.right}, 0, 0, short(height)};
    // A menu too tall for the room starts scrolled so that its items stay where they were asked
    // for: 600 high at -80 shows 458 from 20 and starts at scroll 100.
    open.scroll = short(std::clamp(top - whole.top, 0, height - shown));
    return open;
}

int ScrollArrowAt(const OpenMenu& open, Point pt)
{
    for (int direction : {-1, 1}) {
        Rect strip = arrow_strip(open, direction);
        if (PtInRect(pt, &strip))
            return direction;
    }
    return 0;
}

bool ScrollMenuBy(OpenMenu& open, int items)
{
    // A step is one full item height even across separators. The result tells whether the offset
    // changed, so it is false at either end.
    short scroll = short(std::clamp(open.scroll + items * kItemHeight, 0, int(scroll_limit(open))));
    bool moved = scroll != open.scroll;
    open.scroll = scroll;
    return moved;
}

void ScrollItemIntoView(OpenMenu& open, short item)
{
    if (item < 1 || size_t(item) > (**open.menu).items.size())
        return;
    // Where the item lies from the whole frame's top, and the frame's height less the
    // bottom arrow: the top arrow stands over the first item's place once scrolled at all.
    const int top = ItemTop(open.menu, item);
    const int bottom = top + item_height((**open.menu).items[size_t(item) - 1]);
    const int frameHeight = open.frame.bottom - open.frame.top;
    int scroll = open.scroll;
    // An item hidden above is brought to just under the top arrow. One hidden below is brought to
    // just above the bottom arrow: in a frame 300 high, a bottom of 400 gives scroll 400 - 283 =
    // 117.
    if (top - scroll < 1 + (scroll > 0 ? kScrollArrowHeight : 0))
        scroll = top - 1 - kScrollArrowHeight;
    else if (bottom - scroll > frameHeight - 1 - kScrollArrowHeight)
        scroll = bottom - (frameHeight - 1 - kScrollArrowHeight);
    // An offset this small would hide no more than the padding yet bring up the top arrow over the
    // first item, so it snaps to 0. This also catches the negative result for item 1, 4 - 17 =
    // -13.
    if (scroll <= kPadding)
        scroll = 0;
    open.scroll = short(std::clamp(scroll, 0, int(scroll_limit(open))));
}
