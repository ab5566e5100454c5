// Forwards to the codec module's movie decoder, made at the first Open.
#include "platform/GxPlatformMovieDecoder.h"

#include <cerrno>

#include "platform/GxPlatformCodecModule.h"
#include "platform/GxPlatformCodecs.h"

GxPlatformMovieDecoder::GxPlatformMovieDecoder() = default;
GxPlatformMovieDecoder::~GxPlatformMovieDecoder() = default;

GxPlatformMovieOpen GxPlatformMovieDecoder::Open(GxPlatformByteSource& source, bool withAudio, uint32_t audioRate,
                                                 int& errorCode)
{
    // The codec is made once and kept across Close, so a later Open reuses it. A failed creation
    // leaves it null, and the next Open tries again.
    if (!m_Codec) {
        m_Codec = GxPlatformCreateMovieCodec();
    }
    if (!m_Codec) {
        // FFmpeg's AVERROR(ENOSYS).
        errorCode = -ENOSYS;
        return GxPlatformMovieOpen::NotReadable;
    }
    return m_Codec->Open(source, withAudio, audioRate, errorCode);
}

void GxPlatformMovieDecoder::Close()
{
    if (m_Codec) m_Codec->Close();
}

int GxPlatformMovieDecoder::GetWidth() const
{
    return m_Codec ? m_Codec->GetWidth() : 0;
}

int GxPlatformMovieDecoder::GetHeight() const
{
    return m_Codec ? m_Codec->GetHeight() : 0;
}

double GxPlatformMovieDecoder::GetDuration() const
{
    return m_Codec ? m_Codec->GetDuration() : 0.0;
}

double GxPlatformMovieDecoder::GetFrameDuration() const
{
    // Until a codec exists, the frame duration is the 1/30 default.
    return m_Codec ? m_Codec->GetFrameDuration() : kDefaultFrameDuration;
}

bool GxPlatformMovieDecoder::HasAudio() const
{
    return m_Codec && m_Codec->HasAudio();
}

GxPlatformMovieRead GxPlatformMovieDecoder::ReadPacket(GxPlatformAudioChunk& audio)
{
    // ReadPacket, DecodeVideo and Seek call into the codec without a null check, so they need an
    // earlier Open that managed to create it.
    return m_Codec->ReadPacket(audio);
}

bool GxPlatformMovieDecoder::DecodeVideo(GxPlatformVideoFrame& frame)
{
    return m_Codec->DecodeVideo(frame);
}

bool GxPlatformMovieDecoder::HasHeldVideo() const
{
    return m_Codec && m_Codec->HasHeldVideo();
}

bool GxPlatformMovieDecoder::Seek(double seconds)
{
    return m_Codec->Seek(seconds);
}
