// Movie Toolbox of the stand-in, over FFmpeg's libraries: movie files written one video sample
// at a time and read back, and a movie controller drawn in a window with a play/pause button,
// two step buttons and a position slider.  A file's container follows its extension (".mp4",
// ".mov", ".mkv"; any other is written as a QuickTime movie); the video is H.264 where that
// encoder is present and the frame size is even, else a lossless codec the container holds
// (Animation in .mov, FFV1 in .mkv) or MPEG-4 in .mp4.  Media time is counted in the media's
// time scale (600 a second).  No call ends the program: every failure is a result code, also
// kept for GetMoviesError.
//
// Writing: CreateMovieFile, NewMovieTrack, NewTrackMedia, BeginMediaEdits, then per frame
// CompressImage and AddMediaSample, then EndMediaEdits, InsertMediaIntoTrack, AddMovieResource
// (which completes the file), CloseMovieFile and DisposeMovie.  The file is written beside
// its final name and takes that name only when AddMovieResource completed it, so a failed or
// abandoned recording leaves a file of the same name as it was.
//
// Reading: OpenMovieFile, NewMovieFromFile (which decodes the first frame, so that a file
// that is not a movie or cannot be decoded is refused at once), CloseMovieFile; then a
// controller shows the movie.
#pragma once

#include "Events.h"
#include "Files.h"
#include "QuickDraw.h"
#include "Types.h"

using Fixed = SInt32;
constexpr Fixed fixed1 = 0x10000;

using TimeValue = SInt32;
using TimeScale = SInt32;
using CodecType = OSType;
using CodecQ = UInt32;
using ComponentResult = SInt32;

struct MovieRecord;
struct TrackRecord;
struct MediaRecord;
struct ControllerRecord;
using Movie = MovieRecord*;
using Track = TrackRecord*;
using Media = MediaRecord*;
using MovieController = ControllerRecord*;
using CompressorComponent = void*;

// What CompressImage records about one sample.  The sample's bytes are the frame's pixels,
// 0x00RRGGBB row by row (width x height x 4 = dataSize); AddMediaSample encodes them.
struct ImageDescription {
    SInt32 idSize;
    CodecType cType;
    SInt32 dataSize;
    short width;
    short height;
    short depth;
};
using ImageDescriptionHandle = ImageDescription**;
using SampleDescriptionHandle = Handle;

constexpr OSType VideoMediaType = FourCC("vide");
constexpr CodecType kAnimationCodecType = FourCC("rle ");
constexpr CodecQ codecNormalQuality = 0x200;
constexpr long createMovieFileDeleteCurFile = 1L << 31;
constexpr short newMovieActive = 1;
constexpr long mcTopLeftMovie = 1;

enum : OSErr {
    invalidMovie = -2010,
    invalidTrack = -2009,
    invalidMedia = -2008,
    badImageDescription = -2001,
    movieToolboxUninitialized = -2020,
    noCodecErr = -8961,
    codecErr = -8960,
};

// Controller actions of MCDoAction.
enum : short {
    mcActionPlay = 8,
    mcActionGoToTime = 12,
    mcActionStep = 2,
    mcActionSetKeysEnabled = 19,
    mcActionPrerollAndPlay = 46,
};
// Flags of MCGetControllerInfo.
constexpr long mcInfoIsPlaying = 1L << 3;

// The extension of the container this host records into by choice: ".mp4" where the H.264
// encoder is present, else ".mov".
const char* PreferredMovieExtension();
// Always noErr here: FFmpeg's libraries are opened when a movie is first made or read, and a
// missing one fails that call with movieToolboxUninitialized.
OSErr EnterMovies();
// The result of the last call that could fail.
OSErr GetMoviesError();

// The movie file `spec` names, opened for writing (flag createMovieFileDeleteCurFile lets it
// replace a file of that name when it is completed; without it an existing file gives
// dupFNErr).  The creator and script are not kept by this host.
OSErr CreateMovieFile(const FSSpec* spec, OSType creator, ScriptCode script, long flags, short* resRefNum,
                      Movie* newMovie);
// A video track of width x height (16.16 fixed point; the fraction is dropped); null with
// GetMoviesError set when the movie already has one or the size is not 1 to 4095.
Track NewMovieTrack(Movie movie, Fixed width, Fixed height, short volume);
// The track's media of type 'vide' counted in `scale` units a second; the data reference is
// not used (the samples go into the movie file).
Media NewTrackMedia(Track track, OSType mediaType, TimeScale scale, Handle dataRef, OSType dataRefType);
OSErr BeginMediaEdits(Media media);
// Flushes the encoder: every sample added is now in the file.
OSErr EndMediaEdits(Media media);
// The size a sample of `rect` needs: width x height x 4 bytes.
OSErr GetMaxCompressionSize(PixMapHandle src, const Rect* rect, short depth, CodecQ quality, CodecType type,
                            CompressorComponent codec, long* size);
// Copies `rect` of a 32-bit pixel map into `data` and describes it in `desc` (grown when
// needed); paramErr for another depth or a rectangle outside the map.
OSErr CompressImage(PixMapHandle src, const Rect* rect, CodecQ quality, CodecType type, ImageDescriptionHandle desc,
                    Ptr data);
// Encodes the sample (CompressImage's bytes at `data` + `offset`) for `duration` media units
// and appends it; `sampleTime` (when given) receives its start.  The sample must have the
// track's size.
OSErr AddMediaSample(Media media, Handle data, long offset, unsigned long size, TimeValue duration,
                     SampleDescriptionHandle desc, long samples, short flags, TimeValue* sampleTime);
TimeValue GetMediaDuration(Media media);
// The media from time 0 for its whole duration at rate 1.0 is what a track holds here; other
// arguments are refused with paramErr.
OSErr InsertMediaIntoTrack(Track track, TimeValue trackStart, TimeValue mediaTime, TimeValue mediaDuration, Fixed rate);
// Completes the movie file (its index) and gives it its name; `resId` receives 128.
OSErr AddMovieResource(Movie movie, short resRefNum, short* resId, ConstStr255Param name);
// Closes a movie file; one being written that was not completed is removed.
OSErr CloseMovieFile(short resRefNum);
void DisposeMovie(Movie movie);

// The movie file for reading.
OSErr OpenMovieFile(const FSSpec* spec, short* resRefNum, SInt8 permission);
// The movie of an open file with its first frame decoded; invalidMovie when the file holds no
// video stream that decodes.
OSErr NewMovieFromFile(Movie* movie, short resRefNum, short* resId, StringPtr name, short flags, Boolean* changed);
// The movie's frame at (0, 0).
void GetMovieBox(Movie movie, Rect* box);
TimeScale GetMovieTimeScale(Movie movie);
TimeValue GetMovieDuration(Movie movie);
// The time of the frame shown now.
TimeValue GetMovieTime(Movie movie, void* unused);
// The number of frames of a movie read from a file.
long GetMovieFrameCount(Movie movie);

// A controller that shows the movie with its top-left at the rectangle's and a control bar
// of 16 pixels beneath it.
MovieController NewMovieController(Movie movie, const Rect* movieRect, long flags);
void DisposeMovieController(MovieController controller);
ComponentResult MCSetControllerPort(MovieController controller, CGrafPtr port);
// The movie and its control bar.
ComponentResult MCGetControllerBoundsRect(MovieController controller, Rect* bounds);
// mcActionPlay and mcActionPrerollAndPlay: params is the rate as a Fixed, 0 pauses;
// mcActionStep: params is the number of frames (negative back); mcActionGoToTime: params
// points to a TimeValue; mcActionSetKeysEnabled: params non-zero lets keyboard events in.
ComponentResult MCDoAction(MovieController controller, short action, void* params);
// Takes the event when it is the controller's: an update of its window (drawn), a press in
// the movie or the bar, a key while keys are enabled (space plays or pauses, the arrows step);
// a null event lets the movie play on.  1 when taken, else 0.  A frame that does not decode
// stops the playing and sets GetMoviesError.
ComponentResult MCIsPlayerEvent(MovieController controller, const EventRecord* event);
ComponentResult MCGetControllerInfo(MovieController controller, long* flags);
