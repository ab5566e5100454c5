// The one interface through which playback reads sound data: open a source,
// report its PCM format and length, read little-endian PCM bytes, seek to a
// sample frame and remember a loop position.
#pragma once

#include <cstdint>

#include "sound/GxSoundFormat.h"

enum GxSoundLoaderType { kGxSoundLoaderNone = 0, kGxSoundLoaderMemory = 1, kGxSoundLoaderWav = 2,
                         kGxSoundLoaderAcm = 3, kGxSoundLoaderOgg = 4 };

class GxSoundLoaderBase {
public:
    GxSoundLoaderBase() = default;
    GxSoundLoaderBase(const GxSoundLoaderBase&) = delete;
    GxSoundLoaderBase& operator=(const GxSoundLoaderBase&) = delete;
    virtual ~GxSoundLoaderBase() = default;

    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // False only when not open; fewer bytes (possibly none) arrive at the end.
    virtual bool Read(void* destination, uint32_t count, uint32_t* bytesRead) = 0;
    virtual bool Seek(uint32_t frame) = 0;
    virtual uint32_t Tell() const = 0;
    virtual bool IsEnd() const = 0;
    virtual GxSoundFormat GetFormat() const = 0;
    virtual uint32_t GetLength() const = 0;
    virtual uint32_t GetDataSize() const = 0;
    virtual void SetLoopPosition(uint32_t frame) { m_LoopPosition = frame; }
    // A loop position past the end reads back as 0.
    virtual uint32_t GetLoopPosition() const { return m_LoopPosition > GetLength() ? 0 : m_LoopPosition; }
    virtual uint32_t GetLoopEnd() const { return GetLength(); }
    virtual uint32_t GetLengthMs() const;
    virtual int GetType() const { return kGxSoundLoaderNone; }

private:
    uint32_t m_LoopPosition = 0;
};

// A frame count a compressed file claims (a "fact" chunk, a rate, a stream
// total), cut to what its bytes could possibly hold, so a damaged count
// cannot ask for gigabytes when the sound is loaded into memory: no codec
// decodes more than 64 frames from a byte (8 kbps speech codecs give 8 to
// 24). Also kept below 4 GiB of decoded bytes.
uint32_t GxSoundBoundFrames(uint64_t claimed, uint64_t sourceBytes, uint32_t frameBytes);

// Frames to milliseconds in 64-bit arithmetic; 0 for a rate of 0.
uint32_t GxSoundFramesToMs(uint64_t frames, uint32_t samplesPerSec);
