// The portable layer's file-name dialogs: the user picks a file to open or a name to save under
// in the host's open and save dialogs, offered the files of the kind the caller's pattern names.
// Owns filterTypeInt and the static name of the last choice.  Called by the windows that load
// and save files (landscapes, orbits, movies, reports).
#pragma once

#include "Toolbox/Types.h"

// The type the last dialog filtered with: '????' after every call.
extern OSType filterTypeInt;

// Runs the open dialog (save 0) or the save dialog (save 1) with the length-prefixed prompt,
// offering the files the pattern's extension names (".mov", ".pict" every file, ".orb", ".sta",
// ".exe", ".scp"; any other pattern, or none, every file).  Returns the chosen file's name (Mac
// Roman, a static text the next call overwrites), or null when the user cancels or the file's
// path is longer than 255 characters; `path` and `folder_path` are then untouched.  Otherwise a
// non-null `path` receives the file's full host path, zero-terminated (at most 255 characters),
// and a non-null `folder_path` its folder's host path with a trailing "/", length-prefixed.
// The dialog starts in `folder` (a folder of the program, "data2:movies:"): saving in the
// user's copy of it, opening in the user's copy when there is one, else the program's.  n and
// label are not used on this host; saving proposes the name held in `path`.
char* get_file_nameX(long n, ConstStr255Param prompt, const char* folder, char* path, unsigned char* folder_path,
                     const char* pattern, const char* label, long save);
// The save dialog with a zero-terminated prompt, proposing the name in `path`; 1 when a name was
// chosen (its full path then in `path`), 0 when the user cancelled.
long put_file_nameX(long n, const char* prompt, const char* folder, char* path, const char* pattern, const char* label);

// The colon path of a folder from the volume name down, each name followed by a colon
// ("Root:home:anna:"), length-prefixed into `out`: 0, bdNamErr (-37) when it would pass 255
// characters, or the look-up's error.
OSErr PathNameFromDirID(long folder_id, short volume, Str255 out);
