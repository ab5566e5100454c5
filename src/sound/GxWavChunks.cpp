/*
 * Reads the fixed 20-byte RIFF/WAVE/fmt header, then walks chunk headers from just past the fmt
 * chunk until it meets the data chunk or the end set by the RIFF size. Each step seeks to a chunk,
 * reads its 8-byte tag and size, records a fact chunk's frame count on the way, and jumps over the
 * body.
 */
#include "sound/GxWavChunks.h"

#include <algorithm>
#include <cstring>

#include "base/GxByteOrder.h"
#include "data/GxFileHandle.h"

namespace {

std::optional<uint32_t> ReadFactFrames(GxFileHandle& file, uint32_t chunkSize)
{
    uint8_t bytes[4];
    // A fact chunk shorter than 4 bytes or cut off by the file yields no frame count.
    if (chunkSize < 4 || file.Read(bytes, 4) != 4) {
        return std::nullopt;
    }
    return GxReadLE32(bytes);
}

}  // namespace

bool GxReadWavRiffHeader(GxFileHandle& file, GxWavRiffHeader& header)
{
    uint8_t bytes[20];
    if (file.Read(bytes, sizeof(bytes)) != sizeof(bytes) || std::memcmp(bytes, "RIFF", 4) != 0 ||
        std::memcmp(bytes + 8, "WAVE", 4) != 0 || std::memcmp(bytes + 12, "fmt ", 4) != 0) {
        return false;
    }
    header.riffSize = GxReadLE32(bytes + 4);
    header.fmtChunkSize = GxReadLE32(bytes + 16);
    return true;
}

bool GxFindWavDataChunk(GxFileHandle& file, const GxWavRiffHeader& header, GxWavDataChunk& chunk)
{
    // The RIFF size counts from byte 8, so the scan ends at riffSize + 8.
    const uint64_t end = static_cast<uint64_t>(header.riffSize) + 8;
    // The 20 header bytes plus the fmt body put the first chunk header after fmt.
    uint64_t position = 20 + static_cast<uint64_t>(header.fmtChunkSize);
    while (position < end) {
        uint8_t bytes[8];
        if (!file.Seek(static_cast<int64_t>(position), 0) || file.Read(bytes, 8) != 8) {
            return false;
        }
        const uint32_t size = GxReadLE32(bytes + 4);
        if (std::memcmp(bytes, "data", 4) == 0) {
            chunk.dataStart = position + 8;
            // A data chunk longer than the file is clipped: size 1000 starting at 44 in a 544-byte
            // file gives dataSize 500 and missingBytes 500.
            const uint64_t available = file.GetSize() > chunk.dataStart ? file.GetSize() - chunk.dataStart : 0;
            chunk.dataSize = static_cast<uint32_t>(std::min<uint64_t>(size, available));
            chunk.missingBytes = size - chunk.dataSize;
            return true;
        }
        if (std::memcmp(bytes, "fact", 4) == 0) {
            // A later fact chunk replaces an earlier count, and a short one clears it.
            chunk.factFrames = ReadFactFrames(file, size);
        }
        position += static_cast<uint64_t>(size) + 8;
    }
    return false;
}
