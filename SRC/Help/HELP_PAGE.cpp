// Help files and page loading.  Owns the pages' text records, the help window's scroll bar, the
// link tables, the picture slots and the page's title.
#include "Help/HELP_PAGE.h"

#include "Catalogues/STATE.h"
#include "Help/HELP.h"
#include "Help/HELP_EDIT.h"
#include "Help/HELP_LAYOUT.h"
#include "Help/HELP_WINDOWS.h"
#include "MacSrc/MYUTILS.h"
#include "MacSrc/MYUTILS_WRAPPERS.h"
#include "MacSrc/STUBS_ITEMS.h"
#include "Toolbox/BigEndian.h"
#include "Toolbox/Debug.h"
#include "Toolbox/Dialogs.h"
#include "Toolbox/Events.h"
#include "Toolbox/Memory.h"
#include "Toolbox/Resources.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/ERRORX.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_CURSORS.h"
#include "WindowSystem/GUICOREX_MAIN.h"
#include "WindowSystem/IMAGEX.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

// Loads a help page from a resource file into a styled text record and makes its pictures and
// links ready for drawing and clicks. display_help_text runs the steps: it empties the old page,
// inserts the text in the user's colours, turns picture codes into slots, lets the text flow round
// the pictures and ties the link records to the underlined runs. Their order matters because
// inserting and deleting shift the text offsets, so links are bound last. The pop-up takes the
// same path without pictures or scroll bar. Text records and scroll bar are reused from page to
// page, while link tables and pictures are freed at each load.
HyperPict gHyperPicts[kHyperPictCount];
// Slots are filled from 0 without gaps, so loops over the page's pictures stop at this count.
std::int16_t gNumHyperPicts = 0;
// A run of link records in their stored byte form, read and written through get_hyperlink and
// set_hyperlink; null when the page has no links.
Handle gHyper = nullptr;
Handle gPopupHyper = nullptr;
TEHandle HelpTEHandle = nullptr;
TEHandle HelpTEPopupHandle = nullptr;
ControlHandle HelpScrollHandle = nullptr;
// The height of the page's first line, which is the unit the scroll bar counts in.
std::int16_t HelpLineHeight = 0;
// Where the page's text stood before pictures were placed, taken at character 1.
std::int16_t gHelpNormal = 0;
char gThisHelpName[256] = "";

namespace {

constexpr ResType kTextType = FourCC("TEXT");
constexpr ResType kStyleType = FourCC("styl");
constexpr ResType kLinkType = FourCC("HypL");
constexpr short kSpacerText = 5000;
constexpr short kSpacerStyle = 5000;
constexpr short kFillerText = 5001;
constexpr short kTextInset = 2;
// A stand-by maximum for a newly made scroll bar; fit_scroll_bar replaces it once the page's
// length is known.
constexpr short kFirstMaximum = 10;
constexpr int kVolumePrefix = 8;
constexpr char kTooManyPictures[] = "Too many hyperpicts";
constexpr UInt8 kReturn = 13;
// Stops the search for a spacer size in make_inline_room when the font's line never gets as high
// as the picture.
constexpr short kMaxSpacerSize = 8192;

// The stored link record, field by field: offset and width of each.
struct Link_field {
    int offset;
    std::int16_t HyperLinkRec::*field;
};
// Decoding and encoding both walk this table, so the two directions cannot drift apart.
constexpr Link_field kLinkFields[] = {
    {0, &HyperLinkRec::start}, {2, &HyperLinkRec::end},  {4, &HyperLinkRec::action},
    {6, &HyperLinkRec::file},  {8, &HyperLinkRec::page},
};
constexpr int kHotSpotOffset = 10;  // 4 x i16: top, left, bottom, right
constexpr int kTextOffset = 18;     // 64 bytes: length byte and text

std::int16_t read_i16(const UInt8* at)
{
    // The high byte comes first, whatever the machine's own order: bytes 255 and 254 make 65534,
    // which is -2 as a signed value.
    return std::int16_t(UInt16(at[0] << 8 | at[1]));
}

void write_i16(std::int16_t value, UInt8* at)
{
    // Made unsigned before the shift, so a negative value splits cleanly: -2 becomes 255 and 254.
    at[0] = UInt8(UInt16(value) >> 8);
    at[1] = UInt8(value);
}

// The start of -1 is what marks a slot as free; a picture code can stand at offset 0, so 0 would
// not do.
constexpr HyperPict kFreeSlot{-1, 0, 0, Rect{}, nullptr};

}  // namespace

HyperLinkRec decode_hyperlink(std::span<const UInt8, kHyperLinkSize> bytes)
{
    HyperLinkRec link{};
    for (const Link_field& f : kLinkFields)
        link.*f.field = read_i16(&bytes[size_t(f.offset)]);
    const UInt8* hot = &bytes[kHotSpotOffset];
    link.hot = Rect{read_i16(hot), read_i16(hot + 2), read_i16(hot + 4), read_i16(hot + 6)};
    std::memcpy(link.text, &bytes[kTextOffset], sizeof link.text);
    // A stored length byte may exceed the field, so it is limited here and readers of the text
    // stay inside the record.
    link.text[0] = UInt8(std::min<int>(link.text[0], kHyperLinkTextMax));
    return link;
}

void encode_hyperlink(const HyperLinkRec& link, std::span<UInt8, kHyperLinkSize> bytes)
{
    for (const Link_field& f : kLinkFields)
        write_i16(link.*f.field, &bytes[size_t(f.offset)]);
    UInt8* hot = &bytes[kHotSpotOffset];
    write_i16(link.hot.top, hot);
    write_i16(link.hot.left, hot + 2);
    write_i16(link.hot.bottom, hot + 4);
    write_i16(link.hot.right, hot + 6);
    std::memcpy(&bytes[kTextOffset], link.text, sizeof link.text);
    // Limited once more on the way out, because the record may have been filled by other means
    // than decode_hyperlink.
    bytes[kTextOffset] = UInt8(std::min<int>(link.text[0], kHyperLinkTextMax));
}

long hyperlink_count(Handle table)
{
    // Bytes after the last whole record are not counted, and a missing table counts as empty.
    return table ? long(GetHandleSize(table)) / kHyperLinkSize : 0;
}

bool get_hyperlink(Handle table, long index, HyperLinkRec* link)
{
    // A null table has no records, so this test also keeps it from being dereferenced. On failure
    // the caller's record is left untouched.
    if (index < 0 || index >= hyperlink_count(table))
        return false;
    const UInt8* at = reinterpret_cast<const UInt8*>(*table) + index * kHyperLinkSize;
    *link = decode_hyperlink(std::span<const UInt8, kHyperLinkSize>(at, size_t(kHyperLinkSize)));
    return true;
}

bool set_hyperlink(Handle table, long index, const HyperLinkRec& link)
{
    if (index < 0 || index >= hyperlink_count(table))
        return false;
    UInt8* at = reinterpret_cast<UInt8*>(*table) + index * kHyperLinkSize;
    // Overwrites the record in place; the table never grows here, so an index equal to the count
    // is refused.
    encode_hyperlink(link, std::span<UInt8, kHyperLinkSize>(at, size_t(kHyperLinkSize)));
    return true;
}

std::string hyperlink_text(const HyperLinkRec& link)
{
    // The text starts after its length byte and is not zero-terminated by rule, so the length
    // decides.
    return std::string(reinterpret_cast<const char*>(link.text + 1), std::min<int>(link.text[0], kHyperLinkTextMax));
}

void set_hyperlink_text(HyperLinkRec* link, std::string_view text)
{
    // Clears the whole field so nothing of a longer earlier text stays behind in the stored
    // record. The new text must therefore not be a view into this same field.
    std::memset(link->text, 0, sizeof link->text);
    size_t length = std::min<size_t>(text.size(), kHyperLinkTextMax);
    link->text[0] = UInt8(length);
    std::memcpy(link->text + 1, text.data(), length);
}

short open_help_file(const char* path)
{
    if (!path || !path[0] || !Devs)
        return -1;
    // Tries the path under the first volume prefix, then under the second, and takes the first
    // file that opens. A file that exists but cannot be opened does not end the search.
    for (int prefix : {0, kVolumePrefix}) {
        std::string colon = std::string(Devs[prefix]) + path;
        std::optional<std::filesystem::path> host = existing_host_file(colon.c_str());
        FSSpec spec;
        if (host && PathToFSSpec(*host, &spec) == noErr) {
            short refNum = FSpOpenResFile(&spec, fsRdPerm);
            if (refNum != -1)
                return refNum;
        }
    }
    return -1;
}

void close_help_file(short refNum)
{
    if (refNum != -1)
        CloseResFile(refNum);
    // Resource calls go to the current file, so the program's own file is made current again, even
    // when there was no help file to close.
    if (myResourceFile > 0)
        UseResFile(myResourceFile);
}

Rect help_text_rect(long window)
{
    DialogPtr dialog = window_dialog(window);
    if (!dialog)
        return Rect{};
    Rect area = dialog_item_box(dialog, kHelpTextItem);
    // Two pixels are taken off on each side: an item 100 wide leaves 96 for text.
    InsetRect(&area, kTextInset, kTextInset);
    return area;
}

void free_help_pictures()
{
    for (HyperPict& slot : gHyperPicts) {
        // The slot owns its picture, so the picture is freed before the slot is overwritten.
        if (slot.start != -1 && slot.picture)
            free_imageX(slot.picture);
        slot = kFreeSlot;
    }
    gNumHyperPicts = 0;
}

void release_help_page()
{
    if (HelpScrollHandle)
        DisposeControl(HelpScrollHandle);
    if (HelpTEHandle)
        TEDispose(HelpTEHandle);
    if (gHyper)
        MyDisposeHandle(gHyper, __FILE__, __LINE__);
    // Cleared so that the next load makes new records and the link search finds no page instead of
    // using disposed handles.
    HelpScrollHandle = nullptr;
    HelpTEHandle = nullptr;
    gHyper = nullptr;
    free_help_pictures();
}

void release_help_popup_page()
{
    if (HelpTEPopupHandle)
        TEDispose(HelpTEPopupHandle);
    if (gPopupHyper)
        MyDisposeHandle(gPopupHyper, __FILE__, __LINE__);
    // As for the main window, a null record tells make_text_records to create a new one.
    HelpTEPopupHandle = nullptr;
    gPopupHyper = nullptr;
}

namespace {

// A picture code found in the page's text: '{', three letters, a separator, its fields, '}'.
struct Picture_code {
    long at = 0;     // the '{'
    long close = 0;  // the '}'
    short kind = 0;
    std::string name;  // as it names the picture file
};

long find_close(const std::vector<UInt8>& text, long from)
{
    // Without a closing brace the result is -1, and the opening brace is then treated as ordinary
    // text.
    for (long i = from; i < long(text.size()); ++i)
        if (text[size_t(i)] == '}')
            return i;
    return -1;
}

// After the second comma from `from`, never past `close`.
long after_two_commas(const std::vector<UInt8>& text, long from, long close)
{
    long at = from;
    // In "{ewl a,b,pic}" the search starts at 5, passes the commas at 6 and 8 and returns 9, the
    // start of the name. With fewer than two commas it ends at the closing brace, which gives an
    // empty name.
    for (int comma = 0; comma < 2; ++comma) {
        while (at < close && text[size_t(at)] != ',')
            ++at;
        if (at < close)
            ++at;
    }
    return at;
}

bool read_picture_code(const std::vector<UInt8>& text, long at, Picture_code* code)
{
    // The brace, three letters and the separator must fit before the letters are read, since the
    // text is not zero-terminated.
    if (at + 5 > long(text.size()))
        return false;
    const char* letters = reinterpret_cast<const char*>(&text[size_t(at) + 1]);
    short kind = std::strncmp(letters, "bmc", 3) == 0   ? kInlinePicture
                 : std::strncmp(letters, "ewl", 3) == 0 ? kLeftPicture
                 : std::strncmp(letters, "ewr", 3) == 0 ? kRightPicture
                                                        : 0;
    // Letters of no known kind give no closing position, so the text is left as it is.
    long close = kind ? find_close(text, at + 5) : -1;
    if (close < 0)
        return false;
    // An inline code has its name right after the separator; the side kinds have two other fields
    // before it.
    long from = kind == kInlinePicture ? at + 5 : after_two_commas(text, at + 5, close);
    code->at = at;
    code->close = close;
    code->kind = kind;
    code->name.assign(text.begin() + from, text.begin() + close);
    if (kind != kInlinePicture)
        std::replace(code->name.begin(), code->name.end(), '\\', ':');
    return true;
}

// The pictures of help pages live in the images folder inside the documents folder.
Image_str* load_code_picture(const Picture_code& code)
{
    // A refused name gives a slot without picture; its code is still taken out of the text.
    if (!name_stays_in_folderX(code.name.c_str()))
        return nullptr;
    if (code.kind == kInlinePicture)
        return load_imageX((std::string(Devs[0]) + Dirs[kDirDocs] + kHelpImagesFolder + code.name).c_str(), 1);
    // A side picture's name is passed on as the code gives it, without the images folder in front.
    return load_imageX(code.name.c_str(), 1);
}

short line_height_at(TEHandle te, long offset)
{
    short line = LineImOn(short(offset), te);
    return (**te).lineHeights[size_t(line)];
}

void place_side_picture(TEHandle te, HyperPict& slot, int filled)
{
    Point at = TEGetPoint(short(slot.start), te);
    // A missing picture counts as one pixel by one, so the slot still gets a proper rectangle.
    short width = slot.picture ? slot.picture->width : 1;
    short height = slot.picture ? slot.picture->height : 1;
    const Rect& view = (**te).destRect;
    short left = slot.kind == kLeftPicture ? view.left : short(view.right - width);
    // The point lies at the bottom of the line, so the line's height leads back to its top: 60 + 1
    // - 12 = 49.
    short top = short(at.v + 1 - line_height_at(te, slot.start));
    slot.rect = Rect{top, left, short(top + height), short(left + width)};
    // Pushes the picture below each earlier side picture it would reach into, on either side of
    // the page, with a gap of 25. With an earlier bottom of 200 and a top of 150 it moves by 75,
    // to 225.
    for (int k = 0; k < filled; ++k) {
        const HyperPict& earlier = gHyperPicts[k];
        if ((earlier.kind == kLeftPicture || earlier.kind == kRightPicture) && earlier.rect.bottom > slot.rect.top)
            OffsetRect(&slot.rect, 0, short(earlier.rect.bottom + 25 - slot.rect.top));
    }
}

// Fills the slots from the picture codes of the text, in text order.
void find_picture_codes(TEHandle te, const std::vector<UInt8>& text)
{
    // The message about too many pictures appears once per page, however many codes are left over.
    bool told = false;
    for (long at = 0; at < long(text.size()); ++at) {
        Picture_code code;
        if (text[size_t(at)] != '{' || !read_picture_code(text, at, &code))
            continue;
        if (gNumHyperPicts == kHyperPictCount) {
            if (!told)
                error_requesterX(State, kTooManyPictures, nullptr, 0, win::sky);
            told = true;
            // Goes on after the closing brace. A code beyond the last slot gets no picture and
            // stays in the text.
            at = code.close;
            continue;
        }
        HyperPict& slot = gHyperPicts[gNumHyperPicts];
        // The offsets are those of the text as inserted, codes included; remove_picture_codes
        // corrects them as the codes go.
        slot = HyperPict{std::int16_t(code.at), std::int16_t(code.close), code.kind, Rect{}, load_code_picture(code)};
        Point corner = TEGetPoint(short(code.at), te);
        short width = slot.picture ? slot.picture->width : 0;
        short height = slot.picture ? slot.picture->height : 0;
        // A provisional place. Its width and height tell make_inline_room how much room to make,
        // and side pictures get their final rectangle from place_side_picture.
        slot.rect = Rect{corner.v, corner.h, short(corner.v + height), short(corner.h + width)};
        ++gNumHyperPicts;
        at = code.close;
    }
}

// The line height of the text at that size in the spacers' style.
short line_height_of(const TextStyle& style, short size)
{
    // Measuring works through the current port, so its font, face and size are noted here and put
    // back after the measurement.
    GrafPtr port = nullptr;
    GetPort(&port);
    short font = port->txFont, size_before = port->txSize;
    Style face = port->txFace;
    TextFont(style.tsFont);
    TextFace(style.tsFace);
    TextSize(size);
    FontInfo info{};
    GetFontInfo(&info);
    TextFont(font);
    TextFace(face);
    TextSize(size_before);
    return short(info.ascent + info.descent + info.leading);
}

short char_width_of(const TextStyle& style, short size, UInt8 c)
{
    GrafPtr port = nullptr;
    GetPort(&port);
    short font = port->txFont, size_before = port->txSize;
    Style face = port->txFace;
    TextFont(style.tsFont);
    TextFace(style.tsFace);
    TextSize(size);
    // The width follows the port's font settings, hence the same saving and restoring as in
    // line_height_of.
    short width = CharWidth(c);
    TextFont(font);
    TextFace(face);
    TextSize(size_before);
    return width;
}

// The room of a picture in the text flow: a run of spacers as wide as the picture, at a size
// whose line is as high as the picture, so that the picture stands on its line.  The run is
// sized from 3/4 of the picture's height up, with the measures of the spacers' font.
long make_inline_room(TEHandle te, const HyperPict& slot, const Help_spacers& spacers)
{
    short width = short(slot.rect.right - slot.rect.left), height = short(slot.rect.bottom - slot.rect.top);
    // A missing picture has no size, so a single spacer holds its place.
    if (width <= 0 || height <= 0 || spacers.count == 0)
        return insert_spacers(te, slot.start, 1, spacers);
    // The first spacer goes in alone, because its style has to be in the text before it can be
    // read and measured.
    if (insert_spacers(te, slot.start, 1, spacers) == 0)
        return 0;
    TextStyle style{};
    short ignored_height = 0, ignored_ascent = 0;
    TEGetStyle(slot.start, &style, &ignored_height, &ignored_ascent, te);
    short size = short(std::max(1, 3 * height / 4));
    // Scales the first guess by the line it gives: for a height of 100 the guess is 75; if that
    // makes a line of 90, the size becomes 75 * 100 / 90 = 83. The loop below then adds what is
    // still lacking.
    if (short line = line_height_of(style, size); line > 0 && line < height)
        size = short(std::min<long>(kMaxSpacerSize, long(size) * height / line));
    while (size < kMaxSpacerSize && line_height_of(style, size) < height)
        ++size;
    short advance = std::max<short>(1, char_width_of(style, size, spacers.spacers[0]));
    // Rounded up so the run is not narrower than the picture: width 50 with spacers of 8 gives 57
    // / 8 = 7 spacers, 56 pixels.
    long wanted = std::max<long>(1, (width + advance - 1) / advance);
    long inserted = 1 + insert_spacers(te, short(slot.start + 1), wanted - 1, spacers);
    TESetSelect(slot.start, slot.start + inserted, te);
    TextStyle sized{0, 0, size, RGBColor{}};
    // Only the size is changed, so the run keeps the font and face it was measured with.
    TESetStyle(doSize, &sized, kFalse, te);
    return inserted;
}

// The side pictures at their margins, level with the line where their codes stood, each below
// the side pictures before it.  They are placed once the codes have given way to the room of
// the pictures in the text flow, whose taller lines would otherwise run into them.
void place_side_pictures(TEHandle te)
{
    for (int i = 0; i < gNumHyperPicts; ++i)
        if (gHyperPicts[i].kind == kLeftPicture || gHyperPicts[i].kind == kRightPicture)
            place_side_picture(te, gHyperPicts[i], i);
}

// Takes each code out of the text; a picture in the text flow gets its spacers instead.
void remove_picture_codes(TEHandle te, const Help_spacers& spacers, bool have_spacers)
{
    for (int i = 0; i < gNumHyperPicts; ++i) {
        HyperPict& slot = gHyperPicts[i];
        // Both braces belong to the code: from 10 to 29 it is 20 characters long.
        long code_length = slot.end - slot.start + 1;
        TESetSelect(slot.start, slot.end + 1, te);
        TEDelete(te);
        slot.end = slot.start;
        long room = 0;
        if (slot.kind == kInlinePicture && have_spacers) {
            room = make_inline_room(te, slot, spacers);
            // The end is the last spacer's offset: start 10 with 7 spacers ends at 16. With no
            // room made it equals the start.
            slot.end = std::int16_t(slot.start + std::max<long>(room, 1) - 1);
        }
        // Later slots move by what was taken out and put in: a code of 20 replaced by 7 spacers
        // shifts a start of 50 to 37. Going from first to last, each slot is correct by the time
        // its own code is deleted.
        for (int k = i + 1; k < gNumHyperPicts; ++k) {
            gHyperPicts[k].start = std::int16_t(gHyperPicts[k].start - code_length + room);
            gHyperPicts[k].end = std::int16_t(gHyperPicts[k].end - code_length + room);
        }
    }
}

bool underlined_at(TEHandle te, long offset)
{
    TextStyle style{};
    short height = 0, ascent = 0;
    TEGetStyle(short(offset), &style, &height, &ascent, te);
    return (style.tsFace & underline) != 0;
}

void set_link_span(Handle table, long index, long start, long end)
{
    // The record is read first and written back whole, so its action, target and text are kept.
    HyperLinkRec link{};
    if (!get_hyperlink(table, index, &link))
        return;
    link.start = std::int16_t(start);
    link.end = std::int16_t(end);
    set_hyperlink(table, index, link);
}

std::int16_t link_start(Handle table, long index)
{
    HyperLinkRec link{};
    // A missing record answers 0, which is not below -1, so the search past hot spots in
    // bind_links ends.
    return get_hyperlink(table, index, &link) ? link.start : 0;
}

// Where a link goes on after what the flow round a picture put into it: a line break (the
// filler, underlined like the link it breaks; the page's own line ends never are) and the
// spacers at the start of the next line.  The offset of the link's next character, or -1 when
// the link ends at `offset`.
long link_resumes_at(TEHandle te, const UInt8* text, long length, long offset, std::string_view spacers)
{
    long next = offset;
    // A line break counts as inserted only if underlined, a spacer only if not. If a link's break
    // is at 14 and three spacers follow at 15 to 17, the link goes on at 18.
    while (next < length && ((text[next] == kReturn && underlined_at(te, next)) ||
                             (text[next] != kReturn && spacers.find(char(text[next])) != std::string_view::npos &&
                              !underlined_at(te, next))))
        ++next;
    // No inserted characters, or plain text after them, mean that the link really ends here.
    if (next == offset || next >= length || text[next] == kReturn || !underlined_at(te, next))
        return -1;
    return next;
}

// Gives the records, in order, the underlined runs of the text; window 12 passes over the hot
// spots, which are not bound.  A link broken by the flow round a picture stays one link.
void bind_links(TEHandle te, Handle table, bool pass_hot_spots, std::string_view spacers)
{
    const long count = hyperlink_count(table);
    const long length = (**te).teLength;
    const UInt8* text = reinterpret_cast<const UInt8*>(*(**te).hText);
    // Runs and records are matched by order alone, so the table must list its text links in the
    // order in which they stand on the page. Records left over keep the span they were stored
    // with.
    long record = 0;
    bool inside = false;
    long offset = 0;
    for (; offset < length; ++offset) {
        // Looked for only between links; a record whose start lies below -1 belongs to a picture
        // and must not use up an underlined run.
        if (!inside && pass_hot_spots)
            while (record < count && link_start(table, record) < -1)
                ++record;
        const UInt8 c = text[offset];
        if (c == kReturn || !underlined_at(te, offset)) {
            if (const long resume = inside ? link_resumes_at(te, text, length, offset, spacers) : -1; resume != -1) {
                // One less, because the loop adds one before it looks at the next character.
                offset = resume - 1;
                continue;
            }
            if (inside) {
                // The stored end is the offset just after the run, where ShowHyperLinks finds the
                // right edge of the frame: a run from 10 to 13 gets the end 14.
                set_link_span(table, record, link_start(table, record), offset);
                ++record;
            }
            inside = false;
            continue;
        }
        if (c == '{') {
            long close = offset;
            while (close < length && text[close] != '}')
                ++close;
            offset = close + 1;
            continue;
        }
        if (!inside) {
            // More underlined runs than records: the links bound so far stay valid and the
            // remaining runs lead nowhere.
            if (record >= count) {
                error_requesterX(State, kTooManyPictures, nullptr, 0, win::sky);
                return;
            }
            // The end is not known yet; it is filled in when the run stops.
            set_link_span(table, record, offset, 0);
            inside = true;
        }
    }
    if (inside)
        set_link_span(table, record, link_start(table, record), std::max(0L, std::min(offset, length) - 1));
}

Handle detached_links(short id)
{
    Handle links = Get1Resource(kLinkType, id);
    // A detached handle outlives the closing of the help file and is then disposed of like any
    // other memory.
    if (links)
        MyDetachResource(links, __FILE__, __LINE__);
    return links;
}

Handle copy_of(Handle table)
{
    Handle copy = nullptr;
    if (table) {
        const Size size = GetHandleSize(table);
        // The copy belongs to the caller. It is null for a missing table and also when memory runs
        // out.
        copy = NewHandle(size);
        if (copy && size > 0)
            std::memcpy(*copy, *table, size_t(size));
    }
    return copy;
}

// The links of the page: the link editor's table while it shows its page, else the file's.
Handle page_links(long window, short id)
{
    if (window == win::help && gUseEditHyper && gEditHelpHyper) {
        // Binding writes offsets into the table and the next load disposes of it, so the page gets
        // a copy and the editor's own table stays untouched.
        Handle copy = copy_of(gEditHelpHyper);
        if (!copy)
            SysBeep(1);
        return copy;
    }
    return detached_links(id);
}

Help_spacers spacers_of(Handle spacer_text, Handle spacer_style, Handle filler_text)
{
    Help_spacers spacers;
    if (spacer_text) {
        // Borrowed from the resource, not copied: the result may be used only until the resource
        // is released.
        spacers.spacers = reinterpret_cast<const UInt8*>(*spacer_text);
        spacers.count = long(GetHandleSize(spacer_text));
    }
    spacers.spacer_style = spacer_style;
    if (filler_text && GetHandleSize(filler_text) > 0) {
        spacers.filler = UInt8((*filler_text)[0]);
        spacers.has_filler = true;
    }
    return spacers;
}

// The width of one spacer in the spacers' style (4 pixels with the program's resources).
short spacer_advance(const Help_spacers& spacers)
{
    ScrpSTElement run{};
    // Without spacers or a style to measure them in, the usual width is assumed.
    if (!spacers.count || !GetStyleScrapRun(spacers.spacer_style, 0, &run))
        return 4;
    TextStyle style{run.scrpFont, run.scrpFace, run.scrpSize, run.scrpColor};
    return std::max<short>(1, char_width_of(style, run.scrpSize, spacers.spacers[0]));
}

// Places the pictures and lets the text flow round them; the spacer characters used.
std::string place_pictures_and_flow(TEHandle te, const std::vector<UInt8>& text, UInt32 started)
{
    // Must come first, while the record still holds the same text as `text`, so that the offsets
    // found in one fit the other.
    find_picture_codes(te, text);
    // Searches every open resource file, unlike the page's own text, so the help file need not
    // contain the spacers.
    Handle spacer_text = GetResource(kTextType, kSpacerText);
    Handle filler_text = GetResource(kTextType, kFillerText);
    Handle spacer_style = GetResource(kStyleType, kSpacerStyle);
    Help_spacers spacers = spacers_of(spacer_text, spacer_style, filler_text);
    spacers.advance = spacer_advance(spacers);
    // Runs with or without spacers, so the codes disappear from the page in either case.
    remove_picture_codes(te, spacers, spacer_text != nullptr);
    place_side_pictures(te);
    if (spacer_text) {
        flow_help_text(te, spacers, started);
        // The insertion point goes to the start before automatic scrolling is turned on, which
        // would otherwise follow the last place edited.
        TESetSelect(0, 0, te);
        TEAutoView(kTrue, te);
    } else {
        DebugCStr("aTextSpaces missing");
    }
    // Copied before the release below, because the pointer leads into the resource; bind_links
    // needs these characters later.
    const std::string used = spacers.spacers
                                 ? std::string(reinterpret_cast<const char*>(spacers.spacers), size_t(spacers.count))
                                 : std::string();
    for (Handle h : {filler_text, spacer_text, spacer_style})
        if (h)
            MyReleaseResource(h, __FILE__, __LINE__);
    return used;
}

StScrpHandle copy_style(Handle style)
{
    return style ? copy_of(style) : nullptr;
}

bool make_text_records(long window, DialogPtr dialog, long scrollItem)
{
    Rect area = help_text_rect(window);
    if (window == win::help) {
        if (!HelpTEHandle) {
            HelpTEHandle = TEStyleNew(&area, &area);
            if (!HelpTEHandle)
                DebugCStr("HelpTEHandle not created");
            else
                TEAutoView(kFalse, HelpTEHandle);
        }
        if (!HelpScrollHandle && scrollItem > 0) {
            static const unsigned char kNoTitle[] = "";
            Rect bar = dialog_item_box(dialog, short(scrollItem));
            HelpScrollHandle =
                NewControl(GetDialogWindow(dialog), &bar, kNoTitle, kTrue, 0, 0, kFirstMaximum, scrollBarProc, 0);
            if (!HelpScrollHandle)
                DebugCStr("HelpScrollHandle not created");
        }
        if (HelpTEHandle && HelpScrollHandle)
            TEScroll(0, short(GetControlValue(HelpScrollHandle) * HelpLineHeight), HelpTEHandle);
        // A missing scroll bar is not a failure; the page is then shown without one.
        return HelpTEHandle != nullptr;
    }
    if (!HelpTEPopupHandle) {
        HelpTEPopupHandle = TEStyleNew(&area, &area);
        if (!HelpTEPopupHandle)
            DebugCStr("ScenarioTEHandle");
        else
            TEAutoView(kTrue, HelpTEPopupHandle);
    }
    return HelpTEPopupHandle != nullptr;
}

void fit_scroll_bar(TEHandle te, const Rect& area)
{
    if (!HelpScrollHandle)
        return;
    HelpLineHeight = std::int16_t(TEGetHeight(1, 1, te));
    // An unusable height would make the divisions below fail.
    if (HelpLineHeight <= 0)
        return;
    long total = TEGetHeight((**te).nLines, 1, te);
    // Rounded up, so a partly filled last line can be reached: a total of 1000 with lines of 14
    // makes 72. An area 300 high shows 21 of them, and the maximum becomes 51.
    long lines = (total + HelpLineHeight - 1) / HelpLineHeight;
    long visible = std::min<long>((area.bottom - area.top) / HelpLineHeight, lines);
    short maximum = short(std::max(0L, lines - visible));
    SetControlMinimum(HelpScrollHandle, 0);
    SetControlMaximum(HelpScrollHandle, maximum);
    SetControlValue(HelpScrollHandle, 0);
    // The control's reference keeps the visible lines less one, 20 in the example above, but not
    // more than the maximum.
    SetControlReference(HelpScrollHandle, std::max(0L, std::min<long>(visible - 1, maximum)));
    HiliteControl(HelpScrollHandle, 0);
}

}  // namespace

long display_help_text(long window, long, long scrollItem, char* path, long page)
{
    const UInt32 started = TickCount();
    short file = open_help_file(path);
    // Only a file that cannot be opened gives -1; the failures further down beep and return 0.
    if (file == -1)
        return -1;
    DialogPtr dialog = window_dialog(window);
    if ((window != win::help && window != win::help_popup) || !dialog) {
        SysBeep(1);
        close_help_file(file);
        return 0;
    }
    // Measuring, clipping and erasing below all act on the current port.
    SetPort(GetDialogPort(dialog));
    if (!make_text_records(window, dialog, scrollItem)) {
        SysBeep(1);
        close_help_file(file);
        return 0;
    }
    TEHandle te = window == win::help ? HelpTEHandle : HelpTEPopupHandle;
    // The record is emptied, not replaced, so other code can keep using the same handle from page
    // to page.
    TESetSelect(0, kTEMaxLength, te);
    TEDelete(te);
    change_pointerX(win::sky, pointer::clock_start);
    if (window == win::help) {
        if (gHyper)
            MyDisposeHandle(gHyper, __FILE__, __LINE__);
        gHyper = nullptr;
        // The old slots must be free before the new page's codes are looked for, as the search
        // goes on from the current count.
        free_help_pictures();
    } else {
        if (gPopupHyper)
            MyDisposeHandle(gPopupHyper, __FILE__, __LINE__);
        gPopupHyper = nullptr;
    }

    const short id = short(page + kPageIdOffset);
    // Looks only in the help file just opened, so a resource of the same number in another open
    // file is not mistaken for the page.
    Handle text = Get1Resource(kTextType, id);
    Handle style_resource = Get1Resource(kStyleType, id);
    if (window == win::help) {
        Str255 name{};
        short ignored_id = 0;
        ResType ignored_type = 0;
        if (text)
            GetResInfo(text, &ignored_id, &ignored_type, name);
        // Without a text resource the name is empty, so the title of the page before does not
        // linger.
        Copy2Cstr(name, gThisHelpName);
    }
    // CustomizeStyle changes colours in place, so it works on a copy and the loaded resource stays
    // as stored.
    StScrpHandle style = copy_style(style_resource);
    CustomizeStyle(style);

    RgnHandle clip = NewRgn();
    GetClip(clip);
    if (!gHelpCheckEnabled) {
        Rect nothing{};
        // An empty clip hides the many edits that follow; in check mode they stay visible.
        ClipRect(&nothing);
    }
    std::vector<UInt8> bytes;
    if (text && style) {
        std::span<const UInt8> stored = HandleBytes(text);
        // Cut to what a text record can hold. The copy is also what the search for picture codes
        // reads.
        bytes.assign(stored.begin(), stored.begin() + std::min<size_t>(stored.size(), kTEMaxLength));
        TEStyleInsert(bytes.data(), long(bytes.size()), style, te);
    }
    std::string spacers;
    if (window == win::help) {
        // Taken before the pictures are placed, since they can change the height of the first
        // line.
        gHelpNormal = TEGetPoint(1, te).v;
        if (!bytes.empty())
            spacers = place_pictures_and_flow(te, bytes, started);
    }
    if (style)
        DisposeHandle(style);
    for (Handle h : {text, style_resource})
        if (h)
            MyReleaseResource(h, __FILE__, __LINE__);

    Handle links = page_links(window, id);
    (window == win::help ? gHyper : gPopupHyper) = links;
    if (links)
        bind_links(te, links, window == win::help, spacers);

    TECalText(te);
    // The old clip has to be back before the erase below, which would otherwise have no effect.
    SetClip(clip);
    DisposeRgn(clip);
    Rect area = help_text_rect(window);
    EraseRect(&area);
    InvalWindowRect(GetDialogWindow(dialog), &area);
    if (window == win::help)
        fit_scroll_bar(te, area);
    // Comes after the last use of the file's resources; the links were detached and stay valid.
    close_help_file(file);
    change_pointerX(win::sky, pointer::arrow);
    return 0;
}
