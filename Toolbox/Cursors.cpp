// Cursors: the arrow, the 'CURS' cursors GetCursor decoded (gCursors, kept for the run), the
// colour cursors of 'crsr' resources, and the shape shown (gShown, the pixels handed to the
// back end through SetDesktopCursor).  Called by the host layer's cursor code.
#include "Cursors.h"

#include "Desktop.h"
#include "ResourceLayouts.h"
#include "Resources.h"

#include <array>
#include <cstring>
#include <map>
#include <new>

namespace {

// Turns cursors from several sources into one 16 x 16 ARGB picture and hands it to
// SetDesktopCursor. Resource bytes are decoded into Cursor or CCrsr records, the setters pass
// those to show, and show renders them into the shared gPixels, which gShape points at. gShown
// tells whether that picture or the arrow is up, the arrow being a null shape rather than pixels.
// Black-and-white handles belong to gCursors until CursorsShutdown, while a colour handle belongs
// to its caller until DisposeCCursor.
constexpr int kSide = 16;
constexpr UInt32 kOpaque = 0xFF000000;

// A cursor drawn as rows: '#' black, 'o' white, '.' transparent.
constexpr Cursor cursor_from_rows(const char* const (&rows)[kSide], Point hotSpot)
{
    Cursor cursor{};
    for (int v = 0; v < kSide; ++v)
        for (int h = 0; h < kSide; ++h) {
            // Column 0 is the top bit, so the row "o#o............." gives data 0x4000 and mask
            // 0xE000.
            UInt16 bit = UInt16(0x8000 >> h);
            if (rows[v][h] == '#')
                cursor.data[v] = UInt16(cursor.data[v] | bit);
            if (rows[v][h] != '.')
                cursor.mask[v] = UInt16(cursor.mask[v] | bit);
        }
    cursor.hotSpot = hotSpot;
    return cursor;
}

constexpr const char* kArrowRows[kSide] = {
    "o...............", "oo..............", "o#o.............", "o##o............",
    "o###o...........", "o####o..........", "o#####o.........", "o######o........",
    "o#######o.......", "o####oooo.......", "o##o##o.........", "o#o.o##o........",
    "oo..o##o........", "o....o##o.......", ".....o##o.......", "......oo........",
};
constexpr Cursor kArrow = cursor_from_rows(kArrowRows, Point{0, 0});

// Owns both the record and the pointer cell of each handle. Failed loads are not entered, so the
// next request for such an id tries the resource again.
std::map<short, CursHandle> gCursors;
std::array<UInt32, kSide * kSide> gPixels{};
DesktopCursor gShape{kSide, kSide, Point{0, 0}, gPixels.data()};
const DesktopCursor* gShown = nullptr;

bool bit_set(const UInt16 rows[kSide], int v, int h)
{
    return (rows[v] & (0x8000 >> h)) != 0;
}

UInt32 argb_of(const RGBColor& color)
{
    // Keeps the high byte of each 16-bit component: red 0xFFFF, green 0x8000, blue 0 gives
    // 0xFFFF8000.
    return kOpaque | (UInt32(color.red >> 8) << 16) | (UInt32(color.green >> 8) << 8) | UInt32(color.blue >> 8);
}

// Hands the shape to the back end; colours, when given, replace black and white.
void show(const Cursor& cursor, const RGBColor* colors)
{
    for (int v = 0; v < kSide; ++v)
        for (int h = 0; h < kSide; ++h) {
            bool data = bit_set(cursor.data, v, h), mask = bit_set(cursor.mask, v, h);
            UInt32& pixel = gPixels[size_t(v * kSide + h)];
            // With colours the mask alone decides and the data bit is ignored. Without them data
            // is tested before mask, which is what makes data 1 with mask 0 black.
            if (colors)
                pixel = mask ? argb_of(colors[v * kSide + h]) : 0;
            else
                pixel = data ? kOpaque : mask ? 0xFFFFFFFF : 0;
        }
    gShape.hotSpot = cursor.hotSpot;
    gShown = &gShape;
    // The address is the same for each shape and only the pixels behind it change, so a new shape
    // cannot be told by comparing pointers.
    SetDesktopCursor(gShown);
}

void show_arrow()
{
    gShown = nullptr;
    SetDesktopCursor(nullptr);
}

void copy_rows(const std::array<UInt16, 16>& from, UInt16 to[kSide])
{
    for (int v = 0; v < kSide; ++v)
        to[v] = from[size_t(v)];
}

Cursor cursor_of(const CursorResource& resource)
{
    Cursor cursor{};
    copy_rows(resource.data, cursor.data);
    copy_rows(resource.mask, cursor.mask);
    cursor.hotSpot = resource.hotSpot;
    return cursor;
}

}  // namespace

void InitCursor()
{
    show_arrow();
}

Cursor* GetQDGlobalsArrow(Cursor* arrow)
{
    if (arrow)
        *arrow = kArrow;
    return arrow;
}

void SetCursor(const Cursor* crsr)
{
    if (!crsr)
        return;
    // Compares the hot spot as well as the rows. A copy from GetQDGlobalsArrow therefore brings
    // back the back end's arrow, while the same picture with another hot spot is shown as pixels.
    if (std::memcmp(crsr, &kArrow, sizeof(Cursor)) == 0)
        show_arrow();
    else
        show(*crsr, nullptr);
}

CursHandle GetCursor(short cursorID)
{
    // Repeated calls for one id return the same handle, so a change made through it is seen by
    // each later caller.
    auto found = gCursors.find(cursorID);
    if (found != gCursors.end())
        return found->second;
    CursorResource resource;
    Handle data = GetResource(FourCC("CURS"), cursorID);
    if (!data || !DecodeCursorResource(HandleBytes(data), resource))
        return nullptr;
    auto* record = new (std::nothrow) Cursor(cursor_of(resource));
    auto* handle = record ? new (std::nothrow) CursPtr(record) : nullptr;
    // Either allocation may have failed; deleting a null record does nothing, so one path serves
    // both cases.
    if (!handle) {
        delete record;
        return nullptr;
    }
    gCursors.emplace(cursorID, handle);
    return handle;
}

CCrsrHandle GetCCursor(short crsrID)
{
    ColorCursorResource resource;
    Handle data = GetResource(FourCC("crsr"), crsrID);
    if (!data || !DecodeColorCursorResource(HandleBytes(data), resource))
        return nullptr;
    // Not cached: each call makes a new record, which the caller must release with DisposeCCursor.
    auto* record = new (std::nothrow) CCrsr{};
    auto* handle = record ? new (std::nothrow) CCrsrPtr(record) : nullptr;
    if (!handle) {
        delete record;
        return nullptr;
    }
    record->mono = cursor_of(resource.mono);
    for (size_t i = 0; i < resource.pixels.size(); ++i) {
        UInt8 index = resource.pixels[i];
        // An index beyond the colour table becomes black: with 4 colours, index 3 takes the last
        // and index 4 is black.
        record->colors[i] = index < resource.colors.size() ? resource.colors[index] : RGBColor{0, 0, 0};
    }
    return handle;
}

void SetCCursor(CCrsrHandle cCrsr)
{
    if (cCrsr && *cCrsr)
        show((**cCrsr).mono, (**cCrsr).colors);
}

void DisposeCCursor(CCrsrHandle cCrsr)
{
    if (!cCrsr)
        return;
    // The record goes first because its address is read from the handle. A cursor still on show
    // survives this, since show copied its pixels into gPixels.
    delete *cCrsr;
    delete cCrsr;
}

const DesktopCursor* ShownCursorShape()
{
    return gShown;
}

void CursorsShutdown()
{
    // Handles that GetCursor returned dangle from here on and must not be used again.
    for (auto& [id, cursor] : gCursors) {
        delete *cursor;
        delete cursor;
    }
    gCursors.clear();
    gShown = nullptr;
}
