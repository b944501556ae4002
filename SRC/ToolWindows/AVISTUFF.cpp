// Movie recording into a movie file and the call that plays one.  Owns gMyMovie, Movie_file,
// Movie_bm, theTrack, theMedia, trackFrame, compressedData, compressedDataPtr, imageDesc, gmp
// and Movie_open.
#include "ToolWindows/AVISTUFF.h"

#include "Catalogues/STATE.h"
#include "MacSrc/GRAPHICS.h"
#include "MacSrc/MYUTILS_WRAPPERS.h"
#include "MacSrc/STUBS_MOVIES.h"
#include "Toolbox/Debug.h"
#include "Toolbox/Files.h"
#include "Toolbox/Memory.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/ERRORX.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUIMISCX_SURFACES.h"

#include <cstdio>
#include <filesystem>

// Records copies of a sky window rectangle as a QuickTime movie, one recording at a time.
// open_new_movieX creates the file and the off-screen world, and through CreateMyVideoTrack the
// track, the media and the buffers. add_frame_to_movieX then copies, compresses and appends a
// frame per call, and close_new_movieX puts the media into the track and writes the movie into the
// file. The globals below carry the recording between these calls, and forget_recording is the
// common end of success and failure.
Movie gMyMovie = nullptr;
short Movie_file = -1;
GWorldPtr Movie_bm = nullptr;
Track theTrack = nullptr;
Media theMedia = nullptr;
Rect trackFrame{};
Handle compressedData = nullptr;
Ptr compressedDataPtr = nullptr;
ImageDescriptionHandle imageDesc = nullptr;
Movie_parms* gmp = nullptr;
short Movie_open = 0;

namespace {

constexpr TimeScale kMediaTimeScale = 600;
// Ten media units per sixtieth of a second: a frame_value of 6 lasts 60 units, a tenth of a
// second.
constexpr TimeValue kUnitsPerSixtieth = kMediaTimeScale / 60;
constexpr long kDepthIndex = 3;

bool gReported = false;  // one message box for the failures of one recording

// Closing a movie releases the buffers before it forgets the recording, which releases them
// again: only what is still held is disposed.
void release_frame_buffers()
{
    if (imageDesc)
        MyDisposeHandle(reinterpret_cast<Handle>(imageDesc), __FILE__, __LINE__);
    imageDesc = nullptr;
    if (compressedData) {
        // Undoes the HLock of AddVideoSamplesToMedia before the handle goes.
        HUnlock(compressedData);
        MyDisposeHandle(compressedData, __FILE__, __LINE__);
    }
    compressedData = nullptr;
    // Points into the block just disposed, so it must go with the handle.
    compressedDataPtr = nullptr;
    MyDisposeGWorld(&Movie_bm, __FILE__, __LINE__);
}

// Forgets the recording and closes its file; a file not completed is left out, so that a
// file of that name stays as it was.
void forget_recording()
{
    release_frame_buffers();
    if (Movie_file != -1)
        CloseMovieFile(Movie_file);
    Movie_file = -1;
    DisposeMovie(gMyMovie);
    gMyMovie = nullptr;
    theTrack = nullptr;
    theMedia = nullptr;
    // The parameters belong to whoever opened the recording; the pointer is dropped, not freed.
    gmp = nullptr;
}

long frame_width(const Movie_parms& parms)
{
    return parms.right - parms.left;
}
long frame_height(const Movie_parms& parms)
{
    return parms.bottom - parms.top;
}

}  // namespace

// Only reports: the caller has to act on the 0 and give the recording up. The debug text goes out
// at each failure, but the message box appears once, until open_new_movieX clears gReported.
long CheckError(OSErr err, const char* message)
{
    if (err == noErr)
        return 1;
    if (message && message[0])
        DebugCStr(message);
    if (!gReported) {
        gReported = true;
        char text[300];
        std::snprintf(text, sizeof text, "The movie cannot be written (%s: error %d). Recording has stopped.",
                      message ? message : "", int(err));
        error_requesterX(State, text, nullptr, kRequesterOkOnly, win::sky);
    }
    return 0;
}

bool open_new_movieX(long surface, const char* path, Movie_parms* parms)
{
    // An open Movie_file means a recording is under way, and a second one would overwrite its
    // globals.
    if (!path || !parms || frame_width(*parms) <= 0 || frame_height(*parms) <= 0 || Movie_file != -1)
        return false;
    std::optional<std::filesystem::path> target = write_host_file(path);
    FSSpec spec{};
    // Only a bad name is refused here; other results are left for CreateMovieFile to judge.
    if (!target || PathToFSSpec(*target, &spec) == bdNamErr)
        return false;
    gReported = false;
    short file = -1;
    Movie movie = nullptr;
    // File and movie arrive in locals, so a failure leaves the globals as they were.
    if (CreateMovieFile(&spec, FourCC("vtsp"), smSystemScript, createMovieFileDeleteCurFile, &file, &movie) != noErr)
        return false;
    Movie_file = file;
    gMyMovie = movie;
    Movie_bm = create_off_screen_bitmapX(surface, frame_width(*parms), frame_height(*parms),
                                         GetDeviceCaps(nullptr, kDepthIndex));
    // Keeps the caller's pointer, not a copy: the structure must live until the recording ends,
    // and add_frame_to_movieX reads its rectangle and duration afresh for each frame.
    gmp = parms;
    if (!Movie_bm || !CreateMyVideoTrack(gMyMovie, parms)) {
        forget_recording();
        return false;
    }
    // The pixels stay locked for the whole recording, since each frame is drawn into them and
    // compressed from them.
    LockPixels(GetGWorldPixMap(Movie_bm));
    return true;
}

bool CreateMyVideoTrack(Movie movie, Movie_parms* parms)
{
    // Rect takes top, left, bottom, right, so the height comes before the width. The frame starts
    // at 0, 0 wherever the recorded rectangle lies in the sky window.
    trackFrame = Rect{0, 0, short(frame_height(*parms)), short(frame_width(*parms))};
    // Track sizes are 16.16 fixed point, hence the shifts; the last argument is the sound volume.
    theTrack = NewMovieTrack(movie, Fixed(trackFrame.right) << 16, Fixed(trackFrame.bottom) << 16, 0);
    if (!CheckError(GetMoviesError(), "NewMovieTrack"))
        return false;
    theMedia = NewTrackMedia(theTrack, VideoMediaType, kMediaTimeScale, nullptr, 0);
    if (!CheckError(GetMoviesError(), "NewTrackMedia"))
        return false;
    // Opens the editing session that AddMediaSample needs; close_new_movieX ends it.
    if (!CheckError(BeginMediaEdits(theMedia), "BeginMediaEdits"))
        return false;
    return AddVideoSamplesToMedia(theMedia, &trackFrame);
}

// Adds no samples yet: it allocates the buffers that every frame reuses. What was allocated before
// a failure is released by open_new_movieX through forget_recording.
bool AddVideoSamplesToMedia(Media, const Rect* rect)
{
    if (!Movie_bm)
        return false;
    long size = 0;
    // The largest size a frame can compress to. The quality and codec must match those given to
    // CompressImage, or a frame could outgrow the buffer.
    if (!CheckError(GetMaxCompressionSize(GetGWorldPixMap(Movie_bm), rect, 0, codecNormalQuality, kAnimationCodecType,
                                          nullptr, &size),
                    "GetMaxCompressionSize"))
        return false;
    compressedData = MyNewHandle(size, 0, __FILE__, __LINE__);
    if (!CheckError(compressedData ? noErr : memFullErr, "NewHandle"))
        return false;
    // Locked because compressedDataPtr is a bare pointer into the block, which could otherwise
    // move.
    HLock(compressedData);
    compressedDataPtr = *compressedData;
    // Four bytes are only a start: CompressImage sizes and fills the description.
    imageDesc = reinterpret_cast<ImageDescriptionHandle>(MyNewHandle(4, 0, __FILE__, __LINE__));
    return CheckError(imageDesc ? noErr : memFullErr, "NewHandle") != 0;
}

void DrawFrame(const Rect*, long)
{
    CGrafPtr sky = get_drawsurfX(win::sky);
    if (!sky || !gmp || !Movie_bm)
        return;
    RGBColor back{};
    // The current port's background colour is read before the copy and put back after it.
    GetBackColor(&back);
    BitBlt(GetGWorldPixMap(Movie_bm), 0, 0, frame_width(*gmp), frame_height(*gmp), GetPortPixMap(sky), gmp->left,
           gmp->top, srcCopy);
    RGBBackColor(&back);
}

long add_frame_to_movieX(long, long frame, Movie_parms*)
{
    if (!Movie_bm || !gmp || !theMedia)
        return 0;
    CGrafPtr saved_port = nullptr;
    GDHandle saved_device = nullptr;
    GetGWorld(&saved_port, &saved_device);
    // EraseRect and DrawFrame work on the current port, so the off-screen world is made current
    // first.
    SetGWorld(Movie_bm, nullptr);
    gGWorldIsNull = 1;
    EraseRect(&trackFrame);
    DrawFrame(&trackFrame, frame);
    bool added = CheckError(CompressImage(GetGWorldPixMap(Movie_bm), &trackFrame, codecNormalQuality,
                                          kAnimationCodecType, imageDesc, compressedDataPtr),
                            "CompressImage");
    if (added)
        added = CheckError(AddMediaSample(theMedia, compressedData, 0, (**imageDesc).dataSize,
                                          gmp->frame_value * kUnitsPerSixtieth,
                                          reinterpret_cast<SampleDescriptionHandle>(imageDesc), 1, 0, nullptr),
                           "AddMediaSample");
    // The former port must be back before forget_recording, which disposes Movie_bm: a disposed
    // world must not remain the current port.
    SetGWorld(saved_port, saved_device);
    gGWorldIsNull = 0;
    if (!added)
        forget_recording();
    return added ? 1 : 0;
}

long close_new_movieX()
{
    if (!gMyMovie)
        return 0;
    release_frame_buffers();
    // The order matters: the editing session has to end before the media goes into the track, and
    // the movie resource is written last, when the track is complete. The first failure skips the
    // rest.
    bool done =
        CheckError(EndMediaEdits(theMedia), "EndMediaEdits") &&
        CheckError(InsertMediaIntoTrack(theTrack, 0, 0, GetMediaDuration(theMedia), fixed1), "InsertMediaIntoTrack");
    short id = 0;
    if (done && Movie_file != -1)
        done = CheckError(AddMovieResource(gMyMovie, Movie_file, &id, nullptr), "AddMovieResource");
    // Runs on success too, since it also closes the file and disposes the movie in memory.
    forget_recording();
    return done ? 1 : 0;
}

void close_movieX()
{
    Movie_open = 0;
}

long play_movieX(long, const char* path, long x, long y)
{
    return PlayMovieDll(get_drawsurfX(win::sky), path, x, y);
}
