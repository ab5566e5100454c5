// The codec module's entry: the one symbol the platform layer looks up after
// loading libgxcodecs.so.
#include "platform/GxPlatformCodecs.h"
#include "platform/codecs/GxFfmpegAudioDecoder.h"
#include "platform/codecs/GxFfmpegMovieDecoder.h"

namespace {

GxPlatformMovieCodec* CreateMovieCodec()
{
    return new GxFfmpegMovieDecoder();
}

GxPlatformAudioCodec* CreateAudioCodec()
{
    return new GxFfmpegAudioDecoder();
}

constexpr GxPlatformCodecModule kModule{CreateMovieCodec, CreateAudioCodec};

}  // namespace

extern "C" __attribute__((visibility("default"))) const GxPlatformCodecModule* GxCodecModuleEntry()
{
    return &kModule;
}
