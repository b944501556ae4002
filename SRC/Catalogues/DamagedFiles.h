// The files the program goes on without when they cannot be used.  A user's file (a
// cross-reference list, the start-up preferences, a start-up sky, the preferences, the SETI@home
// history) that cannot be used is set aside beside itself as NAME.damaged (NAME.damaged.2 ...)
// before anything can replace it; a file installed with the program stays as it is.  Either is
// said once a run, in a requester and on standard error: which file, what is wrong with it and
// what the program does instead, and for a file the data build makes, how to build the data
// again.  Owns the files said this run.  Called by the loaders of those files and of the data
// files the program can run without (help files, hover fact pages, calendar years, the bridge's
// pictures, the globes' texture maps).
#pragma once

#include <filesystem>

// What is wrong with a file; the numbers are the message table's lines.
enum class File_problem : int {
    empty = 339,
    wrong_kind = 340,      // its header, or its whole, is not of the file's kind
    partly_damaged = 341,  // some of it is, and what can be read is used
    out_of_range = 342,
    missing = 343,
    damaged = 344,
};
// What the program does instead.
enum class File_outcome : int {
    installed_copy = 345,  // the copy installed with the program is read in its place
    what_could_be_read = 346,
    standard_settings = 347,
    goes_on_without = 348,
};

// How to build the data again in a source build (said also when messages.txt is lost).
inline constexpr const char* kRebuildHint =
    "The data build makes this file: ./build.sh run builds the data folders again.";

// True when the file of the program path is one the data build made: the program folder's
// data/SOURCES lists it, and the user has no copy of the same name in its place.
bool made_by_data_build(const char* path);
// The file at `path` (a program path, the user's copy read first, or a host path "/...") cannot
// be used for `problem`: the user's own copy (or the host file) is set aside, and the file is said
// once with `outcome`.  The name it was set aside under; empty when nothing was moved: a file
// installed with the program (said, and left as it is), one said already, one that cannot be
// moved (said), or none there (nothing said).
std::filesystem::path set_aside_damaged_file(const char* path, File_problem problem, File_outcome outcome);
// `installed_copy` when a read of the path opens the user's copy and the program folder holds
// one of its own, which a read opens once the user's is set aside; else `otherwise`.
File_outcome installed_copy_or(const char* path, File_outcome otherwise);
// The data file at the program path is missing or damaged: said once with `outcome`, and with
// how to build it again when the build makes it (kRebuildHint for the data build's files, message
// line 349 for the help files of a source build).  True when said now.
bool report_unusable_data_file(const char* path, File_problem problem, File_outcome outcome);
// Forgets which files were said (for a test that starts a run anew).
void forget_said_files();
