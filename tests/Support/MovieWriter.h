// Test movies written through the Movie Toolbox in the order the program's recorder calls it:
// frames of a gradient whose colour turns with the frame and a white block that moves across.
#pragma once

#include "Toolbox/Files.h"
#include "Toolbox/Memory.h"
#include "Toolbox/Movies.h"
#include "Toolbox/QDOffscreen.h"

#include <cstring>
#include <filesystem>
#include <vector>

// Frame k of a test movie: a gradient whose colour turns with k and a white block that moves
// across it, so that frames differ in position and colour.
inline UInt32 test_pixel(int k, int x, int y, int w, int h)
{
    const UInt32 red = UInt32(255 * x / w), green = UInt32(255 * y / h), blue = UInt32((40 * k) % 256);
    const bool block = x >= 8 * k && x < 8 * k + 16 && y >= 10 && y < 30;
    return block ? 0x00FFFFFF : (red << 16) | (green << 8) | blue;
}

inline std::vector<UInt32> test_frame(int k, int w, int h)
{
    std::vector<UInt32> pixels(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels[size_t(y) * size_t(w) + size_t(x)] = test_pixel(k, x, y, w, h);
    return pixels;
}

inline FSSpec spec_of(const std::filesystem::path& path)
{
    FSSpec spec{};
    PathToFSSpec(path, &spec);
    return spec;
}

// Writes `frames` test frames of w x h, each lasting `duration` units of 600, in the order
// the program's recorder calls the Toolbox.  Stops at the first failing step (noErr when
// none failed); `complete` false leaves the file without its completing step.
inline OSErr write_movie(const std::filesystem::path& path, int w, int h, int frames, TimeValue duration,
                         bool complete = true)
{
    const FSSpec spec = spec_of(path);
    short file = 0;
    Movie movie = nullptr;
    if (OSErr e = CreateMovieFile(&spec, FourCC("vtsp"), smSystemScript, createMovieFileDeleteCurFile, &file, &movie))
        return e;
    Track track = NewMovieTrack(movie, Fixed(w) << 16, Fixed(h) << 16, 0);
    Media media = track ? NewTrackMedia(track, VideoMediaType, 600, nullptr, 0) : nullptr;
    OSErr result = media ? BeginMediaEdits(media) : GetMoviesError();
    GWorldPtr world = nullptr;
    Rect bounds{0, 0, short(h), short(w)};
    if (result == noErr)
        result = NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0);
    long size = 0;
    if (result == noErr)
        result = GetMaxCompressionSize(GetGWorldPixMap(world), &bounds, 32, codecNormalQuality, kAnimationCodecType,
                                       nullptr, &size);
    Handle data = result == noErr ? NewHandle(size) : nullptr;
    Handle description = NewHandle(4);
    for (int k = 0; k < frames && result == noErr; ++k) {
        PixMapHandle pixels = GetGWorldPixMap(world);
        const std::vector<UInt32> frame = test_frame(k, w, h);
        for (int y = 0; y < h; ++y)
            std::memcpy(GetPixBaseAddr(pixels) + y * GetPixRowBytes(pixels), frame.data() + size_t(y) * size_t(w),
                        size_t(w) * 4);
        result = CompressImage(pixels, &bounds, codecNormalQuality, kAnimationCodecType,
                               reinterpret_cast<ImageDescriptionHandle>(description), *data);
        if (result == noErr)
            result = AddMediaSample(media, data, 0, (**reinterpret_cast<ImageDescriptionHandle>(description)).dataSize,
                                    duration, description, 1, 0, nullptr);
    }
    if (result == noErr)
        result = EndMediaEdits(media);
    if (result == noErr)
        result = InsertMediaIntoTrack(track, 0, 0, GetMediaDuration(media), fixed1);
    short id = 0;
    if (result == noErr && complete)
        result = AddMovieResource(movie, file, &id, nullptr);
    CloseMovieFile(file);
    DisposeMovie(movie);
    DisposeHandle(data);
    DisposeHandle(description);
    if (world)
        DisposeGWorld(world);
    return result;
}
