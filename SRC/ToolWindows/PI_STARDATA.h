// The star data files and the decoders of their codes: the reader get_star_data (a star id leads
// to its file and record), the texts of the spectral, luminosity, peculiarity and variable-star
// codes, and the star-data overlay print_star_data.  Owns Ic_star_offset and the reader's open
// file.  Called by the star information window, the overlay and the proper-motion marks.
#pragma once

#include "Catalogues/FIO_STARS.h"
#include "Catalogues/StarDataRecord.h"

#include <cstdint>

struct State_str;
struct P_I_star;

constexpr long kFirstFaintStarId = 200000;
constexpr long kLastCatalogueStarId = 199999;

// get_star_data's flags.
constexpr long kStarReaderPrepare = 1;  // close any open file and forget the file numbers
constexpr long kStarReaderRead = 2;
constexpr long kStarReaderClose = 4;

// Byte offset of the catalogue star read last.
extern long Ic_star_offset;

// Where a star id's record lies: file -2 is the catalogue file ic_stars.txt, 0 and up the faint
// file sod<file>.txt; record numbers count from 0.  A catalogue id is 100000 + record, a faint
// one (record + 200) x 1000 + file.
struct Star_place {
    long file;
    long record;
};
constexpr long kCatalogueStarFile = -2;
Star_place star_place(long id);

// Reads the record of `id` (flags 2), or prepares (1) or closes (4) the reader.  1 on success;
// 0 when the star's file cannot be opened (later reads of that file fail at once, until the
// file changes or the reader is prepared again), when the id is no star, or when the file ends
// before the record does.  A negative id reads the catalogue star read last again.
long get_star_data(long id, Star_pi_txt_str* record, long flags);

// Spectral class: at most 4 characters ("G5b", "A5", "M "; four blanks for none).
void decode_spec_class(char* out, long code);
// Luminosity class of (record byte 48 - 50): three characters and the end, 4 bytes.
void decode_lum_class(char* out, long value);
// Peculiarity text into `out` (256 bytes); 1 when a text was written, else 0 and out untouched.
long decode_pec_code(char* out, long code);
// Variable-star type text (empty for a code outside the table); returns out.
char* decode_var_code(char* out, long code);

// One item of the star-data overlay drawn beside the star of `entry` on `window` when the item
// applies and the entry's attribute is not 0; returns the item's label (a message-table line)
// or null for an item that shows nothing.
const char* print_star_data(State_str* state, const P_I_star* entry, long item, long window, long font,
                            const Star_pi_txt_str* record);
