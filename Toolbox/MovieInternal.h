// What the movie files and the movie controller share inside the Toolbox: the movie record of
// a file being written or read, and the frame decoder the controller asks for pictures.
#pragma once

#include "Movies.h"

#include <filesystem>
#include <memory>
#include <vector>

struct AVFormatContext;
struct AVCodecContext;
struct AVStream;
struct AVFrame;
struct AVPacket;
struct SwsContext;

// FFmpeg's objects of one file, released together.
struct MovieCodecs {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    bool writing = false;
    bool io_open = false;
    ~MovieCodecs();
};

struct TrackRecord {
    MovieRecord* movie = nullptr;
    short width = 0;
    short height = 0;
};

struct MediaRecord {
    TrackRecord* track = nullptr;
    TimeScale scale = 600;
    TimeValue duration = 0;
    bool editing = false;
};

struct MovieRecord {
    short file = 0;  // the movie file's reference number, 0 once it is closed
    std::filesystem::path path;
    std::filesystem::path temporary;  // written: where the samples go until the file is complete
    int temporary_fd = -1;            // written: the temporary's descriptor until then (Files.h)
    bool replace = false;
    bool complete = false;
    std::unique_ptr<TrackRecord> track;
    std::unique_ptr<MediaRecord> media;
    MovieCodecs codecs;
    std::vector<std::pair<SInt64, TimeValue>> durations;  // written: pts and duration of samples in the encoder
    // Read: the start of every frame in media units (600 a second), in display order, the
    // end of the last one, and the frame decoded last with its pixels (0x00RRGGBB).
    std::vector<TimeValue> frame_times;
    std::vector<SInt64> frame_pts;  // the same starts in the stream's own units
    TimeValue end_time = 0;
    long decoded = -1;
    std::vector<UInt32> pixels;
    short width = 0;
    short height = 0;
};

// Sets the result GetMoviesError reports; returns it.
OSErr SetMoviesError(OSErr error);
// Decodes frame `index` (0 .. count - 1) of a movie read from a file into movie->pixels; false
// when it does not decode.
bool DecodeMovieFrame(Movie movie, long index);
