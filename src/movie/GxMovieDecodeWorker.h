// The thread that decodes one playing movie. It reads ahead of the player:
// sound goes straight into the movie's sound stream (about a second ahead),
// pictures are converted into a short queue that the player takes from at
// their time. Packets are read while either side is short, so full sound
// never holds starving pictures up, nor full pictures starving sound.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "base/GxObjectNotCopyable.h"
#include "platform/GxPlatformMovieDecoder.h"

class GxSoundPushStream;

class GxMovieDecodeWorker : GxObjectNotCopyable {
public:
    static constexpr size_t kQueuedPictures = 6;
    static constexpr double kSoundAheadSeconds = 1.0;

    // The decoder is open and is used only by this worker until Stop; `sound`
    // (null: the movie plays silently) is fed at `soundRate`. With
    // `soundMayWait` false, sound that finds the stream a second ahead is
    // dropped instead of waiting for the mixer (the engine clock leads then).
    GxMovieDecodeWorker(GxPlatformMovieDecoder& decoder, GxSoundPushStream* sound, uint32_t soundRate,
                        bool soundMayWait);
    ~GxMovieDecodeWorker() { Stop(); }

    // Starts the thread, or restarts decoding at `seconds`: everything queued
    // before is forgotten.
    void Start(double seconds);
    void Stop();

    // Takes the latest picture whose time has come by `now`, dropping the
    // ones before it. With `wait`, first waits until the decoder has
    // delivered a picture after `now` or has no more. False when no picture
    // is due.
    bool TakeDueFrame(double now, bool wait, GxPlatformVideoFrame& frame);
    // Hands a shown picture's buffer back for the next one.
    void Recycle(GxPlatformVideoFrame&& frame);
    // The file's end has been read and every picture has been taken.
    bool IsFinished();
    // The time of the first sound queued since the last start.
    bool GetSoundStart(double& seconds);
    // The file's end has been read and its sound has been played out.
    bool IsSoundDrained();
    // Fewer than `frames` of sound are queued while the file still has more.
    bool IsSoundShort(uint32_t frames);

private:
    void Run();
    void DecodeOnePicture(std::unique_lock<std::mutex>& lock);
    void ReadOnePacket(std::unique_lock<std::mutex>& lock);
    void QueueSound(GxPlatformAudioChunk& chunk);
    bool SoundIsFull() const;
    bool NoMorePictures() const { return m_ReadEnded && m_PicturesEnded; }

    GxPlatformMovieDecoder& m_Decoder;
    GxSoundPushStream* m_Sound;
    uint32_t m_SoundRate;
    bool m_SoundMayWait;
    std::thread m_Thread;
    std::mutex m_Lock;
    std::condition_variable m_WorkerWake;
    std::condition_variable m_PicturesReady;
    bool m_Quit = false;
    bool m_SeekPending = false;
    double m_SeekTarget = 0.0;
    // Counts restarts, so results of a decode that began before one are dropped.
    uint64_t m_Generation = 0;
    bool m_ReadEnded = false;
    bool m_PicturesEnded = false;
    bool m_SoundStarted = false;
    double m_SoundStart = 0.0;
    std::deque<GxPlatformVideoFrame> m_Pictures;
    std::vector<GxPlatformVideoFrame> m_Spare;
};
