// A whole sound in one device buffer: the buffer of one-shot players.
#pragma once

#include <memory>

#include "base/GxMutex.h"
#include "sound/GxSoundDeviceBuffer.h"
#include "sound/GxSoundFormat.h"

class GxSoundLoaderBase;
class GxSoundMixer;

// Cannot be copied, because it owns its device buffer and its lock.
class GxSoundBufferStatic {
public:
    // The buffer plays into `mixer`, which must outlive it.
    explicit GxSoundBufferStatic(GxSoundMixer& mixer) : m_Mixer(mixer) {}
    GxSoundBufferStatic(const GxSoundBufferStatic&) = delete;
    GxSoundBufferStatic& operator=(const GxSoundBufferStatic&) = delete;
    // Release under the lock frees the device buffer when the object is destroyed.
    virtual ~GxSoundBufferStatic() { Release(); }

    virtual void Release();
    virtual bool Create(GxSoundLoaderBase& loader);
    virtual bool PlayEx(int loop, int priority, uint32_t startFrame, int32_t volume, int32_t pan);
    virtual bool Play(int loop, int priority, uint32_t startFrame);
    virtual void Stop();
    virtual bool IsPlaying();
    virtual void SetVolume(int32_t volume);
    virtual int32_t GetVolume();
    virtual void SetPan(int32_t pan);
    virtual int32_t GetPan();
    virtual uint32_t GetSize() const { return m_Size; }
    virtual int GetLoop() const { return m_Loop; }

private:
    GxSoundMixer& m_Mixer;
    GxMutex m_Lock;
    // Bytes held by m_Buffer; 0 while there is no buffer.
    uint32_t m_Size = 0;
    // Null before Create, after Release, and after a failed Create.
    std::unique_ptr<GxSoundDeviceBuffer> m_Buffer;
    GxSoundFormat m_Format;
    // The last loop value given to Play, only reported back.
    int m_Loop = 0;
};
