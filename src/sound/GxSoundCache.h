// Decoded sounds kept in memory for the one-shot players, found by path
// (ASCII case ignored), counted by use and purged when they pass 20 MiB or
// 1024 entries. Entries marked keep survive purges.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "base/GxMutex.h"
#include "sound/GxWavData.h"

class GxSoundCache {
public:
    static constexpr uint64_t kMaxBytes = 20971520;
    static constexpr size_t kMaxEntries = 1024;

    GxSoundCache() = default;
    GxSoundCache(const GxSoundCache&) = delete;
    GxSoundCache& operator=(const GxSoundCache&) = delete;
    virtual ~GxSoundCache() { Clear(); }

    // One more use of the sound, loading it when absent; null when it cannot be loaded.
    virtual GxWavData* Get(std::u16string_view path);
    virtual bool Release(std::u16string_view path);
    virtual bool Preload(std::u16string_view path, bool keep);
    virtual bool SetKeep(std::u16string_view path, bool keep);
    virtual bool Contains(std::u16string_view path);
    // Deletes every entry without uses or keep flag.
    virtual bool Purge();
    virtual void Clear();
    virtual uint64_t GetTotalSize();
    virtual size_t GetCount();
    // 0 when the sound is not cached.
    virtual uint32_t GetLastUse(std::u16string_view path);
    virtual uint32_t GetLastUse(std::string_view path);

private:
    GxWavData* Find(std::u16string_view path);

    std::vector<std::unique_ptr<GxWavData>> m_Entries;
    GxMutex m_Lock;
    uint64_t m_TotalSize = 0;
};
