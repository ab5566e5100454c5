// FFmpeg's demuxer, decoders, libswscale and libswresample behind the
// platform's movie decoder, inside the codec module.
#include "platform/codecs/GxFfmpegMovieDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <deque>

#include "platform/codecs/GxFfmpegMovieIo.h"

namespace {

// Frame length used until the stream's average frame rate gives one.
constexpr double kDefaultFrameDuration = GxPlatformMovieDecoder::kDefaultFrameDuration;
// Streams without an index (MPEG program streams) seek to a packet near the
// time rather than to a key frame before it; starting this much earlier lets
// the decoder reach a key frame before the target.
constexpr double kSeekLeadSeconds = 1.0;

// Finds and opens a decoder for the stream with its parameters, returning null if no decoder
// exists or any step fails; the caller owns the returned context.
AVCodecContext* OpenCodec(const AVStream* stream)
{
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    AVCodecContext* context = codec ? avcodec_alloc_context3(codec) : nullptr;
    if (!context || avcodec_parameters_to_context(context, stream->codecpar) < 0) {
        avcodec_free_context(&context);
        return nullptr;
    }
    // Tells the decoder the time base of the packet stamps it will receive.
    context->pkt_timebase = stream->time_base;
    if (avcodec_open2(context, codec, nullptr) < 0) {
        avcodec_free_context(&context);
    }
    return context;
}

}  // namespace

// Everything one open movie owns. The destructor frees queued packets and each FFmpeg object,
// closing the demuxer before the io member, which is destroyed after the destructor body.
struct GxFfmpegMovieDecoder::State {
    ~State()
    {
        DropHeldVideo();
        sws_freeContext(scaler);
        swr_free(&resampler);
        avcodec_free_context(&video);
        avcodec_free_context(&audio);
        avformat_close_input(&format);
        av_packet_free(&packet);
        av_frame_free(&frame);
    }

    GxPlatformMovieOpen OpenStreams(bool withAudio, int& errorCode);
    double TimeOf(const AVStream* stream, int64_t timestamp) const;
    bool ConvertPicture(GxPlatformVideoFrame& out);
    void ReceiveAudio(GxPlatformAudioChunk& out);
    void AppendResampled(const uint8_t** input, int inFrames, GxPlatformAudioChunk& out);
    void DrainAudio(GxPlatformAudioChunk& out);
    void DropHeldVideo();

    std::unique_ptr<GxFfmpegMovieIo> io;
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    int videoIndex = -1;
    int audioIndex = -1;
    SwsContext* scaler = nullptr;
    SwrContext* resampler = nullptr;
    // Output sample rate the sound is resampled to, as given to Open.
    uint32_t audioRate = 0;
    // Stream time of the next sound sample to be produced; set again from the first frame's stamp
    // after an open or seek.
    double nextAudioTime = 0.0;
    // Time given to the next picture when it carries no stamp.
    double nextVideoTime = 0.0;
    double frameDuration = kDefaultFrameDuration;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    // Video packets read but not yet decoded, in file order; ReadPacket adds to the back,
    // DecodeVideo takes from the front.
    std::deque<AVPacket*> heldVideo;
    // The demuxer has no more packets; the two Drained flags then record each decoder's single
    // end-of-stream flush.
    bool atEnd = false;
    bool videoDrained = false;
    bool audioDrained = false;
    // The time every stamp counts from (the container's start).
    int64_t origin = 0;
};

// Picks the best video stream and opens its decoder; failure there, or a size of zero, means
// NoVideo with errorCode holding FFmpeg's error. Sound is searched for in relation to the video
// stream and is optional. Also fixes origin and the frame length: an average rate of 30000/1001
// gives about 0.0334 s.
GxPlatformMovieOpen GxFfmpegMovieDecoder::State::OpenStreams(bool withAudio, int& errorCode)
{
    videoIndex = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (videoIndex < 0 || !(video = OpenCodec(format->streams[videoIndex])) || video->width <= 0 ||
        video->height <= 0) {
        // av_find_best_stream's own negative code when no stream was found, otherwise
        // decoder-not-found.
        errorCode = videoIndex < 0 ? videoIndex : AVERROR_DECODER_NOT_FOUND;
        return GxPlatformMovieOpen::NoVideo;
    }
    if (withAudio) {
        audioIndex = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, videoIndex, nullptr, 0);
        // A movie whose sound cannot be decoded still shows its pictures.
        if (audioIndex >= 0 && !(audio = OpenCodec(format->streams[audioIndex]))) {
            audioIndex = -1;
        }
    }
    // start_time is in AV_TIME_BASE (microsecond) units; an unknown start counts from zero.
    origin = format->start_time == AV_NOPTS_VALUE ? 0 : format->start_time;
    const AVRational rate = format->streams[videoIndex]->avg_frame_rate;
    if (rate.num > 0 && rate.den > 0) {
        frameDuration = av_q2d(av_inv_q(rate));
    }
    return GxPlatformMovieOpen::Opened;
}

// Seconds from the container start for a stamp in the stream's time base; an absent stamp gives 0.
// With a 1/90000 base and origin at 1 s, start is 90000, and a stamp of 135000 gives 0.5 s.
double GxFfmpegMovieDecoder::State::TimeOf(const AVStream* stream, int64_t timestamp) const
{
    if (timestamp == AV_NOPTS_VALUE) {
        return 0.0;
    }
    const int64_t start = av_rescale_q(origin, AV_TIME_BASE_Q, stream->time_base);
    return static_cast<double>(timestamp - start) * av_q2d(stream->time_base);
}

// Converts the decoded picture, at its own size, into 4-byte BGRA pixels in out.argb with no row
// padding, stamps its time and moves nextVideoTime one frame on. The cached scaler is reused while
// size and format stay the same; false comes back only when no scaler can be made.
bool GxFfmpegMovieDecoder::State::ConvertPicture(GxPlatformVideoFrame& out)
{
    scaler = sws_getCachedContext(scaler, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                                  frame->width, frame->height, AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr,
                                  nullptr);
    if (!scaler) {
        return false;
    }
    out.width = frame->width;
    out.height = frame->height;
    out.argb.resize(static_cast<size_t>(out.width) * out.height);
    uint8_t* planes[4] = {reinterpret_cast<uint8_t*>(out.argb.data()), nullptr, nullptr, nullptr};
    int pitches[4] = {out.width * 4, 0, 0, 0};
    sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, pitches);
    // Some streams leave the last pictures unstamped: they follow the one before.
    out.time = frame->best_effort_timestamp == AV_NOPTS_VALUE
                   ? nextVideoTime
                   : TimeOf(format->streams[videoIndex], frame->best_effort_timestamp);
    nextVideoTime = out.time + frameDuration;
    return true;
}

// Resamples inFrames into interleaved stereo float appended to out.samples, two values per frame.
// The chunk's time is set from nextAudioTime when it gets its first samples, and the clock then
// moves by what was produced: 1024 frames at 44100 Hz add about 0.0232 s. A null input of zero
// frames flushes what the resampler still holds.
void GxFfmpegMovieDecoder::State::AppendResampled(const uint8_t** input, int inFrames, GxPlatformAudioChunk& out)
{
    const int capacity = swr_get_out_samples(resampler, inFrames);
    if (capacity <= 0) {
        return;
    }
    const size_t start = out.samples.size();
    if (start == 0) {
        out.time = nextAudioTime;
    }
    out.samples.resize(start + static_cast<size_t>(capacity) * 2);
    auto* target = reinterpret_cast<uint8_t*>(out.samples.data() + start);
    const int produced = swr_convert(resampler, &target, capacity, input, inFrames);
    // A failed conversion adds nothing.
    const int frames = produced > 0 ? produced : 0;
    out.samples.resize(start + static_cast<size_t>(frames) * 2);
    nextAudioTime += static_cast<double>(frames) / audioRate;
}

// Collects every ready sound frame. The resampler is built from the first frame's layout, format
// and rate; if that fails the frame is dropped and a later call tries again.
void GxFfmpegMovieDecoder::State::ReceiveAudio(GxPlatformAudioChunk& out)
{
    while (avcodec_receive_frame(audio, frame) >= 0) {
        if (!resampler) {
            AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
            if (swr_alloc_set_opts2(&resampler, &stereo, AV_SAMPLE_FMT_FLT, static_cast<int>(audioRate),
                                    &frame->ch_layout, static_cast<AVSampleFormat>(frame->format), frame->sample_rate,
                                    0, nullptr) < 0 ||
                swr_init(resampler) < 0) {
                swr_free(&resampler);
                av_frame_unref(frame);
                return;
            }
            // The first sound after an open or a seek sets the time; later
            // sound follows it without gaps.
            nextAudioTime = TimeOf(format->streams[audioIndex], frame->best_effort_timestamp);
        }
        AppendResampled(const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples, out);
        av_frame_unref(frame);
    }
}

// End of the sound: flushes the decoder once, collects its last frames, then the resampler's tail.
// The flag is set first so ReadPacket does this only once.
void GxFfmpegMovieDecoder::State::DrainAudio(GxPlatformAudioChunk& out)
{
    audioDrained = true;
    if (avcodec_send_packet(audio, nullptr) >= 0) {
        ReceiveAudio(out);
    }
    if (resampler) {
        AppendResampled(nullptr, 0, out);
    }
}

void GxFfmpegMovieDecoder::State::DropHeldVideo()
{
    for (AVPacket* held : heldVideo) {
        av_packet_free(&held);
    }
    heldVideo.clear();
}

GxFfmpegMovieDecoder::GxFfmpegMovieDecoder() = default;
GxFfmpegMovieDecoder::~GxFfmpegMovieDecoder() = default;

// Opens the movie over the engine's byte source with custom I/O, reads the stream info and picks
// the streams. The new State is kept only when the result is Opened; otherwise it is freed, the
// decoder stays closed and errorCode holds FFmpeg's error. Allocation failures report NotReadable
// with ENOMEM.
GxPlatformMovieOpen GxFfmpegMovieDecoder::Open(GxPlatformByteSource& source, bool withAudio, uint32_t audioRate,
                                                 int& errorCode)
{
    Close();
    auto state = std::make_unique<State>();
    state->audioRate = audioRate;
    state->io = std::make_unique<GxFfmpegMovieIo>(source);
    state->format = avformat_alloc_context();
    if (!state->io->Get() || !state->format || !state->packet || !state->frame) {
        errorCode = AVERROR(ENOMEM);
        return GxPlatformMovieOpen::NotReadable;
    }
    state->format->pb = state->io->Get();
    // Marks pb as supplied by the caller, so closing the demuxer leaves it to GxFfmpegMovieIo.
    state->format->flags |= AVFMT_FLAG_CUSTOM_IO;
    // With a null path and no format given, the format is probed from the data read through the
    // I/O context.
    errorCode = avformat_open_input(&state->format, nullptr, nullptr, nullptr);
    if (errorCode >= 0) {
        errorCode = avformat_find_stream_info(state->format, nullptr);
    }
    if (errorCode < 0) {
        return GxPlatformMovieOpen::NotReadable;
    }
    const GxPlatformMovieOpen result = state->OpenStreams(withAudio, errorCode);
    if (result == GxPlatformMovieOpen::Opened) {
        m_State = std::move(state);
    }
    return result;
}

void GxFfmpegMovieDecoder::Close()
{
    m_State.reset();
}

int GxFfmpegMovieDecoder::GetWidth() const
{
    return m_State ? m_State->video->width : 0;
}

int GxFfmpegMovieDecoder::GetHeight() const
{
    return m_State ? m_State->video->height : 0;
}

double GxFfmpegMovieDecoder::GetDuration() const
{
    if (!m_State || m_State->format->duration == AV_NOPTS_VALUE) {
        return 0.0;
    }
    // duration is in AV_TIME_BASE units, so 90000000 means 90 s.
    return static_cast<double>(m_State->format->duration) / AV_TIME_BASE;
}

double GxFfmpegMovieDecoder::GetFrameDuration() const
{
    return m_State ? m_State->frameDuration : kDefaultFrameDuration;
}

bool GxFfmpegMovieDecoder::HasAudio() const
{
    return m_State && m_State->audio;
}

// Reads packets until one belongs to the video or sound stream. A video packet is moved into the
// queue for DecodeVideo and reported as Video; a sound packet is decoded at once into audio, which
// may stay empty, and reported as Audio; other streams are skipped. When the file runs out, sound
// is drained once as a last Audio result, and after that each call returns End. Needs a successful
// Open.
GxPlatformMovieRead GxFfmpegMovieDecoder::ReadPacket(GxPlatformAudioChunk& audio)
{
    audio.samples.clear();
    State& s = *m_State;
    while (!s.atEnd) {
        if (av_read_frame(s.format, s.packet) < 0) {
            // A damaged or cut-short file ends where its readable data ends.
            s.atEnd = true;
            break;
        }
        if (s.packet->stream_index == s.videoIndex) {
            AVPacket* held = av_packet_alloc();
            // Moving the reference leaves s.packet empty for the next read without copying the
            // data.
            av_packet_move_ref(held, s.packet);
            s.heldVideo.push_back(held);
            return GxPlatformMovieRead::Video;
        }
        const bool isAudio = s.audio && s.packet->stream_index == s.audioIndex;
        if (isAudio && avcodec_send_packet(s.audio, s.packet) >= 0) {
            s.ReceiveAudio(audio);
        }
        // Released whether or not sending succeeded, so the shared packet is empty for the next
        // read.
        av_packet_unref(s.packet);
        if (isAudio) {
            return GxPlatformMovieRead::Audio;
        }
    }
    if (s.audio && !s.audioDrained) {
        s.DrainAudio(audio);
        return GxPlatformMovieRead::Audio;
    }
    return GxPlatformMovieRead::End;
}

// Produces the next picture: takes a ready frame if there is one, otherwise feeds the oldest
// queued packet and tries again. With the queue empty after the file's end the decoder is flushed
// once so it yields its last pictures. Returns false when more packets must be read first, when
// the decoder is fully drained, or on a decoding error; a picture that cannot be converted is
// skipped.
bool GxFfmpegMovieDecoder::DecodeVideo(GxPlatformVideoFrame& frame)
{
    State& s = *m_State;
    for (;;) {
        const int received = avcodec_receive_frame(s.video, s.frame);
        if (received >= 0) {
            const bool converted = s.ConvertPicture(frame);
            av_frame_unref(s.frame);
            if (converted) {
                return true;
            }
            continue;
        }
        if (received != AVERROR(EAGAIN)) {
            return false;
        }
        if (!s.heldVideo.empty()) {
            AVPacket* held = s.heldVideo.front();
            s.heldVideo.pop_front();
            // A damaged packet is skipped; the decoder recovers at the next key frame.
            avcodec_send_packet(s.video, held);
            av_packet_free(&held);
        } else if (s.atEnd && !s.videoDrained) {
            s.videoDrained = true;
            avcodec_send_packet(s.video, nullptr);
        } else {
            return false;
        }
    }
}

bool GxFfmpegMovieDecoder::HasHeldVideo() const
{
    return m_State && !m_State->heldVideo.empty();
}

// Moves to about seconds: the target starts kSeekLeadSeconds earlier, so 10 s aims at 9 s, origin
// plus 9000000 in AV_TIME_BASE units. A seek to a key frame at or before it is tried first, then
// to any frame. Whatever the outcome, queued packets, decoder buffers and the resampler are
// dropped and the end flags cleared; with the resampler gone the next sound frame sets the audio
// clock again. Returns whether either seek succeeded.
bool GxFfmpegMovieDecoder::Seek(double seconds)
{
    State& s = *m_State;
    const double from = std::max(0.0, seconds - kSeekLeadSeconds);
    const int64_t target = s.origin + static_cast<int64_t>(from * AV_TIME_BASE);
    const bool moved = av_seek_frame(s.format, -1, target, AVSEEK_FLAG_BACKWARD) >= 0 ||
                       av_seek_frame(s.format, -1, target, AVSEEK_FLAG_BACKWARD | AVSEEK_FLAG_ANY) >= 0;
    s.DropHeldVideo();
    avcodec_flush_buffers(s.video);
    if (s.audio) {
        avcodec_flush_buffers(s.audio);
    }
    swr_free(&s.resampler);
    s.atEnd = s.videoDrained = s.audioDrained = false;
    // Pictures without stamps count on from where the seek aimed.
    s.nextVideoTime = from;
    return moved;
}
