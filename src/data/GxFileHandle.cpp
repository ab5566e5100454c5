/*
 * Reads one file through a single native handle, whether it is loose on disk or an entry inside a
 * pack. Open asks the file layer which of the two it is and passes packed files to OpenPacked,
 * which seeks the native file to the entry's first byte. After that, Read and Seek keep m_Position
 * relative to that byte and clamp it to m_Size, while Base adds the pack offset back for every
 * native seek.
 */
#include "data/GxFileHandle.h"

#include <algorithm>

#include "base/GxMutex.h"
#include "data/GxFile.h"
#include "data/GxPackScramble.h"

// The absolute offset of the entry's first byte is the pack's data base plus the entry offset; it
// is zero for a loose file, so positions map one to one.
uint64_t GxFileHandle::Base() const
{
    return m_Pack ? m_Pack->GetDataBase() + m_Entry->dataOffset : 0;
}

bool GxFileHandle::Open(std::u16string_view path)
{
    GxMutexScopedLock lock(GxFileLock());
    const int location = GxFileExists(path);
    if (location == kGxFileNotFound) {
        return false;
    }
    Close();
    if (location == kGxFileLoose) {
        if (!m_File.OpenRead(path)) {
            return false;
        }
        m_Size = static_cast<uint32_t>(m_File.GetSize().value_or(0));
        m_FileTime = m_File.GetFileTime();
    } else {
        const GxPackFileHeaderCache* pack = nullptr;
        const GxPackEntry* entry = nullptr;
        return GxPackFileFind(path, &pack, &entry) && OpenPacked(*pack, *entry);
    }
    m_IsOpen = true;
    m_Position = 0;
    m_AtEnd = false;
    return true;
}

bool GxFileHandle::OpenPacked(const GxPackFileHeaderCache& pack, const GxPackEntry& entry)
{
    GxMutexScopedLock lock(GxFileLock());
    Close();
    if (!m_File.OpenRead(pack.GetPath())) {
        return false;
    }
    m_Pack = &pack;
    m_Entry = &entry;
    m_Size = entry.dataSize;
    m_FileTime = entry.fileTime;
    if (m_File.Seek(static_cast<int64_t>(Base()), 0) != static_cast<int64_t>(Base())) {
        Close();
        return false;
    }
    m_IsOpen = true;
    m_Position = 0;
    m_AtEnd = false;
    return true;
}

void GxFileHandle::Close()
{
    GxMutexScopedLock lock(GxFileLock());
    m_File.Close();
    m_IsOpen = false;
    m_AtEnd = false;
    m_Size = 0;
    m_FileTime = 0;
    m_Position = 0;
    m_Pack = nullptr;
    m_Entry = nullptr;
}

uint32_t GxFileHandle::Read(void* destination, uint32_t count)
{
    if (!m_IsOpen || m_AtEnd || !m_File.IsOpen()) {
        return 0;
    }
    // Never reads past the end of the entry: with size 100 and position 90, a request for 64 bytes
    // is cut to 10.
    count = static_cast<uint32_t>(std::min<int64_t>(count, m_Size - m_Position));
    const auto read = static_cast<uint32_t>(m_File.Read(destination, count));
    if (m_Pack && m_Pack->IsScrambled()) {
        // The key depends on the position within the entry, so reads in chunks of any size restore
        // the same bytes.
        GxPackScramble(static_cast<uint8_t*>(destination), read, static_cast<uint32_t>(m_Position));
    }
    m_Position += read;
    m_AtEnd = m_Position >= m_Size;
    return read;
}

bool GxFileHandle::Seek(int64_t offset, int origin)
{
    if (!m_IsOpen) {
        return false;
    }
    int64_t target = 0;
    switch (origin) {
    case 0: target = offset; break;
    case 1: target = m_Position + offset; break;
    case 2: target = int64_t{m_Size} + offset; break;
    default: return false;
    }
    target = std::clamp<int64_t>(target, 0, m_Size);
    const std::optional<int64_t> result = m_File.Seek(static_cast<int64_t>(Base()) + target, 0);
    if (result) {
        // The position comes from where the native file landed, minus Base: with base 1000 and
        // size 500, origin 2 with offset -10 seeks to 1490 and leaves 490.
        m_Position = *result - static_cast<int64_t>(Base());
    }
    m_AtEnd = m_Position >= m_Size;
    return result.has_value();
}
