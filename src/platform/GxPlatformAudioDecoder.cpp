// Forwards to the codec module's compressed-sound decoder, made at the
// first Open.
#include "platform/GxPlatformAudioDecoder.h"

#include "platform/GxPlatformCodecModule.h"
#include "platform/GxPlatformCodecs.h"

// Forwards every call to a codec made by the codec module at the first Open and kept for the
// decoder's life, so Close and Reset leave it in place for a later Open. Until a codec exists,
// every query answers false or zero and Decode consumes nothing.
GxPlatformAudioDecoder::GxPlatformAudioDecoder() = default;
GxPlatformAudioDecoder::~GxPlatformAudioDecoder() = default;

bool GxPlatformAudioDecoder::Open(const GxPlatformAudioCodecParams& params)
{
    // Creation is tried again at each Open while it keeps failing, because m_Codec stays null
    // after a failure.
    if (!m_Codec) {
        m_Codec = GxPlatformCreateAudioCodec();
    }
    return m_Codec && m_Codec->Open(params);
}

void GxPlatformAudioDecoder::Close()
{
    if (m_Codec) m_Codec->Close();
}

bool GxPlatformAudioDecoder::IsOpen() const
{
    return m_Codec && m_Codec->IsOpen();
}

uint16_t GxPlatformAudioDecoder::GetChannels() const
{
    return m_Codec ? m_Codec->GetChannels() : 0;
}

uint32_t GxPlatformAudioDecoder::GetSampleRate() const
{
    return m_Codec ? m_Codec->GetSampleRate() : 0;
}

bool GxPlatformAudioDecoder::IsParsed() const
{
    return m_Codec && m_Codec->IsParsed();
}

int64_t GxPlatformAudioDecoder::Decode(const uint8_t* source, size_t size, bool final, std::vector<uint8_t>& pcm)
{
    return m_Codec ? m_Codec->Decode(source, size, final, pcm) : 0;
}

void GxPlatformAudioDecoder::Reset()
{
    if (m_Codec) m_Codec->Reset();
}
