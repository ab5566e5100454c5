// One open file, loose or inside a pack, with read and seek. A packed file
// looks like a loose one: positions count from the entry's first byte and
// scrambled data is restored as it is read. A handle is used by one thread at
// a time; streaming sounds and movies each hold their own.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/GxObjectNotCopyable.h"
#include "data/GxPackFileHeaderCache.h"
#include "platform/GxPlatformFile.h"

class GxFileHandle : GxObjectNotCopyable {
public:
    GxFileHandle() = default;
    virtual ~GxFileHandle() { Close(); }

    bool Open(std::u16string_view path);
    // Opens one entry of a pack that need not be registered (the pack tool).
    bool OpenPacked(const GxPackFileHeaderCache& pack, const GxPackEntry& entry);
    void Close();
    uint32_t Read(void* destination, uint32_t count);
    // origin: 0 from the start, 1 from the current position, 2 from the end.
    bool Seek(int64_t offset, int origin);
    int64_t GetPosition() const { return m_Position; }
    uint32_t GetSize() const { return m_Size; }
    GxFileTime GetFileTime() const { return m_FileTime; }
    bool IsEnd() const { return m_AtEnd; }
    bool IsOpen() const { return m_IsOpen; }
    bool IsPacked() const { return m_Pack != nullptr; }

private:
    uint64_t Base() const;

    GxNativeFile m_File;
    uint32_t m_Size = 0;
    bool m_IsOpen = false;
    bool m_AtEnd = false;
    GxFileTime m_FileTime = 0;
    int64_t m_Position = 0;
    const GxPackFileHeaderCache* m_Pack = nullptr;
    const GxPackEntry* m_Entry = nullptr;
};
