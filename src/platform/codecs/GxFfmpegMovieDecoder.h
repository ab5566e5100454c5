// The movie decoder on FFmpeg that GxPlatformMovieDecoder forwards to; see
// that header for what each operation does.
#pragma once

#include <memory>

#include "platform/GxPlatformCodecs.h"

// The codec objects live in a private State behind m_State, null while closed. The size, duration,
// frame length and HasAudio queries answer defaults when closed; ReadPacket, DecodeVideo and Seek
// use the state directly and need a successful Open.
class GxFfmpegMovieDecoder final : public GxPlatformMovieCodec {
public:
    GxFfmpegMovieDecoder();
    ~GxFfmpegMovieDecoder() override;

    GxPlatformMovieOpen Open(GxPlatformByteSource& source, bool withAudio, uint32_t audioRate,
                             int& errorCode) override;
    void Close() override;
    int GetWidth() const override;
    int GetHeight() const override;
    double GetDuration() const override;
    double GetFrameDuration() const override;
    bool HasAudio() const override;
    GxPlatformMovieRead ReadPacket(GxPlatformAudioChunk& audio) override;
    bool DecodeVideo(GxPlatformVideoFrame& frame) override;
    bool HasHeldVideo() const override;
    bool Seek(double seconds) override;

private:
    struct State;
    std::unique_ptr<State> m_State;
};
