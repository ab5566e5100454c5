// Plain PCM WAV files, loose or packed, read straight from the file as they
// play: the loader of streaming channels and one-shot files.
#pragma once

#include <string>
#include <string_view>

#include "data/GxFileHandle.h"
#include "sound/GxSoundLoaderBase.h"

class GxSoundLoaderWav : public GxSoundLoaderBase {
public:
    bool Open(std::u16string_view path);
    void Close() override;
    bool IsOpen() const override { return m_File.IsOpen(); }
    bool Read(void* destination, uint32_t count, uint32_t* bytesRead) override;
    bool Seek(uint32_t frame) override;
    uint32_t Tell() const override;
    bool IsEnd() const override { return IsOpen() && m_Remaining == 0; }
    GxSoundFormat GetFormat() const override { return m_Format; }
    uint32_t GetLength() const override;
    uint32_t GetDataSize() const override { return m_DataSize; }
    int GetType() const override { return kGxSoundLoaderWav; }

private:
    bool Fail(std::u16string_view message, std::u16string_view path);

    GxFileHandle m_File;
    uint64_t m_DataStart = 0;
    uint32_t m_DataSize = 0;
    uint32_t m_Remaining = 0;
    GxSoundFormat m_Format;
};
