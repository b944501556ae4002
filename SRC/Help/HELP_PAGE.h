// Help files and page loading: the link record of a help page and its codec, the picture
// slots of the page shown, and display_help_text, which loads a page's styled text into the
// help window (12) or the pop-up help window (14), puts pictures in place of the picture codes
// of its text, lets the text flow round the side pictures (HELP_LAYOUT) and binds the page's
// link records to its underlined runs.  Owns the pages' text records, the help window's scroll
// bar, the link tables gHyper and gPopupHyper, the picture slots gHyperPicts and the page's
// title.  Called by the help's entry points; the windows, links, printing and link editor read
// what it holds.
//
// A help file is a resource file; page p is 'TEXT' p + 127 (its name is the page's title),
// 'styl' p + 127 (the text's style scrap) and 'HypL' p + 127 (82-byte link records, no header).
#pragma once

#include "Toolbox/Controls.h"
#include "Toolbox/TextEdit.h"

#include <cstdint>
#include <span>
#include <string>

struct Image_str;

// A link of a help page.  Text links (start -1 or more in the file) are bound to the page's
// underlined runs when it loads: start is the run's first offset, end the first offset after
// it.  Hot spots (start -2) lie on a picture of the page: end is the picture's number (0 to
// 59, in text order) and `hot` a rectangle relative to the picture's top-left corner (empty:
// the whole picture).
struct HyperLinkRec {
    std::int16_t start;
    std::int16_t end;
    std::int16_t action;  // 0 to 9 (HELP_LINKS)
    std::int16_t file;    // target help file (actions 0, 1), help text colour (7)
    std::int16_t page;    // target page + 127 (actions 0, 1); 0/1 (2); drawing colour (8, 9)
    Rect hot;
    unsigned char text[64];  // length byte, at most 63 characters
};

inline constexpr long kHyperLinkSize = 82;
inline constexpr short kHelpTextItem = 2;
// The folder of the pictures the pages name, inside the documents folder.
inline constexpr const char* kHelpImagesFolder = "images:";
inline constexpr std::int16_t kHotSpot = -2;
inline constexpr int kHyperLinkTextMax = 63;

// The stored record: big-endian, no padding; a length byte over 63 reads as 63.
HyperLinkRec decode_hyperlink(std::span<const UInt8, kHyperLinkSize> bytes);
void encode_hyperlink(const HyperLinkRec& link, std::span<UInt8, kHyperLinkSize> bytes);
// A link table is a handle of stored records: its count is its size / 82 (a remainder is
// ignored).  Reading or writing a record outside the table answers false.
long hyperlink_count(Handle table);
bool get_hyperlink(Handle table, long index, HyperLinkRec* link);
bool set_hyperlink(Handle table, long index, const HyperLinkRec& link);
// The link's text as a C string.
std::string hyperlink_text(const HyperLinkRec& link);
void set_hyperlink_text(HyperLinkRec* link, std::string_view text);

// A picture of the page shown in window 12.  Kind 1 stands in the text flow at `start`, where
// spacers hold its room (start to end); kinds 2 and 3 stand at the left and right margins at
// `rect`, in the text's unscrolled coordinates.  A free slot has start -1.
struct HyperPict {
    std::int16_t start;
    std::int16_t end;
    std::int16_t kind;
    Rect rect;
    Image_str* picture;  // null when none could be loaded
};

inline constexpr int kHyperPictCount = 60;
inline constexpr std::int16_t kInlinePicture = 1;
inline constexpr std::int16_t kLeftPicture = 2;
inline constexpr std::int16_t kRightPicture = 3;

extern HyperPict gHyperPicts[kHyperPictCount];
extern std::int16_t gNumHyperPicts;
extern Handle gHyper;       // the links of the page in window 12
extern Handle gPopupHyper;  // of the page in window 14
extern TEHandle HelpTEHandle;
extern TEHandle HelpTEPopupHandle;
extern ControlHandle HelpScrollHandle;  // reference value: the page step
extern std::int16_t HelpLineHeight;     // height of the page's first line, the scroll unit
extern std::int16_t gHelpNormal;        // vertical point of offset 1 when the page was laid out
extern char gThisHelpName[256];         // the title of the page shown in window 12

// Loads page `page` of the help file at `path` (a colon path) into window 12 (text item 2,
// scroll bar item 3) or 14 (no scroll bar).  0 when loaded, or after a beep when the window
// has no text record; -1 when the help file cannot be opened (nothing changes).
long display_help_text(long window, long textItem, long scrollItem, char* path, long page);

// Opens the help file at the colon path read-only, the user's copy first, under the program
// folder prefix, else the volume prefix; its reference number, or -1.
short open_help_file(const char* path);
// Closes it and makes the program's resource file current again.
void close_help_file(short refNum);

// The text rectangle of a help window: its text item inset by 2 pixels.
Rect help_text_rect(long window);
// Frees the picture of every slot in use and marks all 60 slots free.
void free_help_pictures();
// Releases what window 12's page holds: scroll bar, text record, links and pictures.
void release_help_page();
// Releases window 14's text record and links.
void release_help_popup_page();
