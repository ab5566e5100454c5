// WAV files of any codec the platform decoder knows (and PCM), decoded to
// 16-bit PCM as they are read. Used to load whole sounds into memory. The
// length follows the format's average byte rate (or the exact "fact" count,
// which trims a block codec's padding), and seeks land on source blocks.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/GxFileHandle.h"
#include "platform/GxPlatformAudioDecoder.h"
#include "sound/GxSoundLoaderBase.h"

class GxSoundLoaderAcm : public GxSoundLoaderBase {
public:
    bool Open(std::u16string_view path);
    void Close() override;
    bool IsOpen() const override { return m_StreamOpen; }
    bool Read(void* destination, uint32_t count, uint32_t* bytesRead) override;
    bool Seek(uint32_t frame) override;
    uint32_t Tell() const override;
    bool IsEnd() const override { return m_End; }
    GxSoundFormat GetFormat() const override { return m_DestFormat; }
    uint32_t GetLength() const override { return m_Length; }
    uint32_t GetDataSize() const override { return m_Length * m_DestFormat.blockAlign; }
    int GetType() const override { return kGxSoundLoaderAcm; }
    // The file's own format, as its "fmt " chunk states it.
    const GxSoundFormat& GetSourceFormat() const { return m_SourceFormat; }

private:
    bool Fail(std::u16string_view message);
    bool OpenStream(std::optional<uint32_t> factFrames);
    void Rewind(uint32_t sourceOffset, uint64_t decodedPosition);
    // Converts until decoded bytes are pending; false at the end of the data.
    bool Refill();
    bool ConvertOnce();
    uint32_t PendingBytes() const { return static_cast<uint32_t>(m_Dest.size() - m_DestOffset); }

    GxFileHandle m_File;
    std::u16string m_Path;
    uint64_t m_DataStart = 0;
    uint32_t m_DataSize = 0;
    uint32_t m_Remaining = 0;
    uint32_t m_Length = 0;
    uint64_t m_DecodedPosition = 0;
    bool m_End = false;
    bool m_StreamOpen = false;
    bool m_SourceDone = false;
    bool m_Passthrough = false;
    GxPlatformAudioDecoder m_Decoder;
    std::vector<uint8_t> m_SourceFormatChunk;
    GxSoundFormat m_SourceFormat;
    GxSoundFormat m_DestFormat;
    uint32_t m_ChunkSize = 0;
    std::vector<uint8_t> m_Source;
    uint32_t m_SourceFill = 0;
    std::vector<uint8_t> m_Dest;
    size_t m_DestOffset = 0;
};
