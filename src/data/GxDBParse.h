// Field rules of the text databases: splitting a line into a fixed number
// of TAB-separated fields, unquoting, and the number parsers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Exactly `count` fields: missing ones are empty, the last one ends at the
// next TAB and anything after it is ignored. Quoted fields are unquoted.
std::vector<std::u16string> GxDBSplitFields(std::u16string_view line, size_t count);
// A field beginning with a double quote or an apostrophe: the text up to
// the next quote of the same kind not preceded by a backslash (backslashes
// stay). Other fields are returned as they are.
std::u16string GxDBUnquote(std::u16string_view field);
// Blanks, a sign (also full-width), then "0x" hexadecimal (8 digits), "0b"
// binary (32), "0" octal (11) or decimal (10); the low 32 bits times the sign.
int32_t GxDBParseInt(std::u16string_view text);
// Decimal floating point after leading white space; 0 without a number.
float GxDBParseFloat(std::u16string_view text);
