/*
 * Software buffer mixed by the engine's GxSoundMixer. Create checks the format, builds the buffer,
 * opens a resampler when the rate differs from the mixer's, and only then registers the buffer
 * with the mixer; the destructor unregisters it. The control methods and MixInto all take m_Lock.
 * MixInto calls Stage, which decodes bytes at the cursor to stereo floats, advances the cursor
 * (firing notifications) and resamples into m_Staged; MixInto then applies volume and pan and adds
 * the frames into the accumulator. A non-looping buffer stops by itself once its data has ended
 * and the staged frames have drained.
 */
#include "sound/GxSoundDeviceBuffer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "sound/GxSoundMixer.h"
#include "sound/GxSoundSignal.h"

namespace {

constexpr uint32_t kMinRate = 100;
constexpr uint32_t kMaxRate = 200000;
constexpr int32_t kSilentAttenuation = -10000;

bool IsPlayableFormat(const GxSoundFormat& f)
{
    // Block align must match the channels and bits, for example 2 × 16 / 8 = 4 bytes per frame.
    return f.formatTag == kGxWaveFormatPcm && (f.channels == 1 || f.channels == 2) &&
           (f.bitsPerSample == 8 || f.bitsPerSample == 16) && f.blockAlign == f.channels * f.bitsPerSample / 8 &&
           f.samplesPerSec >= kMinRate && f.samplesPerSec <= kMaxRate;
}

}  // namespace

float GxSoundAttenuationToGain(int32_t attenuation)
{
    // Example: -2000 gives a gain of 0.1 and -600 about 0.5; -10000 or lower gives exactly 0.
    return attenuation <= kSilentAttenuation ? 0.0f : std::pow(10.0f, static_cast<float>(attenuation) / 2000.0f);
}

std::unique_ptr<GxSoundDeviceBuffer> GxSoundDeviceBuffer::Create(GxSoundMixer& mixer, const GxSoundFormat& format,
                                                                 uint32_t size)
{
    if (!IsPlayableFormat(format) || size == 0) {
        return nullptr;
    }
    std::unique_ptr<GxSoundDeviceBuffer> buffer(new GxSoundDeviceBuffer(mixer, format, size));
    // Conversion runs from the sound's own rate to GxSoundMixer::kRate; if the resampler cannot
    // open, no buffer is returned.
    if (buffer->m_Resample && !buffer->m_Resampler.Open(format.samplesPerSec, GxSoundMixer::kRate)) {
        return nullptr;
    }
    mixer.Add(buffer.get());
    return buffer;
}

GxSoundDeviceBuffer::GxSoundDeviceBuffer(GxSoundMixer& mixer, const GxSoundFormat& format, uint32_t size)
    : m_Mixer(mixer), m_Format(format), m_Data(size, format.bitsPerSample == 8 ? 128 : 0),
      m_Resample(format.samplesPerSec != GxSoundMixer::kRate)
{
}

GxSoundDeviceBuffer::~GxSoundDeviceBuffer()
{
    m_Mixer.Remove(this);
}

void GxSoundDeviceBuffer::Write(uint32_t offset, const uint8_t* bytes, uint32_t count)
{
    std::lock_guard lock(m_Lock);
    const uint32_t size = GetSize();
    for (uint32_t done = 0; done < count;) {
        // Example: with a size of 1000, an offset of 900 and a count of 300, 100 bytes go to 900
        // and 200 to 0. An offset past the end is taken modulo the size.
        const uint32_t at = (offset + done) % size;
        const uint32_t n = std::min(count - done, size - at);
        std::memcpy(m_Data.data() + at, bytes + done, n);
        done += n;
    }
}

void GxSoundDeviceBuffer::Play(bool looping)
{
    std::lock_guard lock(m_Lock);
    // A cursor left at the end, for example after a one-shot finished, restarts from the
    // beginning.
    if (m_Cursor >= GetSize()) {
        m_Cursor = 0;
    }
    m_Playing = true;
    m_Looping = looping;
    m_SourceDone = false;
}

void GxSoundDeviceBuffer::Stop()
{
    std::lock_guard lock(m_Lock);
    m_Playing = false;
    // The cursor is kept, but staged audio and the resampler state are dropped, so the next Play
    // starts cleanly from the cursor.
    m_Staged.clear();
    m_StagedStart = 0;
    m_Resampler.Reset();
}

bool GxSoundDeviceBuffer::IsPlaying() const
{
    std::lock_guard lock(m_Lock);
    return m_Playing;
}

bool GxSoundDeviceBuffer::IsLooping() const
{
    std::lock_guard lock(m_Lock);
    return m_Playing && m_Looping;
}

void GxSoundDeviceBuffer::SetCurrentPosition(uint32_t offset)
{
    std::lock_guard lock(m_Lock);
    offset = std::min(offset, GetSize());
    // The offset is clamped to the size and then rounded down to a whole frame: with a block align
    // of 4, 1002 becomes 1000.
    m_Cursor = offset - offset % m_Format.blockAlign;
    m_SourceDone = false;
    m_Staged.clear();
    m_StagedStart = 0;
    m_Resampler.Reset();
}

uint32_t GxSoundDeviceBuffer::GetCurrentPosition() const
{
    std::lock_guard lock(m_Lock);
    return m_Cursor;
}

void GxSoundDeviceBuffer::SetVolume(int32_t attenuation)
{
    std::lock_guard lock(m_Lock);
    // Volume stays within -10000..0; pan, below, stays within -10000..10000.
    m_Volume = std::clamp(attenuation, kSilentAttenuation, 0);
}

int32_t GxSoundDeviceBuffer::GetVolume() const
{
    std::lock_guard lock(m_Lock);
    return m_Volume;
}

void GxSoundDeviceBuffer::SetPan(int32_t pan)
{
    std::lock_guard lock(m_Lock);
    m_Pan = std::clamp(pan, kSilentAttenuation, -kSilentAttenuation);
}

int32_t GxSoundDeviceBuffer::GetPan() const
{
    std::lock_guard lock(m_Lock);
    return m_Pan;
}

void GxSoundDeviceBuffer::SetNotifications(std::vector<uint32_t> offsets, GxSoundSignal* signal)
{
    std::lock_guard lock(m_Lock);
    m_Notifications = std::move(offsets);
    m_Signal = signal;
}

void GxSoundDeviceBuffer::ConvertToStereo(uint32_t offset, uint32_t frames, float* out) const
{
    const uint8_t* p = m_Data.data() + offset;
    const bool stereo = m_Format.channels == 2;
    const uint32_t samples = frames * m_Format.channels;
    for (uint32_t i = 0; i < samples; ++i) {
        // 8-bit samples are unsigned and centred on 128; 16-bit samples are signed little-endian.
        // Mono is written to both channels, so out must hold frames × 2 floats.
        const float v = m_Format.bitsPerSample == 8
                            ? (static_cast<float>(p[i]) - 128.0f) / 128.0f
                            : static_cast<float>(static_cast<int16_t>(p[i * 2] | (p[i * 2 + 1] << 8))) / 32768.0f;
        if (stereo) {
            out[i] = v;
        } else {
            out[i * 2] = out[i * 2 + 1] = v;
        }
    }
}

void GxSoundDeviceBuffer::Advance(uint32_t bytes)
{
    const uint32_t from = m_Cursor;
    const uint32_t to = m_Cursor + bytes;
    if (m_Signal) {
        for (uint32_t offset : m_Notifications) {
            // An offset fires when it lies in [from, to), so an offset equal to to fires on the
            // next advance instead.
            if (offset >= from && offset < to) {
                m_Signal->Notify();
            }
        }
    }
    m_Cursor = to;
    // Looping wraps to 0; otherwise the source is marked done and Stage stops reading.
    if (m_Cursor >= GetSize()) {
        if (m_Looping) {
            m_Cursor = 0;
        } else {
            m_SourceDone = true;
        }
    }
}

void GxSoundDeviceBuffer::Stage(uint32_t frames)
{
    const uint32_t blockAlign = m_Format.blockAlign;
    // m_Staged holds interleaved stereo floats, so halving its unread length gives frames.
    while ((m_Staged.size() - m_StagedStart) / 2 < frames && !m_SourceDone) {
        const uint64_t need = frames - (m_Staged.size() - m_StagedStart) / 2;
        // With resampling, the needed output frames are scaled to source frames plus 2 spare.
        // Example: at half the mixer rate, 512 output frames ask for 258 source frames.
        const uint64_t wanted = m_Resample ? need * m_Format.samplesPerSec / GxSoundMixer::kRate + 2 : need;
        // Reading is limited to the whole frames left before the end of the ring.
        const uint32_t take = static_cast<uint32_t>(std::min<uint64_t>(wanted, (GetSize() - m_Cursor) / blockAlign));
        m_Source.resize(static_cast<size_t>(take) * 2);
        ConvertToStereo(m_Cursor, take, m_Source.data());
        // When fewer than one block remains, take is 0, and advancing by the leftover bytes moves
        // the cursor to the end so it wraps or finishes instead of looping forever.
        Advance(take > 0 ? take * blockAlign : GetSize() - m_Cursor);
        if (!m_Resample) {
            m_Staged.insert(m_Staged.end(), m_Source.begin(), m_Source.end());
            continue;
        }
        const size_t start = m_Staged.size();
        // 64 spare frames are added to the resampler's stated output capacity.
        const int capacity = m_Resampler.GetOutCapacity(static_cast<int>(take)) + 64;
        m_Staged.resize(start + static_cast<size_t>(capacity) * 2);
        int produced = m_Resampler.Convert(m_Source.data(), static_cast<int>(take), m_Staged.data() + start, capacity);
        // At the end of the source, a call with null input flushes the samples the resampler still
        // holds.
        if (m_SourceDone) {
            produced += m_Resampler.Convert(nullptr, 0, m_Staged.data() + start + produced * 2, capacity - produced);
        }
        // The vector is trimmed back to the frames actually produced.
        m_Staged.resize(start + static_cast<size_t>(produced) * 2);
    }
}

void GxSoundDeviceBuffer::MixInto(float* accumulator, uint32_t frames)
{
    std::lock_guard lock(m_Lock);
    if (!m_Playing) {
        return;
    }
    Stage(frames);
    const float gain = GxSoundAttenuationToGain(m_Volume);
    // Positive pan quietens the left side and negative pan the right. Example: a pan of 2000
    // scales left by 0.1 and leaves right at full gain.
    const float left = gain * (m_Pan > 0 ? GxSoundAttenuationToGain(-m_Pan) : 1.0f);
    const float right = gain * (m_Pan < 0 ? GxSoundAttenuationToGain(m_Pan) : 1.0f);
    const uint32_t available = static_cast<uint32_t>((m_Staged.size() - m_StagedStart) / 2);
    // If fewer frames are staged because the data has ended, the rest of the accumulator is left
    // untouched.
    const uint32_t n = std::min(frames, available);
    const float* staged = m_Staged.data() + m_StagedStart;
    for (uint32_t i = 0; i < n; ++i) {
        accumulator[i * 2] += staged[i * 2] * left;
        accumulator[i * 2 + 1] += staged[i * 2 + 1] * right;
    }
    m_StagedStart += static_cast<size_t>(n) * 2;
    // Once every staged frame is consumed, the vector is reset, so it does not grow across calls.
    if (m_StagedStart == m_Staged.size()) {
        m_Staged.clear();
        m_StagedStart = 0;
        if (m_SourceDone) {
            m_Playing = false;  // the data has drained: the buffer stops by itself
        }
    }
}
