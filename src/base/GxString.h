// Text conversions at the edges of the engine. Inside, all text is UTF-16.
// The "ANSI" code page is always CP932: games and their files come from
// Japanese Windows systems, whatever the locale of this machine.
#pragma once

#include <string>
#include <string_view>

// Replacement for bytes that cannot be decoded from CP932; the same character
// Windows substitutes for an invalid double-byte sequence.
inline constexpr char16_t kGxAnsiReplacementChar = u'\u30FB';

std::u16string GxUtf8ToUtf16(std::string_view text);
std::string GxUtf16ToUtf8(std::u16string_view text);
std::u16string GxAnsiToUtf16(std::string_view text);
// Characters CP932 cannot hold become "?", as on Windows.
std::string GxUtf16ToAnsi(std::u16string_view text);

// ASCII-only case folding ("A"-"Z" to "a"-"z"), independent of any locale.
std::u16string GxFoldAsciiLower(std::u16string_view text);
char16_t GxFoldAsciiLower(char16_t c);
