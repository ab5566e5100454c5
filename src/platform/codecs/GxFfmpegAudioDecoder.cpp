// FFmpeg's decoders and libswresample behind the platform's compressed-sound
// decoder, inside the codec module.
#include "platform/codecs/GxFfmpegAudioDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <cstring>

namespace {

// Target size of a raw PCM packet; Open rounds it down to whole blocks, so with a 6-byte block
// each packet carries 4092 bytes.
constexpr size_t kPcmPacketBytes = 4096;

// Maps a RIFF/WAVE format tag to an FFmpeg decoder id through libavformat's RIFF audio tag table.
// The table gives one id per tag whatever the sample size, so the integer PCM tag comes back as
// 16-bit signed and the float tag as 32-bit float; the bit depth then picks the matching 8-bit
// unsigned, 24- or 32-bit signed, or 64-bit float decoder. A tag the table lacks gives
// AV_CODEC_ID_NONE, for which no decoder is found and Open fails.
AVCodecID CodecForTag(uint16_t tag, uint16_t bits)
{
    const AVCodecTag* const tables[] = {avformat_get_riff_audio_tags(), nullptr};
    const AVCodecID id = av_codec_get_id(tables, tag);
    if (id == AV_CODEC_ID_PCM_S16LE && bits == 8) {
        return AV_CODEC_ID_PCM_U8;
    }
    if (id == AV_CODEC_ID_PCM_S16LE && bits == 24) {
        return AV_CODEC_ID_PCM_S24LE;
    }
    if (id == AV_CODEC_ID_PCM_S16LE && bits == 32) {
        return AV_CODEC_ID_PCM_S32LE;
    }
    if (id == AV_CODEC_ID_PCM_F32LE && bits == 64) {
        return AV_CODEC_ID_PCM_F64LE;
    }
    return id;
}

// True for the ids from FFmpeg's first audio id up to the first ADPCM one, the span of its plain
// PCM decoders; only these have their blocks grouped into larger packets.
bool IsRawPcmCodec(AVCodecID id)
{
    return id >= AV_CODEC_ID_FIRST_AUDIO && id < AV_CODEC_ID_ADPCM_IMA_QT;
}

}  // namespace

// Everything one open stream owns. The packet and frame are allocated with the State and reused by
// every call; the destructor frees each FFmpeg object, and those free calls accept null, so a
// State left half-built by a failed Open is torn down the same way.
struct GxFfmpegAudioDecoder::State {
    ~State()
    {
        av_parser_close(parser);
        avcodec_free_context(&context);
        swr_free(&converter);
        av_packet_free(&packet);
        av_frame_free(&frame);
    }

    bool ReceiveFrames(std::vector<uint8_t>& pcm);
    bool ConvertFrame(std::vector<uint8_t>& pcm);
    bool SendPacket(const uint8_t* data, size_t size, std::vector<uint8_t>& pcm);
    bool Drain(std::vector<uint8_t>& pcm);

    const AVCodec* codec = nullptr;
    AVCodecContext* context = nullptr;
    AVCodecParserContext* parser = nullptr;
    SwrContext* converter = nullptr;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    // Interleaved output layout: FFmpeg's default layout for the stream's channel count, set once
    // in Open.
    AVChannelLayout outLayout{};
    // Input sample format, rate and channel count the converter was built for; -1 until one is
    // built.
    int converterFormat = -1;
    int converterRate = 0;
    int converterChannels = 0;
    uint16_t channels = 0;
    uint32_t rate = 0;
    // Bytes handed to the decoder at a time when no parser splits the input.
    size_t packetBytes = 0;
    // Set once the decoder has been flushed at the end; Decode then does nothing until Reset.
    bool drained = false;
};

// Converts the decoded frame into interleaved signed 16-bit samples at the stream's rate and
// appends them to pcm. The converter is rebuilt whenever the frame's sample format, rate or
// channel count differs from the ones it was built for. Space for the converter's upper bound is
// reserved, then trimmed to what it produced: stereo output is 4 bytes a frame, so 1000 frames
// produced leave 4000 new bytes.
bool GxFfmpegAudioDecoder::State::ConvertFrame(std::vector<uint8_t>& pcm)
{
    const int inChannels = frame->ch_layout.nb_channels;
    if (!converter || converterFormat != frame->format || converterRate != frame->sample_rate ||
        converterChannels != inChannels) {
        swr_free(&converter);
        if (swr_alloc_set_opts2(&converter, &outLayout, AV_SAMPLE_FMT_S16, static_cast<int>(rate), &frame->ch_layout,
                                static_cast<AVSampleFormat>(frame->format), frame->sample_rate, 0, nullptr) < 0 ||
            swr_init(converter) < 0) {
            return false;
        }
        converterFormat = frame->format;
        converterRate = frame->sample_rate;
        converterChannels = inChannels;
    }
    // Upper bound on output frames for this input, counting samples the converter still holds.
    const int capacity = swr_get_out_samples(converter, frame->nb_samples);
    if (capacity < 0) {
        return false;
    }
    const size_t frameBytes = static_cast<size_t>(channels) * 2;
    const size_t start = pcm.size();
    pcm.resize(start + static_cast<size_t>(capacity) * frameBytes);
    uint8_t* out = pcm.data() + start;
    const int produced = swr_convert(converter, &out, capacity, const_cast<const uint8_t**>(frame->extended_data),
                                     frame->nb_samples);
    // A negative result adds nothing and fails the call.
    pcm.resize(start + static_cast<size_t>(std::max(produced, 0)) * frameBytes);
    return produced >= 0;
}

// Takes every frame the decoder has ready and converts it. EAGAIN means it wants more input and
// EOF means it has been drained; both end the loop as success.
bool GxFfmpegAudioDecoder::State::ReceiveFrames(std::vector<uint8_t>& pcm)
{
    for (;;) {
        const int result = avcodec_receive_frame(context, frame);
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) {
            return true;
        }
        if (result < 0) {
            return false;
        }
        // A frame without a rate or channels is dropped instead of converted; the frame is
        // released either way before the loop goes on or fails.
        const bool converted = frame->sample_rate <= 0 || frame->ch_layout.nb_channels <= 0 || ConvertFrame(pcm);
        av_frame_unref(frame);
        if (!converted) {
            return false;
        }
    }
}

// Copies the bytes into a fresh packet, which av_new_packet pads as FFmpeg requires, sends it, and
// collects whatever frames it completed.
bool GxFfmpegAudioDecoder::State::SendPacket(const uint8_t* data, size_t size, std::vector<uint8_t>& pcm)
{
    if (av_new_packet(packet, static_cast<int>(size)) < 0) {
        return false;
    }
    std::memcpy(packet->data, data, size);
    const int result = avcodec_send_packet(context, packet);
    av_packet_unref(packet);
    return result >= 0 && ReceiveFrames(pcm);
}

// Flushes the decoder once with a null packet and gathers its last frames; repeat calls succeed
// without doing anything.
bool GxFfmpegAudioDecoder::State::Drain(std::vector<uint8_t>& pcm)
{
    if (drained) {
        return true;
    }
    drained = true;
    return avcodec_send_packet(context, nullptr) >= 0 && ReceiveFrames(pcm);
}

GxFfmpegAudioDecoder::GxFfmpegAudioDecoder() = default;
GxFfmpegAudioDecoder::~GxFfmpegAudioDecoder() = default;

// Builds a whole new State and installs it only once every step has succeeded; Close runs first,
// so a failed Open leaves the decoder closed and the half-built State frees itself. Zero channels
// or rate, or a rate beyond int range, is refused.
bool GxFfmpegAudioDecoder::Open(const GxPlatformAudioCodecParams& params)
{
    Close();
    const uint16_t channels = params.channels;
    const uint32_t rate = params.samplesPerSec;
    const uint16_t blockAlign = params.blockAlign;
    const uint16_t bits = params.bitsPerSample;
    const uint32_t extraSize = params.extraSize;
    if (channels == 0 || rate == 0 || rate > INT32_MAX) {
        return false;
    }
    auto state = std::make_unique<State>();
    state->codec = avcodec_find_decoder(CodecForTag(params.formatTag, bits));
    if (!state->codec || !state->packet || !state->frame) {
        return false;
    }
    state->context = avcodec_alloc_context3(state->codec);
    if (!state->context) {
        return false;
    }
    AVCodecContext* context = state->context;
    // Both layouts are FFmpeg's default for the same channel count, so the output keeps the
    // input's channel count.
    av_channel_layout_default(&context->ch_layout, channels);
    av_channel_layout_default(&state->outLayout, channels);
    context->sample_rate = static_cast<int>(rate);
    context->block_align = blockAlign;
    context->bit_rate = static_cast<int64_t>(params.avgBytesPerSec) * 8;
    context->bits_per_coded_sample = bits;
    if (extraSize > 0) {
        // FFmpeg may read past the end of extradata, so the buffer is zero-filled and padded.
        context->extradata = static_cast<uint8_t*>(av_mallocz(extraSize + AV_INPUT_BUFFER_PADDING_SIZE));
        if (!context->extradata) {
            return false;
        }
        std::memcpy(context->extradata, params.extra, extraSize);
        context->extradata_size = extraSize;
    }
    if (avcodec_open2(context, state->codec, nullptr) < 0) {
        return false;
    }
    // A format with a parser has its frame edges found by it; otherwise the data is cut into
    // blockAlign-sized blocks, so one of the two must exist.
    state->parser = av_parser_init(state->codec->id);
    if (!state->parser && blockAlign == 0) {
        return false;
    }
    state->packetBytes = blockAlign;
    // Raw PCM blocks are grouped up to about kPcmPacketBytes: a 4-byte stereo block gives
    // 4096-byte packets, while a block larger than 4096 stays a single block.
    if (blockAlign > 0 && IsRawPcmCodec(state->codec->id)) {
        state->packetBytes = std::max<size_t>(blockAlign, kPcmPacketBytes / blockAlign * blockAlign);
    }
    state->channels = channels;
    state->rate = rate;
    m_State = std::move(state);
    return true;
}

void GxFfmpegAudioDecoder::Close()
{
    m_State.reset();
}

bool GxFfmpegAudioDecoder::IsOpen() const
{
    return m_State != nullptr;
}

uint16_t GxFfmpegAudioDecoder::GetChannels() const
{
    return m_State ? m_State->channels : 0;
}

uint32_t GxFfmpegAudioDecoder::GetSampleRate() const
{
    return m_State ? m_State->rate : 0;
}

// Whether input goes through a parser; when not, Decode leaves a trailing partial block unconsumed
// for the caller to offer again.
bool GxFfmpegAudioDecoder::IsParsed() const
{
    return m_State && m_State->parser;
}

// Feeds source bytes, appends decoded PCM and returns how many bytes were consumed, or -1 on a
// decoding failure; a closed or drained decoder returns 0. With a parser, final also makes it call
// the parser with no input until it stops yielding frames, which flushes its buffered tail. After
// a final call the decoder is drained and later calls return 0 until Reset.
int64_t GxFfmpegAudioDecoder::Decode(const uint8_t* source, size_t size, bool final, std::vector<uint8_t>& pcm)
{
    if (!m_State || m_State->drained) {
        return 0;
    }
    State& s = *m_State;
    size_t consumed = 0;
    if (s.parser) {
        while (consumed < size || final) {
            uint8_t* data = nullptr;
            int dataSize = 0;
            // The parser takes an int length, so input is offered at most INT32_MAX bytes at a
            // time.
            const int remaining = static_cast<int>(std::min<size_t>(size - consumed, INT32_MAX));
            const int used = av_parser_parse2(s.parser, s.context, &data, &dataSize, source + consumed, remaining,
                                              AV_NOPTS_VALUE, AV_NOPTS_VALUE, 0);
            if (used < 0) {
                return -1;
            }
            consumed += static_cast<size_t>(used);
            // Nothing after a damaged frame is trusted: the caller ends the sound there.
            if (dataSize > 0 && !s.SendPacket(data, static_cast<size_t>(dataSize), pcm)) {
                return -1;
            }
            // Stops when the parser produced nothing and either had no input left or took none of
            // it; with final set and the input used up, this is how the flush loop ends.
            if (dataSize == 0 && (remaining == 0 || used == 0)) {
                break;
            }
        }
    } else {
        // Only whole packets are sent; a shorter tail is left unconsumed unless this is the final
        // call.
        while (size - consumed >= s.packetBytes) {
            if (!s.SendPacket(source + consumed, s.packetBytes, pcm)) {
                return -1;
            }
            consumed += s.packetBytes;
        }
        // The last partial block of a file may be refused; that is its end, not damage.
        if (final && consumed < size) {
            s.SendPacket(source + consumed, size - consumed, pcm);
            consumed = size;
        }
    }
    if (final && !s.Drain(pcm)) {
        return -1;
    }
    return static_cast<int64_t>(consumed);
}

// Returns an open decoder to its state after Open: the codec drops buffered data, the parser is
// replaced since it holds partial frames, and draining is allowed again.
void GxFfmpegAudioDecoder::Reset()
{
    if (!m_State) {
        return;
    }
    avcodec_flush_buffers(m_State->context);
    if (m_State->parser) {
        av_parser_close(m_State->parser);
        m_State->parser = av_parser_init(m_State->codec->id);
    }
    m_State->drained = false;
}
