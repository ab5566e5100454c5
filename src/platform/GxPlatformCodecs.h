// What the codec module (libgxcodecs.so, see GxPlatformCodecModule.h)
// implements: the movie decoder and the compressed-sound decoder behind the
// platform's GxPlatformMovieDecoder and GxPlatformAudioDecoder, which
// forward to these. The module and the engine are built together from this
// one header, so the table carries no version.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/GxPlatformAudioDecoder.h"
#include "platform/GxPlatformMovieDecoder.h"

class GxPlatformMovieCodec {
public:
    virtual ~GxPlatformMovieCodec() = default;
    virtual GxPlatformMovieOpen Open(GxPlatformByteSource& source, bool withAudio, uint32_t audioRate,
                                     int& errorCode) = 0;
    virtual void Close() = 0;
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    virtual double GetDuration() const = 0;
    virtual double GetFrameDuration() const = 0;
    virtual bool HasAudio() const = 0;
    virtual GxPlatformMovieRead ReadPacket(GxPlatformAudioChunk& audio) = 0;
    virtual bool DecodeVideo(GxPlatformVideoFrame& frame) = 0;
    virtual bool HasHeldVideo() const = 0;
    virtual bool Seek(double seconds) = 0;
};

class GxPlatformAudioCodec {
public:
    virtual ~GxPlatformAudioCodec() = default;
    virtual bool Open(const GxPlatformAudioCodecParams& params) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    virtual uint16_t GetChannels() const = 0;
    virtual uint32_t GetSampleRate() const = 0;
    virtual bool IsParsed() const = 0;
    virtual int64_t Decode(const uint8_t* source, size_t size, bool final, std::vector<uint8_t>& pcm) = 0;
    virtual void Reset() = 0;
};

// The module's one exported symbol, named by kGxCodecModuleEntry, returns
// this table; the caller owns what the functions make.
struct GxPlatformCodecModule {
    GxPlatformMovieCodec* (*createMovieCodec)();
    GxPlatformAudioCodec* (*createAudioCodec)();
};

using GxPlatformCodecModuleEntry = const GxPlatformCodecModule* (*)();
inline constexpr const char* kGxCodecModuleEntry = "GxCodecModuleEntry";
inline constexpr const char* kGxCodecModuleFile = "libgxcodecs.so";
