// Help page layout: colours, text flow round side pictures and the pictures' drawing.  No
// globals of its own.
#include "Help/HELP_LAYOUT.h"

#include "Help/HELP_PAGE.h"
#include "MacSrc/APPUTILS.h"
#include "Toolbox/Dialogs.h"
#include "Toolbox/Events.h"
#include "Toolbox/Pictures.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_CURSORS.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/IMAGEX.h"

#include <algorithm>
#include <vector>

namespace {

// Fits a help page's text round its pictures by inserting characters, then draws the pictures
// where the text left room. flow_help_text walks the text once; IsInPicture tells it which side
// picture a character touches, and the step functions push that character's word past or below the
// picture. Each insertion moves later offsets, so the slots in gHyperPicts are shifted along with
// the text. DrawHelpPictures reads those slots afterwards and follows the scroll position, while
// CustomizeStyle separately swaps the default text colours for the user's.
constexpr int kHelpTextStyles = 8;
constexpr int kLinkStyle = 1;
constexpr short kPictureMargin = 6;  // a side picture keeps text this far to its sides and below
constexpr UInt8 kReturn = 13;
constexpr UInt32 kBusyAfterTicks = 600;
constexpr UInt32 kBusyFrameTicks = 45;
constexpr long kBusyCheckEvery = 256;  // characters between looks at the clock

bool same_color(const RGBColor& a, const RGBColor& b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

const UInt8* text_of(TEHandle te)
{
    return reinterpret_cast<const UInt8*>(*(**te).hText);
}

bool is_side_picture(const HyperPict& slot)
{
    return slot.start != -1 && (slot.kind == kLeftPicture || slot.kind == kRightPicture);
}

// A side picture's rectangle with the margin the text keeps from it (none above).
Rect widened(const Rect& r)
{
    return Rect{r.top, short(r.left - kPictureMargin), short(r.bottom + kPictureMargin),
                short(r.right + kPictureMargin)};
}

bool holds(const Rect& r, short h, short v)
{
    // The bottom and right edges lie outside, so text may begin exactly on them.
    return r.top <= v && v < r.bottom && r.left <= h && h < r.right;
}

bool is_break_character(UInt8 c)
{
    switch (c) {
    case ' ':
    case '.':
    case ',':
    case ';':
    case ':':
    case '-':
    case '?':
    case '*':
    case '%': return true;
    default: return c < 32;
    }
}

long line_start(TEHandle te, short line)
{
    return (**te).lineStarts[size_t(line)];
}

long line_end(TEHandle te, short line)
{
    // The end is the start of the next line, one past this line's last character; TextEdit keeps
    // an extra entry after the last line for this.
    return (**te).lineStarts[size_t(line) + 1];
}

long text_length(TEHandle te)
{
    return (**te).teLength;
}

// Moves the start (and end) of every slot but `except` that starts at `from` or later.
void shift_slots(long from, long by, int except)
{
    for (int i = 0; i < gNumHyperPicts; ++i) {
        HyperPict& slot = gHyperPicts[i];
        // A slot starting exactly at `from` moves too, because the new characters go in front of
        // it.
        if (i == except || slot.start == -1 || slot.start < from)
            continue;
        slot.start = std::int16_t(slot.start + by);
        slot.end = std::int16_t(slot.end + by);
    }
}

// Inserts `count` fillers (as many as fit) in the style at the offset; the number inserted.
long insert_fillers(TEHandle te, long offset, long count, const Help_spacers& spacers)
{
    // TextEdit caps the text's length, so fewer fillers than asked may go in. Callers must advance
    // their offsets by the returned number, not by the requested one.
    long room = kTEMaxLength - text_length(te);
    count = std::min(count, room);
    if (!spacers.has_filler || count <= 0)
        return 0;
    std::vector<UInt8> fillers(size_t(count), spacers.filler);
    TESetSelect(offset, offset, te);
    TEInsert(fillers.data(), count, te);
    return count;
}

int next_side_picture(int after)
{
    for (int i = after + 1; i < gNumHyperPicts; ++i)
        if (is_side_picture(gHyperPicts[i]))
            return i;
    return -1;
}

int first_left_picture()
{
    for (int i = 0; i < gNumHyperPicts; ++i)
        if (gHyperPicts[i].start != -1 && gHyperPicts[i].kind == kLeftPicture)
            return i;
    return -1;
}

// A paragraph that begins above its side picture moves down by whole lines to its top.
long lower_to_picture(TEHandle te, long offset, const HyperPict& picture, const Help_spacers& spacers)
{
    short height = (**te).lineHeights[size_t(LineImOn(short(offset), te))];
    // TEGetPoint gives the bottom of the character's line, so the line height is taken off to get
    // its top. The height test below also guards the division.
    long top = TEGetPoint(short(offset), te).v - height;
    if (height <= 0 || top >= picture.rect.top - 1)
        return 0;
    // Rounded down to whole lines: with the line's top at 36, the picture's top at 100 and a
    // height of 12, 64 / 12 gives 5 lines, leaving the text 4 pixels above the picture's top.
    long wanted = (picture.rect.top - top) / height;
    long inserted = insert_fillers(te, std::max(0L, offset - 1), wanted, spacers);
    // No slot is excepted, so the picture's own start follows its paragraph.
    shift_slots(offset, inserted, -1);
    return inserted;
}

// A character that runs into a left picture moves right past it with its word.
long step_past_left_picture(TEHandle te, long c, int picture, const Help_spacers& spacers)
{
    Rect r = widened(gHyperPicts[picture].rect);
    short found = FindBreakReverse(short(c), te);
    long b = found == -1 ? c : found;
    long inserted = 0;
    // The word begins a line that was merely wrapped. A filler in front fixes the break there;
    // otherwise the spacers could flow back to the end of the line above.
    if (b > 0 && LineImOn(short(b - 1), te) < LineImOn(short(b), te) && text_of(te)[b - 1] != kReturn)
        inserted += insert_fillers(te, b, 1, spacers);
    short x = TEGetPoint(short(b + inserted), te).h;
    // One spacer more than fits, to end beyond the picture: with the right edge at 120, x at 20
    // and an advance of 8, 100 / 8 + 1 gives 13 spacers, reaching 124. The advance must not be
    // zero.
    long n = (r.right - x) / spacers.advance + 1;
    // A negative count means the insertion point already lies well right of the picture. The word
    // then gets a new line, and the spacers are counted from the text's left edge.
    if (n < 0) {
        inserted += insert_fillers(te, b + inserted, 1, spacers);
        n = (r.right - (**te).destRect.left) / spacers.advance + 1;
    }
    inserted += insert_spacers(te, short(b + inserted), n, spacers);
    shift_slots(c, inserted, picture);
    return inserted;
}

// A character that runs into a right picture moves to the next line with its word.  The line
// breaks after the blank before the word, which then stays at the end of the line above.
long step_below_right_picture(TEHandle te, long c, int picture, const Help_spacers& spacers)
{
    short found = FindBreakReverse(short(c), te);
    long b = found == -1 ? c : found;
    // In "the stone" with c at the 'o', the break found is the blank at 3, so the filler goes in
    // at 4 and "stone" moves down whole. Other break characters are not stepped over and move with
    // the word.
    if (found != -1 && text_of(te)[b] == ' ')
        ++b;
    long inserted = insert_fillers(te, b, 1, spacers);
    shift_slots(c, inserted, picture);
    return inserted;
}

void show_busy(long offset, UInt32 started, UInt32* frame)
{
    if (offset % kBusyCheckEvery != 0)
        return;
    UInt32 elapsed = TickCount() - started;
    // The pointer steps at most once in each 45-tick period: *frame holds the last period shown,
    // so 675 to 719 elapsed ticks all count as period 15.
    if (elapsed <= kBusyAfterTicks || elapsed / kBusyFrameTicks == *frame)
        return;
    *frame = elapsed / kBusyFrameTicks;
    change_pointerX(win::sky, pointer::clock_step);
}

// Fillers at the end until the last line reaches the lowest side picture's bottom, so that the
// page scrolls down to it.  Stops when the text is full.
void pad_to_lowest_picture(TEHandle te, const Help_spacers& spacers)
{
    short bottom = 0;
    for (int i = 0; i < gNumHyperPicts; ++i)
        if (is_side_picture(gHyperPicts[i]))
            bottom = std::max(bottom, gHyperPicts[i].rect.bottom);
    while (text_length(te) > 0) {
        short last = TEGetPoint(short(text_length(te) - 1), te).v;
        // Each pass adds one filler and measures again. A return of 0, from a full text or no
        // filler, must end the loop, as the last line would never get lower.
        if (last >= bottom || insert_fillers(te, text_length(te), 1, spacers) == 0)
            break;
    }
}

}  // namespace

// Finds the row of gDefaultTextColors that each run matches and gives the run the colour of the
// same row in gReplaceTextColors. Font, size and face stay as they were, and a run matching no row
// is left alone.
void CustomizeStyle(StScrpHandle scrap)
{
    if (!scrap || !gDefaultTextColors || !gReplaceTextColors)
        return;
    const short defaults = std::min<short>(kHelpTextStyles, StyleScrapRunCount(gDefaultTextColors));
    const short runs = StyleScrapRunCount(scrap);
    for (short r = 0; r < runs; ++r) {
        ScrpSTElement run{};
        if (!GetStyleScrapRun(scrap, r, &run))
            continue;
        for (short j = 0; j < defaults; ++j) {
            ScrpSTElement entry{};
            if (!GetStyleScrapRun(gDefaultTextColors, j, &entry))
                continue;
            // An underlined run matches row 1 whatever its font, size or colour. Rows are tried in
            // order and the first match wins, so row 0 still takes such a run when all three
            // agree.
            bool matches = (j == kLinkStyle && (run.scrpFace & underline)) ||
                           (entry.scrpFont == run.scrpFont && entry.scrpSize == run.scrpSize &&
                            same_color(entry.scrpColor, run.scrpColor));
            if (!matches)
                continue;
            ScrpSTElement user{};
            if (GetStyleScrapRun(gReplaceTextColors, j, &user)) {
                run.scrpColor = user.scrpColor;
                SetStyleScrapRun(scrap, r, run);
            }
            break;
        }
    }
}

short LineImOn(short offset, TEHandle te)
{
    const TERec& record = **te;
    for (short line = 1; line < record.nLines; ++line)
        if (record.lineStarts[size_t(line)] > offset)
            return short(line - 1);
    return short(record.nLines - 1);
}

short IsInPicture(short offset, TEHandle te)
{
    // Blanks and control characters never count as touching a picture, so they cause no
    // insertions.
    if (offset < 0 || offset >= text_length(te) || text_of(te)[offset] <= ' ')
        return -1;
    Point at = TEGetPoint(offset, te);
    short line = LineImOn(offset, te);
    const TERec& record = **te;
    short line_top = short(record.destRect.top + record.lineTops[size_t(line)]);
    // The character is tested at two heights, its line's bottom and near its top. This catches a
    // picture that begins partway down the line as well as one that ends there.
    short upper = line == 0 ? short(at.v - record.lineHeights[0]) : short(line_top + 2);
    for (int i = 0; i < gNumHyperPicts; ++i) {
        if (!is_side_picture(gHyperPicts[i]))
            continue;
        Rect r = widened(gHyperPicts[i].rect);
        if (holds(r, at.h, at.v) || holds(r, at.h, upper))
            return short(i);
    }
    return -1;
}

short FindBreakReverse(short offset, TEHandle te)
{
    if (offset < 0 || offset >= text_length(te))
        return -1;
    const UInt8* text = text_of(te);
    // A break character yields the offset before it without a search, which is -1 at the start of
    // the text.
    if (is_break_character(text[offset]))
        return short(offset - 1);
    // The search stops at the start of the line, so a word that fills the line from its left edge
    // gives -1, and callers then use the character itself.
    long first = line_start(te, LineImOn(offset, te));
    for (long i = offset - 1; i >= first; --i)
        if (is_break_character(text[i]))
            return short(i);
    return -1;
}

short FindSpaceForward(short offset, TEHandle te)
{
    if (offset < 0 || offset >= text_length(te))
        return -1;
    // The search covers the offset itself and the rest of its line; -1 means no blank there.
    long last = line_end(te, LineImOn(offset, te));
    for (long i = offset; i < last; ++i)
        if (text_of(te)[i] == ' ')
            return short(i);
    return -1;
}

short FindSpaceReverse(short offset, TEHandle te)
{
    if (offset < 0 || offset >= text_length(te))
        return -1;
    long first = line_start(te, LineImOn(offset, te));
    for (long i = offset; i >= first; --i)
        if (text_of(te)[i] == ' ')
            return short(i);
    return -1;
}

long insert_spacers(TEHandle te, short offset, long count, const Help_spacers& spacers)
{
    // spacers.count bounds the read from the spacer buffer, and the text's maximum length bounds
    // the insertion, so fewer than asked may go in.
    count = std::min({count, spacers.count, long(kTEMaxLength) - text_length(te)});
    if (count <= 0)
        return 0;
    TESetSelect(offset, offset, te);
    // The spacers carry their own style, not that of the text at the offset, so that their width
    // fits the advance the count was worked out from.
    TEStyleInsert(spacers.spacers, count, spacers.spacer_style, te);
    return count;
}

void flow_help_text(TEHandle te, const Help_spacers& spacers, UInt32 started)
{
    int pending = first_left_picture();
    UInt32 frame = 0;
    // The length is read anew on each pass because insertions make the text grow.
    for (long o = 0; o < text_length(te);) {
        long c = o;
        show_busy(o, started, &frame);
        // One pending picture is watched at a time, in slot order, beginning with the first left
        // one. A later slot gets its turn once this start has been reached.
        if (pending != -1 && o == gHyperPicts[pending].start) {
            c = o + lower_to_picture(te, o, gHyperPicts[pending], spacers);
            pending = next_side_picture(pending);
        }
        short picture = IsInPicture(short(c), te);
        if (picture != -1) {
            c += gHyperPicts[picture].kind == kLeftPicture ? step_past_left_picture(te, c, picture, spacers)
                                                           : step_below_right_picture(te, c, picture, spacers);
        }
        // Goes on after the character just placed, so characters inserted before it are not
        // visited. The offset grows by at least 1 even when nothing could be inserted, which
        // guarantees an end.
        o = c + 1;
    }
    pad_to_lowest_picture(te, spacers);
}

void DrawHelpPictures()
{
    if (!HelpTEHandle || !win_open(win::help))
        return;
    Rect area = help_text_rect(win::help);
    set_window_cliprectX(win::help, area.left, area.top, area.right - area.left, area.bottom - area.top);
    // Side rectangles are kept in unscrolled positions. If the point at offset 1 was at
    // gHelpNormal 30 and is now at -170, the shift is -200, and a picture with top 250 is drawn at
    // 50.
    const short scrolled = short(TEGetPoint(1, HelpTEHandle).v - gHelpNormal);
    for (const HyperPict& slot : gHyperPicts) {
        if (slot.start == -1 || !slot.picture)
            continue;
        Rect r{};
        if (slot.kind == kInlinePicture) {
            Point at = TEGetPoint(slot.start, HelpTEHandle);
            // An inline picture stands on its character's line: at v 100 and h 40, one 30 high and
            // 50 wide covers 70 to 100 down and 40 to 90 across. The text has scrolled already, so
            // no shift is added.
            r = Rect{short(at.v - slot.picture->height), at.h, at.v, short(at.h + slot.picture->width)};
        } else {
            r = slot.rect;
            OffsetRect(&r, 0, scrolled);
        }
        slot.picture->last_left = r.left;
        slot.picture->last_top = r.top;
        DrawPicture(slot.picture->picture, &r);
    }
    unset_window_cliprectX(win::help);
}

void init_custom_itemsX()
{
    free_help_pictures();
}
