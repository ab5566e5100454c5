/*
 * Decodes one movie on its own thread, ahead of playback. Run loops under m_Lock, choosing each
 * pass between decoding a held picture, reading a packet and sleeping, and drops the lock around
 * every decoder call. The player calls Start to begin or seek, TakeDueFrame and Recycle to
 * exchange picture buffers, and the status queries to detect the end; Stop joins the thread. The
 * generation counter, bumped by each Start, makes work begun before a seek be thrown away.
 */
#include "movie/GxMovieDecodeWorker.h"

#include <algorithm>
#include <chrono>

#include "sound/GxSoundPushStream.h"

namespace {

// How often a worker with nothing to do looks again: the mixer takes sound
// without telling it.
constexpr auto kIdlePoll = std::chrono::milliseconds(5);

}  // namespace

GxMovieDecodeWorker::GxMovieDecodeWorker(GxPlatformMovieDecoder& decoder, GxSoundPushStream* sound,
                                         uint32_t soundRate, bool soundMayWait)
    : m_Decoder(decoder), m_Sound(sound), m_SoundRate(soundRate), m_SoundMayWait(soundMayWait)
{
}

void GxMovieDecodeWorker::Start(double seconds)
{
    {
        std::lock_guard lock(m_Lock);
        // Bumping the generation makes a decode or read now in flight on the worker discard its
        // result when it relocks.
        ++m_Generation;
        m_SeekPending = true;
        m_SeekTarget = seconds;
        m_ReadEnded = m_PicturesEnded = m_SoundStarted = false;
        for (GxPlatformVideoFrame& frame : m_Pictures) {
            m_Spare.push_back(std::move(frame));
        }
        m_Pictures.clear();
        if (m_Sound) {
            m_Sound->Clear();
        }
    }
    m_WorkerWake.notify_all();
    // A thread is created only when none is running, after construction or a Stop; with one
    // running, Start only wakes it and Run performs the seek. m_Quit is cleared first, or the new
    // thread would exit at once.
    if (!m_Thread.joinable()) {
        m_Quit = false;
        m_Thread = std::thread(&GxMovieDecodeWorker::Run, this);
    }
}

void GxMovieDecodeWorker::Stop()
{
    {
        std::lock_guard lock(m_Lock);
        m_Quit = true;
    }
    m_WorkerWake.notify_all();
    if (m_Thread.joinable()) {
        m_Thread.join();
    }
}

bool GxMovieDecodeWorker::SoundIsFull() const
{
    return m_Sound && m_Sound->GetQueuedFrames() > kSoundAheadSeconds * m_SoundRate;
}

void GxMovieDecodeWorker::Run()
{
    std::unique_lock lock(m_Lock);
    while (!m_Quit) {
        if (m_SeekPending) {
            m_SeekPending = false;
            const double target = m_SeekTarget;
            // The seek runs unlocked so the player is never blocked behind it; continue re-reads a
            // state that may have changed meanwhile.
            lock.unlock();
            m_Decoder.Seek(target);
            lock.lock();
            continue;
        }
        const bool roomForPicture = m_Pictures.size() < kQueuedPictures;
        // Packets are read for whichever side is short, so held pictures stay
        // about as far ahead as the sound is.
        const bool picturesStarve = roomForPicture && !m_Decoder.HasHeldVideo();
        const bool soundWantsMore = m_Sound && !SoundIsFull();
        // Decoding wins when a picture has room and the decoder holds video or the end was read,
        // the latter so pictures still inside the decoder are drained.
        if (roomForPicture && !m_PicturesEnded && (m_Decoder.HasHeldVideo() || m_ReadEnded)) {
            DecodeOnePicture(lock);
        } else if (!m_ReadEnded && (picturesStarve || soundWantsMore)) {
            ReadOnePacket(lock);
        } else if (NoMorePictures() && (!m_Sound || m_Sound->GetQueuedFrames() == 0)) {
            m_WorkerWake.wait(lock);
        } else {
            m_WorkerWake.wait_for(lock, kIdlePoll);
        }
    }
}

void GxMovieDecodeWorker::DecodeOnePicture(std::unique_lock<std::mutex>& lock)
{
    const uint64_t generation = m_Generation;
    const double target = m_SeekTarget;
    GxPlatformVideoFrame frame;
    if (!m_Spare.empty()) {
        frame = std::move(m_Spare.back());
        m_Spare.pop_back();
    }
    const bool readEnded = m_ReadEnded;
    lock.unlock();
    const bool decoded = m_Decoder.DecodeVideo(frame);
    lock.lock();
    if (generation != m_Generation) {
        return;
    }
    // Pictures wholly before the start of a seek are decoded only to reach it.
    if (decoded && frame.time + m_Decoder.GetFrameDuration() > target) {
        m_Pictures.push_back(std::move(frame));
    } else {
        m_Spare.push_back(std::move(frame));
    }
    // Pictures end only when a decode fails after the read had already ended.
    if (!decoded && readEnded) {
        m_PicturesEnded = true;
    }
    m_PicturesReady.notify_all();
}

void GxMovieDecodeWorker::ReadOnePacket(std::unique_lock<std::mutex>& lock)
{
    const uint64_t generation = m_Generation;
    GxPlatformAudioChunk chunk;
    lock.unlock();
    const GxPlatformMovieRead read = m_Decoder.ReadPacket(chunk);
    lock.lock();
    if (generation != m_Generation) {
        return;
    }
    if (read == GxPlatformMovieRead::End) {
        m_ReadEnded = true;
        m_PicturesReady.notify_all();
    } else if (read == GxPlatformMovieRead::Audio) {
        QueueSound(chunk);
    }
}

void GxMovieDecodeWorker::QueueSound(GxPlatformAudioChunk& chunk)
{
    if (!m_Sound || chunk.samples.empty() || (!m_SoundMayWait && SoundIsFull())) {
        return;
    }
    // Sound before the start of a seek is cut, so it starts with the picture.
    const double late = m_SeekTarget - chunk.time;
    // Each frame holds two samples. With a target of 10.0, a chunk at 9.9 and a rate of 44100,
    // late is 0.1, 4410 frames are cut and the sound start becomes 10.0.
    const size_t frames = chunk.samples.size() / 2;
    const size_t skip = late > 0 ? std::min(frames, static_cast<size_t>(late * m_SoundRate)) : 0;
    if (skip == frames) {
        return;
    }
    if (!m_SoundStarted) {
        m_SoundStarted = true;
        m_SoundStart = chunk.time + static_cast<double>(skip) / m_SoundRate;
    }
    m_Sound->Push(chunk.samples.data() + skip * 2, static_cast<uint32_t>(frames - skip));
}

bool GxMovieDecodeWorker::TakeDueFrame(double now, bool wait, GxPlatformVideoFrame& frame)
{
    std::unique_lock lock(m_Lock);
    bool taken = false;
    for (;;) {
        // Every due picture is taken in turn, each earlier one's buffer going back to the spare
        // list, so only the latest due one is returned.
        while (!m_Pictures.empty() && m_Pictures.front().time <= now) {
            if (taken) {
                m_Spare.push_back(std::move(frame));
            }
            frame = std::move(m_Pictures.front());
            m_Pictures.pop_front();
            taken = true;
        }
        if (!wait || !m_Pictures.empty() || NoMorePictures() || m_Quit) {
            break;
        }
        // Taking may have made room, so the worker is woken before this waits for it to deliver.
        m_WorkerWake.notify_all();
        m_PicturesReady.wait(lock);
    }
    m_WorkerWake.notify_all();
    return taken;
}

void GxMovieDecodeWorker::Recycle(GxPlatformVideoFrame&& frame)
{
    std::lock_guard lock(m_Lock);
    m_Spare.push_back(std::move(frame));
}

bool GxMovieDecodeWorker::IsFinished()
{
    std::lock_guard lock(m_Lock);
    return NoMorePictures() && m_Pictures.empty();
}

bool GxMovieDecodeWorker::GetSoundStart(double& seconds)
{
    std::lock_guard lock(m_Lock);
    seconds = m_SoundStart;
    return m_SoundStarted;
}

bool GxMovieDecodeWorker::IsSoundShort(uint32_t frames)
{
    std::lock_guard lock(m_Lock);
    return m_Sound && !m_ReadEnded && m_Sound->GetQueuedFrames() < frames;
}

bool GxMovieDecodeWorker::IsSoundDrained()
{
    std::lock_guard lock(m_Lock);
    return m_ReadEnded && (!m_Sound || m_Sound->GetQueuedFrames() == 0);
}
