/*
 * Parses key=value text into a sorted map and answers lookups from it. Load decodes the file's
 * bytes to UTF-16 and hands them to Parse. Parse clears the map, splits the text on '\n', and
 * keeps the trimmed key and value from each line that holds '='.
 */
#include "data/GxINIFile.h"

#include "base/GxTextDecode.h"
#include "data/GxFile.h"

namespace {

std::u16string_view TrimControlAndSpace(std::u16string_view text)
{
    // Every character up to and including the space counts here, so tabs and other control
    // characters are trimmed too.
    while (!text.empty() && text.front() <= u' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() <= u' ') {
        text.remove_suffix(1);
    }
    return text;
}

std::u16string_view TrimLineEnds(std::u16string_view line)
{
    while (!line.empty() && (line.front() == u'\r' || line.front() == u'\n')) {
        line.remove_prefix(1);
    }
    while (!line.empty() && (line.back() == u'\r' || line.back() == u'\n')) {
        line.remove_suffix(1);
    }
    return line;
}

}  // namespace

bool GxINIFile::Load(std::u16string_view path, bool quiet)
{
    m_Values.clear();
    GxBinBuffer buffer;
    if (!GxFileLoadText(buffer, path, quiet)) {
        return false;
    }
    // The two terminating zero bytes are not part of the text.
    const std::string_view bytes(reinterpret_cast<const char*>(buffer.GetData()), buffer.GetSize() - 2);
    Parse(GxDecodeText(bytes));
    return true;
}

void GxINIFile::Parse(std::u16string_view text)
{
    m_Values.clear();
    // Text after an embedded NUL is not part of the file, as with a C string.
    text = text.substr(0, text.find(u'\0'));
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(u'\n', start);
        if (end == std::u16string_view::npos) {
            end = text.size();
        }
        // Removing '\r' here lets files with CRLF line ends parse the same as LF files.
        const std::u16string_view line = TrimLineEnds(text.substr(start, end - start));
        start = end + 1;
        // Only the first '=' splits the line, so "a=b=c" gives key "a" and value "b=c".
        const size_t equals = line.find(u'=');
        if (equals == std::u16string_view::npos) {
            continue;
        }
        const std::u16string_view key = TrimControlAndSpace(line.substr(0, equals));
        const std::u16string_view value = TrimControlAndSpace(line.substr(equals + 1));
        // emplace leaves an existing key alone, which is what makes the first occurrence of a key
        // win.
        m_Values.emplace(std::u16string(key), std::u16string(value));
    }
}

std::u16string GxINIFile::GetString(std::u16string_view key, std::u16string_view defaultValue) const
{
    // std::less<> lets the map be searched with the string_view without building a string.
    auto it = m_Values.find(key);
    return it == m_Values.end() ? std::u16string(defaultValue) : it->second;
}

int GxINIFile::GetInt(std::u16string_view key, int defaultValue) const
{
    auto it = m_Values.find(key);
    return it == m_Values.end() ? defaultValue : GxParseDecimalInt(it->second);
}

bool GxINIFile::GetBool(std::u16string_view key, bool defaultValue) const
{
    // The default is passed as 1 or 0, so a missing key gives it back unchanged.
    return GetInt(key, defaultValue ? 1 : 0) != 0;
}

bool GxINIFile::HasKey(std::u16string_view key) const
{
    return m_Values.find(key) != m_Values.end();
}
