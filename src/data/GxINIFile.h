// "key=value" settings files (system/sysconf.ini, setting.ini). No sections and
// no comments: a line with "=" is a setting, the first occurrence of a key
// wins, every other line is ignored.
#pragma once

#include <map>
#include <string>
#include <string_view>

class GxINIFile {
public:
    virtual ~GxINIFile() = default;

    // Reads through the file layer (loose or packed). CP932 unless a UTF-8 or
    // UTF-16LE byte-order mark says otherwise.
    bool Load(std::u16string_view path, bool quiet);
    // Replaces the settings with those of `text`.
    void Parse(std::u16string_view text);

    std::u16string GetString(std::u16string_view key, std::u16string_view defaultValue) const;
    int GetInt(std::u16string_view key, int defaultValue) const;
    // Integers; non-zero is true.
    bool GetBool(std::u16string_view key, bool defaultValue) const;
    bool HasKey(std::u16string_view key) const;
    size_t GetCount() const { return m_Values.size(); }

private:
    std::map<std::u16string, std::u16string, std::less<>> m_Values;
};
