/*
 * Serves reads and seeks from a GxWavData's bytes in place, tracking a byte offset and the bytes
 * left. Frame positions are byte counts divided by the format's block align, and Read and Seek do
 * nothing until Open succeeds.
 */
#include "sound/GxSoundLoaderMemory.h"

#include <algorithm>
#include <cstring>

#include "sound/GxWavData.h"

bool GxSoundLoaderMemory::Open(GxWavData* wav)
{
    Close();
    // A zero block align is refused here because Tell and GetLength divide by it.
    if (!wav || !wav->GetData() || wav->GetFormat().blockAlign == 0) {
        return false;
    }
    m_Wav = wav;
    m_Format = wav->GetFormat();
    m_Offset = 0;
    m_Total = m_Remaining = wav->GetSize();
    wav->Touch();
    return true;
}

void GxSoundLoaderMemory::Close()
{
    m_Wav = nullptr;
    m_Offset = m_Total = m_Remaining = 0;
    m_Format = GxSoundFormat();
}

bool GxSoundLoaderMemory::Read(void* destination, uint32_t count, uint32_t* bytesRead)
{
    *bytesRead = 0;
    if (!IsOpen()) {
        return false;
    }
    const uint32_t n = std::min(count, m_Remaining);
    std::memcpy(destination, m_Wav->GetData() + m_Offset, n);
    m_Offset += n;
    m_Remaining -= n;
    *bytesRead = n;
    m_Wav->Touch();
    return true;
}

bool GxSoundLoaderMemory::Seek(uint32_t frame)
{
    // Widened to 64 bits so frame times block align cannot wrap: frame 100 at block align 4 is
    // byte 400. The end itself, an offset equal to m_Total, is a valid target.
    const uint64_t offset = static_cast<uint64_t>(frame) * m_Format.blockAlign;
    if (!IsOpen() || offset > m_Total) {
        return false;
    }
    m_Offset = static_cast<uint32_t>(offset);
    m_Remaining = m_Total - m_Offset;
    return true;
}

uint32_t GxSoundLoaderMemory::Tell() const
{
    return m_Format.blockAlign == 0 ? 0 : m_Offset / m_Format.blockAlign;
}

uint32_t GxSoundLoaderMemory::GetLength() const
{
    return m_Format.blockAlign == 0 ? 0 : m_Total / m_Format.blockAlign;
}
