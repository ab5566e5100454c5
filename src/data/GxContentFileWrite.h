// Writing a content file the player cannot afford to lose (settings, saves,
// permanent data): the whole content is made in memory first, and only a
// complete one replaces the old file, atomically.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

class GxContentWriterBase;

using GxContentWriteFunction = std::function<bool(GxContentWriterBase&)>;

// Runs `write` on a binary or text writer over memory; `out` holds the bytes
// when it returned true and every stdio write succeeded, else it is empty.
bool GxWriteContentBytes(bool binary, const GxContentWriteFunction& write, std::vector<uint8_t>& out);
// The same bytes replace the file at `path` through
// GxPlatformWriteFileAtomically. On false the old file is as it was.
bool GxWriteContentFile(std::u16string_view path, bool binary, const GxContentWriteFunction& write);
