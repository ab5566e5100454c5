// The compressed-sound decoder on FFmpeg that GxPlatformAudioDecoder
// forwards to; see that header for what each operation does.
#pragma once

#include <memory>

#include "platform/GxPlatformCodecs.h"

class GxFfmpegAudioDecoder final : public GxPlatformAudioCodec {
public:
    GxFfmpegAudioDecoder();
    ~GxFfmpegAudioDecoder() override;

    bool Open(const GxPlatformAudioCodecParams& params) override;
    void Close() override;
    bool IsOpen() const override;
    uint16_t GetChannels() const override;
    uint32_t GetSampleRate() const override;
    bool IsParsed() const override;
    int64_t Decode(const uint8_t* source, size_t size, bool final, std::vector<uint8_t>& pcm) override;
    void Reset() override;

private:
    struct State;
    std::unique_ptr<State> m_State;
};
