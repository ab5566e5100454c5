/*
 * Wraps one libswresample context that converts interleaved float stereo from one rate to another.
 * Open builds the context, Convert feeds it, and Reset rebuilds it with the saved rates to empty
 * its delay line.
 */
#include "platform/GxPlatformResampler.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

bool GxPlatformResampler::Open(uint32_t inRate, uint32_t outRate)
{
    Close();
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    if (swr_alloc_set_opts2(&m_Context, &stereo, AV_SAMPLE_FMT_FLT, static_cast<int>(outRate), &stereo,
                            AV_SAMPLE_FMT_FLT, static_cast<int>(inRate), 0, nullptr) < 0 ||
        swr_init(m_Context) < 0) {
        Close();
        return false;
    }
    m_InRate = inRate;
    m_OutRate = outRate;
    return true;
}

void GxPlatformResampler::Close()
{
    swr_free(&m_Context);
}

int GxPlatformResampler::GetOutCapacity(int inFrames) const
{
    return m_Context ? swr_get_out_samples(m_Context, inFrames) : 0;
}

int GxPlatformResampler::Convert(const float* in, int inFrames, float* out, int outCapacity)
{
    if (!m_Context) {
        return 0;
    }
    const uint8_t* input = reinterpret_cast<const uint8_t*>(in);
    auto* output = reinterpret_cast<uint8_t*>(out);
    // A null input makes swr_convert flush what it still holds; a library error counts as no
    // frames written.
    const int produced = swr_convert(m_Context, &output, outCapacity, in ? &input : nullptr, inFrames);
    return produced < 0 ? 0 : produced;
}

void GxPlatformResampler::Reset()
{
    if (m_Context) {
        // Reopening with the remembered rates discards buffered samples; if that fails, the
        // context is freed and later calls yield 0.
        Open(m_InRate, m_OutRate);
    }
}
