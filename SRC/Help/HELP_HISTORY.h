// The help history dialog (window 25): a movable modal dialog listing the help window's page
// history, oldest first, each page by its title, from which the user picks a page to show
// again.  Owns the dialog's list (HelpHistoryListHdl) while it runs.  Called by the help
// window's history button.
#pragma once

#include "Toolbox/Dialogs.h"
#include "Toolbox/Lists.h"

#include <string>

struct State_str;

extern ListHandle HelpHistoryListHdl;

// The chosen page, its file through fileId; -1 when cancelled, when nothing is chosen or when
// there is no history or dialog.
short HelpHistoryDialogBox(short* fileId);
// Draws the list, when it exists.
void DrawHelpHistoryList(DialogPtr dialog, short item);
void init_help_history_window(State_str* state, long window);
// Redraws the dialog: its items, the list and the default-button ring.
void build_help_history_window(State_str* state, long window);
// A row's label: the page's title, or "File id F, Page id P" when the help file cannot be
// opened or has no such page.
std::string help_history_label(short fileId, short page);
