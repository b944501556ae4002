// The help's entry points and page histories: show_helpX opens a page of a help file in the
// help window (12), show_popX in the pop-up help window (14); each keeps a history of the
// pages shown (300 entries, 20 for the pop-up) and greys the Back and Forward buttons by it.
// Owns gHelpHistory, gHelpPopupHistory with their counts and current indexes, and the last
// page and file each entry point resolved.  Called by every help button, the menus, the help
// windows' own buttons and links, the history dialog and the link editor.
//
// A page is named by a help file id (1 and up: string id of list 304 is the file's name, of
// list 305 its title) and a page number; page p is stored under resource id p + 127.
#pragma once

#include "Toolbox/Types.h"

#include <cstdint>
#include <string>

struct HelpHistoryRec {
    std::int16_t file;
    std::int16_t page;
    std::int32_t reserved;  // always 0
};

inline constexpr int kHelpHistorySize = 300;
inline constexpr int kHelpPopupHistorySize = 20;
inline constexpr short kHelpFileNames = 304;
inline constexpr short kHelpFileTitles = 305;
inline constexpr short kPageIdOffset = 127;  // page p is resource id p + 127
inline constexpr const char* kMainHelpFile = "orvel.hlp";

// The histories: blocks of HelpHistoryRec made on the first page shown; null until then.
extern Handle gHelpHistory;
extern std::int16_t gHelpHistoryCount;
extern std::int16_t gThisHelpHistory;
extern Handle gHelpPopupHistory;
extern std::int16_t gHelpPopupHistoryCount;
extern std::int16_t gThisHelpPopupHistory;

// Shows `page` of help file `fileId` in the help window; `path` is not read.  File -1 is the
// file shown last; page -2 and -3 the page before and after the one shown last; page 0 and
// below show page 0.  `add` 1 records the page as a new history entry, 0 only moves the
// current entry to it.  0.
long show_helpX(int page, short fileId, char* path, unsigned char add);
// The same for the pop-up window, with a history of its own; a page of 0 or less shows nothing.
long show_popX(int page, short fileId, char* path, unsigned char add);
// Called by show_helpX and show_popX with the help file's full path.  The command is not read.
// A help file that is missing or cannot be opened is said once and no window opens.
void WinHelp(char* path, short command, long page, short fileId, unsigned char add);
void PopupHelp(char* path, short command, long page, short fileId, unsigned char add);
// Closes the help window and frees its page, links and pictures; the pop-up and picture
// windows and the histories stay.  The name is not read.
void cancel_helpX(const char* name);
// Back (item 5) enabled while the current entry is not the first, Forward (item 7) while it is
// not the last; nothing while the window is closed.  The pop-up has Back only (item 3).
void CheckHelpButtons(long window);
void CheckHelpPopupButtons(long window);

// History entry `index` (0 = oldest); {0, 0} outside the entries in use.
HelpHistoryRec help_history_entry(long index);
HelpHistoryRec help_popup_history_entry(long index);

// The colon path of help file `fileId`: its name from string list 304 in the documents folder,
// else under the volume prefix; empty when the list has no such name.
std::string help_file_path(short fileId);

// Frees both histories and forgets the pages shown last (shut-down).
void free_help_histories();
