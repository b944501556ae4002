// Dialog Manager on a fixture dialog, driven by script lines: item texts, typing into edit
// texts, the modal loop's keys and filter, check boxes and radio buttons, disabled and hidden
// items, a list in a user item, alerts, and a movable modal loop of the host's own.
#include "HeadlessDesktop.h"
#include "Support/ScratchResources.h"
#include "TestSupport.h"

#include "Toolbox/ResourceLayouts.h"

#include <string>

namespace {

constexpr short kDialogID = 1000, kAlertID = 1001;
// Counts from 1 in the order in which SetUp lists the items, because the position in the item list
// is the item number. A new item has to be entered at the same place in both.
enum Item : short { kOK = 1, kCancel, kStatic, kName, kLines, kMiles, kKm, kList, kLabel, kOther };

DialogItemResource item(UInt8 type, Rect bounds, std::string text = "")
{
    DialogItemResource r;
    r.type = type;
    r.bounds = bounds;
    r.text = std::move(text);
    return r;
}

// Encodes the layout to bytes and stores it as a resource, so the Dialog Manager must read it back
// as it would any other. The string is built from a range, so zero bytes inside the data are kept.
template <class Resource, class Encoder>
void add(ScratchResources& resources, ResType type, short id, const Resource& r, Encoder encode)
{
    std::vector<UInt8> bytes = encode(r);
    resources.add(type, id, std::string(bytes.begin(), bytes.end()));
}

// The fixture's content lies at global (60, 60): local (h, v) is global (h + 60, v + 60).
class DialogsTest : public HeadlessDesktop {
protected:
    // Makes two resource pairs, a dialog and an alert, each naming its item list by ID. They are
    // there before open() or an alert call asks for them.
    void SetUp() override
    {
        HeadlessDesktop::SetUp();
        DialogResource window;
        window.bounds = Rect{60, 60, 300, 400};
        window.procID = movableDBoxProc;
        window.visible = true;
        window.title = "Fixture";
        window.itemsID = kDialogID;
        add(resources_, FourCC("DLOG"), kDialogID, window, EncodeDialogResource);
        DialogItemListResource items;
        // Rectangles are top, left, bottom, right. The points clicked in the tests are chosen
        // inside these boxes: at(160, 210), for example, lies in Cancel, 120 to 200 across and 200
        // to 220 down.
        items.items = {item(ctrlItem + btnCtrl, {200, 220, 220, 300}, "OK"),
                       item(ctrlItem + btnCtrl, {200, 120, 220, 200}, "Cancel"),
                       item(statText, {10, 10, 26, 300}, "Name of ^0:"),
                       item(editText, {40, 10, 56, 200}, "Vega"),
                       item(ctrlItem + chkCtrl, {70, 10, 86, 150}, "Lines"),
                       item(ctrlItem + radCtrl, {90, 10, 106, 150}, "Miles"),
                       item(ctrlItem + radCtrl, {110, 10, 126, 150}, "Kilometres"),
                       item(userItem, {130, 160, 190, 330}),
                       item(statText | itemDisable, {130, 10, 146, 150}, "Label"),
                       item(editText, {40, 220, 56, 320}, "")};
        add(resources_, FourCC("DITL"), kDialogID, items, EncodeDialogItemListResource);

        AlertResource alert;
        alert.bounds = Rect{100, 100, 220, 420};
        alert.itemsID = kAlertID;
        alert.defaultItem = 1;
        alert.cancelItem = 2;
        add(resources_, FourCC("ALRT"), kAlertID, alert, EncodeAlertResource);
        DialogItemListResource alertItems;
        // Item 1 is the default and item 2 the cancel item, so the alert tests expect 1 for
        // Release and 2 for Keep. The static text is disabled, so a click on it must not end an
        // alert.
        alertItems.items = {item(ctrlItem + btnCtrl, {80, 220, 100, 300}, "Release"),
                            item(ctrlItem + btnCtrl, {80, 120, 100, 200}, "Keep"),
                            item(statText | itemDisable, {10, 70, 60, 300}, "The view is locked on ^0.")};
        add(resources_, FourCC("DITL"), kAlertID, alertItems, EncodeDialogItemListResource);
    }

    // Makes the dialog the current port, since tests read pixels and the mouse position in its
    // local coordinates.
    DialogPtr open()
    {
        DialogPtr dialog = GetNewDialog(kDialogID, nullptr, kFirstWindowOfClass);
        EXPECT_NE(dialog, nullptr);
        SetPort(dialog);
        return dialog;
    }
    // Gives a local point as the global "h v" pair that script lines take. It holds while the
    // dialog has not been moved.
    static std::string at(short h, short v) { return std::to_string(h + 60) + " " + std::to_string(v + 60); }
    // For text items alone: the handle that GetDialogItem gives is used as the item's text.
    static std::string text_of(DialogPtr dialog, short itemNo)
    {
        short type;
        Handle h;
        Rect box;
        GetDialogItem(dialog, itemNo, &type, &h, &box);
        Str255 text;
        GetDialogItemText(h, text);
        return Text(text);
    }
    // For a control item the same call gives the control itself as a plain handle, hence the cast.
    // Using it on another kind of item would give a wrong pointer.
    static ControlHandle control_of(DialogPtr dialog, short itemNo)
    {
        short type;
        Handle h;
        Rect box;
        GetDialogItem(dialog, itemNo, &type, &h, &box);
        return reinterpret_cast<ControlHandle>(h);
    }
    // Runs the modal loop until an item in stop is hit; every item hit, in order.
    static std::vector<short> run_until(std::initializer_list<short> stop, ModalFilterUPP filter = nullptr)
    {
        // ModalDialog returns at each hit, so it is called again until one of the stop items
        // comes. The limit ends the loop at the 51st hit, so a test whose stop item never comes
        // fails on its hits and does not go on for ever.
        std::vector<short> hits;
        for (;;) {
            short hit = 0;
            ModalDialog(filter, &hit);
            hits.push_back(hit);
            if (std::find(stop.begin(), stop.end(), hit) != stop.end() || hits.size() > 50)
                return hits;
        }
    }

    ScratchResources resources_;
};

TEST_F(DialogsTest, ItemTextsRoundTripAndTypingReplacesTheSelection)
{
    DialogPtr dialog = open();
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_EQ(FrontWindow(), GetDialogWindow(dialog));
    EXPECT_EQ(GetDialogFromWindow(GetDialogWindow(dialog)), dialog);
    EXPECT_EQ(text_of(dialog, kStatic), "Name of ^0:") << "ParamText changes only what is drawn";
    EXPECT_EQ(text_of(dialog, kName), "Vega");
    EXPECT_EQ(GetDialogKeyboardFocusItem(dialog), kName) << "the first edit text";

    short type;
    Handle h;
    Rect box;
    GetDialogItem(dialog, kOther, &type, &h, &box);
    EXPECT_EQ(type, editText);
    SetDialogItemText(h, PString("Deneb"));
    EXPECT_EQ(text_of(dialog, kOther), "Deneb");
    GetDialogItem(dialog, kLabel, &type, &h, &box);
    EXPECT_EQ(type, statText | itemDisable);

    feed("wait 2\ntype Sirius\nwait 2\nkey return");
    std::vector<short> hits = run_until({kOK});
    // "Sirius" is six keys and Return the seventh. "Vega" was selected when the dialog opened, so
    // the S replaces it and the other letters follow.
    EXPECT_EQ(hits.size(), 7u) << "each key reports the edit text, then Return the default item";
    EXPECT_EQ(hits.front(), kName);
    EXPECT_EQ(text_of(dialog, kName), "Sirius") << "the selected text was replaced";
    TEHandle te = GetDialogTextEditHandle(dialog);
    ASSERT_NE(te, nullptr);
    // The length comes from the record, because the text of a TextEdit handle has no terminating
    // zero.
    EXPECT_EQ(std::string(*TEGetText(te), size_t((**te).teLength)), "Sirius");

    feed("wait 2\nkey tab\nwait 2\ntype !\nwait 2\nkey return");
    run_until({kOK});
    EXPECT_EQ(GetDialogKeyboardFocusItem(dialog), kOther);
    // The field held "Deneb" from the call above; one typed character leaves "!" alone, so all of
    // the old text was selected.
    EXPECT_EQ(text_of(dialog, kOther), "!") << "Tab selects the whole text of the next edit text";
    DisposeDialog(dialog);
}

TEST_F(DialogsTest, ModalKeysPressTheDefaultAndCancelItems)
{
    DialogPtr dialog = open();
    struct Case {
        const char* key;
        short item;
    } cases[] = {{"key return", kOK}, {"key enter", kOK}, {"key escape", kCancel}, {"key . cmd", kCancel}};
    for (const Case& c : cases) {
        feed(std::string("wait 2\n") + c.key);
        short hit = 0;
        ModalDialog(nullptr, &hit);
        EXPECT_EQ(hit, c.item) << c.key;
    }
    SetDialogItem(dialog, kOK, ctrlItem + btnCtrl + itemDisable, nullptr, nullptr);
    feed("wait 2\nkey return\nwait 2\nkey escape");
    // Return comes first and yields no hit at all, so the list holds Escape's item and nothing
    // before it.
    EXPECT_EQ(run_until({kOK, kCancel}), std::vector<short>{kCancel}) << "a disabled default item is not pressed";
    // Item 0 means that there is no cancel item. The click afterwards is on the Cancel button
    // itself, which still works, and it gives the loop a way to end.
    SetDialogCancelItem(dialog, 0);
    feed("wait 2\nkey escape\nwait 2\nclick " + at(160, 210));
    EXPECT_EQ(run_until({kOK, kCancel}), std::vector<short>{kCancel}) << "no cancel item: Escape does nothing";
    DisposeDialog(dialog);
}

// The quit request ends a modal dialog or an alert as cancelled (its cancel item, else its
// default item), also while input keeps coming; the request is left for the program.
TEST_F(DialogsTest, TheQuitRequestEndsModalDialogsAndAlertsAsCancelled)
{
    DialogPtr dialog = open();
    // Thirty keys before the quit and thirty after it. The first thirty stay below run_until's
    // limit of 50 hits, so it is the quit that ends the loop.
    std::string keys = "wait 2\n";
    for (int i = 0; i < 30; ++i)
        keys += "key x\nwait 1\n";
    feed(keys + "quit\n" + keys);
    EXPECT_EQ(run_until({kOK, kCancel}).back(), kCancel);
    // Item 4 is the edit text in focus. The keys before the quit can account for about thirty
    // characters; with the later ones typed as well it would be near sixty.
    EXPECT_LT(text_of(dialog, 4).size(), 40u) << "the keys after the quit were not typed";
    SetDialogCancelItem(dialog, 0);
    short hit = 0;
    // The request is still waiting, so this call ends without any new input being fed, and so does
    // the alert below.
    ModalDialog(nullptr, &hit);
    EXPECT_EQ(hit, kOK) << "without a cancel item: the default item";
    DisposeDialog(dialog);
    EXPECT_EQ(CautionAlert(kAlertID, nullptr), 2);
    EventRecord event;
    ASSERT_TRUE(GetNextEvent(highLevelEventMask, &event));
    // After two modal loops and an alert have ended on it, the request is still in the queue for
    // the program to act on.
    EXPECT_EQ(event.message, kQuitRequestMessage);
}

Boolean gFilterSawKey = false;
// Returning true ends ModalDialog's handling of the event and reports the number put in itemHit;
// false passes the event on as usual. 99 is no item of the fixture, so a hit of 99 can come from
// here alone.
Boolean q_means_ninety_nine(DialogPtr, EventRecord* event, short* itemHit)
{
    if (event->what != keyDown || (event->message & charCodeMask) != 'q')
        return false;
    gFilterSawKey = true;
    *itemHit = 99;
    return true;
}

TEST_F(DialogsTest, AFilterProcedureSeesEventsFirst)
{
    DialogPtr dialog = open();
    feed("wait 2\nkey q\nwait 2\nkey return");
    EXPECT_EQ(run_until({99, kOK}, q_means_ninety_nine), std::vector<short>{99});
    EXPECT_TRUE(gFilterSawKey);
    EXPECT_EQ(text_of(dialog, kName), "Vega") << "the key the filter took went nowhere else";
    // The Return fed with the q was still waiting after the first run ended. The filter lets it
    // pass, and it presses the default item.
    EXPECT_EQ(run_until({99, kOK}, q_means_ninety_nine), std::vector<short>{kOK});
    DisposeDialog(dialog);
}

TEST_F(DialogsTest, CheckBoxesAndRadioButtonsReportTheirHitsAndShowTheirValue)
{
    DialogPtr dialog = open();
    ControlHandle lines = control_of(dialog, kLines), miles = control_of(dialog, kMiles), km = control_of(dialog, kKm);
    SetControlValue(miles, 1);
    // The clicks fall on Lines, Kilometres and Lines again, and Return then ends the loop.
    feed("wait 2\nclick " + at(15, 78) + "\nwait 2\nclick " + at(15, 118) + "\nwait 2\nclick " + at(15, 78) +
         "\nwait 2\nkey return");
    // ModalDialog reports a hit on a check box or radio button but leaves its value alone. The
    // loop does what a host must: it toggles the box, and sets both radio buttons so that exactly
    // one is on.
    for (short hit : run_until({kOK})) {
        if (hit == kLines)
            SetControlValue(lines, short(!GetControlValue(lines)));
        if (hit == kKm || hit == kMiles) {
            SetControlValue(miles, hit == kMiles);
            SetControlValue(km, hit == kKm);
        }
    }
    EXPECT_EQ(GetControlValue(lines), 0) << "toggled twice";
    EXPECT_EQ(GetControlValue(miles), 0);
    EXPECT_EQ(GetControlValue(km), 1);
    // The chosen radio button shows its dot, the other one does not.
    RGBColor dot, empty;
    // Both points lie in the middle of a button's circle, in local coordinates: Kilometres begins
    // at v 110 and Miles at v 90.
    GetCPixel(16, 118, &dot);
    GetCPixel(16, 98, &empty);
    EXPECT_LT(dot.red, 0x8000);
    EXPECT_EQ(empty.red, 0xFFFF);
    DisposeDialog(dialog);
}

TEST_F(DialogsTest, DisabledAndHiddenItemsReportNoHits)
{
    DialogPtr dialog = open();
    HideDialogItem(dialog, kCancel);
    SetDialogItem(dialog, kLines, ctrlItem + chkCtrl + itemDisable, nullptr, nullptr);
    // In turn: the disabled label, the place of the hidden Cancel, the disabled check box, Escape
    // for the hidden cancel item, and at last OK. Had one of the first four been reported, the
    // list would not be just OK.
    feed("wait 2\nclick " + at(50, 138) + "\nwait 2\nclick " + at(160, 210) + "\nwait 2\nclick " + at(15, 78) +
         "\nwait 2\nkey escape\nwait 2\nclick " + at(260, 210));
    EXPECT_EQ(run_until({kOK, kCancel, kLines}), std::vector<short>{kOK});
    EXPECT_EQ(FindDialogItem(dialog, Point{210, 160}), -1) << "hidden";
    ShowDialogItem(dialog, kCancel);
    // FindDialogItem counts from 0, unlike the item numbers, and gives -1 where there is no item.
    // Its Point takes v before h.
    EXPECT_EQ(FindDialogItem(dialog, Point{210, 160}), kCancel - 1);
    DisposeDialog(dialog);
}

TEST_F(DialogsTest, EditCommandsWorkOnTheFocus)
{
    DialogPtr dialog = open();
    // "Vega" is selected when the dialog opens, so the copy takes all of it without a selection
    // being made first. Tab then moves to the empty edit text, where it is pasted.
    feed("wait 2\nkey c cmd\nwait 2\nkey tab\nwait 2\nkey v cmd\nwait 2\nkey return");
    std::vector<short> hits = run_until({kOK});
    EXPECT_EQ(hits, (std::vector<short>{kOther, kOK})) << "paste reports the edit text, copy nothing";
    EXPECT_EQ(text_of(dialog, kOther), "Vega");
    // Puts the focus back on the name and selects characters 0 to 2, "Ve"; the cut works on the
    // item in focus and leaves "ga".
    SelectDialogItemText(dialog, kName, 0, 2);
    DialogCut(dialog);
    EXPECT_EQ(text_of(dialog, kName), "ga");
    DisposeDialog(dialog);
}

TEST_F(DialogsTest, AListInAUserItemReportsADoubleClick)
{
    DialogPtr dialog = open();
    // One pixel inside the user item on three sides. On the right 16 pixels are left free, because
    // the list's vertical scroll bar is drawn outside its view.
    Rect view{131, 161, 189, 314};
    // No rows and one column; the loop below adds the rows, each at the end, since 32767 is past
    // any row there is.
    ListBounds rows{0, 0, 0, 1};
    ListHandle list = LNew(&view, &rows, Point{0, 0}, 0, dialog, true, false, false, true);
    SetListSelectionFlags(list, SInt8(lOnlyOne | lNoNilHilite));
    for (const char* name : {"Mercury", "Venus", "Earth"}) {
        short row = LAddRow(1, 32767, list);
        LSetCell(name, short(std::strlen(name)), Cell{row, 0}, list);
    }
    // Row 1 begins one cell height below the view's top at 131, and half a cell more is its
    // middle.
    short rowMiddle = short(131 + (**list).cellSize.v + (**list).cellSize.v / 2);  // the second row
    feed("wait 2\ndblclick " + at(200, rowMiddle));
    bool doubled = false;
    // A double click arrives as two hits on the user item. The Dialog Manager does not know the
    // list, so the host hands each press to LClick, which answers true at the second.
    for (int press = 0; press < 2; ++press) {
        short hit = 0;
        ModalDialog(nullptr, &hit);
        ASSERT_EQ(hit, kList);
        Point pt;
        // ModalDialog does not say where the press was, so the place is taken from the mouse, in
        // the coordinates of the current port.
        GetMouse(&pt);
        doubled = LClick(pt, 0, list);
    }
    EXPECT_TRUE(doubled);
    Cell chosen{0, 0};
    ASSERT_TRUE(LGetSelect(true, &chosen, list));
    EXPECT_EQ(chosen.v, 1);
    // The list goes before the dialog it draws in.
    LDispose(list);
    DisposeDialog(dialog);
}

TEST_F(DialogsTest, AlertsReturnTheItemHit)
{
    ParamText(PString("Mars"), nullptr, nullptr, nullptr);
    // Global (360, 190) is local (260, 90) in an alert at (100, 100), which is inside Release.
    feed("wait 2\nclick 360 190");
    EXPECT_EQ(CautionAlert(kAlertID, nullptr), 1);
    feed("wait 2\nkey escape");
    EXPECT_EQ(StopAlert(kAlertID, nullptr), 2);
    feed("wait 2\nclick 260 130");
    EXPECT_EQ(NoteAlert(kAlertID, nullptr), 2) << "a click on the static text is no hit: it is disabled";
    EXPECT_EQ(Alert(kAlertID, nullptr), 2) << "no input left: the cancel item";
    EXPECT_EQ(Alert(4242, nullptr), -1);
    EXPECT_EQ(FrontWindow(), nullptr) << "each alert was disposed of";
}

Rect gAlertFrame{};
// Ends the alert at the first event it sees. The frame has to be taken here, while the alert
// exists: Alert makes its window itself and disposes of it before returning.
Boolean note_frame(DialogPtr dialog, EventRecord*, short* itemHit)
{
    GetWindowBounds(GetDialogWindow(dialog), kWindowStructureRgn, &gAlertFrame);
    *itemHit = 1;
    return true;
}

TEST_F(DialogsTest, AnAlertLaidOutForALargerScreenIsMovedOntoTheDesktop)
{
    AlertResource far;
    // Reaches to 1220 across and 720 down, beyond the 640 by 480 desktop on both sides.
    far.bounds = Rect{600, 900, 720, 1220};
    far.itemsID = kAlertID;
    add(resources_, FourCC("ALRT"), 1003, far, EncodeAlertResource);
    EXPECT_EQ(Alert(1003, note_frame), 1);
    // The frame measured is the structure region, so title and border must fit on the desktop as
    // well as the content.
    EXPECT_LE(gAlertFrame.right, 640);
    EXPECT_LE(gAlertFrame.bottom, 480);
    EXPECT_GE(gAlertFrame.left, 0);
}

TEST_F(DialogsTest, AHostLoopDrivesAMovableModalDialog)
{
    DialogPtr dialog = open();
    // Drag the title bar 40 pixels right, then press OK, in the host's own loop.
    feed("wait 2\ndrag 200 50 240 50 4\nwait 2\nclick 360 270");  // OK, local (260, 210) once moved
    short item = 0;
    // The limit on turns ends the loop even if OK is never hit; the check for kOK after it then
    // fails.
    for (int turns = 0; turns < 200 && item == 0; ++turns) {
        EventRecord event;
        if (!WaitNextEvent(everyEvent, &event, 2, nullptr))
            continue;
        WindowPtr window = nullptr;
        // A press in the title bar is the host's to handle, before the dialog is asked. The event
        // is used up by the drag, so it must not go on to DialogSelect.
        if (event.what == mouseDown && FindWindow(event.where, &window) == inDrag) {
            Rect limit{0, 0, 480, 640};
            DragWindow(window, event.where, &limit);
            continue;
        }
        DialogPtr hitDialog = nullptr;
        if (IsDialogEvent(&event) && DialogSelect(&event, &hitDialog, &item)) {
            EXPECT_EQ(hitDialog, dialog);
        }
    }
    EXPECT_EQ(item, kOK);
    // 60 plus the 40 pixels dragged. This is also why the click at global 360 meets OK at local
    // 260.
    EXPECT_EQ(dialog->globalOrigin.h, 100);
    DisposeDialog(dialog);
}

TEST_F(DialogsTest, DialogsAreMadeHiddenOrBehindAsAsked)
{
    Rect bounds{10, 10, 50, 50};
    WindowPtr other = NewCWindow(nullptr, &bounds, PString("Other"), true, documentProc, kFirstWindowOfClass, false, 0);
    // Null as the window to go behind puts the new dialog at the very back, so the other window
    // stays in front.
    DialogPtr behind = GetNewDialog(kDialogID, nullptr, nullptr);
    ASSERT_NE(behind, nullptr);
    EXPECT_EQ(FrontWindow(), other);
    EXPECT_EQ(GetNextWindow(other), GetDialogWindow(behind));
    // Storage given by the caller must have the size and alignment of a DialogRecord, and must
    // live until the dialog is disposed of.
    alignas(DialogRecord) unsigned char storage[sizeof(DialogRecord)];
    DialogPtr inStorage = GetNewDialog(kDialogID, storage, kFirstWindowOfClass);
    EXPECT_EQ(static_cast<void*>(inStorage), static_cast<void*>(storage));
    EXPECT_EQ(GetNewDialog(4242, nullptr, nullptr), nullptr);
    // The visible flag is not set here, unlike in the fixture's resource. The dialog shares the
    // fixture's item list, so it has the same ten items.
    DialogResource hidden;
    hidden.bounds = Rect{20, 20, 80, 200};
    hidden.itemsID = kDialogID;
    add(resources_, FourCC("DLOG"), 1002, hidden, EncodeDialogResource);
    DialogPtr invisible = GetNewDialog(1002, nullptr, kFirstWindowOfClass);
    ASSERT_NE(invisible, nullptr);
    EXPECT_FALSE(IsWindowVisible(invisible));
    EXPECT_EQ(CountDITL(invisible), 10);
    DisposeDialog(invisible);
    DisposeDialog(inStorage);
    DisposeDialog(behind);
    DisposeWindow(other);
}

}  // namespace
