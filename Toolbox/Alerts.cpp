// Alerts: a dialog made from an 'ALRT' and its 'DITL', in front of every window, with its
// default and cancel items, our icon for the stop, note and caution forms, run modally and
// disposed of.  No globals.
#include "DialogInternals.h"

#include "Desktop.h"
#include "Resources.h"

#include <algorithm>

namespace {

constexpr short kNoIcon = -1;

// An alert laid out for a larger screen is moved onto the desktop.
void keep_on_desktop(DialogPtr dialog)
{
    Rect outer;
    GetWindowBounds(dialog, kWindowStructureRgn, &outer);
    short dh = short(std::min(0, DesktopWidth() - outer.right)),
          dv = short(std::min(0, DesktopHeight() - outer.bottom));
    dh = short(std::max<int>(dh, -outer.left));
    dv = short(std::max<int>(dv, GetMBarHeight() - outer.top));
    if (dh || dv)
        MoveWindow(dialog, short(dialog->globalOrigin.h + dh), short(dialog->globalOrigin.v + dv), false);
}

short run_alert(short alertID, ModalFilterUPP filter, short icon)
{
    AlertResource alert;
    DialogItemListResource items;
    Handle alrt = GetResource(FourCC("ALRT"), alertID);
    if (!alrt || !DecodeAlertResource(HandleBytes(alrt), alert))
        return -1;
    Handle ditl = GetResource(FourCC("DITL"), alert.itemsID);
    if (!ditl || !DecodeDialogItemListResource(HandleBytes(ditl), items))
        return -1;
    DialogResource window;
    window.bounds = alert.bounds;
    window.procID = dBoxProc;
    DialogPtr dialog = MakeDialog(window, items, nullptr, kFirstWindowOfClass);
    if (!dialog)
        return -1;
    dialog->defaultItem = alert.defaultItem;
    dialog->cancelItem = alert.cancelItem;
    dialog->ringDefault = true;
    dialog->alertIcon = icon;
    keep_on_desktop(dialog);
    GrafPtr saved;
    GetPort(&saved);
    ShowWindow(dialog);
    SetPort(dialog);
    DrawDialog(dialog);
    short item = 0;
    ModalDialog(filter, &item);
    DisposeDialog(dialog);
    SetPort(saved);
    return item;
}

}  // namespace

short Alert(short alertID, ModalFilterUPP modalFilter)
{
    return run_alert(alertID, modalFilter, kNoIcon);
}

short StopAlert(short alertID, ModalFilterUPP modalFilter)
{
    return run_alert(alertID, modalFilter, stopIcon);
}

short NoteAlert(short alertID, ModalFilterUPP modalFilter)
{
    return run_alert(alertID, modalFilter, noteIcon);
}

short CautionAlert(short alertID, ModalFilterUPP modalFilter)
{
    return run_alert(alertID, modalFilter, cautionIcon);
}
