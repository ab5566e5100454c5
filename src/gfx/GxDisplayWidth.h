// How many half-width cells a character takes in text layout: 1 or 2. Text
// positions computed from it are stored in saves, so the answers are fixed:
// codes below 128 and the characters Unicode 14 classes as East Asian Width
// Narrow or Halfwidth (half-width katakana included) are 1; everything else,
// ambiguous-width characters and lone surrogates included, is 2, as on a
// Japanese Windows system.
#pragma once

#include <string_view>

int DisplayWidth(char16_t code);
int TextDisplayWidth(std::u16string_view text);
