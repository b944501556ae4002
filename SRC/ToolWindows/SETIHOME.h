// The SETI@home layer of the sky: where the SETI@home client, a program that runs beside this
// one, is recording (the slit, a strip of sky between the start and the end of the data it holds
// now) and where it recorded before (the history).  The client's state and log files are read
// once a run, at the first redraw that needs them, from the user's folder (its seti folder, see
// README.md); their positions are merged into the history, which outlives the run in the values
// file (SETIHOME_VALUES.h).  Owns the slit (gStartRA ... gCenterDec), the label gLabel, the
// history gPreviousCenterRA and gPreviousCenterDec and gLoaded.  Called by the sky redraw after
// the catalogue stars, by the SETI@home window and by the menu state.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

struct State_str;

// String list 312: the client's file names and keys, and the label.
inline constexpr short kSetiStrings = 312;
namespace seti_string {
inline constexpr short state_file = 1;         // relative to the user's folder (first place tried)
inline constexpr short start_ra_key = 2;       // 8 characters compared
inline constexpr short start_dec_key = 3;      // 8
inline constexpr short end_ra_key = 4;         // 6
inline constexpr short end_dec_key = 5;        // 6
inline constexpr short label = 6;              // drawn beside the slit
inline constexpr short log_file = 7;           // relative to the user's folder
inline constexpr short log_key = 8;            // 8 characters compared, after leading blanks
inline constexpr short state_file_2 = 9;       // relative to the user's folder (second place)
inline constexpr short state_file_root = 10;   // relative to the root of the file system (third)
inline constexpr short state_file_above = 11;  // relative to the folder holding the user's folder (fourth)
}  // namespace seti_string

// The slit: start and end, radians (hours and degrees while a load reads the state file), and
// its midpoint, taken the short way round across 0 hours.
extern float gStartRA, gStartDec;
extern float gEndRA, gEndDec;
extern float gCenterRA, gCenterDec;
// The label drawn beside the slit; empty while string 6 of list 312 has not been got.
extern std::string gLabel;
// The history: the start position of every slit seen, radians, the most recent first; entry i
// of both arrays is one position, and both always hold the same number of entries.
extern std::vector<float> gPreviousCenterRA;
extern std::vector<float> gPreviousCenterDec;
// 1 once a load has read the state file or the values file; never cleared during the run.
extern std::int16_t gLoaded;

// Reads the values file, then the client's state file (the first of four places that opens)
// and its log file, and merges their positions into the history, saving it when it changed.
// gLoaded (1) once the state file was read, 0 when none of the four opened.
std::int16_t setiAtHome_load(State_str* state);
// The layer of a redraw on `surface`: the slit with its label and (in fields above 20 degrees)
// its diamond, and circles at the earlier positions, as the preferences' options say.  Loads
// first while nothing is loaded.
void setiAtHome_display(State_str* state, long surface);
// The slit's outline in palette colour `colour` (-1: the current foreground), a circle 0.2
// degrees across when start and end have the same right ascension; only the edges whose two
// ends lie in front of the viewer are drawn.
void setiAtHome_drawSlit(State_str* state, long surface, long colour);
// The layer as at the start of a run: no slit, label or history, nothing loaded, so that the
// next redraw reads the files again.
void setiAtHome_forget();
// Centres the view on the slit's start, redraws, and highlights the slit on `surface` with a
// shrinking diamond; the next redraw takes the highlight away.
void setiAtHome_fancyDisplay(State_str* state, long surface);

// The number after the last "=" of a line, after the first ">", and beginning two characters
// after the first ","; none when the line lacks that character.
std::optional<float> setiAtHome_getValue(const char* line);
std::optional<float> setiAtHome_getValue1(const char* line);
std::optional<float> setiAtHome_getValue2(const char* line);
// Reads one line (at most size - 1 characters, zero-terminated) ended by LF, CR or CR LF, which
// are not stored; of a longer line the character after the first size - 1 is dropped and the
// rest is read as lines of their own.  False at the end of the stream, when nothing was read.
bool ReadLine(char* buffer, int size, std::FILE* stream);
