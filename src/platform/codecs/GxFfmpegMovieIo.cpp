/*
 * Lets FFmpeg's demuxer read a movie through a GxPlatformByteSource: the constructor allocates a
 * 64 KiB buffer and a read-only I/O context whose read and seek callbacks forward to the source,
 * and the destructor frees both. If either allocation fails, Get returns null.
 */
#include "platform/codecs/GxFfmpegMovieIo.h"

extern "C" {
#include <libavformat/avio.h>
#include <libavutil/error.h>
#include <libavutil/mem.h>
}

#include <cstdio>

#include "platform/GxPlatformByteSource.h"

namespace {

constexpr int kBufferBytes = 64 * 1024;

int ReadBytes(void* opaque, uint8_t* buffer, int size)
{
    auto* source = static_cast<GxPlatformByteSource*>(opaque);
    const uint32_t got = source->Read(buffer, static_cast<uint32_t>(size));
    // A read that yields nothing is reported as end of file.
    return got > 0 ? static_cast<int>(got) : AVERROR_EOF;
}

int64_t SeekBytes(void* opaque, int64_t offset, int whence)
{
    auto* source = static_cast<GxPlatformByteSource*>(opaque);
    // AVSEEK_FORCE is only a hint and is dropped; AVSEEK_SIZE asks for the size without moving.
    whence &= ~AVSEEK_FORCE;
    if (whence == AVSEEK_SIZE) {
        return source->GetSize();
    }
    int64_t target = offset;
    if (whence == SEEK_CUR) {
        target += source->GetPosition();
    } else if (whence == SEEK_END) {
        target += source->GetSize();
    } else if (whence != SEEK_SET) {
        return -1;
    }
    return source->SetPointer(target) ? target : -1;
}

}  // namespace

GxFfmpegMovieIo::GxFfmpegMovieIo(GxPlatformByteSource& source)
{
    auto* buffer = static_cast<unsigned char*>(av_malloc(kBufferBytes));
    if (!buffer) {
        return;
    }
    m_Context = avio_alloc_context(buffer, kBufferBytes, 0, &source, ReadBytes, nullptr, SeekBytes);
    if (!m_Context) {
        av_free(buffer);
    }
}

GxFfmpegMovieIo::~GxFfmpegMovieIo()
{
    // The demuxer may have replaced the buffer: free whichever it holds now.
    if (m_Context) {
        av_freep(&m_Context->buffer);
    }
    avio_context_free(&m_Context);
}
