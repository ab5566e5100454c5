/*
 * Keeps whole-file copies, keyed by folded path and stamped with the file time and the clock of
 * their last use. Find returns an entry only while its stamp matches. Insert first drops the old
 * copy, evicts least-recently-used entries when the new size would overflow the budget, then
 * stores a copy. Every method takes m_Lock, and Insert and Evict call Remove while holding it. The
 * cache starts disabled with capacity 0, so nothing is stored until both settings are made.
 */
#include "data/GxFileCache.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/GxPlatformClock.h"

GxFileCache::GxFileCache() : m_Clock(GxPlatformNowMilliseconds) {}

const GxFileCacheBuffer* GxFileCache::Find(const std::u16string& key, GxFileTime fileTime)
{
    GxMutexScopedLock lock(m_Lock);
    if (!m_Enabled) {
        return nullptr;
    }
    auto it = m_Entries.find(key);
    // A stale entry stays until the fresh data replaces it.
    if (it == m_Entries.end() || it->second->m_FileTime != fileTime) {
        return nullptr;
    }
    // A hit's new timestamp moves it to the back of the eviction order.
    it->second->m_LastUse = m_Clock();
    return it->second.get();
}

bool GxFileCache::Insert(const std::u16string& key, const GxBinBuffer& buffer, GxFileTime fileTime)
{
    GxMutexScopedLock lock(m_Lock);
    // Removing first takes the old copy's bytes out of m_Total even when the new data is then
    // refused.
    Remove(key);
    const uint32_t size = buffer.GetSize();
    if (!m_Enabled || size > m_FileSizeLimit || size > m_Capacity) {
        return false;
    }
    // 64-bit arithmetic keeps the sum from wrapping before the comparison.
    if (uint64_t{size} + m_Total > m_Capacity) {
        Evict(size);
    }
    auto cached = std::make_unique<GxFileCacheBuffer>();
    if (uint8_t* data = cached->Allocate(size)) {
        std::memcpy(data, buffer.GetData(), size);
    }
    cached->m_LastUse = m_Clock();
    cached->m_FileTime = fileTime;
    m_Entries.emplace(key, std::move(cached));
    m_Total += size;
    return true;
}

bool GxFileCache::Remove(const std::u16string& key)
{
    GxMutexScopedLock lock(m_Lock);
    auto it = m_Entries.find(key);
    if (it == m_Entries.end()) {
        return false;
    }
    m_Total -= it->second->GetSize();
    m_Entries.erase(it);
    return true;
}

void GxFileCache::Evict(uint32_t bytesNeeded)
{
    GxMutexScopedLock lock(m_Lock);
    // At least a quarter of the capacity is freed. For capacity 1000 and a need of 100, the target
    // is 250, and the oldest entries go until 250 bytes or more are freed.
    const uint32_t target = std::max(bytesNeeded, m_Capacity / 4);
    struct Candidate {
        const std::u16string* key;
        uint32_t lastUse;
        uint32_t size;
    };
    std::vector<Candidate> candidates;
    candidates.reserve(m_Entries.size());
    for (const auto& [key, entry] : m_Entries) {
        candidates.push_back({&key, entry->m_LastUse, entry->GetSize()});
    }
    // Stable: entries used at the same moment go in key order.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.lastUse < b.lastUse; });
    uint64_t freed = 0;
    for (const Candidate& candidate : candidates) {
        if (freed >= target) {
            break;
        }
        freed += candidate.size;
        // The key is copied because candidate.key points into the map node that Remove erases.
        const std::u16string key = *candidate.key;
        Remove(key);
    }
}

void GxFileCache::Clear()
{
    GxMutexScopedLock lock(m_Lock);
    m_Entries.clear();
    m_Total = 0;
}

uint32_t GxFileCache::GetTotal()
{
    GxMutexScopedLock lock(m_Lock);
    return m_Total;
}

void GxFileCache::SetCapacity(uint32_t bytes)
{
    GxMutexScopedLock lock(m_Lock);
    m_Capacity = bytes;
}

void GxFileCache::SetFileSizeLimit(uint32_t bytes)
{
    GxMutexScopedLock lock(m_Lock);
    m_FileSizeLimit = bytes;
}

void GxFileCache::SetEnabled(bool enabled)
{
    GxMutexScopedLock lock(m_Lock);
    m_Enabled = enabled;
}

void GxFileCache::SetClock(Clock clock)
{
    GxMutexScopedLock lock(m_Lock);
    // An empty clock restores the platform's millisecond clock.
    m_Clock = clock ? std::move(clock) : Clock(GxPlatformNowMilliseconds);
}
