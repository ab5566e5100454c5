// Writing a content file the player cannot afford to lose (settings, saves,
// permanent data): the whole content is made in memory first, and only a
// complete one replaces the old file, atomically, with its sidecar
// (GxFileSidecar.h). Where asked, the file it replaces is kept as the
// earlier generation "NAME.1".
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
enum class GxKeepPrevious { No, Yes };

// Suffix of the earlier generation of a file.
inline constexpr std::u16string_view kGxPreviousSuffix = u".1";

// The same bytes replace the file at `path` and its sidecar. On false the
// old file is as it was. With GxKeepPrevious::Yes a sound old file that
// differs from the new bytes first becomes "NAME.1"; a damaged one never
// does.
bool GxWriteContentFile(std::u16string_view path, bool binary, const GxContentWriteFunction& write,
                        GxKeepPrevious keep = GxKeepPrevious::No);
