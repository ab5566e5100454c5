// A streaming ring: two seconds of device buffer refilled a quarter second
// at a time from a loader by a thread of its own, woken by the position
// notifications at every block boundary. Loops (a region from the loader's
// loop position to the end, endless or counted) are handled while filling.
#pragma once

#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "base/GxMutex.h"
#include "sound/GxSoundDeviceBuffer.h"
#include "sound/GxSoundFormat.h"
#include "sound/GxSoundSignal.h"

class GxSoundLoaderBase;
class GxSoundMixer;

class GxSoundBufferStream {
public:
    static constexpr uint32_t kRingBlocks = 8;
    static constexpr uint32_t kBlocksAhead = 7;

    // The ring plays into `mixer`, which must outlive the buffer.
    explicit GxSoundBufferStream(GxSoundMixer& mixer) : m_Mixer(mixer) {}
    GxSoundBufferStream(const GxSoundBufferStream&) = delete;
    GxSoundBufferStream& operator=(const GxSoundBufferStream&) = delete;
    virtual ~GxSoundBufferStream() { Stop(); }

    // The loader stays the caller's and must outlive the buffer's use.
    bool Create(GxSoundLoaderBase* loader);
    virtual bool PlayEx(int loops, int ignored, uint32_t startFrame, uint32_t loopFrame, int32_t volume, int32_t pan);
    virtual bool Play(int loops, int ignored, uint32_t startFrame, uint32_t loopFrame);
    // Stops and releases the ring and ends the fill thread.
    virtual void Stop();
    virtual bool IsPlaying();
    virtual void SetVolume(int32_t volume);
    virtual int32_t GetVolume();
    virtual void SetPan(int32_t pan);
    virtual int32_t GetPan();
    virtual uint32_t GetRingSize() const { return m_RingSize; }
    virtual uint32_t GetTotalSize() const { return m_TotalSize; }
    virtual int GetLoopsLeft() const { return m_LoopsLeft; }
    // True when the fill thread has answered every notification so far;
    // lets tests and benchmarks pull samples faster than real time.
    bool IsFillIdle();

private:
    void FillBlock();
    void FillThread();
    // False once the ring has been released.
    bool OnNotification();
    void ResetFields();

    GxSoundMixer& m_Mixer;
    GxMutex m_Lock;
    std::unique_ptr<GxSoundDeviceBuffer> m_Buffer;
    GxSoundFormat m_Format;
    GxSoundLoaderBase* m_Loader = nullptr;
    uint32_t m_RingSize = 0;
    uint32_t m_TotalSize = 0;
    uint32_t m_BlockSize = 0;
    GxSoundSignal m_Signal;
    std::thread m_Thread;
    uint32_t m_WriteOffset = 0;
    uint64_t m_ReadPosition = 0;
    uint64_t m_LoopStart = 0;
    uint64_t m_LoopEnd = 0;
    uint64_t m_SoundEnd = 0;
    int m_LoopsLeft = 0;
    uint32_t m_FilledBlocks = 0;
    int32_t m_CachedVolume = 1;
    int32_t m_CachedPan = 100000;
    std::vector<uint8_t> m_Block;
};
