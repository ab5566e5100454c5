// The pieces of message markup that are read the same way everywhere: the
// numbers of "%w(...)" and "%a(...)", where a ruby's base and ruby text end,
// and the line-breaking character sets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

struct GxMarkupNumber {
    size_t length = 0;  // 0: there is no number
    uint32_t value = 0;
};

// An optional sign and decimal digits, or "0x" and hexadecimal digits, at
// `pos`. The value follows the C runtime's automatic base (a leading "0" is
// octal) in 32 bits: a "-" negates modulo 2^32 and a magnitude too large
// for 32 bits gives 0xFFFFFFFF.
GxMarkupNumber GxReadMarkupNumber(std::u16string_view text, size_t pos);

// Characters that may not start a line (closing punctuation) and that may
// not end one (opening brackets).
bool GxIsNoLineStart(char16_t c);
bool GxIsNoLineEnd(char16_t c);
