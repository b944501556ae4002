// What the Dialog Manager's modules share: live dialogs, item kinds, making a dialog from
// decoded resources, the keyboard focus, and drawing single items.
#pragma once

#include "Dialogs.h"
#include "ResourceLayouts.h"

#include <string>

bool IsLiveDialog(DialogPtr dialog);
UInt8 ItemKind(const DialogItem& item);  // the type without itemDisable
bool ItemEnabled(const DialogItem& item);
ControlHandle ItemControl(const DialogItem& item);  // null unless a control item
DialogItem* ItemOf(DialogPtr dialog, short itemNo);

// Makes a dialog window at bounds with the items, invisible; null on failure.
DialogPtr MakeDialog(const DialogResource& window, const DialogItemListResource& items, void* storage,
                     WindowPtr behind);

// Moves the keyboard focus to the edit text at index (from 0); -1 takes it away.
void SetDialogFocus(DialogPtr dialog, short index);
// Copies the focused edit text's text back into its item handle.
void SyncFocusText(DialogPtr dialog);

// A static text with ^0 ... ^3 replaced by the ParamText texts.
std::string ParamSubstituted(const std::string& text);
void DrawDialogItem(DialogPtr dialog, short itemNo);
void DrawDefaultRing(DialogPtr dialog);
