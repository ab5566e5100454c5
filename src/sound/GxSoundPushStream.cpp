/*
 * Queues interleaved stereo float frames pushed by a producer and drains them, in order, into the
 * mixer's accumulator, scaled by the stream's attenuation. The constructor adds the stream to the
 * mixer and the destructor removes it. One mutex guards the queue, the played count and the
 * volume, so Push, Clear and the getters can run beside MixInto.
 */
#include "sound/GxSoundPushStream.h"

#include <algorithm>

#include "sound/GxSoundDeviceBuffer.h"
#include "sound/GxSoundMixer.h"

namespace {

constexpr int32_t kSilentAttenuation = -10000;

}  // namespace

GxSoundPushStream::GxSoundPushStream(GxSoundMixer& mixer) : m_Mixer(mixer)
{
    m_Mixer.Add(this);
}

GxSoundPushStream::~GxSoundPushStream()
{
    m_Mixer.Remove(this);
}

void GxSoundPushStream::Push(const float* samples, uint32_t frames)
{
    std::lock_guard lock(m_Lock);
    // Each frame is two floats, left then right, so 3 frames append 6 samples.
    m_Queue.insert(m_Queue.end(), samples, samples + static_cast<size_t>(frames) * 2);
}

void GxSoundPushStream::Clear()
{
    std::lock_guard lock(m_Lock);
    m_Queue.clear();
    m_Played = 0;
}

void GxSoundPushStream::SetVolume(int32_t attenuation)
{
    std::lock_guard lock(m_Lock);
    m_Volume = std::clamp(attenuation, kSilentAttenuation, 0);
}

int32_t GxSoundPushStream::GetVolume() const
{
    std::lock_guard lock(m_Lock);
    return m_Volume;
}

uint64_t GxSoundPushStream::GetPlayedFrames() const
{
    std::lock_guard lock(m_Lock);
    return m_Played;
}

uint32_t GxSoundPushStream::GetQueuedFrames() const
{
    std::lock_guard lock(m_Lock);
    return static_cast<uint32_t>(m_Queue.size() / 2);
}

void GxSoundPushStream::MixInto(float* accumulator, uint32_t frames)
{
    std::lock_guard lock(m_Lock);
    const float gain = GxSoundAttenuationToGain(m_Volume);
    // Mixes no more than is queued: 512 frames asked with 300 queued mixes 600 samples and leaves
    // the rest of the accumulator as it was.
    const size_t samples = std::min<size_t>(static_cast<size_t>(frames) * 2, m_Queue.size());
    for (size_t i = 0; i < samples; ++i) {
        accumulator[i] += m_Queue[i] * gain;
    }
    m_Queue.erase(m_Queue.begin(), m_Queue.begin() + static_cast<std::ptrdiff_t>(samples));
    // Only frames actually mixed are counted, so the clock halts while the queue is empty.
    m_Played += samples / 2;
}
