/*
 * Open reads the RIFF header, copies the whole "fmt " chunk and finds the data chunk. OpenStream
 * then chooses a plain copy for PCM or the platform decoder for other codecs, works out the length
 * and seeks to the start of the data. Read pulls decoded bytes through Refill and ConvertOnce:
 * ConvertOnce reads up to m_ChunkSize source bytes into m_Source and decodes or copies them into
 * m_Dest, and Read copies from m_DestOffset while counting m_DecodedPosition. Seek either decodes
 * again from the start (parsed streams) or jumps to a block-aligned byte offset, and Rewind resets
 * the decode state. Failures during opening go through Fail, which closes the loader and logs.
 */
#include "sound/GxSoundLoaderAcm.h"

#include <algorithm>
#include <cstring>

#include "base/GxLog.h"
#include "base/GxByteOrder.h"
#include "sound/GxWavChunks.h"

namespace {

constexpr uint32_t kSourceChunkMinimum = 16383;
constexpr uint16_t kWaveFormatExtensible = 0xFFFE;

// The codec parameters of a whole "fmt " chunk: the cbSize extra bytes
// (bounded by the chunk) and, for the extensible form, the plain tag that
// opens its sub-format GUID.
GxPlatformAudioCodecParams CodecParams(const GxSoundFormat& format, const std::vector<uint8_t>& chunk)
{
    GxPlatformAudioCodecParams params{format.formatTag, format.channels, format.samplesPerSec,
                                      format.avgBytesPerSec, format.blockAlign, format.bitsPerSample};
    // cbSize sits at bytes 16 and 17 and the extra bytes follow; the size is cut to the bytes
    // present, so a 20-byte chunk claiming 22 gives 2.
    if (chunk.size() >= 18) {
        params.extra = chunk.data() + 18;
        params.extraSize = std::min<uint32_t>(GxReadLE16(chunk.data() + 16), static_cast<uint32_t>(chunk.size() - 18));
    }
    if (params.formatTag == kWaveFormatExtensible && params.extraSize >= 8) {
        // In the extensible extra bytes, the sub-format GUID starts at offset 6, and its first two
        // bytes hold the plain format tag.
        params.formatTag = GxReadLE16(params.extra + 6);
    }
    return params;
}

}  // namespace

bool GxSoundLoaderAcm::Fail(std::u16string_view message)
{
    // The path is copied because Close clears m_Path, and the log still names the file.
    const std::u16string path = m_Path;
    Close();
    ErrorLog(message, path);
    return false;
}

bool GxSoundLoaderAcm::Open(std::u16string_view path)
{
    Close();
    if (!m_File.Open(path)) {
        return false;
    }
    m_Path = path;
    GxWavRiffHeader header;
    if (!GxReadWavRiffHeader(m_File, header)) {
        return Fail(u"Error/GxSoundLoaderAcm::Open riffヘッダが見つかりません(%s)\n");
    }
    // The chunk must hold at least the 16 format bytes and cannot claim more than the file size
    // less 20 bytes.
    if (header.fmtChunkSize < kGxSoundFormatBytes || header.fmtChunkSize > m_File.GetSize() - 20) {
        return Fail(u"Error/GxSoundLoaderAcm::OpenStream 変換フォーマットが識別できません。未対応の形式です\n");
    }
    m_SourceFormatChunk.resize(header.fmtChunkSize);
    if (m_File.Read(m_SourceFormatChunk.data(), header.fmtChunkSize) != header.fmtChunkSize) {
        return Fail(u"Error/GxSoundLoaderAcm::OpenStream 変換フォーマットが識別できません。未対応の形式です\n");
    }
    m_SourceFormat = GxSoundFormatFromBytes(m_SourceFormatChunk.data());
    GxWavDataChunk chunk;
    if (!GxFindWavDataChunk(m_File, header, chunk)) {
        return Fail(u"Error/GxSoundLoaderAcm::Open dataチャンクが見つかりません。ファイルが壊れているか未対応の形式です(%s)\n");
    }
    if (chunk.missingBytes > 0) {
        // A truncated data chunk is only logged; reads then end early when the file runs out.
        ErrorLog(u"Error/GxSoundLoaderAcm::Open dataチャンクがファイルの終わりを越えています(%s)\n", m_Path);
    }
    m_DataStart = chunk.dataStart;
    m_DataSize = chunk.dataSize;
    return OpenStream(chunk.factFrames);
}

bool GxSoundLoaderAcm::OpenStream(std::optional<uint32_t> factFrames)
{
    const GxSoundFormat& source = m_SourceFormat;
    // Zero counts or rates would divide by zero in the length and seek arithmetic.
    if (source.channels == 0 || source.blockAlign == 0 || source.samplesPerSec == 0) {
        return Fail(u"Error/GxSoundLoaderAcm::OpenStream 変換フォーマットが識別できません。未対応の形式です\n");
    }
    m_Passthrough = source.formatTag == kGxWaveFormatPcm;
    if (m_Passthrough) {
        m_DestFormat = source;
    } else if (m_Decoder.Open(CodecParams(source, m_SourceFormatChunk))) {
        m_DestFormat = GxSoundFormatPcm(m_Decoder.GetChannels(), m_Decoder.GetSampleRate(), 16);
    } else {
        return Fail(u"Error/GxSoundLoaderAcm::OpenStream acmストリームがオープンできません。ファイルが壊れているか未対応の形式です\n");
    }
    // Without an average byte rate (MP3 written by some tools) only the
    // "fact" count gives a length, and only parsed streams can seek.
    if (source.avgBytesPerSec == 0 && (!factFrames || m_Passthrough || !m_Decoder.IsParsed())) {
        return Fail(u"Error/GxSoundLoaderAcm::OpenStream 変換フォーマットが識別できません。未対応の形式です\n");
    }
    // The smallest multiple of the block align above 16383: a block align of 4 gives 16384, and 3
    // gives 16386.
    m_ChunkSize = source.blockAlign * (kSourceChunkMinimum / source.blockAlign + 1);
    m_Source.assign(m_ChunkSize, 0);
    // Decoders pad the last block and encoders round the average rate, so the
    // exact frame count of "fact" wins over the rate arithmetic.
    uint64_t length = factFrames.value_or(0);
    if (!factFrames || m_Passthrough) {
        // Example: 1,000,000 bytes at 22050 Hz with 44100 bytes per second give 500,000 frames.
        // PCM always uses this rate arithmetic, even when a "fact" count exists.
        length = static_cast<uint64_t>(m_DataSize) * source.samplesPerSec / source.avgBytesPerSec;
    }
    m_Length = m_Passthrough ? static_cast<uint32_t>(length)
                             : GxSoundBoundFrames(length, m_DataSize, m_DestFormat.blockAlign);
    if (!m_File.Seek(static_cast<int64_t>(m_DataStart), 0)) {
        return Fail(u"Error/GxSoundLoaderAcm::Open dataチャンクが見つかりません。ファイルが壊れているか未対応の形式です(%s)\n");
    }
    m_StreamOpen = true;
    // Rewind sets the whole data chunk as remaining and the decoded position to 0.
    Rewind(0, 0);
    return true;
}

void GxSoundLoaderAcm::Close()
{
    m_File.Close();
    m_Decoder.Close();
    m_Path.clear();
    m_DataStart = 0;
    m_DataSize = m_Remaining = m_Length = 0;
    m_DecodedPosition = 0;
    m_End = m_StreamOpen = m_SourceDone = m_Passthrough = false;
    m_SourceFormatChunk.clear();
    m_SourceFormat = m_DestFormat = GxSoundFormat();
    m_Source.clear();
    m_SourceFill = 0;
    m_Dest.clear();
    m_DestOffset = 0;
}

void GxSoundLoaderAcm::Rewind(uint32_t sourceOffset, uint64_t decodedPosition)
{
    m_Decoder.Reset();
    m_Remaining = m_DataSize - sourceOffset;
    m_DecodedPosition = decodedPosition;
    m_SourceFill = 0;
    m_Dest.clear();
    m_DestOffset = 0;
    m_SourceDone = false;
    m_End = false;
}

bool GxSoundLoaderAcm::ConvertOnce()
{
    if (m_SourceDone) {
        return false;
    }
    const uint32_t wanted = std::min(m_ChunkSize - m_SourceFill, m_Remaining);
    const uint32_t arrived = m_File.Read(m_Source.data() + m_SourceFill, wanted);
    // A short read means the file ended, so no more source is expected and this pass is the final
    // one.
    m_Remaining = arrived < wanted ? 0 : m_Remaining - arrived;
    m_SourceFill += arrived;
    const bool final = m_Remaining == 0;
    m_Dest.clear();
    m_DestOffset = 0;
    if (m_Passthrough) {
        m_Dest.assign(m_Source.begin(), m_Source.begin() + m_SourceFill);
        m_SourceFill = 0;
        m_SourceDone = final;
        return true;
    }
    // The decoder reports how many source bytes it consumed; the unconsumed tail is moved to the
    // front for the next call. A negative result is logged, ends the source, and keeps whatever
    // was decoded.
    const int64_t consumed = m_Decoder.Decode(m_Source.data(), m_SourceFill, final, m_Dest);
    if (consumed < 0) {
        ErrorLog(u"Error/GxSoundLoaderAcm::Read acmストリームの変換に失敗しました(%s)\n", m_Path);
        m_SourceDone = true;
        return !m_Dest.empty();
    }
    std::memmove(m_Source.data(), m_Source.data() + consumed, m_SourceFill - consumed);
    m_SourceFill -= static_cast<uint32_t>(consumed);
    m_SourceDone = final;
    return true;
}

bool GxSoundLoaderAcm::Refill()
{
    while (PendingBytes() == 0) {
        if (!ConvertOnce()) {
            return false;
        }
    }
    return true;
}

bool GxSoundLoaderAcm::Read(void* destination, uint32_t count, uint32_t* bytesRead)
{
    *bytesRead = 0;
    if (!IsOpen()) {
        return false;
    }
    // Reads never go past GetDataSize, so decoder padding beyond the stated length is never
    // returned.
    const uint64_t left = GetDataSize() > m_DecodedPosition ? GetDataSize() - m_DecodedPosition : 0;
    uint32_t wanted = static_cast<uint32_t>(std::min<uint64_t>(count, left));
    auto* out = static_cast<uint8_t*>(destination);
    while (wanted > 0 && Refill()) {
        const uint32_t n = std::min(wanted, PendingBytes());
        std::memcpy(out + *bytesRead, m_Dest.data() + m_DestOffset, n);
        m_DestOffset += n;
        *bytesRead += n;
        wanted -= n;
        m_DecodedPosition += n;
    }
    // The end is flagged on a short read or on reaching the stated size.
    if (*bytesRead < count || m_DecodedPosition >= GetDataSize()) {
        m_End = true;
    }
    return true;
}

bool GxSoundLoaderAcm::Seek(uint32_t frame)
{
    if (!IsOpen() || frame > m_Length) {
        return false;
    }
    const uint64_t decodedPosition = static_cast<uint64_t>(frame) * m_DestFormat.blockAlign;
    if (m_Decoder.IsParsed()) {
        // A byte offset into parsed frames (MP3) has no exact time, so the
        // sound is decoded again from its start: loop points stay where a
        // straight play-through puts them.
        if (!m_File.Seek(static_cast<int64_t>(m_DataStart), 0)) {
            ErrorLog(u"Error/GxSoundLoaderAcm::Seek acmストリームのシークに失敗しました Offset=%d\n", m_DataStart);
            return false;
        }
        Rewind(0, 0);
        std::vector<uint8_t> skipped(65536);
        uint32_t got = 0;
        // Discards decoded bytes in pieces of at most 64 KiB until the target is reached or a read
        // yields nothing.
        while (m_DecodedPosition < decodedPosition &&
               Read(skipped.data(), static_cast<uint32_t>(std::min<uint64_t>(skipped.size(), decodedPosition - m_DecodedPosition)), &got) && got > 0) {
        }
        m_End = m_DecodedPosition >= GetDataSize();
        return true;
    }
    const GxSoundFormat& source = m_SourceFormat;
    // Example: frame 44100 at 44100 Hz with 22050 bytes per second gives 22050, and a block align
    // of 2048 rounds it down to 20480.
    uint64_t offset = static_cast<uint64_t>(frame) * source.avgBytesPerSec / source.samplesPerSec;
    offset -= offset % source.blockAlign;
    const uint64_t fileOffset = m_DataStart + offset;
    if (offset > m_DataSize || !m_File.Seek(static_cast<int64_t>(fileOffset), 0)) {
        ErrorLog(u"Error/GxSoundLoaderAcm::Seek acmストリームのシークに失敗しました Offset=%d\n", fileOffset);
        return false;
    }
    Rewind(static_cast<uint32_t>(offset), decodedPosition);
    return true;
}

uint32_t GxSoundLoaderAcm::Tell() const
{
    // Decoded bytes are divided by the PCM frame size; the result is 0 while no format is set.
    return m_DestFormat.blockAlign == 0 ? 0 : static_cast<uint32_t>(m_DecodedPosition / m_DestFormat.blockAlign);
}
