// Text content reader. Numbers are parsed the way the C runtime of the
// original platform parsed them (atoi, strtoul, _atoi64, strtod), without
// depending on the process locale.
#include "data/GxContentTextReader.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "base/GxLog.h"
#include "base/GxString.h"
#include "data/GxBinBuffer.h"

namespace {

// One hex line holds 32 bytes, written as 64 digits.
constexpr uint32_t kHexBytesPerLine = 32;

int DigitValue(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    // Any non-digit maps to 99, which is not below any radix up to 16, so the parsing loops stop
    // there.
    return 99;
}

size_t SkipBlanks(std::string_view text)
{
    size_t i = 0;
    // Space plus tab, LF, VT, FF and CR, the characters isspace accepts in the C locale.
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) {
        ++i;
    }
    return i;
}

// Magnitude of the digits after white space and a sign, saturated at `limit`.
uint64_t ParseMagnitude(std::string_view text, int radix, uint64_t limit, bool& negative)
{
    size_t i = SkipBlanks(text);
    negative = false;
    // A sign is honoured only in base 10; hex type codes take none.
    if (radix == 10 && i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i++] == '-';
    }
    uint64_t value = 0;
    for (; i < text.size() && DigitValue(text[i]) < radix; ++i) {
        const uint64_t digit = DigitValue(text[i]);
        // Checked before multiplying so the value never overflows: with limit 100, value 10 and
        // digit 5, (100 - 5) / 10 is 9, so 105 saturates to 100; an empty or non-numeric field
        // gives 0.
        value = value > (limit - digit) / radix ? limit : value * radix + digit;
    }
    return value;
}

// atoi / _atoi64: saturates at the signed range.
int64_t ParseSigned(std::string_view text, int64_t max)
{
    bool negative = false;
    // The limit is one past max so the most negative value fits: for 32 bits "-2147483648" gives
    // magnitude 2147483648, which maps to -2147483648, while "3000000000" saturates and is capped
    // to 2147483647.
    const uint64_t magnitude = ParseMagnitude(text, 10, static_cast<uint64_t>(max) + 1, negative);
    if (negative) {
        return magnitude == static_cast<uint64_t>(max) + 1 ? -max - 1 : -static_cast<int64_t>(magnitude);
    }
    return magnitude > static_cast<uint64_t>(max) ? max : static_cast<int64_t>(magnitude);
}

// strtoul / _strtoui64: saturates at `max`, a minus sign negates modulo the range.
uint64_t ParseUnsigned(std::string_view text, uint64_t max)
{
    bool negative = false;
    const uint64_t magnitude = ParseMagnitude(text, 10, max, negative);
    // With max 4294967295, "-5" gives 4294967291, as negating an unsigned value would.
    return negative ? (0 - magnitude) & max : magnitude;
}

double ParseFloat(std::string_view text)
{
    text.remove_prefix(SkipBlanks(text));
    // std::from_chars rejects a leading '+', so it is removed here; text after the number is
    // ignored.
    if (!text.empty() && text[0] == '+') {
        text.remove_prefix(1);
    }
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Out-of-range values go to strtod, which returns HUGE_VAL on overflow; text that is not a
        // number reads as 0.0.
        return std::strtod(std::string(text).c_str(), nullptr);
    }
    return result.ec == std::errc() ? value : 0.0;
}

// Field 0 of a value line: the type code in hexadecimal.
int ParseCode(std::string_view text)
{
    bool negative = false;
    // No sign, base 16, saturated at the int range; an empty field, as at the end of the data,
    // gives 0.
    return static_cast<int>(ParseMagnitude(text, 16, std::numeric_limits<int>::max(), negative));
}

} // namespace

std::u16string GxContentUnescapeText(std::u16string_view quoted)
{
    std::u16string out;
    // Text without an opening quote decodes to the empty string.
    if (quoted.empty() || quoted[0] != u'"') {
        return out;
    }
    for (size_t i = 1; i < quoted.size(); ++i) {
        char16_t c = quoted[i];
        if (c == u'"') {
            break;
        }
        // Raw line breaks inside the quotes are dropped; only escaped ones survive.
        if (c == u'\n' || c == u'\r' || c == u'\f') {
            continue;
        }
        if (c == u'\\') {
            if (++i == quoted.size()) {
                break;
            }
            // f, n, r, t and v map to control characters; any other escaped character is kept as
            // is, so backslash-quote yields a quote instead of ending the text, and a lone
            // trailing backslash ends it.
            switch (c = quoted[i]) {
            case u'f': c = u'\f'; break;
            case u'n': c = u'\n'; break;
            case u'r': c = u'\r'; break;
            case u't': c = u'\t'; break;
            case u'v': c = u'\v'; break;
            default: break;
            }
        }
        out += c;
    }
    return out;
}

GxContentTextReader::GxContentTextReader(const GxBinBuffer& buffer)
{
    SetData(buffer.GetData(), buffer.GetSize());
}

void GxContentTextReader::SetData(const void* data, size_t size)
{
    m_Cursor = static_cast<const uint8_t*>(data);
    // Null data gives an empty range, so IsEnd holds at once.
    m_End = m_Cursor + (data ? size : 0);
    m_LineNumber = 0;
    if (size >= 3 && std::memcmp(m_Cursor, "\xEF\xBB\xBF", 3) == 0) {
        m_Cursor += 3;
    }
}

bool GxContentTextReader::IsEnd()
{
    // A NUL byte also ends the data, just as it stops ReadLine.
    return m_Cursor >= m_End || *m_Cursor == 0;
}

// CR, LF, form feed and TAB are never the trail byte of a CP932 character,
// so splitting bytes is the same as stepping through characters.
void GxContentTextReader::ReadLine()
{
    m_LineText.clear();
    while (m_Cursor < m_End && *m_Cursor != 0) {
        const char c = static_cast<char>(*m_Cursor++);
        if (c == '\n') {
            // m_LineNumber counts newlines consumed, so after the first full line it is 1; a last
            // line without a newline keeps the previous number.
            ++m_LineNumber;
            break;
        }
        if (c != '\r' && c != '\f') {
            m_LineText += c;
        }
    }
    m_Fields.clear();
    std::string_view rest(m_LineText);
    // Fields are views into m_LineText and stay valid only until the next ReadLine; "a\tb\t"
    // splits into "a", "b" and an empty last field.
    for (size_t tab; (tab = rest.find('\t')) != std::string_view::npos; rest.remove_prefix(tab + 1)) {
        m_Fields.push_back(rest.substr(0, tab));
    }
    m_Fields.push_back(rest);
}

std::string_view GxContentTextReader::Field(size_t index) const
{
    // A missing field is empty, so absent numbers parse as 0.
    return index < m_Fields.size() ? m_Fields[index] : std::string_view();
}

int GxContentTextReader::PeekValueType()
{
    const uint8_t* cursor = m_Cursor;
    const uint32_t lineNumber = m_LineNumber;
    ReadLine();
    // The cursor and line number are restored so the next read sees the same line; only the field
    // cache is overwritten, and every read rebuilds it.
    m_Cursor = cursor;
    m_LineNumber = lineNumber;
    return ParseCode(Field(0));
}

bool GxContentTextReader::BeginValue(int code, std::string_view name, bool checkName)
{
    ReadLine();
    const int stored = ParseCode(Field(0));
    const bool bit32 = code == VALTYPE_GxBit32;
    // Bit32 mismatches are logged under a different prefix.
    if (stored != code) {
        CountError(GxFormatText(bit32 ? u"GxContentStringReader/ValueType Isn't %s Line=%d\n"
                                      : u"GxContentTextReader/ValueType Isn't %s Line=%d\n",
                                GxContentValueTypeName(code), m_LineNumber));
        return false;
    }
    // Field 1 is the name; it is compared only when both the caller and SetNameCheck allow it.
    if (checkName && m_NameCheck && Field(1) != name) {
        CountError(GxFormatText(bit32 ? u"GxContentStringReader/ValueName does not match Line=%d\n"
                                      : u"GxContentTextReader/ValueName does not match Line=%d\n",
                                m_LineNumber));
        return false;
    }
    return true;
}

bool GxContentTextReader::ReadHeader(std::string_view tag, uint32_t& version)
{
    ReadLine();
    // The header line needs at least the tag and the version fields.
    if (m_Fields.size() < 2 || Field(0) != tag) {
        CountError(GxFormatText(u"GxContentTextReader/FileHeader Isn't %s Line=%d\n", tag, m_LineNumber));
        return false;
    }
    version = static_cast<uint32_t>(ParseUnsigned(Field(1), std::numeric_limits<uint32_t>::max()));
    return true;
}

bool GxContentTextReader::GetSigned(int code, std::string_view name, int64_t& out)
{
    if (!BeginValue(code, name)) {
        return false;
    }
    // S64 uses the full 64-bit range and every other signed type the 32-bit one; narrower types
    // are cut down by the caller.
    out = ParseSigned(Field(2), code == VALTYPE_GxS64 ? std::numeric_limits<int64_t>::max()
                                                      : std::numeric_limits<int32_t>::max());
    return true;
}

bool GxContentTextReader::GetUnsigned(int code, std::string_view name, uint64_t& out)
{
    if (!BeginValue(code, name)) {
        return false;
    }
    if (code == VALTYPE_GxU64) {
        out = ParseUnsigned(Field(2), std::numeric_limits<uint64_t>::max());
    } else if (code == VALTYPE_GxU32 || code == VALTYPE_GxBit32) {
        out = ParseUnsigned(Field(2), std::numeric_limits<uint32_t>::max());
    } else {
        // U8, U16 and Bool are parsed as signed 32-bit numbers, so a minus sign is honoured rather
        // than wrapped at 32 bits.
        out = static_cast<uint64_t>(ParseSigned(Field(2), std::numeric_limits<int32_t>::max()));
    }
    return true;
}

bool GxContentTextReader::GetInts(int code, std::string_view name, int32_t* out, int count)
{
    if (!BeginValue(code, name)) {
        return false;
    }
    for (int i = 0; i < count; ++i) {
        // Components are fields 2 onward; missing ones read as 0.
        out[i] = static_cast<int32_t>(ParseSigned(Field(2 + i), std::numeric_limits<int32_t>::max()));
    }
    return true;
}

bool GxContentTextReader::GetFloats(int code, std::string_view name, float* out, int count)
{
    if (!BeginValue(code, name)) {
        return false;
    }
    for (int i = 0; i < count; ++i) {
        out[i] = static_cast<float>(ParseFloat(Field(2 + i)));
    }
    return true;
}

bool GxContentTextReader::GetF64(std::string_view name, double& out)
{
    if (!BeginValue(VALTYPE_GxF64, name)) {
        return false;
    }
    out = ParseFloat(Field(2));
    return true;
}

bool GxContentTextReader::ReadString(std::string_view name, std::u16string& out)
{
    out.clear();
    ReadLine();
    const int code = ParseCode(Field(0));
    if (code != VALTYPE_GxStringSJIS && code != VALTYPE_GxStringUTF8) {
        CountError(GxFormatText(
            u"GxContentTextReader/ValueType Isn't VALTYPE_GxStringSJIS or VALTYPE_GxStringUTF8 Line=%d\n",
            m_LineNumber));
        return false;
    }
    if (m_NameCheck && Field(1) != name) {
        CountError(GxFormatText(u"GxContentTextReader/ValueName does not match Line=%d\n", m_LineNumber));
        return false;
    }
    // Field 3 holds the quoted text; field 2 is not read.
    const std::string_view quoted = Field(3);
    // The bytes are decoded to UTF-16 by the stored code first and then unescaped, so escapes are
    // found among decoded characters.
    out = GxContentUnescapeText(code == VALTYPE_GxStringUTF8 ? GxUtf8ToUtf16(quoted) : GxAnsiToUtf16(quoted));
    return true;
}

bool GxContentTextReader::ReadBinary(std::string_view name, GxBinBuffer& out)
{
    if (!BeginValue(VALTYPE_GxBinary, name)) {
        return false;
    }
    const uint64_t length = ParseUnsigned(Field(2), std::numeric_limits<uint32_t>::max());
    // Two hex digits per byte must still follow.
    if (length > GetRemainingBytes() / 2) {
        CountError(GxFormatText(u"GxContentTextReader/Binary Length Overrun Line=%d\n", m_LineNumber));
        return false;
    }
    uint8_t* data = out.Allocate(static_cast<uint32_t>(length));
    // A length of 70 reads three lines, of 32, 32 and 6 bytes; a short line leaves the rest of its
    // chunk as Allocate gave it.
    for (uint64_t start = 0; start < length; start += kHexBytesPerLine) {
        ReadLine();
        const std::string_view hex = Field(0);
        for (uint64_t j = 0; j < kHexBytesPerLine && start + j < length && 2 * j + 1 < hex.size(); ++j) {
            const int high = DigitValue(hex[2 * j]);
            const int low = DigitValue(hex[2 * j + 1]);
            // A non-hex digit counts as 0, so 4G gives 0x40.
            data[start + j] = static_cast<uint8_t>((high < 16 ? high : 0) << 4 | (low < 16 ? low : 0));
        }
    }
    return true;
}

bool GxContentTextReader::ListBegin(std::string_view name, uint32_t& count)
{
    if (!BeginValue(VALTYPE_ListBegin, name)) {
        return false;
    }
    // The element count is field 3.
    count = static_cast<uint32_t>(ParseUnsigned(Field(3), std::numeric_limits<uint32_t>::max()));
    return true;
}

bool GxContentTextReader::ReadMarker(int code)
{
    // Markers carry no name, so none is checked.
    return BeginValue(code, {}, false);
}

bool GxContentTextReader::ListEnd()
{
    return ReadMarker(VALTYPE_ListEnd);
}

bool GxContentTextReader::TreeBegin(std::string_view name)
{
    return BeginValue(VALTYPE_TreeBegin, name);
}

bool GxContentTextReader::TreeEnd()
{
    return ReadMarker(VALTYPE_TreeEnd);
}

bool GxContentTextReader::TreeStratumBegin()
{
    return ReadMarker(VALTYPE_TreeStratumBegin);
}

bool GxContentTextReader::TreeStratumEnd()
{
    return ReadMarker(VALTYPE_TreeStratumEnd);
}

void GxContentTextReader::SkipHexLines(uint64_t byteCount)
{
    // Skips one line per 32 bytes, rounding up, and stops early at the end of the data.
    for (uint64_t start = 0; start < byteCount && !IsEnd(); start += kHexBytesPerLine) {
        ReadLine();
    }
}

bool GxContentTextReader::SkipValue()
{
    // Every value is one line except binary, whose hex lines follow it; the result is always true,
    // even for an unknown code.
    ReadLine();
    if (ParseCode(Field(0)) == VALTYPE_GxBinary) {
        SkipHexLines(ParseUnsigned(Field(2), std::numeric_limits<uint32_t>::max()));
    }
    return true;
}
