// Movie recording: the movie file of a recording, one video track whose frames are copies of
// a rectangle of the sky window, added one at a time and completed at the end; and playing a
// movie file in a window of its own.  Owns the recording's globals below.  Called by the movie
// control window (recording, playing), the menu command that plays a movie, the help links and
// the shut-down (close_new_movieX).
//
// A step that fails is reported once in a message box; the recording is then abandoned (the
// file of that name stays as it was) and the program goes on.
#pragma once

#include "Toolbox/Movies.h"
#include "Toolbox/QDOffscreen.h"

#include <cstdint>

// The recorded rectangle of the sky window and the duration of a frame in sixtieths of a
// second.
struct Movie_parms {
    std::int16_t top;
    std::int16_t left;
    std::int16_t bottom;
    std::int16_t right;
    std::int16_t frame_value;
};

extern Movie gMyMovie;
extern short Movie_file;  // the movie file's reference number; -1 while none is open
extern GWorldPtr Movie_bm;
extern Track theTrack;
extern Media theMedia;
extern Rect trackFrame;
extern Handle compressedData;
extern Ptr compressedDataPtr;
extern ImageDescriptionHandle imageDesc;
extern Movie_parms* gmp;
extern short Movie_open;

// Creates the movie file at `path` (a host path, or a program path written to the user's
// folder) for frames of the parameters' rectangle: true when ready to record.  Nothing is
// reported here; the caller says that the file cannot be saved.
bool open_new_movieX(long surface, const char* path, Movie_parms* parms);
// The video track, its media and the buffers of one frame; false when a step failed.
bool CreateMyVideoTrack(Movie movie, Movie_parms* parms);
bool AddVideoSamplesToMedia(Media media, const Rect* rect);
// Adds the recorded rectangle of the sky window as the next frame: 1, or 0 when no movie is
// being recorded or the frame could not be added (the recording is then abandoned).
long add_frame_to_movieX(long surface, long frame, Movie_parms* parms);
// Copies the recorded rectangle of the sky window into Movie_bm; the arguments are not read.
void DrawFrame(const Rect* rect, long frame);
// Completes and closes the movie being recorded: 1, or 0 when none was being recorded or it
// could not be completed (reported; the file of that name then stays as it was).
long close_new_movieX();
void close_movieX();
// 1 when `err` is 0; else reports the failed step `message` once and returns 0.
long CheckError(OSErr err, const char* message);

// Plays the movie file in a window with a controller (at (x, y + 40) of the desktop) until the
// window is closed: 1 when it was shown, 0 when the file was not found (nothing said) or is
// not a movie that plays (said in a message box).  The surface is not used.
long play_movieX(long surface, const char* path, long x, long y);
