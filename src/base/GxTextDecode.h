// Decoding of whole text files written on Windows: a UTF-8 or UTF-16 byte-order
// mark names the encoding, otherwise the text is in the ANSI code page (CP932).
#pragma once

#include <optional>
#include <string>
#include <string_view>

enum class GxTextEncoding { Ansi, Utf8, Utf16LE, Utf16BE };

// The encoding named by a leading byte-order mark (Ansi when there is none)
// and the mark's length in bytes.
GxTextEncoding GxDetectTextEncoding(std::string_view bytes, size_t* markLength = nullptr);
// Decodes after the mark. UTF-16BE is decoded too; callers that refuse it
// check the detected encoding first.
std::u16string GxDecodeText(std::string_view bytes);

// The C runtime's decimal text-to-integer conversion as games relied on it:
// leading white space and a sign accepted, stops at the first non-digit, 0
// without digits; saturates at the int range instead of overflowing.
int GxParseDecimalInt(std::u16string_view text);
