// Pictures to and from the clipboard and the alert that releases the view's lock.
#include "MacSrc/APPUTILS_BOXES.h"
#include "MacSrc/APPUTILS_CLIPBOARD.h"

#include "Catalogues/STATE.h"
#include "Support/ScratchResources.h"
#include "Toolbox/HeadlessDesktop.h"
#include "Toolbox/Resources.h"
#include "Toolbox/Scrap.h"

#include <cstring>
#include <string>

namespace {

// The handle holds exactly the given bytes, with no terminator, and belongs to the caller.
Handle handle_of(const std::string& bytes)
{
    Handle h = NewHandle(Size(bytes.size()));
    std::memcpy(*h, bytes.data(), bytes.size());
    return h;
}

// The length comes from the handle's size, so zero bytes within the data are kept.
std::string bytes_of(Handle h)
{
    return std::string(*h, size_t(GetHandleSize(h)));
}

}  // namespace

using Clipboard = HeadlessDesktop;

TEST_F(Clipboard, PicturesGoToTheClipboardAndComeBackAsNewHandles)
{
    ClearCurrentScrap();
    ScrapRef scrap = nullptr;
    GetCurrentScrap(&scrap);
    PutScrapFlavor(scrap, kScrapFlavorTypeText, kScrapFlavorMaskNone, 4, "text");
    EXPECT_EQ(WEPaste(), nullptr);  // text but no picture
    Handle none = nullptr;
    // When the flavour is missing, the result is the requested type code itself and the caller's
    // handle stays null.
    EXPECT_EQ(_WEGetScrapHandle(FourCC("PICT"), &none), long(FourCC("PICT")));
    EXPECT_EQ(none, nullptr);

    DoCopy(nullptr);  // nothing: the text stays
    // The scrap reference is fetched anew after each copy, because clearing the scrap makes an
    // older reference invalid.
    GetCurrentScrap(&scrap);
    Size size = 0;
    EXPECT_EQ(GetScrapFlavorSize(scrap, kScrapFlavorTypeText, &size), noErr);

    // The length of 16 is given because the data contains zeros: without it the string would end
    // at its first byte.
    Handle picture = handle_of(std::string("\x00\x20\x00\x00\x00\x00\x00\x02\x00\x03png...", 16));
    DoCopy(picture);
    Handle pasted = WEPaste();
    ASSERT_NE(pasted, nullptr);
    // The pasted picture has to be a handle of its own, since the test disposes of both and one
    // shared handle would be freed twice.
    EXPECT_NE(pasted, picture);
    EXPECT_EQ(bytes_of(pasted), bytes_of(picture));
    GetCurrentScrap(&scrap);
    EXPECT_NE(GetScrapFlavorSize(scrap, kScrapFlavorTypeText, &size), noErr);  // the scrap was cleared
    DisposeHandle(pasted);
    DisposeHandle(picture);
}

// State points at a member of the fixture while a test runs, so each test has a view of its own
// and can lock it without touching another's.
class ViewLock : public HeadlessDesktop {
protected:
    void SetUp() override
    {
        HeadlessDesktop::SetUp();
        program_ = OpenProgramResFile(VANTREL_BINARY_DIR);
        ASSERT_NE(program_, -1);
        State = &state_;
    }
    void TearDown() override
    {
        // The pointer is cleared while state_ still exists. Left set, it would dangle once the
        // fixture is destroyed.
        State = nullptr;
        CloseResFile(program_);
        HeadlessDesktop::TearDown();
    }

    State_str state_;
    short program_ = -1;
};

TEST_F(ViewLock, AnUnlockedViewMovesWithoutAnAlert)
{
    EXPECT_EQ(CheckReleaseLock(0), 1);
    EXPECT_EQ(CheckReleaseLock(1), 1);
}

TEST_F(ViewLock, TheAlertReleasesTheLockOnlyWhenItsFirstButtonIsChosen)
{
    ScratchResources strings;
    std::string list;  // list 140 up to string 85, the alert's text
    // A string list starts with its count in two bytes, high byte first, here 0 and 85. The loop
    // then adds 84 strings of one space each, so that the format becomes string 85.
    list += char(0);
    list += char(85);
    for (int i = 1; i < 85; ++i)
        list += std::string(1, char(1)) + " ";
    std::string format = "The view follows %s, %d %n.";  // only the first %s is replaced
    list += char(format.size()) + format;
    strings.add(FourCC("STR#"), 140, list);
    set_flag(state_.flags, flag::locked);
    std::memcpy(state_.lock_name, "Betelgeuse", 10);  // fills the field: no terminator
    EXPECT_EQ(CheckReleaseLock(0), 0);                // no choice: the alert ends with its cancel item
    feed("key return");
    EXPECT_EQ(CheckReleaseLock(0), 1);
    feed("key return");
    EXPECT_EQ(CheckReleaseLock(1), 1);
    feed("key escape");
    // An unlocked view answers 1 without asking, so this 0 also shows that the view was still
    // locked when the alert came up.
    EXPECT_EQ(CheckReleaseLock(1), 0);
}
