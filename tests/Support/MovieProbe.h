// A movie file read by the tests themselves with FFmpeg's libraries, apart from the program's
// own reader: the container, the codec, the frame size and rate, and every frame decoded to
// 0x00RRGGBB pixels.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

struct Probed_movie {
    std::string container;  // the demuxer's name, e.g. "mov,mp4,m4a,3gp,3g2,mj2"
    std::string codec;      // "h264", "qtrle", ...
    int width = 0;
    int height = 0;
    double frame_rate = 0;  // frames a second, from the stream's average rate
    double duration_s = 0;  // the stream's duration
    std::vector<std::vector<std::uint32_t>> frames;

    std::uint32_t pixel(size_t frame, int x, int y) const
    {
        return frames[frame][size_t(y) * size_t(width) + size_t(x)];
    }
};

// The mean absolute difference of the colour channels of two pictures of the same size
// (0..255); a huge value when the sizes differ.
inline double mean_channel_difference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b)
{
    if (a.size() != b.size() || a.empty())
        return 1e9;
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i)
        for (int shift : {0, 8, 16})
            sum += std::abs(int((a[i] >> shift) & 0xFF) - int((b[i] >> shift) & 0xFF));
    return sum / (3.0 * double(a.size()));
}

// False when the file does not open as a movie with a video stream that decodes.
inline bool probe_movie(const std::filesystem::path& path, Probed_movie* movie)
{
    av_log_set_level(AV_LOG_QUIET);
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0)
        return false;
    bool ok = false;
    AVCodecContext* codec = nullptr;
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    SwsContext* scaler = nullptr;
    const AVCodec* decoder = nullptr;
    int index = -1;
    if (avformat_find_stream_info(format, nullptr) >= 0 &&
        (index = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0)) >= 0 &&
        (codec = avcodec_alloc_context3(decoder)) &&
        avcodec_parameters_to_context(codec, format->streams[index]->codecpar) >= 0 &&
        avcodec_open2(codec, decoder, nullptr) >= 0) {
        AVStream* stream = format->streams[index];
        movie->container = format->iformat->name;
        movie->codec = decoder->name;
        movie->width = codec->width;
        movie->height = codec->height;
        movie->frame_rate = av_q2d(stream->avg_frame_rate);
        movie->duration_s =
            stream->duration == AV_NOPTS_VALUE ? 0 : double(stream->duration) * av_q2d(stream->time_base);
        auto take_frames = [&] {
            while (avcodec_receive_frame(codec, frame) == 0) {
                scaler = sws_getCachedContext(
                    scaler, frame->width, frame->height, AVPixelFormat(frame->format), movie->width, movie->height,
                    AV_PIX_FMT_0RGB32, SWS_BICUBIC | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT, nullptr, nullptr, nullptr);
                std::vector<std::uint32_t> pixels(size_t(movie->width) * size_t(movie->height));
                std::uint8_t* planes[4] = {reinterpret_cast<std::uint8_t*>(pixels.data()), nullptr, nullptr, nullptr};
                int strides[4] = {movie->width * 4, 0, 0, 0};
                sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, strides);
                for (std::uint32_t& pixel : pixels)
                    pixel &= 0x00FFFFFF;
                movie->frames.push_back(std::move(pixels));
                av_frame_unref(frame);
            }
        };
        while (av_read_frame(format, packet) >= 0) {
            if (packet->stream_index == index && avcodec_send_packet(codec, packet) >= 0)
                take_frames();
            av_packet_unref(packet);
        }
        avcodec_send_packet(codec, nullptr);
        take_frames();
        ok = !movie->frames.empty();
    }
    sws_freeContext(scaler);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
    return ok;
}
