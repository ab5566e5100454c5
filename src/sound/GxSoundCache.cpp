/*
 * Keeps decoded sounds in a vector of owned GxWavData entries, found by a linear search on the
 * path with ASCII case folded. Get either counts one more use of an existing entry and stamps its
 * use time, or loads a new one. Before adding a new entry, Get purges entries that have no uses
 * and no keep flag if the byte or entry limit would be passed. m_TotalSize is the sum of the sizes
 * of the entries held, and Get, Purge and Clear keep it in step with the vector. Every public
 * method takes m_Lock, and Find, which takes no lock, is only called while it is held.
 */
#include "sound/GxSoundCache.h"

#include "base/GxString.h"

GxWavData* GxSoundCache::Find(std::u16string_view path)
{
    // Only the query is folded here; the match against each entry's GetName is an exact
    // comparison.
    const std::u16string name = GxFoldAsciiLower(path);
    for (const auto& entry : m_Entries) {
        if (entry->GetName() == name) {
            return entry.get();
        }
    }
    return nullptr;
}

GxWavData* GxSoundCache::Get(std::u16string_view path)
{
    GxMutexScopedLock lock(m_Lock);
    if (GxWavData* found = Find(path)) {
        found->AddRef();
        found->Touch();
        return found;
    }
    auto wav = std::make_unique<GxWavData>();
    if (!wav->Load(path)) {
        return nullptr;
    }
    // Example: with 20,000,000 bytes held and a new 1,500,000-byte sound, the sum passes
    // 20,971,520, so Purge runs first. The new sound is added whether or not the purge freed
    // enough.
    if (m_TotalSize + wav->GetSize() > kMaxBytes || m_Entries.size() >= kMaxEntries) {
        Purge();
    }
    m_TotalSize += wav->GetSize();
    m_Entries.push_back(std::move(wav));
    return m_Entries.back().get();
}

bool GxSoundCache::Release(std::u16string_view path)
{
    GxMutexScopedLock lock(m_Lock);
    GxWavData* found = Find(path);
    if (found) {
        found->Release();
    }
    return found != nullptr;
}

bool GxSoundCache::Preload(std::u16string_view path, bool keep)
{
    GxMutexScopedLock lock(m_Lock);
    GxWavData* wav = Get(path);
    if (!wav) {
        return false;
    }
    if (keep) {
        wav->SetKeep(true);
    }
    // Hands back the use that Get stands for, so a preloaded entry without the keep flag can be
    // purged later.
    wav->Release();
    return true;
}

bool GxSoundCache::SetKeep(std::u16string_view path, bool keep)
{
    GxMutexScopedLock lock(m_Lock);
    GxWavData* found = Find(path);
    if (found) {
        found->SetKeep(keep);
    }
    return found != nullptr;
}

bool GxSoundCache::Contains(std::u16string_view path)
{
    GxMutexScopedLock lock(m_Lock);
    return Find(path) != nullptr;
}

bool GxSoundCache::Purge()
{
    GxMutexScopedLock lock(m_Lock);
    std::erase_if(m_Entries, [this](const std::unique_ptr<GxWavData>& entry) {
        // Entries still in use or marked keep stay, and their sizes stay counted in m_TotalSize.
        if (entry->GetUseCount() > 0 || entry->GetKeep()) {
            return false;
        }
        m_TotalSize -= entry->GetSize();
        return true;
    });
    return true;
}

void GxSoundCache::Clear()
{
    GxMutexScopedLock lock(m_Lock);
    m_Entries.clear();
    m_TotalSize = 0;
}

uint64_t GxSoundCache::GetTotalSize()
{
    GxMutexScopedLock lock(m_Lock);
    return m_TotalSize;
}

size_t GxSoundCache::GetCount()
{
    GxMutexScopedLock lock(m_Lock);
    return m_Entries.size();
}

uint32_t GxSoundCache::GetLastUse(std::u16string_view path)
{
    GxMutexScopedLock lock(m_Lock);
    const GxWavData* found = Find(path);
    return found ? found->GetLastUse() : 0;
}

uint32_t GxSoundCache::GetLastUse(std::string_view path)
{
    // The narrow path is converted to UTF-16 and then looked up the same way.
    return GetLastUse(GxAnsiToUtf16(path));
}
