// The RIFF/WAVE walk shared by the PCM and the compressed WAV loaders: the
// header, the "fmt " chunk size, and the chunk scan for "data" (and "fact",
// which holds the exact frame count of compressed data).
#pragma once

#include <cstdint>
#include <optional>

class GxFileHandle;

struct GxWavRiffHeader {
    uint32_t riffSize = 0;
    uint32_t fmtChunkSize = 0;
};

struct GxWavDataChunk {
    uint64_t dataStart = 0;
    uint32_t dataSize = 0;
    // Bytes the chunk claims beyond the end of the file (cut from dataSize).
    uint64_t missingBytes = 0;
    std::optional<uint32_t> factFrames;
};

// Reads the 20 bytes "RIFF" size "WAVE" "fmt " size; false when a tag differs.
bool GxReadWavRiffHeader(GxFileHandle& file, GxWavRiffHeader& header);
// Scans the chunks after "fmt " up to the RIFF size. Sizes are taken as they
// stand (no pad byte after odd sizes); positions are 64-bit so a huge size
// cannot wrap the scan back into the file.
bool GxFindWavDataChunk(GxFileHandle& file, const GxWavRiffHeader& header, GxWavDataChunk& chunk);
