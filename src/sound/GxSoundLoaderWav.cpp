/*
 * Reads PCM WAV straight from a GxFileHandle. Open walks the RIFF header, a fixed-size format
 * block and the data chunk, then leaves the file positioned at the first sample. Read, Seek and
 * Tell all keep to that chunk by counting the bytes still left in it.
 */
#include "sound/GxSoundLoaderWav.h"

#include "base/GxLog.h"
#include "sound/GxWavChunks.h"

bool GxSoundLoaderWav::Fail(std::u16string_view message, std::u16string_view path)
{
    // Closing first means no half-opened state is left behind on any failure after the file
    // opened.
    Close();
    ErrorLog(message, path);
    return false;
}

bool GxSoundLoaderWav::Open(std::u16string_view path)
{
    Close();
    if (!m_File.Open(path)) {
        return false;
    }
    GxWavRiffHeader header;
    if (!GxReadWavRiffHeader(m_File, header)) {
        return Fail(u"Error/GxSoundLoaderWav::Open riffヘッダが見つかりません(%s)\n", path);
    }
    uint8_t formatBytes[kGxSoundFormatBytes];
    // The format block is read right where reading the RIFF header left the file.
    if (m_File.Read(formatBytes, sizeof(formatBytes)) != sizeof(formatBytes)) {
        return Fail(u"Error/GxSoundLoaderWav::Open PCMWAVEFORMATヘッダが読み込めませんでした。未対応の形式です(%s)\n", path);
    }
    m_Format = GxSoundFormatFromBytes(formatBytes);
    // A block align or channel count of 0 would divide by zero in every
    // position computation.
    if (m_Format.formatTag != kGxWaveFormatPcm || m_Format.blockAlign == 0 || m_Format.channels == 0) {
        return Fail(u"Error/GxSoundLoaderWav::Open PCMWAVEFORMATヘッダが読み込めませんでした。未対応の形式です(%s)\n", path);
    }
    GxWavDataChunk chunk;
    if (!GxFindWavDataChunk(m_File, header, chunk)) {
        return Fail(u"Error/GxSoundLoaderWav::Open dataチャンクが見つかりません。ファイルが壊れています(%s)\n", path);
    }
    // A data chunk that claims more bytes than the file holds is logged but still opened.
    if (chunk.missingBytes > 0) {
        ErrorLog(u"Error/GxSoundLoaderWav::Open dataチャンクがファイルの終わりを越えています(%s)\n", path);
    }
    m_DataStart = chunk.dataStart;
    m_DataSize = m_Remaining = chunk.dataSize;
    // Positions the file at the first sample byte, which is where Read starts.
    if (!m_File.Seek(static_cast<int64_t>(m_DataStart), 0)) {
        return Fail(u"Error/GxSoundLoaderWav::Open dataチャンクが見つかりません。ファイルが壊れています(%s)\n", path);
    }
    return true;
}

void GxSoundLoaderWav::Close()
{
    m_File.Close();
    m_DataStart = 0;
    m_DataSize = m_Remaining = 0;
    m_Format = GxSoundFormat();
}

bool GxSoundLoaderWav::Read(void* destination, uint32_t count, uint32_t* bytesRead)
{
    *bytesRead = 0;
    if (!IsOpen()) {
        return false;
    }
    // Capped by m_Remaining so bytes after the data chunk are never returned; a short file read
    // lowers m_Remaining only by what actually arrived.
    const uint32_t arrived = m_File.Read(destination, std::min(count, m_Remaining));
    m_Remaining -= arrived;
    *bytesRead = arrived;
    return true;
}

bool GxSoundLoaderWav::Seek(uint32_t frame)
{
    if (!IsOpen()) {
        return false;
    }
    const uint64_t offset = static_cast<uint64_t>(frame) * m_Format.blockAlign;
    if (offset > m_DataSize || !m_File.Seek(static_cast<int64_t>(m_DataStart + offset), 0)) {
        return false;
    }
    m_Remaining = m_DataSize - static_cast<uint32_t>(offset);
    return true;
}

uint32_t GxSoundLoaderWav::Tell() const
{
    // Bytes consumed divided by block align: 40000 data bytes with 30000 left at block align 4
    // gives frame 2500.
    return m_Format.blockAlign == 0 ? 0 : (m_DataSize - m_Remaining) / m_Format.blockAlign;
}

uint32_t GxSoundLoaderWav::GetLength() const
{
    return m_Format.blockAlign == 0 ? 0 : m_DataSize / m_Format.blockAlign;
}
