// Text content writer. Numbers are formatted without the C locale so files
// read the same everywhere; floats always have six decimals.
#include "data/GxContentTextWriter.h"

#include <charconv>

#include "base/GxLog.h"
#include "base/GxString.h"

namespace {

// WriteHeader rejects a longer tag before anything is written.
constexpr size_t kHeaderTagLimit = 15;
constexpr uint32_t kHexBytesPerLine = 32;
constexpr char kHexDigits[] = "0123456789abcdef";

// Appends the byte as two lowercase hex digits, high nibble first: 27 gives "1b".
void AppendHexByte(std::string& out, uint8_t byte)
{
    out += kHexDigits[byte >> 4];
    out += kHexDigits[byte & 15];
}

} // namespace

// Escapes one UTF-16 unit at a time, so surrogate pairs pass through unchanged; a"b becomes a\"b.
// The reserve covers only the unescaped size, and the string grows as escapes are added.
std::u16string GxContentEscapeText(std::u16string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    for (char16_t c : text) {
        switch (c) {
        case u'\\': out += u"\\\\"; break;
        case u'\n': out += u"\\n"; break;
        case u'\r': out += u"\\r"; break;
        case u'\f': out += u"\\f"; break;
        case u'\t': out += u"\\t"; break;
        case u'"': out += u"\\\""; break;
        case u'\'': out += u"\\'"; break;
        default: out += c; break;
        }
    }
    return out;
}

void GxContentTextWriter::StartLine(int code, std::string_view name)
{
    m_Line.clear();
    // Only the low byte of the code is kept; every assigned code is below 256, so code 5 starts
    // the line with "05".
    AppendHexByte(m_Line, static_cast<uint8_t>(code));
    AppendField(name);
}

void GxContentTextWriter::AppendField(std::string_view text)
{
    m_Line += '\t';
    m_Line += text;
}

void GxContentTextWriter::AppendNumber(int64_t value)
{
    // 24 characters hold any int64 in decimal, since the minimum takes 20 with its sign; to_chars
    // ignores the locale.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    AppendField(std::string_view(buffer, result.ptr - buffer));
}

void GxContentTextWriter::AppendUnsigned(uint64_t value)
{
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    AppendField(std::string_view(buffer, result.ptr - buffer));
}

void GxContentTextWriter::AppendFixed(double value)
{
    // "%f" of the largest double has 309 integer digits.
    char buffer[400];
    // Always six decimals: 1.5 gives "1.500000". Float arguments arrive here widened to double.
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, 6);
    AppendField(std::string_view(buffer, result.ptr - buffer));
}

bool GxContentTextWriter::FinishLine()
{
    m_Line += '\n';
    // PutBytes fails when no file is set or the write is short, and most writer methods return
    // that result.
    return PutBytes(m_Line.data(), m_Line.size());
}

bool GxContentTextWriter::WriteHeader(std::string_view tag, uint32_t version)
{
    if (tag.size() > kHeaderTagLimit) {
        ErrorLog(u"GxContentTextWriter/Header String Too Long(Limit=%d Chars)\n", int(kHeaderTagLimit));
        return false;
    }
    // The header has no code field; the tag starts the line, so tag "MAP" with version 3 gives
    // "MAP\t3".
    m_Line.assign(tag);
    AppendUnsigned(version);
    return FinishLine();
}

bool GxContentTextWriter::PutSigned(int code, std::string_view name, int64_t value)
{
    StartLine(code, name);
    AppendNumber(value);
    return FinishLine();
}

bool GxContentTextWriter::PutUnsigned(int code, std::string_view name, uint64_t value)
{
    StartLine(code, name);
    AppendUnsigned(value);
    return FinishLine();
}

bool GxContentTextWriter::PutFloats(int code, std::string_view name, const float* values, int count)
{
    StartLine(code, name);
    for (int i = 0; i < count; ++i) {
        AppendFixed(values[i]);
    }
    return FinishLine();
}

bool GxContentTextWriter::PutInts(int code, std::string_view name, const int32_t* values, int count)
{
    StartLine(code, name);
    for (int i = 0; i < count; ++i) {
        AppendNumber(values[i]);
    }
    return FinishLine();
}

bool GxContentTextWriter::WriteF64(std::string_view name, double value)
{
    StartLine(VALTYPE_GxF64, name);
    AppendFixed(value);
    return FinishLine();
}

bool GxContentTextWriter::WriteString(std::string_view name, std::u16string_view text)
{
    const std::string escaped = GxUtf16ToUtf8(GxContentEscapeText(text));
    StartLine(VALTYPE_GxStringUTF8, name);
    // The count is the byte length of the escaped UTF-8 text without the quotes: text a"b becomes
    // 1a, TAB, the name, TAB, 4, TAB, "a\"b".
    AppendUnsigned(escaped.size());
    AppendField("\"");
    m_Line += escaped;
    m_Line += '"';
    return FinishLine();
}

// A block is its header line and then 32 bytes per line. An empty block has
// no data line at all, so the reader, which reads ceil(n / 32) lines, agrees.
bool GxContentTextWriter::WriteBinary(std::string_view name, const void* data, uint32_t size)
{
    StartLine(VALTYPE_GxBinary, name);
    AppendUnsigned(size);
    // The header line ends here and the data lines go into the same buffer, so the block is
    // written at once; 40 bytes give the header, a line of 64 digits and a line of 16.
    m_Line += '\n';
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (uint32_t i = 0; i < size; ++i) {
        AppendHexByte(m_Line, bytes[i]);
        // A line ends after each 32nd byte or after the last one, so a block of exactly 32 bytes
        // gets no trailing empty line.
        if (i % kHexBytesPerLine == kHexBytesPerLine - 1 || i + 1 == size) {
            m_Line += '\n';
        }
    }
    return PutBytes(m_Line.data(), m_Line.size());
}

bool GxContentTextWriter::ListBegin(std::string_view name, std::string_view second, uint32_t count)
{
    StartLine(VALTYPE_ListBegin, name);
    AppendField(second);
    AppendUnsigned(count);
    // With an empty second text and 3 items, the line is "20\tm_Items\t\t3\t{".
    AppendField("{");
    return FinishLine();
}

bool GxContentTextWriter::TreeBegin(std::string_view name, std::string_view second)
{
    StartLine(VALTYPE_TreeBegin, name);
    AppendField(second);
    AppendField("{");
    return FinishLine();
}

bool GxContentTextWriter::PutMarker(int code)
{
    m_Line.clear();
    AppendHexByte(m_Line, static_cast<uint8_t>(code));
    // Only a stratum opens a brace; the list, tree and stratum ends all write "}", so ListEnd
    // gives "21\t}".
    AppendField(code == VALTYPE_TreeStratumBegin ? "{" : "}");
    return FinishLine();
}

bool GxContentTextWriter::ListEnd()
{
    return PutMarker(VALTYPE_ListEnd);
}

bool GxContentTextWriter::TreeEnd()
{
    return PutMarker(VALTYPE_TreeEnd);
}

bool GxContentTextWriter::TreeStratumBegin()
{
    return PutMarker(VALTYPE_TreeStratumBegin);
}

bool GxContentTextWriter::TreeStratumEnd()
{
    return PutMarker(VALTYPE_TreeStratumEnd);
}
