// The resource compiler, run as the build runs it, and its output read back through the
// Resource Manager and the layout decoders.
#include "Toolbox/Files.h"
#include "Toolbox/Memory.h"
#include "Toolbox/ResourceLayouts.h"
#include "Toolbox/Resources.h"

#include "Support/Launcher.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

const std::string kRescomp = std::string(VANTREL_BINARY_DIR) + "/tools/rescomp/rescomp";

// Runs rescomp and returns its exit status; its messages go to `output`.
int run_rescomp(const std::filesystem::path& out, const std::filesystem::path& source, std::string& output)
{
    // Both streams are appended, standard output first, so text already in `output` is kept. The
    // callers pass an empty string, which lets a test judge everything one run printed.
    Run_result run = run_tool({.program = kRescomp, .arguments = {"-o", out.string(), source.string()}});
    output += run.out + run.err;
    return run.status;
}

// Copies a resource out of the current resource file as plain bytes, so a test can compare the
// whole layout without going through a decoder. `type` must be spelled with all its four
// characters, the trailing space of "snd " included.
std::vector<UInt8> resource_bytes(std::string_view type, short id)
{
    // The characters are packed with the first one highest: "MENU" becomes 0x4D454E55. The cast to
    // UInt8 keeps a character above 0x7F from spreading its sign over the bytes before it.
    OSType code = 0;
    for (char c : type)
        code = (code << 8) | UInt8(c);
    std::span<const UInt8> bytes = HandleBytes(Get1Resource(code, id));
    return std::vector<UInt8>(bytes.begin(), bytes.end());
}

// In this raw literal `\xA1` and `\r` reach rescomp as a backslash and letters, so the compiler
// has to interpret them itself. The tests below hold the numbers, texts and gaps written here, so
// an edit needs the matching expectation changed too.
const char* const kFixture = R"(// A fixture holding one resource of every kind.
STR# 140 "Texts" {
    "First"
    3 "Third at 5\xA1"   // a raw Mac Roman byte
    "Fourth, 5 °"
}
MENU 130 {
    title "File"
    item "Open…" key "O"
    separator
    item "Stars" mark check submenu 201 style bold underline
    item "Later" disabled
}
MBAR 128 {
    129 130
    131
}
DLOG 500 "Message box" {
    rect 100 120 220 460
    kind movable
    visible
    closebox
    refcon -7
    title "Vantrel X"
}
DITL 500 {
    1 button rect 90 270 110 330 "OK"
    2 static rect 10 10 80 330 "^0"
    4 checkbox rect 5 6 7 8 "Show stars" disabled
    picture rect 0 0 32 32 197
    control rect 1 2 3 4 300
    user rect 9 9 19 19
}
ALRT 400 {
    rect 40 40 140 340
    cancel 2
}
CNTL 300 {
    rect 0 0 16 100
    kind scrollbar
    value 5
    min 0
    max 50
    title "bar"
}
CURS 128 {
    hotspot 0 15
    "#o.^............"
    "................"
    "................"
    "................"
    "................"
    "................"
    "................"
    "................"
    "................"
    "................"
    "................"
    "................"
    "................"
    "................"
    "................"
    "...............#"
}
crsr 131 {
    hotspot 8 8
    color "r" #FF0000
    color "w" #FFFFFF
    "rw.............."
    "................"
    "................"
    "................"
    "................"
    "................"
    "................"
    "................"
    "................"
    "................"
    "................"
    "................"
    "................"
    "................"
    "................"
    "..............wr"
}
FnSp 128 {
    "DejaVu Sans" 12
    2 "DejaVu Sans Mono" 9 bold italic
}
clut 128 {
    0 #FFFFFF
    255 #000100020003
}
styl 5002 {
    run 0 height 24 ascent 18 font 20 size 24 color #0000FF
    run 7 face underline
}
spPm 128 {
    "Ab"
}
HypL 130 {
    link start -2 end 3 action 1 file 2 page 131 rect 1 2 3 4 text "go"
}
PICT 197 {
    picture "tiny.png"
}
snd 128 {
    sound "click.wav"
}
TEXT 130 "Page title" {
    "line one\r"
    file "page.txt"
}
Cref 128 purgeable {
    int16 1 -2
    hex "ab cd"
}
)";

// A PNG signature and header chunk of a 3 x 2 picture: all that the compiler reads of it.
const std::vector<UInt8> kTinyPng = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D',
                                     'R',  0,   0,   0,   3,    0,    0,    0,    2, 8, 6, 0,  0,   0};
// The size field is little-endian and counts what follows it, here the 4 bytes of "WAVE". The 'snd
// ' case expects these bytes back unchanged.
const std::vector<UInt8> kTinyWave = {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'};

// Compiles the fixture anew for each test and leaves the result open as a resource file, which is
// where the Resource Manager calls in the tests find their data.
class CompiledFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // All the inputs must exist before the compiler runs, because the fixture names the
        // picture, the sound and the text page by bare file names next to itself.
        WriteText(folder_ / "fixture.r", kFixture);
        WriteBytes(folder_ / "tiny.png", kTinyPng);
        WriteBytes(folder_ / "click.wav", kTinyWave);
        // One line ends in "\n" and the other in "\r\n"; the TEXT case expects each to come out as
        // a single "\r".
        WriteText(folder_ / "page.txt", "two\nthree\r\n");
        std::string output;
        ASSERT_EQ(run_rescomp(folder_ / "fixture.rsrc", folder_ / "fixture.r", output), 0) << output;
        // A successful run must also be silent, so a stray warning fails every test of the
        // fixture.
        EXPECT_EQ(output, "");
        FSSpec spec;
        ASSERT_EQ(PathToFSSpec(folder_ / "fixture.rsrc", &spec), noErr);
        file_ = FSpOpenResFile(&spec, fsRdPerm);
        ASSERT_NE(file_, -1);
    }
    void TearDown() override { CloseResFile(file_); }

    // As a member, the folder outlives TearDown, so the resource file is closed before the folder
    // object is destroyed.
    TempFolder folder_;
    short file_ = -1;
};

}  // namespace

TEST_F(CompiledFixture, StringListsKeepTheirNumberingAndMacRomanTexts)
{
    // The second text is empty because the source numbers its next string 3, and the unnumbered
    // one after that continues as 4. The written-out byte and the degree sign must both end as Mac
    // Roman 0xA1.
    std::string expected[] = {"First", "", "Third at 5\xA1", "Fourth, 5 \xA1"};
    for (short i = 1; i <= 4; ++i) {
        Str255 text;
        GetIndString(text, 140, i);
        EXPECT_EQ(Text(text), expected[i - 1]) << "string " << i;
    }
    Str255 name;
    GetResInfo(GetResource(FourCC("STR#"), 140), nullptr, nullptr, name);
    EXPECT_EQ(Text(name), "Texts");
}

TEST_F(CompiledFixture, DialogsMenusAndControlsDecodeThroughTheLayoutHelpers)
{
    DialogItemListResource items;
    ASSERT_TRUE(DecodeDialogItemListResource(HandleBytes(GetResource(FourCC("DITL"), 500)), items));
    // The source numbers items 1, 2 and 4, and the three unnumbered ones continue as 5, 6 and 7.
    // Number 3 is filled with a disabled user item with an empty rectangle, so later items keep
    // their numbers.
    ASSERT_EQ(items.items.size(), 7u);
    struct Expected {
        UInt8 type;
        Rect bounds;
        std::string text;
        SInt16 id;
    } expected[] = {
        {ctrlItem + btnCtrl, {90, 270, 110, 330}, "OK", 0},
        {statText, {10, 10, 80, 330}, "^0", 0},
        {userItem | itemDisable, {0, 0, 0, 0}, "", 0},
        {ctrlItem + chkCtrl + itemDisable, {5, 6, 7, 8}, "Show stars", 0},
        {picItem, {0, 0, 32, 32}, "", 197},
        {ctrlItem + resCtrl, {1, 2, 3, 4}, "", 300},
        {userItem, {9, 9, 19, 19}, "", 0},
    };
    // The size assertion above has to stay fatal: it keeps this index inside the seven entries of
    // `expected`.
    for (size_t i = 0; i < items.items.size(); ++i) {
        const DialogItemResource& item = items.items[i];
        EXPECT_EQ(item.type, expected[i].type) << "item " << i + 1;
        EXPECT_EQ(item.bounds.top, expected[i].bounds.top) << "item " << i + 1;
        EXPECT_EQ(item.bounds.right, expected[i].bounds.right) << "item " << i + 1;
        EXPECT_EQ(item.text, expected[i].text) << "item " << i + 1;
        EXPECT_EQ(item.resourceID, expected[i].id) << "item " << i + 1;
    }

    DialogResource dialog;
    ASSERT_TRUE(DecodeDialogResource(HandleBytes(GetResource(FourCC("DLOG"), 500)), dialog));
    EXPECT_EQ(dialog.bounds.left, 120);
    // The keyword `movable` becomes window definition 5, the movable modal dialog box.
    EXPECT_EQ(dialog.procID, 5);
    EXPECT_TRUE(dialog.visible);
    EXPECT_TRUE(dialog.goAway);
    EXPECT_EQ(dialog.refCon, -7);
    // The source names no item list, so the dialog takes the list with its own number. The alert
    // below does the same with 400, and its unstated default item becomes 1.
    EXPECT_EQ(dialog.itemsID, 500);
    EXPECT_EQ(dialog.title, "Vantrel X");

    MenuResource menu;
    ASSERT_TRUE(DecodeMenuResource(HandleBytes(GetResource(FourCC("MENU"), 130)), menu));
    EXPECT_EQ(menu.menuID, 130);
    EXPECT_EQ(menu.title, "File");
    ASSERT_EQ(menu.items.size(), 4u);
    EXPECT_EQ(menu.items[0].text, "Open\xC9");
    EXPECT_EQ(menu.items[0].key, 'O');
    // A separator is stored as an item with the text "-", and it is disabled without the source
    // saying so.
    EXPECT_EQ(menu.items[1].text, "-");
    EXPECT_FALSE(menu.items[1].enabled);
    EXPECT_EQ(menu.items[2].mark, kCheckMark);
    EXPECT_EQ(menu.items[2].submenuID, 201);
    // Style bits add up: bold is 1 and underline is 4, giving 5.
    EXPECT_EQ(menu.items[2].style, 1 | 4);
    EXPECT_FALSE(menu.items[3].enabled);

    MenuBarResource bar;
    ASSERT_TRUE(DecodeMenuBarResource(HandleBytes(GetResource(FourCC("MBAR"), 128)), bar));
    EXPECT_EQ(bar.menuIDs, (std::vector<SInt16>{129, 130, 131}));

    AlertResource alert;
    ASSERT_TRUE(DecodeAlertResource(HandleBytes(GetResource(FourCC("ALRT"), 400)), alert));
    EXPECT_EQ(alert.itemsID, 400);
    EXPECT_EQ(alert.defaultItem, 1);
    EXPECT_EQ(alert.cancelItem, 2);

    ControlResource control;
    ASSERT_TRUE(DecodeControlResource(HandleBytes(GetResource(FourCC("CNTL"), 300)), control));
    EXPECT_EQ(control.procID, scrollBarProc);
    EXPECT_EQ(control.value, 5);
    EXPECT_EQ(control.maximum, 50);
    // The CNTL source has no `visible` line, so a control is visible by default.
    EXPECT_TRUE(control.visible);
    EXPECT_EQ(control.title, "bar");
}

TEST_F(CompiledFixture, CursorsHoldTheirPixelsMasksAndPalettes)
{
    CursorResource cursor;
    ASSERT_TRUE(DecodeCursorResource(HandleBytes(GetResource(FourCC("CURS"), 128)), cursor));
    // The leftmost column is the highest bit. In "#o.^" the '#' sets 0x8000 in both words, 'o'
    // sets 0x4000 in the mask alone and '^' sets 0x1000 in the data alone.
    EXPECT_EQ(cursor.data[0], 0x9000);  // '#' and '^'
    EXPECT_EQ(cursor.mask[0], 0xC000);  // '#' and 'o'
    EXPECT_EQ(cursor.data[15], 0x0001);
    EXPECT_EQ(cursor.hotSpot.v, 0);
    EXPECT_EQ(cursor.hotSpot.h, 15);

    ColorCursorResource color;
    ASSERT_TRUE(DecodeColorCursorResource(HandleBytes(GetResource(FourCC("crsr"), 131)), color));
    ASSERT_EQ(color.colors.size(), 2u);
    // An eight-bit component is widened by repeating it, so FF becomes 0xFFFF.
    EXPECT_EQ(color.colors[0].red, 0xFFFF);
    EXPECT_EQ(color.colors[0].green, 0);
    // Pixels are palette indexes stored row by row, numbered in the order the source declares its
    // colours: "r" is 0 and "w" is 1. The last row ends in "wr", hence 1 at 254 and 0 at 255.
    EXPECT_EQ(color.pixels[0], 0);
    EXPECT_EQ(color.pixels[1], 1);
    EXPECT_EQ(color.pixels[255], 0);
    EXPECT_EQ(color.pixels[254], 1);
    EXPECT_EQ(color.mono.mask[0], 0xC000);
    EXPECT_EQ(color.mono.data[0], 0x8000);  // red is darker than middle grey, white is not
}

TEST_F(CompiledFixture, LayoutsReadByTheProgramAreExact)
{
    // Fills a record with zeros up to its fixed size. A list longer than `size` would be cut
    // instead, so the size must cover all the given bytes.
    auto padded = [](std::vector<UInt8> bytes, size_t size) {
        bytes.resize(size, 0);
        return bytes;
    };
    // A 68-byte font record holds a style word, a size word and a 64-byte Pascal string field. The
    // second font is numbered 2, so an all-zero record stands at index 1; its style 3 is bold 1
    // plus italic 2.
    std::vector<UInt8> fonts = padded({0, 0, 0, 12, 11, 'D', 'e', 'j', 'a', 'V', 'u', ' ', 'S', 'a', 'n', 's'}, 68);
    std::vector<UInt8> empty = padded({}, 68);
    std::vector<UInt8> mono =
        padded({0, 3, 0, 9, 16, 'D', 'e', 'j', 'a', 'V', 'u', ' ', 'S', 'a', 'n', 's', ' ', 'M', 'o', 'n', 'o'}, 68);
    fonts.insert(fonts.end(), empty.begin(), empty.end());
    fonts.insert(fonts.end(), mono.begin(), mono.end());

    // Nine 16-bit numbers take 18 bytes and the string field 64, which makes 82. The start of -2
    // is stored as FF FE.
    std::vector<UInt8> link = padded({0xFF, 0xFE, 0, 3, 0, 1, 0, 2, 0, 131, 0, 1, 0, 2, 0, 3, 0, 4, 2, 'g', 'o'}, 82);
    // The first word is the total size, 10 header bytes plus 29 of PNG, which is 39. The rectangle
    // follows as top, left, bottom, right, so the 3 x 2 picture gives bottom 2 and right 3.
    std::vector<UInt8> picture = {0, 39, 0, 0, 0, 0, 0, 2, 0, 3};
    picture.insert(picture.end(), kTinyPng.begin(), kTinyPng.end());

    // The expected bytes are big-endian. The clut header stores the entry count less one, so two
    // colours give 1. In spPm each character is raised by one, "Ab" becoming "Bc", with a byte of
    // 1 at the end.
    struct Case {
        const char* type;
        short id;
        std::vector<UInt8> bytes;
    } cases[] = {
        {"FnSp", 128, fonts},
        {"clut", 128, {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 255, 0, 1, 0, 2, 0, 3}},
        {"styl", 5002, {0,    2, 0, 0, 0, 0, 0, 24, 0, 18, 0, 20, 0, 0, 0, 24, 0, 0, 0, 0, 0xFF,
                        0xFF, 0, 0, 0, 7, 0, 0, 0,  0, 0,  0, 4,  0, 0, 0, 0,  0, 0, 0, 0, 0}},
        {"spPm", 128, {'B', 'c', 1}},
        {"HypL", 130, link},
        {"PICT", 197, picture},
        {"snd ", 128, kTinyWave},
        {"TEXT",
         130,
         {'l', 'i', 'n', 'e', ' ', 'o', 'n', 'e', '\r', 't', 'w', 'o', '\r', 't', 'h', 'r', 'e', 'e', '\r'}},
        {"Cref", 128, {0, 1, 0xFF, 0xFE, 0xAB, 0xCD}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(resource_bytes(c.type, c.id), c.bytes) << c.type << " " << c.id;
    EXPECT_EQ(GetResAttrs(Get1Resource(FourCC("Cref"), 128)), resPurgeable);
}

TEST(Rescomp, EveryBadLineIsReportedWithItsFileAndLineAndNothingIsWritten)
{
    TempFolder folder;
    WriteText(folder / "bad.r", R"(STR# 140 {
    "fine"
    "no closing quote
    7 "number" extra
}
DITL 1 {
    knob rect 1 2 3 4
}
STR 1 {
}
clut 2 {
    0 #12345
}
STR# 140 {
    "again"
}
)");
    std::string output;
    EXPECT_EQ(run_rescomp(folder / "bad.rsrc", folder / "bad.r", output), 1);
    const std::string file = (folder / "bad.r").string();
    // One run must report all six errors, so the compiler has to carry on after each bad line. The
    // messages are searched for singly, which leaves their order open.
    for (const char* line : {":3: error: the string has no closing quote", ":4: error: unexpected 'extra'",
                             ":7: error: unknown item kind 'knob'", ":9: error: 'STR ' 1 needs exactly one string",
                             ":12: error: expected a colour", ":14: error: 'STR#' 140 is already defined at"})
        EXPECT_NE(output.find(file + line), std::string::npos) << line << "\n" << output;
    EXPECT_FALSE(std::filesystem::exists(folder / "bad.rsrc"));
}

TEST(Rescomp, TheBuildMakesTheProgramResourceFile)
{
    short file = OpenProgramResFile(VANTREL_BINARY_DIR);
    ASSERT_NE(file, -1);
    StringHandle title = GetString(1);
    ASSERT_NE(title, nullptr);
    // The text is read before the file is closed, since closing a resource file releases the
    // memory of its resources and would leave `title` dangling.
    EXPECT_EQ(Text(*title), "Vantrel X");
    CloseResFile(file);
}
