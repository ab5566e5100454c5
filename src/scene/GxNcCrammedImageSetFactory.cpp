// Loading, sharing and releasing image sets.
#include "scene/GxNcCrammedImageSetFactory.h"

#include <algorithm>

#include "app/GxLog.h"
#include "base/GxString.h"
#include "data/GxBinBuffer.h"
#include "data/GxContentReaderSelect.h"
#include "data/GxFile.h"
#include "scene/GxNcNames.h"

namespace {

constexpr char16_t kLoadFailed[] = u"GetCrammedImageSet:Load Failed:%s\n";
constexpr char16_t kReleaseMissing[] =
    u"Warning/GxNcCrammedImageSetFactory You tried to release the object does not exist(%s)\n";

}  // namespace

GxNcCrammedImageSetFactory::~GxNcCrammedImageSetFactory() = default;

GxNcCrammedImageSet* GxNcCrammedImageSetFactory::GetCrammedImageSet(std::u16string_view name, bool loadTexturesNow)
{
    if (GxNcCrammedImageSet* shared = Find(name)) {
        shared->AddRef();
        return shared;
    }
    const std::u16string key = GxFoldAsciiLower(name);
    std::unique_ptr<GxNcCrammedImageSet> loaded = Load(GxNcReplaceExtension(name, u"gis"), key);
    if (!loaded) return nullptr;
    GxNcCrammedImageSet* set = loaded.get();
    m_Sets[key] = std::move(loaded);
    set->ResolveAtlases();
    if (loadTexturesNow) {
        LoadAttachedTexture(*set, set->GetFolder());
    } else {
        m_Pending.push_back(set);
    }
    return set;
}

std::unique_ptr<GxNcCrammedImageSet> GxNcCrammedImageSetFactory::Load(std::u16string_view path, std::u16string_view key)
{
    GxBinBuffer buffer;
    if (!GxFileLoad(buffer, path, true, true)) {
        ErrorLog(kLoadFailed, path);
        return nullptr;
    }
    if (buffer.GetSize() == 0) return nullptr;
    const uint8_t first = buffer.GetData()[0];
    if (first != 'T' && first != 'B') return nullptr;
    std::unique_ptr<GxContentReaderBase> reader = GxCreateContentReader(buffer);
    uint32_t version = 0;
    if (!reader->ReadHeader(first == 'T' ? "TGIMGSET" : "BGIMGSET", version)) {
        ErrorLog(kLoadFailed, path);
        return nullptr;
    }
    auto set = std::make_unique<GxNcCrammedImageSet>(path, key);
    // Counts that do not fit the file leave nothing worth keeping.
    if (!set->Read(*reader)) {
        ErrorLog(kLoadFailed, path);
        return nullptr;
    }
    return set;
}

GxNcCrammedImageSet* GxNcCrammedImageSetFactory::Find(std::u16string_view name)
{
    const auto it = m_Sets.find(GxFoldAsciiLower(name));
    return it == m_Sets.end() ? nullptr : it->second.get();
}

bool GxNcCrammedImageSetFactory::IsPending(const GxNcCrammedImageSet* set) const
{
    return std::find(m_Pending.begin(), m_Pending.end(), set) != m_Pending.end();
}

void GxNcCrammedImageSetFactory::ReleaseEntry(SetMap::iterator entry)
{
    GxNcCrammedImageSet* set = entry->second.get();
    set->Release();
    if (set->GetRefCount() > 0) return;
    m_Pending.erase(std::remove(m_Pending.begin(), m_Pending.end(), set), m_Pending.end());
    m_Sets.erase(entry);
}

void GxNcCrammedImageSetFactory::ReleaseObject(GxNcCrammedImageSet* set)
{
    const auto it = std::find_if(m_Sets.begin(), m_Sets.end(), [&](const auto& entry) { return entry.second.get() == set; });
    if (it == m_Sets.end()) {
        WarningLog(kReleaseMissing, set ? set->GetFilePath() : std::u16string());
        return;
    }
    ReleaseEntry(it);
}

void GxNcCrammedImageSetFactory::ReleaseByName(std::u16string_view name)
{
    const auto it = m_Sets.find(GxFoldAsciiLower(name));
    if (it == m_Sets.end()) {
        WarningLog(kReleaseMissing, name);
        return;
    }
    ReleaseEntry(it);
}

void GxNcCrammedImageSetFactory::ReleaseAllObjects()
{
    for (auto& entry : m_Sets) entry.second->ReleaseAll();
    m_Sets.clear();
    m_Pending.clear();
}

void GxNcCrammedImageSetFactory::ReportUnreleased()
{
    for (const auto& entry : m_Sets) ErrorLog(u"Warning/GxNcCrammedImageSetFactory Object Not Released(%s)\n", entry.first);
}

GxNcCrammedImageSetFactory& GxGetCrammedImageSetFactory()
{
    static GxNcCrammedImageSetFactory factory;
    return factory;
}
