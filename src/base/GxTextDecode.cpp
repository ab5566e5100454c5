/*
 * Detects a file's byte-order mark, decodes whole files into UTF-16 and parses decimal integers
 * the way the C runtime does. GxDecodeText calls GxDetectTextEncoding, strips the mark, passes
 * UTF-8 and ANSI bytes to the GxString converters and assembles UTF-16 code units itself.
 * GxParseDecimalInt stands alone.
 */
#include "base/GxTextDecode.h"

#include <climits>

#include "base/GxString.h"

GxTextEncoding GxDetectTextEncoding(std::string_view bytes, size_t* markLength)
{
    size_t length = 0;
    GxTextEncoding encoding = GxTextEncoding::Ansi;
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        encoding = GxTextEncoding::Utf8, length = 3;
    } else if (bytes.starts_with("\xFF\xFE")) {
        encoding = GxTextEncoding::Utf16LE, length = 2;
    } else if (bytes.starts_with("\xFE\xFF")) {
        encoding = GxTextEncoding::Utf16BE, length = 2;
    }
    if (markLength) {
        *markLength = length;
    }
    return encoding;
}

std::u16string GxDecodeText(std::string_view bytes)
{
    size_t mark = 0;
    const GxTextEncoding encoding = GxDetectTextEncoding(bytes, &mark);
    bytes.remove_prefix(mark);
    switch (encoding) {
    case GxTextEncoding::Utf8: return GxUtf8ToUtf16(bytes);
    case GxTextEncoding::Ansi: return GxAnsiToUtf16(bytes);
    default: break;
    }
    const bool little = encoding == GxTextEncoding::Utf16LE;
    // Each code unit takes two bytes, so an odd trailing byte is dropped: 5 bytes after the mark
    // give 2 units.
    std::u16string text(bytes.size() / 2, u'\0');
    for (size_t i = 0; i < text.size(); ++i) {
        // The byte order only decides which byte of each pair is the low one: little-endian "41
        // 00" and big-endian "00 41" both give 0x0041.
        const auto lo = static_cast<unsigned char>(bytes[2 * i + (little ? 0 : 1)]);
        const auto hi = static_cast<unsigned char>(bytes[2 * i + (little ? 1 : 0)]);
        text[i] = static_cast<char16_t>(lo | (hi << 8));
    }
    return text;
}

int GxParseDecimalInt(std::u16string_view text)
{
    size_t i = 0;
    // White space is a space or a character from tab to carriage return (tab, line feed, vertical
    // tab, form feed, CR), the C locale's set.
    while (i < text.size() && (text[i] == u' ' || (text[i] >= u'\t' && text[i] <= u'\r'))) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i] - u'0');
        // Clamping at INT_MAX + 1 keeps the long long from overflowing on long digit runs, and it
        // lets -value be exactly INT_MIN: "-2147483648" gives INT_MIN, and "-99999999999" gives
        // INT_MIN too.
        if (value > static_cast<long long>(INT_MAX) + 1) {
            value = static_cast<long long>(INT_MAX) + 1;
        }
    }
    if (negative) {
        return static_cast<int>(-value);
    }
    // Only a positive value can reach INT_MAX + 1 here, so "2147483648" saturates to INT_MAX.
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}
