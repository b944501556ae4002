// Saved state files (".sta", type 'VTST'): a whole sky, the state record, kept on disk with the
// file names of the comets, asteroids and spacecraft it had loaded.  The writer save_state and
// the reader read_state_file with load_state's flags and merge rules; load_state, which also
// brings the windows in line, and install_event are in WindowSystem/FIO_STATE_WINDOWS.h.  No
// globals.
//
// A file: a 6-byte header (type 14, 1, the layout word 0x0102), the 1344-byte state image and
// gen_object_count object records (a 32-bit length, then a kind letter "a", "c" or "s" and
// the object's file name), all big-endian as this program writes them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "Catalogues/STATE.h"

// load_state's flags.
constexpr long kLoadKeepTime = 0x01;       // the system clock's date and time and the live zone
constexpr long kLoadNoUpdate = 0x02;       // no solar-system update, no viewpoint re-attached
constexpr long kLoadReportMissing = 0x04;  // a file that cannot be opened is reported
constexpr long kLoadKeepObjects = 0x08;    // the loaded objects stay; the file's are not loaded
constexpr long kLoadStartup = 0x10;        // start-up: state_ready stays 0, menus and toolbox follow the file

inline constexpr std::size_t State_file_head_size = 6 + State_image_size;

// The header and the state image of a state file, as save_state writes them.
std::array<std::uint8_t, State_file_head_size> state_file_head(const State_str& state);

// Writes the state to the file `name` (".sta" appended when the name has no dot): a temporary
// file in the same folder, flushed and then renamed over the old one.  1 when saved; 0 when
// not, after telling the user, and the old file is left whole.
long save_state(State_str* state, const char* name);
// Writes the object records of list slot 19 (comets and asteroids) or 28 (spacecraft) to the
// open file number; 1, or 0 when the slot is empty.
long save_gen_objects_to_state(State_str* state, long fd, long slot);
// Replaces the record by the file's, keeping the live sky-window geometry, pick buffers,
// printing handles and four switches, and loads the file's objects in place of the loaded ones
// (or keeps them, kLoadKeepObjects); *older_revision tells a file of an older revision, whose
// clock settings are to be reset.  1 when read; 0 when the file is missing (said only with
// kLoadReportMissing) or refused (wrong type or version, a body cut short, a field out of
// range: said, or the start-up sky set aside), and the record is then unchanged.
long read_state_file(State_str* state, const char* path, long flags, bool* older_revision);
