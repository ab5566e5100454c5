/*
 * Serves the decoder's byte reads from a file-layer handle and keeps its own read position, so
 * SetPointer only records a place and the next Read seeks there. Each method takes the same lock,
 * so a seek and a read on different threads cannot interleave.
 */
#include "movie/GxMovieSourceFilterFile.h"

#include <algorithm>

bool GxMovieSourceFilterFile::Open(std::u16string_view path)
{
    GxMutexScopedLock lock(m_Lock);
    m_Position = 0;
    return m_File.Open(path);
}

void GxMovieSourceFilterFile::Close()
{
    GxMutexScopedLock lock(m_Lock);
    m_File.Close();
    m_Position = 0;
}

uint32_t GxMovieSourceFilterFile::Read(uint8_t* destination, uint32_t count)
{
    GxMutexScopedLock lock(m_Lock);
    if (!m_File.IsOpen()) {
        return 0;
    }
    // Clamped at zero so a position at or past the end reads nothing; with size 1000, position 900
    // and count 4096, the read is cut to 100 bytes.
    const int64_t remaining = std::max<int64_t>(0, m_File.GetSize() - m_Position);
    count = static_cast<uint32_t>(std::min<int64_t>(count, remaining));
    // The handle is sought only when its position differs from the recorded one; a failed seek
    // returns 0 and leaves the recorded position as it was.
    if (count == 0 || (m_File.GetPosition() != m_Position && !m_File.Seek(m_Position, 0))) {
        return 0;
    }
    const uint32_t got = m_File.Read(destination, count);
    m_Position += got;
    return got;
}

bool GxMovieSourceFilterFile::SetPointer(int64_t position)
{
    GxMutexScopedLock lock(m_Lock);
    if (!m_File.IsOpen() || position < 0 || position > m_File.GetSize()) {
        return false;
    }
    m_Position = position;
    return true;
}

int64_t GxMovieSourceFilterFile::GetPosition() const
{
    GxMutexScopedLock lock(m_Lock);
    return m_Position;
}

int64_t GxMovieSourceFilterFile::GetSize() const
{
    GxMutexScopedLock lock(m_Lock);
    return m_File.IsOpen() ? m_File.GetSize() : 0;
}
