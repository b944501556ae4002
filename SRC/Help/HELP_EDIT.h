// The help link editor (window 29, dialog 157): for authors of help files, one link record of
// the page shown at a time as nine number fields, its text and four pop-up menus; records can
// be inserted, appended and deleted, a hot spot's rectangle dragged over its picture, the page
// shown with the edited links, and the table saved back into the help file.  Owns the table
// being edited and its page, the editor's pop-up menus and gChangedHelp.  Opened from the help
// window's check-mode switch; the page loader reads the table while gUseEditHyper is set.
//
// The help files beside the program stay as installed: a save writes the user's copy of the
// file (in the user's folder, found first by every later load) in one atomic replacement.
#pragma once

#include "Toolbox/Dialogs.h"
#include "Toolbox/Events.h"
#include "Toolbox/Menus.h"

#include <cstdint>
#include <string>

struct State_str;

extern Handle gEditHelpHyper;  // the table being edited, detached from its file; null when none
extern std::int16_t gEditHelpNumLinks;
extern std::int16_t gEditHelpLinkNum;  // the record shown, from 0
extern std::int16_t gEditHelpFileID;
extern std::int16_t gEditHelpPageID;
extern std::string gEditHelpFile;  // the colon path at which the help file was found
extern Boolean gChangedHelp;       // the table holds edits not yet saved
extern Rect gLastEditHelpRect;     // the last rectangle dragged, window 12's coordinates
extern Boolean gUseEditHyper;      // set while the editor has the help window show its page
extern MenuHandle gEditHelpStartMenu, gEditHelpEndMenu, gEditHelpActionMenu, gEditHelpFileMenu;

// Items of dialog 157.
enum Edit_help_item : short {
    kEditClose = 1,
    kEditStart = 2,
    kEditEnd = 3,
    kEditAction = 4,
    kEditFile = 5,
    kEditPage = 6,
    kEditTop = 7,
    kEditLeft = 8,
    kEditBottom = 9,
    kEditRight = 10,
    kEditText = 11,
    kEditFirstLabel = 12,
    kEditDrag = 19,
    kEditStartPopup = 20,
    kEditEndPopup = 21,
    kEditActionPopup = 22,
    kEditFilePopup = 23,
    kEditSave = 25,
    kEditPrevious = 26,
    kEditNext = 27,
    kEditPageId = 28,
    kEditNumber = 31,
    kEditCount = 32,
    kEditInsert = 33,
    kEditAppend = 34,
    kEditDelete = 35,
    kEditShowPage = 37,
    kEditMoveUp = 38,
    kEditMoveLeft = 39,
    kEditMoveRight = 40,
    kEditMoveDown = 41,
};

// Loads the links of `page` of help file `fileId` (offering first to save unsaved edits of
// another page) and shows record `link`; only while window 29 is open.
void SetEditHelpInfo(short fileId, short page, short link);
void DoEditHelpItem(EventRecord* event, short item);
void DoEditHelpContent(EventRecord* event, DialogPtr dialog);
// Drags the hot-spot rectangle of record `link` over picture `picture` of window 12, until the
// space bar or Escape is held.
void SetHyperLink(short picture, short link);
// Writes the table into the user's copy of the help file as the page's link table: 1 when
// written (gChangedHelp is then cleared), 0 when not (the file and gChangedHelp stay).
long SaveEditHelpHyper();
// Dialog 501: 1 save, 0 don't save, -1 when the dialog cannot be made.
short GetSaveHelpLink();

void make_edit_help_windowX(State_str* state, long window);
void init_edit_help_window(State_str* state, long window);
void build_edit_help_window(State_str* state, long window);
void close_edit_help_windowX(State_str* state, long window);
void DrawEditHelpStartPopup(DialogPtr dialog, short item);
void DrawEditHelpEndPopup(DialogPtr dialog, short item);
void DrawEditHelpActionPopup(DialogPtr dialog, short item);
void DrawEditHelpFilePopup(DialogPtr dialog, short item);

// Disposes of the editor's table and forgets its page (shut-down).
void forget_edit_help_table();
