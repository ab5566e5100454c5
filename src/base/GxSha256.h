// SHA-256, for the checksums kept beside the player's files: strong enough
// that a damaged file cannot pass for the one that was written.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

using GxSha256Digest = std::array<uint8_t, 32>;

GxSha256Digest GxSha256(const void* data, size_t size);
// The digest as 64 lower-case hexadecimal digits.
std::string GxSha256Hex(const GxSha256Digest& digest);
