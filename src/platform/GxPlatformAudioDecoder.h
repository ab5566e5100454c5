// Decodes the data of a compressed WAV file (any format tag FFmpeg knows:
// MS/IMA ADPCM, MP3, GSM, A-law, ...) to interleaved 16-bit PCM. It stands
// where a system codec manager would: the caller feeds raw "data" bytes and
// takes PCM, and owns all framing decisions about the file itself. The
// decoding itself lives in the codec module, loaded by the first Open.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/GxObjectNotCopyable.h"

class GxPlatformAudioCodec;

// The fields of a WAV "fmt " chunk, with the codec's extra bytes after them.
struct GxPlatformAudioCodecParams {
    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint32_t avgBytesPerSec = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    const uint8_t* extra = nullptr;
    uint32_t extraSize = 0;
};

class GxPlatformAudioDecoder : GxObjectNotCopyable {
public:
    GxPlatformAudioDecoder();
    ~GxPlatformAudioDecoder();

    // False when no decoder exists for the format tag, the decoder refuses
    // the parameters or the codec module cannot be loaded.
    bool Open(const GxPlatformAudioCodecParams& params);
    void Close();
    bool IsOpen() const;
    // The PCM it produces: the source's channel count and rate, 16 bits.
    uint16_t GetChannels() const;
    uint32_t GetSampleRate() const;
    // True when packets are found by parsing the byte stream (MP3) rather
    // than being fixed blocks, so a byte offset says nothing about time.
    bool IsParsed() const;

    // Decodes whole packets from `source` and appends their PCM to `pcm`.
    // With `final`, a trailing partial packet is decoded too and the decoder
    // is drained. Returns the bytes consumed, or -1 when the data is corrupt.
    int64_t Decode(const uint8_t* source, size_t size, bool final, std::vector<uint8_t>& pcm);
    // Forgets all decoder state, as before the first byte.
    void Reset();

private:
    // Made by the first Open; null until then or when the module is missing.
    std::unique_ptr<GxPlatformAudioCodec> m_Codec;
};
