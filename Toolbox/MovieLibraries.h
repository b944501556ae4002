// FFmpeg's calls that the movie files make, found in its libraries when the first movie is
// made or read: the libraries bring some ninety others with them, which a run without movies
// then never loads.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

struct MovieLibraries {
    decltype(&::av_find_best_stream) av_find_best_stream;
    decltype(&::av_frame_alloc) av_frame_alloc;
    decltype(&::av_frame_free) av_frame_free;
    decltype(&::av_frame_get_buffer) av_frame_get_buffer;
    decltype(&::av_frame_make_writable) av_frame_make_writable;
    decltype(&::av_frame_unref) av_frame_unref;
    decltype(&::av_interleaved_write_frame) av_interleaved_write_frame;
    decltype(&::av_log_set_level) av_log_set_level;
    decltype(&::av_opt_set) av_opt_set;
    decltype(&::av_packet_alloc) av_packet_alloc;
    decltype(&::av_packet_free) av_packet_free;
    decltype(&::av_packet_rescale_ts) av_packet_rescale_ts;
    decltype(&::av_packet_unref) av_packet_unref;
    decltype(&::av_read_frame) av_read_frame;
    decltype(&::av_rescale_q) av_rescale_q;
    decltype(&::av_seek_frame) av_seek_frame;
    decltype(&::av_write_trailer) av_write_trailer;
    decltype(&::avcodec_alloc_context3) avcodec_alloc_context3;
    decltype(&::avcodec_find_best_pix_fmt_of_list) avcodec_find_best_pix_fmt_of_list;
    decltype(&::avcodec_find_encoder) avcodec_find_encoder;
    decltype(&::avcodec_flush_buffers) avcodec_flush_buffers;
    decltype(&::avcodec_free_context) avcodec_free_context;
    decltype(&::avcodec_open2) avcodec_open2;
    decltype(&::avcodec_parameters_from_context) avcodec_parameters_from_context;
    decltype(&::avcodec_parameters_to_context) avcodec_parameters_to_context;
    decltype(&::avcodec_receive_frame) avcodec_receive_frame;
    decltype(&::avcodec_receive_packet) avcodec_receive_packet;
    decltype(&::avcodec_send_frame) avcodec_send_frame;
    decltype(&::avcodec_send_packet) avcodec_send_packet;
    decltype(&::avformat_alloc_output_context2) avformat_alloc_output_context2;
    decltype(&::avformat_close_input) avformat_close_input;
    decltype(&::avformat_find_stream_info) avformat_find_stream_info;
    decltype(&::avformat_free_context) avformat_free_context;
    decltype(&::avformat_new_stream) avformat_new_stream;
    decltype(&::avformat_open_input) avformat_open_input;
    decltype(&::avformat_query_codec) avformat_query_codec;
    decltype(&::avformat_write_header) avformat_write_header;
    decltype(&::avio_closep) avio_closep;
    decltype(&::avio_open) avio_open;
    decltype(&::sws_freeContext) sws_freeContext;
    decltype(&::sws_getCachedContext) sws_getCachedContext;
    decltype(&::sws_getContext) sws_getContext;
    decltype(&::sws_scale) sws_scale;
};

// The calls, the libraries loaded (and told to write nothing on standard error) on the first
// call; null, then and afterwards, when a library or one of the calls is missing.
const MovieLibraries* LoadMovieLibraries();
