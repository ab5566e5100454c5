/*
 * Converts between script numbers and text so that every input has a defined result. Doubles are
 * range-checked before being cast to integers, integer text saturates instead of overflowing, and
 * float text is cut to its longest numeric prefix before std::from_chars reads it.
 */
#include "script/GxOvinConvert.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "base/GxFormat.h"

namespace {

constexpr double kTwoTo63 = 9223372036854775808.0;
constexpr double kTwoTo31 = 2147483648.0;

bool IsBlank(char16_t c)
{
    // The C locale's white space: space, tab, line feed, vertical tab, form feed and carriage
    // return.
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

int64_t ParseSaturating(std::u16string_view text, int64_t min, int64_t max)
{
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i++] == u'-';
    }
    // Accumulate toward the sign's side so that the minimum is reachable.
    int64_t value = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        const int digit = text[i] - u'0';
        if (negative) {
            // For int32, "-2147483648" reaches -214748364 before its last digit. With digit 8 the
            // bound (min + 8) / 10 is -214748364, so the value becomes -2147483648. With digit 9
            // the bound is -214748363, so the value sticks at min.
            value = value < (min + digit) / 10 ? min : value * 10 - digit;
        } else {
            // Tested before multiplying, so nothing overflows. Once the value is at max it stays
            // there, since max exceeds every bound.
            value = value > (max - digit) / 10 ? max : value * 10 + digit;
        }
    }
    return value;
}

} // namespace

int64_t GxOvinTruncateToInt64(double value)
{
    // The range check comes first because casting an out-of-range double to an integer is
    // undefined in C++. -2^63 itself is in range and casts exactly.
    if (std::isnan(value) || value >= kTwoTo63 || value < -kTwoTo63) {
        return std::numeric_limits<int64_t>::min();
    }
    return static_cast<int64_t>(value);
}

int32_t GxOvinTruncateToInt32(double value)
{
    // Values in (-2^31 - 1, -2^31] still truncate to INT32_MIN correctly.
    if (std::isnan(value) || value >= kTwoTo31 || value <= -kTwoTo31 - 1.0) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(value);
}

int64_t GxOvinParseInt64(std::u16string_view text)
{
    return ParseSaturating(text, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
}

int32_t GxOvinParseInt32(std::u16string_view text)
{
    // The parse already saturates at the int32 bounds, so this cast loses nothing.
    return static_cast<int32_t>(
        ParseSaturating(text, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

double GxOvinParseDouble(std::u16string_view text)
{
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) {
        ++i;
    }
    // Collect the longest prefix of the form [sign]digits[.digits][e[sign]digits].
    std::string number;
    const auto take = [&](auto accept) {
        while (i < text.size() && accept(text[i])) {
            number += static_cast<char>(text[i++]);
        }
    };
    // A "+" is dropped because std::from_chars does not accept one.
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        if (text[i++] == u'-') {
            number += '-';
        }
    }
    const size_t digitsStart = number.size();
    take(IsDigit);
    if (i < text.size() && text[i] == u'.') {
        number += '.';
        ++i;
        take(IsDigit);
    }
    // No digits, or only a point, means no number, so "-", "." and "-." all give 0.0.
    if (number.size() == digitsStart || number.substr(digitsStart) == ".") {
        return 0.0;
    }
    // An exponent is taken only when a digit follows its optional sign, so "2e+" reads as 2.
    if (i + 1 < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        size_t j = i + 1;
        std::string exponent = "e";
        if (text[j] == u'+' || text[j] == u'-') {
            exponent += static_cast<char>(text[j++]);
        }
        if (j < text.size() && IsDigit(text[j])) {
            number += exponent;
            i = j;
            take(IsDigit);
        }
    }
    double value = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    // On overflow std::from_chars leaves value untouched. strtod gives its out-of-range result
    // instead, such as HUGE_VAL for "1e999".
    if (result.ec == std::errc::result_out_of_range) {
        return std::strtod(number.c_str(), nullptr);
    }
    return value;
}

std::u16string GxOvinFormatInt(int64_t value)
{
    // INT64_MIN needs 20 characters, so 24 always fits.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::u16string(buffer, result.ptr);
}

std::u16string GxOvinFormatFloat(double value)
{
    return GxFormatDouble(value, 'f', 6);
}
