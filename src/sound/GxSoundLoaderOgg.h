// Ogg Vorbis files decoded with libvorbisfile. The decoder reads through the
// file layer's handle, so sounds inside (scrambled) packs stream like loose
// files.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "data/GxFileHandle.h"
#include "sound/GxSoundLoaderBase.h"

class GxSoundLoaderOgg : public GxSoundLoaderBase {
public:
    GxSoundLoaderOgg();
    ~GxSoundLoaderOgg() override;

    bool Open(std::u16string_view path);
    void Close() override;
    bool IsOpen() const override { return m_Decoder != nullptr; }
    bool Read(void* destination, uint32_t count, uint32_t* bytesRead) override;
    bool Seek(uint32_t frame) override;
    uint32_t Tell() const override;
    bool IsEnd() const override { return m_End; }
    GxSoundFormat GetFormat() const override { return m_Format; }
    uint32_t GetLength() const override { return m_Length; }
    uint32_t GetDataSize() const override { return m_Length * m_Format.blockAlign; }
    int GetType() const override { return kGxSoundLoaderOgg; }

private:
    struct Decoder;

    GxFileHandle m_File;
    std::u16string m_Path;
    std::unique_ptr<Decoder> m_Decoder;
    GxSoundFormat m_Format;
    uint32_t m_Length = 0;
    bool m_End = false;
};
