// A number that is the whole of a word: command lines, input files and
// description files all refuse "12px" or "ten" instead of reading a prefix
// or 0. Decimal, locale-independent.
#pragma once

#include <charconv>
#include <string_view>
#include <system_error>

template <typename Number>
bool GxParseWholeNumber(std::string_view word, Number& value)
{
    const char* end = word.data() + word.size();
    const auto result = std::from_chars(word.data(), end, value);
    return result.ec == std::errc() && result.ptr == end;
}
