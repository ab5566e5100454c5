// The pack file layout: a 48-byte little-endian header, a directory of
// variable-length entries, then the stored files. Parsing never trusts a
// size or offset before checking it against what the file holds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/GxByteOrder.h"
#include "platform/GxPlatformFile.h"

inline constexpr uint32_t kGxPackHeaderSize = 48;
inline constexpr uint32_t kGxPackEntryFixedSize = 32;

struct GxPackHeader {
    uint8_t raw[kGxPackHeaderSize] = {};
    uint32_t wideNames = 0;
    uint32_t scrambled = 0;
    uint32_t entryCount = 0;
    uint32_t directorySize = 0;
    uint64_t dataBase = 0;
};

struct GxPackEntry {
    uint32_t dataSize = 0;
    GxFileTime fileTime = 0;
    uint64_t dataOffset = 0;
    std::u16string name;
};

GxPackHeader GxDecodePackHeader(const uint8_t (&raw)[kGxPackHeaderSize]);
void GxEncodePackHeader(const GxPackHeader& header, uint8_t (&raw)[kGxPackHeaderSize]);

// Restores a scrambled directory in place, entry by entry.
void GxUnscramblePackDirectory(std::vector<uint8_t>& directory);

// Decodes the (clear) directory. Entries whose name has no terminator or
// whose data lies past `fileSize` are skipped; an entry size that cannot be
// walked ends the directory. Each problem is logged with `packPath`.
std::vector<GxPackEntry> GxParsePackDirectory(const GxPackHeader& header, const std::vector<uint8_t>& directory,
                                              uint64_t fileSize, std::u16string_view packPath);
