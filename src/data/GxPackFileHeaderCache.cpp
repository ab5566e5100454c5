/*
 * Loads a pack's header and directory once, restores and parses the entries, and builds a name map
 * for lookups. The map's keys are names folded to lowercase and its values point into m_Entries,
 * so m_Entries must not change while the map is in use.
 */
#include "data/GxPackFileHeaderCache.h"

#include "base/GxLog.h"
#include "base/GxString.h"

namespace {

// Longer requests are not expected from any game; they are simply not found.
constexpr size_t kMaxLookupChars = 521;

}  // namespace

bool GxPackFileHeaderCache::Open(std::u16string_view path)
{
    if (m_IsOpen) {
        // After a clear, any failure below leaves the cache empty rather than keeping the previous
        // pack.
        Clear();
    }
    GxNativeFile file;
    if (!file.OpenRead(path)) {
        return false;
    }
    uint8_t raw[kGxPackHeaderSize];
    if (file.Read(raw, sizeof(raw)) != sizeof(raw)) {
        return false;
    }
    const GxPackHeader header = GxDecodePackHeader(raw);
    const uint64_t fileSize = file.GetSize().value_or(0);
    // The sum is taken in 64 bits so a directory size near 2^32 cannot wrap past the check.
    if (uint64_t{kGxPackHeaderSize} + header.directorySize > fileSize) {
        ErrorLog(u"GxPackFileHeaderCache::Open/ディレクトリがファイルの外にあります (%s: %u)\n", path,
                 header.directorySize);
        return false;
    }
    std::vector<uint8_t> directory(header.directorySize);
    if (file.Read(directory.data(), directory.size()) != directory.size()) {
        return false;
    }
    file.Close();
    if (header.scrambled) {
        GxUnscramblePackDirectory(directory);
    }
    m_Header = header;
    m_Entries = GxParsePackDirectory(header, directory, fileSize, path);
    m_IsOpen = true;
    m_Path = path;
    for (const GxPackEntry& entry : m_Entries) {
        // emplace keeps the first of two entries whose names fold to the same key.
        m_NameMap.emplace(GxFoldAsciiLower(entry.name), &entry);
    }
    return true;
}

const GxPackEntry* GxPackFileHeaderCache::Find(std::u16string_view name) const
{
    if (name.size() > kMaxLookupChars) {
        return nullptr;
    }
    std::u16string key(name);
    for (char16_t& c : key) {
        if (c == u'\\') {
            c = u'/';
        }
    }
    // Keys are stored folded, so this first try succeeds only when the request is already
    // lowercase; otherwise the folded request is looked up.
    auto it = m_NameMap.find(key);
    if (it == m_NameMap.end()) {
        it = m_NameMap.find(GxFoldAsciiLower(key));
    }
    return it == m_NameMap.end() ? nullptr : it->second;
}

void GxPackFileHeaderCache::Clear()
{
    m_Header = GxPackHeader{};
    m_NameMap.clear();
    m_Entries.clear();
    m_IsOpen = false;
    m_Path.clear();
}
