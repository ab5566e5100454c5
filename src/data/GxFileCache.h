// The process-wide whole-file cache: small, often-used files kept in memory
// under a byte budget, dropped oldest-first a quarter of the budget at a time
// so that eviction stays rare.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "base/GxMutex.h"
#include "data/GxBinBuffer.h"
#include "platform/GxPlatformFile.h"

class GxFileCacheBuffer : public GxBinBuffer {
public:
    uint32_t m_LastUse = 0;
    GxFileTime m_FileTime = 0;
};

class GxFileCache {
public:
    using Clock = std::function<uint32_t()>;

    GxFileCache();
    virtual ~GxFileCache() = default;

    // A hit refreshes the entry's last use; the caller copies the bytes.
    const GxFileCacheBuffer* Find(const std::u16string& key, GxFileTime fileTime);
    bool Insert(const std::u16string& key, const GxBinBuffer& buffer, GxFileTime fileTime);
    bool Remove(const std::u16string& key);
    void Evict(uint32_t bytesNeeded);
    void Clear();
    uint32_t GetTotal();

    void SetCapacity(uint32_t bytes);
    void SetFileSizeLimit(uint32_t bytes);
    void SetEnabled(bool enabled);
    // Tests replace the millisecond clock to order entries deterministically.
    void SetClock(Clock clock);
    GxMutex& GetLock() { return m_Lock; }

private:
    std::map<std::u16string, std::unique_ptr<GxFileCacheBuffer>> m_Entries;
    GxMutex m_Lock;
    uint32_t m_Capacity = 0;
    uint32_t m_Total = 0;
    uint32_t m_FileSizeLimit = 0;
    bool m_Enabled = false;
    Clock m_Clock;
};
