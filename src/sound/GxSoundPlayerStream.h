// A player that streams its sound through a ring with a fill thread: the
// player of the 32 channels. It owns the loader the ring reads.
#pragma once

#include <memory>
#include <string_view>

#include "sound/GxSoundBufferStream.h"
#include "sound/GxSoundLoaderBase.h"
#include "sound/GxSoundPlayerBase.h"

// Unlike the static player, it keeps its loader alive while playing and passes loopMs, converted
// to a frame, to the buffer's PlayEx.
class GxSoundPlayerStream : public GxSoundPlayerBase {
public:
    explicit GxSoundPlayerStream(GxSoundMixer& mixer) : m_Buffer(mixer) {}
    // Stops the buffer before members are destroyed; m_Loader is declared after m_Buffer and so
    // would be destroyed first.
    ~GxSoundPlayerStream() override { Stop(); }

    void Stop() override;
    int32_t GetVolume() override { return m_Buffer.GetVolume(); }
    void SetPan(int32_t pan) override { m_Buffer.SetPan(pan); }
    int32_t GetPan() override { return m_Buffer.GetPan(); }
    int GetLoopInfo() override { return m_Buffer.GetLoopsLeft(); }
    bool IsPlaying() override { return m_Buffer.IsPlaying(); }
    bool IsFillIdle() { return m_Buffer.IsFillIdle(); }
    virtual bool PlayFromFile(std::u16string_view path, int loops, int priority, uint32_t startMs, uint32_t fadeInMs,
                              int32_t volume, int32_t pan, uint32_t loopMs);
    virtual bool PlayFromFile(std::string_view path, int loops, int priority, uint32_t startMs, uint32_t fadeInMs,
                              int32_t volume, int32_t pan, uint32_t loopMs);
    virtual bool PlayFromMemory(GxWavData* wav, int loops, int priority, uint32_t startMs, uint32_t fadeInMs,
                                int32_t volume, int32_t pan, uint32_t loopMs);

protected:
    void SetBufferVolume(int32_t volume) override { m_Buffer.SetVolume(volume); }

private:
    bool PlayLoader(std::unique_ptr<GxSoundLoaderBase> loader, std::u16string_view path,
                    std::u16string_view seekMessage, int loops, int priority, uint32_t startMs, uint32_t fadeInMs,
                    int32_t volume, int32_t pan, uint32_t loopMs);

    // Created on m_Loader's pointer in PlayLoader; it must be stopped before that loader is reset
    // or replaced.
    GxSoundBufferStream m_Buffer;
    // Owned here and set only by PlayLoader; null after Stop, or when no sound was started.
    std::unique_ptr<GxSoundLoaderBase> m_Loader;
};
