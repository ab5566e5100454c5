/*
 * Decodes Ogg Vorbis to 16-bit PCM with libvorbisfile, which reads the GxFileHandle through four
 * callbacks. Open hands the handle to ov_open_callbacks, rejects unseekable streams and records
 * format and length. Read loops ov_read until the request is filled or the stream ends. A non-null
 * Decoder means the loader is open.
 */
#include "sound/GxSoundLoaderOgg.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>

#include "base/GxLog.h"

namespace {

size_t CallbackRead(void* destination, size_t size, size_t count, void* source)
{
    auto* file = static_cast<GxFileHandle*>(source);
    // The handle reads at most a uint32_t count, so larger requests are capped.
    const size_t bytes = std::min<size_t>(size * count, UINT32_MAX);
    return file->Read(destination, static_cast<uint32_t>(bytes));
}

int CallbackSeek(void* source, ogg_int64_t offset, int origin)
{
    // Origins outside 0 to 2 are refused before they reach the handle.
    if (origin < 0 || origin > 2) {
        return -1;
    }
    if (!static_cast<GxFileHandle*>(source)->Seek(offset, origin)) {
        ErrorLog(u"Error/GxSoundLoaderOgg::CallbackSeek Failed\n");
        return -1;
    }
    return 0;
}

int CallbackClose(void* source)
{
    auto* file = static_cast<GxFileHandle*>(source);
    if (!file->IsOpen()) {
        return -1;
    }
    file->Close();
    return 0;
}

long CallbackTell(void* source)
{
    return static_cast<long>(static_cast<GxFileHandle*>(source)->GetPosition());
}

constexpr ov_callbacks kCallbacks = {CallbackRead, CallbackSeek, CallbackClose, CallbackTell};

}  // namespace

struct GxSoundLoaderOgg::Decoder {
    OggVorbis_File file{};
};

GxSoundLoaderOgg::GxSoundLoaderOgg() = default;

GxSoundLoaderOgg::~GxSoundLoaderOgg()
{
    Close();
}

bool GxSoundLoaderOgg::Open(std::u16string_view path)
{
    Close();
    if (!m_File.Open(path)) {
        ErrorLog(u"Error/GxSoundLoaderOgg::Open ファイルのオープンに失敗しました(%s)\n", path);
        return false;
    }
    auto decoder = std::make_unique<Decoder>();
    if (ov_open_callbacks(&m_File, &decoder->file, nullptr, 0, kCallbacks) != 0) {
        m_File.Close();
        ErrorLog(u"Error/GxSoundLoaderOgg::OpenStream ファイルのオープンに失敗しました\n");
        return false;
    }
    // ov_pcm_total and ov_pcm_seek need a seekable stream. From here on the handle belongs to the
    // decoder, so ov_clear releases it by calling CallbackClose.
    if (!ov_seekable(&decoder->file)) {
        ov_clear(&decoder->file);
        ErrorLog(u"Error/GxSoundLoaderOgg::OpenStream シーク可能なファイルではありません\n");
        return false;
    }
    const vorbis_info* info = ov_info(&decoder->file, -1);
    const ogg_int64_t total = ov_pcm_total(&decoder->file, -1);
    m_Format = GxSoundFormatPcm(static_cast<uint16_t>(info->channels), static_cast<uint32_t>(info->rate), 16);
    m_Length = GxSoundBoundFrames(static_cast<uint64_t>(std::max<ogg_int64_t>(total, 0)), m_File.GetSize(),
                                  m_Format.blockAlign);
    m_Path = path;
    m_Decoder = std::move(decoder);
    m_End = false;
    return true;
}

void GxSoundLoaderOgg::Close()
{
    if (m_Decoder) {
        ov_clear(&m_Decoder->file);  // closes the handle through the callback
        m_Decoder.reset();
    }
    m_File.Close();
    m_Path.clear();
    m_Format = GxSoundFormat();
    m_Length = 0;
    m_End = false;
}

bool GxSoundLoaderOgg::Read(void* destination, uint32_t count, uint32_t* bytesRead)
{
    *bytesRead = 0;
    if (!IsOpen()) {
        return false;
    }
    auto* out = static_cast<char*>(destination);
    while (*bytesRead < count) {
        int section = 0;
        // Each call asks for at most 1 MiB so the length fits ov_read's int parameter.
        const int chunk = static_cast<int>(std::min<uint32_t>(count - *bytesRead, 1 << 20));
        // The arguments 0, 2 and 1 ask for little-endian, 16-bit, signed samples, matching the
        // 16-bit PCM format set in Open. ov_read may return fewer bytes than asked, hence the
        // loop.
        const long got = ov_read(&m_Decoder->file, out + *bytesRead, chunk, 0, 2, 1, &section);
        if (got < 0) {
            ErrorLog(u"Error/GxSoundLoaderOgg::Read デコードに失敗しました(%s)\n", m_Path);
        }
        // Zero means end of stream and a negative value an error. Both end the loop and mark the
        // end, while Read still returns true with the bytes decoded so far.
        if (got <= 0) {
            m_End = true;
            break;
        }
        *bytesRead += static_cast<uint32_t>(got);
    }
    return true;
}

bool GxSoundLoaderOgg::Seek(uint32_t frame)
{
    if (!IsOpen() || ov_pcm_seek(&m_Decoder->file, frame) != 0) {
        return false;
    }
    // A successful seek makes the stream readable again after it had reached its end.
    m_End = false;
    return true;
}

uint32_t GxSoundLoaderOgg::Tell() const
{
    if (!IsOpen()) {
        return 0;
    }
    const ogg_int64_t position = ov_pcm_tell(&m_Decoder->file);
    return position < 0 ? 0 : static_cast<uint32_t>(position);
}
