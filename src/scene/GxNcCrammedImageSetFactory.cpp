// Loading, sharing and releasing image sets.
#include "scene/GxNcCrammedImageSetFactory.h"

#include <algorithm>

#include "base/GxLog.h"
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
    // An already loaded set only gains a reference. No file is read and no textures load again,
    // whatever loadTexturesNow says.
    if (GxNcCrammedImageSet* shared = Find(name)) {
        shared->AddRef();
        return shared;
    }
    const std::u16string key = GxFoldAsciiLower(name);
    // The file read is the requested name with its extension replaced by gis, while the table
    // stores the set under the lower-cased name.
    std::unique_ptr<GxNcCrammedImageSet> loaded = Load(GxNcReplaceExtension(name, u"gis"), key);
    if (!loaded) return nullptr;
    GxNcCrammedImageSet* set = m_Sets.Add(key, std::move(loaded));
    // Atlas pointers are resolved once the set is in the table and before any texture loads, in
    // both branches below.
    set->ResolveAtlases();
    if (loadTexturesNow) {
        LoadAttachedTexture(*set, set->GetFolder());
    } else {
        // Deferred sets are listed so IsPending can report them; releasing a set through this
        // factory removes it from the list.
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
    // An empty file, or one whose first byte is neither 'T' nor 'B', gives null without a message.
    // 'T' expects the TGIMGSET header and 'B' the BGIMGSET header.
    if (buffer.GetSize() == 0) return nullptr;
    const uint8_t first = buffer.GetData()[0];
    if (first != 'T' && first != 'B') return nullptr;
    std::unique_ptr<GxContentReaderBase> reader = GxCreateContentReader(buffer);
    uint32_t version = 0;
    if (!reader->ReadHeader(first == 'T' ? "TGIMGSET" : "BGIMGSET", version)) {
        ErrorLog(kLoadFailed, path);
        return nullptr;
    }
    // The set is built only after the header is accepted; on a failed Read, the unique_ptr deletes
    // it.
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
    return m_Sets.Find(name);
}

bool GxNcCrammedImageSetFactory::IsPending(const GxNcCrammedImageSet* set) const
{
    return std::find(m_Pending.begin(), m_Pending.end(), set) != m_Pending.end();
}

void GxNcCrammedImageSetFactory::ForgetPending(const GxNcCrammedImageSet* set)
{
    m_Pending.erase(std::remove(m_Pending.begin(), m_Pending.end(), set), m_Pending.end());
}

void GxNcCrammedImageSetFactory::ReleaseObject(GxNcCrammedImageSet* set)
{
    // The callback gets each set that the shared table gives up, so m_Pending drops it too. A
    // false result means the set was not in the table.
    if (!m_Sets.ReleaseObject(set, [this](const GxNcCrammedImageSet* gone) { ForgetPending(gone); })) {
        WarningLog(kReleaseMissing, set ? set->GetFilePath() : std::u16string());
    }
}

void GxNcCrammedImageSetFactory::ReleaseByName(std::u16string_view name)
{
    if (!m_Sets.ReleaseByName(name, [this](const GxNcCrammedImageSet* gone) { ForgetPending(gone); })) {
        WarningLog(kReleaseMissing, name);
    }
}

void GxNcCrammedImageSetFactory::ReleaseAllObjects()
{
    m_Sets.ReleaseAll();
    // No callback is passed to ReleaseAll, so the pending list is emptied here in one step.
    m_Pending.clear();
}

void GxNcCrammedImageSetFactory::ReportUnreleased()
{
    m_Sets.Report(u"Warning/GxNcCrammedImageSetFactory Object Not Released(%s)\n");
}
