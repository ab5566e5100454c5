// A player that holds its whole sound in one buffer: the one-shot players of
// interface sounds, fed from files or from the sound cache.
#pragma once

#include <string_view>

#include "sound/GxSoundBufferStatic.h"
#include "sound/GxSoundPlayerBase.h"

class GxSoundPlayerStatic : public GxSoundPlayerBase {
public:
    explicit GxSoundPlayerStatic(GxSoundMixer& mixer) : m_Buffer(mixer) {}
    void Stop() override { m_Buffer.Stop(); }
    int32_t GetVolume() override { return m_Buffer.GetVolume(); }
    void SetPan(int32_t pan) override { m_Buffer.SetPan(pan); }
    int32_t GetPan() override { return m_Buffer.GetPan(); }
    int GetLoopInfo() override { return m_Buffer.GetLoop(); }
    bool IsPlaying() override { return m_Buffer.IsPlaying(); }
    // A stopped player frees its buffer.
    bool Update() override;
    virtual bool PlayFromFile(std::u16string_view path, int loops, int priority, uint32_t startMs, uint32_t fadeInMs,
                              int32_t volume, int32_t pan);
    virtual bool PlayFromFile(std::string_view path, int loops, int priority, uint32_t startMs, uint32_t fadeInMs,
                              int32_t volume, int32_t pan);
    virtual bool PlayFromMemory(GxWavData* wav, int loops, int priority, uint32_t startMs, uint32_t fadeInMs,
                                int32_t volume, int32_t pan);

protected:
    void SetBufferVolume(int32_t volume) override { m_Buffer.SetVolume(volume); }

private:
    bool PlayLoader(GxSoundLoaderBase& loader, std::u16string_view path, std::u16string_view seekMessage, int loops,
                    int priority, uint32_t startMs, uint32_t fadeInMs, int32_t volume, int32_t pan);

    GxSoundBufferStatic m_Buffer;
};
