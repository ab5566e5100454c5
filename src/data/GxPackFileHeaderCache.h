// One registered pack file: its header and directory, kept in memory for the
// life of the pack. No system handle is held; each file handle opens its own.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/GxPackFormat.h"

class GxPackFileHeaderCache {
public:
    GxPackFileHeaderCache() = default;
    GxPackFileHeaderCache(const GxPackFileHeaderCache&) = delete;
    GxPackFileHeaderCache& operator=(const GxPackFileHeaderCache&) = delete;
    virtual ~GxPackFileHeaderCache() = default;

    bool Open(std::u16string_view path);
    // Case-insensitive for ASCII letters; "\" in a request matches "/" in the pack.
    const GxPackEntry* Find(std::u16string_view name) const;
    void Clear();

    bool IsOpen() const { return m_IsOpen; }
    bool IsScrambled() const { return m_Header.scrambled != 0; }
    uint64_t GetDataBase() const { return m_Header.dataBase; }
    const GxPackHeader& GetHeader() const { return m_Header; }
    const std::vector<GxPackEntry>& GetEntries() const { return m_Entries; }
    const std::u16string& GetPath() const { return m_Path; }

private:
    GxPackHeader m_Header;
    std::vector<GxPackEntry> m_Entries;
    std::map<std::u16string, const GxPackEntry*> m_NameMap;
    bool m_IsOpen = false;
    std::u16string m_Path;
};
