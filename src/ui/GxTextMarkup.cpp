// Markup numbers and the line-breaking sets; see the header.
#include "ui/GxTextMarkup.h"

#include "data/GxSystemConfig.h"

namespace {

int DigitValue(char16_t c)
{
    // Every non-digit maps to 99, which is above any base, so IsDigitOf rejects it with one
    // comparison.
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return 99;
}

bool IsDigitOf(char16_t c, int base)
{
    // For example, 'a' is a digit in base 16 but not in base 10, and '8' is not one in base 8.
    return DigitValue(c) < base;
}

size_t CountDigits(std::u16string_view text, size_t pos, int base)
{
    size_t end = pos;
    while (end < text.size() && IsDigitOf(text[end], base)) ++end;
    return end - pos;
}

struct Magnitude {
    uint32_t value = 0;
    bool overflow = false;
};

// Stops at the first digit the base does not have, as "019" reads as octal 01.
Magnitude DigitsValue(std::u16string_view digits, int base)
{
    // The 64-bit accumulator lets the check after each step catch a value past 32 bits before it
    // wraps. For example, decimal "4294967296" saturates to 0xFFFFFFFF with overflow set.
    uint64_t value = 0;
    for (const char16_t c : digits) {
        if (!IsDigitOf(c, base)) break;
        value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(DigitValue(c));
        if (value > 0xFFFFFFFFull) return {0xFFFFFFFFu, true};
    }
    return {static_cast<uint32_t>(value), false};
}

bool StartsHex(std::u16string_view text, size_t pos)
{
    // At least one hex digit must follow "0x". "0x" alone or "0xg" reads as decimal "0" with
    // length 1.
    return pos + 2 < text.size() && text[pos] == u'0' && (text[pos + 1] == u'x' || text[pos + 1] == u'X') &&
           IsDigitOf(text[pos + 2], 16);
}

}  // namespace

GxMarkupNumber GxReadMarkupNumber(std::u16string_view text, size_t pos)
{
    if (pos >= text.size()) {
        return {};
    }
    if (StartsHex(text, pos)) {
        const size_t digits = CountDigits(text, pos + 2, 16);
        // A hex number takes no sign; its length includes the prefix, and overflow saturates
        // silently.
        return {2 + digits, DigitsValue(text.substr(pos + 2, digits), 16).value};
    }
    const bool hasSign = text[pos] == u'+' || text[pos] == u'-';
    const size_t start = pos + (hasSign ? 1 : 0);
    const size_t digits = CountDigits(text, start, 10);
    // A lone sign with no digits after it is not a number, so the length is 0.
    if (digits == 0) {
        return {};
    }
    const std::u16string_view number = text.substr(start, digits);
    // Digits are counted in base 10 but valued in base 8. "017" gives 15 with length 3, and "019"
    // gives 1 but still consumes all 3 digits. A single "0" stays decimal.
    const bool octal = number.size() > 1 && number[0] == u'0';
    const Magnitude magnitude = DigitsValue(number, octal ? 8 : 10);
    // "-5" yields 0xFFFFFFFB, while an overflowed magnitude stays 0xFFFFFFFF even after a "-".
    const bool negate = text[pos] == u'-' && !magnitude.overflow;
    return {(hasSign ? 1 : 0) + digits, negate ? 0u - magnitude.value : magnitude.value};
}

bool GxIsNoLineStart(char16_t c)
{
    // A linear search of the configured set for each character tested.
    return GxSystemConfig::kNoLineStart.find(c) != std::u16string_view::npos;
}

bool GxIsNoLineEnd(char16_t c)
{
    return GxSystemConfig::kNoLineEnd.find(c) != std::u16string_view::npos;
}
