// A movie's demuxer and decoders on FFmpeg: pictures come out as ARGB words
// (libswscale), sound as interleaved float stereo at the caller's rate
// (libswresample), both stamped with their time from the movie's start.
// Video packets are held back until the caller has room for a picture, so
// sound can be read ahead of pictures without decoding pictures early.
// One thread uses a decoder at a time. The decoding itself lives in the
// codec module, loaded by the first Open.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/GxObjectNotCopyable.h"

class GxPlatformByteSource;
class GxPlatformMovieCodec;

struct GxPlatformVideoFrame {
    double time = 0.0;
    int width = 0;
    int height = 0;
    // Top-down rows of `width` words.
    std::vector<uint32_t> argb;
};

struct GxPlatformAudioChunk {
    double time = 0.0;
    std::vector<float> samples;
};

enum class GxPlatformMovieOpen {
    Opened,
    // The bytes are not a container FFmpeg can read (or are cut short before
    // its index).
    NotReadable,
    // Readable, but without a video stream that can be decoded.
    NoVideo,
};

enum class GxPlatformMovieRead { Audio, Video, End };

class GxPlatformMovieDecoder : GxObjectNotCopyable {
public:
    static constexpr double kDefaultFrameDuration = 1.0 / 30.0;

    GxPlatformMovieDecoder();
    ~GxPlatformMovieDecoder();

    // The source must outlive the decoder's use. `errorCode` receives
    // FFmpeg's code when the result is not Opened (AVERROR(ENOSYS) when the
    // codec module cannot be loaded).
    GxPlatformMovieOpen Open(GxPlatformByteSource& source, bool withAudio, uint32_t audioRate, int& errorCode);
    void Close();

    int GetWidth() const;
    int GetHeight() const;
    double GetDuration() const;
    // One picture's time by the stream's frame rate (1/30 when unknown).
    double GetFrameDuration() const;
    bool HasAudio() const;

    // Reads the next packet. Sound is decoded into `audio` at once (it may
    // come out empty while the decoder fills); at the end, the decoders'
    // last sound comes out before End.
    GxPlatformMovieRead ReadPacket(GxPlatformAudioChunk& audio);
    // Decodes held video packets until a picture comes out and converts it
    // into `frame`; false when more packets are needed or, after End, when
    // every picture has come out.
    bool DecodeVideo(GxPlatformVideoFrame& frame);
    bool HasHeldVideo() const;
    // Moves to a key frame before `seconds` and forgets everything held or
    // buffered; the caller skips what comes before `seconds`.
    bool Seek(double seconds);

private:
    // Made by the first Open; null until then or when the module is missing.
    std::unique_ptr<GxPlatformMovieCodec> m_Codec;
};
