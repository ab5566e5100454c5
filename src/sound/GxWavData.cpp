/*
 * Holds one decoded sound in a byte buffer with its format, lower-cased name, frame length, use
 * count and last-use time. Load picks a loader by file kind; the loader's data size sizes the
 * buffer through Create, and the loader then decodes straight into it. Create clears everything
 * first and ends with a use count of 1 and a fresh last-use stamp, so a new sound starts held and
 * recent.
 */
#include "sound/GxWavData.h"

#include <new>

#include "base/GxLog.h"
#include "base/GxString.h"
#include "sound/GxSoundClock.h"
#include "sound/GxSoundLoaderAcm.h"
#include "sound/GxSoundLoaderFactory.h"
#include "sound/GxSoundLoaderOgg.h"

namespace {

template <typename Loader>
bool LoadWith(GxWavData& wav, std::u16string_view path)
{
    Loader loader;
    if (!loader.Open(path)) {
        return false;
    }
    const uint32_t size = loader.GetDataSize();
    if (!wav.Create(path, loader.GetFormat(), size)) {
        return false;
    }
    uint32_t got = 0;
    loader.Read(wav.GetData(), size, &got);
    return true;
}

// Out of memory is a failed load, not the end of the process.
bool AllocateZeroed(GxBinBuffer& buffer, uint32_t size)
{
    try {
        return buffer.Allocate(size) != nullptr;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace

int32_t GxWavData::Release()
{
    if (m_UseCount > 0) {
        --m_UseCount;
    }
    return m_UseCount;
}

void GxWavData::Clear()
{
    m_Data.Release();
    m_Size = 0;
    m_LastUse = 0;
    m_Format = GxSoundFormat();
    m_Name.clear();
    m_UseCount = 0;
    m_Length = 0;
    m_Keep = false;
}

bool GxWavData::Create(std::u16string_view name, const GxSoundFormat& format, uint32_t size)
{
    Clear();
    // A size of 0 allocates nothing but still creates an empty sound of length 0.
    if (size > 0 && !AllocateZeroed(m_Data, size)) {
        ErrorLog(u"Error/GxWavData::Create バッファの確保に失敗しました(%s)\n", name);
        return false;
    }
    m_Size = size;
    m_Format = format;
    // Length in frames: 4096 bytes at blockAlign 4 (16-bit stereo) is 1024 frames; a blockAlign of
    // 0 gives 0 instead of dividing by zero.
    m_Length = format.blockAlign == 0 ? 0 : size / format.blockAlign;
    AddRef();
    // Folded so a lookup matches a path regardless of ASCII case.
    m_Name = GxFoldAsciiLower(name);
    Touch();
    return true;
}

bool GxWavData::Create(std::string_view name, const GxSoundFormat& format, uint32_t size)
{
    return Create(GxAnsiToUtf16(name), format, size);
}

bool GxWavData::Load(std::u16string_view path)
{
    switch (GxSoundFileKindOf(path)) {
    case GxSoundFileKind::Wav:
        return LoadWith<GxSoundLoaderAcm>(*this, path);
    case GxSoundFileKind::Ogg:
        return LoadWith<GxSoundLoaderOgg>(*this, path);
    default:
        ErrorLog(u"Error/GxWavData::Create 未対応の形式です(%s)\n", path);
        return false;
    }
}

bool GxWavData::Load(std::string_view path)
{
    return Load(GxAnsiToUtf16(path));
}

uint32_t GxWavData::GetLengthMs() const
{
    return GxSoundFramesToMs(m_Length, m_Format.samplesPerSec);
}

void GxWavData::GetSamplePair(uint32_t frame, int32_t& left, int32_t& right) const
{
    left = right = 0;
    // Frames past the end, or a format with blockAlign 0, read as silence.
    if (frame >= m_Length || m_Format.blockAlign == 0) {
        return;
    }
    const uint8_t* p = m_Data.GetData() + static_cast<size_t>(frame) * m_Format.blockAlign;
    auto sample = [&](int index) -> int32_t {
        if (m_Format.bitsPerSample == 8) {
            // An 8-bit byte of 255 becomes 65535 and 128 becomes 32896.
            return static_cast<int32_t>(p[index]) * 257;
        }
        // 16-bit samples are signed little-endian: bytes 0x00 0x80 give -32768.
        return static_cast<int16_t>(p[index * 2] | (p[index * 2 + 1] << 8));
    };
    left = sample(0);
    right = m_Format.channels >= 2 ? sample(1) : left;
}

void GxWavData::Touch()
{
    m_LastUse = GxSoundNowMs();
}
