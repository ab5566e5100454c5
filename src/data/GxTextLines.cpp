#include "data/GxTextLines.h"

#include "base/GxTextDecode.h"
#include "data/GxBinBuffer.h"
#include "data/GxFile.h"

bool GxSplitTextLines(std::string_view bytes, std::vector<std::u16string>& lines)
{
    lines.clear();
    if (bytes.empty() || GxDetectTextEncoding(bytes) == GxTextEncoding::Utf16BE) {
        return false;
    }
    // LF, CR and form feed are never part of a CP932 double-byte character,
    // so splitting the decoded text is the same as splitting the bytes.
    const std::u16string text = GxDecodeText(bytes);
    std::u16string line;
    for (char16_t c : text) {
        if (c == u'\n') {
            lines.push_back(std::move(line));
            line.clear();
        } else if (c != u'\r' && c != u'\f') {
            line += c;
        }
    }
    if (!line.empty()) {
        lines.push_back(std::move(line));
    }
    return true;
}

bool GxLoadTextLines(std::u16string_view path, std::vector<std::u16string>& lines)
{
    GxBinBuffer buffer;
    if (!GxFileLoad(buffer, path, false, false)) {
        lines.clear();
        return false;
    }
    return GxSplitTextLines(
        std::string_view(reinterpret_cast<const char*>(buffer.GetData()), buffer.GetSize()), lines);
}
