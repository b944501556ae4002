// Movie files of the Movie Toolbox (Movies.h): writing samples through an FFmpeg encoder and
// muxer, reading a file's video stream back frame by frame.  Owns the table of open movie files
// and the last result.
#include "MovieInternal.h"

#include "Files.h"
#include "Memory.h"
#include "QDOffscreen.h"

#include "MovieLibraries.h"

#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cstring>
#include <map>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// One entry per file number. The movie pointer does not own the record and stays null for a file
// opened for reading.
struct Open_movie_file {
    fs::path path;
    bool writing = false;
    Movie movie = nullptr;  // the movie written into it
};

std::map<short, Open_movie_file> gMovieFiles;
// Numbers run from 1 and start again at 1 after the largest short. 0 is not given out, so a movie
// whose file is 0 has no open file.
short gNextMovieFile = 1;
OSErr gMoviesError = noErr;

constexpr TimeScale kMovieTimeScale = 600;
constexpr short kLargestSide = 4095;
constexpr int kScalerFlags = SWS_BICUBIC | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT;
constexpr int kKeyFrameInterval = 12;
constexpr short kMovieResourceId = 128;

// FFmpeg's calls; a movie record exists only once they are loaded.
const MovieLibraries& ffmpeg()
{
    const MovieLibraries* calls = LoadMovieLibraries();
    assert(calls);
    return *calls;
}

short register_file(Open_movie_file file)
{
    short ref = gNextMovieFile++;
    if (gNextMovieFile <= 0)
        gNextMovieFile = 1;
    gMovieFiles[ref] = std::move(file);
    return ref;
}

Open_movie_file* open_file(short ref)
{
    auto found = gMovieFiles.find(ref);
    return found == gMovieFiles.end() ? nullptr : &found->second;
}

// Drops what was written of the movie: its temporary file goes, an old file of its name stays.
void abandon_temporary(Movie movie)
{
    // The descriptor is set to -1 afterwards, so a second call does nothing; DisposeMovie relies
    // on this after CloseMovieFile.
    if (movie->temporary_fd >= 0)
        EndReplacingWrite(movie->temporary_fd, movie->temporary, movie->path, false);
    movie->temporary_fd = -1;
}

// The encoder the container takes for a frame of w x h: H.264 for an even size, else a
// lossless codec, else MPEG-4 or Motion JPEG.
const AVCodec* choose_encoder(const AVOutputFormat* container, int w, int h)
{
    std::vector<AVCodecID> wanted;
    // H.264 is written here as YUV 4:2:0, which keeps one colour sample per 2 × 2 pixels and so
    // needs even sides. A frame of 321 x 240 goes straight to the next choices.
    if (w % 2 == 0 && h % 2 == 0)
        wanted.push_back(AV_CODEC_ID_H264);
    wanted.insert(wanted.end(), {AV_CODEC_ID_QTRLE, AV_CODEC_ID_FFV1, AV_CODEC_ID_MPEG4, AV_CODEC_ID_MJPEG});
    for (AVCodecID id : wanted) {
        const AVCodec* codec = ffmpeg().avcodec_find_encoder(id);
        // 1 is a definite yes from the container; 0 and the negative "not known" answers pass on
        // to the next codec.
        if (codec && ffmpeg().avformat_query_codec(container, id, FF_COMPLIANCE_NORMAL) == 1)
            return codec;
    }
    return nullptr;
}

AVPixelFormat pixel_format_for(const AVCodec* codec)
{
    if (codec->id == AV_CODEC_ID_H264)
        return AV_PIX_FMT_YUV420P;
    // Picks the codec's own format that loses least from RGB without alpha.
    return ffmpeg().avcodec_find_best_pix_fmt_of_list(codec->pix_fmts, AV_PIX_FMT_RGB24, 0, nullptr);
}

void tune_encoder(AVCodecContext* context, const AVCodec* codec)
{
    // A key frame at least every 12 frames bounds how far decode_until must run on after a seek.
    context->gop_size = kKeyFrameInterval;
    // Without B-frames the packets come out in display order, which take_duration needs when it
    // drops the earlier entries.
    context->max_b_frames = 0;
    if (codec->id == AV_CODEC_ID_H264) {
        // These options are private to the encoder. The results are ignored, so an H.264 encoder
        // that lacks them runs with its defaults.
        ffmpeg().av_opt_set(context->priv_data, "preset", "veryfast", 0);
        ffmpeg().av_opt_set(context->priv_data, "crf", "12", 0);
    } else if (codec->id == AV_CODEC_ID_MPEG4 || codec->id == AV_CODEC_ID_MJPEG) {
        // The flag makes the encoder hold a fixed quantizer, here 2, given in FFmpeg's lambda
        // units.
        context->flags |= AV_CODEC_FLAG_QSCALE;
        context->global_quality = FF_QP2LAMBDA * 2;
    }
}

// Opens the encoder for samples of `duration` and writes the container's header.
OSErr start_encoding(Movie movie, TimeValue duration)
{
    // Needs the movie's track and media. Whatever a failure leaves allocated stays in the codecs
    // for ~MovieCodecs to free.
    MovieCodecs& c = movie->codecs;
    const TrackRecord& track = *movie->track;
    const AVCodec* codec = choose_encoder(c.format->oformat, track.width, track.height);
    if (!codec)
        return noCodecErr;
    c.codec = ffmpeg().avcodec_alloc_context3(codec);
    c.frame = ffmpeg().av_frame_alloc();
    c.packet = ffmpeg().av_packet_alloc();
    if (!c.codec || !c.frame || !c.packet)
        return memFullErr;
    c.codec->width = track.width;
    c.codec->height = track.height;
    // One tick of the encoder is one unit of the media's time scale, so sample times go in
    // unchanged. A scale of 600 and a duration of 60 give a nominal rate of 10 frames a second.
    c.codec->time_base = AVRational{1, movie->media->scale};
    c.codec->framerate = AVRational{movie->media->scale, duration};
    c.codec->pix_fmt = pixel_format_for(codec);
    tune_encoder(c.codec, codec);
    // Containers such as MP4 want the codec's headers once, in the file's header. The flag must be
    // set before avcodec_open2, which produces them, and the parameters are copied to the stream
    // after it.
    if (c.format->oformat->flags & AVFMT_GLOBALHEADER)
        c.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (ffmpeg().avcodec_open2(c.codec, codec, nullptr) < 0)
        return codecErr;
    c.stream = ffmpeg().avformat_new_stream(c.format, nullptr);
    if (!c.stream || ffmpeg().avcodec_parameters_from_context(c.stream->codecpar, c.codec) < 0)
        return memFullErr;
    c.stream->time_base = c.codec->time_base;
    c.stream->avg_frame_rate = c.codec->framerate;
    if (ffmpeg().avformat_write_header(c.format, nullptr) < 0)
        return ioErr;
    // av_frame_get_buffer sizes the buffer from these three fields, so they come first.
    c.frame->format = c.codec->pix_fmt;
    c.frame->width = track.width;
    c.frame->height = track.height;
    if (ffmpeg().av_frame_get_buffer(c.frame, 0) < 0)
        return memFullErr;
    // Samples are 32-bit pixels with an unused top byte; the scaler keeps the size and changes
    // just the pixel format.
    c.scaler = ffmpeg().sws_getContext(track.width, track.height, AV_PIX_FMT_0RGB32, track.width, track.height,
                                       c.codec->pix_fmt, kScalerFlags, nullptr, nullptr, nullptr);
    return c.scaler ? noErr : memFullErr;
}

TimeValue take_duration(Movie movie, SInt64 pts)
{
    auto& durations = movie->durations;
    // The list holds pairs of start and duration from AddMediaSample. With (0,60), (60,60),
    // (120,30), a packet at 60 gets 60 and leaves (120,30). A start not in the list gives 0.
    auto found = std::find_if(durations.begin(), durations.end(), [pts](const auto& d) { return d.first == pts; });
    if (found == durations.end())
        return 0;
    TimeValue duration = found->second;
    durations.erase(durations.begin(), found + 1);
    return duration;
}

// Every packet the encoder has ready, into the file.
OSErr write_packets(Movie movie)
{
    MovieCodecs& c = movie->codecs;
    for (;;) {
        int got = ffmpeg().avcodec_receive_packet(c.codec, c.packet);
        // The encoder wants another frame first, or has been flushed and is empty; both are a
        // normal end.
        if (got == AVERROR(EAGAIN) || got == AVERROR_EOF)
            return noErr;
        if (got < 0)
            return codecErr;
        c.packet->duration = take_duration(movie, c.packet->pts);
        // The container may have replaced the stream's time base when its header was written. If
        // 1/600 became 1/1200, a start of 60 must be stored as 120.
        ffmpeg().av_packet_rescale_ts(c.packet, c.codec->time_base, c.stream->time_base);
        c.packet->stream_index = c.stream->index;
        // This call takes over the packet's data and leaves it blank, so it can be received into
        // again without an unref.
        if (ffmpeg().av_interleaved_write_frame(c.format, c.packet) < 0)
            return ioErr;
    }
}

bool valid_media(Media media)
{
    // Walks from the media up to its movie and accepts it just while the movie is one being
    // written.
    return media && media->track && media->track->movie && media->track->movie->codecs.writing;
}

OSErr finish_file(Movie movie)
{
    MovieCodecs& c = movie->codecs;
    // No sample was added, so the header is still unwritten. The encoder is opened now with a
    // nominal duration of 60 units, because a trailer needs a header before it.
    if (!c.codec) {
        if (OSErr started = start_encoding(movie, kMovieTimeScale / 10); started != noErr)
            return started;
    }
    if (ffmpeg().av_write_trailer(c.format) < 0)
        return ioErr;
    // Closing flushes the last buffered bytes, so a failure here means an incomplete file. It
    // comes before the temporary file takes the movie's name.
    if (ffmpeg().avio_closep(&c.format->pb) < 0) {
        c.io_open = false;
        return ioErr;
    }
    c.io_open = false;
    const OSErr renamed = EndReplacingWrite(movie->temporary_fd, movie->temporary, movie->path, true);
    // The descriptor is spent whether or not the replacing succeeded, so abandon_temporary must
    // not end it again.
    movie->temporary_fd = -1;
    if (renamed != noErr)
        return ioErr;
    // From here CloseMovieFile leaves the file alone and AddMovieResource refuses to finish it
    // twice.
    movie->complete = true;
    return noErr;
}

// The pixels of the decoded frame into movie->pixels.
bool convert_frame(Movie movie, const AVFrame* frame)
{
    MovieCodecs& c = movie->codecs;
    // The scaler is kept while the frames stay alike and remade when their size or format changes.
    // The result has the movie's fixed size either way.
    c.scaler =
        ffmpeg().sws_getCachedContext(c.scaler, frame->width, frame->height, AVPixelFormat(frame->format), movie->width,
                                      movie->height, AV_PIX_FMT_0RGB32, kScalerFlags, nullptr, nullptr, nullptr);
    if (!c.scaler)
        return false;
    movie->pixels.assign(size_t(movie->width) * size_t(movie->height), 0);
    UInt8* planes[4] = {reinterpret_cast<UInt8*>(movie->pixels.data()), nullptr, nullptr, nullptr};
    int strides[4] = {movie->width * 4, 0, 0, 0};
    if (ffmpeg().sws_scale(c.scaler, frame->data, frame->linesize, 0, frame->height, planes, strides) != movie->height)
        return false;
    // The format leaves the top byte undefined; clearing it makes the pixels plain 0x00RRGGBB.
    for (UInt32& pixel : movie->pixels)
        pixel &= 0x00FFFFFF;
    return true;
}

long frame_of_pts(Movie movie, SInt64 pts)
{
    // The first indexed frame at or after pts. With starts 0, 512 and 1024, 512 gives 1 and 600
    // gives 2; a pts past the last gives the frame count.
    auto at = std::lower_bound(movie->frame_pts.begin(), movie->frame_pts.end(), pts);
    return long(at - movie->frame_pts.begin());
}

// Decodes on from where the decoder stands until frame `index` comes out.
bool decode_until(Movie movie, long index)
{
    MovieCodecs& c = movie->codecs;
    bool flushed = false;
    for (;;) {
        // Frames the decoder already holds are taken before it is fed more.
        int got = ffmpeg().avcodec_receive_frame(c.codec, c.frame);
        if (got == 0) {
            SInt64 pts = c.frame->best_effort_timestamp;
            long k = frame_of_pts(movie, pts == AV_NOPTS_VALUE ? c.frame->pts : pts);
            // Not an exact match: if the wanted frame yields no picture, the next one that comes
            // out stands in for it.
            bool reached = k >= index;
            // Frames passed on the way are decoded, since later ones build on them, but are not
            // converted.
            bool converted = reached && convert_frame(movie, c.frame);
            ffmpeg().av_frame_unref(c.frame);
            if (reached) {
                // -2 stands for no known position. With -1, frame 0 would look like the next one
                // in DecodeMovieFrame and skip the seek.
                movie->decoded = converted ? index : -2;
                return converted;
            }
            continue;
        }
        if (got == AVERROR_EOF || flushed || (got != AVERROR(EAGAIN)))
            return false;
        int read = ffmpeg().av_read_frame(c.format, c.packet);
        if (read < 0) {
            // An empty packet at the end of the file tells the decoder to give out the frames it
            // still holds back.
            ffmpeg().avcodec_send_packet(c.codec, nullptr);
            flushed = true;
            continue;
        }
        // Packets of sound or other streams are read past, and freed like the video's own.
        bool ours = c.packet->stream_index == c.stream->index;
        int sent = ours ? ffmpeg().avcodec_send_packet(c.codec, c.packet) : 0;
        ffmpeg().av_packet_unref(c.packet);
        if (sent < 0 && sent != AVERROR(EAGAIN))
            return false;
    }
}

bool seek_to_frame(Movie movie, long index)
{
    MovieCodecs& c = movie->codecs;
    // Lands on a key frame at or before the wanted one, from which decode_until works forward.
    if (ffmpeg().av_seek_frame(c.format, c.stream->index, movie->frame_pts[size_t(index)], AVSEEK_FLAG_BACKWARD) < 0)
        return false;
    // Drops frames left from the old position. It also ends the flushed state after the file's
    // end, in which the decoder would refuse new packets.
    ffmpeg().avcodec_flush_buffers(c.codec);
    movie->decoded = -2;
    return true;
}

// The start of every packet of the video stream, in display order, and the end of the last.
bool index_frames(Movie movie)
{
    MovieCodecs& c = movie->codecs;
    // AV_NOPTS_VALUE is the smallest 64-bit number, so the first packet's end replaces it in the
    // max below.
    SInt64 end = AV_NOPTS_VALUE;
    while (ffmpeg().av_read_frame(c.format, c.packet) >= 0) {
        if (c.packet->stream_index == c.stream->index) {
            SInt64 pts = c.packet->pts != AV_NOPTS_VALUE ? c.packet->pts : c.packet->dts;
            if (pts != AV_NOPTS_VALUE) {
                movie->frame_pts.push_back(pts);
                end = std::max(end, pts + std::max<SInt64>(c.packet->duration, 0));
            }
        }
        ffmpeg().av_packet_unref(c.packet);
    }
    if (movie->frame_pts.empty())
        return false;
    // Packets lie in the file in decoding order, which can differ from display order.
    std::sort(movie->frame_pts.begin(), movie->frame_pts.end());
    // Times count from the first frame, so a stream starting at 1024 still begins at 0. frame_pts
    // keeps the stream's own values, as seeking needs them.
    const SInt64 first = movie->frame_pts.front();
    const AVRational units{1, kMovieTimeScale};
    for (SInt64 pts : movie->frame_pts)
        movie->frame_times.push_back(TimeValue(ffmpeg().av_rescale_q(pts - first, c.stream->time_base, units)));
    movie->end_time = TimeValue(ffmpeg().av_rescale_q(end - first, c.stream->time_base, units));
    // When the file gives the last frame no duration, it gets 60 units, a tenth of a second.
    if (movie->end_time <= movie->frame_times.back())
        movie->end_time = movie->frame_times.back() + kMovieTimeScale / 10;
    // Indexing has read to the end of the file, so the reader must go back before a frame can be
    // decoded.
    return seek_to_frame(movie, 0);
}

OSErr open_for_reading(Movie movie)
{
    MovieCodecs& c = movie->codecs;
    if (ffmpeg().avformat_open_input(&c.format, movie->path.c_str(), nullptr, nullptr) < 0)
        return invalidMovie;
    if (ffmpeg().avformat_find_stream_info(c.format, nullptr) < 0)
        return invalidMovie;
    const AVCodec* decoder = nullptr;
    int stream = ffmpeg().av_find_best_stream(c.format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (stream < 0 || !decoder)
        return invalidMovie;
    c.stream = c.format->streams[stream];
    c.codec = ffmpeg().avcodec_alloc_context3(decoder);
    c.frame = ffmpeg().av_frame_alloc();
    c.packet = ffmpeg().av_packet_alloc();
    if (!c.codec || !c.frame || !c.packet)
        return memFullErr;
    if (ffmpeg().avcodec_parameters_to_context(c.codec, c.stream->codecpar) < 0 ||
        ffmpeg().avcodec_open2(c.codec, decoder, nullptr) < 0)
        return invalidMovie;
    // Checked before the sizes are narrowed to short below.
    if (c.codec->width < 1 || c.codec->height < 1 || c.codec->width > kLargestSide || c.codec->height > kLargestSide)
        return invalidMovie;
    movie->width = short(c.codec->width);
    movie->height = short(c.codec->height);
    // Decoding the first frame here rejects a file without a usable picture and leaves pixels
    // filled for a controller to show.
    if (!index_frames(movie) || !DecodeMovieFrame(movie, 0))
        return invalidMovie;
    return noErr;
}

}  // namespace

MovieCodecs::~MovieCodecs()
{
    // The codec parts go first and the format last. FFmpeg's free calls accept null, so a record
    // that was only partly opened can be destroyed as well.
    ffmpeg().sws_freeContext(scaler);
    ffmpeg().av_packet_free(&packet);
    ffmpeg().av_frame_free(&frame);
    ffmpeg().avcodec_free_context(&codec);
    // An output context has its file closed separately and then its memory freed; for an input,
    // avformat_close_input does both.
    if (writing) {
        if (format && io_open)
            ffmpeg().avio_closep(&format->pb);
        ffmpeg().avformat_free_context(format);
    } else {
        ffmpeg().avformat_close_input(&format);
    }
}

OSErr SetMoviesError(OSErr error)
{
    // Hands the error back so that a caller can record and return it in one statement.
    gMoviesError = error;
    return error;
}

const char* PreferredMovieExtension()
{
    const MovieLibraries* calls = LoadMovieLibraries();
    return calls && calls->avcodec_find_encoder(AV_CODEC_ID_H264) ? ".mp4" : ".mov";
}

OSErr EnterMovies()
{
    return SetMoviesError(noErr);
}

OSErr GetMoviesError()
{
    return gMoviesError;
}

OSErr CreateMovieFile(const FSSpec* spec, OSType, ScriptCode, long flags, short* resRefNum, Movie* newMovie)
{
    if (!spec || !resRefNum || !newMovie)
        return SetMoviesError(paramErr);
    if (!LoadMovieLibraries())
        return SetMoviesError(movieToolboxUninitialized);
    fs::path path;
    if (OSErr made = FSSpecToPath(*spec, path); made != noErr)
        return SetMoviesError(made);
    std::error_code error;
    if (path.filename().empty() || fs::is_directory(path, error))
        return SetMoviesError(bdNamErr);
    if (!fs::is_directory(path.parent_path(), error))
        return SetMoviesError(dirNFErr);
    // Even with the flag the old file is not touched yet: writing goes to a temporary file, and
    // finish_file puts that in its place.
    if (fs::exists(path, error) && !(flags & createMovieFileDeleteCurFile))
        return SetMoviesError(dupFNErr);
    auto movie = std::make_unique<MovieRecord>();
    movie->path = path;
    movie->codecs.writing = true;
    MovieCodecs& c = movie->codecs;
    // The container follows from the file name's extension; when that says nothing, QuickTime is
    // used.
    if (ffmpeg().avformat_alloc_output_context2(&c.format, nullptr, nullptr, path.c_str()) < 0 || !c.format)
        ffmpeg().avformat_alloc_output_context2(&c.format, nullptr, "mov", path.c_str());
    if (!c.format)
        return SetMoviesError(memFullErr);
    movie->temporary_fd = BeginReplacingWrite(path, &movie->temporary);
    if (movie->temporary_fd < 0)
        return SetMoviesError(wrPermErr);
    if (ffmpeg().avio_open(&c.format->pb, movie->temporary.c_str(), AVIO_FLAG_WRITE) < 0) {
        abandon_temporary(movie.get());
        return SetMoviesError(wrPermErr);
    }
    c.io_open = true;
    // The table keeps a plain pointer, while the record itself passes to the caller, who frees it
    // with DisposeMovie.
    movie->file = register_file(Open_movie_file{.path = path, .writing = true, .movie = movie.get()});
    *resRefNum = movie->file;
    *newMovie = movie.release();
    return SetMoviesError(noErr);
}

Track NewMovieTrack(Movie movie, Fixed width, Fixed height, short)
{
    // Fixed numbers carry 16 bits of fraction, which are dropped: 320.5 becomes 320.
    const int w = width >> 16, h = height >> 16;
    if (!movie || !movie->codecs.writing || movie->track || w < 1 || h < 1 || w > kLargestSide || h > kLargestSide) {
        SetMoviesError(movie ? invalidTrack : invalidMovie);
        return nullptr;
    }
    movie->track = std::make_unique<TrackRecord>(TrackRecord{.movie = movie, .width = short(w), .height = short(h)});
    SetMoviesError(noErr);
    return movie->track.get();
}

Media NewTrackMedia(Track track, OSType mediaType, TimeScale scale, Handle, OSType)
{
    // A movie holds one track and a track one media, so a second request is refused.
    if (!track || track->movie->media || mediaType != VideoMediaType || scale <= 0) {
        SetMoviesError(track ? invalidMedia : invalidTrack);
        return nullptr;
    }
    track->movie->media = std::make_unique<MediaRecord>(MediaRecord{.track = track, .scale = scale});
    SetMoviesError(noErr);
    return track->movie->media.get();
}

OSErr BeginMediaEdits(Media media)
{
    if (!valid_media(media))
        return SetMoviesError(invalidMedia);
    media->editing = true;
    return SetMoviesError(noErr);
}

OSErr EndMediaEdits(Media media)
{
    if (!valid_media(media) || !media->editing)
        return SetMoviesError(invalidMedia);
    media->editing = false;
    Movie movie = media->track->movie;
    if (!movie->codecs.codec)
        return SetMoviesError(noErr);
    // A null frame makes the encoder give out what it held back, which write_packets then stores.
    // It takes no more frames afterwards, so the samples belong in one pair of BeginMediaEdits and
    // EndMediaEdits.
    if (ffmpeg().avcodec_send_frame(movie->codecs.codec, nullptr) < 0)
        return SetMoviesError(codecErr);
    return SetMoviesError(write_packets(movie));
}

OSErr GetMaxCompressionSize(PixMapHandle, const Rect* rect, short, CodecQ, CodecType, CompressorComponent, long* size)
{
    // The size is that of raw 32-bit pixels, as CompressImage stores them: 320 x 240 needs 307200
    // bytes.
    if (!rect || !size || rect->right <= rect->left || rect->bottom <= rect->top)
        return SetMoviesError(paramErr);
    *size = long(rect->right - rect->left) * long(rect->bottom - rect->top) * 4;
    return SetMoviesError(noErr);
}

OSErr CompressImage(PixMapHandle src, const Rect* rect, CodecQ, CodecType type, ImageDescriptionHandle desc, Ptr data)
{
    if (!src || !*src || !rect || !desc || !data || (**src).pixelSize != 32)
        return SetMoviesError(paramErr);
    const Rect& bounds = (**src).bounds;
    if (rect->left < bounds.left || rect->top < bounds.top || rect->right > bounds.right ||
        rect->bottom > bounds.bottom || rect->right <= rect->left || rect->bottom <= rect->top)
        return SetMoviesError(paramErr);
    // Nothing is compressed here: the rows are packed without padding, and the encoding happens in
    // AddMediaSample. The caller's data must have room for w × h × 4 bytes.
    const int w = rect->right - rect->left, h = rect->bottom - rect->top;
    const long row_bytes = GetPixRowBytes(src);
    const char* base = GetPixBaseAddr(src);
    for (int row = 0; row < h; ++row)
        std::memcpy(data + size_t(row) * size_t(w) * 4,
                    base + (rect->top - bounds.top + row) * row_bytes + (rect->left - bounds.left) * 4, size_t(w) * 4);
    Handle description = reinterpret_cast<Handle>(desc);
    if (GetHandleSize(description) < Size(sizeof(ImageDescription)))
        SetHandleSize(description, sizeof(ImageDescription));
    // The size is read again to learn whether the growing worked. The description is filled in
    // after that, since resizing may move the block.
    if (GetHandleSize(description) < Size(sizeof(ImageDescription)))
        return SetMoviesError(memFullErr);
    **desc = ImageDescription{.idSize = SInt32(sizeof(ImageDescription)),
                              .cType = type,
                              .dataSize = w * h * 4,
                              .width = short(w),
                              .height = short(h),
                              .depth = 32};
    return SetMoviesError(noErr);
}

OSErr AddMediaSample(Media media, Handle data, long offset, unsigned long size, TimeValue duration,
                     SampleDescriptionHandle desc, long samples, short, TimeValue* sampleTime)
{
    if (!valid_media(media) || !media->editing)
        return SetMoviesError(invalidMedia);
    const TrackRecord& track = *media->track;
    // A sample is exactly one raw frame of the track's size, the layout CompressImage makes.
    const auto frame_bytes = static_cast<unsigned long>(track.width) * static_cast<unsigned long>(track.height) * 4;
    auto* description = desc ? reinterpret_cast<ImageDescriptionHandle>(desc) : nullptr;
    if (!data || !*data || offset < 0 || size != frame_bytes || samples != 1 || duration <= 0 ||
        GetHandleSize(data) < Size(offset + long(size)))
        return SetMoviesError(paramErr);
    if (!description || !*description || (**description).width != track.width || (**description).height != track.height)
        return SetMoviesError(badImageDescription);
    Movie movie = track.movie;
    MovieCodecs& c = movie->codecs;
    // The encoder starts with the first sample, because its nominal frame rate comes from that
    // sample's duration.
    if (!c.codec) {
        if (OSErr started = start_encoding(movie, duration); started != noErr)
            return SetMoviesError(started);
    }
    // The encoder may still refer to the previous picture; this gives the frame a buffer of its
    // own before it is overwritten.
    if (ffmpeg().av_frame_make_writable(c.frame) < 0)
        return SetMoviesError(memFullErr);
    const UInt8* planes[4] = {reinterpret_cast<const UInt8*>(*data + offset), nullptr, nullptr, nullptr};
    const int strides[4] = {track.width * 4, 0, 0, 0};
    ffmpeg().sws_scale(c.scaler, planes, strides, 0, track.height, c.frame->data, c.frame->linesize);
    // A sample starts where the one before it ended: durations of 60 and 30 give starts 0 and 60
    // and a media duration of 90.
    c.frame->pts = media->duration;
    movie->durations.emplace_back(media->duration, duration);
    if (ffmpeg().avcodec_send_frame(c.codec, c.frame) < 0)
        return SetMoviesError(codecErr);
    if (sampleTime)
        *sampleTime = media->duration;
    // Moves on once the encoder has accepted the frame, so a refused one takes up no time.
    media->duration += duration;
    return SetMoviesError(write_packets(movie));
}

TimeValue GetMediaDuration(Media media)
{
    return media ? media->duration : 0;
}

OSErr InsertMediaIntoTrack(Track track, TimeValue trackStart, TimeValue mediaTime, TimeValue mediaDuration, Fixed rate)
{
    if (!track || !track->movie->media)
        return SetMoviesError(invalidTrack);
    // The samples already went into the file with their times, so nothing is edited here; the one
    // arrangement accepted is the whole media, from 0, at normal speed.
    if (trackStart != 0 || mediaTime != 0 || mediaDuration != track->movie->media->duration || rate != fixed1)
        return SetMoviesError(paramErr);
    return SetMoviesError(noErr);
}

OSErr AddMovieResource(Movie movie, short resRefNum, short* resId, ConstStr255Param)
{
    Open_movie_file* file = open_file(resRefNum);
    if (!movie || !file || file->movie != movie || movie->complete || !movie->track || !movie->media)
        return SetMoviesError(invalidMovie);
    // EndMediaEdits brings out the encoder's last packets, which must be in the file before the
    // trailer.
    if (movie->media->editing)
        return SetMoviesError(invalidMedia);
    if (OSErr finished = finish_file(movie); finished != noErr)
        return SetMoviesError(finished);
    if (resId)
        *resId = kMovieResourceId;
    return SetMoviesError(noErr);
}

OSErr CloseMovieFile(short resRefNum)
{
    Open_movie_file* file = open_file(resRefNum);
    if (!file)
        return SetMoviesError(fnOpnErr);
    if (Movie movie = file->movie) {
        // Closing before AddMovieResource has finished the movie discards it. The output is closed
        // first, then its temporary file is dropped.
        if (!movie->complete) {
            if (movie->codecs.io_open)
                ffmpeg().avio_closep(&movie->codecs.format->pb);
            movie->codecs.io_open = false;
            abandon_temporary(movie);
        }
        // Tells DisposeMovie that the number is gone. The movie record itself lives on until then.
        movie->file = 0;
    }
    gMovieFiles.erase(resRefNum);
    return SetMoviesError(noErr);
}

void DisposeMovie(Movie movie)
{
    if (!movie)
        return;
    // The table entry points to the movie, so it must go before the record is deleted.
    if (movie->file)
        CloseMovieFile(movie->file);
    abandon_temporary(movie);
    delete movie;
}

OSErr OpenMovieFile(const FSSpec* spec, short* resRefNum, SInt8)
{
    if (!spec || !resRefNum)
        return SetMoviesError(paramErr);
    fs::path path;
    if (OSErr made = FSSpecToPath(*spec, path); made != noErr)
        return SetMoviesError(made);
    std::error_code error;
    if (!fs::is_regular_file(path, error))
        return SetMoviesError(fnfErr);
    *resRefNum = register_file(Open_movie_file{.path = path});
    return SetMoviesError(noErr);
}

OSErr NewMovieFromFile(Movie* movie, short resRefNum, short* resId, StringPtr, short, Boolean* changed)
{
    Open_movie_file* file = open_file(resRefNum);
    if (!movie || !file || file->writing)
        return SetMoviesError(file ? paramErr : fnOpnErr);
    if (!LoadMovieLibraries())
        return SetMoviesError(movieToolboxUninitialized);
    if (changed)
        *changed = 0;
    // On failure the record and whatever FFmpeg parts it got are freed as this goes out of scope.
    auto made = std::make_unique<MovieRecord>();
    made->path = file->path;
    if (OSErr opened = open_for_reading(made.get()); opened != noErr)
        return SetMoviesError(opened);
    if (resId)
        *resId = kMovieResourceId;
    *movie = made.release();
    return SetMoviesError(noErr);
}

void GetMovieBox(Movie movie, Rect* box)
{
    if (box)
        *box = movie ? Rect{0, 0, movie->height, movie->width} : Rect{};
}

TimeScale GetMovieTimeScale(Movie movie)
{
    return movie ? kMovieTimeScale : 0;
}

TimeValue GetMovieDuration(Movie movie)
{
    if (!movie)
        return 0;
    // A movie being written has no frame index yet, so its length is what the samples have added
    // up to.
    return movie->codecs.writing ? (movie->media ? movie->media->duration : 0) : movie->end_time;
}

TimeValue GetMovieTime(Movie movie, void*)
{
    // The time is the start of the frame last decoded; a negative decoded, after a seek or a
    // failed conversion, gives 0.
    if (!movie || movie->decoded < 0 || movie->frame_times.empty())
        return 0;
    return movie->frame_times[size_t(movie->decoded)];
}

long GetMovieFrameCount(Movie movie)
{
    return movie ? long(movie->frame_times.size()) : 0;
}

bool DecodeMovieFrame(Movie movie, long index)
{
    if (!movie || movie->codecs.writing || index < 0 || index >= long(movie->frame_pts.size()))
        return false;
    // The pixels of this frame are still in the movie.
    if (index == movie->decoded)
        return true;
    // The next frame continues from the decoder's position; another one needs a seek. After frame
    // 5, frame 6 is decoded directly, while 4 or 9 starts from a key frame at or before it.
    if (index != movie->decoded + 1 && !seek_to_frame(movie, index))
        return false;
    return decode_until(movie, index);
}
