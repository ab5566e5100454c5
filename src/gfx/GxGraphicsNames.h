// Texts of the device for messages and the device log. They depend on
// nothing of the device itself, so the log and the resources can name codes
// and formats without reaching into it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The explanation of a result code; unknown codes are named by number.
std::u16string GxResultCodeText(uint32_t code);
// A pixel format's name; "ERROR" for an unknown format.
std::u16string GxFormatName(uint32_t format);
// A screen mode's name; empty outside the known modes.
std::u16string_view GxScreenModeName(int mode);
