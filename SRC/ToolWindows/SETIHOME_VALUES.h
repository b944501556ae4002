// The SETI@home values file: the history of the SETI@home layer (SETIHOME.h) kept from one run
// to the next, in a resource file of the preferences folder named by string 3 of list 404.  It
// holds 'StiV' 128 "SETI Ra values" and 'StiV' 129 "SETI Dec values": the right ascensions and
// the declinations (radians) of the history, most recent first, each a big-endian 32-bit float,
// no header and no count.  The file is open only while it is read or written, and replaced as a
// whole when written, so a failed save leaves the old one.  A file that cannot be read as the
// history is set aside as NAME.damaged (NAME.damaged.2 ...) with a message, and the history
// starts empty.  No globals of its own: it fills the history of SETIHOME.h and sets gLoaded.
// Called by the SETI@home layer's load.
#pragma once

#include "Toolbox/Files.h"

inline constexpr short kValuesFileNameList = 404;
inline constexpr short kValuesFileName = 3;
inline constexpr ResType kValuesResType = FourCC("StiV");
inline constexpr short kValuesRaID = 128;
inline constexpr short kValuesDecID = 129;

// Reads the history from the file when it exists; never creates it.
void LoadSETISavedValues();
// Writes the history, creating the file when it is missing or in place of one that cannot be
// opened as the file.
void SaveSETISavedValues();
// The file, opened and made the current resource file (read-only when readOnly is set), or -1.
// A missing file is created unless readOnly is set.  Keeps pathnameToPreferences.
short DoOpenSETIValues(short readOnly);
// Creates the file and opens it for writing, its reference number in *refNum; -1 when the open
// failed, else the resource error.
short DoMakeValuesFile(const FSSpec* spec, short* refNum);
// Reads or writes the two resources of the current resource file, which DoOpenSETIValues made
// the values file; the reference number is not needed.  The read empties the history first and
// is true when the file held one: both resources, of the same size, each a whole number of
// finite floats (gLoaded is then set).  A write that cannot have both blocks writes nothing.
bool ReadSETIValues(short refNum);
void WriteSETIValues(short refNum);
