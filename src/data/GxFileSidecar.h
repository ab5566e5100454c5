// The sidecar beside each player's file we write ("NAME.sum"): the length
// and SHA-256 of the bytes, so a file damaged on disk is refused before it
// is read into the game. Windows-made and older files have none and are
// read as they are.
//
// A file and its sidecar cannot be replaced in one step, so a write lists
// the old bytes' sum beside the new one until the new file is in place: a
// crash between the two renames leaves a pair that still agrees.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr std::u16string_view kGxSidecarSuffix = u".sum";

enum class GxSidecarVerdict { NoSidecar, Matches, Differs };

// `bytes` against the sidecar of `path`; a sidecar that cannot be read or
// names no such length and sum counts as differing.
GxSidecarVerdict GxCheckSidecar(std::u16string_view path, const uint8_t* bytes, size_t size);

// Replaces `path` with `bytes` and its sidecar with their sum, each
// atomically, in the order above. `previousSum` is the sidecar line of the
// bytes being replaced (empty when there are none worth keeping).
bool GxWriteFileWithSidecar(std::u16string_view path, const uint8_t* bytes, size_t size,
                            const std::string& previousSum);
// The sidecar line of `bytes`: length and SHA-256.
std::string GxSidecarLine(const uint8_t* bytes, size_t size);
