// Number and text conversions of script values, giving the answers the
// original platform's C runtime and processor gave.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Truncation toward zero; NaN and values outside the range give the
// "integer indefinite" INT64_MIN / INT32_MIN, as the processor does.
int64_t GxOvinTruncateToInt64(double value);
int32_t GxOvinTruncateToInt32(double value);
// Leading white space, one sign, decimal digits up to the first other
// character; no digits give 0; values beyond the range saturate.
int64_t GxOvinParseInt64(std::u16string_view text);
int32_t GxOvinParseInt32(std::u16string_view text);
// Leading white space, sign, digits, decimal point, exponent; stops at the
// first character that does not fit; no number gives 0.0.
double GxOvinParseDouble(std::u16string_view text);
std::u16string GxOvinFormatInt(int64_t value);
// "%f": fixed notation with six decimals.
std::u16string GxOvinFormatFloat(double value);
