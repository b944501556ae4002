// FFmpeg's libraries opened on demand (see MovieLibraries.h): the libraries of the versions the
// program was built against, by their sonames, and every call looked up once.  Owns the calls
// (gCalls) and whether loading was tried.  Called by the movie files.
#include "MovieLibraries.h"

#include <dlfcn.h>

#include <string>

namespace {

// Builds a table of function pointers into four shared libraries the first time it is asked for,
// and hands out the same table afterwards. The public call runs the loader once, which opens the
// libraries and fills the table member by member. The outcome is kept in two flags, so a failure
// is remembered just as a success is. The table may be partly filled after a failure, so callers
// must go by the returned pointer.
MovieLibraries gCalls{};
bool gTried = false;
bool gLoaded = false;

// Joins name and major version into the soname: "avcodec" with major 60 gives "libavcodec.so.60".
// Returns null when the library does not open.
void* open_library(const char* name, int major)
{
    const std::string soname = std::string("lib") + name + ".so." + std::to_string(major);
    // RTLD_NOW resolves the library's undefined functions here, so an unusable one fails at this
    // point and not in the middle of a movie. RTLD_LOCAL keeps its symbols out of the global
    // scope, so lookups need this handle.
    return dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL);
}

// Call is deduced from the table member, whose type comes from the FFmpeg headers. dlsym checks no
// signature, so the name passed must be that of the member.
template <class Call>
bool find(void* library, const char* name, Call& call)
{
    // A null handle must not reach dlsym: glibc takes it as RTLD_DEFAULT and would search the
    // whole program.
    void* found = library ? dlsym(library, name) : nullptr;
    call = reinterpret_cast<Call>(found);
    return found != nullptr;
}

// The handles are not kept or closed, so the libraries stay mapped and the pointers stay valid.
bool load()
{
    void* util = open_library("avutil", LIBAVUTIL_VERSION_MAJOR);
    void* codec = open_library("avcodec", LIBAVCODEC_VERSION_MAJOR);
    void* format = open_library("avformat", LIBAVFORMAT_VERSION_MAJOR);
    void* scale = open_library("swscale", LIBSWSCALE_VERSION_MAJOR);
    MovieLibraries& c = gCalls;
    // The chain stops at the first missing call; that member and those after it stay null.
    return find(util, "av_frame_alloc", c.av_frame_alloc) && find(util, "av_frame_free", c.av_frame_free) &&
           find(util, "av_frame_get_buffer", c.av_frame_get_buffer) &&
           find(util, "av_frame_make_writable", c.av_frame_make_writable) &&
           find(util, "av_frame_unref", c.av_frame_unref) && find(util, "av_log_set_level", c.av_log_set_level) &&
           find(util, "av_opt_set", c.av_opt_set) && find(util, "av_rescale_q", c.av_rescale_q) &&
           find(codec, "av_packet_alloc", c.av_packet_alloc) && find(codec, "av_packet_free", c.av_packet_free) &&
           find(codec, "av_packet_rescale_ts", c.av_packet_rescale_ts) &&
           find(codec, "av_packet_unref", c.av_packet_unref) &&
           find(codec, "avcodec_alloc_context3", c.avcodec_alloc_context3) &&
           find(codec, "avcodec_find_best_pix_fmt_of_list", c.avcodec_find_best_pix_fmt_of_list) &&
           find(codec, "avcodec_find_encoder", c.avcodec_find_encoder) &&
           find(codec, "avcodec_flush_buffers", c.avcodec_flush_buffers) &&
           find(codec, "avcodec_free_context", c.avcodec_free_context) &&
           find(codec, "avcodec_open2", c.avcodec_open2) &&
           find(codec, "avcodec_parameters_from_context", c.avcodec_parameters_from_context) &&
           find(codec, "avcodec_parameters_to_context", c.avcodec_parameters_to_context) &&
           find(codec, "avcodec_receive_frame", c.avcodec_receive_frame) &&
           find(codec, "avcodec_receive_packet", c.avcodec_receive_packet) &&
           find(codec, "avcodec_send_frame", c.avcodec_send_frame) &&
           find(codec, "avcodec_send_packet", c.avcodec_send_packet) &&
           find(format, "av_find_best_stream", c.av_find_best_stream) &&
           find(format, "av_interleaved_write_frame", c.av_interleaved_write_frame) &&
           find(format, "av_read_frame", c.av_read_frame) && find(format, "av_seek_frame", c.av_seek_frame) &&
           find(format, "av_write_trailer", c.av_write_trailer) &&
           find(format, "avformat_alloc_output_context2", c.avformat_alloc_output_context2) &&
           find(format, "avformat_close_input", c.avformat_close_input) &&
           find(format, "avformat_find_stream_info", c.avformat_find_stream_info) &&
           find(format, "avformat_free_context", c.avformat_free_context) &&
           find(format, "avformat_new_stream", c.avformat_new_stream) &&
           find(format, "avformat_open_input", c.avformat_open_input) &&
           find(format, "avformat_query_codec", c.avformat_query_codec) &&
           find(format, "avformat_write_header", c.avformat_write_header) &&
           find(format, "avio_closep", c.avio_closep) && find(format, "avio_open", c.avio_open) &&
           find(scale, "sws_freeContext", c.sws_freeContext) &&
           find(scale, "sws_getCachedContext", c.sws_getCachedContext) &&
           find(scale, "sws_getContext", c.sws_getContext) && find(scale, "sws_scale", c.sws_scale);
}

}  // namespace

const MovieLibraries* LoadMovieLibraries()
{
    if (!gTried) {
        // Set before the outcome is known, so a failed load is not tried again.
        gTried = true;
        gLoaded = load();
        // Results are reported by code: the libraries write nothing on the program's standard error.
        if (gLoaded)
            gCalls.av_log_set_level(AV_LOG_QUIET);
    }
    // Points to static storage, which the caller must not free.
    return gLoaded ? &gCalls : nullptr;
}
