// Reads a sound already decoded into memory (a GxWavData the cache owns).
#pragma once

#include "sound/GxSoundLoaderBase.h"

class GxWavData;

class GxSoundLoaderMemory : public GxSoundLoaderBase {
public:
    bool Open(GxWavData* wav);
    void Close() override;
    bool IsOpen() const override { return m_Wav != nullptr; }
    bool Read(void* destination, uint32_t count, uint32_t* bytesRead) override;
    bool Seek(uint32_t frame) override;
    uint32_t Tell() const override;
    bool IsEnd() const override { return m_Remaining == 0; }
    GxSoundFormat GetFormat() const override { return m_Format; }
    uint32_t GetLength() const override;
    uint32_t GetDataSize() const override { return m_Total; }
    int GetType() const override { return kGxSoundLoaderMemory; }

private:
    // Byte offset of the next read from the start of the data; every method that changes it keeps
    // m_Remaining equal to m_Total minus it.
    uint32_t m_Offset = 0;
    uint32_t m_Total = 0;
    uint32_t m_Remaining = 0;
    // Not owned; it must stay alive while the loader is open, since Read copies straight from its
    // data.
    GxWavData* m_Wav = nullptr;
    GxSoundFormat m_Format;
};
