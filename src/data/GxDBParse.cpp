/*
 * Turns one line of a TAB-separated text database into fields, and fields into numbers.
 * GxDBSplitFields cuts the line at TABs and passes each piece through GxDBUnquote. The table code
 * then converts numeric fields with GxDBParseInt or GxDBParseFloat. None of these functions keeps
 * state, and each accepts any input, including an empty view.
 */
#include "data/GxDBParse.h"

#include <charconv>
#include <cstdlib>

namespace {

// Letters of either case count as 10 to 35, so one helper serves every radix. 99 is above any
// radix used, so the digit loop in GxDBParseInt stops at the first other character.
int DigitValue(char16_t c)
{
    if (c >= u'0' && c <= u'9') {
        return c - u'0';
    }
    if (c >= u'a' && c <= u'z') {
        return c - u'a' + 10;
    }
    if (c >= u'A' && c <= u'Z') {
        return c - u'A' + 10;
    }
    return 99;
}

} // namespace

std::u16string GxDBUnquote(std::u16string_view field)
{
    if (field.empty() || (field[0] != u'"' && field[0] != u'\'')) {
        return std::u16string(field);
    }
    const char16_t quote = field[0];
    size_t end = 1;
    // At end 1 the previous character is the opening quote, never a backslash. Without a closing
    // quote, end reaches the size and the rest of the field is kept, so "abc with a leading quote
    // gives abc.
    while (end < field.size() && !(field[end] == quote && field[end - 1] != u'\\')) {
        ++end;
    }
    return std::u16string(field.substr(1, end - 1));
}

std::vector<std::u16string> GxDBSplitFields(std::u16string_view line, size_t count)
{
    std::vector<std::u16string> fields;
    fields.reserve(count);
    // Once the line runs out it becomes an empty view, so each remaining field is an empty string
    // and the result always has exactly count entries.
    while (fields.size() < count) {
        const size_t tab = line.find(u'\t');
        fields.push_back(GxDBUnquote(line.substr(0, tab)));
        line = tab == std::u16string_view::npos ? std::u16string_view() : line.substr(tab + 1);
    }
    return fields;
}

int32_t GxDBParseInt(std::u16string_view text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-' || text[i] == u'\uFF0B' || text[i] == u'\uFF0D')) {
        negative = text[i] == u'-' || text[i] == u'\uFF0D';
        ++i;
    }
    int radix = 10;
    // The digit caps keep the value inside 64 bits: 16^8, 2^32, 8^11 and 10^10 all fit, and
    // further digits are ignored. For example, "0x1F" reads 1 and F as 31.
    int limit = 10;
    if (i < text.size() && text[i] == u'0') {
        const char16_t next = i + 1 < text.size() ? text[i + 1] : u'\0';
        if (next == u'x' || next == u'X') {
            radix = 16, limit = 8, i += 2;
        } else if (next == u'b' || next == u'B') {
            radix = 2, limit = 32, i += 2;
        } else {
            // A lone "0" takes this branch, reads no digits and gives 0.
            radix = 8, limit = 11, i += 1;
        }
    }
    uint64_t value = 0;
    for (int digits = 0; digits < limit && i < text.size() && DigitValue(text[i]) < radix; ++digits, ++i) {
        value = value * radix + DigitValue(text[i]);
    }
    // Only the low 32 bits are kept, and the sign is applied by unsigned wraparound. "4294967295"
    // gives -1, and "-0x80000000" gives 0x80000000, which is INT32_MIN.
    const uint32_t low = static_cast<uint32_t>(value);
    return static_cast<int32_t>(negative ? 0u - low : low);
}

float GxDBParseFloat(std::u16string_view text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || (text[i] >= u'\t' && text[i] <= u'\r'))) {
        ++i;
    }
    // std::from_chars rejects a leading '+' but accepts '-', so only the plus is skipped here.
    if (i < text.size() && text[i] == u'+') {
        ++i;
    }
    std::string ascii;
    for (; i < text.size() && text[i] < 0x80; ++i) {
        ascii += static_cast<char>(text[i]);
    }
    double value = 0.0;
    const auto result = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    // On a parse failure from_chars leaves value at 0.0. On overflow or underflow strtod supplies
    // the clamped result from the same ASCII text.
    if (result.ec == std::errc::result_out_of_range) {
        value = std::strtod(ascii.c_str(), nullptr);
    }
    return static_cast<float>(value);
}
