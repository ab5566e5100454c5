// An FFmpeg I/O context over a GxPlatformByteSource, so the demuxer reads
// movies through the engine's file layer instead of opening paths itself.
#pragma once

#include "base/GxObjectNotCopyable.h"

struct AVIOContext;
class GxPlatformByteSource;

class GxFfmpegMovieIo : GxObjectNotCopyable {
public:
    // The source must outlive the context.
    explicit GxFfmpegMovieIo(GxPlatformByteSource& source);
    ~GxFfmpegMovieIo();

    // Null when FFmpeg could not allocate it.
    AVIOContext* Get() const { return m_Context; }

private:
    AVIOContext* m_Context = nullptr;
};
