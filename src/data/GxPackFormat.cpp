/*
 * Converts between the pack's on-disk bytes and GxPackHeader and GxPackEntry. The header keeps all
 * 48 raw bytes and decodes five fields at fixed offsets. Encoding writes those fields back over
 * the raw copy, so the other bytes survive a round trip. Directory entries are walked by the size
 * each one states; where the header says so they are unscrambled first, then checked and decoded.
 */
#include "data/GxPackFormat.h"

#include <algorithm>

#include "base/GxLog.h"
#include "base/GxString.h"
#include "data/GxPackScramble.h"

GxPackHeader GxDecodePackHeader(const uint8_t (&raw)[kGxPackHeaderSize])
{
    GxPackHeader header;
    std::copy(raw, raw + kGxPackHeaderSize, header.raw);
    header.wideNames = GxReadLE32(raw + 12);
    header.scrambled = GxReadLE32(raw + 20);
    header.entryCount = GxReadLE32(raw + 24);
    header.directorySize = GxReadLE32(raw + 28);
    header.dataBase = GxReadLE64(raw + 40);
    return header;
}

void GxEncodePackHeader(const GxPackHeader& header, uint8_t (&raw)[kGxPackHeaderSize])
{
    std::copy(header.raw, header.raw + kGxPackHeaderSize, raw);
    GxWriteLE32(raw + 12, header.wideNames);
    GxWriteLE32(raw + 20, header.scrambled);
    GxWriteLE32(raw + 24, header.entryCount);
    GxWriteLE32(raw + 28, header.directorySize);
    GxWriteLE64(raw + 40, header.dataBase);
}

void GxUnscramblePackDirectory(std::vector<uint8_t>& directory)
{
    size_t at = 0;
    // Each entry's first four bytes are restored on their own, at stream position 0, to learn its
    // size. The rest is restored from position 4, which matches a writer that scrambled the whole
    // entry starting at 0.
    while (directory.size() - at >= 4) {
        GxPackScramble(directory.data() + at, 4, 0);
        const uint32_t entrySize = GxReadLE32(directory.data() + at);
        // A size that cannot advance the walk, or that runs past the directory, stops here and
        // leaves the later bytes scrambled.
        if (entrySize < 4 || entrySize > directory.size() - at) {
            return;  // the parser reports the broken entry
        }
        GxPackScramble(directory.data() + at + 4, entrySize - 4, 4);
        at += entrySize;
    }
}

namespace {

bool DecodeName(const uint8_t* bytes, size_t length, bool wide, std::u16string& name)
{
    if (wide) {
        // Wide names are little-endian UTF-16 units ending at a zero unit; without one inside
        // `length`, the name counts as unterminated.
        for (size_t i = 0; i + 1 < length; i += 2) {
            const char16_t c = static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
            if (c == 0) {
                return true;
            }
            name.push_back(c);
        }
        return false;
    }
    const auto* end = std::find(bytes, bytes + length, uint8_t{0});
    if (end == bytes + length) {
        return false;
    }
    name = GxAnsiToUtf16(std::string_view(reinterpret_cast<const char*>(bytes), static_cast<size_t>(end - bytes)));
    return true;
}

}  // namespace

std::vector<GxPackEntry> GxParsePackDirectory(const GxPackHeader& header, const std::vector<uint8_t>& directory,
                                              uint64_t fileSize, std::u16string_view packPath)
{
    std::vector<GxPackEntry> entries;
    // The reservation is capped by how many fixed-size entries the directory could hold, so a huge
    // stated count cannot force a huge allocation.
    entries.reserve(std::min<size_t>(header.entryCount, directory.size() / kGxPackEntryFixedSize));
    size_t at = 0;
    for (uint32_t index = 0; index < header.entryCount; ++index) {
        const size_t left = directory.size() - at;
        if (left < kGxPackEntryFixedSize) {
            ErrorLog(u"GxPackFileHeaderCache::Open/エントリ数がディレクトリを超えています (%s: %u / %u)\n", packPath,
                     index, header.entryCount);
            break;
        }
        const uint8_t* p = directory.data() + at;
        const uint32_t entrySize = GxReadLE32(p);
        // The size must exceed the fixed part, so there is room for at least one name byte.
        if (entrySize <= kGxPackEntryFixedSize || entrySize > left) {
            ErrorLog(u"GxPackFileHeaderCache::Open/エントリサイズが不正です (%s: entry %u, size %u)\n", packPath, index,
                     entrySize);
            break;
        }
        // The walk advances before the entry is checked, so an entry skipped with continue still
        // moves it on.
        at += entrySize;
        GxPackEntry entry;
        entry.dataSize = GxReadLE32(p + 4);
        entry.fileTime = GxReadLE64(p + 16);
        entry.dataOffset = GxReadLE64(p + 24);
        if (!DecodeName(p + kGxPackEntryFixedSize, entrySize - kGxPackEntryFixedSize, header.wideNames != 0,
                        entry.name)) {
            ErrorLog(u"GxPackFileHeaderCache::Open/エントリ名が終端されていません (%s: entry %u)\n", packPath, index);
            continue;
        }
        const uint64_t start = header.dataBase + entry.dataOffset;
        // start < dataBase catches a wrapped sum. For example, base 1000 and offset 200 give start
        // 1200; in a 1240-byte file only 40 bytes remain, so an entry of size 50 is skipped.
        if (start < header.dataBase || start > fileSize || entry.dataSize > fileSize - start) {
            ErrorLog(u"GxPackFileHeaderCache::Open/データがファイルの外にあります (%s: %s)\n", packPath, entry.name);
            continue;
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}
