// The table of preloaded image sets.
#include "scene/GxNcImageSetPool.h"

#include "base/GxLog.h"
#include "scene/GxNcCrammedImageSetFactory.h"

bool GxNcImageSetPool::Add(std::u16string_view name)
{
    // Adding a name already held does nothing and returns true, so the pool keeps one reference
    // per name. The lookup is exact, so "Hero" and "hero" each take their own reference.
    if (m_Sets.find(name) != m_Sets.end()) return true;
    GxNcCrammedImageSet* set = m_ImageSets.GetCrammedImageSet(name, true);
    if (!set) {
        ErrorLog(u"GxNcImageSetPool::Add イメージセット読み込み失敗[%s]\n", name);
        return false;
    }
    m_Sets.emplace(std::u16string(name), set);
    return true;
}

bool GxNcImageSetPool::Release(std::u16string_view name)
{
    const auto it = m_Sets.find(name);
    if (it == m_Sets.end()) {
        ErrorLog(u"GxNcImageSetPool::Release 解放するイメージセットが見つからない[%s]\n", name);
        return false;
    }
    // The reference is released while the entry is still valid, and only then erased.
    m_ImageSets.ReleaseObject(it->second);
    m_Sets.erase(it);
    return true;
}

GxNcCrammedImageSet* GxNcImageSetPool::Get(std::u16string_view name) const
{
    const auto it = m_Sets.find(name);
    return it == m_Sets.end() ? nullptr : it->second;
}

void GxNcImageSetPool::Clear()
{
    // Releases every held reference, one per name. The destructor calls this, so a pool going away
    // leaves no references behind.
    for (const auto& entry : m_Sets) m_ImageSets.ReleaseObject(entry.second);
    m_Sets.clear();
}
